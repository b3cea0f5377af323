// Guards the record routines: route entries chained from the cable's from node (given out of
// order, reversed, or with a gap marked "(err)"), the broken-route check over a project, wires
// that follow the cable specification, terminal rows copied under a free id and listed with
// their connections, offset texts, name tables and the small text and wire helpers.
#include "DbTypesRoutines.h"
#include "ObjectsFixture.h"
#include "TestRegistry.h"
#include "UserInterface.h"

#include <QtTest>

namespace {
// Sets only the stored ends and the length. The ordered nodes stay as constructed, because filling
// them is the work of OrderRouteFromNode.
std::unique_ptr<TDbQvxCableRoute> entry(const QString &aSegment, const QString &aFrom, const QString &aTo)
{
    auto route = std::make_unique<TDbQvxCableRoute>();
    route->SEGMENT_NAME = aSegment;
    route->FROM_NODE_NO = aFrom;
    route->TO_NODE_NO = aTo;
    route->LENGTH = 2.5;
    return route;
}

// Turns each step into one text such as "s1:A>B", built from the ordered nodes and not the stored
// ones, so a single comparison covers both sequence and direction. An entry whose ordered nodes
// are empty reads "s9:>".
QStringList chain(const TObjList<TDbQvxCableRoute> &aRoute)
{
    QStringList steps;
    for (const auto &step : aRoute)
        steps << step->SEGMENT_NAME + QLatin1Char(':') + step->OrderFromNodeNo + QLatin1Char('>') + step->OrderToNodeNo;
    return steps;
}
} // namespace

// Qt Test runs a method ending in _data before the test of the same name and repeats the test for
// each row it adds. The two database tests get their engine that way; the other two need no
// project and run once.
class TestRoutines : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void orderRouteFromNode();
    void checkCableRoutes_data() { AddEngineRows(); }
    void checkCableRoutes();
    void wiresAndTerminalRows_data() { AddEngineRows(); }
    void wiresAndTerminalRows();
    void offsetsAndNames();

private:
    // Qt Test uses one object for all the methods, so this member lives across tests and data
    // rows.
    TProjectPerEngine m_projects;
};

void TestRoutines::orderRouteFromNode()
{
    TObjList<TDbQvxCableRoute> route;
    // Walked from A: s1 gives A>B, s2 is stored as C-b and turns to B>C, s3 is stored as D-C and
    // turns to C>D.
    route.push_back(entry(QStringLiteral("s3"), QStringLiteral("D"), QStringLiteral("C")));
    route.push_back(entry(QStringLiteral("s1"), QStringLiteral("A"), QStringLiteral("B")));
    // The lower-case "b" must still join the "B" of s1. The expected step reads B>C, so the
    // ordered text does not take over this entry's own spelling.
    route.push_back(entry(QStringLiteral("s2"), QStringLiteral("C"), QStringLiteral("b")));
    QVERIFY(OrderRouteFromNode(QStringLiteral("A"), route));
    QCOMPARE(chain(route), (QStringList{QStringLiteral("s1:A>B"), QStringLiteral("s2:B>C"), QStringLiteral("s3:C>D")}));

    TObjList<TDbQvxCableRoute> gap;
    gap.push_back(entry(QStringLiteral("s1"), QStringLiteral("A"), QStringLiteral("B")));
    // No other entry touches X or Y, so the walk ends at C after s2. That last reached step gets
    // the "(err)" mark, and s9 moves behind it with empty ordered nodes.
    gap.push_back(entry(QStringLiteral("s9"), QStringLiteral("X"), QStringLiteral("Y")));
    gap.push_back(entry(QStringLiteral("s2"), QStringLiteral("C"), QStringLiteral("B")));
    // A false result does not mean an untouched list: the entries are still reordered and marked,
    // as the next comparison shows.
    QVERIFY(!OrderRouteFromNode(QStringLiteral("A"), gap));
    QCOMPARE(chain(gap), (QStringList{QStringLiteral("s1:A>B"), QStringLiteral("s2:B>C(err)"), QStringLiteral("s9:>")}));

    // Node 5 is the first and the fourth argument here, so a match does not need equal positions.
    // Four different nodes do not match.
    QVERIFY(TCable_Route::NodeMatch(5, 0, 7, 5));
    QVERIFY(!TCable_Route::NodeMatch(5, 6, 7, 8));
}

void TestRoutines::checkCableRoutes()
{
    QFETCH(QString, engine);
    TDbObj &db = m_projects.project(engine);
    const QSqlDatabase con = db.SDACCon();
    const TNetwork net = m_projects.network(engine);
    const int good = AddCable(con, QStringLiteral("G-1"), QStringLiteral("CT10"), QStringLiteral("LV"), net.A, net.C);
    const int broken = AddCable(con, QStringLiteral("B-1"), QStringLiteral("CT10"), QStringLiteral("LV"), net.C, net.A);
    TCable_Route::SaveNewRoute(con, good, {net.S1, net.S5});
    TCable_Route::SaveNewRoute(con, broken, {net.S1}); // starts at C, but the lane lies on A-B

    // The three results start with values other than the expected ones, so a call that leaves them
    // alone fails the checks below.
    int count = 0;
    bool unbroken = false;
    double length = 0;
    // Mode 2 gives the start node and then one text per segment with the node it leads to. Two
    // segments therefore make three texts, while count stays at 2.
    QCOMPARE(GetCableRouteStrings(db, good, 2, nullptr, count, unbroken, length),
             (QStringList{QStringLiteral("A"), QStringLiteral("(S1) –B"), QStringLiteral("(S5) –C")}));
    QVERIFY(unbroken);
    QCOMPARE(count, 2);
    QCOMPARE(length, 15.0);
    // Mode 0 gives the bare segment names, without a start node.
    QCOMPARE(GetCableRouteStrings(db, good, 0, nullptr, count, unbroken, length),
             (QStringList{QStringLiteral("S1"), QStringLiteral("S5")}));

    auto recorder = std::make_unique<TRecordingUserInterface>();
    // The reference is taken before the pointer is moved away. From then on the recorder belongs
    // to the installed interface, so ui must not be used once that interface is replaced.
    TRecordingUserInterface &ui = *recorder;
    SetUserInterface(std::move(recorder));
    const QStringList lines = CheckCableRoutes(db);
    // Only the broken cable gets a line; G-1 is checked too, as the two progress steps show, but
    // adds nothing.
    QCOMPARE(lines, QStringList{QStringLiteral("B-1 : ")});
    QCOMPARE(ui.progressCaption, QStringLiteral("Checking routes data"));
    QCOMPARE(ui.progressSteps, 2);
    QVERIFY(!ui.progressOpen);
    // Takes the recorder out again, so that later tests in the same process do not report to it.
    SetUserInterface(nullptr);
    QCOMPARE(GetNodeNoBySeqNo(db, net.B), QStringLiteral("B"));
    QVERIFY(GetNodeNoBySeqNo(db, 0).isEmpty());
}

void TestRoutines::wiresAndTerminalRows()
{
    QFETCH(QString, engine);
    TDbObj &db = m_projects.project(engine);
    const QSqlDatabase con = db.SDACCon();
    // Called for the rows it stores; the returned keys are not needed here.
    m_projects.network(engine); // the code rows
    RunSql(con, QStringLiteral("INSERT INTO CABLE_SPEC_WIRE (CABLE_SPEC_CODE, WIRE_GROUP, WIRE_NO, WIRE_COLOR) "
                               "VALUES ('SP10', '1', '1', 'BK')"));
    RunSql(con, QStringLiteral("INSERT INTO CABLE_SPEC_WIRE (CABLE_SPEC_CODE, WIRE_GROUP, WIRE_NO, WIRE_COLOR) "
                               "VALUES ('SP10', '1', '2', 'BU')"));
    const int cable = AddCable(con, QStringLiteral("WIRED-1"), QStringLiteral("CT10"), QStringLiteral("LV"), 0, 0);
    // Compared with the specification, wire 1.2 has the wrong colour, 9.9 is unknown and 1.1 is
    // missing. One synchronisation thus has to update, delete and insert.
    RunSql(con, QStringLiteral("INSERT INTO CABLE_WIRE (TAG_SEQ_NO, WIRE_GROUP, WIRE_NO, WIRE_COLOR) VALUES (%1, '1', '2', 'RD')").arg(cable));
    RunSql(con, QStringLiteral("INSERT INTO CABLE_WIRE (TAG_SEQ_NO, WIRE_GROUP, WIRE_NO, WIRE_COLOR) VALUES (%1, '9', '9', 'GY')").arg(cable));
    // Reads the table anew at each call, sorted by group and number, so the comparisons do not
    // depend on the order in which rows were written.
    const auto wires = [&] {
        QStringList list;
        QSqlQuery query(con);
        query.exec(QStringLiteral("SELECT WIRE_GROUP, WIRE_NO, WIRE_COLOR FROM CABLE_WIRE WHERE TAG_SEQ_NO = %1 "
                                  "ORDER BY WIRE_GROUP, WIRE_NO").arg(cable));
        while (query.next())
            list << query.value(0).toString() + QLatin1Char('.') + query.value(1).toString() + QLatin1Char(' ')
                        + query.value(2).toString();
        return list;
    };
    QVERIFY(SyncCableWiresWithSpec(db, cable));
    QCOMPARE(wires(), (QStringList{QStringLiteral("1.1 BK"), QStringLiteral("1.2 BU")}));
    // A second run on matching wires must succeed and change nothing.
    QVERIFY(SyncCableWiresWithSpec(db, cable));
    QCOMPARE(wires(), (QStringList{QStringLiteral("1.1 BK"), QStringLiteral("1.2 BU")}));
    QVERIFY(!SyncCableWiresWithSpec(db, 999999));

    // A terminal row with points 10, 2 and 1A/1B on tag MSB; point 2 takes wire 1.1 of the cable.
    const auto key = [&](const QString &aSql) {
        TQvxSQLQuery query(con);
        query.setSql(aSql);
        // The key column is chosen by looking for TERMROW in the statement. The TERMPOINT insert
        // also names TERM_ROW_SEQ_NO, but the underscore keeps it from matching. A new statement
        // passed to this helper has to respect that.
        return int(query.execInsertReturning(aSql.contains(QStringLiteral("TERMROW")) ? QStringLiteral("TERM_ROW_SEQ_NO")
                                                                                      : QStringLiteral("TERM_SEQ_NO")));
    };
    RunSql(con, QStringLiteral("INSERT INTO TAG (TAG_NO, TAG_CATEGORY) VALUES ('MSB', 'PL')"));
    RunSql(con, QStringLiteral("INSERT INTO TAG (TAG_NO, TAG_CATEGORY) VALUES ('JB', 'PL')"));
    const int msb = IntOf(con, QStringLiteral("SELECT TAG_SEQ_NO FROM TAG WHERE TAG_NO = 'MSB'"));
    const int jb = IntOf(con, QStringLiteral("SELECT TAG_SEQ_NO FROM TAG WHERE TAG_NO = 'JB'"));
    const int row = key(QStringLiteral("INSERT INTO TERMROW (TAG_SEQ_NO, TERM_ROW_ID1) VALUES (%1, 'X1')").arg(msb));
    // Inserted as 10A, 2A, 1B, 1A, which differs from the expected listing, so insertion order
    // cannot pass for sorting. Each text holds two SQL values, the number and the letter.
    for (const QString &point : {QStringLiteral("'10', 'A'"), QStringLiteral("'2', 'A'"), QStringLiteral("'1', 'B'"),
                                 QStringLiteral("'1', 'A'")})
        key(QStringLiteral("INSERT INTO TERMPOINT (TERM_ROW_SEQ_NO, TERM_NO, TERM_ALPHA_CODE) VALUES (%1, %2)").arg(row).arg(point));
    const int two = IntOf(con, QStringLiteral("SELECT TERM_SEQ_NO FROM TERMPOINT WHERE TERM_ROW_SEQ_NO = %1 AND TERM_NO = '2'").arg(row));
    // The wire is found by cable and number alone. That gives exactly one row because the
    // synchronisation above left only 1.1 and 1.2.
    RunSql(con, QStringLiteral("INSERT INTO CONN (FROM_TERM_SEQ_NO, CABLE_WIRE_SEQ_NO, DIRECTION) SELECT %1, CABLE_WIRE_SEQ_NO, 'O' "
                               "FROM CABLE_WIRE WHERE TAG_SEQ_NO = %2 AND WIRE_NO = '1'").arg(two).arg(cable));
    // Point 10 takes wire 1.2 from the other end, and a connection without a wire.
    const int ten = IntOf(con, QStringLiteral("SELECT TERM_SEQ_NO FROM TERMPOINT WHERE TERM_ROW_SEQ_NO = %1 AND TERM_NO = '10'").arg(row));
    RunSql(con, QStringLiteral("INSERT INTO CONN (TO_TERM_SEQ_NO, CABLE_WIRE_SEQ_NO, DIRECTION) SELECT %1, CABLE_WIRE_SEQ_NO, 'I' "
                               "FROM CABLE_WIRE WHERE TAG_SEQ_NO = %2 AND WIRE_NO = '2'").arg(ten).arg(cable));
    // Point 10 now has two CONN rows, one on each side. The listing must merge them into one entry
    // instead of showing the point twice.
    RunSql(con, QStringLiteral("INSERT INTO CONN (FROM_TERM_SEQ_NO, DIRECTION) VALUES (%1, 'X')").arg(ten));
    const TObjList<TTpConnInfo> connections = LoadTermRowConnections(db, row);
    QStringList order;
    for (const auto &info : connections)
        order << info->Tp.TermNo + info->Tp.TermAlpha;
    // Numbers sort by value and then by letter; sorted as text, 10A would come before 2A.
    QCOMPARE(order, (QStringList{QStringLiteral("1A"), QStringLiteral("1B"), QStringLiteral("2A"), QStringLiteral("10A")}));
    // The id ends with the point number and leaves out the letter, although this point is 2A.
    QCOMPARE(connections[2]->Tp.GetTagRowTpId(), QStringLiteral("MSB/X1/2"));
    QCOMPARE(connections[2]->FromWire.GetWireDesc(), QStringLiteral("WIRED-1 : 1 : BK"));
    QCOMPARE(connections[2]->Cables, QStringList{QStringLiteral("WIRED-1")});
    QCOMPARE(connections[2]->FromDirection, QStringLiteral("O"));
    // A point without connections is still listed, with no cables.
    QVERIFY(connections[0]->Cables.isEmpty());
    // This is wire number 2 of group 1, so the middle part of the description is the group and not
    // the wire number.
    QCOMPARE(connections[3]->ToWire.GetWireDesc(), QStringLiteral("WIRED-1 : 1 : BU"));
    QCOMPARE(connections[3]->ToDirection, QStringLiteral("I"));
    QCOMPARE(connections[3]->FromDirection, QStringLiteral("X"));
    // The From side exists but has no wire, which shows as key 0. The cable below therefore comes
    // from the To side alone.
    QCOMPARE(connections[3]->FromWire.CableWireSeqNo, 0);
    QCOMPARE(connections[3]->Cables, QStringList{QStringLiteral("WIRED-1")});
    QVERIFY(LoadTermRowConnections(db, 999999).empty());

    // Copied to JB, whose ids X1 and X2 are taken: the copy becomes X3 with the four points.
    RunSql(con, QStringLiteral("INSERT INTO TERMROW (TAG_SEQ_NO, TERM_ROW_ID1) VALUES (%1, 'X1')").arg(jb));
    RunSql(con, QStringLiteral("INSERT INTO TERMROW (TAG_SEQ_NO, TERM_ROW_ID1) VALUES (%1, 'X2')").arg(jb));
    QString newId;
    QCOMPARE(CopyTermRowToTag(db, row, jb, newId), 0);
    QCOMPARE(newId, QStringLiteral("X3"));
    // Counts through the tag and the new id, so the four points of the source row on MSB are not
    // included.
    QCOMPARE(IntOf(con, QStringLiteral("SELECT count(*) FROM TERMPOINT P JOIN TERMROW R ON R.TERM_ROW_SEQ_NO = P.TERM_ROW_SEQ_NO "
                                       "WHERE R.TAG_SEQ_NO = %1 AND R.TERM_ROW_ID1 = 'X3'").arg(jb)),
             4);
    // Ids taken 500 deep beyond the row's own: nothing is copied, and the caller is told.
    RunSql(con, QStringLiteral("INSERT INTO TERMROW (TAG_SEQ_NO, TERM_ROW_ID1) WITH RECURSIVE N(I) AS (SELECT 4 UNION ALL "
                               "SELECT I + 1 FROM N WHERE I < 501) SELECT %1, 'X' || CAST(I AS text) FROM N").arg(jb));
    // The recursion adds X4 to X501, 498 rows, to X1, X2 and X3. All 500 ids from X2 to X501 are
    // then taken.
    const int rowsOnJb = IntOf(con, QStringLiteral("SELECT count(*) FROM TERMROW WHERE TAG_SEQ_NO = %1").arg(jb));
    QCOMPARE(CopyTermRowToTag(db, row, jb, newId), -3);
    QCOMPARE(IntOf(con, QStringLiteral("SELECT count(*) FROM TERMROW WHERE TAG_SEQ_NO = %1").arg(jb)), rowsOnJb);
    // A missing source row gives -1 and a missing target tag -2, both distinct from the -3 for no
    // free id.
    QCOMPARE(CopyTermRowToTag(db, 999999, jb, newId), -1);
    QCOMPARE(CopyTermRowToTag(db, row, 999999, newId), -2);
}

void TestRoutines::offsetsAndNames()
{
    // The arguments are X, Y, Z of the From end, then of the To end. Mode 0 prints both with a
    // prefix and drops parts that are zero or tiny, such as the 0.0005 given for FromZ.
    QCOMPARE(CablewayOffsetToStr(MakeCablewayOffset(1.5f, 0, 0.0005f, 0, 0, -0.3f), 0), QStringLiteral("FromX:1.5 ToZ:-0.3"));
    // Mode 2 prints the To end only and without prefix, so the 1.5 of the From end is missing.
    QCOMPARE(CablewayOffsetToStr(MakeCablewayOffset(1.5f, 0, 0, 0, 0, -0.3f), 2), QStringLiteral("Z:-0.3"));
    QCOMPARE(CablewayOffsetToStr(TCablewayOffset(), 1), QStringLiteral("-"));
    // Each part is added to its counterpart: ToZ is 6 + 1 = 7.
    const TCablewayOffset sum = AddCablewayOffsets(MakeCablewayOffset(1, 2, 3, 4, 5, 6), MakeCablewayOffset(1, 1, 1, 1, 1, 1));
    QCOMPARE(sum.ToZ, 7.0f);
    QCOMPARE(InstallationMethodName(-1), QStringLiteral("Undefined"));
    QCOMPARE(InstallationMethodName(4), QStringLiteral("One layer incl. Cable spacing"));
    QCOMPARE(CablewayShapeName(1), QStringLiteral("Width/Height"));
    QCOMPARE(InstallationMethodFilterNames().first(), QStringLiteral("All"));
    QCOMPARE(RawDataDescription(5), QStringLiteral("CROCC SECTION"));
    QCOMPARE(RawDataDescription(3), QStringLiteral("USER DATA"));
    QCOMPARE(TextToOneLine(QStringLiteral("a\r\nb")), QStringLiteral("a, b"));
    // The break at the end does not produce an empty third line.
    QCOMPARE(TextToLines(QStringLiteral("a\r\nb\r\n")), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    TWireInfo wire;
    wire.WireGroup = QStringLiteral("PE");
    // A group that is not a number gives -1 instead of an error.
    QCOMPARE(wire.GetIntGroupNo(), -1);
    wire.WireGroup = QStringLiteral("12");
    QCOMPARE(wire.GetIntGroupNo(), 12);
    TTpConnInfo connection;
    // Added as W2, W1, W2: the list is kept sorted and takes a name once.
    connection.AddCable(QStringLiteral("W2"));
    connection.AddCable(QStringLiteral("W1"));
    connection.AddCable(QStringLiteral("W2"));
    QCOMPARE(connection.Cables, (QStringList{QStringLiteral("W1"), QStringLiteral("W2")}));
}

static TTestRegistration<TestRoutines> registration;
#include "tst_routines.moc"
