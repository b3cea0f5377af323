#include "Folders.h"

#include "CommandLineSwitches.h"
#include "FolderTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString RunningProgramFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

} // namespace

void GetStartupFolders(QString &aDataFolder, QString &aProgramFolder, const QStringList &aParameters)
{
    aProgramFolder = EnsureTrailingSlash(RunningProgramFolder());
    const std::optional<QString> switched = FolderSwitchValue(aParameters, QStringLiteral("N"));
    if (!switched)
        aDataFolder = aProgramFolder;
    else if (switched->isEmpty())
        aDataFolder = EnsureTrailingSlash(QDir::currentPath());
    else
        aDataFolder = EnsureTrailingSlash(QDir::cleanPath(QDir::current().absoluteFilePath(*switched)));
}

QString GetSpecialFolder(int aShellFolderId)
{
    const std::optional<TFolderKind> kind = TFolderTable::fromShellFolderId(aShellFolderId);
    return kind ? FolderTable().folder(*kind) : QString();
}

QString GetCommonFilesDir()
{
    return FolderTable().folder(TFolderKind::CommonFiles);
}
