#pragma once
// The web update module: runs the automatic check at start and the checks the user asks for,
// turns the agent's findings into the main window's callbacks (new patch, new release, news)
// and shows the update and news windows. It reads its settings through a function, so that
// they always come fresh from the application state.
#include "WebUpDateControl.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

class TInfoViewerDialog;

enum TWupState { wsbackgroud, wsUser };

// What the module needs of the application state.
struct TWupSettings
{
    QString HomeDir;        // per-user settings folder: the result file lives there
    QString ProgramFolder;  // where the agent and the news library are found by default
    QString ProgID;         // WupProgID
    QString LangCode;       // WupLangCode
    QString Version;        // the running program's four-part version
    QString AgentFile;      // the update agent; empty: "KxvWup" in the program folder
    bool CheckUpdates = true;
    bool CheckNews = true;
    bool ShowUpdates = true;
};

class TWup : public QObject
{
    Q_OBJECT
public:
    // An interactive check that hears nothing from the agent for this long counts as failed.
    static constexpr int DefaultAnswerTimeout = 60000;

    explicit TWup(std::function<TWupSettings()> aSettings, QObject *aParent = nullptr);
    ~TWup() override;

    TkxvWebUpdate *WebUpdate = nullptr;
    TWupState State = wsbackgroud;
    // How long a check the user started waits for the agent (ms); checks at start wait silently.
    int AnswerTimeout = DefaultAnswerTimeout;

    std::function<void(TWup *aSender)> onNewInfo;
    std::function<void(TWup *aSender)> onNewRelease;
    std::function<void(TWup *aSender)> onNewPatch;

    // The check at program start, as far as the settings allow.
    void AutoCheck(bool aForceWebCheck, bool aInitCheck);
    // Updates and news together; with aIniCheck the result file of the last run first.
    void Check(bool aForceWebCheck, bool aIniCheck);
    void CheckUpdate(bool aForceWebCheck);
    void CheckInfo(bool aForceWebCheck);
    // The news window; a locked news file is reported.
    void ShowInfo(int aMaxInfoMsg);
    // The update window, in an interactive check or while the user wants to be told.
    void ShowUpdates();
    // The patch and release last reported through onNewPatch and onNewRelease; they stay
    // offered when a later start of the agent fails.
    const TWupOffers &Offers() const { return FOffers; }

signals:
    // The user's choice in the update window: tell about updates again or not (WupShowUpdates).
    void ShowUpdatesChanged(bool aShowUpdates);

private:
    void SetupWebUpdate();
    void RunChecks(TWupChecks aChecks, bool aForceWebCheck, bool aInitCheck);
    void WebUpdateCheckCompleted(TWupChecks aChecks);
    void RaisePatch(const TWupOffer &aPatch);
    void RaiseRelease(const TWupOffer &aRelease);
    static void Raise(const std::function<void(TWup *)> &aCallback, TWup *aSender);

    std::function<TWupSettings()> mSettings;
    std::unique_ptr<TInfoViewerDialog> infoViewer;
    TWupOffers FOffers;
};
