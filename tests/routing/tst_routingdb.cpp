// Guards the routing code that reads and writes the project on both engines: nodes found by name
// and position and deleted as promised, via nodes stored in order and all or nothing, the graph
// of a segregation loaded from the project with its node list read in one narrow statement, and
// the lane optimiser moving stored routes.
#include "AssertionError.h"
#include "Cable_Via.h"
#include "DbNodeTable.h"
#include "DbTransaction.h"
#include "LaneLoads.h"
#include "Node.h"
#include "ObjectsFixture.h"
#include "Qvx_Segment_Usage.h"
#include "RouteOptimizer.h"
#include "RoutingUnit.h"
#include "SqliteStatementTrace.h"
#include "TestRegistry.h"

#include <QtTest>

namespace {
QStringList RouteOf(const QSqlDatabase &aCon, int aCable)
{
    QStringList names;
    for (const auto &segment : TCable_Route::GetCableRoute(aCon, aCable))
        names << segment->Segment_Name;
    return names;
}

void Route(const QSqlDatabase &aCon, int aCable, const QList<int> &aSegments)
{
    TCable_Route::SaveNewRoute(aCon, aCable, aSegments);
}

// Fills a one-layer lane of 150 mm with seven cables of 20 mm: no room for an eighth.
void FillLane(const QSqlDatabase &aCon, int aLane, int aFrom, int aTo, const QString &aPrefix)
{
    for (int i = 0; i < 7; ++i)
        Route(aCon, AddCable(aCon, aPrefix + QString::number(i), QStringLiteral("CT20"), QStringLiteral("LV"), aFrom, aTo), {aLane});
}

// Every lane's row of the view, read afresh as the optimiser reads them.
TQvx_Segment_Usage_List ViewRows(const QSqlDatabase &aCon)
{
    TQvx_Segment_Usage_List rows;
    TQvx_Segment_Usage_Utils::LoadOrUpdateSegmentUsageList(aCon, rows, QString(), false, false);
    return rows;
}

// Count, fill and weight of aFigures, as the lane of aSegment.
QString FiguresLine(int aSegment, const TQvx_Segment_Usage &aFigures)
{
    return QStringLiteral("%1: %2 %3 %4").arg(aSegment).arg(aFigures.Cable_Count)
        .arg(double(aFigures.Used_Area_Width), 0, 'g', 9).arg(double(aFigures.Total_Weight), 0, 'g', 9);
}

// Count, fill and weight of every lane, from the view afresh.
QStringList ViewFigures(const QSqlDatabase &aCon)
{
    QStringList lines;
    for (const auto &row : ViewRows(aCon))
        lines << FiguresLine(row->Segment_Seq_No.first(), *row);
    return lines;
}

// The same figures as held in memory, for the lanes of the view.
QStringList HeldFigures(const TLaneLoads &aLanes, const QSqlDatabase &aCon)
{
    QStringList lines;
    for (const auto &row : ViewRows(aCon)) {
        const TQvx_Segment_Usage *held = aLanes.Usage(row->Segment_Seq_No.first());
        lines << (held ? FiguresLine(row->Segment_Seq_No.first(), *held) : QStringLiteral("missing"));
    }
    return lines;
}

// Every field of every row, in list order.
QStringList UsageRows(const TQvx_Segment_Usage_List &aRows)
{
    QStringList lines;
    for (const auto &row : aRows) {
        QStringList seqNos;
        for (const int seqNo : row->Segment_Seq_No)
            seqNos << QString::number(seqNo);
        QStringList figures;
        for (const double figure : {double(row->Length), double(row->Max_Cable_Diameter), double(row->Min_Cable_Diameter),
                                    double(row->Max_Weight), double(row->Segment_Available_Area_Width),
                                    double(row->Segment_Max_Area_Width), double(row->Sum_Block_Area), double(row->Sum_Cable_Diameter),
                                    double(row->Sum_Cable_Diameter_Area), double(row->Sum_Double_Cablediameter),
                                    double(row->Total_Weight), double(row->Used_Area_Width), row->From_dx, row->From_dy, row->From_dz,
                                    row->To_dx, row->To_dy, row->To_dz})
            figures << QString::number(figure, 'g', 17);
        lines << QStringList{seqNos.join(QLatin1Char(',')), QString::number(row->cwy_seq_no), QString::number(row->Shape),
                             QString::number(row->Cable_Count), QString::number(row->Installation_Reference_Method),
                             row->Segment_Name, row->NodeConnection_Name, row->Cableway_Type, row->Segregation_Code,
                             QString::number(row->From_Node_Seq_No), QString::number(row->To_Node_Seq_no), figures.join(QLatin1Char(' '))}
                     .join(QLatin1Char('|'));
    }
    return lines;
}
} // namespace

class TestRoutingDb : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void nodesByNameAndPosition_data() { AddEngineRows(); }
    void nodesByNameAndPosition();
    void nodeUseAndDeletion_data() { AddEngineRows(); }
    void nodeUseAndDeletion();
    void viaNodesKeepTheirOrder_data() { AddEngineRows(); }
    void viaNodesKeepTheirOrder();
    void graphOfASegregationFromTheProject_data() { AddEngineRows(); }
    void graphOfASegregationFromTheProject();
    void graphNodesInTheGatewayOrder_data() { AddEngineRows(); }
    void graphNodesInTheGatewayOrder();
    void lanesWhoseCodesDifferInCaseCombine_data() { AddEngineRows(); }
    void lanesWhoseCodesDifferInCaseCombine();
    void optimiserMovesToTheHighestLaneWithRoom_data() { AddEngineRows(); }
    void optimiserMovesToTheHighestLaneWithRoom();
    void optimiserMovesWithinOneCableway_data() { AddEngineRows(); }
    void optimiserMovesWithinOneCableway();
    void optimiserSeesItsOwnEarlierMoves_data() { AddEngineRows(); }
    void optimiserSeesItsOwnEarlierMoves();
    void optimiserKeepsUnlimitedLanesAndReportsOverload_data() { AddEngineRows(); }
    void optimiserKeepsUnlimitedLanesAndReportsOverload();
    void laneFiguresKeptAsTheViewCountsThem_data() { AddEngineRows(); }
    void laneFiguresKeptAsTheViewCountsThem();
    void lanesCombinedAsTheViewListCombinesThem_data();
    void lanesCombinedAsTheViewListCombinesThem();

private:
    TEngineFixture m_engines;
};

void TestRoutingDb::initTestCase()
{
    CurrentDbUserId = QStringLiteral("TESTER");
}

void TestRoutingDb::nodesByNameAndPosition()
{
    QFETCH(QString, engine);
    const auto db = NewProject(m_engines, engine);
    const QSqlDatabase con = db->SDACCon();
    const TNetwork n = BuildNetwork(con);

    QCOMPARE(TNode_Utils::GetNodeSeqNo(con, QStringLiteral(" B ")), n.B);
    QCOMPARE(TNode_Utils::GetNodeSeqNo(con, QStringLiteral("b")), n.B);
    QCOMPARE(TNode_Utils::GetNodeSeqNo(con, QStringLiteral("nowhere")), -1);
    QVERIFY(TNode_Utils::DoesNodeExistInDb(con, QStringLiteral("C")));

    const auto near = TNode_Utils::GetNodeByCoords(con, 0, 10.005, 0, 0);
    QVERIFY(near);
    QCOMPARE(near->node_seq_no, n.B);
    QVERIFY(!TNode_Utils::GetNodeByCoords(con, 0, 10.01, 0, 0));
    QVERIFY(!TNode_Utils::GetNodeByCoords(con, n.B, 10.005, 0, 0));
    QCOMPARE(TNode_Utils::GetNodeByCoords(con, 0, 9.991, 0.009, -0.009)->node_no, QStringLiteral("B"));

    QCOMPARE(TNode_Utils::GetDistanceBetweenNodes(con, n.A, n.C), float(std::sqrt(125.0)));
    QCOMPARE(TNode_Utils::GetDistanceBetweenNodes(con, n.A, 999999), 0.0f);
    QCOMPARE(TNode_Utils::GetLabelPositionForNode(con, n.C, -1), QStringLiteral("Position:\r\nX: 10.00\r\nY: 5.00\r\nZ: 0.00"));
    QCOMPARE(TNode_Utils::GetLabelPositionForNode(con, n.D, n.A), QStringLiteral("Dif:\r\nX: -10.00\r\nY: -5.00\r\nZ: -3.00"));

    TNode node;
    node.node_no = QStringLiteral("  P-1001 ");
    node.description = QStringLiteral("Penetration ");
    node.location_code = QString();
    node.x = 1234.5;
    node.y = -2;
    node.z = 0.25;
    node.Save(con);
    const auto stored = TNode_Utils::GetNodeFromDb(con, node.node_seq_no);
    QCOMPARE(stored->node_no, QStringLiteral("P-1001"));
    QCOMPARE(stored->inserted_by, QStringLiteral("TESTER"));
    QVERIFY(stored->inserted_date.isValid());
    node.node_no = QStringLiteral("P-1001");
    node.description = QStringLiteral("Penetration");
    QVERIFY(stored->EqualTo(node));
    QCOMPARE(TNode_Utils::GetLabelPositionForNode(con, node.node_seq_no, -1),
             QStringLiteral("Position:\r\nX: 1,234.50\r\nY: -2.00\r\nZ: 0.25"));
    QVERIFY_THROWS_EXCEPTION(TAssertionError, TNode_Utils::GetNodeFromDb(con, 999999));
    TNode unnamed;
    unnamed.node_no = QStringLiteral("   ");
    QVERIFY_THROWS_EXCEPTION(TObjectError, unnamed.Save(con));
}

void TestRoutingDb::nodeUseAndDeletion()
{
    QFETCH(QString, engine);
    const auto db = NewProject(m_engines, engine);
    const QSqlDatabase con = db->SDACCon();
    const TNetwork n = BuildNetwork(con);
    const int lonely = AddNode(con, QStringLiteral("E"), 50, 0, 0);
    const int cableEnd = AddNode(con, QStringLiteral("F"), 60, 0, 0);
    AddCable(con, QStringLiteral("W-1"), QStringLiteral("CT10"), QStringLiteral("LV"), n.A, cableEnd);

    QVERIFY(TNode_Utils::IsNodeused(con, n.A));
    QVERIFY(TNode_Utils::IsNodeused(con, cableEnd));   // only a cable's to-node
    QVERIFY(!TNode_Utils::IsNodeused(con, lonely));
    QCOMPARE(TNode_Utils::GetLocationForNode(con, lonely), QString());

    QVERIFY(TNode_Utils::DeleteNode(con, lonely));
    QCOMPARE(IntOf(con, QStringLiteral("SELECT count(*) FROM NODE WHERE NODE_NO = 'E'")), 0);
    // A node connection still refers to A: the server refuses and nothing is deleted.
    QVERIFY(!TNode_Utils::DeleteNode(con, n.A));
    QCOMPARE(TNode_Utils::GetNodeSeqNo(con, QStringLiteral("A")), n.A);
    // Inside a caller's transaction the refusal leaves that transaction usable.
    TDbTransaction transaction(con);
    QVERIFY(!TNode_Utils::DeleteNode(con, n.A));
    QCOMPARE(TNode_Utils::GetNodeSeqNo(con, QStringLiteral("B")), n.B);
    transaction.commit();
}

void TestRoutingDb::viaNodesKeepTheirOrder()
{
    QFETCH(QString, engine);
    const auto db = NewProject(m_engines, engine);
    const QSqlDatabase con = db->SDACCon();
    const TNetwork n = BuildNetwork(con);
    const int cable = AddCable(con, QStringLiteral("W-2"), QStringLiteral("CT10"), QStringLiteral("LV"), n.A, n.C);

    QVERIFY(TCable_Via_Utils::GetViaNodes(con, cable).isEmpty());
    TCable_Via_Utils::SaveViaNodes(con, cable, {n.D, n.B, n.D});
    QCOMPARE(TCable_Via_Utils::GetViaNodes(con, cable), QList<int>({n.D, n.B, n.D}));
    QCOMPARE(IntOf(con, QStringLiteral("SELECT max(ROV_ORDER) FROM CABLE_ROUTE_VIA")), 3);

    // A failing insert leaves the stored via nodes as they were.
    FailOn(con, QStringLiteral("CABLE_ROUTE_VIA"), QStringLiteral("INSERT"));
    QVERIFY_THROWS_EXCEPTION(std::exception, TCable_Via_Utils::SaveViaNodes(con, cable, {n.C, n.A}));
    StopFailing(con, QStringLiteral("CABLE_ROUTE_VIA"));
    QCOMPARE(TCable_Via_Utils::GetViaNodes(con, cable), QList<int>({n.D, n.B, n.D}));

    TCable_Via_Utils::SaveViaNodes(con, cable, {});
    QVERIFY(TCable_Via_Utils::GetViaNodes(con, cable).isEmpty());
    TCable_Via_Utils::SaveViaNodes(con, cable, {n.B});
    TCable_Via_Utils::DeleteViaNodes(con, cable);
    QCOMPARE(IntOf(con, QStringLiteral("SELECT count(*) FROM CABLE_ROUTE_VIA")), 0);
}

// A lane saved as "lv" beside an "LV" lane of the same type and ends is one edge of the LV graph,
// as the graph takes both: every route is found once, not once per lane.
void TestRoutingDb::lanesWhoseCodesDifferInCaseCombine()
{
    QFETCH(QString, engine);
    const auto db = NewProject(m_engines, engine);
    const QSqlDatabase con = db->SDACCon();
    const TNetwork n = BuildNetwork(con);
    RunSql(con, QStringLiteral("UPDATE SEGMENT SET SEGREGATION_CODE = 'lv ' WHERE SEGMENT_SEQ_NO = %1").arg(n.S3));

    TQvx_Segment_Usage_List usage;
    TQvx_Segment_Usage_Utils::LoadOrUpdateSegmentUsageList(con, usage, QString(), true, false);
    QCOMPARE(usage.GetBySeqNo(n.S3), usage.GetBySeqNo(n.S1));
    QCOMPARE(usage.GetBySeqNo(n.S1)->Segment_Seq_No, (QList<int>{n.S1, n.S3}));
    TAlgorithm finder(*db);
    finder.SegmentUsageList = &usage;
    finder.IRM = -1;
    finder.SetSegregation(QStringLiteral("LV"));
    finder.FindRouteBr(n.A, n.C, 0, 0);
    QCOMPARE(finder.FinalRouteList.size(), std::size_t(2)); // over S1/S3 or over S2
}

void TestRoutingDb::graphOfASegregationFromTheProject()
{
    QFETCH(QString, engine);
    const auto db = NewProject(m_engines, engine);
    const QSqlDatabase con = db->SDACCon();
    const TNetwork n = BuildNetwork(con);

    TQvx_Segment_Usage_List usage;
    TQvx_Segment_Usage_Utils::LoadOrUpdateSegmentUsageList(con, usage, QString(), true, false);
    TAlgorithm finder(*db);
    finder.SegmentUsageList = &usage;
    bool warnings = true;
    QString text;
    QVERIFY(finder.FindRouteForCable(n.A, n.C, QStringLiteral("LV"), QStringLiteral("ct10"), -1, warnings, text));
    QVERIFY(!warnings);
    const TRoute &route = finder.FinalRouteList.front();
    QCOMPARE(route.size(), std::size_t(2));
    QCOMPARE(route.back()->Segment_Name, QStringLiteral("S5"));
    QCOMPARE(route.GetLen(), 15.0);
    QCOMPARE(finder.NewCableData.Diam, 10.0);
    QCOMPARE(finder.NewCableData.Weight, 0.2);
    QCOMPARE(finder.NodeList.size(), 4);
    QCOMPARE(finder.NodeList.at(0).NodeNo, QStringLiteral("A"));

    // No lane of method 2 between B and C; IC has no lane to C; D has only a lane to itself.
    finder.FinalRouteList.clear();
    QVERIFY(!finder.FindRouteForCable(n.A, n.C, QStringLiteral("LV"), QStringLiteral("CT10"), 2, warnings, text));
    QVERIFY(!finder.FindRouteForCable(n.A, n.C, QStringLiteral("IC"), QStringLiteral("CT10"), -1, warnings, text));
    QVERIFY(!finder.FindRouteForCable(n.A, n.D, QStringLiteral("LV"), QStringLiteral("CT10"), -1, warnings, text));
    QVERIFY(!finder.FindRouteForCable(n.A, 999999, QStringLiteral("LV"), QStringLiteral("CT10"), -1, warnings, text));
    QVERIFY_THROWS_EXCEPTION(TObjectError, finder.FindRouteForCable(n.A, n.C, QStringLiteral("LV"), QStringLiteral("NOPE"),
                                                                    -1, warnings, text));
    finder.FindRouteBr(n.A, n.C, 0, 0);
    QCOMPARE(finder.FinalRouteList.size(), std::size_t(2));   // over the combined lane S1/S3 or over S2

    QStringList adjacent;
    for (const auto &segment : TRouteUtils::GetAdjacentSegments(con, n.B))
        adjacent << segment->NCO_NAME + QLatin1Char(' ') + segment->Segment_Name;
    QCOMPARE(adjacent, QStringList({QStringLiteral("A-B S1"), QStringLiteral("A-B S2"), QStringLiteral("A-B S3"),
                                    QStringLiteral("A-B S4"), QStringLiteral("B-C S5")}));
    const auto lanes = TRouteUtils::GetAdjacentSegments(con, n.C);
    QCOMPARE(lanes.size(), std::size_t(1));
    QCOMPARE(lanes.front()->FromNodeName, QStringLiteral("B"));
    QCOMPARE(lanes.front()->ToNodeName, QStringLiteral("C"));
    QCOMPARE(lanes.front()->CWY_LENGTH, 5.0);
    QCOMPARE(lanes.front()->SEGREGATION_CODE, QStringLiteral("LV"));
}

// Numbers that differ in letter case and digits, umlauts, a description with blanks around it,
// and one without: the graph lists the nodes as the node gateway does, from one statement of three
// columns.
void TestRoutingDb::graphNodesInTheGatewayOrder()
{
    QFETCH(QString, engine);
    const auto db = NewProject(m_engines, engine);
    const QSqlDatabase con = db->SDACCon();
    for (const char *number : {"n-10", "N-2", "b", "A-1", "a-0", "N-1", "ölventil", "Ölpumpe", "Z"})
        AddNode(con, QString::fromUtf8(number), 0, 0, 0);
    RunSql(con, QStringLiteral("UPDATE NODE SET DESCRIPTION = '  pump room ' WHERE NODE_NO = 'N-2'"));
    RunSql(con, QStringLiteral("UPDATE NODE SET DESCRIPTION = 'Deck 3' WHERE NODE_NO = 'b'"));
    QStringList expected;
    for (const auto &node : db->Node().LoadTable(QString(), QString(), QString()))
        expected << QStringLiteral("%1 %2 [%3]").arg(node->NODE_SEQ_NO).arg(node->NODE_NO, node->DESCRIPTION);

    TNodeList nodes;
    const auto load = [&] { nodes.LoadList(*db); };
    const QStringList statements = engine == kSQLiteEngine ? SqliteStatementsRun(con, load) : (load(), QStringList());
    QStringList listed;
    for (int i = 0; i < nodes.size(); ++i) {
        const TRouteNode &node = nodes.at(i);
        QCOMPARE(node.ListIndex, i);
        QCOMPARE(nodes.GetNodeByNodeSeqNo(node.NodeSeqNo), &node);
        listed << QStringLiteral("%1 %2 [%3]").arg(node.NodeSeqNo).arg(node.NodeNo, node.Description);
    }
    QCOMPARE(listed, expected);
    QCOMPARE(listed.size(), 9);
    if (engine == kSQLiteEngine) {
        QCOMPARE(statements.size(), 1);
        QVERIFY2(!statements.first().contains(QLatin1String("SELECT *")), qPrintable(statements.first()));
    }
}

void TestRoutingDb::optimiserMovesToTheHighestLaneWithRoom()
{
    QFETCH(QString, engine);
    const auto db = NewProject(m_engines, engine);
    const QSqlDatabase con = db->SDACCon();
    const TNetwork n = BuildNetwork(con);
    // Method 1 cable of LV on the lower cableway: S3 (0.3 m higher, LV, method 1) has room.
    const int cable = AddCable(con, QStringLiteral("W-10"), QStringLiteral("CT20"), QStringLiteral("LV"), n.A, n.B);
    RunSql(con, QStringLiteral("UPDATE CABLE SET INSTALLATION_REFERENCE_METHOD = 1"));
    Route(con, cable, {n.S1});
    bool overloaded = true;
    QCOMPARE(OptimizeCableRoute(con, cable, overloaded), 1);
    QVERIFY(!overloaded);
    QCOMPARE(RouteOf(con, cable), QStringList{QStringLiteral("S3")});
    // Already in the highest lane that fits: nothing moves.
    QCOMPARE(OptimizeCableRoute(con, cable, overloaded), 0);

    // With the highest lane full, a cable stays in its own lane.
    FillLane(con, n.S3, n.A, n.B, QStringLiteral("F-"));
    const int second = AddCable(con, QStringLiteral("W-11"), QStringLiteral("CT20"), QStringLiteral("LV"), n.A, n.B);
    RunSql(con, QStringLiteral("UPDATE CABLE SET INSTALLATION_REFERENCE_METHOD = 1 WHERE CABLE_NAME = 'W-11'"));
    Route(con, second, {n.S1});
    QCOMPARE(OptimizeCableRoute(con, second, overloaded), 0);
    QVERIFY(!overloaded);
    QCOMPARE(RouteOf(con, second), QStringList{QStringLiteral("S1")});
    QVERIFY_THROWS_EXCEPTION(TObjectError, OptimizeCableRoute(con, 999999, overloaded));
}

void TestRoutingDb::optimiserMovesWithinOneCableway()
{
    QFETCH(QString, engine);
    const auto db = NewProject(m_engines, engine);
    const QSqlDatabase con = db->SDACCon();
    const TNetwork n = BuildNetwork(con);
    FillLane(con, n.S3, n.A, n.B, QStringLiteral("F-"));
    // A cable of any method in S2; the cableway takes 1.2 kg/m and the cable weighs 0.9 kg/m.
    RunSql(con, QStringLiteral("UPDATE CABLEWAY SET CWY_MAX_WEIGHT_FACTOR = 0.012 WHERE CWY_SEQ_NO = %1").arg(n.CW1));
    const int cable = AddCable(con, QStringLiteral("W-20"), QStringLiteral("CT20"), QStringLiteral("LV"), n.A, n.B);
    RunSql(con, QStringLiteral("UPDATE CABLE SET INSTALLATION_REFERENCE_METHOD = -1 WHERE CABLE_NAME = 'W-20'"));
    Route(con, cable, {n.S2});
    // S1 comes first on the same cableway; its cableway already carries the cable's weight, so
    // the move adds none.
    bool overloaded = true;
    QCOMPARE(OptimizeCableRoute(con, cable, overloaded), 1);
    QVERIFY(!overloaded);
    QCOMPARE(RouteOf(con, cable), QStringList{QStringLiteral("S1")});
}

void TestRoutingDb::optimiserSeesItsOwnEarlierMoves()
{
    QFETCH(QString, engine);
    const auto db = NewProject(m_engines, engine);
    const QSqlDatabase con = db->SDACCon();
    const TNetwork n = BuildNetwork(con);
    // A to B on S1 and back on S2. S1 holds six other cables of 20 mm besides this one: full for
    // an eighth, room for one more once this cable has left it.
    for (int i = 0; i < 6; ++i)
        Route(con, AddCable(con, QStringLiteral("F-%1").arg(i), QStringLiteral("CT20"), QStringLiteral("LV"), n.A, n.B), {n.S1});
    const int cable = AddCable(con, QStringLiteral("W-25"), QStringLiteral("CT20"), QStringLiteral("LV"), n.A, n.A);
    RunSql(con, QStringLiteral("UPDATE CABLE SET INSTALLATION_REFERENCE_METHOD = -1 WHERE CABLE_NAME = 'W-25'"));
    Route(con, cable, {n.S1, n.S2});
    // The first position moves up to S3; the second then finds S1 with room, as stored after
    // that move, not as read before it.
    bool overloaded = true;
    QCOMPARE(OptimizeCableRoute(con, cable, overloaded), 2);
    QVERIFY(!overloaded);
    QCOMPARE(RouteOf(con, cable), QStringList({QStringLiteral("S3"), QStringLiteral("S1")}));
}

void TestRoutingDb::optimiserKeepsUnlimitedLanesAndReportsOverload()
{
    QFETCH(QString, engine);
    const auto db = NewProject(m_engines, engine);
    const QSqlDatabase con = db->SDACCon();
    const TNetwork n = BuildNetwork(con);
    const QString now = TSqlDialect::forConnection(con).now();
    RunSql(con, QStringLiteral("INSERT INTO CABLEWAY_TYPE (CWT_NAME, CWT_SHAPE_SEQ_NO, CWT_NORMAL_LOAD, CWT_INSERTED_DATE, "
                               "CWT_INSERTED_BY, CWT_UPDATED_DATE, CWT_UPDATED_BY) VALUES ('Ladder', 4, 100, %1, 'T', %1, 'T')")
                     .arg(now));
    const int e = AddNode(con, QStringLiteral("E"), 20, 5, 0);
    const int ce = AddConnection(con, QStringLiteral("C-E"), n.C, e);
    const int ladder = AddLane(con, AddCableway(con, ce, TypeKey(con, QStringLiteral("Ladder")), 10, 1), QStringLiteral("L1"),
                               QStringLiteral("LV"), 0, 100);
    // A second ladder 0.5 m higher: an unlimited lane keeps its cable but receives none, so the
    // cable is not moved up into it.
    AddLane(con, AddCableway(con, ce, TypeKey(con, QStringLiteral("Ladder")), 10, 1, MakeCablewayOffset(0, 0, 0.5f, 0, 0, 0.5f)),
            QStringLiteral("L2"), QStringLiteral("LV"), 0, 100);
    const int cable = AddCable(con, QStringLiteral("W-30"), QStringLiteral("CT20"), QStringLiteral("LV"), n.B, e);
    RunSql(con, QStringLiteral("UPDATE CABLE SET INSTALLATION_REFERENCE_METHOD = 0"));
    Route(con, cable, {n.S5, ladder});
    bool overloaded = true;
    QCOMPARE(OptimizeCableRoute(con, cable, overloaded), 0);
    QVERIFY(!overloaded);   // an unlimited lane has no area limit
    QCOMPARE(RouteOf(con, cable), QStringList({QStringLiteral("S5"), QStringLiteral("L1")}));

    // A conduit without normal load takes no cable of weight: reported, left where it is.
    RunSql(con, QStringLiteral("UPDATE CABLEWAY SET CWY_MAX_WEIGHT_FACTOR = 0 WHERE CWY_SEQ_NO = %1").arg(n.CW3));
    QCOMPARE(OptimizeCableRoute(con, cable, overloaded), 0);
    QVERIFY(overloaded);
    QCOMPARE(RouteOf(con, cable), QStringList({QStringLiteral("S5"), QStringLiteral("L1")}));
}

// Lanes of every method on trays and conduits, cables of specifications with and without a
// diameter and weight, laid in and taken out: the figures held in memory stay those the view
// gives for the stored route rows, also for triplex bundles and emptied lanes.
void TestRoutingDb::laneFiguresKeptAsTheViewCountsThem()
{
    QFETCH(QString, engine);
    const auto db = NewProject(m_engines, engine);
    const QSqlDatabase con = db->SDACCon();
    const TNetwork n = BuildNetwork(con);
    const int tray = AddCableway(con, n.AB, TypeKey(con, QStringLiteral("Tray300")), 10, 1, MakeCablewayOffset(0, 0, 0.6f, 0, 0, 0.6f));
    QList<int> lanes{n.S1, n.S2, n.S3, n.S5};
    for (const int method : {3, 4, 1})
        lanes << AddLane(con, tray, QStringLiteral("M%1").arg(method), QStringLiteral("LV"), method, 30);
    RunSql(con, QStringLiteral("INSERT INTO CABLE_SPEC (CABLE_SPEC_CODE, O_DIAM, WEIGHT, SPACING) VALUES ('SPN', NULL, NULL, 3)"));
    RunSql(con, QStringLiteral("INSERT INTO CABLE_TYPE (CABLE_TYPE, CABLE_SPEC_SEQ_NO) "
                               "SELECT 'CTN', CABLE_SPEC_SEQ_NO FROM CABLE_SPEC WHERE CABLE_SPEC_CODE = 'SPN'"));
    const QStringList types{QStringLiteral("CT10"), QStringLiteral("CT20"), QStringLiteral("CTN")};
    QList<int> cables;
    for (int i = 0; i < 24; ++i)
        cables << AddCable(con, QStringLiteral("H-%1").arg(i), types.at(i % 3), QStringLiteral("LV"), n.A, n.B);
    TLaneLoads held;
    Route(con, cables.first(), {n.S1});
    held.Load(con);
    const QHash<int, TLaneLoad> loads = TLaneLoads::LoadsOfCables(con, cables);
    QCOMPARE(HeldFigures(held, con), ViewFigures(con));
    const auto routeOf = [&](int aIndex) {
        return QList<int>{lanes.at(aIndex % lanes.size()), lanes.at((aIndex * 5 + 2) % lanes.size())};
    };
    for (int i = 1; i < cables.size(); ++i) {
        QList<int> route = routeOf(i);
        if (route.first() == route.last())
            route.removeLast();
        Route(con, cables.at(i), route);
        held.Add(loads.value(cables.at(i)), route);
    }
    QCOMPARE(HeldFigures(held, con), ViewFigures(con));
    // Every third cable leaves its lanes, then all of them.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < cables.size(); ++i) {
            if (pass == 0 && i % 3 != 1)
                continue;
            if (pass == 1 && i % 3 == 1)
                continue;
            RunSql(con, QStringLiteral("DELETE FROM CABLE_ROUTE WHERE TAG_SEQ_NO = %1").arg(cables.at(i)));
            QList<int> route = i == 0 ? QList<int>{n.S1} : routeOf(i);
            if (route.size() == 2 && route.first() == route.last())
                route.removeLast();
            held.Remove(loads.value(cables.at(i)), route);
        }
        QCOMPARE(HeldFigures(held, con), ViewFigures(con));
    }
}

void TestRoutingDb::lanesCombinedAsTheViewListCombinesThem_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<bool>("acrossMethods");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        QTest::newRow(qPrintable(engine + QStringLiteral(" within methods"))) << engine << false;
        QTest::newRow(qPrintable(engine + QStringLiteral(" across methods"))) << engine << true;
    }
}

// The lanes read once for a run give the route graph the rows the view's list gives, combined
// alike: parallel lanes of one type, segregation codes differing in case, lanes of other methods.
void TestRoutingDb::lanesCombinedAsTheViewListCombinesThem()
{
    QFETCH(QString, engine);
    QFETCH(bool, acrossMethods);
    const auto db = NewProject(m_engines, engine);
    const QSqlDatabase con = db->SDACCon();
    const TNetwork n = BuildNetwork(con);
    RunSql(con, QStringLiteral("UPDATE SEGMENT SET SEGREGATION_CODE = 'lv ' WHERE SEGMENT_SEQ_NO = %1").arg(n.S3));
    const int tray = AddCableway(con, n.AB, TypeKey(con, QStringLiteral("Tray300")), 10, 1, MakeCablewayOffset(0, 0.2f, 0.6f, 0, 0, 0.6f));
    for (const int method : {3, 1})
        AddLane(con, tray, QStringLiteral("M%1").arg(method), QStringLiteral("LV"), method, 30);
    for (int i = 0; i < 3; ++i)
        Route(con, AddCable(con, QStringLiteral("U-%1").arg(i), i % 2 ? QStringLiteral("CT10") : QStringLiteral("CT20"),
                            QStringLiteral("LV"), n.A, n.C),
              {i == 1 ? n.S2 : n.S1, n.S5});
    TQvx_Segment_Usage_List viewed;
    TQvx_Segment_Usage_Utils::LoadOrUpdateSegmentUsageList(con, viewed, QString(), true, acrossMethods);
    TLaneLoads held;
    held.Load(con);
    const QStringList rows = UsageRows(viewed);
    QCOMPARE(UsageRows(held.CombinedUsage(acrossMethods)), rows);
    QVERIFY(rows.filter(QStringLiteral(",")).size() > 0);
}

static TTestRegistration<TestRoutingDb> registration;
#include "tst_routingdb.moc"
