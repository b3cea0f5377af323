#pragma once
// The route of a cable: the ordered segments of CABLE_ROUTE (ORDER_NO 1 at the cable's from end).
// Read as route elements, written as a new route or row by row, listed as text, and repaired
// when a node connection on it is split in two. Writers join the caller's transaction.
#include "RoutingHelpUnit.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>

class TCable_Route
{
public:
    // In ORDER_NO order; rows whose segment, cableway or node connection is gone are left out.
    static TRouteSegmentList GetCableRoute(const QSqlDatabase &aConn, int aTagSeqNo);
    // "node connection (segment)" per row; aLen the sum of the cableway lengths.
    static QStringList GetCableRouteText(const QSqlDatabase &aConn, int aTagSeqNo, double &aLen);
    // The routed cables' keys, ascending.
    static QList<int> GetRoutedCablesInList(const QSqlDatabase &aConn);
    // One row per segment, ORDER_NO from 1, all or nothing. Refuses a cable that does not exist,
    // a segment that no longer exists (with its cableway and node connection), a segment of
    // another segregation than the cable's and a segment passed twice.
    static void SaveNewRoute(const QSqlDatabase &aConn, int aCable, const QList<int> &aSegmentList);
    static void UpdateCableRouteSegment(const QSqlDatabase &aConn, int aCable, int aOrder_no, int aNewSegmSeqNo);
    static void UpdateOrderNo(const QSqlDatabase &aConn, int aCable, int aOrder_no, int aNewSegmSeqNo);
    static void InsertCableRouteSegment(const QSqlDatabase &aConn, int aCable, int aOrder_no, int aNewSegmSeqNo);
    // Whether either end of the first pair is an end of the second.
    static bool NodeMatch(int aSeg1From, int aSeg1To, int aSeg2From, int aSeg2To);
    // After the old segment's node connection was split, every route through the old segment
    // also passes the new one, on the side where it continues, renumbered in order. Raises
    // "Cable route split error: ..." when a route does not fit; the caller's transaction undoes
    // everything then. The changed cables are appended to aCables.
    static void SplitSegmentOnCableRoutes(const QSqlDatabase &aConn, int aOldSegmentSeqNo, int aNewSegmentSeqNo,
                                          QList<int> *aCables);
};
