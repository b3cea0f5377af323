// Guards the drum data read back from the drums' bill of quantities on both engines: a rename
// to the own name in another case, a length of 0 or within 0.01 and a closed mark on a closed
// drum are no updates; a name that an earlier row gave away is refused with a mark in a copy
// while the row's length and closed mark still land; the user's file stays as it was; a sheet
// without the headers in row 3 changes nothing; a forced write error leaves every drum as it was.
#include "DbObj.h"
#include "DrumDataImporter.h"
#include "DrumReports.h"
#include "ExcelIOdb.h"
#include "FeedbackWorkbook.h"
#include "ForcedWriteError.h"
#include "ImportTransaction.h"
#include "ImportedRows.h"
#include "MemDataSet.h"
#include "ProjectFixture.h"
#include "TestRegistry.h"
#include "XlsxPackage.h"
#include "XlsxWriter.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
// Columns R to U, counted from 1. They must agree with the layout that the drum report exports: a
// column added before them there would send the edits to the wrong cells.
constexpr int NameColumn = 18, LengthColumn = 19, ClosedColumn = 20, ResultColumn = 21;

// Hands each text back unchanged, so the headers and messages compared below are the ones in the
// code.
const auto kSame = [](const QString &aText) { return aText; };

// The entries for one drum. An empty text or a length of 0 means that the cell is left as
// exported, so a typed 0 cannot be expressed here.
struct TDrumEdit
{
    QString name;
    double length = 0;
    QString closed;
};

// The bill of quantities as the drum page writes it, with the user's entries in its last columns.
QString WriteBoq(TDbObj &aDb, const QString &aFile, const QList<TDrumEdit> &aEdits)
{
    // Replaces the document opener with one that does nothing, so the export does not open the
    // report on the machine running the tests.
    TExcelExporter::SetDocumentOpener([](const QString &) {});
    const auto set = TDrumReports::BoqDataSet(aDb.SDACCon(), kSame);
    TExcelExporter::ExportReport(*set, QStringLiteral("Cable Drum BOQ Report"), QStringLiteral("Cable Drum BOQ Report"), TFinalizeSheet(),
                                 aFile, TExcelExporterOptions(eoRowHeader) | oeCount);
    TXlsxPackage package(aFile);
    for (int i = 0; i < aEdits.size(); ++i) {
        const TDrumEdit &edit = aEdits.at(i);
        // The headers are in row 3, so edit 0 belongs to row 4 and edit 3 to row 7. An empty edit
        // still holds its place in the list.
        if (!edit.name.isEmpty())
            package.setCell(1, i + 4, NameColumn, TCell::string(edit.name));
        if (edit.length != 0)
            package.setCell(1, i + 4, LengthColumn, TCell::numeric(edit.length));
        if (!edit.closed.isEmpty())
            package.setCell(1, i + 4, ClosedColumn, TCell::string(edit.closed));
    }
    const QString edited = aFile + QStringLiteral(".edited.xlsx");
    package.save(edited);
    return edited;
}

// Gives one "name/length/closed" text per drum. Sorting by the key and not by name keeps a renamed
// drum at its position, and a NULL closed mark shows as empty text.
QStringList Drums(TDbObj &aDb)
{
    TQvxSQLQuery query(aDb.SDACCon());
    query.setSql(QStringLiteral("SELECT DRUM_NAME, LENGTH, ST_CLOSED FROM DRUM ORDER BY DRUM_SEQ_NO"));
    QStringList rows;
    for (query.open(); !query.eof(); query.next())
        rows << QStringLiteral("%1/%2/%3").arg(query.asString(QStringLiteral("DRUM_NAME")))
                    .arg(query.asFloat(QStringLiteral("LENGTH")))
                    .arg(query.asString(QStringLiteral("ST_CLOSED")));
    return rows;
}
} // namespace

class TestDrumDataImport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void boqEdits_data() { AddEngineRows(); }
    void boqEdits();
    void headersElsewhere();
    void forcedWriteError_data() { AddEngineRows(); }
    void forcedWriteError();

private:
    void addDrums(TDbObj &aDb)
    {
        RunFixture(aDb, QStringLiteral("INSERT INTO CABLE_SPEC (CABLE_SPEC_CODE) VALUES ('T')"));
        RunFixture(aDb, QStringLiteral("INSERT INTO CABLE_TYPE (CABLE_TYPE, CABLE_SPEC_SEQ_NO) SELECT 'T', CABLE_SPEC_SEQ_NO FROM CABLE_SPEC"));
        // The arg() call with two arguments fills both places in one step and puts %1 back as
        // itself, so the statement reaches RunFixture with %1 still standing for the dates.
        for (const char *values : {"'D1', 100, NULL", "'D2', 200, 'OLD'", "'D3', 50, NULL", "'D4', 60, NULL"})
            RunFixture(aDb, QStringLiteral("INSERT INTO DRUM (DRUM_NAME, LENGTH, ST_CLOSED, CABLE_TYPE, INSERTED_DATE, INSERTED_BY, UPDATED_DATE, "
                                           "UPDATED_BY) VALUES (%2, 'T', %1, 'X', %1, 'X')").arg(QStringLiteral("%1"), QLatin1String(values)));
    }
    TProjectFixture m_fixture;
    QTemporaryDir m_folder;
};

// Row 4 changes only the case of D1 and 0.005 of length, and row 5 closes a closed drum, so
// neither counts. Row 6 renames D3 to D9 with length 150. Row 7 wants the same name with spaces
// around it: the name is refused, but length 80 and the closed mark land. That makes two updates.
void TestDrumDataImport::boqEdits()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    addDrums(*db);
    const QString file = WriteBoq(*db, m_folder.filePath(engine + QStringLiteral("-boq.xlsx")),
                                  {{QStringLiteral("d1"), 100.005, {}}, {{}, 0, QStringLiteral("x")},
                                   {QStringLiteral("D9"), 150, {}}, {QStringLiteral(" D9 "), 80, QStringLiteral("yes")}});
    const QByteArray before = Hash(file);
    TDrumImportResult result;
    try {
        result = TDrumDataImporter::Import(db->SDACCon(), file, kSame);
    } catch (const std::exception &error) {
        QFAIL(error.what());
    }
    QCOMPARE(result.updatedCount, 2);
    QVERIFY(result.conflict);
    QCOMPARE(result.message, QStringLiteral("2 drums were updated. One or more drum names conflicted with existing drums."));
    // D1 keeps its spelling and its length of 100, and D2 keeps the old mark OLD. For D4 the typed
    // "yes" is stored as TESTER.
    QCOMPARE(Drums(*db), QStringList({QStringLiteral("D1/100/"), QStringLiteral("D2/200/OLD"), QStringLiteral("D9/150/"),
                                      QStringLiteral("D4/80/TESTER")}));
    QCOMPARE(Hash(file), before);
    QVERIFY(result.markedFile.endsWith(QLatin1String(".xlsx")));
    const TWorkbook marked = TXlsxPackage(result.markedFile).read();
    // Row 7 is D4, the later claim to D9. Row 6 took the name first and must stay without a mark.
    const TCell *mark = marked.sheet(1).cell(7, ResultColumn);
    QVERIFY(mark);
    QCOMPARE(mark->text, QStringLiteral("Error: Name is already used"));
    QCOMPARE(marked.format(mark->format).fillColor, TFeedbackWorkbook::FormatOf(TFeedbackFormat::Bad).fillColor);
    QVERIFY(!marked.sheet(1).cell(6, ResultColumn));
    // The importer chose the place of this copy, not the test, so it is deleted here by hand.
    QFile::remove(result.markedFile);
}

// The headers are in row 1 and the data row asks for the name Z. The import must find no headers
// in row 3, change no drum and return normally with a count of 0 and no marked copy.
void TestDrumDataImport::headersElsewhere()
{
    auto db = m_fixture.connect(kSQLiteEngine);
    addDrums(*db);
    TWorkbook book;
    TWorksheet &sheet = book.addSheet(QStringLiteral("BOQ"));
    sheet.setCell(1, 1, TCell::string(QStringLiteral("ID")));
    sheet.setCell(1, 2, TCell::string(QStringLiteral("New drum name")));
    sheet.setCell(2, 1, TCell::numeric(1));
    sheet.setCell(2, 2, TCell::string(QStringLiteral("Z")));
    const QString file = m_folder.filePath(QStringLiteral("row1.xlsx"));
    TXlsxWriter::Save(book, file);
    const QStringList drums = Drums(*db);
    const TDrumImportResult result = TDrumDataImporter::Import(db->SDACCon(), file, kSame);
    QCOMPARE(result.message, QStringLiteral("0 drums were updated."));
    QVERIFY(result.markedFile.isEmpty());
    QCOMPARE(Drums(*db), drums);
}

void TestDrumDataImport::forcedWriteError()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    addDrums(*db);
    // The two empty edits keep N4 at the fourth drum, in row 7. The accepted rename to N1 stands
    // before the failing one, so there is an earlier change to undo.
    const QString file = WriteBoq(*db, m_folder.filePath(engine + QStringLiteral("-fail.xlsx")),
                                  {{QStringLiteral("N1"), 0, {}}, {}, {}, {QStringLiteral("N4"), 0, {}}});
    const QStringList drums = Drums(*db);
    // Makes an UPDATE of DRUM fail when the new name is N4, while the rename to N1 does not meet
    // the condition.
    TForcedWriteError failing(*db, QStringLiteral("DRUM"), QStringLiteral("UPDATE"), QStringLiteral("NEW.DRUM_NAME = 'N4'"));
    try {
        TDrumDataImporter::Import(db->SDACCon(), file, kSame);
        QFAIL("a failed write was reported as success");
    } catch (const TImportWriteError &error) {
        QVERIFY2(error.message().endsWith(QLatin1String("Nothing was imported.")), qPrintable(error.message()));
    }
    // D1 has its old name again, so the failure undid the rename to N1 as well.
    QCOMPARE(Drums(*db), drums);
}

static TTestRegistration<TestDrumDataImport> registration;
#include "tst_drumdataimport.moc"
