// Guards the round trip of generated update sheets on the demonstration project, on both engines:
// a sheet of every record of a table with every column, imported back unchanged, reads
// "No change" on every row and leaves every table as it was, value for value (codes keep their
// spelling, empty cells their NULL, numbers their double precision); and an update sheet lists
// only records its import can update.
#include "DataImporter.h"
#include "DataTemplateGenerator.h"
#include "DatabaseDump.h"
#include "ProjectFixture.h"
#include "TestRegistry.h"
#include "XlsxWriter.h"

#include <QTemporaryDir>

namespace {
// The update sheet of every record of aTable with every column.
QString UnchangedUpdateSheet(TDbObj &aDb, TImportTable aTable, const QString &aFile)
{
    TDataTemplateGenerator generator(aDb, unUpdate, aTable);
    for (const auto &field : generator.ListOfFields)
        field->IncludeInTemplate = true;
    TXlsxWriter::Save(generator.GenerateTemplate(), aFile);
    return aFile;
}

QStringList Marks(TDataImporter &aImporter)
{
    int col = 1;
    while (!aImporter.Feedback().text(1, col).isEmpty())
        ++col;
    QStringList marks;
    for (int row = 2; row < aImporter.DataRowCount() + 2; ++row)
        marks << aImporter.Feedback().text(row, col);
    return marks;
}
} // namespace

class TestImportRoundTrip : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void unchangedSheetChangesNothing_data();
    void unchangedSheetChangesNothing();

private:
    TProjectFixture m_fixture;
    QTemporaryDir m_folder;
};

void TestImportRoundTrip::unchangedSheetChangesNothing_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<int>("table");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
        for (int table = itSegregation; table <= itCable; ++table)
            QTest::newRow(qPrintable(engine + QLatin1Char(' ') + ImportTableName(TImportTable(table)))) << engine << table;
}

void TestImportRoundTrip::unchangedSheetChangesNothing()
{
    QFETCH(QString, engine);
    QFETCH(int, table);
    auto db = m_fixture.connect(engine, TdbCreator::DemoScript);
    const TImportTable type = TImportTable(table);
    const QString file = UnchangedUpdateSheet(*db, type, m_folder.filePath(QStringLiteral("%1-%2.xlsx").arg(engine).arg(table)));
    const QStringList before = DumpDatabase(*db);
    TDataImporter importer(*db);
    importer.LoadWorkbook(file);
    importer.SetTableAndKeyField(type);
    importer.MapColumnsFromHeaders(true);
    importer.ImportMode = unUpdate;
    importer.ImportUpdate();
    QVERIFY(importer.ImportSuccessful);
    const QStringList marks = Marks(importer);
    QVERIFY2(!marks.isEmpty(), "the demonstration project has no records of this table");
    QCOMPARE(marks, QStringList(marks.size(), QStringLiteral("No change")));
    QCOMPARE(importer.ImportErrorCount, 0);
    QCOMPARE(importer.ImportUpdateCount, 0);
    QCOMPARE(importer.RowCountTotal, marks.size());
    const QStringList after = DumpDatabase(*db);
    if (after != before)
        for (const QString &line : DumpDifference(before, after).mid(0, 40))
            qWarning("%s", qPrintable(line));
    QVERIFY2(after == before, "stored values changed");
}

static TTestRegistration<TestImportRoundTrip> registration;
#include "tst_importroundtrip.moc"
