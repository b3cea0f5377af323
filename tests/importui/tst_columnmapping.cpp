// Guards the column mapping as the mapping view and the importer see it: each column goes to the
// first free field it matches in the view's order (mandatory first, then those that may change),
// a field keeps the first matching column, mapping a used column or a mapped field does nothing,
// unmapping frees the column, and the mandatory check follows the import mode; in the view a
// free column drags onto a field and a mapped field back, and a read-only view drags nothing.
#include "ColumnMapping.h"
#include "MapColumnsDlg.h"
#include "MapTree.h"
#include "TestClassRegistry.h"

#include <QtTest>

namespace {
// Four fields in catalogue order, one for each case the tests tell apart: REMARK has no option,
// DESCRIPTION carries foProtect, NODE_NO foManNew and NCO_DESCRIPTION foManUpd. The mapping sorts
// them anew by mode, so an index into this list is not an index into the mapping: REMARK is 0 here
// but 1 in insert mode.
TImportFieldList Fields()
{
    TImportFieldList fields;
    fields.push_back(TImportField::CreateFrom(QStringLiteral("REMARK"), QStringLiteral("Remark"), TImportDataType::Text, 0, 0, 0));
    fields.push_back(TImportField::CreateFrom(QStringLiteral("DESCRIPTION"), QStringLiteral("Description"), TImportDataType::Text, 0, 0, foProtect));
    fields.push_back(TImportField::CreateFrom(QStringLiteral("NODE_NO"), QStringLiteral("Node name"), TImportDataType::Text, 0, 0, foManNew));
    fields.push_back(TImportField::CreateFrom(QStringLiteral("NCO_DESCRIPTION"), QStringLiteral("Node name 2"), TImportDataType::Text, 0, 0, foManUpd));
    return fields;
}

// Flattens the mapping to texts such as "REMARK=1", in the mapping's own order, so that one
// comparison checks the sorting and the assigned sheet columns together. A value of -1 means the
// field has no column.
QStringList Mapped(const TColumnMapping &aMapping)
{
    QStringList mapped;
    for (int f = 0; f < aMapping.Fields().size(); ++f)
        mapped << aMapping.Fields().at(f)->dbColumnName + u'=' + QString::number(aMapping.Fields().at(f)->SheetCol);
    return mapped;
}
} // namespace

// Every test builds its own field list and declares it before the mapping or view that works on
// it. The mapping hands out pointers to fields and records the result in their SheetCol and
// IncludeInTemplate, so the list has to live as long as its user.
class TestColumnMapping : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void automaticMapping_data();
    void automaticMapping();
    void mapAndUnmap();
    void mandatoryByMode_data();
    void mandatoryByMode();
    void viewDrops_data();
    void viewDrops();
};

void TestColumnMapping::viewDrops_data()
{
    QTest::addColumn<bool>("readOnly");
    QTest::newRow("editable") << false;
    QTest::newRow("read-only") << true;
}

void TestColumnMapping::viewDrops()
{
    QFETCH(bool, readOnly);
    TImportFieldList fields = Fields();
    TMapColumns view;
    view.FieldsList = &fields;
    // Each pair is a header and its sheet column, counted from 1, whereas the drag and drop calls
    // below take tree rows counted from 0. Header A is therefore sheet column 1 but row 0.
    view.ColHeaders = {{QStringLiteral("A"), 1}, {QStringLiteral("Remark"), 2}};
    view.ImportMode = unNew;
    // The list, headers and mode are set first because Init does the automatic mapping from them.
    view.Init(readOnly, false, false);
    // In insert mode the rows are Node name, Remark, Node name 2, Description, so index 1 is
    // Remark.
    QCOMPARE(view.Mapping().MappedColumnName(1), QStringLiteral("Remark")); // mapped automatically either way
    QCOMPARE(view.vtCol->DragAllowed(0), !readOnly);
    QVERIFY(!view.vtCol->DragAllowed(1)); // used
    QCOMPARE(view.vtField->DragAllowed(1), !readOnly);
    QVERIFY(!view.vtField->DragAllowed(0)); // unmapped
    // The drop is called directly in both cases: a read-only view has to ignore the drop itself,
    // not just refuse to start the drag.
    view.DropColumnOnField(0, 0);
    QCOMPARE(view.vtField->topLevelItem(0)->text(1), readOnly ? QString() : QStringLiteral("A"));
    if (readOnly)
        return;
    view.DropColumnOnField(0, 2); // the column is used now
    QCOMPARE(view.vtField->topLevelItem(2)->text(1), QString());
    // Row 1 is Remark, mapped by Init. Dropping it back empties its text and selects the column it
    // gave up, row 1 of the column tree.
    view.DropFieldOnColumns(1);
    QCOMPARE(view.vtField->topLevelItem(1)->text(1), QString());
    QVERIFY(view.vtCol->topLevelItem(1)->isSelected());
    // Looks at the caller's list instead of the tree, which proves that the view writes through to
    // the same field objects.
    QCOMPARE(fields.at(0)->SheetCol, -1); // Remark, first in the catalogue order
}

void TestColumnMapping::automaticMapping_data()
{
    QTest::addColumn<QStringList>("headers");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("mapped"); // in the view's order
    // With nothing matched, only the order shows: Node name is mandatory for inserts, Remark and
    // Node name 2 follow in catalogue order, and the protected Description comes last.
    QTest::newRow("insert order, nothing matched") << QStringList{"X"} << int(unNew)
                                                   << QStringList{"NODE_NO=-1", "REMARK=-1", "NCO_DESCRIPTION=-1", "DESCRIPTION=-1"};
    // Both headers match Remark without regard to case. Sheet column 1 wins and column 2 stays
    // free.
    QTest::newRow("two headers for one field") << QStringList{"remark", "REMARK"} << int(unNew)
                                               << QStringList{"NODE_NO=-1", "REMARK=1", "NCO_DESCRIPTION=-1", "DESCRIPTION=-1"};
    // Node_name matches the caption "Node name", so an underscore counts as a blank. Description
    // is matched too: protection moves a field to the end but does not keep it from being mapped.
    QTest::newRow("update order") << QStringList{"Node_name", "description"} << int(unUpdate)
                                  << QStringList{"NCO_DESCRIPTION=-1", "REMARK=-1", "NODE_NO=1", "DESCRIPTION=2"};
    // The whole header is compared, not its beginning: "node name 2" goes to NCO_DESCRIPTION and
    // leaves NODE_NO free for the second header.
    QTest::newRow("both modes") << QStringList{"node name 2", "node name"} << int(unBoth)
                                << QStringList{"NODE_NO=2", "NCO_DESCRIPTION=1", "REMARK=-1", "DESCRIPTION=-1"};
}

void TestColumnMapping::automaticMapping()
{
    QFETCH(QStringList, headers);
    QFETCH(int, mode);
    QFETCH(QStringList, mapped);
    TImportFieldList fields = Fields();
    QList<QPair<QString, int>> columns;
    for (int i = 0; i < headers.size(); ++i)
        columns.append({headers.at(i), i + 1});
    TColumnMapping mapping;
    mapping.Init(columns, fields, TImportMode(mode));
    QCOMPARE(Mapped(mapping), mapped);
    for (const TImportField *field : mapping.Fields())
        QCOMPARE(field->IncludeInTemplate, field->SheetCol > 0);
}

void TestColumnMapping::mapAndUnmap()
{
    TImportFieldList fields = Fields();
    TColumnMapping mapping;
    // Neither A nor B matches a field, so the test starts with nothing mapped.
    mapping.Init({{QStringLiteral("A"), 1}, {QStringLiteral("B"), 2}}, fields, unNew);
    QVERIFY(!mapping.CheckMandatoryFields());
    // Map takes the column index, then the field index, both from 0. Field 0 is Node name, the
    // only field mandatory for inserts, which is why the mandatory check passes from here on.
    QVERIFY(mapping.Map(0, 0));
    QVERIFY(!mapping.Map(0, 1)); // the column is used
    QVERIFY(!mapping.Map(1, 0)); // the field has a column
    QVERIFY(mapping.CheckMandatoryFields());
    QCOMPARE(mapping.MappedColumnName(0), QStringLiteral("A"));
    QVERIFY(mapping.Map(1, 3));
    int freed = -1;
    // The second argument receives the index of the freed column. It can be left out, as the
    // repeated call below does, and that call returns false because the field no longer has a
    // column.
    QVERIFY(mapping.Unmap(0, freed));
    QCOMPARE(freed, 0);
    QVERIFY(!mapping.Columns().at(0).Used);
    QVERIFY(!mapping.Unmap(0));
    // Column B is still mapped to Description at this point, so there is something left to clear.
    mapping.UnmapAll();
    for (const TImportField *field : mapping.Fields())
        QVERIFY(field->SheetCol == -1 && !field->IncludeInTemplate);
    // With the flags false, true the suffix marks the field mandatory for updates. With true,
    // false it marks Remark, which may change, and leaves the protected Description plain.
    QCOMPARE(mapping.FieldText(1, false, true), QStringLiteral("Remark"));
    QCOMPARE(mapping.FieldText(2, false, true), QStringLiteral("Node name 2 (upd)"));
    QCOMPARE(mapping.FieldText(1, true, false), QStringLiteral("Remark (upd)"));
    QCOMPARE(mapping.FieldText(3, true, false), QStringLiteral("Description"));
}

void TestColumnMapping::mandatoryByMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("mappedHeader");
    QTest::addColumn<bool>("complete");
    QTest::newRow("insert ignores update-mandatory") << int(unNew) << "Node name" << true;
    QTest::newRow("update ignores insert-mandatory") << int(unUpdate) << "Node name 2" << true;
    QTest::newRow("update misses its own") << int(unUpdate) << "Node name" << false;
    // Node name satisfies the insert half only; Node name 2 is still without a column, so the
    // check fails.
    QTest::newRow("both need both") << int(unBoth) << "Node name" << false;
}

void TestColumnMapping::mandatoryByMode()
{
    QFETCH(int, mode);
    QFETCH(QString, mappedHeader);
    QFETCH(bool, complete);
    TImportFieldList fields = Fields();
    TColumnMapping mapping;
    mapping.Init({{mappedHeader, 1}}, fields, TImportMode(mode));
    QCOMPARE(mapping.CheckMandatoryFields(), complete);
}

// Constructing this object registers the class; main names no test class itself.
static TTestRegistration<TestColumnMapping> registration;
#include "tst_columnmapping.moc"
