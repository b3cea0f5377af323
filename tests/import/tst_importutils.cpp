// Guards the import utilities: which sheet headers find which field, the rounding of cross
// sections to the project's standard list, and a segment's values surviving the parameter carrier.
#include "DataImporter_Util.h"
#include "DbObj.h"
#include "ImportField.h"
#include "ProjectFixture.h"
#include "SegmentExtended.h"
#include "TestRegistry.h"

// Checks the static helpers of TDataImporter_Util, mostly without a database. The header and
// rounding tests are table driven: a _data slot fills the rows, and the slot of the same name
// fetches one row at a time and compares the result with its last column. Only
// crossSectionsFromProject opens a connection, through the shared fixture, because it needs a
// stored list. The segment test works on a parameter map alone.
class TestImportUtils : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void compareColHeader_data();
    void compareColHeader();
    void nearestCrossSection_data();
    void nearestCrossSection();
    void crossSectionsFromProject_data() { AddEngineRows(); }
    void crossSectionsFromProject();
    void segmentRoundTrip();

private:
    TProjectFixture m_fixture;
};

void TestImportUtils::compareColHeader_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("display");
    QTest::addColumn<bool>("matches");
    const QString cross = QStringLiteral("Wire cross section [mm²]");
    QTest::newRow("without unit") << "Wire cross section" << "CROSS_SEC_SIZE" << cross << true;
    QTest::newRow("underscores") << "wire_cross_section" << "CROSS_SEC_SIZE" << cross << true;
    // A header must give the whole display name; only the unit in brackets may be left out, so a
    // fragment finds nothing.
    QTest::newRow("part of it") << "cross section" << "CROSS_SEC_SIZE" << cross << false;
    QTest::newRow("with unit, other case") << "WIRE CROSS SECTION [MM²]" << "CROSS_SEC_SIZE" << cross << true;
    QTest::newRow("dots removed") << "Max temp" << "MAX_TEMP" << "Max. temp [˚C]" << true;
    QTest::newRow("column name") << "CABLE_SPEC_CODE" << "CABLE_SPEC_CODE" << "Cable spec" << true;
    QTest::newRow("column name in words") << "cable spec code" << "CABLE_SPEC_CODE" << "Cable spec" << true;
    QTest::newRow("column name mixed") << "Cable_Spec_Code" << "CABLE_SPEC_CODE" << "Cable spec" << true;
    // Blanks around a header are ignored but a doubled blank inside is not, so this fails while
    // the next row passes.
    QTest::newRow("two inner blanks") << "Cable  spec" << "CABLE_SPEC_CODE" << "Cable spec" << false;
    QTest::newRow("blanks around") << "  Cable spec " << "CABLE_SPEC_CODE" << "Cable spec" << true;
    // Needs case folding beyond ASCII: the capital phi has to equal the small one.
    QTest::newRow("unicode case") << "POWER FACTOR (COSΦ)" << "POWER_FACTOR" << "Power factor (cosφ)" << true;
    QTest::newRow("empty header") << "" << "REMARK" << "Remark" << false;
}

void TestImportUtils::compareColHeader()
{
    QFETCH(QString, header);
    QFETCH(QString, column);
    QFETCH(QString, display);
    // Only the column and display name vary between rows; the type and the three zeros are the
    // same for each.
    const auto field = TImportField::CreateFrom(column, display, TImportDataType::Text, 0, 0, 0);
    QTEST(TDataImporter_Util::CompareColHeader(header, *field), "matches");
}

void TestImportUtils::nearestCrossSection_data()
{
    QTest::addColumn<QStringList>("standard");
    QTest::addColumn<double>("given");
    QTest::addColumn<double>("expected");
    const QStringList list{QStringLiteral("1.5"), QStringLiteral("2.5"), QStringLiteral("4")};
    // 2.0 is 0.5 away from both 1.5 and 2.5, and the entry listed first wins.
    QTest::newRow("tie keeps earlier") << list << 2.0 << 1.5;
    // 3.3 is 0.7 below 4 but 0.8 above 2.5, so the value goes up.
    QTest::newRow("nearest above") << list << 3.3 << 4.0;
    QTest::newRow("far above") << list << 100.0 << 4.0;
    QTest::newRow("exact") << list << 2.5 << 2.5;
    // A decimal comma does not parse, so "1,5" counts as 0. That is 1 away from the given 1.0
    // while 6 is 5 away; read as 1.5, it would have given 1.5.
    QTest::newRow("comma line is 0") << QStringList{QStringLiteral("1,5"), QStringLiteral("6")} << 1.0 << 0.0;
    QTest::newRow("no list keeps value") << QStringList{} << 2.0 << 2.0;
}

void TestImportUtils::nearestCrossSection()
{
    QFETCH(QStringList, standard);
    QFETCH(double, given);
    QTEST(TDataImporter_Util::NearestStandardCrossSection(given, standard), "expected");
}

void TestImportUtils::crossSectionsFromProject()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    // With no list stored under 5, the value must come back unrounded.
    db->RawData_Delete(5);
    QCOMPARE(TDataImporter_Util::NearestStandardCrossSection(2.2, *db), 2.2);
    QCOMPARE(db->RawData_SaveStrList(5, {QStringLiteral("1.5"), QStringLiteral("2.5"), QStringLiteral("4")}), 0);
    // 2.2 is 0.3 from 2.5 and 0.7 from 1.5, so the list just saved is the one in use.
    QCOMPARE(TDataImporter_Util::NearestStandardCrossSection(2.2, *db), 2.5);
}

void TestImportUtils::segmentRoundTrip()
{
    TSegmentExtended segment;
    segment.SEGMENT_NAME = QStringLiteral("S'1");
    segment.CWY_Length = 12.5f;
    segment.FromDX = 0.1, segment.FromDY = -0.2, segment.FromDZ = 0.3;
    segment.ToDX = 1.1, segment.ToDY = -1.2, segment.ToDZ = 1.3;
    segment.MAX_FILL_FACTOR = 0.4f;
    segment.MAX_WEIGHT_FACTOR = 0.6f;
    segment.SEGREGATION_CODE = QStringLiteral("LV");
    segment.DESCRIPTION = QStringLiteral("Tray");
    segment.INSTALLATION_REFERENCE_METHOD = 3;
    segment.CABLEWAY_FILL_PCT = 40;
    segment.CWT_Seq_no = 7;
    segment.From_Node_Seq_No = 11;
    segment.To_Node_Seq_No = 12;
    segment.NCO_Description = QStringLiteral("Main run");
    QVariantMap params;
    TDataImporter_Util::SegmentToQuery(params, segment);
    // One entry for each of the 18 members set above; a new member in the carrier changes this
    // count.
    QCOMPARE(params.size(), 18);
    TSegmentExtended back;
    TDataImporter_Util::QueryToSegment(params, back);
    QVariantMap again;
    TDataImporter_Util::SegmentToQuery(again, back);
    // Comparing the maps covers all entries at once: a member that QueryToSegment fails to restore
    // shows up as a differing value.
    QCOMPARE(again, params);
    QCOMPARE(back.FromDY, -0.2);
    QCOMPARE(back.NCO_Description, QStringLiteral("Main run"));

    TSegmentExtended fromNothing;
    fromNothing.SEGMENT_NAME = QStringLiteral("old");
    // An empty map must reset members, not leave the old name standing.
    TDataImporter_Util::QueryToSegment({}, fromNothing);
    QVERIFY(fromNothing.SEGMENT_NAME.isEmpty());
    QCOMPARE(fromNothing.To_Node_Seq_No, 0);
}

static TTestRegistration<TestImportUtils> registration;
#include "tst_importutils.moc"
