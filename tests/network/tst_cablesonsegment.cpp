// Guards the cables on a node connection on both engines: every routed cable is listed (also one
// without a cable type), unrouting and moving check every chosen cable before one transaction,
// one released cable or a lane of another method blocks the whole action, a failing statement
// leaves every row as it was, and a moved cable's routed length follows its new lane.
#include "CablesOnSegment.h"
#include "CableStatus.h"
#include "CablesOnSegmentModel.h"
#include "DbCableTable.h"
#include "MemDataSet.h"
#include "NetworkFixture.h"
#include "TestClassRegistry.h"
#include "uFrmCablesOnSegment.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QTreeView>
#include <QtTest>

namespace {
// Exercises listing, unrouting and moving by building a small split network for the engine of the
// current data row, adjusting a few CABLE rows with SQL and then acting through the panel or
// straight on TCablesOnSegment. SelectCables must follow ShowCables, since it walks the rows the
// panel has loaded. Effects are read back from the database through the fixture, questions and
// refusals from its recorded messages. Where an action must change nothing, a NetworkDump taken
// before it is compared with one taken after it.
void SetMethod(const QSqlDatabase &aCon, int aCable, int aMethod)
{
    RunSql(aCon, QStringLiteral("UPDATE CABLE SET INSTALLATION_REFERENCE_METHOD = %1 WHERE CABLE_SEQ_NO = %2")
                     .arg(aMethod)
                     .arg(aCable));
}

// Selects the cable rows of the named cables in the panel's list.
void SelectCables(TfrmCablesOnSegment &aPanel, const QStringList &aNames)
{
    const TCablesOnSegmentModel &m = aPanel.Model();
    // The select() calls below add to the selection, so rows left from an earlier call would
    // otherwise be acted on as well.
    aPanel.List()->selectionModel()->clear();
    // Cableways are the top rows, lanes lie below them and cables on the third level. A name that
    // is not listed selects nothing and raises no error, so a misspelt one shows only in the
    // checks that follow.
    for (int w = 0; w < m.rowCount(); ++w)
        for (int s = 0; s < m.rowCount(m.index(w, 0)); ++s) {
            const QModelIndex segment = m.index(s, 0, m.index(w, 0));
            for (int c = 0; c < m.rowCount(segment); ++c)
                if (aNames.contains(m.Cable(m.index(c, 0, segment))->name))
                    aPanel.List()->selectionModel()->select(m.index(c, 0, segment),
                                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
}
} // namespace

// QtTest pairs a slot with its _data slot by name and runs it once per row. The class has no
// members and each test builds its own fixture, so no row relies on what another one left behind.
class TestCablesOnSegment : public QObject
{
    Q_OBJECT
private slots:
    void listsEveryCable_data() { AddEngineRows(); }
    void listsEveryCable();
    void unroute_data() { AddEngineRows(); }
    void unroute();
    void moveRefusals_data();
    void moveRefusals();
    void moveLands_data() { AddEngineRows(); }
    void moveLands();
};

void TestCablesOnSegment::listsEveryCable()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TSplitNetwork n = BuildSplitNetwork(project.con());
    // A listing that joins cables to their types with an inner join would drop this cable; the
    // count of 3 below catches that.
    RunSql(project.con(), QStringLiteral("UPDATE CABLE SET CABLE_TYPE = NULL WHERE CABLE_SEQ_NO = %1").arg(n.WAB));
    // With the rating of 50 set below, the factor 0.5 leaves 50 * 0.5 = 25 A, and the current of
    // 30 lies above it. Column 9 must then show 25.00 and column 8 a foreground colour.
    RunSql(project.con(), QStringLiteral("UPDATE CABLE SET CURRENT = 30, CURR_CORR_FACTOR = 0.5 WHERE CABLE_SEQ_NO = %1")
                              .arg(n.WAC));
    RunSql(project.con(), QStringLiteral("UPDATE CABLE_SPEC SET CURRENT_RATING = 50, CROSS_SEC_SIZE = 2.5"));
    TfrmCablesOnSegment panel;
    panel.resize(1000, 300);
    panel.show();
    panel.ShowCables(n.AB);
    const TCablesOnSegmentModel &m = panel.Model();
    QCOMPARE(m.CableCount(), 3);
    QCOMPARE(m.rowCount(), 2);
    // Cableway 1 is the higher tray: W-AC and W-CA in lane T2L2; W-AB without type in T1L1.
    QCOMPARE(m.Text(m.index(0, 0)), QStringLiteral("Cableway 1"));
    // Read from the inside out: the first lane under the first cableway. Sibling columns of this
    // index belong to the lane row, not to a cable.
    const QModelIndex lane = m.index(0, 0, m.index(0, 0));
    QCOMPARE(m.Text(lane), QStringLiteral("T2L2"));
    QCOMPARE(m.Text(lane.siblingAtColumn(2)), QStringLiteral("LV"));
    const QModelIndex wac = m.index(0, 0, lane);
    QCOMPARE(m.Cable(wac)->name, QStringLiteral("W-AC"));
    QCOMPARE(m.Text(wac.siblingAtColumn(4)), QStringLiteral("10.00"));
    QCOMPARE(m.Text(wac.siblingAtColumn(9)), QStringLiteral("25.00"));
    QVERIFY(m.data(wac.siblingAtColumn(8), Qt::ForegroundRole).isValid());
    const QModelIndex wab = m.index(0, 0, m.index(0, 0, m.index(1, 0)));
    QCOMPARE(m.Cable(wab)->name, QStringLiteral("W-AB"));
    // W-AC has a value in this column, while W-AB lost its type above, so the cell must be empty
    // text and not a formatted zero.
    QCOMPARE(m.Text(wab.siblingAtColumn(4)), QString());
    if (engine == kSQLiteEngine)
        SaveSizedScreenshot(&panel, QStringLiteral("network-cables-on-connection.png"), QSize(1000, 300));

    // The workbook rows: one per cable in list order, the missing specification left empty.
    TMemDataSet report;
    // The tree is flattened here: the three cables become rows 0 to 2, and the cableway caption
    // moves into column 0 of the cable's own row.
    TCablesOnSegment::FillReport(m.Rows(), report);
    QCOMPARE(report.fieldCount(), 12);
    QCOMPARE(report.rowCount(), 3);
    QCOMPARE(report.data(report.index(0, 0)).toString(), QStringLiteral("Cableway 1"));
    QCOMPARE(report.data(report.index(0, 3)).toString(), QStringLiteral("W-AC"));
    QCOMPARE(report.data(report.index(0, 11)).toDouble(), 25.0);
    QCOMPARE(report.data(report.index(2, 3)).toString(), QStringLiteral("W-AB"));
    QVERIFY(report.data(report.index(2, 6)).isNull());

    // With no cable: "Unroute all" says so.
    TfrmCablesOnSegment empty;
    // A key beyond the network's connection gives an empty list. click() does nothing on a
    // disabled button, so the message also shows that the button stays enabled without cables.
    empty.ShowCables(n.BC + 1000);
    empty.btnUnrouteAll->click();
    QCOMPARE(project.ui().messages.last(), QStringLiteral("Cannot remove cables.\r\nNo Cables exists for segment"));
}

void TestCablesOnSegment::unroute()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TSplitNetwork n = BuildSplitNetwork(project.con());
    const QSqlDatabase con = project.con();
    // Routed status is set first so that the later change to CR is a visible effect of unrouting.
    for (const int cable : {n.WAB, n.WAC, n.WCA})
        QCOMPARE(project.db().Table<TDbCableTable>().UpdateStatus(cable, csROU, false), 0);
    RunSql(con, QStringLiteral("UPDATE CABLE SET ST_REL = 'ADMIN' WHERE CABLE_SEQ_NO = %1").arg(n.WCA));
    TfrmCablesOnSegment panel;
    panel.show();
    panel.ShowCables(n.AB);

    // One released cable among the chosen blocks them all.
    const QString before = NetworkDump(con);
    // W-AB could be unrouted on its own; with W-CA chosen too, its rows must stay as well.
    SelectCables(panel, {QStringLiteral("W-AB"), QStringLiteral("W-CA")});
    panel.btnUnroute->click();
    QVERIFY(project.ui().messages.last().startsWith(
        QStringLiteral("All cables must have an status less then Released! W-CA has status: ")));
    QCOMPARE(NetworkDump(con), before);

    // A failure at the last cable's route rows leaves the first cable routed too.
    RunSql(con, QStringLiteral("UPDATE CABLE SET ST_REL = NULL WHERE CABLE_SEQ_NO = %1").arg(n.WCA));
    // Clearing ST_REL changed a row, so the earlier dump no longer serves for comparison.
    const QString unreleased = NetworkDump(con);
    FailOn(con, QStringLiteral("CABLE_ROUTE"), QStringLiteral("DELETE"));
    // Whatever standard exception the failing statement raises is turned into a TObjectError, so
    // that errorOf receives one kind of error and returns its text.
    QVERIFY(!errorOf([&] {
                 try {
                     TCablesOnSegment::Unroute(project.db(), {n.WAB, n.WAC});
                 } catch (const TObjectError &) {
                     throw;
                 } catch (const std::exception &error) {
                     throw TObjectError(ErrorText(error));
                 }
             }).isEmpty());
    // The forced failure has to go before the panel unroutes for real below.
    StopFailing(con, QStringLiteral("CABLE_ROUTE"));
    QCOMPARE(NetworkDump(con), unreleased);

    SelectCables(panel, {QStringLiteral("W-AB")});
    panel.btnUnroute->click();
    QCOMPARE(project.routeRows(n.WAB), 0);
    QCOMPARE(project.routedLen(n.WAB), 0.0);
    QCOMPARE(project.status(n.WAB), QStringLiteral("CR"));
    // ShowCables is not called again, so the count shows that the panel reloads its list after
    // unrouting.
    QCOMPARE(panel.Model().CableCount(), 2);
    panel.btnUnrouteAll->click();
    QCOMPARE(panel.Model().CableCount(), 0);
    QCOMPARE(project.routeRows(n.WAC) + project.routeRows(n.WCA), 0);
    // W-CA blocked the action while it was released; with ST_REL cleared it is unrouted like the
    // others.
    QCOMPARE(project.status(n.WCA), QStringLiteral("CR"));
}

// An empty expected text means that the move is allowed. Each refusing row departs from the first
// row in one value, so its message can have just one cause.
void TestCablesOnSegment::moveRefusals_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("segregation");
    QTest::addColumn<bool>("released");
    QTest::addColumn<QString>("expected");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        QTest::addRow("%s: any method moves", qPrintable(engine)) << engine << -1 << "LV" << false << QString();
        QTest::addRow("%s: same method moves", qPrintable(engine)) << engine << 1 << "LV" << false << QString();
        QTest::addRow("%s: other method", qPrintable(engine))
            << engine << 2 << "LV" << false << QStringLiteral("Reference installation methods don't match");
        QTest::addRow("%s: other segregation", qPrintable(engine))
            << engine << -1 << "IC" << false << QStringLiteral("Segregation codes don't match");
        QTest::addRow("%s: released", qPrintable(engine))
            << engine << -1 << "LV" << true << QStringLiteral("Released cables cannot be moved.");
    }
}

void TestCablesOnSegment::moveRefusals()
{
    QFETCH(QString, engine);
    QFETCH(int, method);
    QFETCH(QString, segregation);
    QFETCH(bool, released);
    QFETCH(QString, expected);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TSplitNetwork n = BuildSplitNetwork(project.con());
    const QSqlDatabase con = project.con();
    // W-AB can go to the lane in each row and comes first in the list, so a refusal must come from
    // W-AC, and a check that stops at the first cable would miss it.
    SetMethod(con, n.WAB, -1);
    SetMethod(con, n.WAC, method);
    // The second placeholder takes either nothing or a further assignment: a released row becomes
    // SET SEGREGATION_CODE = 'LV', ST_REL = 'ADMIN'.
    RunSql(con, QStringLiteral("UPDATE CABLE SET SEGREGATION_CODE = '%1'%2 WHERE CABLE_SEQ_NO = %3")
                    .arg(segregation, released ? QStringLiteral(", ST_REL = 'ADMIN'") : QString())
                    .arg(n.WAC));
    QCOMPARE(TCablesOnSegment::CheckMove(con, {n.WAB, n.WAC}, n.lanes.at(1), n.AB), expected);
    if (expected.isEmpty())
        return;
    const QString before = NetworkDump(con);
    // Move runs the check itself and throws the same text that CheckMove returns, so a caller that
    // skips CheckMove is still refused.
    QCOMPARE(errorOf([&] { TCablesOnSegment::Move(con, {n.WAB, n.WAC}, n.lanes.at(1), n.AB); }), expected);
    QCOMPARE(NetworkDump(con), before);
}

void TestCablesOnSegment::moveLands()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TSplitNetwork n = BuildSplitNetwork(project.con());
    const QSqlDatabase con = project.con();
    // Method -1 fits any lane, which keeps the method check out of this test.
    for (const int cable : {n.WAB, n.WAC, n.WCA})
        SetMethod(con, cable, -1);
    TfrmCablesOnSegment panel;
    panel.show();
    panel.ShowCables(n.AB);
    // Targets follow the display order, higher tray first, while n.lanes starts with the lower
    // tray. Lane 1 of the network is therefore target 4 here, and lane 0 is target 3.
    const QList<TMoveTarget> targets = TCablesOnSegment::MoveTargets(con, n.AB);
    QCOMPARE(targets.size(), 6);
    QCOMPARE(targets.first().caption, QStringLiteral("Cableway 1  T2L1"));
    QCOMPARE(targets.at(3).caption, QStringLiteral("Cableway 2  T1L1"));

    // W-AC and W-CA go down into the lower tray: no jump to the conduit, 15.0 m.
    SelectCables(panel, {QStringLiteral("W-AC"), QStringLiteral("W-CA")});
    // The key decides the lane and the caption appears in the question, so both must name the same
    // lane.
    panel.MoveTo(n.lanes.at(1), targets.at(4).caption);
    QCOMPARE(project.ui().messages.last(), QStringLiteral("Move 2 cables to Cableway 2  T1L2 ?"));
    QCOMPARE(project.routeRowsInOrder(n.WAC), QStringList({"T1L2:1", "BC1:2"}));
    // W-CA runs the opposite way, so its lane on A-B is second. The move must replace the lane in
    // place and keep the order numbers.
    QCOMPARE(project.routeRowsInOrder(n.WCA), QStringList({"BC1:1", "T1L2:2"}));
    QVERIFY(qAbs(project.routedLen(n.WAC) - 15.0) < 1e-4);
    // Cableway 1 held just these two cables, and a cableway without cables is not listed.
    QCOMPARE(panel.Model().rowCount(), 1);

    // Onto the lane it already uses: the same lane and length again.
    SelectCables(panel, {QStringLiteral("W-AB")});
    panel.MoveTo(n.lanes.at(0), targets.at(3).caption);
    // A single cable is asked about by name, several by their number.
    QCOMPARE(project.ui().messages.last(), QStringLiteral("Move W-AB to segment Cableway 2  T1L1 ?"));
    QCOMPARE(project.routeRowsInOrder(n.WAB), QStringList({"T1L1:1"}));
    QVERIFY(qAbs(project.routedLen(n.WAB) - 10) < 1e-4);

    // Nothing chosen.
    panel.List()->selectionModel()->clear();
    panel.btnMove->click();
    QCOMPARE(project.ui().messages.last(), QStringLiteral("No cables selected"));
}

// Constructed when the program loads, which registers the class. Being static, it can share its
// name with the registrations in other test files.
static TTestRegistration<TestCablesOnSegment> registration;
#include "tst_cablesonsegment.moc"
