#include "DesktopOpener.h"

#include <QDesktopServices>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>

namespace {
TUrlOpener &installedOpener()
{
    static TUrlOpener opener;
    return opener;
}

// False only when the desktop's association tool is there and names no program for the type.
bool hasAssociatedProgram(const QString &aLocalFile)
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
} // namespace

bool DesktopOpenUrl(const QUrl &aUrl)
{
    if (aUrl.isLocalFile() && !hasAssociatedProgram(aUrl.toLocalFile()))
        return false;
    return QDesktopServices::openUrl(aUrl);
}

bool OpenWithDesktop(const QUrl &aUrl)
{
    const TUrlOpener &opener = installedOpener();
    return opener ? opener(aUrl) : DesktopOpenUrl(aUrl);
}

void SetUrlOpener(TUrlOpener aOpener)
{
    installedOpener() = std::move(aOpener);
}
