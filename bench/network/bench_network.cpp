// Each action runs once per engine on a project generated for it (both actions change what they
// run on): the split of A-B (two trays of three lanes) at N with 10,000 cables routed A to B, and
// the delete of the top cableway of P-Q with the shift of the 50 below it, 200 cables in each.
// The counters give the statements the engine ran for the action.
#include "BenchProject.h"
#include "BenchSupport.h"
#include "CablewayEdit.h"
#include "DbModify.h"
#include "DbTypesRoutines.h"
#include "DomainSettings.h"
#include "NodeConnectionSplit.h"
#include "Node_Connection.h"
#include "StatementCounter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

namespace {
// kCables is also the length of the number table, so no generator can draw more rows than that
// from it. Divided by kFollowing it gives the 200 cables of each shifted cableway.
constexpr int kCables = 10000;
constexpr int kFollowing = 50;

TBenchProject &Projects()
{
    static TBenchProject projects;
    return projects;
}

// The benchmark argument picks the engine: 0 is SQLite, 1 PostgreSQL, as registered at the end
// with Arg(0) and Arg(1).
QString EngineOf(const benchmark::State &aState)
{
    return aState.range(0) ? kPostgresEngine : kSQLiteEngine;
}

// Nodes, types, a number table and kCables cables of one type, written set-based.
void Common(const QSqlDatabase &aCon)
{
    const QString now = TSqlDialect::forConnection(aCon).now();
    // An ordinary table and not a subquery, because the cables, cableways, lanes and routes are
    // all drawn from it in separate statements. Finish drops it, so the measured action does not
    // meet it.
    run(aCon, QStringLiteral("CREATE TABLE BENCH_NUM (I integer PRIMARY KEY)"));
    run(aCon, QStringLiteral("INSERT INTO BENCH_NUM (I) WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N "
                             "WHERE I < %1) SELECT I FROM N").arg(kCables));
    run(aCon, QStringLiteral("INSERT INTO SEGREGATION (SEGREGATION_CODE, DESCRIPTION) VALUES ('LV', 'Low voltage')"));
    run(aCon, QStringLiteral("INSERT INTO CABLEWAY_TYPE (CWT_SEQ_NO, CWT_NAME, CWT_SHAPE_SEQ_NO, CWT_WIDTH, CWT_DEPTH, "
                             "CWT_NORMAL_LOAD, CWT_INSERTED_DATE, CWT_INSERTED_BY, CWT_UPDATED_DATE, CWT_UPDATED_BY) "
                             "VALUES (1, 'Tray600', 1, 600, 60, 100, %1, 'B', %1, 'B')").arg(now));
    run(aCon, QStringLiteral("INSERT INTO CABLE_SPEC (CABLE_SPEC_SEQ_NO, CABLE_SPEC_CODE, O_DIAM, WEIGHT, SPACING) "
                             "VALUES (1, 'SP10', 10, 0.2, 1)"));
    run(aCon, QStringLiteral("INSERT INTO CABLE_TYPE (CABLE_TYPE_SEQ_NO, CABLE_TYPE, CABLE_SPEC_SEQ_NO) VALUES (1, 'CT10', 1)"));
    // N lies on the line A-B at x = 4, which gives the side lengths 4 and 6 of the split request.
    // P-Q runs apart from it at y = 5.
    run(aCon, QStringLiteral("INSERT INTO NODE (NODE_SEQ_NO, NODE_NO, x, y, z) VALUES (1, 'A', 0, 0, 0), (2, 'B', 10, 0, 0), "
                             "(3, 'N', 4, 0, 0), (4, 'P', 0, 5, 0), (5, 'Q', 10, 5, 0)"));
    run(aCon, QStringLiteral("INSERT INTO NODE_CONNECTION (NCO_SEQ_NO, NCO_FROM_NODE_SEQ_NO, NCO_TO_NODE_SEQ_NO, NCO_NAME, "
                             "NCO_INSERTED_DATE, NCO_INSERTED_BY, NCO_UPDATED_DATE, NCO_UPDATED_BY) VALUES "
                             "(1, 1, 2, 'A-B', %1, 'B', %1, 'B'), (2, 4, 5, 'P-Q', %1, 'B', %1, 'B')").arg(now));
    run(aCon, QStringLiteral("INSERT INTO CABLE (CABLE_SEQ_NO, CABLE_NAME, CABLE_TYPE, SEGREGATION_CODE, FROM_NODE_SEQ_NO, "
                             "TO_NODE_SEQ_NO, INSTALLATION_REFERENCE_METHOD, CABLE_STATUS, INSERTED_DATE, INSERTED_BY) "
                             "SELECT I, 'W' || CAST(I AS text), 'CT10', 'LV', %1, %2, 1, 'ROU', %3, 'B' FROM BENCH_NUM")
                  .arg(1).arg(2).arg(now));
}

// Cableways 1..aCount of connection aNco, cableway k at height -0.3 k, one lane each (lane = cableway key
// + aLaneBase) or three for the split.
void Cableways(const QSqlDatabase &aCon, int aNco, int aFirst, int aCount)
{
    const QString now = TSqlDialect::forConnection(aCon).now();
    // Writes no lanes; each generator adds its own SEGMENT rows. Key and height both come from I:
    // with aFirst 1, cableway 3 gets key 3 and offset -0.9 at both ends. aCount must not exceed
    // the rows of BENCH_NUM, or fewer cableways are written without an error.
    run(aCon, QStringLiteral("INSERT INTO CABLEWAY (CWY_SEQ_NO, CWY_NCO_SEQ_NO, CWY_CWT_SEQ_NO, CWY_LENGTH, CWY_FROM_DZ, "
                             "CWY_TO_DZ, CWY_INSERTED_DATE, CWY_INSERTED_BY, CWY_UPDATED_DATE, CWY_UPDATED_BY) "
                             "SELECT %1 + I, %2, 1, 10, -0.3 * I, -0.3 * I, %3, 'B', %3, 'B' FROM BENCH_NUM WHERE I <= %4")
                  .arg(aFirst - 1).arg(aNco).arg(now).arg(aCount));
}

void Finish(const QSqlDatabase &aCon)
{
    const TSqlDialect &dialect = TSqlDialect::forConnection(aCon);
    run(aCon, QStringLiteral("DROP TABLE BENCH_NUM"));
    // The rows were written with explicit keys, so the identity counters must move past them
    // before the action inserts rows of its own. The key columns are listed because they do not
    // all follow from the table name.
    for (const auto &[table, key] : {std::pair{"NODE", "NODE_SEQ_NO"}, {"NODE_CONNECTION", "NCO_SEQ_NO"},
                                     {"CABLEWAY", "CWY_SEQ_NO"}, {"SEGMENT", "SEGMENT_SEQ_NO"}, {"CABLE", "CABLE_SEQ_NO"}}) {
        const QString move = dialect.moveIdentityPastKeys(QString::fromLatin1(table), QString::fromLatin1(key));
        if (!move.isEmpty())
            run(aCon, move);
    }
    // Gives both engines statistics on the filled tables, so that their planners do not work from
    // empty-table estimates.
    run(aCon, QStringLiteral("ANALYZE"));
}

// A-B: trays 1 and 2 with lanes 1..3 and 4..6; cable i runs in lane (i mod 6) + 1.
void GenerateSplit(const QSqlDatabase &aCon)
{
    Common(aCon);
    Cableways(aCon, 1, 1, 2);
    // Integer division puts three lanes on each tray: lanes 1 to 3 give (I + 2) / 3 = 1, lanes 4
    // to 6 give 2. Each takes 33 percent of its tray.
    run(aCon, QStringLiteral("INSERT INTO SEGMENT (SEGMENT_SEQ_NO, CWY_SEQ_NO, SEGMENT_NAME, SEGREGATION_CODE, "
                             "INSTALLATION_REFERENCE_METHOD, CABLEWAY_FILL_PCT, MAX_FILL_FACTOR) "
                             "SELECT I, (I + 2) / 3, 'L' || CAST(I AS text), 'LV', 1, 33, 1 FROM BENCH_NUM WHERE I <= 6"));
    // Cable 1 goes to lane 2, cable 5 to lane 6 and cable 6 back to lane 1, so each lane carries
    // 1,666 or 1,667 cables, and both trays are in use when the split comes.
    run(aCon, QStringLiteral("INSERT INTO CABLE_ROUTE (TAG_SEQ_NO, SEGMENT_SEQ_NO, ORDER_NO) SELECT I, I % 6 + 1, 1 "
                             "FROM BENCH_NUM"));
    Finish(aCon);
}

// P-Q: cableway 1 empty on top, cableways 2..51 with one lane each carrying 200 cables.
void GenerateShift(const QSqlDatabase &aCon)
{
    Common(aCon);
    run(aCon, QStringLiteral("UPDATE CABLE SET FROM_NODE_SEQ_NO = 4, TO_NODE_SEQ_NO = 5"));
    Cableways(aCon, 2, 1, kFollowing + 1);
    run(aCon, QStringLiteral("INSERT INTO SEGMENT (SEGMENT_SEQ_NO, CWY_SEQ_NO, SEGMENT_NAME, SEGREGATION_CODE, "
                             "INSTALLATION_REFERENCE_METHOD, CABLEWAY_FILL_PCT, MAX_FILL_FACTOR) "
                             "SELECT I, I, 'L' || CAST(I AS text), 'LV', 1, 100, 1 FROM BENCH_NUM WHERE I <= %1")
                  .arg(kFollowing + 1));
    // Cables 1 to 200 get lane 2, cable 201 starts lane 3 and cable 10,000 ends in lane 51, as
    // 9,999 / 200 is 49. Lane 1 gets none, so the cableway to be deleted carries no cable.
    run(aCon, QStringLiteral("INSERT INTO CABLE_ROUTE (TAG_SEQ_NO, SEGMENT_SEQ_NO, ORDER_NO) SELECT I, 2 + (I - 1) / %1, 1 "
                             "FROM BENCH_NUM").arg(kCables / kFollowing));
    Finish(aCon);
}

void BM_SplitRoutedConnection(benchmark::State &aState)
{
    std::unique_ptr<TDbObj> db = Projects().open(EngineOf(aState));
    // The settings hold a plain pointer while db owns the project, so db has to stay in scope for
    // as long as the measured action runs.
    DomainSettings().Db = db.get();
    const QSqlDatabase con = db->SDACCon();
    GenerateSplit(con);
    auto connection = TNode_ConnectionUtils::Load(con, 1);
    TSplitRequest request;
    request.newNode = 3;
    request.fromSideName = QStringLiteral("A-N");
    request.toSideName = QStringLiteral("N-B");
    request.fromSideLength = QStringLiteral("4");
    request.toSideLength = QStringLiteral("6");
    TStatementCounter counter(con, Projects().postgresLogFile());
    int cables = 0;
    int statements = 0;
    for (auto _ : aState) {
        // Generating and loading happened before the loop and are not timed; starting and stopping
        // the counter are. The split alters the network, so a second iteration would no longer
        // find the same A-B.
        counter.start();
        cables = int(TNodeConnectionSplit::Split(con, *connection, request, false).cables.size());
        statements = int(TStatementCounter::rowStatements(counter.stop()).size());
    }
    aState.counters["cables"] = cables;
    aState.counters["statements"] = statements;
}

void BM_DeleteWithShift(benchmark::State &aState)
{
    std::unique_ptr<TDbObj> db = Projects().open(EngineOf(aState));
    DomainSettings().Db = db.get();
    const QSqlDatabase con = db->SDACCon();
    GenerateShift(con);
    // The keys of the cableways below the deleted one, 2 to 51, as Cableways numbered them.
    QList<int> following;
    for (int i = 2; i <= kFollowing + 1; ++i)
        following << i;
    TStatementCounter counter(con, Projects().postgresLogFile());
    int statements = 0;
    for (auto _ : aState) {
        counter.start();
        // The offset 0.3 equals the height step used in Cableways, so cableway 2 at -0.6 moves up
        // to the -0.3 that cableway 1 leaves free. Both values must change together.
        TCablewayEdit::DeleteCableway(con, 1, following, MakeCablewayOffset(0, 0, 0.3f, 0, 0, 0.3f));
        statements = int(TStatementCounter::rowStatements(counter.stop()).size());
    }
    aState.counters["cableways"] = kFollowing;
    aState.counters["statements"] = statements;
}
} // namespace

// One iteration per engine, because the action uses up the project it was given; each engine's run
// generates a new one.
BENCHMARK(BM_SplitRoutedConnection)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteWithShift)->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    CurrentDbUserId = QStringLiteral("BENCH");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
