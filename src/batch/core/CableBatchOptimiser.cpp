/*
 * Moves the lanes of cables that already have a stored route and stores the routes that changed.
 * Run reads the lanes and passes itself to RunPerGroup, which works through ReadGroup, Decide and
 * Write. Decide works on the shared FLanes and notes a moved cable in FDecided; Write takes the
 * routes to store from there, and the next ReadGroup uses it to find the moves to give back.
 */
#include "CableBatchOptimiser.h"

#include "CableRouteGroupStore.h"
#include "DbCable.h"
#include "DbObj.h"
#include "ObjectError.h"

// TCableBatchRouter::TakeLanes builds its optimiser input here as well, so a change to these
// fields reaches both batches.
TOptimisedCable OptimisedCableOf(const TDbCableTag &aCable, const TNewCableData &aData, const TLaneLoad &aLoad)
{
    TOptimisedCable cable;
    cable.Segregation = aCable.SEGREGATION_CODE;
    cable.Method = aCable.INSTALLATION_REFERENCE_METHOD;
    cable.Data = aData;
    cable.Load = aLoad;
    return cable;
}

TCableBatchOptimiser::TCableBatchOptimiser(TDbObj &aDb, TCableDataLookup aCableData)
    : FDb(aDb), FDataOfType(aDb.SDACCon(), std::move(aCableData))
{
}

std::vector<TBatchCableResult> TCableBatchOptimiser::Run(const std::vector<TBatchCable> &aCables, const TBatchContinue &aContinue)
{
    FDataOfType.Clear();
    // Decisions of an earlier run must go before the lanes are read afresh: the first ReadGroup
    // would otherwise hand them to StoredRoutesKeeping along with lanes they were not made on.
    FDecided.clear();
    FLanes.Load(FDb.SDACCon());
    return RunPerGroup(FDb, aCables, QStringLiteral("Not optimized. "), aContinue, *this);
}

// The moves of the last group that did not land are given back; then the group's routes and
// loads, a statement each.
void TCableBatchOptimiser::ReadGroup(const std::vector<const TDbCableTag *> &aCables)
{
    const QList<int> keys = KeysOfRows(aCables);
    FStoredOf = TCableRouteGroupStore::StoredRoutesKeeping(FDb, keys, FLanes, FDecided);
    FLoadOf = TLaneLoads::LoadsOfCables(FDb.SDACCon(), keys);
}

QString TCableBatchOptimiser::Decide(const TDbCableTag &aCable, TBatchCableResult &aResult)
{
    const TOptimisedCable cable = OptimisedCableOf(aCable, FDataOfType.Of(aCable.CABLE_TYPE), FLoadOf.value(aCable.CABLE_SEQ_NO));
    TLaneRoute decided{aCable.CABLE_SEQ_NO, FStoredOf.value(aCable.CABLE_SEQ_NO), cable.Load};
    // Throws before the optimiser works on FLanes, so a cable with a broken route leaves the lanes
    // as they were.
    CheckComplete(aCable, decided.Segments);
    bool overloaded = false;
    // decided.Segments goes in as the stored route and is changed in place.
    const int moves = OptimizeRouteInMemory(FLanes, cable, decided.Segments, overloaded);
    aResult.Done = moves > 0;
    if (!aResult.Done)
        return overloaded ? QStringLiteral("Not moved. The route is overloaded.") : QStringLiteral("Not moved.");
    FDecided.insert(decided.Cable, decided);
    return QStringLiteral("Moved %1 segments.").arg(moves);
}

// The routed length could not be stored for a route through a segment, cableway or node
// connection that is gone: such a cable is not moved.
void TCableBatchOptimiser::CheckComplete(const TDbCableTag &aCable, const QList<int> &aRoute) const
{
    for (const int segment : aRoute) {
        const TLaneInfo *info = FLanes.Info(segment);
        if (!info || !info->Complete)
            throw TObjectError(QStringLiteral("The route of cable %1 runs through a segment, cableway or node connection "
                                              "that no longer exists.")
                                   .arg(aCable.CABLE_SEQ_NO));
    }
}

void TCableBatchOptimiser::Write(const std::vector<const TDbCableTag *> &aCables)
{
    std::vector<TDecidedRoute> routes;
    routes.reserve(aCables.size());
    for (const TDbCableTag *cable : aCables) {
        // Relies on Decide having entered the cable: for a missing key operator[] would add an
        // empty route, which would then be passed on to be stored.
        const TLaneRoute &decided = FDecided[cable->CABLE_SEQ_NO];
        routes.push_back({decided.Cable, decided.Segments, 0});
    }
    TCableRouteGroupStore::StoreMoves(FDb, routes);
}

