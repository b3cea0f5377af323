// Guards cable routes on both engines: a route is saved, read back in order and as text; the
// routed length follows the route (cableway lengths plus the jumps between cableway ends); a
// node connection split keeps every route through it unbroken and in order, or changes nothing;
// routes through another segregation or through segments that are gone are refused clearly.
#include "DbTransaction.h"
#include "DbTypesRoutines.h"
#include "ObjectsFixture.h"
#include "TestRegistry.h"

#include <QtTest>

namespace {
double routedLength(const QSqlDatabase &aCon, int aCable)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT ROUTED_LEN FROM CABLE WHERE CABLE_SEQ_NO = :K"));
    query.setIntParam(QStringLiteral("K"), aCable);
    query.open();
    return query.asFloat(QStringLiteral("ROUTED_LEN"));
}

// The route's node numbers in travel order, read through the project's data-access object.
QStringList routeNodes(const QSqlDatabase &, int aCable, bool &aUnbroken)
{
    int count = 0;
    double length = 0;
    return GetCableRouteStrings(*DomainSettings().Db, aCable, 1, nullptr, count, aUnbroken, length);
}

QList<int> orderNumbers(const QSqlDatabase &aCon, int aCable)
{
    QList<int> numbers;
    QSqlQuery query(aCon);
    query.exec(QStringLiteral("SELECT ORDER_NO FROM CABLE_ROUTE WHERE TAG_SEQ_NO = %1 ORDER BY ORDER_NO").arg(aCable));
    while (query.next())
        numbers << query.value(0).toInt();
    return numbers;
}


// What the cableway page does when it splits a node connection at a new node: the connection
// now ends at the new node, a second one runs on to the old end with copies of the cableways
// and lanes (each half aHalfLength long), the routes take the new lanes and the routed lengths
// are recomputed, all in one transaction.
void splitConnection(const QSqlDatabase &aCon, int aConnection, const QString &aNodeNo, double aX, float aHalfLength)
{
    TDbTransaction transaction(aCon);
    const int middle = AddNode(aCon, aNodeNo, aX, 0, 0);
    std::unique_ptr<TNode_Connection> connection = TNode_ConnectionUtils::Load(aCon, aConnection);
    const int oldEnd = connection->NCO_TO_NODE_SEQ_NO;
    connection->NCO_TO_NODE_SEQ_NO = middle;
    connection->NCO_UPDATED_DATE = QDateTime::currentDateTime();
    connection->NCO_UPDATED_BY = CurrentDbUserId;
    TNode_ConnectionUtils::Update(aCon, *connection);
    const int secondHalf = AddConnection(aCon, connection->NCO_NAME + QStringLiteral("/2"), middle, oldEnd);
    QList<int> cables;
    for (const auto &cableway : TCableWayUtils::GetCablewaysOnNC(aCon, aConnection)) {
        std::unique_ptr<TCableWay> copy = cableway->Copy();
        copy->CWY_NCO_SEQ_NO = secondHalf;
        copy->CWY_LENGTH = aHalfLength;
        TCableWayUtils::SaveNewCableway(aCon, *copy, false);
        cableway->CWY_LENGTH = aHalfLength;
        TCableWayUtils::UpdateCableway(aCon, *cableway);
        QList<int> oldLanes;
        QList<int> newLanes;
        TSegmentUtils::CopySegmentsForCableway(aCon, cableway->CWY_SEQ_NO, copy->CWY_SEQ_NO, &oldLanes, &newLanes);
        for (int i = 0; i < oldLanes.size(); ++i)
            TCable_Route::SplitSegmentOnCableRoutes(aCon, oldLanes.at(i), newLanes.at(i), &cables);
    }
    for (const int cable : cables)
        TCable_Utils::UpdateRoutedLength(aCon, cable);
    transaction.commit();
}
} // namespace

class TestRoute : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void routedLengthFollowsRoute_data() { AddEngineRows(); }
    void routedLengthFollowsRoute();
    void splitKeepsRoutesInOrder_data() { AddEngineRows(); }
    void splitKeepsRoutesInOrder();
    void badRoutesAreRefused_data() { AddEngineRows(); }
    void badRoutesAreRefused();

private:
    TProjectPerEngine m_projects;
};

void TestRoute::routedLengthFollowsRoute()
{
    QFETCH(QString, engine);
    const TNetwork net = m_projects.network(engine);
    const QSqlDatabase con = m_projects.project(engine).SDACCon();
    const int cable = AddCable(con, QStringLiteral("R-1"), QStringLiteral("CT10"), QStringLiteral("LV"), net.A, net.C);
    TCable_Route::SaveNewRoute(con, cable, {net.S1, net.S5});

    const TRouteSegmentList route = TCable_Route::GetCableRoute(con, cable);
    QCOMPARE(int(route.size()), 2);
    QCOMPARE(route[0]->Segment_Seq_No, net.S1);
    QCOMPARE(route[0]->CWY_SEQ_NO, net.CW1);
    QCOMPARE(route[0]->FromNodeSeqNo, net.A);
    QCOMPARE(route[0]->ToNodeSeqNo, net.B);
    QCOMPARE(route[0]->CABLEWAY_FILL_PCT, 50.0f);
    QCOMPARE(route[1]->CWY_FROM_DY, -0.1f);
    double length = -1;
    QCOMPARE(TCable_Route::GetCableRouteText(con, cable, length),
             (QStringList{QStringLiteral("A-B (S1)"), QStringLiteral("B-C (S5)")}));
    QCOMPARE(length, 15.0);
    QVERIFY(TCable_Route::GetRoutedCablesInList(con).contains(cable));

    // 10 + 5 m of cableway, and at B the jump from the tray's end (0, 0.2, 0.5) to the
    // conduit's start (0, -0.1, 0.3): 0.3 + 0.2 m.
    TCable_Utils::UpdateRoutedLength(con, cable);
    QVERIFY(qAbs(routedLength(con, cable) - 15.5) < 1e-6);

    // A longer conduit shows in every cable routed through it.
    std::unique_ptr<TCableWay> conduit = TCableWayUtils::Get(con, net.CW3);
    conduit->CWY_LENGTH = 6;
    TCableWayUtils::UpdateCableway(con, *conduit);
    TCableWayUtils::UpdateCableRoutedLength(con, net.CW3);
    QVERIFY(qAbs(routedLength(con, cable) - 16.5) < 1e-6);
    conduit->CWY_LENGTH = 5;
    TCableWayUtils::UpdateCableway(con, *conduit);

    bool unbroken = false;
    QCOMPARE(routeNodes(con, cable, unbroken), (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    QVERIFY(unbroken);

    // Without a route the length is 0.
    RunSql(con, QStringLiteral("DELETE FROM CABLE_ROUTE WHERE TAG_SEQ_NO = %1").arg(cable));
    TCable_Utils::UpdateRoutedLength(con, cable);
    QCOMPARE(routedLength(con, cable), 0.0);
}

void TestRoute::splitKeepsRoutesInOrder()
{
    QFETCH(QString, engine);
    m_projects.network(engine);
    const QSqlDatabase con = m_projects.project(engine).SDACCon();
    // A line P (0) - Q (10) - R (20) of its own, with the offsets of the network's A-B-C.
    const int p = AddNode(con, QStringLiteral("P"), 0, 0, 0);
    const int q = AddNode(con, QStringLiteral("Q"), 10, 0, 0);
    const int r = AddNode(con, QStringLiteral("R"), 20, 0, 0);
    const int pq = AddConnection(con, QStringLiteral("P-Q"), p, q);
    const int qr = AddConnection(con, QStringLiteral("Q-R"), q, r);
    const int tray = TypeKey(con, QStringLiteral("Tray300"));
    const int pqLane = AddLane(con, AddCableway(con, pq, tray, 10, 1, MakeCablewayOffset(0, 0, 0, 0, 0.2f, 0.5f)),
                               QStringLiteral("PQ"), QStringLiteral("LV"), 1, 100);
    const int qrLane = AddLane(con, AddCableway(con, qr, tray, 5, 1, MakeCablewayOffset(0, -0.1f, 0.3f, 0, 0, 0)),
                               QStringLiteral("QR"), QStringLiteral("LV"), 1, 100);
    const int through = AddCable(con, QStringLiteral("K1"), QStringLiteral("CT10"), QStringLiteral("LV"), p, r);
    const int backwards = AddCable(con, QStringLiteral("K2"), QStringLiteral("CT10"), QStringLiteral("LV"), q, p);
    const int endsAtQ = AddCable(con, QStringLiteral("K3"), QStringLiteral("CT10"), QStringLiteral("LV"), p, q);
    TCable_Route::SaveNewRoute(con, through, {pqLane, qrLane});
    TCable_Route::SaveNewRoute(con, backwards, {pqLane});
    TCable_Route::SaveNewRoute(con, endsAtQ, {pqLane});

    splitConnection(con, pq, QStringLiteral("M"), 5, 5);

    const std::pair<int, QStringList> expectedNodes[] = {
        {through, {QStringLiteral("P"), QStringLiteral("M"), QStringLiteral("Q"), QStringLiteral("R")}},
        {backwards, {QStringLiteral("Q"), QStringLiteral("M"), QStringLiteral("P")}},
        {endsAtQ, {QStringLiteral("P"), QStringLiteral("M"), QStringLiteral("Q")}}};
    for (const auto &[cable, nodes] : expectedNodes) {
        bool unbroken = false;
        QCOMPARE(routeNodes(con, cable, unbroken), nodes);
        QVERIFY(unbroken);
        QList<int> expectedOrder;
        for (int i = 1; i < nodes.size(); ++i)
            expectedOrder << i;
        QCOMPARE(orderNumbers(con, cable), expectedOrder);
    }
    // Halves of 5 m; at M the jump from (0, 0.2, 0.5) back to (0, 0, 0) is 0.7 m, at Q 0.5 m.
    QVERIFY(qAbs(routedLength(con, through) - 16.2) < 1e-5);
    QVERIFY(qAbs(routedLength(con, backwards) - 10.7) < 1e-5);
    QVERIFY(qAbs(routedLength(con, endsAtQ) - 10.7) < 1e-5);

    // A cable without a from node on Q-R cannot be fitted: the split of Q-R changes nothing,
    // not even the routes of the cables handled before it.
    const int noStart = AddCable(con, QStringLiteral("K4"), QStringLiteral("CT10"), QStringLiteral("LV"), 0, r);
    TCable_Route::SaveNewRoute(con, noStart, {qrLane});
    const int nodes = IntOf(con, QStringLiteral("SELECT count(*) FROM NODE"));
    const QString error = errorOf([&] { splitConnection(con, qr, QStringLiteral("N"), 15, 2.5f); });
    QVERIFY2(error.startsWith(QStringLiteral("Cable route split error: route segment nodes do not match")), qPrintable(error));
    QCOMPARE(IntOf(con, QStringLiteral("SELECT count(*) FROM NODE")), nodes);
    QCOMPARE(orderNumbers(con, through), (QList<int>{1, 2, 3}));
    QVERIFY(qAbs(routedLength(con, through) - 16.2) < 1e-5);
    QCOMPARE(TNode_ConnectionUtils::Load(con, qr)->NCO_TO_NODE_SEQ_NO, r);
}

void TestRoute::badRoutesAreRefused()
{
    QFETCH(QString, engine);
    const TNetwork net = m_projects.network(engine);
    const QSqlDatabase con = m_projects.project(engine).SDACCon();
    const int cable = AddCable(con, QStringLiteral("R-BAD"), QStringLiteral("CT10"), QStringLiteral("LV"), net.A, net.C);
    const int routeRows = IntOf(con, QStringLiteral("SELECT count(*) FROM CABLE_ROUTE"));

    // S4 is an instrument lane: nothing of the route is written, not even the lane before it.
    QString error = errorOf([&] { TCable_Route::SaveNewRoute(con, cable, {net.S1, net.S4}); });
    QCOMPARE(error, QStringLiteral("Segment \"S4\" belongs to segregation \"IC\"; cable \"R-BAD\" belongs to segregation \"LV\"."));
    QCOMPARE(IntOf(con, QStringLiteral("SELECT count(*) FROM CABLE_ROUTE")), routeRows);

    error = errorOf([&] { TCable_Route::SaveNewRoute(con, cable, {net.S1, net.S5, net.S1}); });
    QCOMPARE(error, QStringLiteral("The route of cable \"R-BAD\" passes segment \"S1\" twice."));
    QCOMPARE(IntOf(con, QStringLiteral("SELECT count(*) FROM CABLE_ROUTE")), routeRows);

    // A segment whose node connection was deleted: a route found before is stale.
    const int loopLane = net.S6;
    TNode_ConnectionUtils::DeleteNodeConnection(con, net.DD);
    QVERIFY(!TNode_ConnectionUtils::Load(con, net.DD));
    error = errorOf([&] { TCable_Route::SaveNewRoute(con, cable, {net.S1, loopLane}); });
    QCOMPARE(error, QStringLiteral("The route of cable \"R-BAD\" runs through segment %1, which no longer exists with its "
                                   "cableway and node connection.")
                        .arg(loopLane));
    QCOMPARE(IntOf(con, QStringLiteral("SELECT count(*) FROM CABLE_ROUTE")), routeRows);

    // A connection that carries routes is not deleted; its lanes stay.
    TCable_Route::SaveNewRoute(con, cable, {net.S1, net.S5});
    error = errorOf([&] { TNode_ConnectionUtils::DeleteNodeConnection(con, net.BC); });
    QVERIFY(error.startsWith(QStringLiteral("The node connection cannot be deleted: 1 cable route(s)")));
    QCOMPARE(TCableWayUtils::GetSegmentCount(con, net.CW3), 1);
    QVERIFY(!TCableWayUtils::Delete(con, net.CW3));

    // Route rows left behind by a cableway removed outside the program: the routed length is
    // not silently computed from what is left.
    RunSql(con, QStringLiteral("UPDATE CABLE SET ROUTED_LEN = 15.5 WHERE CABLE_SEQ_NO = %1").arg(cable));
    RunSql(con, QStringLiteral("UPDATE SEGMENT SET CWY_SEQ_NO = 999999 WHERE SEGMENT_SEQ_NO = %1").arg(net.S5));
    QCOMPARE(int(TCable_Route::GetCableRoute(con, cable).size()), 1);
    error = errorOf([&] { TCable_Utils::UpdateRoutedLength(con, cable); });
    QVERIFY2(error.contains(QStringLiteral("no longer exists")), qPrintable(error));
    QCOMPARE(routedLength(con, cable), 15.5);
    RunSql(con, QStringLiteral("UPDATE SEGMENT SET CWY_SEQ_NO = %1 WHERE SEGMENT_SEQ_NO = %2").arg(net.CW3).arg(net.S5));
}

static TTestRegistration<TestRoute> registration;
#include "tst_route.moc"
