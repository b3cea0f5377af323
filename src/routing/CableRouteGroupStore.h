#pragma once
// Writes the routes of a group of cables decided together, in a fixed number of statements
// whatever their number: each cable ends as the single-cable route store leaves it (route rows,
// Routed signature with its history line, main status, routed length, the cable stamped as
// changed by the user).
#include "LaneLoads.h"

#include <QHash>
#include <QList>

#include <vector>

class TDbObj;

// A cable's route in route order.
struct TDecidedRoute
{
    int Cable = 0;
    QList<int> Segments;
    int LeftOverRows = 0;   // route rows the unrouted cable had when it was decided
    double RoutedLength = 0;   // of Segments, as the lanes measure it; written by StoreRoutes
};

class TCableRouteGroupStore
{
public:
    // Replaces the left-over rows of the unrouted cables by their routes, signs them Routed and
    // writes their routed lengths as given.
    // Raises on failure, also when a cable is gone or routed since it was decided; the caller's
    // transaction then holds none of it.
    static void StoreRoutes(TDbObj &aDb, const std::vector<TDecidedRoute> &aRoutes);
    // Rewrites the listed positions of the cables' stored routes (Segments in route order, the
    // unmoved ones as stored) and their routed lengths; the cables are stamped as changed.
    static void StoreMoves(TDbObj &aDb, const std::vector<TDecidedRoute> &aRoutes);
    // The stored routes of those of aCables that have route rows, by cable: one statement.
    static QHash<int, QList<int>> StoredRoutes(TDbObj &aDb, const QList<int> &aCables);
    // The same, read with the routes of the cables aDecided holds: those whose decided route did
    // not land give back in aLanes what they took; aDecided is emptied.
    static QHash<int, QList<int>> StoredRoutesKeeping(TDbObj &aDb, const QList<int> &aCables, TLaneLoads &aLanes,
                                                      QHash<int, TLaneRoute> &aDecided);
};
