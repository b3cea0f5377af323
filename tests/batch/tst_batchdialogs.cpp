// Guards the batch dialog's Action menu and the batch route window on both engines: the working
// entries follow the rights each time the menu opens, "Route..." routes exactly the ticked
// cables and shows one result row per cable, "like" lists the routed cables between the common
// nodes, and a user who lost his rights before the write changes nothing.
#include "BatchFixture.h"
#include "CableBatchActionMenu.h"
#include "CableBatchActions.h"
#include "CableBatchDlg.h"
#include "CableBatchModel.h"
#include "CableBatchRouteDlg.h"
#include "CableRouteStore.h"
#include "CableStatus.h"
#include "DbCableTable.h"
#include "GlobalData.h"
#include "TableResultDlg.h"
#include "TestClassRegistry.h"

#include "DbCableTagTable.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeView>
#include <QtTest>

namespace {
// Five cables from A to C, all of any method; the batch dialog lists them all ticked.
TNetwork AddFiveCables(TRoutingUiFixture &aProject)
{
    const TNetwork n = BuildNetwork(aProject.con());
    for (int i = 1; i <= 5; ++i)
        AddCable(aProject.con(), QStringLiteral("R-%1").arg(i), QStringLiteral("CT10"), QStringLiteral("LV"), n.A, n.C);
    // This reaches the rows present now. A cable that a test adds afterwards keeps the method
    // AddCable gave it.
    RunSql(aProject.con(), QStringLiteral("UPDATE CABLE SET INSTALLATION_REFERENCE_METHOD = -1"));
    return n;
}

} // namespace

// The windows under test are modal, so the call that opens one does not return until it closes. A
// WhenModal handler therefore has to be set before that call, and it must close its window or the
// test would hang.
class TestBatchDialogs : public QObject
{
    Q_OBJECT
private slots:
    void routeTheTickedCables_data() { AddEngineRows(); }
    void routeTheTickedCables();
    void routeLikeListsCandidates_data() { AddEngineRows(); }
    void routeLikeListsCandidates();
    void deleteListsReleasedAndDeletesTheRest_data() { AddEngineRows(); }
    void deleteListsReleasedAndDeletesTheRest();
    void rightsAskedAgainAtTheWrite_data() { AddEngineRows(); }
    void rightsAskedAgainAtTheWrite();
};

void TestBatchDialogs::routeTheTickedCables()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    AddFiveCables(project);
    auto dialog = SearchedDialog();
    QCOMPARE(dialog->Results()->rowCount(), 5);
    // Row 1 is R-2. Unticking goes through the model's check state role, the way a click in the
    // view does.
    dialog->Results()->setData(dialog->Results()->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
    QVERIFY(dialog->btnAction->isEnabled());
    // The menu is not opened on screen here, so the test asks for the update of its entries
    // itself.
    dialog->ActionMenu->UpdateEnabled();
    QVERIFY(dialog->ActionMenu->Entry(QStringLiteral("Route..."))->isEnabled());
    QVERIFY(dialog->ActionMenu->Entry(QStringLiteral("Cable list report..."))->isEnabled());

    // The inner handler fills this by reference. It is read after trigger() has returned, when
    // both windows are closed.
    QStringList shown;
    WhenModal<TCableBatchRouteDialog>([&](TCableBatchRouteDialog *aRoute) {
        QCOMPARE(aRoute->windowTitle(), QStringLiteral("Cable batch route"));
        // Shortest is the choice the window opens with, and the panel for routing like another
        // cable stays hidden until that choice is made.
        QVERIFY(aRoute->RbShortest->isChecked() && !aRoute->PanelLike->isVisible());
        // One engine is enough for the picture; both would write the same file name.
        if (engine == kSQLiteEngine)
            SaveScreenshot(aRoute, QStringLiteral("batch-route-shortest.png"));
        // The result window opens while the click on BtnRoute is still running, so its handler is
        // set inside the outer one and before that click.
        WhenModal<TTableResultDialog>([&](TTableResultDialog *aResult) {
            // The rows are copied out before the close button ends the window.
            shown = ResultTableRows(*aResult);
            QCOMPARE(aResult->windowTitle(), QStringLiteral("Batch route result"));
            QCOMPARE(aResult->ListView1->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Result"));
            if (engine == kSQLiteEngine)
                SaveSizedScreenshot(aResult, QStringLiteral("batch-route-result.png"), QSize(700, 300));
            aResult->CloseBtn->click();
        });
        aRoute->BtnRoute->click();
    });
    dialog->ActionMenu->Entry(QStringLiteral("Route..."))->trigger();
    // Four rows for five listed cables: the unticked R-2 has no row, and the status check below
    // confirms that it was not routed.
    QCOMPARE(shown, QStringList({QStringLiteral("R-1: Routed."), QStringLiteral("R-3: Routed."), QStringLiteral("R-4: Routed."),
                                 QStringLiteral("R-5: Routed.")}));
    QCOMPARE(project.status(project.cableKey(QStringLiteral("R-2"))), QStringLiteral("CR"));
    QCOMPARE(project.status(project.cableKey(QStringLiteral("R-5"))), QStringLiteral("ROU"));
    // Refreshed: the list is empty until the next search.
    QCOMPARE(dialog->lblCount->text(), QStringLiteral("Count : 0"));
}

void TestBatchDialogs::routeLikeListsCandidates()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TNetwork n = AddFiveCables(project);
    // R-5 becomes the one routed cable between A and C, which is why the candidate list later
    // holds exactly one entry.
    TCableRouteStore::StoreRoute(project.db(), project.cableKey(QStringLiteral("R-5")), {n.S3, n.S5}, false);
    // This cable shares the to-node C with the others but starts at B.
    const int other = AddCable(project.con(), QStringLiteral("R-other"), QStringLiteral("CT10"), QStringLiteral("LV"), n.B, n.C);
    TDbObj &db = project.db();
    // This vector owns the cable objects, and the dialogs get plain pointers to them. It is
    // declared before both dialogs, so it is destroyed after them. Adding to it later moves the
    // unique_ptrs but not the objects, so the earlier pointers stay valid.
    std::vector<std::unique_ptr<TDbCableTag>> owned;
    std::vector<TDbCableTag *> cables;
    for (const QString &name : {QStringLiteral("R-1"), QStringLiteral("R-2")}) {
        owned.push_back(db.Table<TDbCableTagTable>().GetBySeqNo(project.cableKey(name)));
        cables.push_back(owned.back().get());
    }
    TCableBatchRouteDialog route;
    route.SetCables(cables);
    // Opened with show(), which returns at once, so the test can set the fields and call
    // RouteClick() itself.
    route.show();
    route.RbLike->setChecked(true);
    QVERIFY(route.PanelLike->isVisible());
    QCOMPARE(route.EditFromNode->text(), QStringLiteral("A"));
    QCOMPARE(route.EditToNode->text(), QStringLiteral("C"));
    QCOMPARE(route.ListCandidates->count(), 1);
    // With nothing selected RouteClick() returns false and leaves a message. takeLast() also
    // removes that message, so the next check sees a fresh one.
    QVERIFY(!route.RouteClick());
    QCOMPARE(project.ui().messages.takeLast(), QStringLiteral("Select a cable to route like"));
    route.ListCandidates->setCurrentRow(0);
    // The two segments are S3 and S5 from the route stored for R-5.
    QCOMPARE(route.ListRouteSegments->count(), 2);
    if (engine == kSQLiteEngine)
        SaveScreenshot(&route, QStringLiteral("batch-route-like.png"));
    // A successful RouteClick() opens the result window and waits for it, so the handler that
    // closes it is set first.
    WhenModal<TTableResultDialog>([](TTableResultDialog *aResult) { aResult->CloseBtn->click(); });
    QVERIFY(route.RouteClick());
    QCOMPARE(ResultLines(route.Results()), QStringList({QStringLiteral("R-1: Routed."), QStringLiteral("R-2: Routed.")}));
    // R-2 now has two route rows, as many as the cable it was routed like.
    QCOMPARE(project.routeRows(project.cableKey(QStringLiteral("R-2"))), 2);

    // Cables of other end nodes: no candidates, and Route says so.
    owned.push_back(db.Table<TDbCableTagTable>().GetBySeqNo(other));
    TCableBatchRouteDialog mixed;
    // R-1 runs from A to C and R-other from B to C. One differing end is enough to refuse the
    // pair.
    mixed.SetCables({cables.front(), owned.back().get()});
    // The message about the end nodes comes from switching to this choice, before Route is
    // pressed.
    mixed.RbLike->setChecked(true);
    QCOMPARE(project.ui().messages.takeLast(), QStringLiteral("All cables must have the same from-nodes and the same to-nodes"));
    QVERIFY(!mixed.RouteClick());
    QCOMPARE(project.ui().messages.takeLast(), QStringLiteral("There are no cables to route like"));
}

void TestBatchDialogs::deleteListsReleasedAndDeletesTheRest()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TNetwork n = AddFiveCables(project);
    const int released = project.cableKey(QStringLiteral("R-2"));
    TCableRouteStore::StoreRoute(project.db(), released, {n.S3, n.S5}, false);
    // The route has to be stored first, because Released is refused for a cable that is not
    // Routed.
    project.db().Table<TDbCableTable>().UpdateStatus(released, csREL, false);
    auto dialog = SearchedDialog();
    QString caption;
    QStringList refused;
    WhenModal<TTableResultDialog>([&](TTableResultDialog *aResult) {
        caption = aResult->windowTitle();
        refused = ResultTableRows(*aResult);
        aResult->CloseBtn->click();
    });
    // The list is compared as a whole below, so messages from the setup must not be in it.
    project.ui().messages.clear();
    dialog->ActionMenu->Entry(QStringLiteral("Delete..."))->trigger();
    QCOMPARE(caption, QStringLiteral("Cable batch delete. Some cables can not be deleted. 1 of 5"));
    QCOMPARE(refused, QStringList{QStringLiteral("R-2: Cable status must be less then Released. This cable has Released")});
    // The question and the closing message land in the same list, in the order they appeared. Of
    // five cables one is refused, so four are deleted and one row is left in the table.
    QCOMPARE(project.ui().messages, QStringList({QStringLiteral("Delete rest of the cables? "), QStringLiteral("4 cables deleted.")}));
    QCOMPARE(IntOf(project.con(), QStringLiteral("SELECT count(*) FROM CABLE")), 1);
}

void TestBatchDialogs::rightsAskedAgainAtTheWrite()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    AddFiveCables(project);
    // The search runs while the user still has his rights, so the list is filled before they are
    // taken away.
    auto dialog = SearchedDialog();
    // The rights went while the window was open: the menu and the write both refuse.
    GlobalData->User.reset();
    dialog->ActionMenu->UpdateEnabled();
    QVERIFY(!dialog->ActionMenu->Entry(QStringLiteral("Delete..."))->isEnabled());
    // Calling the action directly goes past the disabled menu entry and shows that the action asks
    // for the right itself. Each refused cable gets its own result line.
    const auto results = TCableBatchActions::Delete(project.db(), BatchOf(project, {QStringLiteral("R-1"), QStringLiteral("R-2")}));
    QCOMPARE(ResultLines(results).at(0), QStringLiteral("R-1: Not deleted. You have no right to change cables."));
    QCOMPARE(CountDone(results), 0);
    // The key can still be found, so the row of R-1 was not deleted.
    QVERIFY(project.cableKey(QStringLiteral("R-1")) > 0);
}

static TTestRegistration<TestBatchDialogs> registration;
#include "tst_batchdialogs.moc"
