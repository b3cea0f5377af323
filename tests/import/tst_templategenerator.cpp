// Guards the import/update workbook: an update sheet of cables as an independent reader
// (openpyxl) sees it - sheet names, comments, protection, locked and unlocked columns, list
// validations on "Master Data" with titles the format accepts, frozen header, the records with
// names and lookup texts - and the insert-sheet rules checked on the workbook model.
#include "DataTemplateGenerator.h"
#include "DbObj.h"
#include "ProjectFixture.h"
#include "PythonJson.h"
#include "SpreadsheetError.h"
#include "TestRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

namespace {
// Run with the workbook path as its one argument; prints a single JSON object. Data rows count
// only if their first cell has a value, so empty but formatted rows are left out of 'rows'.
// Validations are sorted by range, which gives the tests a fixed order to index.
const char kDumpTemplate[] = R"(
import json, sys, openpyxl
wb = openpyxl.load_workbook(sys.argv[1])
ws = wb['Data Sheet']
md = wb['Master Data']
out = {'sheets': wb.sheetnames,
       'comments': {c.coordinate: c.comment.text for row in ws.iter_rows(min_row=1, max_row=1) for c in row if c.comment},
       'protected': bool(ws.protection.sheet), 'password': ws.protection.password or '',
       'objectsScenarios': [bool(ws.protection.objects), bool(ws.protection.scenarios), bool(ws.protection.selectLockedCells)],
       'locked': [ws.cell(2, c).protection.locked for c in range(1, ws.max_column + 1)],
       'validations': sorted([str(v.sqref), v.formula1, v.promptTitle or ''] for v in ws.data_validations.dataValidation),
       'freeze': ws.freeze_panes, 'master': [md['A1'].value, md['A2'].value], 'masterProtected': bool(md.protection.sheet),
       'rows': [[c.value for c in row] for row in ws.iter_rows(min_row=2, max_row=ws.max_row) if row[0].value is not None]}
print(json.dumps(out))
)";

QJsonObject DumpTemplate(const QString &aFileName)
{
    return PythonJson(kDumpTemplate, {aFileName});
}

// Sets the flag on every field both ways, so whatever the generator preselected is overwritten.
// Primary keys stay in even when not listed. A column name that matches no field is passed over
// silently, and the order of aColumns has no effect on the sheet.
void Include(TDataTemplateGenerator &aGenerator, const QStringList &aColumns)
{
    for (const auto &field : aGenerator.ListOfFields)
        field->IncludeInTemplate = field->IsPrimaryKey || aColumns.contains(field->dbColumnName);
}

// Lets mixed cells be compared as one string list: 12.5 becomes "12.5" and a JSON null becomes an
// empty string. QString::number keeps six significant digits by default, so larger whole numbers
// would come out in exponent form.
QStringList Texts(const QJsonArray &aArray)
{
    QStringList texts;
    for (const QJsonValue &value : aArray)
        texts << (value.isDouble() ? QString::number(value.toDouble()) : value.toString());
    return texts;
}
} // namespace

class TestTemplateGenerator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void updateSheetAsReadBack_data() { AddEngineRows(); }
    void updateSheetAsReadBack();
    void insertSheet_data() { AddEngineRows(); }
    void insertSheet();
    void columnWidth_data();
    void columnWidth();

private:
    // Every test function connects anew through this one fixture. The exact row counts below hold
    // only if connect() gives a project without cables or specifications from an earlier test.
    TProjectFixture m_fixture;
};

// Writes a real file and reads it back through Python, so the saved package is tested and not just
// the model. The last part goes back to the model to check the record filter and the refused file
// extension.
void TestTemplateGenerator::updateSheetAsReadBack()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    // The only segregation in the project, which is why its lookup list on "Master Data" is later
    // expected to be the single cell $C$2:$C$2.
    RunFixture(*db, QStringLiteral("INSERT INTO SEGREGATION (SEGREGATION_CODE, DESCRIPTION) VALUES ('LV', 'low')"));
    const int node = InsertFixture(*db, QStringLiteral("INSERT INTO NODE (NODE_NO, x, y, z) VALUES (:A, 0, 0, 0)"), QStringLiteral("NODE_SEQ_NO"), {QStringLiteral("1001")});
    // The three cables cover different cell contents: C1 has a method with a name (2), a node and
    // a length, C2 a method number without a name (7), and C3 characters that XML must escape.
    const int c1 = InsertFixture(*db, QStringLiteral("INSERT INTO CABLE (CABLE_NAME, SEGREGATION_CODE, FROM_NODE_SEQ_NO, INSTALLATION_REFERENCE_METHOD, ESTIMATED_LEN) VALUES ('C1', 'LV', %1, 2, 12.5)").arg(node), QStringLiteral("CABLE_SEQ_NO"));
    InsertFixture(*db, QStringLiteral("INSERT INTO CABLE (CABLE_NAME, SEGREGATION_CODE, INSTALLATION_REFERENCE_METHOD) VALUES ('C2', 'LV', 7)"), QStringLiteral("CABLE_SEQ_NO"));
    const int c3 = InsertFixture(*db, QStringLiteral("INSERT INTO CABLE (CABLE_NAME, SEGREGATION_CODE, REMARK) VALUES ('C3', 'LV', 'x&<y>')"), QStringLiteral("CABLE_SEQ_NO"));

    TDataTemplateGenerator generator(*db, unUpdate, itCable);
    // With the key added by Include, the sheet has seven columns: A key, B name, C installation
    // method, D segregation, E from node, F length, G remark. The cell addresses and indexes below
    // depend on this layout.
    Include(generator, {QStringLiteral("CABLE_NAME"), QStringLiteral("INSTALLATION_REFERENCE_METHOD"), QStringLiteral("SEGREGATION_CODE"),
                        QStringLiteral("FROM_NODE_SEQ_NO"), QStringLiteral("ESTIMATED_LEN"), QStringLiteral("REMARK")});
    QTemporaryDir folder;
    // The name is given without an extension; SaveTemplate adds .xlsx and returns the path really
    // written, which is the one to open.
    const QString file = generator.SaveTemplate(folder.filePath(QStringLiteral("cables")));
    QVERIFY(file.endsWith(QLatin1String("cables.xlsx")));
    const QJsonObject dump = DumpTemplate(file);
    QCOMPARE(Texts(dump[QLatin1String("sheets")].toArray()), QStringList({QStringLiteral("Data Sheet"), QStringLiteral("Master Data")}));
    const QJsonObject comments = dump[QLatin1String("comments")].toObject();
    QCOMPARE(comments.size(), 2);
    QCOMPARE(comments[QLatin1String("A1")].toString(), QStringLiteral("This column is a key column, and cannot be modified"));
    QCOMPARE(comments[QLatin1String("D1")].toString(), QStringLiteral("It is not possible to modify Segregation code for existing data"));
    QVERIFY(dump[QLatin1String("protected")].toBool());
    QVERIFY(dump[QLatin1String("password")].toString().isEmpty());
    // objects and scenarios protected; selecting locked cells stays allowed (openpyxl's flag is "forbidden")
    QCOMPARE(dump[QLatin1String("objectsScenarios")].toArray(), QJsonArray({true, true, false}));
    QVERIFY(dump[QLatin1String("masterProtected")].toBool());
    // One flag per column A to G, taken from row 2. The locked ones, A and D, are the same two
    // that carry a header comment explaining why.
    QCOMPARE(dump[QLatin1String("locked")].toArray(), QJsonArray({true, false, false, true, false, false, false}));
    QCOMPARE(dump[QLatin1String("freeze")].toString(), QStringLiteral("A2"));
    QCOMPARE(Texts(dump[QLatin1String("master")].toArray()), QStringList({QStringLiteral("Cable"), QStringLiteral("Update")}));
    // Each entry is range, list source, prompt title. B2:B7 offers six method names. The first
    // title is cut to 32 characters, the most a prompt title may have in the format: "Choose " is
    // 7, "Reference " 10, "installation " 13, and "me" fills the last 2.
    const QJsonArray validations = dump[QLatin1String("validations")].toArray();
    QCOMPARE(validations.size(), 2);
    QCOMPARE(Texts(validations.at(0).toArray()), QStringList({QStringLiteral("C2:C5000"), QStringLiteral("'Master Data'!$B$2:$B$7"),
                                                              QStringLiteral("Choose Reference installation me")}));
    QCOMPARE(Texts(validations.at(1).toArray()), QStringList({QStringLiteral("D2:D5000"), QStringLiteral("'Master Data'!$C$2:$C$2"),
                                                              QStringLiteral("Choose Segregation code")}));
    const QJsonArray rows = dump[QLatin1String("rows")].toArray();
    QCOMPARE(rows.size(), 3);
    // C1 shows what a reader should see instead of stored keys: method 2 as its name and the node
    // as its number 1001, not its NODE_SEQ_NO. The missing remark reads as empty.
    QCOMPARE(Texts(rows.at(0).toArray()), QStringList({QString::number(c1), QStringLiteral("C1"), QStringLiteral("One layer with spacing"),
                                                       QStringLiteral("LV"), QStringLiteral("1001"), QStringLiteral("12.5"), QString()}));
    QCOMPARE(rows.at(1).toArray().at(2).toDouble(), 7.0); // a method without a name stays its number
    QCOMPARE(rows.at(2).toArray().at(6).toString(), QStringLiteral("x&<y>"));

    // Naming record keys narrows the update sheet to them: two rows are the header and C3.
    generator.RecordsToUpdate = {c3};
    QCOMPARE(generator.GenerateTemplate().sheet(1).rowCount(), 2);
    // An unsupported extension must be refused before anything is written, hence the check that no
    // file was left behind.
    QVERIFY_THROWS_EXCEPTION(TSpreadsheetError, generator.SaveTemplate(folder.filePath(QStringLiteral("cables.XLS"))));
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("cables.XLS"))));
}

void TestTemplateGenerator::insertSheet()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    RunFixture(*db, QStringLiteral("INSERT INTO CABLE_SPEC (CABLE_SPEC_CODE, NBR_GROUPS) VALUES ('3x1.5', 1)"));
    // The second specification lands in row 3, under the header and '3x1.5'. With the key in
    // column 1 and the code in column 2, its two screen flags are in columns 3 and 4: NULL reads
    // "no", 1 reads "yes".
    RunFixture(*db, QStringLiteral("INSERT INTO CABLE_SPEC (CABLE_SPEC_CODE, NBR_GROUPS, COMMEN_SCR, IND_SCR) VALUES ('4x1.5', 1, NULL, 1)"));
    {
        TDataTemplateGenerator specs(*db, unUpdate, itCableSpec);
        Include(specs, {QStringLiteral("CABLE_SPEC_CODE"), QStringLiteral("COMMEN_SCR"), QStringLiteral("IND_SCR")});
        const TWorkbook book = specs.GenerateTemplate();
        QCOMPARE(book.sheet(1).cell(3, 3)->text, QStringLiteral("no")); // NULL screen flag
        QCOMPARE(book.sheet(1).cell(3, 4)->text, QStringLiteral("yes"));
    }
    // A sheet that also takes new records has no key column, so Include adds nothing of its own
    // and the cable name moves up to column 1.
    TDataTemplateGenerator cables(*db, unBoth, itCable);
    QVERIFY(!cables.ListOfFields.front()->IsPrimaryKey);
    Include(cables, {QStringLiteral("CABLE_NAME"), QStringLiteral("ESTIMATED_LEN"), QStringLiteral("MAX_VD")});
    const TWorkbook book = cables.GenerateTemplate();
    const TWorksheet &data = book.sheet(1);
    QCOMPARE(data.cell(1, 1)->text, QStringLiteral("Cable name"));
    QVERIFY(data.extras().comments.isEmpty());
    QVERIFY(!data.extras().protectedSheet);
    QCOMPARE(data.rowCount(), TDataTemplateGenerator::InsertSheetRows + 1);
    // Cells far below the header already carry a format although they hold no record. "@" is the
    // text format, which keeps an entry such as 007 as typed instead of turning it into a number.
    QCOMPARE(book.format(data.cell(1001, 1)->format).numberFormat, QStringLiteral("@"));
    QCOMPARE(book.format(data.cell(2, 3)->format).numberFormat, QStringLiteral("0.0"));
    QCOMPARE(book.format(data.cell(2, 2)->format).numberFormat, QString());
    QCOMPARE(book.sheet(2).cell(2, 1)->text, QStringLiteral("Insert"));
    QCOMPARE(book.sheetCount(), 2);

    TDataTemplateGenerator segments(*db, unNew, itSegment);
    Include(segments, {QStringLiteral("FROM_NODE_SEQ_NO")});
    const TWorkbook withHelp = segments.GenerateTemplate();
    // Inserting segments adds a third sheet and opens the workbook on it; the update of segments
    // below stays at two sheets.
    QCOMPARE(withHelp.sheetCount(), 3);
    QCOMPARE(withHelp.sheet(3).name(), QStringLiteral("Help"));
    QCOMPARE(withHelp.activeSheet(), 3);
    QVERIFY(withHelp.sheet(3).cell(4, 1)->text.contains(QLatin1String("'Node connection name' is only used")));
    TDataTemplateGenerator segmentUpdate(*db, unUpdate, itSegment);
    Include(segmentUpdate, {QStringLiteral("FROM_NODE_SEQ_NO"), QStringLiteral("CWY_FROM_DX"), QStringLiteral("NCO_SEQ_NO")});
    QCOMPARE(segmentUpdate.GenerateTemplate().sheetCount(), 2); // the segment query runs on both engines
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, TDataTemplateGenerator(*db, unUpdate, itTerminal).GetSearchSql());
}

void TestTemplateGenerator::columnWidth_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("expected");
    // 20 characters give 5600, which is 280 each. At that rate 5 characters would give only 1400,
    // yet 3000 is expected, so short titles get a minimum. A width set on the field itself wins
    // over the title's length.
    QTest::newRow("5 characters") << "Shape" << 0 << 3000;
    QTest::newRow("20 characters") << "Reference method abc" << 0 << 5600;
    QTest::newRow("own width") << "Remark" << 6000 << 6000;
}

void TestTemplateGenerator::columnWidth()
{
    QFETCH(QString, display);
    QFETCH(int, width);
    const auto field = TImportField::CreateFrom(QStringLiteral("X"), display, TImportDataType::Text, 0, width, 0);
    QTEST(TDataTemplateGenerator::GetColumnWidth(*field), "expected");
}

// The test class is declared in this .cpp with Q_OBJECT, so the .moc include that follows is
// needed to supply its meta-object code.
static TTestRegistration<TestTemplateGenerator> registration;
#include "tst_templategenerator.moc"
