#include "ProgramLauncher.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

enum TShellError { FileNotFound = 2, AccessDenied = 5, NoAssociation = 31, ProgramNotFound = 32 };

QString NoProgramMessage(const QString &aDocument, bool aDocumentIsLocal)
{
    const QString suffix = QFileInfo(aDocument).suffix();
    if (aDocumentIsLocal && !suffix.isEmpty())
        return QStringLiteral("No program is set to open .%1 files").arg(suffix.toLower());
    return QStringLiteral("No program is set to open ") + aDocument;
}

QString ShellErrorMessage(int aCode, const QString &aProgram, const QString &aDocument, bool aDocumentIsLocal)
{
    switch (aCode) {
    case FileNotFound: return QStringLiteral("The file was not found: ") + aDocument;
    case AccessDenied: return QStringLiteral("The file is a program or can not be read, so it is not opened: ") + aDocument;
    case ProgramNotFound: return QStringLiteral("The program was not found: ") + aProgram;
    }
    return NoProgramMessage(aDocument, aDocumentIsLocal);
}

std::function<bool(const QString &)> &associationLookup()
{
    static std::function<bool(const QString &)> lookup;
    return lookup;
}

// False only when the desktop's association tool is there and names no program for the type.
bool DesktopHasAssociatedProgram(const QString &aLocalFile)
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (tool.isEmpty())
        return true;
    const QString mimeType = QMimeDatabase().mimeTypeForFile(aLocalFile).name();
    QProcess query;
    query.start(tool, {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!query.waitForFinished(5000)) {
        query.kill();
        query.waitForFinished(1000);
        return true;
    }
    return !query.readAllStandardOutput().trimmed().isEmpty();
}

bool IsWebAddress(const QString &aDocument)
{
    static const QStringList schemes = {QStringLiteral("http"), QStringLiteral("https"), QStringLiteral("mailto")};
    return schemes.contains(QUrl(aDocument).scheme(), Qt::CaseInsensitive);
}

// Programs and desktop entries run code when "opened"; a document name from data must not.
// The executable bit alone does not decide: shares mounted from Windows mark every file so.
bool IsRunnable(const QFileInfo &aFile)
{
    if (!aFile.isFile())
        return false;
    if (aFile.suffix().compare(QStringLiteral("desktop"), Qt::CaseInsensitive) == 0)
        return true;
    if (!aFile.isExecutable())
        return false;
    QFile file(aFile.absoluteFilePath());
    const QByteArray start = file.open(QIODevice::ReadOnly) ? file.read(4) : QByteArray();
    return start.startsWith("\x7F" "ELF") || start.startsWith("#!");
}

QString FindProgram(const QString &aProgram)
{
    if (aProgram.contains(u'/')) {
        const QFileInfo file(aProgram);
        return file.isFile() && file.isExecutable() ? file.absoluteFilePath() : QString();
    }
    return QStandardPaths::findExecutable(aProgram);
}

int OpenDocument(const QString &aProgram, const QString &aDocument, bool aIsLocal)
{
    if (!aProgram.isEmpty()) {
        const QString program = FindProgram(aProgram);
        return !program.isEmpty() && QProcess::startDetached(program, {aDocument}) ? 0 : ProgramNotFound;
    }
    if (!aIsLocal)
        return QDesktopServices::openUrl(QUrl(aDocument)) ? 0 : NoAssociation;
    const QFileInfo file(aDocument);
    if (!file.exists())
        return FileNotFound;
    if (IsRunnable(file) || !file.isReadable())
        return AccessDenied;
    if (file.isFile() && !HasAssociatedProgram(file.absoluteFilePath()))
        return NoAssociation;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(file.absoluteFilePath())) ? 0 : NoAssociation;
}

} // namespace

bool IsProgramFile(const QString &aPath)
{
    return IsRunnable(QFileInfo(aPath));
}

QString ShellOpen(const QString &aProgram, const QString &aDocument)
{
    const bool isLocal = !IsWebAddress(aDocument);
    const int error = OpenDocument(aProgram, aDocument, isLocal);
    return error == 0 ? QString() : ShellErrorMessage(error, aProgram, aDocument, isLocal);
}

bool HasAssociatedProgram(const QString &aLocalFile)
{
    const auto &lookup = associationLookup();
    return lookup ? lookup(aLocalFile) : DesktopHasAssociatedProgram(aLocalFile);
}

void SetAssociationLookup(std::function<bool(const QString &)> aLookup)
{
    associationLookup() = std::move(aLookup);
}

bool StartProgram(const QString &aProgram, const QStringList &aArguments)
{
    return !aProgram.isEmpty() && QProcess::startDetached(aProgram, aArguments);
}
