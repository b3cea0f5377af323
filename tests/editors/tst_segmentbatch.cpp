// Guards the segment batch dialog on both engines: the filters, a delete that takes a cableway
// with its last segment and a node connection with its last cableway, each segment whole or not
// at all, segments that carry cables refused and listed; the fill and weight check at three
// decimals alike on both engines and within its limit of 1000; the exports as stored.
#include "EditorsFixture.h"
#include "ExcelIOdb.h"
#include "GlobalData.h"
#include "SegmentBatchDlg.h"
#include "SegmentBatchModel.h"
#include "TestClassRegistry.h"
#include "XlsxPackage.h"
#include "ufrmReport.h"

#include <QAction>
#include "CableListDlg.h"

#include "NextDialog.h"

#include <QComboBox>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolBar>
#include <QTreeView>

namespace {
// The dialog as the batch-action entry opens it, with refusals and closing shown recorded.
struct TOpenSegmentBatch
{
    explicit TOpenSegmentBatch(bool aExport = false)
    {
        // The three flags choose the mode of the dialog. All false is the batch mode; the tests
        // further down use the second for the list report and the third for the export.
        dialog.SetData(false, false, aExport);
        // Refusals land in the two fields below instead of opening a window that would wait for an
        // answer. The function holds a pointer to this object, so the object must stay where it
        // was built; the dialog member already prevents copying it.
        dialog.ShowResult = [this](const QString &aCaption, const QStringList &aLines) {
            resultCaption = aCaption;
            refused = aLines;
        };
    }
    void search(const QString &aConnection = {}, const QString &aSegment = {})
    {
        // Both fields are written on every call, so an omitted argument clears the filter of the
        // search before. The search goes through the button, as a user would start it.
        dialog.edName->setText(aConnection);
        dialog.edDescription->setText(aSegment);
        dialog.btnSearch->click();
    }
    // Only these segments stay ticked.
    void tickOnly(const QList<int> &aKeys)
    {
        // A search leaves its rows ticked, so all ticks are cleared first. Keys are looked up
        // among the rows listed, which means a search that shows them has to come before this
        // call.
        dialog.Segments()->SetAllChecked(false);
        for (int key : aKeys)
            dialog.Segments()->setData(dialog.Segments()->index(dialog.Segments()->RowOf(key), 0), Qt::Checked, Qt::CheckStateRole);
    }
    // Returns the texts as shown, in row order, so tests can compare sorting and formatting as
    // well as content.
    QStringList column(int aColumn) const
    {
        QStringList texts;
        for (int row = 0; row < dialog.Segments()->rowCount(); ++row)
            texts << dialog.Segments()->index(row, aColumn).data().toString();
        return texts;
    }
    TSegmentBatchDialog dialog;
    QString resultCaption;
    QStringList refused;
};

// A second cableway on N-101-N-102, 0.3 m higher, with one CTRL lane; its segment's key.
int AddSecondCableway(TEditorsFixture &aFixture)
{
    // Connection 1 is N-101-N-102 and cableway type 3 is the conduit that the filter test later
    // selects by name. The offset of 0.3 at both ends is what places this lane above the first one
    // in the list.
    aFixture.exec(QStringLiteral("INSERT INTO CABLEWAY (CWY_NCO_SEQ_NO, CWY_CWT_SEQ_NO, CWY_FROM_DZ, CWY_TO_DZ, CWY_INSERTED_DATE, "
                                 "CWY_INSERTED_BY, CWY_UPDATED_DATE, CWY_UPDATED_BY) VALUES (1, 3, 0.3, 0.3, %now, 'T', %now, 'T')"));
    // MAX picks up the cableway just inserted, so the two statements must stay together and in
    // this order. The same holds for the segment key returned at the end.
    aFixture.exec(QStringLiteral("INSERT INTO SEGMENT (CWY_SEQ_NO, CABLEWAY_FILL_PCT, SEGMENT_NAME, SEGREGATION_CODE) VALUES "
                                 "((SELECT MAX(CWY_SEQ_NO) FROM CABLEWAY), 100, 'N-101-N-102/2', 'CTRL')"));
    return aFixture.count(QStringLiteral("SELECT MAX(SEGMENT_SEQ_NO) FROM SEGMENT"));
}
} // namespace

class TestSegmentBatch : public QObject
{
    Q_OBJECT
private slots:
    void filters_data() { AddEngineRows(); }
    void filters();
    void deleteTakesEmptiedParents_data() { AddEngineRows(); }
    void deleteTakesEmptiedParents();
    void failedDeleteKeepsSegment_data() { AddEngineRows(); }
    void failedDeleteKeepsSegment();
    void factorCheck_data() { AddEngineRows(); }
    void factorCheck();
    void factorCheckLimit_data() { AddEngineRows(); }
    void factorCheckLimit();
    void revitFileName_data();
    void revitFileName();
    void exportsAsStored();
    void rightsAndModes();
    void listReportWritesTheTickedSegments();
    void screenshot();
};

void TestSegmentBatch::filters()
{
    QFETCH(QString, engine);
    TEditorsFixture f(engine);
    // The second cableway is added before the search, because the list shows the data as it was
    // when the search ran.
    AddSecondCableway(f);
    TOpenSegmentBatch open;
    open.search();
    QCOMPARE(open.dialog.Segments()->rowCount(), f.count("SELECT COUNT(*) FROM SEGMENT"));
    QCOMPARE(open.dialog.CountLabel->text(), QStringLiteral("Count : %1").arg(f.count("SELECT COUNT(*) FROM SEGMENT")));
    // Parts of the names in any letter case; the higher lane of a connection first.
    open.search(QStringLiteral("101-n-1"));
    // The text "101-n-1" fits just one connection, which now has two lanes. Sorted by name, /1
    // would come first; the expected order follows the height instead.
    QCOMPARE(open.column(2), (QStringList{"N-101-N-102/2", "N-101-N-102/1"}));
    // The leading blanks are part of the text shown, and so is the trailing blank of the offset
    // below. A change to either format breaks these comparisons.
    QCOMPARE(open.column(0).constFirst(), QStringLiteral("  N-101-N-102"));
    QCOMPARE(open.column(7).constFirst(), QStringLiteral("z:0.3 "));
    open.search(QString(), QStringLiteral("/2"));
    QCOMPARE(open.column(2), QStringList{"N-101-N-102/2"});
    // The choice lists hold what segments and cableways use.
    open.dialog.UpdateFilterList();
    open.dialog.cbSegregation->setCurrentIndex(open.dialog.cbSegregation->findData(QStringLiteral("CTRL")));
    open.search();
    // With repeats removed, exactly one code may remain. An empty result would fail too, so the
    // filter cannot pass by finding nothing.
    QStringList segregations = open.column(4);
    segregations.removeDuplicates();
    QCOMPARE(segregations, QStringList{"CTRL"});
    QCOMPARE(open.dialog.Segments()->rowCount(), f.count("SELECT COUNT(*) FROM SEGMENT WHERE SEGREGATION_CODE = 'CTRL'"));
    // Entry 0 stands for no restriction. Without this step the segregation filter would still
    // apply and narrow the search by cableway type.
    open.dialog.cbSegregation->setCurrentIndex(0);
    open.dialog.cbCablewayType->setCurrentIndex(open.dialog.cbCablewayType->findData(QStringLiteral("Conduit 50")));
    open.search();
    QCOMPARE(open.dialog.Segments()->rowCount(),
             f.count("SELECT COUNT(*) FROM SEGMENT S JOIN CABLEWAY W ON W.CWY_SEQ_NO = S.CWY_SEQ_NO WHERE W.CWY_CWT_SEQ_NO = 3"));
    // A conduit has a diameter and no width, so column 11 shows 50 while column 9 stays empty
    // rather than showing 0.
    QCOMPARE(open.column(11).constFirst(), QStringLiteral("50"));
    QCOMPARE(open.column(9).constFirst(), QString());
    // A chosen code survives a refill.
    open.dialog.UpdateFilterList();
    QCOMPARE(open.dialog.cbCablewayType->currentData().toString(), QStringLiteral("Conduit 50"));
    open.dialog.ClearAll();
    QCOMPARE(open.dialog.Segments()->rowCount(), 0);
    QCOMPARE(open.dialog.cbCablewayType->currentIndex(), 0);
}

void TestSegmentBatch::deleteTakesEmptiedParents()
{
    QFETCH(QString, engine);
    TEditorsFixture f(engine);
    // The second cableway is what keeps N-101-N-102 alive when segment 1 and its own cableway are
    // deleted.
    const int second = AddSecondCableway(f);
    TOpenSegmentBatch open;
    open.search();
    // Segment 1 is the last of its cableway, but N-101-N-102 keeps the second cableway; segment 2 is
    // the last of N-102-N-103; segment 16 carries a cable.
    open.tickOnly({1, 2, 16});
    f.ui().messages.clear();
    // The action is triggered rather than the method called, so the link between the two is tested
    // as well. The fixture answers the question with yes until told otherwise.
    open.dialog.acDelete->trigger();
    QCOMPARE(f.ui().messages, (QStringList{"Delete selected segments? Cableways and Node connections left empty will also be deleted.",
                                           "2 segments deleted"}));
    QCOMPARE(open.resultCaption, QStringLiteral("The following segments could not be deleted"));
    // The fields are parted by "#": connection, segment, segregation code, two that are empty
    // here, and the reason.
    QCOMPARE(open.refused, QStringList{"N-102-N-201#N-102-N-201/1#CTRL###Segment carries cables"});
    QCOMPARE(f.count("SELECT COUNT(*) FROM SEGMENT WHERE SEGMENT_SEQ_NO IN (1, 2)"), 0);
    QCOMPARE(f.count("SELECT COUNT(*) FROM CABLEWAY WHERE CWY_SEQ_NO IN (1, 2)"), 0);
    // The cableways of segments 1 and 2 are both gone, but only connection 2 lost its last one.
    // Connection 1 still has the cableway added above.
    QCOMPARE(f.count("SELECT COUNT(*) FROM NODE_CONNECTION WHERE NCO_SEQ_NO = 1"), 1);
    QCOMPARE(f.count("SELECT COUNT(*) FROM NODE_CONNECTION WHERE NCO_SEQ_NO = 2"), 0);
    QCOMPARE(f.count("SELECT COUNT(*) FROM SEGMENT WHERE SEGMENT_SEQ_NO = 16"), 1);
    QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SEGMENT WHERE SEGMENT_SEQ_NO = %1").arg(second)), 1);
    // The list is searched again with the same filters.
    QCOMPARE(open.dialog.Segments()->rowCount(), f.count("SELECT COUNT(*) FROM SEGMENT"));
    // A "No" deletes nothing.
    f.ui().confirmAnswer = TMsgAnswer::No;
    open.tickOnly({second});
    // The method is called directly this time, which shows that the question belongs to the
    // deletion itself and not to the action.
    open.dialog.DeleteSegments();
    QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SEGMENT WHERE SEGMENT_SEQ_NO = %1").arg(second)), 1);
}

void TestSegmentBatch::failedDeleteKeepsSegment()
{
    QFETCH(QString, engine);
    TEditorsFixture f(engine);
    TOpenSegmentBatch open;
    open.search();
    // Segment 3 would take cableway 3 and node connection 3, which the database refuses to delete.
    f.failWhen(QStringLiteral("NODE_CONNECTION"), QStringLiteral("DELETE"), QStringLiteral("OLD.NCO_SEQ_NO = 3"));
    // Segment 4 comes along to show that the failure of one segment does not stop the others.
    open.tickOnly({3, 4});
    open.dialog.DeleteSegments();
    f.stopFailing(QStringLiteral("NODE_CONNECTION"));
    QCOMPARE(open.refused.size(), 1);
    QVERIFY2(open.refused.constFirst().startsWith(QLatin1String("N-103-N-104#N-103-N-104/1#LV###")), qPrintable(open.refused.join(u'|')));
    // The text of the database error has to reach the user in the reason field, so that a refusal
    // other than carried cables can be understood.
    QVERIFY(open.refused.constFirst().contains(QLatin1String("forced failure")));
    // The connection can go only after its segment and cableway, so both deletions had already run
    // when the database refused. Finding both again shows that the steps for one segment are
    // undone together.
    QCOMPARE(f.count("SELECT COUNT(*) FROM SEGMENT WHERE SEGMENT_SEQ_NO = 3"), 1);
    QCOMPARE(f.count("SELECT COUNT(*) FROM CABLEWAY WHERE CWY_SEQ_NO = 3"), 1);
    QCOMPARE(f.count("SELECT COUNT(*) FROM SEGMENT WHERE SEGMENT_SEQ_NO = 4"), 0);
    QCOMPARE(f.count("SELECT COUNT(*) FROM NODE_CONNECTION WHERE NCO_SEQ_NO = 4"), 0);
    // Refused segments are left out of this number: two were ticked and one was deleted.
    QCOMPARE(f.lastMessage(), QStringLiteral("1 segments deleted"));
}

void TestSegmentBatch::factorCheck()
{
    QFETCH(QString, engine);
    TEditorsFixture f(engine);
    // Every type gets the same standard, 0.5 for fill and 1 for weight, and all segments start at
    // that fill factor. The three updates that follow then set the only deviations this test
    // plans.
    f.exec(QStringLiteral("UPDATE CABLEWAY_TYPE SET CWT_DEF_FILL_FACTOR = 0.5, CWT_DEF_WEIGHT_FACTOR = 1"));
    f.exec(QStringLiteral("UPDATE SEGMENT SET MAX_FILL_FACTOR = 0.5"));
    // At three decimals 0.5004 equals 0.500 and must not be reported, whereas 0.501 on the next
    // segment is the smallest step that counts as different.
    f.exec(QStringLiteral("UPDATE SEGMENT SET MAX_FILL_FACTOR = 0.5004 WHERE SEGMENT_SEQ_NO = 1"));
    f.exec(QStringLiteral("UPDATE SEGMENT SET MAX_FILL_FACTOR = 0.501 WHERE SEGMENT_SEQ_NO = 2"));
    f.exec(QStringLiteral("UPDATE CABLEWAY SET CWY_MAX_WEIGHT_FACTOR = 0.8 WHERE CWY_SEQ_NO = 3"));
    TOpenSegmentBatch open;
    open.search(QStringLiteral("N-10"));
    QAbstractItemModel *shown = nullptr;
    QStringList rows;
    // CheckFactors does not return until the report is closed, so the code that reads it has to be
    // in place before the call.
    WhenModal<TfrmReport>([&](TfrmReport *aReport) {
        shown = aReport->grid->model();
        for (int row = 0; row < shown->rowCount(); ++row)
            rows << shown->index(row, 1).data().toString() + u'|' + shown->index(row, 2).data().toString() + u'|'
                        + shown->index(row, 4).data().toString();
        QCOMPARE(aReport->windowTitle(), QStringLiteral("Segments without standard fill/weight factor"));
        // Closing the report lets CheckFactors return. The rows are copied as text before that,
        // because the model belongs to the report.
        aReport->reject();
    });
    open.dialog.CheckFactors();
    // Segment 2 is listed for its fill factor and segment 3 for the weight factor of its cableway;
    // one deviation is enough. Segment 1 with 0.5004 is missing, as intended.
    QCOMPARE(rows, (QStringList{"N-102-N-103/1|0.501|1", "N-103-N-104/1|0.5|0.8"}));
    // Only the ticked segments are checked.
    open.tickOnly({1});
    f.ui().messages.clear();
    open.dialog.CheckFactors();
    QCOMPARE(f.ui().messages, (QStringList{"This will check fill/weight factor for chosen segments",
                                           "All cableways/segments have default weight and fill factor"}));
}

void TestSegmentBatch::factorCheckLimit()
{
    QFETCH(QString, engine);
    TEditorsFixture f(engine);
    // 1000 lanes in all on the first cableway.
    const int existing = f.count(QStringLiteral("SELECT COUNT(*) FROM SEGMENT"));
    f.exec(QStringLiteral("INSERT INTO SEGMENT (CWY_SEQ_NO, CABLEWAY_FILL_PCT, SEGMENT_NAME, SEGREGATION_CODE) "
                          "WITH RECURSIVE N(I) AS (SELECT 1 UNION ALL SELECT I + 1 FROM N WHERE I < %1) "
                          "SELECT 1, 0, 'L' || CAST(I AS VARCHAR(10)), 'LV' FROM N")
               .arg(1000 - existing));
    // With no deviation the check ends in a message. Otherwise it would open the report, which
    // nothing in this test closes.
    f.exec(QStringLiteral("UPDATE SEGMENT SET MAX_FILL_FACTOR = 1"));
    TOpenSegmentBatch open;
    open.search();
    QCOMPARE(open.dialog.Segments()->rowCount(), 1000);
    f.ui().messages.clear();
    open.dialog.CheckFactors();
    // The first message announces the check and the second gives its result. value() returns an
    // empty text if there is no second message, so the comparison fails without reading past the
    // end.
    QCOMPARE(f.ui().messages.value(1), QStringLiteral("All cableways/segments have default weight and fill factor"));
    f.exec(QStringLiteral("INSERT INTO SEGMENT (CWY_SEQ_NO, CABLEWAY_FILL_PCT, SEGMENT_NAME, SEGREGATION_CODE) VALUES (1, 0, 'L1001', 'LV')"));
    // The list has to be read again to include the new lane; the search ticks it along with the
    // rest and makes 1001, one more than allowed.
    open.search();
    f.ui().messages.clear();
    open.dialog.CheckFactors();
    QCOMPARE(f.ui().messages, (QStringList{"This will check fill/weight factor for chosen segments", "Segment count limit is 1000"}));
    open.dialog.Segments()->SetAllChecked(false);
    f.ui().messages.clear();
    open.dialog.CheckFactors();
    QCOMPARE(f.lastMessage(), QStringLiteral("No segments chosen"));
}

void TestSegmentBatch::revitFileName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("no extension") << "/tmp/cw" << "/tmp/cw.xlsx";
    QTest::newRow("upper XLS") << "/tmp/cw.XLS" << "/tmp/cw.XLS";
    QTest::newRow("lower xlsx") << "/tmp/cw.xlsx" << "/tmp/cw.xlsx";
    // An extension other than xls or xlsx is taken as part of the name and kept, so the result
    // ends in ".csv.xlsx" instead of having it replaced.
    QTest::newRow("other extension") << "/tmp/cw.csv" << "/tmp/cw.csv.xlsx";
    // Only the file name is examined. The ".xls" of the folder must not be mistaken for an
    // extension the file already has.
    QTest::newRow("dot in folder") << "/tmp/a.xls/cw" << "/tmp/a.xls/cw.xlsx";
}

void TestSegmentBatch::revitFileName()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QCOMPARE(TSegmentBatchActions::RevitFileName(typed), written);
}

void TestSegmentBatch::exportsAsStored()
{
    TEditorsFixture f(kSQLiteEngine);
    QTemporaryDir folder;
    TOpenSegmentBatch open(true);
    QCOMPARE(open.dialog.windowTitle(), QStringLiteral("Export cableway dimensions to Autodesk Revit"));
    open.search(QStringLiteral("N-203-N-204"));
    // The width of this conduit is not stored and has to show as empty.
    QCOMPARE(open.column(9), QStringList{QString()});
    // Cancelled: nothing written, the window stays.
    open.dialog.AskExportFile = [] { return QString(); };
    QStringList opened;
    // The opener applies to the whole class and refers to the local list opened, so it is reset as
    // soon as the export has run. It also keeps the test from starting a spreadsheet program.
    TExcelExporter::SetDocumentOpener([&](const QString &aFile) { opened << aFile; });
    open.dialog.btnExport->click();
    QVERIFY(opened.isEmpty());
    // The capital extension checks that the typed name is used unchanged for the file and for
    // opening it.
    const QString typed = folder.filePath(QStringLiteral("cw.XLS"));
    open.dialog.AskExportFile = [typed] { return typed; };
    open.dialog.btnExport->click();
    TExcelExporter::SetDocumentOpener({});
    QCOMPARE(opened, QStringList{typed});
    QCOMPARE(open.dialog.result(), int(QDialog::Accepted));
    const TWorkbook book = TExcelExporter::OpenWorkbook(typed);
    // The sheet is a reference into the workbook, so book has to live as long as the cells are
    // read.
    const TWorksheet &sheet = book.active();
    // Row 1 the caption, row 2 the record count, row 3 the titles.
    QCOMPARE(sheet.cell(1, 1)->text, QStringLiteral("Export from Cableway batch"));
    QStringList titles;
    // A cell without content may be absent altogether, so it is tested before its text is read and
    // counts as an empty title.
    for (int col = 1; col <= 13; ++col)
        titles << (sheet.cell(3, col) ? sheet.cell(3, col)->text : QString());
    QCOMPARE(titles, (QStringList{"Node connection", "Node connection description", "Segment name", "Cableway type",
                                  "Segregation code", "From node", "To node", "Offset from [m]", "Offset to [m]", "Width [mm]",
                                  "Height [mm]", "Diameter [mm]", "Segment width [mm]"}));
    QCOMPARE(sheet.cell(4, 1)->text, QStringLiteral("N-203-N-204"));
    // Sheet columns count from 1, so column 12 is the diameter that the dialog shows in column 11.
    // It is read as a number, which shows that it was not written as text.
    QCOMPARE(sheet.cell(4, 12)->number, 50.0);
    // Nothing ticked: nothing to export.
    TOpenSegmentBatch batch;
    batch.search(QStringLiteral("N-203"));
    batch.dialog.Segments()->SetAllChecked(false);
    batch.dialog.Export();
    QCOMPARE(f.lastMessage(), QStringLiteral("No data to export"));
}

void TestSegmentBatch::rightsAndModes()
{
    TEditorsFixture f(kSQLiteEngine);
    // The rights are set before the dialog is created, since the state of its actions is examined
    // without any further step.
    f.setRights(QStringLiteral("NA"));
    TOpenSegmentBatch open;
    QVERIFY(!open.dialog.acDelete->isEnabled());
    QVERIFY(open.dialog.acCheckFactors->isEnabled());
    // The dialog is never shown here, so isVisible() would be false for everything in it.
    // isVisibleTo() tells whether a control would appear once the dialog does.
    QVERIFY(open.dialog.ToolBar->isVisibleTo(&open.dialog));
    QVERIFY(!open.dialog.btnExport->isVisibleTo(&open.dialog));
    open.search(QStringLiteral("N-101"));
    const int before = f.count(QStringLiteral("SELECT COUNT(*) FROM SEGMENT"));
    // A disabled action does not protect the method behind it. The direct call has to check the
    // rights itself and stop before asking, which is why no message may appear.
    open.dialog.DeleteSegments();
    QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM SEGMENT")), before);
    QVERIFY(f.ui().messages.isEmpty());
    // SetData is called again on a dialog that is already set up, so controls shown for the
    // earlier mode must be hidden again.
    open.dialog.SetData(true, false, false);
    QVERIFY(!open.dialog.btnAction->isVisibleTo(&open.dialog));
    QVERIFY(!open.dialog.btnCancel->isVisibleTo(&open.dialog));
    QVERIFY(!open.dialog.ToolBar->isVisibleTo(&open.dialog));
    open.search(QStringLiteral("N-101"));
    // This test adds no second cableway, so segment 1 is the only match, and the search has ticked
    // it.
    QCOMPARE(open.dialog.GetSelectedSeqNoListAsText(), QStringLiteral("1"));
}

// The list-report mode hands the ticked segments to the cableway list PDF and closes.
void TestSegmentBatch::listReportWritesTheTickedSegments()
{
    TEditorsFixture f(kSQLiteEngine);
    QTemporaryDir folder;
    GlobalData->ReportSavePath = folder.path();
    TOpenSegmentBatch open;
    open.dialog.SetData(false, true, false);
    QCOMPARE(open.dialog.windowTitle(), QStringLiteral("Cableway list report - choose segments"));
    QVERIFY(open.dialog.btnListReport->isVisibleTo(&open.dialog));
    QVERIFY(!open.dialog.btnAction->isVisibleTo(&open.dialog));
    QVERIFY(!open.dialog.ToolBar->isVisibleTo(&open.dialog));
    // Nothing has been searched yet, so the button must stop at the message and not ask for the
    // report settings.
    open.dialog.btnListReport->click();
    QCOMPARE(f.lastMessage(), QStringLiteral("No segments selected"));
    open.search(QStringLiteral("N-1"));
    // The settings dialog is opened by the click below and holds it up until closed, so its
    // handler is registered first. The cast is unchecked and relies on the next dialog being the
    // one for the list settings.
    OnNextDialog([](QDialog &aDialog) {
        auto &settings = static_cast<TCableListDialog &>(aDialog);
        settings.EditDocumentNo->setText(QStringLiteral("CW1"));
        settings.EditRevision->setText(QStringLiteral("A"));
        settings.ButtonOk->click();
        // If OK is refused the dialog stays open and the test would wait for ever. Rejecting it
        // lets the click return, and the comparisons below then fail instead.
        if (settings.isVisible())
            settings.reject();
    });
    open.dialog.btnListReport->click();
    QCOMPARE(open.dialog.result(), int(QDialog::Accepted));
    // The document number entered above becomes the start of the file name. QFileInfo reports size
    // 0 for a file that does not exist, so this covers a missing file as well as an empty one.
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("CW1_CablewayList.pdf"))).size() > 0);
}

void TestSegmentBatch::screenshot()
{
    TEditorsFixture f(kSQLiteEngine);
    AddSecondCableway(f);
    TOpenSegmentBatch open;
    open.search(QStringLiteral("N-1"));
    // Ticking only two rows lets the picture show both states of the tick.
    open.tickOnly({2, 3});
    open.dialog.resize(1250, 600);
    SaveWindowShot(&open.dialog, QStringLiteral("editors2-segmentbatch.png"));
}

static TTestRegistration<TestSegmentBatch> registration;
#include "tst_segmentbatch.moc"
