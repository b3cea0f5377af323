#pragma once
// The route rows of cables: the table CABLE_ROUTE is written (one row per segment a cable runs
// through, in route order), the view QVX_CABLE_ROUTE read (with cable, segment, cableway length
// and node connection). Failures are logged with the operation's text and answered with its
// failure value.
#include "DbTable.h"
#include "DbTypesUnit.h"
#include "ObjList.h"

#include <QStringList>

#include <memory>

class TDbQvxCableRouteTable : public TDbTable
{
public:
    using TDbTable::TDbTable;

    // The SELECT of every view column GetDbData reads, without condition or order.
    static const QString &SelectSql();
    // The current view row; nullptr at the end of the data.
    std::unique_ptr<TDbQvxCableRoute> GetDbData(const TQvxSQLQuery &AQuery) const;
    std::unique_ptr<TDbQvxCableRoute> GetBySeqNo(int ATagSeqNo, int ASegmentSeqNo) const;
    bool Exists(int ATagSeqNo, int ASegmentSeqNo) const;
    // Keys and order of 0 or less are written as NULL. 0, or −2 after a failure.
    int Add(int ATagSeqNo, int ASegmentSeqNo, int AOrderNo) const;
    int UpdateOrder(int ATagSeqNo, int ASegmentSeqNo, int AOrderNo) const;
    // With a segment of 0 or less the cable's whole route goes.
    bool Delete(int ATagSeqNo, int ASegmentSeqNo) const;
    // The whole routes of every cable of aCables, in one statement.
    bool DeleteRoutes(const QList<int> &aCables) const;
    // The cable's rows in route order; with 0 or less the rows of every cable.
    TObjList<TDbQvxCableRoute> LoadTableByTag(int ATagSeqNo) const;
    // The cable's rows for the drawing export; with 0 or less none.
    TObjList<TDbQvxCableRoute> LoadTableByTagCad(int ATagSeqNo) const;
    // The rows of every cable on the segment by cable name; with 0 or less of every segment.
    TObjList<TDbQvxCableRoute> LoadTableBySegment(int ASegSeqNo) const;
    // One line per route row: the segment name, or with AAndNodes "from node#segment#to node".
    QStringList LoadTableByTagToStrList(int ATagSeqNo, bool AAndNodes) const;
    // The sum of the cableway lengths of the cable's route.
    double LoadLenByTag(int ATagSeqNo) const;
    // Rewrites the routed length of every cable on the segment from its route.
    void UpdateCableLen(int ASegSeqNo) const;

private:
    TObjList<TDbQvxCableRoute> Load(const QString &aWhere, const QString &aOrder, int aKey) const;
};
