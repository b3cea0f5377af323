#include "DbQvxSegmentsTable.h"

namespace {
const QString kSelect = QStringLiteral("SELECT * FROM QVX_SEGMENTS WHERE 1 = 1");
constexpr double kDefaultNormalLoad = 180;

void addNameRule(TQvxSQLQuery &aQuery, const QString &aName)
{
    AddSearchCondition(aQuery, QStringLiteral("SEGMENT_NAME"), QStringLiteral("NAME"),
                       aName.isEmpty() ? QStringLiteral("%") : aName);
}

void addEqual(TQvxSQLQuery &aQuery, const QString &aColumn, const QString &aParam, const QString &aValue)
{
    if (aValue.isEmpty())
        return;
    aQuery.add(QStringLiteral("AND %1 = :%2").arg(aColumn, aParam));
    aQuery.setStringParam(aParam, aValue);
}
} // namespace

const QStringList &TDbQvxSegmentsTable::SearchColumns()
{
    static const QStringList columns{
        QStringLiteral("SEGMENT_NAME"), QStringLiteral("DESCRIPTION"), QStringLiteral("SEGREGATION_CODE"),
        QStringLiteral("MAX_FILL_FACTOR"), QStringLiteral("INSTALLATION_REFERENCE_METHOD"),
        QStringLiteral("CABLEWAY_FILL_PCT"), QStringLiteral("FROM_NODE_NO"), QStringLiteral("TO_NODE_NO"),
        QStringLiteral("FROM_NODE_LOCATION_CODE"), QStringLiteral("TO_NODE_LOCATION_CODE"), QStringLiteral("WIDTH"),
        QStringLiteral("DEPTH"), QStringLiteral("DIAMETER"), QStringLiteral("NORMAL_LOAD"),
        QStringLiteral("FRAME_WIDTH"), QStringLiteral("FRAME_DEPTH"), QStringLiteral("FRAME_COUNT"),
        QStringLiteral("CWT_NAME"), QStringLiteral("CWY_MAX_WEIGHT_FACTOR"), QStringLiteral("NCO_NAME"),
        QStringLiteral("INSERTED_BY"), QStringLiteral("UPDATED_BY")};
    return columns;
}

std::unique_ptr<TDbQvxSegments> TDbQvxSegmentsTable::GetDbData(const TQvxSQLQuery &AQuery) const
{
    if (AQuery.eof())
        return nullptr;
    auto segment = std::make_unique<TDbQvxSegments>(AQuery.connection());
    ReadSegment(AQuery, *segment);
    segment->CWY_SEQ_NO = AQuery.asInteger(QStringLiteral("CWY_SEQ_NO"));
    segment->CWT_NAME = AQuery.asString(QStringLiteral("CWT_NAME"));
    segment->FROM_NODE_NO = AQuery.asString(QStringLiteral("FROM_NODE_NO"));
    segment->FROM_NODE_LOCATION = AQuery.asString(QStringLiteral("FROM_NODE_LOCATION_CODE"));
    segment->TO_NODE_NO = AQuery.asString(QStringLiteral("TO_NODE_NO"));
    segment->TO_NODE_LOCATION = AQuery.asString(QStringLiteral("TO_NODE_LOCATION_CODE"));
    segment->WIDTH = AQuery.asFloat(QStringLiteral("WIDTH"));
    segment->DEPTH = AQuery.asFloat(QStringLiteral("DEPTH"));
    segment->DIAMETER = AQuery.asFloat(QStringLiteral("DIAMETER"));
    segment->FRAME_WIDTH = AQuery.asFloat(QStringLiteral("FRAME_WIDTH"));
    segment->FRAME_DEPTH = AQuery.asFloat(QStringLiteral("FRAME_DEPTH"));
    segment->FRAME_COUNT = AQuery.asInteger(QStringLiteral("FRAME_COUNT"));
    const double load = AQuery.asFloat(QStringLiteral("NORMAL_LOAD"));
    segment->NORMAL_LOAD = load == 0 ? kDefaultNormalLoad : load;
    return segment;
}

std::unique_ptr<TDbQvxSegments> TDbQvxSegmentsTable::First(TQvxSQLQuery &aQuery) const
{
    return Guarded<std::unique_ptr<TDbQvxSegments>>(QStringLiteral("Get : "), nullptr, [&] {
        aQuery.add(QStringLiteral("ORDER BY SEGMENT_SEQ_NO"));
        aQuery.open();
        return GetDbData(aQuery);
    });
}

TObjList<TDbQvxSegments> TDbQvxSegmentsTable::ReadAll(const QString &aPrefix, TQvxSQLQuery &aQuery) const
{
    TObjList<TDbQvxSegments> segments;
    Guarded(aPrefix, false, [&] {
        aQuery.add(QStringLiteral("ORDER BY SEGMENT_NAME, SEGMENT_SEQ_NO"));
        aQuery.open();
        for (; !aQuery.eof(); aQuery.next())
            segments.push_back(GetDbData(aQuery));
        return true;
    });
    return segments;
}

std::unique_ptr<TDbQvxSegments> TDbQvxSegmentsTable::GetBySeqNo(int ASeqNo) const
{
    auto query = CreateQuery();
    query->setSql(kSelect + QStringLiteral(" AND SEGMENT_SEQ_NO = :KEY"));
    query->setIntParam(QStringLiteral("KEY"), ASeqNo);
    return First(*query);
}

std::unique_ptr<TDbQvxSegments> TDbQvxSegmentsTable::GetByName(const QString &ASegNo, const QString &ASegregation) const
{
    if (ASegNo.isEmpty()) // compared as NULL: nothing equals it
        return nullptr;
    auto query = CreateQuery();
    query->setSql(kSelect + QStringLiteral(" AND SEGMENT_NAME = :NAME AND SEGREGATION_CODE = :SEG"));
    query->setStringParam(QStringLiteral("NAME"), ASegNo);
    query->setStringParam(QStringLiteral("SEG"), ASegregation);
    return First(*query);
}

TObjList<TDbQvxSegments> TDbQvxSegmentsTable::LoadTable(const QString &ASegmentNo, const QString &ASegregation,
                                                        const QString &AType) const
{
    auto query = CreateQuery();
    query->setSql(kSelect);
    addNameRule(*query, ASegmentNo);
    addEqual(*query, QStringLiteral("SEGREGATION_CODE"), QStringLiteral("SEG"), ASegregation);
    addEqual(*query, QStringLiteral("CWT_NAME"), QStringLiteral("TYPE"), AType);
    return ReadAll(QStringLiteral("Load : "), *query);
}

TObjList<TDbQvxSegments> TDbQvxSegmentsTable::LoadTableFullSearch(const QString &ASegmentNo, const QString &ADesc,
                                                                  const QString &AType, const QString &ASegregation,
                                                                  const QString &AFromLoc,
                                                                  const TSearchConditions &AAndSql) const
{
    TObjList<TDbQvxSegments> segments;
    Guarded(QStringLiteral("Load : "), false, [&] {
        const TRenderedConditions further(AAndSql, SearchColumns(), QStringLiteral("AND"), Db.dialect());
        auto query = CreateQuery();
        query->setSql(kSelect);
        addNameRule(*query, ASegmentNo);
        if (!ADesc.isEmpty()) {
            query->add(QStringLiteral("AND DESCRIPTION LIKE :DESCR") + LikeEscape());
            query->setPatternParam(QStringLiteral("DESCR"), ADesc + QLatin1Char('%'));
        }
        addEqual(*query, QStringLiteral("SEGREGATION_CODE"), QStringLiteral("SEG"), ASegregation);
        addEqual(*query, QStringLiteral("CWT_NAME"), QStringLiteral("TYPE"), AType);
        addEqual(*query, QStringLiteral("FROM_NODE_LOCATION_CODE"), QStringLiteral("FROM_LOC"), AFromLoc);
        if (!further.isEmpty()) {
            query->add(QStringLiteral("AND ") + further.sql());
            further.bind(*query);
        }
        segments = ReadAll(QStringLiteral("Load : "), *query);
        return true;
    });
    return segments;
}

TObjList<TDbQvxSegments> TDbQvxSegmentsTable::LoadTableByNodeSeqNo(int ANodeSeqNo) const
{
    return LoadTableByFromOrToNodeSeqNo(ANodeSeqNo, ANodeSeqNo);
}

TObjList<TDbQvxSegments> TDbQvxSegmentsTable::LoadTableByFromOrToNodeSeqNo(int AFromNodeSeqNo, int AToNodeSeqNo) const
{
    auto query = CreateQuery();
    query->setSql(kSelect + QStringLiteral(" AND (FROM_NODE_SEQ_NO IN (:NODE1, :NODE2) OR TO_NODE_SEQ_NO IN (:NODE1, :NODE2))"));
    query->setIntParam(QStringLiteral("NODE1"), AFromNodeSeqNo);
    query->setIntParam(QStringLiteral("NODE2"), AToNodeSeqNo);
    return ReadAll(QStringLiteral("Load by node: "), *query);
}

#include "DbUnit.h"