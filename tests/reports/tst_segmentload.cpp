// The segment load rows on both engines: every filter bound, LIKE patterns escaped, a segment
// without usage still listed, and the export read back by an independent reader.
#include "ObjectsFixture.h"
#include "ReportsFixture.h"
#include "ExcelIOdb.h"
#include "MemDataSet.h"
#include "SegmentLoadQuery.h"
#include "TestRegistry.h"

#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Joins the segment names in row order, so a comparison with the result checks the order too. No
// rows give an empty text, which QCOMPARE takes as equal to the null QString of the data rows.
QString Names(const std::vector<TSegmentLoadRow> &aRows)
{
    QStringList names;
    for (const TSegmentLoadRow &row : aRows)
        names << row.SegmentName;
    return names.join(QLatin1Char(' '));
}
} // namespace

class TestSegmentLoad : public QObject
{
    Q_OBJECT

private slots:
    void filters_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
            // Starts a data row with the engine filled in and returns it, so the caller appends
            // the other three columns. The engine is captured by reference, which holds because
            // the lambda is used within the same loop pass.
            auto row = [&engine](const char *aName) -> QTestData & {
                return QTest::newRow(qPrintable(engine + QStringLiteral(": ") + QLatin1String(aName))) << engine;
            };
            row("none") << QString() << QString() << "S1 S2 S3 S4 S5 S6";
            row("location") << "location" << "L1" << "S1 S2 S3 S4";
            // As a bound value this is just a location nobody has. Pasted into the statement, its
            // OR would let all segments through.
            row("location quote") << "location" << "L1' OR '1'='1" << QString();
            row("segregation") << "segregation" << "IC" << "S4";
            row("cableway type") << "cwt" << "Conduit50" << "S5 S6";
            row("method") << "irm" << "Area" << "S5 S6";
            row("node connection begins") << "nco" << "A-" << "S1 S2 S3 S4";
            // The names looked for begin with "A-". An underscore acting as a wildcard would match
            // the hyphen and return S1 to S4.
            row("underscore is no wildcard") << "nco" << "A_" << QString();
            row("percent is no wildcard") << "nco" << "%" << QString();
            row("segment begins") << "segment" << "S5" << "S5";
            // A fill value that is no number switches the fill filter off instead of emptying the
            // list.
            row("fill not a number") << "fill" << "abc" << "S1 S2 S3 S4 S5 S6";
            // No cable lies anywhere: every fill is 0, whatever the locale reads.
            row("fill with a point") << "fill" << "0.5" << QString();
            // Empty because 0 > 0.5 is false. If the comma were not understood, the value would
            // count as no number and all six segments would come back, as with "abc".
            row("fill with a comma") << "fill" << "0,5" << QString();
        }
    }
    void filters()
    {
        QFETCH(QString, engine);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QString, expected);
        const QSqlDatabase con = m_projects.project(engine).SDACCon();
        // Called for what it sets up; this test has no use for the node and segment keys it
        // returns.
        m_projects.network(engine);
        // Runs for each data row and sets the same value again, so the rows can run alone or in
        // any order.
        RunSql(con, QStringLiteral("UPDATE NODE SET LOCATION_CODE = 'L1' WHERE NODE_NO = 'A'"));
        TSegmentLoadFilter filter;
        if (field == QLatin1String("location"))
            filter.FromLocation = value;
        else if (field == QLatin1String("segregation"))
            filter.Segregation = value;
        else if (field == QLatin1String("cwt"))
            filter.CablewayType = value;
        else if (field == QLatin1String("irm"))
            filter.InstallationMethod = value;
        else if (field == QLatin1String("nco"))
            filter.NodeConnectionName = value;
        else if (field == QLatin1String("segment"))
            filter.SegmentName = value;
        else if (field == QLatin1String("fill")) {
            // Strictly greater, so a segment with fill 0 does not pass even a limit of 0.
            filter.FillOperator = QStringLiteral(">");
            filter.FillValue = value;
        }
        const std::vector<TSegmentLoadRow> rows = TSegmentLoadQuery::Load(con, filter);
        QCOMPARE(Names(rows), expected);
        // The unfiltered row also checks the parts of a row that the names do not show. S6, the
        // last one, carries no cable; S1 opens its node connection and S2 continues it, so the
        // mark is set on the first and not on the second.
        if (field.isEmpty()) {
            const TSegmentLoadRow &unused = rows.back();
            QCOMPARE(unused.CableCount, 0);
            QVERIFY(rows.front().FirstOfNodeConnection);
            QVERIFY(!rows.at(1).FirstOfNodeConnection);
        }
    }

    // A lane whose method does not suit its cableway's shape (one layer in a conduit) has no
    // computable fill: it shows "-", and a fill filter leaves it out.
    void uncomputableFill_data()
    {
        QTest::addColumn<QString>("engine");
        for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
            QTest::newRow(qPrintable(engine)) << engine;
    }
    void uncomputableFill()
    {
        QFETCH(QString, engine);
        const QSqlDatabase con = m_projects.project(engine).SDACCon();
        const TNetwork n = m_projects.network(engine);
        RunSql(con, QStringLiteral("UPDATE SEGMENT SET INSTALLATION_REFERENCE_METHOD = 1 WHERE SEGMENT_SEQ_NO = %1").arg(n.S5));
        // QCOMPARE and QVERIFY leave the function when they fail, so the old method is put back by
        // a guard and not by a last statement. Without it S5 would stay uncomputable for the tests
        // that use the same project later.
        const auto restore = qScopeGuard([&] {
            RunSql(con, QStringLiteral("UPDATE SEGMENT SET INSTALLATION_REFERENCE_METHOD = 0 WHERE SEGMENT_SEQ_NO = %1").arg(n.S5));
        });
        TSegmentLoadFilter filter;
        filter.SegmentName = QStringLiteral("S5");
        const std::vector<TSegmentLoadRow> rows = TSegmentLoadQuery::Load(con, filter);
        QCOMPARE(rows.size(), size_t(1));
        // The segment is still listed when no fill filter is set; just its fill is shown as "-".
        QCOMPARE(TSegmentLoadQuery::CellText(rows.front(), 6), QStringLiteral("-"));
        // A limit of 100 lets an empty segment with fill 0 pass, so an empty result proves that a
        // missing fill is not treated as 0.
        filter.FillOperator = QStringLiteral("<=");
        filter.FillValue = QStringLiteral("100");
        QVERIFY(TSegmentLoadQuery::Load(con, filter).empty());
    }

    void cellTexts()
    {
        // Fields not set here keep their defaults. That is what column 6 tests: a figure without a
        // value is shown as "-", not as 0.
        TSegmentLoadRow row;
        row.CableCount = 3;
        row.FillFactor = 0.4;
        row.WeightPct = 12.345;
        row.Length = 1234.5;
        QCOMPARE(TSegmentLoadQuery::CellText(row, 5), QStringLiteral("3"));
        QCOMPARE(TSegmentLoadQuery::CellText(row, 6), QStringLiteral("-"));
        QCOMPARE(TSegmentLoadQuery::CellText(row, 7), QStringLiteral("0.40"));
        // One decimal here, two in columns 7 and 10: 12.345 becomes 12.3, 0.4 becomes 0.40 and
        // 1234.5 becomes 1234.50.
        QCOMPARE(TSegmentLoadQuery::CellText(row, 8), QStringLiteral("12.3"));
        QCOMPARE(TSegmentLoadQuery::CellText(row, 10), QStringLiteral("1234.50"));
        // Without the C++ escapes, the input a\b_c% becomes a\\b\_c\%%. The backslash, underscore
        // and percent sign of the text each get a backslash, and the last bare percent sign is the
        // wildcard that makes it a "begins with" search.
        QCOMPARE(TSegmentLoadQuery::BeginsWithPattern(QStringLiteral("a\\b_c%")), QStringLiteral("a\\\\b\\_c\\%%"));
    }

    // The workbook gets the count and the figures as numbers, rounded as the window shows them.
    void cellValuesAreNumbers()
    {
        TSegmentLoadRow row;
        row.SegmentName = QStringLiteral("S1");
        row.CableCount = 3;
        row.FillFactor = 0.4;
        row.WeightPct = 12.345;
        row.Length = 1234.5;
        QCOMPARE(TSegmentLoadQuery::CellValue(row, 1), QVariant(QStringLiteral("S1")));
        QCOMPARE(TSegmentLoadQuery::CellValue(row, 5), QVariant(3));
        // The value is null where CellText() gives "-", so the workbook cell stays empty and a
        // number column does not receive text.
        QVERIFY(TSegmentLoadQuery::CellValue(row, 6).isNull());
        QCOMPARE(TSegmentLoadQuery::CellValue(row, 7), QVariant(0.4));
        // Rounded like the text: 12.3 and not the stored 12.345.
        QCOMPARE(TSegmentLoadQuery::CellValue(row, 8), QVariant(12.3));
        QCOMPARE(TSegmentLoadQuery::CellValue(row, 10), QVariant(1234.5));
        TMemDataSet set;
        TSegmentLoadQuery::FillDataSet({row}, TSegmentLoadQuery::ColumnTitles(), set);
        // Column 6 is empty in the single row, yet its type must not fall back to text. The column
        // number is the failure message, as the loop would not tell which one failed.
        for (int column = 5; column <= 10; ++column)
            QVERIFY2(TExcelExporter::FieldType(set, column) != QMetaType::fromType<QString>(), qPrintable(QString::number(column)));
    }

    // The workbook holds the head line, the record count, the given titles and the rows as shown.
    void exportReadBack()
    {
        const QSqlDatabase con = m_projects.project(kSQLiteEngine).SDACCon();
        m_projects.network(kSQLiteEngine);
        const std::vector<TSegmentLoadRow> rows = TSegmentLoadQuery::Load(con, TSegmentLoadFilter());
        QStringList titles = TSegmentLoadQuery::ColumnTitles();
        // A title that would end an SQL string literal and start a new statement if titles were
        // built into SQL. It must not contain "|", because the lines read back are split at that
        // character.
        titles[0] = QStringLiteral("Knoten'; DROP TABLE SEGMENT; --");
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("load.xlsx"));
        // With no rows the export returns false and writes nothing. This is checked before the
        // real export, while the file cannot exist yet.
        QVERIFY(!TSegmentLoadQuery::Export({}, titles, file));
        QVERIFY(!QFile::exists(file));
        QVERIFY(TSegmentLoadQuery::Export(rows, titles, file));
        const QStringList lines = WorkbookRows(file);
        QVERIFY2(lines.size() >= 3, qPrintable(lines.join(QLatin1Char('\n'))));
        QVERIFY(lines.first().startsWith(QStringLiteral("Segment load report")));
        QVERIFY(lines.join(QLatin1Char('\n')).contains(QStringLiteral("Record count: %1").arg(rows.size())));
        int header = -1;
        // Looks for the header by the start of its first title, so the test does not depend on how
        // many lines stand above it.
        for (int i = 0; i < lines.size() && header < 0; ++i)
            if (lines.at(i).startsWith(QStringLiteral("Knoten")))
                header = i;
        QVERIFY2(header >= 0, qPrintable(lines.join(QLatin1Char('\n'))));
        QCOMPARE(lines.at(header).split(QLatin1Char('|')), titles);
        // The rows must be the last thing in the sheet: anything added below them breaks this
        // count.
        QCOMPARE(lines.size() - header - 1, int(rows.size()));
        for (int i = 0; i < int(rows.size()); ++i) {
            QStringList cells = lines.at(header + 1 + i).split(QLatin1Char('|'));
            // Cells that are empty at the end of a row may be missing from the line, and at()
            // needs an index that exists, so the line is filled up to the number of titles.
            while (cells.size() < titles.size())
                cells << QString();
            for (int column = 0; column < titles.size(); ++column) {
                const QVariant value = TSegmentLoadQuery::CellValue(rows.at(size_t(i)), column);
                // Columns 0 to 4 are text and compared as such. The others are compared as
                // numbers, so that 0.4 and 0.40 count as equal, and a null value must be an empty
                // cell.
                if (column < 5)
                    QCOMPARE(cells.at(column), value.toString());
                else if (value.isNull())
                    QCOMPARE(cells.at(column), QString());
                else
                    QCOMPARE(cells.at(column).toDouble(), value.toDouble());
            }
        }
        // All six segments are still there after an export with the DROP TABLE title.
        QCOMPARE(IntOf(con, QStringLiteral("SELECT COUNT(*) FROM SEGMENT")), 6);
    }

private:
    TProjectPerEngine m_projects;
};

static TTestRegistration<TestSegmentLoad> registration;
#include "tst_segmentload.moc"
