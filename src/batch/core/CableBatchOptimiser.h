#pragma once
// Moves the stored routes of many cables into the highest lanes with room, a group of cables at
// a time: the fill of every lane read once for the run and kept in memory as the cables move,
// each cable decided on the lanes as the cables before it left them, each group's moves written
// at once.
#include "BatchCable.h"
#include "LaneLoads.h"
#include "RouteOptimizer.h"
#include "RoutingUnit.h"

#include <QHash>
#include <QList>
#include <QString>

class TDbObj;
class TDbCableTag;

// The cable as the lane optimiser takes it: its segregation and method, its type's figures and
// what it puts on a lane.
TOptimisedCable OptimisedCableOf(const TDbCableTag &aCable, const TNewCableData &aData, const TLaneLoad &aLoad);

class TCableBatchOptimiser : private TBatchGroupWork
{
public:
    TCableBatchOptimiser(TDbObj &aDb, TCableDataLookup aCableData);

    // Done for a cable when some position moved.
    std::vector<TBatchCableResult> Run(const std::vector<TBatchCable> &aCables, const TBatchContinue &aContinue);

private:
    TGroupRows RowsRead() const override { return TGroupRows::RouteFacts; }
    void ReadGroup(const std::vector<const TDbCableTag *> &aCables) override;
    QString Decide(const TDbCableTag &aCable, TBatchCableResult &aResult) override;
    void Write(const std::vector<const TDbCableTag *> &aCables) override;

    void CheckComplete(const TDbCableTag &aCable, const QList<int> &aRoute) const;

    TDbObj &FDb;
    TLaneLoads FLanes;
    TCableDataOfRun FDataOfType;
    // Of the group being decided: the stored routes and loads; the cables decided moved.
    QHash<int, QList<int>> FStoredOf;
    QHash<int, TLaneLoad> FLoadOf;
    QHash<int, TLaneRoute> FDecided;
};
