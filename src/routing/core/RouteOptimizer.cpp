#include "RouteOptimizer.h"

#include "Cable.h"
#include "CableWay.h"
#include "Cable_Route.h"
#include "DbTransaction.h"
#include "QvxSQLQuery.h"
#include "Qvx_Segment_Usage.h"
#include "Segregation.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>

namespace {
constexpr double kSameOffset = 0.01;

// Higher first; 0 when the two differ by no more than the tolerance.
int CompareDescending(double aLeft, double aRight)
{
    if (std::abs(aLeft - aRight) <= kSameOffset)
        return 0;
    return aLeft > aRight ? -1 : 1;
}

// Every segment key of every cableway of the node connection the cableway belongs to.
QString LaneKeys(const QSqlDatabase &aCon, int aNodeConnection)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT S.SEGMENT_SEQ_NO FROM SEGMENT S JOIN CABLEWAY C ON C.CWY_SEQ_NO = S.CWY_SEQ_NO "
                                "WHERE C.CWY_NCO_SEQ_NO = :NCO ORDER BY S.SEGMENT_SEQ_NO"));
    query.setIntParam(QStringLiteral("NCO"), aNodeConnection);
    query.open();
    QStringList keys;
    for (; !query.eof(); query.next())
        keys << QString::number(query.asInteger(0));
    return keys.join(QLatin1Char(','));
}

struct TPosition
{
    int OrderNo;
    const TRouteSegment &Segment;
};

// The lane the position should use, or nullptr when none within its limits. aRouteSegments are
// the cable's other positions: a route never holds a segment twice.
const TQvx_Segment_Usage *ChooseLane(const TQvx_Segment_Usage_List &aLanes, const TCable &aCable,
                                     const TNewCableData &aCableData, const TPosition &aPosition,
                                     const QSet<int> &aRouteSegments)
{
    for (const auto &lane : aLanes) {
        if (!TSegregation_Utils::SameCode(lane->Segregation_Code, aCable.SEGREGATION_CODE))
            continue;
        if (aCable.INSTALLATION_REFERENCE_METHOD != -1 && lane->Installation_Reference_Method != aCable.INSTALLATION_REFERENCE_METHOD)
            continue;
        const int key = lane->Segment_Seq_No.first();
        if (key == aPosition.Segment.Segment_Seq_No) {
            if (SegmentFits(*lane, lane->Used_Area_Width, lane->Total_Weight))
                return lane.get();
            continue;
        }
        if (aRouteSegments.contains(key))
            continue;
        float used = 0;
        float weight = 0;
        CalcUsageWithCable(*lane, aCableData, used, weight);
        // The cableway of the present lane already carries the cable's weight.
        if (lane->cwy_seq_no == aPosition.Segment.CWY_SEQ_NO)
            weight = lane->Total_Weight;
        if (SegmentFits(*lane, used, weight))
            return lane.get();
    }
    return nullptr;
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

int OptimizeCableRoute(const QSqlDatabase &aCon, int aCableSeqNo, bool &aOverloaded, const TCableDataLookup &aCableData)
{
    aOverloaded = false;
    return TDbTransaction::run(aCon, [&] {
        int moves = 0;
        const std::unique_ptr<TCable> cable = TCable_Utils::GetCableFromDb(aCon, aCableSeqNo);
        const TRouteSegmentList route = TCable_Route::GetCableRoute(aCon, aCableSeqNo);
        const TNewCableData cableData = aCableData ? aCableData(cable->CABLE_TYPE) : NewCableDataFromDb(aCon, cable->CABLE_TYPE);
        QSet<int> routeSegments;
        for (const auto &position : route)
            routeSegments.insert(position->Segment_Seq_No);

        for (std::size_t i = 0; i < route.size(); ++i) {
            const TPosition position{int(i) + 1, *route[i]};
            const std::unique_ptr<TCableWay> cableway = TCableWayUtils::Get(aCon, position.Segment.CWY_SEQ_NO);
            TQvx_Segment_Usage_List lanes;
            TQvx_Segment_Usage_Utils::LoadOrUpdateSegmentUsageList(aCon, lanes, LaneKeys(aCon, cableway->CWY_NCO_SEQ_NO),
                                                                   false, false);
            std::stable_sort(lanes.begin(), lanes.end(), [](const auto &aLeft, const auto &aRight) {
                return CompareUsageForOptimize(*aLeft, *aRight) < 0;
            });
            SumUsageWeightPerCableway(lanes);

            const TQvx_Segment_Usage *lane = ChooseLane(lanes, *cable, cableData, position, routeSegments);
            if (!lane) {
                aOverloaded = true;
                continue;
            }
            const int key = lane->Segment_Seq_No.first();
            if (key == position.Segment.Segment_Seq_No)
                continue;
            TCable_Route::UpdateCableRouteSegment(aCon, aCableSeqNo, position.OrderNo, key);
            routeSegments.remove(position.Segment.Segment_Seq_No);
            routeSegments.insert(key);
            ++moves;
        }
        return moves;
    });
}
