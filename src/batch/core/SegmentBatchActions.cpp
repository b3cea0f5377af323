/*
 * Builds one SELECT for the segment list, turns each result line into a TSegmentBatchRow by column
 * position, and works from those rows for the list texts, the delete and the export table. The
 * column order of kSearch and the indexes in ReadRow form one contract and must change together.
 * Delete handles its rows one by one and turns an exception into a refusal line, while in the
 * searches and the factor check an exception passes to the caller. No state is kept between calls.
 */
#include "SegmentBatchActions.h"

#include "CableWay.h"
#include "DbTransaction.h"
#include "DbUnit.h"
#include "LikePattern.h"
#include "Node_Connection.h"
#include "QvxSQLQuery.h"
#include "Segment.h"
#include "StringUtils.h"

namespace {
// ReadRow reads these columns by position, 0 (SEGMENT_SEQ_NO) to 21 (SORT_ORDER), so a new column
// belongs at the end. The LEFT JOIN keeps segments without a known segregation, with sort order 0;
// the inner joins drop a segment that lacks a cableway, type or node connection. WHERE 1 = 1 lets
// every optional condition start with AND.
const QString kSearch = QStringLiteral(
    "SELECT s.SEGMENT_SEQ_NO, s.SEGMENT_NAME, nc.NCO_NAME, nc.NCO_DESCRIPTION, cwt.CWT_NAME, s.SEGREGATION_CODE, "
    "s.FROM_NODE_NO, s.TO_NODE_NO, s.MAX_FILL_FACTOR, cwy.CWY_MAX_WEIGHT_FACTOR, cwy.CWY_FROM_DX, cwy.CWY_FROM_DY, "
    "cwy.CWY_FROM_DZ, cwy.CWY_TO_DX, cwy.CWY_TO_DY, cwy.CWY_TO_DZ, cwt.CWT_SHAPE_SEQ_NO, cwt.CWT_WIDTH, cwt.CWT_DEPTH, "
    "cwt.CWT_DIAMETER, s.CABLEWAY_FILL_PCT, COALESCE(sg.SORT_ORDER, 0) "
    "FROM QVX_SEGMENTS s JOIN CABLEWAY cwy ON cwy.CWY_SEQ_NO = s.CWY_SEQ_NO "
    "JOIN CABLEWAY_TYPE cwt ON cwt.CWT_SEQ_NO = cwy.CWY_CWT_SEQ_NO "
    "JOIN NODE_CONNECTION nc ON nc.NCO_SEQ_NO = cwy.CWY_NCO_SEQ_NO "
    "LEFT JOIN SEGREGATION sg ON sg.SEGREGATION_CODE = s.SEGREGATION_CODE WHERE 1 = 1");

QString Size(double aValue)
{
    return FormatFloatPattern(aValue, QStringLiteral("0.##"));
}

TSegmentBatchRow ReadRow(const TQvxSQLQuery &aQuery)
{
    TSegmentBatchRow row;
    row.Segment_Seq_No = aQuery.asInteger(0);
    // The pointers stand in the order of columns 1 to 7; swapping two of them would swap the texts
    // without any error.
    QString *texts[] = {&row.Segment_Name, &row.NCO_Name, &row.NCO_Desc, &row.CWT_Name, &row.Segregation_Code,
                        &row.FromNodeNo, &row.ToNodeNo};
    for (int i = 0; i < 7; ++i)
        *texts[i] = aQuery.asString(i + 1);
    float *numbers[] = {&row.MaxFillFactor, &row.CWY_Max_Weight_Factor, &row.CWY_FROM_DX, &row.CWY_FROM_DY,
                        &row.CWY_FROM_DZ, &row.CWY_TO_DX, &row.CWY_TO_DY, &row.CWY_TO_DZ};
    for (int i = 0; i < 8; ++i)
        *numbers[i] = float(aQuery.value(i + 8).toDouble());
    // A NULL shape becomes -1 because 0 is a shape of its own, the one whose diameter ColumnTexts
    // shows.
    row.Shape = aQuery.value(16).isNull() ? -1 : aQuery.asInteger(16);
    row.Width = float(aQuery.value(17).toDouble());
    row.Height = float(aQuery.value(18).toDouble());
    row.Diameter = float(aQuery.value(19).toDouble());
    // The share of the type's width that CABLEWAY_FILL_PCT gives: width 300 and 25 percent make
    // 75. It is computed in double and narrowed to float only at the end.
    row.SegmentWidth = float(aQuery.value(17).toDouble() * aQuery.value(20).toDouble() / 100.0);
    row.SegregationOrder = aQuery.asInteger(21);
    return row;
}

// Blank text adds no condition, so an empty filter field finds everything. aColumn and aParam
// become part of the SQL text and have to be fixed names from the code; only the typed text is
// bound as a value.
void AddNameCondition(TQvxSQLQuery &aQuery, const QString &aColumn, const QString &aParam, const QString &aText)
{
    const QString text = TrimText(aText).toUpper();
    if (text.isEmpty())
        return;
    aQuery.add(QStringLiteral(" AND UPPER(%1) LIKE :%2").arg(aColumn, aParam) + LikeEscape());
    // The text is escaped first and then framed, so the two outer % signs stay wildcards: "tray"
    // is searched as %TRAY% and matches anywhere in the name.
    aQuery.setEscapedPatternParam(aParam, u'%' + EscapeLike(text, true) + u'%');
}

// Compares the whole code, unlike AddNameCondition, and without changing its letter case. The code
// is trimmed both for the blank test and for the bound value.
void AddCodeCondition(TQvxSQLQuery &aQuery, const QString &aColumn, const QString &aParam, const QString &aCode)
{
    if (TrimText(aCode).isEmpty())
        return;
    aQuery.add(QStringLiteral(" AND %1 = :%2").arg(aColumn, aParam));
    aQuery.setStringParam(aParam, TrimText(aCode));
}

// A segment that carries no cable, then its cableway when no segment is left, then the node
// connection when no cableway is left; empty when deleted, else why not.
QString DeleteOne(const QSqlDatabase &aCon, int aSegment)
{
    // Lives outside the lambda so that the reason outlasts the transaction. An exception skips the
    // return below and reaches Delete, which makes the reason from it.
    QString refusal;
    TDbTransaction::run(aCon, [&] {
        // Asked inside the transaction that also deletes. The early return comes before any
        // change, so a refused segment leaves nothing to undo.
        if (TSegmentUtils::IsSegmentUsed(aCon, aSegment)) {
            refusal = QStringLiteral("Segment carries cables");
            return;
        }
        // The key has to be read before the segment is deleted, since the segment's row is the
        // link to its cableway.
        const int cableway = TQvxSQLQuery::GetInt(aCon, QStringLiteral("SELECT CWY_SEQ_NO FROM SEGMENT WHERE SEGMENT_SEQ_NO = :KEY"),
                                                  aSegment);
        TSegmentUtils::Delete(aCon, aSegment);
        // Counted after the delete, so it sees only the others: a cableway that had two segments
        // still has one and stays, together with its node connection.
        if (TCableWayUtils::GetSegmentCount(aCon, cableway) > 0)
            return;
        // Read before the cableway goes, for the same reason as the cableway key above.
        const int connection = TQvxSQLQuery::GetInt(
            aCon, QStringLiteral("SELECT CWY_NCO_SEQ_NO FROM CABLEWAY WHERE CWY_SEQ_NO = :KEY"), cableway);
        TCableWayUtils::Delete(aCon, cableway);
        if (!TNode_ConnectionUtils::DoCableWaysExistsForNodeConnection(aCon, connection))
            TNode_ConnectionUtils::DeleteNodeConnection(aCon, connection);
    });
    return refusal;
}

// The SQL must select the code first and the description second; the choices keep the order of its
// ORDER BY.
TBatchChoices Choices(const QSqlDatabase &aCon, const QString &aSql)
{
    TBatchChoices choices;
    TQvxSQLQuery query(aCon);
    query.setSql(aSql);
    for (query.open(); !query.eof(); query.next())
        choices << TBatchChoice{query.asString(0), query.asString(1)};
    return choices;
}
} // namespace

QList<TSegmentBatchRow> TSegmentBatchActions::Search(const QSqlDatabase &aCon, const TSegmentFilter &aFilter)
{
    TQvxSQLQuery query(aCon);
    query.setSql(kSearch);
    AddNameCondition(query, QStringLiteral("nc.NCO_NAME"), QStringLiteral("NCNAME"), aFilter.ConnectionName);
    AddNameCondition(query, QStringLiteral("s.SEGMENT_NAME"), QStringLiteral("NAME"), aFilter.SegmentName);
    AddCodeCondition(query, QStringLiteral("s.SEGREGATION_CODE"), QStringLiteral("SEGREGATION_CODE"), aFilter.Segregation);
    AddCodeCondition(query, QStringLiteral("cwt.CWT_NAME"), QStringLiteral("CABLEWAY_TYPE"), aFilter.CablewayType);
    AddCodeCondition(query, QStringLiteral("s.FROM_NODE_LOCATION_CODE"), QStringLiteral("FROM_LOCATION"), aFilter.FromLocation);
    // The offsets of both ends are added: a lane from z 1 to z 2 (sum 3) comes before one from z
    // 1.5 to z 1 (sum 2.5). The key at the end settles the order of rows that are equal in
    // everything else.
    query.add(QStringLiteral(" ORDER BY nc.NCO_NAME, cwy.CWY_FROM_DZ + cwy.CWY_TO_DZ DESC, cwy.CWY_FROM_DX + cwy.CWY_TO_DX DESC, "
                             "cwy.CWY_FROM_DY + cwy.CWY_TO_DY DESC, COALESCE(sg.SORT_ORDER, 0), s.SEGREGATION_CODE, "
                             "s.SEGMENT_NAME, s.SEGMENT_SEQ_NO"));
    QList<TSegmentBatchRow> rows;
    for (query.open(); !query.eof(); query.next())
        rows << ReadRow(query);
    return rows;
}

QString TSegmentBatchActions::OffsetText(double aDX, double aDY, double aDZ)
{
    // Three zero offsets leave this empty. Each part ends in a space, so a text that is not empty
    // keeps one at its end.
    QString text;
    const std::pair<const char *, double> axes[] = {{"x:", aDX}, {"y:", aDY}, {"z:", aDZ}};
    for (const auto &[axis, value] : axes)
        if (value != 0)
            text += QLatin1String(axis) + Size(value) + u' ';
    return text;
}

QStringList TSegmentBatchActions::ColumnTexts(const TSegmentBatchRow &aRow)
{
    // Shapes 1 to 3 have a width, 1 and 2 also a height, and 0 only a diameter; the unknown shape
    // -1 shows no size at all.
    const bool hasWidth = aRow.Shape >= 1 && aRow.Shape <= 3;
    // The order must match the captions of TSegmentBatchModel, whose Compare also goes by these
    // positions. The segment width stays blank for a type width of 0.001 or less.
    return {QStringLiteral("  ") + aRow.NCO_Name,
            aRow.NCO_Desc,
            aRow.Segment_Name,
            aRow.CWT_Name,
            aRow.Segregation_Code,
            aRow.FromNodeNo,
            aRow.ToNodeNo,
            OffsetText(aRow.CWY_FROM_DX, aRow.CWY_FROM_DY, aRow.CWY_FROM_DZ),
            OffsetText(aRow.CWY_TO_DX, aRow.CWY_TO_DY, aRow.CWY_TO_DZ),
            hasWidth ? Size(aRow.Width) : QString(),
            aRow.Shape == 1 || aRow.Shape == 2 ? Size(aRow.Height) : QString(),
            aRow.Shape == 0 ? Size(aRow.Diameter) : QString(),
            hasWidth && aRow.Width > 0.001f ? Size(aRow.SegmentWidth) : QString()};
}

TSegmentDeleteOutcome TSegmentBatchActions::Delete(const QSqlDatabase &aCon, const QList<TSegmentBatchRow> &aRows)
{
    TSegmentDeleteOutcome outcome;
    for (const TSegmentBatchRow &row : aRows) {
        QString refusal;
        // The try block sits inside the loop, so an exception costs only this segment and the next
        // one is still attempted.
        try {
            refusal = DeleteOne(aCon, row.Segment_Seq_No);
        } catch (const std::exception &error) {
            refusal = QString::fromUtf8(error.what());
        }
        if (refusal.isEmpty()) {
            ++outcome.Done;
            continue;
        }
        // Six fields, the reason last. Each is quoted before the join, so that a "#" within a name
        // is not taken for a separator.
        QStringList fields{row.NCO_Name, row.Segment_Name, row.Segregation_Code,
                           OffsetText(row.CWY_FROM_DX, row.CWY_FROM_DY, row.CWY_FROM_DZ),
                           OffsetText(row.CWY_TO_DX, row.CWY_TO_DY, row.CWY_TO_DZ), refusal};
        for (QString &field : fields)
            field = QuoteField(field);
        outcome.Refused << fields.join(u'#');
    }
    return outcome;
}

std::unique_ptr<TMemDataSet> TSegmentBatchActions::FactorCheck(const QSqlDatabase &aCon, const QList<int> &aSegments)
{
    auto set = std::make_unique<TMemDataSet>();
    const std::pair<const char *, int> columns[] = {{"Node connection name", 28}, {"Segment Name", 28},
                                                    {"Segment Fill Factor", 21}, {"Default Fill Factor", 21},
                                                    {"Cableway Weight Factor", 21}, {"Default Weight Factor", 21}};
    // The comparison with columns[0] and columns[1] is one of pointers; it works because name is
    // copied from the same array. The first two fields are texts and the other four numbers, as
    // appendRecord fills them below.
    for (const auto &[name, width] : columns)
        set->addField({QString::fromLatin1(name), {}, name == columns[0].first || name == columns[1].first
                                                        ? QMetaType::fromType<QString>() : QMetaType::fromType<double>(), width});
    TQvxSQLQuery query(aCon);
    // Both engines compare at three decimals alike: SQLite keeps full precision under a DECIMAL cast
    // and PostgreSQL rounds only numerics.
    query.setSql(QStringLiteral(
        "SELECT nc.NCO_NAME, s.SEGMENT_NAME, ROUND(CAST(s.MAX_FILL_FACTOR AS NUMERIC), 3), ROUND(CAST(cwt.CWT_DEF_FILL_FACTOR AS NUMERIC), 3), "
        "ROUND(CAST(cwy.CWY_MAX_WEIGHT_FACTOR AS NUMERIC), 3), ROUND(CAST(cwt.CWT_DEF_WEIGHT_FACTOR AS NUMERIC), 3) "
        "FROM CABLEWAY cwy JOIN NODE_CONNECTION nc ON nc.NCO_SEQ_NO = cwy.CWY_NCO_SEQ_NO "
        "JOIN SEGMENT s ON s.CWY_SEQ_NO = cwy.CWY_SEQ_NO JOIN CABLEWAY_TYPE cwt ON cwt.CWT_SEQ_NO = cwy.CWY_CWT_SEQ_NO "
        "WHERE (ROUND(CAST(s.MAX_FILL_FACTOR AS NUMERIC), 3) <> ROUND(CAST(COALESCE(cwt.CWT_DEF_FILL_FACTOR, 1) AS NUMERIC), 3) "
        "OR ROUND(CAST(cwy.CWY_MAX_WEIGHT_FACTOR AS NUMERIC), 3) <> ROUND(CAST(COALESCE(cwt.CWT_DEF_WEIGHT_FACTOR, 1) AS NUMERIC), 3)) "
        "AND s.SEGMENT_SEQ_NO IN ") + KeysInSelect(query.dialect()) + QStringLiteral(" ORDER BY nc.NCO_NAME, s.SEGMENT_NAME"));
    // The whole key list travels as one bound value, so the SQL does not grow with the number of
    // segments.
    query.setStringParam(QStringLiteral("KEYS"), KeyArrayText(aSegments));
    for (query.open(); !query.eof(); query.next())
        set->appendRecord({query.asString(0), query.asString(1), query.value(2).toDouble(), query.value(3).toDouble(),
                           query.value(4).toDouble(), query.value(5).toDouble()});
    return set;
}

std::unique_ptr<TMemDataSet> TSegmentBatchActions::ExportTable(const QList<TSegmentBatchRow> &aRows,
                                                               const std::function<QString(const QString &)> &aTranslate)
{
    auto set = std::make_unique<TMemDataSet>();
    // Nine text fields here and four numeric ones below; appendRecord has to give its values in
    // exactly this order.
    for (const char *caption : {"Node connection", "Node connection description", "Segment name", "Cableway type",
                                "Segregation code", "From node", "To node", "Offset from [m]", "Offset to [m]"})
        set->addField({aTranslate(QString::fromLatin1(caption)), {}, QMetaType::fromType<QString>(), 255});
    for (const char *caption : {"Width [mm]", "Height [mm]", "Diameter [mm]", "Segment width [mm]"})
        set->addField({aTranslate(QString::fromLatin1(caption)), {}, QMetaType::fromType<double>(), 12});
    // Sizes go out as plain numbers whatever the shape, where ColumnTexts would leave some blank,
    // and the connection name goes without the two leading spaces of the list.
    for (const TSegmentBatchRow &row : aRows)
        set->appendRecord({row.NCO_Name, row.NCO_Desc, row.Segment_Name, row.CWT_Name, row.Segregation_Code, row.FromNodeNo,
                           row.ToNodeNo, OffsetText(row.CWY_FROM_DX, row.CWY_FROM_DY, row.CWY_FROM_DZ),
                           OffsetText(row.CWY_TO_DX, row.CWY_TO_DY, row.CWY_TO_DZ), double(row.Width), double(row.Height),
                           double(row.Diameter), double(row.SegmentWidth)});
    return set;
}

QString TSegmentBatchActions::RevitFileName(const QString &aName)
{
    // Only these two endings count, so "plan.v2" becomes "plan.v2.xlsx" and "plan.XLS" stays as it
    // is.
    if (aName.endsWith(QLatin1String(".xls"), Qt::CaseInsensitive) || aName.endsWith(QLatin1String(".xlsx"), Qt::CaseInsensitive))
        return aName;
    return aName + QStringLiteral(".xlsx");
}

TBatchChoices TSegmentBatchActions::UsedSegregations(const QSqlDatabase &aCon)
{
    // EXISTS gives each segregation once, however many segments use it; a join would repeat it.
    return Choices(aCon, QStringLiteral("SELECT g.SEGREGATION_CODE, g.DESCRIPTION FROM SEGREGATION g WHERE EXISTS "
                                        "(SELECT 1 FROM SEGMENT s WHERE s.SEGREGATION_CODE = g.SEGREGATION_CODE) "
                                        "ORDER BY g.SORT_ORDER, g.SEGREGATION_CODE"));
}

TBatchChoices TSegmentBatchActions::UsedCablewayTypes(const QSqlDatabase &aCon)
{
    // Tests for cableways of the type, not for segments, and lists each type once.
    return Choices(aCon, QStringLiteral("SELECT t.CWT_NAME, t.CWT_DESCRIPTION FROM CABLEWAY_TYPE t WHERE EXISTS "
                                        "(SELECT 1 FROM CABLEWAY w WHERE w.CWY_CWT_SEQ_NO = t.CWT_SEQ_NO) ORDER BY t.CWT_NAME"));
}

TBatchChoices TSegmentBatchActions::Locations(const QSqlDatabase &aCon)
{
    return Choices(aCon, QStringLiteral("SELECT LOCATION_CODE, DESCRIPTION FROM LOCATION ORDER BY LOCATION_CODE"));
}
