#include "DbQvxSegmentsCADTable.h"

#include "DbUnit.h"
#include "SearchCondition.h"

namespace {
// "column IN (...)" for a quoted list, else the LIKE-or-"=" rule; on several columns joined by OR.
void addCodeFilter(TQvxSQLQuery &aQuery, const QStringList &aColumns, const QString &aParam, const QString &aValue)
{
    QStringList alternatives;
    if (aValue.contains(QLatin1Char('\''))) {
        const QStringList codes = CodesOfQuotedList(aValue);
        if (codes.isEmpty()) {
            aQuery.add(QStringLiteral("AND 1 = 0"));
            return;
        }
        for (const QString &column : aColumns)
            alternatives << column + QLatin1Char(' ') + InListSql(aParam, int(codes.size()));
        aQuery.add(QStringLiteral("AND (%1)").arg(alternatives.join(QStringLiteral(" OR "))));
        BindInList(aQuery, aParam, codes);
        return;
    }
    const bool pattern = aValue.contains(QLatin1Char('%'));
    for (const QString &column : aColumns)
        alternatives << (pattern ? QStringLiteral("%1 LIKE :%2").arg(column, aParam) + LikeEscape()
                                 : QStringLiteral("%1 = :%2").arg(column, aParam));
    aQuery.add(QStringLiteral("AND (%1)").arg(alternatives.join(QStringLiteral(" OR "))));
    if (pattern)
        aQuery.setPatternParam(aParam, aValue);
    else
        aQuery.setStringParam(aParam, aValue);
}
} // namespace

std::unique_ptr<TDbQvxSegmentsCad> TDbQvxSegmentsCADTable::GetDbData(const TQvxSQLQuery &AQuery) const
{
    if (AQuery.eof())
        return nullptr;
    auto segment = std::make_unique<TDbQvxSegmentsCad>(AQuery.connection());
    segment->Segment_Seq_No = AQuery.asInteger(QStringLiteral("SEGMENT_SEQ_NO"));
    segment->Segment_Name = AQuery.asString(QStringLiteral("SEGMENT_NAME"));
    segment->Description = AQuery.asString(QStringLiteral("DESCRIPTION"));
    segment->Max_Fill_Factor = AQuery.asFloat(QStringLiteral("MAX_FILL_FACTOR"));
    segment->Segregation_Code = AQuery.asString(QStringLiteral("SEGREGATION_CODE"));
    segment->From_Node_Seq_No = 0;
    segment->To_Node_Seq_No = 0;
    segment->FROM_NODE_NO = AQuery.asString(QStringLiteral("FROM_NODE_NO"));
    segment->FROM_NODE_LOCATION = AQuery.asString(QStringLiteral("FROM_NODE_LOCATION"));
    segment->FROM_NODE_X = AQuery.asFloat(QStringLiteral("FROM_NODE_X"));
    segment->FROM_NODE_Y = AQuery.asFloat(QStringLiteral("FROM_NODE_Y"));
    segment->FROM_NODE_Z = AQuery.asFloat(QStringLiteral("FROM_NODE_Z"));
    segment->TO_NODE_NO = AQuery.asString(QStringLiteral("TO_NODE_NO"));
    segment->TO_NODE_LOCATION = AQuery.asString(QStringLiteral("TO_NODE_LOCATION"));
    segment->TO_NODE_X = AQuery.asFloat(QStringLiteral("TO_NODE_X"));
    segment->TO_NODE_Y = AQuery.asFloat(QStringLiteral("TO_NODE_Y"));
    segment->TO_NODE_Z = AQuery.asFloat(QStringLiteral("TO_NODE_Z"));
    segment->CWY_SEQ_NO = AQuery.asInteger(QStringLiteral("CWY_SEQ_NO"));
    segment->NCO_SEQ_NO = AQuery.asInteger(QStringLiteral("CWY_NCO_SEQ_NO"));
    segment->NCO_NAME = AQuery.asString(QStringLiteral("NCO_NAME"));
    ReadModify(AQuery, segment->Modify);
    return segment;
}

std::unique_ptr<TDbQvxSegmentsCad> TDbQvxSegmentsCADTable::GetBySeqNo(int ASeqNo) const
{
    return Guarded<std::unique_ptr<TDbQvxSegmentsCad>>(QStringLiteral("Get : "), nullptr, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("SELECT * FROM QVX_SEGMENTS_CAD WHERE SEGMENT_SEQ_NO = :KEY"));
        query->setIntParam(QStringLiteral("KEY"), ASeqNo);
        query->open();
        return GetDbData(*query);
    });
}

TObjList<TDbQvxSegmentsCad> TDbQvxSegmentsCADTable::LoadTable(const QString &ASegmentNo, const QString &ASegregations,
                                                              const QString &ALocations) const
{
    TObjList<TDbQvxSegmentsCad> segments;
    if (ASegregations.isEmpty() || ALocations.isEmpty())
        return segments;
    Guarded(QStringLiteral("Load : "), false, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("SELECT * FROM QVX_SEGMENTS_CAD WHERE 1 = 1"));
        AddSearchCondition(*query, QStringLiteral("SEGMENT_NAME"), QStringLiteral("NAME"),
                           ASegmentNo.isEmpty() ? QStringLiteral("%") : ASegmentNo);
        addCodeFilter(*query, {QStringLiteral("SEGREGATION_CODE")}, QStringLiteral("SEG"), ASegregations);
        addCodeFilter(*query, {QStringLiteral("FROM_NODE_LOCATION"), QStringLiteral("TO_NODE_LOCATION")},
                      QStringLiteral("LOC"), ALocations);
        query->add(QStringLiteral("ORDER BY CWY_NCO_SEQ_NO, CWY_SEQ_NO, SEGMENT_SEQ_NO"));
        query->open();
        for (; !query->eof(); query->next())
            segments.push_back(GetDbData(*query));
        return true;
    });
    return segments;
}
