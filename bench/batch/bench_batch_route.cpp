// Batch routing of 10,000 cables on a generated grid of 10,000 nodes, both engines: the batch as
// the batch route window runs it (each cable read afresh, routed, optimised and signed in its own
// transaction), beside its yardstick in the same run: the graph built once and 10,000 bare
// searches for the same cables, then the same route rows and statuses written set-based. The
// batch reports the graphs it built and the statements it ran per cable.
#include "BenchProject.h"
#include "CableBatchRouter.h"
#include "DbUser.h"
#include "DomainSettings.h"
#include "GlobalData.h"
#include "GridNetwork.h"
#include "Qvx_Segment_Usage.h"
#include "RoutingUnit.h"
#include "StatementCounter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <map>

namespace {
constexpr int kNodes = 10000;
constexpr int kCables = 10000;
// Cables whose statements are counted, before the timed runs.
constexpr int kCountedCables = 100;

struct TBatchProject
{
    std::unique_ptr<TDbObj> Db;
    std::vector<TBatchCable> Cables;
    std::vector<std::pair<int, int>> Ends;   // from and to node of each cable
};

TBenchProject &Projects()
{
    static TBenchProject projects;
    return projects;
}

// Cable i runs from a node of the grid to one 1 to 9 rows below and 1 to 9 columns to the right:
// routes of 2 to 18 connections spread over the whole grid.
void GenerateCables(const QSqlDatabase &aCon)
{
    const QString now = TSqlDialect::forConnection(aCon).now();
    const int side = GridSide(kNodes);
    const QString row = QStringLiteral("((I * 37) % %1)").arg(side - 10);
    const QString column = QStringLiteral("((I * 7919) % %1)").arg(side - 10);
    RunBenchSql(aCon, QStringLiteral("INSERT INTO CABLE (CABLE_SEQ_NO, CABLE_NAME, CABLE_TYPE, SEGREGATION_CODE, FROM_NODE_SEQ_NO, "
                                     "TO_NODE_SEQ_NO, INSTALLATION_REFERENCE_METHOD, CABLE_STATUS, INSERTED_DATE, INSERTED_BY) "
                                     "SELECT I, 'B' || CAST(I AS text), 'CT10', 'LV', %1 * %3 + %2 + 1, "
                                     "(%1 + 1 + I % 9) * %3 + %2 + 1 + (I * 3) % 9 + 1, 1, 'CR', %4, 'B' FROM BENCH_NUM WHERE I <= %5")
                          .arg(row, column).arg(side).arg(now).arg(kCables));
}

std::map<QString, TBatchProject> &BatchProjects()
{
    static std::map<QString, TBatchProject> projects;
    return projects;
}

TBatchProject &Project(const QString &aEngine)
{
    TBatchProject &project = BatchProjects()[aEngine];
    if (!project.Db) {
        project.Db = Projects().open(aEngine);
        const QSqlDatabase con = project.Db->SDACCon();
        RunBenchSql(con, QStringLiteral("BEGIN"));
        GenerateGridNetwork(con, kNodes);
        GenerateCables(con);
        FinishGridProject(con);
        QSqlQuery query(con);
        query.exec(QStringLiteral("SELECT CABLE_SEQ_NO, CABLE_NAME, FROM_NODE_SEQ_NO, TO_NODE_SEQ_NO FROM CABLE ORDER BY CABLE_SEQ_NO"));
        while (query.next()) {
            project.Cables.push_back({query.value(0).toInt(), query.value(1).toString()});
            project.Ends.emplace_back(query.value(2).toInt(), query.value(3).toInt());
        }
    }
    DomainSettings().Db = project.Db.get();
    return project;
}

const QString &EngineOf(const benchmark::State &aState)
{
    return aState.range(0) ? kPostgresEngine : kSQLiteEngine;
}

// Every cable back to Created without a route, outside the timing.
void Unroute(const QSqlDatabase &aCon)
{
    RunBenchSql(aCon, QStringLiteral("DELETE FROM CABLE_ROUTE"));
    RunBenchSql(aCon, QStringLiteral("UPDATE CABLE SET CABLE_STATUS = 'CR', ST_ROU = NULL, ST_ROU_DATE = NULL, ST_HIST = NULL, "
                                     "ROUTED_LEN = 0"));
}

void BM_BatchRoute(benchmark::State &aState)
{
    TBatchProject &project = Project(EngineOf(aState));
    const QSqlDatabase con = project.Db->SDACCon();
    Unroute(con);
    TStatementCounter counter(con, Projects().postgresLogFile());
    counter.start();
    TCableBatchRouter(*project.Db).Run({project.Cables.begin(), project.Cables.begin() + kCountedCables});
    const double statements = double(TStatementCounter::rowStatements(counter.stop()).size()) / kCountedCables;
    Unroute(con);
    int routed = 0;
    int graphs = 0;
    for (auto _ : aState) {
        TCableBatchRouter router(*project.Db);
        routed = CountDone(router.Run(project.Cables));
        graphs = router.GraphBuilds();
        aState.PauseTiming();
        Unroute(con);
        aState.ResumeTiming();
    }
    aState.counters["cables"] = kCables;
    aState.counters["routed"] = routed;
    aState.counters["graph_builds"] = graphs;
    aState.counters["statements_per_cable"] = statements;
}

// The yardstick's searches: the usage rows and the graph once, then one shortest route per cable.
std::vector<QList<int>> SearchAll(TBatchProject &aProject)
{
    TQvx_Segment_Usage_List usage;
    TQvx_Segment_Usage_Utils::LoadOrUpdateSegmentUsageList(aProject.Db->SDACCon(), usage, QString(), true, false);
    TAlgorithm finder(*aProject.Db);
    finder.SegmentUsageList = &usage;
    finder.IRM = 1;
    finder.NewCableData = NewCableDataFromDb(aProject.Db->SDACCon(), QStringLiteral("CT10"));
    finder.SetSegregation(QStringLiteral("LV"));
    std::vector<QList<int>> routes;
    routes.reserve(aProject.Ends.size());
    for (const auto &[from, to] : aProject.Ends) {
        finder.FinalRouteList.clear();
        bool warnings = false;
        QString text;
        finder.FindRouteDijkstra(from, to, warnings, text);
        QList<int> segments;
        if (!finder.FinalRouteList.empty())
            for (const TRouteSegment *segment : finder.FinalRouteList.front())
                segments << segment->Segment_Seq_No;
        routes.push_back(segments);
    }
    return routes;
}

void BM_BareSearches(benchmark::State &aState)
{
    TBatchProject &project = Project(EngineOf(aState));
    std::size_t segments = 0;
    for (auto _ : aState) {
        segments = 0;
        for (const QList<int> &route : SearchAll(project))
            segments += std::size_t(route.size());
    }
    aState.counters["cables"] = kCables;
    aState.counters["route_rows"] = double(segments);
}

// The route rows of every cable in one statement, from one bound JSON text, and Routed signed
// for all of them in a second, in one transaction.
void WriteSetBased(const QSqlDatabase &aCon, const std::vector<TBatchCable> &aCables, const std::vector<QList<int>> &aRoutes)
{
    QStringList rows;
    for (std::size_t cable = 0; cable < aCables.size(); ++cable)
        for (int order = 0; order < aRoutes[cable].size(); ++order)
            rows << QStringLiteral("[%1,%2,%3]").arg(aCables[cable].SeqNo).arg(aRoutes[cable][order]).arg(order + 1);
    const bool postgres = TSqlDialect::forConnection(aCon).isPostgres();
    RunBenchSql(aCon, QStringLiteral("BEGIN"));
    QSqlQuery insert(aCon);
    insert.prepare(postgres ? QStringLiteral("INSERT INTO CABLE_ROUTE (TAG_SEQ_NO, SEGMENT_SEQ_NO, ORDER_NO) SELECT (E->>0)::integer, "
                                             "(E->>1)::integer, (E->>2)::integer FROM json_array_elements(CAST(:ROWS AS json)) E")
                            : QStringLiteral("INSERT INTO CABLE_ROUTE (TAG_SEQ_NO, SEGMENT_SEQ_NO, ORDER_NO) SELECT "
                                             "json_extract(value, '$[0]'), json_extract(value, '$[1]'), json_extract(value, '$[2]') "
                                             "FROM json_each(:ROWS)"));
    insert.bindValue(QStringLiteral(":ROWS"), QLatin1Char('[') + rows.join(QLatin1Char(',')) + QLatin1Char(']'));
    if (!insert.exec())
        qFatal("set-based route insert failed");
    RunBenchSql(aCon, QStringLiteral("UPDATE CABLE SET CABLE_STATUS = 'ROU', ST_ROU = 'B', ST_ROU_DATE = %1 "
                                     "WHERE EXISTS (SELECT 1 FROM CABLE_ROUTE R WHERE R.TAG_SEQ_NO = CABLE.CABLE_SEQ_NO)")
                          .arg(TSqlDialect::forConnection(aCon).now()));
    RunBenchSql(aCon, QStringLiteral("COMMIT"));
}

void BM_SetBasedWrite(benchmark::State &aState)
{
    TBatchProject &project = Project(EngineOf(aState));
    const QSqlDatabase con = project.Db->SDACCon();
    Unroute(con);
    const std::vector<QList<int>> routes = SearchAll(project);
    for (auto _ : aState) {
        WriteSetBased(con, project.Cables, routes);
        aState.PauseTiming();
        Unroute(con);
        aState.ResumeTiming();
    }
    aState.counters["cables"] = kCables;
}

void Engines(benchmark::internal::Benchmark *aBenchmark)
{
    aBenchmark->Arg(0)->Arg(1)->ArgNames({"pg"})->Unit(benchmark::kMillisecond)->Iterations(1);
}
} // namespace

BENCHMARK(BM_BareSearches)->Apply(Engines);
BENCHMARK(BM_SetBasedWrite)->Apply(Engines);
BENCHMARK(BM_BatchRoute)->Apply(Engines);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    CurrentDbUserId = QStringLiteral("BENCH");
    // The batch asks the logged-on user's rights before every cable.
    QTemporaryDir home;
    TGlobalData state(home.path(), home.path());
    GlobalData = &state;
    state.User = std::make_unique<TDbUser>();
    state.User->SetUserData(CurrentDbUserId, CurrentDbUserId, QStringLiteral("PW"), QStringLiteral("TA"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The projects close while the program state they were opened under is still there.
    BatchProjects().clear();
    GlobalData = nullptr;
    return 0;
}
