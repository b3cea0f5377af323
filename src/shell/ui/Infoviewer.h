#pragma once
// The binding to the outside news library ("Kxvwup" in the program folder, loaded by its full
// path only, never through the system's library search). Without the library, or with one that
// lacks the needed entry points, every call does nothing.
#include <QString>

#include <memory>

class QLibrary;

class TInfoViewerDialog
{
public:
    static constexpr const char *LibraryName = "Kxvwup";
    static constexpr const char *NewsFileName = "wup_info.xml";

    enum class TShowResult { Shown, NotAvailable, FeedLocked, Failed };

    // Binds the library in aProgramFolder and hands it aHomeDir.
    TInfoViewerDialog(const QString &aHomeDir, const QString &aProgramFolder);
    ~TInfoViewerDialog();

    const QString &HomeDir() const { return mHomeDir; }
    bool IsUsable() const;

    TShowResult ShowInfo(const QString &aTitle, int aMaxMessages);
    TShowResult ShowInfo(const QString &aTitle, const QString &aFileName, int aMaxMessages);
    void CloseInfoWindow();

private:
    // The library's entry points; the "W" forms take UTF-16, the others UTF-8. The show
    // functions answer 0 when shown and 1 when the news file is locked; the program wants no
    // word when the news window closes, so window and message are passed as 0.
    using TShowInfoMessagesW = int (*)(const char16_t *aTitle, const char16_t *aFile, int aMax, quintptr aWindow,
                                       unsigned aMessage);
    using TShowInfoMessages = int (*)(const char *aTitle, const char *aFile, int aMax, quintptr aWindow,
                                      unsigned aMessage);
    using TFreeInfoMessages = void (*)();
    using TSetInfoViewerApplication = void (*)(quintptr aWindow);
    using TSetHomeDirW = void (*)(const char16_t *aFolder);
    using TSetHomeDir = void (*)(const char *aFolder);

    QString mHomeDir;
    std::unique_ptr<QLibrary> mLibrary;
    TShowInfoMessagesW mShowW = nullptr;
    TShowInfoMessages mShow = nullptr;
    TFreeInfoMessages mFree = nullptr;
    TSetInfoViewerApplication mSetApplication = nullptr;
    TSetHomeDirW mSetHomeDirW = nullptr;
    TSetHomeDir mSetHomeDir = nullptr;
};
