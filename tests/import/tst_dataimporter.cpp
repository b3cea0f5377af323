// Guards the importer's passes over a fixture sheet of cables: the check pass marks new,
// unchanged, changed, duplicate, unknown-code, bad-number and number-as-name rows as the feedback
// workbook shows them and changes nothing in the database; code tables are read once per pass
// whatever the row count; the write pass lands what the check pass found in one transaction; an
// update sheet whose key matches no record says so; the feedback copy of a generated sheet keeps
// its comments, validations and protection.
#include "DataImporter.h"
#include "DataTemplateGenerator.h"
#include "DbObj.h"
#include "MakeXlsx.h"
#include "ProjectFixture.h"
#include "PythonJson.h"
#include "StoppingProgress.h"
#include "TestRegistry.h"
#include "WorkbookProbe.h"
#include "XlsxWriter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {
// One data row of the fixture sheet, with its fields in the order of the headers in WriteSheet. A
// field left as {} is an invalid QVariant and gives no cell, which differs from a cell with empty
// text.
struct TCableRow
{
    QVariant name, segregation, fromNode, length, remark;
};

// Numbers in a QVariant become number cells, texts text cells.
TCell CellOf(const QVariant &aValue)
{
    if (!aValue.isValid())
        return {};
    // The C++ literal in a test row picks the cell kind: 1001 becomes a number cell although it
    // names a node, and "1O" stays a text cell in a number column.
    if (aValue.typeId() == QMetaType::Double || aValue.typeId() == QMetaType::Int)
        return TCell::numeric(aValue.toDouble());
    return TCell::string(aValue.toString());
}

// Headers go to row 1 and data starts in row 2, so aRows.at(0) is sheet row 2. The five headers
// fill columns A to E, which is why the tests on this sheet look for the status in column 6.
QString WriteSheet(const QString &aFileName, const QList<TCableRow> &aRows)
{
    TWorkbook book;
    TWorksheet &sheet = book.addSheet(QStringLiteral("Cables"));
    // The length header carries no unit, while the importer's messages call the same field
    // "Estimated length [m]". Matching headers to fields therefore has to work without the unit.
    const QStringList headers{QStringLiteral("Cable name"), QStringLiteral("Segregation code"), QStringLiteral("From node"),
                              QStringLiteral("Estimated length"), QStringLiteral("remark")};
    for (int c = 0; c < headers.size(); ++c)
        sheet.setCell(1, c + 1, TCell::string(headers.at(c)));
    for (int r = 0; r < aRows.size(); ++r) {
        const TCableRow &row = aRows.at(r);
        const QList<QVariant> values{row.name, row.segregation, row.fromNode, row.length, row.remark};
        for (int c = 0; c < values.size(); ++c)
            if (values.at(c).isValid())
                sheet.setCell(r + 2, c + 1, CellOf(values.at(c)));
    }
    // The key is row and column, so this comment sits on E1. checkThenWrite looks for it there in
    // the feedback copy.
    sheet.extras().comments.insert({1, 5}, {QStringLiteral("user's note"), QString(), 0});
    TXlsxWriter::Save(book, aFileName);
    return aFileName;
}

// Reads a saved workbook back through Python's openpyxl, so the result does not depend on the
// project's own workbook code. aStatusColumn counts from 1, and "cells" holds the columns before
// it. In "status", "cells" and "fills" index 0 is sheet row 2.
QJsonObject Dump(const QString &aFileName, int aStatusColumn)
{
    // Empty cells come back as '' and not as null, which lets Texts and toString compare them
    // directly. The values in "cells" pass through str(), so numbers arrive as text too.
    // "validations" counts rules, not the cells they cover.
    static const char program[] = R"(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb.active
col = int(sys.argv[2])
print(json.dumps({'status': [ws.cell(r, col).value or '' for r in range(2, ws.max_row + 1)],
                  'cells': [[str(c.value) if c.value is not None else '' for c in row] for row in ws.iter_rows(min_row=2, max_col=col - 1)],
                  'comments': sorted(c.coordinate for row in ws.iter_rows() for c in row if c.comment),
                  'validations': len(ws.data_validations.dataValidation), 'protected': bool(ws.protection.sheet),
                  'fills': [ws.cell(r, col).fill.fgColor.rgb if ws.cell(r, col).fill.fill_type else '' for r in range(2, ws.max_row + 1)]}))
)";
    return PythonJson(program, {aFileName, QString::number(aStatusColumn)});
}

// toString() gives an empty string for a JSON value that is not text, so a number in the array
// would show up as an empty entry.
QStringList Texts(const QJsonArray &aArray)
{
    QStringList texts;
    for (const QJsonValue &value : aArray)
        texts << value.toString();
    return texts;
}

// Adds up the rows of the cable table and of three other tables, so that a lookup record created
// by mistake shows as well as a cable. It sees added and removed rows, not changed values.
int TotalRows(TDbObj &aDb)
{
    int total = 0;
    for (const char *table : {"CABLE", "NODE", "SEGREGATION", "TAG"})
        total += CountRows(aDb, QLatin1String(table));
    return total;
}
} // namespace

// Each test connects to a database, fills it if it needs records, writes a workbook into m_folder
// and drives its own importer. The usual order is LoadWorkbook, SetTableAndKeyField,
// MapColumnsFromHeaders, ImportMode and then the passes.
class TestDataImporter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls the slot with the _data suffix first and then runs the test once per row it
    // added. The rows from AddEngineRows supply the "engine" value that the test fetches.
    void checkThenWrite_data() { AddEngineRows(); }
    void checkThenWrite();
    void generatedUpdateSheet_data() { AddEngineRows(); }
    void generatedUpdateSheet();
    void failedStatementKeepsLaterRows_data() { AddEngineRows(); }
    void failedStatementKeepsLaterRows();
    void stoppedPass_data();
    void stoppedPass();
    void badWorkbooks_data();
    void badWorkbooks();
    void wrongHeaders();
    void refusedWorkbooks_data();
    void refusedWorkbooks();
    void formulaErrorAndLongCells_data() { AddEngineRows(); }
    void formulaErrorAndLongCells();

private:
    void addFixture(TDbObj &aDb);
    // Shared by the tests, whose expected totals count from the two cables of addFixture. They
    // hold only if connect() hands out a database without cables from an earlier test.
    TProjectFixture m_fixture;
    // The folder is shared by the runs of one test as well, so file names carry the engine, the
    // data tag or the kind to keep one run from overwriting another's file.
    QTemporaryDir m_folder;
};

// Lookup records come before the cables that refer to them. C1 has a from node and length 10 but
// no remark; C2 has length 5 and remark 'r' but no node. The totals expected in the tests build on
// these two cables.
void TestDataImporter::addFixture(TDbObj &aDb)
{
    RunFixture(aDb, QStringLiteral("INSERT INTO SEGREGATION (SEGREGATION_CODE, DESCRIPTION) VALUES ('LV', 'low')"));
    // The node name consists of digits but is stored as text, so the number cell 1001 in a sheet
    // has to be matched by its text. The returned key links C1 to this node.
    const int node = InsertFixture(aDb, QStringLiteral("INSERT INTO NODE (NODE_NO, x, y, z) VALUES ('1001', 0, 0, 0)"), QStringLiteral("NODE_SEQ_NO"));
    RunFixture(aDb, QStringLiteral("INSERT INTO NODE (NODE_NO, x, y, z) VALUES ('N2', 0, 0, 0)"));
    RunFixture(aDb, QStringLiteral("INSERT INTO CABLE (CABLE_NAME, SEGREGATION_CODE, FROM_NODE_SEQ_NO, ESTIMATED_LEN) VALUES ('C1', 'LV', %1, 10)").arg(node));
    RunFixture(aDb, QStringLiteral("INSERT INTO CABLE (CABLE_NAME, SEGREGATION_CODE, ESTIMATED_LEN, REMARK) VALUES ('C2', 'LV', 5, 'r')"));
}

// Runs both passes on one importer: Iteration 0 checks and Iteration 1 writes. The sheet has one
// row for each outcome, and the counts, the marks and the database are compared after each pass.
void TestDataImporter::checkThenWrite()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    addFixture(*db);
    const QList<TCableRow> rows{
        {"C1", "LV", 1001, 10, {}},             // unchanged; the node name is a number cell
        {"C2", "lv", {}, 7.5, "r"},             // changed length
        {"C9", "LV", "N2", 1, {}},              // new
        {"c9", "LV", {}, 1, {}},                // the same name in another case
        {"C10", "XX", {}, 1, {}},               // unknown code
        {"C11", "LV", {}, "1O", {}},            // a number that is not one
        {"C12", "LV", 9999, 1, {}},             // a node name stored as a number that names no node
    };
    const QString file = WriteSheet(m_folder.filePath(engine + QStringLiteral("-cables.xlsx")), rows);
    const int before = TotalRows(*db);
    TDataImporter importer(*db);
    importer.LoadWorkbook(file);
    importer.SetTableAndKeyField(QStringLiteral("Cable"));
    // The argument is false for a sheet of plain columns like this one and true for the generated
    // update sheet, which also carries the record's ID.
    importer.MapColumnsFromHeaders(false);
    importer.ImportMode = unBoth;
    importer.Iteration = 0;
    importer.ImportNew();
    QCOMPARE(TotalRows(*db), before);
    // The counts overlap. C9 is new, C1 and C2 exist, and four rows fail, so 1 + 2 + 4 gives the 7
    // rows. The single update is C2, which is already among the two conflicts.
    QCOMPARE(importer.RowCountTotal, 7);
    QCOMPARE(importer.ImportNewCount, 1);
    QCOMPARE(importer.ImportConflictCount, 2);
    QCOMPARE(importer.ImportUpdateCount, 1);
    QCOMPARE(importer.ImportErrorCount, 4);
    QCOMPARE(importer.LookUpQueryCount(), 4); // nodes, segregation codes, cable names, routed cables: once each
    const QString checked = m_folder.filePath(engine + QStringLiteral("-checked.xlsx"));
    importer.Feedback().save(checked);
    const QJsonObject dump = Dump(checked, 6);
    // A new row gets no mark in the check pass, hence the empty third entry for C9. C2 passes with
    // the code "lv", so codes match without regard to case, while "XX" is refused.
    QCOMPARE(Texts(dump[QLatin1String("status")].toArray()),
             QStringList({QStringLiteral("Exists, no changes"), QStringLiteral("Exists, with changes"), QString(),
                          QStringLiteral("Error: Duplicate name."), QStringLiteral("Error: Segregation code does not exist."),
                          QStringLiteral("Error: Estimated length [m] is not a number"), QStringLiteral("Error: From node does not exist.")}));
    // Index 1 is sheet row 3 and index 3 is column D, the length of C2. The mark shows the stored
    // 5 beside the sheet's 7.5.
    QCOMPARE(dump[QLatin1String("cells")].toArray().at(1).toArray().at(3).toString(), QStringLiteral("Old:5 New:7.5"));
    QCOMPARE(Texts(dump[QLatin1String("comments")].toArray()), QStringList({QStringLiteral("E1")}));
    // Index 3 is sheet row 5, the duplicate c9. openpyxl gives the colour as ARGB, so the leading
    // FF is the alpha part and FFC7CE the light red.
    QCOMPARE(dump[QLatin1String("fills")].toArray().at(3).toString(), QStringLiteral("FFFFC7CE"));

    // The importer is kept and the workbook is not loaded again, because the write pass builds on
    // what the check pass found.
    importer.Iteration = 1;
    importer.ImportNew();
    QVERIFY(importer.ImportSuccessful);
    QCOMPARE(importer.ImportNewCount, 1);
    QCOMPARE(importer.ImportUpdateCount, 1);
    QCOMPARE(importer.ImportErrorCount, 4);
    // The fixture's two cables and C9. The four rows in error add nothing.
    QCOMPARE(CountRows(*db, QStringLiteral("CABLE")), 3);
    QCOMPARE(TQvxSQLQuery::GetInt(db->SDACCon(), QStringLiteral("SELECT COUNT(*) FROM CABLE WHERE CABLE_NAME = 'C2' AND ESTIMATED_LEN = 7.5")), 1);
    // The join succeeds only if the node name N2 was turned into the key of its record.
    QCOMPARE(TQvxSQLQuery::GetInt(db->SDACCon(), QStringLiteral("SELECT COUNT(*) FROM CABLE c JOIN NODE n ON n.NODE_SEQ_NO = c.FROM_NODE_SEQ_NO "
                                                                "WHERE c.CABLE_NAME = 'C9' AND n.NODE_NO = 'N2'")), 1);
    // Feedback cells are addressed by row and column, both from 1. The write pass replaces the
    // marks of the check: "Exists, no changes" becomes "No change", and the empty status of C9
    // becomes "Inserted".
    QCOMPARE(importer.Feedback().text(2, 6), QStringLiteral("No change"));
    QCOMPARE(importer.Feedback().text(3, 6), QStringLiteral("Updated"));
    QCOMPARE(importer.Feedback().text(4, 6), QStringLiteral("Inserted"));
}

// Sends a generated sheet straight back to the importer. Unedited, it must show no differences;
// after one of its cables is deleted, that row must fail alone while the other stays unchanged.
void TestDataImporter::generatedUpdateSheet()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    addFixture(*db);
    TDataTemplateGenerator generator(*db, unUpdate, itCable);
    // The primary key and the four named columns make five, so the status lands in column 6.
    // Including another field would move it and could alter the comments and validations expected
    // at the end.
    for (const auto &field : generator.ListOfFields)
        field->IncludeInTemplate = field->IsPrimaryKey || field->dbColumnName == QLatin1String("CABLE_NAME")
                                   || field->dbColumnName == QLatin1String("SEGREGATION_CODE") || field->dbColumnName == QLatin1String("ESTIMATED_LEN")
                                   || field->dbColumnName == QLatin1String("INSTALLATION_REFERENCE_METHOD");
    const QString file = generator.SaveTemplate(m_folder.filePath(engine + QStringLiteral("-update.xlsx")));

    TDataImporter check(*db);
    check.LoadWorkbook(file);
    check.SetTableAndKeyField(itCable);
    check.MapColumnsFromHeaders(true);
    check.ImportMode = unBoth;
    // Iteration is not set here, and the statuses expected below are those of a check pass.
    check.ImportNew();
    QCOMPARE(check.ImportErrorCount, 0);
    QCOMPARE(check.ImportUpdateCount, 0);
    QCOMPARE(check.Feedback().text(2, 6), QStringLiteral("Exists, no changes"));
    QCOMPARE(check.Feedback().text(3, 6), QStringLiteral("Exists, no changes"));

    // The sheet was written while C1 still existed, so its row 2 now holds the ID of a missing
    // record.
    RunFixture(*db, QStringLiteral("DELETE FROM CABLE WHERE CABLE_NAME = 'C1'"));
    TDataImporter update(*db);
    update.LoadWorkbook(file);
    update.SetTableAndKeyField(itCable);
    update.MapColumnsFromHeaders(true);
    // Runs on a fresh importer with no check pass before it, unlike the write pass of ImportNew.
    update.ImportUpdate();
    // A row in error does not make the pass unsuccessful. ImportErrorCount and the row's status
    // report it.
    QVERIFY(update.ImportSuccessful);
    QCOMPARE(update.ImportUpdateCount, 0); // the other row is unchanged and not written
    QCOMPARE(update.ImportErrorCount, 1);
    QCOMPARE(update.Feedback().text(2, 6), QStringLiteral("Error: Record not found"));
    QCOMPARE(update.Feedback().text(3, 6), QStringLiteral("No change"));
    const QString feedback = m_folder.filePath(engine + QStringLiteral("-update-feedback.xlsx"));
    update.Feedback().save(feedback);
    const QJsonObject dump = Dump(feedback, 6);
    // The comments, the validations and the protection come from the generator. The feedback copy
    // has to carry them along with the added status column.
    QCOMPARE(Texts(dump[QLatin1String("comments")].toArray()), QStringList({QStringLiteral("A1"), QStringLiteral("D1")}));
    QCOMPARE(dump[QLatin1String("validations")].toInt(), 2);
    QVERIFY(dump[QLatin1String("protected")].toBool());
}

// A row that the database refuses rolls back alone: on PostgreSQL a failed statement would
// otherwise abort the pass's transaction and lose the rows after it.
void TestDataImporter::failedStatementKeepsLaterRows()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    addFixture(*db);
    // The middle name has 60 characters, above the limit of 50 that formulaErrorAndLongCells
    // expects in its message. The bad row stands between two good ones, so A3 shows whether the
    // pass went on after the failure.
    const QString file = WriteSheet(m_folder.filePath(engine + QStringLiteral("-refused.xlsx")),
                                    {{"A1", "LV", {}, 1, {}}, {QString(60, QLatin1Char('x')), "LV", {}, 1, {}}, {"A3", "LV", {}, 1, {}}});
    TDataImporter importer(*db);
    importer.LoadWorkbook(file);
    importer.SetTableAndKeyField(itCable);
    importer.MapColumnsFromHeaders(false);
    importer.ImportMode = unNew;
    importer.ImportNew();
    importer.Iteration = 1;
    importer.ImportNew();
    QVERIFY(importer.ImportSuccessful);
    QCOMPARE(importer.ImportNewCount, 2);
    QCOMPARE(importer.ImportErrorCount, 1);
    QVERIFY(importer.Feedback().text(3, 6).startsWith(QLatin1String("Error: ")));
    // An entry starts with the sheet row number and an equals sign. The bad name is the second
    // data row, hence "3=".
    QCOMPARE(importer.lstRowsWithError.size(), 1);
    QVERIFY(importer.lstRowsWithError.first().startsWith(QLatin1String("3=")));
    QCOMPARE(CountRows(*db, QStringLiteral("CABLE"), QStringLiteral("CABLE_NAME IN ('A1', 'A3')")), 2);
    QCOMPARE(CountRows(*db, QStringLiteral("CABLE")), 4); // the fixture's two and A1, A3
}

void TestDataImporter::stoppedPass_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<int>("stopCheckAfter"); // rows; 0: the check runs to its end
    QTest::addColumn<int>("stopWriteAfter");
    QTest::addColumn<int>("cables");          // afterwards; the fixture has two
    // The status of sheet row 3. That row holds N1, the second data row, because row 1 has the
    // headers.
    QTest::addColumn<QString>("thirdRowStatus");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        const auto row = [&](const char *aName) { return qPrintable(engine + QLatin1Char(' ') + QLatin1String(aName)); };
        // Two fixture cables plus N1, N2 and N3 make 5; C2 is an update and adds none.
        QTest::newRow(row("runs to its end")) << engine << 0 << 0 << 5 << "Inserted";
        QTest::newRow(row("write stopped after two rows")) << engine << 0 << 2 << 2 << "Not written: the import was stopped";
        // Stopping at the fourth of four rows still undoes the whole pass, although no row was
        // left to handle.
        QTest::newRow(row("write stopped at its last row")) << engine << 0 << 4 << 2 << "Not written: the import was stopped";
        QTest::newRow(row("check stopped")) << engine << 1 << 0 << 2 << "";
    }
}

// A stopped write pass writes nothing and says so in the rows it had marked as written; a stopped
// check refuses the write pass that would rely on it.
void TestDataImporter::stoppedPass()
{
    QFETCH(QString, engine);
    QFETCH(int, stopCheckAfter);
    QFETCH(int, stopWriteAfter);
    auto db = m_fixture.connect(engine);
    addFixture(*db);
    // The data tag keeps the files of the rows apart, and its spaces become underscores in the
    // file name.
    const QString file = WriteSheet(m_folder.filePath(engine + QStringLiteral("-stopped-%1.xlsx").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))),
                                    {{"C2", "LV", {}, 8, {}}, {"N1", "LV", {}, 1, {}}, {"N2", "LV", {}, 1, {}}, {"N3", "LV", {}, 1, {}}});
    TDataImporter importer(*db);
    importer.LoadWorkbook(file);
    importer.SetTableAndKeyField(itCable);
    importer.MapColumnsFromHeaders(false);
    importer.ImportMode = unBoth;
    // Each pass gets its own progress object, so the counts compared below belong to one pass and
    // do not add up over both.
    TStoppingProgress check(stopCheckAfter);
    importer.SetProgress(&check);
    importer.ImportNew();
    QCOMPARE(check.header, QStringLiteral("Importing data. Please wait"));
    QCOMPARE(check.count, 4);
    // The progress is finished once whether the pass ran to its end or was stopped.
    QCOMPARE(check.finishes, 1);
    QCOMPARE(importer.ImportCancelled, stopCheckAfter > 0);
    TStoppingProgress write(stopWriteAfter);
    importer.SetProgress(&write);
    importer.Iteration = 1;
    if (stopCheckAfter > 0) {
        QVERIFY_THROWS_EXCEPTION(std::exception, importer.ImportNew());
        // Compares two counters and not fixed numbers, so the refusal may come before or after the
        // progress starts; a progress that was started must also be finished.
        QCOMPARE(write.finishes, write.starts);
    } else {
        importer.ImportNew();
        QCOMPARE(write.done, stopWriteAfter ? stopWriteAfter : 4);
        QCOMPARE(importer.ImportCancelled, stopWriteAfter > 0);
        QCOMPARE(importer.ImportSuccessful, stopWriteAfter == 0);
        QCOMPARE(write.finishes, 1);
    }
    QTEST(CountRows(*db, QStringLiteral("CABLE")), "cables");
    // Length 8 belongs to the update of C2. Together with the row count it shows that a stopped
    // import drops updates as well as new rows.
    QCOMPARE(TQvxSQLQuery::GetInt(db->SDACCon(), QStringLiteral("SELECT COUNT(*) FROM CABLE WHERE ESTIMATED_LEN = 8")), stopWriteAfter || stopCheckAfter ? 0 : 1);
    QTEST(importer.Feedback().text(3, 6), "thirdRowStatus");
}

// Both contents are saved under an .xlsx name, so the content has to decide. The first is
// semicolon-separated text, the second just the opening bytes of a ZIP archive.
void TestDataImporter::badWorkbooks_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("only by its name") << QByteArray("Cable name;Remark\nC1;x\n\x01\x02");
    // The length is passed because the bytes contain zeros; without it QByteArray would stop at
    // the first one.
    QTest::newRow("truncated") << QByteArray("PK\x03\x04\x14\x00\x00\x00", 8);
}

void TestDataImporter::badWorkbooks()
{
    QFETCH(QByteArray, content);
    const QString file = m_folder.filePath(QStringLiteral("bad-%1.xlsx").arg(QTest::currentDataTag()));
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(content);
    // Closing writes the buffered bytes to disk before the importer opens the file.
    out.close();
    auto db = m_fixture.connect(kSQLiteEngine);
    TDataImporter importer(*db);
    QVERIFY_THROWS_EXCEPTION(std::exception, importer.LoadWorkbook(file));
    // A failed load must leave nothing to import, so the pass refuses as well.
    QVERIFY_THROWS_EXCEPTION(std::exception, importer.ImportNew());
}

void TestDataImporter::wrongHeaders()
{
    auto db = m_fixture.connect(kSQLiteEngine);
    const QString file = WriteSheet(m_folder.filePath(QStringLiteral("headers.xlsx")), {{"C1", "LV", {}, 1, {}}});
    TDataImporter importer(*db);
    importer.LoadWorkbook(file);
    importer.SetTableAndKeyField(itNode); // a cable sheet read as nodes: no "Node name" column
    importer.MapColumnsFromHeaders(false);
    importer.ImportMode = unBoth;
    // A try block is used because the text of the message is compared, not just the type of the
    // exception.
    try {
        importer.ImportNew();
        QFAIL("a sheet without its name column was imported");
    } catch (const std::exception &error) {
        QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("The sheet has no column \"Node name\"."));
    }
    // The missing column is noticed before a row is counted.
    QCOMPARE(importer.RowCountTotal, 0);
    for (const TImportTable otherType : {itTerminal, itCablewire}) { // the node fields name none of their columns
        // The columns are not mapped again after the change of table, so the mapping made for
        // nodes must not pass for another type.
        importer.SetTableAndKeyField(otherType);
        QVERIFY_THROWS_EXCEPTION(std::exception, importer.ImportNew());
    }
    importer.SetTableAndKeyField(itSegment); // an update sheet needs its ID column
    QVERIFY_THROWS_EXCEPTION(std::exception, importer.ImportUpdate());
    QCOMPARE(CountRows(*db, QStringLiteral("SEGMENT")), 0);
    // The text form of the table name is exact: "Cable" is accepted in checkThenWrite, while
    // "cable" and "None" are refused.
    QVERIFY_THROWS_EXCEPTION(std::exception, importer.SetTableAndKeyField(QStringLiteral("None")));
    QVERIFY_THROWS_EXCEPTION(std::exception, importer.SetTableAndKeyField(QStringLiteral("cable")));
}

void TestDataImporter::refusedWorkbooks_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message"); // a part of the refusal
    QTest::newRow("password-protected .xlsx") << "encrypted" << "password";
    QTest::newRow("password-protected .xls") << "filepass" << "password";
    QTest::newRow("merged cells") << "merged" << "merged cells";
    QTest::newRow("formula never calculated") << "uncalculated" << "Cell A3 holds a formula whose value was never calculated";
    QTest::newRow("1,048,576 rows") << "full" << "last row a workbook holds (1048576)";
}

// Workbooks whose rows would read wrong are refused when loaded, before any pass can run.
void TestDataImporter::refusedWorkbooks()
{
    QFETCH(QString, kind);
    // The .xls case gets an .xlsx name too, so it has to be recognised by its content.
    const QString file = m_folder.filePath(QStringLiteral("refused-%1.xlsx").arg(kind));
    const QStringList header{QStringLiteral("s:Cable name"), QStringLiteral("s:remark")};
    // An encrypted .xlsx is an OLE container with these two streams instead of a ZIP archive.
    // Their bytes are mere filler, since the refusal must come without decrypting anything.
    if (kind == u"encrypted")
        WorkbookProbe::WriteOle(file, {{"EncryptionInfo", QByteArray(64, '\1')}, {"EncryptedPackage", QByteArray(512, '\2')}});
    else if (kind == u"filepass")
        WorkbookProbe::WriteOle(file, {{"Workbook", QByteArray::fromHex("0908100000060500bb0dcc070000000006000000") // BOF
                                                        + QByteArray::fromHex("2f000600000001000100")                  // FILEPASS
                                                        + QByteArray::fromHex("0a000000") + QByteArray(4096, '\0')}});
    else if (kind == u"merged")
        QVERIFY(MakeXlsx(file, {header, {"s:C1", "s:a"}, {"s:C2", "s:b"}, {"", "s:c"}, {"s:C4", "s:d"}}, 0, QStringLiteral("A3:A4")));
    else if (kind == u"uncalculated")
        QVERIFY(MakeXlsx(file, {header, {"s:C1"}, {"u:A2&\"x\""}, {"s:C3"}}));
    else
        QVERIFY(MakeXlsx(file, {header}, 1048576));
    auto db = m_fixture.connect(kSQLiteEngine);
    addFixture(*db);
    const int before = TotalRows(*db);
    TDataImporter importer(*db);
    try {
        importer.LoadWorkbook(file);
        QFAIL("the workbook was loaded");
    } catch (const std::exception &error) {
        QFETCH(QString, message);
        QVERIFY2(QString::fromUtf8(error.what()).contains(message, Qt::CaseInsensitive), error.what());
    }
    // Choosing the table still works after the refused load, but the pass has to refuse because no
    // workbook was taken in.
    importer.SetTableAndKeyField(itCable);
    QVERIFY_THROWS_EXCEPTION(std::exception, importer.ImportNew());
    QCOMPARE(TotalRows(*db), before);
}

// A formula is imported by the value it shows; an error value fails its row instead of reading
// as 0; a 32,767-character remark is stored whole while its "Old: New:" mark is cut to what a
// cell holds, so the feedback copy stays readable; a name of that length fails its row alone.
void TestDataImporter::formulaErrorAndLongCells()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    addFixture(*db);
    const QString file = m_folder.filePath(engine + QStringLiteral("-cells.xlsx"));
    // MakeXlsx takes a kind and a content per cell: s is text, n a number, l a text of the given
    // length, f a formula with its stored value after the last equals sign, and e an error value.
    // Three headers put the status in column 4.
    QVERIFY(MakeXlsx(file, {{"s:Cable name", "s:Estimated length", "s:remark"},
                            {"s:C2", "n:5", "l:32767"},
                            {"f:\"C\"&\"7\"=C7", "f:2*3=6"},
                            {"s:C8", "e:#DIV/0!"},
                            {"l:32767", "n:1"}}));
    TDataImporter importer(*db);
    importer.LoadWorkbook(file);
    importer.SetTableAndKeyField(itCable);
    importer.MapColumnsFromHeaders(false);
    importer.ImportMode = unBoth;
    importer.ImportNew();
    QCOMPARE(importer.Feedback().text(2, 4), QStringLiteral("Exists, with changes"));
    // "Old:r New:" takes 10 characters, so with the remark the mark would need 32,777. It is cut
    // to the 32,767 that a cell holds.
    QCOMPARE(importer.Feedback().text(2, 3).size(), TFeedbackWorkbook::MaxTextLength);
    QVERIFY(importer.Feedback().text(2, 3).startsWith(QLatin1String("Old:r New:xxx")));
    QCOMPARE(importer.Feedback().text(4, 4), QStringLiteral("Error: Estimated length [m] holds the error #DIV/0!"));
    const QString checked = m_folder.filePath(engine + QStringLiteral("-cells-checked.xlsx"));
    importer.Feedback().save(checked);
    // Reads the copy back through openpyxl, which shows that the saved file opens and that the cut
    // mark in C2 kept its full length.
    QCOMPARE(Dump(checked, 4)[QLatin1String("cells")].toArray().at(0).toArray().at(2).toString().size(), TFeedbackWorkbook::MaxTextLength);

    importer.Iteration = 1;
    importer.ImportNew();
    QVERIFY(importer.ImportSuccessful);
    const QStringList statuses{importer.Feedback().text(2, 4), importer.Feedback().text(3, 4), importer.Feedback().text(4, 4),
                               importer.Feedback().text(5, 4)};
    QCOMPARE(statuses.at(0), QStringLiteral("Updated"));
    QCOMPARE(statuses.at(1), QStringLiteral("Inserted"));
    QVERIFY2(statuses.at(3).startsWith(QLatin1String("Error: ")), qPrintable(statuses.at(3)));
    // The name and the length both come from formulas, so this finds the record only if their
    // stored values C7 and 6 were used.
    QCOMPARE(TQvxSQLQuery::GetInt(db->SDACCon(), QStringLiteral("SELECT COUNT(*) FROM CABLE WHERE CABLE_NAME = 'C7' AND ESTIMATED_LEN = 6")), 1);
    // The full length shows that the write takes the remark from the sheet and not from the
    // shortened mark in the feedback copy.
    QCOMPARE(CountRows(*db, QStringLiteral("CABLE"), QStringLiteral("CABLE_NAME = 'C2' AND LENGTH(REMARK) = 32767")), 1);
    QCOMPARE(CountRows(*db, QStringLiteral("CABLE")), 3); // the fixture's two and C7
    QCOMPARE(statuses.at(3), QStringLiteral("Error: Cable name is longer than 50 characters.")); // names the column and its limit
}

// The object is static, so its constructor runs at program start. The .moc include below is needed
// because a class with Q_OBJECT is declared in a .cpp file.
static TTestRegistration<TestDataImporter> registration;
#include "tst_dataimporter.moc"
