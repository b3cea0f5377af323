/*
 * Builds the menus and tool bar of the main window and switches their entries on and off.
 * CreateActions runs the Create methods once; AddAction and AddMenu register what they make under
 * its object name in FEntries, where Entry finds it later. Once the window has connected its
 * commands, HideEntriesWithoutCommand takes out the menu entries nobody answers. After that the
 * state comes from ApplyMode for the window's mode, EnableByRights for the user's rights and the
 * Disable methods around a logon. They write the same enabled flags, so the last call decides.
 */
#include "MainWindowActions.h"

#include "HelpMenuUnit.h"
#include "ProjectOpener.h"
#include "TextUnit.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace {
QString Tr(const QString &aText)
{
    return TranslateText(aText);
}

// A main-menu entry that can tell whether a command answers it.
class TCommandEntry : public QAction
{
public:
    using QAction::QAction;
    // Counts the listeners of triggered and subtracts the menus among them. An entry in one menu
    // without a command has 1 receiver and 1 menu, so 1 > 1 gives false; connecting a command
    // makes it 2 > 1. An entry that sits in no menu needs a single receiver.
    bool HasCommand() const
    {
        // Every menu that shows the entry listens to it itself.
        int menus = 0;
        // Tool bars may be among the holders too; the cast lets only menus count.
        for (const QObject *holder : associatedObjects())
            menus += qobject_cast<const QMenu *>(holder) ? 1 : 0;
        return receivers(SIGNAL(triggered(bool))) > menus;
    }
};
} // namespace

void TMainWindowActions::CreateActions(QMainWindow &aWindow)
{
    // Must be set first: AddAction makes the window the parent of the actions, and AddMenu takes
    // the menu bar from it.
    FWindow = &aWindow;
    // The order of these calls is the order of the menus on the bar. The tool bar comes last
    // because it reuses acFileOpen from the File menu and ac3D from the Functions menu, which are
    // still null before those are built.
    CreateFileMenu();
    CreateCodeTablesMenu();
    CreateFunctionsMenu();
    CreateReportsMenu();
    CreateDataMenu();
    CreateSettingsMenu();
    CreateHelpMenu();
    CreateToolBar();
}

// Creates one entry, owned by the window, and registers it. With a null aMenu the entry is shown
// nowhere until the caller places it, as the tool bar and the cable type report do.
QAction *TMainWindowActions::AddAction(QMenu *aMenu, const QString &aName, const QString &aCaption,
                                       const QKeySequence &aShortcut)
{
    auto *action = new TCommandEntry(aCaption, FWindow);
    action->setObjectName(aName);
    if (!aShortcut.isEmpty())
        action->setShortcut(aShortcut);
    if (aMenu)
        aMenu->addAction(action);
    // Names must be unique: a second insert under the same name replaces the first, and Entry
    // would then find only the later action.
    FEntries.insert(aName, action);
    return action;
}

// Adds the entries in the order listed and returns them in that order, so that CreateReportsMenu
// can keep them as the reports of one page.
QList<QAction *> TMainWindowActions::AddEntries(QMenu *aMenu, std::initializer_list<TMenuEntry> aEntries)
{
    QList<QAction *> actions;
    // Captions are read as UTF-8 because one of them ends in a real ellipsis character; the object
    // names are plain ASCII.
    for (const auto &[name, caption] : aEntries)
        actions << AddAction(aMenu, QString::fromLatin1(name), QString::fromUtf8(caption));
    return actions;
}

// A null aParent puts the menu on the menu bar, otherwise it becomes a submenu.
QMenu *TMainWindowActions::AddMenu(QMenu *aParent, const QString &aName, const QString &aCaption)
{
    QMenu *menu = aParent ? aParent->addMenu(aCaption) : FWindow->menuBar()->addMenu(aCaption);
    menu->setObjectName(aName);
    menu->menuAction()->setObjectName(aName);
    // Entry returns the menu's own action for a menu name. Enabling Entry("mnuImport") therefore
    // opens or closes the whole submenu. This action is a plain QAction, not a TCommandEntry,
    // which keeps menus out of HideEntriesWithoutCommand.
    FEntries.insert(aName, menu->menuAction());
    return menu;
}

void TMainWindowActions::CreateFileMenu()
{
    mnuFile = AddMenu(nullptr, QStringLiteral("mnuFile"), QStringLiteral("&File"));
    acFileOpen = AddAction(mnuFile, QStringLiteral("acFileOpen"), QStringLiteral("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O));
    // Shown, so that the administrators it is enabled for can reach it.
    AddAction(mnuFile, QStringLiteral("mnuCopyDatabase"), QStringLiteral("Copy current database"));
    mnuFile->addSeparator();
    acExit = AddAction(mnuFile, QStringLiteral("acExit"), QStringLiteral("E&xit"), QKeySequence(Qt::CTRL | Qt::Key_Q));
}

void TMainWindowActions::CreateCodeTablesMenu()
{
    mnuCodeTables = AddMenu(nullptr, QStringLiteral("mnuCodeTables"), QStringLiteral("&Code tables"));
    AddEntries(mnuCodeTables, {
        {"mnuProjectCode", "Project code"}, {"mnuLocationCode", "Location code"}, {"mnuSystemCode", "System no"},
        {"mnuDisciplineCode", "Discipline code"}, {"mnuContractorCode", "Contractor code"}});
    // Built between the two lists so that the submenu lands right after the contractor code entry.
    QMenu *cable = AddMenu(mnuCodeTables, QStringLiteral("mnuCable"), QStringLiteral("Cable"));
    AddEntries(cable, {{"mnuCableType", "Cable type"}, {"mnuCableCode", "Cable code"}, {"mnuCableSpec", "Cable spec"}});
    AddEntries(mnuCodeTables, {
        {"mnuCableWireColor", "Cable wire color"}, {"mnuCableWireCrossSection", "Cable wire cross section"},
        {"mnuSegregation", "Segregation code"}, {"mnuTagCategory", "Tag category"}, {"mnuGlandType", "Gland type"},
        {"mnuGland", "Glands"}, {"mnuCablewayType", "Cableway type"},
        {"mnuRefreshCodeTables", "Refresh code table data"}});
    // Present for their commands, never shown.
    for (const char *hidden : {"mnuCableCode", "mnuTagCategory", "mnuRefreshCodeTables"})
        Entry(hidden)->setVisible(false);
}

void TMainWindowActions::CreateFunctionsMenu()
{
    mnuFunctions = AddMenu(nullptr, QStringLiteral("mnuFunctions"), QStringLiteral("F&unctions"));
    AddAction(mnuFunctions, QStringLiteral("mnuCableBatch"), QStringLiteral("Cable batch action"), Qt::Key_F5);
    AddAction(mnuFunctions, QStringLiteral("mnuEquBatch"), QStringLiteral("Equipment batch action"), Qt::Key_F6);
    AddAction(mnuFunctions, QStringLiteral("mnuSegmentBatch"), QStringLiteral("Cableway/Segment batch action"),
              Qt::Key_F7);
    AddAction(mnuFunctions, QStringLiteral("mnuNodeBatch"), QStringLiteral("Node  batch action"), Qt::Key_F8);
    mnuFunctions->addSeparator();
    ac3D = AddAction(mnuFunctions, QStringLiteral("ac3D"), QStringLiteral("3D view"));
    // A tool button shows the icon text while a menu shows the full text, so the one action reads
    // "3D" on the tool bar and "3D view" in the menu.
    ac3D->setIconText(QStringLiteral("3D"));
    AddAction(mnuFunctions, QStringLiteral("mnuExportDXF"), QStringLiteral("Export to DXF..."));
}

void TMainWindowActions::CreateReportsMenu()
{
    mnuReports = AddMenu(nullptr, QStringLiteral("mnuReports"), QStringLiteral("&Reports"));
    QMenu *cables = AddMenu(mnuReports, QStringLiteral("mnuCableReports"), QStringLiteral("Cable reports"));
    // Only the entries assigned to ReportEntries follow the page in front. Those added to the same
    // submenu by a separate call, such as the voltage drop and cable list reports, are left alone
    // by EnableReportsOf.
    ReportEntries(TPageKind::Cables) = AddEntries(cables, {
        {"mnuCableSearchList", "Search list"}, {"mnuCableStatusReport", "Cable status report"},
        {"mnuCablePullReport", "Cable pull report"}, {"mnuCableTermReport", "Cable termination report"},
        {"mnuRouteLoad", "Route load"}, {"mnuCableConnections", "Cable connections"},
        {"mnuCheckOverload", "Check for overload"}});
    // Created without a menu and then inserted before the status report, which makes it the second
    // entry of the submenu. It stays out of the list assigned above, so its state does not depend
    // on the page in front.
    cables->insertAction(Entry("mnuCableStatusReport"),
                         AddAction(nullptr, QStringLiteral("mnuCableTypeReport"), QStringLiteral("Cable type report")));
    AddEntries(cables, {{"mnuVoltageDrop", "Voltage drop"}, {"mnuCableListReport", "Cable List Report..."}});

    QMenu *equipment = AddMenu(mnuReports, QStringLiteral("mnuEquReports"), QStringLiteral("Equipment reports"));
    ReportEntries(TPageKind::Equipment) = AddEntries(equipment, {
        {"mnuEquSearchList", "Search list"}, {"mnuCablesFromTo", "Cables from/to"},
        {"mnuTermrowConnections", "Termrow connections"}});

    QMenu *cableways = AddMenu(mnuReports, QStringLiteral("mnuCablewayReports"), QStringLiteral("Cableway reports"));
    ReportEntries(TPageKind::Cableways) = AddEntries(cableways, {
        {"mnuCablewaySearchList", "Search list"}, {"mnuSegmentLoad", "Segment load report"},
        {"mnuCablewayTypeUsage", "Cableway type usage report"}, {"mnuCablesOnCableway", "Cables on cableway"}});
    AddEntries(cableways, {{"mnuCablewayListReport", "Cableway list report..."}});

    QMenu *nodes = AddMenu(mnuReports, QStringLiteral("mnuNodeReports"), QStringLiteral("Node reports"));
    ReportEntries(TPageKind::Nodes) = AddEntries(nodes, {
        {"mnuNodeSearchList", "Search list"}, {"mnuAttachedToSegments", "Attached to segments"},
        {"mnuAttachedToNodes", "Attached to nodes"}});

    QMenu *drums = AddMenu(mnuReports, QStringLiteral("mnuDrumReports"), QStringLiteral("Cable drum reports"));
    ReportEntries(TPageKind::Drums) = AddEntries(drums, {
        {"mnuDrumSearchList", "Search list"}, {"mnuSingleDrum", "Single drum report"}});
    AddEntries(drums, {{"mnuDrumBOQ", "Drum BOQ"}});
}

void TMainWindowActions::CreateDataMenu()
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

void TMainWindowActions::CreateSettingsMenu()
{
    mnuSettings = AddMenu(nullptr, QStringLiteral("mnuSettings"), QStringLiteral("&Settings"));
    AddEntries(mnuSettings, {
        {"mnuSettingsAll", "Settings..."}, {"mnuSystemSettings", "System settings..."},
        {"mnuProjectList", "Project list..."}, {"mnuFilePaths", "File paths..."},
        {"mnuProjectSettings", "Project settings..."}, {"mnuLanguage", "Language..."}});
    mnuSettings->addSeparator();
    AddEntries(mnuSettings, {{"mnuUsers", "Users..."}, {"mnuChangePassword", "Change password..."}});
}

void TMainWindowActions::CreateHelpMenu()
{
    mnuHelp = AddMenu(nullptr, QStringLiteral("mnuHelp"), QStringLiteral("&Help"));
    acShowManual = AddAction(mnuHelp, QStringLiteral("acShowManual"), QStringLiteral("Manual"), Qt::Key_F1);
    acShowSqlManual = AddAction(mnuHelp, QStringLiteral("acShowSqlManual"),
                                QStringLiteral("Manual - PostgreSQL server installation"));
    actShowGetStarted = AddAction(mnuHelp, QStringLiteral("actShowGetStarted"), QStringLiteral("Demo project"));
    // EnableHelpEntries changes only whether this entry is enabled, so it stays hidden even when
    // its file exists.
    actShowGetStarted->setVisible(false);
    mnuHelp->addSeparator();
    acAbout = AddAction(mnuHelp, QStringLiteral("acAbout"), QStringLiteral("About Tarvelin Quillon"));
    acHomePage = AddAction(mnuHelp, QStringLiteral("acHomePage"), QStringLiteral("HomePage"));
    acCheckForUpdates = AddAction(mnuHelp, QStringLiteral("acCheckForUpdates"), QStringLiteral("Check for updates"));
    acShowInfo = AddAction(mnuHelp, QStringLiteral("acShowInfo"), QStringLiteral("Show Quillon news"));
}

// Creates a checkable page button and stores it twice: through aAction in the member the caller
// names, and under its kind for PageEntry. MainToolbar must already exist.
void TMainWindowActions::AddPageEntry(QActionGroup &aGroup, QAction *&aAction, TPageKind aKind, const QString &aName,
                                      const QString &aCaption)
{
    aAction = AddAction(nullptr, aName, aCaption);
    aAction->setCheckable(true);
    aGroup.addAction(aAction);
    MainToolbar->addAction(aAction);
    // The enum value is the index, so Cables goes to 0 and Drums to 4.
    FPageEntries[static_cast<size_t>(aKind)] = aAction;
}

void TMainWindowActions::CreateToolBar()
{
    MainToolbar = FWindow->addToolBar(QStringLiteral("MainToolbar"));
    MainToolbar->setObjectName(QStringLiteral("MainToolbar"));
    MainToolbar->setMovable(false);
    MainToolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    MainToolbar->addAction(acFileOpen);
    MainToolbar->addSeparator();

    auto *pages = new QActionGroup(FWindow);
    // Checking one page button unchecks the others. BringToFront relies on this and checks only
    // the new one.
    pages->setExclusive(true);
    AddPageEntry(*pages, acCables, TPageKind::Cables, QStringLiteral("acCables"), QStringLiteral("Cables"));
    AddPageEntry(*pages, acEquipment, TPageKind::Equipment, QStringLiteral("acEquipment"), QStringLiteral("Equipment"));
    AddPageEntry(*pages, acCableways, TPageKind::Cableways, QStringLiteral("acCableways"), QStringLiteral("Cableways"));
    AddPageEntry(*pages, acNodes, TPageKind::Nodes, QStringLiteral("acNodes"), QStringLiteral("Nodes"));
    AddPageEntry(*pages, acDrums, TPageKind::Drums, QStringLiteral("acDrums"), QStringLiteral("Drums"));
    MainToolbar->addSeparator();

    // These commands belong to no menu, so the tool bar is the only place that shows them.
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
    // The same action object as in the Functions menu, so enabling or disabling it acts on both
    // places.
    MainToolbar->addAction(ac3D);
    // The button exists only after addAction has made it, so it can be named no earlier than here.
    MainToolbar->widgetForAction(ac3D)->setObjectName(QStringLiteral("tb3D"));
}

// Has to run after the commands are connected; called earlier it would hide entries whose command
// comes later.
void TMainWindowActions::HideEntriesWithoutCommand()
{
    // TCommandEntry has no Q_OBJECT macro, so qobject_cast cannot tell it from QAction;
    // dynamic_cast can. Menu actions fail the cast and keep their visibility.
    for (QAction *entry : std::as_const(FEntries))
        if (const auto *menuEntry = dynamic_cast<const TCommandEntry *>(entry); menuEntry && !menuEntry->HasCommand())
            entry->setVisible(false);
}

// Starts from the fixed English texts and not from the captions now shown, so it can run again
// after each change of language. Entries not named here keep the caption they were created with. A
// name in these tables must be a registered one, since Entry gives null for an unknown name and
// the result is used directly.
void TMainWindowActions::TranslateCaptions(const QString &aAppName)
{
    const TMenuEntry captions[] = {
        {"mnuProjectCode", "Project code"},         {"mnuLocationCode", "Location code"},
        {"mnuSystemCode", "System no"},             {"mnuDisciplineCode", "Discipline code"},
        {"mnuContractorCode", "Contractor code"},   {"mnuCableType", "Cable type"},
        {"mnuCableCode", "Cable code"},             {"mnuCableWireColor", "Cable wire color"},
        {"mnuCableSpec", "Cable spec"},             {"mnuSegregation", "Segregation code"},
        {"mnuTagCategory", "Tag category"},         {"mnuGlandType", "Gland type"},
        {"mnuGland", "Glands"},                     {"mnuDrumBOQ", "Drum BOQ"},
    };
    for (const auto &[name, text] : captions)
        Entry(name)->setText(Tr(QString::fromLatin1(text)));
    // Joins the translated words, a space, the product and three dots. Words and product are
    // translated apart, so one translation of "Import from" serves the three import entries.
    const auto importFrom = [](const QString &aProduct) { return Tr(QStringLiteral("Import from")) + QLatin1Char(' ') + aProduct + QStringLiteral("..."); };
    Entry("mnuImportPlandor")->setText(importFrom(Tr(QStringLiteral("Tarvelin Plandor"))));
    Entry("mnuImportGaugera")->setText(importFrom(Tr(QStringLiteral("Tarvelin Gaugera"))));
    Entry("mnuImportRevit")->setText(importFrom(QStringLiteral("Autodesk Revit")));
    Entry("mnuExportRevit")->setText(Tr(QStringLiteral("Export to")) + QStringLiteral(" Autodesk Revit..."));
    acAbout->setText(QStringLiteral("About ") + aAppName);
    const TMenuEntry settings[] = {
        {"mnuProjectSettings", "Project settings"}, {"mnuSystemSettings", "System settings"},
        {"mnuProjectList", "Project list"},         {"mnuFilePaths", "File paths"},
        {"mnuLanguage", "Language"},
    };
    // The dots are added after the translation, so the text looked up is "Language" and the
    // caption becomes its translation followed by "...".
    for (const auto &[name, text] : settings)
        Entry(name)->setText(Tr(QString::fromLatin1(text)) + QStringLiteral("..."));
}

// Sets the commands from one snapshot of the window's state. During an edit just Save stays on,
// plus the 3D view while connected and File > Open while the connection is lost. Rights on single
// menu entries are not touched here; EnableByRights sets those.
void TMainWindowActions::ApplyMode(const TMode &aMode)
{
    // An object is on screen and nobody is editing it. Commands on the current object depend on
    // this.
    const bool browsing = aMode.Showing && !aMode.Edit;
    // Used for what needs a project but no shown object: the page buttons, Export and the project
    // menus.
    const bool connectedIdle = !aMode.Edit && aMode.Connected;
    // Service access is enough to start an edit, while Delete and Copy ask for normal access. With
    // only ServiceAccess set and an object shown, Edit is on and the other two are off.
    acEdit->setEnabled(browsing && (aMode.NormalAccess || aMode.ServiceAccess));
    acDelete->setEnabled(browsing && aMode.NormalAccess);
    acCopy->setEnabled(browsing && aMode.NormalAccess);
    // New does not need a shown object, so it tests Edit and not browsing, and it also asks
    // whether the page in front can create objects.
    acNew->setEnabled(!aMode.Edit && aMode.NormalAccess && aMode.PageOffersNew);
    acRefresh->setEnabled(browsing);
    acSave->setEnabled(aMode.Edit);
    // Opening another project in the middle of an edit is blocked, except when the session is lost
    // and the edit cannot be saved there anyway.
    acFileOpen->setEnabled(!aMode.Edit || aMode.LostConnection);
    for (QMenu *menu : {mnuHelp, mnuSettings})
        menu->menuAction()->setEnabled(!aMode.Edit);
    // Follows the same condition as File > Open, since an enabled entry in a disabled menu could
    // not be reached.
    mnuFile->menuAction()->setEnabled(!aMode.Edit || aMode.LostConnection);
    for (QAction *action : {acCables, acEquipment, acCableways, acNodes, acDrums, acExcel})
        action->setEnabled(connectedIdle);
    ac3D->setEnabled(aMode.Connected);
    EnableProjectMenus(connectedIdle);
}

// Switches off the reports of every page first and then those of aKind on, so the result does not
// depend on which page was in front before.
void TMainWindowActions::EnableReportsOf(TPageKind aKind)
{
    for (const QList<QAction *> &entries : FReportEntries)
        for (QAction *entry : entries)
            entry->setEnabled(false);
    for (QAction *entry : ReportEntries(aKind))
        entry->setEnabled(true);
}

// Acts on the four menus as a whole. The entries inside keep their own flags, which count again
// when the menu is enabled.
void TMainWindowActions::EnableProjectMenus(bool aEnabled)
{
    for (QMenu *menu : {mnuCodeTables, mnuFunctions, mnuReports, mnuData})
        menu->menuAction()->setEnabled(aEnabled);
}

// The named entries sit in the File and Settings menus, which stay open without a project, so they
// have to be disabled one by one.
void TMainWindowActions::DisableProjectMenusAndEntries()
{
    EnableProjectMenus(false);
    for (const char *name : {"mnuProjectSettings", "mnuCopyDatabase", "mnuLanguage", "mnuUsers", "mnuChangePassword"})
        Entry(name)->setEnabled(false);
}

// Goes further than DisableForLogon in one point: File > Open is off too, so nothing can be opened
// until a later call enables it.
void TMainWindowActions::DisableProjectEntries()
{
    DisableProjectMenusAndEntries();
    acFileOpen->setEnabled(false);
}

void TMainWindowActions::DisablePageCommands()
{
    for (QAction *action : {acCables, acDrums, acEquipment, acCableways, acNodes, acExcel, acRefresh, acNew, acSave,
                            acDelete, acCopy, acEdit})
        action->setEnabled(false);
}

// Leaves File > Open alone, so that the user can choose again when the logon does not succeed.
void TMainWindowActions::DisableForLogon()
{
    DisableProjectMenusAndEntries();
    DisablePageCommands();
    ac3D->setEnabled(false);
}

// Opens the project menus and then sets the entries by right. An entry not named here keeps its
// earlier state, so a new entry that depends on a right must be added to one of these lists.
void TMainWindowActions::EnableByRights(const TProjectRights &aRights)
{
    EnableProjectMenus(true);
    const auto enable = [this](const char *aName, bool aEnabled) { Entry(aName)->setEnabled(aEnabled); };
    for (const char *name : {"mnuProjectCode", "mnuSystemCode", "mnuDisciplineCode", "mnuContractorCode",
                             "mnuCableWireColor", "mnuStatistics", "mnuCheckData", "mnuCheckCableRoutes",
                             "mnuProjectSettings", "mnuLanguage", "mnuChangePassword"})
        enable(name, true);
    enable("mnuTagCategory", false);
    Entry("mnuTagCategory")->setVisible(false);
    Entry("mnuCheckData")->setVisible(true);
    enable("mnuCopyDatabase", aRights.CopyDatabase);
    enable("mnuImportCableLength", aRights.ImportLengthsAndDrums);
    enable("mnuImportDrumData", aRights.ImportLengthsAndDrums);
    enable("mnuUsers", aRights.Users);
    // The Revit import writes through the same import wizard, so it asks the same right.
    for (const char *name : {"mnuGenerateImportSheet", "mnuImportFromSheet", "mnuImportPlandor", "mnuImportGaugera",
                             "mnuImportRevit"})
        enable(name, aRights.Imports);
    // This is the submenu itself; without the right it cannot even be opened.
    Entry("mnuImport")->setEnabled(aRights.Imports);
}

void TMainWindowActions::EnablePageEntries(bool aEnabled)
{
    for (QAction *action : FPageEntries)
        action->setEnabled(aEnabled);
}

// An entry is enabled only if its file is found for aProgramFolder, so a missing manual shows as a
// grey entry and not as an error on click.
void TMainWindowActions::EnableHelpEntries(const QString &aProgramFolder)
{
    acShowManual->setEnabled(THelpMenu::HelpFileExists(hft_Manual, aProgramFolder));
    acShowSqlManual->setEnabled(THelpMenu::HelpFileExists(hft_ManualSql, aProgramFolder));
    actShowGetStarted->setEnabled(THelpMenu::HelpFileExists(hft_GetStarted, aProgramFolder));
    acShowInfo->setEnabled(THelpMenu::HelpFileExists(hft_News, aProgramFolder));
}

void TMainWindowActions::EnableFileMenu(bool aEnabled)
{
    mnuFile->menuAction()->setEnabled(aEnabled);
    acFileOpen->setEnabled(aEnabled);
}
