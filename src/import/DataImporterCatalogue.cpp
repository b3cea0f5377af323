/*
 * Holds the field tables of the twelve import types as constant data and turns one of them into a
 * list of field objects. A type number picks an entry in kTypes, the entry's span leads to its
 * rows, and AddFieldsToList makes a TImportField of each wanted row, with the pick list LookUpList
 * finds for it. Fixed pick lists need no database; the others are asked from the code tables at
 * that moment. Nothing is kept here between calls.
 */
#include "DataImporterCatalogue.h"

#include "CableWayType.h"
#include "DbCableSpecTable.h"
#include "DbCableTypeTable.h"
#include "DbCableWireColorTable.h"
#include "DbContractorTable.h"
#include "DbDisciplineTable.h"
#include "DbFuncSystemTable.h"
#include "DbLocationTable.h"
#include "DbObj.h"
#include "DbProjectTable.h"
#include "DbSegregationTable.h"
#include "DbTypesRoutines.h"

#include <span>

namespace {
// Names the source of a field's pick list. The values are used only in switches, so their order is
// free, but a new one needs a case in LookUpList or DatabaseList; without it the field silently
// gets an empty list.
enum class TLookUp {
    None, MethodFilter, Method, Shape, NoYes, Segregations, Locations, Projects, Contractors,
    Systems, Disciplines, CableTypes, WireColors, CableSpecs, CablewayTypes
};

constexpr auto T = TImportDataType::Text;
constexpr auto I = TImportDataType::Integer;
constexpr auto F = TImportDataType::Float;

// One column of a type. The tables below fill it by position, so a new member belongs at the end
// and needs a default, or the values behind it shift. A row that stops early has width 0, decimals
// 0 and no pick list; to give decimals the width must be written too, as in the 0, 3 of WEIGHT.
struct TFieldRow
{
    // Read with fromLatin1, so it must stay plain ASCII. The display text is read as UTF-8
    // instead, because headers hold signs such as ² and Ω.
    const char *column;
    const char *display; // nullptr: the column name in lower case
    TImportDataType type;
    TImportFieldOptionsSet options;
    int width = 0;
    int decimals = 0;
    TLookUp lookUp = TLookUp::None;
};

// The span takes its length from the array it points at, so a row can be added without changing a
// count. The arrays live as long as the program, which keeps the spans valid.
struct TTypeDef
{
    const char *table;
    const char *key;
    std::span<const TFieldRow> fields; // the ID field first
};

// Carried by the first row of each table below. That row must stay first, because AddFieldsToList
// leaves it out by starting at index 1.
constexpr TImportFieldOptionsSet kId = foMandatory | foProtect;

const TFieldRow kSegregation[] = {
    {"SEGREGATION_SEQ_NO", "ID (for internal use)", I, kId},
    {"SEGREGATION_CODE", "Segregation code", T, foMandatory},
    {"DESCRIPTION", "Description", T, 0},
    {"SORT_ORDER", "Sort order", I, 0},
};
const TFieldRow kLocation[] = {
    {"LOCATION_SEQ_NO", "ID (for internal use)", I, kId},
    {"LOCATION_CODE", "LOCATION_CODE", T, foMandatory, 6000},
    {"DESCRIPTION", "Description", T, foNull, 6000},
    {"POSITION", "POSITION", T, foNull},
};
const TFieldRow kSystem[] = {
    {"FUNC_SYSTEM_SEQ_NO", "ID (for internal use)", I, kId},
    {"SYSTEM_NO", "System code", T, foMandatory, 6000},
    {"DESCRIPTION", "Description", T, foNull, 6000},
};
// The method and the two screen columns are stored as numbers but offer names to pick from.
// CROSS_SEC_SIZE has no pick list here; LoadLookUps reads the cross sections when that column is
// mapped.
const TFieldRow kCableSpec[] = {
    {"CABLE_SPEC_SEQ_NO", "ID (for internal use)", I, kId},
    {"CABLE_SPEC_CODE", "Cable spec", T, foMandatory},
    {"NBR_GROUPS", "Number of groups", I, foManNew},
    {"CROSS_SEC_SIZE", "Wire cross section [mm²]", F, foManNew},
    {"CURRENT_RATING", "Current Rating [A]", F, foManNew},
    {"MAX_TEMP", "Max. temp [˚C]", F, foManNew},
    {"INSTALLATION_REFERENCE_METHOD", "Default reference installation method", I, foNum, 0, 0, TLookUp::MethodFilter},
    {"DESCRIPTION", "Description", T, foNull, 6000},
    {"NBR_WIRES", "Wires pr. group", I, foNull},
    {"COMMEN_SCR", "Common Screen", I, foNull | foNum, 0, 0, TLookUp::NoYes},
    {"IND_SCR", "Individual Screen", I, foNull | foNum, 0, 0, TLookUp::NoYes},
    {"BLOCK_WIDTH", "Block Width [mm]", F, foNull},
    {"BLOCK_DEPTH", "Block Depth [mm]", F, foNull},
    {"O_DIAM", "Overall dia. [mm]", F, foNull},
    {"U_DIAM", "Underbraid dia. [mm]", F, foNull},
    {"WEIGHT", "Weight [kg/m]", F, foNull, 0, 3},
    {"RESISTANCE_80", "Resistance [Ω/km]", F, foNull},
    {"SPACING", "Spacing [mm]", F, 0},
    {"REACTANCE", "Reactance [Ω/km]", F, foNull},
    {"TEMP_CO", "Temp. coefficient (α)", F, foNull},
};
// CABLE_SPEC_SEQ_NO holds the key of a spec while its list shows spec codes, so that list must
// carry real keys and not only texts.
const TFieldRow kCableType[] = {
    {"CABLE_TYPE_SEQ_NO", "ID (for internal use)", I, kId},
    {"CABLE_TYPE", "Cable type", T, foMandatory, 4000},
    {"CABLE_SPEC_SEQ_NO", "Cable spec", I, foManNew | foNum, 0, 0, TLookUp::CableSpecs},
    {"DESCRIPTION", "Description", T, foNull, 6000},
    {"SUPPLIER", "Supplier", T, foNull},
    {"SUPP_TYPE_NO", "Supplier type no", T, foNull},
    {"ARTICLE_NUMBER", "Article", T, foNull},
    {"SHEATH_COLOR", "Sheath color", T, foNull},
    {"MAX_DRUM_LENGTH", "Max. cable drum length [m]", F, 0},
    {"DRUM_LENGTH_MARGIN_PCT", "Drum spare length %", F, 0},
};
const TFieldRow kCablewayType[] = {
    {"CWT_SEQ_NO", "ID (for internal use)", I, kId},
    {"CWT_NAME", "Cableway type", T, foMandatory, 4000},
    {"CWT_SHAPE_SEQ_NO", "Shape", I, foNull | foManNew | foNum, 0, 0, TLookUp::Shape},
    {"CWT_DESCRIPTION", "Description", T, foNull, 6000},
    {"CWT_WIDTH", "Width [mm]", F, foNull},
    {"CWT_DEPTH", "Depth [mm]", F, foNull},
    {"CWT_DIAMETER", "Diameter [mm]", F, foNull},
    {"CWT_FRAME_WIDTH", "Frame width [mm]", F, foNull},
    {"CWT_FRAME_DEPTH", "Frame depth [mm]", F, foNull},
    {"CWT_FRAME_COUNT", "Frame count", F, foNull},
    {"CWT_NORMAL_SPAN", "Normal span [m]", F, foNull, 0, 3},
    {"CWT_NORMAL_LOAD", "Normal load [kg/m]", F, foNull, 0, 3},
    {"CWT_DEF_FILL_FACTOR", "Def. fill factor", F, foNull | foManNew, 0, 3},
    {"CWT_DEF_WEIGHT_FACTOR", "Def. weight factor", F, foNull | foManNew, 0, 3},
};
const TFieldRow kNode[] = {
    {"NODE_SEQ_NO", "ID (for internal use)", I, kId},
    {"NODE_NO", "Node name", T, foMandatory, 4000},
    {"DESCRIPTION", "Description", T, foNull, 6000},
    {"LOCATION_CODE", "Location code", T, foNull, 0, 0, TLookUp::Locations},
    {"x", "X [m]", F, foNull, 0, 2},
    {"y", "Y [m]", F, foNull, 0, 2},
    {"z", "Z [m]", F, foNull, 0, 2},
};
// The five coded columns are text and hold the code itself, so their pick lists need no keys. With
// a database, filling this type asks for five code tables.
const TFieldRow kEquipment[] = {
    {"TAG_SEQ_NO", "ID (for internal use)", I, kId},
    {"TAG_NO", "Tag name", T, foMandatory, 4000},
    {"DESCRIPTION", "Description", T, foNull, 6000},
    {"LOCATION_CODE", "Location code", T, foNull, 0, 0, TLookUp::Locations},
    {"PROJECT_CODE", "Project code", T, foNull, 0, 0, TLookUp::Projects},
    {"CONTRACTOR_CODE", "Contractor code", T, foNull, 0, 0, TLookUp::Contractors},
    {"SYSTEM_NO", "System no", T, foNull, 0, 0, TLookUp::Systems},
    {"DISCIPLINE_CODE", "Discipline code", T, foNull, 0, 0, TLookUp::Disciplines},
    {"REMARK", "Remark", T, foNull, 6000},
};
// Shared by the six offsets, three for each end of a segment, so that their flags stay the same.
constexpr TImportFieldOptionsSet kOffset = foNull | foMandatory | foProtect;
// The two node columns are flagged foNum but have no pick list; LoadLookUps maps node names to
// keys for them. The installation method draws on Method here, while cables and cable specs use
// MethodFilter for the same column name, so the two lists must not be exchanged.
const TFieldRow kSegment[] = {
    {"SEGMENT_SEQ_NO", "ID (for internal use)", I, kId},
    {"FROM_NODE_SEQ_NO", "From node", I, foNull | foMandatory | foNum | foProtect},
    {"TO_NODE_SEQ_NO", "To node", I, foNull | foMandatory | foNum | foProtect},
    {"NCO_SEQ_NO", "Node connection name", I, foProtect, 4000},
    {"NCO_DESCRIPTION", "Node connection description", T, foNull, 6000},
    {"CWY_LENGTH", "Length [m]", F, foNull | foProtect, 0, 2},
    {"CWY_FROM_DX", "Offset From X [m]", F, kOffset, 0, 2},
    {"CWY_FROM_DY", "Offset From Y [m]", F, kOffset, 0, 2},
    {"CWY_FROM_DZ", "Offset From Z [m]", F, kOffset, 0, 2},
    {"CWY_TO_DX", "Offset To X [m]", F, kOffset, 0, 2},
    {"CWY_TO_DY", "Offset To Y [m]", F, kOffset, 0, 2},
    {"CWY_TO_DZ", "Offset To Z [m]", F, kOffset, 0, 2},
    {"CWY_CWT_SEQ_NO", "Cableway type", I, foMandatory | foNum, 0, 0, TLookUp::CablewayTypes},
    {"CWY_MAX_WEIGHT_FACTOR", "Weight factor", F, foManNew, 0, 3},
    {"SEGMENT_NAME", "Segment name", T, 0, 4000},
    {"DESCRIPTION", "Segment description", T, foNull, 6000},
    {"CABLEWAY_FILL_PCT", "Cableway fill %", I, foManNew},
    {"SEGREGATION_CODE", "Segregation code", T, foNull | foManNew | foProtect, 0, 0, TLookUp::Segregations},
    {"INSTALLATION_REFERENCE_METHOD", "Reference installation method", I, foMandatory | foNum, 0, 0, TLookUp::Method},
    {"MAX_FILL_FACTOR", "Fill factor", F, foManNew, 0, 3},
};
// Cable type, segregation, project, contractor, system and discipline are held as code texts with
// a pick list each. The tag and node columns hold keys and have none; LoadLookUps reads the names
// of TAG or NODE when one of their columns is mapped.
const TFieldRow kCable[] = {
    {"CABLE_SEQ_NO", "ID (for internal use)", I, kId},
    {"CABLE_NAME", "Cable name", T, foMandatory, 4000},
    {"INSTALLATION_REFERENCE_METHOD", "Reference installation method", I, foNum, 0, 0, TLookUp::MethodFilter},
    {"SEGREGATION_CODE", "Segregation code", T, foNull | foManNew | foProtect, 0, 0, TLookUp::Segregations},
    {"CABLE_TYPE", "Cable type", T, foNull | foManNew, 4000, 0, TLookUp::CableTypes},
    {"FROM_TAG_SEQ_NO", "From tag", I, foNull | foNum},
    {"TO_TAG_SEQ_NO", "To tag", I, foNull | foNum},
    {"FROM_NODE_SEQ_NO", "From node", I, foNull | foNum},
    {"TO_NODE_SEQ_NO", "To node", I, foNull | foNum},
    {"FROM_GLAND_SEQ_NO", "From gland seq no", I, foNull},
    {"TO_GLAND_SEQ_NO", "To gland seq no", I, foNull},
    {"CONN_REMARK", "Connection remark", T, foNull, 6000},
    {"PHASES", "Phases", I, foNull},
    {"FROM_TARA_LEN", "From tara length [m]", F, 0, 0, 2},
    {"TO_TARA_LEN", "To tara length [m]", F, 0, 0, 2},
    {"MAX_LEN", "Max. cable length [m]", F, foNull, 0, 2},
    {"ESTIMATED_LEN", "Estimated length [m]", F, 0},
    {"INSTALLED_LEN", "Installed length [m]", F, 0, 0, 2},
    {"POWER_FACTOR", "Power factor (cosφ)", F, foNull, 0, 3},
    {"VOLTAGE", "Voltage [V]", F, foNull},
    {"CURRENT", "Current [A]", F, foNull},
    {"MAX_VD", "Max. voltage drop [%]", F, foNull, 0, 1},
    {"CURR_CORR_FACTOR", "Current correction factor", F, foNull, 0, 3},
    {"START_POWER_FACTOR", "Start power factor (cosφ)", F, foNull, 0, 3},
    {"START_CURRENT_FACTOR", "Start current factor", F, foNull, 0, 3},
    {"MAX_START_VD", "Max. start voltage drop [%]", F, foNull, 0, 1},
    {"DESCRIPTION", "Description", T, foNull, 6000},
    {"PROJECT_CODE", "Project code", T, foNull, 0, 0, TLookUp::Projects},
    {"CONTRACTOR_CODE", "Contractor code", T, foNull, 0, 0, TLookUp::Contractors},
    {"SYSTEM_NO", "System no", T, foNull, 0, 0, TLookUp::Systems},
    {"DISCIPLINE_CODE", "Discipline code", T, foNull, 0, 0, TLookUp::Disciplines},
    {"REMARK", "Remark", T, foNull, 6000},
};
const TFieldRow kTerminal[] = {
    {"TERM_SEQ_NO", "ID (for internal use)", I, kId},
    {"TAG_SEQ_NO", "Equipment", I, foMandatory | foNum, 6000},
    {"TERM_ROW_SEQ_NO", "Termrow", I, foMandatory | foNum, 6000},
    {"TERM_ROW_DESC", "Termrow description", T, 0, 6000},
    {"TERM_NO", "Terminal", T, foMandatory, 6000},
    {"TERM_NO_DESC", "Terminal description", T, 0, 6000},
};
// Apart from the ID every field is text: each end of the wire is named by equipment, termrow,
// terminal and connection point instead of by keys. Only the wire color has a pick list.
const TFieldRow kCablewire[] = {
    {"CABLE_WIRE_SEQ_NO", "ID (for internal use)", I, kId},
    {"CABLE_NAME", "Cable name", T, foMandatory, 6000},
    {"WIRE_COLOR", "Cable wire color", T, foMandatory, 6000, 0, TLookUp::WireColors},
    {"FROM_TAG", "From equipment", T, foMandatory},
    {"FROM_TERMROW", "From termrow", T, foMandatory},
    {"FROM_TERM_NO", "From terminal", T, foMandatory},
    {"FROM_CONNPOINT", "From connection point", T, foNull | foMandatory},
    {"TO_TAG", "To equipment", T, foMandatory},
    {"TO_TERMROW", "To termrow", T, foMandatory},
    {"TO_TERM_NO", "To terminal", T, foMandatory},
    {"TO_CONNPOINT", "To connection point", T, foNull | foMandatory},
};

// Indexed by the number of the TImportTable value, so the entries must stand in the order of that
// enum; two swapped entries would give one type the fields of the other without any error. An
// entry too many does not compile, but a missing one does and leaves the last type without fields.
const TTypeDef kTypes[ImportTableCount] = {
    {"SEGREGATION", "SEGREGATION_SEQ_NO", kSegregation},
    {"LOCATION", "LOCATION_SEQ_NO", kLocation},
    {"FUNC_SYSTEM", "FUNC_SYSTEM_SEQ_NO", kSystem},
    {"CABLE_SPEC", "CABLE_SPEC_SEQ_NO", kCableSpec},
    {"CABLE_TYPE", "CABLE_TYPE_SEQ_NO", kCableType},
    {"CABLEWAY_TYPE", "CWT_SEQ_NO", kCablewayType},
    {"NODE", "NODE_SEQ_NO", kNode},
    {"TAG", "TAG_SEQ_NO", kEquipment},
    {"SEGMENT", "SEGMENT_SEQ_NO", kSegment},
    {"CABLE", "CABLE_SEQ_NO", kCable},
    {"", "", kTerminal},
    {"", "", kCablewire},
};

// Texts of a fixed name table whose index is the stored value + 1.
QList<TLookUpItem> FixedList(const QStringList &aNames)
{
    QList<TLookUpItem> items;
    // The first name gets -1, the second 0 and the third 1. The order of the names is therefore
    // part of the stored data: a name inserted in the middle would change what the stored values
    // behind it stand for.
    for (int i = 0; i < aNames.size(); ++i)
        items.append({aNames.at(i), i - 1});
    return items;
}

// The code text is the value itself, so every item carries the number 0. Such a list suits text
// fields only; a field stored as a key needs items with real numbers.
QList<TLookUpItem> CodeList(const QStringList &aCodes)
{
    QList<TLookUpItem> items;
    for (const QString &code : aCodes)
        items.append({code, 0});
    return items;
}

// The gateway is named by the caller and the record type follows from the member pointer, so one
// function serves eight code tables. The codes keep the order LoadTable gives them, and duplicates
// are not removed.
template <class Gateway, class Rec>
QList<TLookUpItem> CodesOf(TDbObj &aDb, QString Rec::*aCode)
{
    QStringList codes;
    for (const auto &record : aDb.Table<Gateway>().LoadTable())
        codes << (*record).*aCode;
    return CodeList(codes);
}

// Reached only through the default branch of LookUpList, which has made sure that there is a
// database. The fixed kinds have no case here and would give an empty list.
QList<TLookUpItem> DatabaseList(TLookUp aKind, TDbObj &aDb)
{
    switch (aKind) {
    case TLookUp::Segregations: return CodesOf<TDbSegregationTable>(aDb, &TDbSegregation::SEGREGATION_CODE);
    case TLookUp::Locations: return CodesOf<TDbLocationTable>(aDb, &TDbLocation::LOCATION_CODE);
    case TLookUp::Projects: return CodesOf<TDbProjectTable>(aDb, &TDbProject::PROJECT_CODE);
    case TLookUp::Contractors: return CodesOf<TDbContractorTable>(aDb, &TDbContractor::CONTRACTOR_CODE);
    case TLookUp::Systems: return CodesOf<TDbFuncSystemTable>(aDb, &TDbFuncSystem::SYSTEM_NO);
    case TLookUp::Disciplines: return CodesOf<TDbDisciplineTable>(aDb, &TDbDiscipline::DISCIPLINE_CODE);
    case TLookUp::CableTypes: return CodesOf<TDbCableTypeTable>(aDb, &TDbCableType::CABLE_TYPE);
    case TLookUp::WireColors: return CodesOf<TDbCableWireColorTable>(aDb, &TDbCableWireColor::WIRE_COLOR);
    // The field using this list stores the key, so each code travels with its CABLE_SPEC_SEQ_NO.
    // With CodesOf every spec would carry 0.
    case TLookUp::CableSpecs: {
        QList<TLookUpItem> items;
        for (const auto &spec : aDb.Table<TDbCableSpecTable>().LoadTable())
            items.append({spec->CABLE_SPEC_CODE, spec->CABLE_SPEC_SEQ_NO});
        return items;
    }
    // Here too the key goes with the name, for CWY_CWT_SEQ_NO of a segment.
    case TLookUp::CablewayTypes: {
        QList<TLookUpItem> items;
        for (const auto &type : TCableWayTypeUtils::LoadAllCableWayTypes(aDb.SDACCon(), QString()))
            items.append({type->CWT_NAME, type->CWT_SEQ_NO});
        return items;
    }
    default: return {};
    }
}

// The fixed kinds are answered before aDb is looked at, so they are filled even when it is null.
// Only the default branch needs the database.
QList<TLookUpItem> LookUpList(TLookUp aKind, TDbObj *aDb)
{
    switch (aKind) {
    case TLookUp::None: return {};
    case TLookUp::MethodFilter: return FixedList(InstallationMethodFilterNames());
    case TLookUp::Method: return FixedList(InstallationMethodNames());
    case TLookUp::Shape: return FixedList(CablewayShapeNames());
    // These values start at 0, so the list cannot go through FixedList, which would make no -1 and
    // yes 0.
    case TLookUp::NoYes: return {{QStringLiteral("no"), 0}, {QStringLiteral("yes"), 1}};
    default: return aDb ? DatabaseList(aKind, *aDb) : QList<TLookUpItem>{};
    }
}

// The range check in front of kTypes: an index below 0 or from ImportTableCount on gives null,
// which both public methods test before they use the entry.
const TTypeDef *TypeDef(TImportTable aTable)
{
    const int index = int(aTable);
    return index >= 0 && index < ImportTableCount ? &kTypes[index] : nullptr;
}
} // namespace

// An unknown type leaves the list as it was. Fields already in the list stay in front, so a caller
// that wants the ID field of this type marked as primary key must pass an empty list.
void TDataImporterCatalogue::AddFieldsToList(TImportTable aTable, TDbObj *aDb, TImportFieldList &aFieldList, bool aInclSeqNo)
{
    const TTypeDef *def = TypeDef(aTable);
    if (!def)
        return;
    // Index 0 is the ID row. The location table has four rows, so it yields four fields with the
    // ID and three without.
    for (std::size_t i = aInclSeqNo ? 0 : 1; i < def->fields.size(); ++i) {
        const TFieldRow &row = def->fields[i];
        // CreateFrom takes decimals before width, the reverse of their order in TFieldRow. Both
        // are numbers, so an exchange would compile: WEIGHT with 0, 3 must arrive as decimals 3
        // and width 0.
        aFieldList.push_back(TImportField::CreateFrom(QString::fromLatin1(row.column),
                                                      row.display ? QString::fromUtf8(row.display) : QString(),
                                                      row.type, row.decimals, row.width, row.options,
                                                      LookUpList(row.lookUp, aDb)));
    }
    if (aInclSeqNo && !aFieldList.empty())
        aFieldList.front()->IsPrimaryKey = true;
}

// Both names are overwritten in every case, so an unknown type also clears those of an earlier
// call. Empty names alone do not tell an unknown type from Terminal or Cablewire.
void TDataImporterCatalogue::SetTableAndKeyField(TImportTable aTable, QString &aTableName, QString &aKeyFieldName)
{
    const TTypeDef *def = TypeDef(aTable);
    aTableName = def ? QString::fromLatin1(def->table) : QString();
    aKeyFieldName = def ? QString::fromLatin1(def->key) : QString();
}
