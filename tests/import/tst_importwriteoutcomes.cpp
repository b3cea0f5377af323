// Guards what the write pass of a cable sheet gives row by row: a generated sheet of new cables,
// changed and unchanged ones, and rows refused for an unknown node or code, a duplicate name, a
// bad number, a value the table's check refuses, a too long name and a routed cable's end node,
// imported in each mode and with groups of several sizes, must give the outcomes, messages and
// stored cables recorded in tests/import/data; so must an update sheet with changed, unchanged,
// renamed and refused rows, an ID of a deleted cable, an ID that is no number and one met twice. A write that the database refuses for one row only
// (a trigger) fails that row alone and leaves every other row as it is without the fault.
#include "DataImporter.h"
#include "DbObj.h"
#include "ForcedWriteError.h"
#include "ImportedRows.h"
#include "ProjectFixture.h"
#include "TestRegistry.h"
#include "XlsxWriter.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {
constexpr int kCycles = 4;
constexpr int kKinds = 12;
const QStringList kHeaders{QStringLiteral("Cable name"),       QStringLiteral("Segregation code"), QStringLiteral("From node"),
                           QStringLiteral("To node"),          QStringLiteral("Estimated length"), QStringLiteral("Power factor"),
                           QStringLiteral("Phases"),           QStringLiteral("Remark")};

TCell CellOf(const QVariant &aValue)
{
    if (aValue.typeId() == QMetaType::Double || aValue.typeId() == QMetaType::Int)
        return TCell::numeric(aValue.toDouble());
    return TCell::string(aValue.toString());
}

// One sheet row of kind aRow % kKinds; the existing cables E1..E12 are met three to a cycle.
QVariantList RowOf(int aRow)
{
    const int cycle = aRow / kKinds;
    const QString name = QStringLiteral("W%1").arg(aRow);
    const QString existing = QStringLiteral("E%1").arg(cycle * 3 + aRow % kKinds);
    switch (aRow % kKinds) {
    case 0: return {name, "LV", QStringLiteral("N%1").arg(cycle % 4 + 1), "N2", aRow + 0.5, 0.9, 3, QStringLiteral("new %1").arg(aRow)};
    case 1: return {existing, "LV", "N1", {}, 20 + aRow, {}, {}, "e"};            // a changed length
    case 2: return {existing, "LV", "N1", {}, 10, 1, 0, "e"};                     // unchanged
    case 3: return {existing, "LV", "N3", {}, 10, {}, {}, "e"};                   // a changed node; E3 is routed
    case 4: return {name, "LV", "Q9", {}, 1, {}, {}, {}};                         // an unknown node
    case 5: return {name, "XX", {}, {}, 1, {}, {}, {}};                           // an unknown code
    case 6: return {QStringLiteral("w%1").arg(aRow - 6), "LV", {}, {}, 1, {}, {}, {}}; // a duplicate of this cycle's new row
    case 7: return {name, "LV", {}, {}, "1O", {}, {}, {}};                        // no number
    case 8: return {name, "LV", {}, {}, 1, 1.5, {}, {}};                          // a power factor the table refuses
    case 9: return {name, "LV", {}, {}, {}, {}, 2, {}};                           // an empty length
    case 10: return {name + QString(50, QLatin1Char('x')), "LV", {}, {}, 1, {}, {}, {}}; // longer than its column
    default: return {name.toLower(), "lv", "n4", {}, 3, 0.8, {}, "trailing  "};
    }
}

QString WriteSheet(const QString &aFileName)
{
    TWorkbook book;
    TWorksheet &sheet = book.addSheet(QStringLiteral("Cables"));
    for (int c = 0; c < kHeaders.size(); ++c)
        sheet.setCell(1, c + 1, TCell::string(kHeaders.at(c)));
    for (int r = 0; r < kCycles * kKinds; ++r) {
        const QVariantList values = RowOf(r);
        for (int c = 0; c < values.size(); ++c)
            if (values.at(c).isValid())
                sheet.setCell(r + 2, c + 1, CellOf(values.at(c)));
    }
    TXlsxWriter::Save(book, aFileName);
    return aFileName;
}

void AddFixture(TDbObj &aDb)
{
    RunFixture(aDb, QStringLiteral("INSERT INTO SEGREGATION (SEGREGATION_CODE, DESCRIPTION) VALUES ('LV', 'low')"));
    for (int n = 1; n <= 4; ++n)
        RunFixture(aDb, QStringLiteral("INSERT INTO NODE (NODE_NO, x, y, z) VALUES ('N%1', 0, 0, 0)").arg(n));
    for (int c = 1; c <= 12; ++c)
        RunFixture(aDb, QStringLiteral("INSERT INTO CABLE (CABLE_NAME, SEGREGATION_CODE, FROM_NODE_SEQ_NO, TO_NODE_SEQ_NO, ESTIMATED_LEN, "
                                       "REMARK, ST_ROU) SELECT 'E%1', 'LV', NODE_SEQ_NO, NULL, 10, 'e', %2 FROM NODE WHERE NODE_NO = 'N1'")
                               .arg(c)
                               .arg(c == 3 ? QStringLiteral("'routed'") : QStringLiteral("NULL")));
}

// The update sheet's rows: the ID of the cable named in the first column (a text: as it stands),
// then its name, code, from node, length, power factor and remark.
const QList<QStringList> kUpdateRows{
    {"E1", "E1", "LV", "N1", "21", "1", "e"},   // a changed length
    {"E2", "E2", "LV", "N1", "10", "1", "e"},   // unchanged
    {"E3", "E3", "LV", "N3", "10", "1", "e"},   // a routed cable's node
    {"E4", "E4", "LV", "N1", "10", "1.5", "e"}, // a power factor the table refuses
    {"E5", "E5", "LV", "Q9", "10", "1", "e"},   // an unknown node
    {"E6", "E6B", "LV", "N1", "10", "1", "e"},  // renamed
    {"E12", "E7", "LV", "N1", "10", "1", "e"},  // the ID of a cable deleted since
    {"=abc", "E8", "LV", "N1", "10", "1", "e"}, // no number
    {"E9", "E9", "LV", "N1", "5", "1", "x"},
    {"E9", "E9", "LV", "N1", "6", "1", "y"},    // the same ID again
    {"E11", "E1", "LV", "N1", "10", "1", "e"},  // renamed to a name in use
    {"E10", "E10", "LV", "N2", "11", "0.5", ""}};

QString WriteUpdateSheet(TDbObj &aDb, const QString &aFileName)
{
    TWorkbook book;
    TWorksheet &sheet = book.addSheet(QStringLiteral("Cables"));
    const QStringList headers{QStringLiteral("ID (for internal use)"), QStringLiteral("Cable name"), QStringLiteral("Segregation code"),
                              QStringLiteral("From node"), QStringLiteral("Estimated length"), QStringLiteral("Power factor"),
                              QStringLiteral("Remark")};
    for (int c = 0; c < headers.size(); ++c)
        sheet.setCell(1, c + 1, TCell::string(headers.at(c)));
    for (int r = 0; r < kUpdateRows.size(); ++r) {
        const QStringList &row = kUpdateRows.at(r);
        const QString id = row.at(0);
        sheet.setCell(r + 2, 1, id.startsWith(QLatin1Char('=')) ? TCell::string(id.mid(1))
                                                                : TCell::numeric(TQvxSQLQuery::GetInt(aDb.SDACCon(), QStringLiteral("SELECT CABLE_SEQ_NO FROM CABLE WHERE CABLE_NAME = '%1'").arg(id))));
        for (int c = 1; c < row.size(); ++c)
            sheet.setCell(r + 2, c + 1, c == 4 || c == 5 ? TCell::numeric(row.at(c).toDouble()) : TCell::string(row.at(c)));
    }
    TXlsxWriter::Save(book, aFileName);
    return aFileName;
}

QString ModeName(TImportMode aMode)
{
    return aMode == unNew ? QStringLiteral("new") : aMode == unUpdate ? QStringLiteral("update") : QStringLiteral("both");
}

// A message on one line; the row PostgreSQL shows with a refusal holds the new key and the time.
QString OneLine(QString aText)
{
    static const QRegularExpression failingRow(QStringLiteral("Failing row contains \\(.*\\)\\."));
    return aText.replace(failingRow, QStringLiteral("Failing row contains (...).")).replace(QLatin1Char('\n'), QLatin1String("\\n"));
}

// Every row's status, the counts, the rows with errors and the stored cables in key order.
QStringList Outcome(TDbObj &aDb, TDataImporter &aImporter, int aRows = kCycles * kKinds, int aStatusColumn = kHeaders.size() + 1)
{
    QStringList lines;
    for (int row = 2; row < aRows + 2; ++row)
        lines << QStringLiteral("row %1: %2").arg(row).arg(OneLine(aImporter.Feedback().text(row, aStatusColumn)));
    lines << QStringLiteral("counts: %1 rows, %2 written, %3 new, %4 updated, %5 errors, successful %6")
                 .arg(aImporter.RowCountTotal)
                 .arg(aImporter.ImportCountTotal)
                 .arg(aImporter.ImportNewCount)
                 .arg(aImporter.ImportUpdateCount)
                 .arg(aImporter.ImportErrorCount)
                 .arg(aImporter.ImportSuccessful);
    for (const QString &error : std::as_const(aImporter.lstRowsWithError))
        lines << QStringLiteral("error ") + OneLine(error);
    for (const QString &cable : Rows(aDb, QStringLiteral("SELECT c.CABLE_NAME, c.SEGREGATION_CODE, f.NODE_NO, t.NODE_NO, c.ESTIMATED_LEN, "
                                                         "c.POWER_FACTOR, c.PHASES, c.REMARK, c.INSERTED_BY, c.UPDATED_BY FROM CABLE c "
                                                         "LEFT JOIN NODE f ON f.NODE_SEQ_NO = c.FROM_NODE_SEQ_NO "
                                                         "LEFT JOIN NODE t ON t.NODE_SEQ_NO = c.TO_NODE_SEQ_NO ORDER BY c.CABLE_SEQ_NO")))
        lines << QStringLiteral("cable ") + cable;
    return lines;
}

QStringList Recorded(const QString &aEngine, const QString &aName)
{
    QFile file(QStringLiteral(IMPORT_TEST_DATA "/write-outcomes-%1-%2.txt").arg(aEngine.toLower(), aName));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("no recorded outcome %s", qPrintable(file.fileName()));
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}
} // namespace

class TestImportWriteOutcomes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sameAsRecorded_data();
    void sameAsRecorded();
    void updateSheetSameAsRecorded_data();
    void updateSheetSameAsRecorded();
    void faultFailsItsRowOnly_data();
    void faultFailsItsRowOnly();

private:
    static void CompareLines(const QStringList &aOutcome, const QStringList &aRecorded);
    QStringList import(TDbObj &aDb, TImportMode aMode, int aGroupRows, const QString &aTag);
    TProjectFixture m_fixture;
    QTemporaryDir m_folder;
};

void TestImportWriteOutcomes::CompareLines(const QStringList &aOutcome, const QStringList &aRecorded)
{
    for (int i = 0; i < std::min(aOutcome.size(), aRecorded.size()); ++i)
        QCOMPARE(aOutcome.at(i), aRecorded.at(i));
    QCOMPARE(aOutcome.size(), aRecorded.size());
}

QStringList TestImportWriteOutcomes::import(TDbObj &aDb, TImportMode aMode, int aGroupRows, const QString &aTag)
{
    AddFixture(aDb);
    QString tag = aTag;
    const QString file = WriteSheet(m_folder.filePath(tag.replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(".xlsx")));
    TDataImporter importer(aDb);
    importer.LoadWorkbook(file);
    importer.SetTableAndKeyField(itCable);
    importer.MapColumnsFromHeaders(false);
    importer.ImportMode = aMode;
    if (aGroupRows > 0)
        importer.SetWriteGroupRows(aGroupRows);
    importer.ImportNew();
    importer.Iteration = 1;
    importer.ImportNew();
    return Outcome(aDb, importer);
}

void TestImportWriteOutcomes::sameAsRecorded_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("groupRows"); // 0: the program's own
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
        for (const TImportMode mode : {unBoth, unNew, unUpdate})
            for (const int groupRows : {0, 1, 5, 1000})
                QTest::newRow(qPrintable(QStringLiteral("%1 %2 %3").arg(engine, ModeName(mode)).arg(groupRows)))
                    << engine << int(mode) << groupRows;
}

void TestImportWriteOutcomes::sameAsRecorded()
{
    QFETCH(QString, engine);
    QFETCH(int, mode);
    QFETCH(int, groupRows);
    auto db = m_fixture.connect(engine);
    const QStringList outcome = import(*db, TImportMode(mode), groupRows, QString::fromLatin1(QTest::currentDataTag()));
    CompareLines(outcome, Recorded(engine, ModeName(TImportMode(mode))));
}

void TestImportWriteOutcomes::updateSheetSameAsRecorded_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<int>("groupRows"); // 0: the program's own
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
        for (const int groupRows : {0, 1, 3})
            QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(engine).arg(groupRows))) << engine << groupRows;
}

void TestImportWriteOutcomes::updateSheetSameAsRecorded()
{
    QFETCH(QString, engine);
    QFETCH(int, groupRows);
    auto db = m_fixture.connect(engine);
    AddFixture(*db);
    QString tag = QStringLiteral("update ") + QString::fromLatin1(QTest::currentDataTag());
    const QString file = WriteUpdateSheet(*db, m_folder.filePath(tag.replace(QLatin1Char(' '), QLatin1Char('_')) + QStringLiteral(".xlsx")));
    RunFixture(*db, QStringLiteral("DELETE FROM CABLE WHERE CABLE_NAME = 'E12'"));
    TDataImporter importer(*db);
    importer.LoadWorkbook(file);
    importer.SetTableAndKeyField(itCable);
    importer.MapColumnsFromHeaders(true);
    if (groupRows > 0)
        importer.SetWriteGroupRows(groupRows);
    importer.ImportUpdate();
    CompareLines(Outcome(*db, importer, int(kUpdateRows.size()), 8), Recorded(engine, QStringLiteral("update-sheet")));
}

void TestImportWriteOutcomes::faultFailsItsRowOnly_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("event");
    QTest::addColumn<QString>("cable"); // the one the trigger refuses
    QTest::addColumn<int>("row");       // its sheet row
    QTest::addColumn<int>("groupRows");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
        for (const int groupRows : {0, 5}) {
            const auto name = [&](const char *aWhat) { return qPrintable(QStringLiteral("%1 %2 %3").arg(engine, QLatin1String(aWhat)).arg(groupRows)); };
            QTest::newRow(name("new cable")) << engine << "INSERT" << "W24" << 26 << groupRows;
            QTest::newRow(name("changed cable")) << engine << "UPDATE" << "E7" << 27 << groupRows;
        }
}

void TestImportWriteOutcomes::faultFailsItsRowOnly()
{
    QFETCH(QString, engine);
    QFETCH(QString, event);
    QFETCH(QString, cable);
    QFETCH(int, row);
    QFETCH(int, groupRows);
    auto plain = m_fixture.connect(engine);
    QStringList expected = import(*plain, unBoth, groupRows, QString::fromLatin1(QTest::currentDataTag()) + QStringLiteral(" plain"));
    auto db = m_fixture.connect(engine);
    const TForcedWriteError fault(*db, QStringLiteral("CABLE"), event, QStringLiteral("NEW.CABLE_NAME = '%1'").arg(cable));
    const QStringList outcome = import(*db, unBoth, groupRows, QString::fromLatin1(QTest::currentDataTag()));
    const QString status = outcome.at(row - 2);
    QVERIFY2(status.startsWith(QStringLiteral("row %1: Error: ").arg(row)) && status.contains(QLatin1String("forced failure")), qPrintable(status));
    // Without the fault's row, its error and the cable it wrote, the rest is what the plain import gave.
    QStringList rest = outcome;
    rest.removeAt(row - 2);
    expected.removeAt(row - 2);
    rest.removeIf([&](const QString &aLine) { return aLine.startsWith(QStringLiteral("error %1=").arg(row)) || aLine.startsWith(QLatin1String("counts:")); });
    const QString written = QStringLiteral("cable %1|").arg(cable);
    const qsizetype before = expected.size();
    expected.removeIf([&](const QString &aLine) { return aLine.startsWith(QLatin1String("counts:")) || (event == u"INSERT" && aLine.startsWith(written)); });
    QCOMPARE(before - expected.size(), event == u"INSERT" ? 2 : 1);
    if (event == u"UPDATE") { // the cable keeps its stored values
        const qsizetype at = expected.indexOf(QRegularExpression(QStringLiteral("cable %1\\|.*").arg(cable)));
        QVERIFY(at >= 0);
        expected[at] = rest.at(rest.indexOf(QRegularExpression(QStringLiteral("cable %1\\|.*").arg(cable))));
        QVERIFY(expected.at(at).contains(QLatin1String("|10|")) || expected.at(at).contains(QLatin1String("|10.0|")));
    }
    QCOMPARE(rest, expected);
}

static TTestRegistration<TestImportWriteOutcomes> registration;
#include "tst_importwriteoutcomes.moc"
