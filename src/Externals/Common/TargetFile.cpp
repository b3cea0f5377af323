#include "TargetFile.h"

#include "SpreadsheetError.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

TTargetFile::TTargetFile(const QString &aTarget) : mTarget(QFileInfo(aTarget).absoluteFilePath())
{
    const QFileInfo info(mTarget);
    if (aTarget.isEmpty() || info.fileName().isEmpty())
        throw TSpreadsheetError(QStringLiteral("No file name was given for the workbook."));
    if (!info.dir().exists())
        throw TSpreadsheetError(QStringLiteral("The folder %1 does not exist.").arg(info.path()));
    if (info.isDir())
        throw TSpreadsheetError(QStringLiteral("%1 is a folder, not a file.").arg(mTarget));
    QTemporaryFile reserve(info.path() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    reserve.setAutoRemove(false);
    if (!reserve.open())
        throw TSpreadsheetError(QStringLiteral("The folder %1 cannot be written: %2").arg(info.path(), reserve.errorString()));
    mTemporary = reserve.fileName();
}

TTargetFile::~TTargetFile()
{
    if (!mCommitted && !mTemporary.isEmpty())
        QFile::remove(mTemporary);
}

void TTargetFile::commit()
{
    const QFile::Permissions permissions = QFile::exists(mTarget)
        ? QFile::permissions(mTarget)
        : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    QFile::setPermissions(mTemporary, permissions);
    // rename(2) replaces the target in one step; QFile::rename refuses an existing target.
    if (std::rename(QFile::encodeName(mTemporary).constData(), QFile::encodeName(mTarget).constData()) != 0)
        throw TSpreadsheetError(QStringLiteral("The workbook could not be saved as %1.").arg(mTarget));
    mCommitted = true;
}
