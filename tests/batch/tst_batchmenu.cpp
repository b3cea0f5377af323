// Guards the batch dialog's output and set-based entries on both engines, driven from its Action
// menu as a person would: the batch print asks for the folder, signs on Yes and lists the cables
// it did not handle; the pulled-card template holds the highlighted cables in list order; the
// drums, via-node and installation-method entries refuse or change what they say.
#include "BatchFixture.h"
#include "CableBatchActionMenu.h"
#include "CableBatchDlg.h"
#include "CableBatchModel.h"
#include "CableRouteStore.h"
#include "ExcelIOdb.h"
#include "GlobalData.h"
#include "TableResultDlg.h"
#include "TestClassRegistry.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>

namespace {
// Cables M-1 to M-4 from A to C of any method; M-2 and M-4 routed.
TNetwork AddMenuCables(TRoutingUiFixture &aProject)
{
    const TNetwork n = BuildNetwork(aProject.con());
    for (int i = 1; i <= 4; ++i)
        AddCable(aProject.con(), QStringLiteral("M-%1").arg(i), QStringLiteral("CT10"), QStringLiteral("LV"), n.A, n.C);
    // There is no WHERE clause, so this sets every cable in the project and has to run after the
    // four are added.
    RunSql(aProject.con(), QStringLiteral("UPDATE CABLE SET INSTALLATION_REFERENCE_METHOD = -1"));
    // The routes are stored directly, without running the router, so which cables are routed is
    // fixed. M-1 and M-3 stay unrouted, and the tests count on that two and two split.
    for (const QString &name : {QStringLiteral("M-2"), QStringLiteral("M-4")})
        TCableRouteStore::StoreRoute(aProject.db(), aProject.cableKey(name), {n.S3, n.S5}, false);
    return n;
}


// The rows of the next result table as "name: text", its caption first.
QStringList *CaptureResultTable(const QString &aScreenshot = {})
{
    // The list is on the heap because the handler fills it after this function has returned. The
    // caller owns it and must keep it alive until the dialog has been handled.
    auto *rows = new QStringList;
    // Call this before triggering the entry: a modal dialog blocks the trigger, so nothing after
    // it could answer the dialog.
    WhenModal<TTableResultDialog>([rows, aScreenshot](TTableResultDialog *aResult) {
        *rows << aResult->windowTitle() << ResultTableRows(*aResult);
        if (!aScreenshot.isEmpty())
            SaveSizedScreenshot(aResult, aScreenshot, QSize(720, 260));
        // Closing the dialog ends its modal loop and lets the triggered entry return. The rows and
        // the screenshot are taken before that.
        aResult->CloseBtn->click();
    });
    return rows;
}
} // namespace

class TestBatchMenu : public QObject
{
    Q_OBJECT
private slots:
    void batchPrintAsksFolderAndSigns_data() { AddEngineRows(); }
    void batchPrintAsksFolderAndSigns();
    void pulledCardTemplateHoldsHighlighted_data() { AddEngineRows(); }
    void pulledCardTemplateHoldsHighlighted();
    void setEntriesRefuseRoutedCables_data() { AddEngineRows(); }
    void setEntriesRefuseRoutedCables();
};

void TestBatchMenu::batchPrintAsksFolderAndSigns()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    AddMenuCables(project);
    auto dialog = SearchedDialog();
    // The menu is not opened here, so the enabled states are refreshed by hand before they are
    // read.
    dialog->ActionMenu->UpdateEnabled();
    QVERIFY(dialog->ActionMenu->Entry(QStringLiteral("Batch print"))->isEnabled());
    QVERIFY(dialog->ActionMenu->Entry(QStringLiteral("Cable list report..."))->isEnabled());
    // The screenshot names are the same for each engine, so only the SQLite run writes them.
    if (engine == kSQLiteEngine) {
        dialog->ActionMenu->Menu->popup(dialog->btnAction->mapToGlobal(QPoint(0, 0)));
        SaveScreenshot(dialog->ActionMenu->Menu, QStringLiteral("batch2-menu.png"));
        dialog->ActionMenu->Menu->hide();
    }
    QTemporaryDir folder;
    // Answers the folder question that the print entry asks while its trigger is still running.
    WhenModal<QFileDialog>([&](QFileDialog *aAsk) {
        if (engine == kSQLiteEngine)
            SaveSizedScreenshot(aAsk, QStringLiteral("batch2-folder.png"), QSize(640, 400));
        // Accepted with no name typed, the dialog answers the folder it shows.
        aAsk->setDirectory(folder.path());
        // fileNameEdit is the object name inside Qt's own file dialog. A native dialog has no such
        // child, hence the test for null.
        if (auto *name = aAsk->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
            name->clear();
        // accept is protected in QFileDialog, so it is invoked by name as a slot.
        QMetaObject::invokeMethod(aAsk, "accept");
    });
    // Set up before the trigger as well, since the folder question and the result table both open
    // inside that one call.
    std::unique_ptr<QStringList> table(CaptureResultTable(engine == kSQLiteEngine ? QStringLiteral("batch2-print-result.png") : QString()));
    project.ui().messages.clear();
    dialog->ActionMenu->Entry(QStringLiteral("Cable pull report"))->trigger();
    // value(0) gives an empty string when nothing was asked, so a missing question fails the
    // comparison instead of reading past the end.
    QCOMPARE(project.ui().messages.value(0), QStringLiteral("Do you want to set the \"Pulling card sent\" status for the cables ?"));
    // The unrouted cables are listed with their reason while the routed ones are still printed, so
    // one bad cable does not stop the batch.
    QCOMPARE(*table, QStringList({QStringLiteral("Cable batch print. Some cables were not handled as asked."),
                                  QStringLiteral("M-1: Cable is not routed!"), QStringLiteral("M-3: Cable is not routed!")}));
    // entryList sorts by name by default, so the order is stable. Comparing the whole list also
    // shows that no file was made for M-1 or M-3.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList({QStringLiteral("M-2_pull.pdf"), QStringLiteral("M-4_pull.pdf")}));
    QCOMPARE(project.status(project.cableKey(QStringLiteral("M-4"))), QStringLiteral("PSS"));
    // Compared as QDir so that two spellings of the same folder count as equal. The folder chosen
    // in the dialog is kept as the report path.
    QCOMPARE(QDir(GlobalData->ReportSavePath), QDir(folder.path()));
    QCOMPARE(dialog->lblCount->text(), QStringLiteral("Count : 0"));
    // The temporary folder is deleted when the test ends, so a copy is kept outside it.
    if (engine == kSQLiteEngine)
        QFile::copy(folder.filePath(QStringLiteral("M-2_pull.pdf")), QStringLiteral("/tmp/batch2-pull.pdf"));
}

void TestBatchMenu::pulledCardTemplateHoldsHighlighted()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    AddMenuCables(project);
    auto dialog = SearchedDialog();
    QStringList opened;
    // The opener is shared by the whole program. This one records the path instead of opening the
    // document, and it refers to a local list, so it must be taken out before the test returns. No
    // check stands between here and the reset, because a failing one would return early.
    TExcelExporter::SetDocumentOpener([&](const QString &aFile) { opened << aFile; });
    // Highlighted, not ticked: the rows picked last to first come out in list order.
    const QAbstractItemModel *rows = dialog->ResultList->model();
    for (const int row : {3, 1})
        dialog->ResultList->selectionModel()->select(rows->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // With every tick removed, the cables in the template can only come from the highlighted rows.
    dialog->Results()->SetAllChecked(false);
    dialog->ActionMenu->Entry(QStringLiteral("Generate Pulled Card Sent Template"))->trigger();
    TExcelExporter::SetDocumentOpener({});
    QCOMPARE(opened.size(), 1);
    TGrid grid;
    QVERIFY(TExcelExporter::ReadExcelFile(opened.front(), grid));
    QCOMPARE(grid.value(0).value(0), QStringLiteral("Cable name"));
    // Rows 3 and 1 were selected in that order but must come out as 1, then 3. The expected names
    // are read from the model, so the check does not depend on how the list is sorted.
    QCOMPARE(QStringList({grid.value(1).value(0), grid.value(2).value(0)}),
             QStringList({dialog->Results()->Cable(1).CABLE_NAME, dialog->Results()->Cable(3).CABLE_NAME}));
    // A missing row reads as an empty list, so this passes only if nothing follows the two cables.
    QCOMPARE(grid.value(3).join(QString()), QString());
    QFile::remove(opened.front());
}

void TestBatchMenu::setEntriesRefuseRoutedCables()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    AddMenuCables(project);
    auto dialog = SearchedDialog();
    project.ui().messages.clear();
    dialog->ActionMenu->Entry(QStringLiteral("Remove via nodes..."))->trigger();
    // The routed M-2 and M-4 are enough to refuse the entry for the whole selection, with a
    // message and no question.
    QCOMPARE(project.ui().messages, QStringList{QStringLiteral("Cannot remove via nodes on routed cables")});

    std::unique_ptr<QStringList> table(CaptureResultTable());
    project.ui().messages.clear();
    dialog->ActionMenu->Entry(QStringLiteral("Only One Layer Triplex"))->trigger();
    QCOMPARE(project.ui().messages, QStringList{QStringLiteral("Are you sure you want to change Reference installation method to: "
                                                               "Only One Layer Triplex\nfor all selected cables?")});
    // This entry works cable by cable instead: after the question, M-1 and M-3 are changed and the
    // two routed cables are listed as refused.
    QCOMPARE(*table, QStringList({QStringLiteral("Cable batch. Some cables can not be changed. 2 of 4"),
                                  QStringLiteral("M-2: Cannot be changed on routed cable"),
                                  QStringLiteral("M-4: Cannot be changed on routed cable")}));
    // 3 is the value stored for this method. A count of 2 shows that the routed cables kept their
    // -1.
    QCOMPARE(IntOf(project.con(), QStringLiteral("SELECT count(*) FROM CABLE WHERE INSTALLATION_REFERENCE_METHOD = 3")), 2);

    // Different cable types among the ticked: no drum is made.
    RunSql(project.con(), QStringLiteral("UPDATE CABLE SET CABLE_TYPE = 'CT20' WHERE CABLE_NAME = 'M-1'"));
    // The type was changed by SQL behind the dialog, so the list is searched again to load it.
    dialog->Search();
    project.ui().messages.clear();
    dialog->ActionMenu->Entry(QStringLiteral("Generate/add to drums..."))->trigger();
    QCOMPARE(project.ui().messages, QStringList{QStringLiteral("All cables must have same cable type")});
    // The refusal comes before anything is written, so the DRUM table is still empty.
    QCOMPARE(IntOf(project.con(), QStringLiteral("SELECT count(*) FROM DRUM")), 0);
}

static TTestRegistration<TestBatchMenu> registration;
#include "tst_batchmenu.moc"
