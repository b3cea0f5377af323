#include "CableBatchRouter.h"

#include "CableRouteStore.h"
#include "CableStatus.h"
#include "Cable_Via.h"
#include "DbCable.h"
#include "DbCableTagTable.h"
#include "DbObj.h"
#include "DbQvxCableRouteTable.h"
#include "Qvx_Segment_Usage.h"
#include "TextUnit.h"

#include <stdexcept>

namespace {
const QString kNotRouted = QStringLiteral("Not routed. ");
}

TCableBatchRouter::TCableBatchRouter(TDbObj &aDb, TCableDataLookup aCableData)
    : FDb(aDb), FCableData(std::move(aCableData))
{
}

TCableBatchRouter::~TCableBatchRouter() = default;

std::vector<TBatchCableResult> TCableBatchRouter::Run(const std::vector<TBatchCable> &aCables,
                                                      const TRouteSegmentList &aGivenRoute, const TBatchContinue &aContinue)
{
    FFinders.clear();
    FUsage[0].reset();
    FUsage[1].reset();
    FGraphBuilds = 0;
    return RunPerCable(FDb, aCables, kNotRouted, aContinue, [&](const TDbCableTag &aCable, TBatchCableResult &aResult) {
        return RouteOne(aCable, aGivenRoute, aResult);
    });
}

// Inside the cable's transaction: its left-over rows go with the new route, or stay when it is
// refused or storing fails.
QString TCableBatchRouter::RouteOne(const TDbCableTag &aCable, const TRouteSegmentList &aGivenRoute, TBatchCableResult &aResult)
{
    DeleteLeftOverRoute(aCable);
    QString refusal = Refusal(aCable);
    if (refusal.isEmpty() && !aGivenRoute.empty())
        refusal = GivenRouteRefusal(aCable, aGivenRoute);
    QList<int> segments;
    if (refusal.isEmpty() && aGivenRoute.empty() && !FindShortest(aCable, segments))
        refusal = kNotRouted + QStringLiteral("No route was found.");
    if (!refusal.isEmpty()) {
        aResult.Failed = true;
        return refusal;
    }
    for (const auto &segment : aGivenRoute)
        segments << segment->Segment_Seq_No;
    const TStoredRouting stored = TCableRouteStore::StoreRoute(FDb, aCable.CABLE_SEQ_NO, segments, true, FCableData);
    aResult.Done = true;
    return stored.Overloaded ? QStringLiteral("Routed. But the route is overloaded.") : QStringLiteral("Routed.");
}

void TCableBatchRouter::DeleteLeftOverRoute(const TDbCableTag &aCable)
{
    if (aCable.CABLE_STATUS == QLatin1String("CR") && FDb.Table<TDbCableTagTable>().UsedRouted(aCable.CABLE_SEQ_NO)
        && !FDb.QvxCableRoute().Delete(aCable.CABLE_SEQ_NO, 0))
        throw std::runtime_error("The left-over route rows of the cable could not be deleted.");
}

QString TCableBatchRouter::Refusal(const TDbCableTag &aCable) const
{
    if (aCable.CABLE_STATUS != QLatin1String("CR"))
        return QStringLiteral("Cable was already routed.");
    if (aCable.StatusSet[csPW])
        return kNotRouted + QStringLiteral("Can not route a pre-wired cable.");
    const bool noFrom = aCable.FROM_NODE_SEQ_NO <= 0;
    const bool noTo = aCable.TO_NODE_SEQ_NO <= 0;
    if (noFrom && noTo)
        return kNotRouted + QStringLiteral("Cable has no from- and to-node.");
    if (noFrom)
        return kNotRouted + QStringLiteral("Cable has no from-node.");
    if (noTo)
        return kNotRouted + QStringLiteral("Cable has no to-node.");
    return {};
}

QString TCableBatchRouter::GivenRouteRefusal(const TDbCableTag &aCable, const TRouteSegmentList &aGivenRoute) const
{
    for (const auto &segment : aGivenRoute) {
        if (aCable.INSTALLATION_REFERENCE_METHOD != -1
            && segment->installation_reference_method != aCable.INSTALLATION_REFERENCE_METHOD)
            return kNotRouted + TranslateText(QStringLiteral("Reference installation method")) + QStringLiteral(" does not match.");
        // Stored into another segregation's lane the cable would stay there whenever its own
        // lanes are full.
        if (segment->SEGREGATION_CODE.compare(aCable.SEGREGATION_CODE, Qt::CaseInsensitive) != 0)
            return kNotRouted + QStringLiteral("Segregation does not match.");
    }
    return {};
}

bool TCableBatchRouter::FindShortest(const TDbCableTag &aCable, QList<int> &aSegments)
{
    const bool anyMethod = aCable.INSTALLATION_REFERENCE_METHOD == -1;
    TAlgorithm &finder = FinderFor(aCable.SEGREGATION_CODE, anyMethod);
    finder.FinalRouteList.clear();
    finder.IRM = std::int8_t(aCable.INSTALLATION_REFERENCE_METHOD);
    finder.NewCableData = FCableData ? FCableData(aCable.CABLE_TYPE) : NewCableDataFromDb(FDb.SDACCon(), aCable.CABLE_TYPE);
    const QList<int> via = TCable_Via_Utils::GetViaNodes(FDb.SDACCon(), aCable.CABLE_SEQ_NO);
    bool warnings = false;
    QString warningText;
    finder.FindRouteDijkstra(aCable.FROM_NODE_SEQ_NO, aCable.TO_NODE_SEQ_NO, warnings, warningText, via);
    if (finder.FinalRouteList.empty())
        return false;
    for (const TRouteSegment *segment : finder.FinalRouteList.front())
        aSegments << segment->Segment_Seq_No;
    return true;
}

// The usage rows are read once per run and lanes combined as the routing dialog combines them
// for a cable of that method; the optimiser reads the stored fills afresh for every cable.
TAlgorithm &TCableBatchRouter::FinderFor(const QString &aSegregation, bool aAnyMethod)
{
    std::unique_ptr<TQvx_Segment_Usage_List> &usage = FUsage[aAnyMethod];
    if (!usage) {
        usage = std::make_unique<TQvx_Segment_Usage_List>();
        TQvx_Segment_Usage_Utils::LoadOrUpdateSegmentUsageList(FDb.SDACCon(), *usage, QString(), true, aAnyMethod);
    }
    std::unique_ptr<TAlgorithm> &finder = FFinders[{aSegregation, aAnyMethod}];
    if (!finder) {
        finder = std::make_unique<TAlgorithm>(FDb, FCableData);
        finder->SegmentUsageList = usage.get();
        finder->SetSegregation(aSegregation);
        ++FGraphBuilds;
    }
    return *finder;
}

