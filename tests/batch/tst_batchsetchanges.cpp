// Guards the batch changes that work on the whole list at once, on both engines: via nodes go for
// every listed cable and no other, and not at all while one of them is routed; the reference
// installation method changes every listed cable but the routed ones, which are refused by name;
// wires follow each cable's type, a cable without a type failing alone; and a user who
// lost his rights changes nothing.
#include "BatchFixture.h"
#include "Cable_Via.h"
#include "CableBatchActions.h"
#include "CableRouteStore.h"
#include "GlobalData.h"
#include "TestClassRegistry.h"
#include "uBatchCableUtils.h"

#include <QtTest>

namespace {
// aCount cables "V-<n>" from A to C, each with the via node B, written set-based.
std::vector<TBatchCable> AddViaCables(TRoutingUiFixture &aProject, const TNetwork &aNetwork, int aCount)
{
    // The QSqlDatabase is a handle to the fixture's open connection, so these rows are visible to
    // the calls made later through project.db().
    const QSqlDatabase con = aProject.con();
    // This is SQL text in the engine's own dialect, spliced into the statements below as an
    // expression rather than bound as a value.
    const QString now = TSqlDialect::forConnection(con).now();
    // The recursive part counts from 1 up to aCount, so aCount = 4 gives V-1 to V-4. The row for 1
    // is unconditional, which means a count of 0 would still write one cable. The single arg(now)
    // fills both places of %4, the inserted and the updated date.
    RunSql(con, QStringLiteral("INSERT INTO CABLE (CABLE_NAME, CABLE_TYPE, SEGREGATION_CODE, FROM_NODE_SEQ_NO, TO_NODE_SEQ_NO, "
                               "INSTALLATION_REFERENCE_METHOD, CABLE_STATUS, INSERTED_DATE, INSERTED_BY, UPDATED_DATE, UPDATED_BY) "
                               "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                               "SELECT 'V-' || CAST(I AS VARCHAR(10)), 'CT10', 'LV', %2, %3, 1, 'CR', %4, 'T', %4, 'T' FROM N")
                    .arg(aCount).arg(aNetwork.A).arg(aNetwork.C).arg(now));
    // There is no WHERE here: every row of CABLE gets one via row. That fits only a project whose
    // cables all come from the statement above, so call this helper once, before other cables are
    // added.
    RunSql(con, QStringLiteral("INSERT INTO CABLE_ROUTE_VIA (ROV_TAG_SEQ_NO, ROV_NODE_SEQ_NO, ROV_ORDER, INSERTED_DATE, INSERTED_BY) "
                               "SELECT CABLE_SEQ_NO, %1, 1, %2, 'T' FROM CABLE").arg(aNetwork.B).arg(now));
    std::vector<TBatchCable> cables;
    // The database hands out the keys, so they are read back. Callers pick cables by position and
    // expect key order to follow the numbering, at(1) being V-2.
    QSqlQuery query(con);
    query.exec(QStringLiteral("SELECT CABLE_SEQ_NO, CABLE_NAME FROM CABLE ORDER BY CABLE_SEQ_NO"));
    while (query.next())
        cables.push_back({query.value(0).toInt(), query.value(1).toString()});
    return cables;
}

// Counts over the whole table, whichever cable a row belongs to, so a row deleted for an unlisted
// cable shows up in the number as well.
int ViaRows(const QSqlDatabase &aCon)
{
    return IntOf(aCon, QStringLiteral("SELECT count(*) FROM CABLE_ROUTE_VIA"));
}
} // namespace

class TestBatchSetChanges : public QObject
{
    Q_OBJECT
private slots:
    void removeViaNodesOfTheListOnly_data() { AddEngineRows(); }
    void removeViaNodesOfTheListOnly();
    void installationMethodSkipsRouted_data() { AddEngineRows(); }
    void installationMethodSkipsRouted();
    void wiresFollowTheCableType_data() { AddEngineRows(); }
    void wiresFollowTheCableType();
};

// Runs the same list twice, first with one routed cable in it and then without, to show that the
// removal is all or nothing. The cable held back from the list shows that its limits are
// respected.
void TestBatchSetChanges::removeViaNodesOfTheListOnly()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TNetwork n = BuildNetwork(project.con());
    std::vector<TBatchCable> cables = AddViaCables(project, n, 2501);
    // Must be a copy: a reference into the vector would dangle after the pop_back below.
    const TBatchCable kept = cables.back();
    cables.pop_back();

    // Routed by another session since it was listed: nothing goes.
    TCableRouteStore::StoreRoute(project.db(), cables.at(1200).SeqNo, {n.S3, n.S5}, false);
    // One routed cable among 2500 stops the whole list. The result holds a single line, for the
    // cable at fault, and the table still has its 2501 rows: 2500 listed and one kept.
    const auto refused = TCableBatchActions::RemoveViaNodes(project.db(), cables);
    QCOMPARE(ResultLines(refused), QStringList{cables.at(1200).Name + QStringLiteral(": Cannot remove via nodes on routed cables")});
    QCOMPARE(ViaRows(project.con()), 2501);

    // With the route gone the unchanged list goes through: 2500 cables done, and 2501 - 2500
    // leaves one via row.
    TCableRouteStore::RemoveRoute(project.db(), cables.at(1200).SeqNo);
    const auto results = TCableBatchActions::RemoveViaNodes(project.db(), cables);
    QCOMPARE(CountDone(results), 2500);
    QCOMPARE(ViaRows(project.con()), 1);
    // The count alone would also be right if the wrong cable had kept its row, so the owner and
    // the node are checked too.
    QCOMPARE(TCable_Via_Utils::GetViaNodes(project.con(), kept.SeqNo), QList<int>{n.B});

    // This comes last because the user stays gone for the rest of the method. The kept cable still
    // has a via node, so a removal that slipped through would bring the count to 0.
    GlobalData->User.reset();
    QVERIFY_THROWS_EXCEPTION(std::exception, TCableBatchActions::RemoveViaNodes(project.db(), {kept}));
    QCOMPARE(ViaRows(project.con()), 1);
}

// Unlike the via nodes, this change is decided per cable: V-1 is changed although its two
// neighbours in the list are refused.
void TestBatchSetChanges::installationMethodSkipsRouted()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TNetwork n = BuildNetwork(project.con());
    std::vector<TBatchCable> cables = AddViaCables(project, n, 4);
    TCableRouteStore::StoreRoute(project.db(), cables.at(1).SeqNo, {n.S3, n.S5}, false);
    // Left-over route rows without the signature count as routed too.
    RunSql(project.con(), QStringLiteral("INSERT INTO CABLE_ROUTE (TAG_SEQ_NO, SEGMENT_SEQ_NO, ORDER_NO) VALUES (%1, %2, 1)")
                              .arg(cables.at(2).SeqNo).arg(n.S1));
    // V-4 is unrouted and could be changed; it keeps method 1 only because it is not in the list.
    const TBatchCable outside = cables.back();
    cables.pop_back();
    const auto results = TCableBathUtils::UpdateReferenceInstallationMethod(project.db(), cables, 3);
    // One line per listed cable, in the order of the list.
    QCOMPARE(ResultLines(results), QStringList({QStringLiteral("V-1: Changed."), QStringLiteral("V-2: Cannot be changed on routed cable"),
                                                QStringLiteral("V-3: Cannot be changed on routed cable")}));
    QSqlQuery query(project.con());
    // Sorting by name equals sorting by number only up to V-9, as text puts V-10 before V-2.
    query.exec(QStringLiteral("SELECT CABLE_NAME, INSTALLATION_REFERENCE_METHOD FROM CABLE ORDER BY CABLE_NAME"));
    QStringList methods;
    while (query.next())
        methods << query.value(0).toString() + QLatin1Char('=') + query.value(1).toString();
    QCOMPARE(methods, QStringList({QStringLiteral("V-1=3"), QStringLiteral("V-2=1"), QStringLiteral("V-3=1"), QStringLiteral("V-4=1")}));
    QVERIFY(outside.SeqNo > 0);
    // Method 4 is refused with an exception for the call as a whole, not with a result line per
    // cable.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, TCableBathUtils::UpdateReferenceInstallationMethod(project.db(), cables, 4));
}

void TestBatchSetChanges::wiresFollowTheCableType()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const QSqlDatabase con = project.con();
    const TNetwork n = BuildNetwork(con);
    // These three rows are the source of the 3 wires expected per cable at the end.
    for (const char *wire : {"1", "2", "3"})
        RunSql(con, QStringLiteral("INSERT INTO CABLE_SPEC_WIRE (CABLE_SPEC_CODE, WIRE_GROUP, WIRE_NO, WIRE_COLOR) "
                                   "VALUES ('SP10', 'A', '%1', 'BK')").arg(QLatin1String(wire)));
    AddCable(con, QStringLiteral("W-1"), QStringLiteral("CT10"), QStringLiteral("LV"), n.A, n.C);
    // Placed between two good cables on purpose: W-2 getting its wires shows that the work goes on
    // after a failure.
    AddCable(con, QStringLiteral("W-gone"), QStringLiteral("CT10"), QStringLiteral("LV"), n.A, n.C);
    AddCable(con, QStringLiteral("W-2"), QStringLiteral("CT10"), QStringLiteral("LV"), n.A, n.C);
    // Another session cleared the type since the cable was listed.
    RunSql(con, QStringLiteral("UPDATE CABLE SET CABLE_TYPE = NULL WHERE CABLE_NAME = 'W-gone'"));
    // Results keep the order of the names given, so index 1 below is W-gone.
    const auto results = TCableBatchActions::GenerateWires(project.db(), BatchOf(project, {QStringLiteral("W-1"), QStringLiteral("W-gone"),
                                                                                            QStringLiteral("W-2")}));
    QCOMPARE(CountDone(results), 2);
    QVERIFY(results.at(1).Failed);
    // Counted per cable, since a total of 6 could also hide an uneven split.
    for (const QString &name : {QStringLiteral("W-1"), QStringLiteral("W-2")})
        QCOMPARE(IntOf(con, QStringLiteral("SELECT count(*) FROM CABLE_WIRE WHERE TAG_SEQ_NO = %1").arg(project.cableKey(name))), 3);
}

static TTestRegistration<TestBatchSetChanges> registration;
#include "tst_batchsetchanges.moc"
