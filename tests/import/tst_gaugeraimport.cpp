// Guards the cable-dimensioning import on both engines: lengths and temperatures read their
// leading number with "," or "." whatever the locale; only imported cables decide what is made,
// so a type first named on a refused row is still made for the later cable that needs it, a new
// type links to an existing spec and a new spec beside an existing type is made alone; shared
// equipment and the "DIM" segregation are made once; a forced write error leaves the project as
// it was.
#include "DbObj.h"
#include "ForcedWriteError.h"
#include "GaugeraImport.h"
#include "ImportTransaction.h"
#include "ImportedRows.h"
#include "ProjectFixture.h"
#include "Tag.h"
#include "TestRegistry.h"
#include "XlsxWriter.h"

#include <QTemporaryDir>

namespace {
// Columns A, B, E, F, G, H, I, J; a value that reads as a number in C is written as a number cell.
const QList<QStringList> kRows{
    {"OLD1", "T-NEW", "5", "", "", "", "", ""},
    {"C1", "T-NEW", "12,5 m", "Maker", "A-1", "E1", "E0", "95 °C"},
    {"C2", "S-ONLY", "7", "", "", "E1", "E2", ""},
    {"C3", "T-ONLY", "abc", "", "", "", "", ""},
    {"C4", "", "1", "", "", "", "", ""},
    {"c1", "T-NEW", "1", "", "", "", "", ""},
};

// Writes kRows to a workbook and returns the path, so the call can stand inside ImportDataXLS. Row
// 1 holds a header in column A alone, and kRows.at(0) lands in row 2. Columns C and D get no
// cells, as the list jumps from 2 to 5.
QString WriteSheet(const QString &aFile)
{
    TWorkbook book;
    TWorksheet &sheet = book.addSheet(QStringLiteral("Cables"));
    const QList<int> columns{1, 2, 5, 6, 7, 8, 9, 10};
    sheet.setCell(1, 1, TCell::string(QStringLiteral("Cable")));
    for (int r = 0; r < kRows.size(); ++r)
        for (int c = 0; c < columns.size(); ++c) {
            const QString &value = kRows.at(r).at(c);
            bool number = false;
            const double n = value.toDouble(&number);
            if (number)
                sheet.setCell(r + 2, columns.at(c), TCell::numeric(n));
            else if (!value.isEmpty())
                sheet.setCell(r + 2, columns.at(c), TCell::string(value));
        }
    TXlsxWriter::Save(book, aFile);
    return aFile;
}

} // namespace

// Qt Test runs each private slot as a test and feeds it the rows of the slot with the same name
// plus _data. The helper addExisting is no slot, so it is not run as a test.
class TestGaugeraImport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void leadingNumber_data();
    void leadingNumber();
    void neededThingsMadeOnce_data() { AddEngineRows(); }
    void neededThingsMadeOnce();
    void forcedWriteError_data() { AddEngineRows(); }
    void forcedWriteError();

private:
    // Sets up one existing thing for each case in kRows: a used cable name (OLD1), a spec without
    // its type (S-ONLY), a type whose spec has another name (T-ONLY on X) and equipment that is
    // already there (E0).
    void addExisting(TDbObj &aDb)
    {
        RunFixture(aDb, QStringLiteral("INSERT INTO CABLE_SPEC (CABLE_SPEC_CODE) VALUES ('S-ONLY')"));
        RunFixture(aDb, QStringLiteral("INSERT INTO CABLE_SPEC (CABLE_SPEC_CODE) VALUES ('X')"));
        // Must follow the insert of X: the key comes from a SELECT on CABLE_SPEC, which would
        // insert no row if the spec were not there yet.
        RunFixture(aDb, QStringLiteral("INSERT INTO CABLE_TYPE (CABLE_TYPE, CABLE_SPEC_SEQ_NO) SELECT 'T-ONLY', CABLE_SPEC_SEQ_NO FROM CABLE_SPEC "
                                       "WHERE CABLE_SPEC_CODE = 'X'"));
        RunFixture(aDb, QStringLiteral("INSERT INTO CABLE (CABLE_NAME) VALUES ('OLD1')"));
        TTag tag;
        tag.TAG_NO = QStringLiteral("E0");
        tag.Save(aDb.SDACCon());
    }
    TProjectFixture m_fixture;
    QTemporaryDir m_folder;
};

void TestGaugeraImport::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::newRow("comma and unit") << "12,5 m" << 12.5;
    QTest::newRow("point and unit") << "12.5 m" << 12.5;
    QTest::newRow("degrees") << "95 °C" << 95.0;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    // The blank in front is skipped and the sign kept; in the last row the number does not come
    // first, so the result is 0 and not 12.
    QTest::newRow("negative") << " -3,25" << -3.25;
    QTest::newRow("leading comma") << ",5m" << 0.5;
    QTest::newRow("unit first") << "m 12" << 0.0;
}

void TestGaugeraImport::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(TGaugeraImport::LeadingNumber(text), value);
}

void TestGaugeraImport::neededThingsMadeOnce()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    addExisting(*db);
    TGaugeraImport import(db->SDACCon());
    import.ImportDataXLS(WriteSheet(m_folder.filePath(engine + QStringLiteral("-gaugera.xlsx"))));
    // C1 needs a new type and spec, C2 a type for the existing spec, C3 a spec beside its existing
    // type. C4 has no type, and c1 collides with C1 of the same sheet because case does not count.
    // E0 is missing from the equipment as it is stored already, and E1, named twice, is listed
    // once.
    const QList<TGaugeraImport::TPreviewGroup> expected{
        {"Cables", {"OLD1, cannot be imported. Cable name is used.", "C1", "C2", "C3", "C4, cannot be imported. Cable type is missing.",
                    "c1, cannot be imported. Cable name is used."}},
        {"Cable types", {"T-NEW", "S-ONLY"}},
        {"Cable specs", {"T-NEW", "T-ONLY"}},
        {"Equipment", {"E1", "E2"}}};
    QCOMPARE(import.PreviewGroups(), expected);
    QCOMPARE(import.CablesToBeImportedCount(), 3);
    import.Import();
    QCOMPARE(Rows(*db, QStringLiteral("SELECT c.CABLE_NAME, c.CABLE_TYPE, c.SEGREGATION_CODE, c.ESTIMATED_LEN, c.INSTALLATION_REFERENCE_METHOD, "
                                      "f.TAG_NO, t.TAG_NO FROM CABLE c LEFT JOIN TAG f ON f.TAG_SEQ_NO = c.FROM_TAG_SEQ_NO "
                                      "LEFT JOIN TAG t ON t.TAG_SEQ_NO = c.TO_TAG_SEQ_NO WHERE c.CABLE_NAME <> 'OLD1' ORDER BY c.CABLE_NAME")),
             QStringList({"C1|T-NEW|DIM|12.5|-1|E1|E0", "C2|S-ONLY|DIM|7|-1|E1|E2", "C3|T-ONLY|DIM|0|-1||"}));
    // T-NEW carries Maker and A-1 from the row of C1, although the refused OLD1 row named the type
    // first with empty cells. T-ONLY keeps its link to X even though a spec called T-ONLY now
    // exists.
    QCOMPARE(Rows(*db, QStringLiteral("SELECT ct.CABLE_TYPE, cs.CABLE_SPEC_CODE, ct.SUPPLIER, ct.ARTICLE_NUMBER FROM CABLE_TYPE ct "
                                      "JOIN CABLE_SPEC cs ON cs.CABLE_SPEC_SEQ_NO = ct.CABLE_SPEC_SEQ_NO ORDER BY ct.CABLE_TYPE")),
             QStringList({"S-ONLY|S-ONLY||", "T-NEW|T-NEW|Maker|A-1", "T-ONLY|X||"}));
    QCOMPARE(Rows(*db, QStringLiteral("SELECT CABLE_SPEC_CODE, MAX_TEMP FROM CABLE_SPEC ORDER BY CABLE_SPEC_CODE")),
             QStringList({"S-ONLY|0", "T-NEW|95", "T-ONLY|0", "X|0"}));
    QCOMPARE(Rows(*db, QStringLiteral("SELECT SEGREGATION_CODE, DESCRIPTION FROM SEGREGATION")), QStringList({"DIM|Imported from Gaugera"}));
    // E0 from the fixture plus the new E1 and E2.
    QCOMPARE(CountRows(*db, QStringLiteral("TAG")), 3);

    // Every cable exists now: nothing to import, and nothing made.
    TGaugeraImport again(db->SDACCon());
    // Reads the file written above once more; the names C1 to C3 are now taken in the project too.
    again.ImportDataXLS(m_folder.filePath(engine + QStringLiteral("-gaugera.xlsx")));
    QCOMPARE(again.CablesToBeImportedCount(), 0);
    QCOMPARE(again.PreviewGroups().size(), 1);
}

void TestGaugeraImport::forcedWriteError()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    addExisting(*db);
    TGaugeraImport import(db->SDACCon());
    import.ImportDataXLS(WriteSheet(m_folder.filePath(engine + QStringLiteral("-fail.xlsx"))));
    // Five rows here: two specs, one type, one cable and one tag. A finished import would add ten:
    // three cables, two types, two specs, one segregation and two tags.
    const int before = TotalRows(*db, {"CABLE", "CABLE_TYPE", "CABLE_SPEC", "SEGREGATION", "TAG"});
    // C3 is the last importable row of the sheet, so the failure is set on a late cable rather
    // than the first one, and what was written before it has to be undone as well.
    TForcedWriteError failing(*db, QStringLiteral("CABLE"), QStringLiteral("INSERT"), QStringLiteral("NEW.CABLE_NAME = 'C3'"));
    try {
        import.Import();
        QFAIL("a failed write was reported as success");
    } catch (const TImportWriteError &error) {
        QVERIFY2(error.message().contains(QLatin1String("forced failure")), qPrintable(error.message()));
    }
    QCOMPARE(TotalRows(*db, {"CABLE", "CABLE_TYPE", "CABLE_SPEC", "SEGREGATION", "TAG"}), before);
}

static TTestRegistration<TestGaugeraImport> registration;
#include "tst_gaugeraimport.moc"
