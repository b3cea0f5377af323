#include "LaneLoads.h"

#include "DbUnit.h"
#include "QvxSQLQuery.h"

#include <QVariant>

namespace {
constexpr int kNotComputed = -9999;

// The route rows of each lane summed per diameter, with the joins of the usage view.
const QString kTotalsSql = QStringLiteral(
    "SELECT R.SEGMENT_SEQ_NO, COALESCE(CS.O_DIAM, 0), COUNT(R.TAG_SEQ_NO), SUM(CS.WEIGHT), SUM(CS.O_DIAM * CS.O_DIAM), "
    "SUM(COALESCE(CS.O_DIAM, 0) + CS.SPACING), SUM(COALESCE(CS.BLOCK_WIDTH * CS.BLOCK_DEPTH, 0)) "
    "FROM CABLE_ROUTE R LEFT JOIN CABLE C ON C.CABLE_SEQ_NO = R.TAG_SEQ_NO "
    "LEFT JOIN CABLE_TYPE CTY ON CTY.CABLE_TYPE = C.CABLE_TYPE "
    "LEFT JOIN CABLE_SPEC CS ON CS.CABLE_SPEC_SEQ_NO = CTY.CABLE_SPEC_SEQ_NO "
    "GROUP BY R.SEGMENT_SEQ_NO, COALESCE(CS.O_DIAM, 0)");

// The usage view's rows that join the route graph (a node connection with two different ends).
const QString kUsageSql = QStringLiteral(
    "SELECT U.SEGMENT_SEQ_NO, U.CWY_SEQ_NO, U.CWT_SHAPE_SEQ_NO, U.INSTALLATION_REFERENCE_METHOD, U.MAX_WEIGHT, "
    "U.SEGMENT_AVAILABLE_AREA_WIDTH, U.SEGREGATION_CODE, U.CABLE_COUNT, U.TOTAL_WEIGHT, U.USED_AREA_WIDTH, "
    "CWY.CWY_FROM_DX, CWY.CWY_FROM_DY, CWY.CWY_FROM_DZ, CWY.CWY_TO_DX, CWY.CWY_TO_DY, CWY.CWY_TO_DZ "
    "FROM QVX_SEGMENT_USAGE U JOIN CABLEWAY CWY ON CWY.CWY_SEQ_NO = U.CWY_SEQ_NO "
    "WHERE U.NCO_FROM_NODE_SEQ_NO IS NOT NULL AND U.NCO_TO_NODE_SEQ_NO IS NOT NULL "
    "AND U.NCO_FROM_NODE_SEQ_NO <> U.NCO_TO_NODE_SEQ_NO");

double orZero(const QVariant &aValue)
{
    return aValue.isNull() ? 0 : aValue.toDouble();
}

// USED_AREA_WIDTH of the usage view from the lane's totals, by method and cableway shape.
double UsedAreaWidth(int aMethod, int aShape, double aSum, double aArea, double aBlocks, double aSpacing, double aMin,
                     double aMax, int aCount)
{
    const bool side = aShape == 1 || aShape == 3;
    if (aMethod == 0 && (aShape == 0 || aShape == 1 || aShape == 4))
        return aArea;
    if (aMethod == 0 && aShape == 2)
        return aBlocks;
    if (side && aMethod == 1)
        return aSum;
    if (side && aMethod == 2)
        return 3 * aSum - 2 * aMin;
    if (side && aMethod == 3) {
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
    ReadSegments(aCon);
    ReadUsage(aCon);
    ReadTotals(aCon);
}

void TLaneLoads::ReadSegments(const QSqlDatabase &aCon)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT S.SEGMENT_SEQ_NO, S.CWY_SEQ_NO, C.CWY_NCO_SEQ_NO, NCO.NCO_SEQ_NO, S.SEGMENT_NAME, "
                                "S.SEGREGATION_CODE FROM SEGMENT S JOIN CABLEWAY C ON C.CWY_SEQ_NO = S.CWY_SEQ_NO "
                                "LEFT JOIN NODE_CONNECTION NCO ON NCO.NCO_SEQ_NO = C.CWY_NCO_SEQ_NO ORDER BY S.SEGMENT_SEQ_NO"));
    for (query.open(); !query.eof(); query.next()) {
        TLaneInfo info;
        info.Cableway = query.asInteger(1);
        info.Connection = query.asInteger(2);
        info.Complete = !query.value(3).isNull();
        info.Name = query.asString(QStringLiteral("SEGMENT_NAME"));
        info.Segregation = query.asString(QStringLiteral("SEGREGATION_CODE"));
        const int segment = query.asInteger(0);
        FSegments.insert(segment, info);
        if (!query.value(2).isNull())
            FLanesOfConnection[info.Connection] << segment;
    }
}

// The usage row of every lane, with the columns the moves ask for, read by position.
void TLaneLoads::ReadUsage(const QSqlDatabase &aCon)
{
    TQvxSQLQuery query(aCon);
    query.setSql(kUsageSql);
    for (query.open(); !query.eof(); query.next()) {
        TQvx_Segment_Usage row;
        row.Segment_Seq_No << query.asInteger(0);
        row.cwy_seq_no = query.asInteger(1);
        row.Shape = query.asInteger(2);
        row.Installation_Reference_Method = query.asInteger(3);
        row.Max_Weight = float(orZero(query.value(4)));
        row.Segment_Available_Area_Width = float(orZero(query.value(5)));
        row.Segregation_Code = query.asString(6);
        row.Cable_Count = query.asInteger(7);
        row.Total_Weight = float(orZero(query.value(8)));
        row.Used_Area_Width = float(orZero(query.value(9)));
        double *const offsets[] = {&row.From_dx, &row.From_dy, &row.From_dz, &row.To_dx, &row.To_dy, &row.To_dz};
        for (int i = 0; i < 6; ++i)
            *offsets[i] = orZero(query.value(10 + i));
        FLanes.insert(row.Segment_Seq_No.first(), TLane{row, {}});
    }
}

// The lanes keep the view's figures until a cable is laid in or taken out of them.
void TLaneLoads::ReadTotals(const QSqlDatabase &aCon)
{
    TQvxSQLQuery query(aCon);
    query.setSql(kTotalsSql);
    for (query.open(); !query.eof(); query.next()) {
        const auto lane = FLanes.find(query.asInteger(0));
        if (lane == FLanes.end())
            continue;
        TTotals &totals = lane->Totals;
        const double diameter = query.value(1).toDouble();
        const int count = query.asInteger(2);
        totals.Diameters[diameter] += count;
        totals.Count += count;
        totals.Weight += orZero(query.value(3));
        totals.DiameterArea += orZero(query.value(4));
        totals.DiameterSum += diameter * count;
        totals.DiameterSpacing += orZero(query.value(5));
        totals.BlockArea += orZero(query.value(6));
    }
}

QHash<int, TLaneLoad> TLaneLoads::LoadsOfCables(const QSqlDatabase &aCon, const QList<int> &aCables)
{
    QHash<int, TLaneLoad> loads;
    if (aCables.isEmpty())
        return loads;
    TQvxSQLQuery query(aCon);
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
    return found == FSegments.constEnd() ? nullptr : &found.value();
}

const TQvx_Segment_Usage *TLaneLoads::Usage(int aSegment) const
{
    const auto found = FLanes.constFind(aSegment);
    return found == FLanes.constEnd() ? nullptr : &found->Row;
}

void TLaneLoads::Add(const TLaneLoad &aLoad, const QList<int> &aSegments)
{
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
        const QList<int> stored = aStored.value(decided.Cable);
        if (stored == decided.Segments)
            continue;
        Remove(decided.Load, decided.Segments);
        Add(decided.Load, stored);
    }
    aDecided.clear();
}

void TLaneLoads::Change(const TLaneLoad &aLoad, int aSegment, int aSign)
{
    const auto lane = FLanes.find(aSegment);
    if (lane == FLanes.end())
        return;
    TTotals &totals = lane->Totals;
    int &ofDiameter = totals.Diameters[aLoad.Diameter];
    ofDiameter += aSign;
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
    Refresh(*lane);
}

// The row's figures as the view computes them from the totals, each read as the view's
// single-precision column.
void TLaneLoads::Refresh(TLane &aLane)
{
    const TTotals &totals = aLane.Totals;
    TQvx_Segment_Usage &row = aLane.Row;
    const double smallest = totals.Diameters.isEmpty() ? 0 : totals.Diameters.firstKey();
    const double largest = totals.Diameters.isEmpty() ? 0 : totals.Diameters.lastKey();
    row.Cable_Count = totals.Count;
    row.Min_Cable_Diameter = float(smallest);
    row.Max_Cable_Diameter = float(largest);
    row.Total_Weight = float(totals.Weight);
    row.Sum_Cable_Diameter_Area = float(totals.DiameterArea);
    row.Sum_Cable_Diameter = float(totals.DiameterSum);
    row.Sum_Double_Cablediameter = float(2 * totals.DiameterSum);
    row.Sum_Block_Area = float(totals.BlockArea);
    row.Used_Area_Width = float(UsedAreaWidth(row.Installation_Reference_Method, row.Shape, totals.DiameterSum, totals.DiameterArea,
                                              totals.BlockArea, totals.DiameterSpacing, smallest, largest, totals.Count));
}
