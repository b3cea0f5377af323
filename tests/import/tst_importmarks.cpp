// Guards what an import says of each row against what it does, on both engines: numbers typed
// as text read the same in every locale ("," or "." as the decimal sign, no thousands
// separators), a new node needs its coordinates while an update may leave them out, a text too
// long for its column is refused by the check pass, a terminal that fails is not counted, new
// node connections are named by the project's setting, and a code typed in another case keeps
// its stored spelling while an empty number cell stores NULL.
#include "DataImporter.h"
#include "DbMessageTable.h"
#include "DbObj.h"
#include "ImportedRows.h"
#include "ProjectFixture.h"
#include "StringUtils.h"
#include "TestRegistry.h"
#include "XlsxWriter.h"

#include <QTemporaryDir>

namespace {
// Numbers become number cells, texts text cells, an invalid value no cell.
QString WriteRows(const QString &aFile, const QStringList &aHeaders, const QList<QVariantList> &aRows)
{
    // Sheet rows and columns count from 1 and row 1 holds the headers, so aRows.at(0) lands in row
    // 2. The tests below use the same offset when they speak of sheet rows.
    TWorkbook book;
    TWorksheet &sheet = book.addSheet(QStringLiteral("Data Sheet"));
    for (int c = 0; c < aHeaders.size(); ++c)
        sheet.setCell(1, c + 1, TCell::string(aHeaders.at(c)));
    for (int r = 0; r < aRows.size(); ++r)
        for (int c = 0; c < aRows.at(r).size(); ++c) {
            const QVariant &value = aRows.at(r).at(c);
            // The type of the value decides, not whether it reads as a number: the text "1.250"
            // must reach the importer as a text cell, or numbersTypedAsText() would test nothing.
            if (value.typeId() == QMetaType::Double || value.typeId() == QMetaType::Int)
                sheet.setCell(r + 2, c + 1, TCell::numeric(value.toDouble()));
            else if (value.isValid())
                sheet.setCell(r + 2, c + 1, TCell::string(value.toString()));
        }
    TXlsxWriter::Save(book, aFile);
    return aFile;
}

// Names the file after the current data row, so the rows of a test do not share a file; blanks in
// the tag become underscores.
QString FileFor(const QTemporaryDir &aFolder)
{
    return aFolder.filePath(QStringLiteral("%1.xlsx").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))));
}

// Returns the mark of each data row, from sheet row 2 on. The importer puts the marks into the
// first column without a header: with two headers that is column 3. An empty header in the middle
// of a sheet would end the search too early, so the test sheets must not have one.
QStringList Marks(TDataImporter &aImporter, int aRows)
{
    int col = 1;
    while (!aImporter.Feedback().text(1, col).isEmpty())
        ++col;
    QStringList marks;
    for (int row = 2; row < aRows + 2; ++row)
        marks << aImporter.Feedback().text(row, col);
    return marks;
}

// The counts the check page shows and those the result page shows.
QString CheckCounts(const TDataImporter &aImporter)
{
    // Updates are not part of this text, so a row that would change a stored record shows up in
    // neither number: three rows may well read "1 can be inserted, 1 errors".
    return QStringLiteral("%1 can be inserted, %2 errors").arg(aImporter.ImportNewCount).arg(aImporter.ImportErrorCount);
}

// Uses the same counters as CheckCounts(); what they mean depends on the pass that ran last.
QString ResultCounts(const TDataImporter &aImporter)
{
    return QStringLiteral("%1 inserted, %2 updated, %3 errors, %4 total")
        .arg(aImporter.ImportNewCount)
        .arg(aImporter.ImportUpdateCount)
        .arg(aImporter.ImportErrorCount)
        .arg(aImporter.RowCountTotal);
}

// What both passes of one import said: the counts as text and one mark per data row.
struct TPasses
{
    QString check, result;
    QStringList checkMarks, marks;
};

// The check pass and then the write pass, as the wizard runs them (terminal sheets it writes at
// once, but their check pass must tell the same).
TPasses RunPasses(TDbObj &aDb, const QString &aFile, TImportTable aTable, TImportMode aMode, int aRows)
{
    // The order matters: the headers can be matched only once the workbook is loaded and the table
    // is chosen, because the table decides which fields they are compared with.
    TDataImporter importer(aDb);
    importer.LoadWorkbook(aFile);
    importer.SetTableAndKeyField(aTable);
    importer.MapColumnsFromHeaders(false);
    importer.ImportMode = aMode;
    TPasses passes;
    importer.ImportNew();
    // Has to be read before the second ImportNew(), which counts anew in the same members. If the
    // counts went on instead, a single good row would end as "2 inserted".
    passes.check = CheckCounts(importer);
    passes.checkMarks = Marks(importer, aRows);
    // Turns the next ImportNew() of the same importer into the write pass; file, mapping and mode
    // stay as set above.
    importer.Iteration = 1;
    importer.ImportNew();
    // A pass that did not end is only reported here. The comparisons in the calling test then show
    // which counts or marks are wrong.
    if (!importer.ImportSuccessful)
        qWarning("the write pass did not end");
    passes.result = ResultCounts(importer);
    passes.marks = Marks(importer, aRows);
    return passes;
}
} // namespace

class TestImportMarks : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void numbersTypedAsText_data();
    void numbersTypedAsText();
    void nodeCoordinates_data();
    void nodeCoordinates();
    void textLengths_data();
    void textLengths();
    void terminalCounts_data() { AddEngineRows(); }
    void terminalCounts();
    void connectionNames_data();
    void connectionNames();
    void storedSpellingsAndNulls_data();
    void storedSpellingsAndNulls();
    void equipmentRows_data() { AddEngineRows(); }
    void equipmentRows();

private:
    TProjectFixture m_fixture;
    QTemporaryDir m_folder;
};

void TestImportMarks::numbersTypedAsText_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("stored"); // ESTIMATED_LEN of the cable afterwards; "none" when no cable was made
    const QString one = QStringLiteral("1 inserted, 0 updated, 0 errors, 1 total");
    const QString refused = QStringLiteral("0 inserted, 0 updated, 1 errors, 1 total");
    // The message uses the field's display name with its unit, although the header in the sheet is
    // just "Estimated length".
    const QString notANumber = QStringLiteral("Error: Estimated length [m] is not a number");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        const auto name = [&](const char *aName) { return qPrintable(engine + QLatin1Char(' ') + QLatin1String(aName)); };
        QTest::newRow(name("a point is the decimal sign")) << engine << "1.250" << "Inserted" << one << "1.25";
        QTest::newRow(name("a comma is the decimal sign")) << engine << "2,5" << "Inserted" << one << "2.5";
        // Would be 1250 if the comma were taken as a thousands separator; the stored 1.25 shows
        // that it is not, in whatever locale the test runs.
        QTest::newRow(name("a comma alone is no thousands separator")) << engine << "1,250" << "Inserted" << one << "1.25";
        QTest::newRow(name("blanks around")) << engine << " 12 " << "Inserted" << one << "12";
        // With both signs in one text the whole value is refused rather than read up to the second
        // sign, so no cable is made with a length of 1.25.
        QTest::newRow(name("a thousands separator and a decimal point")) << engine << "1,250.5" << notANumber << refused << "none";
        QTest::newRow(name("a thousands point and a decimal comma")) << engine << "1.250,5" << notANumber << refused << "none";
        QTest::newRow(name("a grouping blank")) << engine << "1 250" << notANumber << refused << "none";
    }
}

void TestImportMarks::numbersTypedAsText()
{
    QFETCH(QString, engine);
    QFETCH(QString, typed);
    auto db = m_fixture.connect(engine);
    const QString file = WriteRows(FileFor(m_folder), {QStringLiteral("Cable name"), QStringLiteral("Estimated length")}, {{"C1", typed}});
    const TPasses passes = RunPasses(*db, file, itCable, unNew, 1);
    QFETCH(QString, mark);
    QCOMPARE(passes.marks, QStringList{mark});
    QTEST(passes.result, "result");
    const QStringList lengths = Rows(*db, QStringLiteral("SELECT ESTIMATED_LEN FROM CABLE"));
    // The engines may spell the same number differently, so the stored text is parsed and written
    // again before it is compared. Text that is no number becomes -1, which no data row expects,
    // and an empty result means that no cable was made.
    QTEST(lengths.isEmpty() ? QStringLiteral("none") : QString::number(ParseNumber(lengths.first()).value_or(-1)), "stored");
}

void TestImportMarks::nodeCoordinates_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QString>("checkMark"); // of the new node N1 (row 2); row 3 updates the stored E1
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("result");
    // The x value tells whether the update touched the coordinates: 5 is the stored one and 7 the
    // one in the sheet.
    QTest::addColumn<QString>("nodes"); // afterwards: name, description and x of each node
    const QStringList noCoordinates{QStringLiteral("Node name"), QStringLiteral("Description")};
    const QStringList onlyX = noCoordinates + QStringList{QStringLiteral("X [m]")};
    const QStringList all = onlyX + QStringList{QStringLiteral("Y [m]"), QStringLiteral("Z [m]")};
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        const auto name = [&](const char *aName) { return qPrintable(engine + QLatin1Char(' ') + QLatin1String(aName)); };
        // The missing column is an error for the new N1 alone. E1 exists, so its description is
        // updated and its x stays 5. The message names the first coordinate that is missing: X
        // here, Y in the next case, where X is given.
        QTest::newRow(name("no coordinates")) << engine << noCoordinates
            << "Error: The sheet has no column \"X [m]\", which a new record needs." << "0 can be inserted, 1 errors"
            << "0 inserted, 1 updated, 1 errors, 2 total" << "E1|changed|5";
        QTest::newRow(name("only x")) << engine << onlyX
            << "Error: The sheet has no column \"Y [m]\", which a new record needs." << "0 can be inserted, 1 errors"
            << "0 inserted, 1 updated, 1 errors, 2 total" << "E1|changed|7";
        QTest::newRow(name("every coordinate")) << engine << all << "" << "1 can be inserted, 0 errors"
            << "1 inserted, 1 updated, 0 errors, 2 total" << "E1|changed|7 N1|new|7";
    }
}

void TestImportMarks::nodeCoordinates()
{
    QFETCH(QString, engine);
    QFETCH(QStringList, headers);
    auto db = m_fixture.connect(engine);
    // E1 differs from its sheet row in the description and x only; y and z are the same in both.
    RunFixture(*db, QStringLiteral("INSERT INTO NODE (NODE_NO, DESCRIPTION, x, y, z) VALUES ('E1', 'old', 5, 6, 7)"));
    QList<QVariantList> rows{{"N1", "new", 7, 7, 7}, {"E1", "changed", 7, 6, 7}};
    // Cuts the rows to the headers of the case: with two headers only name and description remain.
    // Otherwise coordinates would stand in columns that have no header, where Marks() looks for
    // the marks.
    for (QVariantList &row : rows)
        row = row.mid(0, headers.size());
    const TPasses passes = RunPasses(*db, WriteRows(FileFor(m_folder), headers, rows), itNode, unBoth, 2);
    QFETCH(QString, checkMark);
    QCOMPARE(passes.checkMarks.at(0), checkMark);
    QTEST(passes.check, "check");
    // An error found by the check pass must come back unchanged from the write pass, while an
    // empty check mark turns into "Inserted".
    QCOMPARE(passes.marks.at(0), checkMark.isEmpty() ? QStringLiteral("Inserted") : checkMark);
    QCOMPARE(passes.marks.at(1), QStringLiteral("Updated"));
    QTEST(passes.result, "result");
    // The cast gives x the same text on both engines; a plain double could read "7" on one and
    // "7.0" on the other.
    QTEST(Rows(*db, QStringLiteral("SELECT NODE_NO || '|' || DESCRIPTION || '|' || CAST(x AS INTEGER) FROM NODE ORDER BY NODE_NO")).join(u' '), "nodes");
}

void TestImportMarks::textLengths_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<int>("length"); // of the new cable's description; its column holds 255
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("check");
    QTest::addColumn<int>("cables");
    const QString tooLong = QStringLiteral("Error: Description is longer than 255 characters.");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        // The three lengths stand on both sides of the limit: 255 is the last one accepted, 256
        // the first one refused, and 32767 is the most characters an Excel cell can hold.
        const auto name = [&](const char *aName) { return qPrintable(engine + QLatin1Char(' ') + QLatin1String(aName)); };
        QTest::newRow(name("as long as the column holds")) << engine << 255 << "" << "1 can be inserted, 0 errors" << 1;
        QTest::newRow(name("one character more")) << engine << 256 << tooLong << "0 can be inserted, 1 errors" << 0;
        QTest::newRow(name("as long as a cell holds")) << engine << 32767 << tooLong << "0 can be inserted, 1 errors" << 0;
    }
}

void TestImportMarks::textLengths()
{
    QFETCH(QString, engine);
    QFETCH(int, length);
    auto db = m_fixture.connect(engine);
    // A plain ASCII letter, so the length is the same whether it is counted in characters or in
    // bytes.
    const QString file = WriteRows(FileFor(m_folder), {QStringLiteral("Cable name"), QStringLiteral("Description")},
                                   {{"C1", QString(length, QLatin1Char('d'))}});
    const TPasses passes = RunPasses(*db, file, itCable, unNew, 1);
    QFETCH(QString, mark);
    QCOMPARE(passes.checkMarks, QStringList{mark});
    QTEST(passes.check, "check");
    // A text that is too long is refused and not cut to fit: its row is an error in both passes
    // and the table stays empty.
    QCOMPARE(passes.marks, QStringList{mark.isEmpty() ? QStringLiteral("Inserted") : mark});
    QTEST(CountRows(*db, QStringLiteral("CABLE")), "cables");
}

// A terminal whose name is longer than its column holds is refused by the check and is no import.
void TestImportMarks::terminalCounts()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    const int tag = InsertFixture(*db, QStringLiteral("INSERT INTO TAG (TAG_NO, TAG_CATEGORY) VALUES ('P1', 'PL')"), QStringLiteral("TAG_SEQ_NO"));
    // The sheet names the terminal row by equipment and row name, so X1 has to hang on P1 for the
    // three rows to find it.
    RunFixture(*db, QStringLiteral("INSERT INTO TERMROW (TAG_SEQ_NO, TERM_ROW_ID1) VALUES (%1, 'X1')").arg(tag));
    const QString file = WriteRows(FileFor(m_folder), {QStringLiteral("Equipment"), QStringLiteral("Termrow"), QStringLiteral("Terminal")},
                                   {{"P1", "X1", "1"}, {"P1", "X1", "123456"}, {"P1", "X1", "2"}});
    // The faulty row stands between two good ones, which shows that a refused terminal does not
    // stop the rows after it.
    const TPasses passes = RunPasses(*db, file, itTerminal, unBoth, 3);
    const QString tooLong = QStringLiteral("Error: Terminal is longer than 5 characters.");
    QCOMPARE(passes.checkMarks.at(1), tooLong);
    QCOMPARE(passes.check, QStringLiteral("2 can be inserted, 1 errors"));
    QCOMPARE(passes.marks.at(0), QStringLiteral("Imported"));
    QCOMPARE(passes.marks.at(1), tooLong);
    QCOMPARE(passes.marks.at(2), QStringLiteral("Imported"));
    // Two imported and one refused make up the three rows; "123456" has six characters and its
    // column holds five.
    QCOMPARE(passes.result, QStringLiteral("2 inserted, 0 updated, 1 errors, 3 total"));
    QCOMPARE(Rows(*db, QStringLiteral("SELECT TERM_NO FROM TERMPOINT ORDER BY TERM_NO")), QStringList({"1", "2"}));
}

void TestImportMarks::connectionNames_data()
{
    QTest::addColumn<QString>("engine");
    // The four cases join 1001 and N6 with the separator, and with a blank on either side when the
    // second setting is YES. Without a separator that leaves a single blank between the names, not
    // two.
    QTest::addColumn<QString>("separator"); // the project's settings rows 9 and 10
    QTest::addColumn<QString>("spaced");
    QTest::addColumn<QString>("name");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        const auto row = [&](const char *aName) { return qPrintable(engine + QLatin1Char(' ') + QLatin1String(aName)); };
        QTest::newRow(row("spaced dash")) << engine << "-" << "YES" << "1001 - N6";
        QTest::newRow(row("plain dash")) << engine << "-" << "NO" << "1001-N6";
        QTest::newRow(row("spaced without separator")) << engine << "" << "YES" << "1001 N6";
        QTest::newRow(row("plain slash")) << engine << "/" << "NO" << "1001/N6";
    }
}

void TestImportMarks::connectionNames()
{
    QFETCH(QString, engine);
    QFETCH(QString, separator);
    QFETCH(QString, spaced);
    auto db = m_fixture.connect(engine);
    // The settings are stored before the importer is made in RunPasses(), so it finds them
    // whenever it reads them.
    db->Table<TDbMessageTable>().UpdateText(9, separator);
    db->Table<TDbMessageTable>().UpdateText(10, spaced);
    // The sheet refers to the segregation, the cableway type and both nodes by name; all of them
    // must exist, or the row would fail before a connection is named.
    RunFixture(*db, QStringLiteral("INSERT INTO SEGREGATION (SEGREGATION_CODE, DESCRIPTION) VALUES ('LV', 'low')"));
    RunFixture(*db, QStringLiteral("INSERT INTO CABLEWAY_TYPE (CWT_NAME, CWT_SHAPE_SEQ_NO, CWT_WIDTH, CWT_DEF_FILL_FACTOR, CWT_DEF_WEIGHT_FACTOR, "
                                   "CWT_INSERTED_DATE, CWT_INSERTED_BY, CWT_UPDATED_DATE, CWT_UPDATED_BY) VALUES ('T1', 1, 300, 0.4, 0.6, %1, 'T', %1, 'T')"));
    for (const char *node : {"1001", "N6"})
        RunFixture(*db, QStringLiteral("INSERT INTO NODE (NODE_NO, x, y, z) VALUES (:N, 0, 0, 0)"), {QLatin1String(node)});
    const QString file = WriteRows(FileFor(m_folder),
                                   {QStringLiteral("From node"), QStringLiteral("To node"), QStringLiteral("Cableway type"), QStringLiteral("Fill factor"),
                                    QStringLiteral("Segregation code"), QStringLiteral("Reference installation method")},
                                   {{"1001", "N6", "T1", 0.5, "LV", "Area"}});
    const TPasses passes = RunPasses(*db, file, itSegment, unNew, 1);
    QCOMPARE(passes.marks, QStringList{QStringLiteral("Inserted")});
    QCOMPARE(passes.result, QStringLiteral("1 inserted, 0 updated, 0 errors, 1 total"));
    QFETCH(QString, name);
    // The fixture makes no connection, so the one row found here was made by the import along with
    // its segment.
    QCOMPARE(Rows(*db, QStringLiteral("SELECT NCO_NAME FROM NODE_CONNECTION")), QStringList{name});
}

void TestImportMarks::storedSpellingsAndNulls_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<int>("table");
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<QVariantList>("row"); // on the demonstration project, mode Insert & Update
    QTest::addColumn<QString>("mark");
    QTest::addColumn<QString>("stored"); // what the statement below reads afterwards
    QTest::addColumn<QString>("sql");
    const QStringList cableHeaders{QStringLiteral("Cable name"), QStringLiteral("Cable type")};
    const QStringList widthHeaders{QStringLiteral("Cableway type"), QStringLiteral("Width [mm]"), QStringLiteral("Diameter [mm]")};
    const QString cableType = QStringLiteral("SELECT CABLE_TYPE FROM CABLE WHERE CABLE_NAME = 'W-101'");
    // COALESCE and the casts are needed because joining a NULL with "||" gives NULL, which would
    // hide the other of the two values.
    const QString widths = QStringLiteral("SELECT COALESCE(CAST(CWT_WIDTH AS TEXT), 'null') || ' ' || COALESCE(CAST(CWT_DIAMETER AS TEXT), 'null') "
                                          "FROM CABLEWAY_TYPE WHERE CWT_NAME = 'Conduit 50'");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        const auto name = [&](const char *aName) { return qPrintable(engine + QLatin1Char(' ') + QLatin1String(aName)); };
        // W-101 already has this type, so a difference in case alone is no change and nothing is
        // written.
        QTest::newRow(name("stored type in another case")) << engine << int(itCable) << cableHeaders
            << QVariantList{"W-101", "liycy 2X2X0.75"} << "No change" << "LIYCY 2x2x0.75" << cableType;
        // A real change of type: the new value is stored as the code table spells it, "NYY-J
        // 4x2.5", and not as it was typed.
        QTest::newRow(name("other stored type in another case")) << engine << int(itCable) << cableHeaders
            << QVariantList{"W-101", "nyy-j 4X2.5"} << "Updated" << "NYY-J 4x2.5" << cableType;
        // The code finds its own record despite the capital X, and only the description changes.
        // The statement reads by key, so a code overwritten with the typed "4X2.5" would show up
        // in the result.
        QTest::newRow(name("own code in another case")) << engine << int(itCableSpec) << QStringList{QStringLiteral("Cable spec"), QStringLiteral("Description")}
            << QVariantList{"4X2.5", "Four cores"} << "Updated" << "4x2.5|Four cores"
            << "SELECT CABLE_SPEC_CODE || '|' || DESCRIPTION FROM CABLE_SPEC WHERE CABLE_SPEC_SEQ_NO = 1";
        // The width is NULL in the project and its cell is empty, which counts as equal, and the
        // diameter is 50 in both. The name is typed in lower case, yet the statement still finds
        // "Conduit 50", so the stored spelling has been kept.
        QTest::newRow(name("empty cells of NULL columns")) << engine << int(itCablewayType) << widthHeaders
            << QVariantList{"conduit 50", QVariant(), 50} << "No change" << "null 50" << widths;
        // An empty cell under a mapped header clears the stored 50 to NULL, not to 0; a column
        // that the sheet does not have is left alone, as nodeCoordinates() shows.
        QTest::newRow(name("a number emptied")) << engine << int(itCablewayType) << widthHeaders
            << QVariantList{"Conduit 50", 20, QVariant()} << "Updated" << "20 null" << widths;
    }
}

void TestImportMarks::storedSpellingsAndNulls()
{
    QFETCH(QString, engine);
    QFETCH(int, table);
    QFETCH(QStringList, headers);
    QFETCH(QVariantList, row);
    auto db = m_fixture.connect(engine, TdbCreator::DemoScript);
    const TPasses passes = RunPasses(*db, WriteRows(FileFor(m_folder), headers, {row}), TImportTable(table), unBoth, 1);
    QFETCH(QString, mark);
    QCOMPARE(passes.marks, QStringList{mark});
    QFETCH(QString, sql);
    QStringList stored = Rows(*db, sql);
    // Relies on the expected values having no ".0" of their own; a new data row has to keep to
    // that.
    for (QString &value : stored) // PostgreSQL writes a double 50 as "50", SQLite as "50.0"
        value.replace(QStringLiteral(".0"), QString());
    QTEST(stored.join(u' '), "stored");
}

// An equipment sheet touches equipment only: the name of a tag of another category (the motor
// P-101 of the demonstration project) is taken, and equipment itself is updated.
void TestImportMarks::equipmentRows()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine, TdbCreator::DemoScript);
    // One row for each outcome: P-101 belongs to a motor and is refused, MSB-01 is equipment and
    // gets a new description, DB-09 is not there yet.
    const QString file = WriteRows(FileFor(m_folder), {QStringLiteral("Tag name"), QStringLiteral("Description")},
                                   {{"P-101", "a new panel"}, {"MSB-01", "Main switchboard A"}, {"DB-09", "new board"}});
    const TPasses passes = RunPasses(*db, file, itEquipment, unBoth, 3);
    const QString taken = QStringLiteral("Error: Name is already used.");
    // In the check pass a row that can be inserted has an empty mark, while an update is announced
    // in words.
    QCOMPARE(passes.checkMarks, QStringList({taken, QStringLiteral("Exists, with changes"), QString()}));
    // The pending update of MSB-01 is in neither number, so the two add up to two of the three
    // rows.
    QCOMPARE(passes.check, QStringLiteral("1 can be inserted, 1 errors"));
    QCOMPARE(passes.marks, QStringList({taken, QStringLiteral("Updated"), QStringLiteral("Inserted")}));
    QCOMPARE(passes.result, QStringLiteral("1 inserted, 1 updated, 1 errors, 3 total"));
    // DB-09 gets the category PL although the sheet has no column for it, and the motor keeps both
    // its category and its description.
    QCOMPARE(Rows(*db, QStringLiteral("SELECT TAG_NO || '|' || TAG_CATEGORY || '|' || DESCRIPTION FROM TAG WHERE TAG_NO IN ('P-101', 'MSB-01', 'DB-09') "
                                      "ORDER BY TAG_NO")),
             QStringList({"DB-09|PL|new board", "MSB-01|PL|Main switchboard A", "P-101|MOT|Ölpumpe 1"}));
}

static TTestRegistration<TestImportMarks> registration;
#include "tst_importmarks.moc"
