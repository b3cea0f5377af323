/*
 * Decides a route for each unrouted cable, puts it on the lanes in memory and stores the routes of
 * a group together. Run resets the state of the last run, reads the lanes and passes itself to
 * RunPerGroup, which works through ReadGroup, Decide and Write. Decide refuses a cable, or takes
 * the given route or the shortest one, checks it and lets TakeLanes update FLanes, so later cables
 * meet the lanes as changed. FDecided carries the routes to Write and on to the next ReadGroup,
 * while the finders and their usage lists are shared by the whole run.
 */
#include "CableBatchRouter.h"

#include "CableBatchOptimiser.h"
#include "CableRouteGroupStore.h"
#include "CableStatus.h"
#include "Cable_Via.h"
#include "DbCable.h"
#include "DbObj.h"
#include "ObjectError.h"
#include "Qvx_Segment_Usage.h"
#include "RouteOptimizer.h"
#include "TextUnit.h"

#include <QSet>

namespace {
const QString kNotRouted = QStringLiteral("Not routed. ");
}

// FCableData copies the lookup before FDataOfType takes it over by move. Members are initialised
// in the order of their declaration, so FCableData has to stay declared before FDataOfType.
TCableBatchRouter::TCableBatchRouter(TDbObj &aDb, TCableDataLookup aCableData)
    : FDb(aDb), FCableData(aCableData), FDataOfType(aDb.SDACCon(), std::move(aCableData))
{
}

TCableBatchRouter::~TCableBatchRouter() = default;

std::vector<TBatchCableResult> TCableBatchRouter::Run(const std::vector<TBatchCable> &aCables,
                                                      const TRouteSegmentList &aGivenRoute, const TBatchContinue &aContinue)
{
    // The finders go first because they hold plain pointers into the usage lists released next.
    FFinders.clear();
    FUsage[0].reset();
    FUsage[1].reset();
    FGraphBuilds = 0;
    FDataOfType.Clear();
    // Has to be empty before the first ReadGroup, which would otherwise treat the decisions of an
    // earlier run as a group of this one.
    FDecided.clear();
    // Only borrowed: Decide reads the caller's list through this pointer for as long as
    // RunPerGroup works.
    FGivenRoute = &aGivenRoute;
    FLanes.Load(FDb.SDACCon());
    std::vector<TBatchCableResult> results = RunPerGroup(FDb, aCables, kNotRouted, aContinue, *this);
    FGivenRoute = nullptr;
    return results;
}

// The cables of the last group that did not land give their lanes back; then what this group's
// decisions need, a statement each.
void TCableBatchRouter::ReadGroup(const std::vector<const TDbCableTag *> &aCables)
{
    const QList<int> keys = KeysOfRows(aCables);
    // FDecided still holds the group before this one here, since Decide adds the new group's
    // cables only later.
    FStoredOf = TCableRouteGroupStore::StoredRoutesKeeping(FDb, keys, FLanes, FDecided);
    FViaOf = TCable_Via_Utils::GetViaNodesOf(FDb.SDACCon(), keys);
    FLoadOf = TLaneLoads::LoadsOfCables(FDb.SDACCon(), keys);
}

QString TCableBatchRouter::Decide(const TDbCableTag &aCable, TBatchCableResult &aResult)
{
    // The checks on the cable alone come first, then those of the given route, and the search runs
    // only when nothing has refused the cable. A refusal returns before FLanes or FDecided change,
    // so Write has no route for such a cable.
    QString refusal = Refusal(aCable);
    if (refusal.isEmpty() && !FGivenRoute->empty())
        refusal = GivenRouteRefusal(aCable);
    QList<int> segments;
    if (refusal.isEmpty() && FGivenRoute->empty() && !FindShortest(aCable, segments))
        refusal = kNotRouted + QStringLiteral("No route was found.");
    if (!refusal.isEmpty()) {
        aResult.Failed = true;
        return refusal;
    }
    // Adds nothing after a search, because FindShortest runs only when the given route is empty;
    // the segments thus come from one source.
    for (const auto &segment : *FGivenRoute)
        segments << segment->Segment_Seq_No;
    // Throws before TakeLanes, so a route that cannot be stored takes up no room for the cables
    // after it.
    CheckStorable(aCable, segments);
    const TNewCableData data = FDataOfType.Of(aCable.CABLE_TYPE);
    TLaneRoute decided{aCable.CABLE_SEQ_NO, segments, FLoadOf.value(aCable.CABLE_SEQ_NO)};
    bool overloaded = false;
    TakeLanes(aCable, data, decided, overloaded);
    FDecided.insert(decided.Cable, decided);
    aResult.Done = true;
    return overloaded ? QStringLiteral("Routed. But the route is overloaded.") : QStringLiteral("Routed.");
}

// The left-over rows of the unrouted cable leave their lanes, the new route takes its lanes and
// then moves into the highest ones with room.
void TCableBatchRouter::TakeLanes(const TDbCableTag &aCable, const TNewCableData &aData, TLaneRoute &aDecided, bool &aOverloaded)
{
    // The old rows have to leave first: if they stayed, the cable's own load would count against
    // it when the optimiser looks for room.
    FLanes.Remove(aDecided.Load, FStoredOf.value(aCable.CABLE_SEQ_NO));
    FLanes.Add(aDecided.Load, aDecided.Segments);
    // Changes aDecided.Segments in place, so Write stores the lanes after the move and not those
    // the search or the given route named.
    OptimizeRouteInMemory(FLanes, OptimisedCableOf(aCable, aData, aDecided.Load), aDecided.Segments, aOverloaded);
}

void TCableBatchRouter::Write(const std::vector<const TDbCableTag *> &aCables)
{
    std::vector<TDecidedRoute> routes;
    routes.reserve(aCables.size());
    for (const TDbCableTag *cable : aCables) {
        const TLaneRoute &decided = FDecided[cable->CABLE_SEQ_NO];
        // The number of rows stored before goes along with the new route, and the length is worked
        // out from the optimised segments. A cable with three left-over rows and a new route of
        // five segments passes five segments and the count 3.
        routes.push_back({decided.Cable, decided.Segments, int(FStoredOf.value(decided.Cable).size()),
                          FLanes.RoutedLength(decided.Segments)});
    }
    TCableRouteGroupStore::StoreRoutes(FDb, routes);
}

QString TCableBatchRouter::Refusal(const TDbCableTag &aCable) const
{
    // Any status other than CR gives this answer, and it alone lacks the "Not routed." prefix.
    if (aCable.CABLE_STATUS != QLatin1String("CR"))
        return QStringLiteral("Cable was already routed.");
    if (aCable.StatusSet[csPW])
        return kNotRouted + QStringLiteral("Can not route a pre-wired cable.");
    // Zero and negative keys both count as no node. With from-node 0 and to-node 12 the answer is
    // "Cable has no from-node."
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

QString TCableBatchRouter::GivenRouteRefusal(const TDbCableTag &aCable) const
{
    for (const auto &segment : *FGivenRoute) {
        // A cable with method -1 accepts segments of any method. A cable with method 3 is refused
        // at the first segment whose method is not 3, for instance 4.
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

// The route must run through segments that exist with their cableway and node connection, in
// the cable's segregation, none twice.
void TCableBatchRouter::CheckStorable(const TDbCableTag &aCable, const QList<int> &aSegments) const
{
    // Holds the segments seen so far: for the route 7, 9, 7 the second 7 is found here and the
    // cable is not routed.
    QSet<int> passed;
    for (const int segment : aSegments) {
        const TLaneInfo *info = FLanes.Info(segment);
        if (!info || !info->Complete)
            throw TObjectError(QStringLiteral("The route of cable \"%1\" runs through segment %2, which no longer exists "
                                              "with its cableway and node connection.")
                                   .arg(aCable.CABLE_NAME)
                                   .arg(segment));
        // Ignores case, like GivenRouteRefusal, so both checks agree on a route. It also covers
        // routes from the search, which do not pass through GivenRouteRefusal.
        if (info->Segregation.compare(aCable.SEGREGATION_CODE, Qt::CaseInsensitive) != 0)
            throw TObjectError(QStringLiteral("Segment \"%1\" belongs to segregation \"%2\"; cable \"%3\" belongs to "
                                              "segregation \"%4\".")
                                   .arg(info->Name, info->Segregation, aCable.CABLE_NAME, aCable.SEGREGATION_CODE));
        if (passed.contains(segment))
            throw TObjectError(QStringLiteral("The route of cable \"%1\" passes segment \"%2\" twice.").arg(aCable.CABLE_NAME, info->Name));
        passed.insert(segment);
    }
}

bool TCableBatchRouter::FindShortest(const TDbCableTag &aCable, QList<int> &aSegments)
{
    const bool anyMethod = aCable.INSTALLATION_REFERENCE_METHOD == -1;
    TAlgorithm &finder = FinderFor(aCable.SEGREGATION_CODE, anyMethod);
    // The finder is shared by the cables of one segregation and lane combination, so the routes,
    // method and type figures of the cable before have to be replaced ahead of each search.
    finder.FinalRouteList.clear();
    finder.IRM = std::int8_t(aCable.INSTALLATION_REFERENCE_METHOD);
    finder.NewCableData = FDataOfType.Of(aCable.CABLE_TYPE);
    bool warnings = false;
    QString warningText;
    finder.FindRouteDijkstra(aCable.FROM_NODE_SEQ_NO, aCable.TO_NODE_SEQ_NO, warnings, warningText, FViaOf.value(aCable.CABLE_SEQ_NO));
    if (finder.FinalRouteList.empty())
        return false;
    // Only the first route of the list is taken, its segments in the order the finder gives them.
    for (const TRouteSegment *segment : finder.FinalRouteList.front())
        aSegments << segment->Segment_Seq_No;
    return true;
}

// The lanes as the routing dialog combines them for a cable of that method, from the lanes read
// at the start of the run.
TAlgorithm &TCableBatchRouter::FinderFor(const QString &aSegregation, bool aAnyMethod)
{
    // The flag serves as the index: false is 0, true is 1. Each list is built when first needed
    // and then serves the finders of every segregation.
    std::unique_ptr<TQvx_Segment_Usage_List> &usage = FUsage[aAnyMethod];
    if (!usage)
        usage = std::make_unique<TQvx_Segment_Usage_List>(FLanes.CombinedUsage(aAnyMethod));
    // operator[] adds an empty pointer for a new pair, which the test below fills. Cables of two
    // segregations, each with and without a fixed method, lead to four finders.
    std::unique_ptr<TAlgorithm> &finder = FFinders[{aSegregation, aAnyMethod}];
    if (!finder) {
        finder = std::make_unique<TAlgorithm>(FDb, FCableData);
        // The finder does not own the list; FUsage has to keep it for as long as the finder is in
        // use.
        finder->SegmentUsageList = usage.get();
        finder->SetSegregation(aSegregation);
        ++FGraphBuilds;
    }
    return *finder;
}
