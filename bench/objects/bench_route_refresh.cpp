// Actions on a cableway that 10,000 cables run through, on both engines, with the statements
// each action runs counted by the engine: the routed-length refresh of the cableway, and the
// split of the next node connection (the cables' routes get the new segment). A: the line
// A-B-C, one cableway and one LV lane per node connection, every cable routed A-B-C.
#include "BenchProject.h"
#include "BenchRunner.h"
#include "Cable_Route.h"
#include "CableWay.h"
#include "DbObj.h"
#include "DbUnit.h"
#include "DomainSettings.h"
#include "StatementCounter.h"

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>

#include <stdexcept>

namespace {
constexpr int kCables = 10000;

TBenchProject &Projects()
{
    static TBenchProject projects;
    return projects;
}

// Throws instead of ending the process, so a failed statement reaches the handler in the benchmark
// function and marks that run as skipped while the others go on.
void Run(const QSqlDatabase &aCon, const QString &aSql)
{
    QSqlQuery query(aCon);
    if (!query.exec(aSql))
        throw std::runtime_error("generator statement failed: " + query.lastError().text().toStdString());
}

int Count(const QSqlDatabase &aCon, const QString &aSql)
{
    QSqlQuery query(aCon);
    if (!query.exec(aSql) || !query.next())
        throw std::runtime_error("count failed: " + query.lastError().text().toStdString());
    return query.value(0).toInt();
}

// Nodes 1 A (0,0,0), 2 B (10,0,0), 3 C (20,0,0), 4 M (15,0,0); node connections 1 A-B and 2 B-C,
// cableways 1 and 2 (10 m each; cableway 1 ends 0.2 m higher at B), lanes 1 and 2.
void Generate(const QSqlDatabase &aCon)
{
    const QString now = TSqlDialect::forConnection(aCon).now();
    // One transaction around all inserts, so that SQLite does not commit after each statement.
    Run(aCon, QStringLiteral("BEGIN"));
    Run(aCon, QStringLiteral("INSERT INTO SEGREGATION (SEGREGATION_CODE) VALUES ('LV')"));
    Run(aCon, QStringLiteral("INSERT INTO CABLEWAY_TYPE (CWT_SEQ_NO, CWT_NAME, CWT_SHAPE_SEQ_NO, CWT_WIDTH, CWT_DEPTH, "
                             "CWT_NORMAL_LOAD, CWT_INSERTED_DATE, CWT_INSERTED_BY, CWT_UPDATED_DATE, CWT_UPDATED_BY) "
                             "VALUES (1, 'Tray600', 1, 600, 60, 100, %1, 'B', %1, 'B')")
                  .arg(now));
    Run(aCon, QStringLiteral("INSERT INTO NODE (NODE_SEQ_NO, NODE_NO, x, y, z) VALUES (1, 'A', 0, 0, 0), (2, 'B', 10, 0, 0), "
                             "(3, 'C', 20, 0, 0), (4, 'M', 15, 0, 0)"));
    Run(aCon, QStringLiteral("INSERT INTO NODE_CONNECTION (NCO_SEQ_NO, NCO_FROM_NODE_SEQ_NO, NCO_TO_NODE_SEQ_NO, NCO_NAME, "
                             "NCO_INSERTED_DATE, NCO_INSERTED_BY, NCO_UPDATED_DATE, NCO_UPDATED_BY) "
                             "VALUES (1, 1, 2, 'A-B', %1, 'B', %1, 'B'), (2, 2, 3, 'B-C', %1, 'B', %1, 'B')")
                  .arg(now));
    // The 0.2 on cableway 1 is what makes a refresh visible: 10 + 10 + 0.2 gives the 20.2 that
    // RefreshRoutedLength checks for, where the plain lengths would give 20.
    Run(aCon, QStringLiteral("INSERT INTO CABLEWAY (CWY_SEQ_NO, CWY_NCO_SEQ_NO, CWY_CWT_SEQ_NO, CWY_LENGTH, CWY_TO_DY, "
                             "CWY_INSERTED_DATE, CWY_INSERTED_BY, CWY_UPDATED_DATE, CWY_UPDATED_BY) "
                             "VALUES (1, 1, 1, 10, 0.2, %1, 'B', %1, 'B'), (2, 2, 1, 10, 0, %1, 'B', %1, 'B')")
                  .arg(now));
    Run(aCon, QStringLiteral("INSERT INTO SEGMENT (SEGMENT_SEQ_NO, SEGMENT_NAME, CWY_SEQ_NO, SEGREGATION_CODE, "
                             "CABLEWAY_FILL_PCT, INSERTED_DATE, INSERTED_BY, UPDATED_DATE, UPDATED_BY) "
                             "VALUES (1, 'S1', 1, 'LV', 100, %1, 'B', %1, 'B'), (2, 'S2', 2, 'LV', 100, %1, 'B', %1, 'B')")
                  .arg(now));
    // Its own %1 is filled here, before the text is joined into the inserts below. There, arg(now)
    // applies to the last literal alone, so the two uses of %1 do not meet.
    const QString numbers = QStringLiteral("WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) ").arg(kCables);
    Run(aCon, QStringLiteral("INSERT INTO CABLE (CABLE_SEQ_NO, CABLE_NAME, SEGREGATION_CODE, FROM_NODE_SEQ_NO, TO_NODE_SEQ_NO, "
                             "INSERTED_DATE, INSERTED_BY, UPDATED_DATE, UPDATED_BY) ")
                  + numbers + QStringLiteral("SELECT I, 'W-' || CAST(I AS varchar(10)), 'LV', 1, 3, %1, 'B', %1, 'B' FROM N").arg(now));
    // Two rows per cable, 20,000 in all: lane 1 as step 1 and lane 2 as step 2.
    Run(aCon, QStringLiteral("INSERT INTO CABLE_ROUTE (TAG_SEQ_NO, SEGMENT_SEQ_NO, ORDER_NO) ") + numbers
                  + QStringLiteral("SELECT I, 1, 1 FROM N UNION ALL SELECT I, 2, 2 FROM N"));
    Run(aCon, QStringLiteral("COMMIT"));
}

// Each call gives a fresh project, as the measured actions change it. The caller owns the result,
// while the global settings keep a plain pointer to it; the benchmark loops therefore set that
// pointer back to null before the project is destroyed at the end of the iteration.
std::unique_ptr<TDbObj> OpenNetwork(const QString &aEngine)
{
    std::unique_ptr<TDbObj> db = Projects().open(aEngine);
    DomainSettings().Db = db.get();
    Generate(db->SDACCon());
    return db;
}

// Called once per iteration with the time the caller measured. The counters are overwritten each
// time, so the last iteration's figures remain; row_statements counts the part of the same list
// that rowStatements keeps.
void Report(benchmark::State &aState, const QString &aEngine, const QStringList &aStatements, double aSeconds)
{
    aState.SetIterationTime(aSeconds);
    aState.counters["cables"] = kCables;
    aState.counters["statements"] = double(aStatements.size());
    aState.counters["row_statements"] = double(TStatementCounter::rowStatements(aStatements).size());
    // At most the first eight statements, each put on one line and cut to 140 characters. They go
    // to stderr, so the benchmark results on stdout stay clear of them.
    for (const QString &statement : aStatements.mid(0, 8))
        std::fprintf(stderr, "%s statement: %s\n", qPrintable(aEngine), qPrintable(statement.simplified().left(140)));
}

void RefreshRoutedLength(benchmark::State &aState, const QString &aEngine)
{
    try {
        for (auto _ : aState) {
            // Opening and generating take place inside the loop but outside the clock, which is
            // started just before the refresh and read right after it.
            std::unique_ptr<TDbObj> db = OpenNetwork(aEngine);
            const QSqlDatabase con = db->SDACCon();
            TStatementCounter counter(con, aEngine == kPostgresEngine ? Projects().postgresLogFile() : QString());
            counter.start();
            QElapsedTimer clock;
            clock.start();
            TCableWayUtils::UpdateCableRoutedLength(con, 1);
            const double seconds = clock.nsecsElapsed() / 1e9;
            const QStringList statements = counter.stop();
            // Generate leaves ROUTED_LEN unwritten, so the lengths found here come from the
            // refresh. The range allows for floating-point error around 20.2, and all 10,000
            // cables must fall in it. The query runs after counter.stop and is not counted.
            if (Count(con, QStringLiteral("SELECT count(*) FROM CABLE WHERE ROUTED_LEN BETWEEN 20.199 AND 20.201")) != kCables)
                throw std::runtime_error("the routed lengths are wrong");
            Report(aState, aEngine, statements, seconds);
            DomainSettings().Db = nullptr;
        }
    } catch (const std::exception &error) {
        aState.SkipWithError(error.what());
    }
}

// B-C split at M: B-M keeps its number, M-C is new with cableway 3 and lane 3.
void SplitNodeConnection(benchmark::State &aState, const QString &aEngine)
{
    try {
        for (auto _ : aState) {
            std::unique_ptr<TDbObj> db = OpenNetwork(aEngine);
            const QSqlDatabase con = db->SDACCon();
            const QString now = TSqlDialect::forConnection(con).now();
            // Does by hand what surrounds a split, before the counter starts: connection 2 now
            // ends at M, and the new connection 3 from M to C gets a cableway of 5 m and a lane.
            Run(con, QStringLiteral("UPDATE NODE_CONNECTION SET NCO_TO_NODE_SEQ_NO = 4 WHERE NCO_SEQ_NO = 2"));
            Run(con, QStringLiteral("INSERT INTO NODE_CONNECTION (NCO_SEQ_NO, NCO_FROM_NODE_SEQ_NO, NCO_TO_NODE_SEQ_NO, NCO_NAME, "
                                    "NCO_INSERTED_DATE, NCO_INSERTED_BY, NCO_UPDATED_DATE, NCO_UPDATED_BY) "
                                    "VALUES (3, 4, 3, 'M-C', %1, 'B', %1, 'B')")
                         .arg(now));
            Run(con, QStringLiteral("INSERT INTO CABLEWAY (CWY_SEQ_NO, CWY_NCO_SEQ_NO, CWY_CWT_SEQ_NO, CWY_LENGTH, "
                                    "CWY_INSERTED_DATE, CWY_INSERTED_BY, CWY_UPDATED_DATE, CWY_UPDATED_BY) "
                                    "VALUES (3, 3, 1, 5, %1, 'B', %1, 'B')")
                         .arg(now));
            Run(con, QStringLiteral("INSERT INTO SEGMENT (SEGMENT_SEQ_NO, SEGMENT_NAME, CWY_SEQ_NO, SEGREGATION_CODE, "
                                    "CABLEWAY_FILL_PCT, INSERTED_DATE, INSERTED_BY, UPDATED_DATE, UPDATED_BY) "
                                    "VALUES (3, 'S3', 3, 'LV', 100, %1, 'B', %1, 'B')")
                         .arg(now));
            TStatementCounter counter(con, aEngine == kPostgresEngine ? Projects().postgresLogFile() : QString());
            counter.start();
            QElapsedTimer clock;
            clock.start();
            // Lane 2 is the one being split and lane 3 the new one. Each route holds lanes 1 and 2
            // beforehand and should read 1, 2, 3 afterwards, because the cables run from A towards
            // C and reach M-C last.
            TCable_Route::SplitSegmentOnCableRoutes(con, 2, 3, nullptr);
            const double seconds = clock.nsecsElapsed() / 1e9;
            const QStringList statements = counter.stop();
            // No route names lane 3 before the call, so a full count shows that each cable got it,
            // and as the third step. A lane put in at another place would fail here as well.
            if (Count(con, QStringLiteral("SELECT count(*) FROM CABLE_ROUTE WHERE SEGMENT_SEQ_NO = 3 AND ORDER_NO = 3")) != kCables)
                throw std::runtime_error("the routes did not get the new segment");
            Report(aState, aEngine, statements, seconds);
            DomainSettings().Db = nullptr;
        }
    } catch (const std::exception &error) {
        aState.SkipWithError(error.what());
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The registration is handed over as a function, and RegisterPerEngine passes the engine on to
    // each benchmark as its second argument.
    return RunBenchmarks(argc, argv, [] {
        RegisterPerEngine("RefreshRoutedLength", &RefreshRoutedLength);
        RegisterPerEngine("SplitNodeConnection", &SplitNodeConnection);
    });
}
