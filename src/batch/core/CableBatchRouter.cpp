#include "CableBatchRouter.h"

#include "CableRouteStore.h"
#include "CableStatus.h"
#include "Cable_Via.h"
#include "DbCable.h"
#include "DbCableTagTable.h"
#include "DbObj.h"
#include "DbQvxCableRouteTable.h"
#include "DbTransaction.h"
#include "Qvx_Segment_Usage.h"
#include "StringUtils.h"
#include "TextUnit.h"

#include <exception>

namespace {
const QString kNotRouted = QStringLiteral("Not routed. ");
}

TCableBatchRouter::TCableBatchRouter(TDbObj &aDb, TCableDataLookup aCableData)
    : FDb(aDb), FCableData(std::move(aCableData))
{
}

TCableBatchRouter::~TCableBatchRouter() = default;

std::vector<TBatchCableResult> TCableBatchRouter::Run(const std::vector<TBatchCable> &aCables,
                                                      const TRouteSegmentList &aGivenRoute, const TContinue &aContinue)
{
    FFinders.clear();
    FUsage[0].reset();
    FUsage[1].reset();
    FGraphBuilds = 0;
    std::vector<TBatchCableResult> results;
    results.reserve(aCables.size());
    bool cancelled = false;
    for (const TBatchCable &cable : aCables) {
        TBatchCableResult result{cable.SeqNo, cable.Name, {}, false};
        cancelled = cancelled || (aContinue && !aContinue(int(results.size())));
        if (cancelled) {
            result.Result = kNotRouted + QStringLiteral("The run was cancelled before this cable.");
            results.push_back(result);
            continue;
        }
        // Read afresh: another session may have routed, changed or deleted it since it was listed.
        const auto stored = FDb.Table<TDbCableTagTable>().GetBySeqNo(cable.SeqNo);
        if (!stored) {
            result.Result = kNotRouted + QStringLiteral("The cable no longer exists.");
        } else {
            try {
                result.Result = RouteOne(*stored, aGivenRoute, result.Routed);
            } catch (const std::exception &error) {
                result.Routed = false;
                result.Result = kNotRouted + QString::fromUtf8(error.what());
            }
        }
        results.push_back(result);
    }
    return results;
}

// One transaction: the left-over rows of an unrouted cable go with the new route, or stay when
// storing it fails.
QString TCableBatchRouter::RouteOne(const TDbCableTag &aCable, const TRouteSegmentList &aGivenRoute, bool &aRouted)
{
    return TDbTransaction::run(FDb.SDACCon(), [&]() -> QString {
        DeleteLeftOverRoute(aCable);
        QString refusal = Refusal(aCable);
        if (refusal.isEmpty() && !aGivenRoute.empty())
            refusal = GivenRouteRefusal(aCable, aGivenRoute);
        if (!refusal.isEmpty())
            return refusal;
        QList<int> segments;
        if (aGivenRoute.empty()) {
            if (!FindShortest(aCable, segments))
                return kNotRouted + QStringLiteral("No route was found.");
        } else {
            for (const auto &segment : aGivenRoute)
                segments << segment->Segment_Seq_No;
        }
        const TStoredRouting stored = TCableRouteStore::StoreRoute(FDb, aCable.CABLE_SEQ_NO, segments, true, FCableData);
        aRouted = true;
        return stored.Overloaded ? QStringLiteral("Routed. But the route is overloaded.") : QStringLiteral("Routed.");
    });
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

QStringList BatchRouteRows(const std::vector<TBatchCableResult> &aResults)
{
    QStringList rows;
    rows.reserve(int(aResults.size()));
    for (const TBatchCableResult &result : aResults)
        rows << QuoteField(result.CableName) + QLatin1Char('#') + QuoteField(result.Result);
    return rows;
}
