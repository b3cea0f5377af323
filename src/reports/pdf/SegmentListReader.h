#pragma once
// The rows of the cableway list for chosen segments, with their node connection, cableway
// offsets, type, direction, from-node location and usage, in one statement whatever their
// number (the keys bound as one parameter), and what all of them share. Raise TDbError.
#include "ReportList.h"

#include <QList>

class TDbObj;

// The location every chosen segment starts in (empty when they differ) with its description,
// and the project when the project table holds exactly one.
struct TSegmentListCommon
{
    QString Location, LocationDescr, ProjectNumber, ProjectName;
};

class TSegmentListReader
{
public:
    // In the order of aSegments; keys of no segment are skipped.
    static QList<TSegmentListRow> Read(TDbObj &aDb, const QList<int> &aSegments);
    // A location code that names no location row leaves the description empty.
    static TSegmentListCommon ReadCommon(TDbObj &aDb, const QList<TSegmentListRow> &aRows);
};
