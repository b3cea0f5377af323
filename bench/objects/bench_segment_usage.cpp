// The segment usage of a generated network: 10,000 node connections in a line, one tray each
// with two LV lanes (20,000 segments), and 100,000 cables routed over five consecutive lanes
// each (500,000 route rows). The network is written set-based from a number table; the load is
// the program's own (one statement for all segments), without and with parallel lanes combined.
#include "BenchProject.h"
#include "BenchSupport.h"
#include "DbObj.h"
#include "DomainSettings.h"
#include "Qvx_Segment_Usage.h"
#include "SegmentUsageSql.h"
#include "SqlHelpUnit.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>
#include <stdexcept>
#include <memory>

namespace {
// Connection i joins node i to node i + 1, so the line needs kConnections + 1 nodes. The generated
// rows are drawn from one number table holding 1 to kCables, so kCables must be at least
// kConnections + 1 or nodes would be missing.
constexpr int kConnections = 10000;
constexpr int kCables = 100000;
constexpr int kRouteLength = 5;
// Also the divisor that turns a whole pass of the listed load into time per route.
constexpr int kListedRoutes = 1000;

// Writes parents before children in one transaction, with keys computed from the row number I, so
// that later statements can work out a node, connection, cableway or segment key without a lookup.
// The fixed keys need tables that don't hold them yet.
void generateNetwork(const QSqlDatabase &aCon)
{
    const TSqlDialect &dialect = TSqlDialect::forConnection(aCon);
    const QString now = dialect.now();
    run(aCon, QStringLiteral("BEGIN"));
    run(aCon, QStringLiteral("CREATE TABLE BENCH_NUM (I integer PRIMARY KEY)"));
    run(aCon, QStringLiteral("INSERT INTO BENCH_NUM (I) WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N "
                             "WHERE I < %1) SELECT I FROM N")
                  .arg(kCables));
    run(aCon, QStringLiteral("INSERT INTO SEGREGATION (SEGREGATION_CODE, DESCRIPTION) VALUES ('LV', 'Low voltage')"));
    // arg() replaces both occurrences of %1 at once. The value is an SQL expression from the
    // dialect and therefore stands without quotes.
    run(aCon, QStringLiteral("INSERT INTO CABLEWAY_TYPE (CWT_SEQ_NO, CWT_NAME, CWT_SHAPE_SEQ_NO, CWT_WIDTH, CWT_DEPTH, "
                             "CWT_NORMAL_LOAD, CWT_INSERTED_DATE, CWT_INSERTED_BY, CWT_UPDATED_DATE, CWT_UPDATED_BY) "
                             "VALUES (1, 'Tray600', 1, 600, 60, 100, %1, 'B', %1, 'B')")
                  .arg(now));
    run(aCon, QStringLiteral("INSERT INTO CABLE_SPEC (CABLE_SPEC_SEQ_NO, CABLE_SPEC_CODE, O_DIAM, WEIGHT, SPACING) "
                             "VALUES (1, 'SP10', 10, 0.2, 1)"));
    run(aCon, QStringLiteral("INSERT INTO CABLE_SPEC (CABLE_SPEC_SEQ_NO, CABLE_SPEC_CODE, O_DIAM, WEIGHT, SPACING) "
                             "VALUES (2, 'SP20', 20, 0.9, 2)"));
    run(aCon, QStringLiteral("INSERT INTO CABLE_TYPE (CABLE_TYPE_SEQ_NO, CABLE_TYPE, CABLE_SPEC_SEQ_NO) VALUES (1, 'CT10', 1)"));
    run(aCon, QStringLiteral("INSERT INTO CABLE_TYPE (CABLE_TYPE_SEQ_NO, CABLE_TYPE, CABLE_SPEC_SEQ_NO) VALUES (2, 'CT20', 2)"));
    // Nodes stand 2 apart along x, which agrees with the length of 2 given to each cableway below.
    run(aCon, QStringLiteral("INSERT INTO NODE (NODE_SEQ_NO, NODE_NO, x, y, z) SELECT I, 'N' || CAST(I AS text), I * 2.0, 0, 0 "
                             "FROM BENCH_NUM WHERE I <= %1")
                  .arg(kConnections + 1));
    run(aCon, QStringLiteral("INSERT INTO NODE_CONNECTION (NCO_SEQ_NO, NCO_FROM_NODE_SEQ_NO, NCO_TO_NODE_SEQ_NO, NCO_NAME, "
                             "NCO_INSERTED_DATE, NCO_INSERTED_BY, NCO_UPDATED_DATE, NCO_UPDATED_BY) "
                             "SELECT I, I, I + 1, 'NC' || CAST(I AS text), %1, 'B', %1, 'B' FROM BENCH_NUM WHERE I <= %2")
                  .arg(now)
                  .arg(kConnections));
    run(aCon, QStringLiteral("INSERT INTO CABLEWAY (CWY_SEQ_NO, CWY_NCO_SEQ_NO, CWY_CWT_SEQ_NO, CWY_LENGTH, "
                             "CWY_INSERTED_DATE, CWY_INSERTED_BY, CWY_UPDATED_DATE, CWY_UPDATED_BY) "
                             "SELECT I, I, 1, 2, %1, 'B', %1, 'B' FROM BENCH_NUM WHERE I <= %2")
                  .arg(now)
                  .arg(kConnections));
    for (const int method : {1, 2})
        run(aCon, QStringLiteral("INSERT INTO SEGMENT (SEGMENT_SEQ_NO, CWY_SEQ_NO, SEGMENT_NAME, SEGREGATION_CODE, "
                                 "INSTALLATION_REFERENCE_METHOD, CABLEWAY_FILL_PCT, MAX_FILL_FACTOR) "
                                 "SELECT 2 * I - %1, I, 'L%2', 'LV', %2, 50, 1 FROM BENCH_NUM WHERE I <= %3")
                      .arg(2 - method)
                      .arg(method)
                      .arg(kConnections));
    // Cable c starts at node s = (c * 7919) mod (connections - route length) + 1 and runs five
    // connections, on lane 1 or 2 by its parity.
    const QString start = QStringLiteral("((I * 7919) % %1 + 1)").arg(kConnections - kRouteLength);
    // Starts lie between 1 and 9,995, so the end node, start + 5, is at most 10,000 and the route
    // stays on the line. Cable 1 starts at node 7,920. The largest product, 100,000 * 7919, fits a
    // 32-bit integer; above 271,181 cables it would not. The space after each modulo sign keeps
    // arg() from taking it for a placeholder.
    run(aCon, QStringLiteral("INSERT INTO CABLE (CABLE_SEQ_NO, CABLE_NAME, CABLE_TYPE, SEGREGATION_CODE, FROM_NODE_SEQ_NO, "
                             "TO_NODE_SEQ_NO, INSERTED_DATE, INSERTED_BY) "
                             "SELECT I, 'W' || CAST(I AS text), CASE WHEN I % 2 = 0 THEN 'CT10' ELSE 'CT20' END, 'LV', "
                             "%1, %1 + %2, %3, 'B' FROM BENCH_NUM")
                  .arg(start)
                  .arg(kRouteLength)
                  .arg(now));
    // K.I counts the steps 1 to 5 and the parity picks the lane: cable 1 is odd and gets segments
    // 15839, 15841, 15843, 15845 and 15847. Both joined tables have a column I, so the start
    // expression must name C.I; the plain text replacement works because that expression contains
    // no other capital I.
    run(aCon, QStringLiteral("INSERT INTO CABLE_ROUTE (TAG_SEQ_NO, SEGMENT_SEQ_NO, ORDER_NO) "
                             "SELECT C.I, 2 * (%1 + K.I - 1) - (C.I % 2), K.I FROM BENCH_NUM C "
                             "JOIN BENCH_NUM K ON K.I <= %2")
                  .arg(QString(start).replace(QStringLiteral("I"), QStringLiteral("C.I")))
                  .arg(kRouteLength));
    run(aCon, QStringLiteral("DROP TABLE BENCH_NUM"));
    // Rows inserted with explicit keys do not advance a PostgreSQL sequence, so a later insert
    // without a key could collide with them. An empty statement means there is nothing to run for
    // this engine.
    for (const auto &[table, key] : {std::pair{"NODE", "NODE_SEQ_NO"}, {"NODE_CONNECTION", "NCO_SEQ_NO"},
                                     {"CABLEWAY", "CWY_SEQ_NO"}, {"SEGMENT", "SEGMENT_SEQ_NO"}, {"CABLE", "CABLE_SEQ_NO"}}) {
        const QString move = dialect.moveIdentityPastKeys(QString::fromLatin1(table), QString::fromLatin1(key));
        if (!move.isEmpty())
            run(aCon, move);
    }
    run(aCon, QStringLiteral("COMMIT"));
    // Gives the planner statistics on the rows just written; otherwise it could plan the view from
    // stale or default estimates.
    run(aCon, QStringLiteral("ANALYZE"));
}

struct TOpenProject {
    std::unique_ptr<TDbObj> db;
};

// One slot per engine, 0 for SQLite and 1 for PostgreSQL. The slots start empty; main() fills them
// before a benchmark runs and empties them again before it returns, because these statics outlive
// the application object.
TOpenProject &project(bool aPostgres)
{
    static TOpenProject projects[2];
    return projects[aPostgres ? 1 : 0];
}

// The list is built and destroyed inside the loop, so its allocation and release count towards the
// time. One flag drives both combine arguments.
void BM_LoadSegmentUsage(benchmark::State &aState, bool aPostgres, bool aCombine)
{
    const QSqlDatabase con = project(aPostgres).db->SDACCon();
    size_t rows = 0;
    for (auto _ : aState) {
        TQvx_Segment_Usage_List usage;
        TQvx_Segment_Usage_Utils::LoadOrUpdateSegmentUsageList(con, usage, QString(), aCombine, aCombine);
        rows = usage.size();
        benchmark::DoNotOptimize(usage.data());
    }
    aState.counters["rows"] = double(rows);
}

// The view alone, every row read: the floor under the load above.
void BM_ReadUsageView(benchmark::State &aState, bool aPostgres)
{
    const QSqlDatabase con = project(aPostgres).db->SDACCon();
    int rows = 0;
    for (auto _ : aState) {
        QSqlQuery query(con);
        // A forward-only result spares Qt from caching the rows already passed, which would
        // otherwise be timed too.
        query.setForwardOnly(true);
        query.exec(QStringLiteral("SELECT * FROM QVX_SEGMENT_USAGE"));
        rows = 0;
        while (query.next())
            ++rows;
    }
    aState.counters["rows"] = double(rows);
}

// The lanes of route aRoute: both lanes of 1 to 40 consecutive connections, as routes differ.
QList<int> routeLanes(int aRoute)
{
    constexpr int kLongestRoute = 40;
    // 31 and 40 share no factor, so any 40 consecutive routes have each length from 1 to 40 once.
    // Route 7 gives 217 % 40 = 17, hence 18 connections.
    const int length = 1 + (aRoute * 31) % kLongestRoute;
    // Leaving out the last 40 connections keeps the longest route on the line: the highest start
    // is 9,960 and its route ends at 9,999. Route 7 starts at 5,634 and covers segments 11267 to
    // 11302.
    const int start = (aRoute * 7919) % (kConnections - kLongestRoute) + 1;
    QList<int> lanes;
    for (int connection = start; connection < start + length; ++connection)
        lanes << 2 * connection - 1 << 2 * connection;
    return lanes;
}

QString keyText(const QList<int> &aKeys)
{
    QStringList keys;
    for (const int key : aKeys)
        keys << QString::number(key);
    return keys.join(QLatin1Char(','));
}

// The listed statement with its key list as a positional parameter, for a bare QSqlQuery.
QString bareListedSql(TDbEngine aEngine)
{
    // A bare QSqlQuery binds the question marks by position, so the one named value becomes two,
    // and readListedBare() must bind the same keys at 0 and 1. The sort is wrapped around the
    // keyed statement, whose columns it reaches through the alias U.
    return QStringLiteral("SELECT * FROM (") + QString(TSegmentUsageSql::Keyed(aEngine)).replace(QStringLiteral(":KEYS"), QStringLiteral("?"))
           + QStringLiteral(") U ORDER BY U.SEGMENT_SEQ_NO");
}

// Writes to stderr, which keeps the plan out of a benchmark report sent to stdout.
void printPlanRows(QSqlQuery &aPlan, int aColumn)
{
    while (aPlan.next())
        std::fprintf(stderr, "%s\n", qPrintable(aPlan.value(aColumn).toString()));
}

// PostgreSQL plans a prepared statement for its values five times, then decides on one plan for
// any values: this is the plan the later runs use.
void printPreparedPlan(const QSqlDatabase &aCon)
{
    QSqlQuery plan(aCon);
    // EXECUTE takes its arguments as SQL text here, so the key list is passed as a quoted literal.
    const QString keys = QLatin1Char('\'') + TSegmentUsageSql::KeysValue(TDbEngine::PostgreSQL, routeLanes(7)) + QLatin1Char('\'');
    // Each :KEYS becomes the same $1, so one argument serves every use.
    plan.exec(QStringLiteral("PREPARE bench_listed AS ")
              + QString(TSegmentUsageSql::Keyed(TDbEngine::PostgreSQL)).replace(QStringLiteral(":KEYS"), QStringLiteral("$1")));
    // The five value-specific plans are used up and the sixth run is the first that may take the
    // general plan.
    for (int run = 0; run < 6; ++run)
        plan.exec(QStringLiteral("EXECUTE bench_listed (%1)").arg(keys));
    std::fprintf(stderr, "prepared, after six runs:\n");
    if (plan.exec(QStringLiteral("EXPLAIN ANALYZE EXECUTE bench_listed (%1)").arg(keys)))
        printPlanRows(plan, 0);
    // A prepared statement lives as long as its session, so a second call on this connection would
    // fail at PREPARE without this.
    plan.exec(QStringLiteral("DEALLOCATE bench_listed"));
}

// Shows the plan for literal keys first; on PostgreSQL the plan of the prepared form follows, as
// the two can differ.
void printListedPlan(const QSqlDatabase &aCon)
{
    const TSqlDialect &dialect = TSqlDialect::forConnection(aCon);
    QString sql = QString(TSegmentUsageSql::Keyed(dialect.engine()))
                      .replace(QStringLiteral(":KEYS"), QLatin1Char('\'') + TSegmentUsageSql::KeysValue(dialect.engine(), routeLanes(7)) + QLatin1Char('\''));
    QSqlQuery plan(aCon);
    if (!plan.exec((dialect.isPostgres() ? QStringLiteral("EXPLAIN ANALYZE ") : QStringLiteral("EXPLAIN QUERY PLAN ")) + sql))
        std::fprintf(stderr, "no plan: %s\n", qPrintable(plan.lastError().text()));
    // PostgreSQL returns the plan as one text column; SQLite puts the readable text in the fourth,
    // after three number columns.
    printPlanRows(plan, dialect.isPostgres() ? 0 : 3);
    if (dialect.isPostgres())
        printPreparedPlan(aCon);
}

// The floor under the listed load: one bare statement prepared once, every field read by number.
double readListedBare(const QSqlDatabase &aCon, const QList<QList<int>> &aRoutes, size_t &aRows)
{
    const TDbEngine engine = TSqlDialect::forConnection(aCon).engine();
    QElapsedTimer clock;
    // The clock starts before prepare(), so the single preparation is part of the floor, spread
    // over all routes.
    clock.start();
    QSqlQuery query(aCon);
    query.setForwardOnly(true);
    if (!query.prepare(bareListedSql(engine)))
        throw std::runtime_error(query.lastError().text().toStdString());
    aRows = 0;
    for (const QList<int> &lanes : aRoutes) {
        const QString keys = TSegmentUsageSql::KeysValue(engine, lanes);
        query.bindValue(0, keys);
        query.bindValue(1, keys);
        if (!query.exec())
            throw std::runtime_error(query.lastError().text().toStdString());
        const int fields = query.record().count();
        // aRows adds up over all routes, for the caller to compare with the program's total.
        for (; query.next(); ++aRows)
            for (int field = 0; field < fields; ++field)
                benchmark::DoNotOptimize(query.value(field));
    }
    return clock.nsecsElapsed() / 1e9;
}

// Each iteration times the program's load over all routes, then the bare statement over the same
// routes. Only the first is reported as the iteration time; the second appears in the counters,
// which keep the values of the last iteration.
void BM_LoadListedUsage(benchmark::State &aState, bool aPostgres)
{
    const QSqlDatabase con = project(aPostgres).db->SDACCon();
    if (qEnvironmentVariableIntValue("QUILLON_BENCH_EXPLAIN") == 1)
        printListedPlan(con);
    // The lanes are computed ahead of the clock, but keyText() runs inside it, as the key text is
    // part of calling the load.
    QList<QList<int>> routes;
    for (int route = 0; route < kListedRoutes; ++route)
        routes << routeLanes(route);
    try {
        for (auto _ : aState) {
            QElapsedTimer clock;
            clock.start();
            size_t rows = 0;
            for (const QList<int> &lanes : routes) {
                TQvx_Segment_Usage_List usage;
                TQvx_Segment_Usage_Utils::LoadOrUpdateSegmentUsageList(con, usage, keyText(lanes), false, false);
                rows += usage.size();
            }
            const double program = clock.nsecsElapsed() / 1e9;
            size_t floorRows = 0;
            const double floor = readListedBare(con, routes, floorRows);
            // The ratio means something only if both sides read the same rows, so a difference
            // ends the benchmark with an error.
            if (floorRows != rows)
                throw std::runtime_error("the floor read other rows than the load");
            aState.SetIterationTime(program);
            aState.counters["rows"] = double(rows);
            // Seconds to microseconds per route: a pass of 2 s over 1,000 routes gives 2,000.
            aState.counters["program_us/route"] = program * 1e6 / kListedRoutes;
            aState.counters["floor_us/route"] = floor * 1e6 / kListedRoutes;
            aState.counters["x_floor"] = program / floor;
        }
    } catch (const std::exception &error) {
        aState.SkipWithError(error.what());
    }
}

} // namespace

// Both projects are generated before the benchmark arguments are parsed, so a filter shortens the
// runs but not the setup.
int main(int argc, char **argv)
{
    // Qt's SQL drivers are plugins and need an application object before the first connection is
    // opened.
    QCoreApplication app(argc, argv);
    TBenchProject projects;
    for (const bool pg : {false, true}) {
        project(pg).db = projects.open(pg ? kPostgresEngine : kSQLiteEngine);
        generateNetwork(project(pg).db->SDACCon());
    }

    // The fixed iteration count keeps the library from repeating the slow load until it reaches
    // its own minimum time.
    for (const bool pg : {false, true})
        benchmark::RegisterBenchmark((QStringLiteral("ReadUsageView/%1").arg(pg ? "PostgreSQL" : "SQLite")).toStdString().c_str(),
                                     BM_ReadUsageView, pg)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(5);
    for (const bool pg : {false, true})
        for (const bool combine : {false, true})
            benchmark::RegisterBenchmark(
                (QStringLiteral("LoadSegmentUsage/%1/%2").arg(pg ? "PostgreSQL" : "SQLite", combine ? "combined" : "lanes"))
                    .toStdString()
                    .c_str(),
                BM_LoadSegmentUsage, pg, combine)
                ->Unit(benchmark::kMillisecond)
                ->Iterations(5);
    for (const bool pg : {false, true}) {
        const QString engine = QString::fromLatin1(pg ? "PostgreSQL" : "SQLite");
        // Manual time makes the library use the value from SetIterationTime(); with its own clock
        // the floor pass would be counted as well.
        benchmark::RegisterBenchmark(("LoadListedUsage/" + engine).toStdString().c_str(), BM_LoadListedUsage, pg)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The connections must go before projects and app are destroyed at the end of main().
    project(true).db.reset();
    project(false).db.reset();
    return 0;
}
