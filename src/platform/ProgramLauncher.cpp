#include "ProgramLauncher.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

namespace {

enum TShellError { FileNotFound = 2, AccessDenied = 5, NoAssociation = 31 };

QString ShellErrorText(int aCode)
{
    switch (aCode) {
    case FileNotFound: return QStringLiteral("The specified file was not found.");
    case AccessDenied: return QStringLiteral("The operating system denied access to the specified file.");
    case NoAssociation: return QStringLiteral("No application is associated with the file type.");
    }
    return {};
}

QString ShellErrorMessage(int aCode, const QString &aDocument, bool aDocumentIsLocal)
{
    QString message = QStringLiteral("ShellExecute error, error no: %1").arg(aCode);
    const QString text = ShellErrorText(aCode);
    if (!text.isEmpty())
        message += u' ' + text;
    if (aDocumentIsLocal && !QFileInfo::exists(aDocument))
        message += QStringLiteral(" File does not exists: ") + aDocument;
    return message;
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
        return !program.isEmpty() && QProcess::startDetached(program, {aDocument}) ? 0 : FileNotFound;
    }
    if (!aIsLocal)
        return QDesktopServices::openUrl(QUrl(aDocument)) ? 0 : NoAssociation;
    const QFileInfo file(aDocument);
    if (!file.exists())
        return FileNotFound;
    if (IsRunnable(file) || !file.isReadable())
        return AccessDenied;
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
    return error == 0 ? QString() : ShellErrorMessage(error, aDocument, isLocal);
}

bool StartProgram(const QString &aProgram, const QStringList &aArguments)
{
    return !aProgram.isEmpty() && QProcess::startDetached(aProgram, aArguments);
}
