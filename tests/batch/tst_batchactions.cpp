// Guards the batch actions besides routing on both engines: unroute resets every status and
// leaves no route row, optimise moves routes into the highest lanes and counts only the cables
// it moved, and delete refuses released cables with their status, removes every row of each
// other cable in every table that refers to cables, and reports a cable whose delete fails
// while the others go.
#include "BatchFixture.h"
#include "Cable_Via.h"
#include "CableBatchActions.h"
#include "CableRouteStore.h"
#include "CableStatus.h"
#include "DbCableTable.h"
#include "DbTypesRoutines.h"
#include "TestClassRegistry.h"

#include <QtTest>

namespace {
// Rows left in any table whose foreign key points at CABLE, for the given cable keys.
int RowsReferringTo(const QSqlDatabase &aCon, const QList<int> &aCables)
{
    // Asks the database's own catalogue which column of which table refers to CABLE, so a table
    // added later is counted without a change here. Each pair of table and column gives one count,
    // and the CABLE rows themselves are added at the end. aCables must not be empty: PostgreSQL
    // rejects an empty IN list.
    QSqlQuery query(aCon);
    // PostgreSQL folds unquoted names to lower case, hence 'cable'; SQLite keeps the name as the
    // schema wrote it, so it is compared in upper case. Only the first column of each PostgreSQL
    // key is taken, conkey[1].
    if (TSqlDialect::forConnection(aCon).isPostgres())
        query.exec(QStringLiteral("SELECT rel.relname, a.attname FROM pg_constraint c JOIN pg_class rel ON rel.oid = c.conrelid "
                                  "JOIN pg_class ref ON ref.oid = c.confrelid JOIN pg_attribute a ON a.attrelid = c.conrelid "
                                  "AND a.attnum = c.conkey[1] WHERE c.contype = 'f' AND ref.relname = 'cable'"));
    else
        query.exec(QStringLiteral("SELECT m.name, p.\"from\" FROM sqlite_master m, pragma_foreign_key_list(m.name) p "
                                  "WHERE m.type = 'table' AND upper(p.\"table\") = 'CABLE'"));
    QStringList keys;
    for (const int cable : aCables)
        keys << QString::number(cable);
    int rows = 0;
    int tables = 0;
    while (query.next()) {
        ++tables;
        rows += IntOf(aCon, QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IN (%3)")
                                .arg(query.value(0).toString(), query.value(1).toString(), keys.join(QLatin1Char(','))));
    }
    // A failed or empty catalogue query would leave the referring tables out of the count and let
    // a check for no rows left pass without proof, so the run is stopped.
    if (tables < 3)
        qFatal("the catalogue names too few tables that refer to cables");
    return rows + IntOf(aCon, QStringLiteral("SELECT count(*) FROM CABLE WHERE CABLE_SEQ_NO IN (%1)").arg(keys.join(QLatin1Char(','))));
}

int AddAnyMethodCable(TRoutingUiFixture &aProject, const QString &aName, int aFrom, int aTo)
{
    const int key = AddCable(aProject.con(), aName, QStringLiteral("CT10"), QStringLiteral("LV"), aFrom, aTo);
    RunSql(aProject.con(), QStringLiteral("UPDATE CABLE SET INSTALLATION_REFERENCE_METHOD = -1 WHERE CABLE_SEQ_NO = %1").arg(key));
    return key;
}
} // namespace

// Each test builds its own project per engine, so no test sees another's cables. The _data slots
// must supply the engine column, which QFETCH reads.
class TestBatchActions : public QObject
{
    Q_OBJECT
private slots:
    void unrouteResetsEveryStatus_data() { AddEngineRows(); }
    void unrouteResetsEveryStatus();
    void optimiseCountsMovedCables_data() { AddEngineRows(); }
    void optimiseCountsMovedCables();
    void deleteRemovesEveryRowAndRefusesReleased_data() { AddEngineRows(); }
    void deleteRemovesEveryRowAndRefusesReleased();
};

void TestBatchActions::unrouteResetsEveryStatus()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TNetwork n = BuildNetwork(project.con());
    const int routed = AddAnyMethodCable(project, QStringLiteral("U-routed"), n.A, n.C);
    const int released = AddAnyMethodCable(project, QStringLiteral("U-released"), n.A, n.C);
    AddAnyMethodCable(project, QStringLiteral("U-new"), n.A, n.C);
    // U-new stays without a route, to show that unrouting such a cable counts as done too.
    for (const int cable : {routed, released})
        TCableRouteStore::StoreRoute(project.db(), cable, {n.S3, n.S5}, false);
    // Zero means that no cable was refused the new status.
    QCOMPARE(project.db().Table<TDbCableTable>().UpdateStatus(released, csREL, false), 0);
    QCOMPARE(project.status(released), QStringLiteral("REL"));

    const auto results = TCableBatchActions::Unroute(project.db(), BatchOf(project, {QStringLiteral("U-routed"), QStringLiteral("U-released"), QStringLiteral("U-new")}));
    QCOMPARE(CountDone(results), 3);
    QCOMPARE(CountFailed(results), 0);
    for (const QString &name : {QStringLiteral("U-routed"), QStringLiteral("U-released"), QStringLiteral("U-new")}) {
        const int key = project.cableKey(name);
        // Fields 0 to 2 are route rows, length and status; nothing before the first separator
        // means no route row. The history count in field 3 is cut off, as U-new was never routed
        // and would differ.
        QCOMPARE(StoredRouting(project, key).section(QStringLiteral(" | "), 0, 2), QStringLiteral(" | 0.000 | CR"));
    }
    // Going back from Released to CR takes off both statuses, each with a history line of its own.
    QCOMPARE(HistoryLines(project.history(released), QStringLiteral("Removed"), QStringLiteral("Released")), 1);
    QCOMPARE(HistoryLines(project.history(released), QStringLiteral("Removed"), QStringLiteral("Routed")), 1);
}

void TestBatchActions::optimiseCountsMovedCables()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TNetwork n = BuildNetwork(project.con());
    const int low = AddAnyMethodCable(project, QStringLiteral("O-low"), n.A, n.C);
    const int high = AddAnyMethodCable(project, QStringLiteral("O-high"), n.A, n.C);
    AddAnyMethodCable(project, QStringLiteral("O-unrouted"), n.A, n.C);
    // O-low starts in S1 and can move to S3; O-high is there already. S5 is shared, which is why
    // the expected result counts one moved segment and not two.
    TCableRouteStore::StoreRoute(project.db(), low, {n.S1, n.S5}, false);
    TCableRouteStore::StoreRoute(project.db(), high, {n.S3, n.S5}, false);
    const auto results = TCableBatchActions::Optimise(project.db(), BatchOf(project, {QStringLiteral("O-low"), QStringLiteral("O-high"), QStringLiteral("O-unrouted")}));
    QCOMPARE(CountDone(results), 1);
    QCOMPARE(ResultLines(results), QStringList({QStringLiteral("O-low: Moved 1 segments."), QStringLiteral("O-high: Not moved."),
                                                QStringLiteral("O-unrouted: Not moved.")}));
    QCOMPARE(project.routeRowsInOrder(low), QStringList({QStringLiteral("S3:1"), QStringLiteral("S5:2")}));
    // Both cables now run through S3 and S5, so the stored length of the moved one must equal the
    // other's.
    QCOMPARE(StoredRouting(project, low).section(QStringLiteral(" | "), 1, 1), StoredRouting(project, high).section(QStringLiteral(" | "), 1, 1));
}

void TestBatchActions::deleteRemovesEveryRowAndRefusesReleased()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const QSqlDatabase con = project.con();
    const TNetwork n = BuildNetwork(con);
    QStringList names;
    QList<int> keys;
    for (int i = 0; i < 4; ++i) {
        names << QStringLiteral("D-%1").arg(i);
        keys << AddAnyMethodCable(project, names.back(), n.A, n.C);
        TCableRouteStore::StoreRoute(project.db(), keys.back(), {n.S3, n.S5}, false);
        TCable_Via_Utils::SaveViaNodes(con, keys.back(), {n.B});
        SyncCableWiresWithSpec(project.db(), keys.back());
    }
    QCOMPARE(project.db().Table<TDbCableTable>().UpdateStatus(keys.at(1), csREL, false), 0);
    const std::vector<TBatchCable> batch = BatchOf(project, names);

    // Only the cables that cannot go are listed here, and nothing is deleted yet. The later Delete
    // still gets the full batch and has to refuse D-1 itself.
    const auto refusals = TCableBatchActions::DeleteRefusals(project.db(), batch);
    QCOMPARE(ResultLines(refusals), QStringList{QStringLiteral("D-1: Cable status must be less then Released. This cable has Released")});

    // The delete of D-2 fails in the database; another session releases D-3 after the check.
    FailOn(con, QStringLiteral("CABLE"), QStringLiteral("DELETE"), QStringLiteral("OLD.CABLE_NAME = 'D-2'"));
    // D-3 passed the check above, so Delete must look at the status again when it gets there.
    project.db().Table<TDbCableTable>().UpdateStatus(keys.at(3), csREL, false);
    const auto results = TCableBatchActions::Delete(project.db(), batch);
    QCOMPARE(CountDone(results), 1);
    QCOMPARE(results.at(0).Result, QStringLiteral("Deleted."));
    QVERIFY(results.at(1).Failed);
    QVERIFY2(results.at(2).Failed && results.at(2).Result.startsWith(QStringLiteral("Not deleted. ")), qPrintable(results.at(2).Result));
    QCOMPARE(results.at(3).Result, QStringLiteral("Cable status must be less then Released. This cable has Released"));
    QCOMPARE(RowsReferringTo(con, {keys.at(0)}), 0);
    // The cable row and the two route rows make three at most, so more than three needs a further
    // row, such as the via node, to be there still.
    QVERIFY(RowsReferringTo(con, {keys.at(2)}) > 3);    // whole: cable, route, via node, wires
    QCOMPARE(project.routeRowsInOrder(keys.at(2)), QStringList({QStringLiteral("S3:1"), QStringLiteral("S5:2")}));
}

// Q_OBJECT in a source file needs the moc output included at the end, or the class does not link.
static TTestRegistration<TestBatchActions> registration;
#include "tst_batchactions.moc"
