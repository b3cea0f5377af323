// Guards the import wizard's road on both engines: a sheet the program did not generate asks for
// type and mode, shows an unmapped mandatory field in red and refuses to go on until it is
// mapped, checks, shows the counts and imports; a generated update sheet is recognised, maps
// read-only and imports at once from the mapping page; a file that is no workbook stays on the
// file page with "Cannot read file"; a lower-case "update" in A2 is not a generated sheet; a
// generated sheet that opens on its help is read from its data sheet; a Revit workbook offers
// its known sheets and imports each chosen one in turn.
#include "DataImporter.h"
#include "DataTemplateGenerator.h"
#include "ImportUiFixture.h"
#include "MapColumnsDlg.h"
#include "MapTree.h"
#include "RevitWorkbook.h"
#include "TestClassRegistry.h"
#include "XlsxPackage.h"
#include "uFrmImportFromSheet.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

namespace {
// Returns the first top-level row whose text begins with the given one, or -1. A prefix is enough
// because the text of a field can carry a suffix, as "Node name 2 (upd)" does in the mapping.
int RowStartingWith(const QTreeWidget *aTree, const QString &aText)
{
    for (int i = 0; i < aTree->topLevelItemCount(); ++i)
        if (aTree->topLevelItem(i)->text(0).startsWith(aText))
            return i;
    return -1;
}

// Makes one row the only selected one, since the map button works on the selection and an earlier
// row must not stay in it. The row has to exist: topLevelItem returns null for one out of range.
void Select(QTreeWidget *aTree, int aRow)
{
    aTree->clearSelection();
    aTree->topLevelItem(aRow)->setSelected(true);
}
} // namespace

// The tests act as the user would: they put a path into the file box, call btnNextClick and check
// CurrentTab after each step. The fixture collects the messages and opened files, so a refusal
// shows as a new last message together with an unchanged page.
class TestImportWizard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void plainSheetWalk_data() { AddEngineRows(); }
    void plainSheetWalk();
    void generatedUpdateSheet_data() { AddEngineRows(); }
    void generatedUpdateSheet();
    void badFiles();
    void generatedSheetOpeningOnHelp();
    void revitSheetNames_data();
    void revitSheetNames();
    void revitSheetsInTurn_data() { AddEngineRows(); }
    void revitSheetsInTurn();
};

void TestImportWizard::generatedSheetOpeningOnHelp()
{
    TImportUiFixture project(kSQLiteEngine);
    TDataTemplateGenerator generator(project.db(), unNew, itSegment);
    // Only the fields mandatory for an insert go into the sheet, which is just enough for the
    // mandatory check at the end to pass.
    for (const auto &field : generator.ListOfFields)
        field->IncludeInTemplate = field->MandatoryNew;
    const QString file = generator.SaveTemplate(project.folder.filePath(QStringLiteral("segments.xlsx")));
    TXlsxPackage package(file);
    // Sheets count from 1. The third is the active one, while the data belongs in the first, so a
    // reader that trusted the active sheet would take the wrong one.
    QCOMPARE(package.activeSheet(), 3);
    package.setCell(1, 2, 1, TCell::string(QStringLiteral("N1")));
    const QString filled = project.folder.filePath(QStringLiteral("segments-filled.xlsx"));
    package.save(filled);
    TFrmImportFromSheet wizard(project.db());
    wizard.show();
    wizard.LabeledEditFile->setText(filled);
    wizard.btnNextClick();
    QCOMPARE(wizard.CurrentTab(), TFrmImportFromSheet::sh_DataType);
    QCOMPARE(wizard.RadioGroupTable->checkedId(), int(itSegment));
    // The single row N1 was written to row 2 of sheet 1, so a count of 1 shows that the data sheet
    // was read and its header left out.
    QCOMPARE(wizard.Label3->text(), QStringLiteral("File: segments-filled.xlsx,  1 rows of data"));
    wizard.btnNextClick();
    QCOMPARE(wizard.CurrentTab(), TFrmImportFromSheet::sh_Mapping);
    QVERIFY(wizard.MapColumns()->CheckMandatoryFields()); // the data sheet's headers, mapped automatically
}

void TestImportWizard::revitSheetNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("table");
    // Excel allows no slash in a sheet name, so a table caption with a slash has to be found under
    // a name with a blank in its place.
    QTest::newRow("blank for slash") << "Cableway Segment" << int(itSegment);
    QTest::newRow("any case") << "CABLEWAY SEGMENT" << int(itSegment);
    // The comparison runs in one direction only: the spelling with the slash is not accepted as a
    // sheet name.
    QTest::newRow("slash is no name") << "Cableway/Segment" << int(itNone);
    QTest::newRow("two words") << "cable spec" << int(itCableSpec);
    // An unknown name gives itNone, the value behind the disabled "Unknown" box in the next test.
    QTest::newRow("unknown") << "Sheet1" << int(itNone);
}

void TestImportWizard::revitSheetNames()
{
    QFETCH(QString, name);
    QFETCH(int, table);
    QCOMPARE(int(TRevitWorkbook::TableOfSheet(name)), table);
}

void TestImportWizard::revitSheetsInTurn()
{
    QFETCH(QString, engine);
    TImportUiFixture project(engine);
    // A known sheet, an unknown one and another known one: the gap in the middle shows that the
    // wizard steps over a sheet without losing its place.
    TWorkbook book;
    TWorksheet &codes = book.addSheet(QStringLiteral("segregation code"));
    codes.setCell(1, 1, TCell::string(QStringLiteral("Segregation code")));
    codes.setCell(2, 1, TCell::string(QStringLiteral("HV")));
    TWorksheet &other = book.addSheet(QStringLiteral("Notes"));
    other.setCell(1, 1, TCell::string(QStringLiteral("x")));
    TWorksheet &locations = book.addSheet(QStringLiteral("LOCATION"));
    locations.setCell(1, 1, TCell::string(QStringLiteral("Location code")));
    locations.setCell(2, 1, TCell::string(QStringLiteral("ROOM1")));
    locations.setCell(3, 1, TCell::string(QStringLiteral("ROOM2")));
    const QString file = project.folder.filePath(QStringLiteral("revit.xlsx"));
    TXlsxWriter::Save(book, file);

    TFrmImportFromSheet wizard(project.db());
    // Set before the window is shown; the title and the extra page for choosing sheets follow from
    // it.
    wizard.FromRevit = true;
    wizard.show();
    QCOMPARE(wizard.windowTitle(), QStringLiteral("Import from Autodesk Revit"));
    wizard.LabeledEditFile->setText(file);
    wizard.btnNextClick();
    QCOMPARE(wizard.CurrentTab(), TFrmImportFromSheet::sh_MultiSheet);
    // There is one box for each sheet in workbook order, the unknown one included, so a box index
    // is also the sheet's position. Known sheets start ticked.
    QCOMPARE(wizard.SheetBoxes.size(), 3);
    QVERIFY(wizard.SheetBoxes.at(0)->isChecked() && wizard.SheetBoxes.at(2)->isChecked());
    QCOMPARE(wizard.SheetBoxes.at(1)->text(), QStringLiteral("Unknown"));
    QVERIFY(!wizard.SheetBoxes.at(1)->isEnabled());
    if (engine == kSQLiteEngine)
        Shot(&wizard, QStringLiteral("importui-wizard-8-revit-sheets.png"));
    // With both known sheets unticked, Next has to refuse; they are ticked again afterwards so
    // that both get imported.
    wizard.SheetBoxes.at(0)->setChecked(false);
    wizard.SheetBoxes.at(2)->setChecked(false);
    wizard.btnNextClick();
    QCOMPARE(project.messages().last(), QStringLiteral("Select at least one sheet"));
    wizard.SheetBoxes.at(0)->setChecked(true);
    wizard.SheetBoxes.at(2)->setChecked(true);
    wizard.btnNextClick();
    // The names serve only the failure message; the expected page comes from the step number.
    const QStringList pages{"mapping", "feedback", "result", "mapping", "feedback", "result"};
    for (int step = 0; step < pages.size(); ++step) {
        // Each sheet takes three steps. Steps 0, 1 and 2 are mapping, feedback and result of the
        // first sheet, and step 3 gives 3 % 3 = 0, the mapping page of the second.
        const TFrmImportFromSheet::TTabs expected = step % 3 == 0 ? TFrmImportFromSheet::sh_Mapping
                                                    : step % 3 == 1 ? TFrmImportFromSheet::sh_FeedBack
                                                                    : TFrmImportFromSheet::sh_Result;
        QVERIFY2(wizard.CurrentTab() == expected, qPrintable(pages.at(step) + project.messages().join(u'|')));
        // No click after the last result. After step 2 the same click leads from the first sheet's
        // result to the next sheet's mapping.
        if (step < pages.size() - 1)
            wizard.btnNextClick();
    }
    // The label has moved on to the second chosen sheet, with its own row count.
    QVERIFY(wizard.Label5->text().contains(QLatin1String(",  Sheet: LOCATION,  2 rows of data")));
    QVERIFY(!wizard.btnNext->isVisible());
    // One row from the first sheet and two from the last prove that both were written, not only
    // the one shown at the end.
    QCOMPARE(project.count(QStringLiteral("SELECT COUNT(*) FROM SEGREGATION WHERE SEGREGATION_CODE = 'HV'")), 1);
    QCOMPARE(project.count(QStringLiteral("SELECT COUNT(*) FROM LOCATION")), 2);
}

void TestImportWizard::plainSheetWalk()
{
    QFETCH(QString, engine);
    TImportUiFixture project(engine);
    // "Name" matches no field, so the mandatory cable name starts unmapped. N1 and N2 can be
    // inserted. The last row repeats the existing cable K1 and uses the code XX; it is the one
    // counted as an error.
    const QString file = project.sheet(QStringLiteral("plain.xlsx"), {{"Name", "Segregation code", "Estimated length", "Cable type"},
                                                                      {"N1", "LV", "10", "CT"}, {"N2", "LV", "12.5", "CT"},
                                                                      {"K1", "XX", "1", "CT"}});
    TFrmImportFromSheet wizard(project.db());
    wizard.show();
    QCOMPARE(wizard.CurrentTab(), TFrmImportFromSheet::sh_File);
    QVERIFY(!wizard.btnBack->isVisible());
    wizard.LabeledEditFile->setText(file);
    if (engine == kSQLiteEngine)
        Shot(&wizard, QStringLiteral("importui-wizard-1-file.png"));
    wizard.btnNextClick();
    QCOMPARE(wizard.CurrentTab(), TFrmImportFromSheet::sh_DataType);
    QVERIFY(wizard.LabelHelp1->isVisible());
    // A plain sheet says nothing about its mode, so neither box is preset and Next has to refuse
    // until one is ticked.
    QVERIFY(!wizard.CheckBoxNewData->isChecked() && !wizard.CheckBoxUpdateData->isChecked());
    wizard.btnNextClick();
    QCOMPARE(project.messages().last(), QStringLiteral("Choose Insert or Update data"));
    QCOMPARE(wizard.CurrentTab(), TFrmImportFromSheet::sh_DataType);
    wizard.RadioGroupTable->button(itCable)->click();
    wizard.CheckBoxNewData->setChecked(true);
    // Three rows of data from four rows in the sheet: the header does not count.
    QCOMPARE(wizard.Label3->text(), QStringLiteral("File: plain.xlsx,  3 rows of data"));
    if (engine == kSQLiteEngine)
        Shot(&wizard, QStringLiteral("importui-wizard-2-datatype.png"));
    wizard.btnNextClick();

    QCOMPARE(wizard.CurrentTab(), TFrmImportFromSheet::sh_Mapping);
    QTreeWidget *fields = wizard.MapColumns()->vtField;
    const int nameField = RowStartingWith(fields, QStringLiteral("Cable name"));
    QVERIFY(nameField >= 0);
    QVERIFY(fields->topLevelItem(nameField)->font(0).bold());
    // Bold marks the field as mandatory, while the red background shows that its column is still
    // missing. Only the background changes once the field is mapped.
    QCOMPARE(fields->topLevelItem(nameField)->background(1).color(), QColor(0xFF, 0x88, 0x88));
    if (engine == kSQLiteEngine)
        Shot(&wizard, QStringLiteral("importui-wizard-3-mapping-red.png"));
    wizard.btnNextClick();
    QCOMPARE(project.messages().last(), QStringLiteral("All mandatory fields must be mapped."));
    QCOMPARE(wizard.CurrentTab(), TFrmImportFromSheet::sh_Mapping);
    // Row 0 is the column "Name". Both trees need a selection before the button is clicked,
    // because the button maps the selected column to the selected field.
    Select(wizard.MapColumns()->vtCol, 0);
    Select(fields, nameField);
    wizard.MapColumns()->SpeedButtonMap->click();
    // The row is looked up again instead of reusing nameField, so the check does not depend on the
    // row keeping its place after the mapping.
    const int mapped = RowStartingWith(fields, QStringLiteral("Cable name"));
    QCOMPARE(fields->topLevelItem(mapped)->text(1), QStringLiteral("Name"));
    QCOMPARE(fields->topLevelItem(mapped)->background(1).color(), QColor(Qt::white));
    if (engine == kSQLiteEngine)
        Shot(&wizard, QStringLiteral("importui-wizard-4-mapping-done.png"));
    wizard.btnNextClick();

    // On failure the collected messages are printed, which tells why the wizard stayed where it
    // was.
    QVERIFY2(wizard.CurrentTab() == TFrmImportFromSheet::sh_FeedBack, qPrintable(project.messages().join(u'\n')));
    // The project starts with three cables and still has three: the check pass counts what could
    // be inserted but writes nothing.
    QCOMPARE(project.count(QStringLiteral("SELECT COUNT(*) FROM CABLE")), 3);
    QVERIFY(wizard.Label1->text().contains(QLatin1String("2 records can be inserted.")));
    QVERIFY(wizard.Label1->text().startsWith(QLatin1String("1 errors in sheet.")));
    // The caption changes to Import because the next click is the one that writes.
    QCOMPARE(wizard.btnNext->text(), QStringLiteral("Import  >"));
    if (engine == kSQLiteEngine)
        Shot(&wizard, QStringLiteral("importui-wizard-5-feedback.png"));
    // The feedback workbook is written to disk and then opened. The test deletes it itself after
    // checking that it exists.
    wizard.ShowFeedbackSheet();
    QCOMPARE(project.opened.size(), 1);
    QVERIFY(project.opened.first().endsWith(QLatin1String(".xlsx")) && QFile::exists(project.opened.first()));
    QFile::remove(project.opened.first());
    // Reset here so that the count below covers the write pass alone, without steps from the check
    // before it.
    project.fixture.ui->progressSteps = 0;
    wizard.btnNextClick();

    QCOMPARE(wizard.CurrentTab(), TFrmImportFromSheet::sh_Result);
    QVERIFY(wizard.ImportDone);
    // The write pass counted its three rows in the progress window, which is closed again.
    QCOMPARE(project.fixture.ui->progressSteps, 3);
    QVERIFY(!project.fixture.ui->progressOpen);
    QVERIFY2(wizard.Label2->text().startsWith(QLatin1String("1 errors occured.")), qPrintable(wizard.Label2->text()));
    QVERIFY(wizard.Label2->text().contains(QLatin1String("2 records inserted, 0 records updated")));
    // The result page ends the walk for a single sheet: there is no way on or back, and the
    // remaining button reads Close.
    QVERIFY(!wizard.btnNext->isVisible() && !wizard.btnBack->isVisible());
    QCOMPARE(wizard.btnClose->text(), QStringLiteral("Close"));
    // The query asks for the two new names, since K1 was in the table before the import and would
    // blur a plain count.
    QCOMPARE(project.count(QStringLiteral("SELECT COUNT(*) FROM CABLE WHERE CABLE_NAME IN ('N1', 'N2')")), 2);
    if (engine == kSQLiteEngine)
        Shot(&wizard, QStringLiteral("importui-wizard-6-result.png"));
}

void TestImportWizard::generatedUpdateSheet()
{
    QFETCH(QString, engine);
    TImportUiFixture project(engine);
    TDataTemplateGenerator generator(project.db(), unUpdate, itCable);
    // Key and mandatory columns let the importer find each cable; the estimated length is added as
    // the value that the update will change.
    for (const auto &field : generator.ListOfFields)
        field->IncludeInTemplate = field->IsPrimaryKey || field->MandatoryUpd || field->dbColumnName == QLatin1String("ESTIMATED_LEN");
    // The sheet is saved while the estimated lengths are still 0, and these are the values that
    // the import brings back later.
    const QString file = generator.SaveTemplate(project.folder.filePath(QStringLiteral("update.xlsx")));
    TFrmImportFromSheet wizard(project.db());
    wizard.show();
    wizard.LabeledEditFile->setText(file);
    wizard.btnNextClick();
    QCOMPARE(wizard.CurrentTab(), TFrmImportFromSheet::sh_DataType);
    QVERIFY(!wizard.LabelHelp1->isVisible());
    QCOMPARE(wizard.RadioGroupTable->checkedId(), int(itCable));
    // Table and mode come from the file itself, so both are set and locked.
    QVERIFY(!wizard.RadioGroupTable->button(itCable)->isEnabled());
    QVERIFY(wizard.CheckBoxUpdateData->isChecked() && !wizard.CheckBoxUpdateData->isEnabled());
    QCOMPARE(wizard.windowTitle(), QStringLiteral("Import/update data from sheet - Update - Cable"));
    wizard.btnNextClick();
    QCOMPARE(wizard.CurrentTab(), TFrmImportFromSheet::sh_Mapping);
    // Compare the plain sheet, which reaches Import only on the feedback page: a generated sheet
    // goes straight from mapping to result.
    QCOMPARE(wizard.btnNext->text(), QStringLiteral("Import  >"));
    QVERIFY(!wizard.MapColumns()->SpeedButtonMap->isEnabled());
    if (engine == kSQLiteEngine)
        Shot(&wizard, QStringLiteral("importui-wizard-7-generated-mapping.png"));
    // The database is changed after the sheet was written, so that every row differs from it. With
    // equal values the import would have no change to make and the count of updated records would
    // prove nothing.
    project.run(QStringLiteral("UPDATE CABLE SET ESTIMATED_LEN = 99"));
    wizard.btnNextClick();
    QCOMPARE(wizard.CurrentTab(), TFrmImportFromSheet::sh_Result);
    QVERIFY(wizard.ImportDone);
    QCOMPARE(project.count(QStringLiteral("SELECT COUNT(*) FROM CABLE WHERE ESTIMATED_LEN = 0")), 3);
    // Every row changed the length back, so every row was written.
    QVERIFY2(wizard.Label2->text().contains(QLatin1String("0 records inserted, 3 records updated")), qPrintable(wizard.Label2->text()));
    if (engine == kSQLiteEngine)
        Shot(&wizard, QStringLiteral("importui-wizard-9-generated-result.png"));
}

void TestImportWizard::badFiles()
{
    TImportUiFixture project(kSQLiteEngine);
    const QString fake = project.folder.filePath(QStringLiteral("renamed.xlsx"));
    QFile file(fake);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Plain text under an .xlsx name: the extension fits, so the refusal has to come from reading
    // the content.
    file.write("name;segregation\nN1;LV\n");
    // Closing flushes the text to disk before the wizard opens the file.
    file.close();
    TFrmImportFromSheet wizard(project.db());
    wizard.show();
    wizard.LabeledEditFile->setText(fake);
    wizard.btnNextClick();
    QCOMPARE(project.messages().last(), QStringLiteral("Cannot read file"));
    QCOMPARE(wizard.CurrentTab(), TFrmImportFromSheet::sh_File);

    // A2 in lower case: the sheet is not taken as generated, and both mode boxes start empty.
    TWorkbook book;
    // The workbook has the two sheets a generated file has, with the table name in A1 of "Master
    // Data" and the mode in A2. Only the lower case of the mode makes it a plain sheet.
    book.addSheet(QStringLiteral("Data Sheet")).setCell(1, 1, TCell::string(QStringLiteral("Cable name")));
    book.sheet(1).setCell(2, 1, TCell::string(QStringLiteral("Z1")));
    book.addSheet(QStringLiteral("Master Data")).setCell(1, 1, TCell::string(QStringLiteral("Cable")));
    book.sheet(2).setCell(2, 1, TCell::string(QStringLiteral("update")));
    const QString lower = project.folder.filePath(QStringLiteral("lower.xlsx"));
    TXlsxWriter::Save(book, lower);
    // The same wizard takes the next file, so the unreadable one left it in a working state.
    wizard.LabeledEditFile->setText(lower);
    wizard.btnNextClick();
    QCOMPARE(wizard.CurrentTab(), TFrmImportFromSheet::sh_DataType);
    QVERIFY(wizard.LabelHelp1->isVisible());
    // Nothing is locked: table and mode are left for the user to choose, unlike for a generated
    // update sheet.
    QVERIFY(wizard.RadioGroupTable->button(itCable)->isEnabled());
    QVERIFY(!wizard.CheckBoxUpdateData->isChecked() && wizard.CheckBoxUpdateData->isEnabled());
}

static TTestRegistration<TestImportWizard> registration;
#include "tst_importwizard.moc"
