// Guards the field catalogue: the fields that generated sheets and the importer share (header
// texts, flags, formats, lookups) for a sample of every kind, the ID field only where asked for,
// and lookup lists filled from the project's code tables on both engines.
#include "DataImporterCatalogue.h"
#include "DbObj.h"
#include "ProjectFixture.h"
#include "TestRegistry.h"

namespace {
// Without a connection the lists that come from code tables stay empty, while fixed ones such as
// no/yes are still filled; the tests of names, flags and formats therefore need no database.
TImportFieldList FieldsOf(TImportTable aTable, bool aInclSeqNo, TDbObj *aDb = nullptr)
{
    TImportFieldList fields;
    TDataImporterCatalogue::AddFieldsToList(aTable, aDb, fields, aInclSeqNo);
    return fields;
}

// The pointer belongs to the list, so the list has to be kept in a variable for as long as the
// field is used. Columns are compared with case, which is why the node coordinate must be asked
// for as "x". Returns null when no field has the column.
const TImportField *FindField(const TImportFieldList &aFields, const QString &aColumn)
{
    for (const auto &field : aFields)
        if (field->dbColumnName == aColumn)
            return field.get();
    return nullptr;
}
} // namespace

class TestImportCatalogue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void names();
    void fields_data();
    void fields();
    void idFieldOnlyWhenAsked_data();
    void idFieldOnlyWhenAsked();
    void optionsSetFlags();
    void lookUpsFromCodeTables_data() { AddEngineRows(); }
    void lookUpsFromCodeTables();

private:
    TProjectFixture m_fixture;
};

void TestImportCatalogue::names()
{
    QCOMPARE(ImportModeName(unUpdate), QStringLiteral("Update"));
    QCOMPARE(ImportModeName(unNew), QStringLiteral("Insert"));
    QCOMPARE(ImportModeName(unBoth), QStringLiteral("Insert & Update"));
    QCOMPARE(ImportTableName(itNone), QStringLiteral("None"));
    QCOMPARE(ImportTableName(itSegment), QStringLiteral("Cableway/Segment"));
    QCOMPARE(ImportTableFromName(QStringLiteral("Cableway/Segment")), itSegment);
    // An unknown name gives the same result as "None", so a caller cannot tell the two apart by
    // the returned value.
    QCOMPARE(ImportTableFromName(QStringLiteral("cable")), itNone); // case counts
    QCOMPARE(ImportTableFromName(QStringLiteral("None")), itNone);
    // The round trip fails if two tables share a name or one has none, since the name would then
    // lead back to another table. The cast needs the enum values to run from 0 without gaps.
    for (int i = 0; i < ImportTableCount; ++i)
        QCOMPARE(ImportTableFromName(ImportTableName(TImportTable(i))), TImportTable(i));
    QString table, key;
    TDataImporterCatalogue::SetTableAndKeyField(itCablewayType, table, key);
    QCOMPARE(table + QLatin1Char('.') + key, QStringLiteral("CABLEWAY_TYPE.CWT_SEQ_NO"));
    // The same two strings still hold CABLEWAY_TYPE and CWT_SEQ_NO from the call before, so this
    // also shows that a table without a single key clears them instead of leaving old values
    // behind.
    TDataImporterCatalogue::SetTableAndKeyField(itTerminal, table, key);
    QVERIFY(table.isEmpty() && key.isEmpty());
}

void TestImportCatalogue::fields_data()
{
    QTest::addColumn<int>("table");
    QTest::addColumn<int>("count"); // with the ID field
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("display");
    QTest::addColumn<int>("type");
    // fields() builds the text in exactly this order of letters, so "Nnu#P" matches and "nNu#P"
    // would not. P is the one letter that stands for a false flag, CanBeModified.
    QTest::addColumn<QString>("flags"); // N null, n mandatory new, u mandatory update, # number, P protected
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("firstLookUp");
    QTest::addColumn<int>("lookUpCount");
    // The numbers of the data types as int(field->DataType) gives them; they have to follow the
    // enum if its values change.
    const int T = 1, I = 3, F = 6;
    QTest::newRow("segregation code") << int(itSegregation) << 4 << "SEGREGATION_CODE" << "Segregation code" << T << "nu" << 0 << 0 << "" << 0;
    QTest::newRow("location code is its column") << int(itLocation) << 4 << "LOCATION_CODE" << "LOCATION_CODE" << T << "nu" << 6000 << 0 << "" << 0;
    QTest::newRow("system description") << int(itSystem) << 3 << "DESCRIPTION" << "Description" << T << "N" << 6000 << 0 << "" << 0;
    // Mandatory for a new record but not for an update, hence "n" without "u"; the segregation
    // code above has both.
    QTest::newRow("cross section mandatory new only") << int(itCableSpec) << 20 << "CROSS_SEC_SIZE" << "Wire cross section [mm²]" << F << "n" << 0 << 0 << "" << 0;
    // The first entry of this list depends on the table: cable specs and cables offer "All",
    // segments "Undefined", with six entries in each case. The flags differ as well, since the
    // method is mandatory for a segment but not for the other two.
    QTest::newRow("spec method offers All") << int(itCableSpec) << 20 << "INSTALLATION_REFERENCE_METHOD" << "Default reference installation method" << I << "#" << 0 << 0 << "All" << 6;
    QTest::newRow("screen no/yes") << int(itCableSpec) << 20 << "IND_SCR" << "Individual Screen" << I << "N#" << 0 << 0 << "no" << 2;
    QTest::newRow("spec weight 3 decimals") << int(itCableSpec) << 20 << "WEIGHT" << "Weight [kg/m]" << F << "N" << 0 << 3 << "" << 0;
    QTest::newRow("resistance unicode") << int(itCableSpec) << 20 << "RESISTANCE_80" << "Resistance [Ω/km]" << F << "N" << 0 << 0 << "" << 0;
    // The list is empty here only because fields() passes no connection; lookUpsFromCodeTables()
    // reads the same field with one and finds the stored spec.
    QTest::newRow("type spec by code") << int(itCableType) << 10 << "CABLE_SPEC_SEQ_NO" << "Cable spec" << I << "n#" << 0 << 0 << "" << 0;
    QTest::newRow("cableway shape") << int(itCablewayType) << 14 << "CWT_SHAPE_SEQ_NO" << "Shape" << I << "Nn#" << 0 << 0 << "Undefined" << 6;
    QTest::newRow("node x lower case") << int(itNode) << 7 << "x" << "X [m]" << F << "N" << 0 << 2 << "" << 0;
    QTest::newRow("equipment remark") << int(itEquipment) << 9 << "REMARK" << "Remark" << T << "N" << 6000 << 0 << "" << 0;
    QTest::newRow("segment from node") << int(itSegment) << 20 << "FROM_NODE_SEQ_NO" << "From node" << I << "Nnu#P" << 0 << 0 << "" << 0;
    QTest::newRow("segment node connection") << int(itSegment) << 20 << "NCO_SEQ_NO" << "Node connection name" << I << "P" << 4000 << 0 << "" << 0;
    QTest::newRow("segment method Undefined") << int(itSegment) << 20 << "INSTALLATION_REFERENCE_METHOD" << "Reference installation method" << I << "nu#" << 0 << 0 << "Undefined" << 6;
    QTest::newRow("segment name optional") << int(itSegment) << 20 << "SEGMENT_NAME" << "Segment name" << T << "" << 4000 << 0 << "" << 0;
    // This column has a code table behind it and is text, so its value is the code itself and the
    // "#" of the key columns is missing.
    QTest::newRow("cable segregation protected") << int(itCable) << 32 << "SEGREGATION_CODE" << "Segregation code" << T << "NnP" << 0 << 0 << "" << 0;
    QTest::newRow("cable method offers All") << int(itCable) << 32 << "INSTALLATION_REFERENCE_METHOD" << "Reference installation method" << I << "#" << 0 << 0 << "All" << 6;
    QTest::newRow("cable max vd 1 decimal") << int(itCable) << 32 << "MAX_VD" << "Max. voltage drop [%]" << F << "N" << 0 << 1 << "" << 0;
    QTest::newRow("cable power factor") << int(itCable) << 32 << "POWER_FACTOR" << "Power factor (cosφ)" << F << "N" << 0 << 3 << "" << 0;
    QTest::newRow("terminal row by name") << int(itTerminal) << 6 << "TERM_ROW_SEQ_NO" << "Termrow" << I << "nu#" << 6000 << 0 << "" << 0;
    QTest::newRow("cablewire to point") << int(itCablewire) << 11 << "TO_CONNPOINT" << "To connection point" << T << "Nnu" << 0 << 0 << "" << 0;
}

void TestImportCatalogue::fields()
{
    QFETCH(int, table);
    QFETCH(int, count);
    QFETCH(QString, column);
    // The ID field is included, so the counts in the data are one higher than those of a list made
    // without it: 32 for cables here, 31 in lookUpsFromCodeTables().
    const TImportFieldList list = FieldsOf(TImportTable(table), true);
    QCOMPARE(int(list.size()), count);
    const TImportField *field = FindField(list, column);
    // Has to come before the comparisons, which use the pointer; a misspelled column ends the test
    // here instead of crashing it.
    QVERIFY(field);
    // QTEST compares with the data column of the given name, which is why the expected values are
    // not fetched above.
    QTEST(field->DisplayName, "display");
    QTEST(int(field->DataType), "type");
    QString flags;
    if (field->CanBeNull) flags += QLatin1Char('N');
    if (field->MandatoryNew) flags += QLatin1Char('n');
    if (field->MandatoryUpd) flags += QLatin1Char('u');
    if (field->SavedAsNumber) flags += QLatin1Char('#');
    if (!field->CanBeModified) flags += QLatin1Char('P');
    QTEST(flags, "flags");
    QTEST(field->Width, "width");
    QTEST(field->Decimals, "decimals");
    QTEST(field->LookUpValues.isEmpty() ? QString() : field->LookUpValues.first().text, "firstLookUp");
    QTEST(int(field->LookUpValues.size()), "lookUpCount");
    // Lists saved as numbers start at 0 when the first text is "no" and at -1 when it is "All" or
    // "Undefined". So "no" is a real value of the column, while the other two stand for no
    // particular choice.
    if (!field->LookUpValues.isEmpty() && field->SavedAsNumber)
        QCOMPARE(field->LookUpValues.first().value, field->lookUpTexts().first() == QLatin1String("no") ? 0 : -1);
    QVERIFY(!field->IsPrimaryKey);
    QVERIFY(!field->IncludeInTemplate);
    // -1 means that no sheet column is mapped yet; a fresh catalogue list says nothing about a
    // sheet.
    QCOMPARE(field->SheetCol, -1);
}

void TestImportCatalogue::idFieldOnlyWhenAsked_data()
{
    QTest::addColumn<int>("table");
    for (int i = 0; i < ImportTableCount; ++i)
        QTest::newRow(qPrintable(ImportTableName(TImportTable(i)))) << i;
}

void TestImportCatalogue::idFieldOnlyWhenAsked()
{
    QFETCH(int, table);
    const TImportFieldList with = FieldsOf(TImportTable(table), true);
    const TImportFieldList without = FieldsOf(TImportTable(table), false);
    // Also proves that the list with the ID field is not empty, which the calls of front() below
    // rely on.
    QCOMPARE(without.size() + 1, with.size());
    QCOMPARE(with.front()->DisplayName, QStringLiteral("ID (for internal use)"));
    // The ID is mandatory and protected at once: both kinds of import need the column, but its
    // value is not one to be changed.
    QVERIFY(with.front()->IsPrimaryKey && !with.front()->CanBeModified);
    QVERIFY(with.front()->MandatoryNew && with.front()->MandatoryUpd);
    for (std::size_t i = 1; i < with.size(); ++i)
        QVERIFY(!with[i]->IsPrimaryKey);
    for (const auto &field : without) {
        QVERIFY(!field->IsPrimaryKey);
        QVERIFY(field->DisplayName != QLatin1String("ID (for internal use)"));
    }
}

void TestImportCatalogue::optionsSetFlags()
{
    // No display name is given, so the column name in lower case takes its place. The two numbers
    // are the decimals and then the width; the second field below passes 2 and 0 and gets two
    // decimals.
    const auto plain = TImportField::CreateFrom(QStringLiteral("TAG_CATEGORY"), QString(), TImportDataType::Text, 0, 1000, foMandatory);
    QCOMPARE(plain->DisplayName, QStringLiteral("tag_category"));
    QVERIFY(plain->MandatoryNew && plain->MandatoryUpd && plain->CanBeModified && !plain->CanBeNull);
    // Options are bits joined with "|". foManNew sets one of the two mandatory flags that
    // foMandatory sets together, and foProtect clears CanBeModified.
    const auto newOnly = TImportField::CreateFrom(QStringLiteral("A"), QStringLiteral("a"), TImportDataType::Float, 2, 0, foManNew | foProtect);
    QVERIFY(newOnly->MandatoryNew && !newOnly->MandatoryUpd && !newOnly->CanBeModified);
    QCOMPARE(newOnly->Decimals, 2);
}

void TestImportCatalogue::lookUpsFromCodeTables()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    // Empty code tables leave empty lists, the fields stay.
    TImportFieldList empty = FieldsOf(itCable, false, db.get());
    // The field itself must still be found, as the pointer is used unchecked; only its list is
    // empty.
    QVERIFY(FindField(empty, QStringLiteral("PROJECT_CODE"))->LookUpValues.isEmpty());
    QCOMPARE(int(empty.size()), 31);

    // ROOM-2 goes in before ROOM-1 on purpose: the list expected below is in order of code, so one
    // in order of insertion would fail.
    RunFixture(*db, QStringLiteral("INSERT INTO LOCATION (LOCATION_CODE, DESCRIPTION) VALUES (:A, 'x')"), {QStringLiteral("ROOM-2")});
    RunFixture(*db, QStringLiteral("INSERT INTO LOCATION (LOCATION_CODE, DESCRIPTION) VALUES (:A, 'x')"), {QStringLiteral("ROOM-1")});
    const int spec = InsertFixture(*db, QStringLiteral("INSERT INTO CABLE_SPEC (CABLE_SPEC_CODE) VALUES (:A)"), QStringLiteral("CABLE_SPEC_SEQ_NO"), {QStringLiteral("3x2.5")});
    const TImportFieldList nodes = FieldsOf(itNode, true, db.get());
    QCOMPARE(FindField(nodes, QStringLiteral("LOCATION_CODE"))->lookUpTexts(), QStringList({QStringLiteral("ROOM-1"), QStringLiteral("ROOM-2")}));
    const TImportFieldList types = FieldsOf(itCableType, true, db.get());
    const TImportField *specField = FindField(types, QStringLiteral("CABLE_SPEC_SEQ_NO"));
    QCOMPARE(specField->LookUpValues.size(), 1);
    // The entry shows the code but carries the key of the record, which is what the number column
    // CABLE_SPEC_SEQ_NO stores.
    QCOMPARE(specField->LookUpValues.first().value, spec);
    // The code was stored as "3x2.5", so a lookup has to find it whatever the case of the typed
    // text.
    QVERIFY(specField->findLookUp(QStringLiteral("3X2.5")));
}

static TTestRegistration<TestImportCatalogue> registration;
#include "tst_importcatalogue.moc"
