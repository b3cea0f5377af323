// Guards the record routines: route entries chained from the cable's from node (given out of
// order, reversed, or with a gap marked "(err)"), the broken-route check over a project, offset
// texts, name tables and the small text and wire helpers.
#include "DbTypesRoutines.h"
#include "ObjectsFixture.h"
#include "TestRegistry.h"

#include <QtTest>

namespace {
std::unique_ptr<TDbQvxCableRoute> entry(const QString &aSegment, const QString &aFrom, const QString &aTo)
{
    auto route = std::make_unique<TDbQvxCableRoute>();
    route->SEGMENT_NAME = aSegment;
    route->FROM_NODE_NO = aFrom;
    route->TO_NODE_NO = aTo;
    route->LENGTH = 2.5;
    return route;
}

QStringList chain(const TObjList<TDbQvxCableRoute> &aRoute)
{
    QStringList steps;
    for (const auto &step : aRoute)
        steps << step->SEGMENT_NAME + QLatin1Char(':') + step->OrderFromNodeNo + QLatin1Char('>') + step->OrderToNodeNo;
    return steps;
}
} // namespace

class TestRoutines : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void orderRouteFromNode();
    void checkCableRoutes_data() { AddEngineRows(); }
    void checkCableRoutes();
    void offsetsAndNames();

private:
    TProjectPerEngine m_projects;
};

void TestRoutines::orderRouteFromNode()
{
    TObjList<TDbQvxCableRoute> route;
    route.push_back(entry(QStringLiteral("s3"), QStringLiteral("D"), QStringLiteral("C")));
    route.push_back(entry(QStringLiteral("s1"), QStringLiteral("A"), QStringLiteral("B")));
    route.push_back(entry(QStringLiteral("s2"), QStringLiteral("C"), QStringLiteral("b")));
    QVERIFY(OrderRouteFromNode(QStringLiteral("A"), route));
    QCOMPARE(chain(route), (QStringList{QStringLiteral("s1:A>B"), QStringLiteral("s2:B>C"), QStringLiteral("s3:C>D")}));

    TObjList<TDbQvxCableRoute> gap;
    gap.push_back(entry(QStringLiteral("s1"), QStringLiteral("A"), QStringLiteral("B")));
    gap.push_back(entry(QStringLiteral("s9"), QStringLiteral("X"), QStringLiteral("Y")));
    gap.push_back(entry(QStringLiteral("s2"), QStringLiteral("C"), QStringLiteral("B")));
    QVERIFY(!OrderRouteFromNode(QStringLiteral("A"), gap));
    QCOMPARE(chain(gap), (QStringList{QStringLiteral("s1:A>B"), QStringLiteral("s2:B>C(err)"), QStringLiteral("s9:>")}));

    QVERIFY(TCable_Route::NodeMatch(5, 0, 7, 5));
    QVERIFY(!TCable_Route::NodeMatch(5, 6, 7, 8));
}

void TestRoutines::checkCableRoutes()
{
    QFETCH(QString, engine);
    const QSqlDatabase con = m_projects.project(engine).SDACCon();
    const TNetwork net = BuildNetwork(con);
    const int good = AddCable(con, QStringLiteral("G-1"), QStringLiteral("CT10"), QStringLiteral("LV"), net.A, net.C);
    const int broken = AddCable(con, QStringLiteral("B-1"), QStringLiteral("CT10"), QStringLiteral("LV"), net.C, net.A);
    TCable_Route::SaveNewRoute(con, good, {net.S1, net.S5});
    TCable_Route::SaveNewRoute(con, broken, {net.S1}); // starts at C, but the lane lies on A-B

    int count = 0;
    bool unbroken = false;
    double length = 0;
    QCOMPARE(GetCableRouteStrings(con, good, 2, nullptr, count, unbroken, length),
             (QStringList{QStringLiteral("A"), QStringLiteral("(S1) –B"), QStringLiteral("(S5) –C")}));
    QVERIFY(unbroken);
    QCOMPARE(count, 2);
    QCOMPARE(length, 15.0);
    QCOMPARE(GetCableRouteStrings(con, good, 0, nullptr, count, unbroken, length),
             (QStringList{QStringLiteral("S1"), QStringLiteral("S5")}));

    int steps = 0;
    const QStringList lines = CheckCableRoutes(con, [&] { ++steps; });
    QCOMPARE(lines, QStringList{QStringLiteral("B-1 : ")});
    QCOMPARE(steps, 2);
    QCOMPARE(GetNodeNoBySeqNo(con, net.B), QStringLiteral("B"));
    QVERIFY(GetNodeNoBySeqNo(con, 0).isEmpty());
}

void TestRoutines::offsetsAndNames()
{
    QCOMPARE(CablewayOffsetToStr(MakeCablewayOffset(1.5f, 0, 0.0005f, 0, 0, -0.3f), 0), QStringLiteral("FromX:1.5 ToZ:-0.3"));
    QCOMPARE(CablewayOffsetToStr(MakeCablewayOffset(1.5f, 0, 0, 0, 0, -0.3f), 2), QStringLiteral("Z:-0.3"));
    QCOMPARE(CablewayOffsetToStr(TCablewayOffset(), 1), QStringLiteral("-"));
    const TCablewayOffset sum = AddCablewayOffsets(MakeCablewayOffset(1, 2, 3, 4, 5, 6), MakeCablewayOffset(1, 1, 1, 1, 1, 1));
    QCOMPARE(sum.ToZ, 7.0f);
    QCOMPARE(InstallationMethodName(-1), QStringLiteral("Undefined"));
    QCOMPARE(InstallationMethodName(4), QStringLiteral("One layer incl. Cable spacing"));
    QCOMPARE(CablewayShapeName(1), QStringLiteral("Width/Height"));
    QCOMPARE(InstallationMethodFilterNames().first(), QStringLiteral("All"));
    QCOMPARE(RawDataDescription(5), QStringLiteral("CROCC SECTION"));
    QCOMPARE(RawDataDescription(3), QStringLiteral("USER DATA"));
    QCOMPARE(TextToOneLine(QStringLiteral("a\r\nb")), QStringLiteral("a, b"));
    QCOMPARE(TextToLines(QStringLiteral("a\r\nb\r\n")), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    TWireInfo wire;
    wire.WireGroup = QStringLiteral("PE");
    QCOMPARE(wire.GetIntGroupNo(), -1);
    wire.WireGroup = QStringLiteral("12");
    QCOMPARE(wire.GetIntGroupNo(), 12);
    TTpConnInfo connection;
    connection.AddCable(QStringLiteral("W2"));
    connection.AddCable(QStringLiteral("W1"));
    connection.AddCable(QStringLiteral("W2"));
    QCOMPARE(connection.Cables, (QStringList{QStringLiteral("W1"), QStringLiteral("W2")}));
}

static TTestRegistration<TestRoutines> registration;
#include "tst_routines.moc"
