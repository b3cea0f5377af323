#include "HelpMenuUnit.h"

#include "DesktopOpener.h"
#include "UserInterface.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {
std::function<QString(const QString &)> &translator()
{
    static std::function<QString(const QString &)> installed;
    return installed;
}

QString translated(const QString &aText)
{
    return translator() ? translator()(aText) : aText;
}
} // namespace

QString THelpMenu::HelpFileName(THelpFiletype aKind)
{
    switch (aKind) {
    case hft_Manual: return QStringLiteral("QnMan_UK.pdf");
    case hft_ManualSql: return QStringLiteral("QnSqlMan_UK.pdf");
    case hft_GetStarted: return QStringLiteral("Quillon demo project.pdf");
    case hft_News: return QStringLiteral("QnNews_UK.pdf");
    }
    return {};
}

QString THelpMenu::HelpFilePath(THelpFiletype aKind, const QString &aProgramFolder)
{
    const QString name = HelpFileName(aKind);
    const QDir programFolder(aProgramFolder);
    const QString beside = programFolder.filePath(name);
    if (QFileInfo(beside).isFile())
        return beside;
    const QString shared = QDir::cleanPath(programFolder.filePath(QStringLiteral("../share/quillon/") + name));
    return QFileInfo(shared).isFile() ? shared : beside;
}

bool THelpMenu::HelpFileExists(THelpFiletype aKind, const QString &aProgramFolder)
{
    return QFileInfo(HelpFilePath(aKind, aProgramFolder)).isFile();
}

bool THelpMenu::OpenHelpFile(THelpFiletype aKind, const QString &aProgramFolder)
{
    const QString path = HelpFilePath(aKind, aProgramFolder);
    if (!QFileInfo(path).isFile()) {
        InfoDlg(translated(QStringLiteral("File not found")) + QStringLiteral(": ") + path);
        return false;
    }
    if (OpenWithDesktop(QUrl::fromLocalFile(path)))
        return true;
    // The document is there; what is missing is a viewer, and the user can open it by hand.
    const QString suffix = QFileInfo(path).suffix().toLower();
    InfoDlg(translated(QStringLiteral("No program is set to open .%1 files")).arg(suffix) + QStringLiteral("\n\n")
            + translated(QStringLiteral("The file is:")) + QStringLiteral("\n") + path);
    return false;
}

bool THelpMenu::OpenManual(const QString &aProgramFolder)
{
    return OpenHelpFile(hft_Manual, aProgramFolder);
}

bool THelpMenu::OpenManualSQLServerInst(const QString &aProgramFolder)
{
    return OpenHelpFile(hft_ManualSql, aProgramFolder);
}

bool THelpMenu::OpenGetStarted(const QString &aProgramFolder)
{
    return OpenHelpFile(hft_GetStarted, aProgramFolder);
}

bool THelpMenu::OpenNews(const QString &aProgramFolder)
{
    return OpenHelpFile(hft_News, aProgramFolder);
}

void THelpMenu::SetTranslator(std::function<QString(const QString &)> aTranslator)
{
    translator() = std::move(aTranslator);
}
