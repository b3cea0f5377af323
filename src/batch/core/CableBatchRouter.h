#pragma once
// Routes many cables in one run: each by its own shortest route, or all along one given route,
// then into the best lanes. The graph of a segregation is built once per run. Every cable is
// routed under a savepoint of its own, so a failure or a cancel between cables leaves the cables
// finished before it routed and the failed one as it was; the run goes on after a failure.
#include "BatchCable.h"
#include "Qvx_Segment_Usage.h"
#include "RoutingUnit.h"

#include <QList>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

class TDbObj;
class TDbCableTag;

class TCableBatchRouter
{
public:
    explicit TCableBatchRouter(TDbObj &aDb, TCableDataLookup aCableData = {});
    ~TCableBatchRouter();

    // With aGivenRoute empty every cable takes its shortest route; otherwise the given
    // segments, in route order, for each cable.
    std::vector<TBatchCableResult> Run(const std::vector<TBatchCable> &aCables, const TRouteSegmentList &aGivenRoute = {},
                                       const TBatchContinue &aContinue = {});
    // Graphs built in the last run: one per segregation and kind of lane combination.
    int GraphBuilds() const { return FGraphBuilds; }

private:
    QString RouteOne(const TDbCableTag &aCable, const TRouteSegmentList &aGivenRoute, TBatchCableResult &aResult);
    QString Refusal(const TDbCableTag &aCable) const;
    QString GivenRouteRefusal(const TDbCableTag &aCable, const TRouteSegmentList &aGivenRoute) const;
    bool FindShortest(const TDbCableTag &aCable, QList<int> &aSegments);
    TAlgorithm &FinderFor(const QString &aSegregation, bool aAnyMethod);
    void DeleteLeftOverRoute(const TDbCableTag &aCable);

    TDbObj &FDb;
    TCableDataLookup FCableData;
    // Usage rows by whether lanes of all methods are combined; finders by segregation and that.
    std::unique_ptr<TQvx_Segment_Usage_List> FUsage[2];
    std::map<std::pair<QString, bool>, std::unique_ptr<TAlgorithm>> FFinders;
    int FGraphBuilds = 0;
};
