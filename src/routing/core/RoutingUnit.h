#pragma once
// The route finder: builds the route graph of one segregation from the segment-usage rows and the
// nodes, and searches it for the shortest route from a cable's from node to its to node through
// its via nodes in order, or for every simple route within a length and a segment-count limit;
// and checks a found route against the fill and weight limits of its segments.
#include "RoutingHelpUnit.h"
#include "SegmentLoad.h"

#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <bit>
#include <cstdint>
#include <functional>
#include <vector>

class TCodeTableCaches;
class TDbObj;
class TQvx_Segment_Usage;
class TQvx_Segment_Usage_List;

// A route from its start node to its end node; the segments belong to the finder's graph.
class TRoute : public std::vector<TRouteSegment *>
{
public:
    using std::vector<TRouteSegment *>::vector;
    // Metres: the sum of the cableway lengths in route order.
    double GetLen() const;
    // Some segment other than the last has an end node named exactly aNodeNo.
    bool HasNodeNoPrev(const QString &aNodeNo) const;
    // The via nodes are met in their order, walking each segment from its from to its to node.
    bool HasViaNodes(const QList<int> &aViaNodes) const;
};

// Watches an all-routes search: asked every few thousand steps whether to go on.
class TRouteSearchProgress
{
public:
    virtual ~TRouteSearchProgress() = default;
    // False stops the search; the routes found so far stay.
    virtual bool Continue(qint64 aSteps, int aRoutesFound) = 0;
};

// How the last all-routes search ended.
enum class TRouteSearchEnd { Completed, Cancelled, RouteLimitReached };

// Fills the node list of a graph: from the node gateway in the program.
using TNodeLoader = std::function<void(TNodeList &)>;
// The dimensions of a cable type; raises when the type or its specification is unknown.
using TCableDataLookup = std::function<TNewCableData(const QString &aCableType)>;

// The cable type's specification figures read from the project: one statement.
TNewCableData NewCableDataFromDb(const QSqlDatabase &aCon, const QString &aCableType);
// The same through the cable type and specification caches of the application state.
TCableDataLookup CableDataFromCaches(TCodeTableCaches &aCaches);

// The figures of each cable type asked for in a run, looked up once: by the lookup when one is
// given, else read from the project. A failed lookup raises each time it is asked.
class TCableDataOfRun
{
public:
    TCableDataOfRun(const QSqlDatabase &aCon, TCableDataLookup aLookup) : FCon(aCon), FLookup(std::move(aLookup)) {}
    TNewCableData Of(const QString &aCableType);
    void Clear() { FKnown.clear(); }

private:
    QSqlDatabase FCon;
    TCableDataLookup FLookup;
    QHash<QString, TNewCableData> FKnown;
};

class TAlgorithm
{
public:
    // Nodes from the node gateway of aDb; cable data from aCableData, else read from the project.
    explicit TAlgorithm(TDbObj &aDb, TCableDataLookup aCableData = {});
    TAlgorithm(TNodeLoader aNodeLoader, TCableDataLookup aCableData);
    TAlgorithm(const TAlgorithm &) = delete;
    TAlgorithm &operator=(const TAlgorithm &) = delete;
    ~TAlgorithm();

    // Setting another segregation, or the first one, rebuilds the graph from SegmentUsageList
    // (set it first) and the nodes.
    const QString &Segregation() const { return FSegregation; }
    void SetSegregation(const QString &aSegregation);
    // Loads the edges of the current segregation and all nodes again and links them.
    void RebuildGraph();

    TSegmentList SegList;
    TNodeList NodeList;
    std::vector<TRoute> FinalRouteList;      // routes found; never emptied by the searches
    TNewCableData NewCableData;
    std::int8_t IRM = 0;                     // only edges of this method; -1 any
    TQvx_Segment_Usage_List *SegmentUsageList = nullptr;   // not owned

    // The all-routes search asks this (when set) whether to go on, and keeps at most MaxRoutes
    // new routes (0: no limit).
    TRouteSearchProgress *SearchProgress = nullptr;
    int MaxRoutes = 10000;
    TRouteSearchEnd SearchEnd = TRouteSearchEnd::Completed;

    // Links every edge to its loaded end nodes. Call it after filling the lists by hand.
    void BuildNodeList();
    // Appends the edges of the shortest path between two nodes; nothing when there is none.
    // Among equal distances the node later in NodeList is settled first.
    void Dijkstra(TRoute &aRoute, qint32 aStartNodeSeqNo, qint32 aEndNodeSeqNo);
    // The shortest route through the via nodes in order (no segment twice), checked for
    // overload and appended to FinalRouteList when one is found.
    void FindRouteDijkstra(qint32 aStartNodeSeqNo, qint32 aEndNodeSeqNo, bool &aRouteHasWarnings,
                           QString &aRouteWarningText, const QList<int> &aViaNodes = {});
    // Names the first segment that the cable of NewCableData would overload.
    void CheckForWarnings(const TRoute &aRoute, bool &aRouteHasWarnings, QString &aRouteWarningText);
    // Every simple route within aMaxLen metres and AMaxSeg segments (0: 999 m and 50), in depth-
    // first order, after rebuilding the graph. Negative limits are refused.
    void FindRouteBr(qint32 aStartNodeSeqNo, qint32 aEndNodeSeqNo, int aMaxLen, int AMaxSeg);
    // Sets the segregation, the method and the cable data, then searches the shortest route;
    // whether FinalRouteList holds a route.
    bool FindRouteForCable(qint32 aStartNodeSeqNo, qint32 aEndNodeSeqNo, const QString &aSegregation,
                           const QString &aCableType, std::int8_t aIRM, bool &aRouteHasWarnings,
                           QString &aRouteWarningText, const QList<int> &aViaNodes = {});

private:
    struct TArc
    {
        double Length;
        int Other;               // node index at the far end
        std::int8_t Method;
    };
    struct TNodeState
    {
        double Dist;
        int Previous;            // node index; -1 at the start and when not reached
        int HeapPos;             // place in FHeap; kNotQueued, or kSettled once settled
    };
    // A queued node and its distance in one key whose plain order is the search's order: the
    // distance's bits (a distance is a sum from +0 of lengths never below 0, so it is never -0 or
    // negative and its bits order as it does) above the
    // node index counted down, so that among equal distances the later node comes first. One
    // compare decides, without jumps, and heap moves need no lookup.
    struct THeapEntry
    {
        unsigned __int128 Key;

        static THeapEntry Of(double aDist, int aNode)
        {
            return {(static_cast<unsigned __int128>(std::bit_cast<std::uint64_t>(aDist)) << 32)
                    | (0xFFFFFFFFu - static_cast<std::uint32_t>(aNode))};
        }
        int Node() const { return int(0xFFFFFFFFu - static_cast<std::uint32_t>(Key)); }
    };
    static constexpr int kNotQueued = -1;
    static constexpr int kSettled = -2;

    // The order of a linear scan that takes the smallest distance and, among equal ones, the
    // last node in list order.
    static bool Nearer(const THeapEntry &aLeft, const THeapEntry &aRight) { return aLeft.Key < aRight.Key; }

    bool PassesMethod(std::int8_t aMethod) const { return IRM == -1 || aMethod == IRM; }
    void RequireUsageList(const char *aRoutine) const;
    void RetireGraph();
    bool SettleUntil(int aStart, int aEnd);
    void Place(std::size_t aPos, const THeapEntry &aEntry);
    void SiftUp(std::size_t aPos, const THeapEntry &aEntry);
    void PopFront();
    void AppendPath(TRoute &aRoute, int aStart, int aEnd) const;
    void MirrorSearchState();
    const TQvx_Segment_Usage *UsageRow(qint32 aSegmentSeqNo);
    void SearchAllRoutes(TRouteNode &aStart, const TRouteNode &aEnd, double aMaxLen, int aMaxSeg);

    QString FSegregation;
    bool FGraphLoaded = false;
    TNodeLoader FNodeLoader;
    TCableDataLookup FCableData;

    // The graph in arrays for the shortest-route search: the arcs of node i to loaded nodes are
    // FArcs[FArcStart[i] .. FArcStart[i + 1]) in SegList order, each arc's segment beside it.
    std::vector<int> FArcStart;
    std::vector<TArc> FArcs;
    std::vector<TRouteSegment *> FArcSegments;
    // Search state by node index, back to untouched after every search.
    std::vector<TNodeState> FState;
    // Nodes the running search reached; nodes whose TRouteNode fields the last search set.
    std::vector<int> FTouched;
    std::vector<int> FMirrored;
    // The queued nodes as a four-ary heap, nearest first (Nearer).
    std::vector<THeapEntry> FHeap;

    // Usage row of each segment key by its place in the usage list.
    QHash<qint32, int> FUsageIndex;
    // Graphs replaced by a rebuild while routes still point into them.
    std::vector<std::pair<TSegmentList, TNodeList>> FRetiredGraphs;
};
