// Guards the equipment page's terminals and reports on both engines: the connections grid
// following the chosen tree node, points in integer order, points added through the add-points
// dialog (refused whole when one exists), rows copied to other equipment under a free id, the
// cables-from/to and connections reports, and the documents button.
#include "DbTermrowTable.h"
#include "EquipmentFixture.h"
#include "EquipmentWriter.h"
#include "ExcelIOdb.h"
#include "TermPointsAddDlg.h"
#include "TestClassRegistry.h"
#include "XlsxPackage.h"
#include "uFrmEquipment.h"
#include "ufrmReport.h"
#include "ObjectInspectorDlg.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {
// The tree has the equipment as its single root used here, the rows as its children and the points
// below them. Tests fetch a node anew for each use instead of keeping the pointer across a reload
// of the tree. The root must exist, since it is not checked for null.
QTreeWidgetItem *RowNode(TFrmEquipment &aPage, int aRow)
{
    return aPage.EquTermrowTreeView->topLevelItem(0)->child(aRow);
}

// Takes the direct children only, in the order shown, so a comparison checks the sorting as well
// as the labels.
QStringList ChildTexts(const QTreeWidgetItem *aItem)
{
    QStringList texts;
    for (int child = 0; child < aItem->childCount(); ++child)
        texts << aItem->child(child)->text(0);
    return texts;
}

// A wire of cable W-101 from point aFrom (point aTo when aFrom is 0), at connection point aPoint.
void Connect(const QString &aWire, int aFrom, int aTo, const QString &aPoint)
{
    const int cable = IntOf(ProjectCon(), QStringLiteral("SELECT CABLE_SEQ_NO FROM CABLE WHERE CABLE_NAME = 'W-101'"));
    // The wire group is fixed at 1, so a wire appears in the grid as W-101 : 1 : followed by its
    // own number.
    RunSql(ProjectCon(), QStringLiteral("INSERT INTO CABLE_WIRE (TAG_SEQ_NO, WIRE_GROUP, WIRE_NO) VALUES (%1, '1', '%2')")
                             .arg(cable).arg(aWire));
    // The highest key belongs to the wire just inserted, which holds because keys rise and nothing
    // else writes to the project during the test.
    const int wire = IntOf(ProjectCon(), QStringLiteral("SELECT max(CABLE_WIRE_SEQ_NO) FROM CABLE_WIRE"));
    // The placeholder %4 stands twice and both are replaced by the one value, so the two sides
    // share the connection point. A side given as 0 is written as NULL, which makes a wire with
    // one open end.
    RunSql(ProjectCon(), QStringLiteral("INSERT INTO CONN (CABLE_WIRE_SEQ_NO, FROM_TERM_SEQ_NO, TO_TERM_SEQ_NO, "
                                        "FROM_CONN_POINT, TO_CONN_POINT) VALUES (%1, %2, %3, '%4', '%4')")
                             .arg(wire)
                             .arg(aFrom > 0 ? QString::number(aFrom) : QStringLiteral("NULL"))
                             .arg(aTo > 0 ? QString::number(aTo) : QStringLiteral("NULL"))
                             .arg(aPoint));
}

// The caller passes the number of lines because the grid has one row more than it has connections,
// and that row's cells must not be read here.
QStringList GridLines(const QTableWidget &aGrid, int aCount)
{
    QStringList lines;
    for (int row = 0; row < aCount; ++row)
        lines << aGrid.item(row, 0)->text() + QStringLiteral(" | ") + aGrid.item(row, 1)->text();
    return lines;
}
} // namespace

// The tests prepare rows, points and wires through the writer or plain SQL first and then jump to
// the equipment, so that the page loads the finished data. Dialogs are answered by a handler set
// before the action that opens them.
class TestEquipmentTerminals : public QObject
{
    Q_OBJECT
private slots:
    void connectionsFollowTheTree_data();
    void connectionsFollowTheTree();
    void addPoints_data();
    void addPoints();
    void copyAndPasteRows_data();
    void copyAndPasteRows();
    void cablesFromToReport_data();
    void cablesFromToReport();
    void documentsButton_data();
    void documentsButton();
    void objectInspector_data();
    void objectInspector();
};

void TestEquipmentTerminals::connectionsFollowTheTree_data()
{
    EngineRows("two rows, three wires");
}

void TestEquipmentTerminals::connectionsFollowTheTree()
{
    QFETCH(QString, engine);
    TEquipmentMain main(engine);
    QVERIFY(main.ok());
    TDbObj &db = *GlobalData->Db;
    const int tag = main.Tag;
    // X1 starts with points 9 and 10, X2 with 1 and 2. Point 2 is added to X1 last, so insertion
    // order, text order and number order all differ and only a numeric sort gives 2, 9, 10.
    QCOMPARE(TEquipmentWriter::AddTermRow(db, tag, QStringLiteral("X1"), QStringLiteral("9"), QStringLiteral("2")), QString());
    QCOMPARE(TEquipmentWriter::AddTermRow(db, tag, QStringLiteral("X2"), QStringLiteral("1"), QStringLiteral("2")), QString());
    const int x1 = RowKey(tag, QStringLiteral("X1"));
    const int x2 = RowKey(tag, QStringLiteral("X2"));
    QCOMPARE(TEquipmentWriter::AddTermPoints(db, x1, false, QStringLiteral("2"), QStringLiteral("1")), QString());
    QCOMPARE(TEquipmentWriter::EditTermRow(db, x1, QStringLiteral("X1"), QStringLiteral("Main")), QString());
    // Wire 1 joins X1 point 10 to X2 point 2; wire 2 leaves X1 point 2 and ends nowhere. That
    // makes three connected sides in all, two on X1 and one on X2.
    Connect(QStringLiteral("1"), PointKey(x1, QStringLiteral("10")), PointKey(x2, QStringLiteral("2")), QStringLiteral("a"));
    Connect(QStringLiteral("2"), PointKey(x1, QStringLiteral("2")), 0, QStringLiteral("b"));
    TFrmEquipment &page = main.JumpToJB90();
    // Points in integer order, not as texts; the row with its description.
    QCOMPARE(RowNode(page, 0)->text(0), QStringLiteral("X1 (Main)"));
    QCOMPARE(ChildTexts(RowNode(page, 0)), (QStringList{QStringLiteral("2"), QStringLiteral("9"), QStringLiteral("10")}));
    // The equipment node lists both sides of every wire, by row and point.
    QCOMPARE(page.TpConnListCount(), 3);
    // Wire 1 appears twice, once for each side. In these lines point 10 stands before point 2,
    // unlike in the tree.
    QCOMPARE(GridLines(*page.TpConnGrid, 3),
             (QStringList{QStringLiteral("X1 (Main) : 10 : a | W-101 : 1 : 1"), QStringLiteral("X1 (Main) : 2 : b | W-101 : 1 : 2"),
                          QStringLiteral("X2 : 2 : a | W-101 : 1 : 1")}));
    QCOMPARE(page.TpConnGrid->rowCount(), 4);
    // A point of -1 selects the row node itself; otherwise the number is the child's position and
    // not its name. So {1, 1} is point 2 of X2, with one wire, and {0, 1} is point 9 of X1, with
    // none. The empty node comes last because the checks after the loop rely on it being selected.
    const struct { int row, point, lines; } nodes[] = {{0, -1, 2}, {1, -1, 1}, {1, 1, 1}, {0, 1, 0}};
    for (const auto &node : nodes) {
        QTreeWidgetItem *item = node.point < 0 ? RowNode(page, node.row) : RowNode(page, node.row)->child(node.point);
        page.EquTermrowTreeView->setCurrentItem(item);
        QCOMPARE(page.TpConnListCount(), node.lines);
    }
    // With no connections the grid still keeps its one extra row.
    QCOMPARE(page.TpConnGrid->rowCount(), 1);
    // For a node without connections the button gives a message in place of a report.
    page.tbWireringToRep->click();
    QCOMPARE(main.fixture.ui->messages, QStringList{QStringLiteral("No termrow connections")});
    QStringList opened;
    // The opener collects the path of the finished workbook so that no outside program is started.
    // It refers to the local list, so it has to be reset before this function ends.
    TExcelExporter::SetDocumentOpener([&](const QString &aFile) { opened << aFile; });
    page.EquTermrowTreeView->setCurrentItem(RowNode(page, 0));
    // The page's reports answer while its tab is the one shown.
    main.window().PageAction(TPageKind::Equipment)->trigger();
    main.window().findChild<QAction *>(QStringLiteral("mnuTermrowConnections"))->trigger();
    TExcelExporter::SetDocumentOpener({});
    QCOMPARE(opened.size(), 1);
    const TWorkbook book = TXlsxPackage(opened.at(0)).read();
    const TWorksheet &sheet = book.active();
    QStringList cells;
    // Worksheet rows and columns count from 1. Lines are recognised by the cable name in column 2,
    // so headings are passed over without fixing how many there are, and empty cells are skipped
    // before their text is read.
    for (int row = 1; row <= sheet.rowCount(); ++row)
        if (sheet.cell(row, 2) && sheet.cell(row, 2)->text.startsWith(QLatin1String("W-101")))
            cells << sheet.cell(row, 1)->text;
    // The report follows the chosen row as the grid does: the X2 side of wire 1 is left out.
    QCOMPARE(cells, (QStringList{QStringLiteral("X1 (Main) : 10 : a"), QStringLiteral("X1 (Main) : 2 : b")}));
    QVERIFY(main.ShowTerminalsTab());
    page.EquTermrowTreeView->setCurrentItem(RowNode(page, 0));
    QVERIFY(SaveScreenshot(page, QStringLiteral("/tmp/objpages2-equipment-terminals-%1.png").arg(engine)));
}

void TestEquipmentTerminals::addPoints_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<int>("firstPoint"); // the row's points: firstPoint .. firstPoint + points - 1
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("atEnd");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("stored");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        // Points 10 and 11 are added after 7; the gap at 8 and 9 is allowed.
        EngineRow(engine, "from 10") << 5 << 3 << false << "10" << "2" << "" << "5A,6A,7A,10A,11A";
        // Start 3 and count 4 cover 3 to 6 and run into the existing 5. Points 3, 4 and 6 would be
        // free, yet none is stored.
        EngineRow(engine, "over an existing point") << 5 << 1 << false << "3" << "4"
                                                    << "Error, One or more points already exists(point 5)" << "5A";
        // A row without points starts numbering at 1.
        EngineRow(engine, "at end of an empty row") << 0 << 0 << true << "" << "3" << "" << "1A,2A,3A";
        // The highest point is 7, so two more give 8 and 9. The start of 1 is typed in as well and
        // must be ignored in this mode.
        EngineRow(engine, "at end after 7") << 5 << 3 << true << "1" << "2" << "" << "5A,6A,7A,8A,9A";
        EngineRow(engine, "start 0") << 5 << 1 << false << "0" << "2" << "Error, start point number must be > 0" << "5A";
        EngineRow(engine, "count not a number") << 5 << 1 << false << "8" << "two" << "Error, count must be > 0" << "5A";
        // The start itself is still allowed, but the second point would be 100000.
        EngineRow(engine, "beyond the highest number") << 5 << 1 << false << "99999" << "2"
                                                       << "Error, the highest point number is 99999" << "5A";
    }
}

void TestEquipmentTerminals::addPoints()
{
    QFETCH(QString, engine);
    QFETCH(int, firstPoint);
    QFETCH(int, points);
    QFETCH(bool, atEnd);
    QFETCH(QString, start);
    QFETCH(QString, count);
    QFETCH(QString, message);
    QFETCH(QString, stored);
    TEquipmentMain main(engine);
    QVERIFY(main.ok());
    TDbObj &db = *GlobalData->Db;
    const int tag = main.Tag;
    // A row with points goes through the writer. The empty one is added through the table class
    // directly, with no points at all; there a result of 0 means success, while the writer answers
    // with an empty text.
    if (points > 0)
        QCOMPARE(TEquipmentWriter::AddTermRow(db, tag, QStringLiteral("X1"), QString::number(firstPoint),
                                              QString::number(points)),
                 QString());
    else
        QCOMPARE(db.Table<TDbTermrowTable>().Add(tag, QStringLiteral("X1"), QString(), QString(), QString(), 0), 0);
    const int row = RowKey(tag, QStringLiteral("X1"));
    TFrmEquipment &page = main.JumpToJB90();
    page.EquTermrowTreeView->setCurrentItem(RowNode(page, 0));
    page.UpdateTermMenu();
    // On a row node the add action now means adding points, and the row can be copied. Pasting
    // belongs to the equipment node and stays hidden.
    QVERIFY(page.acTermAdd->isVisible() && page.acTermCopy->isVisible() && !page.acTermPaste->isVisible());
    bool stayedOpen = false;
    OnNextDialog([&](QDialog &aDialog) {
        // The cast relies on a row node being current: the same action opens the dialog for a new
        // row when the equipment node is chosen.
        auto *dialog = static_cast<TTermPointsAddDialog *>(&aDialog);
        (atEnd ? dialog->rbAddAtEnd : dialog->rbFromPoint)->setChecked(true);
        // Each choice enables its own edits and disables the other's. Text can still be set from
        // code in a disabled edit, which is how the case after 7 gets its unused start.
        QCOMPARE(dialog->edEndCount->isEnabled(), atEnd);
        QCOMPARE(dialog->edFromPointNo->isEnabled(), !atEnd);
        dialog->edFromPointNo->setText(start);
        (atEnd ? dialog->edEndCount : dialog->edFromCount)->setText(count);
        if (QTest::currentDataTag() == QStringLiteral("SQLite: from 10"))
            QVERIFY(SaveScreenshot(aDialog, QStringLiteral("/tmp/objpages2-add-points.png")));
        aDialog.findChild<QPushButton *>(QStringLiteral("OkButton"))->click();
        // A refused entry leaves the dialog open for correction, so being still visible marks the
        // refusal. It then has to be closed here to let the triggering call return.
        stayedOpen = aDialog.isVisible();
        if (stayedOpen)
            aDialog.reject();
    });
    page.acTermAdd->trigger();
    QCOMPARE(stayedOpen, !message.isEmpty());
    QCOMPARE(main.fixture.ui->messages, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(PointsOf(row), stored);
    // The stored text holds one entry per point, so its number of parts is the number of nodes the
    // reloaded tree must show.
    QCOMPARE(RowNode(page, 0)->childCount(), int(stored.split(QLatin1Char(',')).size()));
}

void TestEquipmentTerminals::copyAndPasteRows_data()
{
    EngineRows("row X1 onto two pieces of equipment");
}

void TestEquipmentTerminals::copyAndPasteRows()
{
    QFETCH(QString, engine);
    TEquipmentMain main(engine);
    QVERIFY(main.ok());
    TDbObj &db = *GlobalData->Db;
    const int source = main.Tag;
    const int target = AddEquipment(QStringLiteral("JB-91"));
    QCOMPARE(TEquipmentWriter::AddTermRow(db, source, QStringLiteral("X1"), QStringLiteral("1"), QStringLiteral("3")), QString());
    const int x1 = RowKey(source, QStringLiteral("X1"));
    // The point keeps its name and only gains a description, which lets the test see whether
    // descriptions travel with a copied row.
    QCOMPARE(TEquipmentWriter::EditTermPoint(db, PointKey(x1, QStringLiteral("2")), QStringLiteral("2"), QStringLiteral("PE")),
             QString());
    TFrmEquipment &page = EquipmentPage(main);
    page.JumpToEquipment(QStringLiteral("JB-91"));
    page.UpdateTermMenu();
    // On the equipment node paste is shown from the start but stays disabled until a row has been
    // marked.
    QVERIFY(page.acTermPaste->isVisible() && !page.acTermPaste->isEnabled());
    page.JumpToEquipment(QStringLiteral("JB-90"));
    page.EquTermrowTreeView->setCurrentItem(RowNode(page, 0));
    page.acTermCopy->trigger();
    // Copying only remembers the key of the row; nothing is written until the paste.
    QCOMPARE(page.CopyTrSeqNo, x1);
    // The mark survives the change to other equipment; a second paste takes the next free id.
    page.JumpToEquipment(QStringLiteral("JB-91"));
    page.UpdateTermMenu();
    QVERIFY(page.acTermPaste->isVisible() && page.acTermPaste->isEnabled() && !page.acTermCopy->isVisible());
    page.acTermPaste->trigger();
    page.acTermPaste->trigger();
    // X1 is free on JB-91, so the first paste keeps the name. The second finds it taken and
    // becomes X2.
    QCOMPARE(ChildTexts(page.EquTermrowTreeView->topLevelItem(0)), (QStringList{QStringLiteral("X1"), QStringLiteral("X2")}));
    for (const char *id : {"X1", "X2"})
        QCOMPARE(PointsOf(RowKey(target, QLatin1String(id))), QStringLiteral("1A,2A,3A"));
    QCOMPARE(ChildTexts(RowNode(page, 1)), (QStringList{QStringLiteral("1"), QStringLiteral("2 (PE)"), QStringLiteral("3")}));
    // The source row is unchanged by both pastes.
    QCOMPARE(PointsOf(x1), QStringLiteral("1A,2A,3A"));
    // The marked row deleted meanwhile: nothing is pasted and the user hears why.
    QCOMPARE(TEquipmentWriter::DeleteTerminals(ProjectCon(), source, x1, 0), QString());
    // The paste reads the row by its remembered key at this moment, so a row deleted since the
    // copy is noticed instead of being pasted from an old image.
    page.acTermPaste->trigger();
    QCOMPARE(main.fixture.ui->messages, QStringList{QStringLiteral("The termrow has been deleted by another user.")});
    QCOMPARE(page.EquTermrowTreeView->topLevelItem(0)->childCount(), 2);
}

void TestEquipmentTerminals::cablesFromToReport_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("equipment");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        EngineRow(engine, "end of cables") << "MSB-01";
        EngineRow(engine, "no cables") << "JB-90";
    }
}

void TestEquipmentTerminals::cablesFromToReport()
{
    QFETCH(QString, engine);
    QFETCH(QString, equipment);
    TEquipmentMain main(engine);
    QVERIFY(main.ok());
    // The join takes a cable when the equipment is at either end. A cable with both ends on the
    // same equipment still counts once, because IN matches the single TAG row only once.
    const int expected = IntOf(ProjectCon(), QStringLiteral("SELECT count(*) FROM CABLE C JOIN TAG T ON T.TAG_SEQ_NO IN "
                                                            "(C.FROM_TAG_SEQ_NO, C.TO_TAG_SEQ_NO) WHERE T.TAG_NO = '%1'")
                                                 .arg(equipment));
    TFrmEquipment &page = EquipmentPage(main);
    page.JumpToEquipment(equipment);
    // This grid too has one row more than it has cables.
    QCOMPARE(page.EquCablesGrid->rowCount(), expected + 1);
    main.window().PageAction(TPageKind::Equipment)->trigger();
    QAction *entry = main.window().findChild<QAction *>(QStringLiteral("mnuCablesFromTo"));
    QVERIFY(entry->isEnabled() && entry->isVisible());
    // Without cables no report dialog opens, so no handler is set in this branch and only the
    // message is checked.
    if (expected == 0) {
        entry->trigger();
        QCOMPARE(main.fixture.ui->messages, QStringList{QStringLiteral("No data found")});
        return;
    }
    page.resize(900, 700);
    QVERIFY(SaveScreenshot(page, QStringLiteral("/tmp/objpages2-equipment-main-%1.png").arg(engine)));
    QString caption, status, firstCable, routedTitle;
    // The count starts at -1, a value no report can give, so a dialog that never appeared cannot
    // pass for an empty one.
    int rows = -1;
    // The values are copied out while the dialog is open and compared after it has closed, so the
    // checks do not depend on the dialog still existing.
    OnNextDialog([&](QDialog &aDialog) {
        auto &report = static_cast<TfrmReport &>(aDialog);
        caption = report.windowTitle();
        status = report.LabelStatus->text();
        rows = report.grid->model()->rowCount();
        firstCable = report.grid->model()->index(0, 0).data().toString();
        // Sections count from 0, so this is the seventeenth column.
        routedTitle = report.grid->model()->headerData(16, Qt::Horizontal).toString();
        report.resize(1100, 400);
        QVERIFY(SaveScreenshot(report, QStringLiteral("/tmp/objpages2-cables-from-to-%1.png").arg(engine)));
        report.reject();
    });
    entry->trigger();
    QVERIFY(expected > 0);
    QCOMPARE(rows, expected);
    QCOMPARE(caption, QStringLiteral("Cables from/to ") + equipment);
    QCOMPARE(status, QStringLiteral("Count = %1").arg(expected));
    // The report must start with the same cable as the grid on the page, so the two agree in order
    // as well as in number.
    QCOMPARE(firstCable, page.EquCablesGrid->item(0, 0)->text());
    QCOMPARE(routedTitle, QStringLiteral("Routed length [m]"));
}

void TestEquipmentTerminals::documentsButton_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("category");
    QTest::addColumn<int>("image");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        EngineRow(engine, "no documents") << "" << 20;
        EngineRow(engine, "an equipment document") << "PL" << 21;
        // The document carries the same key number as the equipment but belongs to a cable. The
        // button must look at the category too, or it would show the image for attached documents
        // here.
        EngineRow(engine, "a cable's document under the same key") << "CABLE" << 20;
    }
}

void TestEquipmentTerminals::documentsButton()
{
    QFETCH(QString, engine);
    QFETCH(QString, category);
    QFETCH(int, image);
    TEquipmentMain main(engine);
    QVERIFY(main.ok());
    const int tag = main.Tag;
    // An empty category stands for no document at all. The insert comes before the jump, since the
    // image is checked as soon as the page has loaded the equipment.
    if (!category.isEmpty())
        RunSql(ProjectCon(), QStringLiteral("INSERT INTO TAG_DOC (TAG_SEQ_NO, FILE_NO, FILE_NAME, DESCRIPTION, PARAM, "
                                            "TAG_CATEGORY) VALUES (%1, 1, '/tmp/plan.pdf', 'Plan', '#', '%2')")
                                 .arg(tag)
                                 .arg(category));
    TFrmEquipment &page = main.JumpToJB90();
    QCOMPARE(page.DocImageIndex(), image);
    QVERIFY(page.tbEquTagDoc->isEnabled());
    QString caption;
    OnNextDialog([&](QDialog &aDialog) {
        caption = aDialog.windowTitle();
        if (image == 21)
            QVERIFY(SaveScreenshot(aDialog, QStringLiteral("/tmp/objpages2-equipment-documents-%1.png").arg(engine)));
        aDialog.reject();
    });
    page.tbEquTagDoc->click();
    QCOMPARE(caption, QStringLiteral("List of attached documents (JB-90)"));
    // Opening the list and leaving it without a change must not alter the image.
    QCOMPARE(page.DocImageIndex(), image);
}

void TestEquipmentTerminals::objectInspector_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<bool>("updated");
    QTest::addColumn<QString>("remark");
    QTest::addColumn<QStringList>("fields");
    // These fields appear in each case and in this order. The update fields and the remark follow
    // at the end only when they have something to show, so an empty remark gives no line.
    const QStringList always{"SEQ_NO", "TAG_NO", "DESCRIPTION", "TAG_CATEGORY", "TAG_TYPE", "LOCATION_CODE",
                             "DISCIPLINE_CODE", "PROJECT_CODE", "CONTRACTOR_CODE", "INSERTED_DATE", "INSERTED_BY"};
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        EngineRow(engine, "never updated") << false << "" << always;
        EngineRow(engine, "updated, with a remark") << true << "Spare" << always + QStringList{"UPDATED_DATE", "UPDATED_BY", "REMARK"};
    }
}

void TestEquipmentTerminals::objectInspector()
{
    QFETCH(QString, engine);
    QFETCH(bool, updated);
    QFETCH(QString, remark);
    QFETCH(QStringList, fields);
    TEquipmentMain main(engine);
    QVERIFY(main.ok());
    const int tag = main.Tag;
    // The user name is passed with its own quotes or as a bare NULL; quotes in the statement
    // itself would turn NULL into a text.
    RunSql(ProjectCon(), QStringLiteral("UPDATE TAG SET REMARK = '%1', UPDATED_BY = %2 WHERE TAG_SEQ_NO = %3")
                             .arg(remark, updated ? QStringLiteral("'ANNA'") : QStringLiteral("NULL"))
                             .arg(tag));
    TFrmEquipment &page = main.JumpToJB90();
    QStringList found;
    QString heading;
    OnNextDialog([&](QDialog &aDialog) {
        auto &inspector = static_cast<TObjectInspectorDialog &>(aDialog);
        // A label can carry more than the field name, as in SEQ_NO (12), so it is cut at the first
        // space before the comparison.
        for (int row = 0; row < inspector.ValueList->rowCount(); ++row)
            found << inspector.ValueList->item(row, 0)->text().section(QLatin1Char(' '), 0, 0);
        heading = inspector.ValueList->item(0, 0)->text() + QLatin1Char('=') + inspector.ValueList->item(0, 1)->text();
        if (updated)
            QVERIFY(SaveScreenshot(aDialog, QStringLiteral("/tmp/objpages2-object-inspector-%1.png").arg(engine)));
        aDialog.reject();
    });
    // The double click on the label opens the inspector, and the handler above closes it again
    // before this call returns.
    QTest::mouseDClick(page.TagNoLb, Qt::LeftButton);
    QCOMPARE(found, fields);
    // The first line doubles as the heading: its label holds the key of the equipment and its
    // value names the kind of object.
    QCOMPARE(heading, QStringLiteral("SEQ_NO (%1)=*************** EQUIPMENT ***************").arg(tag));
}

#include "tst_equipmentterminals.moc"
static TTestRegistration<TestEquipmentTerminals> registration;
