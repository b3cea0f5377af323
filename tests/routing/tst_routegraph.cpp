// Guards the route graph built from segment-usage rows (one edge per row of exactly the
// segregation, parallel lanes kept apart, edges linked to both loaded ends) and the load model:
// a segment's new used value and weight per installation method, the fit rule and the lane order.
#include "AssertionError.h"
#include "RouteOptimizer.h"
#include "RoutingFixture.h"
#include "TestRegistry.h"

#include <QtTest>

#include <algorithm>

// Each test builds its own small network or usage rows and keeps nothing in the class, so the
// tests don't depend on each other's order. Qt Test calls a slot's _data partner first and then
// the slot once per row. The graph tests describe edges as text, where "lane1=A-B/7.5/2" is edge
// lane1 from A to B with length 7.5 and method 2, and inspect the finder made from it. The load
// tests skip the network and pass hand-filled rows straight to the rule functions.
class TestRouteGraph : public QObject
{
    Q_OBJECT
private slots:
    void edgeLookup_data();
    void edgeLookup();
    void edgesComeFromRowsOfTheSegregationInAnyCase();
    void combinedRowGivesOneEdgeNamedByItsFirstSegment();
    void everyEdgeStandsAtBothLoadedEnds();
    void rowWithoutSegmentIsRefused();
    void newUsage_data();
    void newUsage();
    void fitRule_data();
    void fitRule();
    void lanesAreOrderedHighestFirst();
    void weightIsSummedPerCableway();
};

void TestRouteGraph::edgeLookup_data()
{
    // QFETCH finds a column by its name and checks its type at run time, so a change here must be
    // repeated in edgeLookup().
    QTest::addColumn<QString>("edges");
    QTest::addColumn<int>("irm");
    QTest::addColumn<QString>("found");

    // A method of -1 accepts edges of any method. The length has to be strictly shorter to
    // displace an earlier edge: both are 12.5, so e1 stays.
    QTest::newRow("equal parallel lengths: the first") << "e1=A-B/12.5/1 e2=B-A/12.5/1" << -1 << "e1";
    // e2 is written B-A but is still found when asking from A to B, so direction plays no part; 10
    // beats 12.5.
    QTest::newRow("the shorter parallel edge") << "e1=A-B/12.5/1 e2=B-A/10/1" << -1 << "e2";
    // The method filters before lengths are compared: e1 is shorter, 10 against 12, yet is passed
    // over because its method is 1.
    QTest::newRow("method 2 ignores method 1") << "e1=A-B/10/1 e2=A-B/12/2" << 2 << "e2";
    QTest::newRow("method 2 with only method 1") << "e1=A-B/10/1 e2=A-B/12/1" << 2 << "";
    QTest::newRow("no edge between the two") << "e1=A-C/10/1" << -1 << "";
}

void TestRouteGraph::edgeLookup()
{
    QFETCH(QString, edges);
    QFETCH(int, irm);
    QFETCH(QString, found);

    TTestNetwork network(QStringLiteral("A B C"), edges);
    auto finder = network.Finder();
    const TRouteSegment *edge = finder->SegList.GetSegmentsByFromToNodeSeqNo(network.SeqNoOf(QStringLiteral("A")),
                                                                               network.SeqNoOf(QStringLiteral("B")), irm);
    QCOMPARE(edge ? edge->Segment_Name : QString(), found);
}

void TestRouteGraph::edgesComeFromRowsOfTheSegregationInAnyCase()
{
    TTestNetwork network(QStringLiteral("A B"), QStringLiteral("e1=A-B/1"));
    // Same ends and length as e1, so only the segregation code given last can decide which of
    // these rows becomes an edge.
    network.AddEdge(QStringLiteral("lower"), network.SeqNoOf(QStringLiteral("A")), network.SeqNoOf(QStringLiteral("B")), 1, 0,
                    QStringLiteral("s1"));
    network.AddEdge(QStringLiteral("other"), network.SeqNoOf(QStringLiteral("A")), network.SeqNoOf(QStringLiteral("B")), 1, 0,
                    QStringLiteral("S2"));
    // The database takes "s1" for "S1": so does the graph.
    auto finder = network.Finder(QStringLiteral(" S1 "));
    // The blanks around the requested code are ignored as well as the letter case, and the edges
    // keep the order of their rows.
    QCOMPARE(finder->SegList.size(), 2);
    QCOMPARE(finder->SegList.at(0).Segment_Name, QStringLiteral("e1"));
    QCOMPARE(finder->SegList.at(1).Segment_Name, QStringLiteral("lower"));
    // Changing the segregation on a live finder replaces the edge list: the two S1 edges must be
    // gone, not joined by the new one.
    finder->SetSegregation(QStringLiteral("S2"));
    QCOMPARE(finder->SegList.size(), 1);
    QCOMPARE(finder->SegList.at(0).Segment_Name, QStringLiteral("other"));
}

void TestRouteGraph::combinedRowGivesOneEdgeNamedByItsFirstSegment()
{
    TTestNetwork network(QStringLiteral("A B"), QStringLiteral("lane1=A-B/7.5/2"));
    // Further keys are appended behind the one the row already has, which makes it stand for
    // several parallel segments. The edge may carry only the first key.
    network.Usage.front()->Segment_Seq_No << 4711 << 4712;
    auto finder = network.Finder();
    QCOMPARE(finder->SegList.size(), 1);
    const TRouteSegment &edge = finder->SegList.at(0);
    QCOMPARE(edge.Segment_Seq_No, network.Usage.front()->Segment_Seq_No.first());
    QCOMPARE(edge.Segment_Name, QStringLiteral("lane1"));
    QCOMPARE(edge.CWY_LENGTH, 7.5);
    QCOMPARE(int(edge.installation_reference_method), 2);
}

void TestRouteGraph::everyEdgeStandsAtBothLoadedEnds()
{
    TTestNetwork network(QStringLiteral("A B C"), QStringLiteral("e1=A-B/1 e2=A-B/2 e3=B-C/1 e4=C-X/1"));
    auto finder = network.Finder();
    for (const auto &edge : finder->SegList) {
        // An end is null when its node is not among the loaded ones, as X is for e4. A loaded end
        // must list the edge exactly once; a count of 0 would hide the edge from a walk starting
        // there, and 2 would offer it twice.
        for (TRouteNode *end : {edge->FromNode, edge->ToNode})
            if (end)
                QCOMPARE(std::count(end->SegList.begin(), end->SegList.end(), edge.get()), 1);
    }
    TRouteNode *b = finder->NodeList.GetNodeByNodeSeqNo(network.SeqNoOf(QStringLiteral("B")));
    // e1, e2 and e3 meet at B.
    QCOMPARE(b->SegList.size(), std::size_t(3));   // parallel lanes stay separate edges
    const TRouteSegment &toMissing = finder->SegList.at(3);
    QCOMPARE(toMissing.FromNode->NodeNo, QStringLiteral("C"));
    QVERIFY(!toMissing.ToNode);
    // Asked from C, the opposite node is the absent X, so callers must be ready for null here.
    QCOMPARE(toMissing.GetOppNodeBr(toMissing.FromNodeSeqNo), nullptr);
    // Edges at C whose other end is not among the nodes: the one to the missing node.
    const auto outside = finder->SegList.GetSegmentsByNodeSeqNo(finder->NodeList, network.SeqNoOf(QStringLiteral("C")));
    // e3 also touches C, but its other end B is loaded, which leaves e4 alone.
    QCOMPARE(outside.size(), std::size_t(1));
    QCOMPARE(outside.front()->Segment_Name, QStringLiteral("e4"));
    // Node order is the loader's order, whatever the keys.
    QCOMPARE(finder->NodeList.at(0).NodeNo, QStringLiteral("A"));
    // The first node has the larger key, so a list sorted by key would fail the check above.
    QVERIFY(finder->NodeList.at(0).NodeSeqNo > finder->NodeList.at(2).NodeSeqNo);
}

void TestRouteGraph::rowWithoutSegmentIsRefused()
{
    TTestNetwork network(QStringLiteral("A B"), QStringLiteral("e1=A-B/1"));
    // Without a key the edge would have no segment to name, so building the finder has to throw
    // instead of dropping the row.
    network.Usage.front()->Segment_Seq_No.clear();
    QVERIFY_THROWS_EXCEPTION(TAssertionError, network.Finder());
}

void TestRouteGraph::newUsage_data()
{
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("shape");
    QTest::addColumn<float>("used");
    QTest::addColumn<int>("cableCount");
    QTest::addColumn<float>("newUsed");

    // The cable: diameter 20, block 30 x 25, spacing 5.
    QTest::newRow("unknown method: unchanged") << -1 << 0 << 100.0f << 0 << 100.0f;
    // Method 0 adds an area, here the squared diameter: 100 + 20 x 20 = 500. Only shape 2 adds the
    // block instead: 100 + 30 x 25 = 850.
    QTest::newRow("area, diameter shape") << 0 << 0 << 100.0f << 1 << 500.0f;
    QTest::newRow("area, height/width shape") << 0 << 1 << 100.0f << 1 << 500.0f;
    QTest::newRow("area, frame: block") << 0 << 2 << 100.0f << 1 << 850.0f;
    QTest::newRow("area, width shape") << 0 << 3 << 100.0f << 1 << 500.0f;
    QTest::newRow("area, unlimited") << 0 << 4 << 100.0f << 1 << 500.0f;
    QTest::newRow("area, undefined shape") << 0 << -1 << 100.0f << 1 << 500.0f;
    // One layer adds just the diameter: 40 + 20 = 60.
    QTest::newRow("one layer") << 1 << 3 << 40.0f << 2 << 60.0f;
    // The first cable takes one diameter, 20. In a lane already in use the next one adds 60, three
    // diameters, giving 80.
    QTest::newRow("with spacing, empty lane") << 2 << 3 << 0.0f << 0 << 20.0f;
    QTest::newRow("with spacing, lane in use") << 2 << 3 << 20.0f << 1 << 80.0f;
    // Cables are counted in bundles of three, and a bundle takes four diameters, 80. A new one
    // starts when the count before laying is a multiple of three: 0 gives 80 and 3 gives 160,
    // while the cables after 4 and 5 fill up the open bundle and add nothing.
    QTest::newRow("triplex, empty") << 3 << 3 << 0.0f << 0 << 80.0f;
    QTest::newRow("triplex, 3 cables: new bundle") << 3 << 3 << 80.0f << 3 << 160.0f;
    QTest::newRow("triplex, 4 cables") << 3 << 3 << 160.0f << 4 << 160.0f;
    QTest::newRow("triplex, 5 cables") << 3 << 3 << 160.0f << 5 << 160.0f;
    // Diameter plus the cable's spacing: 50 + 20 + 5 = 75.
    QTest::newRow("incl. cable spacing") << 4 << 3 << 50.0f << 2 << 75.0f;
}

void TestRouteGraph::newUsage()
{
    QFETCH(int, method);
    QFETCH(int, shape);
    QFETCH(float, used);
    QFETCH(int, cableCount);
    QFETCH(float, newUsed);

    TQvx_Segment_Usage row;
    row.Installation_Reference_Method = method;
    row.Shape = shape;
    row.Used_Area_Width = used;
    row.Cable_Count = cableCount;
    row.Total_Weight = 2.25f;
    TNewCableData cable;
    cable.Diam = 20;
    cable.BlockW = 30;
    cable.BlockD = 25;
    cable.Spacing = 5;
    cable.Weight = 1.5;
    float resultUsed = 0;
    float resultWeight = 0;
    CalcUsageWithCable(row, cable, resultUsed, resultWeight);
    QCOMPARE(resultUsed, newUsed);
    // The weight grows by the cable's own in every row, 2.25 + 1.5, even where the method is
    // unknown and the used value stays.
    QCOMPARE(resultWeight, 3.75f);
}

void TestRouteGraph::fitRule_data()
{
    QTest::addColumn<float>("available");
    QTest::addColumn<float>("used");
    QTest::addColumn<float>("maxWeight");
    QTest::addColumn<float>("weight");
    QTest::addColumn<bool>("fits");

    QTest::newRow("within both") << 100.0f << 99.0f << 10.0f << 9.0f << true;
    // Both limits are inclusive.
    QTest::newRow("exactly at both limits") << 100.0f << 100.0f << 10.0f << 10.0f << true;
    QTest::newRow("area over") << 100.0f << 100.5f << 10.0f << 9.0f << false;
    QTest::newRow("weight over") << 100.0f << 50.0f << 10.0f << 10.5f << false;
    // A negative available value means no area limit, so even 1e6 fits. The test is on the sign,
    // not on exactly -1, because the factor has already been multiplied in.
    QTest::newRow("unlimited shape (-1 x factor)") << -0.8f << 1e6f << 10.0f << 9.0f << true;
    QTest::newRow("undefined combination (-9999 x factor)") << -9999.0f << 1e6f << 10.0f << 9.0f << true;
    // A maximum weight of 0 is a real limit and not "unlimited": 0.1 is over it, while 0 in the
    // next row is not.
    QTest::newRow("no normal load, cable of weight") << 100.0f << 10.0f << 0.0f << 0.1f << false;
    QTest::newRow("no normal load, cable without weight") << 100.0f << 10.0f << 0.0f << 0.0f << true;
}

void TestRouteGraph::fitRule()
{
    QFETCH(float, available);
    QFETCH(float, used);
    QFETCH(float, maxWeight);
    QFETCH(float, weight);
    QFETCH(bool, fits);

    TQvx_Segment_Usage row;
    row.Segment_Available_Area_Width = available;
    row.Max_Weight = maxWeight;
    QCOMPARE(SegmentFits(row, used, weight), fits);
}

void TestRouteGraph::lanesAreOrderedHighestFirst()
{
    const auto lane = [](int aKey, double aFromDz, double aToDz, double aFromDx, double aFromDy) {
        auto row = std::make_unique<TQvx_Segment_Usage>();
        row->Segment_Seq_No << aKey;
        row->From_dz = aFromDz;
        row->To_dz = aToDz;
        row->From_dx = aFromDx;
        row->From_dy = aFromDy;
        return row;
    };
    TQvx_Segment_Usage_List lanes;
    lanes.push_back(lane(1, 0.0, 0.0, 0, 0));      // lowest
    lanes.push_back(lane(2, 0.300, 0.0, 0, 0));    // 0.300 and 0.305 count as equally high,
    lanes.push_back(lane(3, 0.305, 0.2, 0, 0));    // so the higher to-offset decides
    lanes.push_back(lane(4, 0.300, 0.2, 0.5, 0));  // and then X
    lanes.push_back(lane(5, 0.301, 0.2, 0.5, 0.1)); // and then Y
    // Key 7 is added before key 6 on purpose: the sort is stable, so they would stay in that order
    // if the key were not compared.
    lanes.push_back(lane(7, 0.300, 0.2, 0.5, 0.1)); // and last the key
    lanes.push_back(lane(6, 0.305, 0.2, 0.5, 0.1));
    std::stable_sort(lanes.begin(), lanes.end(),
                     [](const auto &aLeft, const auto &aRight) { return CompareUsageForOptimize(*aLeft, *aRight) < 0; });
    QList<int> order;
    for (const auto &row : lanes)
        order << row->Segment_Seq_No.first();
    // If heights were compared exactly, lanes 6 and 3 at 0.305 would move ahead of lane 5 at
    // 0.301.
    QCOMPARE(order, QList<int>({5, 6, 7, 4, 3, 2, 1}));
}

void TestRouteGraph::weightIsSummedPerCableway()
{
    TQvx_Segment_Usage_List lanes;
    // The two rows of cableway 10 are kept apart by one of cableway 11, so summing only
    // neighbouring rows would not pass.
    for (const auto &[cableway, weight] : {std::pair{10, 1.5f}, std::pair{11, 4.0f}, std::pair{10, 2.0f}}) {
        auto row = std::make_unique<TQvx_Segment_Usage>();
        row->cwy_seq_no = cableway;
        row->Total_Weight = weight;
        lanes.push_back(std::move(row));
    }
    SumUsageWeightPerCableway(lanes);
    // Both rows of cableway 10 receive the full sum, 1.5 + 2.0 = 3.5, so either lane can be
    // checked against the load of its whole cableway.
    QCOMPARE(lanes.at(0)->Total_Weight, 3.5f);
    QCOMPARE(lanes.at(1)->Total_Weight, 4.0f);
    QCOMPARE(lanes.at(2)->Total_Weight, 3.5f);
}

// Constructed during static initialisation; this file has no main() of its own.
static TTestRegistration<TestRouteGraph> registration;
#include "tst_routegraph.moc"
