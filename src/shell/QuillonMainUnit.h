#pragma once
// The main window: tool bar, menus, the five object pages on hidden tabs and the status line.
// It creates the application state first, opens a project after it is on screen, and enables
// its actions from what the page in front reports through SetMode. Its menus and tool bar, its
// page tabs, the entries that open windows of their own and the web-update messages have units
// of their own beside it.
#include <QMainWindow>
#include "FormPlacement.h"
#include "GlobalData.h"
#include "MainDialogEntries.h"
#include "MainWindowActions.h"
#include "MainWindowPages.h"
#include "PageKind.h"
#include "ProjectOpener.h"
#include "SplashDialog.h"
#include "StartupClock.h"
#include "View3D.h"

#include <QColor>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class TMainWebUpdate;
class TfrmCable;
class TfrmCableWays;
class TFrmDrum;
class TFrmEquipment;
class TFrmNode;
class TObjectPage;
class TWup;
struct TWupSettings;

// What SetMode needs to know of the session besides the page's report.
struct TSessionState
{
    bool Connected = false;
    bool NormalAccess = false;
    bool ServiceAccess = false;
};

// What the window is built with; every member has a default for the real program.
struct TQuillonMainSetup
{
    std::function<std::unique_ptr<TGlobalData>()> CreateGlobalData;
    std::unique_ptr<TStartupClock> Clock;
    // The pages; tests put in pages of their own making.
    std::function<TfrmCable *()> CreateCablePage;
    std::function<TfrmCableWays *()> CreateCableWaysPage;
    std::function<TFrmNode *()> CreateNodePage;
    std::function<TFrmDrum *()> CreateDrumPage;
    std::function<TFrmEquipment *()> CreateEquipmentPage;
    // The web-update module; none: no checks for updates and news (tests).
    TWup *Wup = nullptr;
    // The project picker (the chosen link's index or -1) and the dialogs of the logon; none
    // given: the program's own windows.
    std::function<int()> PickProject;
    // The settings dialog of a given type; none given: the program's own.
    std::function<void(int aDialogType)> ShowSettings;
    TLogonDialogs LogonDialogs;
    // The program's parameters (without the program itself); none given means its own.
    std::optional<QStringList> Parameters;
};

class TQuillonMain : public QMainWindow, public TMainWindowActions
{
    Q_OBJECT
public:
    explicit TQuillonMain(TQuillonMainSetup aSetup = {});
    ~TQuillonMain() override;

    // The target of every page's mode report.
    void SetMode(bool aShowing, bool aEdit);
    void LoadCodeTablesData(bool aKeepOld = true);
    // After an import: every page emptied, the caches dropped and the code-table lists reloaded.
    void RefreshAfterImports();
    void JumpToCableProc(const QString &aName);
    void JumpToDrumProc(const QString &aName);
    void JumpToNCProc(const QString &aNCName);
    void JumpToEquipment(const QString &aEquipNo);
    void JumpToNode(const QString &aName);
    void SetText();
    // Opens the project of link aDbIndex and logs the user on; false when that failed, and the
    // window is then without a project.
    bool TryLogon(int aDbIndex);
    // Logs a user on to the connected project; true when GlobalData's User is set afterwards.
    bool Logon();
    // Disables what needs a project and shows the start page.
    void ShowNoProjectState();
    void SetStatusText(int aPanel, const QString &aText);
    // The 3D view while it exists; null until first shown and after DropView3D.
    TView3D *View3D() const { return FView3D; }
    // Frees the 3D view; another project is being opened.
    void DropView3D();

    bool EditMode() const { return FEditMode; }
    TObjectPage *ActivePage() const;
    TObjectPage *Page(TPageKind aKind) const;
    QAction *PageAction(TPageKind aKind) const;
    // The splash while the start-up waits; null otherwise.
    TSplashDialog *Splash() const { return FSplash; }
    bool StartupFinished() const { return FStartupFinished; }

    // The designed minimum (1050 x 830), never more than the screen offers.
    static QSize MinimumSizeFor(const QSize &aAvailable);

    // What the web-update module reads of the application state, fresh at each check.
    static TWupSettings WupSettings();

    // Where SetMode learns the connection and the rights; tests replace it.
    std::function<TSessionState()> SessionProbe;
    // Fill of the second status panel while it has text.
    QColor StatusColor;

signals:
    // The deferred start-up has run to its end.
    void startupDone();

protected:
    void showEvent(QShowEvent *aEvent) override;
    void closeEvent(QCloseEvent *aEvent) override;
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    TMainDialogEntries::THooks DialogHooks();
    void ConnectOwnLogicEntries();
    void NodeReport(bool aSegments);
    // The reports menu's entries that act on a page.
    void ConnectPageReportEntries();
    void ConnectCableReportEntries();
    // The search list of the page in front to a workbook.
    void SearchListExport();
    // The entry runs aCommand while a project is open.
    void ConnectProjectEntry(const char *aName, const std::function<void()> &aCommand);
    void CreateStatusBar();
    void CreatePages(TQuillonMainSetup &aSetup);
    void DockPage(TPageKind aKind, TObjectPage *aPage, const QString &aTabName, const QString &aLayoutName);
    QString GridColumnsFile() const;
    QSize AvailableScreenSize() const;
    void WirePageCallbacks();
    void WireCommands();
    void WireToolBarCommands();
    void WireHelpCommands();
    void ConnectCommand(QAction *aAction, void (TQuillonMain::*aHandler)());
    void Show3DView();
    TSessionState CurrentSession() const;
    TProjectOpenerHooks LogonHooks();
    void FinishLogon();
    void ClearPages();
    void BringToFront(TPageKind aKind);

    void SwitchPage(TPageKind aKind);
    void ShowFirstTime();
    void DeferredStartup();
    void FinishStartup();
    void OpenCommand();
    void NewCommand();
    void EditCommand();
    void CopyCommand();
    void DeleteCommand();
    void RefreshCommand();
    void EscapePressed();
    void ShowAbout();
    // Says in the status bar while the project's server session is lost, and keeps File > Open
    // reachable then.
    void ShowConnectionState();
    // Runs a command handler so that no exception leaves the slot.
    void RunCommand(const std::function<void()> &aCommand);

    std::unique_ptr<TGlobalData> FGlobalData;
    std::unique_ptr<TStartupClock> FClock;
    TWup *FWup = nullptr;
    TMainWebUpdate *FWebUpdate = nullptr;
    std::unique_ptr<TMainDialogEntries> FDialogEntries;
    TFormPlacement FPlacement;
    std::unique_ptr<TProjectOpener> FProjectOpener;
    std::function<int()> FPickProject;
    std::function<void(int aDialogType)> FShowSettings;
    QStringList FParameters;
    TMainWindowPages FPages;
    TfrmCable *FFrmCable = nullptr;
    TfrmCableWays *FFrmCableWays = nullptr;
    TFrmNode *FFrmNode = nullptr;
    TFrmEquipment *FFrmEquipment = nullptr;
    TFrmDrum *FFrmDrum = nullptr;
    QPointer<TView3D> FView3D;
    QPointer<TSplashDialog> FSplash;
    QLabel *FStatusPanels[2] = {nullptr, nullptr};
    bool FEditMode = false;
    bool FShowsLostConnection = false;   // the status bar says the session is lost
    bool FShownOnce = false;
    bool FStartupFinished = false;
};
