// Guards the generate-sheet wizard on both engines: an insert sheet of nodes with "None" holds
// the mandatory columns only and never shows the record page; an update sheet of cables holds
// exactly the cables ticked in the embedded picker; update sheets of terminals are refused and
// the wizard stays; segregation update sheets are written from the column page.
#include "CableBatchDlg.h"
#include "CableBatchModel.h"
#include "ObjectsFixture.h"
#include "SegmentBatchDlg.h"
#include "SegmentBatchModel.h"
#include "ImportUiFixture.h"
#include "TestClassRegistry.h"
#include "XlsxPackage.h"
#include "uFrmGenerateImportSheet.h"

#include <QButtonGroup>
#include <QPushButton>
#include <QTreeWidget>

namespace {
// Reads the file anew and returns the display texts of one row of the first sheet. Missing cells
// are skipped, so an index into the result counts the cells present, not the sheet columns: a row
// with cells in A and C gives two texts. A row without cells gives an empty list, which the tests
// use to find the end of the data.
QStringList Row(const QString &aFile, int aRow)
{
    const TWorkbook book = TXlsxPackage(aFile).read();
    QStringList texts;
    for (int c = 1; c <= book.sheet(1).columnCount(); ++c)
        if (const TCell *cell = book.sheet(1).cell(aRow, c))
            texts << book.displayText(*cell);
    return texts;
}
} // namespace

// Each test drives the wizard through its radio buttons and btnNextClick, then reads the written
// workbook back from disk. AskFileName stands in for the question about the target file, so it is
// set before the step that writes.
class TestGenerateWizard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void insertSheetMandatoryOnly();
    void updateSheetOfTickedCables_data() { AddEngineRows(); }
    void updateSheetOfTickedCables();
    void refusedAndDirectSheets();
    void updateSheetOfTickedSegments();
};

void TestGenerateWizard::insertSheetMandatoryOnly()
{
    TImportUiFixture project(kSQLiteEngine);
    TfrmGenerateImportSheet wizard(project.db());
    const QString file = project.folder.filePath(QStringLiteral("nodes.xlsx"));
    wizard.AskFileName = [file] { return file; };
    wizard.show();
    Shot(&wizard, QStringLiteral("importui-generate-1-kind.png"));
    // Kind and table are chosen before leaving the first page, because the column list and the
    // caption of the Next button depend on them.
    wizard.RadioGroupUpdateNew->button(unNew)->click();
    wizard.RadioGroupTable->button(itNode)->click();
    wizard.btnNextClick();
    QCOMPARE(wizard.CurrentPage(), 1);
    // An insert sheet needs no choice of records, so the column page is the last one and its
    // button already generates.
    QCOMPARE(wizard.btnNext->text(), QStringLiteral("Generate sheet"));
    QVERIFY(wizard.vtOptionalColumns->topLevelItemCount() > 0);
    // One optional column is ticked first so that "None" has something to clear. Without it the
    // header check at the end could not tell whether the button works.
    wizard.vtOptionalColumns->topLevelItem(0)->setCheckState(0, Qt::Checked);
    Shot(&wizard, QStringLiteral("importui-generate-2-columns.png"));
    // The button is found by its caption. If the caption changed, nothing would be clicked, the
    // tick would remain and the header row would hold a second column.
    for (QPushButton *button : wizard.findChildren<QPushButton *>())
        if (button->text() == u"None")
            button->click();
    wizard.btnNextClick();
    QCOMPARE(wizard.WrittenFile, file);
    QCOMPARE(Row(file, 1), QStringList{QStringLiteral("Node name")});
    QCOMPARE(project.opened, QStringList{file});
}

void TestGenerateWizard::updateSheetOfTickedCables()
{
    QFETCH(QString, engine);
    TImportUiFixture project(engine);
    TfrmGenerateImportSheet wizard(project.db());
    const QString file = project.folder.filePath(QStringLiteral("cables.xlsx"));
    wizard.AskFileName = [file] { return file; };
    wizard.show();
    // No kind is clicked here: the wizard starts on update, so choosing the table is enough.
    wizard.RadioGroupTable->button(itCable)->click();
    wizard.btnNextClick();
    QCOMPARE(wizard.btnNext->text(), QStringLiteral("Next  >"));
    wizard.btnNextClick();
    QCOMPARE(wizard.CurrentPage(), 2);
    // The record page embeds the batch window that belongs to the table. The cast gives null for
    // any other window, which the next line catches before the pointer is used.
    auto *picker = qobject_cast<TCableBatchDialog *>(wizard.BatchDialog());
    QVERIFY(picker);
    picker->Search();
    QCOMPARE(picker->Results()->rowCount(), 3);
    // The search returns its three rows ticked. Unticking index 1 leaves K1 and K3, so a sheet
    // that ignored the ticks, or took just the first two rows, would fail below.
    picker->Results()->setData(picker->Results()->index(1, 0), Qt::Unchecked, Qt::CheckStateRole);
    if (engine == kSQLiteEngine)
        Shot(&wizard, QStringLiteral("importui-generate-3-records.png"));
    wizard.btnNextClick();
    QCOMPARE(wizard.RecordsToUpdate().size(), 2);
    QCOMPARE(wizard.WrittenFile, file);
    // The cable name is the second text of the row. Using value() instead of at() turns a missing
    // cell into an empty string, so the comparison fails cleanly.
    QCOMPARE(Row(file, 2).value(1), QStringLiteral("K1"));
    QCOMPARE(Row(file, 3).value(1), QStringLiteral("K3"));
    // Rows 2 and 3 hold the two ticked cables; anything in row 4 would mean that the unticked one
    // was written too.
    QVERIFY(Row(file, 4).isEmpty());
}

void TestGenerateWizard::refusedAndDirectSheets()
{
    TImportUiFixture project(kSQLiteEngine);
    TfrmGenerateImportSheet wizard(project.db());
    const QString file = project.folder.filePath(QStringLiteral("segregations.xlsx"));
    wizard.AskFileName = [file] { return file; };
    wizard.show();
    wizard.RadioGroupTable->button(itTerminal)->click();
    wizard.btnNextClick();
    QCOMPARE(project.messages().last(), QStringLiteral("Update sheet for Terminal not implemented"));
    QCOMPARE(wizard.CurrentPage(), 0);
    // The same wizard goes on after the refusal, which shows that the refused choice left it
    // usable.
    wizard.RadioGroupTable->button(itSegregation)->click();
    wizard.btnNextClick();
    // Segregations skip the record page even for an update, so the button generates from the
    // column page.
    QCOMPARE(wizard.btnNext->text(), QStringLiteral("Generate sheet"));
    wizard.btnNextClick();
    QCOMPARE(Row(file, 2).value(1), QStringLiteral("LV"));
}

// The segment update sheet holds the segments ticked in the embedded segment batch window.
void TestGenerateWizard::updateSheetOfTickedSegments()
{
    TImportUiFixture project(kSQLiteEngine);
    // The network fixture brings its own code rows.
    for (const char *table : {"CABLE", "CABLE_TYPE", "CABLE_SPEC", "SEGREGATION"})
        project.run(QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
    const TNetwork network = BuildNetwork(project.db().SDACCon());
    TfrmGenerateImportSheet wizard(project.db());
    const QString file = project.folder.filePath(QStringLiteral("segments.xlsx"));
    wizard.AskFileName = [file] { return file; };
    wizard.show();
    wizard.RadioGroupTable->button(itSegment)->click();
    wizard.btnNextClick();
    wizard.btnNextClick();
    QCOMPARE(wizard.CurrentPage(), 2);
    auto *picker = qobject_cast<TSegmentBatchDialog *>(wizard.BatchDialog());
    QVERIFY(picker);
    // Inside the wizard the picker's own action button is hidden, since Next does that work.
    // isVisibleTo asks whether the button is hidden within the picker, whatever the state of the
    // windows around it.
    QVERIFY(!picker->btnAction->isVisibleTo(picker));
    picker->Search();
    // At least two segments are needed, or ticking a single one would prove nothing about the
    // others.
    QVERIFY(picker->Segments()->rowCount() > 1);
    picker->Segments()->SetAllChecked(false);
    picker->Segments()->setData(picker->Segments()->index(0, 0), Qt::Checked, Qt::CheckStateRole);
    // The number is taken from the picker before Next, so that the wizard's list can be compared
    // with what was really ticked. An empty selection would give 0.
    const int ticked = picker->GetSelectedSeqNoList().value(0);
    wizard.btnNextClick();
    QCOMPARE(wizard.RecordsToUpdate(), QList<int>{ticked});
    QCOMPARE(wizard.WrittenFile, file);
    QVERIFY(!Row(file, 2).isEmpty());
    QVERIFY(Row(file, 3).isEmpty());
    // Only the rows that BuildNetwork put into the database matter here, not the returned value.
    Q_UNUSED(network);
}

static TTestRegistration<TestGenerateWizard> registration;
#include "tst_generatewizard.moc"
