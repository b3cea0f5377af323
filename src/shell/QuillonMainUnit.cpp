#include "QuillonMainUnit.h"

#include "AboutBox.h"
#include "AccessRights.h"
#include "CableBatchDlg.h"
#include "CableWiringPanel.h"
#include "CheckDataDlg.h"
#include "CommandLineSwitches.h"
#include "DbStatesticsDlg.h"
#include "DbCableWireColorTable.h"
#include "EquBatchDlg.h"
#include "ExportDXFdlg.h"
#include "GlobalData.h"
#include "GM.h"
#include "GlandDlg.h"
#include "GlobalUnitGui.h"
#include "HelpMenuUnit.h"
#include "ImportFromGaugeraDlg.h"
#include "ImportFromPlandorDlg.h"
#include "LookUpDlg.h"
#include "LogonUnitDlg.h"
#include "MainMenuCommands.h"
#include "NodeBatchDlg.h"
#include "SegmentBatchDlg.h"
#include "NewPassWordDlg.h"
#include "ProgramLauncher.h"
#include "ReportHelpUnit.h"
#include "SecurityDlg.h"
#include "SelectLogonDatabaseDlg.h"
#include "SettingsDlg.h"
#include "SplashDialog.h"
#include "StartupClock.h"
#include "TextUnit.h"
#include "UserAction.h"
#include "uFrmCable.h"
#include "uFrmCableSpec.h"
#include "uFrmCableWayType.h"
#include "uFrmCableRouting.h"
#include "uFrmCableWays.h"
#include "uFrmCopyProject.h"
#include "uFrmDrum.h"
#include "uFrmEquipment.h"
#include "uFrmGenerateImportSheet.h"
#include "uFrmImportFromSheet.h"
#include "ufrmImportCableLength.h"
#include "ufrmImportDrumData.h"
#include "uFrmNode.h"
#include "UserInterface.h"
#include "VersionInfo.h"
#include "View3D.h"
#include "VirtualTreeUtil.h"
#include "ufrmReport.h"
#include "WebUpdateModule.h"

#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFileInfo>
#include <QLabel>
#include <QMenuBar>
#include <QMetaMethod>
#include <QScreen>
#include <QKeyEvent>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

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
// The settings dialog shown on its project list.
constexpr int SettingsDialogProjects = 5;
constexpr int SecondPanelWidth = 200;

QString Tr(const QString &aText)
{
    return TranslateText(aText);
}

template <typename TPage>
std::function<TPage *()> OrDefault(std::function<TPage *()> aFactory)
{
    return aFactory ? aFactory : [] { return new TPage; };
}
} // namespace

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
    FGlobalData = aSetup.CreateGlobalData ? aSetup.CreateGlobalData() : std::make_unique<TGlobalData>();
    GlobalData = FGlobalData.get();
    SessionProbe = [this] { return CurrentSession(); };
    // Qt has no idle event: a short timer stands in while web-update windows are pending.
    FIdleTimer = new QTimer(this);
    FIdleTimer->setInterval(200);
    connect(FIdleTimer, &QTimer::timeout, this, [this] { RunCommand([this] { IdleCheck(); }); });

    setMinimumSize(MinimumSizeFor(AvailableScreenSize()));
    LoadFormPlacement(FGlobalData->FormsIniFile, this, FPlacement);
    setWindowTitle(FGlobalData->AppName());
    FPages = new QStackedWidget;
    FPages->setObjectName(QStringLiteral("PageControl"));
    StartPage = new QWidget;
    StartPage->setObjectName(QStringLiteral("StartPage"));
    FPages->addWidget(StartPage);
    setCentralWidget(FPages);

    CreateMenus();
    CreateToolBar();
    if (GM)
        GM->ThemeControlbar(this);
    CreateStatusBar();
    CreatePages(aSetup);
    WirePageCallbacks();
    WireCommands();
    HideEntriesWithoutCommand();
    DisableProjectEntries();
    ShowNoProjectState();
    TLogonDialogs dialogs = std::move(aSetup.LogonDialogs);
    if (!dialogs.AskLogon)
        dialogs.AskLogon = [](QString &aUserId, QString &aPassword, bool aAutoSubmit) {
            ShowLogonDialog(aUserId, aPassword, aAutoSubmit);
        };
    if (!dialogs.AskNewUser)
        dialogs.AskNewUser = [](QString &aUserId, QString &aUserDesc, QString &aPassword) {
            return ShowNewPassWordDialog(aUserId, aUserDesc, aPassword, false);
        };
    FProjectOpener = std::make_unique<TProjectOpener>(*FGlobalData, LogonHooks(), std::move(dialogs), FParameters);
    THelpMenu::SetTranslator(&TranslateText);
    SetDialogTextTranslator(&TranslateText);
    SetText();
}

QSize TQuillonMain::MinimumSizeFor(const QSize &aAvailable)
{
    const QSize designed(1050, 830);
    return aAvailable.isValid() ? designed.boundedTo(aAvailable) : designed;
}

QSize TQuillonMain::AvailableScreenSize() const
{
    const QScreen *where = screen() ? screen() : QGuiApplication::primaryScreen();
    if (!where)
        return {};
    // The frame and title bar come on top of the window's own size.
    const QSize frame = isVisible() ? frameGeometry().size() - size() : QSize(0, 0);
    return where->availableGeometry().size() - frame;
}

TQuillonMain::~TQuillonMain()
{
    for (TPageKind kind : {TPageKind::Cables, TPageKind::Cableways, TPageKind::Nodes, TPageKind::Equipment,
                           TPageKind::Drums})
        if (QTreeView *list = Slot(kind).page->ListView())
            TVirtualTreeUtil::SaveGridColumns(list, GridColumnsFile(), Slot(kind).layoutName);
    // The state goes before the pages, which are children of the window and go after this body.
    SaveFormPlacement(FGlobalData->FormsIniFile, this, FPlacement);
    FGlobalData.reset();
    GlobalData = nullptr;
    delete FView3D;
    delete FSplash;
}

namespace {
// A main-menu entry that can tell whether a command answers it.
class TCommandEntry : public QAction
{
public:
    using QAction::QAction;
    bool HasCommand() const
    {
        // Every menu that shows the entry listens to it itself.
        int menus = 0;
        for (const QObject *holder : associatedObjects())
            menus += qobject_cast<const QMenu *>(holder) ? 1 : 0;
        return receivers(SIGNAL(triggered(bool))) > menus;
    }
};
} // namespace

QAction *TQuillonMain::AddAction(QMenu *aMenu, const QString &aName, const QString &aCaption,
                                 const QKeySequence &aShortcut)
{
    auto *action = new TCommandEntry(aCaption, this);
    action->setObjectName(aName);
    if (!aShortcut.isEmpty())
        action->setShortcut(aShortcut);
    if (aMenu)
        aMenu->addAction(action);
    FEntries.insert(aName, action);
    return action;
}

QMenu *TQuillonMain::AddMenu(QMenu *aParent, const QString &aName, const QString &aCaption)
{
    QMenu *menu = aParent ? aParent->addMenu(aCaption) : menuBar()->addMenu(aCaption);
    menu->setObjectName(aName);
    menu->menuAction()->setObjectName(aName);
    FEntries.insert(aName, menu->menuAction());
    return menu;
}

void TQuillonMain::CreateMenus()
{
    CreateFileMenu();
    CreateCodeTablesMenu();
    CreateFunctionsMenu();
    CreateReportsMenu();
    CreateDataMenu();
    CreateSettingsMenu();
    CreateHelpMenu();
}

void TQuillonMain::CreateFileMenu()
{
    mnuFile = AddMenu(nullptr, QStringLiteral("mnuFile"), QStringLiteral("&File"));
    acFileOpen = AddAction(mnuFile, QStringLiteral("acFileOpen"), QStringLiteral("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O));
    // Shown, so that the administrators it is enabled for can reach it.
    AddAction(mnuFile, QStringLiteral("mnuCopyDatabase"), QStringLiteral("Copy current database"));
    mnuFile->addSeparator();
    acExit = AddAction(mnuFile, QStringLiteral("acExit"), QStringLiteral("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_Q));
}

void TQuillonMain::CreateCodeTablesMenu()
{
    mnuCodeTables = AddMenu(nullptr, QStringLiteral("mnuCodeTables"), QStringLiteral("&Code tables"));
    AddEntries(mnuCodeTables, {
        {"mnuProjectCode", "Project code"}, {"mnuLocationCode", "Location code"}, {"mnuSystemCode", "System no"},
        {"mnuDisciplineCode", "Discipline code"}, {"mnuContractorCode", "Contractor code"}});
    QMenu *cable = AddMenu(mnuCodeTables, QStringLiteral("mnuCable"), QStringLiteral("Cable"));
    AddEntries(cable, {{"mnuCableType", "Cable type"}, {"mnuCableCode", "Cable code"}, {"mnuCableSpec", "Cable spec"}});
    AddEntries(mnuCodeTables, {
        {"mnuCableWireColor", "Cable wire color"}, {"mnuCableWireCrossSection", "Cable wire cross section"},
        {"mnuSegregation", "Segregation code"}, {"mnuTagCategory", "Tag category"}, {"mnuGlandType", "Gland type"},
        {"mnuGland", "Glands"}, {"mnuCablewayType", "Cableway type"},
        {"mnuRefreshCodeTables", "Refresh code table data"}});
    // Present for their commands, never shown.
    for (const char *hidden : {"mnuCableCode", "mnuTagCategory", "mnuRefreshCodeTables"})
        FEntries.value(QString::fromLatin1(hidden))->setVisible(false);
}

void TQuillonMain::CreateFunctionsMenu()
{
    mnuFunctions = AddMenu(nullptr, QStringLiteral("mnuFunctions"), QStringLiteral("F&unctions"));
    AddAction(mnuFunctions, QStringLiteral("mnuCableBatch"), QStringLiteral("Cable batch action"), Qt::Key_F5);
    AddAction(mnuFunctions, QStringLiteral("mnuEquBatch"), QStringLiteral("Equipment batch action"), Qt::Key_F6);
    AddAction(mnuFunctions, QStringLiteral("mnuSegmentBatch"), QStringLiteral("Cableway/Segment batch action"),
              Qt::Key_F7);
    AddAction(mnuFunctions, QStringLiteral("mnuNodeBatch"), QStringLiteral("Node  batch action"), Qt::Key_F8);
    mnuFunctions->addSeparator();
    ac3D = AddAction(mnuFunctions, QStringLiteral("ac3D"), QStringLiteral("3D view"));
    ac3D->setIconText(QStringLiteral("3D"));
    AddAction(mnuFunctions, QStringLiteral("mnuExportDXF"), QStringLiteral("Export to DXF..."));
}

QList<QAction *> TQuillonMain::AddEntries(QMenu *aMenu, std::initializer_list<TMenuEntry> aEntries)
{
    QList<QAction *> actions;
    for (const auto &[name, caption] : aEntries)
        actions << AddAction(aMenu, QString::fromLatin1(name), QString::fromUtf8(caption));
    return actions;
}

void TQuillonMain::CreateReportsMenu()
{
    mnuReports = AddMenu(nullptr, QStringLiteral("mnuReports"), QStringLiteral("&Reports"));
    QMenu *cables = AddMenu(mnuReports, QStringLiteral("mnuCableReports"), QStringLiteral("Cable reports"));
    Slot(TPageKind::Cables).reportEntries = AddEntries(cables, {
        {"mnuCableSearchList", "Search list"}, {"mnuCableStatusReport", "Cable status report"},
        {"mnuCablePullReport", "Cable pull report"}, {"mnuCableTermReport", "Cable termination report"},
        {"mnuRouteLoad", "Route load"}, {"mnuCableConnections", "Cable connections"},
        {"mnuCheckOverload", "Check for overload"}});
    cables->insertAction(FEntries.value(QStringLiteral("mnuCableStatusReport")),
                         AddAction(nullptr, QStringLiteral("mnuCableTypeReport"), QStringLiteral("Cable type report")));
    AddEntries(cables, {{"mnuVoltageDrop", "Voltage drop"}, {"mnuCableListReport", "Cable List Report..."}});

    QMenu *equipment = AddMenu(mnuReports, QStringLiteral("mnuEquReports"), QStringLiteral("Equipment reports"));
    Slot(TPageKind::Equipment).reportEntries = AddEntries(equipment, {
        {"mnuEquSearchList", "Search list"}, {"mnuCablesFromTo", "Cables from/to"},
        {"mnuTermrowConnections", "Termrow connections"}});

    QMenu *cableways = AddMenu(mnuReports, QStringLiteral("mnuCablewayReports"), QStringLiteral("Cableway reports"));
    Slot(TPageKind::Cableways).reportEntries = AddEntries(cableways, {
        {"mnuCablewaySearchList", "Search list"}, {"mnuSegmentLoad", "Segment load report"},
        {"mnuCablewayTypeUsage", "Cableway type usage report"}, {"mnuCablesOnCableway", "Cables on cableway"}});
    AddEntries(cableways, {{"mnuCablewayListReport", "Cableway list report..."}});

    QMenu *nodes = AddMenu(mnuReports, QStringLiteral("mnuNodeReports"), QStringLiteral("Node reports"));
    Slot(TPageKind::Nodes).reportEntries = AddEntries(nodes, {
        {"mnuNodeSearchList", "Search list"}, {"mnuAttachedToSegments", "Attached to segments"},
        {"mnuAttachedToNodes", "Attached to nodes"}});

    QMenu *drums = AddMenu(mnuReports, QStringLiteral("mnuDrumReports"), QStringLiteral("Cable drum reports"));
    Slot(TPageKind::Drums).reportEntries = AddEntries(drums, {
        {"mnuDrumSearchList", "Search list"}, {"mnuSingleDrum", "Single drum report"}});
    AddEntries(drums, {{"mnuDrumBOQ", "Drum BOQ"}});
}

void TQuillonMain::CreateDataMenu()
{
    mnuData = AddMenu(nullptr, QStringLiteral("mnuData"), QStringLiteral("&Data"));
    QMenu *import = AddMenu(mnuData, QStringLiteral("mnuImport"), QStringLiteral("Import"));
    AddEntries(import, {{"mnuGenerateImportSheet", "Generate import/update sheet..."},
                        {"mnuImportFromSheet", "Import/update data from sheet..."}});
    AddEntries(mnuData, {
        {"mnuImportPlandor", "Import from Tarvelin Plandor..."}, {"mnuImportGaugera", "Import from Tarvelin Gaugera..."},
        {"mnuImportRevit", "Import from Autodesk Revit..."}, {"mnuExportRevit", "Export to Autodesk Revit..."},
        {"mnuImportCableLength", "Import Cable length\u2026"}, {"mnuImportDrumData", "Import Cable drum data..."}});
    mnuData->addSeparator();
    AddEntries(mnuData, {{"mnuStatistics", "Statistics..."}, {"mnuCheckData", "Check data..."},
                         {"mnuCheckCableRoutes", "Check cable routes"}});
}

void TQuillonMain::CreateSettingsMenu()
{
    mnuSettings = AddMenu(nullptr, QStringLiteral("mnuSettings"), QStringLiteral("&Settings"));
    AddEntries(mnuSettings, {
        {"mnuSettingsAll", "Settings..."}, {"mnuSystemSettings", "System settings..."},
        {"mnuProjectList", "Project list..."}, {"mnuFilePaths", "File paths..."},
        {"mnuProjectSettings", "Project settings..."}, {"mnuLanguage", "Language..."}});
    mnuSettings->addSeparator();
    AddEntries(mnuSettings, {{"mnuUsers", "Users..."}, {"mnuChangePassword", "Change password..."}});
}

void TQuillonMain::CreateHelpMenu()
{
    mnuHelp = AddMenu(nullptr, QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    acShowManual = AddAction(mnuHelp, QStringLiteral("acShowManual"), QStringLiteral("Manual"), Qt::Key_F1);
    acShowSqlManual = AddAction(mnuHelp, QStringLiteral("acShowSqlManual"),
                                QStringLiteral("Manual - PostgreSQL server installation"));
    actShowGetStarted = AddAction(mnuHelp, QStringLiteral("actShowGetStarted"), QStringLiteral("Demo project"));
    actShowGetStarted->setVisible(false);
    mnuHelp->addSeparator();
    acAbout = AddAction(mnuHelp, QStringLiteral("acAbout"), QStringLiteral("About Tarvelin Quillon"));
    acHomePage = AddAction(mnuHelp, QStringLiteral("acHomePage"), QStringLiteral("HomePage"));
    acCheckForUpdates = AddAction(mnuHelp, QStringLiteral("acCheckForUpdates"), QStringLiteral("Check for updates"));
    acShowInfo = AddAction(mnuHelp, QStringLiteral("acShowInfo"), QStringLiteral("Show Quillon news"));
}

void TQuillonMain::CreateToolBar()
{
    MainToolbar = addToolBar(QStringLiteral("MainToolbar"));
    MainToolbar->setObjectName(QStringLiteral("MainToolbar"));
    MainToolbar->setMovable(false);
    MainToolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    MainToolbar->addAction(acFileOpen);
    MainToolbar->addSeparator();

    auto *pageGroup = new QActionGroup(this);
    pageGroup->setExclusive(true);
    const auto addPageAction = [&](QAction *&aAction, TPageKind aKind, const QString &aName, const QString &aCaption) {
        aAction = AddAction(nullptr, aName, aCaption);
        aAction->setCheckable(true);
        pageGroup->addAction(aAction);
        MainToolbar->addAction(aAction);
        Slot(aKind).action = aAction;
    };
    addPageAction(acCables, TPageKind::Cables, QStringLiteral("acCables"), QStringLiteral("Cables"));
    addPageAction(acEquipment, TPageKind::Equipment, QStringLiteral("acEquipment"), QStringLiteral("Equipment"));
    addPageAction(acCableways, TPageKind::Cableways, QStringLiteral("acCableways"), QStringLiteral("Cableways"));
    addPageAction(acNodes, TPageKind::Nodes, QStringLiteral("acNodes"), QStringLiteral("Nodes"));
    addPageAction(acDrums, TPageKind::Drums, QStringLiteral("acDrums"), QStringLiteral("Drums"));
    MainToolbar->addSeparator();

    acRefresh = AddAction(nullptr, QStringLiteral("acRefresh"), QStringLiteral("Refresh"));
    acNew = AddAction(nullptr, QStringLiteral("acNew"), QStringLiteral("New"));
    acCopy = AddAction(nullptr, QStringLiteral("acCopy"), QStringLiteral("Copy"));
    acSave = AddAction(nullptr, QStringLiteral("acSave"), QStringLiteral("Save"));
    acDelete = AddAction(nullptr, QStringLiteral("acDelete"), QStringLiteral("Delete"));
    acEdit = AddAction(nullptr, QStringLiteral("acEdit"), QStringLiteral("Edit"));
    acExcel = AddAction(nullptr, QStringLiteral("acExcel"), QStringLiteral("Export"));
    // Pages save through their own buttons: Save exists for SetMode but has no button.
    for (QAction *action : {acRefresh, acNew, acCopy, acDelete, acEdit, acExcel})
        MainToolbar->addAction(action);
    MainToolbar->addSeparator();
    MainToolbar->addAction(ac3D);
    MainToolbar->widgetForAction(ac3D)->setObjectName(QStringLiteral("tb3D"));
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
    FStatusPanels[1]->setAutoFillBackground(true);
    bar->addPermanentWidget(FStatusPanels[1]);
}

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

void TQuillonMain::DockPage(TPageKind aKind, TObjectPage *aPage, const QString &aTabName, const QString &aLayoutName)
{
    auto *tab = new QWidget;
    tab->setObjectName(aTabName);
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(aPage);
    FPages->addWidget(tab);
    TPageSlot &slot = Slot(aKind);
    slot.page = aPage;
    slot.tab = tab;
    connect(aPage, &TObjectPage::actionDone, this, &TQuillonMain::ShowConnectionState);
    slot.layoutName = aLayoutName;
    if (QTreeView *list = aPage->ListView())
        TVirtualTreeUtil::LoadGridColumns(list, GridColumnsFile(), aLayoutName);
    aPage->FormInitialized = false;
}

void TQuillonMain::CreatePages(TQuillonMainSetup &aSetup)
{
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
    connect(FPages, &QStackedWidget::currentChanged, this, [this] {
        if (TObjectPage *page = ActivePage())
            RunCommand([page] { page->Init(); });
    });
}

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
    FFrmCable->SetPickCables([this](QList<int> &aKeys) { return ShowCableBatchDialog(&aKeys, false, this); });
    FFrmCable->FrmCableRouting->JumpToNCProc = jumpToNC;
    FFrmCableWays->SetJumpToCableProc(jumpToCable);
    FFrmCableWays->JumpToNode = jumpToNode;
    FFrmNode->JumpToNCProc = jumpToNC;
    FFrmDrum->JumpToCable = jumpToCable;
    FFrmEquipment->JumpToCableProc = jumpToCable;
    FFrmEquipment->JumpToNode = jumpToNode;
    FFrmEquipment->CopyTrSeqNo = 0;
    for (const TPageSlot &slot : FSlots)
        slot.page->SetModeProc = setMode;
}

void TQuillonMain::ConnectCommand(QAction *aAction, void (TQuillonMain::*aHandler)())
{
    connect(aAction, &QAction::triggered, this, [this, aHandler] { RunCommand([this, aHandler] { (this->*aHandler)(); }); });
}

void TQuillonMain::WireCommands()
{
    WireToolBarCommands();
    WireHelpCommands();
    WireSettingsCommands();
    ConnectProjectEntry("mnuExportDXF", [this] { ShowExportDXFDialog(*FGlobalData->Db, this); });
    ConnectProjectEntry("mnuCableBatch", [this] { ShowCableBatchDialog(nullptr, false, this); });
    connect(FEntries.value(QStringLiteral("mnuRefreshCodeTables")), &QAction::triggered, this,
            [this] {
                RunCommand([this] {
                    LoadCodeTablesData(true);
                    FGlobalData->ResetCaches();
                });
            });
    ConnectBatchAndDrumEntries();
    ConnectCableReportEntries();
    ConnectReportEntries();
    ConnectCodeTableEntries();
    ConnectOwnLogicEntries();
    ConnectImportEntries();
    ConnectProjectEntry("mnuCheckData", [] { ShowCheckDataDialog(); });
    ConnectProjectEntry("mnuStatistics", [] { ShowDbStatesticsDialog(); });
    connect(FEntries.value(QStringLiteral("mnuRouteLoad")), &QAction::triggered, this,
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
    connect(acExit, &QAction::triggered, this, &QWidget::close);
    for (size_t i = 0; i < FSlots.size(); ++i) {
        const auto kind = static_cast<TPageKind>(i);
        connect(FSlots[i].action, &QAction::triggered, this, [this, kind] { RunCommand([this, kind] { SwitchPage(kind); }); });
    }
    ConnectCommand(ac3D, &TQuillonMain::Show3DView);
}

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
            if (const QString failure = ShellOpen(QString(), FGlobalData->HomePage); !failure.isEmpty())
                ErrorDlg(failure);
        });
    });
    const std::pair<QAction *, THelpFiletype> helpEntries[] = {
        {acShowManual, hft_Manual}, {acShowSqlManual, hft_ManualSql}, {actShowGetStarted, hft_GetStarted},
        {acShowInfo, hft_News}};
    for (const auto &[action, kind] : helpEntries)
        connect(action, &QAction::triggered, this, [this, kind = kind] {
            RunCommand([this, kind] { THelpMenu::OpenHelpFile(kind, FGlobalData->SysDir); });
        });
    connect(acCheckForUpdates, &QAction::triggered, this, [this] {
        RunCommand([this] {
            if (FWup)
                FWup->CheckUpdate(true);
        });
    });
}

void TQuillonMain::WireSettingsCommands()
{
    connect(FEntries.value(QStringLiteral("mnuUsers")), &QAction::triggered, this,
            [this] { RunCommand([] { ShowSecurityDialog(); }); });
    connect(FEntries.value(QStringLiteral("mnuChangePassword")), &QAction::triggered, this,
            [this] { RunCommand([] { ChangeOwnPassword(); }); });
    connect(FEntries.value(QStringLiteral("mnuCopyDatabase")), &QAction::triggered, this,
            [this] { RunCommand([] { ShowCopyProjectDialog(); }); });
    for (const auto &[name, type] : std::initializer_list<std::pair<const char *, int>>{
             {"mnuSettingsAll", 0}, {"mnuProjectSettings", 1}, {"mnuSystemSettings", 3},
             {"mnuFilePaths", 4}, {"mnuProjectList", SettingsDialogProjects}, {"mnuLanguage", 6}})
        connect(FEntries.value(QString::fromLatin1(name)), &QAction::triggered, this,
                [this, type = type] { RunCommand([this, type] { FShowSettings(type); }); });
}

void TQuillonMain::HideEntriesWithoutCommand()
{
    // Entries whose window is not built yet stay out of the menus rather than do nothing.
    for (QAction *entry : std::as_const(FEntries))
        if (const auto *menuEntry = dynamic_cast<const TCommandEntry *>(entry); menuEntry && !menuEntry->HasCommand())
            entry->setVisible(false);
}

void TQuillonMain::ConnectProjectEntry(const char *aName, const std::function<void()> &aCommand)
{
    connect(FEntries.value(QString::fromLatin1(aName)), &QAction::triggered, this, [this, aCommand] {
        RunCommand([this, aCommand] {
            if (SessionProbe().Connected)
                aCommand();
        });
    });
}

void TQuillonMain::ConnectBatchAndDrumEntries()
{
    ConnectProjectEntry("mnuEquBatch", [] { ShowEquBatchDialog(); });
    ConnectProjectEntry("mnuNodeBatch", [] { ShowNodeBatchDialog(); });
    ConnectProjectEntry("mnuSegmentBatch", [] { ShowSegmentBatchDialog(false, false); });
    ConnectProjectEntry("mnuExportRevit", [] { ShowSegmentBatchDialog(false, true); });
    ConnectProjectEntry("mnuCablewayListReport", [] { ShowSegmentBatchDialog(true, false); });
    ConnectProjectEntry("mnuDrumBOQ", [this] { FFrmDrum->CableDrumBOQReport(); });
    ConnectProjectEntry("mnuSingleDrum", [this] { FFrmDrum->CableDrumSingleReport(); });
    ConnectProjectEntry("mnuCablesFromTo", [this] { FFrmEquipment->CablesFromToReport(); });
    ConnectProjectEntry("mnuTermrowConnections", [this] { FFrmEquipment->tbWiringToRepClick(); });
}

void TQuillonMain::ConnectReportEntries()
{
    ConnectProjectEntry("mnuCableTypeReport", [] { ShowCableTypeReport(); });
    ConnectProjectEntry("mnuVoltageDrop", [] { TCableReportsUi::ShowVoltageDropReport(); });
    ConnectProjectEntry("mnuCableListReport", [this] { ShowCableBatchDialog(nullptr, true, this); });
    ConnectProjectEntry("mnuSegmentLoad", [this] { FFrmCableWays->SegmentLoadReport(); });
    ConnectProjectEntry("mnuCablewayTypeUsage", [] { ShowCablewayTypeUsageReport(); });
    for (const char *searchList : {"mnuCableSearchList", "mnuEquSearchList", "mnuCablewaySearchList", "mnuNodeSearchList",
                                   "mnuDrumSearchList"})
        ConnectProjectEntry(searchList, [this] { SearchListExport(); });
    ConnectProjectEntry("acExcel", [this] { SearchListExport(); });
}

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
    ConnectProjectEntry("mnuCableWireCrossSection",
            [this] { TMainMenuCommands::EditWireCrossSections(*FGlobalData->Db, HasTagAccess()); });
    ConnectProjectEntry("mnuAttachedToSegments", [this] { NodeReport(true); });
    ConnectProjectEntry("mnuAttachedToNodes", [this] { NodeReport(false); });
    ConnectProjectEntry("mnuCablesOnCableway", [this] { FFrmCableWays->CabOnCablewayReport(); });
}

void TQuillonMain::NodeReport(bool aSegments)
{
    if (FFrmNode->NodeNodeSegmentsCount() == 0) {
        InfoDlg(TranslateText(QStringLiteral("Node attached to nothing")));
        return;
    }
    QStringList fields;
    const std::initializer_list<const char *> segmentFields = {"Node connection", "From node", "To node", "Offset from",
                                                               "Offset to", "Cableway type", "Segment name"};
    const std::initializer_list<const char *> nodeFields = {"Node", "Segment name", "To node"};
    for (const char *field : aSegments ? segmentFields : nodeFields)
        fields << TranslateText(QString::fromLatin1(field));
    QStandardItemModel table;
    const QTableWidget *grid = aSegments ? FFrmNode->NodeSegmentsGrid : FFrmNode->NodeNodeGrid;
    TMainMenuCommands::FillReportTable(*grid->model(), fields, table);
    if (table.rowCount() == 0) {
        InfoDlg(TranslateText(QStringLiteral("No data")));
        return;
    }
    const QString caption = aSegments ? QStringLiteral("Attached to segments") : QStringLiteral("Attached to nodes");
    ShowDataSetReport(table, caption, QStringLiteral("Count = %1").arg(FFrmNode->NodeNodeSegmentsCount()), true,
                      QString());
}

void TQuillonMain::RefreshAfterImports()
{
    for (const TPageSlot &slot : FSlots) {
        slot.page->ClearPageData();
        slot.page->ClearPageSearch();
    }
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

void TQuillonMain::ConnectImportEntries()
{
    // After an import that wrote (or failed half way), the pages and caches start afresh.
    const auto afterImport = [this](bool aImported) {
        if (aImported)
            RefreshAfterImports();
    };
    const auto reloading = [afterImport](const std::function<bool()> &aImport) {
        return [afterImport, aImport] {
            try {
                afterImport(aImport());
            } catch (...) {
                afterImport(true);
                throw;
            }
        };
    };
    const auto onEntry = [this](const char *aName, bool TProjectRights::*aRight, std::function<void()> aCommand) {
        connect(FEntries.value(QString::fromLatin1(aName)), &QAction::triggered, this, [this, aRight, aCommand] {
            RunCommand([this, aRight, aCommand] {
                if (SessionProbe().Connected && TProjectRights::Current().*aRight)
                    aCommand();
            });
        });
    };
    onEntry("mnuGenerateImportSheet", &TProjectRights::Imports, [this] { ShowGenerateImportSheet(this); });
    onEntry("mnuImportFromSheet", &TProjectRights::Imports, reloading([this] { return ShowImportFromSheet(false, this); }));
    onEntry("mnuImportRevit", &TProjectRights::Imports, reloading([this] { return ShowImportFromSheet(true, this); }));
    onEntry("mnuImportPlandor", &TProjectRights::Imports, reloading([this] { return ShowImportFromPlandor(this); }));
    onEntry("mnuImportGaugera", &TProjectRights::Imports, reloading([this] { return ShowImportFromGaugera(this); }));
    onEntry("mnuImportCableLength", &TProjectRights::ImportLengthsAndDrums, [this] { ShowImportCableLength(this); });
    onEntry("mnuImportDrumData", &TProjectRights::ImportLengthsAndDrums, [this] { ShowImportDrumData(this); });
}

bool TQuillonMain::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    if (aEvent->type() == QEvent::KeyPress && FEditMode
        && static_cast<QKeyEvent *>(aEvent)->key() == Qt::Key_Escape) {
        auto *widget = qobject_cast<QWidget *>(aWatched);
        if (widget && widget->window() == this) {
            RunCommand([this] { EscapePressed(); });
            return true;
        }
    }
    return QMainWindow::eventFilter(aWatched, aEvent);
}

void TQuillonMain::DropView3D()
{
    delete FView3D;
}

void TQuillonMain::RunCommand(const std::function<void()> &aCommand)
{
    {
        const TUserAction action;
        try {
            aCommand();
        } catch (const std::exception &error) {
            ErrorDlg(QString::fromUtf8(error.what()));
        } catch (...) {
            ErrorDlg(QStringLiteral("Unexpected error"));
        }
    }
    ShowConnectionState();
}

void TQuillonMain::ShowConnectionState()
{
    const bool lost = FGlobalData->Db && FGlobalData->Db->SessionLost();
    if (lost == FShowsLostConnection)
        return;
    FShowsLostConnection = lost;
    SetStatusText(1, lost ? TranslateText(QStringLiteral("Not connected to the server")) : QString());
    // Another project stays reachable while this one cannot be reached, also in edit mode.
    const bool fileMenu = lost || !FEditMode;
    mnuFile->menuAction()->setEnabled(fileMenu);
    acFileOpen->setEnabled(fileMenu);
}

void TQuillonMain::DisableProjectEntries()
{
    for (QMenu *menu : {mnuCodeTables, mnuFunctions, mnuReports, mnuData})
        menu->menuAction()->setEnabled(false);
    for (const char *name : {"mnuProjectSettings", "mnuCopyDatabase", "mnuLanguage", "mnuUsers", "mnuChangePassword"})
        FEntries.value(QString::fromLatin1(name))->setEnabled(false);
    acFileOpen->setEnabled(false);
}

void TQuillonMain::EnableHelpEntries()
{
    const QString programFolder = FGlobalData->SysDir;
    acShowManual->setEnabled(THelpMenu::HelpFileExists(hft_Manual, programFolder));
    acShowSqlManual->setEnabled(THelpMenu::HelpFileExists(hft_ManualSql, programFolder));
    actShowGetStarted->setEnabled(THelpMenu::HelpFileExists(hft_GetStarted, programFolder));
    acShowInfo->setEnabled(THelpMenu::HelpFileExists(hft_News, programFolder));
}

void TQuillonMain::ShowNoProjectState()
{
    DisableProjectEntries();
    for (QAction *action : {acCables, acDrums, acEquipment, acCableways, acNodes, acExcel, acRefresh, acNew, acSave,
                            acDelete, acCopy, acEdit})
        action->setEnabled(false);
    EnableHelpEntries();
    FPages->setCurrentWidget(StartPage);
}

TSessionState TQuillonMain::CurrentSession() const
{
    return {FGlobalData->IsConnected(), HasNormalAccess(), HasServiceAccess()};
}

void TQuillonMain::SetMode(bool aShowing, bool aEdit)
{
    const TSessionState session = SessionProbe();
    const bool browsing = aShowing && !aEdit;
    const bool connectedIdle = !aEdit && session.Connected;
    acEdit->setEnabled(browsing && (session.NormalAccess || session.ServiceAccess));
    acDelete->setEnabled(browsing && session.NormalAccess);
    acCopy->setEnabled(browsing && session.NormalAccess);
    const TObjectPage *page = ActivePage();
    acNew->setEnabled(!aEdit && session.NormalAccess && (!page || page->OffersNew()));
    acRefresh->setEnabled(browsing);
    acSave->setEnabled(aEdit);
    acFileOpen->setEnabled(!aEdit || FShowsLostConnection);
    for (QMenu *menu : {mnuHelp, mnuSettings})
        menu->menuAction()->setEnabled(!aEdit);
    mnuFile->menuAction()->setEnabled(!aEdit || FShowsLostConnection);
    for (QAction *action : {acCables, acEquipment, acCableways, acNodes, acDrums, acExcel})
        action->setEnabled(connectedIdle);
    ac3D->setEnabled(session.Connected);
    for (QMenu *menu : {mnuData, mnuFunctions, mnuReports, mnuCodeTables})
        menu->menuAction()->setEnabled(connectedIdle);
    FEditMode = aEdit;
}

TObjectPage *TQuillonMain::Page(TPageKind aKind) const
{
    return Slot(aKind).page;
}

QAction *TQuillonMain::PageAction(TPageKind aKind) const
{
    return Slot(aKind).action;
}

TPageKind TQuillonMain::ActiveKind() const
{
    for (size_t i = 0; i < FSlots.size(); ++i)
        if (FSlots[i].tab == FPages->currentWidget())
            return static_cast<TPageKind>(i);
    return TPageKind::Cables;
}

TObjectPage *TQuillonMain::ActivePage() const
{
    for (const TPageSlot &slot : FSlots)
        if (slot.tab == FPages->currentWidget())
            return slot.page;
    return nullptr;
}

void TQuillonMain::BringToFront(TPageKind aKind)
{
    // A page's reports follow it to the front, whether switched to or jumped to.
    for (const TPageSlot &slot : FSlots)
        for (QAction *entry : slot.reportEntries)
            entry->setEnabled(false);
    Slot(aKind).action->setChecked(true);
    FPages->setCurrentWidget(Slot(aKind).tab);
    for (QAction *entry : Slot(aKind).reportEntries)
        entry->setEnabled(true);
}

void TQuillonMain::SwitchPage(TPageKind aKind)
{
    TPageSlot &slot = Slot(aKind);
    BringToFront(aKind);
    if (QWidget *search = slot.page->SearchBox())
        search->setFocus();
    SetMode(slot.page->IsObjectShown(), false);
    slot.page->Init();
}

void TQuillonMain::JumpToCableProc(const QString &aName)
{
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

void TQuillonMain::ConnectCodeTableEntries()
{
    // A change drops the lookup caches and reloads the pages' selection lists.
    const auto afterChange = [this](bool aChanged) {
        if (!aChanged)
            return;
        FGlobalData->ResetCaches();
        LoadCodeTablesData(true);
    };
    for (const auto &[name, type] : std::initializer_list<std::pair<const char *, TLookUpDialogType>>{
             {"mnuProjectCode", ludt_project}, {"mnuLocationCode", ludt_location}, {"mnuSystemCode", ludt_funcsystem},
             {"mnuDisciplineCode", ludt_discipline}, {"mnuContractorCode", ludt_contractor},
             {"mnuCableType", ludt_cable_type}, {"mnuCableCode", ludt_cable_code},
             {"mnuCableWireColor", ludt_cable_wire_color}, {"mnuSegregation", ludt_segregation},
             {"mnuTagCategory", ludt_tag_cat}, {"mnuGlandType", ludt_gland_type}})
        connect(FEntries.value(QString::fromLatin1(name)), &QAction::triggered, this, [this, type = type, afterChange] {
            RunCommand([&] { afterChange(ShowLookUpDialog(type, QString(), QString())); });
        });
    connect(FEntries.value(QStringLiteral("mnuGland")), &QAction::triggered, this, [this, afterChange] {
        RunCommand([&] {
            int gland = -1;
            afterChange(ShowGlandDialog(false, gland));
        });
    });
    connect(FEntries.value(QStringLiteral("mnuCableSpec")), &QAction::triggered, this, [this, afterChange] {
        RunCommand([&] {
            if (SessionProbe().Connected)
                afterChange(ShowCableSpecDialog());
        });
    });
    connect(FEntries.value(QStringLiteral("mnuCablewayType")), &QAction::triggered, this, [this, afterChange] {
        RunCommand([&] {
            if (SessionProbe().Connected)
                afterChange(ShowCablewayTypeDialog());
        });
    });
}

void TQuillonMain::LoadCodeTablesData(bool aKeepOld)
{
    if (FGlobalData->IsConnected())
        FGlobalData->Db->Table<TDbCableWireColorTable>().LoadCodeAndDescToStrLists(FGlobalData->WireColorCodeList,
                                                                                   FGlobalData->WireColorDescList);
    FFrmCable->LoadDataToComboboxes(aKeepOld);
    FFrmEquipment->LoadDataToComboboxes(aKeepOld);
    FFrmCableWays->LoadDataToComboboxes(aKeepOld);
    FFrmCableWays->ClearNodeDlg();
    FFrmNode->LoadDataToComboboxes(aKeepOld);
    FFrmDrum->LoadDataToComboboxes(aKeepOld);
    if (acRefresh->isEnabled())
        acRefresh->trigger();
}

void TQuillonMain::SetText()
{
    UILanguageSeqNo = FGlobalData->UILanguage;
    const std::pair<const char *, const char *> captions[] = {
        {"mnuProjectCode", "Project code"},         {"mnuLocationCode", "Location code"},
        {"mnuSystemCode", "System no"},             {"mnuDisciplineCode", "Discipline code"},
        {"mnuContractorCode", "Contractor code"},   {"mnuCableType", "Cable type"},
        {"mnuCableCode", "Cable code"},             {"mnuCableWireColor", "Cable wire color"},
        {"mnuCableSpec", "Cable spec"},             {"mnuSegregation", "Segregation code"},
        {"mnuTagCategory", "Tag category"},         {"mnuGlandType", "Gland type"},
        {"mnuGland", "Glands"},                     {"mnuDrumBOQ", "Drum BOQ"},
    };
    for (const auto &[name, text] : captions)
        FEntries.value(QString::fromLatin1(name))->setText(Tr(QString::fromLatin1(text)));
    const auto importFrom = [](const QString &aProduct) { return Tr(QStringLiteral("Import from")) + QLatin1Char(' ') + aProduct + QStringLiteral("..."); };
    FEntries.value(QStringLiteral("mnuImportPlandor"))->setText(importFrom(Tr(QStringLiteral("Tarvelin Plandor"))));
    FEntries.value(QStringLiteral("mnuImportGaugera"))->setText(importFrom(Tr(QStringLiteral("Tarvelin Gaugera"))));
    FEntries.value(QStringLiteral("mnuImportRevit"))->setText(importFrom(QStringLiteral("Autodesk Revit")));
    FEntries.value(QStringLiteral("mnuExportRevit"))
        ->setText(Tr(QStringLiteral("Export to")) + QStringLiteral(" Autodesk Revit..."));
    acAbout->setText(QStringLiteral("About ") + FGlobalData->AppName());
    const std::pair<const char *, const char *> settings[] = {
        {"mnuProjectSettings", "Project settings"}, {"mnuSystemSettings", "System settings"},
        {"mnuProjectList", "Project list"},         {"mnuFilePaths", "File paths"},
        {"mnuLanguage", "Language"},
    };
    for (const auto &[name, text] : settings)
        FEntries.value(QString::fromLatin1(name))->setText(Tr(QString::fromLatin1(text)) + QStringLiteral("..."));
    for (TObjectPage *page : {static_cast<TObjectPage *>(FFrmCable), static_cast<TObjectPage *>(FFrmDrum),
                              static_cast<TObjectPage *>(FFrmNode), static_cast<TObjectPage *>(FFrmEquipment),
                              static_cast<TObjectPage *>(FFrmCableWays)})
        page->LoadTexts();
}

void TQuillonMain::showEvent(QShowEvent *aEvent)
{
    QMainWindow::showEvent(aEvent);
    setMinimumSize(MinimumSizeFor(AvailableScreenSize()));
    if (FShownOnce)
        return;
    FShownOnce = true;
    RunCommand([this] { ShowFirstTime(); });
    // The start-up runs once the window is on screen, from the event loop.
    QTimer::singleShot(0, this, [this] { RunCommand([this] { DeferredStartup(); }); });
}

void TQuillonMain::ShowFirstTime()
{
    for (QAction *action : {acCables, acDrums, acEquipment, acCableways, acNodes, acExcel, acRefresh, acNew, acSave,
                            acDelete, acCopy})
        action->setEnabled(false);
    for (const TPageSlot &slot : FSlots) {
        slot.page->SetEditMode(false);
        slot.page->ClearPageData();
    }
    SetMode(false, false);
    BringToFront(TPageKind::Cables);
}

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

void TQuillonMain::FinishStartup()
{
    if (FSplash)
        FSplash->close();
    StartWebUpdate();
    FStartupFinished = true;
    acFileOpen->setEnabled(true);
    const bool busy = SessionProbe().Connected || QApplication::activeModalWidget() != nullptr;
    if (!busy) {
        const int lastUsed = FGlobalData->dbList.LastUsedIndex();
        if (HasSwitch(FParameters, QStringLiteral("autologon")) && lastUsed >= 0) {
            TryLogon(lastUsed);
            FFrmEquipment->CopyTrSeqNo = 0;
        } else {
            acFileOpen->trigger();
        }
    }
    emit startupDone();
}

TWupSettings TQuillonMain::WupSettings()
{
    TWupSettings settings;
    if (!GlobalData)
        return settings;
    settings.HomeDir = GlobalData->HomeDir;
    settings.ProgramFolder = GlobalData->SysDir;
    settings.ProgID = GlobalData->WupProgID();
    settings.LangCode = GlobalData->WupLangCode();
    const TVersionInfo *version = ProgramVersionInfo();
    settings.Version = version ? version->fixedFileVersionBuildStr() : QStringLiteral("4.0.0.0");
    settings.CheckUpdates = GlobalData->WupCheckUpdates();
    settings.CheckNews = GlobalData->WupCheckNews();
    settings.ShowUpdates = GlobalData->WupShowUpdates();
    settings.AgentFile = GlobalData->WupAgentFile;
    return settings;
}

void TQuillonMain::StartWebUpdate()
{
    if (!FWup)
        return;
    FWup->onNewInfo = [this](TWup *) {
        ShowWupInfoMessages = true;
        FIdleTimer->start();
    };
    FWup->onNewRelease = [this](TWup *aSender) { WupReportedUpdate(aSender); };
    FWup->onNewPatch = [this](TWup *aSender) { WupReportedUpdate(aSender); };
    connect(FWup, &TWup::ShowUpdatesChanged, this, [this](bool aShow) { FGlobalData->SetWupShowUpdates(aShow); });
    FWup->AutoCheck(false, true);
}

void TQuillonMain::WupReportedUpdate(TWup *aSender)
{
    // The module's offers, not the client's bits: a failed start of the agent clears those.
    const TWupOffers &offers = aSender->Offers();
    if (offers.Patch) {
        ShowWupPatchMesssage = true;
        FGlobalData->SetWupLastPatchVer(offers.Patch->Version);
    }
    if (offers.Release) {
        ShowWupReleaseMessage = true;
        FGlobalData->SetWupLastUpgradeVer(offers.Release->Version);
    }
    FIdleTimer->start();
}

void TQuillonMain::IdleCheck()
{
    // The update windows wait until no modal window is open, unless the user asked for them.
    const bool userCheck = FWup && FWup->State == wsUser;
    const bool free = QApplication::activeModalWidget() == nullptr || userCheck;
    if (!FWup || !free)
        return;
    if (ShowWupInfoMessages) {
        ShowWupInfoMessages = false;
        FWup->ShowInfo(userCheck ? 0 : FWup->WebUpdate->InfoCount());
    }
    if (ShowWupReleaseMessage || ShowWupPatchMesssage) {
        ShowWupReleaseMessage = false;
        ShowWupPatchMesssage = false;
        FWup->ShowUpdates();
    }
    if (!ShowWupInfoMessages && !ShowWupReleaseMessage && !ShowWupPatchMesssage)
        FIdleTimer->stop();
}

bool TQuillonMain::TryLogon(int aDbIndex)
{
    return FProjectOpener->TryLogon(aDbIndex);
}

bool TQuillonMain::Logon()
{
    return FProjectOpener->Logon();
}

TProjectOpenerHooks TQuillonMain::LogonHooks()
{
    TProjectOpenerHooks hooks;
    hooks.DropView3D = [this] { DropView3D(); };
    hooks.ClearPages = [this] {
        for (const TPageSlot &slot : FSlots) {
            slot.page->ClearPageData();
            slot.page->ClearPageSearch();
        }
    };
    hooks.ClearStatus = [this] {
        SetStatusText(0, QString());
        SetStatusText(1, QString());
    };
    hooks.DisableProjectEntries = [this] { DisableForLogon(); };
    hooks.ShowCablesTab = [this] { BringToFront(TPageKind::Cables); };
    hooks.ResetCaches = [this] { FGlobalData->ResetCaches(); };
    hooks.ProjectOpened = [this] {
        FGlobalData->ApplyDomainSettings();
        for (QAction *action : {acCables, acEquipment, acCableways, acNodes, acDrums})
            action->setEnabled(true);
        LoadCodeTablesData(false);
    };
    hooks.EnableByRights = [this](const TProjectRights &aRights) { EnableByRights(aRights); };
    hooks.RunCablesAction = [this] { SwitchPage(TPageKind::Cables); };
    hooks.SetStatusText = [this](const QString &aText) { SetStatusText(0, aText); };
    hooks.SetText = [this] { SetText(); };
    hooks.Finish = [this] { FinishLogon(); };
    return hooks;
}

void TQuillonMain::DisableForLogon()
{
    for (QMenu *menu : {mnuCodeTables, mnuFunctions, mnuReports, mnuData})
        menu->menuAction()->setEnabled(false);
    for (const char *name : {"mnuCopyDatabase", "mnuProjectSettings", "mnuLanguage", "mnuUsers", "mnuChangePassword"})
        FEntries.value(QString::fromLatin1(name))->setEnabled(false);
    for (QAction *action : {acCables, acDrums, acEquipment, acCableways, acNodes, acExcel, acRefresh, acNew, acSave,
                            acDelete, acCopy, acEdit, ac3D})
        action->setEnabled(false);
}

void TQuillonMain::EnableByRights(const TProjectRights &aRights)
{
    for (QMenu *menu : {mnuCodeTables, mnuFunctions, mnuReports, mnuData})
        menu->menuAction()->setEnabled(true);
    const auto enable = [this](const char *aName, bool aEnabled) {
        FEntries.value(QString::fromLatin1(aName))->setEnabled(aEnabled);
    };
    for (const char *name : {"mnuProjectCode", "mnuSystemCode", "mnuDisciplineCode", "mnuContractorCode",
                             "mnuCableWireColor", "mnuStatistics", "mnuCheckData", "mnuCheckCableRoutes",
                             "mnuProjectSettings", "mnuLanguage", "mnuChangePassword"})
        enable(name, true);
    enable("mnuTagCategory", false);
    FEntries.value(QStringLiteral("mnuTagCategory"))->setVisible(false);
    FEntries.value(QStringLiteral("mnuCheckData"))->setVisible(true);
    enable("mnuCopyDatabase", aRights.CopyDatabase);
    enable("mnuImportCableLength", aRights.ImportLengthsAndDrums);
    enable("mnuImportDrumData", aRights.ImportLengthsAndDrums);
    enable("mnuUsers", aRights.Users);
    // The Revit import writes through the same import wizard, so it asks the same right.
    for (const char *name : {"mnuGenerateImportSheet", "mnuImportFromSheet", "mnuImportPlandor", "mnuImportGaugera",
                             "mnuImportRevit"})
        enable(name, aRights.Imports);
    FEntries.value(QStringLiteral("mnuImport"))->setEnabled(aRights.Imports);
}

void TQuillonMain::FinishLogon()
{
    SetMode(false, false);
    for (TObjectPage *page : {static_cast<TObjectPage *>(FFrmCableWays), static_cast<TObjectPage *>(FFrmCable),
                              static_cast<TObjectPage *>(FFrmDrum), static_cast<TObjectPage *>(FFrmNode),
                              static_cast<TObjectPage *>(FFrmEquipment)})
        page->SetEditMode(false);
    if (QWidget *search = FFrmCable->SearchBox(); search && search->isEnabled())
        search->setFocus();
}

void TQuillonMain::OpenCommand()
{
    const TDBSQLConnectionList &links = FGlobalData->dbList;
    // Without links the settings dialog's project list is the way on.
    if (links.count() == 0) {
        FShowSettings(SettingsDialogProjects);
    } else {
        const int index = TProjectOpener::DevLogonAvailable(FParameters) ? std::max(0, links.LastUsedIndex())
                                                                         : FPickProject();
        if (index >= 0)
            TryLogon(index);
    }
    FFrmEquipment->CopyTrSeqNo = 0;
}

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
    if (!session.NormalAccess && ActiveKind() != TPageKind::Cables) {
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
            bool saved = false;
            RunCommand([&] {
                TObjectPage *page = ActivePage();
                saved = !page || (page->ValidateObject() && page->SaveObject());
            });
            if (!saved) {
                aEvent->ignore();
                return;
            }
        }
    }
    RunCommand([this] { FFrmCable->FreeCurrent(); });
    aEvent->accept();
}
