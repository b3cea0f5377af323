// The fixed SQL reports on both engines: unused cable types still listed, the voltage drops of
// the cables that have a specification, the cableway report's bound name filter, and titles that
// reach the workbook as titles, never as statement text. Workbooks read back by openpyxl.
#include "ExcelIOdb.h"
#include "GlobalUnit.h"
#include "MemDataSet.h"
#include "ObjectsFixture.h"
#include "ReportDataSets.h"
#include "ReportsFixture.h"
#include "TestRegistry.h"

#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Reads one column from top to bottom as text. A null value turns into an empty text here, so a
// test that must tell the two apart has to look at the data itself, as cableTypes() does.
QStringList Column(const TMemDataSet &aSet, int aColumn)
{
    QStringList values;
    for (int row = 0; row < aSet.rowCount(); ++row)
        values << aSet.data(aSet.index(row, aColumn)).toString();
    return values;
}

// The column titles from left to right, as the data set hands them to a view or to the exporter.
QStringList Titles(const TMemDataSet &aSet)
{
    QStringList titles;
    for (int column = 0; column < aSet.columnCount(); ++column)
        titles << aSet.headerData(column, Qt::Horizontal).toString();
    return titles;
}

} // namespace

class TestSqlReports : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // While this test runs, a finished export just has its file name recorded. The function is
        // kept by the exporter and uses this object, so cleanupTestCase() has to take it away
        // again.
        TExcelExporter::SetDocumentOpener([this](const QString &aFile) { m_opened << aFile; });
    }
    // Removes the function that holds a pointer to this object, before the object goes away.
    void cleanupTestCase() { TExcelExporter::SetDocumentOpener({}); }

    void cablewayTypeUsage_data() { AddEngineRows(); }
    void cablewayTypeUsage()
    {
        QFETCH(QString, engine);
        const QSqlDatabase con = prepared(engine);
        const auto set = TReportDataSets::CablewayTypeUsage(con);
        QCOMPARE(Titles(*set), QStringList({"Cableway type", "Description", "Length", "Count"}));
        // Compared as ordered lists, so the rows have to come sorted by type name on both engines.
        QCOMPARE(Column(*set, 0), QStringList({"Conduit50", "Tray300"}));
        QCOMPARE(Column(*set, 2), QStringList({"6", "20"}));
        QCOMPARE(Column(*set, 3), QStringList({"2", "2"}));
    }

    // A type no cable uses is listed with the count 0 and empty sums; the routed column holds
    // the routed length with both taras.
    void cableTypes_data() { AddEngineRows(); }
    void cableTypes()
    {
        QFETCH(QString, engine);
        const QSqlDatabase con = prepared(engine);
        const auto set = TReportDataSets::CableTypes(con);
        QCOMPARE(Column(*set, 0), QStringList({"CT10", "CT20", "CT30"}));
        // V1 and V2 are of type CT10, V3 is of type CT20, and nothing uses CT30. N1 has no type
        // and so is counted nowhere.
        QCOMPARE(Column(*set, 2), QStringList({"2", "1", "0"}));
        // The 103.5 comes from V1: 100 routed plus the taras 1.5 and 2. V2 has no route and adds
        // nothing. CT20 has a cable without a route and gives 0, while CT30 has no cable and gives
        // null.
        QCOMPARE(Column(*set, 4), QStringList({"103.5", "0", ""}));
        // Column() shows null and an empty text alike, so the null is checked on the data set
        // itself.
        QVERIFY(set->data(set->index(2, 4)).isNull());
        // CT10 gives 7 although V1 and V2 are both stored with an estimated length of 7, so this
        // figure is not the plain sum of 14.
        QCOMPARE(Column(*set, 3), QStringList({"7", "12", ""}));
    }

    // Only cables with a type and a specification; the drops are those of the cable's best
    // known length at the project temperature, 0 when there is no voltage.
    void voltageDrop_data() { AddEngineRows(); }
    void voltageDrop()
    {
        QFETCH(QString, engine);
        const QSqlDatabase con = prepared(engine);
        // The temperature must equal ambientTemperature in the input below, or the two
        // calculations differ.
        const auto set = TReportDataSets::VoltageDrop(con, 30);
        QCOMPARE(set->columnCount(), 12);
        // N1 is missing because it has no type. V2 stays in the list although it has no voltage.
        QCOMPARE(Column(*set, 0), QStringList({"V1", "V2", "V3"}));
        // The data of V1 and its specification SP10, repeated by hand from prepared(). A change to
        // a figure there needs the same change here.
        TVoltageDropInput input;
        input.phaseMode = 3;
        input.voltage = 400;
        input.current = 16;
        input.cosPhiFull = 0.9;
        input.cosPhiStart = 0.3;
        input.startFactor = 6;
        // The routed length with both taras, 100 + 1.5 + 2, and not the estimated length of 7 that
        // V1 also has.
        input.length = 103.5;
        input.ambientTemperature = 30;
        input.resistance = 7.41;
        input.reactance = 0.08;
        input.temperatureCoefficient = 0.00393;
        const TVoltageDropResult expected = CalcVoltageDrop(input);
        // Makes sure the comparison below means something: if the calculation gave 0 for this
        // input, a report full of zeros would pass.
        QVERIFY(expected.dropFullPercent > 0.1);
        QCOMPARE(set->data(set->index(0, 3)).toDouble(), 103.5);
        QCOMPARE(set->data(set->index(0, 8)).toDouble(), expected.dropFullPercent);
        QCOMPARE(set->data(set->index(0, 11)).toDouble(), expected.dropStartPercent);
        // The current at start: 16 times the start factor 6.
        QCOMPARE(set->data(set->index(0, 9)).toDouble(), 96.0);
        // V2 has a current and a length but no voltage, and its drop must be a plain 0 rather than
        // the result of a division by zero.
        QCOMPARE(set->data(set->index(1, 8)).toDouble(), 0.0);

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("vd.xlsx"));
        const QString title = QString::fromLatin1(TReportDataSets::VoltageDropTitle);
        TExcelExporter::ExportReport(*set, title, title, &TReportDataSets::FormatVoltageDropSheet, file,
                                     TExcelExporterOptions(eoRowHeader) | oeCount);
        // The formats of the cells named here come back as extra lines after the sheet's own rows.
        const QStringList lines = WorkbookRows(file, {QStringLiteral("H4"), QStringLiteral("K6"), QStringLiteral("I4")});
        // Title, record count, header, three cables and three cell formats make nine lines.
        QVERIFY2(lines.size() == 9, qPrintable(lines.join(QLatin1Char('\n'))));
        QCOMPARE(lines.at(0), title);
        QCOMPARE(lines.at(1), QStringLiteral("Record count: 3"));
        QVERIFY(lines.at(2).startsWith(QStringLiteral("Cable ID|Cable Type|Segregation|Length|Voltage|Phases")));
        QVERIFY(lines.at(3).startsWith(QStringLiteral("V1|CT10|LV|103.5|400|3|16|0.9|")));
        QCOMPARE(lines.at(6), QStringLiteral("H4=#,###0.000"));
        QCOMPARE(lines.at(7), QStringLiteral("K6=#,###0.000"));
        // The number format must not spill over into a column that is not meant to have it.
        QVERIFY(lines.at(8) != QStringLiteral("I4=#,###0.000"));
    }

    // The nineteen columns with their units; booleans as the screens and numbers as numbers.
    void cableSpecs_data() { AddEngineRows(); }
    void cableSpecs()
    {
        QFETCH(QString, engine);
        const QSqlDatabase con = prepared(engine);
        const auto set = TReportDataSets::CableSpecs(con);
        QCOMPARE(set->columnCount(), 19);
        QCOMPARE(Column(*set, 0), QStringList({"SP10", "SP20"}));
        // SP10 has the cross section set in prepared(). SP20 has none and shows 0, not an empty
        // cell.
        QCOMPARE(Column(*set, 4), QStringList({"2.5", "0"}));
        // Read with toBool(), as the engines may hand over a flag in different types. SP10 has it
        // set by prepared(); SP20 does not.
        QCOMPARE(set->data(set->index(0, 6)).toBool(), true);
        QCOMPARE(set->data(set->index(1, 6)).toBool(), false);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("spec.xlsx"));
        TExcelExporter::ExportReport(*set, QStringLiteral("Cable Spec report"), QStringLiteral("Cable Spec report"), {}, file,
                                     TExcelExporterOptions(eoRowHeader) | oeCount);
        const QStringList lines = WorkbookRows(file);
        // Title, record count, header and the two specifications.
        QVERIFY2(lines.size() == 5, qPrintable(lines.join(QLatin1Char('\n'))));
        const QStringList header = lines.at(2).split(QLatin1Char('|'));
        QCOMPARE(header.at(4), QStringLiteral("Wire cross section [mm²]"));
        QCOMPARE(header.at(14), QStringLiteral("Max. temp [˚C]"));
        QCOMPARE(header.at(15), QStringLiteral("Resistance [Ω/km]"));
        QCOMPARE(header.at(18), QStringLiteral("Temp. coefficient (α)"));
        QCOMPARE(lines.at(3).split(QLatin1Char('|')).at(15), QStringLiteral("7.41"));
    }

    void cableRoute_data() { AddEngineRows(); }
    void cableRoute()
    {
        QFETCH(QString, engine);
        const QSqlDatabase con = prepared(engine);
        // The key is looked up by name, since the number a cable gets may differ between engines.
        const int cable = IntOf(con, QStringLiteral("SELECT CABLE_SEQ_NO FROM CABLE WHERE CABLE_NAME = 'V1'"));
        const auto set = TReportDataSets::CableRoute(con, cable);
        QCOMPARE(Titles(*set), QStringList({"From Node", "Segment", "To Node"}));
        // The segments in the order in which prepared() saved the route. The To nodes B and C
        // below show that the rows lead from A to C without a gap.
        QCOMPARE(Column(*set, 1), QStringList({"S1", "S5"}));
        QCOMPARE(Column(*set, 2), QStringList({"B", "C"}));
    }

    // The node connection text matches names that contain it in any case, as a literal text;
    // a title holding quotes reaches the header and leaves the statement alone.
    void cableWays_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QStringList>("segments");
        for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
            // Starts a data row named after engine and case and fills in the engine, leaving name,
            // type and segments to the caller.
            const auto row = [&engine](const char *aCase) -> QTestData & {
                return QTest::addRow("%s: %s", qPrintable(engine), aCase) << engine;
            };
            row("all") << QString() << QString() << QStringList({"S1", "S2", "S3", "S4", "S5", "S6"});
            // Spaces around the text are dropped and case is ignored, so "  a-b " finds the
            // connection A-B.
            row("small letters") << "  a-b " << QString() << QStringList({"S1", "S2", "S3", "S4"});
            // Found although the name does not begin with it; the segment load filter, in
            // contrast, matches just the beginning.
            row("inside") << "-C" << QString() << QStringList({"S5"});
            row("percent is a character") << "%" << QString() << QStringList();
            // As a wildcard the underscore would stand for the hyphen and find the segments of
            // A-B.
            row("underscore is a character") << "A_B" << QString() << QStringList();
            row("quote") << "A' OR '1'='1" << QString() << QStringList();
            row("cableway type") << QString() << "Conduit50" << QStringList({"S5", "S6"});
        }
    }
    void cableWays()
    {
        QFETCH(QString, engine);
        QFETCH(QString, name);
        QFETCH(QString, type);
        QFETCH(QStringList, segments);
        const QSqlDatabase con = prepared(engine);
        // The key 0 stands for no type filter, as the case "all" shows by expecting all six
        // segments.
        const int typeKey = type.isEmpty() ? 0 : TypeKey(con, type);
        // Holds both kinds of quotes, so it would break out of a string literal as well as out of
        // a quoted column alias.
        const QString odd = QStringLiteral("Knoten'\"; DROP TABLE SEGMENT; --");
        // Replaces one title and returns the others as they are, so the check of the last title
        // still sees the plain text.
        const auto set = TReportDataSets::CableWays(con, name, typeKey, [&odd](const QString &aTitle) {
            return aTitle == QLatin1String("Node connection") ? odd : aTitle;
        });
        QCOMPARE(set->columnCount(), 22);
        QCOMPARE(Titles(*set).first(), odd);
        QCOMPARE(Titles(*set).at(21), QStringLiteral("Diameter [mm]"));
        QCOMPARE(Column(*set, 4), segments);
        // Only the case without a filter returns six segments, so the slower workbook part runs
        // once for each engine.
        if (segments.size() == 6) {
            QCOMPARE(Column(*set, 7).first(), QStringLiteral("1"));
            QCOMPARE(Column(*set, 2).first(), QStringLiteral("A"));
            QTemporaryDir dir;
            const QString file = dir.filePath(QStringLiteral("cw.xlsx"));
            TExcelExporter::ExportReport(*set, QStringLiteral("Cableway report"), QStringLiteral("Cableway report"), {}, file,
                                         TExcelExporterOptions(eoRowHeader) | oeCount);
            const QStringList lines = WorkbookRows(file);
            // Title, record count, header and six segments.
            QVERIFY(lines.size() == 9);
            // The workbook writer drops double quotes from titles.
            QVERIFY2(lines.at(2).startsWith(QString(odd).remove(QLatin1Char('"')) + QStringLiteral("|Node connection description|From node")), qPrintable(lines.at(2)));
        }
        // Checked in all cases, as the odd title and the filter text both go into the call above.
        QCOMPARE(IntOf(con, QStringLiteral("SELECT COUNT(*) FROM SEGMENT")), 6);
    }

private:
    // The network, three cable types (CT30 unused) and cables V1 (routed A-B-C, 100 m + taras),
    // V2 (no voltage), V3 (CT20, estimated 12 m) and N1 without a type.
    QSqlDatabase prepared(const QString &aEngine)
    {
        const QSqlDatabase con = m_projects.project(aEngine).SDACCon();
        const TNetwork n = m_projects.network(aEngine);
        // The cables are added once per engine. A second run would add V1 to N1 again and spoil
        // the counts and sums the tests expect.
        if (m_prepared.contains(aEngine))
            return con;
        m_prepared.insert(aEngine);
        // SP10 gets the figures that voltageDrop() calculates with and cableSpecs() reads back.
        // SP20 is left as it is and serves as the specification without values.
        RunSql(con, QStringLiteral("UPDATE CABLE_SPEC SET RESISTANCE_80 = 7.41, REACTANCE = 0.08, TEMP_CO = 0.00393, "
                                   "CROSS_SEC_SIZE = 2.5, COMMEN_SCR = 1 WHERE CABLE_SPEC_CODE = 'SP10'"));
        // Takes the specification key from SP20 by a SELECT, so no key number has to be known
        // here.
        RunSql(con, QStringLiteral("INSERT INTO CABLE_TYPE (CABLE_TYPE, CABLE_SPEC_SEQ_NO) "
                                   "SELECT 'CT30', CABLE_SPEC_SEQ_NO FROM CABLE_SPEC WHERE CABLE_SPEC_CODE = 'SP20'"));
        const int v1 = AddCable(con, QStringLiteral("V1"), QStringLiteral("CT10"), QStringLiteral("LV"), n.A, n.C);
        // S1 leads from A to B and S5 from B to C. The route has to be given in this order, which
        // cableRoute() expects back.
        TCable_Route::SaveNewRoute(con, v1, {n.S1, n.S5});
        // Sets an estimated length next to the routed one, so that the voltage drop test shows
        // which of the two is used.
        RunSql(con, QStringLiteral("UPDATE CABLE SET ROUTED_LEN = 100, FROM_TARA_LEN = 1.5, TO_TARA_LEN = 2, VOLTAGE = 400, "
                                   "PHASES = 3, CURRENT = 16, START_CURRENT_FACTOR = 6, START_POWER_FACTOR = 0.3, "
                                   "ESTIMATED_LEN = 7 WHERE CABLE_SEQ_NO = %1")
                           .arg(v1));
        const int v2 = AddCable(con, QStringLiteral("V2"), QStringLiteral("CT10"), QStringLiteral("LV"), n.A, n.B);
        // The voltage is left out on purpose of the test: this cable must be listed with a drop of
        // 0.
        RunSql(con, QStringLiteral("UPDATE CABLE SET ESTIMATED_LEN = 7, PHASES = 1, CURRENT = 5 WHERE CABLE_SEQ_NO = %1").arg(v2));
        const int v3 = AddCable(con, QStringLiteral("V3"), QStringLiteral("CT20"), QStringLiteral("IC"), n.A, n.B);
        RunSql(con, QStringLiteral("UPDATE CABLE SET ESTIMATED_LEN = 12 WHERE CABLE_SEQ_NO = %1").arg(v3));
        // Neither type nor specification, so it must appear in no row of the cable type and
        // voltage drop reports.
        RunSql(con, QStringLiteral("INSERT INTO CABLE (CABLE_NAME) VALUES ('N1')"));
        return con;
    }

    TProjectPerEngine m_projects;
    // The engines whose project already has the cables. It lasts as long as m_projects, so the two
    // stay in step over all tests.
    QSet<QString> m_prepared;
    QStringList m_opened;
};

static TTestRegistration<TestSqlReports> registration;
#include "tst_sqlreports.moc"
