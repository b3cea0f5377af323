#include "RouteOptimizer.h"

#include "Cable.h"
#include "Cable_Route.h"
#include "LaneLoads.h"
#include "DbTransaction.h"
#include "QvxSQLQuery.h"
#include "Qvx_Segment_Usage.h"
#include "Segregation.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <functional>

namespace {
constexpr double kSameOffset = 0.01;

// Higher first; 0 when the two differ by no more than the tolerance.
int CompareDescending(double aLeft, double aRight)
{
    if (std::abs(aLeft - aRight) <= kSameOffset)
        return 0;
    return aLeft > aRight ? -1 : 1;
}

// The node connection of every position of the cable's route, and every segment key of every
// cableway of those node connections: two statements for the whole route.
struct TRouteLanes
{
    QHash<int, int> ConnectionOfSegment;     // route segment -> node connection
    QHash<int, QList<int>> LanesOfConnection; // node connection -> its segment keys, ascending
};

TRouteLanes LanesOfRoute(const QSqlDatabase &aCon, int aCableSeqNo)
{
    TRouteLanes lanes;
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT R.SEGMENT_SEQ_NO, C.CWY_NCO_SEQ_NO FROM CABLE_ROUTE R "
                                "JOIN SEGMENT S ON S.SEGMENT_SEQ_NO = R.SEGMENT_SEQ_NO JOIN CABLEWAY C ON C.CWY_SEQ_NO = S.CWY_SEQ_NO "
                                "WHERE R.TAG_SEQ_NO = :CABLE"));
    query.setIntParam(QStringLiteral("CABLE"), aCableSeqNo);
    query.open();
    for (; !query.eof(); query.next())
        lanes.ConnectionOfSegment.insert(query.asInteger(0), query.asInteger(1));
    query.setSql(QStringLiteral("SELECT C.CWY_NCO_SEQ_NO, S.SEGMENT_SEQ_NO FROM SEGMENT S JOIN CABLEWAY C ON C.CWY_SEQ_NO = S.CWY_SEQ_NO "
                                "WHERE C.CWY_NCO_SEQ_NO IN (SELECT C2.CWY_NCO_SEQ_NO FROM CABLE_ROUTE R "
                                "JOIN SEGMENT S2 ON S2.SEGMENT_SEQ_NO = R.SEGMENT_SEQ_NO "
                                "JOIN CABLEWAY C2 ON C2.CWY_SEQ_NO = S2.CWY_SEQ_NO WHERE R.TAG_SEQ_NO = :CABLE) "
                                "ORDER BY S.SEGMENT_SEQ_NO"));
    query.setIntParam(QStringLiteral("CABLE"), aCableSeqNo);
    query.open();
    for (; !query.eof(); query.next())
        lanes.LanesOfConnection[query.asInteger(0)] << query.asInteger(1);
    return lanes;
}

QString KeyText(const QList<int> &aKeys)
{
    QStringList keys;
    for (const int key : aKeys)
        keys << QString::number(key);
    return keys.join(QLatin1Char(','));
}

// The usage rows of the lanes, one per segment, keyed by segment.
QHash<int, TQvx_Segment_Usage> UsageOfLanes(const QSqlDatabase &aCon, const QList<int> &aKeys)
{
    QHash<int, TQvx_Segment_Usage> rows;
    if (aKeys.isEmpty())
        return rows;
    TQvx_Segment_Usage_List list;
    TQvx_Segment_Usage_Utils::LoadOrUpdateSegmentUsageList(aCon, list, KeyText(aKeys), false, false);
    for (const auto &row : list)
        rows.insert(row->Segment_Seq_No.first(), *row);
    return rows;
}

// The usage row of a lane; nullptr when it has none.
using TUsageOf = std::function<const TQvx_Segment_Usage *(int aSegment)>;

// The candidate lanes of one node connection, highest first, weights summed per cableway.
TQvx_Segment_Usage_List SortedLanes(const TUsageOf &aUsageOf, const QList<int> &aKeys)
{
    TQvx_Segment_Usage_List lanes;
    for (const int key : aKeys)
        if (const TQvx_Segment_Usage *found = aUsageOf(key))
            lanes.push_back(std::make_unique<TQvx_Segment_Usage>(*found));
    std::stable_sort(lanes.begin(), lanes.end(), [](const auto &aLeft, const auto &aRight) {
        return CompareUsageForOptimize(*aLeft, *aRight) < 0;
    });
    SumUsageWeightPerCableway(lanes);
    return lanes;
}

struct TPosition
{
    int OrderNo;
    int Segment;
    int Cableway;   // of the segment
};

// The lane the position should use, or nullptr when none within its limits. aRouteSegments are
// the cable's other positions: a route never holds a segment twice.
const TQvx_Segment_Usage *ChooseLane(const TQvx_Segment_Usage_List &aLanes, const TOptimisedCable &aCable,
                                     const TPosition &aPosition, const QSet<int> &aRouteSegments)
{
    for (const auto &lane : aLanes) {
        if (!TSegregation_Utils::SameCode(lane->Segregation_Code, aCable.Segregation))
            continue;
        if (aCable.Method != -1 && lane->Installation_Reference_Method != aCable.Method)
            continue;
        const int key = lane->Segment_Seq_No.first();
        if (key == aPosition.Segment) {
            if (SegmentFits(*lane, lane->Used_Area_Width, lane->Total_Weight))
                return lane.get();
            continue;
        }
        // A lane without an area limit (the "Unlimited" shape, or an undefined one) keeps the
        // cable it holds, as the route check and the routing panel see it within limits, but
        // never receives one: its room is not known, so no move is made on its account.
        if (aRouteSegments.contains(key) || lane->Segment_Available_Area_Width <= 0)
            continue;
        float used = 0;
        float weight = 0;
        CalcUsageWithCable(*lane, aCable.Data, used, weight);
        // The cableway of the present lane already carries the cable's weight.
        if (lane->cwy_seq_no == aPosition.Cableway)
            weight = lane->Total_Weight;
        if (SegmentFits(*lane, used, weight))
            return lane.get();
    }
    return nullptr;
}

// The segment the position is to run in: the highest lane of aKeys that takes the cable, or,
// where none does, its own segment with aOverloaded set.
int ChosenSegment(const TUsageOf &aUsageOf, const QList<int> &aKeys, const TOptimisedCable &aCable, const TPosition &aPosition,
                  const QSet<int> &aRouteSegments, bool &aOverloaded)
{
    const TQvx_Segment_Usage_List lanes = SortedLanes(aUsageOf, aKeys);
    const TQvx_Segment_Usage *lane = ChooseLane(lanes, aCable, aPosition, aRouteSegments);
    if (!lane) {
        aOverloaded = true;
        return aPosition.Segment;
    }
    return lane->Segment_Seq_No.first();
}
} // namespace

int CompareUsageForOptimize(const TQvx_Segment_Usage &aLeft, const TQvx_Segment_Usage &aRight)
{
    const std::pair<double, double> offsets[] = {{aLeft.From_dz, aRight.From_dz}, {aLeft.To_dz, aRight.To_dz},
                                                 {aLeft.From_dx, aRight.From_dx}, {aLeft.To_dx, aRight.To_dx},
                                                 {aLeft.From_dy, aRight.From_dy}, {aLeft.To_dy, aRight.To_dy}};
    for (const auto &[left, right] : offsets)
        if (const int order = CompareDescending(left, right))
            return order;
    const int leftKey = aLeft.Segment_Seq_No.value(0);
    const int rightKey = aRight.Segment_Seq_No.value(0);
    return leftKey < rightKey ? -1 : (leftKey > rightKey ? 1 : 0);
}

void SumUsageWeightPerCableway(TQvx_Segment_Usage_List &aList)
{
    QHash<int, float> weights;
    for (const auto &row : aList)
        weights[row->cwy_seq_no] += row->Total_Weight;
    for (const auto &row : aList)
        row->Total_Weight = weights.value(row->cwy_seq_no);
}

// The figures of every lane the route may use are read once; a node connection met again after a
// move on it is read anew, so every position sees the lanes as stored at its turn.
int OptimizeCableRoute(const QSqlDatabase &aCon, int aCableSeqNo, bool &aOverloaded, const TCableDataLookup &aCableData)
{
    aOverloaded = false;
    return TDbTransaction::run(aCon, [&] {
        int moves = 0;
        const std::unique_ptr<TCable> cable = TCable_Utils::GetCableFromDb(aCon, aCableSeqNo);
        const TRouteSegmentList route = TCable_Route::GetCableRoute(aCon, aCableSeqNo);
        TOptimisedCable optimised;
        optimised.Segregation = cable->SEGREGATION_CODE;
        optimised.Method = cable->INSTALLATION_REFERENCE_METHOD;
        optimised.Data = aCableData ? aCableData(cable->CABLE_TYPE) : NewCableDataFromDb(aCon, cable->CABLE_TYPE);
        QSet<int> routeSegments;
        for (const auto &position : route)
            routeSegments.insert(position->Segment_Seq_No);
        const TRouteLanes lanesOfRoute = LanesOfRoute(aCon, aCableSeqNo);
        QList<int> allLanes;
        for (const QList<int> &keys : lanesOfRoute.LanesOfConnection)
            allLanes << keys;
        QHash<int, TQvx_Segment_Usage> usage = UsageOfLanes(aCon, allLanes);
        QSet<int> changedConnections;
        const TUsageOf usageOf = [&usage](int aKey) {
            const auto found = usage.constFind(aKey);
            return found == usage.constEnd() ? nullptr : &found.value();
        };

        for (std::size_t i = 0; i < route.size(); ++i) {
            const TPosition position{int(i) + 1, route[i]->Segment_Seq_No, route[i]->CWY_SEQ_NO};
            const int connection = lanesOfRoute.ConnectionOfSegment.value(position.Segment);
            const QList<int> keys = lanesOfRoute.LanesOfConnection.value(connection);
            if (changedConnections.contains(connection)) {
                const QHash<int, TQvx_Segment_Usage> fresh = UsageOfLanes(aCon, keys);
                for (auto row = fresh.constBegin(); row != fresh.constEnd(); ++row)
                    usage.insert(row.key(), row.value());
                changedConnections.remove(connection);
            }
            const int key = ChosenSegment(usageOf, keys, optimised, position, routeSegments, aOverloaded);
            if (key == position.Segment)
                continue;
            TCable_Route::UpdateCableRouteSegment(aCon, aCableSeqNo, position.OrderNo, key);
            routeSegments.remove(position.Segment);
            routeSegments.insert(key);
            changedConnections.insert(connection);
            ++moves;
        }
        return moves;
    });
}

// The same moves on the figures held in memory: every position sees the lanes as they stand at
// its turn, the cable's own earlier moves counted.
int OptimizeRouteInMemory(TLaneLoads &aLanes, const TOptimisedCable &aCable, QList<int> &aRoute, bool &aOverloaded)
{
    aOverloaded = false;
    int moves = 0;
    QSet<int> routeSegments(aRoute.begin(), aRoute.end());
    const TUsageOf usageOf = [&aLanes](int aKey) { return aLanes.Usage(aKey); };
    for (qsizetype i = 0; i < aRoute.size(); ++i) {
        const TLaneInfo *info = aLanes.Info(aRoute[i]);
        const TPosition position{int(i) + 1, aRoute[i], info ? info->Cableway : 0};
        const QList<int> keys = info ? aLanes.LanesOf(info->Connection) : QList<int>();
        const int key = ChosenSegment(usageOf, keys, aCable, position, routeSegments, aOverloaded);
        if (key == position.Segment)
            continue;
        aLanes.Remove(aCable.Load, position.Segment);
        aLanes.Add(aCable.Load, key);
        routeSegments.remove(position.Segment);
        routeSegments.insert(key);
        aRoute[i] = key;
        ++moves;
    }
    return moves;
}
