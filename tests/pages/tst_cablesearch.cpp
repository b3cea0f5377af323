// Guards the cable page's search list on both engines: the LIKE rule (prefix in any letter
// case, a typed "%" as the wildcard, "_" and "\" and quotes as themselves), the exact rule of
// jumps ("=", so "W_1" never finds "WA1"), the segregation and status filters alone and
// combined, key lists of any length, "Count : n" with the main window's actions, the delayed
// load, a database that goes away, and the column layout kept over a restart.
#include "CableListModel.h"
#include "DbCableTagTable.h"
#include "IniFile.h"
#include "PagesFixture.h"
#include "QvxSQLQuery.h"
#include "StringUtils.h"
#include "TestClassRegistry.h"
#include "VirtualTreeUtil.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

namespace {
// Cables besides the demonstration's 24 (W-101..W-108 CTRL/ROU, W-201..W-216 LV/CR).
const struct { const char *name, *segregation, *status; } kExtraCables[] = {
    {"W_1", "IS", "CR"},          {"WA1", "IS", "REL"},       {"wa1-low", "LV", "REL"},
    {"O'Brien-01", "IS", "CR"},   {"\xc3\x96lpumpe_1", "LV", "CR"}, {"50%_LOAD", "LV", "CR"},
    {"BACK\\SLASH-1", "IS", "CR"},
};

// The values are bound as parameters, so a name such as O'Brien-01 or BACK\SLASH-1 goes into the
// table unchanged on both engines. The statement names three columns and leaves the rest to the
// database.
void AddCable(TDbObj &aDb, const QString &aName, const QString &aSegregation, const QString &aStatus)
{
    TQvxSQLQuery query(aDb.SDACCon());
    query.setSql(QStringLiteral("INSERT INTO CABLE (CABLE_NAME, SEGREGATION_CODE, CABLE_STATUS) VALUES (:N, :S, :T)"));
    query.setStringParam(QStringLiteral("N"), aName);
    query.setStringParam(QStringLiteral("S"), aSegregation);
    query.setStringParam(QStringLiteral("T"), aStatus);
    query.exec();
}

// Needs a logon first, because the rows go in through GlobalData->Db, and has to run before the
// search that should find them. With the demonstration's 24 cables the table then holds 31.
void AddExtraCables()
{
    // Names are decoded as UTF-8 because one of them has a two-byte letter; the codes are plain
    // ASCII, for which Latin-1 is enough.
    for (const auto &cable : kExtraCables)
        AddCable(*GlobalData->Db, QString::fromUtf8(cable.name), QString::fromLatin1(cable.segregation),
                 QString::fromLatin1(cable.status));
}

// The names in list order, checked to be in natural order.
QStringList ListedNames(const TfrmCable &aPage)
{
    QStringList names;
    const TCableListModel &model = *aPage.Cables();
    for (int row = 0; row < model.rowCount(); ++row)
        names << model.Row(row).CableName;
    // Neighbours are compared, so an empty or one-row list needs no check, and names that compare
    // as equal pass. A pair out of order is written to the log as a warning; the names are
    // returned as listed.
    for (int i = 1; i < names.size(); ++i)
        if (CompareNatural(names.at(i - 1), names.at(i)) > 0)
            qWarning("not in name order: %s before %s", qPrintable(names.at(i - 1)), qPrintable(names.at(i)));
    return names;
}

// Sorts by character code, not in the list's natural order. That is enough where both sides of a
// comparison go through it: the comparison then asks which names are listed, not where. The
// argument is a copy, so the caller's list keeps its order.
QStringList Sorted(QStringList aNames)
{
    aNames.sort();
    return aNames;
}

// setText() replaces what an earlier search left in the box. The key click has been handled when
// it returns, so callers read list and count at once; the load of the selected row comes later and
// needs WaitForLoad().
void TypeAndSearch(TfrmCable &aPage, const QString &aText)
{
    aPage.CablesSearchEd->setText(aText);
    QTest::keyClick(aPage.CablesSearchEd, Qt::Key_Return);
}

// Waits for the delayed load of the selected row; false when no cable came.
bool WaitForLoad(TfrmCable &aPage)
{
    // The spy may be created after the search has started the delay: the load hangs on a timer,
    // which fires once wait() runs the event loop. The limit of 3000 ms leaves ample room over the
    // timer's 175 ms.
    QSignalSpy loaded(&aPage, &TfrmCable::cableLoaded);
    return loaded.wait(3000);
}
} // namespace

// Each test makes its own TLoggedOnMain for each data row. The expected counts rely on a fresh set
// of cables: 31 is 24 plus one set of extras, so rows left over from an earlier test would break
// them.
class TestCableSearch : public QObject
{
    Q_OBJECT
private slots:
    void likeRuleLists_data();
    void likeRuleLists();
    void jumpListsOnlyTheName_data();
    void jumpListsOnlyTheName();
    void filtersNarrowTheList_data();
    void filtersNarrowTheList();
    void keyListsOfAnyLength_data();
    void keyListsOfAnyLength();
    void countAndActionsFollowTheUser_data();
    void countAndActionsFollowTheUser();
    void arrowKeysLoadOnlyTheRestingRow();
    void databaseGoneGivesAMessageAndAnEmptyList();
    void columnLayoutSurvivesARestart();
    void segregationColumnSortsBySortOrder();
    void activatingAgainKeepsListAndChoices();
};

void TestCableSearch::likeRuleLists_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("expected");
    // The extra names are repeated by hand from kExtraCables. A cable added there has to be added
    // here too, and the totals in filtersNarrowTheList() have to be raised with it.
    const QStringList all = DemoCableNames()
        + QStringList{"W_1", "WA1", "wa1-low", "O'Brien-01", QString::fromUtf8("\xc3\x96lpumpe_1"), "50%_LOAD",
                      "BACK\\SLASH-1"};
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        // The reference return type must be spelled out: a deduced type would drop the reference,
        // and a QTestData cannot be copied. The caller streams the row's values into the returned
        // object.
        const auto row = [&](const char *aCase) -> QTestData & { return EngineRow(engine, aCase); };
        row("lower-case prefix") << "w-1" << Range("W-10", 1, 8);
        // The wildcard stands for text of differing length and kind, so W-101 and O'Brien-01 are
        // both found. W-210 stays out, as it contains 10 but not 01.
        row("suffix after %") << "%01" << QStringList{"W-101", "W-201", "O'Brien-01"};
        // In a plain LIKE the underscore matches one character of whatever kind. "W_1" as a prefix
        // would then also list WA1, wa1-low and W-101 to W-108, eleven names instead of one.
        row("underscore is itself") << "W_1" << QStringList{"W_1"};
        row("prefix in any case") << "wA1" << QStringList{"WA1", "wa1-low"};
        row("quote") << "o'brien" << QStringList{"O'Brien-01"};
        row("typed % is the wildcard") << "50%" << QStringList{"50%_LOAD"};
        // This row can behave differently per engine: PostgreSQL's LIKE takes the backslash as its
        // escape character by default, SQLite's has no escape character unless the statement names
        // one.
        row("backslash is itself") << "back\\" << QStringList{"BACK\\SLASH-1"};
        // The two-byte letter is the same capital in the typed and the stored name; the case
        // differs in the ASCII letters after it. The hex escape ends before L because L is no hex
        // digit; a letter from A to F there would be read as part of it.
        row("non-ASCII letter") << QString::fromUtf8("\xc3\x96LPUMPE") << QStringList{QString::fromUtf8("\xc3\x96lpumpe_1")};
        // The quotes have to stay part of the name looked for. No cable is called that, so the
        // list is empty; if the OR took effect as a condition, it would list the whole table.
        row("injection is text") << "x' OR '1'='1" << QStringList{};
        row("blanks around are trimmed") << "  w-10  " << Range("W-10", 1, 8);
        row("empty lists all") << "" << all;
    }
}

void TestCableSearch::likeRuleLists()
{
    QFETCH(QString, engine);
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    AddExtraCables();
    TypeAndSearch(main.cables(), text);
    QCOMPARE(Sorted(ListedNames(main.cables())), Sorted(expected));
    QCOMPARE(main.cables().CountText(), QStringLiteral("Count : %1").arg(expected.size()));
    // An empty message list is checked because a failed search also shows "Count : 0". Without
    // this, the row that expects no names would pass on a database error.
    QVERIFY2(main.fixture.ui->messages.isEmpty(), qPrintable(main.fixture.ui->messages.join(QLatin1Char('|'))));
}

void TestCableSearch::jumpListsOnlyTheName_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("expected");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        const auto row = [&](const char *aCase) -> QTestData & { return EngineRow(engine, aCase); };
        row("W_1 is not WA1") << "W_1" << QStringList{"W_1"};
        row("WA1 is not W_1 or wa1-low") << "WA1" << QStringList{"WA1"};
        row("any letter case") << "w-101" << QStringList{"W-101"};
        // "W-10" is the prefix of eight names and equal to none. The same text typed into the
        // search box lists W-101 to W-108, which shows the two rules apart.
        row("no prefix match") << "W-10" << QStringList{};
        row("% is a letter") << "50%_LOAD" << QStringList{"50%_LOAD"};
        // As a search text "%01" finds three cables; as a jump it is a name that no cable has.
        row("% finds no other") << "%01" << QStringList{};
        row("unknown name") << "NO-SUCH" << QStringList{};
    }
}

void TestCableSearch::jumpListsOnlyTheName()
{
    QFETCH(QString, engine);
    QFETCH(QString, name);
    QFETCH(QStringList, expected);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    AddExtraCables();
    main.window().JumpToNode(QStringLiteral("N-1"));   // the jump brings the cables back to the front
    main.window().JumpToCableProc(name);
    QCOMPARE(main.window().ActivePage(), &main.cables());
    QCOMPARE(ListedNames(main.cables()), expected);
    // The box shows the name as it was passed to the jump, for example "w-101", although the cable
    // found is stored as "W-101".
    QCOMPARE(main.cables().CablesSearchEd->text(), name);
    // With no row in the list there is nothing to load, so waiting for cableLoaded would run into
    // the time limit. The case ends once it is clear that no object is shown and Edit is off.
    if (expected.isEmpty()) {
        QVERIFY(!main.cables().IsObjectShown());
        QVERIFY(!main.window().acEdit->isEnabled());
        return;
    }
    // A jump loads its cable with the same delay as a search, so CurrentCable() is read after the
    // signal.
    QVERIFY(WaitForLoad(main.cables()));
    QCOMPARE(main.cables().CurrentCable()->CABLE_NAME, expected.first());
}

void TestCableSearch::filtersNarrowTheList_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("segregation");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("expected");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        const auto row = [&](const char *aCase) -> QTestData & { return EngineRow(engine, aCase); };
        row("segregation alone") << "" << "CTRL" << "" << Range("W-10", 1, 8);
        row("status alone") << "" << "" << "REL" << QStringList{"WA1", "wa1-low"};
        row("segregation and status") << "" << "IS" << "REL" << QStringList{"WA1"};
        // The IS cables are W_1, WA1, O'Brien-01 and BACK\SLASH-1; the prefix "w" leaves the first
        // two. An empty status sets no condition.
        row("name and segregation") << "w" << "IS" << "" << QStringList{"W_1", "WA1"};
        row("all three") << "w" << "LV" << "REL" << QStringList{"wa1-low"};
        // Both codes are in use, LV with CR and REL, ROU with CTRL, but no cable has the pair. The
        // empty list shows that the conditions are joined by "and".
        row("nothing meets both") << "" << "LV" << "ROU" << QStringList{};
    }
}

void TestCableSearch::filtersNarrowTheList()
{
    QFETCH(QString, engine);
    QFETCH(QString, name);
    QFETCH(QString, segregation);
    QFETCH(QString, status);
    QFETCH(QStringList, expected);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    AddExtraCables();
    TfrmCable &page = main.cables();
    // findData() looks up the item by its code, not by its caption, and an empty code selects the
    // empty first item. A code missing from the box gives -1, which would quietly leave the filter
    // without a choice; the check two lines down catches that.
    page.cbSegregation->setCurrentIndex(page.cbSegregation->findData(segregation));
    page.cbCableStatus->setCurrentIndex(page.cbCableStatus->findData(status));
    QVERIFY(page.cbSegregation->currentIndex() >= 0 && page.cbCableStatus->currentIndex() >= 0);
    TypeAndSearch(page, name);
    QCOMPARE(Sorted(ListedNames(page)), Sorted(expected));
    // The empty first items remove the conditions again.
    page.cbSegregation->setCurrentIndex(0);
    page.cbCableStatus->setCurrentIndex(0);
    // Return in a filter box starts the search as well. The search text is left alone, so the name
    // condition still applies to the next count.
    QTest::keyClick(page.cbCableStatus, Qt::Key_Return);
    // Without a name there are 24 + 7 = 31 cables. With "w" there are the 24 demonstration cables
    // plus W_1, WA1 and wa1-low, which makes 27.
    QCOMPARE(page.Cables()->rowCount(), name.isEmpty() ? 31 : 27);
}

void TestCableSearch::keyListsOfAnyLength_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<int>("keys");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        EngineRow(engine, "empty pick lists nothing") << 0;
        EngineRow(engine, "three keys") << 3;
        EngineRow(engine, "40000 keys") << 40000;
        // 70000 keys are more than the 65535 parameters one PostgreSQL statement can carry, so a
        // single statement with one bound parameter per key would fail here.
        EngineRow(engine, "70000 keys") << 70000;
    }
}

void TestCableSearch::keyListsOfAnyLength()
{
    QFETCH(QString, engine);
    QFETCH(int, keys);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    TfrmCable &page = main.cables();
    // The picked keys: every third demonstration cable, then keys no cable has.
    QList<int> pick;
    // The first eight keys are 1, 4, 7, 10, 13, 16, 19 and 22; from i = 8 on they run 1008, 1009
    // and so on, well above the 24 cables. No key occurs twice, so the expected list has no room
    // for doubles.
    for (int i = 0; i < keys; ++i)
        pick << (i < 8 ? 1 + 3 * i : 1000 + i);
    // The other filters do not count for a pick.
    page.CablesSearchEd->setText(QStringLiteral("NO-SUCH"));
    // The callback stands in for the user's choice: it fills the keys in place and answers 1, also
    // when there are none. An empty pick must therefore list nothing, rather than be taken for "no
    // filter" and list the whole table.
    page.SetPickCables([&](QList<int> &aKeys) {
        aKeys = pick;
        return 1;
    });
    page.AdvGlowButtonFilter->click();
    // Keys 1 to 8 are W-101 to W-108 and 9 to 24 are W-201 to W-216. So 1, 4, 7 give W-101, W-104,
    // W-107, and key 10 gives W-202. Names are compared unsorted, which checks their order too.
    const QStringList expected = keys == 0 ? QStringList{}
                                 : keys == 3 ? QStringList{"W-101", "W-104", "W-107"}
                                             : QStringList{"W-101", "W-104", "W-107", "W-202", "W-205", "W-208",
                                                           "W-211", "W-214"};
    QCOMPARE(ListedNames(page), expected);
    QCOMPARE(page.CountText(), QStringLiteral("Count : %1").arg(expected.size()));
    QVERIFY2(main.fixture.ui->messages.isEmpty(), qPrintable(main.fixture.ui->messages.join(QLatin1Char('|'))));
    if (keys == 0)
        QVERIFY(!page.IsObjectShown() && !main.window().acRefresh->isEnabled());
}

void TestCableSearch::countAndActionsFollowTheUser_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("permissions");
    QTest::addColumn<bool>("editing");   // Edit, New, Copy, Delete for the user
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        EngineRow(engine, "normal user") << "NA" << true;
        EngineRow(engine, "read-only user") << "" << false;
    }
}

void TestCableSearch::countAndActionsFollowTheUser()
{
    QFETCH(QString, engine);
    QFETCH(QString, permissions);
    QFETCH(bool, editing);
    // Without fonts Qt draws boxes for letters and the captions have no usable width, so the test
    // stops here instead of saving a useless picture.
    QVERIFY2(!QFontDatabase::families().isEmpty(), "no fonts: the screenshot would show boxes");
    TLoggedOnMain main(engine, permissions);
    QVERIFY(main.ok());
    TQuillonMain &window = main.window();
    // The window leaves a maximized or full-screen state before it is resized; otherwise the size
    // asked for might not hold.
    window.setWindowState(Qt::WindowNoState);
    window.resize(1100, 860);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    TfrmCable &page = main.cables();

    TypeAndSearch(page, QStringLiteral("w-2"));
    QCOMPARE(page.CountText(), QStringLiteral("Count : 16"));
    // The search selects its first row, here W-201, and loads it after the delay. The actions are
    // checked after that, since Edit, Copy, Delete and Refresh depend on a shown cable.
    QVERIFY(WaitForLoad(page));
    QCOMPARE(page.CurrentCable()->CABLE_NAME, QStringLiteral("W-201"));
    QCOMPARE(window.acEdit->isEnabled(), editing);
    // "New" waits for the page's new-item dialog.
    QCOMPARE(window.acNew->isEnabled(), editing && page.OffersNew());
    QCOMPARE(window.acCopy->isEnabled(), editing);
    QCOMPARE(window.acDelete->isEnabled(), editing);
    QVERIFY(window.acRefresh->isEnabled());
    // The engine and the kind of user are part of the file name, so the four data rows do not
    // overwrite each other's picture. /tmp has to be writable, as a failed save fails the test.
    QVERIFY(window.grab().save(QStringLiteral("/tmp/quillon-cable-search-%1-%2.png")
                                   .arg(engine, editing ? QStringLiteral("normal") : QStringLiteral("readonly"))));
    if (editing) {
        window.acEdit->trigger();
        // While editing, neither the box nor the list may lead to another cable, which would drop
        // the values being edited.
        QVERIFY(page.EditMode() && !page.CablesSearchEd->isEnabled() && !page.ListView()->isEnabled());
        QVERIFY(window.grab().save(QStringLiteral("/tmp/quillon-cable-edit-%1.png").arg(engine)));
        page.CancelButton()->click();
        QVERIFY(!page.EditMode() && page.CablesSearchEd->isEnabled());
        QVERIFY(window.acEdit->isEnabled());
    }

    TypeAndSearch(page, QStringLiteral("NO-SUCH"));
    QCOMPARE(page.CountText(), QStringLiteral("Count : 0"));
    QVERIFY(!page.IsObjectShown());
    // Refresh is among these although a read-only user has it too: without a shown object there is
    // nothing to refresh. New is checked apart, as it needs the right but no object.
    for (QAction *action : {window.acEdit, window.acCopy, window.acDelete, window.acRefresh})
        QVERIFY2(!action->isEnabled(), qPrintable(action->objectName()));
    QCOMPARE(window.acNew->isEnabled(), editing && page.OffersNew());
}

void TestCableSearch::arrowKeysLoadOnlyTheRestingRow()
{
    TLoggedOnMain main(kSQLiteEngine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    for (int i = 1; i <= 60; ++i)
        AddCable(*GlobalData->Db, QStringLiteral("K-%1").arg(i, 3, 10, QLatin1Char('0')), QStringLiteral("LV"),
                 QStringLiteral("CR"));
    TfrmCable &page = main.cables();
    TypeAndSearch(page, QStringLiteral("K-"));
    QCOMPARE(page.CountText(), QStringLiteral("Count : 60"));
    // The load of K-001 has to be over before the second spy is created, or it would be counted as
    // one of the arrow keys' loads.
    QVERIFY(WaitForLoad(page));
    QCOMPARE(page.CurrentCable()->CABLE_NAME, QStringLiteral("K-001"));
    QCOMPARE(page.LoadCableDataTimer->interval(), 175);

    QSignalSpy loads(&page, &TfrmCable::cableLoaded);
    // Fifty steps down from K-001 end on K-051. The timer has to be running after each step,
    // because each newly selected row is owed a load until the next one replaces it.
    for (int i = 0; i < 50; ++i) {
        QTest::keyClick(page.ListView(), Qt::Key_Down);
        QVERIFY(page.LoadCableDataTimer->isActive());
    }
    QCOMPARE(loads.count(), 0);
    QCOMPARE(page.CurrentCable()->CABLE_NAME, QStringLiteral("K-001"));
    QVERIFY(loads.wait(3000));
    // wait() returns at the first signal, so the count alone could be too early. Together with the
    // stopped timer it shows that the 49 rows passed on the way were not loaded and will not be.
    QCOMPARE(loads.count(), 1);
    QVERIFY(!page.LoadCableDataTimer->isActive());   // nothing more is pending
    QCOMPARE(page.CurrentCable()->CABLE_NAME, QStringLiteral("K-051"));
}

void TestCableSearch::databaseGoneGivesAMessageAndAnEmptyList()
{
    // Runs on PostgreSQL alone: SQLite works inside the program and has no server session that
    // could be ended.
    TLoggedOnMain main(kPostgresEngine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    TfrmCable &page = main.cables();
    TypeAndSearch(page, QStringLiteral("w-1"));
    QCOMPARE(page.CountText(), QStringLiteral("Count : 8"));
    // The server ends the program's session, as a restart or a network failure would.
    const QString database = main.link.Database();
    // The statement runs on another connection than the program's and leaves out its own pid, else
    // it would end itself. The condition on datname spares sessions in other databases of the same
    // server.
    main.fixture.runOn(main.link, [&](TDbObj &aDb) {
        TQvxSQLQuery query(aDb.SDACCon());
        query.setSql(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                    "WHERE datname = :DB AND pid <> pg_backend_pid()"));
        query.setStringParam(QStringLiteral("DB"), database);
        query.open();
    });
    // The program learns of the lost session when it next uses it. The eight rows of the first
    // search must then go, so that the old list is not taken for the result of the new text.
    TypeAndSearch(page, QStringLiteral("w-2"));
    QCOMPARE(page.CountText(), QStringLiteral("Count : 0"));
    QCOMPARE(page.Cables()->rowCount(), 0);
    QVERIFY(!page.IsObjectShown());
    QCOMPARE(main.fixture.ui->messages.size(), 1);
    // The test fixes the start of the message; the text after the colon comes with the failure and
    // is left open.
    QVERIFY2(main.fixture.ui->messages.first().startsWith(QStringLiteral("The cables could not be searched: ")),
             qPrintable(main.fixture.ui->messages.first()));
    QVERIFY(!main.window().acEdit->isEnabled());
}

void TestCableSearch::columnLayoutSurvivesARestart()
{
    TLoggedOnMain main(kSQLiteEngine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    QHeaderView *header = main.cables().ListView()->header();
    QCOMPARE(header->sectionSize(TCableListModel::colName), 100);
    header->resizeSection(TCableListModel::colDescription, 222);
    // moveSection() works with visual positions, so the column's present position is looked up
    // first. The logical number colType keeps naming the same column after the move, as the check
    // after the restart relies on.
    header->moveSection(header->visualIndex(TCableListModel::colType), 0);
    header->hideSection(TCableListModel::colStatus);
    main.open();   // the old window goes, the new one reads the layout back
    // The header belonged to the old window, so the pointer has to be fetched again after open().
    header = main.cables().ListView()->header();
    QCOMPARE(header->sectionSize(TCableListModel::colDescription), 222);
    QCOMPARE(header->visualIndex(TCableListModel::colType), 0);
    QVERIFY(header->isSectionHidden(TCableListModel::colStatus));
    TIniFile layouts(GlobalData->HomeDir + QStringLiteral("GridColumns.ini"));
    // Reads the file itself, where the description's width is kept under Col1. A missing entry
    // gives the default 0 and fails the comparison.
    QCOMPARE(layouts.readInteger(QStringLiteral("CableGrid-ColumnWidth"), QStringLiteral("Col1"), 0), 222);
}

void TestCableSearch::segregationColumnSortsBySortOrder()
{
    TLoggedOnMain main(kSQLiteEngine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    AddExtraCables();
    AddCable(*GlobalData->Db, QStringLiteral("U-1"), QStringLiteral("ZZ"), QStringLiteral("CR"));   // no such segregation
    AddCable(*GlobalData->Db, QStringLiteral("U-2"), QString(), QStringLiteral("CR"));
    TfrmCable &page = main.cables();
    TypeAndSearch(page, QString());
    TVirtualTreeUtil::HeaderClick(page.ListView(), TCableListModel::colSegregation);
    QStringList runs;   // the segregation codes in list order, each run once
    // A code is added when it differs from the last one, so LV, LV, CTRL becomes LV, CTRL. If the
    // cables of one segregation were not together, its code would appear twice and the comparison
    // would fail.
    for (int row = 0; row < page.Cables()->rowCount(); ++row)
        if (runs.isEmpty() || runs.last() != page.Cables()->Row(row).SegregationCode)
            runs << page.Cables()->Row(row).SegregationCode;
    // LV, CTRL and IS by their sort order 1, 2, 3; codes without a segregation last, by code.
    QCOMPARE(runs, (QStringList{"LV", "CTRL", "IS", "", "ZZ"}));
    // A second click on the same column turns the order round, so the code that came last is now
    // in the first row.
    TVirtualTreeUtil::HeaderClick(page.ListView(), TCableListModel::colSegregation);
    QCOMPARE(page.Cables()->Row(0).SegregationCode, QStringLiteral("ZZ"));
}

void TestCableSearch::activatingAgainKeepsListAndChoices()
{
    TLoggedOnMain main(kSQLiteEngine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    TfrmCable &page = main.cables();
    page.cbSegregation->setCurrentIndex(page.cbSegregation->findData(QStringLiteral("CTRL")));
    TypeAndSearch(page, QStringLiteral("w"));
    QCOMPARE(page.CountText(), QStringLiteral("Count : 8"));
    main.window().acNodes->trigger();
    main.window().acCables->trigger();   // Init has run: nothing is reloaded or cleared
    QCOMPARE(page.CountText(), QStringLiteral("Count : 8"));
    QCOMPARE(page.cbSegregation->currentData().toString(), QStringLiteral("CTRL"));
    // Lists reloaded elsewhere keep their choice when asked to, else start again empty.
    main.window().LoadCodeTablesData(true);
    QCOMPARE(page.cbSegregation->currentData().toString(), QStringLiteral("CTRL"));
    QCOMPARE(page.cbSegregation->itemText(1), QStringLiteral("LV  Low voltage power"));   // by sort order
    QCOMPARE(page.cbCableStatus->itemText(1), QStringLiteral("CR Created"));
    main.window().LoadCodeTablesData(false);
    // Index 0 is the empty item, so after this reload the filter sets no condition.
    QCOMPARE(page.cbSegregation->currentIndex(), 0);
}

#include "tst_cablesearch.moc"
// The static keeps the name local to this file, so other test files can use the same name for
// theirs.
static TTestRegistration<TestCableSearch> registration;
