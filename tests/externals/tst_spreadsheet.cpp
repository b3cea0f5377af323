/*
 * Drives TExcelExporter with real files in one temporary directory and checks what it wrote, read
 * or refused. Files go out through the exporter and are examined with Dump and ZipParts or read
 * back by the exporter itself; workbooks from other generators are made by short Python programs.
 * A slot ending in _data supplies the rows that Qt Test feeds one at a time to the slot of the
 * same name. initTestCase routes the opening of finished documents into mOpened, which cleanup
 * empties after each row, so a test can tell whether its export would have opened a file. The
 * directory itself is not emptied between rows, so a test that expects a file to be absent needs a
 * name of its own.
 */
#include "tst_spreadsheet.h"

#include "BiffWorkbook.h"
#include "ExcelIOdb.h"
#include "MemDataSet.h"
#include "NumberFormat.h"
#include "SpreadsheetError.h"
#include "UserInterface.h"
#include "WorkbookProbe.h"
#include "XlsxPackage.h"
#include "TestPgCluster.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocale>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QStandardItemModel>
#include <QTest>

#ifdef WITH_FREEXL
#include <freexl.h>
#endif

using namespace WorkbookProbe;

namespace {
// The fixture of the export layout: an integer, a text whose label has "_" and quotes, a float,
// a date, NULLs and a "(lineformat)" field in the middle.
void fillCables(TMemDataSet &aDs)
{
    // With an empty label the header shows the field name: exportLayout expects "ID" in A3.
    aDs.addField({QStringLiteral("ID"), {}, QMetaType::fromType<int>(), 6});
    aDs.addField({QStringLiteral("NAME"), QStringLiteral("Cable_\"Name\""), QMetaType::fromType<QString>(), 20});
    // This field gives no column of its own; its value colours the row. So LEN, the fourth field,
    // lands in column C, "(red)" turns the first record FF0000 and "(yellow)" the second CCA500.
    aDs.addField({QStringLiteral("LF"), QStringLiteral("(lineformat)"), QMetaType::fromType<QString>(), 10});
    aDs.addField({QStringLiteral("LEN"), QStringLiteral("Length"), QMetaType::fromType<double>(), 10});
    aDs.addField({QStringLiteral("INST"), QStringLiteral("Installed"), QMetaType::fromType<QDate>(), 10});
    aDs.appendRecord({1, QStringLiteral("W-101"), QStringLiteral("(red)"), 12.5, QDate(2024, 3, 15)});
    // The missing name sits in a coloured row on purpose: the "-" that stands for it must not take
    // the row's yellow, while the id beside it does.
    aDs.appendRecord({2, QVariant(), QStringLiteral("(yellow)"), 3.25, QVariant()});
    // An empty line format leaves the row plain. The name has 17 characters, a count that the
    // width check in exportLayout relies on, and its first letter is outside ASCII.
    aDs.appendRecord({3, QStringLiteral("Ölpumpe Zuleitung"), QString(), QVariant(), QDate(1999, 12, 31)});
}

// Walks cells, sheet and cell address. A missing level yields an empty object instead of an error,
// so an absent cell reads as "", 0 or false. A check for false or 0 therefore proves something
// only beside a check of the cell's value, while isEmpty() on the result tells that the cell is
// not there.
QJsonObject cellOf(const QJsonObject &aDump, const QString &aSheet, const QString &aCell)
{
    return aDump.value(QStringLiteral("cells")).toObject().value(aSheet).toObject().value(aCell).toObject();
}
} // namespace

TestSpreadsheet::TestSpreadsheet() = default;
// A unique_ptr to TestPgCluster can be deleted only where that type is complete, as it is here
// through TestPgCluster.h.
TestSpreadsheet::~TestSpreadsheet() = default;

// Only joins the name to the directory; nothing is created, so a test may also ask for the path of
// a file that must not exist, or of one inside a folder that is not there.
QString TestSpreadsheet::path(const QString &aName) const
{
    return mDir.filePath(aName);
}

void TestSpreadsheet::initTestCase()
{
    QVERIFY(mDir.isValid());
    // This has to be set before the first export. The lambda captures this object, so it must not
    // be called once the object is gone.
    TExcelExporter::SetDocumentOpener([this](const QString &aFile) { mOpened << aFile; });
    // A failure in initTestCase skips the whole class, which gives one clear message instead of a
    // failure in each test that runs a Python program.
    QVERIFY2(QFile::exists(QStringLiteral("/usr/bin/python3")), "Debian's python3 with openpyxl and xlrd is needed");
}

void TestSpreadsheet::cleanupTestCase()
{
    // Resetting an empty pointer does nothing, so a run that never reached the PostgreSQL row
    // passes through here as well.
    mPgCluster.reset();
}

// Qt Test calls this after each data row, not just after each function, so the counts of opened
// files start from zero in every row.
void TestSpreadsheet::cleanup()
{
    mOpened.clear();
}

void TestSpreadsheet::sheetNameRule_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("plain") << "Cables" << "Cables";
    // Six of the characters become "_" and the colon becomes ".", so the seven forbidden
    // characters leave the length as it was.
    QTest::newRow("forbidden") << "a/b\\c?d[e]f*g:h" << "a_b_c_d_e_f_g.h";
    // A sheet must have a name, so the empty one turns into a single blank.
    QTest::newRow("empty") << "" << " ";
    // Excel allows 31 characters in a sheet name; of these 40 the first 31 remain.
    QTest::newRow("long") << QString(40, u'x') << QString(31, u'x');
    // Excel refuses an apostrophe only as the first or last character of a sheet name, which is
    // why these two are replaced and the one in "Bob's" stays.
    QTest::newRow("apostrophes at the ends") << "'Quoted'" << "_Quoted_";
    QTest::newRow("apostrophe inside") << "Bob's" << "Bob's";
    QTest::newRow("control characters") << QStringLiteral("a\tb\nc") << "a_b_c";
}

void TestSpreadsheet::sheetNameRule()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(TWorkbook::ValidSheetName(name), expected);
}

void TestSpreadsheet::excelVersion_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("xlsx");
    // The match ignores case and, as the next row shows, looks at the whole name and not just its
    // end: "a.xlsx.bak" counts as the newer format. A name without any known ending, like
    // "/tmp/report", falls to the older one.
    QTest::newRow("upper") << "/tmp/A.XLSX" << true;
    QTest::newRow("inside") << "/tmp/a.xlsx.bak" << true;
    QTest::newRow("xls") << "/tmp/a.xls" << false;
    QTest::newRow("none") << "/tmp/report" << false;
}

void TestSpreadsheet::excelVersion()
{
    QFETCH(QString, name);
    QFETCH(bool, xlsx);
    QCOMPARE(TExcelExporter::SetExcelVersion(name) == TExcelVersion::v2007, xlsx);
}

void TestSpreadsheet::serialDates_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<bool>("date1904");
    QTest::addColumn<double>("serial");
    QTest::newRow("1900-01-01") << QDate(1900, 1, 1) << false << 1.0;
    QTest::newRow("1900-02-28") << QDate(1900, 2, 28) << false << 59.0;
    // Excel counts a 29 February 1900 that never existed as serial 60. So 28 February is 59 and 1
    // March is 61, and every later date is one higher than the plain count of days. No row uses
    // 60, since no real date gives it.
    QTest::newRow("1900-03-01") << QDate(1900, 3, 1) << false << 61.0;
    QTest::newRow("2024-03-15") << QDate(2024, 3, 15) << false << 45366.0;
    // The 1904 system starts 1462 days later: 45366 - 1462 = 43904 for the same day.
    QTest::newRow("1904 system") << QDate(2024, 3, 15) << true << 43904.0;
}

void TestSpreadsheet::serialDates()
{
    QFETCH(QDate, date);
    QFETCH(bool, date1904);
    QFETCH(double, serial);
    // The conversion is checked in both directions with the same flag; a serial read with the
    // wrong date system would be off by about four years.
    QCOMPARE(TNumberFormat::ToSerial(date, date1904), serial);
    QCOMPARE(TNumberFormat::FromSerial(serial, date1904).date(), date);
}

void TestSpreadsheet::exportLayout_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("withHook");
    QTest::newRow("xlsx streamed") << "layout.xlsx" << false;
    // The hook receives a TWorkbook it may change, so this row takes a different way through the
    // exporter than the streamed one. Both must give the same layout, which is why they share all
    // checks but the one for A10.
    QTest::newRow("xlsx with hook") << "layout-hook.xlsx" << true;
    QTest::newRow("xls") << "layout.xls" << false;
}

void TestSpreadsheet::exportLayout()
{
    QFETCH(QString, file);
    QFETCH(bool, withHook);
    TMemDataSet ds;
    fillCables(ds);
    // The title has 43 characters, more than a sheet name may hold. A1 must show all of it, while
    // the sheet is named by its first 31, "Cable list of the pump house, l".
    const QString title = QStringLiteral("Cable list of the pump house, level 2 (all)");
    TFinalizeSheet hook;
    if (withHook)
        hook = [](TWorkbook &aXls) { aXls.active().setCell(10, 1, TCell::string(QStringLiteral("hook"))); };
    // Title and count take rows 1 and 2, the header row 3, and the three records rows 4 to 6; the
    // hook's row 10 lies clear of them. The first option is wrapped in the flags type so that |
    // yields a set of options.
    TExcelExporter::ExportReport(ds, title, title, hook, path(file), TExcelExporterOptions(eoRowHeader) | oeCount);
    QCOMPARE(mOpened, QStringList{path(file)});

    const QJsonObject dump = Dump(path(file));
    const QString sheet = title.left(31);
    QCOMPARE(dump.value("sheets").toArray().first().toString(), sheet);
    const QJsonObject a1 = cellOf(dump, sheet, "A1");
    QCOMPARE(a1.value("v").toString(), title);
    QCOMPARE(a1.value("bold").toBool(), true);
    QCOMPARE(a1.value("size").toDouble(), 14.0);
    QCOMPARE(cellOf(dump, sheet, "A2").value("v").toString(), QStringLiteral("Record count: 3"));
    // Header row: no "(lineformat)" column, "_" becomes a blank, quotes go.
    const QStringList header{"ID", "Cable Name", "Length", "Installed"};
    // Column 0 gives "A3", column 3 gives "D3". The letter is computed by adding to 'A', which
    // works only for up to 26 columns.
    for (int c = 0; c < header.size(); ++c) {
        const QJsonObject cell = cellOf(dump, sheet, QChar(u'A' + c) + QStringLiteral("3"));
        QCOMPARE(cell.value("v").toString(), header[c]);
        QCOMPARE(cell.value("fill").toString(), QStringLiteral("4472C4"));
        QCOMPARE(cell.value("color").toString(), QStringLiteral("FFFFFF"));
    }
    // Five fields make four columns, so the cell after "Installed" must not exist at all.
    QVERIFY(cellOf(dump, sheet, "E3").isEmpty());
    // Records: red, yellow and plain rows, Arial 10 on every value cell, "-" for NULL.
    const QJsonObject id1 = cellOf(dump, sheet, "A4");
    QCOMPARE(id1.value("v").toDouble(), 1.0);
    // The field type picks the format: "0" for the integer, "0.000" for the float, DD-MM-YYYY for
    // the date, "@" for text. The dash for NULL is "General" whatever the type of its field.
    QCOMPARE(id1.value("fmt").toString(), QStringLiteral("0"));
    QCOMPARE(id1.value("font").toString(), QStringLiteral("Arial"));
    QCOMPARE(id1.value("size").toDouble(), 10.0);
    QCOMPARE(id1.value("color").toString(), QStringLiteral("FF0000"));
    QCOMPARE(cellOf(dump, sheet, "C4").value("fmt").toString(), QStringLiteral("0.000"));
    QCOMPARE(cellOf(dump, sheet, "C4").value("v").toDouble(), 12.5);
    QCOMPARE(cellOf(dump, sheet, "D4").value("fmt").toString(), QStringLiteral("DD-MM-YYYY"));
    QCOMPARE(cellOf(dump, sheet, "B5").value("v").toString(), QStringLiteral("-"));
    QCOMPARE(cellOf(dump, sheet, "B5").value("fmt").toString(), QStringLiteral("General"));
    QVERIFY(cellOf(dump, sheet, "B5").value("color").toString() != QStringLiteral("CCA500"));
    QCOMPARE(cellOf(dump, sheet, "A5").value("color").toString(), QStringLiteral("CCA500"));
    QCOMPARE(cellOf(dump, sheet, "B6").value("v").toString(), QStringLiteral("Ölpumpe Zuleitung"));
    QVERIFY(cellOf(dump, sheet, "B6").value("color").toString() != QStringLiteral("FF0000"));
    QCOMPARE(cellOf(dump, sheet, "B6").value("fmt").toString(), QStringLiteral("@"));
    // Autofit from the text widths: the long name column is wider than the id column.
    const QJsonObject widths = dump.value("widths").toObject().value(sheet).toObject();
    // The 43-character title stands in column A too. Were it measured with the ids, A would come
    // out wider than B, so this also shows that the title does not count for the width.
    QVERIFY2(widths.value("B").toDouble() > widths.value("A").toDouble(), qPrintable(QJsonDocument(widths).toJson()));
    // The longest name has 17 characters and each is to get at least 1.3 units, so B must be 22.1
    // or wider.
    QVERIFY(widths.value("B").toDouble() >= 17 * 1.3);
    if (withHook)
        QCOMPARE(cellOf(dump, sheet, "A10").value("v").toString(), QStringLiteral("hook"));

    // Our own reader sees the same grid, with the date as the sheet shows it.
    TGrid grid;
    QVERIFY(TExcelExporter::ReadExcelFile(path(file), grid));
    // The grid counts from 0 and the sheet from 1: grid row 3 is sheet row 4, the first record,
    // and grid row 5 is sheet row 6. Numbers come back as text in the user's locale, so 12.5 may
    // read "12,5" and the expected value is built the same way.
    QCOMPARE(grid.value(3).value(0), QStringLiteral("1"));
    QCOMPARE(grid.value(3).value(2), QLocale().toString(12.5));
    QCOMPARE(grid.value(3).value(3), QStringLiteral("15-03-2024"));
    QCOMPARE(grid.value(5).value(3), QStringLiteral("31-12-1999"));
}

void TestSpreadsheet::queryModelExport_data()
{
    QTest::addColumn<QString>("engine");
    QTest::newRow("SQLite") << "QSQLITE";
    QTest::newRow("PostgreSQL") << "QPSQL";
}

void TestSpreadsheet::queryModelExport()
{
    // A query's own field types choose the cell formats; more rows than one fetch holds.
    QFETCH(QString, engine);
    // Declared out here because both engines fill it and because the handle has to be emptied
    // before the connection is removed at the end.
    QSqlDatabase db;
    const QString connectionName = QStringLiteral("export-") + engine;
    if (engine == u"QPSQL") {
        // The cluster is started by the first row that needs it and kept in the member, so the
        // SQLite row runs without a PostgreSQL server and cleanupTestCase can stop it later.
        if (!mPgCluster)
            mPgCluster = std::make_unique<TestPgCluster>();
        QVERIFY2(mPgCluster->isRunning(), qPrintable(mPgCluster->error()));
        db = mPgCluster->connection(mPgCluster->createDatabase(), connectionName);
    } else {
        db = QSqlDatabase::addDatabase(engine, connectionName);
        db.setDatabaseName(path("export.sqlite"));
        QVERIFY(db.open());
    }
    QSqlQuery q(db);
    // The two engines get different column types so that the test can see the exporter follow the
    // type the query reports: a real date column in PostgreSQL, plain text in SQLite.
    const QString dateType = engine == u"QPSQL" ? QStringLiteral("date") : QStringLiteral("TEXT");
    const QString realType = engine == u"QPSQL" ? QStringLiteral("double precision") : QStringLiteral("REAL");
    QVERIFY2(q.exec(QStringLiteral("CREATE TABLE CABLE (CABLE_SEQ_NO INTEGER, CABLE_NAME TEXT, CABLE_LENGTH %1, PULLED %2)").arg(realType, dateType)),
             qPrintable(q.lastError().text()));
    // One transaction around the 300 inserts keeps SQLite from syncing its file after each of
    // them.
    db.transaction();
    q.prepare(QStringLiteral("INSERT INTO CABLE VALUES (:ID, :NAME, :LEN, :PULLED)"));
    // QSqlQueryModel fetches 255 rows at a time where the driver does not report the size of a
    // result, so 300 rows do not fit in its first fetch. Taking only what the model has loaded
    // would lose the last 45.
    for (int i = 1; i <= 300; ++i) {
        q.bindValue(QStringLiteral(":ID"), i);
        // Record 2 has no name; it ends up in B4, where the dash is expected.
        q.bindValue(QStringLiteral(":NAME"), i == 2 ? QVariant() : QVariant(QStringLiteral("W-%1").arg(i)));
        q.bindValue(QStringLiteral(":LEN"), i * 0.5);
        q.bindValue(QStringLiteral(":PULLED"), engine == u"QPSQL" ? QVariant(QDate(2024, 3, 15)) : QVariant(QStringLiteral("2024-03-15")));
        QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
    }
    db.commit();
    // Runs one export and dumps it. The title is empty, so no row is spent on it: the count is in
    // A1, the header in row 2, and record n in row n + 2, which puts W-300 in B302. The engine is
    // part of the file name, so the two rows of the test do not overwrite each other.
    auto exported = [&](QSqlQueryModel &aModel, const QString &aName) {
        const QString file = path(QStringLiteral("%1-%2.xlsx").arg(aName, engine));
        TExcelExporter::ExportReport(aModel, QStringLiteral("Cables"), QString(), {}, file, TExcelExporterOptions(eoRowHeader) | oeCount);
        return Dump(file);
    };
    {
        // The model lives in a block of its own so that its query is gone before the connection is
        // closed and removed.
        QSqlQueryModel model;
        model.setQuery(QStringLiteral("SELECT CABLE_SEQ_NO, CABLE_NAME, CABLE_LENGTH, PULLED FROM CABLE ORDER BY CABLE_SEQ_NO"), db);
        // This comes after setQuery, as the model refuses a header for a column it does not have
        // yet. The label is cleaned like that of a dataset field: "Cable_Name" shows as "Cable
        // Name".
        model.setHeaderData(1, Qt::Horizontal, QStringLiteral("Cable_Name"));
        const QJsonObject dump = exported(model, QStringLiteral("query"));
        QCOMPARE(cellOf(dump, "Cables", "A1").value("v").toString(), QStringLiteral("Record count: 300"));
        QCOMPARE(cellOf(dump, "Cables", "B2").value("v").toString(), QStringLiteral("Cable Name"));
        QCOMPARE(cellOf(dump, "Cables", "A3").value("fmt").toString(), QStringLiteral("0"));
        QCOMPARE(cellOf(dump, "Cables", "C3").value("fmt").toString(), QStringLiteral("0.000"));
        QCOMPARE(cellOf(dump, "Cables", "B4").value("v").toString(), QStringLiteral("-"));
        QCOMPARE(cellOf(dump, "Cables", "B302").value("v").toString(), QStringLiteral("W-300"));
        // PostgreSQL has a date type; SQLite keeps dates as text
        QCOMPARE(cellOf(dump, "Cables", "D3").value("fmt").toString(), engine == u"QPSQL" ? QStringLiteral("DD-MM-YYYY") : QStringLiteral("@"));
        // the rows came from the query run again forward only, not through the model's cache
        // (a PostgreSQL result tells the model its size, so only SQLite shows it)
        if (engine == u"QSQLITE") {
            // These two checks come after the export and show that it did not pull the remaining
            // rows into the model, which a view on the same model would notice.
            QVERIFY(model.rowCount() < 300);
            QVERIFY(model.canFetchMore());
        }
    }
    {
        // a prepared query is run again with its bound values
        QSqlQuery bound(db);
        QVERIFY(bound.prepare(QStringLiteral("SELECT CABLE_NAME FROM CABLE WHERE CABLE_SEQ_NO > :FROM ORDER BY CABLE_SEQ_NO")));
        // The condition is "greater than 100", so records 101 to 300 remain: 200 rows, from W-101
        // in A3 to W-300 in A202. If the bound value were lost when the query is run again, the
        // count would not be 200.
        bound.bindValue(QStringLiteral(":FROM"), 100);
        QVERIFY(bound.exec());
        QSqlQueryModel model;
        // The query is handed over by move, so bound must not be used after this line.
        model.setQuery(std::move(bound));
        const QJsonObject dump = exported(model, QStringLiteral("bound"));
        QCOMPARE(cellOf(dump, "Cables", "A1").value("v").toString(), QStringLiteral("Record count: 200"));
        QCOMPARE(cellOf(dump, "Cables", "A3").value("v").toString(), QStringLiteral("W-101"));
        QCOMPARE(cellOf(dump, "Cables", "A202").value("v").toString(), QStringLiteral("W-300"));
    }
    db.close();
    // The last handle has to go before removeDatabase, which otherwise warns that the connection
    // is still in use.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName);
}

void TestSpreadsheet::exportEmptyDataSet()
{
    TMemDataSet ds;
    ds.addField({QStringLiteral("A"), {}, QMetaType::fromType<int>(), 5});
    ds.addField({QStringLiteral("B"), {}, QMetaType::fromType<QString>(), 5});
    // With only a title given, the exporter picks the file name itself, writes .xlsx, adds the
    // count and the header row and opens the result. mOpened is then the only place where the test
    // can learn the path.
    TExcelExporter::ExportReport(ds, QStringLiteral("Empty"));
    QCOMPARE(mOpened.size(), 1);
    QVERIFY(mOpened.first().endsWith(u".xlsx"));
    TGrid grid;
    QVERIFY(TExcelExporter::ReadExcelFile(mOpened.first(), grid));
    QCOMPARE(grid.value(0).value(0), QStringLiteral("Empty"));
    QCOMPARE(grid.value(1).value(0), QStringLiteral("Record count: 0"));
    // The grid that is read back has one empty column more than the sheet, so only the first two
    // cells are compared.
    QCOMPARE(grid.value(2).mid(0, 2), (QStringList{"A", "B"}));
    // The exporter chose where this file goes, so the test removes it itself and does not rely on
    // the temporary directory.
    QFile::remove(mOpened.first());
}

void TestSpreadsheet::saveToExcelFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("headLine");
    QTest::newRow("xlsx head line") << "grid.xlsx" << "Results";
    QTest::newRow("xls no head line") << "grid.xls" << "";
}

void TestSpreadsheet::saveToExcelFile()
{
    QFETCH(QString, file);
    QFETCH(QString, headLine);
    // The last row is shorter than the header, and one text holds a comma and a quote. Both must
    // arrive unchanged and as text.
    const TGrid grid{{"Tag", "Description"}, {"P-101", "Pump"}, {"V-7", "Valve, 3\" flanged"}, {"only one"}};
    TExcelExporter::SaveToExcelFile(path(file), grid, false, QStringLiteral("List"), headLine);
    QVERIFY(mOpened.isEmpty());
    const QJsonObject dump = Dump(path(file));
    // A head line moves everything down by one. With "Results" the header is in row 2 and the
    // valve in B4; without it they are in row 1 and B3.
    const int headerRow = headLine.isEmpty() ? 1 : 2;
    QCOMPARE(cellOf(dump, "List", QStringLiteral("A%1").arg(headerRow)).value("fill").toString(), QStringLiteral("4472C4"));
    QCOMPARE(cellOf(dump, "List", QStringLiteral("B%1").arg(headerRow + 2)).value("v").toString(), QStringLiteral("Valve, 3\" flanged"));
    QCOMPARE(cellOf(dump, "List", QStringLiteral("B%1").arg(headerRow + 2)).value("fmt").toString(), QStringLiteral("@"));
    QCOMPARE(cellOf(dump, "List", QStringLiteral("A%1").arg(headerRow + 3)).value("v").toString(), QStringLiteral("only one"));
    if (!headLine.isEmpty())
        QCOMPARE(cellOf(dump, "List", "A1").value("bold").toBool(), true);

    // A grid whose first row has no cells writes nothing at all.
    TExcelExporter::SaveToExcelFile(path("nothing.xlsx"), TGrid{{}, {"x"}}, true, {}, {});
    QVERIFY(!QFile::exists(path("nothing.xlsx")));
    QVERIFY(mOpened.isEmpty());
}

void TestSpreadsheet::listViewAndGridExports()
{
    QStandardItemModel list(0, 3);
    list.setHorizontalHeaderLabels({"Cable", "From", "To"});
    list.appendRow({new QStandardItem("W-1"), new QStandardItem("P-101"), new QStandardItem("MCC-1")});
    // The model answers no data for the two cells that were not given, and the row must still be
    // exported.
    list.appendRow({new QStandardItem("W-2")}); // fewer sub-items than columns: empty cells
    TExcelExporter::ExportListView(list, QStringLiteral("Cables"), QStringLiteral("Cable list"));
    QCOMPARE(mOpened.size(), 1);
    QJsonObject dump = Dump(mOpened.first());
    QCOMPARE(cellOf(dump, "Cables", "A1").value("v").toString(), QStringLiteral("Cable list"));
    QCOMPARE(cellOf(dump, "Cables", "C2").value("v").toString(), QStringLiteral("To"));
    QCOMPARE(cellOf(dump, "Cables", "C3").value("v").toString(), QStringLiteral("MCC-1"));
    QCOMPARE(cellOf(dump, "Cables", "A4").value("v").toString(), QStringLiteral("W-2"));
    // Taking the entry out of the list as well as deleting the file lets the next export be
    // checked for a size of 1 again.
    QFile::remove(mOpened.takeFirst());

    TExcelExporter::ExportStringGrid(list, QStringLiteral("Grid"), QStringLiteral("Plain head"));
    QCOMPARE(mOpened.size(), 1);
    dump = Dump(mOpened.first());
    QCOMPARE(cellOf(dump, "Grid", "A1").value("v").toString(), QStringLiteral("Plain head"));
    // The value check just above makes this one meaningful: A1 exists and is not bold, unlike the
    // head line that saveToExcelFile checks.
    QCOMPARE(cellOf(dump, "Grid", "A1").value("bold").toBool(), false);
    QCOMPARE(cellOf(dump, "Grid", "B2").value("fill").toString(), QStringLiteral("4472C4"));
    QFile::remove(mOpened.takeFirst());

    // An empty list view writes nothing.
    QStandardItemModel empty(0, 2);
    TExcelExporter::ExportListView(empty, "x", "y");
    QVERIFY(mOpened.isEmpty());

    // The list goes one entry to a row into column A. Reading it back gives exactly the two
    // entries, so no header or head line was added.
    TExcelExporter::SaveSimpleListToFile(path("simple.xls"), {"one", "two"}, false);
    QStringList back;
    QVERIFY(TExcelExporter::LoadFromFile(path("simple.xls"), back));
    QCOMPARE(back, (QStringList{"one", "two"}));
}

void TestSpreadsheet::xlsLimits_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("message");
    // An .xls sheet holds 65,536 rows by 256 columns. Each row of this table breaks one limit and
    // keeps the other, so the message shows which check refused the grid.
    QTest::newRow("300 columns") << 2 << 300 << "at most 256 columns";
    QTest::newRow("70,000 rows") << 70000 << 2 << "at most 65,536 rows";
}

void TestSpreadsheet::xlsLimits()
{
    QFETCH(int, rows);
    QFETCH(int, columns);
    QFETCH(QString, message);
    TGrid grid(rows, TRow(columns, QStringLiteral("x")));
    try {
        TExcelExporter::SaveToExcelFile(path("limits.xls"), grid, false, "Big", {});
        QFAIL("an .xls beyond its limits was written");
    } catch (const TSpreadsheetError &error) {
        QVERIFY2(error.message().contains(message), qPrintable(error.message()));
    }
    // The refusal must come without leaving anything behind: neither the target nor a hidden file
    // whose name starts with ".limits".
    QVERIFY(!QFile::exists(path("limits.xls")));
    QCOMPARE(QDir(mDir.path()).entryList({".limits*"}, QDir::Files | QDir::Hidden), QStringList());

    // The same through the dataset export, and .xlsx takes it.
    TMemDataSet ds;
    for (int c = 0; c < columns; ++c)
        ds.addField({QStringLiteral("F%1").arg(c), {}, QMetaType::fromType<QString>(), 5});
    for (int r = 0; r < rows; ++r)
        ds.appendRecord(QVariantList(columns, QStringLiteral("x")));
    // The dataset export has to refuse as well, although it gets its rows from records and not
    // from a finished grid. It writes to a second name, so the check that follows is not
    // influenced by the first attempt.
    QVERIFY_THROWS_EXCEPTION(TSpreadsheetError, TExcelExporter::ExportReport(ds, "Big", {}, {}, path("limits2.xls"), eoRowHeader));
    QVERIFY(!QFile::exists(path("limits2.xls")));
    TExcelExporter::ExportReport(ds, "Big", {}, {}, path("limits.xlsx"), eoRowHeader);
    TGrid back;
    QVERIFY(TExcelExporter::ReadExcelFile(path("limits.xlsx"), back));
    // One header row and one trailing empty row are added to the data, and one trailing empty
    // column: 70,000 by 2 comes back as 70,002 by 3, and 2 by 300 as 4 by 301.
    QCOMPARE(back.size(), rows + 2);
    QCOMPARE(back.first().size(), columns + 1);
}

void TestSpreadsheet::lineRule_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QChar>("delimiter");
    QTest::addColumn<QStringList>("cells");
    QTest::newRow("a;b") << "a;b" << QChar(u';') << QStringList{"a", "b"};
    QTest::newRow("a;;b") << "a;;b" << QChar(u';') << QStringList{"a", "", "b"};
    // A delimiter at the end opens one more cell, so "a;" has two cells and not one.
    QTest::newRow("a;") << "a;" << QChar(u';') << QStringList{"a", ""};
    QTest::newRow("quoted delimiter") << "\"x;y\";z" << QChar(u';') << QStringList{"x;y", "z"};
    // Inside quotes a doubled quote stands for one. The three at the end are such a pair followed
    // by the closing quote, which gives say "hi".
    QTest::newRow("doubled quotes") << "\"say \"\"hi\"\"\";2" << QChar(u';') << QStringList{"say \"hi\"", "2"};
    // An apostrophe at the start of a cell quotes just like a double quote and is doubled in the
    // same way inside.
    QTest::newRow("apostrophe") << "'it''s';x" << QChar(u';') << QStringList{"it's", "x"};
    // Blanks before a cell are dropped and those after it are kept: "  a b " becomes "a b ".
    QTest::newRow("blanks") << "  a b ;c" << QChar(u';') << QStringList{"a b ", "c"};
    // A quote that is never closed runs to the end of the line and takes the delimiter with it, so
    // one cell is left and no error is raised.
    QTest::newRow("unclosed quote") << "\"abc;d" << QChar(u';') << QStringList{"abc;d"};
    QTest::newRow("tab keeps empty cells") << "a\t\tb" << QChar(u'\t') << QStringList{"a", "", "b"};
    // An empty line has no cells at all, which differs from a line with one empty cell;
    // delimitedFiles relies on this for its blank line.
    QTest::newRow("empty line") << "" << QChar(u';') << QStringList{};
    // The NUL character disappears from the cell. It is joined in as a QChar because a plain C
    // string would end there.
    QTest::newRow("NUL") << QStringLiteral("a") + QChar(0) + QStringLiteral(";b") << QChar(u';') << QStringList{"a", "b"};
}

void TestSpreadsheet::lineRule()
{
    QFETCH(QString, line);
    QFETCH(QChar, delimiter);
    QFETCH(QStringList, cells);
    QCOMPARE(TExcelExporter::SplitLine(line, delimiter), cells);
}

void TestSpreadsheet::delimitedFiles()
{
    // A Windows-1252 file with a quoted delimiter, an empty line and ragged rows.
    QFile file(path("in.csv"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The byte F6 is "ö" in Windows-1252 but cannot stand before "h" in UTF-8, so the reader has
    // to fall back. The line breaks are CR LF, and the last one must not produce a further row.
    file.write("Name;Length\r\n\"W;1\";12,5\r\n\r\nK\xf6hler;3;extra\r\n");
    file.close();
    TGrid grid;
    QVERIFY(TExcelExporter::LoadFromCSV(path("in.csv"), grid, u';'));
    // The blank line stays as an empty row, so row numbers still match the lines of the file, and
    // each row keeps its own number of cells.
    const TGrid expected{{"Name", "Length"}, {"W;1", "12,5"}, {}, {"Köhler", "3", "extra"}};
    QCOMPARE(grid, expected);

    QVERIFY(TExcelExporter::SaveToCSV(path("out.csv"), expected, QStringConverter::Utf16LE, u';'));
    TGrid back;
    // The call names the delimiter but no encoding, so the reader has to find out by itself that
    // this file is UTF-16.
    QVERIFY(TExcelExporter::LoadFromFile(path("out.csv"), back, u';'));
    QCOMPARE(back.value(3), (QStringList{"Köhler", "3", "extra"}));

    TExcelExporter::SaveCSVAsExcel(path("in.csv"), path("from-csv.xlsx"), u';', "Csv");
    QVERIFY(TExcelExporter::ReadExcelFile(path("from-csv.xlsx"), {"Csv"}, back));
    QCOMPARE(back.value(1).value(0), QStringLiteral("W;1"));

    // The grid still holds the rows read above, so this also shows that a failed load empties it
    // and does not leave old data behind.
    QVERIFY(!TExcelExporter::LoadFromCSV(path("missing.csv"), grid, u';'));
    QVERIFY(grid.isEmpty());
    QCOMPARE(TExcelExporter::GetDocumentFileType("a.XLS"), 1);
    QCOMPARE(TExcelExporter::GetDocumentFileType("a.Xlw"), 1);
    QCOMPARE(TExcelExporter::GetDocumentFileType("a.csv"), 2);
}

void TestSpreadsheet::readForeignWorkbooks_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("program");
    // The number format is set on C2 after the rows are appended. The formula in E3 is stored
    // without a result, since openpyxl does not calculate, yet it still makes the sheet five
    // columns wide.
    QTest::newRow("openpyxl .xlsx") << "openpyxl.xlsx" << R"py(
import sys, datetime, openpyxl
wb = openpyxl.Workbook()
ws = wb.active; ws.title = "First"
ws2 = wb.create_sheet("Lengths")
ws2.append(["Cable", "Length", "Pulled", "Ok"])
ws2.append(["W-1", 12.5, datetime.datetime(2024, 3, 15), True])
ws2.append(["W-2", 3])
ws2["C2"].number_format = "DD-MM-YYYY"
ws2["E3"] = "=B2*2"
wb.save(sys.argv[1])
)py";
    // Covers what other generators may write: texts inside the cells, one of them split into the
    // runs "Len" and "gth", formulas with stored results, an error value, and one sheet target
    // given relative and one from the package root. There is no styles part, so its date cell is a
    // bare number.
    QTest::newRow("handmade .xlsx with cached formula") << "cached.xlsx" << R"py(
import sys, zipfile
parts = {
 "[Content_Types].xml": '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/s1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/worksheets/s2.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/></Types>',
 "_rels/.rels": '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>',
 "xl/workbook.xml": '<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><bookViews><workbookView activeTab="1"/></bookViews><sheets><sheet name="First" sheetId="1" r:id="rId1"/><sheet name="Lengths" sheetId="2" r:id="rId2"/></sheets></workbook>',
 "xl/_rels/workbook.xml.rels": '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/s1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="/xl/worksheets/s2.xml"/></Relationships>',
 "xl/worksheets/s1.xml": '<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData/></worksheet>',
 "xl/worksheets/s2.xml": '<?xml version="1.0"?><worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>Cable</t></is></c><c r="B1" t="inlineStr"><is><r><t>Len</t></r><r><t>gth</t></r></is></c><c r="C1" t="inlineStr"><is><t>Pulled</t></is></c><c r="D1" t="inlineStr"><is><t>Ok</t></is></c></row><row r="2"><c r="A2" t="str"><f>"W-"&amp;"1"</f><v>W-1</v></c><c r="B2"><f>10+2.5</f><v>12.5</v></c><c r="C2"><v>45366</v></c><c r="D2" t="b"><v>1</v></c></row><row r="3"><c r="A3" t="inlineStr"><is><t>W-2</t></is></c><c r="B3"><v>3</v></c><c r="E3" t="e"><f>1/0</f><v>#DIV/0!</v></c></row></sheetData></worksheet>',
}
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    for name, text in parts.items():
        z.writestr(name, text)
)py";
    // This sheet has no formula and so ends at column D, which is why its grid is one column
    // narrower than the other two.
    QTest::newRow("xlwt .xls") << "xlwt.xls" << R"py(
import sys, datetime, xlwt
wb = xlwt.Workbook()
wb.add_sheet("First")
ws = wb.add_sheet("Lengths")
for c, t in enumerate(["Cable", "Length", "Pulled", "Ok"]):
    ws.write(0, c, t)
ws.write(1, 0, "W-1"); ws.write(1, 1, 12.5)
ws.write(1, 2, datetime.datetime(2024, 3, 15), xlwt.easyxf(num_format_str="DD-MM-YYYY"))
ws.write(1, 3, True)
ws.write(2, 0, "W-2"); ws.write(2, 1, 3)
wb.save(sys.argv[1])
)py";
}

void TestSpreadsheet::readForeignWorkbooks()
{
    QFETCH(QString, file);
    QFETCH(QString, program);
    QVERIFY(RunPython(program, {path(file)}));
    QStringList names;
    TExcelExporter::GetSheetNames(path(file), &names);
    QCOMPARE(names, (QStringList{"First", "Lengths"}));
    TGrid grid;
    // The sheet is asked for in lower case and must still be found as "Lengths".
    QVERIFY(TExcelExporter::ReadExcelFile(path(file), {"lengths"}, grid));
    QCOMPARE(grid.value(0).mid(0, 4), (QStringList{"Cable", "Length", "Pulled", "Ok"}));
    QCOMPARE(grid.value(1).value(0), QStringLiteral("W-1"));
    QCOMPARE(grid.value(1).value(1), QLocale().toString(12.5));
    // the hand-made sheet gives its date cell no date format: the serial number is all it shows
    QCOMPARE(grid.value(1).value(2), file == u"cached.xlsx" ? QStringLiteral("45366") : QStringLiteral("15-03-2024"));
    // A true cell reads as "-1", whether it was stored by openpyxl, by hand or in an .xls.
    QCOMPARE(grid.value(1).value(3), QStringLiteral("-1"));
    QCOMPARE(grid.value(2).value(1), QStringLiteral("3"));
    // rows + 1 by columns + 1, the last row and column empty
    QCOMPARE(grid.size(), 4);
    // The two .xlsx files have a cell in E3, so they are five columns wide and come back as six;
    // the .xls has four and comes back as five.
    QCOMPARE(grid.first().size(), file == u"xlwt.xls" ? 5 : 6);
    QVERIFY(grid.last().join(QString()).isEmpty());
    if (file == u"cached.xlsx") {
        QCOMPARE(grid.value(2).value(4), QStringLiteral("an error: #DIV/0!"));
        // The file stores activeTab="1" counted from 0, while the exporter counts sheets from 1,
        // hence 2.
        QCOMPARE(TExcelExporter::GetActiveSheetIndex(path(file)), 2);
    }
    // A sheet name that does not exist is an error and must not fall back to another sheet.
    QVERIFY_THROWS_EXCEPTION(TSpreadsheetError, TExcelExporter::ReadExcelFile(path(file), {"Nope"}, grid));
}

void TestSpreadsheet::readSimpleList()
{
    // Column A of sheet 1 down to the first empty cell, also from an .xls of ours read by FreeXL.
    TExcelExporter::SaveToExcelFile(path("list.xls"), TGrid{{"Head"}, {"a"}, {"b"}, {}, {"c"}}, false, "S", {});
    // The list starts with an old entry to show that reading replaces its content and does not
    // append to it.
    QStringList list{"old"};
    QVERIFY(TExcelExporter::LoadFromFile(path("list.xls"), list));
    // The fourth row is empty, so reading stops there and "c" below it is not returned.
    QCOMPARE(list, (QStringList{"Head", "a", "b"}));
    QVERIFY(!TExcelExporter::LoadFromFile(path("missing.xls"), list));
#ifdef WITH_FREEXL
    const void *handle = nullptr;
    QCOMPARE(freexl_open(QFile::encodeName(path("list.xls")).constData(), &handle), FREEXL_OK);
    QCOMPARE(freexl_select_active_worksheet(handle, 0), FREEXL_OK);
    FreeXL_CellValue value;
    // FreeXL counts rows and columns from 0, so 2, 0 is cell A3.
    QCOMPARE(freexl_get_cell_value(handle, 2, 0, &value), FREEXL_OK);
    // The text is copied into a QString before the handle is closed, as it belongs to the handle.
    QCOMPARE(QString::fromUtf8(value.value.text_value), QStringLiteral("b"));
    freexl_close(handle);
#endif
}

void TestSpreadsheet::writeIntoExistingXlsx()
{
    QVERIFY(RunPython(R"py(
import sys, openpyxl
from openpyxl.styles import Font, PatternFill
from openpyxl.comments import Comment
wb = openpyxl.Workbook()
ws = wb.active; ws.title = "Summary"
ws["A1"] = "Total"; ws["B1"] = "=SUM(Data!B3:B10)"
ws["A1"].font = Font(bold=True, color="FF00AA00")
ws["A1"].comment = Comment("kept", "tester")
ws2 = wb.create_sheet("Data")
ws2["A1"] = "keep my value"
ws2["D5"] = 42
ws2["D5"].fill = PatternFill("solid", fgColor="FFFFFF00")
ws2.column_dimensions["D"].width = 30
wb.save(sys.argv[1])
)py", {path("existing.xlsx")}));
    // The parts are taken before the update, because the same path is overwritten by it.
    const QMap<QString, QByteArray> before = ZipParts(path("existing.xlsx"));
    const TGrid grid{{"Cable", "Length"}, {"W-1", "12.5"}, {"W-2", "3"}};
    // The last argument counts sheets from 1, so 2 is "Data". The grid starts in row 2 of that
    // sheet, leaving row 1 as it is: the header goes to A2:B2 and the cables to rows 3 and 4.
    TExcelExporter::SaveToExcelFileThatAllreadyExist(path("existing.xlsx"), grid, true, 2);
    QCOMPARE(mOpened, QStringList{path("existing.xlsx")});

    const QMap<QString, QByteArray> after = ZipParts(path("existing.xlsx"));
    QCOMPARE(after.keys(), before.keys());
    // Only these four parts may differ. Everything else, such as the comment on A1 of the first
    // sheet, must be the same byte for byte, and no part may be added or dropped.
    const QStringList changedParts{"xl/worksheets/sheet2.xml", "xl/styles.xml", "xl/workbook.xml", "xl/worksheets/sheet1.xml"};
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (!changedParts.contains(it.key()))
            QVERIFY2(after.value(it.key()) == it.value(), qPrintable(it.key()));
    }
    const QJsonObject dump = Dump(path("existing.xlsx"));
    // The dump counts from 0, so 1 means that "Data", the sheet just written, is now the active
    // one.
    QCOMPARE(dump.value("active").toInt(), 1);
    QCOMPARE(cellOf(dump, "Summary", "B1").value("v").toString(), QStringLiteral("=SUM(Data!B3:B10)"));
    QCOMPARE(cellOf(dump, "Summary", "A1").value("color").toString(), QStringLiteral("00AA00"));
    QCOMPARE(cellOf(dump, "Data", "A1").value("v").toString(), QStringLiteral("keep my value"));
    // No value is written to A1, but it gets the look of a head line, bold and size 14, around the
    // text that was already there.
    QCOMPARE(cellOf(dump, "Data", "A1").value("bold").toBool(), true);
    QCOMPARE(cellOf(dump, "Data", "A1").value("size").toDouble(), 14.0);
    QCOMPARE(cellOf(dump, "Data", "B2").value("fill").toString(), QStringLiteral("4472C4"));
    QCOMPARE(cellOf(dump, "Data", "A3").value("v").toString(), QStringLiteral("W-1"));
    // D5 lies outside the written cells A2:B4, so its value, its fill and the width of its column
    // must survive the update.
    QCOMPARE(cellOf(dump, "Data", "D5").value("v").toDouble(), 42.0);
    QCOMPARE(cellOf(dump, "Data", "D5").value("fill").toString(), QStringLiteral("FFFF00"));
    QCOMPARE(dump.value("widths").toObject().value("Data").toObject().value("D").toDouble(), 30.0);
    // A file that is not there yet becomes a new one-sheet workbook.
    TExcelExporter::SaveToExcelFileThatAllreadyExist(path("fresh.xlsx"), grid, false, 5);
    const QJsonObject fresh = Dump(path("fresh.xlsx"));
    QCOMPARE(fresh.value("sheets").toArray().size(), 1);
    QCOMPARE(cellOf(fresh, "Sheet1", "B2").value("v").toString(), QStringLiteral("Length"));
    QCOMPARE(cellOf(fresh, "Sheet1", "B2").value("fill").toString(), QStringLiteral("4472C4"));

    // and our own reader agrees
    TGrid back;
    QVERIFY(TExcelExporter::ReadExcelFile(path("existing.xlsx"), {"Data"}, back));
    QCOMPARE(back.value(3).mid(0, 2), (QStringList{"W-2", "3"}));
}

void TestSpreadsheet::replacedFormulaDropsCalcChain()
{
    // A pretty-printed package (CR LF, indents) with a calculation chain: overwriting its formula
    // cell must drop the chain (Excel repairs a file whose chain names a cell without formula).
    QVERIFY(RunPython(R"py(
import sys, zipfile
ct = '<?xml version="1.0"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/><Override PartName="/xl/styles.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.styles+xml"/><Override PartName="/xl/calcChain.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.calcChain+xml"/></Types>'
parts = {
 "[Content_Types].xml": ct,
 "_rels/.rels": '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>',
 "xl/workbook.xml": '<?xml version="1.0"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="S" sheetId="1" r:id="rId1"/></sheets></workbook>',
 "xl/_rels/workbook.xml.rels": '<?xml version="1.0"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/><Relationship Id="rId2" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles" Target="styles.xml"/><Relationship Id="rId3" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/calcChain" Target="calcChain.xml"/></Relationships>',
 "xl/styles.xml": '<?xml version="1.0"?><styleSheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><fonts count="1"><font><sz val="11"/><name val="Calibri"/></font></fonts><fills count="2"><fill><patternFill patternType="none"/></fill><fill><patternFill patternType="gray125"/></fill></fills><borders count="1"><border/></borders><cellStyleXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0"/></cellStyleXfs><cellXfs count="1"><xf numFmtId="0" fontId="0" fillId="0" borderId="0" xfId="0"/></cellXfs></styleSheet>',
 "xl/worksheets/sheet1.xml": '<?xml version="1.0"?>\r\n<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">\r\n  <dimension ref="A1:B2"/>\r\n  <cols>\r\n    <col min="1" max="3" width="12" customWidth="1"/>\r\n  </cols>\r\n  <sheetData>\r\n    <row r="1">\r\n      <c r="A1"><v>2</v></c>\r\n    </row>\r\n    <row r="2" spans="1:2">\r\n      <c r="A2"><f>A1*2</f><v>4</v></c>\r\n      <c r="B2"><v>9</v></c>\r\n    </row>\r\n  </sheetData>\r\n</worksheet>',
 "xl/calcChain.xml": '<?xml version="1.0"?><calcChain xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><c r="A2" i="1"/></calcChain>',
}
with zipfile.ZipFile(sys.argv[1], "w", zipfile.ZIP_DEFLATED) as z:
    for name, text in parts.items():
        z.writestr(name, text)
)py", {path("chain.xlsx")}));
    // The single cell goes to A2, which replaces the formula A1*2 that the chain lists.
    TExcelExporter::SaveToExcelFileThatAllreadyExist(path("chain.xlsx"), TGrid{{"Head"}}, false, 1);
    const QMap<QString, QByteArray> parts = ZipParts(path("chain.xlsx"));
    // The chain has to leave three places together: the part, its content type and its
    // relationship. Leaving one of the latter two would point to a part that is gone.
    QVERIFY(!parts.contains("xl/calcChain.xml"));
    QVERIFY(!parts.value("[Content_Types].xml").contains("calcChain"));
    QVERIFY(!parts.value("xl/_rels/workbook.xml.rels").contains("calcChain"));
    // Only the chain's relationship may go; without the one for styles.xml the cells would lose
    // their formats.
    QVERIFY(parts.value("xl/_rels/workbook.xml.rels").contains("styles.xml"));
    const QJsonObject dump = Dump(path("chain.xlsx"));
    QCOMPARE(cellOf(dump, "S", "A2").value("v").toString(), QStringLiteral("Head"));
    QCOMPARE(cellOf(dump, "S", "B2").value("v").toDouble(), 9.0);
    QCOMPARE(cellOf(dump, "S", "A1").value("v").toDouble(), 2.0);
    QCOMPARE(cellOf(dump, "S", "A1").value("size").toDouble(), 14.0);
    // the split column range keeps its width beside the autofitted column
    const QJsonObject widths = dump.value("widths").toObject().value("S").toObject();
    // The file gives A to C one shared width of 12. Fitting A alone splits that range, and the
    // rest must still carry the old width.
    QCOMPARE(widths.value("B").toDouble(), 12.0); // the range B:C after the split
    QVERIFY(widths.value("A").toDouble() != 12.0);
}

void TestSpreadsheet::writeIntoExistingXls()
{
    QVERIFY(RunPython(R"py(
import sys, xlwt
wb = xlwt.Workbook()
ws = wb.add_sheet("Keep")
ws.write(0, 0, "untouched", xlwt.easyxf("font: bold on, colour red"))
ws.write(1, 0, 7.25)
ws.col(0).width = 256 * 25
wb.add_sheet("Target")
wb.save(sys.argv[1])
)py", {path("existing.xls")}));
    // An .xls is written anew as a whole, so the sheet that is not the target is checked for its
    // texts, numbers, fonts and widths. The grid again starts in row 2 of the second sheet.
    TExcelExporter::SaveToExcelFileThatAllreadyExist(path("existing.xls"), TGrid{{"H"}, {"v"}}, false, 2);
    const QJsonObject dump = Dump(path("existing.xls"));
    QCOMPARE(dump.value("sheets").toArray().size(), 2);
    QCOMPARE(cellOf(dump, "Keep", "A1").value("v").toString(), QStringLiteral("untouched"));
    QCOMPARE(cellOf(dump, "Keep", "A1").value("bold").toBool(), true);
    QCOMPARE(cellOf(dump, "Keep", "A1").value("color").toString(), QStringLiteral("FF0000"));
    QCOMPARE(cellOf(dump, "Keep", "A2").value("v").toDouble(), 7.25);
    // xlwt gives widths in 1/256 of a character, so 256 * 25 must come back as 25.
    QCOMPARE(dump.value("widths").toObject().value("Keep").toObject().value("A").toDouble(), 25.0);
    QCOMPARE(cellOf(dump, "Target", "A2").value("v").toString(), QStringLiteral("H"));
    QCOMPARE(cellOf(dump, "Target", "A3").value("v").toString(), QStringLiteral("v"));

    // An .xls with formulas would lose them when written anew: refused, the file left as it was.
    QVERIFY(RunPython(R"py(
import sys, xlwt
wb = xlwt.Workbook()
ws = wb.add_sheet("Calc")
ws.write(0, 0, 2)
ws.write(1, 0, xlwt.Formula("A1*2"))
wb.save(sys.argv[1])
)py", {path("formulas.xls")}));
    QFile file(path("formulas.xls"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The bytes are kept to compare the whole file after the refusal. The file is closed before
    // the exporter gets it and opened again afterwards.
    const QByteArray before = file.readAll();
    file.close();
    try {
        TExcelExporter::SaveToExcelFileThatAllreadyExist(path("formulas.xls"), TGrid{{"H"}}, false, 1);
        // QFAIL records the failure and returns; it throws nothing, so the catch below does not
        // swallow it.
        QFAIL("formulas of an .xls were overwritten");
    } catch (const TSpreadsheetError &error) {
        QVERIFY2(error.message().contains("formulas"), qPrintable(error.message()));
    }
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
}

void TestSpreadsheet::templateExport()
{
    // Head line and header fill rows 1 and 2 of the template, so A3, the start cell used below, is
    // its first free cell.
    TExcelExporter::SaveToExcelFile(path("template.xlsx"), TGrid{{"Cable", "Length"}}, false, "Quillon Cable Length", "Template head");
    const QByteArray templateBytes = [&] { QFile f(path("template.xlsx")); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    const TStringGridArray rows{{"W-1", "12.5", "15-03-2024"}, {"W-2", "abc"}};
    // With the flag after "A3" set, texts become typed values: "12.5" is stored as a number,
    // "15-03-2024" as a date, and "abc", which is neither, stays text. The sheet taken from the
    // template is renamed to "Filled".
    TExcelExporter::ExportStringGridArray(rows, path("template.xlsx"), "missing", path("filled.xlsx"), "A3", true, "Filled", 1, true);
    QCOMPARE(mOpened, QStringList{path("filled.xlsx")});
    QFile f(path("template.xlsx"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    // The template is only read; its bytes must be the same after the export.
    QCOMPARE(f.readAll(), templateBytes);
    const QJsonObject dump = Dump(path("filled.xlsx"));
    QCOMPARE(dump.value("sheets").toArray().first().toString(), QStringLiteral("Filled"));
    QCOMPARE(cellOf(dump, "Filled", "A1").value("v").toString(), QStringLiteral("Template head"));
    QCOMPARE(cellOf(dump, "Filled", "A2").value("fill").toString(), QStringLiteral("4472C4"));
    QCOMPARE(cellOf(dump, "Filled", "B3").value("v").toDouble(), 12.5);
    QCOMPARE(cellOf(dump, "Filled", "C3").value("fmt").toString(), QStringLiteral("DD-MM-YYYY"));
    QCOMPARE(cellOf(dump, "Filled", "B4").value("v").toString(), QStringLiteral("abc"));

    // Plain text export into a new .xls at B2, and a missing template says so and writes nothing.
    TExcelExporter::ExportStringGridArray(rows, {}, {}, path("plain.xls"), "B2", false, {}, 1, false);
    QCOMPARE(Dump(path("plain.xls")).value("cells").toObject().value("Sheet1").toObject().value("C2").toObject().value("v").toString(),
             QStringLiteral("12.5"));
    auto recorder = std::make_unique<TRecordingUserInterface>();
    // SetUserInterface takes over the recorder, so a plain pointer is kept for reading the
    // messages. It may be used only until the interface is replaced at the end of the test.
    TRecordingUserInterface *ui = recorder.get();
    SetUserInterface(std::move(recorder));
    TExcelExporter::ExportStringGridArray(rows, path("no-template.xlsx"), "Template not found", path("never.xlsx"), "A1", true, {}, 1, false);
    QCOMPARE(ui->messages, QStringList{"Template not found"});
    QVERIFY(!QFile::exists(path("never.xlsx")));
    SetUserInterface(nullptr);
}

// Each row pairs a kind of damage with a word the message must contain, so the user learns what is
// wrong with the file and not just that reading failed.
void TestSpreadsheet::badInput_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("message");
    QTest::newRow("text named .xlsx") << "text.xlsx" << "not a workbook";
    QTest::newRow("truncated .xlsx") << "truncated.xlsx" << "damaged";
    QTest::newRow("truncated .xls") << "truncated.xls" << "damaged";
    QTest::newRow("encrypted .xlsx") << "encrypted.xlsx" << "password";
    QTest::newRow("password .xls") << "password.xls" << "password";
    QTest::newRow("missing") << "missing.xlsx" << "does not exist";
}

void TestSpreadsheet::badInput()
{
    QFETCH(QString, file);
    QFETCH(QString, message);
    const TGrid grid{{"A", "B"}, {"1", "2"}};
    // Both intact files are written again for every row; the truncated variants are cut from them.
    TExcelExporter::SaveToExcelFile(path("good.xlsx"), grid, false, "S", {});
    TExcelExporter::SaveToExcelFile(path("good.xls"), grid, false, "S", {});
    auto writeFile = [&](const QString &aName, const QByteArray &aData) {
        QFile out(path(aName));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(aData);
    };
    auto readAll = [&](const QString &aName) { QFile in(path(aName)); in.open(QIODevice::ReadOnly); return in.readAll(); };
    // No branch handles missing.xlsx, because that row needs a path without a file behind it.
    if (file == u"text.xlsx")
        writeFile(file, "Cable;Length\nW-1;12\n");
    else if (file == u"truncated.xlsx")
        writeFile(file, readAll("good.xlsx").left(readAll("good.xlsx").size() / 2));
    else if (file == u"truncated.xls")
        writeFile(file, readAll("good.xls").left(readAll("good.xls").size() - 600));
    else if (file == u"encrypted.xlsx")
        WriteOle(path(file), {{"EncryptionInfo", QByteArray(64, '\1')}, {"EncryptedPackage", QByteArray(512, '\2')}});
    else if (file == u"password.xls") {
        QByteArray stream = QByteArray::fromHex("0908100000060500bb0dcc07000000000600000000");
        stream += QByteArray::fromHex("2f000600000001000100"); // FILEPASS
        stream += QByteArray::fromHex("0a000000");
        // The padding brings the stream above 4096 bytes, the size below which an OLE container
        // keeps a stream in its area for small streams.
        WriteOle(path(file), {{"Workbook", stream + QByteArray(4096, '\0')}});
    }
    TGrid read;
    try {
        TExcelExporter::ReadExcelFile(path(file), read);
        QFAIL("a bad workbook was read");
    } catch (const TSpreadsheetError &error) {
        QVERIFY2(error.message().contains(message, Qt::CaseInsensitive), qPrintable(error.message()));
    }
    // The list starts with an entry so that a call that leaves it untouched is noticed. Unlike
    // ReadExcelFile, the two queries for names and active sheet do not throw on a bad file; they
    // answer an empty list and -1.
    QStringList names{"x"};
    TExcelExporter::GetSheetNames(path(file), &names);
    QVERIFY(names.isEmpty());
    QCOMPARE(TExcelExporter::GetActiveSheetIndex(path(file)), -1);
    // Writing into it fails clearly and leaves the file as it was.
    if (QFile::exists(path(file))) {
        const QByteArray before = readAll(file);
        // An update has to read the old workbook first, so a file that cannot be read must stop it
        // before anything is written over it.
        QVERIFY_THROWS_EXCEPTION(TSpreadsheetError, TExcelExporter::SaveToExcelFileThatAllreadyExist(path(file), grid, false, 1));
        QCOMPARE(readAll(file), before);
    }
    QCOMPARE(QDir(mDir.path()).entryList(QDir::Hidden | QDir::Files).filter(u".XXX").size(), 0);
}

void TestSpreadsheet::farCellIsRefused()
{
    // One cell in the last row and column would make a grid of 17 billion cells.
    TWorkbook book;
    // Both numbers are the last ones an .xlsx sheet allows; 1,048,576 times 16,384 is
    // 17,179,869,184 cells. The workbook itself holds just the one cell, so saving it is cheap.
    book.addSheet("S").setCell(1048576, 16384, TCell::string("far"));
    TExcelExporter::SaveWorkbook(book, path("far.xlsx"));
    TGrid grid;
    try {
        TExcelExporter::ReadExcelFile(path("far.xlsx"), grid);
        QFAIL("the far cell was read into a grid");
    } catch (const TSpreadsheetError &error) {
        QVERIFY2(error.message().contains("too large"), qPrintable(error.message()));
    }
    // The file is not at fault: opened as a workbook, which needs no full grid, it still gives the
    // cell.
    QCOMPARE(TExcelExporter::OpenWorkbook(path("far.xlsx")).sheet(1).cell(1048576, 16384)->text, QStringLiteral("far"));
}

void TestSpreadsheet::unwritableTarget()
{
    const TGrid grid{{"A"}, {"1"}};
    QFile blocker(path("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Three ways to fail: a folder name that is really a plain file, a folder that does not exist,
    // and a target that is itself a directory. Each must end in the exporter's own error with some
    // text in it.
    for (const QString &target : {path("blocker/x.xlsx"), path("no/such/folder/x.xls"), mDir.path()}) {
        try {
            TExcelExporter::SaveToExcelFile(target, grid, true, "S", {});
            QFAIL(qPrintable(QStringLiteral("wrote %1").arg(target)));
        } catch (const TSpreadsheetError &error) {
            QVERIFY(!error.message().isEmpty());
        }
    }
    // The open flag was true in all three calls, so an empty list shows that a failed write never
    // goes on to open the document.
    QVERIFY(mOpened.isEmpty());
}

void TestSpreadsheet::garbledFiles()
{
    // Every damaged variant either reads or fails with our error; nothing crashes or hangs.
    TMemDataSet ds;
    fillCables(ds);
    TExcelExporter::ExportReport(ds, "G", "G", {}, path("garble.xlsx"), eoRowHeader);
    TExcelExporter::ExportReport(ds, "G", "G", {}, path("garble.xls"), eoRowHeader);
    // The fixed seed gives the same damage in each run over the same bytes, so a failing round can
    // be repeated.
    QRandomGenerator random(20240315);
    int failures = 0;
    for (const QString &source : {path("garble.xlsx"), path("garble.xls")}) {
        QFile in(source);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray original = in.readAll();
        for (int round = 0; round < 150; ++round) {
            QByteArray bytes = original;
            // Of the 150 rounds for a file, 50 cut it short, possibly down to nothing, and 100
            // overwrite between 1 and 11 bytes at random places.
            if (round % 3 == 0) {
                bytes.truncate(random.bounded(int(bytes.size())));
            } else {
                for (int flips = random.bounded(1, 12); flips > 0; --flips)
                    bytes[random.bounded(int(bytes.size()))] = char(random.bounded(256));
            }
            // The damaged copy keeps the name of its source at the end, and with it the extension,
            // so each format goes to its own reader.
            const QString damaged = path(QStringLiteral("damaged-%1").arg(QFileInfo(source).fileName()));
            QFile out(damaged);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(bytes);
            out.close();
            TGrid grid;
            try {
                TExcelExporter::ReadExcelFile(damaged, grid);
            } catch (const TSpreadsheetError &) {
                ++failures;
            }
        }
    }
    // At least one variant must have been refused; otherwise the loop would also pass with a
    // reader that notices nothing.
    QVERIFY(failures > 0);

    // Delimited text: any bytes read as some grid (invalid UTF-8 falls back to Windows-1252).
    for (int round = 0; round < 50; ++round) {
        // From 1 to 1999 bytes, left unset here because the loop below fills every one of them.
        QByteArray bytes(random.bounded(1, 2000), Qt::Uninitialized);
        for (char &b : bytes)
            b = char(random.bounded(256));
        QFile out(path("garble.csv"));
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        out.close();
        TGrid grid;
        QVERIFY(TExcelExporter::LoadFromCSV(path("garble.csv"), grid, u';'));
    }
}

void TestSpreadsheet::uniqueTempFileName()
{
    const QString first = TExcelExporter::GetUniqueTempFileName();
    const QString second = TExcelExporter::GetUniqueTempFileName();
    QVERIFY(first != second);
    QVERIFY(QFileInfo(first).fileName().startsWith(u"Qvx"));
    QVERIFY(first.endsWith(u".tmp"));
    // The file has already been created, empty, so the name is reserved for the caller, who also
    // has to delete it. QFileInfo answers 0 for a file that does not exist too, so the next check
    // tests existence on the other name.
    QCOMPARE(QFileInfo(first).size(), 0);
    QVERIFY(QFile::exists(second));
    QFile::remove(first);
    QFile::remove(second);
    const QByteArray saved = qgetenv("TMPDIR");
    // On Unix, Qt takes its temporary directory from TMPDIR, so pointing it at a folder that is
    // not there makes creating the file fail.
    qputenv("TMPDIR", path("no-such-folder").toLocal8Bit());
    QVERIFY_THROWS_EXCEPTION(TSpreadsheetError, TExcelExporter::GetUniqueTempFileName());
    qputenv("TMPDIR", saved);
    // qgetenv gives an empty value both for an unset and for an empty variable. Removing it in
    // that case keeps a run that had no TMPDIR from going on with an empty one.
    if (saved.isEmpty())
        qunsetenv("TMPDIR");
}
