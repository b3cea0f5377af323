// Guards the terminal and cable-wire imports on both engines: a terminal that exists is left as
// it is, a missing terminal row is made with its terminal, an unknown equipment fails its row; a
// wire connection is made, updated only when something differs and the mode allows it (a side
// given onto an unconnected end counts as a difference), a connection point keeps one letter,
// every wrong reference fails its row with its own message, and the check pass writes nothing.
// Changed cables whose termination card was sent lose that status only when the user agrees.
#include "CableStatus.h"
#include "DataImporter.h"
#include "DbObj.h"
#include "ProjectFixture.h"
#include "TestRegistry.h"
#include "XlsxWriter.h"

#include <QTemporaryDir>

namespace {
// Headers go to row 1 and aRows.at(0) to row 2, since sheet cells count from 1. Empty strings are
// not written at all, so the importer meets a missing cell, not an empty text. Returns aFile so
// that the call can be used in place.
QString WriteRows(const QString &aFile, const QStringList &aHeaders, const QList<QStringList> &aRows)
{
    TWorkbook book;
    TWorksheet &sheet = book.addSheet(QStringLiteral("Data Sheet"));
    for (int c = 0; c < aHeaders.size(); ++c)
        sheet.setCell(1, c + 1, TCell::string(aHeaders.at(c)));
    for (int r = 0; r < aRows.size(); ++r)
        for (int c = 0; c < aRows.at(r).size(); ++c)
            if (!aRows.at(r).at(c).isEmpty())
                sheet.setCell(r + 2, c + 1, TCell::string(aRows.at(r).at(c)));
    TXlsxWriter::Save(book, aFile);
    return aFile;
}

// The rows of the cable-wire tests give their values in exactly this order. There are ten headers,
// so the importer's feedback for a row is read from column 11, the first one after them.
const QStringList kWireHeaders{QStringLiteral("Cable name"),    QStringLiteral("Cable wire color"),      QStringLiteral("From equipment"),
                               QStringLiteral("From termrow"),  QStringLiteral("From terminal"),         QStringLiteral("From connection point"),
                               QStringLiteral("To equipment"),  QStringLiteral("To termrow"),            QStringLiteral("To terminal"),
                               QStringLiteral("To connection point")};

// Both ends of a wire's connection as "row:terminal/point", "-" for an unconnected end.
const char kConnectionOf[] = "SELECT COALESCE(fr.TERM_ROW_ID1 || ':' || f.TERM_NO || '/' || COALESCE(c.FROM_CONN_POINT, ''), '-') || ' ' || "
                             "COALESCE(tr.TERM_ROW_ID1 || ':' || t.TERM_NO || '/' || COALESCE(c.TO_CONN_POINT, ''), '-') "
                             "FROM CONN c JOIN CABLE_WIRE w ON w.CABLE_WIRE_SEQ_NO = c.CABLE_WIRE_SEQ_NO "
                             "LEFT JOIN TERMPOINT f ON f.TERM_SEQ_NO = c.FROM_TERM_SEQ_NO LEFT JOIN TERMROW fr ON fr.TERM_ROW_SEQ_NO = f.TERM_ROW_SEQ_NO "
                             "LEFT JOIN TERMPOINT t ON t.TERM_SEQ_NO = c.TO_TERM_SEQ_NO LEFT JOIN TERMROW tr ON tr.TERM_ROW_SEQ_NO = t.TERM_ROW_SEQ_NO "
                             "WHERE w.WIRE_COLOR = :C";

// The left joins keep a connection with an open end; there the whole concatenation is NULL and
// becomes "-". A missing point alone leaves "X1:1/". No connection, or no such wire, gives "none".
// Only the colour is matched and only the first record read, so a colour must be used by one wire
// in the fixture.
QString ConnectionOf(TDbObj &aDb, const QString &aColour)
{
    TQvxSQLQuery query(aDb.SDACCon());
    query.setSql(QLatin1String(kConnectionOf));
    query.setStringParam(QStringLiteral("C"), aColour);
    query.open();
    return query.eof() ? QStringLiteral("none") : query.asString(0);
}

// One total over the tables an import of terminals or wires can add to. It shows added or removed
// records but not changed ones, so runPasses also compares a connection's content.
int CountAll(TDbObj &aDb)
{
    return CountRows(aDb, QStringLiteral("TERMROW")) + CountRows(aDb, QStringLiteral("TERMPOINT")) + CountRows(aDb, QStringLiteral("CONN"))
           + CountRows(aDb, QStringLiteral("CABLE_WIRE"));
}
} // namespace

class TestWireImport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void terminals_data();
    void terminals();
    void cablewires_data();
    void cablewires();
    void terminationCardReset_data();
    void terminationCardReset();

private:
    void addFixture(TDbObj &aDb);
    void runPasses(TDataImporter &aImporter, TDbObj &aDb, const QString &aFile, TImportTable aTable, TImportMode aMode);
    TProjectFixture m_fixture;
    // Shared by all data rows, so each workbook needs its own name; the tests build it from the
    // data tag or the engine.
    QTemporaryDir m_folder;
};

// Equipment P1 (row X1 with terminal 1) and P2 (row X2 with terminals 1 and 2); cable W1 from P1
// to P2 with wires BK (connected X1:1/A to X2:1/A), BU (only its to end: X2:2) and RD (none);
// cable W2 of type CT, whose specification has the wire GY, with no wires yet.
void TestWireImport::addFixture(TDbObj &aDb)
{
    // These helpers return the key of the new record, which the next level down needs: equipment,
    // then terminal row, then terminal, then connection.
    const auto tag = [&](const char *aName) {
        return InsertFixture(aDb, QStringLiteral("INSERT INTO TAG (TAG_NO, TAG_CATEGORY) VALUES (:N, 'PL')"), QStringLiteral("TAG_SEQ_NO"), {QLatin1String(aName)});
    };
    const auto row = [&](int aTag, const char *aName) {
        return InsertFixture(aDb, QStringLiteral("INSERT INTO TERMROW (TAG_SEQ_NO, TERM_ROW_ID1) VALUES (%1, :N)").arg(aTag), QStringLiteral("TERM_ROW_SEQ_NO"),
                             {QLatin1String(aName)});
    };
    const auto point = [&](int aRow, const char *aName) {
        return InsertFixture(aDb, QStringLiteral("INSERT INTO TERMPOINT (TERM_ROW_SEQ_NO, TERM_NO, TERM_ALPHA_CODE) VALUES (%1, :N, 'A')").arg(aRow),
                             QStringLiteral("TERM_SEQ_NO"), {QLatin1String(aName)});
    };
    const int p1 = tag("P1"), p2 = tag("P2");
    const int x1 = row(p1, "X1"), x2 = row(p2, "X2");
    const int x1t1 = point(x1, "1"), x2t1 = point(x2, "1"), x2t2 = point(x2, "2");
    const int cable = InsertFixture(aDb, QStringLiteral("INSERT INTO CABLE (CABLE_NAME, FROM_TAG_SEQ_NO, TO_TAG_SEQ_NO) VALUES ('W1', %1, %2)").arg(p1).arg(p2),
                                    QStringLiteral("CABLE_SEQ_NO"));
    // TAG_SEQ_NO of a wire takes the cable's key here, not that of an equipment. The colour also
    // serves as wire number, and it is passed twice because :C occurs twice in the statement.
    const auto wire = [&](const char *aColour) {
        return InsertFixture(aDb, QStringLiteral("INSERT INTO CABLE_WIRE (TAG_SEQ_NO, WIRE_GROUP, WIRE_NO, WIRE_COLOR) VALUES (%1, 'G', :C, :C)").arg(cable),
                             QStringLiteral("CABLE_WIRE_SEQ_NO"), {QLatin1String(aColour), QLatin1String(aColour)});
    };
    const int bk = wire("BK"), bu = wire("BU");
    wire("RD");
    RunFixture(aDb, QStringLiteral("INSERT INTO CONN (CABLE_WIRE_SEQ_NO, FROM_TERM_SEQ_NO, TO_TERM_SEQ_NO, FROM_CONN_POINT, TO_CONN_POINT) "
                                   "VALUES (%1, %2, %3, 'A', 'A')").arg(bk).arg(x1t1).arg(x2t1));
    // FROM_TERM_SEQ_NO is left out and stays NULL, so ConnectionOf reports this wire as "- X2:2/"
    // before an import.
    RunFixture(aDb, QStringLiteral("INSERT INTO CONN (CABLE_WIRE_SEQ_NO, TO_TERM_SEQ_NO) VALUES (%1, %2)").arg(bu).arg(x2t2));
    // The chain that gives W2 its wire: the cable names type CT, the type points to the
    // specification by key, and the specification's wire refers to it by the code 'SP'. GY exists
    // only in the specification until an import creates it on the cable.
    const int spec = InsertFixture(aDb, QStringLiteral("INSERT INTO CABLE_SPEC (CABLE_SPEC_CODE) VALUES ('SP')"), QStringLiteral("CABLE_SPEC_SEQ_NO"));
    RunFixture(aDb, QStringLiteral("INSERT INTO CABLE_SPEC_WIRE (CABLE_SPEC_CODE, WIRE_GROUP, WIRE_NO, WIRE_COLOR) VALUES ('SP', 'G', '1', 'GY')"));
    RunFixture(aDb, QStringLiteral("INSERT INTO CABLE_TYPE (CABLE_TYPE, CABLE_SPEC_SEQ_NO) VALUES ('CT', %1)").arg(spec));
    RunFixture(aDb, QStringLiteral("INSERT INTO CABLE (CABLE_NAME, CABLE_TYPE, FROM_TAG_SEQ_NO, TO_TAG_SEQ_NO) VALUES ('W2', 'CT', %1, %2)").arg(p1).arg(p2));
}

// The check pass first (nothing may change), then the write pass.
void TestWireImport::runPasses(TDataImporter &aImporter, TDbObj &aDb, const QString &aFile, TImportTable aTable, TImportMode aMode)
{
    aImporter.LoadWorkbook(aFile);
    aImporter.SetTableAndKeyField(aTable);
    aImporter.MapColumnsFromHeaders(false);
    aImporter.ImportMode = aMode;
    const int before = CountAll(aDb);
    // BK is the fixture's fully connected wire, so an update made too early shows up here even
    // when the number of records stays the same.
    const QString bk = ConnectionOf(aDb, QStringLiteral("BK"));
    aImporter.ImportNew();
    QCOMPARE(CountAll(aDb), before);
    QCOMPARE(ConnectionOf(aDb, QStringLiteral("BK")), bk);
    // Switches the same importer from checking to writing; file, column mapping and mode are kept
    // from above.
    aImporter.Iteration = 1;
    aImporter.ImportNew();
}

void TestWireImport::terminals_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QStringList>("row"); // equipment, terminal row, terminal
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("termRows"); // afterwards; the fixture has two rows and three terminals
    QTest::addColumn<int>("terminals");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        const auto name = [&](const char *aName) { return qPrintable(engine + QLatin1Char(' ') + QLatin1String(aName)); };
        QTest::newRow(name("existing terminal")) << engine << QStringList{"P1", "X1", "1"} << "Terminal exists" << 2 << 3;
        // Equipment and terminal row are matched without regard to case. A case-sensitive lookup
        // would fail with "Tag not found." instead.
        QTest::newRow(name("equipment in another case")) << engine << QStringList{"p2", "x2", "2"} << "Terminal exists" << 2 << 3;
        QTest::newRow(name("new terminal on a stored row")) << engine << QStringList{"P1", "X1", "2"} << "Imported" << 2 << 4;
        QTest::newRow(name("new row with its terminal")) << engine << QStringList{"P1", "X9", "1"} << "Imported" << 3 << 4;
        QTest::newRow(name("unknown equipment")) << engine << QStringList{"P7", "X1", "1"} << "Error: Tag not found." << 2 << 3;
        // Row X8 would be new as well, yet two terminal rows are expected afterwards: when the
        // terminal fails, the row made for it must not stay behind. Only the start of the message
        // is given, as the rest is not fixed here.
        QTest::newRow(name("terminal too long for its column")) << engine << QStringList{"P1", "X8", "123456"} << "Error: " << 2 << 3;
    }
}

void TestWireImport::terminals()
{
    QFETCH(QString, engine);
    QFETCH(QStringList, row);
    auto db = m_fixture.connect(engine);
    addFixture(*db);
    // The data tag names the file, with spaces turned into underscores, so each row of test data
    // writes its own workbook.
    const QString file = WriteRows(m_folder.filePath(QStringLiteral("%1.xlsx").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))),
                                   {QStringLiteral("Equipment"), QStringLiteral("Termrow"), QStringLiteral("Terminal"), QStringLiteral("Terminal description")},
                                   {row + QStringList{QStringLiteral("desc")}});
    TDataImporter importer(*db);
    runPasses(importer, *db, file, itTerminal, unBoth);
    // Holds for the error rows too: a row that fails is reported in its feedback cell and does not
    // make the import as a whole unsuccessful.
    QVERIFY(importer.ImportSuccessful);
    QFETCH(QString, status);
    // Row 2 is the only data row and column 5 the first after the four headers. Comparing the
    // start lets "Error: " stand for an error with any further text.
    QVERIFY2(importer.Feedback().text(2, 5).startsWith(status), qPrintable(importer.Feedback().text(2, 5)));
    QTEST(CountRows(*db, QStringLiteral("TERMROW")), "termRows");
    QTEST(CountRows(*db, QStringLiteral("TERMPOINT")), "terminals");
    // The fixture's terminals have no description, so exactly one match shows that the new
    // terminal took its description from the sheet.
    if (status == QLatin1String("Imported"))
        QCOMPARE(CountRows(*db, QStringLiteral("TERMPOINT"), QStringLiteral("TERM_NO_DESC = 'desc'")), 1);
}

void TestWireImport::cablewires_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("row"); // in the order of kWireHeaders
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("connection"); // of the row's wire afterwards
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        const auto name = [&](const char *aName) { return qPrintable(engine + QLatin1Char(' ') + QLatin1String(aName)); };
        // The mode travels through the data table as an int and is cast back to TImportMode when
        // the test runs.
        const int both = unBoth, ins = unNew;
        // "AB" is given but only "A" is stored, as a connection point holds one letter.
        QTest::newRow(name("new connection keeps one letter")) << engine << both
            << QStringList{"W1", "RD", "P1", "X1", "1", "AB", "P2", "X2", "2", "B"} << "Imported" << "X1:1/A X2:2/B";
        // W2 starts without wires, so GY has to be created from its type's specification before it
        // can be connected. Points left empty show as nothing after the slash.
        QTest::newRow(name("wires from the cable's type")) << engine << both
            << QStringList{"W2", "GY", "P1", "X1", "1", "", "P2", "X2", "2", ""} << "Imported" << "X1:1/ X2:2/";
        QTest::newRow(name("unchanged")) << engine << both
            << QStringList{"W1", "BK", "P1", "X1", "1", "A", "P2", "X2", "1", "A"} << "No change" << "X1:1/A X2:1/A";
        QTest::newRow(name("to terminal changed")) << engine << both
            << QStringList{"W1", "BK", "P1", "X1", "1", "A", "P2", "X2", "2", "A"} << "Updated" << "X1:1/A X2:2/A";
        // The same sheet row as in the case before, but in insert mode: the difference is noticed,
        // reported as "Omitted", and the stored connection keeps X2:1.
        QTest::newRow(name("change omitted when inserting")) << engine << ins
            << QStringList{"W1", "BK", "P1", "X1", "1", "A", "P2", "X2", "2", "A"} << "Omitted" << "X1:1/A X2:1/A";
        QTest::newRow(name("from side given onto an unconnected end")) << engine << both
            << QStringList{"W1", "BU", "P1", "X1", "1", "", "P2", "X2", "2", ""} << "Updated" << "X1:1/ X2:2/";
        // Empty from cells are an instruction, not missing information: BK loses its from end and
        // that end's point, while the to end stays.
        QTest::newRow(name("side left out is disconnected")) << engine << both
            << QStringList{"W1", "BK", "", "", "", "", "P2", "X2", "1", "A"} << "Updated" << "- X2:1/A";
        // With no side given there is nothing to connect: the status stays empty and no connection
        // is made for RD.
        QTest::newRow(name("neither side given")) << engine << both
            << QStringList{"W1", "RD", "", "", "", "", "", "", "", ""} << "" << "none";
        QTest::newRow(name("unknown cable")) << engine << both
            << QStringList{"W9", "RD", "P1", "X1", "1", "", "P2", "X2", "2", ""} << "Error: Cable not found." << "none";
        QTest::newRow(name("unknown colour")) << engine << both
            << QStringList{"W1", "GN", "P1", "X1", "1", "", "P2", "X2", "2", ""} << "Error: Wire with color GN not found." << "none";
        // P2 has no row X1 either, but the equipment is compared with the cable's own first, so
        // that message is the one expected.
        QTest::newRow(name("from equipment not the cable's")) << engine << both
            << QStringList{"W1", "RD", "P2", "X1", "1", "", "P2", "X2", "2", ""} << "Error: From equipment does not match." << "none";
        QTest::newRow(name("unknown to terminal row")) << engine << both
            << QStringList{"W1", "RD", "P1", "X1", "1", "", "P2", "X7", "2", ""} << "Error: To termrow not found." << "none";
        QTest::newRow(name("unknown from terminal")) << engine << both
            << QStringList{"W1", "RD", "P1", "X1", "7", "", "P2", "X2", "2", ""} << "Error: From terminal not found." << "none";
    }
}

void TestWireImport::cablewires()
{
    QFETCH(QString, engine);
    QFETCH(int, mode);
    QFETCH(QStringList, row);
    auto db = m_fixture.connect(engine);
    addFixture(*db);
    const QString file = WriteRows(m_folder.filePath(QStringLiteral("%1.xlsx").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))),
                                   kWireHeaders, {row});
    TDataImporter importer(*db);
    runPasses(importer, *db, file, itCablewire, TImportMode(mode));
    QVERIFY(importer.ImportSuccessful);
    // The whole status is compared here, unlike in the terminal test, so the exact wording of each
    // message counts.
    QTEST(importer.Feedback().text(2, 11), "status");
    QTEST(ConnectionOf(*db, row.at(1)), "connection");
}

void TestWireImport::terminationCardReset_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<bool>("agree");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        QTest::newRow(qPrintable(engine + QStringLiteral(" yes"))) << engine << true;
        QTest::newRow(qPrintable(engine + QStringLiteral(" no"))) << engine << false;
    }
}

// Imports one unchanged and one new connection on the same cable, and checks that a single
// question is asked over both passes and that the answer decides whether the status is cleared.
void TestWireImport::terminationCardReset()
{
    QFETCH(QString, engine);
    QFETCH(bool, agree);
    auto db = m_fixture.connect(engine);
    addFixture(*db);
    const QString sent = StatusSignatureColumn(csTSS);
    // There is no WHERE, so W1 and W2 both count as sent; W2 is not in the sheet and shows whether
    // untouched cables keep their status.
    RunFixture(*db, QStringLiteral("UPDATE CABLE SET %1 = 'TESTER'").arg(sent));
    auto ui = std::make_unique<TRecordingUserInterface>();
    ui->confirmAnswer = agree ? TMsgAnswer::Yes : TMsgAnswer::No;
    // Ownership of the interface is handed over in the next statement, so a plain pointer is kept
    // to read the recorded messages. It may be used only while that interface is installed.
    TRecordingUserInterface *asked = ui.get();
    SetUserInterface(std::move(ui));
    const QString file = WriteRows(m_folder.filePath(engine + QStringLiteral("-reset.xlsx")), kWireHeaders,
                                   {{"W1", "BK", "P1", "X1", "1", "A", "P2", "X2", "1", "A"}, {"W1", "RD", "P1", "X1", "1", "", "P2", "X2", "2", ""}});
    TDataImporter importer(*db);
    runPasses(importer, *db, file, itCablewire, unBoth);
    QVERIFY(importer.ImportSuccessful);
    QCOMPARE(asked->messages, QStringList{QStringLiteral("Do you want to reset cable status 'Termination card sent' on changed cables?")});
    // After Yes only W1 is cleared, giving 1 although two cables were marked as sent; after No it
    // is 0.
    QCOMPARE(CountRows(*db, QStringLiteral("CABLE"), QStringLiteral("%1 IS NULL").arg(sent)), agree ? 1 : 0);
    // Removes the recording interface so that later tests do not get its canned answer. It comes
    // last because asked must not be used after it.
    SetUserInterface(nullptr);
}

static TTestRegistration<TestWireImport> registration;
#include "tst_wireimport.moc"
