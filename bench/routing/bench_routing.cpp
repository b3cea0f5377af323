// Shortest-route search: our finder (graph built from segment-usage rows, heap search keeping the
// tie rule) beside Boost Graph's dijkstra_shortest_paths on a compressed_sparse_row_graph of the
// same network, 1,000 cables (start and end node pairs) per run. Both stop at the end node.
// BM_RouteVersusBoost times ours and dijkstra_shortest_paths_no_color_map in the same run, on
// varied lengths and on a tie-heavy grid where every length is equal, and prints the ratio.
#include "RoutingUnit.h"
#include "Qvx_Segment_Usage.h"

#include <benchmark/benchmark.h>
#include <boost/graph/compressed_sparse_row_graph.hpp>
#include <boost/graph/dijkstra_shortest_paths.hpp>
#include <boost/graph/dijkstra_shortest_paths_no_color_map.hpp>

#include <QElapsedTimer>
#include <QRandomGenerator>

#include <cstdio>
#include <map>
#include <memory>

namespace {
// Drawn once per network and used again as the factor in SetItemsProcessed, so the reported rate
// counts cables, not passes over the list.
constexpr int kCables = 1000;

// A mesh of cable-way nodes: a square grid with some diagonals and parallel lanes, lengths of
// 0.5 to 20 m, or all of 2 m (every node a tie with many others).
struct TNetwork
{
    int Nodes = 0;
    std::vector<std::pair<int, int>> Edges;   // node indexes
    // Runs parallel to Edges: Lengths[e] belongs to Edges[e], so the two must grow together, as
    // they do in add.
    std::vector<double> Lengths;
    // Start and end as zero-based node indexes; a pair may name the same node twice.
    std::vector<std::pair<int, int>> Cables;

    explicit TNetwork(int aNodes, bool aEqualLengths = false)
    {
        // Seeding with the node count gives the same mesh on each run, so timings of different
        // runs compare.
        QRandomGenerator random{quint32(aNodes)};
        // Rounded up, so the last row may be short: 1000 nodes give side 32, 31 full rows and a
        // row of 8.
        const int side = int(std::ceil(std::sqrt(double(aNodes))));
        Nodes = aNodes;
        const auto add = [&](int aFrom, int aTo) {
            // Drops edges that would fall below the last, perhaps partly filled, row.
            if (aTo >= aNodes)
                return;
            Edges.emplace_back(aFrom, aTo);
            // Gives 1 to 40 halves, so 0.5 to 20 m. The draw is made even for equal lengths, which
            // keeps the random sequence in step: both variants of a size get the same edges and
            // cables.
            const double varied = 0.5 * double(random.bounded(1, 41));
            Lengths.push_back(aEqualLengths ? 2.0 : varied);
        };
        for (int i = 0; i < aNodes; ++i) {
            // Keeps the last column from joining the first node of the next row: with side 32,
            // index 31 gets no edge to 32. The right and lower edges together connect every node,
            // so each cable has a route.
            if ((i + 1) % side != 0)
                add(i, i + 1);
            add(i, i + side);
            // The draw stands before the column test, so each node uses one number here whatever
            // its column.
            if (random.bounded(8) == 0 && (i + 1) % side != 0)
                add(i, i + side + 1);
            if (random.bounded(10) == 0)
                add(i, i + side);   // a parallel lane
        }
        for (int c = 0; c < kCables; ++c)
            Cables.emplace_back(random.bounded(aNodes), random.bounded(aNodes));
    }

    int SeqNo(int aIndex) const { return aIndex + 1; }
};

const TNetwork &Network(int aNodes, bool aEqualLengths = false)
{
    // Each network is built on first request and kept until the program ends, so the references
    // given out, and the one captured by Loader, stay valid.
    static std::map<std::pair<int, bool>, std::unique_ptr<TNetwork>> networks;
    auto &network = networks[{aNodes, aEqualLengths}];
    if (!network)
        network = std::make_unique<TNetwork>(aNodes, aEqualLengths);
    return *network;
}

TQvx_Segment_Usage_List UsageRows(const TNetwork &aNetwork)
{
    TQvx_Segment_Usage_List rows;
    rows.reserve(aNetwork.Edges.size());
    for (std::size_t e = 0; e < aNetwork.Edges.size(); ++e) {
        auto row = std::make_unique<TQvx_Segment_Usage>();
        // The addition binds tighter than <<, so edge 0 passes 1.
        row->Segment_Seq_No << int(e) + 1;
        row->Segment_Name = QStringLiteral("S%1").arg(e + 1);
        row->From_Node_Seq_No = aNetwork.SeqNo(aNetwork.Edges[e].first);
        row->To_Node_Seq_no = aNetwork.SeqNo(aNetwork.Edges[e].second);
        // Halves up to 20 fit a float exactly, so our finder and Boost work on identical lengths.
        row->Length = float(aNetwork.Lengths[e]);
        // The same code that Finder passes to SetSegregation.
        row->Segregation_Code = QStringLiteral("LV");
        rows.push_back(std::move(row));
    }
    return rows;
}

TNodeLoader Loader(const TNetwork &aNetwork)
{
    // Captures the network by reference, so it must outlive the returned loader.
    return [&aNetwork](TNodeList &aNodes) {
        for (int i = 0; i < aNetwork.Nodes; ++i)
            aNodes.Add(aNetwork.SeqNo(i), QStringLiteral("N%1").arg(i, 6, 10, QLatin1Char('0')), QString());
    };
}

std::unique_ptr<TAlgorithm> Finder(const TNetwork &aNetwork, TQvx_Segment_Usage_List &aRows)
{
    // Nodes come from the loader and the cable data callback returns a default value for any name,
    // so no database is opened.
    auto finder = std::make_unique<TAlgorithm>(Loader(aNetwork), [](const QString &) { return TNewCableData(); });
    // Only the address is stored: the rows must outlive the finder, so callers declare them first.
    finder->SegmentUsageList = &aRows;
    finder->IRM = -1;
    finder->SetSegregation(QStringLiteral("LV"));
    return finder;
}

void BM_BuildGraph(benchmark::State &aState)
{
    const TNetwork &network = Network(int(aState.range(0)));
    TQvx_Segment_Usage_List rows = UsageRows(network);
    for (auto _ : aState) {
        // The timing covers loading the nodes and destroying the finder too; the usage rows are
        // made before the loop.
        auto finder = Finder(network, rows);
        benchmark::DoNotOptimize(finder->SegList.size());
    }
}

void BM_RouteCables(benchmark::State &aState)
{
    const TNetwork &network = Network(int(aState.range(0)));
    TQvx_Segment_Usage_List rows = UsageRows(network);
    auto finder = Finder(network, rows);
    double length = 0;
    for (auto _ : aState) {
        for (const auto &[from, to] : network.Cables) {
            TRoute route;
            finder->Dijkstra(route, network.SeqNo(from), network.SeqNo(to));
            length += route.GetLen();
        }
    }
    benchmark::DoNotOptimize(length);
    aState.SetItemsProcessed(aState.iterations() * kCables);
}

struct TEdgeLength
{
    double Length;
};
using TCsrGraph = boost::compressed_sparse_row_graph<boost::directedS, boost::no_property, TEdgeLength>;

// Each edge becomes two opposite arcs, as the graph is directed but a cable way is passable both
// ways: edge (0, 1) gives 0 to 1 and 1 to 0. The length is pushed twice because the constructor
// pairs the nth length with the nth arc.
TCsrGraph CsrGraph(const TNetwork &aNetwork)
{
    std::vector<std::pair<int, int>> arcs;
    std::vector<TEdgeLength> lengths;
    for (std::size_t e = 0; e < aNetwork.Edges.size(); ++e) {
        arcs.push_back(aNetwork.Edges[e]);
        arcs.emplace_back(aNetwork.Edges[e].second, aNetwork.Edges[e].first);
        lengths.push_back({aNetwork.Lengths[e]});
        lengths.push_back({aNetwork.Lengths[e]});
    }
    return TCsrGraph(boost::edges_are_unsorted_multi_pass, arcs.begin(), arcs.end(), lengths.begin(),
                     std::size_t(aNetwork.Nodes));
}

struct TReached
{
};
// Boost's search has no early exit, so an exception ends it. examine_vertex runs when a vertex
// leaves the queue, when its distance is final; on mere discovery a shorter way could still turn
// up.
struct TStopAtTarget : boost::default_dijkstra_visitor
{
    std::size_t Target;
    template <class Vertex, class Graph>
    void examine_vertex(Vertex aVertex, const Graph &)
    {
        if (aVertex == Target)
            throw TReached();
    }
};

void BM_BuildBoostGraph(benchmark::State &aState)
{
    const TNetwork &network = Network(int(aState.range(0)));
    for (auto _ : aState) {
        TCsrGraph graph = CsrGraph(network);
        benchmark::DoNotOptimize(boost::num_edges(graph));
    }
}

void BM_BoostRouteCables(benchmark::State &aState)
{
    const TNetwork &network = Network(int(aState.range(0)));
    const TCsrGraph graph = CsrGraph(network);
    // Shared by all searches: Boost resets both maps at the start of each call, so nothing carries
    // over.
    std::vector<double> distance(std::size_t(network.Nodes));
    std::vector<std::size_t> previous(std::size_t(network.Nodes));
    const auto index = boost::get(boost::vertex_index, graph);
    double length = 0;
    for (auto _ : aState) {
        for (const auto &[from, to] : network.Cables) {
            TStopAtTarget visitor;
            visitor.Target = std::size_t(to);
            try {
                boost::dijkstra_shortest_paths(graph, std::size_t(from),
                                               boost::weight_map(boost::get(&TEdgeLength::Length, graph))
                                                   .distance_map(boost::make_iterator_property_map(distance.begin(), index))
                                                   .predecessor_map(boost::make_iterator_property_map(previous.begin(), index))
                                                   .visitor(visitor));
            } catch (const TReached &) {
            }
            // Final even after the throw, since the target had already left the queue.
            length += distance[std::size_t(to)];
        }
    }
    benchmark::DoNotOptimize(length);
    aState.SetItemsProcessed(aState.iterations() * kCables);
}
// Seconds for the cables of aNetwork on Boost's search without colour map, the lengths summed
// into aLength.
double BoostNoColorMapSeconds(const TNetwork &aNetwork, const TCsrGraph &aGraph, double &aLength)
{
    // Allocated before the timer starts, so only the searches and the summing count.
    std::vector<double> distance(std::size_t(aNetwork.Nodes));
    std::vector<std::size_t> previous(std::size_t(aNetwork.Nodes));
    const auto index = boost::get(boost::vertex_index, aGraph);
    QElapsedTimer timer;
    timer.start();
    for (const auto &[from, to] : aNetwork.Cables) {
        TStopAtTarget visitor;
        visitor.Target = std::size_t(to);
        try {
            boost::dijkstra_shortest_paths_no_color_map(
                aGraph, std::size_t(from),
                boost::weight_map(boost::get(&TEdgeLength::Length, aGraph))
                    .distance_map(boost::make_iterator_property_map(distance.begin(), index))
                    .predecessor_map(boost::make_iterator_property_map(previous.begin(), index))
                    .visitor(visitor));
        } catch (const TReached &) {
        }
        // Added to the caller's total, which is not reset between rounds.
        aLength += distance[std::size_t(to)];
    }
    return timer.nsecsElapsed() / 1e9;
}

// The counterpart of BoostNoColorMapSeconds: same cables in the same order, with node indexes
// turned into keys.
double OurSeconds(const TNetwork &aNetwork, TAlgorithm &aFinder, double &aLength)
{
    QElapsedTimer timer;
    timer.start();
    for (const auto &[from, to] : aNetwork.Cables) {
        TRoute route;
        aFinder.Dijkstra(route, aNetwork.SeqNo(from), aNetwork.SeqNo(to));
        aLength += route.GetLen();
    }
    return timer.nsecsElapsed() / 1e9;
}

// Ours and Boost's search without colour map on the same cables in the same run, each the best
// of its rounds; the time reported is ours, the ratio ours over Boost's.
void BM_RouteVersusBoost(benchmark::State &aState)
{
    const bool ties = aState.range(1) != 0;
    const TNetwork &network = Network(int(aState.range(0)), ties);
    TQvx_Segment_Usage_List rows = UsageRows(network);
    auto finder = Finder(network, rows);
    const TCsrGraph graph = CsrGraph(network);
    // The huge start values lose to the first measured round.
    double ours = 1e30, boost = 1e30, ourLength = 0, boostLength = 0;
    for (auto _ : aState) {
        // The rounds alternate between the two searches, so a passing disturbance is less likely
        // to hit just one; the minimum then drops the slower rounds.
        for (int round = 0; round < 3; ++round) {
            ours = std::min(ours, OurSeconds(network, *finder, ourLength));
            boost = std::min(boost, BoostNoColorMapSeconds(network, graph, boostLength));
        }
        aState.SetIterationTime(ours);
    }
    // Both totals cover the same rounds, so they must agree to one part in a million: a total of
    // 100,000 m allows 0.1 m. A mismatch marks the run as failed, but the figures below are still
    // printed.
    if (std::abs(ourLength - boostLength) > 1e-6 * std::max(1.0, boostLength))
        aState.SkipWithError("the two searches found routes of different lengths");
    aState.counters["ours_ms"] = ours * 1e3;
    aState.counters["boost_ms"] = boost * 1e3;
    // Below 1 means ours was faster.
    aState.counters["ratio"] = ours / boost;
    std::printf("route search, %d nodes, %s lengths: ours %.2f ms, Boost no-colour-map %.2f ms, ratio %.2f\n",
                network.Nodes, ties ? "equal" : "varied", ours * 1e3, boost * 1e3, ours / boost);
}
} // namespace

// Six runs, three sizes by varied (0) or equal (1) lengths. UseManualTime makes the library report
// the value given to SetIterationTime; the single iteration already holds three rounds.
BENCHMARK(BM_RouteVersusBoost)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->ArgNames({"nodes", "ties"})
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
// These four take the varied network, the default of Network, and share the cached one of each
// size.
BENCHMARK(BM_BuildGraph)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BuildBoostGraph)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RouteCables)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BoostRouteCables)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
