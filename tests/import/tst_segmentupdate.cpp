// Guards the update sheets whose rows touch more than their own record, on both engines: a
// Cableway/Segment row updates its segment, its node connection's description and its cableway's
// weight factor and type; a segment that carries cables keeps its installation method, a method
// must suit the cableway's shape, and a deleted segment reads "Record not found". A routed cable
// keeps its end nodes, an unrouted one may change them.
#include "CableStatus.h"
#include "DataImporter.h"
#include "DataTemplateGenerator.h"
#include "DbObj.h"
#include "ProjectFixture.h"
#include "TestRegistry.h"
#include "XlsxWriter.h"

#include <QTemporaryDir>

namespace {
struct TCellEdit
{
    int row = 0; // sheet row
    QString header;
    QVariant value; // a number or a text
};

// The generated update sheet of every record with the fields of aColumns (none: all), with
// aEdits typed over it.
QString EditedUpdateSheet(TDbObj &aDb, TImportTable aTable, const QString &aFile, const QList<TCellEdit> &aEdits,
                          const QStringList &aColumns = {})
{
    TDataTemplateGenerator generator(aDb, unUpdate, aTable);
    for (const auto &field : generator.ListOfFields)
        field->IncludeInTemplate = field->IsPrimaryKey || aColumns.isEmpty() || aColumns.contains(field->dbColumnName);
    TWorkbook book = generator.GenerateTemplate();
    TWorksheet &sheet = book.sheet(1);
    for (const TCellEdit &edit : aEdits)
        for (int col = 1; col <= sheet.columnCount(); ++col)
            if (sheet.cell(1, col) && sheet.cell(1, col)->text == edit.header)
                sheet.setCell(edit.row, col, edit.value.typeId() == QMetaType::Double ? TCell::numeric(edit.value.toDouble())
                                                                                      : TCell::string(edit.value.toString()));
    TXlsxWriter::Save(book, aFile);
    return aFile;
}

QStringList Statuses(TDataImporter &aImporter, int aRows)
{
    int col = 1;
    while (!aImporter.Feedback().text(1, col).isEmpty())
        ++col;
    QStringList statuses;
    for (int row = 2; row < aRows + 2; ++row)
        statuses << aImporter.Feedback().text(row, col);
    return statuses;
}

// aActual with each status that an expected one ending in "*" begins replaced by that expected one.
QStringList MatchedStatuses(QStringList aActual, const QStringList &aExpected)
{
    for (int i = 0; i < aActual.size() && i < aExpected.size(); ++i)
        if (aExpected.at(i).endsWith(QLatin1Char('*')) && aActual.at(i).startsWith(aExpected.at(i).chopped(1)))
            aActual[i] = aExpected.at(i);
    return aActual;
}

QString FileFor(const QTemporaryDir &aFolder)
{
    return aFolder.filePath(QStringLiteral("%1.xlsx").arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'))));
}
} // namespace

Q_DECLARE_METATYPE(QList<TCellEdit>)

class TestSegmentUpdate : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void segmentSheet_data();
    void segmentSheet();
    void routedCableKeepsItsNodes_data();
    void routedCableKeepsItsNodes();

private:
    TProjectFixture m_fixture;
    QTemporaryDir m_folder;
};

void TestSegmentUpdate::segmentSheet_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QList<TCellEdit>>("edits"); // row 2 is S1, which a cable runs through; row 3 S2
    QTest::addColumn<bool>("deleteS2");
    QTest::addColumn<QStringList>("statuses");
    QTest::addColumn<QString>("holds"); // a count that must be 1 afterwards
    const QString up = QStringLiteral("Updated"), same = QStringLiteral("No change");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        const auto name = [&](const char *aName) { return qPrintable(engine + QLatin1Char(' ') + QLatin1String(aName)); };
        QTest::newRow(name("unchanged")) << engine << QList<TCellEdit>{} << false << QStringList{same, same}
            << "SELECT COUNT(*) - 1 FROM SEGMENT WHERE INSTALLATION_REFERENCE_METHOD = 1 AND MAX_FILL_FACTOR > 0.29 AND MAX_FILL_FACTOR < 0.31";
        QTest::newRow(name("segment name")) << engine << QList<TCellEdit>{{3, "Segment name", "S2B"}} << false << QStringList{same, up}
            << "SELECT COUNT(*) FROM SEGMENT WHERE SEGMENT_NAME = 'S2B'";
        QTest::newRow(name("node connection description")) << engine << QList<TCellEdit>{{2, "Node connection description", "nd"}, {3, "Node connection description", "nd"}} << false
            << QStringList{up, same} << "SELECT COUNT(*) FROM NODE_CONNECTION WHERE NCO_DESCRIPTION = 'nd'";
        QTest::newRow(name("weight factor")) << engine << QList<TCellEdit>{{3, "Weight factor", 0.25}} << false << QStringList{same, up}
            << "SELECT COUNT(*) FROM CABLEWAY WHERE CWY_MAX_WEIGHT_FACTOR > 0.24 AND CWY_MAX_WEIGHT_FACTOR < 0.26";
        QTest::newRow(name("cableway type")) << engine << QList<TCellEdit>{{3, "Cableway type", "T1"}} << false << QStringList{same, up}
            << "SELECT COUNT(*) FROM CABLEWAY c JOIN CABLEWAY_TYPE t ON t.CWT_SEQ_NO = c.CWY_CWT_SEQ_NO WHERE t.CWT_NAME = 'T1'";
        QTest::newRow(name("method of an unused segment")) << engine << QList<TCellEdit>{{3, "Reference installation method", "One layer triplex"}}
            << false << QStringList{same, up} << "SELECT COUNT(*) FROM SEGMENT WHERE INSTALLATION_REFERENCE_METHOD = 3";
        QTest::newRow(name("method of a used segment")) << engine << QList<TCellEdit>{{2, "Reference installation method", "One layer triplex"}}
            << false << QStringList{"Error: Cannot change Reference installation method on segment with cables.", same}
            << "SELECT COUNT(*) FROM SEGMENT WHERE SEGMENT_NAME = 'S1' AND INSTALLATION_REFERENCE_METHOD = 1";
        QTest::newRow(name("method unfit for the shape")) << engine << QList<TCellEdit>{{3, "Reference installation method", "Area"}} << false
            << QStringList{same, "Error: Reference installation method not compatible with shape of cableway type."}
            << "SELECT COUNT(*) FROM SEGMENT WHERE SEGMENT_NAME = 'S2' AND INSTALLATION_REFERENCE_METHOD = 1";
        // The database refuses the value: on PostgreSQL too the row fails alone and the other is written.
        QTest::newRow(name("fill factor the database refuses")) << engine << QList<TCellEdit>{{2, "Segment name", "S1B"}, {3, "Fill factor", 1.5}}
            << false << QStringList{up, "Error: *"} << "SELECT COUNT(*) FROM SEGMENT WHERE SEGMENT_NAME = 'S1B' AND MAX_FILL_FACTOR <= 1";
        QTest::newRow(name("deleted segment")) << engine << QList<TCellEdit>{{3, "Segment name", "S2B"}} << true
            << QStringList{same, "Error: Record not found"} << "SELECT COUNT(*) FROM SEGMENT";
    }
}

void TestSegmentUpdate::segmentSheet()
{
    QFETCH(QString, engine);
    QFETCH(QList<TCellEdit>, edits);
    auto db = m_fixture.connect(engine);
    RunFixture(*db, QStringLiteral("INSERT INTO SEGREGATION (SEGREGATION_CODE, DESCRIPTION) VALUES ('LV', 'low')"));
    for (const char *type : {"T1', 1", "T3', 3"})
        RunFixture(*db, QStringLiteral("INSERT INTO CABLEWAY_TYPE (CWT_NAME, CWT_SHAPE_SEQ_NO, CWT_WIDTH, CWT_DEF_FILL_FACTOR, CWT_DEF_WEIGHT_FACTOR, "
                                       "CWT_INSERTED_DATE, CWT_INSERTED_BY, CWT_UPDATED_DATE, CWT_UPDATED_BY) VALUES ('%2, 300, 0.4, 0.6, %1, 'T', %1, 'T')")
                                .arg(QStringLiteral("%1"), QLatin1String(type)));
    const int a = InsertFixture(*db, QStringLiteral("INSERT INTO NODE (NODE_NO, x, y, z) VALUES ('A', 0, 0, 0)"), QStringLiteral("NODE_SEQ_NO"));
    const int b = InsertFixture(*db, QStringLiteral("INSERT INTO NODE (NODE_NO, x, y, z) VALUES ('B', 10, 0, 0)"), QStringLiteral("NODE_SEQ_NO"));
    const int nc = InsertFixture(*db, QStringLiteral("INSERT INTO NODE_CONNECTION (NCO_FROM_NODE_SEQ_NO, NCO_TO_NODE_SEQ_NO, NCO_NAME, NCO_INSERTED_DATE, "
                                                     "NCO_INSERTED_BY, NCO_UPDATED_DATE, NCO_UPDATED_BY) VALUES (%2, %3, 'A-B', %1, 'T', %1, 'T')")
                                          .arg(QStringLiteral("%1"), QString::number(a), QString::number(b)),
                                 QStringLiteral("NCO_SEQ_NO"));
    const int cableway = InsertFixture(*db, QStringLiteral("INSERT INTO CABLEWAY (CWY_NCO_SEQ_NO, CWY_CWT_SEQ_NO, CWY_LENGTH, CWY_MAX_WEIGHT_FACTOR, CWY_INSERTED_DATE, "
                                                           "CWY_INSERTED_BY, CWY_UPDATED_DATE, CWY_UPDATED_BY) SELECT %2, CWT_SEQ_NO, 10, 0.5, %1, 'T', %1, 'T' "
                                                           "FROM CABLEWAY_TYPE WHERE CWT_NAME = 'T3'")
                                                .arg(QStringLiteral("%1"), QString::number(nc)),
                                       QStringLiteral("CWY_SEQ_NO"));
    int segments[2] = {};
    for (int i = 0; i < 2; ++i)
        segments[i] = InsertFixture(*db, QStringLiteral("INSERT INTO SEGMENT (CWY_SEQ_NO, SEGMENT_NAME, SEGREGATION_CODE, INSTALLATION_REFERENCE_METHOD, "
                                                        "CABLEWAY_FILL_PCT, MAX_FILL_FACTOR) VALUES (%1, :N, 'LV', 1, 50, 0.3)").arg(cableway),
                                    QStringLiteral("SEGMENT_SEQ_NO"), {QStringLiteral("S%1").arg(i + 1)});
    const int cable = InsertFixture(*db, QStringLiteral("INSERT INTO CABLE (CABLE_NAME, SEGREGATION_CODE) VALUES ('C1', 'LV')"), QStringLiteral("CABLE_SEQ_NO"));
    RunFixture(*db, QStringLiteral("INSERT INTO CABLE_ROUTE (TAG_SEQ_NO, SEGMENT_SEQ_NO, ORDER_NO) VALUES (%1, %2, 1)").arg(cable).arg(segments[0]));

    const QString file = EditedUpdateSheet(*db, itSegment, FileFor(m_folder), edits);
    QFETCH(bool, deleteS2);
    if (deleteS2)
        RunFixture(*db, QStringLiteral("DELETE FROM SEGMENT WHERE SEGMENT_SEQ_NO = %1").arg(segments[1]));
    TDataImporter importer(*db);
    importer.LoadWorkbook(file);
    importer.SetTableAndKeyField(itSegment);
    importer.MapColumnsFromHeaders(true);
    importer.ImportUpdate();
    QVERIFY(importer.ImportSuccessful);
    QFETCH(QStringList, statuses);
    QCOMPARE(MatchedStatuses(Statuses(importer, 2), statuses), statuses);
    QFETCH(QString, holds);
    QCOMPARE(TQvxSQLQuery::GetInt(db->SDACCon(), holds), 1);
    QCOMPARE(CountRows(*db, QStringLiteral("CABLEWAY")), 1);
    QCOMPARE(CountRows(*db, QStringLiteral("CABLE_ROUTE")), 1);
}

void TestSegmentUpdate::routedCableKeepsItsNodes_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<bool>("routed");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("node"); // typed over the cable's node; "" empties the cell
    QTest::addColumn<QString>("status");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        const auto name = [&](const char *aName) { return qPrintable(engine + QLatin1Char(' ') + QLatin1String(aName)); };
        QTest::newRow(name("routed, from node changed")) << engine << true << "From node" << "B" << "Error: Cannot change from node on routed cable.";
        QTest::newRow(name("routed, to node emptied")) << engine << true << "To node" << "" << "Error: Cannot change to node on routed cable.";
        QTest::newRow(name("routed, node typed in another case")) << engine << true << "From node" << "a" << "No change";
        QTest::newRow(name("not routed, from node changed")) << engine << false << "From node" << "B" << "Updated";
    }
}

void TestSegmentUpdate::routedCableKeepsItsNodes()
{
    QFETCH(QString, engine);
    QFETCH(bool, routed);
    QFETCH(QString, header);
    QFETCH(QString, node);
    auto db = m_fixture.connect(engine);
    const int a = InsertFixture(*db, QStringLiteral("INSERT INTO NODE (NODE_NO, x, y, z) VALUES ('A', 0, 0, 0)"), QStringLiteral("NODE_SEQ_NO"));
    const int b = InsertFixture(*db, QStringLiteral("INSERT INTO NODE (NODE_NO, x, y, z) VALUES ('B', 0, 0, 0)"), QStringLiteral("NODE_SEQ_NO"));
    RunFixture(*db, QStringLiteral("INSERT INTO CABLE (CABLE_NAME, FROM_NODE_SEQ_NO, TO_NODE_SEQ_NO, %1) VALUES ('C1', %2, %3, %4)")
                        .arg(StatusSignatureColumn(csROU)).arg(a).arg(b).arg(routed ? QStringLiteral("'TESTER'") : QStringLiteral("NULL")));
    const QString file = EditedUpdateSheet(*db, itCable, FileFor(m_folder), {{2, header, node}},
                                           {QStringLiteral("CABLE_NAME"), QStringLiteral("FROM_NODE_SEQ_NO"), QStringLiteral("TO_NODE_SEQ_NO")});
    TDataImporter importer(*db);
    importer.LoadWorkbook(file);
    importer.SetTableAndKeyField(itCable);
    importer.MapColumnsFromHeaders(true);
    importer.ImportUpdate();
    QFETCH(QString, status);
    QCOMPARE(Statuses(importer, 1), QStringList{status});
    const bool kept = status.startsWith(QLatin1String("Error")) || node == QLatin1String("a");
    QCOMPARE(CountRows(*db, QStringLiteral("CABLE"), QStringLiteral("FROM_NODE_SEQ_NO = %1 AND TO_NODE_SEQ_NO = %2").arg(a).arg(b)), kept ? 1 : 0);
}

static TTestRegistration<TestSegmentUpdate> registration;
#include "tst_segmentupdate.moc"
