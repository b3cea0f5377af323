// Guards the changes of many cables at once: numeric values read with either decimal sign and
// checked against the parameter's range, each change written to exactly the ticked cables and
// the named column, a status the order rules forbid refused for that cable alone (also when
// another session changed it after the check), nodes of routed cables left alone, a type that
// is gone refused, and an empty system number clearing the column.
#include "BatchFixture.h"
#include "CableBatchChanges.h"
#include "CableRouteStore.h"
#include "CableStatus.h"
#include "DbCableTable.h"
#include "TestClassRegistry.h"

#include <QtTest>

namespace {
// The column name is pasted into the text because SQL cannot bind an identifier, while the cable
// name is bound. A row whose column is NULL gives a null QVariant, and a query without a row gives
// an invalid one. isNull() answers true for both.
QVariant ColumnOf(TRoutingUiFixture &aProject, const QString &aColumn, const QString &aCable)
{
    QSqlQuery query(aProject.con());
    query.prepare(QStringLiteral("SELECT %1 FROM CABLE WHERE CABLE_NAME = :N").arg(aColumn));
    query.bindValue(QStringLiteral(":N"), aCable);
    query.exec();
    return query.next() ? query.value(0) : QVariant();
}

// Names run from X-1, so names.at(0) is X-1 and names.at(2) is X-3. The cables run from node A to
// node C and start with type CT10, which the later checks take as the untouched state.
QStringList AddCables(TRoutingUiFixture &aProject, const TNetwork &aNetwork, int aCount)
{
    QStringList names;
    for (int i = 1; i <= aCount; ++i) {
        names << QStringLiteral("X-%1").arg(i);
        AddCable(aProject.con(), names.back(), QStringLiteral("CT10"), QStringLiteral("LV"), aNetwork.A, aNetwork.C);
    }
    // There is no WHERE, so this reaches each cable in the table. The 0.3 is a known start value:
    // a numeric change that hit the wrong column would show up against it.
    RunSql(aProject.con(), QStringLiteral("UPDATE CABLE SET INSTALLATION_REFERENCE_METHOD = -1, START_POWER_FACTOR = 0.3"));
    return names;
}
} // namespace

// Qt Test calls a slot ending in _data first and then repeats the test of the same name for each
// row it added. Q_OBJECT stands in a .cpp here, so the moc file has to be included at the end.
class TestBatchChanges : public QObject
{
    Q_OBJECT
private slots:
    void numericValueRead_data();
    void numericValueRead();
    // The rows must carry a column named engine, because the test fetches it by that name and
    // creates its project on that engine.
    void numericChangeWritesTheTickedCablesOnly_data() { AddEngineRows(); }
    void numericChangeWritesTheTickedCablesOnly();
    void statusRefusedPerCable_data() { AddEngineRows(); }
    void statusRefusedPerCable();
    void typeSystemAndNodes_data() { AddEngineRows(); }
    void typeSystemAndNodes();
};

// An empty message means the text is accepted. Refused rows expect the value 0.0, which is also
// what the test puts into its variable before the call.
void TestBatchChanges::numericValueRead_data()
{
    QTest::addColumn<int>("parameter");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<double>("value");
    QTest::newRow("cos phi above 1") << 11 << "1.5" << "Error in value:  Cos(phi)" << 0.0;
    // The range belongs to the parameter: 14 takes 150, while 13 below refuses 100.5.
    QTest::newRow("start voltage drop any") << 14 << "150" << "" << 150.0;
    QTest::newRow("comma decimal") << 9 << "0,5" << "" << 0.5;
    // Together with the next row this pins the upper limit of parameter 13: exactly 100 passes and
    // 100.5 does not.
    QTest::newRow("bound inclusive") << 13 << "100" << "" << 100.0;
    QTest::newRow("voltage drop above 100") << 13 << "100.5" << "Error in value:  Max voltage drop" << 0.0;
    QTest::newRow("negative length") << 2 << "-1" << "Error in value:  Max length" << 0.0;
    // Text after the digits refuses the whole entry; it is not read as 12.
    QTest::newRow("not a number") << 0 << "12 V" << "Enter valid number" << 0.0;
    QTest::newRow("empty") << 0 << "" << "Enter valid number" << 0.0;
    // The text 5 is a valid number, so the message shows that the missing parameter is what gets
    // reported.
    QTest::newRow("no parameter") << -1 << "5" << "Choose a parameter" << 0.0;
}

void TestBatchChanges::numericValueRead()
{
    QFETCH(int, parameter);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(double, value);
    // Starting from 0 gives the refused rows a defined value to compare with.
    double read = 0;
    QCOMPARE(TCableBatchChanges::ReadNumericValue(parameter, text, read), message);
    QCOMPARE(read, value);
}

void TestBatchChanges::numericChangeWritesTheTickedCablesOnly()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TNetwork n = BuildNetwork(project.con());
    const QStringList names = AddCables(project, n, 3);
    // mid(0, 2) ticks X-1 and X-2 and leaves X-3 out. Parameter 10 is the one that lands in
    // START_CURRENT_FACTOR.
    const auto results = TCableBatchChanges::ChangeNumeric(project.db(), BatchOf(project, names.mid(0, 2)), 10, 0.75);
    QCOMPARE(CountDone(results), 2);
    QCOMPARE(ColumnOf(project, QStringLiteral("START_CURRENT_FACTOR"), names.at(0)).toDouble(), 0.75);
    QCOMPARE(ColumnOf(project, QStringLiteral("START_CURRENT_FACTOR"), names.at(1)).toDouble(), 0.75);
    QVERIFY(ColumnOf(project, QStringLiteral("START_CURRENT_FACTOR"), names.at(2)).toDouble() != 0.75);
    // The loop covers the ticked cables too, so it proves that the neighbouring column kept its
    // 0.3 in the rows that were written.
    for (const QString &name : names)
        QCOMPARE(ColumnOf(project, QStringLiteral("START_POWER_FACTOR"), name).toDouble(), 0.3);
    // The write also stamps the row with the current user.
    QCOMPARE(ColumnOf(project, QStringLiteral("UPDATED_BY"), names.at(0)).toString(), CurrentDbUserId);

    // A cable deleted by another session is reported and the others still change.
    QString message;
    TCable_Utils::DeleteCable(project.con(), project.cableKey(names.at(0)), message);
    // The key -5 matches no row, just like the key of a cable that is gone. The name travels with
    // the key in the batch entry, so the result line can still name the cable. Parameter 0 writes
    // VOLTAGE.
    const auto later = TCableBatchChanges::ChangeNumeric(project.db(), {{-5, names.at(0)}, {project.cableKey(names.at(1)), names.at(1)}}, 0, 400);
    QCOMPARE(ResultLines(later), QStringList({names.at(0) + QStringLiteral(": Not changed. The cable no longer exists."),
                                              names.at(1) + QStringLiteral(": Changed.")}));
    QCOMPARE(ColumnOf(project, QStringLiteral("VOLTAGE"), names.at(1)).toDouble(), 400.0);
}

void TestBatchChanges::statusRefusedPerCable()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TNetwork n = BuildNetwork(project.con());
    const QStringList names = AddCables(project, n, 3);
    // Storing a route makes X-1 and X-2 Routed, while X-3 stays at CR.
    for (const QString &name : names.mid(0, 2))
        TCableRouteStore::StoreRoute(project.db(), project.cableKey(name), {n.S3, n.S5}, false);
    // The same batch serves the check and the later write, so the write starts from a list made
    // before the status of X-2 changed.
    const std::vector<TBatchCable> batch = BatchOf(project, names);

    // Released needs Routed: the unrouted X-3 is refused, the others may change.
    const auto refusals = TCableBatchChanges::StatusRefusals(project.db(), batch, csREL, false);
    // The check returns an entry for a refused cable and none for a cable that may change, so one
    // entry for three cables means that two passed.
    QCOMPARE(int(refusals.size()), 1);
    QCOMPARE(refusals.front().CableName, names.at(2));
    QVERIFY(!refusals.front().Result.isEmpty());

    // Another session removes Routed from X-2 after the check: refused at the write.
    project.db().Table<TDbCableTable>().UpdateStatus(project.cableKey(names.at(1)), csROU, true);
    // The write judges each cable again by its present status. X-1 becomes REL, X-2 is refused
    // although it passed the check, and X-3 is refused as before: one done, two failed.
    const auto results = TCableBatchChanges::ChangeStatus(project.db(), batch, csREL, false);
    QCOMPARE(CountDone(results), 1);
    QCOMPARE(CountFailed(results), 2);
    QCOMPARE(project.status(project.cableKey(names.at(0))), QStringLiteral("REL"));
    QCOMPARE(project.status(project.cableKey(names.at(1))), QStringLiteral("CR"));
    QCOMPARE(project.status(project.cableKey(names.at(2))), QStringLiteral("CR"));
}

void TestBatchChanges::typeSystemAndNodes()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TNetwork n = BuildNetwork(project.con());
    const QStringList names = AddCables(project, n, 3);
    // Only X-1 gets a route, so the batch holds one routed and one unrouted cable.
    TCableRouteStore::StoreRoute(project.db(), project.cableKey(names.at(0)), {n.S3, n.S5}, false);
    const std::vector<TBatchCable> batch = BatchOf(project, names.mid(0, 2));

    // A route does not block a change of type: both cables count as done, and X-3 outside the
    // batch keeps CT10.
    QCOMPARE(CountDone(TCableBatchChanges::ChangeType(project.db(), batch, QStringLiteral("CT20"))), 2);
    QCOMPARE(ColumnOf(project, QStringLiteral("CABLE_TYPE"), names.at(1)).toString(), QStringLiteral("CT20"));
    QCOMPARE(ColumnOf(project, QStringLiteral("CABLE_TYPE"), names.at(2)).toString(), QStringLiteral("CT10"));
    QCOMPARE(ResultLines(TCableBatchChanges::ChangeType(project.db(), batch, QStringLiteral("GONE"))).at(0),
             names.at(0) + QStringLiteral(": Not changed. Type \"GONE\" does not exists"));
    // The refused type left the CT20 of the earlier change in place.
    QCOMPARE(ColumnOf(project, QStringLiteral("CABLE_TYPE"), names.at(0)).toString(), QStringLiteral("CT20"));

    RunSql(project.con(), QStringLiteral("UPDATE CABLE SET SYSTEM_NO = NULL"));
    // An empty system number counts as a done change for both cables, and the column holds NULL
    // afterwards, not an empty text.
    QCOMPARE(CountDone(TCableBatchChanges::ChangeSystem(project.db(), batch, QString())), 2);
    QVERIFY(ColumnOf(project, QStringLiteral("SYSTEM_NO"), names.at(1)).isNull());

    // From removed, to kept; the routed X-1 is refused and keeps both ends.
    const auto nodes = TCableBatchChanges::ChangeNodes(project.db(), batch, 0, -1);
    QCOMPARE(ResultLines(nodes), QStringList({names.at(0) + QStringLiteral(": Cannot change nodes on routed cables"),
                                              names.at(1) + QStringLiteral(": Changed.")}));
    QVERIFY(ColumnOf(project, QStringLiteral("FROM_NODE_SEQ_NO"), names.at(1)).isNull());
    QCOMPARE(ColumnOf(project, QStringLiteral("TO_NODE_SEQ_NO"), names.at(1)).toInt(), n.C);
    QCOMPARE(ColumnOf(project, QStringLiteral("FROM_NODE_SEQ_NO"), names.at(0)).toInt(), n.A);
}

// The constructor of this static object runs at program start and makes the class known to the
// test runner.
static TTestRegistration<TestBatchChanges> registration;
#include "tst_batchchanges.moc"
