// Guards the cable routing panel: the load texts and overload colours of its rows (the method -1
// lane, the unlimited lane and the cableway without normal load included), the three roads of
// routing started from it on the demonstration project with the host's record taking what was
// stored, unrouting that leaves the status the remaining signatures give, and the refusals for
// released and pre-wired cables and for users without the right to edit.
#include "AccessRights.h"
#include "DbCableTagTable.h"
#include "RouteLikeDlg.h"
#include "RouteLoadModel.h"
#include "RouteManualDlg.h"
#include "RoutingDlg.h"
#include "RoutingUiFixture.h"
#include "TestClassRegistry.h"
#include "uFrmCableRouting.h"
#include "ufrmReport.h"

#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTreeView>
#include <QVBoxLayout>
#include <QtTest>

namespace {
// A plain window hosting the panel with the record of one cable, as the cable page will.
struct THost
{
    // The panel gets its record and callback before ShowRouting fills it. Building a host must not
    // call SetCableRouted, because the tests compare the whole routedCalls list after their first
    // action. Any SQL that prepares the cable has to run before this, since the record is read
    // here.
    THost(TDbObj &aDb, int aCable)
        : cable(aDb.Table<TDbCableTagTable>().GetBySeqNo(aCable))
    {
        panel = new TfrmCableRouting(&window);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(panel);
        window.resize(1100, 260);
        panel->SetCurrentDbCableData(cable.get());
        // The lambda keeps this; the QWidget member rules out copying or moving a THost, so the
        // pointer stays good as long as the host lives.
        panel->SetCableRouted = [this](bool aValue) { routedCalls << aValue; };
        // ShowRouting hands back the overload flags through these references; they are dropped
        // here, and a test that needs them calls ShowRouting again.
        bool area = false;
        bool weight = false;
        panel->ShowRouting(aCable, area, weight);
        window.show();
    }

    QWidget window;
    // Owned by window as its Qt child, so it is deleted with the window and must not be deleted
    // here.
    TfrmCableRouting *panel = nullptr;
    // The host owns the record and the panel works on the raw pointer. The tests read it without
    // reloading, which shows that routing wrote the stored length and status back into it.
    std::unique_ptr<TDbCableTag> cable;
    // One entry for each call, so a test sees the number of calls as well as their values.
    QList<bool> routedCalls;
};

// Builds a row with only the fields that decide load texts and colours, limit before used value in
// both pairs. The casts narrow to the 8-bit fields, so shape and method must stay within -128 to
// 127.
TRouteData Row(int aShape, int aMethod, float aAvailable, float aUsed, float aMaxWeight, float aWeight)
{
    TRouteData row;
    row.CablewayShape = std::int8_t(aShape);
    row.Installation_Ref_Method = std::int8_t(aMethod);
    row.Segment_Available_Area = aAvailable;
    row.Segment_Used_Area = aUsed;
    row.Segment_Available_Weight = aMaxWeight;
    row.Segment_Used_Weight = aWeight;
    return row;
}

// Asks TRouteLoad about every column and joins the numbers of the overloaded ones: a conduit with
// 2500 used of 1963.5 gives "8,9", the area and its percentage. An empty string means nothing is
// red.
QString RedColumns(const TRouteData &aRow)
{
    QStringList columns;
    for (int column = 0; column < rlColumnCount; ++column)
        if (TRouteLoad::CellOverloaded(aRow, column))
            columns << QString::number(column);
    return columns.join(QLatin1Char(','));
}

// Joins the texts from rlWidth to the last column, so an expected string has six parts: width,
// width used, area, area used, weight limit and weight used.
QString LoadTexts(const TRouteData &aRow)
{
    QStringList texts;
    for (int column = rlWidth; column < rlColumnCount; ++column)
        texts << TRouteLoad::CellText(aRow, column);
    return texts.join(QLatin1Char('|'));
}

// Routes through the real dialog opened by the panel's button. The handler has to be registered
// before the click, because the modal dialog holds up click() until it is closed.
void RouteWithDialog(THost &aHost, const QString &aScreenshot)
{
    WhenModal<TRoutingDialog>([aScreenshot](TRoutingDialog *aDialog) {
        aDialog->BtnFindRoute->click();
        if (!aScreenshot.isEmpty())
            SaveSizedScreenshot(aDialog, aScreenshot, QSize(1000, 700));
        aDialog->BtnRouteCable->click();
        // A stored route closes the dialog by itself, but a refused one leaves it open; rejecting
        // it then ends the modal loop, so the test goes on to its own checks instead of hanging.
        if (aDialog->isVisible())
            aDialog->reject();
    });
    aHost.panel->BtnAutoRoute->click();
}
} // namespace

// Qt Test runs each slot once for every row of the _data slot with the same name. The load texts
// need no database; the other three tests build a new fixture in each run, so nothing stored in
// one run reaches the next.
class TestRoutingPanel : public QObject
{
    Q_OBJECT
private slots:
    void loadTextsAndColours_data();
    void loadTextsAndColours();
    void threeRoadsOnTheDemoProject_data() { AddEngineRows(); }
    void threeRoadsOnTheDemoProject();
    void unroutingKeepsOtherStatuses_data() { AddEngineRows(); }
    void unroutingKeepsOtherStatuses();
    void refusals_data() { AddEngineRows(); }
    void refusals();
};

void TestRoutingPanel::loadTextsAndColours_data()
{
    QTest::addColumn<TRouteData>("row");
    QTest::addColumn<bool>("areaOverload");
    QTest::addColumn<bool>("weightOverload");
    QTest::addColumn<QString>("red");
    QTest::addColumn<QString>("texts");   // columns 6 to 11
    // Areas are rounded to whole numbers and weights show three decimals: 1963.5 becomes 1,964,
    // 400 / 1963.5 gives 20.4% and 0.4 / 20 gives 2.0%. The width pair shows "-" because this lane
    // is measured by area.
    QTest::newRow("conduit within limits") << Row(0, 0, 1963.5f, 400, 20, 0.4f) << false << false << ""
                                          << "-|-|1,964|20.4%|20.000|2.0%";
    QTest::newRow("conduit over its area") << Row(0, 0, 1963.5f, 2500, 20, 0.4f) << true << false << "8,9"
                                          << "-|-|1,964|127.3%|20.000|2.0%";
    // The same figures as the row above: the 127.3% is still shown, but method -1 keeps both the
    // flag and the red colour off.
    QTest::newRow("method -1 over its area is not tested") << Row(0, -1, 1963.5f, 2500, 20, 0.4f) << false << false << ""
                                                          << "-|-|1,964|127.3%|20.000|2.0%";
    // Here the limit and the used value are widths, so the load moves to columns 6 and 7: 151 /
    // 150 is 100.7%, just over.
    QTest::newRow("tray one layer over its width") << Row(1, 1, 150, 151, 80, 2) << true << false << "6,7"
                                                  << "150|100.7%|-|-|80.000|2.5%";
    // The same shape as the row above but with method 0, which moves the load to the area columns:
    // 900 / 18000 is 5.0%.
    QTest::newRow("tray with the area method") << Row(1, 0, 18000, 900, 80, 2) << false << false << ""
                                              << "-|-|18,000|5.0%|80.000|2.5%";
    // An area limit of -1 is shown as the infinity sign. No percentage can be formed from it, so
    // that cell is "-" and even 90000 is not an overload.
    QTest::newRow("unlimited lane is never over its area") << Row(4, 0, -1, 90000, 100, 3) << false << false << ""
                                                          << "-|-|\u221E|-|100.000|3.0%";
    // A weight limit of 0 must not be divided by: the percentage is "-", yet any weight above 0,
    // here 0.2, sets the flag and colours both weight columns.
    QTest::newRow("no normal load: any weight is too much") << Row(0, 0, 1963.5f, 100, 0, 0.2f) << false << true << "10,11"
                                                           << "-|-|1,964|5.1%|0.000|-";
    // Width and weight are tested independently: 120 / 80 is 150.0% and 2 / 1.5 is 133.3%, so both
    // pairs turn red.
    QTest::newRow("width lane over width and weight") << Row(3, 2, 80, 120, 1.5f, 2) << true << true << "6,7,10,11"
                                                     << "80|150.0%|-|-|1.500|133.3%";
    // The used area of -9999 stands for no value: the limit is still shown as 1,571, but the
    // percentage is "-" and nothing is compared.
    QTest::newRow("conduit with a one-layer method has no computable fill") << Row(0, 1, 1570.8f, -9999, 20, 0.4f) << false << false << ""
                                                                            << "-|-|1,571|-|20.000|2.0%";
    // With neither limit nor used value, all four width and area cells are empty rather than "-".
    // The weight is still worked out: 1 / 10 is 10.0%.
    QTest::newRow("undefined shape with no limit") << Row(-1, 1, -9999, -9999, 10, 1) << false << false << ""
                                                  << "||||10.000|10.0%";
}

void TestRoutingPanel::loadTextsAndColours()
{
    QFETCH(TRouteData, row);
    QFETCH(bool, areaOverload);
    QFETCH(bool, weightOverload);
    QFETCH(QString, red);
    QFETCH(QString, texts);
    // Both flags start as the opposite of what is expected, so TestLoad must write each of them;
    // one left untouched fails the comparison.
    bool area = !areaOverload;
    bool weight = !weightOverload;
    TRouteLoad::TestLoad({row}, area, weight);
    QCOMPARE(area, areaOverload);
    QCOMPARE(weight, weightOverload);
    QCOMPARE(RedColumns(row), red);
    QCOMPARE(LoadTexts(row), texts);
    TRouteLoadModel model;
    model.setRows({row});
    // The area cell has a font of its own in two cases, the infinity sign of shape 4 and an
    // overloaded area. Searching for the digit 8 is enough, as no other column number up to 11
    // contains it.
    QCOMPARE(model.index(0, rlArea).data(Qt::FontRole).isValid(), row.CablewayShape == 4 || red.contains(QLatin1Char('8')));
}

// The three roads build on each other: the first cable's stored route is what the second copies
// and the third follows by hand, so their order cannot be changed.
void TestRoutingPanel::threeRoadsOnTheDemoProject()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine);
    // Pictures are taken on one engine only, so the second run does not write the same files
    // again.
    const bool shots = engine == kSQLiteEngine;

    // Auto route.
    const int first = project.cableKey(QStringLiteral("W-201"));
    THost autoHost(project.db(), first);
    QVERIFY(autoHost.panel->BtnAutoRoute->isEnabled());
    QVERIFY(!autoHost.panel->BtnRemove->isEnabled());
    RouteWithDialog(autoHost, shots ? QStringLiteral("routing-dialog-demo.png") : QString());
    QCOMPARE(autoHost.routedCalls, QList<bool>{true});
    QVERIFY(autoHost.panel->model().rowCount() > 1);
    QCOMPARE(autoHost.panel->model().rowCount(), project.routeRows(first));
    QCOMPARE(autoHost.cable->ROUTED_LEN, project.routedLen(first));
    QCOMPARE(autoHost.cable->CABLE_STATUS, QStringLiteral("ROU"));
    QVERIFY(autoHost.cable->StatusSet[csROU]);
    QCOMPARE(HistoryLines(project.history(first), QStringLiteral("Added"), QStringLiteral("Routed")), 1);
    QVERIFY(autoHost.panel->BtnRemove->isEnabled());
    QVERIFY(autoHost.panel->BtnOptimize->isEnabled());
    QVERIFY(!autoHost.panel->BtnRouteLike->isEnabled());
    if (shots) {
        SaveSizedScreenshot(&autoHost.window, QStringLiteral("routing-panel-demo.png"), QSize(1250, 330));
    }
    // Entries have the form segment:position. The later cables are compared with this list, so
    // both the segments and their order must match.
    const QStringList firstRoute = project.routeRowsInOrder(first);
    // Outside edit mode a double click on a row jumps to its node connection.
    QStringList jumps;
    autoHost.panel->JumpToNCProc = [&jumps](const QString &aName) { jumps << aName; };
    autoHost.panel->TreeDoubleClick(autoHost.panel->model().index(1, rlSegment));
    QCOMPARE(jumps, QStringList{autoHost.panel->model().rows().at(1).Nco_name});
    // In edit mode the same double click must not jump, so the list stays at the one entry from
    // before.
    autoHost.panel->EditMode = true;
    autoHost.panel->TreeDoubleClick(autoHost.panel->model().index(1, rlSegment));
    QCOMPARE(jumps.size(), 1);
    autoHost.panel->EditMode = false;

    // Route like the first cable: the same rows, its own length as stored.
    const int second = project.cableKey(QStringLiteral("W-202"));
    THost likeHost(project.db(), second);
    WhenModal<TRouteLikeDialog>([shots](TRouteLikeDialog *aDialog) {
        // Only the cable routed above is offered as a pattern.
        QCOMPARE(aDialog->GridCables->rowCount(), 1);
        QVERIFY(aDialog->BtnRouteLike->isEnabled());
        if (shots)
            SaveSizedScreenshot(aDialog, QStringLiteral("routing-routelike-demo.png"), QSize(700, 420));
        aDialog->BtnRouteLike->click();
    });
    likeHost.panel->BtnRouteLike->click();
    QCOMPARE(likeHost.routedCalls, QList<bool>{true});
    QCOMPARE(project.routeRowsInOrder(second), firstRoute);
    QCOMPARE(likeHost.cable->ROUTED_LEN, project.routedLen(second));
    QCOMPARE(project.status(second), QStringLiteral("ROU"));
    QCOMPARE(HistoryLines(project.history(second), QStringLiteral("Added"), QStringLiteral("Routed")), 1);

    // By hand, following the first cable's segments.
    const int third = project.cableKey(QStringLiteral("W-203"));
    THost manualHost(project.db(), third);
    // Cuts the position off each entry, so "S3:1" would leave "S3", the name to look for in the
    // choices.
    QStringList names;
    for (const QString &row : firstRoute)
        names << row.section(QLatin1Char(':'), 0, 0);
    WhenModal<TRouteManualDialog>([names, shots](TRouteManualDialog *aDialog) {
        for (const QString &name : names) {
            // The separator belongs to the search text, so a name cannot match the tail of a
            // longer one. The row is looked up anew for each name, so the test does not rely on
            // rows keeping their place after BtnAdd.
            const QList<QTableWidgetItem *> matches = aDialog->GridChoices->findItems(QStringLiteral(", ") + name, Qt::MatchEndsWith);
            QCOMPARE(matches.size(), 1);
            aDialog->GridChoices->selectRow(matches.first()->row());
            aDialog->BtnAdd->click();
        }
        QVERIFY(aDialog->BtnRoute->isEnabled());
        if (shots)
            SaveSizedScreenshot(aDialog, QStringLiteral("routing-manual-demo.png"), QSize(900, 520));
        aDialog->BtnRoute->click();
    });
    manualHost.panel->BtnRouteManual->click();
    QCOMPARE(manualHost.routedCalls, QList<bool>{true});
    QCOMPARE(project.routeRowsInOrder(third), firstRoute);
    QCOMPARE(manualHost.cable->ROUTED_LEN, project.routedLen(third));
    // Both cables run through the same segments, so copying a route and choosing it by hand must
    // store the same length.
    QCOMPARE(project.routedLen(third), project.routedLen(second));
    QCOMPARE(project.status(third), QStringLiteral("ROU"));

    // The route load report lists the panel's rows under its column names.
    bool reported = false;
    WhenModal<TfrmReport>([&](TfrmReport *aReport) {
        // The checks below sit inside the handler; without this flag a report that never opened
        // would pass unnoticed.
        reported = true;
        QCOMPARE(aReport->windowTitle(), QStringLiteral("Route load"));
        QCOMPARE(aReport->grid->model()->rowCount(), manualHost.panel->model().rowCount());
        QCOMPARE(aReport->grid->model()->headerData(11, Qt::Horizontal).toString(), QStringLiteral("Used Weight [kg/m]"));
        // Each column is as wide as its title and cells need, so all of them are in sight together.
        const QAbstractItemModel *rows = aReport->grid->model();
        const QFontMetrics metrics = aReport->grid->fontMetrics();
        for (int column = 0; column < rows->columnCount(); ++column) {
            // The limit is the larger of the title's size hint and the widest cell text plus 40
            // pixels: a hint of 90 with a text of 70 allows 110.
            int needed = aReport->grid->horizontalHeader()->sectionSizeHint(column);
            for (int row = 0; row < rows->rowCount(); ++row)
                needed = std::max(needed, metrics.horizontalAdvance(rows->index(row, column).data().toString()) + 40);
            QVERIFY2(aReport->grid->columnWidth(column) <= needed, qPrintable(QString::number(column)));
        }
        aReport->close();
    });
    manualHost.panel->CableRouteReport();
    QVERIFY(reported);
}

void TestRoutingPanel::unroutingKeepsOtherStatuses()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TNetwork n = BuildNetwork(project.con());
    // The conduit B-C carries no weight: the route shows it red.
    RunSql(project.con(), QStringLiteral("UPDATE CABLEWAY SET CWY_MAX_WEIGHT_FACTOR = 0 WHERE CWY_SEQ_NO = %1").arg(n.CW3));
    const int cable = AddCable(project.con(), QStringLiteral("W-9"), QStringLiteral("CT10"), QStringLiteral("LV"), n.A, n.C);
    // The statement has no WHERE clause, so it must follow AddCable to reach the new row and come
    // before THost, which reads the record.
    RunSql(project.con(), QStringLiteral("UPDATE CABLE SET INSTALLATION_REFERENCE_METHOD = -1"));
    THost host(project.db(), cable);
    project.ui().messages.clear();
    RouteWithDialog(host, QString());
    QCOMPARE(project.ui().messages, QStringList{QStringLiteral("The route is overloaded.")});
    // Set to the opposite of the expected result, so ShowRouting has to write both flags.
    bool area = true;
    bool weight = false;
    host.panel->ShowRouting(cable, area, weight);
    QVERIFY(!area);
    QVERIFY(weight);
    QVERIFY(host.panel->OverLoaded(cable));
    // Row 1 is the conduit B-C without a weight limit and must be red; row 0, A-B, must have no
    // colour set at all.
    QCOMPARE(host.panel->model().index(1, rlUsedWeight).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(Qt::red));
    QVERIFY(!host.panel->model().index(0, rlUsedWeight).data(Qt::ForegroundRole).isValid());
    if (engine == kSQLiteEngine)
        SaveSizedScreenshot(&host.window, QStringLiteral("routing-panel-overload.png"), QSize(1250, 200));

    // In edit mode the host's statuses and length are redrawn after a change.
    QList<int> statusRedraws;
    int lengthUpdates = 0;
    host.panel->EditMode = true;
    host.panel->ShowCableStatusData = [&statusRedraws](int aSeqNo) { statusRedraws << aSeqNo; };
    host.panel->UpdateParentCableLength = [&lengthUpdates] { ++lengthUpdates; };

    // Suspended while routed: unrouting clears Routed only, the main status stays Suspended.
    QCOMPARE(project.db().Table<TDbCableTagTable>().UpdateStatus(cable, csSUS, false), 0);
    // The status was written past the panel, so the host's record has to be brought in line by
    // hand.
    host.cable->CABLE_STATUS = QStringLiteral("SUS");
    project.ui().messages.clear();
    host.panel->BtnRemove->click();
    QCOMPARE(project.ui().messages, QStringList{QStringLiteral("Remove cable from route ?")});
    QCOMPARE(project.routeRows(cable), 0);
    QCOMPARE(project.routedLen(cable), 0.0);
    QCOMPARE(host.cable->ROUTED_LEN, 0.0);
    QCOMPARE(project.status(cable), QStringLiteral("SUS"));
    QCOMPARE(host.cable->CABLE_STATUS, QStringLiteral("SUS"));
    // The Routed flag and its signature are cleared even though the main status does not change.
    QVERIFY(!host.cable->StatusSet[csROU]);
    QVERIFY(host.cable->StRoutedBy.isEmpty());
    QCOMPARE(HistoryLines(project.history(cable), QStringLiteral("Removed"), QStringLiteral("Routed")), 1);
    QCOMPARE(host.routedCalls, QList<bool>({true, false}));
    QCOMPARE(host.panel->model().rowCount(), 0);
    QVERIFY(host.panel->BtnAutoRoute->isEnabled());
    QCOMPARE(statusRedraws, QList<int>{cable});
    QCOMPARE(lengthUpdates, 1);

    // Without Suspended the cable goes back to Created.
    QCOMPARE(project.db().Table<TDbCableTagTable>().UpdateStatus(cable, csSUS, true), 0);
    RouteWithDialog(host, QString());
    host.panel->BtnRemove->click();
    QCOMPARE(project.status(cable), QStringLiteral("CR"));
    QCOMPARE(host.cable->CABLE_STATUS, QStringLiteral("CR"));

    project.ui().messages.clear();
    // An unrouted cable gets a message instead of a report window, so no modal handler is needed
    // here.
    host.panel->CableRouteReport();
    QCOMPARE(project.ui().messages, QStringList{QStringLiteral("Cable is not routed")});
}

void TestRoutingPanel::refusals()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TNetwork n = BuildNetwork(project.con());
    const int released = AddCable(project.con(), QStringLiteral("W-10"), QStringLiteral("CT10"), QStringLiteral("LV"), n.A, n.C);
    // Route and status flags are written directly, without the dialog, and before the host reads
    // the record.
    TCable_Route::SaveNewRoute(project.con(), released, {n.S1, n.S5});
    RunSql(project.con(), QStringLiteral("UPDATE CABLE SET ST_ROU = 'T', ST_REL = 'T' WHERE CABLE_NAME = 'W-10'"));
    THost releasedHost(project.db(), released);
    // Remove stays enabled for a released cable; the refusal comes from the click, with its
    // reason, and the rows remain.
    QVERIFY(releasedHost.panel->BtnRemove->isEnabled());
    QVERIFY(!releasedHost.panel->BtnOptimize->isEnabled());
    project.ui().messages.clear();
    releasedHost.panel->BtnRemove->click();
    QCOMPARE(project.ui().messages, QStringList{QStringLiteral("Can not remove a released cable from a route")});
    QCOMPARE(project.routeRows(released), 2);

    const int preWired = AddCable(project.con(), QStringLiteral("W-11"), QStringLiteral("CT10"), QStringLiteral("LV"), n.A, n.C);
    RunSql(project.con(), QStringLiteral("UPDATE CABLE SET ST_PW = 'T' WHERE CABLE_NAME = 'W-11'"));
    THost preWiredHost(project.db(), preWired);
    project.ui().messages.clear();
    // No modal handler is registered, so each road must refuse before it opens its dialog; three
    // clicks give the same message three times.
    for (QPushButton *button : {preWiredHost.panel->BtnAutoRoute, preWiredHost.panel->BtnRouteLike, preWiredHost.panel->BtnRouteManual})
        button->click();
    QCOMPARE(project.ui().messages, QStringList(3, QStringLiteral("Can not route a pre-wired cable")));
    QCOMPARE(project.routeRows(preWired), 0);

    // A changed installation method must be saved first; Cancel stops with the reason.
    const int changed = AddCable(project.con(), QStringLiteral("W-12"), QStringLiteral("CT10"), QStringLiteral("LV"), n.A, n.C);
    RunSql(project.con(), QStringLiteral("UPDATE CABLE SET INSTALLATION_REFERENCE_METHOD = -1"));
    THost changedHost(project.db(), changed);
    int saves = 0;
    // Plays a host with an unsaved installation method: it reports a change every time and counts
    // how often the panel asks for it to be saved.
    changedHost.panel->CableIRMChanged = [] { return true; };
    changedHost.panel->SaveCableIRM = [&saves] { ++saves; };
    project.ui().confirmAnswer = TMsgAnswer::No;
    project.ui().messages.clear();
    changedHost.panel->BtnAutoRoute->click();
    // Only the last message is compared, because the question answered with No is recorded before
    // it.
    QCOMPARE(project.ui().messages.last(),
             QStringLiteral("Cannot continue\nCancel changes and try to route again\nor save the Reference Installtion Method"));
    QCOMPARE(saves, 0);
    // With Yes the method is saved once and routing goes on to store both segments.
    project.ui().confirmAnswer = TMsgAnswer::Yes;
    RouteWithDialog(changedHost, QString());
    QCOMPARE(saves, 1);
    QCOMPARE(project.routeRows(changed), 2);

    // A user without the right to edit sees all five buttons disabled and cannot route.
    std::unique_ptr<TDbUser> admin = std::move(project.fixture.state->User);
    project.fixture.state->User = std::make_unique<TDbUser>();
    project.fixture.state->User->SetDbUserData(QStringLiteral("VIEWER"), QString(), QString());
    // Confirms the precondition: if the new user could edit, the disabled buttons below would
    // prove nothing.
    QVERIFY(!HasNormalAccess());
    const int viewed = AddCable(project.con(), QStringLiteral("W-13"), QStringLiteral("CT10"), QStringLiteral("LV"), n.A, n.C);
    THost viewer(project.db(), viewed);
    for (QPushButton *button : {viewer.panel->BtnRemove, viewer.panel->BtnAutoRoute, viewer.panel->BtnRouteManual,
                                viewer.panel->BtnRouteLike, viewer.panel->BtnOptimize})
        QVERIFY(!button->isEnabled());
    // Calls the handler directly, since click() does nothing on a disabled button; the handler
    // itself must refuse as well.
    viewer.panel->AutoRouteClick();
    QCOMPARE(project.routeRows(viewed), 0);
    project.fixture.state->User = std::move(admin);
}

// Being static, the name is local to this source file, so other test files can use the same name
// for their own registration.
static TTestRegistration<TestRoutingPanel> registration;
#include "tst_routingpanel.moc"
