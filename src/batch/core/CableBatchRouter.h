#pragma once
// Routes many cables in one run: each by its own shortest route, or all along one given route,
// then into the best lanes. The graph of a segregation is built once per run, and the fill of
// every lane is read once and then kept in memory as the cables decided take their lanes. The
// cables are decided a group at a time and each group is written at once; a cable whose write
// fails is undone alone, and a failure or a cancel between cables leaves the cables finished
// before it routed; the run goes on after a failure.
#include "BatchCable.h"
#include "LaneLoads.h"
#include "Qvx_Segment_Usage.h"
#include "RoutingUnit.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class TDbObj;
class TDbCableTag;

class TCableBatchRouter : private TBatchGroupWork
{
public:
    explicit TCableBatchRouter(TDbObj &aDb, TCableDataLookup aCableData = {});
    ~TCableBatchRouter() override;

    // With aGivenRoute empty every cable takes its shortest route; otherwise the given
    // segments, in route order, for each cable.
    std::vector<TBatchCableResult> Run(const std::vector<TBatchCable> &aCables, const TRouteSegmentList &aGivenRoute = {},
                                       const TBatchContinue &aContinue = {});
    // Graphs built in the last run: one per segregation and kind of lane combination.
    int GraphBuilds() const { return FGraphBuilds; }

private:
    TGroupRows RowsRead() const override { return TGroupRows::RouteFacts; }
    void ReadGroup(const std::vector<const TDbCableTag *> &aCables) override;
    QString Decide(const TDbCableTag &aCable, TBatchCableResult &aResult) override;
    void Write(const std::vector<const TDbCableTag *> &aCables) override;

    QString Refusal(const TDbCableTag &aCable) const;
    QString GivenRouteRefusal(const TDbCableTag &aCable) const;
    void CheckStorable(const TDbCableTag &aCable, const QList<int> &aSegments) const;
    bool FindShortest(const TDbCableTag &aCable, QList<int> &aSegments);
    TAlgorithm &FinderFor(const QString &aSegregation, bool aAnyMethod);
    void TakeLanes(const TDbCableTag &aCable, const TNewCableData &aData, TLaneRoute &aDecided, bool &aOverloaded);

    TDbObj &FDb;
    TCableDataLookup FCableData;
    const TRouteSegmentList *FGivenRoute = nullptr;
    // Usage rows by whether lanes of all methods are combined; finders by segregation and that.
    std::unique_ptr<TQvx_Segment_Usage_List> FUsage[2];
    std::map<std::pair<QString, bool>, std::unique_ptr<TAlgorithm>> FFinders;
    int FGraphBuilds = 0;
    TLaneLoads FLanes;
    TCableDataOfRun FDataOfType;
    // Of the group being decided: via nodes, rows stored already, loads; the cables decided.
    QHash<int, QList<int>> FViaOf;
    QHash<int, QList<int>> FStoredOf;
    QHash<int, TLaneLoad> FLoadOf;
    QHash<int, TLaneRoute> FDecided;   // the cables decided routed, their routes after optimisation
};
