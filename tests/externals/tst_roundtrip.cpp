#include "tst_roundtrip.h"

#include "ExcelIOdb.h"
#include "MemDataSet.h"
#include "SpreadsheetError.h"
#include "WorkbookProbe.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QRegularExpression>
#include <QTest>

using namespace WorkbookProbe;

namespace {
QByteArray hashOf(const QString &aFile)
{
    QFile file(aFile);
    return file.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// A fixture of data/make_workbook.py: packages as other generators write them.
bool makeWorkbook(const QString &aKind, const QString &aFile)
{
    return RunPython(QStringLiteral("import runpy, sys; sys.argv = sys.argv[1:]; runpy.run_path(sys.argv[0], run_name='__main__')"),
                     {QStringLiteral(EXTERNALS_DATA "/make_workbook.py"), aKind, aFile});
}

QJsonValue cellValue(const QJsonObject &aDump, const QString &aSheet, const QString &aCell)
{
    return aDump.value(QStringLiteral("cells")).toObject().value(aSheet).toObject().value(aCell).toObject().value(QStringLiteral("v"));
}

const QStringList kTargets{QStringLiteral("new .xlsx"), QStringLiteral("streamed .xlsx"), QStringLiteral("into openpyxl .xlsx"),
                           QStringLiteral("into prefixed .xlsx"), QStringLiteral("new .xls")};
} // namespace

void TestRoundTrip::initTestCase()
{
    QVERIFY(mDir.isValid());
    TExcelExporter::SetDocumentOpener({});
}

QString TestRoundTrip::writeGrid(const QString &aTarget, const QString &aFile, const QList<QStringList> &aGrid)
{
    if (aTarget == u"new .xlsx" || aTarget == u"new .xls") {
        TExcelExporter::SaveToExcelFile(aFile, aGrid, false, QStringLiteral("Data"), QString());
        return QStringLiteral("A2");
    }
    if (aTarget == u"streamed .xlsx") {
        TMemDataSet ds;
        for (const QString &title : aGrid.first())
            ds.addField({title, {}, QMetaType::fromType<QString>(), 20});
        for (const QStringList &row : aGrid.mid(1))
            ds.appendRecord(QVariantList(row.cbegin(), row.cend()));
        TExcelExporter::ExportReport(ds, QStringLiteral("Data"), QString(), {}, aFile, eoRowHeader);
        return QStringLiteral("A2");
    }
    if (!QFile::exists(aFile)) {
        if (aTarget == u"into openpyxl .xlsx")
            [&] { QVERIFY(RunPython("import sys, openpyxl\nwb = openpyxl.Workbook(); wb.active.title = 'Data'\n"
                                    "wb.active['C9'] = 'kept'; wb.save(sys.argv[1])", {aFile})); }();
        else
            [&] { QVERIFY(makeWorkbook(QStringLiteral("prefixed"), aFile)); }();
    }
    TExcelExporter::SaveToExcelFileThatAllreadyExist(aFile, aGrid, false, 1);
    return QStringLiteral("A3");
}

void TestRoundTrip::textsReadByThem_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("text");
    const QList<std::pair<const char *, QString>> texts{
        {"carriage return", QStringLiteral("first\r\nsecond")},
        {"control characters", QStringLiteral("bell\x07 unit\x1F end")},
        {"literal escape", QStringLiteral("literal _x0041_ and _x00e9_ stay")},
        {"tab and line feed", QStringLiteral("a\tb\nc")},
        {"NUL inside", QStringLiteral("before") + QChar(0) + QStringLiteral("after")},
        {"surrogate pair", QStringLiteral("plug \U0001F50C and bolt \u26A1")},
        {"Cyrillic CJK Arabic", QStringLiteral("\u0429\u0438\u0442 \u96FB\u7E9C \u0643\u0627\u0628\u0644")},
    };
    for (const QString &target : kTargets) {
        for (const auto &[name, text] : texts)
            QTest::addRow("%s, %s", qPrintable(target), name) << target << text;
    }
}

void TestRoundTrip::textsReadByThem()
{
    QFETCH(QString, target);
    QFETCH(QString, text);
    const QString file = path(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'_').remove(u',') + (target.endsWith(u"xls") ? ".xls" : ".xlsx"));
    const QString cell = writeGrid(target, file, {{QStringLiteral("Head")}, {text}});
    const QJsonObject dump = Dump(file);
    QVERIFY2(!dump.isEmpty(), "the independent reader refused the file");
    QCOMPARE(cellValue(dump, QStringLiteral("Data"), cell).toString(), text);
    if (target.startsWith(u"into")) {
        QCOMPARE(cellValue(dump, QStringLiteral("Data"), QStringLiteral("C9")).toString(), target.contains(u"openpyxl") ? "kept" : "");
        // rows inserted before an existing one keep ascending order, as other programs require
        QList<int> rows;
        static const QRegularExpression rowTag(QStringLiteral("<(?:\\w+:)?row [^>]*\\br=\"(\\d+)\""));
        for (auto it = rowTag.globalMatch(QString::fromUtf8(ZipParts(file).value("xl/worksheets/sheet1.xml"))); it.hasNext();)
            rows << it.next().captured(1).toInt();
        QVERIFY2(std::is_sorted(rows.cbegin(), rows.cend()) && rows.size() >= 3, qPrintable(QString::number(rows.size())));
    }
    // and our own reader gives the text back as it was written
    TGrid grid;
    QVERIFY(TExcelExporter::ReadExcelFile(file, {QStringLiteral("Data")}, grid));
    QCOMPARE(grid.value(cell.mid(1).toInt() - 1).value(0), text);
}

void TestRoundTrip::unholdableCharacterRefused_data()
{
    QTest::addColumn<QString>("target");
    for (const QString &target : kTargets)
        QTest::newRow(qPrintable(target)) << target;
}

void TestRoundTrip::unholdableCharacterRefused()
{
    // U+FFFF and a lone surrogate have no place in any XML document, and a lone surrogate stops
    // other readers of an .xls: the cell is named, nothing written.
    QFETCH(QString, target);
    const QString extension = target.endsWith(u".xls") ? QStringLiteral("xls") : QStringLiteral("xlsx");
    const QString file = path(QStringLiteral("refused-%1.%2").arg(QTest::currentDataTag(), extension).replace(u' ', u'_'));
    QString cell;
    if (target.startsWith(u"into"))
        cell = writeGrid(target, file, {{QStringLiteral("Head")}, {QStringLiteral("fine")}});
    const QByteArray before = hashOf(file);
    for (const QString &bad : {QStringLiteral("bad \uFFFF"), QStringLiteral("half ") + QChar(0xD800)}) {
        try {
            cell = writeGrid(target, file, {{QStringLiteral("Head")}, {bad}});
            QFAIL("a text XML cannot hold was written");
        } catch (const TSpreadsheetError &error) {
            QVERIFY2(error.message().contains(target.startsWith(u"into") ? "Data!A3" : "Data!A2"), qPrintable(error.message()));
        }
        QCOMPARE(hashOf(file), before);
    }
}

void TestRoundTrip::changedCopyCheckedBeforeReplacing()
{
    // A package whose elements stand in no namespace cannot be written validly: the check of the
    // written copy refuses it and the original stays byte for byte.
    QVERIFY(makeWorkbook(QStringLiteral("no-namespace"), path("nons.xlsx")));
    const QByteArray before = hashOf(path("nons.xlsx"));
    try {
        TExcelExporter::SaveToExcelFileThatAllreadyExist(path("nons.xlsx"), {{"Head"}, {"value"}}, false, 1);
        QFAIL("an invalid copy replaced the workbook");
    } catch (const TSpreadsheetError &error) {
        QVERIFY2(error.message().contains("left as it was"), qPrintable(error.message()));
    }
    QCOMPARE(hashOf(path("nons.xlsx")), before);
    QCOMPARE(QDir(mDir.path()).entryList({"*.tmp", ".*nons*"}, QDir::Files | QDir::Hidden), QStringList());
}

void TestRoundTrip::sheetNamesReadByThem_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("xlsx") << "names.xlsx";
    QTest::newRow("xls") << "names.xls";
}

void TestRoundTrip::sheetNamesReadByThem()
{
    // Names equal after the 31-character cut, and apostrophes at the ends, which references cannot quote.
    QFETCH(QString, file);
    const QString longName = QStringLiteral("Cable list of the pump house, level");
    TWorkbook book;
    book.addSheet(longName + QStringLiteral(" 1"));
    book.addSheet(longName + QStringLiteral(" 2"));
    book.addSheet(QStringLiteral("'Quoted'"));
    book.addSheet(QStringLiteral("Plain"));
    book.renameSheet(4, QStringLiteral("'quoted'"));
    const QStringList expected{longName.left(31), longName.left(27) + QStringLiteral(" (2)"), QStringLiteral("_Quoted_"),
                               QStringLiteral("_quoted_ (2)")};
    for (int s = 1; s <= book.sheetCount(); ++s)
        book.sheet(s).setCell(1, 1, TCell::string(QString::number(s)));
    TExcelExporter::SaveWorkbook(book, path(file));
    const QJsonObject dump = Dump(path(file));
    QStringList theirs;
    for (const QJsonValue &name : dump.value("sheets").toArray())
        theirs << name.toString();
    QCOMPARE(theirs, expected);
    QStringList ours;
    TExcelExporter::GetSheetNames(path(file), &ours);
    QCOMPARE(ours, expected);
    // a sheet name cut and repeated elsewhere: writing into a package renames it uniquely too
    if (file.endsWith(u"xlsx")) {
        TExcelExporter::ExportStringGridArray({{"x"}}, path(file), {}, path("renamed.xlsx"), "A1", false, expected[2], 1, false);
        TExcelExporter::GetSheetNames(path("renamed.xlsx"), &ours);
        QCOMPARE(ours.first(), QStringLiteral("_Quoted_ (3)")); // "(2)" is taken by sheet 4
    }
}

void TestRoundTrip::nothingLostSilently_data()
{
    // source: a workbook another program wrote; operation: how we write from or into it
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("lost");
    const QString xlwtHead = QStringLiteral("import sys, xlwt\nwb = xlwt.Workbook(); ws = wb.add_sheet('Data')\n");
    const QString xlwtTail = QStringLiteral("\nws.write(5, 0, 'x'); wb.save(sys.argv[1])\n");
    const QList<std::pair<QString, QString>> xlwtCases{
        {QStringLiteral("ws.write(0, 0, 'b', xlwt.easyxf('borders: left thin'))"), QStringLiteral("borders")},
        {QStringLiteral("ws.write(0, 0, 'c', xlwt.easyxf('align: horiz center'))"), QStringLiteral("alignment")},
        {QStringLiteral("ws.row(0).height_mismatch = True; ws.row(0).height = 900; ws.write(0, 0, 'h')"), QStringLiteral("row heights")},
        {QStringLiteral("ws.set_panes_frozen(True); ws.set_horz_split_pos(1)"), QStringLiteral("frozen or split panes")},
        {QStringLiteral("ws.write_merge(0, 0, 0, 2, 'm')"), QStringLiteral("merged cells")},
        {QStringLiteral("ws.write(0, 0, xlwt.Formula('1+1'))"), QStringLiteral("formulas")},
    };
    for (const auto &[line, lost] : xlwtCases) {
        for (const QString &operation : {QStringLiteral("into .xls"), QStringLiteral(".xls template to .xls"), QStringLiteral(".xls template to .xlsx")})
            QTest::addRow("%s, %s", qPrintable(lost), qPrintable(operation)) << xlwtHead + line + xlwtTail << "src.xls" << operation << lost;
    }
    const QString pyxlHead = QStringLiteral("import sys, openpyxl\nfrom openpyxl.styles import Border, Side, Alignment\n"
                                            "wb = openpyxl.Workbook(); ws = wb.active; ws.title = 'Data'\n");
    const QString pyxlTail = QStringLiteral("\nws['A6'] = 'x'; wb.save(sys.argv[1])\n");
    const QList<std::pair<QString, QString>> pyxlCases{
        {QStringLiteral("ws['A1'] = 'b'; ws['A1'].border = Border(left=Side(style='thin'))"), QStringLiteral("borders")},
        {QStringLiteral("ws['A1'] = 'c'; ws['A1'].alignment = Alignment(horizontal='center')"), QStringLiteral("alignment")},
        {QStringLiteral("ws['A1'] = 'h'; ws.row_dimensions[1].height = 40"), QStringLiteral("row heights")},
        {QStringLiteral("ws.freeze_panes = 'A2'"), QStringLiteral("frozen or split panes")},
        {QStringLiteral("ws['A1'] = 'm'; ws.merge_cells('A1:C1')"), QStringLiteral("merged cells")},
        {QStringLiteral("ws['A1'] = '=1+1'"), QStringLiteral("formula")},
    };
    for (const auto &[line, lost] : pyxlCases)
        QTest::addRow("%s, .xlsx template to .xls", qPrintable(lost)) << pyxlHead + line + pyxlTail << "src.xlsx" << ".xlsx template to .xls" << lost;
}

void TestRoundTrip::nothingLostSilently()
{
    // The BIFF writer cannot keep these: refused with a message naming what would be lost, the
    // user's file left as it was and no target written.
    QFETCH(QString, program);
    QFETCH(QString, source);
    QFETCH(QString, operation);
    QFETCH(QString, lost);
    const QString from = path(QStringLiteral("lost-") + source);
    const QString to = path(operation.endsWith(u"xlsx") ? "lost-target.xlsx" : "lost-target.xls");
    QFile::remove(to);
    QVERIFY(RunPython(program, {from}));
    const QByteArray before = hashOf(from);
    try {
        if (operation == u"into .xls")
            TExcelExporter::SaveToExcelFileThatAllreadyExist(from, {{"Head"}, {"value"}}, false, 1);
        else
            TExcelExporter::ExportStringGridArray({{"value"}}, from, QStringLiteral("missing"), to, "B8", false, {}, 1, false);
        QFAIL("written without a word about what was lost");
    } catch (const TSpreadsheetError &error) {
        QVERIFY2(error.message().contains(lost), qPrintable(error.message()));
    }
    QCOMPARE(hashOf(from), before);
    QVERIFY(!QFile::exists(to));
}

void TestRoundTrip::hiddenSheetStaysHidden_data()
{
    QTest::addColumn<QString>("program"); // empty: a workbook of ours
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("target");
    const QString xlwt = QStringLiteral("import sys, xlwt\nwb = xlwt.Workbook(); wb.add_sheet('Data').write(0, 0, 'v')\n"
                                        "s = wb.add_sheet('Secret'); s.write(0, 0, 's'); s.visibility = 1\nwb.save(sys.argv[1])\n");
    const QString pyxl = QStringLiteral("import sys, openpyxl\nwb = openpyxl.Workbook(); wb.active.title = 'Data'; wb.active['A1'] = 'v'\n"
                                        "s = wb.create_sheet('Secret'); s['A1'] = 's'; s.sheet_state = 'hidden'\nwb.save(sys.argv[1])\n");
    QTest::newRow("ours to .xlsx") << QString() << QString() << "hidden.xlsx";
    QTest::newRow("ours to .xls") << QString() << QString() << "hidden.xls";
    QTest::newRow("xlwt .xls written into") << xlwt << "hidden-src.xls" << "hidden-src.xls";
    QTest::newRow("xlwt .xls template to .xlsx") << xlwt << "hidden-src2.xls" << "hidden-t.xlsx";
    QTest::newRow("openpyxl .xlsx written into") << pyxl << "hidden-src.xlsx" << "hidden-src.xlsx";
    QTest::newRow("openpyxl .xlsx template to .xls") << pyxl << "hidden-src2.xlsx" << "hidden-t.xls";
}

void TestRoundTrip::hiddenSheetStaysHidden()
{
    QFETCH(QString, program);
    QFETCH(QString, source);
    QFETCH(QString, target);
    if (program.isEmpty()) {
        TWorkbook book;
        book.addSheet(QStringLiteral("Data")).setCell(1, 1, TCell::string(QStringLiteral("v")));
        book.addSheet(QStringLiteral("Secret")).setHidden(true);
        TExcelExporter::SaveWorkbook(book, path(target));
    } else {
        QVERIFY(RunPython(program, {path(source)}));
        if (source == target)
            TExcelExporter::SaveToExcelFileThatAllreadyExist(path(target), {{"Head"}, {"value"}}, false, 1);
        else
            TExcelExporter::ExportStringGridArray({{"value"}}, path(source), QStringLiteral("missing"), path(target), "B8", false, {}, 1, false);
    }
    QCOMPARE(Dump(path(target)).value("hidden").toArray(), QJsonArray{"Secret"});
    const TWorkbook back = TExcelExporter::OpenWorkbook(path(target));
    QCOMPARE(back.sheetCount(), 2);
    QVERIFY(!back.sheet(1).hidden());
    QVERIFY(back.sheet(2).hidden());
}

void TestRoundTrip::delimitedBothWays_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<bool>("theirsToo"); // Python's csv writer quotes it too
    QTest::newRow("plain") << "W-101" << true;
    QTest::newRow("delimiter") << "a;b" << true;
    QTest::newRow("quote") << "5\" \"cable\"" << true;
    QTest::newRow("line feed") << "first\nsecond" << true;
    QTest::newRow("CR LF") << "first\r\nsecond" << true;
    QTest::newRow("tab") << "a\tb" << false;
    QTest::newRow("leading apostrophe") << "'quoted" << false;
    QTest::newRow("leading blank") << " indented" << false;
    QTest::newRow("empty") << "" << true;
}

void TestRoundTrip::delimitedBothWays()
{
    QFETCH(QString, field);
    QFETCH(bool, theirsToo);
    const TGrid grid{{"Head", "Other"}, {field, "after"}, {"last", "row"}};
    const QByteArray json = QJsonDocument(QJsonArray{QJsonArray{"Head", "Other"}, QJsonArray{field, "after"}, QJsonArray{"last", "row"}}).toJson();
    const QString checkByPython = QStringLiteral(
        "import csv, sys, json\nrows = list(csv.reader(open(sys.argv[1], newline='', encoding='utf-8-sig'), delimiter=';'))\n"
        "if rows != json.loads(sys.argv[2]): sys.exit('read %r' % rows)\n");
    QVERIFY(TExcelExporter::SaveToCSV(path("ours.csv"), grid, QStringConverter::Utf8, u';'));
    QVERIFY(RunPython(checkByPython, {path("ours.csv"), QString::fromUtf8(json)}));
    TGrid back;
    QVERIFY(TExcelExporter::LoadFromCSV(path("ours.csv"), back, u';'));
    QCOMPARE(back, grid);
    if (!theirsToo)
        return;
    QVERIFY(RunPython(QStringLiteral("import csv, sys, json\nw = csv.writer(open(sys.argv[1], 'w', newline='', encoding='utf-8'), delimiter=';')\n"
                                     "w.writerows(json.loads(sys.argv[2]))\n"),
                      {path("theirs.csv"), QString::fromUtf8(json)}));
    QVERIFY(TExcelExporter::LoadFromCSV(path("theirs.csv"), back, u';'));
    QCOMPARE(back, grid);
}

void TestRoundTrip::strictWorkbook()
{
    // Written into, a Strict workbook stays Strict: the new cells stand in its namespace.
    QVERIFY(makeWorkbook(QStringLiteral("strict"), path("strict-into.xlsx")));
    QStringList names;
    TExcelExporter::GetSheetNames(path("strict-into.xlsx"), &names);
    QCOMPARE(names, QStringList{"Data"});
    TExcelExporter::SaveToExcelFileThatAllreadyExist(path("strict-into.xlsx"), {{"Head"}, {"new\rtext"}}, false, 1);
    QVERIFY(RunPython(QStringLiteral(
                          "import sys, zipfile, xml.etree.ElementTree as ET\n"
                          "ns = '{http://purl.oclc.org/ooxml/spreadsheetml/main}'\n"
                          "root = ET.fromstring(zipfile.ZipFile(sys.argv[1]).read('xl/worksheets/sheet1.xml'))\n"
                          "texts = {c.get('r'): ''.join(t.text or '' for t in c.iter(ns + 't')) for c in root.iter(ns + 'c')}\n"
                          "if texts.get('A3') != 'new_x000D_text' or texts.get('A2') != 'Head': sys.exit('cells %r' % texts)\n"),
                      {path("strict-into.xlsx")}));
    TGrid grid;
    QVERIFY(TExcelExporter::ReadExcelFile(path("strict-into.xlsx"), grid));
    QCOMPARE(grid.value(0).value(1), QLocale().toString(12.5));
    QCOMPARE(grid.value(2).value(0), QStringLiteral("new\rtext"));
}

void TestRoundTrip::rowsStreamedInOrder_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("file");
    QTest::newRow("openpyxl .xlsx") << QStringLiteral("import sys, openpyxl\nwb = openpyxl.Workbook(); ws = wb.active; ws.title = 'Data'\n"
                                                      "ws['A1'] = 'h'; ws['B2'] = 2; ws['C5'] = 'five'\nwb.create_sheet('Other')['A1'] = 'o'\nwb.save(sys.argv[1])\n")
                                    << "rows.xlsx";
    QTest::newRow("xlwt .xls") << QStringLiteral("import sys, xlwt\nwb = xlwt.Workbook(); ws = wb.add_sheet('Data')\n"
                                                 "ws.write(0, 0, 'h'); ws.write(1, 1, 2); ws.write(4, 2, 'five')\nwb.add_sheet('Other').write(0, 0, 'o')\n"
                                                 "wb.save(sys.argv[1])\n")
                               << "rows.xls";
}

void TestRoundTrip::rowsStreamedInOrder()
{
    QFETCH(QString, program);
    QFETCH(QString, file);
    QVERIFY(RunPython(program, {path(file)}));
    QList<std::pair<int, TRow>> rows;
    TExcelExporter::ReadExcelRows(path(file), QStringLiteral("data"), [&](int aRow, const TRow &aCells) { rows.append({aRow, aCells}); });
    const QList<std::pair<int, TRow>> expected{{1, {"h"}}, {2, {"", "2"}}, {5, {"", "", "five"}}};
    QCOMPARE(rows, expected);
    rows.clear();
    TExcelExporter::ReadExcelRows(path(file), QStringLiteral("Other"), [&](int aRow, const TRow &aCells) { rows.append({aRow, aCells}); });
    QCOMPARE(rows, (QList<std::pair<int, TRow>>{{1, {"o"}}}));
    QVERIFY_THROWS_EXCEPTION(TSpreadsheetError, TExcelExporter::ReadExcelRows(path(file), QStringLiteral("None"), [](int, const TRow &) {}));
}

void TestRoundTrip::zipBombRefused()
{
    QVERIFY(makeWorkbook(QStringLiteral("zipbomb"), path("bomb.xlsx")));
    QVERIFY(QFileInfo(path("bomb.xlsx")).size() < 1024 * 1024);
    TGrid grid;
    try {
        TExcelExporter::ReadExcelFile(path("bomb.xlsx"), grid);
        QFAIL("a zip bomb was read");
    } catch (const TSpreadsheetError &error) {
        QVERIFY2(error.message().contains("zip bomb"), qPrintable(error.message()));
    }
    QCOMPARE(TExcelExporter::GetActiveSheetIndex(path("bomb.xlsx")), -1);
}

void TestRoundTrip::sheetBeyondItsLimitsRefused_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("sheet that inflates 200 MB") << "sheetbomb" << "zip bomb";
    QTest::newRow("row beyond 1,048,576") << "rowbeyond" << "row outside the sheet";
}

void TestRoundTrip::sheetBeyondItsLimitsRefused()
{
    // Both are refused with a message naming the file, not read for minutes into an empty grid.
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const QString file = path(kind + QStringLiteral(".xlsx"));
    QVERIFY(makeWorkbook(kind, file));
    QVERIFY(QFileInfo(file).size() < 1024 * 1024);
    TGrid grid;
    try {
        TExcelExporter::ReadExcelFile(file, grid);
        QFAIL("the sheet was read");
    } catch (const TSpreadsheetError &error) {
        QVERIFY2(error.message().contains(reason) && error.message().contains(file), qPrintable(error.message()));
    }
}

void TestRoundTrip::numbersReadByThem_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("xlsx") << "numbers.xlsx";
    QTest::newRow("xls") << "numbers.xls";
}

void TestRoundTrip::numbersReadByThem()
{
    // A 15-digit integer and a date: the other reader gets the number and the date format, ours
    // the full digits and the date in the program's format.
    QFETCH(QString, file);
    TMemDataSet ds;
    ds.addField({QStringLiteral("BIG"), {}, QMetaType::fromType<qlonglong>(), 20});
    ds.addField({QStringLiteral("WHEN"), {}, QMetaType::fromType<QDate>(), 10});
    ds.appendRecord({qlonglong(123456789012345), QDate(2024, 3, 15)});
    TExcelExporter::ExportReport(ds, QStringLiteral("Data"), QString(), {}, path(file), eoRowHeader);
    const QJsonObject dump = Dump(path(file));
    QCOMPARE(cellValue(dump, QStringLiteral("Data"), QStringLiteral("A2")).toDouble(), 123456789012345.0);
    const QJsonObject when = dump.value("cells").toObject().value("Data").toObject().value("B2").toObject();
    QCOMPARE(when.value("fmt").toString(), QStringLiteral("DD-MM-YYYY"));
    TGrid grid;
    QVERIFY(TExcelExporter::ReadExcelFile(path(file), grid));
    QCOMPARE(grid.value(1).mid(0, 2), (QStringList{"123456789012345", "15-03-2024"}));
}

void TestRoundTrip::theirsReadByUs_data()
{
    // program: Python writing sys.argv[1], or "kind:" and a fixture of make_workbook.py
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("col");
    QTest::addColumn<QString>("expected");
    QTest::newRow("escapes, shared string") << "kind:escapes" << "esc.xlsx" << "Data" << 0 << 0 << "line\r\nnext";
    QTest::newRow("escapes, inline string") << "kind:escapes" << "esc.xlsx" << "Data" << 0 << 1 << "bell\x07 and _x0041_";
    QTest::newRow("escapes, formula text") << "kind:escapes" << "esc.xlsx" << "Data" << 0 << 2 << "a\rb";
    QTest::newRow("prefixed package") << "kind:prefixed" << "pre.xlsx" << "Data" << 0 << 0 << "W-1";
    QTest::newRow("Strict, shared string") << "kind:strict" << "strict.xlsx" << "Data" << 0 << 0 << "W-1";
    QTest::newRow("Strict, number") << "kind:strict" << "strict.xlsx" << "Data" << 0 << 1 << QLocale().toString(12.5);
    QTest::newRow("Strict, inline string") << "kind:strict" << "strict.xlsx" << "Data" << 1 << 0 << "W-2";

    const QString openpyxlNumbers = QStringLiteral(R"py(
import sys, datetime, openpyxl
wb = openpyxl.Workbook(); ws = wb.active; ws.title = "Data"
ws.append([datetime.datetime(2024, 3, 15), 1.5, 9007199254740993, 123456789012345, datetime.datetime(2024, 3, 15, 7, 5)])
ws["A1"].number_format = "mm-dd-yy"   # built-in format 14
ws["B1"].number_format = "[h]:mm:ss"  # built-in format 46
ws["E1"].number_format = "m/d/yy h:mm"  # built-in format 22
wb.save(sys.argv[1])
)py");
    const QString xlwtNumbers = QStringLiteral(R"py(
import sys, datetime, xlwt
wb = xlwt.Workbook(); ws = wb.add_sheet("Data")
ws.write(0, 0, datetime.datetime(2024, 3, 15), xlwt.easyxf(num_format_str="M/D/YY"))
ws.write(0, 1, 1.5, xlwt.easyxf(num_format_str="[h]:mm:ss"))
ws.write(0, 2, 9007199254740992.0)
ws.write(0, 3, 123456789012345.0)
ws.write(0, 4, 0.25 + 1 / 86400, xlwt.easyxf(num_format_str="[mm]:ss"))
wb.save(sys.argv[1])
)py");
    QTest::newRow("format 14 (openpyxl)") << openpyxlNumbers << "num.xlsx" << "Data" << 0 << 0 << "15-03-2024";
    QTest::newRow("elapsed [h]:mm:ss (openpyxl)") << openpyxlNumbers << "num.xlsx" << "Data" << 0 << 1 << "36:00:00";
    QTest::newRow("integer beyond 15 digits (openpyxl)") << openpyxlNumbers << "num.xlsx" << "Data" << 0 << 2 << "9007199254740990";
    QTest::newRow("15-digit integer (openpyxl)") << openpyxlNumbers << "num.xlsx" << "Data" << 0 << 3 << "123456789012345";
    QTest::newRow("format 22 (openpyxl)") << openpyxlNumbers << "num.xlsx" << "Data" << 0 << 4 << "15-03-2024 07:05";
    QTest::newRow("format 14 (xlwt)") << xlwtNumbers << "num.xls" << "Data" << 0 << 0 << "15-03-2024";
    QTest::newRow("elapsed [h]:mm:ss (xlwt)") << xlwtNumbers << "num.xls" << "Data" << 0 << 1 << "36:00:00";
    QTest::newRow("integer beyond 15 digits (xlwt)") << xlwtNumbers << "num.xls" << "Data" << 0 << 2 << "9007199254740990";
    QTest::newRow("15-digit integer (xlwt)") << xlwtNumbers << "num.xls" << "Data" << 0 << 3 << "123456789012345";
    QTest::newRow("elapsed [mm]:ss (xlwt)") << xlwtNumbers << "num.xls" << "Data" << 0 << 4 << "360:01";
}

void TestRoundTrip::theirsReadByUs()
{
    QFETCH(QString, program);
    QFETCH(QString, file);
    QFETCH(QString, sheet);
    QFETCH(int, row);
    QFETCH(int, col);
    QFETCH(QString, expected);
    const QString target = path(QStringLiteral("theirs-") + file);
    if (program.startsWith(u"kind:"))
        QVERIFY(makeWorkbook(program.mid(5), target));
    else
        QVERIFY(RunPython(program, {target}));
    TGrid grid;
    QVERIFY(TExcelExporter::ReadExcelFile(target, {sheet}, grid));
    QCOMPARE(grid.value(row).value(col), expected);
}
