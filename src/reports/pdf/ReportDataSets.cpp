/*
 * Runs the fixed report queries and copies their rows into in-memory datasets that the caller then
 * owns. One column list drives both halves of the work: NewDataSet turns it into field definitions
 * and Fill reads the rows through it by alias, so a statement and its column list have to change
 * together. Run serves statements without parameters, while queries that bind values are set up by
 * the method itself and handed to Fill. The voltage-drop report builds its records by hand,
 * because some of its columns are calculated and not read. A separate function adjusts the number
 * format of that report's workbook.
 */
#include "ReportDataSets.h"

#include "DbUnit.h"
#include "GlobalUnit.h"
#include "MemDataSet.h"
#include "QvxSQLQuery.h"
#include "Workbook.h"

#include <QList>

namespace {
// How a column is read and stored. NumberText is read as a number but stored as a string, so its
// digits are settled here and not by whatever shows the dataset.
enum class TKind { Text, Int, Float, Bool, NumberText };

// A report column: the fixed alias of the statement, its title and its width in pixels.
struct TColumn
{
    const char *alias;
    const char *title;
    TKind kind;
    // Columns that name no width get 100 pixels, which NewDataSet turns into 14 characters.
    int widthPx = 100;
};

// The field type has to agree with the value ValueOf delivers for the same kind. Text and
// NumberText both fall to the default and become strings, so a new kind needs a case in both
// functions unless it is a string too.
QMetaType TypeOf(TKind aKind)
{
    switch (aKind) {
    case TKind::Int: return QMetaType::fromType<int>();
    case TKind::Float: return QMetaType::fromType<double>();
    case TKind::Bool: return QMetaType::fromType<bool>();
    default: return QMetaType::fromType<QString>();
    }
}

// Creates the empty dataset, its fields in the order of aColumns; records are later appended by
// position in that same order. Without a translator the std::function is empty and tests false, so
// the titles are used as written.
std::unique_ptr<TMemDataSet> NewDataSet(const QList<TColumn> &aColumns, const TReportTranslate &aTranslate = {})
{
    auto set = std::make_unique<TMemDataSet>();
    for (const TColumn &column : aColumns) {
        // Titles hold characters such as "²" and "Ω" and must be read as UTF-8; the aliases are
        // plain ASCII, for which Latin-1 is enough.
        const QString title = QString::fromUtf8(column.title);
        // Widths are given in pixels of the platform's grid font, about 7 to a character.
        set->addField({QString::fromLatin1(column.alias), aTranslate ? aTranslate(title) : title, TypeOf(column.kind),
                       std::max(1, column.widthPx / 7)});
    }
    return set;
}

// Up to 15 significant digits without trailing zeros: 2.50 becomes "2.5" and 300 becomes "300".
// Fifteen digits are few enough to hide binary rounding noise, so 0.1 stays "0.1".
QString NumberText(double aValue)
{
    return QString::number(aValue, 'g', 15);
}

// Reads one column of the current row; the query must stand on a row, not at its end.
QVariant ValueOf(const TQvxSQLQuery &aQuery, const TColumn &aColumn)
{
    const QString alias = QString::fromLatin1(aColumn.alias);
    // NULL is tested before any conversion, so that a missing number stays an empty cell and is
    // not mistaken for 0. A text column gets a null string and so keeps its string type; the other
    // kinds get an invalid variant.
    if (aQuery.isNull(alias))
        return aColumn.kind == TKind::Text ? QVariant(QString()) : QVariant();
    switch (aColumn.kind) {
    case TKind::Int: return aQuery.asInteger(alias);
    case TKind::Float: return aQuery.asFloat(alias);
    // Flags are stored as integers and only the value 1 counts as true; 0 and other numbers give
    // false.
    case TKind::Bool: return aQuery.asInteger(alias) == 1;
    case TKind::NumberText: return NumberText(aQuery.asFloat(alias));
    default: return aQuery.asString(alias);
    }
}

// Runs the prepared query and copies every row into a dataset of aColumns.
std::unique_ptr<TMemDataSet> Fill(TQvxSQLQuery &aQuery, const QList<TColumn> &aColumns,
                                  const TReportTranslate &aTranslate = {})
{
    auto set = NewDataSet(aColumns, aTranslate);
    // open() comes first and the end is tested before the first read, so a query without rows
    // returns a dataset that has its fields but no records.
    for (aQuery.open(); !aQuery.eof(); aQuery.next()) {
        QVariantList values;
        values.reserve(aColumns.size());
        // One value is added for every column, also for NULL, because a skipped value would shift
        // the rest of the record to the wrong fields.
        for (const TColumn &column : aColumns)
            values << ValueOf(aQuery, column);
        set->appendRecord(values);
    }
    return set;
}

// For statements that are complete as they stand: nothing is bound and the titles are not
// translated.
std::unique_ptr<TMemDataSet> Run(const QSqlDatabase &aCon, const QString &aSql, const QList<TColumn> &aColumns)
{
    TQvxSQLQuery query(aCon);
    query.setSql(aSql);
    return Fill(query, aColumns);
}

// A NULL in any term would make the whole sum NULL, so each length is replaced by 0 on its own:
// NULL + 0 + 40 + NULL gives 40. PHASES alone of the figures stays uncoalesced, which lets
// VoltageDrop tell a missing value from a number. The inner joins leave out cables without a type,
// a length row or a specification, and the sequence number fixes the order of cables with equal
// names.
const QString kVoltageDropSql = QStringLiteral(
    "SELECT C.CABLE_NAME, C.CABLE_TYPE, C.SEGREGATION_CODE, "
    "COALESCE(L.ESTIMATED_LENGTH, 0) + COALESCE(L.INSTALLED_LENGTH, 0) + COALESCE(L.PULLED_LENGTH, 0) "
    "+ COALESCE(L.ROUTED_LENGTH, 0) AS TOTAL_LENGTH, "
    "COALESCE(C.VOLTAGE, 0) AS VOLTAGE, C.PHASES, COALESCE(C.CURRENT, 0) AS FULL_CURRENT, "
    "COALESCE(C.POWER_FACTOR, 0) AS COS_PHI, COALESCE(C.START_CURRENT_FACTOR, 0) AS START_FACTOR, "
    "COALESCE(C.START_POWER_FACTOR, 0) AS COS_PHI_START, COALESCE(CS.RESISTANCE_80, 0) AS RESISTANCE, "
    "COALESCE(CS.REACTANCE, 0) AS REACTANCE, COALESCE(CS.TEMP_CO, 0) AS TEMP_CO "
    "FROM CABLE C JOIN CABLE_TYPE CT ON CT.CABLE_TYPE = C.CABLE_TYPE "
    "JOIN QVX_CABLE_LENGTH L ON L.CABLE_SEQ_NO = C.CABLE_SEQ_NO "
    "JOIN CABLE_SPEC CS ON CS.CABLE_SPEC_SEQ_NO = CT.CABLE_SPEC_SEQ_NO "
    "ORDER BY C.CABLE_NAME, C.CABLE_SEQ_NO");

// The aliases C1 to C22 are the link to the column list in CableWays, so a column added here needs
// an entry there. "WHERE 1 = 1" is always true and lets CableWays append each filter as a plain
// "AND ...", whether none, one or both are used. The ORDER BY is missing because it has to follow
// those filters.
const QString kCableWaysSql = QStringLiteral(
    "SELECT NCO.NCO_NAME AS C1, NCO.NCO_DESCRIPTION AS C2, FN.NODE_NO AS C3, TN.NODE_NO AS C4, "
    "US.SEGMENT_NAME AS C5, CWT.CWT_NAME AS C6, US.SEGREGATION_CODE AS C7, US.CABLE_COUNT AS C8, "
    "US.USED_AREA_WIDTH AS C9, US.IRM_NAME AS C10, US.MAX_FILL_FACTOR AS C11, "
    "US.SEGMENT_AVAILABLE_AREA_WIDTH AS C12, US.SEGMENT_MAX_AREA_WIDTH AS C13, CWY.CWY_FROM_DX AS C14, "
    "CWY.CWY_FROM_DY AS C15, CWY.CWY_FROM_DZ AS C16, CWY.CWY_TO_DX AS C17, CWY.CWY_TO_DY AS C18, "
    "CWY.CWY_TO_DZ AS C19, CWT.CWT_WIDTH AS C20, CWT.CWT_DEPTH AS C21, CWT.CWT_DIAMETER AS C22 "
    "FROM QVX_SEGMENT_USAGE US "
    "JOIN CABLEWAY CWY ON CWY.CWY_SEQ_NO = US.CWY_SEQ_NO "
    "JOIN NODE_CONNECTION NCO ON NCO.NCO_SEQ_NO = CWY.CWY_NCO_SEQ_NO "
    "JOIN NODE FN ON FN.NODE_SEQ_NO = NCO.NCO_FROM_NODE_SEQ_NO "
    "JOIN NODE TN ON TN.NODE_SEQ_NO = NCO.NCO_TO_NODE_SEQ_NO "
    "JOIN CABLEWAY_TYPE CWT ON CWT.CWT_SEQ_NO = CWY.CWY_CWT_SEQ_NO "
    "WHERE 1 = 1");
} // namespace

// The inner joins leave out types without a cableway and cableways without a node connection.
// Grouping is by name and description, so two types that share both are added up in one row.
std::unique_ptr<TMemDataSet> TReportDataSets::CablewayTypeUsage(const QSqlDatabase &aCon)
{
    return Run(aCon,
               QStringLiteral("SELECT CWT.CWT_NAME AS CWT_NAME, CWT.CWT_DESCRIPTION AS DESCRIPTION, "
                              "SUM(CWY.CWY_LENGTH) AS LENGTH_SUM, COUNT(CWY.CWY_SEQ_NO) AS CWY_COUNT "
                              "FROM CABLEWAY_TYPE CWT JOIN CABLEWAY CWY ON CWY.CWY_CWT_SEQ_NO = CWT.CWT_SEQ_NO "
                              "JOIN NODE_CONNECTION NCO ON NCO.NCO_SEQ_NO = CWY.CWY_NCO_SEQ_NO "
                              "GROUP BY CWT.CWT_NAME, CWT.CWT_DESCRIPTION ORDER BY CWT.CWT_NAME"),
               {{"CWT_NAME", "Cableway type", TKind::Text, 200},
                {"DESCRIPTION", "Description", TKind::Text, 200},
                {"LENGTH_SUM", "Length", TKind::Float, 100},
                {"CWY_COUNT", "Count", TKind::Int, 100}});
}

// The left joins keep a type that no cable uses. COUNT(C.CABLE_TYPE) skips NULL and so gives 0 for
// it, where COUNT(*) would count the joined empty row as 1. Its sums are NULL and reach the
// dataset as empty cells through ValueOf.
std::unique_ptr<TMemDataSet> TReportDataSets::CableTypes(const QSqlDatabase &aCon)
{
    return Run(aCon,
               QStringLiteral("SELECT CT.CABLE_TYPE AS CABLE_TYPE, CT.DESCRIPTION AS DESCRIPTION, "
                              "COUNT(C.CABLE_TYPE) AS USED_COUNT, SUM(L.ESTIMATED_LENGTH) AS ESTIMATED, "
                              "SUM(L.ROUTED_LENGTH) AS ROUTED, SUM(L.PULLED_LENGTH) AS PULLED, "
                              "SUM(L.INSTALLED_LENGTH) AS INSTALLED "
                              "FROM CABLE_TYPE CT LEFT JOIN CABLE C ON C.CABLE_TYPE = CT.CABLE_TYPE "
                              "LEFT JOIN QVX_CABLE_LENGTH L ON L.CABLE_SEQ_NO = C.CABLE_SEQ_NO "
                              "GROUP BY CT.CABLE_TYPE, CT.DESCRIPTION ORDER BY CT.CABLE_TYPE"),
               {{"CABLE_TYPE", "Cable Type", TKind::Text},
                {"DESCRIPTION", "Description", TKind::Text},
                {"USED_COUNT", "Used Count", TKind::Int, 80},
                {"ESTIMATED", "Estimated", TKind::Float, 80},
                {"ROUTED", "Routed + tara", TKind::Float, 80},
                {"PULLED", "Pulled", TKind::Float, 80},
                {"INSTALLED", "Installed", TKind::Float, 80}});
}

// The fields are named after the table columns themselves, so no aliases are needed. The sequence
// number comes second in the order and keeps specifications with the same code in a fixed order.
// Cross section, current rating and maximum temperature are stored as text through NumberText, so
// a consumer cannot treat them as numbers without converting them back.
std::unique_ptr<TMemDataSet> TReportDataSets::CableSpecs(const QSqlDatabase &aCon)
{
    return Run(aCon,
               QStringLiteral("SELECT CABLE_SPEC_CODE, DESCRIPTION, NBR_GROUPS, NBR_WIRES, CROSS_SEC_SIZE, WIRE_COLOR_CODE, "
                              "COMMEN_SCR, IND_SCR, BLOCK_WIDTH, BLOCK_DEPTH, O_DIAM, U_DIAM, WEIGHT, CURRENT_RATING, "
                              "MAX_TEMP, RESISTANCE_80, SPACING, REACTANCE, TEMP_CO FROM CABLE_SPEC "
                              "ORDER BY CABLE_SPEC_CODE, CABLE_SPEC_SEQ_NO"),
               {{"CABLE_SPEC_CODE", "Cable spec", TKind::Text},
                {"DESCRIPTION", "Description", TKind::Text},
                {"NBR_GROUPS", "Number of groups", TKind::Int},
                {"NBR_WIRES", "Wires pr. group", TKind::Int},
                {"CROSS_SEC_SIZE", "Wire cross section [mm²]", TKind::NumberText},
                {"WIRE_COLOR_CODE", "Wire color code", TKind::Text},
                {"COMMEN_SCR", "Common Screen", TKind::Bool},
                {"IND_SCR", "Individual Screen", TKind::Bool},
                {"BLOCK_WIDTH", "Block Width [mm]", TKind::Float},
                {"BLOCK_DEPTH", "Block Depth [mm]", TKind::Float},
                {"O_DIAM", "Overall dia. [mm]", TKind::Float},
                {"U_DIAM", "Underbraid dia. [mm]", TKind::Float},
                {"WEIGHT", "Weight [kg/m]", TKind::Float},
                {"CURRENT_RATING", "Current Rating [A]", TKind::NumberText},
                {"MAX_TEMP", "Max. temp [˚C]", TKind::NumberText},
                {"RESISTANCE_80", "Resistance [Ω/km]", TKind::Float},
                {"SPACING", "Spacing [mm]", TKind::Float},
                {"REACTANCE", "Reactance [Ω/km]", TKind::Float},
                {"TEMP_CO", "Temp. coefficient (α)", TKind::Float}});
}

// The cable number is bound as a parameter, which is why this method prepares its own query and
// does not use Run. ORDER_NO puts the rows in sequence; a cable without route rows gives an empty
// dataset.
std::unique_ptr<TMemDataSet> TReportDataSets::CableRoute(const QSqlDatabase &aCon, int aCableSeqNo)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT FROM_NODE_NO, SEGMENT_NAME, TO_NODE_NO FROM QVX_CABLE_ROUTE "
                                "WHERE CABLE_SEQ_NO = :TAG ORDER BY CABLE_NAME, ORDER_NO"));
    query.setIntParam(QStringLiteral("TAG"), aCableSeqNo);
    return Fill(query, {{"FROM_NODE_NO", "From Node", TKind::Text, 150},
                        {"SEGMENT_NAME", "Segment", TKind::Text, 180},
                        {"TO_NODE_NO", "To Node", TKind::Text, 150}});
}

// The column list describes the result and not the statement: DROP, START_CURRENT and DROP_START
// are calculated per row, so Fill, which reads every column by alias, cannot be used. aLocalTemp
// goes into the calculation of every cable alike.
std::unique_ptr<TMemDataSet> TReportDataSets::VoltageDrop(const QSqlDatabase &aCon, double aLocalTemp)
{
    auto set = NewDataSet({{"CABLE_NAME", "Cable ID", TKind::Text},
                           {"CABLE_TYPE", "Cable Type", TKind::Text},
                           {"SEGREGATION_CODE", "Segregation", TKind::Text},
                           {"TOTAL_LENGTH", "Length", TKind::Float},
                           {"VOLTAGE", "Voltage", TKind::Float},
                           {"PHASES", "Phases", TKind::Int},
                           {"FULL_CURRENT", "Full Load Current", TKind::Float},
                           {"COS_PHI", "Cos Phi", TKind::Float},
                           {"DROP", "Voltage Drop (%)", TKind::Float},
                           {"START_CURRENT", "Start Current", TKind::Float},
                           {"COS_PHI_START", "Cos Phi Start", TKind::Float},
                           {"DROP_START", "Voltage Drop Start (%)", TKind::Float}});
    TQvxSQLQuery query(aCon);
    query.setSql(kVoltageDropSql);
    for (query.open(); !query.eof(); query.next()) {
        // Reads the columns that the statement has already coalesced to 0, so no NULL test is
        // needed for them.
        const auto number = [&query](const char *aField) { return query.asFloat(QString::fromLatin1(aField)); };
        TVoltageDropInput input;
        input.phaseMode = query.asInteger(QStringLiteral("PHASES"));
        input.current = number("FULL_CURRENT");
        input.resistance = number("RESISTANCE");
        input.reactance = number("REACTANCE");
        input.temperatureCoefficient = number("TEMP_CO");
        input.ambientTemperature = aLocalTemp;
        input.length = number("TOTAL_LENGTH");
        input.cosPhiFull = number("COS_PHI");
        input.cosPhiStart = number("COS_PHI_START");
        input.startFactor = number("START_FACTOR");
        input.voltage = number("VOLTAGE");
        const TVoltageDropResult drop = CalcVoltageDrop(input);
        // Values are matched to fields by position, so these twelve must keep the order of the
        // column list above. The start current is the factor times the full load current: factor 6
        // at 50 gives 300. PHASES is checked once more for NULL to leave its cell empty.
        set->appendRecord({query.asString(QStringLiteral("CABLE_NAME")), query.asString(QStringLiteral("CABLE_TYPE")),
                           query.asString(QStringLiteral("SEGREGATION_CODE")), input.length, input.voltage,
                           query.isNull(QStringLiteral("PHASES")) ? QVariant() : QVariant(input.phaseMode), input.current,
                           input.cosPhiFull, drop.dropFullPercent, input.startFactor * input.current, input.cosPhiStart,
                           drop.dropStartPercent});
    }
    return set;
}

// Expects the voltage-drop report on the active sheet with its data from row 4 on. Another column
// in front of the formatted ones, or another heading row, means changing the numbers here.
void TReportDataSets::FormatVoltageDropSheet(TWorkbook &aXls)
{
    constexpr int firstRow = 4;
    TWorksheet &sheet = aXls.active();
    // The new format starts as a copy of the one in the first data cell, so font, borders and the
    // like survive and only the number format changes. When that cell is missing, a default format
    // is the base. Both columns then share the one format taken from column 8.
    const TCell *sample = sheet.cell(firstRow, 8);
    TCellFormat format = sample ? aXls.format(sample->format) : TCellFormat();
    format.numberFormat = QStringLiteral("#,###0.000");
    const int index = aXls.addFormat(format);
    // The first data row is formatted in any case, even when the report has no rows; after it the
    // loop runs until the first row that is missing or empty. A gap in the data would therefore
    // end the formatting early.
    for (int row = firstRow; row == firstRow || (sheet.rows().contains(row) && !sheet.rows().value(row).isEmpty()); ++row)
        for (const int column : {8, 11})
            sheet.setCellFormat(row, column, index);
}

std::unique_ptr<TMemDataSet> TReportDataSets::CableWays(const QSqlDatabase &aCon, const QString &aNcoName, int aCwtSeqNo,
                                                         const TReportTranslate &aTranslate)
{
    TQvxSQLQuery query(aCon);
    query.setSql(kCableWaysSql);
    // Upper case here matches the UPPER() around the column. A name of blanks only becomes empty
    // after trimming and sets no filter.
    const QString name = aNcoName.trimmed().toUpper();
    if (!name.isEmpty())
        query.add(QStringLiteral("AND UPPER(NCO.NCO_NAME) LIKE :NCO_NAME") + LikeEscape());
    if (aCwtSeqNo > 0)
        query.add(QStringLiteral("AND CWY.CWY_CWT_SEQ_NO = :CWY_CWT_SEQ_NO"));
    // Has to be added after the filters, since SQL takes no conditions behind ORDER BY.
    query.add(QStringLiteral("ORDER BY NCO.NCO_NAME, FN.NODE_NO, TN.NODE_NO, US.SEGMENT_SEQ_NO"));
    // The parameters are bound under the same conditions that added their clauses, so each bound
    // name occurs in the statement. The typed name goes through LikeLiteral before the two "%" are
    // put around it: " ab " becomes "%AB%" and matches anywhere in the connection name.
    if (!name.isEmpty())
        query.setEscapedPatternParam(QStringLiteral("NCO_NAME"), QLatin1Char('%') + LikeLiteral(name) + QLatin1Char('%'));
    if (aCwtSeqNo > 0)
        query.setIntParam(QStringLiteral("CWY_CWT_SEQ_NO"), aCwtSeqNo);
    return Fill(query,
                {{"C1", "Node connection", TKind::Text},
                 {"C2", "Node connection description", TKind::Text},
                 {"C3", "From node", TKind::Text},
                 {"C4", "To node", TKind::Text},
                 {"C5", "Segment name", TKind::Text},
                 {"C6", "Cableway type", TKind::Text},
                 {"C7", "Segregation code", TKind::Text},
                 {"C8", "Cable count", TKind::Int},
                 {"C9", "Used area/width", TKind::Float},
                 {"C10", "Reference installation method", TKind::Text},
                 {"C11", "Fill factor", TKind::Float},
                 {"C12", "Available area/width", TKind::Float},
                 {"C13", "Allowed area/width", TKind::Float},
                 {"C14", "Offset From X [m]", TKind::Float},
                 {"C15", "Offset From Y [m]", TKind::Float},
                 {"C16", "Offset From Z [m]", TKind::Float},
                 {"C17", "Offset To X [m]", TKind::Float},
                 {"C18", "Offset To Y [m]", TKind::Float},
                 {"C19", "Offset To Z [m]", TKind::Float},
                 {"C20", "Width [mm]", TKind::Float},
                 {"C21", "Height [mm]", TKind::Float},
                 {"C22", "Diameter [mm]", TKind::Float}},
                aTranslate);
}
