// The segment load report window on both engines: the node connection text it is opened with
// filters the first search, the filters bind what the lists hold, the node connection name shows
// once per connection only while sorted by it ascending, and the export holds the rows shown or
// says "No records found".
#include "ObjectsFixture.h"
#include "ReportHelpUnit.h"
#include "Workbook.h"
#include "ReportSegmentLoad.h"
#include "ReportWindowsFixture.h"
#include "SegmentLoadModel.h"
#include "TestClassRegistry.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

namespace {
// Gives the display texts in the current row order, so a repeated connection name that the window
// leaves blank comes back as an empty text.
QStringList ColumnTexts(const TSegmentLoadModel &aModel, int aColumn)
{
    QStringList texts;
    for (int row = 0; row < aModel.rowCount(); ++row)
        texts << aModel.data(aModel.index(row, aColumn)).toString();
    return texts;
}

// Selects by the value stored with the entry and not by the text shown.
void Choose(QComboBox *aCombo, const QString &aValue)
{
    const int index = aCombo->findData(aValue);
    // The index is -1 for an unknown value, and entry 0 is the one the tests use for no filter, so
    // both are refused. A failure leaves only this function: the combo box keeps its old choice
    // and the calling test goes on.
    QVERIFY2(index > 0, qPrintable(aValue));
    aCombo->setCurrentIndex(index);
}
} // namespace

class TestSegmentLoadWindow : public QObject
{
    Q_OBJECT

private slots:
    void window_data() { AddEngineRows(); }
    void window()
    {
        QFETCH(QString, engine);
        TReportProject project(engine, TdbCreator::EmptyScript);
        const TNetwork n = BuildNetwork(project.con());
        RunSql(project.con(), QStringLiteral("INSERT INTO LOCATION (LOCATION_CODE, DESCRIPTION) VALUES ('L1', 'Hall one')"));
        RunSql(project.con(), QStringLiteral("UPDATE NODE SET LOCATION_CODE = 'L1' WHERE NODE_NO = 'B'"));
        // The cable goes from A to C over S1 and S5, one segment in each of the connections A-B
        // and B-C.
        const int cable = AddCable(project.con(), QStringLiteral("K1"), QStringLiteral("CT10"), QStringLiteral("LV"), n.A, n.C);
        TCable_Route::SaveNewRoute(project.con(), cable, {n.S1, n.S5});

        TFrmSegmentLoad report;
        // Set before show, as the first search runs when the window appears and has to find the
        // text there. The lower case "a-" must still match A-B.
        report.EditNodeConnectionName->setText(QStringLiteral("a-"));
        report.show();
        QVERIFY(QTest::qWaitForWindowExposed(&report));
        const TSegmentLoadModel &model = report.Model();
        QCOMPARE(ColumnTexts(model, 1), QStringList({"S1", "S2", "S3", "S4"}));
        // All four segments belong to A-B, but only the first row names it.
        QCOMPARE(ColumnTexts(model, 0), QStringList({"A-B", "", "", ""}));
        // Column 5 counts the cables in the segment: 1 for S1, which carries K1. The other segment
        // of the route, S5, lies in B-C and is filtered out.
        QCOMPARE(ColumnTexts(model, 5), QStringList({"1", "0", "0", "0"}));
        QCOMPARE(report.StatusBar1->currentMessage(), QStringLiteral("Count : 4"));

        report.EditNodeConnectionName->clear();
        // The percentage can be typed only while an operator is chosen; entry 0 means none and
        // locks the edit again.
        QVERIFY(!report.EditFillPct->isEnabled());
        report.ComboBoxFillPctOp->setCurrentIndex(1);
        QVERIFY(report.EditFillPct->isEnabled());
        report.ComboBoxFillPctOp->setCurrentIndex(0);
        QVERIFY(!report.EditFillPct->isEnabled());
        Choose(report.ComboBoxFromLocation, QStringLiteral("L1"));
        // Return in an edit starts the search just as the button does. Of all segments only S5
        // starts at B, the one node placed in L1.
        QTest::keyClick(report.EditSegmentName, Qt::Key_Return);
        QCOMPARE(ColumnTexts(model, 1), QStringList({"S5"}));
        report.ComboBoxFromLocation->setCurrentIndex(0);
        Choose(report.ComboBoxCWType, QStringLiteral("Tray300"));
        // Both filters apply together, so a segment has to match the type and the segregation. The
        // location was set back before, or S4 would be left out.
        Choose(report.ComboBoxSegregation, QStringLiteral("IC"));
        report.ToolButtonSearch->click();
        QCOMPARE(ColumnTexts(model, 1), QStringList({"S4"}));
        report.ComboBoxSegregation->setCurrentIndex(0);
        report.ComboBoxCWType->setCurrentIndex(0);
        report.ToolButtonSearch->click();
        // With every filter back at its first entry all six segments return, so no earlier choice
        // lingers in the statement.
        QCOMPARE(model.rowCount(), 6);

        // Sorted by another column every row names its connection.
        report.vt->header()->sectionClicked(1);
        // The first click on a new column sorts upwards and the second turns the order round,
        // which brings S6 to the top.
        report.vt->header()->sectionClicked(1);
        QCOMPARE(ColumnTexts(model, 1).first(), QStringLiteral("S6"));
        QVERIFY(!ColumnTexts(model, 0).contains(QString()));
        // Back on the connection column the order is ascending again, and with it the blanks for
        // repeated names return.
        report.vt->header()->sectionClicked(0);
        QCOMPARE(ColumnTexts(model, 0), QStringList({"A-B", "", "", "", "B-C", "D-D"}));
        if (engine == kSQLiteEngine)
            QVERIFY(SaveScreenshot(report, QStringLiteral("/tmp/reports2-segmentload.png")));

        report.ToolButtonExport->click();
        QCOMPARE(project.opened.size(), 1);
        const QStringList rows = WorkbookRows(project.opened.first());
        // Title, record count and headings plus the six segments make nine lines.
        QVERIFY2(rows.size() == 9, qPrintable(rows.join(QLatin1Char('\n'))));
        QCOMPARE(rows.at(0), QStringLiteral("Segment load report"));
        QCOMPARE(rows.at(1), QStringLiteral("Record count: 6"));
        QVERIFY(rows.at(2).startsWith(QStringLiteral("Node connection|Segment name|Segregation code")));
        QVERIFY(rows.at(3).startsWith(QStringLiteral("A-B|S1|LV|")));

        // In a LIKE pattern "_" stands for one character, so an unescaped "S_" would find S1 to
        // S6. No match proves that it is taken literally. The search button is not pressed, so the
        // export goes by the text now in the edit.
        report.EditSegmentName->setText(QStringLiteral("S_"));
        report.ToolButtonExport->click();
        // Still the one file of the first export: an empty result opens nothing.
        QCOMPARE(project.opened.size(), 1);
        QCOMPARE(project.fixture.ui->messages, QStringList{QStringLiteral("No records found")});
        report.close();
        // The grid settings are written when the window closes. HomeDir is joined to the name
        // without a separator, so it has to end with one.
        QVERIFY(QFileInfo::exists(GlobalData->HomeDir + QStringLiteral("SegmentLoadGrid.ini")));
    }

    // A failing statement is shown, and the window stays usable.
    void failingSearch()
    {
        TReportProject project(kSQLiteEngine, TdbCreator::EmptyScript);
        BuildNetwork(project.con());
        // The view goes before the window is created, so the very first search, the one on show,
        // already fails.
        RunSql(project.con(), QStringLiteral("DROP VIEW QVX_SEGMENT_USAGE"));
        TFrmSegmentLoad report;
        report.show();
        QVERIFY(QTest::qWaitForWindowExposed(&report));
        QCOMPARE(report.Model().rowCount(), 0);
        QCOMPARE(project.fixture.ui->messages.size(), 1);
        // Painting is switched off on the tree during a search; left off after a failure, the grid
        // would never redraw.
        QVERIFY(report.vt->updatesEnabled());
    }

    // The templates land in new temporary workbooks that are opened; the program's own reader
    // finds the cable names where the length import looks for them.
    void templatesOpened()
    {
        TReportProject project(kSQLiteEngine, TdbCreator::EmptyScript);
        const QString card = TCableReportsUi::GeneratePulledCardSentTemplate({QStringLiteral("K-2"), QStringLiteral("K-10")});
        const QString length = TCableReportsUi::GenerateCableLengthTemplate(QStringLiteral("Installed Length"));
        // Each function returns the name of the file it opened, so the list must hold exactly
        // these two in the order of the calls.
        QCOMPARE(project.opened, QStringList({card, length}));
        QVERIFY(card != length);
        for (const QString &file : {card, length})
            QVERIFY2(file.endsWith(QStringLiteral(".xlsx")) && QFileInfo(file).size() > 0, qPrintable(file));
        const TWorkbook book = TExcelExporter::OpenWorkbook(card);
        QCOMPARE(book.sheetNames().first(), QStringLiteral("Quillon Pulled Card Sent"));
        // Rows and columns count from 1. The headings are in row 1 and K-2 in row 2, so K-10 in
        // row 3 shows that the names keep the order in which they were given.
        QCOMPARE(book.sheet(1).cell(3, 1)->text, QStringLiteral("K-10"));
        // Called without cables, this template consists of its heading line only; the given text
        // becomes the second heading.
        QCOMPARE(WorkbookRows(length), QStringList{QStringLiteral("Cable name|Installed Length|Date|Status (output)")});
        for (const QString &file : {card, length})
            QFile::remove(file);
    }

    // The cableway report is written also when nothing matches; the specification report says
    // that there is nothing instead.
    void emptyReports()
    {
        TReportProject project(kSQLiteEngine, TdbCreator::EmptyScript);
        TReports::CreateCableWayReport(project.con(), QStringLiteral("nothing"), 0);
        QCOMPARE(project.opened.size(), 1);
        // Only the title and the record count are compared, as the column headings do not matter
        // here.
        QCOMPARE(WorkbookRows(project.opened.first()).mid(0, 2),
                 QStringList({QStringLiteral("Cableway report"), QStringLiteral("Record count: 0")}));
        QVERIFY(!ExportCableSpecReport());
        QCOMPARE(project.fixture.ui->messages, QStringList{QStringLiteral("No records found")});
        // The count is still 1, the cableway report from above, so the specification report wrote
        // no workbook.
        QCOMPARE(project.opened.size(), 1);
    }

    void noRecordsExport()
    {
        TReportProject project(kSQLiteEngine, TdbCreator::EmptyScript);
        TMemDataSet empty;
        // The data set has a column but no rows, so it is the missing rows and not a missing
        // structure that lead to the message.
        empty.addField({QStringLiteral("C1"), QStringLiteral("Name")});
        QVERIFY(!ExportQueryReport(empty, QStringLiteral("Node report")));
        QCOMPARE(project.fixture.ui->messages, QStringList{QStringLiteral("No records found")});
        QCOMPARE(project.opened, QStringList());
    }
};

static TTestRegistration<TestSegmentLoadWindow> registration;
#include "tst_segmentloadwindow.moc"
