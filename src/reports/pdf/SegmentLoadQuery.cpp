/*
 * Builds the segment load report: it offers the filter choices, loads the filtered segments with
 * their fill and weight percentages, and turns the rows into screen text or an export. Load
 * extends a base statement with one condition per filter in use, binds the values and reads typed
 * rows, with NaN standing for a percentage that cannot be given. CellText and CellValue both read
 * such a row by column number, the first for display and the second for the data set that Export
 * hands to the Excel exporter. The column numbers follow the order of ColumnTitles throughout.
 */
#include "SegmentLoadQuery.h"

#include "DbTypesRoutines.h"
#include "DbUnit.h"
#include "ExcelIOdb.h"
#include "MemDataSet.h"
#include "QvxSQLQuery.h"
#include "StringUtils.h"


#include <cmath>

namespace {
// The usage view puts a negative used value where its method and shape pair has no formula.
const QString kFillExpression = QStringLiteral(
    "CASE WHEN us.USED_AREA_WIDTH IS NULL THEN 0 WHEN us.USED_AREA_WIDTH < 0 THEN NULL "
    "WHEN us.SEGMENT_AVAILABLE_AREA_WIDTH > 0.001 "
    "THEN us.USED_AREA_WIDTH / us.SEGMENT_AVAILABLE_AREA_WIDTH * 100 ELSE NULL END");

// Segments without a usage row stay in the result through the left join and show 0 for count,
// fill, weight and length. A percentage is NULL when its limit is 0.001 or less, which avoids a
// division by zero; a weight of 30 against a maximum of 120 gives 25. WHERE 1 = 1 lets Load append
// each filter as a plain AND. The alias us must stay, since kFillExpression refers to it here and
// in the fill filter.
QString Statement()
{
    return QStringLiteral(
               "SELECT sg.SEGMENT_SEQ_NO AS ID, sg.NCO_NAME AS NCO_NAME, sg.SEGMENT_NAME AS SEGMENT_NAME, "
               "sg.SEGREGATION_CODE AS SEGREGATION_CODE, sg.INSTALLATION_REFERENCE_METHOD AS IRM, "
               "sg.MAX_FILL_FACTOR AS FILL_FACTOR, sg.CWY_MAX_WEIGHT_FACTOR AS WEIGHT_FACTOR, sg.CWT_NAME AS CWT_NAME, "
               "sg.FROM_NODE_LOCATION_CODE AS FROM_LOCATION, COALESCE(us.CABLE_COUNT, 0) AS CABLE_COUNT, "
               "%1 AS FILL_PCT, "
               "CASE WHEN us.TOTAL_WEIGHT IS NULL THEN 0 WHEN us.MAX_WEIGHT > 0.001 "
               "THEN us.TOTAL_WEIGHT / us.MAX_WEIGHT * 100 ELSE NULL END AS WEIGHT_PCT, "
               "COALESCE(us.CWY_LENGTH, 0) AS LENGTH_M "
               "FROM QVX_SEGMENTS sg "
               "LEFT JOIN QVX_SEGMENT_USAGE us ON us.SEGMENT_SEQ_NO = sg.SEGMENT_SEQ_NO "
               "WHERE 1 = 1")
        .arg(kFillExpression);
}

// NaN marks a value that could not be computed and is shown as a dash, which keeps it apart from a
// real 0.
QString Number(double aValue, const char *aPattern)
{
    return std::isnan(aValue) ? QStringLiteral("-") : FormatFloatPattern(aValue, QString::fromLatin1(aPattern));
}
} // namespace

// The position of a title is its column number in CellText, CellValue and the type choice of
// FillDataSet, so a new or moved column has to be changed in all of them.
const QStringList &TSegmentLoadQuery::ColumnTitles()
{
    static const QStringList titles{
        QStringLiteral("Node connection"), QStringLiteral("Segment name"), QStringLiteral("Segregation code"),
        QStringLiteral("Reference installation method"), QStringLiteral("Cableway type"), QStringLiteral("Cable count"),
        QStringLiteral("Fill %"), QStringLiteral("Fill factor"), QStringLiteral("Weight %"), QStringLiteral("Weight factor"),
        QStringLiteral("Length [m]")};
    return titles;
}

// Segregations and cableway types are limited by EXISTS to those in use, so a choice does not lead
// to an empty list by itself; locations are offered in full. Installation methods come from the
// segments as numbers and are turned into names here.
QList<TSegmentLoadChoice> TSegmentLoadQuery::Choices(const QSqlDatabase &aConn, TSegmentLoadList aList)
{
    QString sql;
    switch (aList) {
    case TSegmentLoadList::FromLocation:
        sql = QStringLiteral("SELECT LOCATION_CODE AS CODE, DESCRIPTION FROM LOCATION ORDER BY LOCATION_CODE");
        break;
    case TSegmentLoadList::Segregation:
        sql = QStringLiteral("SELECT G.SEGREGATION_CODE AS CODE, G.DESCRIPTION FROM SEGREGATION G WHERE EXISTS "
                             "(SELECT 1 FROM SEGMENT S WHERE S.SEGREGATION_CODE = G.SEGREGATION_CODE) "
                             "ORDER BY G.SORT_ORDER, G.SEGREGATION_CODE");
        break;
    case TSegmentLoadList::CablewayType:
        sql = QStringLiteral("SELECT T.CWT_NAME AS CODE, T.CWT_DESCRIPTION AS DESCRIPTION FROM CABLEWAY_TYPE T WHERE EXISTS "
                             "(SELECT 1 FROM CABLEWAY W WHERE W.CWY_CWT_SEQ_NO = T.CWT_SEQ_NO) ORDER BY T.CWT_NAME");
        break;
    case TSegmentLoadList::InstallationMethod:
        sql = QStringLiteral("SELECT DISTINCT INSTALLATION_REFERENCE_METHOD AS CODE FROM SEGMENT ORDER BY 1");
        break;
    }
    QList<TSegmentLoadChoice> choices;
    TQvxSQLQuery query(aConn);
    query.setSql(sql);
    for (query.open(); !query.eof(); query.next()) {
        if (aList == TSegmentLoadList::InstallationMethod) {
            const int method = query.asInteger(QStringLiteral("CODE"));
            // The names start at method -1, so the index is the number plus one: method 2 takes
            // the name at index 3. Numbers outside -1 to 4 are left out of the choices.
            const QString name = method >= -1 && method <= 4 ? InstallationMethodNames().at(method + 1) : QString();
            if (!name.isEmpty())
                choices << TSegmentLoadChoice{name, name};
            // The name serves as both code and text, because Load looks the filter value up by
            // name.
            continue;
        }
        const QString code = query.asString(QStringLiteral("CODE"));
        choices << TSegmentLoadChoice{code, code + QStringLiteral(" \t ") + query.asString(QStringLiteral("DESCRIPTION"))};
    }
    return choices;
}

// The percent sign is added after LikeLiteral has treated the text, so it keeps its meaning as a
// wildcard. The pattern belongs together with LikeEscape in the condition and
// setEscapedPatternParam in the binding.
QString TSegmentLoadQuery::BeginsWithPattern(const QString &aText)
{
    return LikeLiteral(aText) + QLatin1Char('%');
}

std::vector<TSegmentLoadRow> TSegmentLoadQuery::Load(const QSqlDatabase &aConn, const TSegmentLoadFilter &aFilter)
{
    TQvxSQLQuery query(aConn);
    query.setSql(Statement());
    // Values are collected while the statement grows and bound once its text is complete.
    QList<std::pair<QString, QVariant>> params;
    // An empty value means no filter on that column. Column and parameter names are fixed texts
    // from the calls below, and the user's value goes in as a parameter.
    auto exact = [&](const QString &aValue, const char *aColumn, const char *aParam) {
        if (aValue.isEmpty())
            return;
        query.add(QStringLiteral("AND %1 = :%2").arg(QString::fromLatin1(aColumn), QString::fromLatin1(aParam)));
        params.append({QString::fromLatin1(aParam), aValue});
    };
    exact(aFilter.FromLocation, "sg.FROM_NODE_LOCATION_CODE", "LOCATION");
    exact(aFilter.Segregation, "sg.SEGREGATION_CODE", "SEGREGATION");
    exact(aFilter.CablewayType, "sg.CWT_NAME", "CWT");
    // Reverses the index shift of Choices: the name at index 3 gives method 2. A name not in the
    // list binds -999, outside the numbered methods, instead of silently dropping the filter.
    const int method = int(InstallationMethodNames().indexOf(aFilter.InstallationMethod.trimmed()));
    if (!aFilter.InstallationMethod.trimmed().isEmpty()) {
        query.add(QStringLiteral("AND sg.INSTALLATION_REFERENCE_METHOD = :IRM"));
        params.append({QStringLiteral("IRM"), method < 0 ? -999 : method - 1});
    }
    // Text that is not a number leaves the fill filter off, as does an operator other than the two
    // accepted. The operator has to be checked this way because it becomes part of the SQL text
    // and cannot be bound.
    const std::optional<double> fill = ParseNumberTolerant(aFilter.FillValue.trimmed());
    if ((aFilter.FillOperator == QLatin1String(">") || aFilter.FillOperator == QLatin1String("<=")) && fill) {
        // The same expression as in the FILL_PCT column is compared, so filter and display agree
        // on the figure. Segments without a usage row are shown with 0 but fall out here even for
        // <=, since their available width is NULL.
        query.add(QStringLiteral("AND us.SEGMENT_AVAILABLE_AREA_WIDTH > 0.001 AND %1 %2 :FILL")
                      .arg(kFillExpression, aFilter.FillOperator));
        params.append({QStringLiteral("FILL"), *fill});
    }
    auto beginsWith = [&](const QString &aValue, const char *aColumn, const char *aParam) {
        if (aValue.isEmpty())
            return;
        query.add(QStringLiteral("AND %1 LIKE :%2").arg(QString::fromLatin1(aColumn), QString::fromLatin1(aParam)) + LikeEscape());
        params.append({QString::fromLatin1(aParam), BeginsWithPattern(aValue)});
    };
    beginsWith(aFilter.NodeConnectionName, "sg.NCO_NAME", "NCO");
    beginsWith(aFilter.SegmentName, "sg.SEGMENT_NAME", "SEGMENT");
    // FirstOfNodeConnection below relies on this order, which brings the rows of one connection
    // together.
    query.add(QStringLiteral("ORDER BY sg.NCO_NAME, sg.SEGMENT_SEQ_NO"));
    // Patterns are recognised by parameter name, so a further begins-with filter needs its name in
    // this test as well.
    for (const auto &[name, value] : params) {
        if (name == QLatin1String("NCO") || name == QLatin1String("SEGMENT"))
            query.setEscapedPatternParam(name, value.toString());
        else
            query.setParam(name, value);
    }
    std::vector<TSegmentLoadRow> rows;
    // Turns NULL into NaN so that a percentage without a value does not read as 0.
    auto number = [&query](const char *aField) {
        const QString field = QString::fromLatin1(aField);
        return query.isNull(field) ? std::numeric_limits<double>::quiet_NaN() : query.asFloat(field);
    };
    for (query.open(); !query.eof(); query.next()) {
        TSegmentLoadRow row;
        row.SegmentSeqNo = query.asInteger(QStringLiteral("ID"));
        row.NodeConnection = query.asString(QStringLiteral("NCO_NAME"));
        row.SegmentName = query.asString(QStringLiteral("SEGMENT_NAME"));
        row.SegregationCode = query.asString(QStringLiteral("SEGREGATION_CODE"));
        const int irm = query.asInteger(QStringLiteral("IRM"));
        // A number without a name still shows its segment here, whereas Choices leaves it out.
        row.InstallationMethod = irm >= -1 && irm <= 4 ? InstallationMethodNames().at(irm + 1) : QStringLiteral("Unknown IRM");
        row.CablewayType = query.asString(QStringLiteral("CWT_NAME"));
        row.FromNodeLocation = query.asString(QStringLiteral("FROM_LOCATION"));
        row.CableCount = query.asInteger(QStringLiteral("CABLE_COUNT"));
        row.FillPct = number("FILL_PCT");
        row.FillFactor = query.asFloat(QStringLiteral("FILL_FACTOR"));
        row.WeightPct = number("WEIGHT_PCT");
        row.WeightFactor = query.asFloat(QStringLiteral("WEIGHT_FACTOR"));
        row.Length = query.asFloat(QStringLiteral("LENGTH_M"));
        // Compares with the row loaded just before: connections A, A, B give true, false, true.
        row.FirstOfNodeConnection = rows.empty() || rows.back().NodeConnection != row.NodeConnection;
        rows.push_back(row);
    }
    return rows;
}

QString TSegmentLoadQuery::CellText(const TSegmentLoadRow &aRow, int aColumn)
{
    switch (aColumn) {
    case 0: return aRow.NodeConnection;
    case 1: return aRow.SegmentName;
    case 2: return aRow.SegregationCode;
    case 3: return aRow.InstallationMethod;
    case 4: return aRow.CablewayType;
    case 5: return QString::number(aRow.CableCount);
    case 6: return Number(aRow.FillPct, "0.0");
    case 7: return Number(aRow.FillFactor, "0.00");
    case 8: return Number(aRow.WeightPct, "0.0");
    case 9: return Number(aRow.WeightFactor, "0.00");
    case 10: return Number(aRow.Length, "0.00");
    default: return QString();
    }
}

// Gives numbers as numbers so that they can be calculated with in the export, rounded to the
// decimals CellText shows: a fill of 66.667 becomes 667 / 10 = 66.7. NaN becomes an invalid
// QVariant instead of a dash, and the text columns fall through to CellText.
QVariant TSegmentLoadQuery::CellValue(const TSegmentLoadRow &aRow, int aColumn)
{
    const auto rounded = [](double aValue, int aDecimals) {
        if (std::isnan(aValue))
            return QVariant();
        const double scale = std::pow(10.0, aDecimals);
        return QVariant(std::round(aValue * scale) / scale);
    };
    switch (aColumn) {
    case 5: return aRow.CableCount;
    case 6: return rounded(aRow.FillPct, 1);
    case 7: return rounded(aRow.FillFactor, 2);
    case 8: return rounded(aRow.WeightPct, 1);
    case 9: return rounded(aRow.WeightFactor, 2);
    case 10: return rounded(aRow.Length, 2);
    default: return CellText(aRow, aColumn);
    }
}

// The titles decide how many columns there are and may be in another language, since columns are
// matched by position alone.
void TSegmentLoadQuery::FillDataSet(const std::vector<TSegmentLoadRow> &aRows, const QStringList &aTitles,
                                    TMemDataSet &aDataSet)
{
    aDataSet.clear();
    for (int column = 0; column < aTitles.size(); ++column) {
        // The types must match what CellValue returns: an int for the cable count in column 5,
        // doubles after it and text before it.
        const QMetaType type = column == 5   ? QMetaType::fromType<int>()
                               : column > 5 ? QMetaType::fromType<double>()
                                            : QMetaType::fromType<QString>();
        aDataSet.addField({QStringLiteral("c%1").arg(column + 1), aTitles.at(column), type, 20});
    }
    for (const TSegmentLoadRow &row : aRows) {
        QVariantList values;
        for (int column = 0; column < aTitles.size(); ++column)
            values << CellValue(row, column);
        aDataSet.appendRecord(values);
    }
}

// Returns false for an empty list before any data set is built or the exporter is called, so no
// export starts for it.
bool TSegmentLoadQuery::Export(const std::vector<TSegmentLoadRow> &aRows, const QStringList &aTitles, const QString &aFileName)
{
    if (aRows.empty())
        return false;
    TMemDataSet dataSet;
    FillDataSet(aRows, aTitles, dataSet);
    const QString title = QStringLiteral("Segment load report");
    TExcelExporter::ExportReport(dataSet, title, title, nullptr, aFileName, eoRowHeader | oeCount);
    return true;
}
