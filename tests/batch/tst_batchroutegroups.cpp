// Guards batch routing and optimising at project size on both engines: on a generated project
// of 1,000 cables whose lanes fill up, every result, route, length, status and history line of
// routing, unrouting some, routing again and optimising stays the one recorded when each cable
// was stored and optimised on its own; and a write that fails for one cable of a group undoes
// that cable alone while the others of its group are routed.
#include "BatchFixture.h"
#include "Cable.h"
#include "CableBatchActions.h"
#include "CableRouteGroupStore.h"
#include "DbTransaction.h"
#include "Cable_Via.h"
#include "TestClassRegistry.h"

#include <QtTest>

#include <clocale>

namespace {
constexpr int kGridSide = 10;
constexpr int kCables = 1000;

// Between every two neighbours a conduit low down (method 0) and two trays above it, the lower
// with lanes of methods 1 and 2, the upper with one of method 1: lanes to move into and lanes
// that fill up.
void AddLayeredLink(const QSqlDatabase &aCon, const QString &aName, int aFrom, int aTo)
{
    const int connection = AddConnection(aCon, aName, aFrom, aTo);
    const int conduit = AddCableway(aCon, connection, TypeKey(aCon, QStringLiteral("Conduit50")), 1, 1);
    AddLane(aCon, conduit, aName + QStringLiteral("/C"), QStringLiteral("LV"), 0, 100);
    const int low = AddCableway(aCon, connection, TypeKey(aCon, QStringLiteral("Tray300")), 1, 1,
                                MakeCablewayOffset(0, 0, 0.3f, 0, 0, 0.3f));
    AddLane(aCon, low, aName + QStringLiteral("/L1"), QStringLiteral("LV"), 1, 20);
    AddLane(aCon, low, aName + QStringLiteral("/L2"), QStringLiteral("LV"), 2, 20);
    const int high = AddCableway(aCon, connection, TypeKey(aCon, QStringLiteral("Tray300")), 1, 0.2f,
                                 MakeCablewayOffset(0, 0.1f, 0.6f, 0, 0.1f, 0.6f));
    AddLane(aCon, high, aName + QStringLiteral("/H1"), QStringLiteral("LV"), 1, 10);
}

// A square grid of aSide x aSide nodes joined to their right and lower neighbours.
QList<int> AddLayeredGrid(const QSqlDatabase &aCon, int aSide)
{
    QList<int> keys;
    for (int row = 0; row < aSide; ++row)
        for (int column = 0; column < aSide; ++column)
            keys << AddNode(aCon, QStringLiteral("L%1_%2").arg(row).arg(column), 2000 + column, row, 0);
    for (int row = 0; row < aSide; ++row)
        for (int column = 0; column < aSide; ++column) {
            const int here = keys.at(row * aSide + column);
            const QString name = QStringLiteral("L%1_%2").arg(row).arg(column);
            if (column + 1 < aSide)
                AddLayeredLink(aCon, name + QStringLiteral("-E"), here, keys.at(row * aSide + column + 1));
            if (row + 1 < aSide)
                AddLayeredLink(aCon, name + QStringLiteral("-S"), here, keys.at((row + 1) * aSide + column));
        }
    return keys;
}

// Cables of both types and all methods over the grid; among them pre-wired ones, ones without
// a node, ones to a node no lane reaches, ones with a via node and unrouted ones with left-over
// route rows. Made in the same order in every project.
QStringList AddLargeProject(TRoutingUiFixture &aProject)
{
    const QSqlDatabase con = aProject.con();
    AddCodeRows(con);
    const QList<int> grid = AddLayeredGrid(con, kGridSide);
    const int island = AddNode(con, QStringLiteral("ISLAND"), 5000, 0, 0);
    const int methods[] = {0, 1, 2, -1};
    QStringList names;
    for (int i = 0; i < kCables; ++i) {
        names << QStringLiteral("P-%1").arg(i, 4, 10, QLatin1Char('0'));
        const int from = grid.at(i * 37 % grid.size());
        int to = grid.at((i * 37 + 1 + i * 13 % (grid.size() - 1)) % grid.size());
        if (i % 211 == 9)
            to = 0;
        else if (i % 173 == 11)
            to = island;
        const int key = AddCable(con, names.back(), i % 3 ? QStringLiteral("CT10") : QStringLiteral("CT20"), QStringLiteral("LV"), from, to);
        RunSql(con, QStringLiteral("UPDATE CABLE SET INSTALLATION_REFERENCE_METHOD = %1 WHERE CABLE_SEQ_NO = %2").arg(methods[i % 4]).arg(key));
        if (i % 101 == 5)
            RunSql(con, QStringLiteral("UPDATE CABLE SET ST_PW = 'T' WHERE CABLE_SEQ_NO = %1").arg(key));
        if (i % 53 == 3)
            TCable_Via_Utils::SaveViaNodes(con, key, {grid.at((i + 45) % grid.size())});
        if (i % 89 == 7)
            RunSql(con, QStringLiteral("INSERT INTO CABLE_ROUTE (TAG_SEQ_NO, SEGMENT_SEQ_NO, ORDER_NO) "
                                       "SELECT %1, MIN(SEGMENT_SEQ_NO), 1 FROM SEGMENT")
                            .arg(key));
    }
    return names;
}

// 40 cables over a small layered grid, routed, and the first 15 unrouted again: lanes with room
// above the others' routes.
std::vector<TBatchCable> AddRoomAbove(TRoutingUiFixture &aProject)
{
    const QSqlDatabase con = aProject.con();
    AddCodeRows(con);
    const QList<int> grid = AddLayeredGrid(con, 4);
    QStringList names;
    for (int i = 0; i < 40; ++i) {
        names << QStringLiteral("M-%1").arg(i, 2, 10, QLatin1Char('0'));
        const int key = AddCable(con, names.back(), i % 2 ? QStringLiteral("CT10") : QStringLiteral("CT20"), QStringLiteral("LV"),
                                 grid.at(i % 4), grid.at(12 + i * 3 % 4));
        RunSql(con, QStringLiteral("UPDATE CABLE SET INSTALLATION_REFERENCE_METHOD = 1 WHERE CABLE_SEQ_NO = %1").arg(key));
    }
    const std::vector<TBatchCable> batch = BatchOf(aProject, names);
    TCableBatchRouter(aProject.db()).Run(batch);
    TCableBatchActions::Unroute(aProject.db(), {batch.begin(), batch.begin() + 15});
    return batch;
}

// The C library's number format switched to aLocale while it lives; empty keeps the present one.
class TNumericLocale
{
public:
    explicit TNumericLocale(const QByteArray &aLocale) : FOld(std::setlocale(LC_NUMERIC, nullptr))
    {
        FSet = aLocale.isEmpty() || std::setlocale(LC_NUMERIC, aLocale.constData()) != nullptr;
    }
    ~TNumericLocale() { std::setlocale(LC_NUMERIC, FOld.constData()); }
    bool set() const { return FSet; }

private:
    QByteArray FOld;
    bool FSet = false;
};
} // namespace

class TestBatchRouteGroups : public QObject
{
    Q_OBJECT
private slots:
    void largeProjectAsRecorded_data();
    void largeProjectAsRecorded();
    void failedCableUndoneAlone_data() { AddEngineRows(); }
    void failedCableUndoneAlone();
    void failedMoveUndoneAlone_data() { AddEngineRows(); }
    void failedMoveUndoneAlone();
    void lengthsAsTheStoreSumsThem_data();
    void lengthsAsTheStoreSumsThem();
    void lengthsStoredAsGiven_data() { lengthsAsTheStoreSumsThem_data(); }
    void lengthsStoredAsGiven();
};

void TestBatchRouteGroups::largeProjectAsRecorded_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QByteArray>("digest");
    const QByteArray recorded("8cc459722ea0c674310200334d8ffea830dd61072bfc98e729a333ba7dea9474");
    QTest::newRow("SQLite") << kSQLiteEngine << recorded;
    QTest::newRow("PostgreSQL") << kPostgresEngine << recorded;
}

// The digest is the one the batch gave when each cable was stored, optimised and committed on
// its own; both engines give the same.
void TestBatchRouteGroups::largeProjectAsRecorded()
{
    QFETCH(QString, engine);
    QFETCH(QByteArray, digest);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const std::vector<TBatchCable> batch = BatchOf(project, AddLargeProject(project));
    const std::vector<TBatchCable> some(batch.begin() + 100, batch.begin() + 400);
    QStringList lines = OutcomeLines(project, TCableBatchRouter(project.db()).Run(batch));
    lines << OutcomeLines(project, TCableBatchActions::Unroute(project.db(), some));
    lines << OutcomeLines(project, TCableBatchActions::Optimise(project.db(), batch));
    lines << OutcomeLines(project, TCableBatchRouter(project.db()).Run(batch));
    QCOMPARE(DigestOf(lines, digest, QStringLiteral("/tmp/batch_route_outcomes_%1.txt").arg(engine)), digest);
}

void TestBatchRouteGroups::failedCableUndoneAlone()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const QSqlDatabase con = project.con();
    BuildNetwork(con);
    const QList<int> grid = AddGrid(con, 4);
    QStringList names;
    for (int i = 0; i < 30; ++i) {
        names << QStringLiteral("F-%1").arg(i, 2, 10, QLatin1Char('0'));
        AddCable(con, names.back(), QStringLiteral("CT10"), QStringLiteral("LV"), grid.at(i % 16), grid.at((i + 5) % 16));
    }
    const std::vector<TBatchCable> batch = BatchOf(project, names);
    const int failing = batch[12].SeqNo;
    FailOn(con, QStringLiteral("CABLE_ROUTE"), QStringLiteral("INSERT"), QStringLiteral("NEW.TAG_SEQ_NO = %1").arg(failing));
    const auto results = TCableBatchRouter(project.db()).Run(batch);
    StopFailing(con, QStringLiteral("CABLE_ROUTE"));

    QCOMPARE(int(results.size()), int(batch.size()));
    for (const TBatchCableResult &result : results) {
        const QString what = result.CableName + QStringLiteral(": ") + result.Result + QLatin1Char(' ')
                             + StoredRouting(project, result.SeqNo);
        if (result.SeqNo == failing) {
            QVERIFY2(result.Failed && !result.Done && result.Result.startsWith(QStringLiteral("Not routed. ")), qPrintable(what));
            QVERIFY2(result.Result.contains(QStringLiteral("forced failure")), qPrintable(what));
            QVERIFY2(project.routeRows(result.SeqNo) == 0 && project.routedLen(result.SeqNo) == 0
                         && project.status(result.SeqNo) == QLatin1String("CR") && project.history(result.SeqNo).isEmpty(),
                     qPrintable(what));
        } else {
            QVERIFY2(result.Done && result.Result.startsWith(QStringLiteral("Routed.")), qPrintable(what));
            QVERIFY2(project.routeRows(result.SeqNo) > 0 && project.routedLen(result.SeqNo) > 0
                         && project.status(result.SeqNo) == QLatin1String("ROU")
                         && HistoryLines(project.history(result.SeqNo), QStringLiteral("Added"), QStringLiteral("Routed")) == 1,
                     qPrintable(what));
        }
    }
    // The cable takes its route once the fault is gone.
    const auto again = TCableBatchRouter(project.db()).Run({batch[12]});
    QVERIFY2(again.front().Done, qPrintable(again.front().Result));
}

// The moves of one cable of a group fail to land: that cable keeps its route, every other cable
// moves and stores as in the same run without the fault.
void TestBatchRouteGroups::failedMoveUndoneAlone()
{
    QFETCH(QString, engine);
    TRoutingUiFixture clean(engine, TdbCreator::EmptyScript);
    const std::vector<TBatchCable> cleanBatch = AddRoomAbove(clean);
    const auto expected = TCableBatchActions::Optimise(clean.db(), cleanBatch);
    std::vector<std::size_t> moved;
    for (std::size_t i = 0; i < expected.size(); ++i)
        if (expected[i].Done)
            moved.push_back(i);
    QVERIFY2(moved.size() >= 3, qPrintable(ResultLines(expected).join(QLatin1Char('\n'))));
    const std::size_t failing = moved[moved.size() / 2];

    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const std::vector<TBatchCable> batch = AddRoomAbove(project);
    const QString before = StoredRouting(project, batch[failing].SeqNo);
    FailOn(project.con(), QStringLiteral("CABLE_ROUTE"), QStringLiteral("UPDATE"),
           QStringLiteral("NEW.TAG_SEQ_NO = %1").arg(batch[failing].SeqNo));
    const auto results = TCableBatchActions::Optimise(project.db(), batch);
    StopFailing(project.con(), QStringLiteral("CABLE_ROUTE"));

    QCOMPARE(int(results.size()), int(expected.size()));
    for (std::size_t i = 0; i < results.size(); ++i) {
        if (i == failing) {
            QVERIFY2(results[i].Failed && results[i].Result.startsWith(QStringLiteral("Not optimized. "))
                         && results[i].Result.contains(QStringLiteral("forced failure")),
                     qPrintable(results[i].Result));
            QCOMPARE(StoredRouting(project, results[i].SeqNo), before);
            continue;
        }
        QCOMPARE(results[i].Result, expected[i].Result);
        QCOMPARE(StoredRouting(project, results[i].SeqNo), StoredRouting(clean, expected[i].SeqNo));
    }
}

void TestBatchRouteGroups::lengthsAsTheStoreSumsThem_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QByteArray>("numericLocale");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        QTest::newRow(qPrintable(engine)) << engine << QByteArray();
        QTest::newRow(qPrintable(engine + QStringLiteral(" comma decimals"))) << engine << QByteArray("de_DE.UTF-8");
    }
}

// Each routed length the batch writes is, to the last bit, the one the project's own sum over the
// stored route gives: cableways of uneven lengths, offsets of every kind at the shared nodes; also
// where the C library reads numbers with a decimal comma.
void TestBatchRouteGroups::lengthsAsTheStoreSumsThem()
{
    QFETCH(QString, engine);
    QFETCH(QByteArray, numericLocale);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const QSqlDatabase con = project.con();
    AddCodeRows(con);
    const QList<int> grid = AddLayeredGrid(con, 6);
    RunSql(con, QStringLiteral("UPDATE CABLEWAY SET CWY_LENGTH = 1.0 / (CWY_SEQ_NO + 3) + CWY_SEQ_NO * 0.7, "
                               "CWY_FROM_DX = CWY_SEQ_NO * 0.013, CWY_TO_DY = 0.1 / (CWY_SEQ_NO + 1), "
                               "CWY_TO_DZ = CWY_FROM_DZ + CWY_SEQ_NO * 0.0007"));
    QStringList names;
    for (int i = 0; i < 60; ++i) {
        names << QStringLiteral("L-%1").arg(i, 2, 10, QLatin1Char('0'));
        AddCable(con, names.back(), i % 2 ? QStringLiteral("CT10") : QStringLiteral("CT20"), QStringLiteral("LV"),
                 grid.at(i % grid.size()), grid.at((i * 7 + 13) % grid.size()));
    }
    const std::vector<TBatchCable> batch = BatchOf(project, names);
    std::vector<TBatchCableResult> results;
    {
        const TNumericLocale numeric(numericLocale);
        if (!numeric.set())
            QSKIP("the comma-decimal locale is not installed");
        results = TCableBatchRouter(project.db()).Run(batch);
    }
    QList<int> keys;
    for (const TBatchCableResult &result : results) {
        QVERIFY2(result.Done, qPrintable(result.CableName + QStringLiteral(": ") + result.Result));
        keys << result.SeqNo;
    }
    const auto exactLengths = [&] {
        QStringList lengths;
        for (const int key : std::as_const(keys))
            lengths << QString::number(project.routedLen(key), 'g', 17);
        return lengths;
    };
    const QStringList written = exactLengths();
    TCable_Utils::UpdateRoutedLengths(con, keys);
    QCOMPARE(written, exactLengths());
    QVERIFY(written.filter(QStringLiteral(".")).size() == written.size());
}

// A group's routed lengths land bit for bit as given, also lengths whose shortest text SQLite's
// own reading of text rounds off by a last bit, and under a decimal comma.
void TestBatchRouteGroups::lengthsStoredAsGiven()
{
    QFETCH(QString, engine);
    QFETCH(QByteArray, numericLocale);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const QSqlDatabase con = project.con();
    AddCodeRows(con);
    const QList<int> grid = AddLayeredGrid(con, 2);
    const int segment = IntOf(con, QStringLiteral("SELECT MIN(SEGMENT_SEQ_NO) FROM SEGMENT"));
    const double lengths[] = {74.2196183105467, 178.80147379844, 371.5048663741035, 38.904453192027859, 15.1};
    std::vector<TDecidedRoute> routes;
    for (const double length : lengths) {
        const int cable = AddCable(con, QStringLiteral("X-%1").arg(routes.size()), QStringLiteral("CT10"), QStringLiteral("LV"),
                                   grid.at(0), grid.at(1));
        routes.push_back({cable, {segment}, 0, length});
    }
    {
        const TNumericLocale numeric(numericLocale);
        if (!numeric.set())
            QSKIP("the comma-decimal locale is not installed");
        TDbTransaction::run(con, [&] { TCableRouteGroupStore::StoreRoutes(project.db(), routes); });
    }
    for (const TDecidedRoute &route : routes)
        QCOMPARE(QString::number(project.routedLen(route.Cable), 'g', 17), QString::number(route.RoutedLength, 'g', 17));
}

static TTestRegistration<TestBatchRouteGroups> registration;

#include "tst_batchroutegroups.moc"
