#pragma once
// Moves a routed cable, route position by route position, into the highest parallel lane of the
// same node connection that has its segregation and installation method and room for it.
#include "LaneLoads.h"
#include "RoutingUnit.h"

#include <QList>

#include <QSqlDatabase>

class TQvx_Segment_Usage;
class TQvx_Segment_Usage_List;

// Below 0 when aLeft is the higher lane: by from and to offsets in Z, then X, then Y (each
// pair equal within 0.01 m), then by the lower first segment key.
int CompareUsageForOptimize(const TQvx_Segment_Usage &aLeft, const TQvx_Segment_Usage &aRight);
// Gives every row the total weight of all rows of its cableway.
void SumUsageWeightPerCableway(TQvx_Segment_Usage_List &aList);
// Optimises the stored route of one cable in one transaction (the caller's when it holds one):
// the number of positions moved; aOverloaded when some position found no lane within limits and
// was left where it was. aCableData reads the cable type's figures (the project's when empty).
int OptimizeCableRoute(const QSqlDatabase &aCon, int aCableSeqNo, bool &aOverloaded,
                       const TCableDataLookup &aCableData = {});

// The cable being optimised: what the lanes must take and what it adds to them.
struct TOptimisedCable
{
    QString Segregation;
    int Method = -1;          // installation method; -1 any
    TNewCableData Data;
    TLaneLoad Load;
};
// The same moves on lanes held in memory: aRoute (segment keys in route order, already counted in
// aLanes) takes the moved positions and aLanes the cable's moves. Reads and writes nothing.
int OptimizeRouteInMemory(TLaneLoads &aLanes, const TOptimisedCable &aCable, QList<int> &aRoute, bool &aOverloaded);
