#pragma once
// The help documents: PDF files in the program data folder, opened with the desktop's PDF
// viewer. The main menu enables an entry only when its document is there.
#include <QString>

#include <functional>

enum THelpFiletype { hft_Manual, hft_ManualSql, hft_GetStarted, hft_News };

class THelpMenu
{
public:
    THelpMenu() = delete;

    // The document's file name ("QnMan_UK.pdf", ...).
    static QString HelpFileName(THelpFiletype aKind);
    // The document in aProgramFolder, else in its "../share/quillon"; the name in aProgramFolder
    // when it is in neither.
    static QString HelpFilePath(THelpFiletype aKind, const QString &aProgramFolder);
    static bool HelpFileExists(THelpFiletype aKind, const QString &aProgramFolder);

    // Each opens its document. A missing document gives the translated "File not found" with the
    // path, a document without a viewer says so and where the file is. False then.
    static bool OpenManual(const QString &aProgramFolder);
    static bool OpenManualSQLServerInst(const QString &aProgramFolder);
    static bool OpenGetStarted(const QString &aProgramFolder);
    static bool OpenNews(const QString &aProgramFolder);
    static bool OpenHelpFile(THelpFiletype aKind, const QString &aProgramFolder);

    // The screen-text translation the message goes through; none: English.
    static void SetTranslator(std::function<QString(const QString &)> aTranslator);
};
