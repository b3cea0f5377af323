// Walks the whole main menu and tool bar on the demo project for each user level of both
// editions: exactly the entries the level may not use are disabled, and every enabled entry that
// is shown does something a person can see (a window, a message, a document, another page) when
// it is chosen.
#include "DBUtils.h"
#include "DbUnit.h"
#include "DesktopOpener.h"
#include "ExcelIOdb.h"
#include "LogonFixture.h"
#include "MainWindowOnProject.h"
#include "ObjectPage.h"
#include "TestClassRegistry.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

namespace {

// Entries whose work leaves the program or this window: they are checked by their own tests.
const QStringList kLeftOut = {
    "acExit",            // closes the window under test
    "acHomePage",        // starts the desktop's browser
    "acCheckForUpdates", // starts the separate update agent
    "acFileOpen",        // the project picker of this fixture answers "none"
};

// Off for every user on the cables page with no cable shown, in a folder with no documents:
// the other pages' reports, the entries that need a shown cable, and the entries never shown.
const QStringList kOffOnTheFirstPage = {
    "acCopy", "acDelete", "acEdit", "acRefresh", "acShowInfo", "acShowManual", "acShowSqlManual",
    "actShowGetStarted", "mnuAttachedToNodes", "mnuAttachedToSegments", "mnuCableCode", "mnuCablesFromTo",
    "mnuCablesOnCableway", "mnuCablewaySearchList", "mnuCablewayTypeUsage", "mnuDrumSearchList",
    "mnuEquSearchList", "mnuNodeSearchList", "mnuRefreshCodeTables", "mnuSegmentLoad", "mnuSingleDrum",
    "mnuTagCategory", "mnuTermrowConnections"};

// Every entry of the menu bar and the tool bar, menus first, in the order they are shown.
QList<QAction *> allEntries(QMainWindow &aWindow)
{
    QList<QAction *> entries;
    std::function<void(const QList<QAction *> &)> walk = [&](const QList<QAction *> &aActions) {
        for (QAction *action : aActions) {
            if (action->isSeparator())
                continue;
            if (action->menu())
                walk(action->menu()->actions());
            else if (!entries.contains(action))
                entries << action;
        }
    };
    walk(aWindow.menuBar()->actions());
    for (QToolBar *bar : aWindow.findChildren<QToolBar *>())
        walk(bar->actions());
    return entries;
}

// What a person would have seen after choosing an entry: the windows it opened (noted and
// closed again by a timer), the documents handed to the desktop, and the messages shown.
class TWatch
{
public:
    TWatch(QWidget &aMain, TRecordingUserInterface &aUi) : FMain(aMain), FUi(aUi)
    {
        TExcelExporter::SetDocumentOpener([this](const QString &) { ++FDocuments; });
        SetUrlOpener([this](const QUrl &) {
            ++FDocuments;
            return true;
        });
        QObject::connect(&FCloser, &QTimer::timeout, [this] {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top != &FMain && top->isVisible() && top->isWindow() && !qobject_cast<QMenu *>(top)) {
                    FWindows << QString::fromLatin1(top->metaObject()->className());
                    top->close();
                }
        });
        FCloser.start(30);
    }
    ~TWatch()
    {
        FCloser.stop();
        TExcelExporter::SetDocumentOpener({});
        SetUrlOpener({});
    }
    void clear()
    {
        FWindows.clear();
        FDocuments = 0;
        FUi.messages.clear();
    }
    bool sawWindow() const { return !FWindows.isEmpty(); }
    bool sawSomething() const { return !FWindows.isEmpty() || FDocuments > 0 || !FUi.messages.isEmpty(); }
    QStringList messages() const { return FUi.messages; }

private:
    QWidget &FMain;
    TRecordingUserInterface &FUi;
    QTimer FCloser;
    QStringList FWindows;
    int FDocuments = 0;
};

// The first object of each page that has something to report on: a routed cable, equipment,
// a routed cableway, a connected node, a drum.
QString firstReportableObject(TPageKind aPage)
{
    static const QMap<TPageKind, QString> queries = {
        {TPageKind::Cables, "SELECT MIN(CABLE_NAME) FROM QVX_CABLE_ROUTE"},
        {TPageKind::Equipment,
         "SELECT MIN(TAG_NO) FROM TAG WHERE TAG_CATEGORY <> 'CABLE'"},
        {TPageKind::Cableways, "SELECT MIN(NCO_NAME) FROM QVX_CABLE_ROUTE"},
        {TPageKind::Nodes, "SELECT MIN(N.NODE_NO) FROM NODE N JOIN NODE_CONNECTION C ON C.NCO_FROM_NODE_SEQ_NO = N.NODE_SEQ_NO"},
        {TPageKind::Drums, "SELECT MIN(DRUM_NAME) FROM DRUM"},
    };
    return TDBUtils::GetString(GlobalData->Db->SDACCon(), queries.value(aPage));
}

} // namespace

class TestMenuWalk : public QObject
{
    Q_OBJECT
private slots:
    void everyEnabledEntryDoesSomething_data();
    void everyEnabledEntryDoesSomething();
    void pageEntriesActOnTheShownObject_data();
    void pageEntriesActOnTheShownObject();
    void commandsRefuseOutsideTheirState_data();
    void commandsRefuseOutsideTheirState();
};

void TestMenuWalk::everyEnabledEntryDoesSomething_data()
{
    QTest::addColumn<QString>("rights");
    QTest::addColumn<TEdition>("edition");
    QTest::addColumn<QStringList>("disabled");
    // The Revit import writes through the import wizard, so it asks that wizard's right.
    const QStringList adminOnly = {"mnuGenerateImportSheet", "mnuImportFromSheet", "mnuImportPlandor",
                                   "mnuImportGaugera", "mnuImportRevit", "mnuUsers", "mnuCopyDatabase"};
    const QStringList lengthsAndDrums = {"mnuImportCableLength", "mnuImportDrumData"};
    QTest::newRow("administrator") << "FA" << TEdition::Normal << QStringList{};
    QTest::newRow("normal") << "NA" << TEdition::Normal << adminOnly;
    const QStringList noChanges = adminOnly + lengthsAndDrums + QStringList{"acNew"};
    QTest::newRow("read only") << "" << TEdition::Normal << noChanges;
    // The service edition leaves a user with normal rights service rights only: no New, and
    // the two imports only where the project allows service changes.
    QTest::newRow("service, edit mode") << "NA" << TEdition::ServiceEdit << adminOnly + QStringList{"acNew"};
    QTest::newRow("service, no edit mode") << "NA" << TEdition::Service << noChanges;
    QTest::newRow("service administrator") << "FA" << TEdition::Service << noChanges;
    QTest::newRow("service read only") << "" << TEdition::ServiceEdit << noChanges;
}

void TestMenuWalk::everyEnabledEntryDoesSomething()
{
    QFETCH(QString, rights);
    QFETCH(TEdition, edition);
    QFETCH(QStringList, disabled);
    TLogonFixture fixture;
    TMainWindowOnProject main(fixture, kSQLiteEngine, rights, edition);
    QCOMPARE(GlobalData->IsService(), edition != TEdition::Normal);
    main.window->show();
    TWatch watch(*main.window, *fixture.ui);

    if (rights == QLatin1String("FA") && edition == TEdition::Normal) {
        // Each menu as a person sees it, for looking at.
        QDir().mkpath(QStringLiteral("/tmp/quillon-menus"));
        for (QAction *top : main.window->menuBar()->actions()) {
            QMenu *menu = top->menu();
            if (!menu)
                continue;
            menu->popup(main.window->mapToGlobal(QPoint(0, 0)));
            QTest::qWait(20);
            QVERIFY(menu->grab().save(QStringLiteral("/tmp/quillon-menus/%1.png").arg(menu->objectName())));
            menu->hide();
        }
        main.window->resize(1280, 860); // a usual desktop size, for looking at
        QVERIFY(main.window->grab().save(QStringLiteral("/tmp/quillon-menus/window.png")));
    }
    QStringList silent, disabledSeen;
    for (QAction *entry : allEntries(*main.window)) {
        const QString name = entry->objectName();
        if (!entry->isEnabled())
            disabledSeen << name;
        if (!entry->isVisible() || !entry->isEnabled() || kLeftOut.contains(name) || name.isEmpty())
            continue;
        watch.clear();
        QWidget *pageBefore = main.window->findChild<QStackedWidget *>()->currentWidget();
        entry->trigger();
        QTest::qWait(120);
        const bool pageChanged = main.window->findChild<QStackedWidget *>()->currentWidget() != pageBefore;
        if (!watch.sawSomething() && !pageChanged && !entry->isCheckable())
            silent << name;
    }
    QStringList expected = kOffOnTheFirstPage + disabled;
    expected.sort();
    disabledSeen.sort();
    QCOMPARE(disabledSeen, expected);
    QVERIFY2(silent.isEmpty(), qPrintable(QStringLiteral("entries that did nothing: ") + silent.join(u' ')));
}

void TestMenuWalk::pageEntriesActOnTheShownObject_data()
{
    QTest::addColumn<TPageKind>("page");
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<TEdition>("edition");
    const QList<std::tuple<const char *, TPageKind, QStringList>> pages = {
        {"cables", TPageKind::Cables,
         {"mnuCableSearchList", "mnuCableStatusReport", "mnuCablePullReport", "mnuCableTermReport", "mnuRouteLoad",
          "mnuCableConnections", "mnuCheckOverload"}},
        {"equipment", TPageKind::Equipment, {"mnuEquSearchList", "mnuCablesFromTo", "mnuTermrowConnections"}},
        {"cableways", TPageKind::Cableways,
         {"mnuCablewaySearchList", "mnuSegmentLoad", "mnuCablewayTypeUsage", "mnuCablesOnCableway"}},
        {"nodes", TPageKind::Nodes, {"mnuNodeSearchList", "mnuAttachedToSegments", "mnuAttachedToNodes"}},
        {"drums", TPageKind::Drums, {"mnuDrumSearchList", "mnuSingleDrum"}},
    };
    for (const auto &[name, page, reports] : pages) {
        QTest::newRow(qPrintable(QStringLiteral("%1, normal edition").arg(QLatin1String(name))))
            << page << reports << TEdition::Normal;
        QTest::newRow(qPrintable(QStringLiteral("%1, service edition").arg(QLatin1String(name))))
            << page << reports << TEdition::ServiceEdit;
    }
}

// With an object shown, the page's own reports and the common actions act on it; in the service
// edition Copy and Delete stay off and Edit works on the cables page only.
void TestMenuWalk::pageEntriesActOnTheShownObject()
{
    QFETCH(TPageKind, page);
    QFETCH(QStringList, reports);
    QFETCH(TEdition, edition);
    TLogonFixture fixture;
    TMainWindowOnProject main(fixture, kSQLiteEngine, QStringLiteral("FA"), edition);
    main.window->show();
    if (page == TPageKind::Drums) // the demo project has none
        fixture.exec(main.link, QStringLiteral("INSERT INTO DRUM (DRUM_NAME, CABLE_TYPE, LENGTH, INSERTED_DATE, "
                                               "INSERTED_BY, UPDATED_DATE, UPDATED_BY) SELECT 'D-WALK', "
                                               "MIN(CABLE_TYPE), 500, '2026-01-05', 'FIX', '2026-01-05', 'FIX' "
                                               "FROM CABLE_TYPE"));
    const QString object = firstReportableObject(page);
    QVERIFY(!object.isEmpty());
    main.window->PageAction(page)->trigger();
    main.window->Page(page)->JumpToObject(object);
    QTRY_VERIFY2(main.entry("acRefresh")->isEnabled(), qPrintable(object));
    const bool service = edition != TEdition::Normal;
    QCOMPARE(main.entry("acCopy")->isEnabled(), !service);
    QCOMPARE(main.entry("acDelete")->isEnabled(), !service);
    QVERIFY(main.entry("acEdit")->isEnabled());

    TWatch watch(*main.window, *fixture.ui);
    QStringList silent;
    for (const QString &name : reports + QStringList{"acExcel"}) {
        QAction *entry = main.entry(name);
        QVERIFY2(entry && entry->isEnabled(), qPrintable(name));
        watch.clear();
        entry->trigger();
        QTest::qWait(120);
        if (!watch.sawSomething())
            silent << name;
    }
    QVERIFY2(silent.isEmpty(), qPrintable(QStringLiteral("entries that did nothing: ") + silent.join(u' ')));

    watch.clear();
    main.entry("acEdit")->trigger();
    const bool mayEdit = !service || page == TPageKind::Cables;
    QCOMPARE(main.entry("acSave")->isEnabled(), mayEdit);
    QCOMPARE(watch.messages(), mayEdit ? QStringList{}
                                       : QStringList{QStringLiteral("The license does not allow changes in data")});
}

void TestMenuWalk::commandsRefuseOutsideTheirState_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<bool>("refused");
    const QList<int> batchKeys = {Qt::Key_F5, Qt::Key_F6, Qt::Key_F7, Qt::Key_F8};
    const QStringList adminOnly = {"mnuUsers", "mnuCopyDatabase", "mnuGenerateImportSheet", "mnuImportFromSheet",
                                   "mnuImportPlandor", "mnuImportGaugera", "mnuImportRevit"};
    QTest::newRow("administrator rights withdrawn") << "NA" << adminOnly << QList<int>{} << true;
    QTest::newRow("all rights withdrawn") << "" << adminOnly + QStringList{"mnuImportCableLength", "mnuImportDrumData"}
                                          << QList<int>{} << true;
    // The menus are off while a page edits, but their entries' keys still reach the window.
    QTest::newRow("browsing") << "browse" << QStringList{} << batchKeys << false;
    QTest::newRow("page edits") << "edit" << QStringList{} << batchKeys << true;
    QTest::newRow("project gone") << "gone"
                                  << QStringList{"mnuCableBatch", "mnuStatistics", "mnuCheckData", "mnuCheckCableRoutes",
                                                 "mnuCableSpec", "mnuExportDXF", "mnuDrumBOQ", "mnuVoltageDrop"}
                                  << batchKeys << true;
}

// Entries shown as usable a moment ago ask again when chosen: after the user's rights were cut,
// while a page edits, or once the project is gone, they open nothing (while browsing, the
// keys open their windows).
void TestMenuWalk::commandsRefuseOutsideTheirState()
{
    QFETCH(QString, state);
    QFETCH(QStringList, entries);
    QFETCH(QList<int>, keys);
    QFETCH(bool, refused);
    TLogonFixture fixture;
    TMainWindowOnProject main(fixture);
    main.window->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.window.get()));
    if (state == QLatin1String("edit") || state == QLatin1String("browse")) {
        main.window->PageAction(TPageKind::Cables)->trigger();
        main.window->Page(TPageKind::Cables)->JumpToObject(firstReportableObject(TPageKind::Cables));
        QTRY_VERIFY(main.entry("acEdit")->isEnabled());
        if (state == QLatin1String("edit")) {
            main.entry("acEdit")->trigger();
            QVERIFY(main.entry("acSave")->isEnabled());
        }
    } else if (state == QLatin1String("gone")) {
        GlobalData->Db->Disconnect();
    } else {
        GlobalData->User->SetUserData(QStringLiteral("ANNA"), QStringLiteral("Anna"), QStringLiteral("PW"), state);
    }
    TWatch watch(*main.window, *fixture.ui);
    QStringList acted;
    for (const QString &name : entries) {
        QVERIFY2(main.entry(name) && main.entry(name)->isEnabled(), qPrintable(name));
        watch.clear();
        main.entry(name)->trigger();
        QTest::qWait(60);
        if (watch.sawWindow())
            acted << name;
    }
    for (int key : keys) {
        watch.clear();
        QApplication::setActiveWindow(main.window.get()); // a closed dialog leaves none active
        QTest::keyClick(main.window.get(), static_cast<Qt::Key>(key));
        QTest::qWait(60);
        if (watch.sawWindow())
            acted << QKeySequence(key).toString();
    }
    if (refused)
        QVERIFY2(acted.isEmpty(), qPrintable(QStringLiteral("acted: ") + acted.join(u' ')));
    else
        QVERIFY2(acted.size() == entries.size() + keys.size(), qPrintable(acted.join(u' ')));
}

static TTestRegistration<TestMenuWalk> registration;
#include "tst_menuwalk.moc"
