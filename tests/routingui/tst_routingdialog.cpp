// Guards the routing dialog on both engines: the shortest route and a chosen one of all routes
// are stored with the lane optimisation, the Routed status with its history line and the
// routed length in one transaction (a failing status write leaves no route rows), and the
// dialog hands on the length as stored; all routes are listed by length with the first found
// first among equals; a search that explodes shows progress, can be cancelled and says why it
// stopped; bad input gets a clear message and leaves the dialog usable.
#include "Cable_Via.h"
#include "RoutingDlg.h"
#include "RoutingUiFixture.h"
#include "TestClassRegistry.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QtTest>

namespace {
std::unique_ptr<TRoutingDialog> OpenDialog(int aCable)
{
    auto dialog = std::make_unique<TRoutingDialog>();
    dialog->TagSeqNo = aCable;
    dialog->SetText();
    dialog->SetData();
    dialog->show();
    return dialog;
}

QStringList ListedRoutes(const TRoutingDialog &aDialog)
{
    QStringList items;
    for (int row = 0; row < aDialog.ListRoutes->count(); ++row)
        items << aDialog.ListRoutes->item(row)->text();
    return items;
}

void AllPaths(TRoutingDialog &aDialog, const QString &aLength, const QString &aSegments)
{
    aDialog.RbAllPaths->setChecked(true);
    aDialog.EditLength->setText(aLength);
    aDialog.EditSegments->setText(aSegments);
}
} // namespace

class TestRoutingDialog : public QObject
{
    Q_OBJECT
private slots:
    void shortestRouteStoredInOneTransaction_data() { AddEngineRows(); }
    void shortestRouteStoredInOneTransaction();
    void demoCableRouted_data() { AddEngineRows(); }
    void demoCableRouted();
    void failingStatusWriteLeavesNoRoute_data() { AddEngineRows(); }
    void failingStatusWriteLeavesNoRoute();
    void allRoutesByLength_data() { AddEngineRows(); }
    void allRoutesByLength();
    void denseNetworkLimitAndCancel_data() { AddEngineRows(); }
    void denseNetworkLimitAndCancel();
    void badInput_data() { AddEngineRows(); }
    void badInput();
};

void TestRoutingDialog::shortestRouteStoredInOneTransaction()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TNetwork n = BuildNetwork(project.con());
    const int cable = AddCable(project.con(), QStringLiteral("W-1"), QStringLiteral("CT10"), QStringLiteral("LV"), n.A, n.C);
    RunSql(project.con(), QStringLiteral("UPDATE CABLE SET INSTALLATION_REFERENCE_METHOD = -1"));
    auto dialog = OpenDialog(cable);
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Cable routing"));
    QCOMPARE(dialog->EditFromNode->text(), QStringLiteral("A"));
    QCOMPARE(dialog->LabelCableSize->toolTip().section(QStringLiteral("\r\n"), 1, 1), QStringLiteral("Overall diam(mm): 10"));
    QVERIFY(dialog->BtnRouteCable->isEnabled());
    QVERIFY(!dialog->EditLength->isEnabled());

    dialog->BtnFindRoute->click();
    QCOMPARE(ListedRoutes(*dialog), QStringList{QStringLiteral("15 m  -  2 segments")});
    QCOMPARE(dialog->LabelRouteCount->text(), QStringLiteral("1"));
    QCOMPARE(dialog->GridDetails->rowCount(), 2);
    QCOMPARE(dialog->GridDetails->item(0, 0)->text(), QStringLiteral("A-B"));
    QCOMPARE(dialog->GridDetails->item(0, 3)->text(), QStringLiteral("3"));    // three LV lanes combined
    QCOMPARE(dialog->GridDetails->item(1, 8)->text(), QStringLiteral("Area"));
    QCOMPARE(dialog->GridDetails->horizontalHeaderItem(8)->text(), QStringLiteral("Reference installation method"));
    // No title is cut ("ode connectio").
    for (int column = 0; column < dialog->GridDetails->columnCount(); ++column)
        QVERIFY2(dialog->GridDetails->columnWidth(column) >= dialog->GridDetails->horizontalHeader()->sectionSizeHint(column),
                 qPrintable(dialog->GridDetails->horizontalHeaderItem(column)->text()));
    if (engine == kSQLiteEngine)
        SaveSizedScreenshot(dialog.get(), QStringLiteral("routing-dialog-shortest.png"), QSize(1000, 700));

    dialog->BtnRouteCable->click();
    QVERIFY(dialog->Ok);
    QVERIFY(!dialog->isVisible());
    // The optimiser moved A-B into the higher cableway: the stored length holds the 0.1 m jump
    // between its end and the conduit at B, and the dialog hands on that, not the 15 m found.
    QCOMPARE(project.routeRowsInOrder(cable), QStringList({QStringLiteral("S3:1"), QStringLiteral("S5:2")}));
    QVERIFY(std::abs(project.routedLen(cable) - 15.1) < 1e-6);
    QCOMPARE(dialog->CObj->ROUTED_LEN, project.routedLen(cable));
    QCOMPARE(project.status(cable), QStringLiteral("ROU"));
    QCOMPARE(dialog->CObj->CABLE_STATUS, QStringLiteral("ROU"));
    QCOMPARE(HistoryLines(project.history(cable), QStringLiteral("Added"), QStringLiteral("Routed")), 1);
    QVERIFY(project.ui().messages.isEmpty());

    // Opened again for the routed cable: "Route cable" stays disabled.
    auto again = OpenDialog(cable);
    QVERIFY(!again->BtnRouteCable->isEnabled());
}

void TestRoutingDialog::demoCableRouted()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine);
    const int cable = project.cableKey(QStringLiteral("W-201"));
    QCOMPARE(project.status(cable), QStringLiteral("CR"));
    auto dialog = OpenDialog(cable);
    dialog->BtnFindRoute->click();
    QCOMPARE(dialog->ListRoutes->count(), 1);
    const int segments = dialog->GridDetails->rowCount();
    QVERIFY(segments > 1);
    dialog->BtnRouteCable->click();
    QVERIFY(dialog->Ok);
    const QStringList rows = project.routeRowsInOrder(cable);
    QCOMPARE(rows.size(), segments);
    for (int i = 0; i < rows.size(); ++i)
        QCOMPARE(rows.at(i).section(QLatin1Char(':'), 1), QString::number(i + 1));
    QVERIFY(project.routedLen(cable) > 0);
    QCOMPARE(dialog->CObj->ROUTED_LEN, project.routedLen(cable));
    QCOMPARE(project.status(cable), QStringLiteral("ROU"));
    QCOMPARE(HistoryLines(project.history(cable), QStringLiteral("Added"), QStringLiteral("Routed")), 1);
}

void TestRoutingDialog::failingStatusWriteLeavesNoRoute()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TNetwork n = BuildNetwork(project.con());
    const int cable = AddCable(project.con(), QStringLiteral("W-2"), QStringLiteral("CT10"), QStringLiteral("LV"), n.A, n.C);
    RunSql(project.con(), QStringLiteral("UPDATE CABLE SET INSTALLATION_REFERENCE_METHOD = -1"));
    auto dialog = OpenDialog(cable);
    dialog->BtnFindRoute->click();
    FailOn(project.con(), QStringLiteral("CABLE"), QStringLiteral("UPDATE OF ST_ROU"));
    dialog->BtnRouteCable->click();
    StopFailing(project.con(), QStringLiteral("CABLE"));
    // The gateway reports the refused statement, then the dialog says what failed.
    QCOMPARE(project.ui().messages.last(), QStringLiteral("The status of the cable could not be stored."));
    QVERIFY(!dialog->Ok);
    QVERIFY(dialog->isVisible());
    QCOMPARE(project.routeRows(cable), 0);
    QCOMPARE(project.routedLen(cable), 0.0);
    QCOMPARE(project.status(cable), QStringLiteral("CR"));
    QVERIFY(project.history(cable).isEmpty());

    // The window stays usable: the next try stores the route.
    QVERIFY(dialog->BtnRouteCable->isEnabled());
    dialog->BtnRouteCable->click();
    QVERIFY(dialog->Ok);
    QCOMPARE(project.routeRows(cable), 2);
}

void TestRoutingDialog::allRoutesByLength()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    BuildNetwork(project.con());
    const TThreeRoutes t = AddThreeRoutes(project.con());
    const int cable = AddCable(project.con(), QStringLiteral("W-3"), QStringLiteral("CT10"), QStringLiteral("LV"), t.S, t.T);
    auto dialog = OpenDialog(cable);
    AllPaths(*dialog, QStringLiteral("200"), QStringLiteral("25"));
    QCOMPARE(dialog->BtnFindRoute->text(), QStringLiteral("Find Routes"));
    dialog->BtnFindRoute->click();
    QCOMPARE(ListedRoutes(*dialog), QStringList({QStringLiteral("98 m  -  2 segments"), QStringLiteral("105.5 m  -  2 segments"),
                                                 QStringLiteral("105.5 m  -  2 segments")}));
    QVERIFY(dialog->LabelSearchEnd->text().isEmpty());
    // Of the two 105.5 m routes the one found first is listed first.
    const std::vector<TRoute> &found = dialog->Finder()->FinalRouteList;
    QString firstFound;
    for (const TRoute &route : found)
        if (std::abs(route.GetLen() - 105.5) < 1e-6 && firstFound.isEmpty())
            firstFound = route.front()->Segment_Name;
    dialog->ListRoutes->setCurrentRow(1);
    QCOMPARE(dialog->GridDetails->item(0, 0)->text() + QStringLiteral("/1"), firstFound);
    if (engine == kSQLiteEngine)
        SaveSizedScreenshot(dialog.get(), QStringLiteral("routing-dialog-allroutes.png"), QSize(1000, 700));

    // A too short length limit finds the 98 m route only; the chosen route is the one stored.
    AllPaths(*dialog, QStringLiteral("100"), QStringLiteral("25"));
    dialog->BtnFindRoute->click();
    QCOMPARE(ListedRoutes(*dialog), QStringList{QStringLiteral("98 m  -  2 segments")});

    // Via a node no route passes: none of the three is listed.
    TCable_Via_Utils::SaveViaNodes(project.con(), cable, {t.U});
    auto via = OpenDialog(cable);
    AllPaths(*via, QStringLiteral("200"), QStringLiteral("25"));
    project.ui().messages.clear();
    via->BtnFindRoute->click();
    QCOMPARE(via->LabelRouteCount->text(), QStringLiteral("0 (3)"));
    QCOMPARE(project.ui().messages, QStringList{QStringLiteral("No routes found with current search criteria")});

    // "Segments:" left empty asks for an unlimited search; No keeps what was listed.
    dialog->ListRoutes->setCurrentRow(0);
    AllPaths(*dialog, QStringLiteral("200"), QString());
    project.ui().messages.clear();
    project.ui().confirmAnswer = TMsgAnswer::No;
    dialog->BtnFindRoute->click();
    QCOMPARE(project.ui().messages,
             QStringList{QStringLiteral("You have chosen an unlimted search, are you sure you want to proceed?")});
    QCOMPARE(ListedRoutes(*dialog), QStringList{QStringLiteral("98 m  -  2 segments")});
    project.ui().confirmAnswer = TMsgAnswer::Yes;
    dialog->BtnRouteCable->click();
    QVERIFY(dialog->Ok);
    QCOMPARE(project.routeRowsInOrder(cable), QStringList({QStringLiteral("S-Q/1:1"), QStringLiteral("Q-T/1:2")}));
    QCOMPARE(project.routedLen(cable), 98.0);
}

void TestRoutingDialog::denseNetworkLimitAndCancel()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    AddCodeRows(project.con());
    const QList<int> grid = AddGrid(project.con(), 6);
    const int cable = AddCable(project.con(), QStringLiteral("W-4"), QStringLiteral("CT10"), QStringLiteral("LV"), grid.first(),
                               grid.last());

    // Stopped by the route limit: said beside the routes kept.
    auto limited = OpenDialog(cable);
    limited->RouteLimit = 40;
    AllPaths(*limited, QStringLiteral("0"), QStringLiteral("0"));
    limited->BtnFindRoute->click();
    QCOMPARE(limited->ListRoutes->count(), 40);
    QCOMPARE(limited->LabelRouteCount->text(), QStringLiteral("40"));
    QCOMPARE(limited->LabelSearchEnd->text(), QStringLiteral("Search stopped after 40 routes: more routes may exist"));
    double previous = 10;   // no route between the corners is shorter than 10 m
    for (int row = 0; row < limited->ListRoutes->count(); ++row) {
        const double length = limited->ListRoutes->item(row)->text().section(QLatin1Char(' '), 0, 0).toDouble();
        QVERIFY(length >= previous);
        previous = length;
    }

    // Without a limit the search runs on with a progress window until it is cancelled.
    auto cancelled = OpenDialog(cable);
    cancelled->RouteLimit = 0;
    AllPaths(*cancelled, QStringLiteral("0"), QStringLiteral("0"));
    bool progressShown = false;
    WhenModal<QProgressDialog>([&](QProgressDialog *aProgress) {
        progressShown = true;
        QTest::qWait(50);
        if (engine == kSQLiteEngine)
            SaveSizedScreenshot(aProgress, QStringLiteral("routing-dialog-progress.png"), QSize(420, 120));
        aProgress->cancel();
    });
    cancelled->BtnFindRoute->click();
    QVERIFY(progressShown);
    QCOMPARE(cancelled->Finder()->SearchEnd, TRouteSearchEnd::Cancelled);
    QCOMPARE(cancelled->LabelSearchEnd->text(), QStringLiteral("Search cancelled: only the routes found until then are listed"));
    const int listed = cancelled->ListRoutes->count();
    QVERIFY(listed > 0);
    QCOMPARE(cancelled->LabelRouteCount->text(), QString::number(listed));
    QVERIFY(!QApplication::activeModalWidget());
    if (engine == kSQLiteEngine)
        SaveSizedScreenshot(cancelled.get(), QStringLiteral("routing-dialog-cancelled.png"), QSize(1000, 700));
}

void TestRoutingDialog::badInput()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TNetwork n = BuildNetwork(project.con());
    // A cable without a to node.
    const int loose = AddCable(project.con(), QStringLiteral("W-5"), QStringLiteral("CT10"), QStringLiteral("LV"), n.A, 0);
    auto dialog = OpenDialog(loose);
    dialog->BtnFindRoute->click();
    QCOMPARE(project.ui().messages, QStringList{QStringLiteral("From or To node does not exists")});
    QCOMPARE(dialog->ListRoutes->count(), 0);

    // An unknown cable.
    project.ui().messages.clear();
    auto unknown = OpenDialog(999999);
    QCOMPARE(project.ui().messages, QStringList{QStringLiteral("The cable has been deleted by another user.")});
    QVERIFY(!unknown->CObj);

    // A limit that no whole number holds.
    const int cable = AddCable(project.con(), QStringLiteral("W-6"), QStringLiteral("CT10"), QStringLiteral("LV"), n.A, n.C);
    RunSql(project.con(), QStringLiteral("UPDATE CABLE SET INSTALLATION_REFERENCE_METHOD = -1"));
    auto routed = OpenDialog(cable);
    routed->BtnFindRoute->click();
    AllPaths(*routed, QStringLiteral("123456789012"), QStringLiteral("25"));
    project.ui().messages.clear();
    routed->BtnFindRoute->click();
    QCOMPARE(project.ui().messages.size(), 1);
    QVERIFY(project.ui().messages.first().startsWith(QStringLiteral("Length \"123456789012\" is not a whole number")));
    QCOMPARE(routed->ListRoutes->count(), 1);

    // Routed by another session meanwhile: refused, no second set of rows.
    TCable_Route::SaveNewRoute(project.con(), cable, {n.S2, n.S5});
    project.ui().messages.clear();
    routed->BtnRouteCable->click();
    QCOMPARE(project.ui().messages, QStringList{QStringLiteral("Cable already routed")});
    QVERIFY(!routed->Ok);
    QVERIFY(!routed->BtnRouteCable->isEnabled());
    QCOMPARE(project.routeRowsInOrder(cable), QStringList({QStringLiteral("S2:1"), QStringLiteral("S5:2")}));

    // A segment of the found route deleted meanwhile: refused, nothing written, still usable.
    const int other = AddCable(project.con(), QStringLiteral("W-7"), QStringLiteral("CT10"), QStringLiteral("LV"), n.B, n.C);
    RunSql(project.con(), QStringLiteral("UPDATE CABLE SET INSTALLATION_REFERENCE_METHOD = -1"));
    auto gone = OpenDialog(other);
    gone->BtnFindRoute->click();
    RunSql(project.con(), QStringLiteral("DELETE FROM CABLE_ROUTE WHERE SEGMENT_SEQ_NO = %1").arg(n.S5));
    RunSql(project.con(), QStringLiteral("DELETE FROM SEGMENT WHERE SEGMENT_SEQ_NO = %1").arg(n.S5));
    project.ui().messages.clear();
    gone->BtnRouteCable->click();
    QCOMPARE(project.ui().messages.size(), 1);
    QVERIFY(!gone->Ok);
    QCOMPARE(project.routeRows(other), 0);
    QCOMPARE(project.status(other), QStringLiteral("CR"));
    QVERIFY(gone->BtnRouteCable->isEnabled());
    QVERIFY(project.ui().messages.first().contains(QStringLiteral("no longer exists")));
}

static TTestRegistration<TestRoutingDialog> registration;
#include "tst_routingdialog.moc"
