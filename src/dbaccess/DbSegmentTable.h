#pragma once
// Segments read with their cableway and node connection (the node keys come from the node
// connection), renamed, and counted with and without cables. Segments are created, changed and
// deleted by the segment objects, not here.
#include "DbTable.h"
#include "DbTypesUnit.h"
#include "ObjList.h"

#include <memory>

class TDbSegmentTable : public TDbTable
{
public:
    using TDbTable::TDbTable;

    // A stored MAX_FILL_FACTOR of 0 reads as 1.
    std::unique_ptr<TDbSegment> GetDbData(const TQvxSQLQuery &AQuery) const;
    std::unique_ptr<TDbSegment> GetBySeqNo(int ASeqNo) const;
    // The first QVX_SEGMENTS row with this name and segregation.
    std::unique_ptr<TDbSegment> Get(const QString &ACode, const QString &ASegregation) const;
    bool Exists(const QString &ACode, const QString &ASegregation) const;
    // An empty name is written as NULL. 0 or −2.
    int UpdateName(int ASeqNo, const QString &AName) const;
    // Segments with (Used) or without (UnUsed) a route row, of segregation ASeg when not empty;
    // −1 after a failure.
    int GetSegmentCountUsed(const QString &ASeg) const;
    int GetSegmentCountUnUsed(const QString &ASeg) const;

protected:
    // The TDbSegment columns of a SEGMENT or QVX_SEGMENTS row (node keys included).
    static void ReadSegment(const TQvxSQLQuery &AQuery, TDbSegment &ASegment);

private:
    int CountSegments(const QString &aPrefix, bool aUsed, const QString &ASeg) const;
};
