// Guards the route-like and manual routing dialogs on the hand-made network, both engines: route
// like offers only routed cables with the same ends and segregation and refuses a route with a
// segment of another installation method; manual routing never offers a node already on the
// path, offers it again after "Remove last", and ends at the to node; both store the route with
// the Routed status in one transaction and hand on the routed length as stored.
#include "RouteLikeDlg.h"
#include "RouteManualDlg.h"
#include "CableRouteStore.h"
#include "RoutingUiFixture.h"
#include "TestClassRegistry.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

namespace {
QStringList Column(const QTableWidget &aGrid, int aColumn)
{
    QStringList texts;
    for (int row = 0; row < aGrid.rowCount(); ++row)
        texts << aGrid.item(row, aColumn)->text();
    return texts;
}

void Choose(TRouteManualDialog &aDialog, const QString &aText)
{
    const QList<QTableWidgetItem *> matches = aDialog.GridChoices->findItems(aText, Qt::MatchExactly);
    QCOMPARE(matches.size(), 1);
    aDialog.GridChoices->selectRow(matches.first()->row());
    QVERIFY(aDialog.BtnAdd->isEnabled());
    aDialog.BtnAdd->click();
}
} // namespace

class TestRouteLikeManual : public QObject
{
    Q_OBJECT
private slots:
    void routeLike_data() { AddEngineRows(); }
    void routeLike();
    void manualRoute_data() { AddEngineRows(); }
    void manualRoute();
};

void TestRouteLikeManual::routeLike()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TNetwork n = BuildNetwork(project.con());
    const auto cable = [&](const char *aName, int aMethod) {
        const int key = AddCable(project.con(), QLatin1String(aName), QStringLiteral("CT10"), QStringLiteral("LV"), n.A, n.C);
        RunSql(project.con(), QStringLiteral("UPDATE CABLE SET INSTALLATION_REFERENCE_METHOD = %1 WHERE CABLE_SEQ_NO = %2")
                                  .arg(aMethod).arg(key));
        return key;
    };
    const int model = cable("W-A", 1);
    TCableRouteStore::StoreRoute(project.db(), model, {n.S3, n.S5}, false);
    // Same ends and segregation, route rows but never signed Routed: not offered.
    const int unsigned_ = cable("W-B", 1);
    TCable_Route::SaveNewRoute(project.con(), unsigned_, {n.S1, n.S5});
    AddCable(project.con(), QStringLiteral("W-IC"), QStringLiteral("CT10"), QStringLiteral("IC"), n.A, n.C);

    // A cable of method 1: the model's conduit lane is of the area method.
    TRouteLikeDialog strict;
    strict.CableSeqNo = cable("W-C", 1);
    strict.SetData();
    strict.show();
    QCOMPARE(strict.windowTitle(), QStringLiteral("Route like"));
    QCOMPARE(Column(*strict.GridCables, 0), QStringList{QStringLiteral("W-A")});
    QCOMPARE(Column(*strict.GridRoute, 1), QStringList({QStringLiteral("S3"), QStringLiteral("S5")}));
    QCOMPARE(strict.SegWarnings, QList<bool>({false, true}));
    QCOMPARE(strict.GridRoute->item(1, 1)->background().color(), QColor(Qt::red));
    QCOMPARE(strict.LabelWarning->text(), QStringLiteral("Incompatible with Reference installation method of the cable"));
    QVERIFY(!strict.BtnRouteLike->isEnabled());
    if (engine == kSQLiteEngine)
        SaveSizedScreenshot(&strict, QStringLiteral("routing-routelike-warning.png"), QSize(700, 420));

    // A cable of any method copies the route; the length handed on is the stored one.
    const int copy = cable("W-D", -1);
    double length = -1;
    WhenModal<TRouteLikeDialog>([](TRouteLikeDialog *aDialog) {
        QVERIFY(aDialog->LabelWarning->text().isEmpty());
        aDialog->BtnRouteLike->click();
    });
    project.ui().messages.clear();
    QVERIFY(ShowRouteLikeDialog(copy, length));
    QCOMPARE(project.ui().messages, QStringList{QStringLiteral("Route cable like W-A ?")});
    QCOMPARE(project.routeRowsInOrder(copy), QStringList({QStringLiteral("S3:1"), QStringLiteral("S5:2")}));
    QCOMPARE(length, project.routedLen(copy));
    QVERIFY(std::abs(length - 15.1) < 1e-6);
    QCOMPARE(project.status(copy), QStringLiteral("ROU"));
    QCOMPARE(HistoryLines(project.history(copy), QStringLiteral("Added"), QStringLiteral("Routed")), 1);

    // Answering No stores nothing; an unknown cable gives the message and no route.
    const int declined = cable("W-E", -1);
    project.ui().confirmAnswer = TMsgAnswer::No;
    WhenModal<TRouteLikeDialog>([](TRouteLikeDialog *aDialog) {
        aDialog->BtnRouteLike->click();
        aDialog->reject();
    });
    QVERIFY(!ShowRouteLikeDialog(declined, length));
    QCOMPARE(project.routeRows(declined), 0);
    project.ui().messages.clear();
    QVERIFY(!ShowRouteLikeDialog(999999, length));
    QCOMPARE(length, 0.0);
    QCOMPARE(project.ui().messages, QStringList{QStringLiteral("The cable has been deleted by another user.")});
}

void TestRouteLikeManual::manualRoute()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TNetwork n = BuildNetwork(project.con());
    const int cable = AddCable(project.con(), QStringLiteral("W-M"), QStringLiteral("CT10"), QStringLiteral("LV"), n.A, n.C);
    RunSql(project.con(), QStringLiteral("UPDATE CABLE SET INSTALLATION_REFERENCE_METHOD = -1"));
    TRouteManualDialog dialog;
    dialog.CableSeqNo = cable;
    QVERIFY(dialog.Init());
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Manual route"));
    QCOMPARE(dialog.EditCurrentNode->text(), QStringLiteral("A"));
    // The instrument lane S4 has another segregation.
    QCOMPARE(Column(*dialog.GridChoices, 0), QStringList({"A-B, S1", "A-B, S2", "A-B, S3"}));
    QCOMPARE(Column(*dialog.GridChoices, 1), QStringList({"B", "B", "B"}));
    QVERIFY(!dialog.BtnRoute->isEnabled());
    QVERIFY(!dialog.BtnRemoveLast->isEnabled());

    Choose(dialog, QStringLiteral("A-B, S1"));
    QCOMPARE(dialog.EditCurrentNode->text(), QStringLiteral("B"));
    // Back to A is never offered: only B-C is left.
    QCOMPARE(Column(*dialog.GridChoices, 0), QStringList{QStringLiteral("B-C, S5")});
    QCOMPARE(dialog.GroupRoute->title(), QStringLiteral("Chosen route. 1 segments. Length = 10 m."));

    dialog.BtnRemoveLast->click();
    QCOMPARE(dialog.EditCurrentNode->text(), QStringLiteral("A"));
    QCOMPARE(dialog.GridChoices->rowCount(), 3);

    Choose(dialog, QStringLiteral("A-B, S3"));
    Choose(dialog, QStringLiteral("B-C, S5"));
    QCOMPARE(dialog.EditCurrentNode->text(), QStringLiteral("C"));
    QCOMPARE(dialog.GridChoices->rowCount(), 0);
    QVERIFY(dialog.BtnRoute->isEnabled());
    QCOMPARE(dialog.LabelGuidance->text(), QStringLiteral("To node has been reached."));
    QCOMPARE(Column(*dialog.GridRoute, 1), QStringList({"B", "C"}));
    QCOMPARE(dialog.GroupRoute->title(), QStringLiteral("Chosen route. 2 segments. Length = 15 m."));
    if (engine == kSQLiteEngine)
        SaveSizedScreenshot(&dialog, QStringLiteral("routing-manual.png"), QSize(900, 520));

    project.ui().messages.clear();
    dialog.BtnRoute->click();
    QCOMPARE(project.ui().messages, QStringList{QStringLiteral("Route cable on selected route?")});
    QVERIFY(dialog.Ok);
    QCOMPARE(project.routeRowsInOrder(cable), QStringList({QStringLiteral("S3:1"), QStringLiteral("S5:2")}));
    // The jump between the cableway ends at B counts: the length handed on is the stored one.
    QCOMPARE(dialog.Len, project.routedLen(cable));
    QVERIFY(std::abs(dialog.Len - 15.1) < 1e-6);
    QCOMPARE(project.status(cable), QStringLiteral("ROU"));

    // A node removed under the dialog is reported and the dialog stays open.
    const int other = AddCable(project.con(), QStringLiteral("W-N"), QStringLiteral("CT10"), QStringLiteral("LV"), n.B, n.D);
    TRouteManualDialog vanishing;
    vanishing.CableSeqNo = other;
    QVERIFY(vanishing.Init());
    vanishing.show();
    RunSql(project.con(), QStringLiteral("UPDATE CABLE SET TO_NODE_SEQ_NO = NULL WHERE CABLE_SEQ_NO = %1").arg(other));
    const int lonely = AddNode(project.con(), QStringLiteral("Z"), 99, 99, 99);
    RunSql(project.con(), QStringLiteral("UPDATE NODE_CONNECTION SET NCO_TO_NODE_SEQ_NO = %1 WHERE NCO_SEQ_NO = %2").arg(lonely).arg(n.BC));
    RunSql(project.con(), QStringLiteral("DELETE FROM NODE WHERE NODE_SEQ_NO = %1").arg(n.C));
    project.ui().messages.clear();
    Choose(vanishing, QStringLiteral("B-C, S5"));
    QVERIFY(vanishing.isVisible());
    QCOMPARE(vanishing.GridRoute->rowCount(), 1);
}

static TTestRegistration<TestRouteLikeManual> registration;
#include "tst_routelikemanual.moc"
