// Guards the route finder: the shortest route with its tie rule and via-node legs against a plain
// linear-scan search, every simple route within limits against a brute-force count, the overload
// check, and bad input (missing ends, negative lengths and limits, cancel).
#include "AssertionError.h"
#include "RoutingFixture.h"
#include "TestRegistry.h"

#include <QRandomGenerator>
#include <QtTest>

#include <deque>
#include <set>

namespace {
// The shortest-path procedure as first written: a linear scan over the unsettled nodes for the
// smallest distance, the last one in list order among equals; the slow oracle of the fast search.
void ScanDijkstra(TAlgorithm &aFinder, TRoute &aRoute, int aStart, int aEnd)
{
    constexpr double kInfinity = 999999;
    if (aStart == aEnd)
        return;
    std::vector<TRouteNode *> work;
    for (const auto &node : aFinder.NodeList) {
        node->Used = false;
        node->Dist = kInfinity;
        node->Previous = nullptr;
        work.push_back(node.get());
    }
    if (TRouteNode *start = aFinder.NodeList.GetNodeByNodeSeqNo(aStart))
        start->Dist = 0;
    TRouteNode *reached = nullptr;
    while (!work.empty()) {
        double smallest = kInfinity;
        std::size_t pick = 0;
        for (std::size_t i = 0; i < work.size(); ++i)
            if (work[i]->Dist <= smallest) {
                smallest = work[i]->Dist;
                pick = i;
            }
        TRouteNode *node = work[pick];
        if (node->Dist == kInfinity)
            break;
        if (node->NodeSeqNo == aEnd) {
            reached = node;
            break;
        }
        work.erase(work.begin() + std::ptrdiff_t(pick));
        node->Used = true;
        for (TRouteSegment *segment : node->GetUnUsedSegments()) {
            if (aFinder.IRM != -1 && aFinder.IRM != segment->installation_reference_method)
                continue;
            TRouteNode *other = segment->GetOppNodeBr(node->NodeSeqNo);
            if (!other || other->Used)
                continue;
            if (other->Dist > node->Dist + segment->CWY_LENGTH) {
                other->Dist = node->Dist + segment->CWY_LENGTH;
                other->Previous = node;
            }
        }
    }
    if (!reached)
        return;
    std::vector<TRouteNode *> path;
    for (TRouteNode *node = reached; node; node = node->NodeSeqNo == aStart ? nullptr : node->Previous)
        path.insert(path.begin(), node);
    for (std::size_t i = 0; i + 1 < path.size(); ++i)
        if (TRouteSegment *segment = aFinder.SegList.GetSegmentsByFromToNodeSeqNo(path[i]->NodeSeqNo, path[i + 1]->NodeSeqNo, aFinder.IRM))
            aRoute.push_back(segment);
}

// A random network: few distinct lengths (many ties), parallel edges, mixed methods, some edges
// to nodes missing from NODE.
void RandomNetwork(QRandomGenerator &aRandom, TTestNetwork &aNetwork, int aNodes, int aEdges)
{
    for (int i = 0; i < aNodes; ++i)
        aNetwork.AddNode(int(aRandom.bounded(1, 1000000)) * 64 + i, QStringLiteral("N%1").arg(i));
    for (int e = 0; e < aEdges; ++e) {
        const int from = aNetwork.Nodes.at(std::size_t(aRandom.bounded(aNodes))).SeqNo;
        int to = aNetwork.Nodes.at(std::size_t(aRandom.bounded(aNodes))).SeqNo;
        if (aRandom.bounded(30) == 0)
            to = 7;   // not a node
        if (from == to)
            continue;
        const float length = float(aRandom.bounded(5)) * 0.5f;
        aNetwork.AddEdge(QStringLiteral("e%1").arg(e), from, to, length, aRandom.bounded(4) == 0 ? aRandom.bounded(-1, 3) : 0);
    }
}

// Every simple route by breadth-first growth of partial routes (a route never enters a node
// twice), within the limits; as sets of segment names.
std::set<QString> BruteForceRoutes(TAlgorithm &aFinder, int aStart, int aEnd, double aMaxLen, int aMaxSeg)
{
    struct TPartial
    {
        TRouteNode *At;
        std::vector<TRouteNode *> Nodes;
        TRoute Route;
    };
    std::set<QString> routes;
    TRouteNode *start = aFinder.NodeList.GetNodeByNodeSeqNo(aStart);
    if (!start)
        return routes;
    std::deque<TPartial> open{{start, {start}, {}}};
    while (!open.empty()) {
        TPartial partial = std::move(open.front());
        open.pop_front();
        if (partial.At->NodeSeqNo == aEnd) {
            routes.insert(RouteNames(partial.Route));
            continue;
        }
        for (TRouteSegment *segment : partial.At->SegList) {
            if (aFinder.IRM != -1 && segment->installation_reference_method != aFinder.IRM)
                continue;
            TRouteNode *next = segment->GetOppNodeBr(partial.At->NodeSeqNo);
            if (!next || std::find(partial.Nodes.begin(), partial.Nodes.end(), next) != partial.Nodes.end())
                continue;
            TPartial longer = partial;
            longer.At = next;
            longer.Nodes.push_back(next);
            longer.Route.push_back(segment);
            if (int(longer.Route.size()) <= aMaxSeg && longer.Route.GetLen() <= aMaxLen)
                open.push_back(std::move(longer));
        }
    }
    return routes;
}

std::set<QString> FoundRoutes(const TAlgorithm &aFinder)
{
    std::set<QString> routes;
    for (const TRoute &route : aFinder.FinalRouteList)
        routes.insert(RouteNames(route));
    return routes;
}

class TCountingProgress : public TRouteSearchProgress
{
public:
    explicit TCountingProgress(int aCallsBeforeCancel) : FCallsLeft(aCallsBeforeCancel) {}
    bool Continue(qint64, int aRoutesFound) override
    {
        ++Calls;
        LastFound = aRoutesFound;
        return --FCallsLeft > 0;
    }
    int Calls = 0;
    int LastFound = 0;

private:
    int FCallsLeft;
};
} // namespace

class TestRouteFinder : public QObject
{
    Q_OBJECT
private slots:
    void shortestRoute_data();
    void shortestRoute();
    void shortestRouteMatchesLinearScanOnGeneratedNetworks();
    void viaLegsMatchLinearScanOnGeneratedNetworks();
    void searchStateOfNodesIsTheLastSearchOnly();
    void searchesAppendToTheRouteList();
    void emptySegregationIsRoutedByBothSearches();
    void routesFoundBeforeARebuildStayValid();
    void negativeLengthsAreLeftOutOfTheNetwork();
    void overloadCheckNamesTheFirstOverloadedSegment_data();
    void overloadCheckNamesTheFirstOverloadedSegment();
    void searchesWithoutUsageListAreRefused();
    void allRoutes_data();
    void allRoutes();
    void allRoutesMatchBruteForceOnGeneratedNetworks();
    void allRoutesAreFoundDepthFirstInEdgeOrder();
    void allRoutesOfADenseGridCanBeCancelled();
    void allRoutesStopAtTheRouteLimit();
    void routeHelpers();
};

void TestRouteFinder::shortestRoute_data()
{
    QTest::addColumn<QString>("nodes");
    QTest::addColumn<QString>("edges");
    QTest::addColumn<int>("irm");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("via");
    QTest::addColumn<QString>("route");

    const QString diamond = QStringLiteral("e1=A-B/1 e2=A-C/1 e3=B-D/1 e4=C-D/1");
    QTest::newRow("chain") << "A B C" << "e1=A-B/2 e2=B-C/3" << -1 << "A" << "C" << "" << "e1 e2";
    QTest::newRow("against the stored direction") << "A B C" << "e1=B-A/2 e2=C-B/3" << -1 << "A" << "C" << "" << "e1 e2";
    QTest::newRow("shorter parallel edge") << "A B" << "e1=A-B/12.5 e2=A-B/10" << -1 << "A" << "B" << "" << "e2";
    QTest::newRow("equal parallel edges: the first") << "A B" << "e1=A-B/12.5 e2=A-B/12.5" << -1 << "A" << "B" << "" << "e1";
    QTest::newRow("method filter takes the longer lane") << "A B" << "e1=A-B/10/1 e2=A-B/12.5/2" << 2 << "A" << "B" << "" << "e2";
    QTest::newRow("method filter leaves nothing") << "A B" << "e1=A-B/10/1" << 2 << "A" << "B" << "" << "";
    QTest::newRow("detour of the right method") << "A B C" << "e1=A-B/1/1 e2=A-C/1/2 e3=C-B/1/2" << 2 << "A" << "B" << "" << "e2 e3";
    QTest::newRow("tie: later node settled first") << "A B C D" << diamond << -1 << "A" << "D" << "" << "e2 e4";
    QTest::newRow("tie with the other node order") << "A C B D" << diamond << -1 << "A" << "D" << "" << "e1 e3";
    QTest::newRow("shorter beats the tie") << "A B C D" << "e1=A-B/1 e2=A-C/1 e3=B-D/1 e4=C-D/1.5" << -1 << "A" << "D" << "" << "e1 e3";
    QTest::newRow("zero lengths") << "A B C" << "e1=A-B/0 e2=B-C/0 e3=A-C/0.5" << -1 << "A" << "C" << "" << "e1 e2";
    QTest::newRow("unreachable end") << "A B C D" << "e1=A-B/1 e2=C-D/1" << -1 << "A" << "D" << "" << "";
    QTest::newRow("start equal to end") << "A B" << "e1=A-B/1" << -1 << "A" << "A" << "" << "";
    QTest::newRow("start not a node") << "A B" << "e1=X-B/1" << -1 << "X" << "B" << "" << "";
    QTest::newRow("end not a node") << "A B" << "e1=A-X/1" << -1 << "A" << "X" << "" << "";
    QTest::newRow("edge to a missing node only from its loaded end") << "A B" << "e1=A-X/1 e2=A-B/5" << -1 << "A" << "B" << "" << "e2";
    QTest::newRow("via node") << "A B C D" << diamond << -1 << "A" << "D" << "B" << "e1 e3";
    QTest::newRow("leg back over a used lane") << "A B C D E" << "e1=A-B/1 e2=B-C/1 e3=B-D/1 e4=D-B/2 e5=B-E/1" << -1 << "A" << "E" << "C" << "";
    QTest::newRow("via nodes pass a node twice") << "A B C D E" << "e1=A-B/1 e2=B-C/1 e3=C-D/1 e4=D-B/1 e5=B-E/1" << -1 << "A" << "E" << "C D" << "e1 e2 e3 e4 e5";
    QTest::newRow("via on a dead-end spur") << "A B C S" << "e1=A-B/1 e2=B-C/1 e3=B-S/1" << -1 << "A" << "C" << "S" << "";
    QTest::newRow("spur whose shortest way back is its way in") << "A B C S" << "e1=A-B/1 e2=B-C/1 e3=B-S/1 e4=S-B/2" << -1 << "A" << "C" << "S" << "";
    QTest::newRow("via on a branch with a way on") << "A B C S" << "e1=A-B/1 e2=B-C/1 e3=B-S/1 e4=S-C/1" << -1 << "A" << "C" << "S" << "e1 e3 e4";
    QTest::newRow("via equal to start") << "A B C" << "e1=A-B/1 e2=B-C/1" << -1 << "A" << "C" << "A" << "";
    QTest::newRow("via node repeated") << "A B C" << "e1=A-B/1 e2=B-C/1" << -1 << "A" << "C" << "B B" << "";
    QTest::newRow("via node not a node") << "A B C" << "e1=A-B/1 e2=B-C/1" << -1 << "A" << "C" << "X" << "";
    QTest::newRow("leg back over the same lane") << "A B C" << "e1=A-B/1 e2=B-C/1" << -1 << "A" << "A" << "C" << "";
}

void TestRouteFinder::shortestRoute()
{
    QFETCH(QString, nodes);
    QFETCH(QString, edges);
    QFETCH(int, irm);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, via);
    QFETCH(QString, route);

    TTestNetwork network(nodes, edges);
    auto finder = network.Finder(QStringLiteral("S1"), irm);
    bool warnings = true;
    QString text;
    finder->FindRouteDijkstra(network.SeqNoOf(from), network.SeqNoOf(to), warnings, text, network.SeqNosOf(via));
    QCOMPARE(finder->FinalRouteList.empty() ? QString() : RouteNames(finder->FinalRouteList.front()), route);
    QVERIFY(finder->FinalRouteList.size() <= 1);
    if (!finder->FinalRouteList.empty()) {
        QVERIFY(!warnings);
        QVERIFY(finder->FinalRouteList.front().HasViaNodes(network.SeqNosOf(via)));
    }
}

void TestRouteFinder::shortestRouteMatchesLinearScanOnGeneratedNetworks()
{
    QRandomGenerator random(4711);
    int compared = 0;
    int found = 0;
    for (int n = 0; n < 3000; ++n) {
        TTestNetwork network;
        const int nodes = random.bounded(2, 40);
        RandomNetwork(random, network, nodes, random.bounded(nodes, nodes * 4));
        auto finder = network.Finder(QStringLiteral("S1"), random.bounded(2) == 0 ? -1 : random.bounded(0, 3));
        for (int pair = 0; pair < 4; ++pair) {
            const int from = network.Nodes.at(std::size_t(random.bounded(nodes))).SeqNo;
            const int to = network.Nodes.at(std::size_t(random.bounded(nodes))).SeqNo;
            TRoute fast;
            finder->Dijkstra(fast, from, to);
            TRoute slow;
            ScanDijkstra(*finder, slow, from, to);
            QCOMPARE(RouteNames(fast), RouteNames(slow));
            ++compared;
            found += fast.empty() ? 0 : 1;
        }
    }
    qInfo("%d of %d searches found a route", found, compared);
    QVERIFY2(found > compared / 2, "the generated networks should mostly be connected");
}

void TestRouteFinder::viaLegsMatchLinearScanOnGeneratedNetworks()
{
    QRandomGenerator random(815);
    for (int n = 0; n < 1000; ++n) {
        TTestNetwork network;
        const int nodes = random.bounded(3, 25);
        RandomNetwork(random, network, nodes, random.bounded(nodes, nodes * 3));
        auto finder = network.Finder(QStringLiteral("S1"), -1);
        QList<int> stops;
        for (int i = random.bounded(2, 5); i > 0; --i)
            stops << network.Nodes.at(std::size_t(random.bounded(nodes))).SeqNo;
        bool warnings = false;
        QString text;
        finder->FindRouteDijkstra(stops.first(), stops.last(), warnings, text, stops.mid(1, stops.size() - 2));

        TRoute expected;
        std::set<const TRouteSegment *> held;
        for (int i = 0; i + 1 < stops.size(); ++i) {
            TRoute leg;
            ScanDijkstra(*finder, leg, stops.at(i), stops.at(i + 1));
            bool reused = false;
            for (const TRouteSegment *segment : leg)
                reused = reused || !held.insert(segment).second;
            if (leg.empty() || reused) {
                expected.clear();
                break;
            }
            expected.insert(expected.end(), leg.begin(), leg.end());
        }
        QCOMPARE(finder->FinalRouteList.empty() ? QString() : RouteNames(finder->FinalRouteList.front()), RouteNames(expected));
    }
}

void TestRouteFinder::searchStateOfNodesIsTheLastSearchOnly()
{
    TTestNetwork network(QStringLiteral("A B C D E"), QStringLiteral("e1=A-B/2 e2=B-C/3 e3=D-E/1"));
    auto finder = network.Finder();
    TRoute route;
    finder->Dijkstra(route, network.SeqNoOf(QStringLiteral("A")), network.SeqNoOf(QStringLiteral("C")));
    TRouteNode *b = finder->NodeList.GetNodeByNodeSeqNo(network.SeqNoOf(QStringLiteral("B")));
    QCOMPARE(b->Dist, 2.0);
    QVERIFY(b->Used);
    QCOMPARE(b->Previous->NodeNo, QStringLiteral("A"));
    route.clear();
    finder->Dijkstra(route, network.SeqNoOf(QStringLiteral("D")), network.SeqNoOf(QStringLiteral("E")));
    QCOMPARE(RouteNames(route), QStringLiteral("e3"));
    QCOMPARE(b->Dist, 999999.0);
    QVERIFY(!b->Used);
    QVERIFY(!b->Previous);
}

void TestRouteFinder::searchesAppendToTheRouteList()
{
    TTestNetwork network(QStringLiteral("A B"), QStringLiteral("e1=A-B/1"));
    auto finder = network.Finder();
    bool warnings = false;
    QString text;
    finder->FindRouteDijkstra(network.SeqNoOf(QStringLiteral("A")), network.SeqNoOf(QStringLiteral("B")), warnings, text);
    finder->FindRouteDijkstra(network.SeqNoOf(QStringLiteral("A")), network.SeqNoOf(QStringLiteral("B")), warnings, text);
    QCOMPARE(finder->FinalRouteList.size(), std::size_t(2));
}

void TestRouteFinder::emptySegregationIsRoutedByBothSearches()
{
    // Segments without a segregation form a network of their own; the first segregation set on a
    // new finder builds its graph even when it is the empty one.
    TTestNetwork network(QStringLiteral("A B C"), QStringLiteral("e1=A-B/1 e2=B-C/1"), QString());
    TAlgorithm finder(network.Loader(), [](const QString &) { return TNewCableData(); });
    finder.SegmentUsageList = &network.Usage;
    bool warnings = false;
    QString text;
    QVERIFY(finder.FindRouteForCable(network.SeqNoOf(QStringLiteral("A")), network.SeqNoOf(QStringLiteral("C")), QString(),
                                     QStringLiteral("NYY"), -1, warnings, text));
    QCOMPARE(RouteNames(finder.FinalRouteList.front()), QStringLiteral("e1 e2"));
    finder.FinalRouteList.clear();
    finder.FindRouteBr(network.SeqNoOf(QStringLiteral("A")), network.SeqNoOf(QStringLiteral("C")), 0, 0);
    QCOMPARE(finder.FinalRouteList.size(), std::size_t(1));
    QCOMPARE(RouteNames(finder.FinalRouteList.front()), QStringLiteral("e1 e2"));
}

void TestRouteFinder::routesFoundBeforeARebuildStayValid()
{
    TTestNetwork network(QStringLiteral("A B C"), QStringLiteral("e1=A-B/1 e2=B-C/1 e3=A-C/5"));
    auto finder = network.Finder();
    bool warnings = false;
    QString text;
    finder->FindRouteDijkstra(network.SeqNoOf(QStringLiteral("A")), network.SeqNoOf(QStringLiteral("C")), warnings, text);
    finder->FindRouteBr(network.SeqNoOf(QStringLiteral("A")), network.SeqNoOf(QStringLiteral("C")), 0, 0);
    finder->SetSegregation(QStringLiteral("S2"));
    QCOMPARE(finder->FinalRouteList.size(), std::size_t(3));
    QCOMPARE(RouteNames(finder->FinalRouteList.at(0)), QStringLiteral("e1 e2"));
    QCOMPARE(finder->FinalRouteList.at(0).GetLen(), 2.0);
    QCOMPARE(finder->SegList.size(), 0);
}

void TestRouteFinder::negativeLengthsAreLeftOutOfTheNetwork()
{
    // A typed negative length would make a detour "shorter" and a routed length negative.
    TTestNetwork network(QStringLiteral("A B C"), QStringLiteral("e1=A-B/1 e2=B-C/-5 e3=A-C/3"));
    auto finder = network.Finder();
    QCOMPARE(finder->SegList.RefusedSegments, QStringList{QStringLiteral("e2")});
    bool warnings = false;
    QString text;
    finder->FindRouteDijkstra(network.SeqNoOf(QStringLiteral("A")), network.SeqNoOf(QStringLiteral("C")), warnings, text);
    QCOMPARE(RouteNames(finder->FinalRouteList.front()), QStringLiteral("e3"));
    finder->FinalRouteList.clear();
    finder->FindRouteBr(network.SeqNoOf(QStringLiteral("A")), network.SeqNoOf(QStringLiteral("C")), 0, 0);
    QCOMPARE(FoundRoutes(*finder), std::set<QString>{QStringLiteral("e3")});
}

void TestRouteFinder::overloadCheckNamesTheFirstOverloadedSegment_data()
{
    QTest::addColumn<float>("available");
    QTest::addColumn<float>("used");
    QTest::addColumn<float>("maxWeight");
    QTest::addColumn<QString>("warning");

    // The cable: diameter 20 mm, weight 1.5 kg/m; e1 fits, the values are e2's (area method),
    // e3 (after the end of the route) would take no cable.
    QTest::newRow("room enough") << 1000.0f << 500.0f << 10.0f << "";
    QTest::newRow("exactly full counts as fitting") << 900.0f << 500.0f << 10.0f << "";
    QTest::newRow("area over") << 899.0f << 500.0f << 10.0f << "First overloaded segment: e2";
    QTest::newRow("unlimited shape has no area limit") << -1.0f << 5000.0f << 10.0f << "";
    QTest::newRow("weight over") << 1000.0f << 0.0f << 1.4f << "First overloaded segment: e2";
    QTest::newRow("maximum weight 0 takes no cable of weight") << 1000.0f << 0.0f << 0.0f << "First overloaded segment: e2";
}

void TestRouteFinder::overloadCheckNamesTheFirstOverloadedSegment()
{
    QFETCH(float, available);
    QFETCH(float, used);
    QFETCH(float, maxWeight);
    QFETCH(QString, warning);

    TTestNetwork network(QStringLiteral("A B C D"), QStringLiteral("e1=A-B/1 e2=B-C/1 e3=C-D/1"));
    network.Usage.at(2)->Max_Weight = 0;
    TQvx_Segment_Usage &e2 = *network.Usage.at(1);
    e2.Segment_Available_Area_Width = available;
    e2.Used_Area_Width = used;
    e2.Max_Weight = maxWeight;
    auto finder = network.Finder();
    finder->NewCableData.Diam = 20;
    finder->NewCableData.Weight = 1.5;
    bool warnings = false;
    QString text = QStringLiteral("old text");
    finder->FindRouteDijkstra(network.SeqNoOf(QStringLiteral("A")), network.SeqNoOf(QStringLiteral("C")), warnings, text);
    QCOMPARE(warnings, !warning.isEmpty());
    QCOMPARE(text, warning.isEmpty() ? QStringLiteral("old text") : warning);
    QCOMPARE(finder->FinalRouteList.size(), std::size_t(1));   // an overloaded route is still listed
}

void TestRouteFinder::searchesWithoutUsageListAreRefused()
{
    TTestNetwork network(QStringLiteral("A B"), QStringLiteral("e1=A-B/1"));
    auto finder = network.Finder();
    finder->SegmentUsageList = nullptr;
    bool warnings = false;
    QString text;
    QVERIFY_THROWS_EXCEPTION(TAssertionError, finder->FindRouteDijkstra(network.SeqNoOf(QStringLiteral("A")),
                                                                        network.SeqNoOf(QStringLiteral("B")), warnings, text));
    QVERIFY_THROWS_EXCEPTION(TAssertionError, finder->FindRouteBr(network.SeqNoOf(QStringLiteral("A")),
                                                                  network.SeqNoOf(QStringLiteral("B")), 0, 0));
    // A route segment that the usage list does not know.
    finder->SegmentUsageList = &network.Usage;
    TRoute route;
    TRouteSegment stranger;
    stranger.Segment_Seq_No = 77;
    route.push_back(&stranger);
    QVERIFY_THROWS_EXCEPTION(TAssertionError, finder->CheckForWarnings(route, warnings, text));
}

void TestRouteFinder::allRoutes_data()
{
    QTest::addColumn<QString>("edges");
    QTest::addColumn<int>("maxLen");
    QTest::addColumn<int>("maxSeg");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<int>("routes");

    // A chain of 26 segments from N0 to N26, 1 m each, and a 30 m shortcut N0-N26.
    QString chain;
    for (int i = 0; i < 26; ++i)
        chain += QStringLiteral("c%1=N%1-N%2/1 ").arg(i).arg(i + 1);
    QTest::newRow("26 segments over 25") << chain << 0 << 25 << "N0" << "N26" << 0;
    QTest::newRow("26 segments within 26") << chain << 0 << 26 << "N0" << "N26" << 1;
    QTest::newRow("25 segments within 25") << chain << 0 << 25 << "N0" << "N25" << 1;
    QTest::newRow("exactly the length limit") << chain << 26 << 0 << "N0" << "N26" << 1;
    QTest::newRow("over the length limit") << chain << 25 << 0 << "N0" << "N26" << 0;
    QTest::newRow("0 means 999 m") << QStringLiteral("a=N0-N1/999 b=N0-N1/1000") << 0 << 0 << "N0" << "N1" << 1;
    QTest::newRow("0 means 50 segments") << chain << 0 << 0 << "N0" << "N26" << 1;
    QTest::newRow("start equal to end: one empty route") << chain << 0 << 0 << "N3" << "N3" << 1;
    QTest::newRow("start not a node") << chain << 0 << 0 << "X" << "N3" << 0;
    QTest::newRow("end not a node") << chain << 0 << 0 << "N0" << "X" << 0;
}

void TestRouteFinder::allRoutes()
{
    QFETCH(QString, edges);
    QFETCH(int, maxLen);
    QFETCH(int, maxSeg);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(int, routes);

    QString nodes;
    for (int i = 0; i <= 26; ++i)
        nodes += QStringLiteral("N%1 ").arg(i);
    TTestNetwork network(nodes, edges);
    auto finder = network.Finder();
    finder->FindRouteBr(network.SeqNoOf(from), network.SeqNoOf(to), maxLen, maxSeg);
    QCOMPARE(int(finder->FinalRouteList.size()), routes);
    QCOMPARE(finder->SearchEnd, TRouteSearchEnd::Completed);
    for (const auto &segment : finder->SegList)
        QVERIFY(!segment->FromNodeUsed && !segment->ToNodeUsed);
}

void TestRouteFinder::allRoutesMatchBruteForceOnGeneratedNetworks()
{
    QRandomGenerator random(2024);
    int routes = 0;
    for (int n = 0; n < 2000; ++n) {
        TTestNetwork network;
        const int nodes = random.bounded(2, 9);
        RandomNetwork(random, network, nodes, random.bounded(nodes, nodes * 3));
        auto finder = network.Finder(QStringLiteral("S1"), random.bounded(2) == 0 ? -1 : random.bounded(0, 2));
        const int from = network.Nodes.at(std::size_t(random.bounded(nodes))).SeqNo;
        const int to = network.Nodes.at(std::size_t(random.bounded(nodes))).SeqNo;
        const int maxLen = random.bounded(6);   // 0: the default of 999 m
        const int maxSeg = random.bounded(7);   // 0: the default of 50
        finder->FindRouteBr(from, to, maxLen, maxSeg);
        const std::set<QString> found = FoundRoutes(*finder);
        QCOMPARE(found.size(), finder->FinalRouteList.size());   // no route twice
        QCOMPARE(found, BruteForceRoutes(*finder, from, to, maxLen == 0 ? 999.0 : maxLen, maxSeg == 0 ? 50 : maxSeg));
        routes += int(found.size());
    }
    qInfo("%d routes in all", routes);
    QVERIFY(routes > 3000);
}

void TestRouteFinder::allRoutesAreFoundDepthFirstInEdgeOrder()
{
    TTestNetwork network(QStringLiteral("A B C D"), QStringLiteral("e1=A-B/1 e2=A-C/1 e3=B-D/1 e4=C-D/1 e5=B-C/1 e6=A-D/9"));
    auto finder = network.Finder();
    finder->FindRouteBr(network.SeqNoOf(QStringLiteral("A")), network.SeqNoOf(QStringLiteral("D")), 0, 0);
    QStringList routes;
    for (const TRoute &route : finder->FinalRouteList)
        routes << RouteNames(route);
    QCOMPARE(routes, QStringList({QStringLiteral("e1 e3"), QStringLiteral("e1 e5 e4"), QStringLiteral("e2 e4"),
                                  QStringLiteral("e2 e5 e3"), QStringLiteral("e6")}));
}

void TestRouteFinder::allRoutesOfADenseGridCanBeCancelled()
{
    // A 12 x 12 grid holds astronomically many simple routes within 50 segments.
    QString nodes;
    QString edges;
    const auto name = [](int aRow, int aColumn) { return QStringLiteral("G%1_%2").arg(aRow).arg(aColumn); };
    for (int r = 0; r < 12; ++r)
        for (int c = 0; c < 12; ++c) {
            nodes += name(r, c) + QLatin1Char(' ');
            if (c < 11)
                edges += QStringLiteral("h%1_%2=%3-%4/1 ").arg(r).arg(c).arg(name(r, c), name(r, c + 1));
            if (r < 11)
                edges += QStringLiteral("v%1_%2=%3-%4/1 ").arg(r).arg(c).arg(name(r, c), name(r + 1, c));
        }
    TTestNetwork network(nodes, edges);
    auto finder = network.Finder();
    finder->MaxRoutes = 0;
    TCountingProgress progress(50);
    finder->SearchProgress = &progress;
    finder->FindRouteBr(network.SeqNoOf(name(0, 0)), network.SeqNoOf(name(11, 11)), 0, 0);
    QCOMPARE(finder->SearchEnd, TRouteSearchEnd::Cancelled);
    QCOMPARE(progress.Calls, 50);
    QCOMPARE(progress.LastFound, int(finder->FinalRouteList.size()));
    QVERIFY(!finder->FinalRouteList.empty());
    for (const auto &segment : finder->SegList)
        QVERIFY(!segment->FromNodeUsed && !segment->ToNodeUsed);
}

void TestRouteFinder::allRoutesStopAtTheRouteLimit()
{
    QString nodes;
    QString edges;
    for (int i = 0; i < 10; ++i) {
        nodes += QStringLiteral("N%1 ").arg(i);
        if (i > 0)   // two lanes between each pair of neighbours: 2^9 routes
            edges += QStringLiteral("a%1=N%2-N%1/1 b%1=N%2-N%1/1 ").arg(i).arg(i - 1);
    }
    TTestNetwork network(nodes, edges);
    auto finder = network.Finder();
    finder->FindRouteBr(network.SeqNoOf(QStringLiteral("N0")), network.SeqNoOf(QStringLiteral("N9")), 0, 0);
    QCOMPARE(finder->FinalRouteList.size(), std::size_t(512));
    finder->FinalRouteList.clear();
    finder->MaxRoutes = 100;
    finder->FindRouteBr(network.SeqNoOf(QStringLiteral("N0")), network.SeqNoOf(QStringLiteral("N9")), 0, 0);
    QCOMPARE(finder->FinalRouteList.size(), std::size_t(100));
    QCOMPARE(finder->SearchEnd, TRouteSearchEnd::RouteLimitReached);
    QVERIFY_THROWS_EXCEPTION(TObjectError, finder->FindRouteBr(network.SeqNoOf(QStringLiteral("N0")),
                                                               network.SeqNoOf(QStringLiteral("N9")), -1, 0));
    QVERIFY_THROWS_EXCEPTION(TObjectError, finder->FindRouteBr(network.SeqNoOf(QStringLiteral("N0")),
                                                               network.SeqNoOf(QStringLiteral("N9")), 0, -3));
}

void TestRouteFinder::routeHelpers()
{
    TTestNetwork network(QStringLiteral("A B C D"), QStringLiteral("e1=A-B/1.5 e2=C-B/2 e3=C-D/4"));
    auto finder = network.Finder();
    TRoute route;
    for (const auto &segment : finder->SegList)
        route.push_back(segment.get());
    QCOMPARE(route.GetLen(), 7.5);
    QVERIFY(route.HasNodeNoPrev(QStringLiteral("C")));
    QVERIFY(!route.HasNodeNoPrev(QStringLiteral("D")));   // only in the last segment
    QVERIFY(!route.HasNodeNoPrev(QStringLiteral("c")));
    QVERIFY(!TRoute({route.front()}).HasNodeNoPrev(QStringLiteral("A")));
    // Walking from node then to node of each segment: A B, C B, C D.
    QVERIFY(route.HasViaNodes(network.SeqNosOf(QStringLiteral("B C D"))));
    QVERIFY(route.HasViaNodes(network.SeqNosOf(QStringLiteral("A C"))));
    QVERIFY(!route.HasViaNodes(network.SeqNosOf(QStringLiteral("D C"))));
    QVERIFY(route.HasViaNodes({}));
}

static TTestRegistration<TestRouteFinder> registration;
#include "tst_routefinder.moc"
