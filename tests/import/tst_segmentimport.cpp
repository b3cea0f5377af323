// Guards the Cableway/Segment import on both engines as one table: consecutive rows with the same
// nodes and offsets (within 0.001) share a cableway, a node connection stored the other way round
// swaps the offsets, a generated name that is taken gets "-0", a fill factor of 0 takes the
// cableway type's default and 1.5 fails the row with nothing left of it, a conflicting cableway is
// omitted in insert mode or replaced whole, and a replacement whose row fails keeps the old one;
// a write pass stopped through the progress hook keeps everything as it was.
#include "DataImporter.h"
#include "DbObj.h"
#include "ProjectFixture.h"
#include "StoppingProgress.h"
#include "TestRegistry.h"
#include "XlsxWriter.h"

#include <QTemporaryDir>

namespace {
struct TSegmentRow
{
    QString from, to;
    double fromDX = 0, toDX = 0, fill = 0.5;
    QString name = QStringLiteral("S");
};
using TSegmentRows = QList<TSegmentRow>;

QString WriteSegmentSheet(const QString &aFile, const TSegmentRows &aRows)
{
    TWorkbook book;
    TWorksheet &sheet = book.addSheet(QStringLiteral("Data Sheet"));
    const QStringList headers{QStringLiteral("From node"), QStringLiteral("To node"), QStringLiteral("Offset From X [m]"),
                              QStringLiteral("Offset To X [m]"), QStringLiteral("Cableway type"), QStringLiteral("Fill factor"),
                              QStringLiteral("Segment name"), QStringLiteral("Segregation code"), QStringLiteral("Reference installation method")};
    for (int c = 0; c < headers.size(); ++c)
        sheet.setCell(1, c + 1, TCell::string(headers.at(c)));
    for (int r = 0; r < aRows.size(); ++r) {
        const TSegmentRow &row = aRows.at(r);
        const QList<TCell> cells{TCell::string(row.from), TCell::string(row.to), TCell::numeric(row.fromDX), TCell::numeric(row.toDX),
                                 TCell::string(QStringLiteral("T1")), TCell::numeric(row.fill), TCell::string(row.name),
                                 TCell::string(QStringLiteral("LV")), TCell::string(QStringLiteral("Area"))};
        for (int c = 0; c < cells.size(); ++c)
            sheet.setCell(r + 2, c + 1, cells.at(c));
    }
    TXlsxWriter::Save(book, aFile);
    return aFile;
}
} // namespace

Q_DECLARE_METATYPE(TSegmentRows)

class TestSegmentImport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void edgeCases_data();
    void edgeCases();

private:
    TProjectFixture m_fixture;
    QTemporaryDir m_folder;
};

void TestSegmentImport::edgeCases_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<int>("mode");
    QTest::addColumn<TSegmentRows>("rows");
    QTest::addColumn<int>("cableways"); // afterwards; the fixture has one (D-E)
    QTest::addColumn<int>("segments");
    QTest::addColumn<QStringList>("statuses");
    QTest::addColumn<QString>("holds"); // a count that must be 1 afterwards
    QTest::addColumn<int>("stopAfter");  // rows of the write pass; 0: it runs to its end
    const QString ins = QStringLiteral("Inserted");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        const auto row = [&](const char *aName) { return qPrintable(engine + QLatin1Char(' ') + QLatin1String(aName)); };
        QTest::newRow(row("three equal rows share a cableway")) << engine << int(unNew)
            << TSegmentRows{{"A", "B"}, {"A", "B"}, {"A", "B"}} << 2 << 4 << QStringList{ins, ins, ins} << "SELECT 1" << 0;
        QTest::newRow(row("other offsets between start new cableways")) << engine << int(unNew)
            << TSegmentRows{{"A", "B"}, {"A", "B", 1}, {"A", "B"}} << 4 << 4 << QStringList{ins, ins, ins} << "SELECT 1" << 0;
        QTest::newRow(row("0.0005 apart share")) << engine << int(unNew)
            << TSegmentRows{{"A", "B"}, {"A", "B", 0.0005}} << 2 << 3 << QStringList{ins, ins} << "SELECT 1" << 0;
        QTest::newRow(row("0.002 apart do not")) << engine << int(unNew)
            << TSegmentRows{{"A", "B"}, {"A", "B", 0.002}} << 3 << 3 << QStringList{ins, ins} << "SELECT 1" << 0;
        QTest::newRow(row("reverse connection swaps offsets")) << engine << int(unNew)
            << TSegmentRows{{"A", "C", 1, 2}} << 2 << 2 << QStringList{ins}
            << "SELECT COUNT(*) FROM CABLEWAY WHERE CWY_FROM_DX = 2 AND CWY_TO_DX = 1" << 0;
        QTest::newRow(row("taken name gets -0")) << engine << int(unNew)
            << TSegmentRows{{"A", "B"}} << 2 << 2 << QStringList{ins} << "SELECT COUNT(*) FROM NODE_CONNECTION WHERE NCO_NAME = 'A-B-0'" << 0;
        QTest::newRow(row("fill 0 takes the type's default")) << engine << int(unNew)
            << TSegmentRows{{"A", "B", 0, 0, 0, "F0"}} << 2 << 2 << QStringList{ins}
            << "SELECT COUNT(*) FROM SEGMENT WHERE SEGMENT_NAME = 'F0' AND MAX_FILL_FACTOR > 0.39 AND MAX_FILL_FACTOR < 0.41" << 0;
        QTest::newRow(row("fill 1.5 fails and leaves nothing")) << engine << int(unNew)
            << TSegmentRows{{"A", "B", 0, 0, 1.5}} << 1 << 1 << QStringList{"Error: Max fill factor outside range."}
            << "SELECT COUNT(*) + 1 FROM NODE_CONNECTION WHERE NCO_NAME LIKE 'A-B-%'" << 0;
        QTest::newRow(row("conflict omitted when inserting")) << engine << int(unNew)
            << TSegmentRows{{"D", "E"}} << 1 << 1 << QStringList{"Omitted"} << "SELECT COUNT(*) FROM SEGMENT WHERE SEGMENT_NAME = 'OLD'" << 0;
        QTest::newRow(row("conflict replaced")) << engine << int(unBoth)
            << TSegmentRows{{"D", "E", 0, 0, 0.5, "NEW"}} << 1 << 1 << QStringList{"Inserted, overwritten record"}
            << "SELECT COUNT(*) FROM SEGMENT WHERE SEGMENT_NAME = 'NEW'" << 0;
        QTest::newRow(row("failed replacement keeps the old cableway")) << engine << int(unBoth)
            << TSegmentRows{{"D", "E"}, {"D", "E", 0, 0, 1.5}, {"A", "B"}} << 2 << 2
            << QStringList{"Error: Could not overwrite", "Error: Max fill factor outside range.", ins}
            << "SELECT COUNT(*) FROM SEGMENT WHERE SEGMENT_NAME = 'OLD'" << 0;
        QTest::newRow(row("stopped replacement keeps the old cableway")) << engine << int(unBoth)
            << TSegmentRows{{"D", "E", 0, 0, 0.5, "NEW"}, {"A", "B"}} << 1 << 1
            << QStringList{"Not written: the import was stopped", ""} << "SELECT COUNT(*) FROM SEGMENT WHERE SEGMENT_NAME = 'OLD'" << 1;
    }
}

void TestSegmentImport::edgeCases()
{
    QFETCH(QString, engine);
    QFETCH(int, mode);
    QFETCH(TSegmentRows, rows);
    auto db = m_fixture.connect(engine);
    RunFixture(*db, QStringLiteral("INSERT INTO SEGREGATION (SEGREGATION_CODE, DESCRIPTION) VALUES ('LV', 'low')"));
    RunFixture(*db, QStringLiteral("INSERT INTO CABLEWAY_TYPE (CWT_NAME, CWT_SHAPE_SEQ_NO, CWT_WIDTH, CWT_DEF_FILL_FACTOR, CWT_DEF_WEIGHT_FACTOR, "
                                   "CWT_INSERTED_DATE, CWT_INSERTED_BY, CWT_UPDATED_DATE, CWT_UPDATED_BY) VALUES ('T1', 1, 300, 0.4, 0.6, %1, 'T', %1, 'T')"));
    QHash<QString, int> nodes;
    for (const char *name : {"A", "B", "C", "D", "E"})
        nodes.insert(QLatin1String(name), InsertFixture(*db, QStringLiteral("INSERT INTO NODE (NODE_NO, x, y, z) VALUES (:N, 0, 0, 0)"),
                                                        QStringLiteral("NODE_SEQ_NO"), {QLatin1String(name)}));
    const auto connect = [&](const char *aFrom, const char *aTo, const char *aName) {
        return InsertFixture(*db, QStringLiteral("INSERT INTO NODE_CONNECTION (NCO_FROM_NODE_SEQ_NO, NCO_TO_NODE_SEQ_NO, NCO_NAME, NCO_INSERTED_DATE, "
                                                 "NCO_INSERTED_BY, NCO_UPDATED_DATE, NCO_UPDATED_BY) VALUES (%2, %3, :N, %1, 'T', %1, 'T')")
                                      .arg(QStringLiteral("%1"), QString::number(nodes.value(QLatin1String(aFrom))), QString::number(nodes.value(QLatin1String(aTo)))),
                             QStringLiteral("NCO_SEQ_NO"), {QLatin1String(aName)});
    };
    connect("C", "A", "X1");
    connect("B", "C", "A-B");
    const int de = connect("D", "E", "DE");
    const int cableway = InsertFixture(*db, QStringLiteral("INSERT INTO CABLEWAY (CWY_NCO_SEQ_NO, CWY_CWT_SEQ_NO, CWY_LENGTH, CWY_INSERTED_DATE, CWY_INSERTED_BY, "
                                                           "CWY_UPDATED_DATE, CWY_UPDATED_BY) SELECT %2, CWT_SEQ_NO, 1, %1, 'T', %1, 'T' FROM CABLEWAY_TYPE")
                                                .arg(QStringLiteral("%1"), QString::number(de)),
                                       QStringLiteral("CWY_SEQ_NO"));
    RunFixture(*db, QStringLiteral("INSERT INTO SEGMENT (CWY_SEQ_NO, SEGMENT_NAME, SEGREGATION_CODE, INSTALLATION_REFERENCE_METHOD, CABLEWAY_FILL_PCT, "
                                   "MAX_FILL_FACTOR) VALUES (%1, 'OLD', 'LV', 0, 50, 0.5)").arg(cableway));

    const QString file = WriteSegmentSheet(m_folder.filePath(QStringLiteral("%1.xlsx").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))), rows);
    TDataImporter importer(*db);
    importer.LoadWorkbook(file);
    importer.SetTableAndKeyField(itSegment);
    importer.MapColumnsFromHeaders(false);
    importer.ImportMode = TImportMode(mode);
    const int before = CountRows(*db, QStringLiteral("SEGMENT")) + CountRows(*db, QStringLiteral("CABLEWAY")) + CountRows(*db, QStringLiteral("NODE_CONNECTION"));
    importer.ImportNew();
    QCOMPARE(CountRows(*db, QStringLiteral("SEGMENT")) + CountRows(*db, QStringLiteral("CABLEWAY")) + CountRows(*db, QStringLiteral("NODE_CONNECTION")), before);
    QFETCH(int, stopAfter);
    TStoppingProgress progress(stopAfter);
    importer.SetProgress(&progress);
    importer.Iteration = 1;
    importer.ImportNew();
    QCOMPARE(importer.ImportSuccessful, stopAfter == 0);
    QCOMPARE(progress.finishes, progress.starts);
    QStringList statuses;
    for (int row = 2; row < rows.size() + 2; ++row)
        statuses << importer.Feedback().text(row, 10);
    QTEST(statuses, "statuses");
    QTEST(CountRows(*db, QStringLiteral("CABLEWAY")), "cableways");
    QTEST(CountRows(*db, QStringLiteral("SEGMENT")), "segments");
    QFETCH(QString, holds);
    QCOMPARE(TQvxSQLQuery::GetInt(db->SDACCon(), holds), 1);
}

static TTestRegistration<TestSegmentImport> registration;
#include "tst_segmentimport.moc"
