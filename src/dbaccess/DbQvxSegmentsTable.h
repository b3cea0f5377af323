#pragma once
// Segments as the view QVX_SEGMENTS shows them: with both end nodes, the cableway type's name,
// sizes and normal load, and the node connection's name. Name searches: empty means every name,
// a name holding "%" is matched with LIKE, any other with "=".
#include "DbSegmentTable.h"
#include "SearchCondition.h"

class TDbQvxSegmentsTable : public TDbSegmentTable
{
public:
    using TDbSegmentTable::TDbSegmentTable;

    // The view columns that the further condition of LoadTableFullSearch may compare.
    static const QStringList &SearchColumns();

    // MAX_FILL_FACTOR 0 reads as 1, NORMAL_LOAD 0 as 180.
    std::unique_ptr<TDbQvxSegments> GetDbData(const TQvxSQLQuery &AQuery) const;
    std::unique_ptr<TDbQvxSegments> GetBySeqNo(int ASeqNo) const;
    // An empty name finds nothing.
    std::unique_ptr<TDbQvxSegments> GetByName(const QString &ASegNo, const QString &ASegregation) const;
    TObjList<TDbQvxSegments> LoadTable(const QString &ASegmentNo, const QString &ASegregation,
                                       const QString &AType) const;
    // ADesc is a prefix of the description; AAndSql conditions over SearchColumns().
    TObjList<TDbQvxSegments> LoadTableFullSearch(const QString &ASegmentNo, const QString &ADesc,
                                                 const QString &AType, const QString &ASegregation,
                                                 const QString &AFromLoc, const TSearchConditions &AAndSql) const;
    // Segments that start or end at the node.
    TObjList<TDbQvxSegments> LoadTableByNodeSeqNo(int ANodeSeqNo) const;
    // Segments that start or end at either node.
    TObjList<TDbQvxSegments> LoadTableByFromOrToNodeSeqNo(int AFromNodeSeqNo, int AToNodeSeqNo) const;

private:
    std::unique_ptr<TDbQvxSegments> First(TQvxSQLQuery &aQuery) const;
    TObjList<TDbQvxSegments> ReadAll(const QString &aPrefix, TQvxSQLQuery &aQuery) const;
};
