// One cable routed through the routing dialog's road on generated projects of 1,000 and 10,000
// nodes, both engines, stage by stage: the segment usage load, the graph build, the search, and
// the one transaction that stores the route, optimises it, signs Routed and recomputes the
// routed length; then the whole road. Beside them, in the same run, the yardsticks the stages are
// measured against: a bare SELECT of the same figures from the base tables (route rows grouped
// before the join) and Boost's compressed_sparse_row_graph built from the same rows. The store
// reports how many statements it ran against the route rows it wrote. Last, the node picker
// searching and sorting a project of 100,000 nodes.
#include "BenchProject.h"
#include "CableRouteStore.h"
#include "DomainSettings.h"
#include "GridNetwork.h"
#include "NodeListModel.h"
#include "NodeSearch.h"
#include "Qvx_Segment_Usage.h"
#include "RoutingUnit.h"
#include "StatementCounter.h"

#include <benchmark/benchmark.h>
#include <boost/graph/compressed_sparse_row_graph.hpp>

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>

#include <cmath>
#include <map>
#include <unordered_map>

namespace {
// Routed cables beside the one routed here, each over four connections of a grid row.
constexpr int kRouteLength = 4;

struct TProject
{
    std::unique_ptr<TDbObj> Db;
    int Cable = 0;        // the cable routed, corner to corner
    int Start = 0;
    int End = 0;
};

TBenchProject &Projects()
{
    static TBenchProject projects;
    return projects;
}

// The grid network with aNodes / 2 cables routed along grid rows beside cable 1, which runs
// from the first node to the last.
void Generate(const QSqlDatabase &aCon, int aNodes)
{
    const QString now = TSqlDialect::forConnection(aCon).now();
    const int side = GridSide(aNodes);
    const int cables = aNodes / 2;
    run(aCon, QStringLiteral("BEGIN"));
    GenerateGridNetwork(aCon, aNodes);
    run(aCon, QStringLiteral("INSERT INTO CABLE (CABLE_SEQ_NO, CABLE_NAME, CABLE_TYPE, SEGREGATION_CODE, FROM_NODE_SEQ_NO, "
                                     "TO_NODE_SEQ_NO, INSTALLATION_REFERENCE_METHOD, CABLE_STATUS, INSERTED_DATE, INSERTED_BY) "
                                     "SELECT I, 'W' || CAST(I AS text), 'CT10', 'LV', 1, %1, 1, 'CR', %2, 'B' FROM BENCH_NUM WHERE I <= %3")
                          .arg(aNodes).arg(now).arg(cables + 1));
    // Cable c (from 2) runs from column (c * 7919) mod (side - kRouteLength) + 1 of the full grid
    // row c mod rows along its row.
    const int rows = aNodes / side;
    const QString first =
        QStringLiteral("((C.I * 7919) % %1 + 1 + (C.I % %2) * %3)").arg(side - kRouteLength).arg(rows).arg(side);
    run(aCon, QStringLiteral("INSERT INTO CABLE_ROUTE (TAG_SEQ_NO, SEGMENT_SEQ_NO, ORDER_NO) "
                                     "SELECT C.I, 2 * (%1 + K.I - 1) - 1, K.I FROM BENCH_NUM C JOIN BENCH_NUM K ON K.I <= %2 "
                                     "WHERE C.I BETWEEN 2 AND %3")
                          .arg(first).arg(kRouteLength).arg(cables + 1));
    FinishGridProject(aCon);
}

TProject &Project(const QString &aEngine, int aNodes)
{
    static std::map<std::pair<QString, int>, TProject> projects;
    TProject &project = projects[{aEngine, aNodes}];
    if (!project.Db) {
        project.Db = Projects().open(aEngine);
        Generate(project.Db->SDACCon(), aNodes);
        project.Cable = 1;
        project.Start = 1;
        project.End = aNodes;
    }
    DomainSettings().Db = project.Db.get();
    return project;
}

const QString &EngineOf(const benchmark::State &aState)
{
    return aState.range(1) ? kPostgresEngine : kSQLiteEngine;
}

TQvx_Segment_Usage_List LoadUsage(const QSqlDatabase &aCon)
{
    TQvx_Segment_Usage_List usage;
    TQvx_Segment_Usage_Utils::LoadOrUpdateSegmentUsageList(aCon, usage, QString(), true, false);
    return usage;
}

std::unique_ptr<TAlgorithm> BuildFinder(TDbObj &aDb, TQvx_Segment_Usage_List &aUsage)
{
    auto finder = std::make_unique<TAlgorithm>(aDb);
    finder->SegmentUsageList = &aUsage;
    finder->IRM = 1;
    finder->NewCableData = NewCableDataFromDb(aDb.SDACCon(), QStringLiteral("CT10"));
    finder->SetSegregation(QStringLiteral("LV"));
    return finder;
}

QList<int> Search(TAlgorithm &aFinder, const TProject &aProject)
{
    bool warnings = false;
    QString text;
    aFinder.FindRouteDijkstra(aProject.Start, aProject.End, warnings, text);
    QList<int> segments;
    for (const TRouteSegment *segment : aFinder.FinalRouteList.back())
        segments << segment->Segment_Seq_No;
    return segments;
}

void BM_UsageLoad(benchmark::State &aState)
{
    TProject &project = Project(EngineOf(aState), int(aState.range(0)));
    std::size_t rows = 0;
    for (auto _ : aState)
        rows = LoadUsage(project.Db->SDACCon()).size();
    aState.counters["rows"] = double(rows);
}

// The figures the route finder needs, straight from the base tables with the route rows grouped
// by segment before the join, every field read.
void BM_BareSelect(benchmark::State &aState)
{
    TProject &project = Project(EngineOf(aState), int(aState.range(0)));
    int rows = 0;
    for (auto _ : aState) {
        QSqlQuery query(project.Db->SDACCon());
        query.setForwardOnly(true);
        query.exec(QStringLiteral(
            "SELECT S.SEGMENT_SEQ_NO, S.SEGMENT_NAME, S.SEGREGATION_CODE, S.INSTALLATION_REFERENCE_METHOD, "
            "NCO.NCO_FROM_NODE_SEQ_NO, NCO.NCO_TO_NODE_SEQ_NO, NCO.NCO_NAME, CWY.CWY_LENGTH, CWT.CWT_NAME, "
            "CWT.CWT_SHAPE_SEQ_NO, COALESCE(L.CABLE_COUNT, 0), L.TOTAL_WEIGHT, L.SUM_DIAMETER "
            "FROM SEGMENT S JOIN CABLEWAY CWY ON CWY.CWY_SEQ_NO = S.CWY_SEQ_NO "
            "JOIN NODE_CONNECTION NCO ON NCO.NCO_SEQ_NO = CWY.CWY_NCO_SEQ_NO "
            "JOIN CABLEWAY_TYPE CWT ON CWT.CWT_SEQ_NO = CWY.CWY_CWT_SEQ_NO "
            "LEFT JOIN (SELECT R.SEGMENT_SEQ_NO, COUNT(*) AS CABLE_COUNT, SUM(CS.WEIGHT) AS TOTAL_WEIGHT, "
            "SUM(CS.O_DIAM) AS SUM_DIAMETER FROM CABLE_ROUTE R JOIN CABLE C ON C.CABLE_SEQ_NO = R.TAG_SEQ_NO "
            "JOIN CABLE_TYPE T ON T.CABLE_TYPE = C.CABLE_TYPE JOIN CABLE_SPEC CS ON CS.CABLE_SPEC_SEQ_NO = T.CABLE_SPEC_SEQ_NO "
            "GROUP BY R.SEGMENT_SEQ_NO) L ON L.SEGMENT_SEQ_NO = S.SEGMENT_SEQ_NO"));
        rows = 0;
        while (query.next()) {
            for (int field = 0; field < 13; ++field)
                benchmark::DoNotOptimize(query.value(field));
            ++rows;
        }
    }
    aState.counters["rows"] = double(rows);
}

// The finder of the dialog: node list from the node gateway, edges from the usage rows.
void BM_GraphBuild(benchmark::State &aState)
{
    TProject &project = Project(EngineOf(aState), int(aState.range(0)));
    TQvx_Segment_Usage_List usage = LoadUsage(project.Db->SDACCon());
    for (auto _ : aState) {
        auto finder = BuildFinder(*project.Db, usage);
        benchmark::DoNotOptimize(finder->SegList.size());
    }
}

struct TEdgeLength
{
    double Length;
};
using TCsrGraph = boost::compressed_sparse_row_graph<boost::directedS, boost::no_property, TEdgeLength>;

// Boost's graph from the same rows: the node keys read from NODE, the arcs from the usage rows.
void BM_BoostCsrBuild(benchmark::State &aState)
{
    TProject &project = Project(EngineOf(aState), int(aState.range(0)));
    TQvx_Segment_Usage_List usage = LoadUsage(project.Db->SDACCon());
    for (auto _ : aState) {
        QSqlQuery query(project.Db->SDACCon());
        query.setForwardOnly(true);
        query.exec(QStringLiteral("SELECT NODE_SEQ_NO, NODE_NO, DESCRIPTION FROM NODE WHERE NODE_NO IS NOT NULL ORDER BY NODE_NO"));
        std::unordered_map<int, std::size_t> index;
        std::vector<QString> names;
        while (query.next()) {
            index.emplace(query.value(0).toInt(), names.size());
            names.push_back(query.value(1).toString());
        }
        std::vector<std::pair<std::size_t, std::size_t>> arcs;
        std::vector<TEdgeLength> lengths;
        arcs.reserve(2 * usage.size());
        lengths.reserve(2 * usage.size());
        for (const auto &row : usage) {
            const auto from = index.find(row->From_Node_Seq_No);
            const auto to = index.find(row->To_Node_Seq_no);
            if (row->Segregation_Code != QLatin1String("LV") || from == index.end() || to == index.end())
                continue;
            arcs.emplace_back(from->second, to->second);
            arcs.emplace_back(to->second, from->second);
            lengths.push_back({row->Length});
            lengths.push_back({row->Length});
        }
        TCsrGraph graph(boost::edges_are_unsorted_multi_pass, arcs.begin(), arcs.end(), lengths.begin(), names.size());
        benchmark::DoNotOptimize(boost::num_edges(graph));
    }
}

void BM_Search(benchmark::State &aState)
{
    TProject &project = Project(EngineOf(aState), int(aState.range(0)));
    TQvx_Segment_Usage_List usage = LoadUsage(project.Db->SDACCon());
    auto finder = BuildFinder(*project.Db, usage);
    int segments = 0;
    for (auto _ : aState)
        segments = int(Search(*finder, project).size());
    aState.counters["segments"] = segments;
}

// The one transaction of "Route cable"; the route is removed again outside the timing.
void BM_StoreRoute(benchmark::State &aState)
{
    TProject &project = Project(EngineOf(aState), int(aState.range(0)));
    TQvx_Segment_Usage_List usage = LoadUsage(project.Db->SDACCon());
    auto finder = BuildFinder(*project.Db, usage);
    const QList<int> segments = Search(*finder, project);
    TStatementCounter counter(project.Db->SDACCon(), Projects().postgresLogFile());
    counter.start();
    TCableRouteStore::StoreRoute(*project.Db, project.Cable, segments, true);
    const int statements = int(TStatementCounter::rowStatements(counter.stop()).size());
    TCableRouteStore::RemoveRoute(*project.Db, project.Cable);
    for (auto _ : aState) {
        const TStoredRouting stored = TCableRouteStore::StoreRoute(*project.Db, project.Cable, segments, true);
        benchmark::DoNotOptimize(stored.RoutedLen);
        aState.PauseTiming();
        TCableRouteStore::RemoveRoute(*project.Db, project.Cable);
        aState.ResumeTiming();
    }
    aState.counters["route_rows"] = double(segments.size());
    aState.counters["statements"] = statements;
}

// The whole road of the dialog: figures, graph, search and the storing transaction.
void BM_WholeRoad(benchmark::State &aState)
{
    TProject &project = Project(EngineOf(aState), int(aState.range(0)));
    for (auto _ : aState) {
        TQvx_Segment_Usage_List usage = LoadUsage(project.Db->SDACCon());
        auto finder = BuildFinder(*project.Db, usage);
        const TStoredRouting stored = TCableRouteStore::StoreRoute(*project.Db, project.Cable, Search(*finder, project), true);
        benchmark::DoNotOptimize(stored.RoutedLen);
        aState.PauseTiming();
        TCableRouteStore::RemoveRoute(*project.Db, project.Cable);
        aState.ResumeTiming();
    }
}

// The node picker on a project of 100,000 nodes: every node searched and handed to the list's
// model, a tenth found by a part of their description, and the whole list sorted by name.
TDbObj &PickerProject(const QString &aEngine)
{
    static std::map<QString, std::unique_ptr<TDbObj>> projects;
    std::unique_ptr<TDbObj> &db = projects[aEngine];
    if (!db) {
        db = Projects().open(aEngine);
        run(db->SDACCon(), QStringLiteral(
            "INSERT INTO NODE (NODE_NO, DESCRIPTION, X, Y, Z) "
            "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < 100000) "
            "SELECT 'P' || SUBSTR(CAST(1000000 + I AS VARCHAR(10)), 2, 6), "
            "CASE WHEN I % 10 = 0 THEN 'Riser ' || CAST(I AS VARCHAR(10)) ELSE 'tray' END, I * 0.5, 0, 0 FROM N"));
        run(db->SDACCon(), QStringLiteral("ANALYZE"));
    }
    return *db;
}

void BM_NodePicker(benchmark::State &aState)
{
    TDbObj &db = PickerProject(aState.range(1) ? kPostgresEngine : kSQLiteEngine);
    const int mode = int(aState.range(0));
    TNodeListModel model;
    model.setTitles({QStringLiteral("Node name"), QStringLiteral("Location code"), QStringLiteral("Description"),
                     QStringLiteral("X POS"), QStringLiteral("Y POS"), QStringLiteral("Z POS")});
    model.setRows(TNodeSearch::Find(db.SDACCon(), QString(), QString(), QString()));
    for (auto _ : aState) {
        if (mode == 2)
            model.sort(0, Qt::DescendingOrder);
        else
            model.setRows(TNodeSearch::Find(db.SDACCon(), QString(), QString(), mode == 1 ? QStringLiteral("riser") : QString()));
    }
    aState.counters["rows"] = model.rowCount();
}

void Sizes(benchmark::internal::Benchmark *aBenchmark)
{
    for (const int engine : {0, 1})
        for (const int nodes : {1000, 10000})
            aBenchmark->Args({nodes, engine});
    aBenchmark->ArgNames({"nodes", "pg"})->Unit(benchmark::kMillisecond)->Iterations(5);
}
} // namespace

BENCHMARK(BM_UsageLoad)->Apply(Sizes);
BENCHMARK(BM_BareSelect)->Apply(Sizes);
BENCHMARK(BM_GraphBuild)->Apply(Sizes);
BENCHMARK(BM_BoostCsrBuild)->Apply(Sizes);
BENCHMARK(BM_Search)->Apply(Sizes);
BENCHMARK(BM_StoreRoute)->Apply(Sizes);
BENCHMARK(BM_WholeRoad)->Apply(Sizes);
// mode 0: every node, 1: by a part of the description, 2: sort the list by name.
BENCHMARK(BM_NodePicker)->ArgsProduct({{0, 1, 2}, {0, 1}})->ArgNames({"mode", "pg"})->Unit(benchmark::kMillisecond)->Iterations(3);

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    CurrentDbUserId = QStringLiteral("BENCH");
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
