/*
 * Finds cable routes through the node network of one segregation: the shortest route, or the
 * routes within given limits. RebuildGraph loads edges and nodes, then BuildNodeList links them
 * and packs the links into flat arc arrays for the shortest-path search. FindRouteForCable sets
 * segregation, method and cable data before FindRouteDijkstra searches leg by leg and
 * CheckForWarnings tests the result against the usage rows. FindRouteBr walks the linked nodes
 * depth first instead. Both add to FinalRouteList, whose routes are raw pointers into the graph.
 * SegmentUsageList must be set before a graph is built.
 */
#include "RoutingUnit.h"

#include "AssertionError.h"
#include "CodeTableCaches.h"
#include "DbObj.h"
#include "QvxSQLQuery.h"
#include "Qvx_Segment_Usage.h"
#include "StringUtils.h"

#include <algorithm>
#include <unordered_set>

namespace {
// The distance of a node the search has not reached; a path this long counts as none.
constexpr double kUnreached = 999999.0;
constexpr qint64 kStepsPerProgressCall = 4096;
const QString kOverloadText = QStringLiteral("First overloaded segment: ");
} // namespace

double TRoute::GetLen() const
{
    double length = 0;
    for (const TRouteSegment *segment : *this)
        length += segment->CWY_LENGTH;
    return length;
}

bool TRoute::HasNodeNoPrev(const QString &aNodeNo) const
{
    for (std::size_t i = 0; i + 1 < size(); ++i) {
        const TRouteSegment *segment = at(i);
        if ((segment->FromNode && segment->FromNode->NodeNo == aNodeNo)
            || (segment->ToNode && segment->ToNode->NodeNo == aNodeNo))
            return true;
    }
    return false;
}

// next moves on only when the awaited node is met, so the via nodes must turn up in the order
// given. With 4 and 7 awaited, the segments 3-4, 4-9 and 9-7 bring next to 2 and the route passes.
// An empty list is met by any route.
bool TRoute::HasViaNodes(const QList<int> &aViaNodes) const
{
    int next = 0;
    for (const TRouteSegment *segment : *this)
        for (const qint32 node : {segment->FromNodeSeqNo, segment->ToNodeSeqNo})
            if (next < aViaNodes.size() && node == aViaNodes.at(next))
                ++next;
    return next == aViaNodes.size();
}

// The LEFT JOIN keeps two failures apart: no row means the type is unknown, while a row with a
// null CABLE_SPEC_SEQ_NO means the type exists but its specification does not. Either one throws.
TNewCableData NewCableDataFromDb(const QSqlDatabase &aCon, const QString &aCableType)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral(
        "SELECT T.CABLE_TYPE, S.CABLE_SPEC_SEQ_NO, S.BLOCK_WIDTH, S.BLOCK_DEPTH, S.O_DIAM, S.SPACING, S.WEIGHT, "
        "S.CROSS_SEC_SIZE FROM CABLE_TYPE T LEFT JOIN CABLE_SPEC S ON S.CABLE_SPEC_SEQ_NO = T.CABLE_SPEC_SEQ_NO "
        "WHERE T.CABLE_TYPE = :CABLE_TYPE"));
    query.setStringParam(QStringLiteral("CABLE_TYPE"), TrimText(aCableType));
    query.open();
    if (query.eof())
        throw TObjectError(QStringLiteral("Cable type \"%1\" not found.").arg(TrimText(aCableType)));
    if (query.isNull(QStringLiteral("CABLE_SPEC_SEQ_NO")))
        throw TObjectError(QStringLiteral("The cable specification of cable type \"%1\" was not found.").arg(TrimText(aCableType)));
    TNewCableData data;
    data.BlockW = query.asFloat(QStringLiteral("BLOCK_WIDTH"));
    data.BlockD = query.asFloat(QStringLiteral("BLOCK_DEPTH"));
    data.Diam = query.asFloat(QStringLiteral("O_DIAM"));
    data.Spacing = query.asFloat(QStringLiteral("SPACING"));
    data.Weight = query.asFloat(QStringLiteral("WEIGHT"));
    data.CrossSection = float(query.asFloat(QStringLiteral("CROSS_SEC_SIZE")));
    return data;
}

// Serves a cable type from FKnown after its first lookup. The key is the text as passed,
// untrimmed. A lookup that throws stores nothing, so the next call tries again.
TNewCableData TCableDataOfRun::Of(const QString &aCableType)
{
    const auto known = FKnown.constFind(aCableType);
    if (known != FKnown.constEnd())
        return known.value();
    const TNewCableData data = FLookup ? FLookup(aCableType) : NewCableDataFromDb(FCon, aCableType);
    FKnown.insert(aCableType, data);
    return data;
}

// The returned function holds aCaches by reference, so the caches must outlive every copy of it.
TCableDataLookup CableDataFromCaches(TCodeTableCaches &aCaches)
{
    return [&aCaches](const QString &aCableType) {
        const TCable_Type &type = aCaches.DicCableTypeCache().Get(aCableType);
        const TCable_SpecCache &specs = aCaches.DicCable_Spec();
        const auto spec = specs.find(type.Cable_Spec_Seq_No);
        if (spec == specs.end())
            throw TObjectError(QStringLiteral("The cable specification of cable type \"%1\" was not found.").arg(TrimText(aCableType)));
        TNewCableData data;
        data.BlockW = spec->second->Block_Width;
        data.BlockD = spec->second->Block_Depth;
        data.Diam = spec->second->O_diam;
        data.Spacing = spec->second->Spacing;
        data.Weight = spec->second->Weight;
        data.CrossSection = spec->second->Cross_Sec_Size;
        return data;
    };
}

TAlgorithm::TAlgorithm(TDbObj &aDb, TCableDataLookup aCableData)
    : TAlgorithm([&aDb](TNodeList &aNodes) { aNodes.LoadList(aDb); },
                 aCableData ? std::move(aCableData) : TCableDataLookup([&aDb](const QString &aCableType) {
                     return NewCableDataFromDb(aDb.SDACCon(), aCableType);
                 }))
{
}

TAlgorithm::TAlgorithm(TNodeLoader aNodeLoader, TCableDataLookup aCableData)
    : FNodeLoader(std::move(aNodeLoader))
    , FCableData(std::move(aCableData))
{
}

TAlgorithm::~TAlgorithm() = default;

void TAlgorithm::SetSegregation(const QString &aSegregation)
{
    // The first segregation always loads a graph, the empty one included.
    const bool same = FGraphLoaded && aSegregation == FSegregation;
    // The comparison above has to come before this assignment; afterwards the two would match and
    // the old graph would stay in place.
    FSegregation = aSegregation;
    if (!same)
        RebuildGraph();
}

void TAlgorithm::RequireUsageList(const char *aRoutine) const
{
    if (!SegmentUsageList)
        throw TAssertionError(QStringLiteral("Assertion failure: the route finder has no segment usage list (%1).")
                                  .arg(QLatin1String(aRoutine)));
}

void TAlgorithm::RetireGraph()
{
    // Routes already found point into the present graph: keep it alive beside the new one.
    if (FinalRouteList.empty())
        return;
    // Segments and nodes move together because a route's segments point to their nodes. Only the
    // owning pointers move, so the objects keep their addresses and the routes stay valid.
    FRetiredGraphs.emplace_back(std::move(SegList), std::move(NodeList));
    SegList = TSegmentList();
    NodeList = TNodeList();
}

void TAlgorithm::RebuildGraph()
{
    RequireUsageList("RebuildGraph");
    // Must come before LoadList, which clears the list and would destroy segments that found
    // routes still point to.
    RetireGraph();
    SegList.LoadList(FSegregation, *SegmentUsageList);
    NodeList.Clear();
    if (FNodeLoader)
        FNodeLoader(NodeList);
    BuildNodeList();
    FGraphLoaded = true;
}

void TAlgorithm::BuildNodeList()
{
    // Links in two passes over the edges, counting first, so that every node list and the arc
    // arrays are allocated once at their final size.
    const int count = NodeList.size();
    // An edge goes into the SegList of each end that is loaded, but becomes an arc, one per
    // direction, only when both ends are. The two counts of a node can therefore differ.
    std::vector<int> ends(std::size_t(count), 0);
    std::vector<int> arcCount(std::size_t(count) + 1, 0);
    for (const auto &segment : SegList) {
        segment->FromNode = NodeList.GetNodeByNodeSeqNo(segment->FromNodeSeqNo);
        segment->ToNode = NodeList.GetNodeByNodeSeqNo(segment->ToNodeSeqNo);
        for (const TRouteNode *node : {segment->FromNode, segment->ToNode}) {
            if (!node)
                continue;
            ++ends[std::size_t(node->ListIndex)];
            // An edge to a node that is not loaded is never followed.
            if (segment->GetOppNodeBr(node->NodeSeqNo))
                ++arcCount[std::size_t(node->ListIndex)];
        }
    }
    // Running totals turn the counts into ranges: the arcs of node i run from FArcStart[i] up to,
    // but not including, FArcStart[i + 1]. Counts of 2, 0 and 3 give 0, 2, 2, 5, so node 1 has an
    // empty range and node 2 owns arcs 2 to 4.
    FArcStart.assign(std::size_t(count) + 1, 0);
    for (int i = 0; i < count; ++i) {
        TRouteNode &node = NodeList.at(i);
        node.SegList.clear();
        node.SegList.reserve(std::size_t(ends[std::size_t(i)]));
        node.Dist = kUnreached;
        node.Previous = nullptr;
        node.Used = false;
        FArcStart[std::size_t(i) + 1] = FArcStart[std::size_t(i)] + arcCount[std::size_t(i)];
    }
    FArcs.resize(std::size_t(FArcStart[std::size_t(count)]));
    FArcSegments.resize(FArcs.size());
    // Each node's arcs follow its SegList, which follows SegList order.
    std::vector<int> nextArc(FArcStart.begin(), FArcStart.end() - 1);
    for (const auto &segment : SegList) {
        for (TRouteNode *node : {segment->FromNode, segment->ToNode}) {
            if (!node)
                continue;
            node->SegList.push_back(segment.get());
            if (const TRouteNode *other = segment->GetOppNodeBr(node->NodeSeqNo)) {
                const std::size_t arc = std::size_t(nextArc[std::size_t(node->ListIndex)]++);
                FArcs[arc] = {segment->CWY_LENGTH, other->ListIndex, segment->installation_reference_method};
                FArcSegments[arc] = segment.get();
            }
        }
    }
    // This is the state each search expects to start from. MirrorSearchState restores it for just
    // the nodes a search touched, so the full reset is needed only for a new graph.
    FState.assign(std::size_t(count), {kUnreached, -1, kNotQueued});
    FTouched.clear();
    FMirrored.clear();
    FHeap.clear();
}

// Entries move within the heap only through here, which keeps HeapPos in step. SettleUntil needs
// it to find a queued node whose distance drops.
inline void TAlgorithm::Place(std::size_t aPos, const THeapEntry &aEntry)
{
    FHeap[aPos] = aEntry;
    FState[std::size_t(aEntry.Node())].HeapPos = int(aPos);
}

// Moves a gap up a heap with four children per entry, then fills it with aEntry; position 7 has
// its parent at (7 - 1) / 4 = 1. What stood at aPos is overwritten. aEntry must not refer to an
// element of FHeap, because the shifting could change it.
inline void TAlgorithm::SiftUp(std::size_t aPos, const THeapEntry &aEntry)
{
    while (aPos > 0) {
        const std::size_t parent = (aPos - 1) / 4;
        if (!Nearer(aEntry, FHeap[parent]))
            break;
        Place(aPos, FHeap[parent]);
        aPos = parent;
    }
    Place(aPos, aEntry);
}

// Removes the nearest entry by letting the last one sink from the root; the heap must not be
// empty. The children of pos 1 lie at 5 to 8, cut off at the heap's end. The removed node keeps
// its old HeapPos, so the caller has to mark it settled.
inline void TAlgorithm::PopFront()
{
    const THeapEntry last = FHeap.back();
    FHeap.pop_back();
    const std::size_t size = FHeap.size();
    if (size == 0)
        return;
    std::size_t pos = 0;
    for (;;) {
        const std::size_t first = 4 * pos + 1;
        if (first >= size)
            break;
        std::size_t best = first;
        for (std::size_t child = first + 1, end = std::min(first + 4, size); child < end; ++child)
            best = Nearer(FHeap[child], FHeap[best]) ? child : best;
        if (!Nearer(FHeap[best], last))
            break;
        Place(pos, FHeap[best]);
        pos = best;
    }
    Place(pos, last);
}

// Dijkstra's search over list indexes, true once aEnd comes to the front of the heap and false
// when the heap runs dry first. It needs FState unreached, FHeap empty and no negative length,
// which TSegmentList::LoadList sees to.
bool TAlgorithm::SettleUntil(int aStart, int aEnd)
{
    const bool anyMethod = IRM == -1;
    const std::int8_t method = IRM;
    TNodeState *const state = FState.data();
    const TArc *const arcs = FArcs.data();
    const int *const arcStart = FArcStart.data();

    // HeapPos 0 matches the entry pushed below, the first one in an empty heap.
    state[aStart] = {0.0, -1, 0};
    FTouched.push_back(aStart);
    FHeap.push_back(THeapEntry::Of(0.0, aStart));
    while (!FHeap.empty()) {
        const int u = FHeap.front().Node();
        // The front is the nearest open node and no length is negative, so no later path to aEnd
        // could be shorter. The end node stays in the heap unsettled.
        if (u == aEnd)
            return true;
        PopFront();
        if (!FHeap.empty()) {
            // The arcs of the node likely settled next are far in memory: fetch them while
            // this node's arcs are relaxed.
            const int next = FHeap.front().Node();
            if (arcStart[next + 1] > arcStart[next]) {
                __builtin_prefetch(arcs + arcStart[next]);
                __builtin_prefetch(arcs + arcStart[next + 1] - 1);
            }
        }
        TNodeState &stateU = state[u];
        stateU.HeapPos = kSettled;
        const double distU = stateU.Dist;
        for (const TArc *arc = arcs + arcStart[u], *end = arcs + arcStart[u + 1]; arc < end; ++arc) {
            if (!anyMethod && arc->Method != method)
                continue;
            TNodeState &stateV = state[arc->Other];
            const double through = distU + arc->Length;
            // One jump for both tests: the far node is settled, or no nearer this way.
            if (!((stateV.HeapPos != kSettled) & (stateV.Dist > through)))
                continue;
            stateV.Dist = through;
            stateV.Previous = u;
            // A node goes on FTouched only when it first enters the heap, so it is listed once.
            // One already queued moves up in place, so the heap never holds a node twice.
            if (stateV.HeapPos == kNotQueued) {
                FTouched.push_back(arc->Other);
                FHeap.push_back(THeapEntry::Of(through, arc->Other));
                SiftUp(FHeap.size() - 1, THeapEntry::Of(through, arc->Other));
            } else {
                SiftUp(std::size_t(stateV.HeapPos), THeapEntry::Of(through, arc->Other));
            }
        }
    }
    return false;
}

// The search keeps only the previous node, so the path is walked back from aEnd, reversed, and the
// edge of each step looked up again. Going back over 7, 4 and 2 gives the nodes 2, 4, 7 and so two
// edges. Must run before MirrorSearchState, which resets FState.
void TAlgorithm::AppendPath(TRoute &aRoute, int aStart, int aEnd) const
{
    std::vector<int> nodes;
    for (int n = aEnd; n >= 0; n = n == aStart ? -1 : FState[std::size_t(n)].Previous)
        nodes.push_back(n);
    std::reverse(nodes.begin(), nodes.end());
    for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
        // The shortest parallel edge of the allowed method, the first among equal lengths.
        int best = -1;
        for (int a = FArcStart[std::size_t(nodes[i])], last = FArcStart[std::size_t(nodes[i]) + 1]; a < last; ++a) {
            const TArc &arc = FArcs[std::size_t(a)];
            if (arc.Other == nodes[i + 1] && PassesMethod(arc.Method)
                && (best < 0 || arc.Length < FArcs[std::size_t(best)].Length))
                best = a;
        }
        if (best >= 0)
            aRoute.push_back(FArcSegments[std::size_t(best)]);
    }
}

void TAlgorithm::MirrorSearchState()
{
    // The nodes show the last search only: those it did not reach go back to unreached, the
    // others take its state, and the arrays are left untouched for the next search. The nodes
    // lie scattered in memory: each loop fetches a few nodes ahead.
    constexpr std::size_t kAhead = 16;
    const auto fetchAhead = [this](const std::vector<int> &aNodes, std::size_t aAt) {
        if (aAt + kAhead < aNodes.size()) {
            const int ahead = aNodes[aAt + kAhead];
            __builtin_prefetch(&FState[std::size_t(ahead)]);
            __builtin_prefetch(&NodeList.at(ahead), 1);
        }
    };
    // This loop has to come first: it tells from FState which nodes were reached again, and the
    // next loop wipes that.
    for (std::size_t k = 0; k < FMirrored.size(); ++k) {
        fetchAhead(FMirrored, k);
        const int i = FMirrored[k];
        if (FState[std::size_t(i)].HeapPos != kNotQueued)
            continue;   // reached again: written below
        TRouteNode &node = NodeList.at(i);
        node.Dist = kUnreached;
        node.Previous = nullptr;
        node.Used = false;
    }
    for (std::size_t k = 0; k < FTouched.size(); ++k) {
        fetchAhead(FTouched, k);
        const int i = FTouched[k];
        TNodeState &state = FState[std::size_t(i)];
        TRouteNode &node = NodeList.at(i);
        node.Dist = state.Dist;
        node.Previous = state.Previous >= 0 ? &NodeList.at(state.Previous) : nullptr;
        // Nodes that were queued but not settled show a distance with Used false. That includes
        // the end node of a successful search, which was still at the front of the heap.
        node.Used = state.HeapPos == kSettled;
        state = {kUnreached, -1, kNotQueued};
    }
    FMirrored.swap(FTouched);
    FTouched.clear();
    FHeap.clear();
}

void TAlgorithm::Dijkstra(TRoute &aRoute, qint32 aStartNodeSeqNo, qint32 aEndNodeSeqNo)
{
    RequireUsageList("Dijkstra");
    if (aStartNodeSeqNo == aEndNodeSeqNo)
        return;
    const TRouteNode *start = NodeList.GetNodeByNodeSeqNo(aStartNodeSeqNo);
    const TRouteNode *end = NodeList.GetNodeByNodeSeqNo(aEndNodeSeqNo);
    if (start && end && SettleUntil(start->ListIndex, end->ListIndex))
        AppendPath(aRoute, start->ListIndex, end->ListIndex);
    // Runs after a failed search too; otherwise its state would carry over into the next one.
    MirrorSearchState();
}

void TAlgorithm::FindRouteDijkstra(qint32 aStartNodeSeqNo, qint32 aEndNodeSeqNo, bool &aRouteHasWarnings,
                                   QString &aRouteWarningText, const QList<int> &aViaNodes)
{
    RequireUsageList("FindRouteDijkstra");
    TRoute route;
    if (aViaNodes.isEmpty()) {
        if (NodeList.GetNodeByNodeSeqNo(aStartNodeSeqNo)) {
            Dijkstra(route, aStartNodeSeqNo, aEndNodeSeqNo);
            CheckForWarnings(route, aRouteHasWarnings, aRouteWarningText);
        }
    } else {
        // Start 1, via nodes 5 and 8 and end 9 give the legs 1-5, 5-8 and 8-9, each the shortest
        // on its own.
        QList<int> stops;
        stops << aStartNodeSeqNo << aViaNodes << aEndNodeSeqNo;
        // Collects the segments of the legs so far; insert reports false for one already there.
        // Nodes are not checked, so a route with via nodes may pass a node twice.
        std::unordered_set<const TRouteSegment *> held;
        for (int i = 0; i + 1 < stops.size(); ++i) {
            TRoute leg;
            if (NodeList.GetNodeByNodeSeqNo(stops.at(i)))
                Dijkstra(leg, stops.at(i), stops.at(i + 1));
            // A leg without a path, or one that takes a segment again, leaves no route at all.
            const bool reused = std::any_of(leg.begin(), leg.end(), [&](const TRouteSegment *s) { return !held.insert(s).second; });
            if (leg.empty() || reused) {
                route.clear();
                break;
            }
            route.insert(route.end(), leg.begin(), leg.end());
        }
        CheckForWarnings(route, aRouteHasWarnings, aRouteWarningText);
    }
    if (!route.empty())
        FinalRouteList.push_back(std::move(route));
}

// Returns nullptr when no row holds the key. An index entry counts only while its row still holds
// the key, so a changed or shortened list leads to a new index. The pointer lasts only as long as
// the row.
const TQvx_Segment_Usage *TAlgorithm::UsageRow(qint32 aSegmentSeqNo)
{
    const TQvx_Segment_Usage_List &rows = *SegmentUsageList;
    const auto lookUp = [&]() -> const TQvx_Segment_Usage * {
        const int place = FUsageIndex.value(aSegmentSeqNo, -1);
        if (place >= 0 && std::size_t(place) < rows.size() && rows[std::size_t(place)]->Segment_Seq_No.contains(aSegmentSeqNo))
            return rows[std::size_t(place)].get();
        return nullptr;
    };
    if (const TQvx_Segment_Usage *row = lookUp())
        return row;
    // The list changed since the index was made: index it again, the first row of a key winning.
    FUsageIndex.clear();
    // Counts down so that the lowest row is inserted last and replaces the others: with key 17 in
    // rows 0 and 3, the index ends up with 0.
    for (std::size_t i = rows.size(); i-- > 0;)
        for (const int seqNo : rows[i]->Segment_Seq_No)
            FUsageIndex.insert(seqNo, int(i));
    return lookUp();
}

// Works out each segment's usage with the new cable added and stops at the first one that does not
// fit. The text is written only then, so read the flag first. NewCableData must be set beforehand;
// an empty route gives no warning.
void TAlgorithm::CheckForWarnings(const TRoute &aRoute, bool &aRouteHasWarnings, QString &aRouteWarningText)
{
    RequireUsageList("CheckForWarnings");
    aRouteHasWarnings = false;
    for (const TRouteSegment *segment : aRoute) {
        const TQvx_Segment_Usage *row = UsageRow(segment->Segment_Seq_No);
        if (!row)
            throw TAssertionError(QStringLiteral("Assertion failure: segment %1 (%2) has no segment usage row (CheckForWarnings).")
                                      .arg(segment->Segment_Seq_No)
                                      .arg(segment->Segment_Name));
        float used = 0;
        float weight = 0;
        CalcUsageWithCable(*row, NewCableData, used, weight);
        if (!SegmentFits(*row, used, weight)) {
            aRouteHasWarnings = true;
            aRouteWarningText = kOverloadText + segment->Segment_Name;
            return;
        }
    }
}

// A limit of 0 stands for the default, 999 of length or 50 segments. Segregation and method stay
// as last set. The graph is built anew each time, and the routes are not checked for overload.
void TAlgorithm::FindRouteBr(qint32 aStartNodeSeqNo, qint32 aEndNodeSeqNo, int aMaxLen, int AMaxSeg)
{
    if (aMaxLen < 0 || AMaxSeg < 0)
        throw TObjectError(QStringLiteral("The length and segment limits of a route search cannot be negative."));
    RebuildGraph();
    SearchEnd = TRouteSearchEnd::Completed;
    TRouteNode *start = NodeList.GetNodeByNodeSeqNo(aStartNodeSeqNo);
    const TRouteNode *end = NodeList.GetNodeByNodeSeqNo(aEndNodeSeqNo);
    if (!start || !end)
        return;   // an end that is not in the graph is never reached
    SearchAllRoutes(*start, *end, aMaxLen == 0 ? 999.0 : double(aMaxLen), AMaxSeg == 0 ? 50 : AMaxSeg);
}

// Depth-first search with its own stack instead of recursion. At the top of each round frames
// holds one entry more than route, because the start node was entered without an edge.
void TAlgorithm::SearchAllRoutes(TRouteNode &aStart, const TRouteNode &aEnd, double aMaxLen, int aMaxSeg)
{
    struct TFrame
    {
        TRouteNode *Node;
        std::size_t Next;        // the next edge of Node.SegList to try
        double LengthBefore;     // route length before the edge that entered Node
    };
    // How often a node is an end of a route segment other than the last: entering such a node
    // again would make the route pass it twice.
    std::vector<int> passed(std::size_t(NodeList.size()), 0);
    // With A-B and B-C on the route, only A-B is counted, so A and B are marked. An edge from C
    // back to A is then refused, while C could be entered because B-C is still the last segment.
    const auto countEnds = [&](const TRouteSegment *aSegment, int aDelta) {
        for (const TRouteNode *node : {aSegment->FromNode, aSegment->ToNode})
            if (node)
                passed[std::size_t(node->ListIndex)] += aDelta;
    };
    TRoute route;
    double length = 0;
    std::vector<TFrame> frames;
    int found = 0;
    qint64 steps = 0;

    // Clears the marks of the route's edges however the search ends.
    struct TMarkGuard
    {
        TRoute &Route;
        // Found routes share these segments, so marks left by a cancel, the route limit or an
        // exception would stay visible on them.
        ~TMarkGuard()
        {
            for (TRouteSegment *segment : Route)
                segment->ResetUsed();
        }
    } guard{route};

    // The step at a node: true when the search goes on from it.
    const auto enter = [&](TRouteNode &aNode, double aLengthBefore) {
        if (passed[std::size_t(aNode.ListIndex)] > 0 || int(route.size()) > aMaxSeg || length > aMaxLen)
            return false;
        if (aNode.NodeSeqNo == aEnd.NodeSeqNo) {
            FinalRouteList.push_back(route);
            if (++found >= MaxRoutes && MaxRoutes > 0)
                SearchEnd = TRouteSearchEnd::RouteLimitReached;
            return false;
        }
        frames.push_back({&aNode, 0, aLengthBefore});
        return true;
    };
    // Undoes one step. The segment that becomes last again gives up its counts, and the length is
    // restored from the saved value instead of subtracted, so no rounding error builds up.
    const auto leave = [&](double aLengthBefore) {
        route.back()->ResetUsed();
        route.pop_back();
        length = aLengthBefore;
        if (!route.empty())
            countEnds(route.back(), -1);
    };

    enter(aStart, 0);
    while (!frames.empty() && SearchEnd == TRouteSearchEnd::Completed) {
        if (SearchProgress && ++steps % kStepsPerProgressCall == 0 && !SearchProgress->Continue(steps, found)) {
            SearchEnd = TRouteSearchEnd::Cancelled;
            break;
        }
        TFrame &frame = frames.back();
        TRouteNode &node = *frame.Node;
        TRouteSegment *edge = nullptr;
        TRouteNode *other = nullptr;
        while (!edge && frame.Next < node.SegList.size()) {
            TRouteSegment *candidate = node.SegList[frame.Next++];
            if (candidate->FromNodeUsed || candidate->ToNodeUsed || !PassesMethod(candidate->installation_reference_method))
                continue;
            other = candidate->GetOppNodeBr(node.NodeSeqNo);
            if (other)
                edge = candidate;
        }
        if (!edge) {
            // Copied because pop_back destroys the frame. For the start node's frame there is no
            // edge to take back, hence the test before leave.
            const double lengthBefore = frame.LengthBefore;
            frames.pop_back();
            if (!frames.empty())
                leave(lengthBefore);
            continue;
        }
        const double lengthBefore = length;
        if (!route.empty())
            countEnds(route.back(), +1);
        route.push_back(edge);
        length += edge->CWY_LENGTH;
        edge->SetUsed(node.NodeSeqNo);
        edge->SetUsed(other->NodeSeqNo);
        // A refused node and a completed route both give the edge back at once. enter may make
        // frames reallocate, so frame must not be used after this call.
        if (!enter(*other, lengthBefore))
            leave(lengthBefore);
    }
}

bool TAlgorithm::FindRouteForCable(qint32 aStartNodeSeqNo, qint32 aEndNodeSeqNo, const QString &aSegregation,
                                   const QString &aCableType, std::int8_t aIRM, bool &aRouteHasWarnings,
                                   QString &aRouteWarningText, const QList<int> &aViaNodes)
{
    // The order matters: the segregation decides the graph, IRM filters its arcs, and NewCableData
    // has to be in place when the search reaches CheckForWarnings.
    SetSegregation(aSegregation);
    IRM = aIRM;
    if (!FCableData)
        throw TAssertionError(QStringLiteral("Assertion failure: the route finder has no cable data lookup."));
    NewCableData = FCableData(aCableType);
    FindRouteDijkstra(aStartNodeSeqNo, aEndNodeSeqNo, aRouteHasWarnings, aRouteWarningText, aViaNodes);
    return !FinalRouteList.empty();
}
