// Guards the wire and connection gateways on both engines: wires listed in text order, empty
// colours stored as NULL, connections to terminal points of two pieces of equipment stored
// and found from either end, the NULL-aware rewrite by old values, and deletes that keep
// connected wires.
#include "DbCableWireTable.h"
#include "DbConnTable.h"
#include "DbUnit.h"
#include "GatewayProject.h"
#include "TestRegistry.h"

#include <QtTest>

using namespace GatewayProject;

namespace {
// Terminal row X1 on P-101 with points 1A and 2A, row X2 on M-201 with point 1A.
enum : int { PointP101_1 = 1, PointP101_2 = 2, PointM201_1 = 3 };

void addTerminals(TDbObj &aDb)
{
    Exec(aDb, QStringLiteral("INSERT INTO TERMROW (TERM_ROW_SEQ_NO, TAG_SEQ_NO, TERM_ROW_ID1) VALUES (1, 1, 'X1')"));
    Exec(aDb, QStringLiteral("INSERT INTO TERMROW (TERM_ROW_SEQ_NO, TAG_SEQ_NO, TERM_ROW_ID1) VALUES (2, 2, 'X2')"));
    Exec(aDb, QStringLiteral("INSERT INTO TERMPOINT (TERM_SEQ_NO, TERM_ROW_SEQ_NO, TERM_NO, TERM_ALPHA_CODE) VALUES (1, 1, '1', 'A')"));
    Exec(aDb, QStringLiteral("INSERT INTO TERMPOINT (TERM_SEQ_NO, TERM_ROW_SEQ_NO, TERM_NO, TERM_ALPHA_CODE) VALUES (2, 1, '2', 'A')"));
    Exec(aDb, QStringLiteral("INSERT INTO TERMPOINT (TERM_SEQ_NO, TERM_ROW_SEQ_NO, TERM_NO, TERM_ALPHA_CODE) VALUES (3, 2, '1', 'A')"));
}

int wireKey(TDbObj &aDb, int aCable, const QString &aNo)
{
    const auto wire = aDb.CableWire().Get(aCable, QStringLiteral("1"), aNo);
    return wire ? wire->CABLE_WIRE_SEQ_NO : 0;
}

QStringList wireNumbers(const TObjList<TDbCableWire> &aWires)
{
    QStringList numbers;
    for (const auto &wire : aWires)
        numbers << wire->WIRE_NO;
    return numbers;
}
} // namespace

class TestWires : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wiresOfACable_data() { AddEngineRows(); }
    void wiresOfACable();
    void connectionsBothWays_data() { AddEngineRows(); }
    void connectionsBothWays();
    void deletes_data() { AddEngineRows(); }
    void deletes();

private:
    TEngineFixture m_fixture;
};

void TestWires::wiresOfACable()
{
    QFETCH(QString, engine);
    auto db = Open(m_fixture, engine);
    TDbCableWireTable &wires = db->CableWire();
    QCOMPARE(wires.Add(W101, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("BK")), 0);
    QCOMPARE(wires.Add(W101, QStringLiteral("1"), QStringLiteral("10"), QString()), 0);
    QCOMPARE(wires.Add(W101, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("BU")), 0);
    QCOMPARE(wireNumbers(wires.LoadTable(W101)), (QStringList{QStringLiteral("1"), QStringLiteral("10"), QStringLiteral("2")}));
    QVERIFY(db->ReturnQuery(QStringLiteral("SELECT WIRE_COLOR FROM CABLE_WIRE WHERE WIRE_NO = '10'"))->isNull(QStringLiteral("WIRE_COLOR")));

    const auto wire = wires.Get(W101, QStringLiteral("1"), QStringLiteral("2 "));
    QVERIFY(wire);
    QCOMPARE(wire->WIRE_COLOR, QStringLiteral("BK"));
    QCOMPARE(wire->TAG_SEQ_NO, int(W101));
    QCOMPARE(wire->Modify.INSERTED_BY, CurrentDbUserId);
    QVERIFY(!wires.Exists(W102, QStringLiteral("1"), QStringLiteral("2")));
    QCOMPARE(wires.Update(wire->CABLE_WIRE_SEQ_NO, QStringLiteral("GNYE")), 0);
    QCOMPARE(wires.GetBySeqNo(wire->CABLE_WIRE_SEQ_NO)->WIRE_COLOR, QStringLiteral("GNYE"));
    QVERIFY(!wires.Used(wire->CABLE_WIRE_SEQ_NO));

    const int before = int(DbErrorList().size());
    QCOMPARE(wires.Add(W101, QStringLiteral("1"), QString(), QStringLiteral("BK")), -2);
    QCOMPARE(DbErrorList().size(), before + 1);
    QVERIFY(DbErrorList().last().startsWith(QStringLiteral("Add : ")));
    QCOMPARE(int(wires.LoadTable(W101).size()), 3);
}

void TestWires::connectionsBothWays()
{
    QFETCH(QString, engine);
    auto db = Open(m_fixture, engine);
    addTerminals(*db);
    TDbConnTable &conns = db->Conn();
    QCOMPARE(db->CableWire().Add(W101, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("BN")), 0);
    const int wire = wireKey(*db, W101, QStringLiteral("1"));
    const int before = int(DbErrorList().size());
    QVERIFY(!conns.GetByWireSeqNo(wire)); // not connected: no report either
    QCOMPARE(DbErrorList().size(), before);

    // The connection dialog: first the from end on P-101, the direction "N"...
    QCOMPARE(conns.Add(PointP101_1, 0, wire, QStringLiteral("A"), QString(), QStringLiteral("N")), 0);
    auto stored = conns.GetByWireSeqNo(wire);
    QVERIFY(stored);
    QCOMPARE(stored->FROM_TERM_SEQ_NO, int(PointP101_1));
    QCOMPARE(stored->TO_TERM_SEQ_NO, 0); // NULL reads as 0
    QCOMPARE(stored->TO_CONN_POINT, QString());
    // ...then the to end on a point of another piece of equipment, rewriting the row read.
    QCOMPARE(conns.Update(stored->FROM_TERM_SEQ_NO, PointM201_1, wire, stored->FROM_CONN_POINT, QStringLiteral("B"),
                          stored->DIRECTION, stored->FROM_TERM_SEQ_NO, stored->TO_TERM_SEQ_NO,
                          stored->CABLE_WIRE_SEQ_NO, stored->DIRECTION),
             0);
    stored = conns.GetByWireSeqNo(wire);
    QCOMPARE(stored->TO_TERM_SEQ_NO, int(PointM201_1));
    QCOMPARE(stored->TO_CONN_POINT, QStringLiteral("B"));
    QCOMPARE(stored->DIRECTION, QStringLiteral("N"));

    // Listed from either end.
    const auto fromP101 = conns.LoadTableByFromTermSeqNo(PointP101_1);
    QCOMPARE(int(fromP101.size()), 1);
    QCOMPARE(fromP101.front()->TO_TERM_SEQ_NO, int(PointM201_1));
    const auto toM201 = conns.LoadTableByToTermSeqNo(PointM201_1);
    QCOMPARE(int(toM201.size()), 1);
    QCOMPARE(toM201.front()->FROM_TERM_SEQ_NO, int(PointP101_1));
    QVERIFY(conns.LoadTableByToTermSeqNo(PointP101_2).empty());
    QVERIFY(conns.Exists(wire));

    // Old values compare NULL-aware: a stored NULL matches an old key of 0, not 5.
    QCOMPARE(db->CableWire().Add(W101, QStringLiteral("1"), QStringLiteral("2"), QString()), 0);
    const int second = wireKey(*db, W101, QStringLiteral("2"));
    QCOMPARE(conns.Add(0, PointP101_2, second, QString(), QStringLiteral("A"), QString()), 0);
    QCOMPARE(conns.Update(5, PointP101_2, second, QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("N"),
                          5, PointP101_2, second, QString()),
             0);
    QCOMPARE(conns.GetByWireSeqNo(second)->FROM_TERM_SEQ_NO, 0); // nothing matched
    QCOMPARE(conns.Update(PointP101_1, PointP101_2, second, QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("N"),
                          0, PointP101_2, second, QString()),
             0);
    QCOMPARE(conns.GetByWireSeqNo(second)->FROM_TERM_SEQ_NO, int(PointP101_1));

    // Disconnecting one end while the other stays.
    stored = conns.GetByWireSeqNo(wire);
    QCOMPARE(conns.Update(0, stored->TO_TERM_SEQ_NO, wire, QString(), stored->TO_CONN_POINT, stored->DIRECTION,
                          stored->FROM_TERM_SEQ_NO, stored->TO_TERM_SEQ_NO, wire, stored->DIRECTION),
             0);
    QVERIFY(conns.LoadTableByFromTermSeqNo(PointP101_1).size() == 1); // only the second wire now
    QCOMPARE(conns.LoadTableByToTermSeqNo(PointM201_1).front()->FROM_TERM_SEQ_NO, 0);
}

void TestWires::deletes()
{
    QFETCH(QString, engine);
    auto db = Open(m_fixture, engine);
    addTerminals(*db);
    TDbCableWireTable &wires = db->CableWire();
    for (const QString &no : {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("10")}) {
        QCOMPARE(wires.Add(W101, QStringLiteral("1"), no, QString()), 0);
        QCOMPARE(wires.Add(W102, QStringLiteral("1"), no, QString()), 0);
    }
    const int connected = wireKey(*db, W101, QStringLiteral("2"));
    QCOMPARE(db->Conn().Add(PointP101_1, PointM201_1, connected, QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("N")), 0);

    QVERIFY(wires.DeleteAllUnused(W101));
    QCOMPARE(wireNumbers(wires.LoadTable(W101)), QStringList{QStringLiteral("2")});
    QCOMPARE(int(wires.LoadTable(W102).size()), 3);

    QVERIFY(db->Conn().Delete(0)); // deletes nothing
    QVERIFY(db->Conn().Exists(connected));
    QVERIFY(db->Conn().DeleteByTag(W101));
    QVERIFY(!db->Conn().Exists(connected));
    QVERIFY(wires.DeleteByTag(W102));
    QVERIFY(wires.LoadTable(W102).empty());
    QVERIFY(wires.Delete(connected));
    QVERIFY(!wires.GetBySeqNo(connected));
}

static TTestRegistration<TestWires> registration;
#include "tst_wires.moc"
