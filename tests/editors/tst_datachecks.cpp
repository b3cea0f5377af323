// Guards the data checks on both engines: each of the eight finds exactly the faults planted in
// the demonstration project and nothing that is sound; deleting takes only what is still unused.
#include "CheckData.h"
#include "EditorsFixture.h"
#include "TestClassRegistry.h"

namespace {
// The values of column aColumn of the rows of aAfter that aBefore does not hold.
QStringList NewValues(const TCheckFindings &aBefore, const TCheckFindings &aAfter, int aColumn)
{
    // Whole rows are compared, not just the wanted column, so a finding that merely repeats a
    // value of an older row still counts as new. A new row equal in every column to an older one
    // is skipped here; the row count that findsPlantedFaults compares afterwards catches that
    // case.
    QStringList values;
    for (const QStringList &row : aAfter.Rows)
        if (!aBefore.Rows.contains(row))
            values << row.value(aColumn);
    // Sorting makes the result independent of the order in which an engine returns its rows.
    // Expected lists must therefore be written in ascending order, as in {"NO-NODES", "SAME-1"}.
    values.sort();
    return values;
}

const QString kNode = QStringLiteral("INSERT INTO NODE (NODE_NO, x, y, z) VALUES ('%1', 0, 0, 0)");
// The parentheses make this a scalar subquery, so it can stand where a key belongs inside VALUES
// and no test has to know the key the database assigned. The node must be inserted before a
// statement that uses it.
const QString kNodeKey = QStringLiteral("(SELECT NODE_SEQ_NO FROM NODE WHERE NODE_NO = '%1')");
} // namespace

class TestDataChecks : public QObject
{
    Q_OBJECT
private slots:
    void findsPlantedFaults_data();
    void findsPlantedFaults();
    void overloadWithNoRoomShowsInf_data() { AddEngineRows(); }
    void overloadWithNoRoomShowsInf();
    void deleteTakesOnlyWhatIsUnused_data() { AddEngineRows(); }
    void deleteTakesOnlyWhatIsUnused();
    void percentText_data();
    void percentText();
};

// Each row carries the statements to plant, the check to run and the values that must appear in
// one column of its new findings. Seven checks on two engines make 14 rows; OverloadedSegments has
// a test of its own because it needs a changed segment rather than an added record.
void TestDataChecks::findsPlantedFaults_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<int>("check");
    QTest::addColumn<QStringList>("plant");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("expected");
    // A node at the end of a node connection without cableways, and one used only as a via node.
    const QStringList nodes{kNode.arg("LONELY"), kNode.arg("NCO-A"), kNode.arg("NCO-B"), kNode.arg("VIA-ONLY"),
        QStringLiteral("INSERT INTO NODE_CONNECTION (NCO_FROM_NODE_SEQ_NO, NCO_TO_NODE_SEQ_NO, NCO_NAME, NCO_INSERTED_DATE, "
                       "NCO_INSERTED_BY, NCO_UPDATED_DATE, NCO_UPDATED_BY) VALUES (%1, %2, 'BARE', '2026-01-01', 'T', '2026-01-01', 'T')")
            .arg(kNodeKey.arg("NCO-A"), kNodeKey.arg("NCO-B")),
        QStringLiteral("INSERT INTO CABLE_ROUTE_VIA (ROV_TAG_SEQ_NO, ROV_NODE_SEQ_NO, ROV_ORDER, INSERTED_DATE, INSERTED_BY) "
                       "VALUES ((SELECT MIN(CABLE_SEQ_NO) FROM CABLE), %1, 1, '2026-01-01', 'T')").arg(kNodeKey.arg("VIA-ONLY"))};
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        // The engine is part of the row name, which keeps the names distinct between the two
        // passes of the loop and shows in a failure which database was in use.
        const auto row = [&](const char *aName, int aCheck, const QStringList &aPlant, int aColumn, const QStringList &aExpected) {
            QTest::newRow(qPrintable(engine + u' ' + QLatin1String(aName))) << engine << aCheck << aPlant << aColumn << aExpected;
        };
        row("segment without cables", TCheckData::SegmentsWithNoCables,
            {"INSERT INTO SEGMENT (CWY_SEQ_NO, CABLEWAY_FILL_PCT, SEGMENT_NAME) VALUES ((SELECT MIN(CWY_SEQ_NO) FROM CABLEWAY), 10, 'EMPTY-LANE')"},
            2, {"EMPTY-LANE"});
        // This row and the next plant the same nodes and differ only in what counts as a fault.
        // Here the connection BARE counts as a use of NCO-A and NCO-B, and the via entry as a use
        // of VIA-ONLY, which leaves LONELY. The next check asks for a cableway, which none of the
        // four has, so it must list them all.
        row("nodes used by nothing", TCheckData::NodesNotConnected, nodes, 1, {"LONELY"});
        row("nodes without cableways", TCheckData::NodesWithoutCableways, nodes, 1, {"LONELY", "NCO-A", "NCO-B", "VIA-ONLY"});
        // Two missing nodes count as the same node, so NO-NODES is expected next to SAME-1.
        // ONE-END has a node at one end only and must not be reported, which guards against
        // treating a single missing end as a match.
        row("cables from and to one node", TCheckData::CablesSameFromTo,
            {"INSERT INTO CABLE (CABLE_NAME, FROM_NODE_SEQ_NO, TO_NODE_SEQ_NO) VALUES ('SAME-1', 1, 1)",
             "INSERT INTO CABLE (CABLE_NAME) VALUES ('NO-NODES')",
             "INSERT INTO CABLE (CABLE_NAME, FROM_NODE_SEQ_NO) VALUES ('ONE-END', 1)"},
            1, {"NO-NODES", "SAME-1"});
        row("cable types", TCheckData::CableTypesNotUsed,
            {"INSERT INTO CABLE_TYPE (CABLE_TYPE, CABLE_SPEC_SEQ_NO) VALUES ('UNUSED-T', 1)"}, 1, {"UNUSED-T"});
        row("cableway types", TCheckData::CablewayTypesNotUsed,
            {"INSERT INTO CABLEWAY_TYPE (CWT_NAME, CWT_SHAPE_SEQ_NO, CWT_INSERTED_DATE, CWT_INSERTED_BY, CWT_UPDATED_DATE, "
             "CWT_UPDATED_BY) VALUES ('UNUSED-CWT', 1, '2026-01-01', 'T', '2026-01-01', 'T')"}, 1, {"UNUSED-CWT"});
        // The second statement finds its cableway through MAX(CWY_SEQ_NO), so it has to follow the
        // insert of that cableway directly. The cableway names node connection 99999, which does
        // not exist, and so the segment ADRIFT has no nodes to show.
        row("segments without nodes", TCheckData::SegmentsWithNoNodes,
            {"INSERT INTO CABLEWAY (CWY_NCO_SEQ_NO, CWY_CWT_SEQ_NO, CWY_FROM_DX, CWY_INSERTED_DATE, CWY_INSERTED_BY, "
             "CWY_UPDATED_DATE, CWY_UPDATED_BY) VALUES (99999, 1, 1.5, '2026-01-01', 'T', '2026-01-01', 'T')",
             "INSERT INTO SEGMENT (CWY_SEQ_NO, CABLEWAY_FILL_PCT, SEGMENT_NAME) VALUES ((SELECT MAX(CWY_SEQ_NO) FROM CABLEWAY), 10, 'ADRIFT')"},
            0, {"ADRIFT"});
    }
}

void TestDataChecks::findsPlantedFaults()
{
    QFETCH(QString, engine);
    QFETCH(int, check);
    QFETCH(QStringList, plant);
    QFETCH(int, column);
    QFETCH(QStringList, expected);
    TEditorsFixture f(engine);
    // The project may hold findings of its own, so the check runs once before planting and the
    // later comparisons look at the difference only.
    const TCheckFindings before = TCheckData::Run(f.db().SDACCon(), check);
    // Without a finding there is no row to measure and the titles are compared with themselves.
    // The loop at the end of the test measures the rows found after planting.
    QCOMPARE(before.Titles.size(), before.Rows.isEmpty() ? before.Titles.size() : before.Rows.first().size());
    // Cableways of a missing node connection exist only where the reference was not enforced.
    const bool orphan = check == TCheckData::SegmentsWithNoNodes;
    if (orphan)
        f.run(f.postgres() ? QStringLiteral("SET session_replication_role = replica") : QStringLiteral("PRAGMA foreign_keys = OFF"));
    for (const QString &sql : plant)
        f.run(sql);
    // Enforcement returns before the check runs, so the check is tested under the usual settings
    // of the connection.
    if (orphan)
        f.run(f.postgres() ? QStringLiteral("SET session_replication_role = DEFAULT") : QStringLiteral("PRAGMA foreign_keys = ON"));
    const TCheckFindings after = TCheckData::Run(f.db().SDACCon(), check);
    QCOMPARE(NewValues(before, after, column), expected);
    // The values alone would not show an older finding that has vanished. With 4 rows before and 2
    // planted faults there must be 6 rows now; a lost one would leave 5.
    QCOMPARE(after.Rows.size(), before.Rows.size() + expected.size());
    for (const QStringList &row : after.Rows)
        QCOMPARE(row.size(), after.Titles.size());
}

void TestDataChecks::overloadWithNoRoomShowsInf()
{
    QFETCH(QString, engine);
    TEditorsFixture f(engine);
    // A segment taken from CABLE_ROUTE is sure to carry a cable. An empty one would not be
    // overloaded even without any room.
    const int lane = f.count(QStringLiteral("SELECT MIN(SEGMENT_SEQ_NO) FROM CABLE_ROUTE"));
    const QString ncoName = f.text(QStringLiteral("SELECT NCO_NAME FROM QVX_SEGMENT_USAGE WHERE SEGMENT_SEQ_NO = :S"),
                                   QString::number(lane));
    const TCheckFindings before = TCheckData::Run(f.db().SDACCon(), TCheckData::OverloadedSegments);
    f.run(QStringLiteral("UPDATE SEGMENT SET CABLEWAY_FILL_PCT = 0 WHERE SEGMENT_SEQ_NO = %1").arg(lane));
    const TCheckFindings after = TCheckData::Run(f.db().SDACCon(), TCheckData::OverloadedSegments);
    QCOMPARE(after.Titles, (QStringList{"Node connection", "Cable count", "Fill %", "Weight %"}));
    // One more row than before also means that this lane was not overloaded until its fill
    // percentage became 0. If it had been, its row would only change and the count would stay the
    // same.
    QCOMPARE(after.Rows.size(), before.Rows.size() + 1);
    QStringList planted;
    for (const QStringList &row : after.Rows)
        if (!before.Rows.contains(row))
            planted = row;
    // If no new row was found, planted is empty and value() returns an empty string, so the test
    // fails on a comparison instead of reading past the end of the list.
    QCOMPARE(planted.value(0), ncoName);
    QVERIFY(planted.value(1).toInt() > 0);
    QCOMPARE(planted.value(2), QStringLiteral("Inf"));
}

void TestDataChecks::deleteTakesOnlyWhatIsUnused()
{
    QFETCH(QString, engine);
    TEditorsFixture f(engine);
    const QSqlDatabase con = f.db().SDACCon();
    f.run(kNode.arg("LONELY-1"));
    f.run(kNode.arg("LONELY-2"));
    const TCheckFindings found = TCheckData::Run(con, TCheckData::NodesNotConnected);
    QList<int> keys;
    // Column 0 holds the key that Delete expects and column 1 the node number. The prefix leaves
    // out unconnected nodes that the project itself contains, which would otherwise be deleted too
    // and upset the counts.
    for (const QStringList &row : found.Rows)
        if (row.value(1).startsWith(QLatin1String("LONELY")))
            keys << row.value(0).toInt();
    // This also guards keys.at(1) below, since a failed comparison leaves the test. The order
    // matters as well: the second key must be that of LONELY-2, the node expected to survive.
    QCOMPARE(keys.size(), 2);
    // Meanwhile a cable starts at the second node: it stays.
    f.run(QStringLiteral("INSERT INTO CABLE (CABLE_NAME, FROM_NODE_SEQ_NO) VALUES ('LATE', %1)").arg(keys.at(1)));
    // Delete returns the number of items it could not delete, not the number deleted. Of the two
    // keys the first goes and the second is refused, hence 1; the cable further down is removed
    // together with its route and gives 0.
    QCOMPARE(TCheckData::Delete(con, TCheckData::NodesNotConnected, keys), 1);
    QCOMPARE(f.count("SELECT COUNT(*) FROM NODE WHERE NODE_NO LIKE 'LONELY%'"), 1);
    QCOMPARE(f.count("SELECT COUNT(*) FROM NODE WHERE NODE_NO = 'LONELY-2'"), 1);

    // A cable with everything on it, and an unused cable type.
    f.run(QStringLiteral("INSERT INTO CABLE (CABLE_NAME) VALUES ('NO-NODES')"));
    const int cable = f.count("SELECT CABLE_SEQ_NO FROM CABLE WHERE CABLE_NAME = 'NO-NODES'");
    f.run(QStringLiteral("INSERT INTO CABLE_ROUTE (TAG_SEQ_NO, SEGMENT_SEQ_NO, ORDER_NO) VALUES (%1, (SELECT MIN(SEGMENT_SEQ_NO) FROM SEGMENT), 1)").arg(cable));
    QCOMPARE(TCheckData::Delete(con, TCheckData::CablesSameFromTo, {cable}), 0);
    QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM CABLE_ROUTE WHERE TAG_SEQ_NO = %1").arg(cable)), 0);
    f.run(QStringLiteral("INSERT INTO CABLE_TYPE (CABLE_TYPE, CABLE_SPEC_SEQ_NO) VALUES ('UNUSED-T', 1)"));
    const int type = f.count("SELECT CABLE_TYPE_SEQ_NO FROM CABLE_TYPE WHERE CABLE_TYPE = 'UNUSED-T'");
    // CABLE refers to its type by name, so the used type is looked up by name and then turned into
    // the key that Delete takes.
    const int usedType = f.count("SELECT MIN(CABLE_TYPE_SEQ_NO) FROM CABLE_TYPE WHERE CABLE_TYPE IN (SELECT CABLE_TYPE FROM CABLE)");
    // One deletable and one used key go in together: the refusal of the second must not hold back
    // or undo the first, as the two counts below confirm.
    QCOMPARE(TCheckData::Delete(con, TCheckData::CableTypesNotUsed, {type, usedType}), 1);
    QCOMPARE(f.count("SELECT COUNT(*) FROM CABLE_TYPE WHERE CABLE_TYPE = 'UNUSED-T'"), 0);
    QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM CABLE_TYPE WHERE CABLE_TYPE_SEQ_NO = %1").arg(usedType)), 1);
}

void TestDataChecks::percentText_data()
{
    QTest::addColumn<double>("used");
    QTest::addColumn<double>("available");
    QTest::addColumn<QString>("expected");
    QTest::newRow("over") << 150.0 << 100.0 << "150.0";
    QTest::newRow("one decimal") << 1.0 << 3.0 << "33.3";
    QTest::newRow("no room") << 5.0 << 0.0 << "Inf";
    // Plain division would give 50000 percent here. Room as small as 0.01 is to be treated like
    // none at all, so the replacement text is expected rather than a huge number.
    QTest::newRow("nearly no room") << 5.0 << 0.01 << "Inf";
}

void TestDataChecks::percentText()
{
    QFETCH(double, used);
    QFETCH(double, available);
    QFETCH(QString, expected);
    QCOMPARE(TCheckData::Percent(used, available, QStringLiteral("Inf")), expected);
}

// A static object is constructed before main runs, so no other file has to name this test class.
// Being static also keeps the name local, which is why each test file can call its own object
// registration.
static TTestRegistration<TestDataChecks> registration;
#include "tst_datachecks.moc"
