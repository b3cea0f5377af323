/*
 * Runs the main window: it builds the pages, wires the commands, starts up and handles logon,
 * editing and closing. User actions pass through RunCommand, which reports exceptions and then
 * checks whether the server session is lost. Pages do not call each other; they use callbacks that
 * lead through the window, which brings the target page to the front first. SetMode turns the
 * session, the page in front and the edit state into enabled entries, and FEditMode remembers the
 * edit state for Escape and closing. The constructor builds in a fixed order, and the start-up
 * proper waits until the window is first shown.
 */
#include "QuillonMainUnit.h"

#include "AboutBox.h"
#include "AccessRights.h"
#include "CableBatchDlg.h"
#include "CableWiringPanel.h"
#include "CommandLineSwitches.h"
#include "DbCableWireColorTable.h"
#include "ExportDXFdlg.h"
#include "GlobalData.h"
#include "GM.h"
#include "GlobalUnitGui.h"
#include "HelpMenuUnit.h"
#include "LogonUnitDlg.h"
#include "MainMenuCommands.h"
#include "MainWebUpdate.h"
#include "NewPassWordDlg.h"
#include "ProgramLauncher.h"
#include "ReportHelpUnit.h"
#include "SelectLogonDatabaseDlg.h"
#include "SettingsDlg.h"
#include "SplashDialog.h"
#include "StartupClock.h"
#include "TextUnit.h"
#include "UserAction.h"
#include "uFrmCable.h"
#include "uFrmCableRouting.h"
#include "uFrmCableWays.h"
#include "uFrmDrum.h"
#include "uFrmEquipment.h"
#include "uFrmNode.h"
#include "UserInterface.h"
#include "VersionInfo.h"
#include "View3D.h"
#include "VirtualTreeUtil.h"
#include "ufrmReport.h"
#include "WebUpdateModule.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QStatusBar>
#include <QTimer>

namespace {
// What the settings dialog needs of the main window.
TSettingsDialogHooks SettingsHooks(TQuillonMain *aMain, TWup *aWup)
{
    TSettingsDialogHooks hooks;
    hooks.TryLogon = [aMain](int aDbIndex) { return aMain->TryLogon(aDbIndex); };
    hooks.SetText = [aMain] { aMain->SetText(); };
    hooks.Wup = aWup;
    return hooks;
}

constexpr int SplashMinimumMs = 2000;
constexpr int SecondPanelWidth = 200;

QString Tr(const QString &aText)
{
    return TranslateText(aText);
}

// Gives back the caller's factory, or one that creates the page with its default constructor when
// none was supplied.
template <typename TPage>
std::function<TPage *()> OrDefault(std::function<TPage *()> aFactory)
{
    return aFactory ? aFactory : [] { return new TPage; };
}
} // namespace

// Whatever the setup leaves empty gets a default here or further down: the clock, the project
// picker, the settings dialog, the parameters, the global data, the pages and the logon dialogs.
TQuillonMain::TQuillonMain(TQuillonMainSetup aSetup)
    : FClock(aSetup.Clock ? std::move(aSetup.Clock) : std::make_unique<TStartupClock>())
    , FWup(aSetup.Wup)
    , FPickProject(aSetup.PickProject ? aSetup.PickProject : [] { return SelectLogonDatabase(); })
    , FShowSettings(aSetup.ShowSettings ? aSetup.ShowSettings
                                        : [this](int aType) { ShowSettingsDialog(aType, SettingsHooks(this, FWup), this); })
    , FParameters(aSetup.Parameters.value_or(ProgramParameters()))
{
    setObjectName(QStringLiteral("QuillonMain"));
    StatusColor = QApplication::palette().color(QPalette::Button);
    // Needed before the lines below, which read the ini file name, the program name and the column
    // file's folder from it. The window owns the object; the global GlobalData only points to it.
    FGlobalData = aSetup.CreateGlobalData ? aSetup.CreateGlobalData() : std::make_unique<TGlobalData>();
    GlobalData = FGlobalData.get();
    // SetMode and the commands ask for the session through this function and not through
    // CurrentSession directly, so replacing it changes the answer for all of them.
    SessionProbe = [this] { return CurrentSession(); };
    FWebUpdate = new TMainWebUpdate(aSetup.Wup, [this](const std::function<void()> &aStep) { RunCommand(aStep); }, this);

    setMinimumSize(MinimumSizeFor(AvailableScreenSize()));
    LoadFormPlacement(FGlobalData->FormsIniFile, this, FPlacement);
    setWindowTitle(FGlobalData->AppName());
    setCentralWidget(FPages.Widget());

    // The actions come before the pages and the wiring, because the connections and the enabling
    // calls below dereference them.
    CreateActions(*this);
    if (GM)
        GM->ThemeControlbar(this);
    CreateStatusBar();
    CreatePages(aSetup);
    WirePageCallbacks();
    WireCommands();
    // Must follow WireCommands: an entry counts as answered only once its command is connected,
    // and would be hidden otherwise.
    HideEntriesWithoutCommand();
    DisableProjectEntries();
    ShowNoProjectState();
    // aSetup was passed by value, so its dialogs can be moved out. Each of the two that is missing
    // is replaced separately.
    TLogonDialogs dialogs = std::move(aSetup.LogonDialogs);
    if (!dialogs.AskLogon)
        dialogs.AskLogon = [](QString &aUserId, QString &aPassword, bool aAutoSubmit) {
            ShowLogonDialog(aUserId, aPassword, aAutoSubmit);
        };
    if (!dialogs.AskNewUser)
        dialogs.AskNewUser = [](QString &aUserId, QString &aUserDesc, QString &aPassword) {
            return ShowNewPassWordDialog(aUserId, aUserDesc, aPassword, false);
        };
    // The opener gets its way into the window through LogonHooks, whose functions capture this
    // window; the window owns the opener.
    FProjectOpener = std::make_unique<TProjectOpener>(*FGlobalData, LogonHooks(), std::move(dialogs), FParameters);
    THelpMenu::SetTranslator(&TranslateText);
    SetDialogTextTranslator(&TranslateText);
    // Last, because it goes through the entries and the five pages, which must exist by now.
    SetText();
}

TWupSettings TQuillonMain::WupSettings()
{
    return TMainWebUpdate::Settings();
}

// Takes the smaller value in each direction. With 1280 x 720 available the minimum becomes 1050 x
// 720, and with 1920 x 1040 it stays 1050 x 830. An invalid size means the screen is unknown and
// leaves the designed size.
QSize TQuillonMain::MinimumSizeFor(const QSize &aAvailable)
{
    const QSize designed(1050, 830);
    return aAvailable.isValid() ? designed.boundedTo(aAvailable) : designed;
}

// Returns an invalid size when there is no screen, which MinimumSizeFor understands.
QSize TQuillonMain::AvailableScreenSize() const
{
    const QScreen *where = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!where)
        return {};
    // The frame and title bar come on top of the window's own size.
    const QSize frame = isVisible() ? frameGeometry().size() - size() : QSize(0, 0);
    // The frame counts only once the window is visible, which is why showEvent asks again. With
    // 1024 x 768 available and a frame of 16 x 39, the window itself may take 1008 x 729.
    return where->availableGeometry().size() - frame;
}

TQuillonMain::~TQuillonMain()
{
    // Reads the lists of the docked pages and the folder in the global data, so it must come
    // before both are gone.
    FPages.SaveLayouts(GridColumnsFile());
    // The state goes before the pages, which are children of the window and go after this body.
    SaveFormPlacement(FGlobalData->FormsIniFile, this, FPlacement);
    FGlobalData.reset();
    GlobalData = nullptr;
    delete FView3D;
    delete FSplash;
}

void TQuillonMain::CreateStatusBar()
{
    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    bar->setSizeGripEnabled(false);
    for (int i = 0; i < 2; ++i) {
        FStatusPanels[i] = new QLabel;
        FStatusPanels[i]->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        FStatusPanels[i]->setFrameShape(QFrame::Panel);
        FStatusPanels[i]->setFrameShadow(QFrame::Sunken);
        FStatusPanels[i]->setContentsMargins(2, 0, 2, 0);
    }
    // The first panel takes what the fixed-width second one leaves.
    bar->addWidget(FStatusPanels[0], 1);
    FStatusPanels[1]->setFixedWidth(SecondPanelWidth);
    // Without its own background fill the label would not paint the colour that SetStatusText puts
    // into its palette.
    FStatusPanels[1]->setAutoFillBackground(true);
    bar->addPermanentWidget(FStatusPanels[1]);
}

// Panel 0 carries the project's text and panel 1 the connection warning; any other number is
// ignored.
void TQuillonMain::SetStatusText(int aPanel, const QString &aText)
{
    if (aPanel < 0 || aPanel > 1)
        return;
    QLabel *panel = FStatusPanels[aPanel];
    panel->setText(aText);
    if (aPanel == 1) {
        // The status colour marks the panel only while it says something.
        QPalette palette = panel->palette();
        const QColor buttonFace = QApplication::palette().color(QPalette::Button);
        palette.setColor(QPalette::Window, aText.isEmpty() ? buttonFace : StatusColor);
        panel->setPalette(palette);
    }
}

QString TQuillonMain::GridColumnsFile() const
{
    return FGlobalData->HomeDir + QString::fromLatin1(TVirtualTreeUtil::GridColumnsFile);
}

// Besides docking the page, ties its actionDone signal to the check that also ends RunCommand, so
// a session lost during the page's own work shows in the status bar as well.
void TQuillonMain::DockPage(TPageKind aKind, TObjectPage *aPage, const QString &aTabName, const QString &aLayoutName)
{
    FPages.Dock(aKind, aPage, aTabName, aLayoutName, GridColumnsFile());
    connect(aPage, &TObjectPage::actionDone, this, &TQuillonMain::ShowConnectionState);
    aPage->FormInitialized = false;
}

void TQuillonMain::CreatePages(TQuillonMainSetup &aSetup)
{
    // The pages are also kept under their concrete types, because the reports and jumps call
    // methods that TObjectPage does not have in common.
    FFrmCable = OrDefault(aSetup.CreateCablePage)();
    FFrmCableWays = OrDefault(aSetup.CreateCableWaysPage)();
    FFrmNode = OrDefault(aSetup.CreateNodePage)();
    FFrmDrum = OrDefault(aSetup.CreateDrumPage)();
    FFrmEquipment = OrDefault(aSetup.CreateEquipmentPage)();
    DockPage(TPageKind::Cables, FFrmCable, QStringLiteral("tbsCablesNew"), QStringLiteral("CableGrid"));
    DockPage(TPageKind::Cableways, FFrmCableWays, QStringLiteral("tbsCableWays"), QStringLiteral("CablewayGrid"));
    DockPage(TPageKind::Nodes, FFrmNode, QStringLiteral("NodesPage"), QStringLiteral("NodeGrid"));
    DockPage(TPageKind::Drums, FFrmDrum, QStringLiteral("DrumPage"), QStringLiteral("DrumGrid"));
    DockPage(TPageKind::Equipment, FFrmEquipment, QStringLiteral("EquPage"), QStringLiteral("EquipmentGrid"));
    // Whichever page comes to the front gets its one-time initialisation.
    connect(FPages.Widget(), &QStackedWidget::currentChanged, this, [this] {
        if (TObjectPage *page = ActivePage())
            RunCommand([page] { page->Init(); });
    });
}

// Gives the pages their way to each other. A jump from a cable to a node calls the window's
// JumpToNode, which shows the node page and then passes the name on. Every page must exist by now,
// since the members are assigned directly.
void TQuillonMain::WirePageCallbacks()
{
    const auto setMode = [this](bool aShowing, bool aEdit) { SetMode(aShowing, aEdit); };
    const auto jumpToCable = [this](const QString &aName) { JumpToCableProc(aName); };
    const auto jumpToNode = [this](const QString &aName) { JumpToNode(aName); };
    const auto jumpToNC = [this](const QString &aName) { JumpToNCProc(aName); };

    FFrmCable->JumpToEquipProc = [this](const QString &aName) { JumpToEquipment(aName); };
    FFrmCable->JumpToNode = jumpToNode;
    FFrmCable->JumpToDrum = [this](const QString &aName) { JumpToDrumProc(aName); };
    FFrmCable->LoadCodeTablesData = [this] { LoadCodeTablesData(true); };
    // The dialog receives the address of the caller's list, so the picked keys come back through
    // aKeys.
    FFrmCable->SetPickCables([this](QList<int> &aKeys) { return ShowCableBatchDialog(&aKeys, false, this); });
    FFrmCable->FrmCableRouting->JumpToNCProc = jumpToNC;
    FFrmCableWays->SetJumpToCableProc(jumpToCable);
    FFrmCableWays->JumpToNode = jumpToNode;
    FFrmNode->JumpToNCProc = jumpToNC;
    FFrmDrum->JumpToCable = jumpToCable;
    FFrmEquipment->JumpToCableProc = jumpToCable;
    FFrmEquipment->JumpToNode = jumpToNode;
    FFrmEquipment->CopyTrSeqNo = 0;
    // Through this callback a page reports a change of its mode, and the window adjusts its
    // entries and FEditMode.
    for (TObjectPage *page : FPages.All())
        page->SetModeProc = setMode;
}

// Connects the action to a member function without arguments. The call is wrapped in RunCommand,
// so a handler may throw; ErrorDlg shows the text.
void TQuillonMain::ConnectCommand(QAction *aAction, void (TQuillonMain::*aHandler)())
{
    connect(aAction, &QAction::triggered, this, [this, aHandler] { RunCommand([this, aHandler] { (this->*aHandler)(); }); });
}

TMainDialogEntries::THooks TQuillonMain::DialogHooks()
{
    TMainDialogEntries::THooks hooks;
    hooks.Run = [this](const std::function<void()> &aCommand) { RunCommand(aCommand); };
    // Evaluated each time an entry asks, not once at wiring time, so it follows logon and
    // connection loss.
    hooks.Connected = [this] { return SessionProbe().Connected; };
    hooks.AfterCodeTableChange = [this] {
        FGlobalData->ResetCaches();
        LoadCodeTablesData(true);
    };
    hooks.AfterImport = [this] { RefreshAfterImports(); };
    hooks.ShowSettings = [this](int aDialogType) { FShowSettings(aDialogType); };
    return hooks;
}

void TQuillonMain::WireCommands()
{
    WireToolBarCommands();
    WireHelpCommands();
    // Must exist before the first ConnectProjectEntry call below, which goes through this object.
    FDialogEntries = std::make_unique<TMainDialogEntries>(*this, *this, DialogHooks());
    FDialogEntries->ConnectAll();
    ConnectProjectEntry("mnuExportDXF", [this] { ShowExportDXFDialog(*FGlobalData->Db, this); });
    connect(Entry("mnuRefreshCodeTables"), &QAction::triggered, this,
            [this] {
                RunCommand([this] {
                    LoadCodeTablesData(true);
                    FGlobalData->ResetCaches();
                });
            });
    ConnectPageReportEntries();
    ConnectCableReportEntries();
    ConnectOwnLogicEntries();
    connect(Entry("mnuRouteLoad"), &QAction::triggered, this,
            [this] { RunCommand([this] { FFrmCable->FrmCableRouting->CableRouteReport(); }); });
    // The window sees Escape before its controls do.
    qApp->installEventFilter(this);
}

void TQuillonMain::WireToolBarCommands()
{
    ConnectCommand(acFileOpen, &TQuillonMain::OpenCommand);
    ConnectCommand(acNew, &TQuillonMain::NewCommand);
    ConnectCommand(acEdit, &TQuillonMain::EditCommand);
    connect(acSave, &QAction::triggered, this, [this] {
        RunCommand([this] {
            if (TObjectPage *page = ActivePage())
                page->SaveButtonClick();
        });
    });
    ConnectCommand(acCopy, &TQuillonMain::CopyCommand);
    ConnectCommand(acDelete, &TQuillonMain::DeleteCommand);
    ConnectCommand(acRefresh, &TQuillonMain::RefreshCommand);
    // Goes to close and not through RunCommand, so that Exit and the window's close button both
    // end in closeEvent with its question about changes.
    connect(acExit, &QAction::triggered, this, &QWidget::close);
    for (int i = 0; i < PageKindCount; ++i) {
        const auto kind = static_cast<TPageKind>(i);
        // Listens to triggered, which a click sends and setChecked does not. BringToFront can
        // therefore check the button without running SwitchPage again. The kind is captured by
        // value because the loop variable is gone when the click comes.
        connect(PageEntry(kind), &QAction::triggered, this, [this, kind] { RunCommand([this, kind] { SwitchPage(kind); }); });
    }
    ConnectCommand(ac3D, &TQuillonMain::Show3DView);
}

// The view is created at the first use and then kept. Each call hands it the current session
// again, so rights and naming settings changed in between take effect.
void TQuillonMain::Show3DView()
{
    if (!SessionProbe().Connected)
        return;
    if (!FView3D)
        FView3D = new TView3D(this);
    TView3DSession session;
    session.Db = FGlobalData->IsConnected() ? FGlobalData->Db.get() : nullptr;
    session.NormalAccess = HasNormalAccess();
    session.AutomaticNaming = FGlobalData->ConnectionNaming;
    session.Naming = {FGlobalData->ConnectionNamingSeparator, FGlobalData->ConnectionNamingSpaced};
    // For a link named Plant and the user ANNA this reads "Database : Plant User id : ANNA";
    // without a user the last part is empty.
    session.StatusText = QStringLiteral("Database : %1 User id : %2")
                             .arg(FGlobalData->Db->ConnectedLinkName(), FGlobalData->User ? FGlobalData->User->USER_ID : QString());
    FView3D->SetSession(session);
    FView3D->Init();
    FView3D->show();
    FView3D->raise();
}

void TQuillonMain::WireHelpCommands()
{
    ConnectCommand(acAbout, &TQuillonMain::ShowAbout);
    connect(acHomePage, &QAction::triggered, this, [this] {
        RunCommand([this] {
            // ShellOpen returns the error text, and an empty string means success.
            if (const QString failure = ShellOpen(QString(), FGlobalData->HomePage); !failure.isEmpty())
                ErrorDlg(failure);
        });
    });
    const std::pair<QAction *, THelpFiletype> helpEntries[] = {
        {acShowManual, hft_Manual}, {acShowSqlManual, hft_ManualSql}, {actShowGetStarted, hft_GetStarted},
        {acShowInfo, hft_News}};
    // The lambda copies kind, since the binding lives only for one turn of the loop while the
    // command runs much later.
    for (const auto &[action, kind] : helpEntries)
        connect(action, &QAction::triggered, this, [this, kind = kind] {
            RunCommand([this, kind] { THelpMenu::OpenHelpFile(kind, FGlobalData->SysDir); });
        });
    connect(acCheckForUpdates, &QAction::triggered, this, [this] {
        RunCommand([this] {
            FWebUpdate->CheckForUpdates();
        });
    });
}

void TQuillonMain::ConnectProjectEntry(const char *aName, const std::function<void()> &aCommand)
{
    FDialogEntries->ConnectProjectEntry(aName, aCommand);
}

void TQuillonMain::ConnectPageReportEntries()
{
    ConnectProjectEntry("mnuDrumBOQ", [this] { FFrmDrum->CableDrumBOQReport(); });
    ConnectProjectEntry("mnuSingleDrum", [this] { FFrmDrum->CableDrumSingleReport(); });
    ConnectProjectEntry("mnuCablesFromTo", [this] { FFrmEquipment->CablesFromToReport(); });
    ConnectProjectEntry("mnuTermrowConnections", [this] { FFrmEquipment->tbWiringToRepClick(); });
    ConnectProjectEntry("mnuSegmentLoad", [this] { FFrmCableWays->SegmentLoadReport(); });
    // The five search lists and the Export button share one handler that looks at the page in
    // front and not at the entry used. This matches for the menu entries because EnableReportsOf
    // enables just the search list of that page.
    for (const char *searchList : {"mnuCableSearchList", "mnuEquSearchList", "mnuCablewaySearchList", "mnuNodeSearchList",
                                   "mnuDrumSearchList"})
        ConnectProjectEntry(searchList, [this] { SearchListExport(); });
    ConnectProjectEntry("acExcel", [this] { SearchListExport(); });
}

// Compares the page in front with the known pages. On the start page ActivePage is null, no
// comparison matches and the message is shown.
void TQuillonMain::SearchListExport()
{
    const TObjectPage *page = ActivePage();
    if (page == FFrmCable)
        ExportQueryReport(*FFrmCable->GetCableSearchReportQuery(), QStringLiteral("Cable report"));
    else if (page == FFrmEquipment)
        ExportQueryReport(*FFrmEquipment->GetEquipmentSearchQuery(true), QStringLiteral("Equipment report"));
    else if (page == FFrmNode)
        ExportQueryReport(*FFrmNode->GetNodeSearchQuery(true), QStringLiteral("Node report"));
    else if (page == FFrmDrum)
        ExportQueryReport(*FFrmDrum->GetDrumSearchReportQuery(), QStringLiteral("Drum report"));
    else if (page == FFrmCableWays)
        FFrmCableWays->CablewaySearchListReport();
    else
        InfoDlg(TranslateText(QStringLiteral("No reports defined for this entity")));
}

void TQuillonMain::ConnectOwnLogicEntries()
{
    ConnectProjectEntry("mnuCheckCableRoutes", [this] { TMainMenuCommands::CheckCableRoutes(*FGlobalData->Db, FGlobalData->HomeDir); });
    // HasTagAccess is asked when the command runs, so the rights of the present user apply and not
    // those at wiring time.
    ConnectProjectEntry("mnuCableWireCrossSection",
            [this] { TMainMenuCommands::EditWireCrossSections(*FGlobalData->Db, HasTagAccess()); });
    ConnectProjectEntry("mnuAttachedToSegments", [this] { NodeReport(true); });
    ConnectProjectEntry("mnuAttachedToNodes", [this] { NodeReport(false); });
    ConnectProjectEntry("mnuCablesOnCableway", [this] { FFrmCableWays->CabOnCablewayReport(); });
}

// One method for both node reports: aSegments chooses the captions, the grid and the title
// together, so they have to be changed together.
void TQuillonMain::NodeReport(bool aSegments)
{
    if (FFrmNode->NodeNodeSegmentsCount() == 0) {
        InfoDlg(TranslateText(QStringLiteral("Node attached to nothing")));
        return;
    }
    QStringList fields;
    // Both lists are named variables so that their contents outlive the choice made in the loop
    // below.
    const std::initializer_list<const char *> segmentFields = {"Node connection", "From node", "To node", "Offset from",
                                                               "Offset to", "Cableway type", "Segment name"};
    const std::initializer_list<const char *> nodeFields = {"Node", "Segment name", "To node"};
    for (const char *field : aSegments ? segmentFields : nodeFields)
        fields << TranslateText(QString::fromLatin1(field));
    QStandardItemModel table;
    const QTableWidget *grid = aSegments ? FFrmNode->NodeSegmentsGrid : FFrmNode->NodeNodeGrid;
    TMainMenuCommands::FillReportTable(*grid->model(), fields, table);
    // The chosen grid may hold no rows although the count above was not zero, so the filled table
    // is tested as well.
    if (table.rowCount() == 0) {
        InfoDlg(TranslateText(QStringLiteral("No data")));
        return;
    }
    const QString caption = aSegments ? QStringLiteral("Attached to segments") : QStringLiteral("Attached to nodes");
    ShowDataSetReport(table, caption, QStringLiteral("Count = %1").arg(FFrmNode->NodeNodeSegmentsCount()), true,
                      QString());
}

void TQuillonMain::ClearPages()
{
    for (TObjectPage *page : FPages.All()) {
        page->ClearPageData();
        page->ClearPageSearch();
    }
}

// An import can change what the pages and code lists show, so the pages are emptied, the caches
// dropped and the lists filled again.
void TQuillonMain::RefreshAfterImports()
{
    ClearPages();
    FGlobalData->ResetCaches();
    LoadCodeTablesData(true);
}

void TQuillonMain::ConnectCableReportEntries()
{
    ConnectProjectEntry("mnuCableStatusReport", [this] { FFrmCable->CreateCableReport(rt_status); });
    ConnectProjectEntry("mnuCablePullReport", [this] { FFrmCable->CreateCableReport(rt_pull); });
    ConnectProjectEntry("mnuCableTermReport", [this] { FFrmCable->CreateCableReport(rt_term); });
    ConnectProjectEntry("mnuCableConnections", [this] { FFrmCable->WiringPanel->ShowGridReport(); });
    ConnectProjectEntry("mnuCheckOverload", [this] { FFrmCable->CheckForOverload(); });
}

// Installed on the application, so it sees the events of every object and tests the cheap
// conditions first. The cast to QKeyEvent is valid only because the type was tested before it.
bool TQuillonMain::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (aEvent->type() == QEvent::KeyPress && FEditMode
        && static_cast<QKeyEvent *>(aEvent)->key() == Qt::Key_Escape) {
        auto *widget = qobject_cast<QWidget *>(aWatched);
        // A dialog is its own window, so Escape pressed in a dialog still closes that dialog and
        // leaves the edit alone. Objects that are not widgets pass through too.
        if (widget && widget->window() == this) {
            RunCommand([this] { EscapePressed(); });
            // Stops the key here, otherwise the focused control would react to it as well.
            return true;
        }
    }
    return QMainWindow::eventFilter(aWatched, aEvent);
}

void TQuillonMain::DropView3D()
{
    delete FView3D;
}

// Frames every user action. An exception must not travel on into Qt's event handling, which does
// not support it, so it ends here as a message. Calls can nest, for instance when
// LoadCodeTablesData triggers Refresh; the inner call then reports its own error and the outer
// command goes on.
void TQuillonMain::RunCommand(const std::function<void()> &aCommand)
{
    {
        // Lives until the end of this block, so it covers the error message too but has ended when
        // the connection state is shown.
        const TUserAction action;
        try {
            aCommand();
        } catch (const std::exception &error) {
            ErrorDlg(QString::fromUtf8(error.what()));
        } catch (...) {
            ErrorDlg(QStringLiteral("Unexpected error"));
        }
    }
    // Runs after a failed command as well, which is when a lost session is most likely to be
    // found.
    ShowConnectionState();
}

void TQuillonMain::ShowConnectionState()
{
    // Without a database nothing can be lost, so the warning stays off.
    const bool lost = FGlobalData->Db && FGlobalData->Db->SessionLost();
    // Acts only on a change. Otherwise every command would end by setting the File menu again and
    // override what SetMode or a logon had decided.
    if (lost == FShowsLostConnection)
        return;
    FShowsLostConnection = lost;
    SetStatusText(1, lost ? TranslateText(QStringLiteral("Not connected to the server")) : QString());
    // Another project stays reachable while this one cannot be reached, also in edit mode.
    EnableFileMenu(lost || !FEditMode);
}

void TQuillonMain::ShowNoProjectState()
{
    DisableProjectEntries();
    DisablePageCommands();
    EnableHelpEntries(FGlobalData->SysDir);
    FPages.ShowStartPage();
}

TSessionState TQuillonMain::CurrentSession() const
{
    return {FGlobalData->IsConnected(), HasNormalAccess(), HasServiceAccess()};
}

// Called by the pages through SetModeProc and by the window itself. It asks the session anew each
// time, so the entries follow the rights and the connection of this moment.
void TQuillonMain::SetMode(bool aShowing, bool aEdit)
{
    const TSessionState session = SessionProbe();
    const TObjectPage *page = ActivePage();
    TMode mode;
    mode.Showing = aShowing;
    mode.Edit = aEdit;
    mode.Connected = session.Connected;
    mode.NormalAccess = session.NormalAccess;
    mode.ServiceAccess = session.ServiceAccess;
    // On the start page there is no page to ask, which counts as offering New; access and edit
    // state still decide.
    mode.PageOffersNew = !page || page->OffersNew();
    mode.LostConnection = FShowsLostConnection;
    ApplyMode(mode);
    // Escape handling, closing and the File menu rule read this flag, so an edit started without
    // SetMode would go unnoticed by them.
    FEditMode = aEdit;
}

TObjectPage *TQuillonMain::Page(TPageKind aKind) const
{
    return FPages.Page(aKind);
}

TObjectPage *TQuillonMain::ActivePage() const
{
    return FPages.ActivePage();
}

QAction *TQuillonMain::PageAction(TPageKind aKind) const
{
    return PageEntry(aKind);
}

void TQuillonMain::BringToFront(TPageKind aKind)
{
    // A page's reports follow it to the front, whether switched to or jumped to.
    PageEntry(aKind)->setChecked(true);
    // Changing the tab emits currentChanged, and the connection made in CreatePages runs the
    // page's Init before this call returns.
    FPages.Show(aKind);
    EnableReportsOf(aKind);
}

// What a click on a page button does. The page goes to the front before SetMode, because SetMode
// asks the page in front whether it offers New.
void TQuillonMain::SwitchPage(TPageKind aKind)
{
    TObjectPage *page = FPages.Page(aKind);
    BringToFront(aKind);
    if (QWidget *search = page->SearchBox())
        search->setFocus();
    // Switching ends in browsing mode; the commands for a single object come on only if the page
    // already shows one.
    SetMode(page->IsObjectShown(), false);
    // Needed although currentChanged also leads to Init: when the page is already in front, no tab
    // changes and no signal comes.
    page->Init();
}

void TQuillonMain::JumpToCableProc(const QString &aName)
{
    // Comes first, so that the page has been through Init before it is told to look for the cable.
    // The other jumps keep the same order.
    BringToFront(TPageKind::Cables);
    FFrmCable->JumpToCable(aName);
}

void TQuillonMain::JumpToDrumProc(const QString &aName)
{
    BringToFront(TPageKind::Drums);
    FFrmDrum->JumpToCableDrum(aName);
}

void TQuillonMain::JumpToNCProc(const QString &aNCName)
{
    BringToFront(TPageKind::Cableways);
    FFrmCableWays->JumpToCableway(aNCName);
}

void TQuillonMain::JumpToEquipment(const QString &aEquipNo)
{
    // An empty name leaves the user on the present page and does not open an empty one.
    if (aEquipNo.isEmpty())
        return;
    BringToFront(TPageKind::Equipment);
    FFrmEquipment->JumpToEquipment(aEquipNo);
}

void TQuillonMain::JumpToNode(const QString &aName)
{
    if (aName.isEmpty())
        return;
    BringToFront(TPageKind::Nodes);
    FFrmNode->JumpToNode(aName);
}

// Refills the code lists of the five pages. aKeepOld is false only when a project has just been
// opened; the other callers pass true.
void TQuillonMain::LoadCodeTablesData(bool aKeepOld)
{
    // The colour lists come from the database, so without a connection they keep their content,
    // while the pages are still called.
    if (FGlobalData->IsConnected())
        FGlobalData->Db->Table<TDbCableWireColorTable>().LoadCodeAndDescToStrLists(FGlobalData->WireColorCodeList,
                                                                                   FGlobalData->WireColorDescList);
    FFrmCable->LoadDataToComboboxes(aKeepOld);
    FFrmEquipment->LoadDataToComboboxes(aKeepOld);
    FFrmCableWays->LoadDataToComboboxes(aKeepOld);
    FFrmCableWays->ClearNodeDlg();
    FFrmNode->LoadDataToComboboxes(aKeepOld);
    FFrmDrum->LoadDataToComboboxes(aKeepOld);
    // SetMode enables Refresh only while an object is shown and not being edited. The test
    // therefore keeps a reload from running over an edit, and the shown object picks up the new
    // codes.
    if (acRefresh->isEnabled())
        acRefresh->trigger();
}

// Runs at construction, after a logon and when the settings dialog asks for it. The language
// number is set before any caption is fetched.
void TQuillonMain::SetText()
{
    UILanguageSeqNo = FGlobalData->UILanguage;
    TranslateCaptions(FGlobalData->AppName());
    // The pages are of different classes, so each is cast to the common base to give the list one
    // element type.
    for (TObjectPage *page : {static_cast<TObjectPage *>(FFrmCable), static_cast<TObjectPage *>(FFrmDrum),
                              static_cast<TObjectPage *>(FFrmNode), static_cast<TObjectPage *>(FFrmEquipment),
                              static_cast<TObjectPage *>(FFrmCableWays)})
        page->LoadTexts();
}

void TQuillonMain::showEvent(QShowEvent *aEvent)
{
    QMainWindow::showEvent(aEvent);
    // Repeated at every show, because the screen and the frame size may differ from those known in
    // the constructor.
    setMinimumSize(MinimumSizeFor(AvailableScreenSize()));
    if (FShownOnce)
        return;
    FShownOnce = true;
    RunCommand([this] { ShowFirstTime(); });
    // The start-up runs once the window is on screen, from the event loop.
    QTimer::singleShot(0, this, [this] { RunCommand([this] { DeferredStartup(); }); });
}

// Brings the pages into a known empty, read-only state. SetMode follows the clearing, so the
// entries fit pages that show nothing.
void TQuillonMain::ShowFirstTime()
{
    DisablePageCommands();
    for (TObjectPage *page : FPages.All()) {
        page->SetEditMode(false);
        page->ClearPageData();
    }
    SetMode(false, false);
    BringToFront(TPageKind::Cables);
}

// Shows the splash and arranges for FinishStartup to run when the splash has had its time.
// CreateSplash may give no splash, and the start-up then goes on without one.
void TQuillonMain::DeferredStartup()
{
    const QString splashName = FGlobalData->IsService() ? QStringLiteral("QvxQns.spl") : QStringLiteral("QvxQn.spl");
    FSplash = TSplashDialog::CreateSplash(FGlobalData->ProgramDataFile(splashName));
    if (FSplash)
        FSplash->show();
    FClock->Start();
    setWindowTitle(FGlobalData->AppName());
    acHomePage->setText(FGlobalData->HomePage);
    // The splash stays at least two seconds; the wait runs on the event loop so windows paint.
    const qint64 remaining = SplashMinimumMs - FClock->ElapsedMs();
    if (remaining > 0)
        FClock->CallAfter(int(remaining), this, [this] { RunCommand([this] { FinishStartup(); }); });
    else
        FinishStartup();
}

// Ends the start-up by opening a project: the last used one on request, otherwise whatever the
// Open command leads to.
void TQuillonMain::FinishStartup()
{
    if (FSplash)
        FSplash->close();
    FWebUpdate->Start(*FGlobalData);
    FStartupFinished = true;
    // Open has to be enabled before the branch below triggers it, since triggering a disabled
    // action does nothing.
    acFileOpen->setEnabled(true);
    // The user could already act while the splash was waiting. If a project is open or a dialog is
    // up, no second logon is started over it.
    const bool busy = SessionProbe().Connected || QApplication::activeModalWidget() != nullptr;
    if (!busy) {
        const int lastUsed = FGlobalData->dbList.LastUsedIndex();
        // The switch alone is not enough: with a negative index there is no last project, and the
        // Open command asks instead.
        if (HasSwitch(FParameters, QStringLiteral("autologon")) && lastUsed >= 0) {
            TryLogon(lastUsed);
            FFrmEquipment->CopyTrSeqNo = 0;
        } else {
            acFileOpen->trigger();
        }
    }
    emit startupDone();
}

bool TQuillonMain::TryLogon(int aDbIndex)
{
    return FProjectOpener->TryLogon(aDbIndex);
}

bool TQuillonMain::Logon()
{
    return FProjectOpener->Logon();
}

// The steps the project opener can ask of the window, so that it needs no knowledge of pages or
// menus. The order in which they run is the opener's; each hook must therefore work on its own.
TProjectOpenerHooks TQuillonMain::LogonHooks()
{
    TProjectOpenerHooks hooks;
    hooks.DropView3D = [this] { DropView3D(); };
    hooks.ClearPages = [this] { ClearPages(); };
    hooks.ClearStatus = [this] {
        SetStatusText(0, QString());
        SetStatusText(1, QString());
    };
    hooks.DisableProjectEntries = [this] { DisableForLogon(); };
    hooks.ShowCablesTab = [this] { BringToFront(TPageKind::Cables); };
    hooks.ResetCaches = [this] { FGlobalData->ResetCaches(); };
    hooks.ProjectOpened = [this] {
        FGlobalData->ApplyDomainSettings();
        EnablePageEntries(true);
        // Passes false so that choices from the previous project are not kept.
        LoadCodeTablesData(false);
    };
    hooks.EnableByRights = [this](const TProjectRights &aRights) { EnableByRights(aRights); };
    hooks.RunCablesAction = [this] { SwitchPage(TPageKind::Cables); };
    hooks.SetStatusText = [this](const QString &aText) { SetStatusText(0, aText); };
    hooks.SetText = [this] { SetText(); };
    hooks.Finish = [this] { FinishLogon(); };
    return hooks;
}

// Leaves the window in browsing mode with the pages read-only.
void TQuillonMain::FinishLogon()
{
    SetMode(false, false);
    for (TObjectPage *page : {static_cast<TObjectPage *>(FFrmCableWays), static_cast<TObjectPage *>(FFrmCable),
                              static_cast<TObjectPage *>(FFrmDrum), static_cast<TObjectPage *>(FFrmNode),
                              static_cast<TObjectPage *>(FFrmEquipment)})
        page->SetEditMode(false);
    // A disabled widget does not take the focus, so it is tested first.
    if (QWidget *search = FFrmCable->SearchBox(); search && search->isEnabled())
        search->setFocus();
}

void TQuillonMain::OpenCommand()
{
    const TDBSQLConnectionList &links = FGlobalData->dbList;
    // Without links the settings dialog's project list is the way on.
    if (links.count() == 0) {
        FShowSettings(TMainDialogEntries::SettingsDialogProjects);
    } else {
        // With the development logon no picker appears: a last index of 2 is used as it is, and -1
        // becomes 0, the first link, which exists because the list is not empty here.
        const int index = TProjectOpener::DevLogonAvailable(FParameters) ? std::max(0, links.LastUsedIndex())
                                                                         : FPickProject();
        // A negative index from the picker means nothing was chosen, and the present project stays
        // as it is.
        if (index >= 0)
            TryLogon(index);
    }
    FFrmEquipment->CopyTrSeqNo = 0;
}

// Tests the session again although the button follows the same rights, because the connection may
// have changed since SetMode last ran. Copy, Delete and Refresh do likewise.
void TQuillonMain::NewCommand()
{
    const TSessionState session = SessionProbe();
    if (TObjectPage *page = ActivePage(); page && session.Connected && session.NormalAccess && page->OffersNew())
        page->NewObject();
}

void TQuillonMain::EditCommand()
{
    const TSessionState session = SessionProbe();
    TObjectPage *page = ActivePage();
    if (!page || !session.Connected || !(session.NormalAccess || session.ServiceAccess))
        return;
    // Service access alone allows edits on the cable page only. Such a user can press Edit on the
    // node page, since ApplyMode enables it, but gets this message and stays in browsing mode.
    if (!session.NormalAccess && FPages.ActiveKind() != TPageKind::Cables) {
        InfoDlg(QStringLiteral("The license does not allow changes in data"));
        return;
    }
    SetMode(true, true);
    page->SetEditMode(true);
}

void TQuillonMain::CopyCommand()
{
    const TSessionState session = SessionProbe();
    if (TObjectPage *page = ActivePage(); page && session.Connected && session.NormalAccess)
        page->CopyObject();
}

void TQuillonMain::DeleteCommand()
{
    const TSessionState session = SessionProbe();
    if (TObjectPage *page = ActivePage(); page && session.Connected && session.NormalAccess)
        page->DeleteObject();
}

void TQuillonMain::RefreshCommand()
{
    if (TObjectPage *page = ActivePage(); page && SessionProbe().Connected)
        page->RefreshObject();
}

void TQuillonMain::EscapePressed()
{
    if (TObjectPage *page = ActivePage(); page && FEditMode)
        page->CancelEdit();
}

void TQuillonMain::ShowAbout()
{
    const QString splashName = FGlobalData->IsService() ? QStringLiteral("QvxQns.spl") : QStringLiteral("QvxQn.spl");
    const TVersionInfo *version = ProgramVersionInfo();
    const TAboutPairs pairs = {
        {Tr(QStringLiteral("File Version")), version ? version->fixedFileVersionBuildStr() : QStringLiteral("4.00")},
        {Tr(QStringLiteral("Copyright")), version ? version->fileCopyRigths() : QString()},
    };
    ShowAboutBox(this, Tr(QStringLiteral("About")) + QLatin1Char(' ') + FGlobalData->AppName(),
                 FGlobalData->ProgramDataFile(splashName), pairs, Tr(QStringLiteral("Ok")));
}

// Decides whether the window may close: a running operation or the answer Cancel keeps it open, No
// drops the changes, and Yes closes only after a successful save.
void TQuillonMain::closeEvent(QCloseEvent *aEvent)
{
    // A long operation is running under the progress window: closing now would free its state.
    if (IsProgressOpen()) {
        aEvent->ignore();
        return;
    }
    if (FEditMode) {
        const TMsgAnswer answer = UserInterface().askYesNoCancel(QStringLiteral("Save changes?"));
        if (answer == TMsgAnswer::Cancel) {
            aEvent->ignore();
            return;
        }
        // A value the page refuses, or a failed save, keeps the window and the edit.
        if (answer == TMsgAnswer::Yes) {
            // Starts as false and is set only if the command gets through. RunCommand swallows
            // exceptions, so a save that throws leaves it false and the window open.
            bool saved = false;
            RunCommand([&] {
                TObjectPage *page = ActivePage();
                // Validation comes first, and SaveObject is not called if it fails. Without a page
                // there is nothing to save, which counts as saved.
                saved = !page || (page->ValidateObject() && page->SaveObject());
            });
            if (!saved) {
                aEvent->ignore();
                return;
            }
        }
    }
    // Wrapped so that an error here is reported but does not keep the window from closing.
    RunCommand([this] { FFrmCable->FreeCurrent(); });
    aEvent->accept();
}
