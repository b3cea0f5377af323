#pragma once
// The main window's side of the web update: the module's news and offers noted as they come and
// their windows shown once no modal window is open, or at once in a check the user asked for.
#include <QObject>

#include <functional>

class QTimer;
class TGlobalData;
class TWup;
struct TWupSettings;

class TMainWebUpdate : public QObject
{
public:
    // aRun runs a step of the window so that no exception leaves it.
    using TRunner = std::function<void(const std::function<void()> &)>;

    // aWup null: no checks for updates and news.
    TMainWebUpdate(TWup *aWup, TRunner aRun, QObject *aParent);

    // What the web-update module reads of the application state, fresh at each check.
    static TWupSettings Settings();
    // The check at program start; the offers it finds are noted in aGlobalData.
    void Start(TGlobalData &aGlobalData);
    // Help > Check for updates.
    void CheckForUpdates();

private:
    void NoteUpdate(TWup *aSender);
    void ShowWhenFree();

    TWup *FWup = nullptr;
    TGlobalData *FGlobalData = nullptr;
    // Qt has no idle event: a short timer stands in while web-update windows are pending.
    QTimer *FIdleTimer = nullptr;
    bool ShowWupInfoMessages = false;
    bool ShowWupReleaseMessage = false;
    bool ShowWupPatchMesssage = false;
};
