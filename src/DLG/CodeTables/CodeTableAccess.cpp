#include "CodeTableAccess.h"

#include "Cable_Code.h"
#include "DbCableGlandTypeTable.h"
#include "DbCableSpecWireTable.h"
#include "DbCableTypeTable.h"
#include "DbCableWireColorTable.h"
#include "DbContractorTable.h"
#include "DbDisciplineTable.h"
#include "DbFuncSystemTable.h"
#include "DbLocationTable.h"
#include "DbProjectTable.h"
#include "DbSegregationTable.h"
#include "DbTagCategoryTable.h"

#include <QHash>

namespace {

// Moves a gateway's typed list into the shared list of records.
template <class Rec>
TObjList<TBaseDbObject> AsBase(TObjList<Rec> aList)
{
    TObjList<TBaseDbObject> list;
    for (auto &record : aList)
        list.push_back(std::move(record));
    return list;
}

QString Number(double aValue)
{
    return QString::number(aValue, 'g', 15);
}

QList<TLookUpColumn> CodeDescColumns(const QString &aCode, int aCodeWidth = 15)
{
    return {{aCode, aCodeWidth}, {QStringLiteral("Description"), 40}};
}

// A simple table (code, description and maybe more) whose gateway is Gateway with record Rec.
template <class Gateway, class Rec, QString Rec::*CodeField>
TCodeTableAccess SimpleTable(TLookUpDialogType aType, const QString &aCaption, const QString &aCodeTitle,
                             const QString &aCodeLabel)
{
    TCodeTableAccess access;
    access.Type = aType;
    access.Caption = aCaption;
    access.Columns = CodeDescColumns(aCodeTitle);
    access.CodeLabel = aCodeLabel;
    access.Load = [](const TCodeTableContext &aContext) { return AsBase(aContext.Db.Table<Gateway>().LoadTable()); };
    access.Fields = [](const TCodeTableContext &, const TBaseDbObject &aRecord) {
        const auto &record = static_cast<const Rec &>(aRecord);
        return QStringList{record.*CodeField, record.DESCRIPTION};
    };
    access.Code = [](const TBaseDbObject &aRecord) { return static_cast<const Rec &>(aRecord).*CodeField; };
    access.Values = [](const TBaseDbObject &aRecord) {
        const auto &record = static_cast<const Rec &>(aRecord);
        TCodeRowValues values;
        values.Code = record.*CodeField;
        values.Description = record.DESCRIPTION;
        return values;
    };
    access.Get = [](TDbObj &aDb, const QString &aCode) -> std::unique_ptr<TBaseDbObject> {
        return aDb.Table<Gateway>().Get(aCode);
    };
    access.Exists = [](TDbObj &aDb, const QString &aCode) { return aDb.Table<Gateway>().Exists(aCode); };
    access.Assign = [](TBaseDbObject &aTarget, const TBaseDbObject &aSource) {
        static_cast<Rec &>(aTarget) = static_cast<const Rec &>(aSource);
    };
    if constexpr (requires(const Gateway &aGateway, const QString &aText) { aGateway.Add(aText, aText); }) {
        access.Add = [](TDbObj &aDb, const TCodeRowValues &aValues) {
            return aDb.Table<Gateway>().Add(aValues.Code, aValues.Description);
        };
        access.Update = [](TDbObj &aDb, const TCodeRowValues &aValues) {
            return aDb.Table<Gateway>().Update(aValues.Code, aValues.Description);
        };
    }
    access.UsedIn = [](TDbObj &aDb, const QString &aCode) { return aDb.Table<Gateway>().UsedIn(aCode); };
    access.Delete = [](TDbObj &aDb, const QString &aCode) { return aDb.Table<Gateway>().Delete(aCode); };
    return access;
}

TCodeTableAccess LocationTable()
{
    auto access = SimpleTable<TDbLocationTable, TDbLocation, &TDbLocation::LOCATION_CODE>(
        ludt_location, QStringLiteral("Location code"), QStringLiteral("Code"), QStringLiteral("Location code"));
    access.Width = 450;
    access.Columns << TLookUpColumn{QStringLiteral("Position"), 20};
    access.Fields = [](const TCodeTableContext &, const TBaseDbObject &aRecord) {
        const auto &record = static_cast<const TDbLocation &>(aRecord);
        return QStringList{record.LOCATION_CODE, record.DESCRIPTION, record.POSITION};
    };
    access.Values = [](const TBaseDbObject &aRecord) {
        const auto &record = static_cast<const TDbLocation &>(aRecord);
        return TCodeRowValues{.Code = record.LOCATION_CODE, .Description = record.DESCRIPTION, .Position = record.POSITION};
    };
    access.Add = [](TDbObj &aDb, const TCodeRowValues &aValues) {
        return aDb.Table<TDbLocationTable>().Add(aValues.Code, aValues.Description, aValues.Position);
    };
    access.Update = [](TDbObj &aDb, const TCodeRowValues &aValues) {
        return aDb.Table<TDbLocationTable>().Update(aValues.Code, aValues.Description, aValues.Position);
    };
    return access;
}

TCodeTableAccess SegregationTable()
{
    auto access = SimpleTable<TDbSegregationTable, TDbSegregation, &TDbSegregation::SEGREGATION_CODE>(
        ludt_segregation, QStringLiteral("Segregation code"), QStringLiteral("Code"), QStringLiteral("Segregation code"));
    access.Columns << TLookUpColumn{QStringLiteral("Sort order"), 30};
    access.Fields = [](const TCodeTableContext &, const TBaseDbObject &aRecord) {
        const auto &record = static_cast<const TDbSegregation &>(aRecord);
        return QStringList{record.SEGREGATION_CODE, record.DESCRIPTION, QString::number(record.SORT_ORDER)};
    };
    access.Values = [](const TBaseDbObject &aRecord) {
        const auto &record = static_cast<const TDbSegregation &>(aRecord);
        return TCodeRowValues{.Code = record.SEGREGATION_CODE, .Description = record.DESCRIPTION,
                              .SortOrder = record.SORT_ORDER, .CcoSeqNo = record.CCO_SEQ_NO};
    };
    // The gateway's Get raises for a missing code; the editors ask for a record or none.
    access.Get = [](TDbObj &aDb, const QString &aCode) -> std::unique_ptr<TBaseDbObject> {
        if (!aDb.Table<TDbSegregationTable>().Exists(aCode))
            return nullptr;
        return aDb.Table<TDbSegregationTable>().Get(aCode);
    };
    access.Add = [](TDbObj &aDb, const TCodeRowValues &aValues) {
        return aDb.Table<TDbSegregationTable>().Add(aValues.Code, aValues.Description, -1, aValues.SortOrder);
    };
    access.Update = [](TDbObj &aDb, const TCodeRowValues &aValues) {
        return aDb.Table<TDbSegregationTable>().Update(aValues.Code, aValues.Description, aValues.CcoSeqNo,
                                                       aValues.SortOrder);
    };
    return access;
}

TCodeTableAccess CableTypeTable()
{
    auto access = SimpleTable<TDbCableTypeTable, TDbCableType, &TDbCableType::CABLE_TYPE>(
        ludt_cable_type, QStringLiteral("Cable type"), QStringLiteral("Type"), QStringLiteral("Type"));
    access.Width = 850;
    access.Columns = {{QStringLiteral("Type"), 45},         {QStringLiteral("Description"), 30},
                      {QStringLiteral("Sheath color"), 20}, {QStringLiteral("Supplier"), 20},
                      {QStringLiteral("Supplier type no"), 20}, {QStringLiteral("Article"), 20},
                      {QStringLiteral("Cable spec"), 30},
                      {QStringLiteral("Max. cable drum length [m]"), 30, true},
                      {QStringLiteral("Drum spare length %"), 30, true}};
    access.Fields = [](const TCodeTableContext &aContext, const TBaseDbObject &aRecord) {
        const auto &record = static_cast<const TDbCableType &>(aRecord);
        return QStringList{record.CABLE_TYPE, record.DESCRIPTION, record.SHEATH_COLOR, record.SUPPLIER,
                           record.SUPP_TYPE_NO, record.ARTICLE_NUMBER,
                           aContext.SpecCode ? aContext.SpecCode(record.CABLE_SPEC_SEQ_NO) : QString(),
                           Number(record.MAX_DRUM_LENGTH), Number(record.DRUM_LENGTH_MARGIN_PCT)};
    };
    access.Add = nullptr;    // the cable type editor writes cable types
    access.Update = nullptr;
    return access;
}

// Cable codes are listed, not edited or deleted here.
struct TCableCodeRecord : TBaseDbObject
{
    QString Code;
    QString Description;
};

TCodeTableAccess CableCodeTable()
{
    TCodeTableAccess access;
    access.Type = ludt_cable_code;
    access.Caption = QStringLiteral("Cable code");
    access.Columns = CodeDescColumns(QStringLiteral("Code"));
    access.TranslateTitles = false;
    access.Load = [](const TCodeTableContext &aContext) {
        TObjList<TBaseDbObject> list;
        const QStringList rows = TCable_Code_Utils::GetCable_CodesAsDataList(aContext.Db.SDACCon());
        for (int i = 1; i < rows.size(); ++i) {
            const QStringList fields = rows.at(i).split(QLatin1Char('#'));
            auto record = std::make_unique<TCableCodeRecord>();
            record->Code = fields.value(1);
            record->Description = fields.mid(2).join(QLatin1Char('#'));
            list.push_back(std::move(record));
        }
        return list;
    };
    access.Fields = [](const TCodeTableContext &, const TBaseDbObject &aRecord) {
        const auto &record = static_cast<const TCableCodeRecord &>(aRecord);
        return QStringList{record.Code, record.Description};
    };
    access.Code = [](const TBaseDbObject &aRecord) { return static_cast<const TCableCodeRecord &>(aRecord).Code; };
    return access;
}

TCodeTableAccess SpecWireTable()
{
    TCodeTableAccess access;
    access.Type = ludt_cable_spec_wire;
    access.Caption = QStringLiteral("Cable spec wire");
    access.Width = 450;
    access.Columns = {{QStringLiteral("Cable spec code"), 15}, {QStringLiteral("Group no"), 15},
                      {QStringLiteral("Wire no"), 15}, {QStringLiteral("Color"), 15}};
    access.Load = [](const TCodeTableContext &aContext) {
        return AsBase(aContext.Db.Table<TDbCableSpecWireTable>().LoadTable(aContext.ParentCode));
    };
    access.Fields = [](const TCodeTableContext &, const TBaseDbObject &aRecord) {
        const auto &record = static_cast<const TDbCableSpecWire &>(aRecord);
        return QStringList{record.CABLE_SPEC_CODE, record.WIRE_GROUP, record.WIRE_NO, record.WIRE_COLOR};
    };
    access.Code = [](const TBaseDbObject &aRecord) {
        return QString::number(static_cast<const TDbCableSpecWire &>(aRecord).CAB_SPEC_W_SEQ_NO);
    };
    access.UsedIn = [](TDbObj &, const QString &) { return QStringList(); };
    access.Delete = [](TDbObj &aDb, const QString &aCode) {
        return aDb.Table<TDbCableSpecWireTable>().Delete(aCode.toInt());
    };
    return access;
}

TCodeTableAccess NoRowsTable(TLookUpDialogType aType, const QString &aCaption, QList<TLookUpColumn> aColumns)
{
    TCodeTableAccess access;
    access.Type = aType;
    access.Caption = aCaption;
    access.Columns = std::move(aColumns);
    return access;
}

QHash<int, TCodeTableAccess> BuildTables()
{
    QHash<int, TCodeTableAccess> tables;
    auto add = [&](TCodeTableAccess aAccess) { tables.insert(aAccess.Type, std::move(aAccess)); };
    add(NoRowsTable(ludt_none, QString(), {{QStringLiteral("Code"), 10}, {QStringLiteral("Description"), 30}}));
    add(SimpleTable<TDbProjectTable, TDbProject, &TDbProject::PROJECT_CODE>(
        ludt_project, QStringLiteral("Project code"), QStringLiteral("Code"), QStringLiteral("Project code")));
    add(LocationTable());
    add(SimpleTable<TDbFuncSystemTable, TDbFuncSystem, &TDbFuncSystem::SYSTEM_NO>(
        ludt_funcsystem, QStringLiteral("System no"), QStringLiteral("Code"), QStringLiteral("System no")));
    add(SimpleTable<TDbDisciplineTable, TDbDiscipline, &TDbDiscipline::DISCIPLINE_CODE>(
        ludt_discipline, QStringLiteral("Discipline code"), QStringLiteral("Code"), QStringLiteral("Discipline code")));
    add(SimpleTable<TDbContractorTable, TDbContractor, &TDbContractor::CONTRACTOR_CODE>(
        ludt_contractor, QStringLiteral("Contractor code"), QStringLiteral("Code"), QStringLiteral("Contractor code")));
    add(CableTypeTable());
    add(CableCodeTable());
    auto colors = SimpleTable<TDbCableWireColorTable, TDbCableWireColor, &TDbCableWireColor::WIRE_COLOR>(
        ludt_cable_wire_color, QStringLiteral("Cable wire color"), QStringLiteral("Color code"),
        QStringLiteral("Cable wire color"));
    colors.Columns.first().WidthChars = 25;
    colors.CodeLength = 20;
    add(colors);
    add(NoRowsTable(ludt_cable_spec, QString(), {}));
    add(SpecWireTable());
    add(SimpleTable<TDbTagCategoryTable, TDbTagCategory, &TDbTagCategory::TAG_CATEGORY>(
        ludt_tag_cat, QStringLiteral("Tag category"), QStringLiteral("Category"), QStringLiteral("Tag category")));
    add(SimpleTable<TDbCableGlandTypeTable, TDbCableGlandType, &TDbCableGlandType::GLAND_TYPE>(
        ludt_gland_type, QStringLiteral("Gland type"), QStringLiteral("Type"), QStringLiteral("Gland type")));
    add(NoRowsTable(ludt_gland, QString(), {}));
    add(NoRowsTable(ludt_row_cat, QStringLiteral("Row catagory"), CodeDescColumns(QStringLiteral("Category"))));
    add(SegregationTable());
    add(NoRowsTable(ludt_message, QStringLiteral("Message"),
                    {{QStringLiteral("Text"), 0}, {QStringLiteral("Description"), 0}}));
    return tables;
}

} // namespace

const TCodeTableAccess &CodeTableAccess(TLookUpDialogType aType)
{
    static const QHash<int, TCodeTableAccess> tables = BuildTables();
    const auto found = tables.constFind(aType);
    if (found != tables.constEnd())
        return *found;
    return *tables.constFind(ludt_none);
}

bool IsRowEditorType(TLookUpDialogType aType)
{
    switch (aType) {
    case ludt_project: case ludt_location: case ludt_funcsystem: case ludt_discipline: case ludt_contractor:
    case ludt_cable_wire_color: case ludt_cable_spec_wire: case ludt_tag_cat: case ludt_gland_type:
    case ludt_segregation:
        return true;
    default:
        return false;
    }
}
