// Guards the equipment and node batch dialogs: a search ticks every row found, a delete lists
// the refused rows as "n of m", asks for the rest and counts what it deleted, a coordinate
// typed with "," changes every ticked node while a number with a unit changes none, and
// "Check none" leaves nothing to act on.
#include "CheckRowsModel.h"
#include "DbTagTable.h"
#include "EquBatchDlg.h"
#include "ExcelIOdb.h"
#include "GlobalData.h"
#include "XlsxPackage.h"
#include "NodeBatchDlg.h"
#include "ObjPagesFixture.h"
#include "TestClassRegistry.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QToolBar>
#include <QTreeView>

// Works the batch dialogs as a user would, with the answers given by the test. A search text is
// set and the search button clicked; AskText and ShowResult are replaced by lambdas that supply
// input and catch the result list, and message boxes end up in the fixture's messages. The rows a
// test needs must be stored before the search, since the dialog acts on what that search found.
// The database is then read back to see what was really written.
class TestBatchDialogs : public QObject
{
    Q_OBJECT
private slots:
    void equipmentDeleteListsRefusals_data();
    void equipmentDeleteListsRefusals();
    void nodeCoordinates_data();
    void nodeCoordinates();
    void exportAndLayout_data();
    void exportAndLayout();
};

// The two permissions differ in whether the delete action is enabled; the data is the same.
void TestBatchDialogs::equipmentDeleteListsRefusals_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("permissions");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        EngineRow(engine, "three ticked, one used") << "TA";
        EngineRow(engine, "without tag access nothing happens") << "NA";
    }
}

void TestBatchDialogs::equipmentDeleteListsRefusals()
{
    QFETCH(QString, engine);
    QFETCH(QString, permissions);
    TLoggedOnMain main(engine, permissions);
    QVERIFY(main.ok());
    // Together with the demonstration's MSB-01 these make the three rows the search is to find.
    for (const char *name : {"MSB-90", "MSB-91"})
        GlobalData->Db->Table<TDbTagTable>().Add(QLatin1String(name), QString(), QStringLiteral("PL"), QString(), QString(),
                                                 QString(), QString(), QString(), QString());
    const int tags = IntOf(ProjectCon(), QStringLiteral("SELECT count(*) FROM TAG"));
    TEquBatchDialog dialog;
    // Lower case on purpose: the search has to find the upper-case names, and by a part of them.
    dialog.edName->setText(QStringLiteral("msb"));
    dialog.btnSearch->click();
    QCOMPARE(dialog.CountLabel->text(), QStringLiteral("Count : 3"));
    // Nothing was ticked by hand, so the search itself ticked the rows.
    QCOMPARE(dialog.GetSelectedList().size(), 3);
    QString caption;
    QStringList lines;
    // Takes the place of the result window, which would otherwise wait for a user.
    dialog.ShowResult = [&](const QString &aCaption, const QStringList &aLines) {
        caption = aCaption;
        lines = aLines;
    };
    // Delete is expected to be the first entry of the action menu; another entry put before it
    // would be tested instead.
    QAction *remove = dialog.ActionMenu->actions().constFirst();
    QCOMPARE(remove->isEnabled(), permissions == QStringLiteral("TA"));
    if (!remove->isEnabled()) {
        // Called past the disabled menu entry, to show that the method itself changes nothing
        // without the permission.
        dialog.DeleteEquipment();
        QCOMPARE(IntOf(ProjectCon(), QStringLiteral("SELECT count(*) FROM TAG")), tags);
        return;
    }
    remove->trigger();
    // "1 of 3" counts the refused among the ticked: MSB-01 is in use, the two new ones are not.
    QCOMPARE(caption, QStringLiteral("Equipment batch delete. Some equipments can not be deleted. 1 of 3"));
    QCOMPARE(lines, QStringList{QStringLiteral("MSB-01#Equipment is used.")});
    // First the question, which the fixture answers with yes as the delete goes on, then the count
    // of what was deleted.
    QCOMPARE(main.fixture.ui->messages,
             QStringList({QStringLiteral("Delete rest of the equipment? "), QStringLiteral("2 equipment deleted.")}));
    QCOMPARE(IntOf(ProjectCon(), QStringLiteral("SELECT count(*) FROM TAG")), tags - 2);
    // The list is empty after a delete, although the refused MSB-01 still exists in the project.
    QCOMPARE(dialog.Rows()->rowCount(), 0);
}

void TestBatchDialogs::nodeCoordinates_data()
{
    QTest::addColumn<QString>("engine");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
        EngineRow(engine, "two ticked nodes");
}

// Three changes run one after the other in the same dialog, so each starts from the positions and
// ticks the one before it left.
void TestBatchDialogs::nodeCoordinates()
{
    QFETCH(QString, engine);
    TLoggedOnMain main(engine, QStringLiteral("TA"));
    QVERIFY(main.ok());
    AddNode(ProjectCon(), QStringLiteral("T-A"), 80, 0, 0);
    AddNode(ProjectCon(), QStringLiteral("T-C"), 90, 0, 0);
    TNodeBatchDialog dialog;
    dialog.edName->setText(QStringLiteral("T-"));
    dialog.btnSearch->click();
    QCOMPARE(dialog.GetSelectedList().size(), 2);
    // One answer per prompt, in the order of the calls below. The list is used up after the third,
    // so the last call must not ask at all.
    QStringList answers{QStringLiteral("1,5"), QStringLiteral("1.5m"), QStringLiteral("7")};
    dialog.AskText = [&](const QString &, const QString &) { return std::optional<QString>(answers.takeFirst()); };
    QStringList lines;
    dialog.ShowResult = [&](const QString &, const QStringList &aLines) { lines = aLines; };
    dialog.ChangeCoordinate(2);
    // Both nodes went from 0 to 1.5, and one sum checks the two at once.
    QCOMPARE(RealOf(QStringLiteral("SELECT SUM(Z) FROM NODE WHERE NODE_NO IN ('T-A', 'T-C')")), 3.0);
    dialog.ChangeCoordinate(2);
    // A bad value is told in a message. It is also the first message so far, so the successful
    // change before it showed none.
    QCOMPARE(main.fixture.ui->messages, QStringList{QStringLiteral("Error in value: 1.5m")});
    // Still 3, so the refused text changed neither node.
    QCOMPARE(RealOf(QStringLiteral("SELECT SUM(Z) FROM NODE WHERE NODE_NO IN ('T-A', 'T-C')")), 3.0);
    // One X for both afterwards: the second would lie on the first and keeps its place; Z stays.
    dialog.ChangeCoordinate(0);
    QCOMPARE(lines, QStringList{QStringLiteral("T-C#Node T-A lies at the same position (within 1 cm).")});
    // T-A moved from 80 to 7 and T-C kept 90, which makes 97; had both moved, the sum would be 14.
    QCOMPARE(RealOf(QStringLiteral("SELECT SUM(X) FROM NODE WHERE NODE_NO IN ('T-A', 'T-C')")), 97.0);
    QCOMPARE(RealOf(QStringLiteral("SELECT SUM(Z) FROM NODE WHERE NODE_NO IN ('T-A', 'T-C')")), 3.0);
    // After a change the rows stay listed, unlike after a delete.
    QCOMPARE(dialog.Rows()->rowCount(), 2);
    dialog.resize(956, 500);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(SaveScreenshot(dialog, QStringLiteral("/tmp/objpages-node-batch-%1.png").arg(engine)));
    // The button is looked up by its caption, so a changed caption would leave the rows ticked and
    // fail the check below.
    QList<QPushButton *> buttons = dialog.findChildren<QPushButton *>();
    for (QPushButton *button : buttons)
        if (button->text() == QStringLiteral("Check none"))
            button->click();
    dialog.ChangeCoordinate(1);
    QCOMPARE(main.fixture.ui->messages.constLast(), QStringLiteral("No nodes selected"));
}

// The titles are the header row expected in the workbook, in column order. The first of them also
// serves to find that row.
void TestBatchDialogs::exportAndLayout_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<bool>("nodes");
    QTest::addColumn<QStringList>("titles");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        EngineRow(engine, "equipment") << false
                                       << QStringList{"Equipment", "Description", "Location code", "Project code",
                                                      "System no", "Discipline code", "Contractor code"};
        EngineRow(engine, "nodes") << true
                                   << QStringList{"Node name", "Location code", "Description", "X [m]", "Y [m]", "Z [m]"};
    }
}

// One body for both dialogs through their common base: the search, the export of the ticked rows,
// the column widths kept between two instances, and the layout switched by SetData.
void TestBatchDialogs::exportAndLayout()
{
    QFETCH(QString, engine);
    QFETCH(bool, nodes);
    QFETCH(QStringList, titles);
    TLoggedOnMain main(engine, QStringLiteral("TA"));
    QVERIFY(main.ok());
    // The return type is spelled out because the two branches make different pointer types. A
    // lambda is used because a second dialog is made further down.
    const auto makeDialog = [nodes]() -> std::unique_ptr<TObjBatchDialog> {
        if (nodes)
            return std::make_unique<TNodeBatchDialog>();
        return std::make_unique<TEquBatchDialog>();
    };
    AddNode(ProjectCon(), QStringLiteral("T-A"), 80.25, 1, 2);
    AddNode(ProjectCon(), QStringLiteral("T-C"), 90, 1, 2);
    // Equipment with the same names as the nodes, so that one search text and one set of checks
    // fit both dialogs.
    for (const char *name : {"T-A", "T-C"})
        GlobalData->Db->Table<TDbTagTable>().Add(QLatin1String(name), QStringLiteral("Box"), QStringLiteral("PL"), QString(),
                                                 QString(), QString(), QString(), QString(), QString());
    std::unique_ptr<TObjBatchDialog> dialog = makeDialog();
    dialog->edName->setText(QStringLiteral("T-"));
    dialog->btnSearch->click();
    QCOMPARE(dialog->Rows()->rowCount(), 2);
    // The second row unticked: only the first is exported.
    dialog->Rows()->setData(dialog->Rows()->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
    QStringList opened;
    // The file name is recorded instead of the document being opened. The opener is shared by all
    // exporters, so it is set back before the local list it refers to goes away.
    TExcelExporter::SetDocumentOpener([&](const QString &aFile) { opened << aFile; });
    // Export is expected to be the first action of the tool bar.
    dialog->ToolBar->actions().constFirst()->trigger();
    // With nothing ticked the second export gives a message and writes no file, so one opened file
    // remains.
    dialog->Rows()->SetAllChecked(false);
    dialog->ExportToSpreadsheet();
    TExcelExporter::SetDocumentOpener({});
    QCOMPARE(main.fixture.ui->messages, QStringList{QStringLiteral("No data to export")});
    QCOMPARE(opened.size(), 1);
    const TWorkbook book = TXlsxPackage(opened.at(0)).read();
    const TWorksheet &sheet = book.active();
    // Rows and columns count from 1, so 0 stands for a header not found.
    int header = 0;
    for (int row = 1; row <= sheet.rowCount() && header == 0; ++row)
        if (sheet.cell(row, 1) && sheet.cell(row, 1)->text == titles.constFirst())
            header = row;
    QVERIFY(header > 0);
    QStringList found;
    for (int column = 1; column <= titles.size(); ++column)
        found << sheet.cell(header, column)->text;
    QCOMPARE(found, titles);
    QCOMPARE(sheet.cell(header + 1, 1)->text, QStringLiteral("T-A"));
    // The row below may be missing or hold something else, but not the unticked T-C.
    QVERIFY(!sheet.cell(header + 2, 1) || sheet.cell(header + 2, 1)->text != QStringLiteral("T-C"));
    // Column 4 is X. It has to be stored as a number, not as text.
    if (nodes)
        QCOMPARE(sheet.cell(header + 1, 4)->number, 80.25);
    // A column's width outlives the dialog, under the dialog's own grid name.
    dialog->vt->header()->resizeSection(1, 234);
    // The dialog is destroyed before the file is read, so the check covers what is on disk once it
    // is gone.
    dialog.reset();
    QFile layout(GlobalData->HomeDir + QStringLiteral("GridColumns.ini"));
    QVERIFY(layout.open(QIODevice::ReadOnly));
    QVERIFY(layout.readAll().contains(nodes ? "NodeBatch" : "EquipmentBatch"));
    // A new instance, so a width of 234 can come from nowhere but the saved layout.
    dialog = makeDialog();
    QCOMPARE(dialog->vt->header()->sectionSize(1), 234);
    dialog->SetData(true);
    // isHidden is asked, not isVisible: the dialog has not been shown yet, so no child would count
    // as visible whether hidden or not.
    QVERIFY(dialog->ToolBar->isHidden() && dialog->btnAction->isHidden() && dialog->btnCancel->isHidden());
    dialog->SetData(false);
    dialog->resize(956, 400);
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    QVERIFY(SaveScreenshot(*dialog, QStringLiteral("/tmp/objpages2-%1-batch-%2.png").arg(nodes ? "node" : "equipment", engine)));
}

#include "tst_batchdialogs.moc"
// Built before main runs, like the registrations of the other test classes.
static TTestRegistration<TestBatchDialogs> registration;
