#pragma once
// Segments for the drawings (3D view, DXF export) from the view QVX_SEGMENTS_CAD: with their
// cableway, node connection and both end nodes with coordinates.
#include "DbSegmentTable.h"

class TDbQvxSegmentsCADTable : public TDbSegmentTable
{
public:
    using TDbSegmentTable::TDbSegmentTable;

    // MAX_FILL_FACTOR as stored (0 stays 0).
    std::unique_ptr<TDbQvxSegmentsCad> GetDbData(const TQvxSQLQuery &AQuery) const;
    std::unique_ptr<TDbQvxSegmentsCad> GetBySeqNo(int ASeqNo) const;
    // ASegregations and ALocations: a list "'a','b'" (each code its own parameter), or a text
    // matched with LIKE when it holds "%", else with "="; either empty gives an empty list
    // without asking the database. The locations match the node at either end. Ordered by node
    // connection, then cableway.
    TObjList<TDbQvxSegmentsCad> LoadTable(const QString &ASegmentNo, const QString &ASegregations,
                                          const QString &ALocations) const;
};
