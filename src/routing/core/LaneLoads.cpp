/*
 * Keeps the cable load of each lane in memory, so that routes can be tried and undone without
 * asking the database again. Load reads the segments, the usage rows and the totals behind them;
 * Add and Remove then change the totals of the lanes on a route and recompute their usage rows
 * with the formulas of the database view. Usage and CombinedUsage therefore show the trial state,
 * while nothing here writes to the database. A load must be removed with the same figures it was
 * added with, or the totals drift.
 */
#include "LaneLoads.h"

#include "BulkRows.h"
#include "DbUnit.h"
#include "QvxSQLQuery.h"

#include "SegmentUsageCombiner.h"

#include <QVariant>

#include <cmath>
#include <iterator>
#include <stdexcept>

namespace {
// Result for a pair of method and shape without a formula. It ends up in Used_Area_Width as a
// negative figure, so it must not be read as a width.
constexpr int kNotComputed = -9999;

// The route rows of each lane summed per diameter, with the joins of the usage view.
const QString kTotalsSql = QStringLiteral(
    "SELECT R.SEGMENT_SEQ_NO, COALESCE(CS.O_DIAM, 0), COUNT(R.TAG_SEQ_NO), SUM(CS.WEIGHT), SUM(CS.O_DIAM * CS.O_DIAM), "
    "SUM(COALESCE(CS.O_DIAM, 0) + CS.SPACING), SUM(COALESCE(CS.BLOCK_WIDTH * CS.BLOCK_DEPTH, 0)) "
    "FROM CABLE_ROUTE R LEFT JOIN CABLE C ON C.CABLE_SEQ_NO = R.TAG_SEQ_NO "
    "LEFT JOIN CABLE_TYPE CTY ON CTY.CABLE_TYPE = C.CABLE_TYPE "
    "LEFT JOIN CABLE_SPEC CS ON CS.CABLE_SPEC_SEQ_NO = CTY.CABLE_SPEC_SEQ_NO "
    "GROUP BY R.SEGMENT_SEQ_NO, COALESCE(CS.O_DIAM, 0)");

// Every segment with its cableway, and its node connection where there is one.
const QString kSegmentsSql = QStringLiteral(
    "SELECT S.SEGMENT_SEQ_NO, S.CWY_SEQ_NO, C.CWY_NCO_SEQ_NO, NCO.NCO_SEQ_NO, S.SEGMENT_NAME, S.SEGREGATION_CODE, "
    "C.CWY_LENGTH, NCO.NCO_FROM_NODE_SEQ_NO, NCO.NCO_TO_NODE_SEQ_NO, C.CWY_FROM_DX, C.CWY_FROM_DY, C.CWY_FROM_DZ, "
    "C.CWY_TO_DX, C.CWY_TO_DY, C.CWY_TO_DZ FROM SEGMENT S JOIN CABLEWAY C ON C.CWY_SEQ_NO = S.CWY_SEQ_NO "
    "LEFT JOIN NODE_CONNECTION NCO ON NCO.NCO_SEQ_NO = C.CWY_NCO_SEQ_NO ORDER BY S.SEGMENT_SEQ_NO");

// The usage view's rows that join the route graph (a node connection with two different ends),
// with the columns the segments' own read does not give.
const QString kUsageSql = QStringLiteral(
    "SELECT U.SEGMENT_SEQ_NO, U.CWT_SHAPE_SEQ_NO, U.INSTALLATION_REFERENCE_METHOD, U.CABLE_COUNT, U.MAX_WEIGHT, "
    "U.SEGMENT_AVAILABLE_AREA_WIDTH, U.SEGMENT_MAX_AREA_WIDTH, U.TOTAL_WEIGHT, U.USED_AREA_WIDTH, "
    "U.MAX_CABLE_DIAMETER, U.MIN_CABLE_DIAMETER, U.SUM_BLOCK_AREA, U.SUM_CABLE_DIAMETER, U.SUM_CABLE_DIAMETER_AREA, "
    "U.SUM_DOUBLE_CABLEDIAMETER, U.CWT_NAME, U.NCO_NAME FROM QVX_SEGMENT_USAGE U "
    "WHERE U.NCO_FROM_NODE_SEQ_NO IS NOT NULL AND U.NCO_TO_NODE_SEQ_NO IS NOT NULL "
    "AND U.NCO_FROM_NODE_SEQ_NO <> U.NCO_TO_NODE_SEQ_NO ORDER BY U.SEGMENT_SEQ_NO");

double orZero(const QVariant &aValue)
{
    return aValue.isNull() ? 0 : aValue.toDouble();
}

// |a - b| over the three axes, summed in axis order.
double OffsetJump(const double (&aMine)[3], const double (&aTheirs)[3])
{
    // Offsets (1, 2, 0) and (0, 2, 3) are 1 + 0 + 3 = 4 apart, the path along the axes and not the
    // straight line.
    return std::abs(aMine[0] - aTheirs[0]) + std::abs(aMine[1] - aTheirs[1]) + std::abs(aMine[2] - aTheirs[2]);
}

// Where the lane meets the one before it, the offsets of the meeting ends apart; the four ways
// two lanes can share a node added in a fixed order.
double JumpFrom(const TLaneInfo &aLane, const TLaneInfo &aBefore)
{
    // For a lane 6 to 7 after a lane 5 to 6 only this term applies. Two lanes that both run 5 to 6
    // meet at both ends, so fromFrom and toTo are added together; lanes without a common node give
    // 0.
    const double fromTo = aLane.FromNode == aBefore.ToNode ? OffsetJump(aLane.FromOffset, aBefore.ToOffset) : 0;
    const double fromFrom = aLane.FromNode == aBefore.FromNode ? OffsetJump(aLane.FromOffset, aBefore.FromOffset) : 0;
    const double toFrom = aLane.ToNode == aBefore.FromNode ? OffsetJump(aLane.ToOffset, aBefore.FromOffset) : 0;
    const double toTo = aLane.ToNode == aBefore.ToNode ? OffsetJump(aLane.ToOffset, aBefore.ToOffset) : 0;
    return fromTo + fromFrom + toFrom + toTo;
}

// USED_AREA_WIDTH of the usage view from the lane's totals, by method and cableway shape.
double UsedAreaWidth(int aMethod, int aShape, double aSum, double aArea, double aBlocks, double aSpacing, double aMin,
                     double aMax, int aCount)
{
    // Methods 1 to 4 have formulas for these two shapes only; method 0 is settled before and does
    // not use this flag.
    const bool side = aShape == 1 || aShape == 3;
    if (aMethod == 0 && (aShape == 0 || aShape == 1 || aShape == 4))
        return aArea;
    if (aMethod == 0 && aShape == 2)
        return aBlocks;
    if (side && aMethod == 1)
        return aSum;
    // Diameters 10 and 20 give 3 * 30 - 2 * 10 = 70.
    if (side && aMethod == 2)
        return 3 * aSum - 2 * aMin;
    if (side && aMethod == 3) {
        // The remainder picks the correction for cables left over from groups of three. With equal
        // diameters of 10, three cables give 40 - 20 = 20, four give 53.3 + 6.7 = 60 and five give
        // 66.7 - 6.7 = 60.
        switch (aCount % 3) {
        case 0:
            return 4.0 / 3.0 * aSum - 2 * aMin;
        case 1:
            return 4.0 / 3.0 * aSum + 2.0 / 3.0 * aMax;
        default:
            return 4.0 / 3.0 * aSum - 2.0 / 3.0 * aMax;
        }
    }
    if (side && aMethod == 4)
        return aSpacing;
    return kNotComputed;
}
} // namespace

void TLaneLoads::Load(const QSqlDatabase &aCon)
{
    FSegments.clear();
    FLanesOfConnection.clear();
    FLanes.clear();
    FUsageOrder.clear();
    // The order matters: ReadUsage copies names, nodes and offsets from the segments, and
    // ReadTotals fills only lanes that ReadUsage has created.
    ReadSegments(aCon);
    ReadUsage(aCon);
    ReadTotals(aCon);
}

void TLaneLoads::ReadSegments(const QSqlDatabase &aCon)
{
    TBulkRows rows(aCon, kSegmentsSql);
    while (rows.next()) {
        TLaneInfo info;
        info.Cableway = rows.integer(1);
        info.Connection = rows.integer(2);
        // Column 3 comes from the joined node connection, column 2 from the cableway itself. A
        // cableway that names no connection, or one that does not exist, therefore leaves the lane
        // incomplete, without usable end nodes.
        info.Complete = !rows.isNull(3);
        info.Name = rows.text(4);
        info.Segregation = rows.text(5);
        info.Length = rows.real(6);
        info.FromNode = rows.integer(7);
        info.ToNode = rows.integer(8);
        for (int axis = 0; axis < 3; ++axis) {
            info.FromOffset[axis] = rows.real(9 + axis);
            info.ToOffset[axis] = rows.real(12 + axis);
        }
        const int segment = rows.integer(0);
        FSegments.insert(segment, info);
        // Segments are read in key order, so the lanes of a connection are listed in ascending
        // order.
        if (!rows.isNull(2))
            FLanesOfConnection[info.Connection] << segment;
    }
}

// The usage row of every lane as the view's list reads it, its own columns taken from its segment.
void TLaneLoads::ReadUsage(const QSqlDatabase &aCon)
{
    TBulkRows rows(aCon, kUsageSql);
    while (rows.next()) {
        const int segment = rows.integer(0);
        const TLaneInfo info = FSegments.value(segment);
        TQvx_Segment_Usage row;
        row.Segment_Seq_No << segment;
        row.cwy_seq_no = info.Cableway;
        row.Segment_Name = info.Name;
        row.Segregation_Code = info.Segregation;
        row.Length = float(info.Length);
        row.From_Node_Seq_No = info.FromNode;
        row.To_Node_Seq_no = info.ToNode;
        row.From_dx = info.FromOffset[0];
        row.From_dy = info.FromOffset[1];
        row.From_dz = info.FromOffset[2];
        row.To_dx = info.ToOffset[0];
        row.To_dy = info.ToOffset[1];
        row.To_dz = info.ToOffset[2];
        row.Shape = rows.integer(1);
        row.Installation_Reference_Method = rows.integer(2);
        row.Cable_Count = rows.integer(3);
        // The pointers follow columns 4 to 14 of kUsageSql one by one. A column added, dropped or
        // moved there has to be matched here, and in the two text columns read after the loop.
        float *const figures[] = {&row.Max_Weight,         &row.Segment_Available_Area_Width, &row.Segment_Max_Area_Width,
                                  &row.Total_Weight,       &row.Used_Area_Width,              &row.Max_Cable_Diameter,
                                  &row.Min_Cable_Diameter, &row.Sum_Block_Area,               &row.Sum_Cable_Diameter,
                                  &row.Sum_Cable_Diameter_Area, &row.Sum_Double_Cablediameter};
        for (int i = 0; i < int(std::size(figures)); ++i)
            *figures[i] = float(rows.real(4 + i));
        row.Cableway_Type = rows.text(15);
        row.NodeConnection_Name = rows.text(16);
        FLanes.insert(segment, TLane{row, {}});
        FUsageOrder << segment;
    }
}

// The lanes keep the view's figures until a cable is laid in or taken out of them.
void TLaneLoads::ReadTotals(const QSqlDatabase &aCon)
{
    TBulkRows rows(aCon, kTotalsSql);
    while (rows.next()) {
        const auto lane = FLanes.find(rows.integer(0));
        // The totals query covers every routed segment, but lanes outside the route graph have no
        // usage row and are passed over.
        if (lane == FLanes.end())
            continue;
        TTotals &totals = lane->Totals;
        const double diameter = rows.real(1);
        const int count = rows.integer(2);
        // A lane has one row per diameter, so the figures accumulate: 2 cables of 10 and 3 of 20
        // give a count of 5, a diameter sum of 80 and two entries in Diameters. Cables without a
        // known diameter are counted under 0.
        totals.Diameters[diameter] += count;
        totals.Count += count;
        totals.Weight += rows.real(3);
        totals.DiameterArea += rows.real(4);
        totals.DiameterSum += diameter * count;
        totals.DiameterSpacing += rows.real(5);
        totals.BlockArea += rows.real(6);
    }
}

QHash<int, TLaneLoad> TLaneLoads::LoadsOfCables(const QSqlDatabase &aCon, const QList<int> &aCables)
{
    QHash<int, TLaneLoad> loads;
    if (aCables.isEmpty())
        return loads;
    TQvxSQLQuery query(aCon);
    // The left joins keep a cable without a type or specification: it gets a load of zeros, which
    // still raises a lane's count by one. A key not found in CABLE has no entry in the result.
    query.setSql(QStringLiteral("SELECT C.CABLE_SEQ_NO, CS.O_DIAM, CS.SPACING, CS.BLOCK_WIDTH * CS.BLOCK_DEPTH, CS.WEIGHT "
                                "FROM CABLE C LEFT JOIN CABLE_TYPE CTY ON CTY.CABLE_TYPE = C.CABLE_TYPE "
                                "LEFT JOIN CABLE_SPEC CS ON CS.CABLE_SPEC_SEQ_NO = CTY.CABLE_SPEC_SEQ_NO "
                                "WHERE C.CABLE_SEQ_NO ")
                 + KeysMatch(query.dialect()));
    query.setStringParam(QStringLiteral("KEYS"), KeyArrayText(aCables));
    for (query.open(); !query.eof(); query.next()) {
        TLaneLoad load;
        const QVariant diameter = query.value(1);
        load.Diameter = orZero(diameter);
        load.DiameterArea = diameter.isNull() ? 0 : load.Diameter * load.Diameter;
        // Matches the SUM in kTotalsSql, which skips a row whose spacing is null: diameter 12 with
        // spacing 3 gives 15, but without a spacing it gives 0, not 12. A missing diameter with
        // spacing 3 gives 3.
        load.DiameterSpacing = query.value(2).isNull() ? 0 : load.Diameter + query.value(2).toDouble();
        load.BlockArea = orZero(query.value(3));
        load.Weight = orZero(query.value(4));
        loads.insert(query.asInteger(0), load);
    }
    return loads;
}

const TLaneInfo *TLaneLoads::Info(int aSegment) const
{
    const auto found = FSegments.constFind(aSegment);
    // The pointer leads into FSegments, which Load empties, so it must not be kept across a Load.
    return found == FSegments.constEnd() ? nullptr : &found.value();
}

const TQvx_Segment_Usage *TLaneLoads::Usage(int aSegment) const
{
    const auto found = FLanes.constFind(aSegment);
    // This is the live row: later Add and Remove calls on the lane change the figures seen through
    // it, and Load ends its life.
    return found == FLanes.constEnd() ? nullptr : &found->Row;
}

TQvx_Segment_Usage_List TLaneLoads::CombinedUsage(bool aAcrossIRM) const
{
    TQvx_Segment_Usage_List rows;
    TSegmentUsageCombiner combiner(rows, true, aAcrossIRM);
    // The combiner receives copies, so merging leaves the lanes' own rows alone. FUsageOrder
    // supplies the segment order of the usage query.
    for (const int segment : FUsageOrder)
        combiner.Add(std::make_unique<TQvx_Segment_Usage>(FLanes.value(segment).Row));
    return rows;
}

double TLaneLoads::RoutedLength(const QList<int> &aSegments) const
{
    double length = 0;
    const TLaneInfo *before = nullptr;
    for (const int segment : aSegments) {
        const TLaneInfo *lane = Info(segment);
        // An unknown segment throws as well as an incomplete one, so callers have to check Info
        // and Complete before asking.
        if (!lane || !lane->Complete)
            throw std::logic_error("a routed length asked over an incomplete segment");
        // The first lane has no predecessor and adds its length alone. Lanes of 10 and 5 whose
        // meeting ends lie 0.5 apart give 15.5; an empty list gives 0.
        length += lane->Length + (before ? JumpFrom(*lane, *before) : 0);
        before = lane;
    }
    return length;
}

void TLaneLoads::Add(const TLaneLoad &aLoad, const QList<int> &aSegments)
{
    // A segment listed twice is loaded twice, so Remove needs the very same list to cancel an Add.
    for (const int segment : aSegments)
        Add(aLoad, segment);
}

void TLaneLoads::Remove(const TLaneLoad &aLoad, const QList<int> &aSegments)
{
    for (const int segment : aSegments)
        Remove(aLoad, segment);
}

void TLaneLoads::KeepStored(QHash<int, TLaneRoute> &aDecided, const QHash<int, QList<int>> &aStored)
{
    for (const TLaneRoute &decided : std::as_const(aDecided)) {
        // A cable absent from aStored yields an empty list, so its load is taken off the decided
        // lanes and laid nowhere.
        const QList<int> stored = aStored.value(decided.Cable);
        if (stored == decided.Segments)
            continue;
        // With decided lanes 4, 5 and stored lanes 4, 6, lane 5 loses the load, lane 6 gains it
        // and lane 4 ends as it was.
        Remove(decided.Load, decided.Segments);
        Add(decided.Load, stored);
    }
    // Emptying the hash prevents a second call from moving the same loads again.
    aDecided.clear();
}

void TLaneLoads::Change(const TLaneLoad &aLoad, int aSegment, int aSign)
{
    const auto lane = FLanes.find(aSegment);
    // Segments without a usage row carry no totals and are skipped silently, in Add and Remove
    // alike.
    if (lane == FLanes.end())
        return;
    TTotals &totals = lane->Totals;
    // Creates the entry at 0 for a new diameter. Keys are doubles matched exactly, so a removal
    // must bring the same value as the addition.
    int &ofDiameter = totals.Diameters[aLoad.Diameter];
    ofDiameter += aSign;
    // A diameter no longer in use must leave the map, because Refresh takes the smallest and
    // largest from its ends. The reference is dead after this removal.
    if (ofDiameter <= 0)
        totals.Diameters.remove(aLoad.Diameter);
    totals.Count += aSign;
    totals.Weight += aSign * aLoad.Weight;
    totals.DiameterArea += aSign * aLoad.DiameterArea;
    totals.DiameterSum += aSign * aLoad.Diameter;
    totals.DiameterSpacing += aSign * aLoad.DiameterSpacing;
    totals.BlockArea += aSign * aLoad.BlockArea;
    // An empty lane sums to nothing, whatever rounding the additions and removals left.
    if (totals.Count <= 0)
        totals = TTotals{};
    // Runs after the reset too, so a lane that has just become empty shows zero figures and not
    // those of its last cable.
    Refresh(*lane);
}

// The row's figures as the view computes them from the totals, each read as the view's
// single-precision column.
void TLaneLoads::Refresh(TLane &aLane)
{
    const TTotals &totals = aLane.Totals;
    TQvx_Segment_Usage &row = aLane.Row;
    // The map is sorted by diameter, so its ends are the extremes: removing the last 20 from a
    // lane with 10 and 20 brings the largest down to 10 without a rescan.
    const double smallest = totals.Diameters.isEmpty() ? 0 : totals.Diameters.firstKey();
    const double largest = totals.Diameters.isEmpty() ? 0 : totals.Diameters.lastKey();
    // Only the row is narrowed to float; the totals stay double, so rounding for display does not
    // feed into the next change.
    row.Cable_Count = totals.Count;
    row.Min_Cable_Diameter = float(smallest);
    row.Max_Cable_Diameter = float(largest);
    row.Total_Weight = float(totals.Weight);
    row.Sum_Cable_Diameter_Area = float(totals.DiameterArea);
    row.Sum_Cable_Diameter = float(totals.DiameterSum);
    row.Sum_Double_Cablediameter = float(2 * totals.DiameterSum);
    row.Sum_Block_Area = float(totals.BlockArea);
    // Method and shape are fixed by ReadUsage and only the totals vary. Limits such as the
    // available width are not touched here, since they do not depend on the cables counted.
    row.Used_Area_Width = float(UsedAreaWidth(row.Installation_Reference_Method, row.Shape, totals.DiameterSum, totals.DiameterArea,
                                              totals.BlockArea, totals.DiameterSpacing, smallest, largest, totals.Count));
}
