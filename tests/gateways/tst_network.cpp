// Guards the route rows, segment and node gateways on both engines against the fixture's
// hand-computed numbers: route lengths and chains, routed lengths rewritten after a cableway
// change, the segment views for lists and drawings (usable width, defaults for a fill factor
// and a normal load of 0), counts that add up, and nodes by key, number and coordinates.
#include "DbCableTagTable.h"
#include "DbNodeTable.h"
#include "DbQvxCableRouteTable.h"
#include "DbQvxSegmentsCADTable.h"
#include "DbQvxSegmentsTable.h"
#include "DbUnit.h"
#include "GatewayProject.h"
#include "TestRegistry.h"

#include <QtTest>

#include <algorithm>

using namespace GatewayProject;

namespace {
template <class List>
QStringList segmentNames(const List &aList)
{
    QStringList result;
    for (const auto &segment : aList)
        result << segment->Segment_Name;
    return result;
}

QStringList nodeNames(const TObjList<TDbNode> &aNodes)
{
    QStringList result;
    for (const auto &node : aNodes)
        result << node->NODE_NO;
    return result;
}

QStringList newErrors(int aBefore)
{
    return DbErrorList().mid(aBefore);
}
} // namespace

class TestNetwork : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void routeRows_data() { AddEngineRows(); }
    void routeRows();
    void routedLengthFollowsCableway_data() { AddEngineRows(); }
    void routedLengthFollowsCableway();
    void segmentsForLists_data() { AddEngineRows(); }
    void segmentsForLists();
    void segmentsForDrawings_data() { AddEngineRows(); }
    void segmentsForDrawings();
    void segmentCounts_data() { AddEngineRows(); }
    void segmentCounts();
    void nodesByKeyNameAndCoordinates_data() { AddEngineRows(); }
    void nodesByKeyNameAndCoordinates();
    void nodeChangesAndCounts_data() { AddEngineRows(); }
    void nodeChangesAndCounts();
    void searchPatternsAlike_data();
    void searchPatternsAlike();

private:
    TEngineFixture m_fixture;
};

void TestNetwork::routeRows()
{
    QFETCH(QString, engine);
    auto db = Open(m_fixture, engine);
    TDbQvxCableRouteTable &routes = db->QvxCableRoute();

    QCOMPARE(routes.LoadLenByTag(W1010), 34.75); // 10.5 + 20 + 4.25
    QCOMPARE(routes.LoadLenByTag(W102), 0.0);
    QCOMPARE(routes.LoadTableByTagToStrList(W101, true), (QStringList{QStringLiteral("N1#S1#N2"), QStringLiteral("N2#S2#N3")}));
    QCOMPARE(routes.LoadTableByTagToStrList(W1010, false),
             (QStringList{QStringLiteral("S3"), QStringLiteral("S2"), QStringLiteral("S1")}));
    QCOMPARE(int(routes.LoadTableByTag(0).size()), 6);
    QVERIFY(routes.LoadTableByTagCad(0).empty());
    QCOMPARE(int(routes.LoadTableByTagCad(W1010).size()), 3);
    QStringList onS3;
    for (const auto &row : routes.LoadTableBySegment(S3))
        onS3 << row->CABLE_NAME;
    QCOMPARE(onS3, (QStringList{QStringLiteral("W-1010"), QStringLiteral("X-200")}));

    const auto row = routes.GetBySeqNo(W101, S2);
    QVERIFY(row);
    QCOMPARE(row->NCO_NAME, QStringLiteral("NC2"));
    QCOMPARE(row->SEGREGATION_CODE, QStringLiteral("LV"));
    QCOMPARE(row->LENGTH, 20.0);
    QCOMPARE(row->ORDER_NO, 2);
    QCOMPARE(row->installation_reference_method, 0);

    // A new row, its order changed; a second insert of the same pair is refused and reported.
    QCOMPARE(routes.Add(W102, S1, 1), 0);
    QVERIFY(routes.Exists(W102, S1));
    QCOMPARE(routes.UpdateOrder(W102, S1, 7), 0);
    QCOMPARE(routes.GetBySeqNo(W102, S1)->ORDER_NO, 7);
    const int before = int(DbErrorList().size());
    QCOMPARE(routes.Add(W102, S1, 2), -2);
    QCOMPARE(newErrors(before).size(), 1);
    QVERIFY(newErrors(before).first().startsWith(QStringLiteral("Add : ")));

    // Segment 0: the whole route of one cable goes, the others stay.
    QVERIFY(routes.Delete(W101, 0));
    QVERIFY(routes.LoadTableByTag(W101).empty());
    QCOMPARE(int(routes.LoadTableByTag(W1010).size()), 3);
    QVERIFY(routes.Delete(W1010, S2));
    QCOMPARE(routes.LoadTableByTagToStrList(W1010, false), (QStringList{QStringLiteral("S3"), QStringLiteral("S1")}));
}

void TestNetwork::routedLengthFollowsCableway()
{
    QFETCH(QString, engine);
    auto db = Open(m_fixture, engine);
    db->RunQuery(QStringLiteral("UPDATE CABLEWAY SET CWY_LENGTH = 25 WHERE CWY_SEQ_NO = 2"));
    db->QvxCableRoute().UpdateCableLen(S2);
    QCOMPARE(db->CableTag().GetBySeqNo(W101)->ROUTED_LEN, 35.5);   // 10.5 + 25
    QCOMPARE(db->CableTag().GetBySeqNo(W1010)->ROUTED_LEN, 39.75); // 10.5 + 25 + 4.25
    QCOMPARE(db->CableTag().GetBySeqNo(X200)->ROUTED_LEN, 4.25);   // not on S2: unchanged
    QCOMPARE(db->CableTag().GetBySeqNo(W102)->ROUTED_LEN, 0.0);
}

void TestNetwork::segmentsForLists()
{
    QFETCH(QString, engine);
    auto db = Open(m_fixture, engine);
    TDbQvxSegmentsTable &segments = db->QvxSegments();

    const auto s1 = segments.GetBySeqNo(S1);
    QVERIFY(s1);
    QCOMPARE(s1->Segment_Name, QStringLiteral("S1"));
    QCOMPARE(s1->Description, QStringLiteral("Riser north")); // trimmed
    QCOMPARE(s1->Max_Fill_Factor, 1.0);                        // stored 0
    QCOMPARE(s1->NORMAL_LOAD, 180.0);                          // stored 0
    QCOMPARE(s1->WIDTH, 150.0);                                // 300 mm x 50 %
    QCOMPARE(s1->DEPTH, 60.0);
    QCOMPARE(s1->CWT_NAME, QStringLiteral("TRAY300"));
    QCOMPARE(s1->FROM_NODE_NO, QStringLiteral("N1"));
    QCOMPARE(s1->TO_NODE_LOCATION, QStringLiteral("L1"));
    QCOMPARE(s1->From_Node_Seq_No, int(N1));
    QCOMPARE(s1->To_Node_Seq_No, int(N2));
    QCOMPARE(s1->CWY_SEQ_NO, 1);
    QCOMPARE(s1->CWT_SEQ_NO, 0);
    QCOMPARE(s1->Installation_Reference_Method, 1);
    QCOMPARE(s1->FConnection.connectionName(), db->SDACCon().connectionName());
    const auto s3 = segments.GetByName(QStringLiteral("s3"), QStringLiteral("hv"));
    QVERIFY(s3);
    QCOMPARE(s3->WIDTH, 480.0); // 600 mm x 80 %
    QCOMPARE(s3->NORMAL_LOAD, 250.0);
    QCOMPARE(s3->FRAME_COUNT, 2);
    QCOMPARE(s3->Max_Fill_Factor, 0.5);
    QVERIFY(!segments.GetByName(QStringLiteral("S3"), QStringLiteral("LV")));
    QVERIFY(!segments.GetByName(QString(), QString()));

    QCOMPARE(segmentNames(segments.LoadTable(QStringLiteral("S%"), QStringLiteral("LV"), QString())),
             (QStringList{QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S4")}));
    QCOMPARE(segmentNames(segments.LoadTable(QString(), QString(), QStringLiteral("tray600"))),
             (QStringList{QStringLiteral("S3"), QStringLiteral("S4")}));
    QCOMPARE(segmentNames(segments.LoadTable(QStringLiteral("S2"), QString(), QString())), QStringList{QStringLiteral("S2")});
    QCOMPARE(segmentNames(segments.LoadTableFullSearch(QString(), QStringLiteral("Riser"), {}, {}, {}, {})),
             (QStringList{QStringLiteral("S1"), QStringLiteral("S2")}));
    QCOMPARE(segmentNames(segments.LoadTableFullSearch(QString(), QString(), {}, {}, QStringLiteral("L2"), {})),
             (QStringList{QStringLiteral("S3"), QStringLiteral("S4")}));
    QCOMPARE(segmentNames(segments.LoadTableFullSearch(QString(), QStringLiteral("Tray"), {}, {}, {},
                                                       {TSearchCondition{QStringLiteral("WIDTH"), QStringLiteral(">"), 200.0}})),
             QStringList{QStringLiteral("S3")});
    const int before = int(DbErrorList().size());
    QVERIFY(segments.LoadTableFullSearch({}, {}, {}, {}, {},
                                         {TSearchCondition{QStringLiteral("1=1 OR WIDTH"), QStringLiteral(">"), 0.0}}).empty());
    QCOMPARE(newErrors(before).size(), 1);

    QCOMPARE(segmentNames(segments.LoadTableByNodeSeqNo(N3)),
             (QStringList{QStringLiteral("S2"), QStringLiteral("S3"), QStringLiteral("S4")}));
    QCOMPARE(segmentNames(segments.LoadTableByFromOrToNodeSeqNo(N1, N4)),
             (QStringList{QStringLiteral("S1"), QStringLiteral("S3"), QStringLiteral("S4")}));
    QCOMPARE(segmentNames(segments.LoadTableByFromOrToNodeSeqNo(N3, N3)), segmentNames(segments.LoadTableByNodeSeqNo(N3)));

    // The plain gateway: node keys from the node connection, lookups without case, renaming.
    const auto s2 = db->Segment().GetBySeqNo(S2);
    QVERIFY(s2);
    QCOMPARE(s2->From_Node_Seq_No, int(N2));
    QCOMPARE(s2->To_Node_Seq_No, int(N3));
    QCOMPARE(db->Segment().GetBySeqNo(S1)->Max_Fill_Factor, 1.0);
    QVERIFY(db->Segment().Exists(QStringLiteral("s1 "), QStringLiteral("lv")));
    QVERIFY(!db->Segment().Exists(QStringLiteral("S1"), QStringLiteral("HV")));
    QCOMPARE(db->Segment().UpdateName(S4, QStringLiteral("S4-spare")), 0);
    QCOMPARE(segments.GetBySeqNo(S4)->Segment_Name, QStringLiteral("S4-spare"));
}

void TestNetwork::segmentsForDrawings()
{
    QFETCH(QString, engine);
    auto db = Open(m_fixture, engine);
    TDbQvxSegmentsCADTable &cad = db->QvxSegmentsCAD();

    const auto s1 = cad.GetBySeqNo(S1);
    QVERIFY(s1);
    QCOMPARE(s1->Max_Fill_Factor, 0.0); // as stored for the drawings
    QCOMPARE(s1->FROM_NODE_X, 0.0);
    QCOMPARE(s1->TO_NODE_X, 10.0);
    QCOMPARE(s1->NCO_NAME, QStringLiteral("NC1"));
    QCOMPARE(s1->NCO_SEQ_NO, 1);
    QCOMPARE(s1->From_Node_Seq_No, 0);
    const auto s3 = cad.GetBySeqNo(S3);
    QCOMPARE(s3->TO_NODE_X, 1.2345);
    QCOMPARE(s3->TO_NODE_Z, 3.0);
    QCOMPARE(s3->TO_NODE_LOCATION, QStringLiteral("L3"));

    QVERIFY(cad.LoadTable(QString(), QStringLiteral("'LV','HV'"), QString()).empty());
    QVERIFY(cad.LoadTable(QString(), QString(), QStringLiteral("'L1'")).empty());
    QCOMPARE(segmentNames(cad.LoadTable(QString(), QStringLiteral("'LV','HV'"), QStringLiteral("'L3'"))),
             (QStringList{QStringLiteral("S3"), QStringLiteral("S4")}));
    QCOMPARE(segmentNames(cad.LoadTable(QString(), QStringLiteral("'LV'"), QStringLiteral("'L1'"))),
             (QStringList{QStringLiteral("S1"), QStringLiteral("S2")}));
    QCOMPARE(segmentNames(cad.LoadTable(QString(), QStringLiteral("LV"), QStringLiteral("L%"))),
             (QStringList{QStringLiteral("S1"), QStringLiteral("S2"), QStringLiteral("S4")}));
    QCOMPARE(segmentNames(cad.LoadTable(QStringLiteral("S1"), QStringLiteral("%"), QStringLiteral("l1"))),
             QStringList{QStringLiteral("S1")});
    // A code holding a quote, doubled as in an SQL literal, stays one code.
    QVERIFY(cad.LoadTable(QString(), QStringLiteral("'L''V'"), QStringLiteral("'L1'")).empty());
}

void TestNetwork::segmentCounts()
{
    QFETCH(QString, engine);
    auto db = Open(m_fixture, engine);
    TDbSegmentTable &segments = db->Segment();
    QCOMPARE(segments.GetSegmentCountUsed(QStringLiteral("LV")), 2);
    QCOMPARE(segments.GetSegmentCountUnUsed(QStringLiteral("LV")), 1);
    QCOMPARE(segments.GetSegmentCountUsed(QStringLiteral("hv")), 1);
    QCOMPARE(segments.GetSegmentCountUnUsed(QStringLiteral("HV")), 0);
    QCOMPARE(segments.GetSegmentCountUsed(QString()), 3);
    QCOMPARE(segments.GetSegmentCountUnUsed(QString()), 1);
}

void TestNetwork::nodesByKeyNameAndCoordinates()
{
    QFETCH(QString, engine);
    auto db = Open(m_fixture, engine);
    TDbNodeTable &nodes = db->Node();

    const auto n4 = nodes.GetBySeqNo(N4);
    QVERIFY(n4);
    QCOMPARE(n4->NODE_NO, QStringLiteral("N4"));
    QCOMPARE(n4->LOCATION_CODE, QStringLiteral("L3"));
    QCOMPARE(n4->X, 1.2345);
    QCOMPARE(n4->Z, 3.0);
    QCOMPARE(nodes.Get(QStringLiteral("nx"))->NODE_SEQ_NO, int(NX_L2));
    QCOMPARE(nodes.GetByNodeNo(QStringLiteral("NX ")), (QList<int>{NX_L2, NX_L3}));
    QVERIFY(nodes.GetByNodeNo(QStringLiteral("N99")).isEmpty());
    QVERIFY(nodes.Exists(QStringLiteral("n7")));
    QVERIFY(!nodes.Exists(QString()));

    QCOMPARE(nodes.GetByXYZ(0, 0, 0, 0)->NODE_SEQ_NO, int(N1));
    QVERIFY(!nodes.GetByXYZ(N1, 0, 0, 0));
    QCOMPARE(nodes.GetByXYZ(0, 10.0001, 5, 0)->NODE_SEQ_NO, int(N3)); // rounded to three decimals
    QVERIFY(!nodes.GetByXYZ(0, 1.2345, 2, 3)); // stored with four decimals
    nodes.UpdateXYZ(N4, 1.235, 2, 3);
    QCOMPARE(nodes.GetByXYZ(0, 1.23512, 2, 3)->NODE_SEQ_NO, int(N4));

    QCOMPARE(nodeNames(nodes.LoadTable(QString(), QString(), QStringLiteral("Riser"))),
             (QStringList{QStringLiteral("N1"), QStringLiteral("N2")}));
    QCOMPARE(nodeNames(nodes.LoadTable(QStringLiteral("N%"), QStringLiteral("L1"), QString())),
             (QStringList{QStringLiteral("N1"), QStringLiteral("N2")}));
    QCOMPARE(nodeNames(nodes.LoadTable(QStringLiteral("NX"), QString(), QString())),
             (QStringList{QStringLiteral("NX"), QStringLiteral("NX")}));
    QCOMPARE(int(nodes.LoadTableLoc(QString(), QString()).size()), 7);
    QCOMPARE(nodeNames(nodes.LoadTableLoc(QString(), QStringLiteral("'L2','L3'"))),
             (QStringList{QStringLiteral("N3"), QStringLiteral("N4"), QStringLiteral("NX"), QStringLiteral("NX")}));
    QCOMPARE(nodeNames(nodes.LoadTableFull()).first(), QStringLiteral("N1"));
    QCOMPARE(int(nodes.LoadTableFull().size()), 7);
}

void TestNetwork::nodeChangesAndCounts()
{
    QFETCH(QString, engine);
    auto db = Open(m_fixture, engine);
    TDbNodeTable &nodes = db->Node();

    QCOMPARE(nodes.GetNodeCount(), 7);
    QCOMPARE(nodes.GetNodeCountUsed(), 4); // N1 to N4: cable ends and node connections
    QCOMPARE(nodes.GetNodeCountUnUsed(), 3);
    // A node used only as some cable's to node counts once, however many cables end there.
    db->RunQuery(QStringLiteral("UPDATE CABLE SET TO_NODE_SEQ_NO = 6 WHERE CABLE_SEQ_NO IN (2, 4)"));
    QCOMPARE(nodes.GetNodeCountUsed(), 5);
    QCOMPARE(nodes.GetNodeCountUnUsed(), 2);

    QCOMPARE(nodes.Update(N7, QStringLiteral("N7-new"), QString(), QStringLiteral("L1")), 0);
    const auto n7 = nodes.GetBySeqNo(N7);
    QCOMPARE(n7->NODE_NO, QStringLiteral("N7-new"));
    QCOMPARE(n7->LOCATION_CODE, QStringLiteral("L1"));
    QVERIFY(db->ReturnQuery(QStringLiteral("SELECT DESCRIPTION FROM NODE WHERE NODE_SEQ_NO = 7"))->isNull(QStringLiteral("DESCRIPTION")));
    QCOMPARE(nodes.UpdateName(N7, QStringLiteral("N7")), 0);
    QCOMPARE(nodes.GetBySeqNo(N7)->NODE_NO, QStringLiteral("N7"));
    nodes.UpdateXYZ(999, 1, 2, 3); // no row: nothing changes, nothing is reported

    const int before = int(DbErrorList().size());
    QVERIFY(!nodes.Delete(N1)); // a cable still starts there
    QCOMPARE(newErrors(before).size(), 1);
    QVERIFY(newErrors(before).first().startsWith(QStringLiteral("Delete : ")));
    QVERIFY(nodes.GetBySeqNo(N1));
    QVERIFY(nodes.Delete(N7));
    QVERIFY(!nodes.GetBySeqNo(N7));
    QCOMPARE(nodes.GetNodeCount(), 6);
}

static TTestRegistration<TestNetwork> registration;
#include "tst_network.moc"

// A search text's "%" and "_" are wildcards and its backslashes plain characters, on both
// engines alike (PostgreSQL's LIKE would take a backslash as its escape character).
void TestNetwork::searchPatternsAlike_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("found");
    const QList<std::pair<const char *, QStringList>> cases{
        {"C:\\path\\%", {"C:\\path\\A"}},
        {"C:\\%", {"C:\\path\\A"}},
        {"C:%A", {"C:\\path\\A", "C:pathA"}},
        {"\\%", {"\\%"}},
        {"50%", {"50%", "50X"}},
        {"N_1", {"N_1", "NX1"}},
        {"n\\_1", {}},
        {"[N]%", {}},
    };
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
        for (const auto &[pattern, found] : cases)
            QTest::addRow("%s %s", qPrintable(engine), pattern) << engine << QString::fromUtf8(pattern) << found;
}

void TestNetwork::searchPatternsAlike()
{
    QFETCH(QString, engine);
    QFETCH(QString, pattern);
    QFETCH(QStringList, found);
    auto db = Open(m_fixture, engine);
    for (const QString &name : {QStringLiteral("C:\\path\\A"), QStringLiteral("C:pathA"), QStringLiteral("\\%"),
                                QStringLiteral("50%"), QStringLiteral("50X"), QStringLiteral("N_1"), QStringLiteral("NX1")})
        Exec(*db, QStringLiteral("INSERT INTO NODE (NODE_NO, X, Y, Z) VALUES (%1, 0, 0, 0)").arg(TextLiteral(name)));
    QStringList names = nodeNames(db->Node().LoadTable(pattern, QString(), QString()));
    names.sort();
    found.sort();
    QCOMPARE(names, found);
}
