#pragma once
// Writes a cable's route as one user action: the route rows, the lane optimisation, the Routed
// signature with its history line, the main status and the routed length land together or not
// at all. What the caller shows afterwards is read back from the stored cable.
#include "RoutingUnit.h"

#include <QList>
#include <QString>

class TDbObj;

// What routing says of a cable that is no longer stored.
inline QString CableGoneText()
{
    return QStringLiteral("The cable has been deleted by another user.");
}

// The cable as stored after the action.
struct TStoredRouting
{
    double RoutedLen = 0;      // CABLE.ROUTED_LEN
    QString CableStatus;       // CABLE.CABLE_STATUS
    QString RoutedBy;          // ST_ROU
    bool Overloaded = false;   // the optimiser left a position in a lane over its limits
    int Moves = 0;             // positions the optimiser moved
};

class TCableRouteStore
{
public:
    // Stores aSegments (in route order) as the cable's route; with aOptimise moves it into the
    // highest lanes with room. Raises "Cable already routed" when the cable has route rows,
    // also rows another session stored meanwhile.
    static TStoredRouting StoreRoute(TDbObj &aDb, int aCableSeqNo, const QList<int> &aSegments, bool aOptimise,
                                     const TCableDataLookup &aCableData = {});
    // Deletes the route and clears the Routed signature; the main status follows the signatures
    // that remain.
    static TStoredRouting RemoveRoute(TDbObj &aDb, int aCableSeqNo);
    // Optimises the stored route and recomputes the routed length.
    static TStoredRouting OptimiseRoute(TDbObj &aDb, int aCableSeqNo, const TCableDataLookup &aCableData = {});

private:
    enum class TSign { None, Set, Clear };
    static void LockCable(TDbObj &aDb, int aCableSeqNo);
    static TStoredRouting Finish(TDbObj &aDb, int aCableSeqNo, bool aOptimise, TSign aSign, const TCableDataLookup &aCableData);
    static TStoredRouting ReadBack(TDbObj &aDb, int aCableSeqNo);
};
