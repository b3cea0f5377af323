// Batch routing of 1,000 and 10,000 cables on a generated grid of 10,000 nodes, both engines: the
// batch as the batch route window runs it (the lanes read once, the cables of a group read
// together, each routed and optimised in memory, the group's routes, signatures and lengths
// written at once and committed), beside its floor in the same run: one read of
// the lanes, Boost's compressed_sparse_row_graph and one Dijkstra search per cable stopped at its
// end, then the route rows by one INSERT ... SELECT and the statuses and routed lengths by one
// UPDATE. The batch reports program time, floor time and their ratio, the graphs it built and
// the statements it ran per cable. The program's own bare searches and the set-based write are
// also timed alone.
#include "BatchBenchMain.h"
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
#include <boost/graph/compressed_sparse_row_graph.hpp>
#include <boost/graph/dijkstra_shortest_paths_no_color_map.hpp>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <limits>
#include <map>
#include <unordered_map>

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
    run(aCon, QStringLiteral("INSERT INTO CABLE (CABLE_SEQ_NO, CABLE_NAME, CABLE_TYPE, SEGREGATION_CODE, FROM_NODE_SEQ_NO, "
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
        run(con, QStringLiteral("BEGIN"));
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

// The first aState.range(1) cables of the project.
std::vector<TBatchCable> CablesOf(const TBatchProject &aProject, const benchmark::State &aState)
{
    return {aProject.Cables.begin(), aProject.Cables.begin() + aState.range(1)};
}

// Every cable back to Created without a route, outside the timing.
void Unroute(const QSqlDatabase &aCon)
{
    run(aCon, QStringLiteral("DELETE FROM CABLE_ROUTE"));
    run(aCon, QStringLiteral("UPDATE CABLE SET CABLE_STATUS = 'CR', ST_ROU = NULL, ST_ROU_DATE = NULL, ST_HIST = NULL, "
                                     "ROUTED_LEN = 0"));
}

double FloorSeconds(TBatchProject &aProject, const std::vector<TBatchCable> &aCables);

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
    const std::vector<TBatchCable> cables = CablesOf(project, aState);
    int routed = 0;
    int graphs = 0;
    double programSeconds = 0;
    double floorSeconds = 0;
    for (auto _ : aState) {
        QElapsedTimer clock;
        clock.start();
        TCableBatchRouter router(*project.Db);
        routed = CountDone(router.Run(cables));
        graphs = router.GraphBuilds();
        programSeconds += double(clock.nsecsElapsed()) / 1e9;
        aState.PauseTiming();
        Unroute(con);
        floorSeconds += FloorSeconds(project, cables);
        Unroute(con);
        aState.ResumeTiming();
    }
    aState.counters["cables"] = double(cables.size());
    aState.counters["routed"] = routed;
    aState.counters["graph_builds"] = graphs;
    aState.counters["statements_per_cable"] = statements;
    aState.counters["program_s"] = programSeconds / double(aState.iterations());
    aState.counters["floor_s"] = floorSeconds / double(aState.iterations());
    aState.counters["ratio"] = programSeconds / floorSeconds;
}

// The yardstick's searches: the usage rows and the graph once, then one shortest route per cable.
std::vector<QList<int>> SearchAll(TBatchProject &aProject, std::size_t aCount)
{
    TQvx_Segment_Usage_List usage;
    TQvx_Segment_Usage_Utils::LoadOrUpdateSegmentUsageList(aProject.Db->SDACCon(), usage, QString(), true, false);
    TAlgorithm finder(*aProject.Db);
    finder.SegmentUsageList = &usage;
    finder.IRM = 1;
    finder.NewCableData = NewCableDataFromDb(aProject.Db->SDACCon(), QStringLiteral("CT10"));
    finder.SetSegregation(QStringLiteral("LV"));
    std::vector<QList<int>> routes;
    routes.reserve(aCount);
    for (std::size_t cable = 0; cable < aCount; ++cable) {
        const auto &[from, to] = aProject.Ends[cable];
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
        for (const QList<int> &route : SearchAll(project, std::size_t(aState.range(1))))
            segments += std::size_t(route.size());
    }
    aState.counters["cables"] = double(aState.range(1));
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
    run(aCon, QStringLiteral("BEGIN"));
    QSqlQuery insert(aCon);
    insert.prepare(postgres ? QStringLiteral("INSERT INTO CABLE_ROUTE (TAG_SEQ_NO, SEGMENT_SEQ_NO, ORDER_NO) SELECT (E->>0)::integer, "
                                             "(E->>1)::integer, (E->>2)::integer FROM json_array_elements(CAST(:ROWS AS json)) E")
                            : QStringLiteral("INSERT INTO CABLE_ROUTE (TAG_SEQ_NO, SEGMENT_SEQ_NO, ORDER_NO) SELECT "
                                             "json_extract(value, '$[0]'), json_extract(value, '$[1]'), json_extract(value, '$[2]') "
                                             "FROM json_each(:ROWS)"));
    insert.bindValue(QStringLiteral(":ROWS"), QLatin1Char('[') + rows.join(QLatin1Char(',')) + QLatin1Char(']'));
    if (!insert.exec())
        qFatal("set-based route insert failed");
    // The lengths summed in one grouped pass and joined: a sub-select per cable is planned on
    // PostgreSQL from statistics that have not seen the rows just inserted.
    run(aCon, QStringLiteral("UPDATE CABLE SET CABLE_STATUS = 'ROU', ST_ROU = 'B', ST_ROU_DATE = %1, ROUTED_LEN = L.LEN "
                                     "FROM (SELECT R.TAG_SEQ_NO, SUM(W.CWY_LENGTH) AS LEN FROM CABLE_ROUTE R "
                                     "JOIN SEGMENT S ON S.SEGMENT_SEQ_NO = R.SEGMENT_SEQ_NO "
                                     "JOIN CABLEWAY W ON W.CWY_SEQ_NO = S.CWY_SEQ_NO GROUP BY R.TAG_SEQ_NO) L "
                                     "WHERE L.TAG_SEQ_NO = CABLE.CABLE_SEQ_NO")
                          .arg(TSqlDialect::forConnection(aCon).now()));
    run(aCon, QStringLiteral("COMMIT"));
}

// The floor's graph: one arc each way per lane, its length and segment on the arc.
struct TArc
{
    double Length = 0;
    int Segment = 0;
};
using TFloorGraph = boost::compressed_sparse_row_graph<boost::directedS, boost::no_property, TArc>;

struct TFloorNetwork
{
    std::unordered_map<int, std::size_t> IndexOfNode;
    std::unique_ptr<TFloorGraph> Graph;
};

TFloorNetwork ReadFloorNetwork(const QSqlDatabase &aCon)
{
    QSqlQuery query(aCon);
    query.setForwardOnly(true);
    query.exec(QStringLiteral("SELECT S.SEGMENT_SEQ_NO, N.NCO_FROM_NODE_SEQ_NO, N.NCO_TO_NODE_SEQ_NO, W.CWY_LENGTH FROM SEGMENT S "
                              "JOIN CABLEWAY W ON W.CWY_SEQ_NO = S.CWY_SEQ_NO JOIN NODE_CONNECTION N ON N.NCO_SEQ_NO = W.CWY_NCO_SEQ_NO "
                              "WHERE S.SEGREGATION_CODE = 'LV'"));
    TFloorNetwork network;
    std::vector<std::pair<std::size_t, std::size_t>> arcs;
    std::vector<TArc> properties;
    const auto index = [&](int aNode) { return network.IndexOfNode.try_emplace(aNode, network.IndexOfNode.size()).first->second; };
    while (query.next()) {
        const TArc arc{query.value(3).toDouble(), query.value(0).toInt()};
        const std::size_t from = index(query.value(1).toInt());
        const std::size_t to = index(query.value(2).toInt());
        arcs.emplace_back(from, to);
        arcs.emplace_back(to, from);
        properties.push_back(arc);
        properties.push_back(arc);
    }
    network.Graph = std::make_unique<TFloorGraph>(boost::edges_are_unsorted_multi_pass, arcs.begin(), arcs.end(), properties.begin(),
                                                  network.IndexOfNode.size());
    return network;
}

struct TTargetReached
{
};

struct TFloorVisitor : boost::default_dijkstra_visitor
{
    std::size_t Target = 0;
    std::vector<int> *ArcInto = nullptr;   // the segment each node was last reached through
    template <class Vertex, class Graph>
    void examine_vertex(Vertex aVertex, const Graph &)
    {
        if (aVertex == Target)
            throw TTargetReached();
    }
    template <class Edge, class Graph>
    void edge_relaxed(Edge aEdge, const Graph &aGraph)
    {
        (*ArcInto)[boost::target(aEdge, aGraph)] = aGraph[aEdge].Segment;
    }
};

// The segments of the shortest route of every cable, from the end back, then put in route order.
std::vector<QList<int>> FloorSearches(const TBatchProject &aProject, const TFloorNetwork &aNetwork, std::size_t aCount)
{
    const TFloorGraph &graph = *aNetwork.Graph;
    const std::size_t nodes = boost::num_vertices(graph);
    std::vector<std::size_t> predecessors(nodes);
    std::vector<double> distances(nodes);
    std::vector<int> arcInto(nodes);
    std::vector<QList<int>> routes;
    routes.reserve(aCount);
    for (std::size_t cable = 0; cable < aCount; ++cable) {
        const std::size_t from = aNetwork.IndexOfNode.at(aProject.Ends[cable].first);
        TFloorVisitor visitor;
        visitor.Target = aNetwork.IndexOfNode.at(aProject.Ends[cable].second);
        visitor.ArcInto = &arcInto;
        try {
            boost::dijkstra_shortest_paths_no_color_map(graph, from, boost::weight_map(boost::get(&TArc::Length, graph))
                                                                           .predecessor_map(predecessors.data())
                                                                           .distance_map(distances.data())
                                                                           .visitor(visitor));
        } catch (const TTargetReached &) {
        }
        QList<int> route;
        for (std::size_t node = visitor.Target; node != from; node = predecessors[node])
            route.prepend(arcInto[node]);
        routes.push_back(route);
    }
    return routes;
}

// The floor of the batch: lanes read once, the graph, the searches and the set-based write.
double FloorSeconds(TBatchProject &aProject, const std::vector<TBatchCable> &aCables)
{
    QElapsedTimer clock;
    clock.start();
    const QSqlDatabase con = aProject.Db->SDACCon();
    const TFloorNetwork network = ReadFloorNetwork(con);
    WriteSetBased(con, aCables, FloorSearches(aProject, network, aCables.size()));
    return double(clock.nsecsElapsed()) / 1e9;
}

void BM_SetBasedWrite(benchmark::State &aState)
{
    TBatchProject &project = Project(EngineOf(aState));
    const QSqlDatabase con = project.Db->SDACCon();
    Unroute(con);
    const std::vector<TBatchCable> cables = CablesOf(project, aState);
    const std::vector<QList<int>> routes = SearchAll(project, cables.size());
    for (auto _ : aState) {
        WriteSetBased(con, cables, routes);
        aState.PauseTiming();
        Unroute(con);
        aState.ResumeTiming();
    }
    aState.counters["cables"] = double(cables.size());
}

void Engines(benchmark::internal::Benchmark *aBenchmark)
{
    aBenchmark->ArgsProduct({{0, 1}, {1000, kCables}})->ArgNames({"pg", "cables"})->Unit(benchmark::kMillisecond)->Iterations(1);
}
} // namespace

BENCHMARK(BM_BareSearches)->Apply(Engines);
BENCHMARK(BM_SetBasedWrite)->Apply(Engines);
BENCHMARK(BM_BatchRoute)->Apply(Engines);

int main(int argc, char **argv)
{
    return RunBatchBenchmarks(argc, argv, [] { BatchProjects().clear(); });
}
