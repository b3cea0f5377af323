// Guards the main window: its look without a project, the action table it applies for every
// page report, the close question in edit mode (a failed save keeps the window and the edit),
// Escape, jumps, the service-edition edit rule and the splash's two-second minimum.
#include "AboutBox.h"
#include "DomainSettings.h"
#include "GlobalData.h"
#include "IniFile.h"
#include "ShellFixture.h"
#include "SqlHelpUnit.h"
#include "TestPgCluster.h"
#include "dbUpgrader.h"
#include "QuillonMainUnit.h"
#include "SplashDialog.h"
#include "uFrmCable.h"
#include "uFrmNode.h"
#include "WebUpdateDlg.h"
#include "WebUpdateModule.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QCommandLinkButton>
#include <QTimer>
#include <QScreen>
#include <QSet>

#include <algorithm>
#include <QUuid>
#include <QStandardItemModel>
#include <QTreeView>
#include <QHeaderView>

namespace {
// A clock the test drives: it reports a chosen elapsed time and holds the wait until released.
class TFakeClock : public TStartupClock
{
public:
    void Start() override { started = true; }
    qint64 ElapsedMs() const override { return elapsed; }
    // The callback is stored instead of being scheduled, so startup stands still until the test
    // calls Release. Each requested delay is added to waits, but only the latest callback is kept.
    void CallAfter(int aMs, QObject *, std::function<void()> aThen) override
    {
        waits << aMs;
        pending = std::move(aThen);
    }
    void Release()
    {
        // The callback leaves pending before it runs, so one that calls CallAfter again stores its
        // successor without having it wiped afterwards. With nothing pending, Release does
        // nothing.
        auto then = std::move(pending);
        // A moved-from std::function has no defined content, so it is emptied explicitly;
        // otherwise a second Release might run something.
        pending = nullptr;
        if (then)
            then();
    }

    // The value does not advance by itself: every question about the elapsed time gets the number
    // set here.
    qint64 elapsed = 0;
    bool started = false;
    // One entry per CallAfter, in call order. An empty list proves that startup never asked to
    // wait, which a single "last delay" value of 0 could not show.
    QList<int> waits;
    std::function<void()> pending;
};

// A cable page whose save can be told to fail, as a refused value or a database error would,
// with a three-column list whose layout the window keeps.
class TSavingCablePage : public TfrmCable
{
public:
    // The header labels alone give the view its three sections, so column widths can be set and
    // read although the model has no rows.
    TSavingCablePage()
    {
        list = new QTreeView(this);
        model.setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Status")});
        list->setModel(&model);
    }
    QTreeView *ListView() const override { return list; }
    // The call is counted before the result is decided, so a test can tell a save that was tried
    // and failed from one that was never tried.
    bool SaveObject() override
    {
        ++saves;
        return saveSucceeds;
    }
    // Only counts. The page does not report an end of the edit, so the window stays in edit mode
    // and a further Escape is another cancel.
    void CancelEdit() override { ++cancels; }

    bool saveSucceeds = true;
    int saves = 0;
    int cancels = 0;
    QStandardItemModel model;
    QTreeView *list = nullptr;
};

// Builds a main window whose clock, cable page and dialogs are under the test's control. The
// callbacks capture this and read the fields when they are called, so a test may set pickedLink or
// logonUser after construction, as long as it does so before startup reaches the dialogs. The same
// capture means the object must stay at its address while the window lives.
struct TWindowUnderTest
{
    // The default of 2500 ms lies above the two-second splash minimum, so startup runs through
    // without a call to Release unless a test passes a smaller value.
    explicit TWindowUnderTest(TShellFixture &aFixture, qint64 aElapsed = 2500, const QStringList &aParameters = {},
                              TWup *aWup = nullptr)
    {
        auto clock = std::make_unique<TFakeClock>();
        clock->elapsed = aElapsed;
        // The setup takes ownership of the clock a few lines below, so a plain pointer is kept for
        // the test to drive it. The member needs this-> because the local variable has the same
        // name.
        this->clock = clock.get();
        TQuillonMainSetup setup;
        setup.Clock = std::move(clock);
        // A copy of the path goes into the lambda, so the factory does not depend on the fixture
        // object when the window calls it.
        const QString program = aFixture.program;
        setup.CreateGlobalData = [program] { return std::make_unique<TGlobalData>(program, program); };
        // The assignment both remembers the page for the test and returns it to the window.
        // cablePage is null until the window has called this factory.
        setup.CreateCablePage = [this] { return cablePage = new TSavingCablePage; };
        setup.Parameters = aParameters;
        setup.Wup = aWup;
        // No window of the logon road may wait for a person.
        setup.PickProject = [this] {
            ++picks;
            return pickedLink;
        };
        setup.ShowSettings = [this](int aDialogType) { settingsShown << aDialogType; };
        // The last argument is ignored and there is no way to report a cancel here; an empty
        // logonUser simply yields empty credentials.
        setup.LogonDialogs.AskLogon = [this](QString &aUserId, QString &aPassword, bool) {
            aUserId = logonUser;
            aPassword = logonPassword;
        };
        // Returning false stands for a cancelled dialog, and an empty logonUser selects that. The
        // description is fixed because no test looks at it.
        setup.LogonDialogs.AskNewUser = [this](QString &aUserId, QString &aUserDesc, QString &aPassword) {
            aUserId = logonUser;
            aUserDesc = QStringLiteral("Project administrator");
            aPassword = logonPassword;
            return !logonUser.isEmpty();
        };
        window = std::make_unique<TQuillonMain>(std::move(setup));
    }

    // The tests that check what is written on closing down reset this pointer themselves, or the
    // whole object, to choose the moment of destruction.
    std::unique_ptr<TQuillonMain> window;
    TFakeClock *clock = nullptr;
    int picks = 0;
    QList<int> settingsShown;
    // The index into GlobalData->dbList that the project choice returns. The default of -1 picks
    // no link; 0 picks the first one.
    int pickedLink = -1;
    QString logonUser;
    QString logonPassword;
    TSavingCablePage *cablePage = nullptr;
};

// The cluster is constructed on the first call and kept until the program ends, so runs that use
// no PostgreSQL row never create it and later calls share the same one.
TestPgCluster &PgCluster()
{
    static TestPgCluster cluster;
    return cluster;
}

// A link named "Demo project" to a new PostgreSQL database holding the demonstration project at
// the current version; null (with the reason logged) when that could not be made.
std::unique_ptr<TDBSQLConnection> PostgresDemoLink()
{
    TestPgCluster &cluster = PgCluster();
    if (!cluster.isRunning()) {
        qWarning("PostgreSQL test cluster: %s", qPrintable(cluster.error()));
        return nullptr;
    }
    // The name is the prefix plus the first 12 of the 32 hexadecimal digits of a fresh UUID, 20
    // characters in all. Repeated calls therefore do not collide on a shared server, and the name
    // needs no quoting.
    const QString database = QStringLiteral("qvxshell") + QUuid::createUuid().toString(QUuid::Id128).left(12);
    bool made = false;
    {
        // The inner block ends the life of this handle before removeDatabase is called. Qt
        // requires that: removing a connection while a QSqlDatabase copy of it still exists gives
        // a warning and leaves that copy unusable.
        QSqlDatabase server = cluster.connection(QStringLiteral("postgres"), QStringLiteral("shell-pg-server"));
        made = TdbCreator::CreatePostgresDatabase(server, database, TdbCreator::DemoScript);
        server.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("shell-pg-server"));
    if (made) {
        QSqlDatabase project = cluster.connection(database, QStringLiteral("shell-pg-upgrade"));
        // The result replaces the one from the creation step, so made is true at the end only when
        // the database was both created and brought to the current version.
        made = TDbUpgrader(project, true, false, QStringLiteral("TEST")).ValidateDbVersion();
        project.close();
    }
    // Also reached when the creation failed and this connection was never opened; Qt ignores a
    // name it does not know.
    QSqlDatabase::removeDatabase(QStringLiteral("shell-pg-upgrade"));
    if (!made)
        return nullptr;
    auto link = std::make_unique<TDBSQLConnection>();
    link->setName(QStringLiteral("Demo project"));
    link->setProvider(TDBSQLConnection::kPostgreSQL);
    link->setServer(cluster.socketDir());
    link->setPort(cluster.port());
    link->setDatabase(database);
    link->setUseWindowsAuth(false);
    link->setUserName(cluster.user());
    link->setPassword(QStringLiteral("trusted"));
    return link;
}

// Gives null when no menu has that object name. Most callers use the result directly, so a renamed
// menu shows up as a crash of the test rather than as a failed check.
QMenu *MenuNamed(TQuillonMain &aWindow, const char *aName)
{
    return aWindow.findChild<QMenu *>(QString::fromLatin1(aName));
}

// Collects the captions in toolbar order. Disabled actions are included, since only separators and
// hidden actions are left out. Without a caption of its own, an action's iconText is its text
// stripped of the ampersand and the dots.
QStringList ToolBarTexts(TQuillonMain &aWindow)
{
    QStringList texts;
    auto *bar = aWindow.findChild<QToolBar *>(QStringLiteral("MainToolbar"));
    for (QAction *action : bar->actions())
        if (!action->isSeparator() && action->isVisible())
            texts << action->iconText();
    return texts;
}
} // namespace

// QTest runs the private slots in the order they are declared; a slot ending in _data supplies the
// rows for the slot of the same name and is not a test itself. Tests that need a window build
// their own fixture and window, so no state of a window passes from one test to the next.
class TestMainWindow : public QObject
{
    Q_OBJECT
private slots:
    void manualNamesOnlyMenuEntriesThatExist();
    void noProjectStateLooksRight();
    void setModeFollowsTheTable_data();
    void setModeFollowsTheTable();
    void closingInEditModeAsks_data();
    void closingInEditModeAsks();
    void noClosingUnderTheProgressWindow();
    void escapeCancelsOnlyAnEdit();
    void jumpsBringTheirPageToTheFront();
    void serviceUsersEditOnlyCables();
    void splashStaysTwoSeconds_data();
    void splashStaysTwoSeconds();
    void listLayoutsAreKept();
    void view3DIsMadeOnFirstUseWhileConnected();
    void routeLoadWithoutRouteSaysSo();
    void connectedProjectDrivesActionsAndWireColours();
    void openingTheDemoProject_data();
    void openingTheDemoProject();
    void autologonOpensTheLastLink_data();
    void autologonOpensTheLastLink();
    void splashNeedsAReadablePicture();
    void aboutBoxShowsItsPairs();
    void minimumSizeFitsTheScreen_data();
    void minimumSizeFitsTheScreen();
    void menusAnswerTheKeyboard();
    void updateOffersSurviveAMissingAgent_data();
    void updateOffersSurviveAMissingAgent();
    void entriesWithAWindowAreListed_data();
    void entriesWithAWindowAreListed();
};

// Every menu path the user manual names in bold ("**Data > Check data...**") is an entry of the
// main menu, menu by menu.
void TestMainWindow::manualNamesOnlyMenuEntriesThatExist()
{
    // The path is a macro set by the build. Line breaks become spaces below, so a bold menu path
    // that is wrapped in the manual's source is still found as one path.
    QFile source(QStringLiteral(QUILLON_MANUAL_SOURCE));
    QVERIFY(source.open(QIODevice::ReadOnly));
    const QString manual = QString::fromUtf8(source.readAll()).replace(QLatin1Char('\n'), QLatin1Char(' '));
    TShellFixture fixture;
    TWindowUnderTest under(fixture);
    // Removes the mnemonic marker, so "&Data" compares equal to "Data". Trailing dots are kept:
    // the manual and the menu have to agree on them.
    const auto plain = [](QString aText) { return aText.remove(QLatin1Char('&')).trimmed(); };
    // The pattern needs " > " between the asterisks, which leaves other bold text alone. From
    // "**Data > Check data...**" it captures "Data > Check data...", which splits into the steps
    // "Data" and "Check data...".
    const QRegularExpression bold(QStringLiteral("\\*\\*([^*]+ > [^*]+)\\*\\*"));
    int paths = 0;
    for (auto match = bold.globalMatch(manual); match.hasNext();) {
        const QStringList steps = match.next().captured(1).split(QStringLiteral(" > "));
        QList<QAction *> entries = under.window->menuBar()->actions();
        for (const QString &step : steps) {
            const auto found = std::find_if(entries.begin(), entries.end(),
                                            [&](QAction *aEntry) { return plain(aEntry->text()) == step; });
            QVERIFY2(found != entries.end(), qPrintable(steps.join(QStringLiteral(" > "))));
            // Goes one level down for the next step. An entry without a submenu gives an empty
            // list, so a path that continues below it fails at the next search.
            entries = (*found)->menu() ? (*found)->menu()->actions() : QList<QAction *>();
        }
        ++paths;
    }
    // Guards the test itself: if the manual's markup changed and the pattern matched nothing, the
    // loop would pass without having checked a single path.
    QVERIFY(paths >= 10);
}

void TestMainWindow::noProjectStateLooksRight()
{
    QVERIFY2(!QFontDatabase::families().isEmpty(), "no fonts: the screenshot would show boxes");
    TShellFixture fixture;
    TWindowUnderTest under(fixture);
    TQuillonMain &window = *under.window;
    // Without a stored placement the window starts maximized; the test screen is smaller.
    QVERIFY(window.windowState().testFlag(Qt::WindowMaximized));
    // Leaving the maximized state first makes the resize take effect, which gives the screenshot
    // below a known size.
    window.setWindowState(Qt::WindowNoState);
    window.resize(1100, 860);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_VERIFY(window.StartupFinished());

    // The minimum size applies to the window without its frame, so the frame's width and height
    // are taken off the available screen area before the expected value is computed.
    const QSize frame = window.frameGeometry().size() - window.size();
    QCOMPARE(window.minimumSize(), TQuillonMain::MinimumSizeFor(window.screen()->availableGeometry().size() - frame));
    QCOMPARE(window.windowTitle(), QStringLiteral("Tarvelin Quillon"));
    QCOMPARE(ToolBarTexts(window), (QStringList{"Open", "Cables", "Equipment", "Cableways", "Nodes", "Drums", "Refresh",
                                                "New", "Copy", "Delete", "Edit", "Export", "3D"}));
    QStringList menus;
    // Each menu is listed with its enabled state in one string, so a single comparison checks the
    // order, the mnemonics and which menus are off.
    for (QAction *action : window.menuBar()->actions())
        menus << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" (off)"));
    QCOMPARE(menus, (QStringList{"&File", "&Code tables (off)", "F&unctions (off)", "&Reports (off)", "&Data (off)",
                                 "&Settings", "&Help"}));
    for (QAction *action : {window.acCables, window.acEquipment, window.acCableways, window.acNodes, window.acDrums,
                            window.acNew, window.acEdit, window.acCopy, window.acDelete, window.acRefresh,
                            window.acExcel, window.ac3D, window.acSave})
        QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
    QVERIFY(window.acFileOpen->isEnabled());
    QVERIFY(window.acAbout->isEnabled());
    QCOMPARE(window.acAbout->text(), QStringLiteral("About Tarvelin Quillon"));
    QCOMPARE(window.acHomePage->text(), QStringLiteral("https://www.tarvelin.com"));
    QVERIFY(!window.acShowManual->isEnabled());    // no manual in the program folder

    const QList<QLabel *> panels = window.statusBar()->findChildren<QLabel *>();
    QCOMPARE(panels.size(), 2);
    QCOMPARE(window.statusBar()->findChild<QLabel *>(QStringLiteral("StatusPanel1"))->width(), 200);
    auto *pages = window.findChild<QStackedWidget *>(QStringLiteral("PageControl"));
    QCOMPARE(pages->currentWidget()->objectName(), QStringLiteral("tbsCablesNew"));
    QCOMPARE(pages->count(), 6);

    window.SetStatusText(0, QStringLiteral("Not connected"));
    QVERIFY(window.grab().save(QStringLiteral("/tmp/quillon-main-noproject.png")));
    auto *fileMenu = MenuNamed(window, "mnuCodeTables");
    QVERIFY(fileMenu);
    QVERIFY(fileMenu->grab().save(QStringLiteral("/tmp/quillon-menu-codetables.png")));

    // Going away, the window keeps its placement and the state writes the settings.
    QFile::remove(fixture.UserFolder() + QStringLiteral("Quillon.INI"));
    // Destroying the window triggers both writes, so it has to come before the two reads.
    under.window.reset();
    QVERIFY(fixture.ReadFile(fixture.UserFolder() + QStringLiteral("FormsPos.INI")).contains("[QuillonMain]"));
    QVERIFY(fixture.ReadFile(fixture.UserFolder() + QStringLiteral("Quillon.INI")).contains("Version=4.00"));
}

// Covers every combination: showing, edit and connected with two values each and three kinds of
// rights make 2 x 2 x 2 x 3 = 24 rows.
void TestMainWindow::setModeFollowsTheTable_data()
{
    QTest::addColumn<bool>("showing");
    QTest::addColumn<bool>("edit");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("rights");
    // Edit, Delete+Copy, New, Refresh, Save, Open+File/Help/Settings, page actions+Export, 3D,
    // Data/Functions/Reports/Code tables.
    QTest::addColumn<QString>("enabled");

    // Read a string by position: "100101111" for a shown record, connected, service rights, means
    // Edit on, Delete and Copy off, New off, Refresh on, Save off, and the remaining four groups
    // on. In edit mode the rights and showing make no difference: only Save is on, joined by 3D
    // when connected.
    const struct { bool showing, edit, connected; const char *rights, *enabled; } rows[] = {
        {false, false, false, "none", "000001000"},    {false, false, false, "normal", "001001000"},
        {false, false, false, "service", "000001000"}, {false, false, true, "none", "000001111"},
        {false, false, true, "normal", "001001111"},   {false, false, true, "service", "000001111"},
        {false, true, false, "none", "000010000"},     {false, true, false, "normal", "000010000"},
        {false, true, false, "service", "000010000"},  {false, true, true, "none", "000010010"},
        {false, true, true, "normal", "000010010"},    {false, true, true, "service", "000010010"},
        {true, false, false, "none", "000101000"},     {true, false, false, "normal", "111101000"},
        {true, false, false, "service", "100101000"},  {true, false, true, "none", "000101111"},
        {true, false, true, "normal", "111101111"},    {true, false, true, "service", "100101111"},
        {true, true, false, "none", "000010000"},      {true, true, false, "normal", "000010000"},
        {true, true, false, "service", "000010000"},   {true, true, true, "none", "000010010"},
        {true, true, true, "normal", "000010010"},     {true, true, true, "service", "000010010"},
    };
    for (const auto &row : rows)
        QTest::addRow("show%d edit%d conn%d %s", row.showing, row.edit, row.connected, row.rights)
            << row.showing << row.edit << row.connected << QString::fromLatin1(row.rights)
            << QString::fromLatin1(row.enabled);
}

void TestMainWindow::setModeFollowsTheTable()
{
    QFETCH(bool, showing);
    QFETCH(bool, edit);
    QFETCH(bool, connected);
    QFETCH(QString, rights);
    QFETCH(QString, enabled);
    TShellFixture fixture;
    TWindowUnderTest under(fixture);
    TQuillonMain &window = *under.window;
    // The probe stands in for the real session, so no row needs a database or a logon. Its three
    // values are connected, normal rights and service rights; "none" leaves both rights false.
    window.SessionProbe = [=] {
        return TSessionState{connected, rights == QLatin1String("normal"), rights == QLatin1String("service")};
    };
    window.SetMode(showing, edit);

    // The order of the groups must match the digit positions of the "enabled" column, since the
    // group index is used to pick the digit.
    const QList<QList<QAction *>> groups = {
        {window.acEdit},
        {window.acDelete, window.acCopy},
        {window.acNew},
        {window.acRefresh},
        {window.acSave},
        {window.acFileOpen, MenuNamed(window, "mnuFile")->menuAction(), MenuNamed(window, "mnuHelp")->menuAction(),
         MenuNamed(window, "mnuSettings")->menuAction()},
        {window.acCables, window.acEquipment, window.acCableways, window.acNodes, window.acDrums, window.acExcel},
        {window.ac3D},
        {MenuNamed(window, "mnuData")->menuAction(), MenuNamed(window, "mnuFunctions")->menuAction(),
         MenuNamed(window, "mnuReports")->menuAction(), MenuNamed(window, "mnuCodeTables")->menuAction()},
    };
    // "New" also needs the active page, when there is one, to offer a way to create.
    const bool offersNew = !window.ActivePage() || window.ActivePage()->OffersNew();
    // Only group 2, "New", is tied to the active page as well: a '1' there still expects a
    // disabled action when the page offers no way to create. The other groups follow their digit
    // alone.
    for (int group = 0; group < groups.size(); ++group)
        for (QAction *action : groups.at(group))
            QVERIFY2(action->isEnabled() == (enabled.at(group) == QLatin1Char('1') && (group != 2 || offersNew)),
                     qPrintable(QStringLiteral("%1 in group %2").arg(action->objectName()).arg(group)));
    QCOMPARE(window.EditMode(), edit);
}

// The saves column tells apart rows that end alike: "No" and "Yes" both close the window, but only
// "Yes" calls the page's save, once.
void TestMainWindow::closingInEditModeAsks_data()
{
    QTest::addColumn<bool>("editing");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saveSucceeds");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<int>("saves");

    QTest::newRow("not editing: no question") << false << int(TMsgAnswer::Yes) << true << true << 0;
    QTest::newRow("Cancel keeps the window") << true << int(TMsgAnswer::Cancel) << true << false << 0;
    QTest::newRow("No closes unsaved") << true << int(TMsgAnswer::No) << true << true << 0;
    QTest::newRow("Yes saves and closes") << true << int(TMsgAnswer::Yes) << true << true << 1;
    QTest::newRow("Yes with a failed save stays") << true << int(TMsgAnswer::Yes) << false << false << 1;
}

void TestMainWindow::closingInEditModeAsks()
{
    QFETCH(bool, editing);
    QFETCH(int, answer);
    QFETCH(bool, saveSucceeds);
    QFETCH(bool, closes);
    QFETCH(int, saves);
    TShellFixture fixture;
    TWindowUnderTest under(fixture);
    TQuillonMain &window = *under.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.ActivePage(), under.cablePage);
    under.cablePage->saveSucceeds = saveSucceeds;
    window.SetMode(true, editing);
    // Drops whatever startup may have reported, so that the comparison below sees nothing but the
    // question asked on closing.
    fixture.ui->messages.clear();
    fixture.ui->yesNoCancelAnswer = TMsgAnswer(answer);

    QCOMPARE(window.close(), closes);
    QCOMPARE(fixture.ui->messages, editing ? QStringList{QStringLiteral("Save changes?")} : QStringList());
    QCOMPARE(under.cablePage->saves, saves);
    QCOMPARE(window.isVisible(), !closes);
    // The mode is the same before and after in every row: neither a refused close nor a completed
    // one resets it.
    QCOMPARE(window.EditMode(), editing);
}

// The window is not in edit mode here, so the refusal can only come from the open progress window.
// Once CloseProgress has run, the same call succeeds.
void TestMainWindow::noClosingUnderTheProgressWindow()
{
    TShellFixture fixture;
    TWindowUnderTest under(fixture);
    TQuillonMain &window = *under.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    ShowProgress(QStringLiteral("Batch"), QStringLiteral("Routing cables"), 3);
    QVERIFY(!window.close());
    QVERIFY(window.isVisible());
    CloseProgress();
    QVERIFY(window.close());
}

// The first key press comes without an edit and must not reach the page. The later ones each raise
// the counter by one, because the test page's CancelEdit leaves the window in edit mode.
void TestMainWindow::escapeCancelsOnlyAnEdit()
{
    TShellFixture fixture;
    TWindowUnderTest under(fixture);
    TQuillonMain &window = *under.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::keyClick(&window, Qt::Key_Escape);
    QCOMPARE(under.cablePage->cancels, 0);
    window.SetMode(true, true);
    QTest::keyClick(&window, Qt::Key_Escape);
    QCOMPARE(under.cablePage->cancels, 1);
    // Also when a control of the page has the focus.
    QTest::keyClick(window.Page(TPageKind::Cables), Qt::Key_Escape);
    QCOMPARE(under.cablePage->cancels, 2);
}

// An empty name makes the node and equipment jumps do nothing, while the cableway jump switches
// its page even with an empty name.
void TestMainWindow::jumpsBringTheirPageToTheFront()
{
    TShellFixture fixture;
    TWindowUnderTest under(fixture);
    TQuillonMain &window = *under.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(window.ActivePage(), window.Page(TPageKind::Cables));

    window.JumpToNode(QString());
    QCOMPARE(window.ActivePage(), window.Page(TPageKind::Cables));
    window.JumpToEquipment(QString());
    QCOMPARE(window.ActivePage(), window.Page(TPageKind::Cables));

    // The order matters: every jump aims at a page other than the one in front, starting from
    // Cables and ending there again. A jump that did nothing would therefore fail the check that
    // follows it.
    const struct { std::function<void()> jump; TPageKind page; } jumps[] = {
        {[&] { window.JumpToNode(QStringLiteral("N-100")); }, TPageKind::Nodes},
        {[&] { window.JumpToEquipment(QStringLiteral("P-101")); }, TPageKind::Equipment},
        {[&] { window.JumpToNCProc(QString()); }, TPageKind::Cableways},
        {[&] { window.JumpToDrumProc(QStringLiteral("D1")); }, TPageKind::Drums},
        {[&] { window.JumpToCableProc(QStringLiteral("W-101")); }, TPageKind::Cables},
    };
    for (const auto &jump : jumps) {
        jump.jump();
        QCOMPARE(window.ActivePage(), window.Page(jump.page));
        QVERIFY(window.PageAction(jump.page)->isChecked());
        QVERIFY(window.Page(jump.page)->FormInitialized);
    }
    // The pages reach the window through the callbacks it handed them.
    static_cast<TfrmCable *>(window.Page(TPageKind::Cables))->JumpToNode(QStringLiteral("N-7"));
    QCOMPARE(window.ActivePage(), window.Page(TPageKind::Nodes));
    // Starts from the node page that the previous jump brought to the front, so the change to the
    // cableways is visible.
    static_cast<TFrmNode *>(window.Page(TPageKind::Nodes))->JumpToNCProc(QStringLiteral("NC-1"));
    QCOMPARE(window.ActivePage(), window.Page(TPageKind::Cableways));
}

void TestMainWindow::serviceUsersEditOnlyCables()
{
    TShellFixture fixture;
    TWindowUnderTest under(fixture);
    TQuillonMain &window = *under.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A connected session with service rights and without normal ones.
    window.SessionProbe = [] { return TSessionState{true, false, true}; };

    window.JumpToNode(QStringLiteral("N-1"));
    // Plays the part of a page reporting a shown record. That enables Edit; triggering a disabled
    // action would do nothing and the refusal message would never appear.
    window.SetMode(true, false);
    fixture.ui->messages.clear();
    window.acEdit->trigger();
    QCOMPARE(fixture.ui->messages, QStringList{QStringLiteral("The license does not allow changes in data")});
    // Both the window and the page must have stayed out of edit mode, since each keeps its own
    // flag.
    QVERIFY(!window.EditMode());
    QVERIFY(!window.Page(TPageKind::Nodes)->EditMode());

    window.JumpToCableProc(QStringLiteral("W-1"));
    window.SetMode(true, false);
    window.acEdit->trigger();
    QVERIFY(window.EditMode());
    QVERIFY(window.Page(TPageKind::Cables)->EditMode());
    QVERIFY(window.acSave->isEnabled());
    QVERIFY(!window.acEdit->isEnabled());
}

// The expected wait is 2000 minus the elapsed time, but not below zero: 300 gives 1700, 0 gives
// 2000 and 2500 gives 0. A missing picture changes nothing in that sum.
void TestMainWindow::splashStaysTwoSeconds_data()
{
    QTest::addColumn<qint64>("elapsed");
    QTest::addColumn<bool>("splashFile");
    QTest::addColumn<bool>("modalOpen");
    QTest::addColumn<int>("wait");

    QTest::newRow("fast start waits for the rest") << qint64(300) << true << false << 1700;
    QTest::newRow("slow start does not wait") << qint64(2500) << true << false << 0;
    QTest::newRow("no splash picture, same wait") << qint64(0) << false << false << 2000;
    QTest::newRow("a modal window keeps Open from running") << qint64(2500) << true << true << 0;
}

void TestMainWindow::splashStaysTwoSeconds()
{
    QFETCH(qint64, elapsed);
    QFETCH(bool, splashFile);
    QFETCH(bool, modalOpen);
    QFETCH(int, wait);
    TShellFixture fixture;
    if (!splashFile)
        QFile::remove(fixture.program + QStringLiteral("/QvxQn.spl"));
    TWindowUnderTest under(fixture, elapsed);
    TQuillonMain &window = *under.window;
    int openRuns = 0;
    // Counts runs of the Open action at the end of startup, which the test does not trigger
    // itself.
    connect(window.acFileOpen, &QAction::triggered, &window, [&] { ++openRuns; });
    // Shown before the main window, so it is already open when startup ends. Open then has to be
    // left out: 0 runs instead of 1.
    QDialog modal;
    if (modalOpen) {
        modal.setModal(true);
        modal.show();
    }
    window.show();
    // Startup goes on from the event loop after show(), so the start of the clock is polled for
    // and not checked at once.
    QTRY_VERIFY(under.clock->started);

    // While the wait is pending, startup counts as unfinished, the splash is up if there is a
    // picture, and Open has not run. Release then finishes it within the call, as the check right
    // after this block expects.
    if (wait > 0) {
        QCOMPARE(window.Splash() != nullptr, splashFile);
        QCOMPARE(under.clock->waits, QList<int>{wait});
        QVERIFY(!window.StartupFinished());
        if (splashFile)
            QVERIFY(window.Splash()->isVisible());
        QCOMPARE(openRuns, 0);
        under.clock->Release();
    } else {
        QVERIFY(under.clock->waits.isEmpty());
    }
    QVERIFY(window.StartupFinished());
    // The splash may go away later than the end of startup, so this is polled as well.
    QTRY_VERIFY(window.Splash() == nullptr);
    QCOMPARE(openRuns, modalOpen ? 0 : 1);
    QVERIFY(window.acFileOpen->isEnabled());
}

void TestMainWindow::listLayoutsAreKept()
{
    TShellFixture fixture;
    // Seeds settings without any project link, so the window does not go through a first start,
    // which would bring the demonstration link.
    fixture.SeedUserFolder("[REPORTS]\n", "[SQLDataBases]\n");
    const QString layouts = fixture.UserFolder() + QStringLiteral("GridColumns.ini");
    // Written before the window is made, because the layouts are applied during construction: the
    // width of 140 is checked below without the window ever being shown.
    fixture.WriteFile(layouts, "[CableGrid-ColumnWidth]\nCol0=-1\nCol1=140\nCol2=-1\n[DrumGrid-ColumnWidth]\nCol0=77\n");
    auto under = std::make_unique<TWindowUnderTest>(fixture);
    QHeaderView *header = under->cablePage->list->header();
    QCOMPARE(header->sectionSize(1), 140);
    // Only the third column is changed. The stored file must then hold the old 140 for Col1 and
    // the new 210 for Col2.
    header->resizeSection(2, 210);
    // The widths are written while the window goes away, so it has to be destroyed before the file
    // is read.
    under.reset();
    TIniFile saved(layouts);
    QCOMPARE(saved.readInteger(QStringLiteral("CableGrid-ColumnWidth"), QStringLiteral("Col1"), 0), 140);
    QCOMPARE(saved.readInteger(QStringLiteral("CableGrid-ColumnWidth"), QStringLiteral("Col2"), 0), 210);
    // Layouts of lists the pages do not have yet stay as they were.
    QCOMPARE(saved.readInteger(QStringLiteral("DrumGrid-ColumnWidth"), QStringLiteral("Col0"), 0), 77);
}

void TestMainWindow::view3DIsMadeOnFirstUseWhileConnected()
{
    TShellFixture fixture;
    TWindowUnderTest under(fixture);
    TQuillonMain &window = *under.window;
    // Without a project the action is off and a trigger would be ignored, so it is enabled by hand
    // to reach the command's own check of the connection.
    window.ac3D->setEnabled(true);
    window.ac3D->trigger();
    QVERIFY(!window.View3D());   // not connected: nothing is made

    window.SessionProbe = [] { return TSessionState{true, true, false}; };
    window.ac3D->trigger();
    // A QPointer turns null when its object is deleted. The last check therefore proves that
    // DropView3D destroys the view and does not merely forget it.
    QPointer<TView3D> view = window.View3D();
    QVERIFY(view);
    QVERIFY(view->isVisible());
    QCOMPARE(view->parentWidget(), &window);
    window.ac3D->trigger();
    QCOMPARE(window.View3D(), view.data());   // shown again, not made again
    window.DropView3D();
    QVERIFY(!view);
}

void TestMainWindow::routeLoadWithoutRouteSaysSo()
{
    TShellFixture fixture;
    TWindowUnderTest under(fixture);
    TQuillonMain &window = *under.window;
    QAction *routeLoad = window.findChild<QAction *>(QStringLiteral("mnuRouteLoad"));
    QVERIFY(routeLoad);
    // Enabled by hand, as a trigger on a disabled action does not reach its command.
    routeLoad->setEnabled(true);
    fixture.ui->messages.clear();
    routeLoad->trigger();
    QCOMPARE(fixture.ui->messages, QStringList{QStringLiteral("Cable is not routed")});
}

void TestMainWindow::connectedProjectDrivesActionsAndWireColours()
{
    TShellFixture fixture;
    TWindowUnderTest under(fixture);
    TQuillonMain &window = *under.window;
    // The first start made the demonstration project; open it as the logon would.
    QCOMPARE(GlobalData->dbList.count(), 1);
    // Connects directly and so skips the logon dialogs: the project is open but GlobalData has no
    // user. That is the state in which pages and 3D are available and New is not.
    GlobalData->Db->DbConnect(GlobalData->dbList.at(0));
    QVERIFY(GlobalData->IsConnected());

    // No SessionProbe is set in this test, so the actions follow the real connection.
    window.SetMode(false, false);
    QVERIFY(window.acCables->isEnabled());
    QVERIFY(window.ac3D->isEnabled());
    QVERIFY(!window.acNew->isEnabled());   // nobody logged on
    window.LoadCodeTablesData(true);
    QVERIFY(!GlobalData->WireColorCodeList.isEmpty());
    // The two lists are filled side by side and must keep the same length.
    QCOMPARE(GlobalData->WireColorDescList.size(), GlobalData->WireColorCodeList.size());
}

void TestMainWindow::openingTheDemoProject_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("user");   // empty: the first user's dialog is cancelled
    QTest::addColumn<bool>("opened");

    QTest::newRow("SQLite: first user becomes administrator") << "SQLite" << "ADMIN" << true;
    QTest::newRow("SQLite: first user cancelled") << "SQLite" << "" << false;
    QTest::newRow("PostgreSQL: first user becomes administrator") << "PostgreSQL" << "ADMIN" << true;
}

// Runs the whole road: the end of startup triggers Open, PickProject answers with link 0, the
// logon dialogs answer from the fields, and the window applies the result. The answers are
// therefore set before show(). The first user's dialog returns false for an empty name, and the
// project must then end up disconnected.
void TestMainWindow::openingTheDemoProject()
{
    QFETCH(QString, engine);
    QFETCH(QString, user);
    QFETCH(bool, opened);
    TShellFixture fixture;
    TWindowUnderTest under(fixture);
    under.pickedLink = 0;
    if (engine == QLatin1String("PostgreSQL")) {
        // The same demonstration project on a server: its link takes the place of the file's.
        auto link = PostgresDemoLink();
        QVERIFY(link);
        // The list is emptied first so that the server link gets index 0, the one pickedLink
        // chooses.
        GlobalData->dbList.clear();
        GlobalData->dbList.add(std::move(link));
    }
    under.logonUser = user;
    under.logonPassword = QStringLiteral("SECRET");
    TQuillonMain &window = *under.window;
    window.setWindowState(Qt::WindowNoState);
    window.resize(1100, 860);
    window.show();
    QTRY_VERIFY(window.StartupFinished());
    // Open must have run once and asked for the project once; a cancelled user does not lead to a
    // second question.
    QCOMPARE(under.picks, 1);

    QCOMPARE(GlobalData->IsConnected(), opened);
    QCOMPARE(bool(GlobalData->User), opened);
    // A cancelled logon leaves this panel empty and shows no trace of the project that was tried.
    const QString status = window.statusBar()->findChild<QLabel *>(QStringLiteral("StatusPanel0"))->text();
    QCOMPARE(status, opened ? QStringLiteral("Database : Demo project User id : ADMIN") : QString());
    if (opened)
        QCOMPARE(GlobalData->Db->dialect().isPostgres(), engine == QLatin1String("PostgreSQL"));
    for (const char *menu : {"mnuCodeTables", "mnuFunctions", "mnuReports", "mnuData"})
        QCOMPARE(MenuNamed(window, menu)->menuAction()->isEnabled(), opened);
    QCOMPARE(window.acNew->isEnabled(), opened && window.Page(TPageKind::Cables)->OffersNew());
    QCOMPARE(window.acCables->isChecked(), true);
    QVERIFY(!window.acEdit->isEnabled());    // nothing shown yet
    QCOMPARE(window.findChild<QAction *>(QStringLiteral("mnuUsers"))->isEnabled(), opened);
    // Holds for the cancelled row too: giving up the first user's dialog is not reported as an
    // error.
    QVERIFY(fixture.ui->messages.isEmpty());
    if (opened) {
        QVERIFY(!GlobalData->WireColorCodeList.isEmpty());
        QCOMPARE(GlobalData->ReadCurDbUser(), QStringLiteral("ADMIN"));
        // The domain code reads its own settings object, so after opening it must point to the
        // very same database object and carry the values of GlobalData.
        QCOMPARE(DomainSettings().Db, GlobalData->Db.get());
        QCOMPARE(DomainSettings().AutomaticSegmentLength, GlobalData->AutomaticSegmentLength);
        QCOMPARE(DomainSettings().StdCurrentCorrectionFactor, GlobalData->StdCurrentCorrectionFactor);
        QVERIFY(window.grab().save(QStringLiteral("/tmp/quillon-main-demo-project-%1.png").arg(engine)));
    }
}

// The two switch rows differ in prefix and in letter case, "-AutoLogon" and "/autologon", so both
// spellings have to be recognised. The second falls back to Open because there is no link to log
// on to.
void TestMainWindow::autologonOpensTheLastLink_data()
{
    QTest::addColumn<bool>("firstStart");   // the first start brings the demonstration link
    QTest::addColumn<QStringList>("parameters");
    QTest::addColumn<int>("openRuns");
    QTest::addColumn<QList<int>>("settingsShown"); // without links Open shows the project list

    QTest::newRow("autologon with a last link") << true << QStringList{"-AutoLogon"} << 0 << QList<int>{};
    QTest::newRow("no switch") << true << QStringList{} << 1 << QList<int>{};
    QTest::newRow("autologon without links") << false << QStringList{"/autologon"} << 1 << QList<int>{5};
}

// Autologon must go past the Open action, which is why its triggered signal is counted. In the "no
// switch" row Open runs, but the default pickedLink of -1 chooses nothing and no settings window
// follows.
void TestMainWindow::autologonOpensTheLastLink()
{
    QFETCH(bool, firstStart);
    QFETCH(QStringList, parameters);
    QFETCH(int, openRuns);
    QFETCH(QList<int>, settingsShown);
    TShellFixture fixture;
    if (!firstStart)
        fixture.SeedUserFolder("[REPORTS]\n", "[SQLDataBases]\n");
    TWindowUnderTest under(fixture, 2500, parameters);
    TQuillonMain &window = *under.window;
    int runs = 0;
    connect(window.acFileOpen, &QAction::triggered, &window, [&] { ++runs; });
    window.show();
    QTRY_VERIFY(window.StartupFinished());
    QCOMPARE(runs, openRuns);
    QCOMPARE(under.settingsShown, settingsShown);
}

void TestMainWindow::splashNeedsAReadablePicture()
{
    TShellFixture fixture;
    QVERIFY(TSplashDialog::CreateSplash(fixture.program + QStringLiteral("/missing.spl")) == nullptr);
    const QString notAPicture = fixture.program + QStringLiteral("/broken.spl");
    // The text begins with "BM", the signature of a bitmap file, but no valid header follows. The
    // picture has to be refused after an attempt to read it, not by its name or first bytes.
    fixture.WriteFile(notAPicture, "BM this is no bitmap");
    QVERIFY(TSplashDialog::CreateSplash(notAPicture) == nullptr);
    // The caller owns the splash that CreateSplash returns.
    std::unique_ptr<TSplashDialog> splash(TSplashDialog::CreateSplash(fixture.program + QStringLiteral("/QvxQns.spl")));
    QVERIFY(splash);
    QCOMPARE(splash->size(), QSize(520, 320));
    QVERIFY(splash->grab().save(QStringLiteral("/tmp/quillon-splash-service.png")));
}

void TestMainWindow::aboutBoxShowsItsPairs()
{
    TShellFixture fixture;
    TAboutBox box(nullptr, QStringLiteral("About Tarvelin Quillon"), fixture.program + QStringLiteral("/QvxQn.spl"),
                  {{QStringLiteral("File Version"), QStringLiteral("4.00")},
                   {QStringLiteral("Copyright"), QStringLiteral("Tarvelin")}},
                  QStringLiteral("Ok"));
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QStringList texts;
    // Labels without text, such as the one with the picture, are skipped. The rest come in the
    // order they were created, each name followed by its value with ": " in front.
    for (QLabel *label : box.findChildren<QLabel *>())
        if (!label->text().isEmpty())
            texts << label->text();
    QCOMPARE(texts, (QStringList{"File Version", ": 4.00", "Copyright", ": Tarvelin"}));
    QVERIFY(!box.findChild<QLabel *>(QStringLiteral("AboutPicture"))->pixmap().isNull());
    QVERIFY(box.grab().save(QStringLiteral("/tmp/quillon-about.png")));
    QTest::keyClick(&box, Qt::Key_Escape);
    QVERIFY(!box.isVisible());
}

// Width and height are limited separately: 1050 x 830 is the wish, and each side shrinks to what
// the screen offers. 1366 x 728 gives 1050 x 728, and 1024 x 570 is taken whole. A default QSize
// has sides of -1 and must give the full wish, not a negative size.
void TestMainWindow::minimumSizeFitsTheScreen_data()
{
    QTest::addColumn<QSize>("available");
    QTest::addColumn<QSize>("minimum");
    QTest::newRow("1366x768 with a panel") << QSize(1366, 728) << QSize(1050, 728);
    QTest::newRow("1280x1024") << QSize(1280, 994) << QSize(1050, 830);
    QTest::newRow("1024x600") << QSize(1024, 570) << QSize(1024, 570);
    QTest::newRow("unknown screen") << QSize() << QSize(1050, 830);
}

void TestMainWindow::minimumSizeFitsTheScreen()
{
    QFETCH(QSize, available);
    QFETCH(QSize, minimum);
    QCOMPARE(TQuillonMain::MinimumSizeFor(available), minimum);
}

// Every menu opens with Alt and a letter of its own; Open and Exit have their usual keys.
void TestMainWindow::menusAnswerTheKeyboard()
{
    TShellFixture fixture;
    TWindowUnderTest under(fixture);
    TQuillonMain &window = *under.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QSize screen = window.screen()->availableGeometry().size();
    QVERIFY(window.minimumSize().width() <= screen.width() && window.minimumSize().height() <= screen.height());
    QSet<QChar> letters;
    for (QAction *menu : window.menuBar()->actions()) {
        // The mnemonic is the character after the ampersand, so "F&unctions" gives "u" and leaves
        // "f" to "&File". The check below also refuses an ampersand at the very end, where no
        // letter follows.
        const qsizetype amp = menu->text().indexOf(QLatin1Char('&'));
        QVERIFY2(amp >= 0 && amp + 1 < menu->text().size(), qPrintable(menu->text()));
        // Lower case, because Alt shortcuts do not distinguish case and two menus differing only
        // in that would still clash.
        const QChar letter = menu->text().at(amp + 1).toLower();
        QVERIFY2(!letters.contains(letter), qPrintable(menu->text()));
        letters.insert(letter);
    }
    QCOMPARE(window.acFileOpen->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
    QCOMPARE(window.acExit->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
    QVERIFY(window.acExit->text().contains(QLatin1Char('&')));
}

// An empty patch column means that the offers hold no patch section, and the dialog must then show
// the upgrade button alone.
void TestMainWindow::updateOffersSurviveAMissingAgent_data()
{
    QTest::addColumn<QByteArray>("offers");
    QTest::addColumn<QString>("patch");
    QTest::addColumn<QString>("release");
    const QByteArray patch = "[Patch]\nVersion=4.0.1.0\nComment=Fixes\nUrl=https://example.org/patch.tar.gz\n"
                             "Progid=50\nLangCode=1033\n";
    const QByteArray release = "[LatestRelease]\nVersion=5.0.0.0\nComment=New\nUrl=https://example.org/release.tar.gz\n"
                               "Progid=50\nLangCode=\n";
    QTest::newRow("patch and release") << patch + release << "4.0.1.0" << "5.0.0.0";
    QTest::newRow("release only") << release << "" << "5.0.0.0";
}

// Offers an earlier run of the agent left are shown although the agent is missing now: its
// failed start must not take them away before the window shows them.
void TestMainWindow::updateOffersSurviveAMissingAgent()
{
    QFETCH(QByteArray, offers);
    QFETCH(QString, patch);
    QFETCH(QString, release);
    TShellFixture fixture;
    const QString agent = fixture.program + QStringLiteral("/no-such-agent");
    // The settings have to be in place before the window creates its global data, as they name the
    // agent that will be looked for and not found.
    fixture.SeedUserFolder("[WebServices]\nUpdateAgent=" + agent.toUtf8() + "\n", "[SQLDataBases]\n");
    fixture.WriteFile(fixture.UserFolder() + QStringLiteral("Kxvwup.ini"), offers);
    // Declared before the window, which receives only a pointer to it, so it is destroyed after
    // the window.
    TWup wup(&TQuillonMain::WupSettings);
    TWindowUnderTest under(fixture, 2500, {}, &wup);

    QStringList shown;
    // The offers appear in a modal dialog, which can hold up the code that opened it. A timer
    // still fires inside a dialog's own event loop, so it can find the dialog, read its buttons
    // and close it.
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<TWebUpdateDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before the click, so that no later tick reads the dialog again and adds the same
        // texts twice.
        poll.stop();
        // Patch first and upgrade second; the expected list below is built in the same order.
        for (QCommandLinkButton *button : {dialog->Patchbtn, dialog->UpgradeBtn})
            if (button->isVisible())
                shown << button->text();
        if (QTest::currentDataTag() == QByteArray("patch and release"))
            dialog->grab().save(QStringLiteral("/tmp/quillon-updates-no-agent.png"));
        dialog->CloseBtn->click();
    });
    poll.start(20);
    under.window->show();
    QTRY_VERIFY_WITH_TIMEOUT(!shown.isEmpty(), 20000);

    QStringList expected;
    if (!patch.isEmpty())
        expected << QStringLiteral("Update to Ver. ") + patch;
    expected << QStringLiteral("Upgrade to Ver. ") + release;
    QCOMPARE(shown, expected);
    // The versions that were offered are also remembered in GlobalData. Without a patch the stored
    // patch version stays empty.
    QCOMPARE(GlobalData->WupLastPatchVer(), patch);
    QCOMPARE(GlobalData->WupLastUpgradeVer(), release);
    // The setting named the agent that was looked for.
    QCOMPARE(wup.WebUpdate->WebCheckResult(), QStringLiteral("File not found : ") + agent);
    // The missing agent is visible in the check's result only; the user gets no message about it.
    QVERIFY(fixture.ui->messages.isEmpty());
}

// Entries that open a window are in the menus, those no command answers are not.
void TestMainWindow::entriesWithAWindowAreListed_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("listed");
    QTest::newRow("cableway types") << "mnuCablewayType" << true;
    QTest::newRow("segment batch") << "mnuSegmentBatch" << true;
    QTest::newRow("Revit export") << "mnuExportRevit" << true;
    QTest::newRow("cableway type usage") << "mnuCablewayTypeUsage" << true;
    QTest::newRow("cableway list report") << "mnuCablewayListReport" << true;
}

// The action is looked up by object name, which finds hidden ones too, so a missing entry and a
// hidden one fail at different checks. isVisible is the action's own flag and does not need its
// menu to be open.
void TestMainWindow::entriesWithAWindowAreListed()
{
    QFETCH(QString, entry);
    QFETCH(bool, listed);
    TShellFixture fixture;
    TWindowUnderTest under(fixture);
    TQuillonMain &window = *under.window;
    window.show();
    QTRY_VERIFY(window.StartupFinished());
    QAction *action = window.findChild<QAction *>(entry);
    QVERIFY(action);
    QCOMPARE(action->isVisible(), listed);
}

// Runs the tests with the given arguments and returns QTest's result, which is 0 when nothing
// failed. The tests create widgets, so the caller must have made the QApplication first.
int RunMainWindowTests(int argc, char **argv)
{
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_mainwindow.moc"
