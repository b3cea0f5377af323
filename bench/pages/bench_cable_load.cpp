// Loading one cable into the cable page: the record with its ends, statuses and histories, its
// via nodes, its route with the load of every segment, and its wires with their connections.
// The cable runs through a chain of 500 segments and has 200 wires; the page must read it in
// a fixed number of statements, whatever the route length or wire count.
// Counters: statements as the engine saw them, route rows and wires shown. Beside it the floor
// reads the same figures bare, and the ratio of the two is printed at the end.
#include "BenchProject.h"
#include "Cable_Via.h"
#include "DbCableTable.h"
#include "DbCableTagTable.h"
#include "DbUnit.h"
#include "GlobalData.h"
#include "StatementCounter.h"
#include "uFrmCable.h"
#include "uFrmCableRouting.h"
#include "CableWiringPanel.h"
#include "RouteLoadModel.h"
#include "RouteLoad.h"
#include "CableWiring.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {
constexpr int kSegments = 500;
constexpr int kWires = 200;
constexpr int kViaNodes = 20;

void Run(const QSqlDatabase &aCon, const QString &aSql)
{
    QSqlQuery query(aCon);
    if (!query.exec(aSql))
        throw std::runtime_error((query.lastError().text() + QLatin1Char('\n') + aSql).toStdString());
}

// A chain of nodes N1..N501 with one cableway and one lane per link; cable 1 runs the whole
// chain through 20 via nodes, with 200 wires of which every other is connected at its from end.
void Generate(TDbObj &aDb)
{
    const QSqlDatabase con = aDb.SDACCon();
    const TSqlDialect &dialect = TSqlDialect::forConnection(con);
    const QString now = dialect.now();
    Run(con, QStringLiteral("BEGIN"));
    Run(con, QStringLiteral("CREATE TABLE BENCH_NUM (I integer PRIMARY KEY)"));
    Run(con, QStringLiteral("INSERT INTO BENCH_NUM (I) WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N "
                            "WHERE I < %1) SELECT I FROM N").arg(kSegments + 1));
    Run(con, QStringLiteral("INSERT INTO SEGREGATION (SEGREGATION_CODE, DESCRIPTION) VALUES ('LV', 'Low voltage')"));
    Run(con, QStringLiteral("INSERT INTO CABLEWAY_TYPE (CWT_SEQ_NO, CWT_NAME, CWT_SHAPE_SEQ_NO, CWT_WIDTH, CWT_DEPTH, "
                            "CWT_NORMAL_LOAD, CWT_INSERTED_DATE, CWT_INSERTED_BY, CWT_UPDATED_DATE, CWT_UPDATED_BY) "
                            "VALUES (1, 'Tray600', 1, 600, 60, 100, %1, 'B', %1, 'B')").arg(now));
    Run(con, QStringLiteral("INSERT INTO CABLE_SPEC (CABLE_SPEC_SEQ_NO, CABLE_SPEC_CODE, O_DIAM, WEIGHT, SPACING) "
                            "VALUES (1, 'SP10', 10, 0.2, 1)"));
    Run(con, QStringLiteral("INSERT INTO CABLE_TYPE (CABLE_TYPE_SEQ_NO, CABLE_TYPE, CABLE_SPEC_SEQ_NO) VALUES (1, 'CT10', 1)"));
    Run(con, QStringLiteral("INSERT INTO NODE (NODE_SEQ_NO, NODE_NO, x, y, z) SELECT I, 'N' || CAST(I AS text), I * 2.0, 0, 0 "
                            "FROM BENCH_NUM"));
    Run(con, QStringLiteral("INSERT INTO NODE_CONNECTION (NCO_SEQ_NO, NCO_FROM_NODE_SEQ_NO, NCO_TO_NODE_SEQ_NO, NCO_NAME, "
                            "NCO_INSERTED_DATE, NCO_INSERTED_BY, NCO_UPDATED_DATE, NCO_UPDATED_BY) "
                            "SELECT I, I, I + 1, 'NC' || CAST(I AS text), %1, 'B', %1, 'B' FROM BENCH_NUM WHERE I <= %2")
                 .arg(now).arg(kSegments));
    Run(con, QStringLiteral("INSERT INTO CABLEWAY (CWY_SEQ_NO, CWY_NCO_SEQ_NO, CWY_CWT_SEQ_NO, CWY_LENGTH, "
                            "CWY_INSERTED_DATE, CWY_INSERTED_BY, CWY_UPDATED_DATE, CWY_UPDATED_BY) "
                            "SELECT I, I, 1, 2, %1, 'B', %1, 'B' FROM BENCH_NUM WHERE I <= %2").arg(now).arg(kSegments));
    Run(con, QStringLiteral("INSERT INTO SEGMENT (SEGMENT_SEQ_NO, CWY_SEQ_NO, SEGMENT_NAME, SEGREGATION_CODE, "
                            "INSTALLATION_REFERENCE_METHOD, CABLEWAY_FILL_PCT, MAX_FILL_FACTOR) "
                            "SELECT I, I, 'L1', 'LV', 1, 50, 1 FROM BENCH_NUM WHERE I <= %1").arg(kSegments));
    Run(con, QStringLiteral("INSERT INTO TAG_CATEGORY (TAG_CATEGORY, DESCRIPTION) VALUES ('EQUIPMENT', 'Equipment')"));
    Run(con, QStringLiteral("INSERT INTO TAG (TAG_SEQ_NO, TAG_NO, TAG_CATEGORY) VALUES (1, 'PLC-1', 'EQUIPMENT')"));
    Run(con, QStringLiteral("INSERT INTO TERMROW (TERM_ROW_SEQ_NO, TAG_SEQ_NO, TERM_ROW_ID1) VALUES (1, 1, 'X1')"));
    Run(con, QStringLiteral("INSERT INTO TERMPOINT (TERM_SEQ_NO, TERM_ROW_SEQ_NO, TERM_NO, TERM_ALPHA_CODE) "
                            "SELECT I, 1, CAST(I AS text), 'A' FROM BENCH_NUM WHERE I <= %1").arg(kWires));
    Run(con, QStringLiteral("INSERT INTO CABLE (CABLE_SEQ_NO, CABLE_NAME, CABLE_TYPE, SEGREGATION_CODE, FROM_NODE_SEQ_NO, "
                            "TO_NODE_SEQ_NO, FROM_TAG_SEQ_NO, CABLE_STATUS, ST_ROU, ST_ROU_DATE, INSERTED_DATE, INSERTED_BY) "
                            "VALUES (1, 'W-1', 'CT10', 'LV', 1, %1, 1, 'ROU', 'B', %2, %2, 'B')").arg(kSegments + 1).arg(now));
    Run(con, QStringLiteral("INSERT INTO CABLE_ROUTE (TAG_SEQ_NO, SEGMENT_SEQ_NO, ORDER_NO) "
                            "SELECT 1, I, I FROM BENCH_NUM WHERE I <= %1").arg(kSegments));
    Run(con, QStringLiteral("INSERT INTO CABLE_WIRE (CABLE_WIRE_SEQ_NO, TAG_SEQ_NO, WIRE_GROUP, WIRE_NO, WIRE_COLOR) "
                            "SELECT I, 1, CAST((I + 1) / 2 AS text), CAST(I AS text), 'BU' FROM BENCH_NUM WHERE I <= %1")
                 .arg(kWires));
    Run(con, QStringLiteral("INSERT INTO CONN (FROM_TERM_SEQ_NO, CABLE_WIRE_SEQ_NO, FROM_CONN_POINT, DIRECTION) "
                            "SELECT I, I, 'A', 'N' FROM BENCH_NUM WHERE I <= %1 AND I % 2 = 1").arg(kWires));
    Run(con, QStringLiteral("INSERT INTO CABLE_ROUTE_VIA (ROV_TAG_SEQ_NO, ROV_NODE_SEQ_NO, ROV_ORDER, INSERTED_DATE, INSERTED_BY) "
                            "SELECT 1, I * 20, I, %1, 'B' FROM BENCH_NUM WHERE I <= %2").arg(now).arg(kViaNodes));
    Run(con, QStringLiteral("DROP TABLE BENCH_NUM"));
    Run(con, QStringLiteral("COMMIT"));
    Run(con, QStringLiteral("ANALYZE"));
}

struct TLoadedPage {
    QTemporaryDir folder;
    std::unique_ptr<TGlobalData> state;
    std::unique_ptr<TfrmCable> page;
    QString log;
};

std::map<QString, std::unique_ptr<TLoadedPage>> &Pages()
{
    static std::map<QString, std::unique_ptr<TLoadedPage>> pages;
    return pages;
}

TBenchProject &Projects()
{
    static TBenchProject projects;
    return projects;
}

// The same figures the page shows, read bare: the cable, its via nodes, the route with its
// load, the wires with their connections.
void ReadBare(TDbObj &aDb)
{
    const auto cable = aDb.Table<TDbCableTagTable>().GetBySeqNo(1);
    const QList<int> via = TCable_Via_Utils::GetViaNodes(aDb.SDACCon(), 1);
    std::vector<TRouteData> route = TRouteLoad::Load(aDb.SDACCon(), 1);
    bool area = false, weight = false;
    TRouteLoad::TestLoad(route, area, weight);
    const QList<TCableWireRow> wires = TCableWiring(aDb).Load(1);
    benchmark::DoNotOptimize(cable.get());
    benchmark::DoNotOptimize(via.size() + route.size() + wires.size());
}

// PostgreSQL plans a prepared statement afresh for each of its first executions, then keeps a
// plan. Page and floor share their statements, so whichever ran first would pay for both:
// both run untimed until the plans are settled.
void WarmUp(TLoadedPage &aLoaded)
{
    constexpr int kWarmUpRuns = 6;
    for (int run = 0; run < kWarmUpRuns; ++run) {
        aLoaded.page->ShowCableData(1);
        ReadBare(*GlobalData->Db);
    }
}

TLoadedPage &PageOn(const QString &aEngine)
{
    std::unique_ptr<TLoadedPage> &loaded = Pages()[aEngine];
    if (!loaded) {
        loaded = std::make_unique<TLoadedPage>();
        loaded->state = std::make_unique<TGlobalData>(loaded->folder.path(), loaded->folder.path());
        GlobalData = loaded->state.get();
        GlobalData->Db = Projects().open(aEngine);
        Generate(*GlobalData->Db);
        loaded->log = aEngine == kPostgresEngine ? Projects().postgresLogFile() : QString();
        loaded->page = std::make_unique<TfrmCable>();
        loaded->page->resize(1400, 900);
        loaded->page->Init();
        WarmUp(*loaded);
    }
    GlobalData = loaded->state.get();
    return *loaded;
}

void LoadCable(benchmark::State &aState, const QString &aEngine)
{
    QStringList statements;
    int routeRows = 0;
    int wires = 0;
    int viaNodes = 0;
    try {
        TLoadedPage &loaded = PageOn(aEngine);
        for (auto _ : aState) {
            TStatementCounter counter(GlobalData->Db->SDACCon(), loaded.log);
            counter.start();
            QElapsedTimer clock;
            clock.start();
            loaded.page->ShowCableData(1);
            aState.SetIterationTime(clock.nsecsElapsed() / 1e9);
            statements = TStatementCounter::rowStatements(counter.stop());
        }
        routeRows = loaded.page->FrmCableRouting->model().rowCount();
        wires = loaded.page->WiringPanel->WireCount();
        viaNodes = loaded.page->lstViaNodes->count();
    } catch (const std::exception &error) {
        aState.SkipWithError(error.what());
        return;
    }
    aState.counters["stmts"] = statements.size();
    aState.counters["route_rows"] = routeRows;
    aState.counters["wires"] = wires;
    aState.counters["via_nodes"] = viaNodes;
    if (qEnvironmentVariableIsSet("QUILLON_BENCH_SHOW_STATEMENTS"))
        for (const QString &statement : statements)
            std::fprintf(stderr, "%s\n", qPrintable(statement.simplified().left(160)));
}
// The floor: the same figures read bare, without a page showing them.
void ReadCableBare(benchmark::State &aState, const QString &aEngine)
{
    try {
        const TLoadedPage &loaded = PageOn(aEngine);
        TDbObj &db = *GlobalData->Db;
        for (auto _ : aState) {
            // Counted as the page is, so that both pay for the engine's statement log alike.
            TStatementCounter counter(db.SDACCon(), loaded.log);
            counter.start();
            QElapsedTimer clock;
            clock.start();
            ReadBare(db);
            aState.SetIterationTime(clock.nsecsElapsed() / 1e9);
            counter.stop();
        }
    } catch (const std::exception &error) {
        aState.SkipWithError(error.what());
    }
}

// "CableLoad/SQLite" of "CableLoad/SQLite/iterations:5/manual_time".
std::string BenchmarkKey(const std::string &aName)
{
    const std::size_t first = aName.find('/');
    return aName.substr(0, first == std::string::npos ? first : aName.find('/', first + 1));
}

// Prints each engine's page time over its floor once both have run.
class TRatioReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run> &aRuns) override
    {
        benchmark::ConsoleReporter::ReportRuns(aRuns);
        for (const Run &run : aRuns)
            if (run.run_type == Run::RT_Iteration)
                FTimes[BenchmarkKey(run.benchmark_name())] = run.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        benchmark::ConsoleReporter::Finalize();
        for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
            const std::string page = "CableLoad/" + engine.toStdString();
            const std::string floor = "CableReadBare/" + engine.toStdString();
            if (FTimes.count(page) && FTimes.count(floor) && FTimes[floor] > 0)
                std::printf("%s: page %.2f ms, bare read %.2f ms, ratio %.2f\n", qPrintable(engine), FTimes[page],
                            FTimes[floor], FTimes[page] / FTimes[floor]);
        }
    }

private:
    std::map<std::string, double> FTimes;
};
} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ShowDbErrors = false;
    CurrentDbUserId = QStringLiteral("BENCH");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
        benchmark::RegisterBenchmark(("CableLoad/" + engine.toStdString()).c_str(),
                                     [engine](benchmark::State &aState) { LoadCable(aState, engine); })
            ->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
        benchmark::RegisterBenchmark(("CableReadBare/" + engine.toStdString()).c_str(),
                                     [engine](benchmark::State &aState) { ReadCableBare(aState, engine); })
            ->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    Pages().clear();
    GlobalData = nullptr;
    return 0;
}
