#include "Qvx_Segment_Usage.h"

#include "KeyList.h"
#include "ObjectError.h"
#include "QvxSQLQuery.h"
#include "SegmentUsageCombiner.h"
#include "SegmentUsageSql.h"
#include "StringUtils.h"

#include <QHash>

namespace {
// The columns read from the usage rows %1, with the offsets of their cableways. The rows
// carry their lane's segregation, cableway and node connection themselves.
const QString kUsageSql = QStringLiteral(
    "SELECT U.SEGMENT_SEQ_NO, U.CWT_SHAPE_SEQ_NO, U.CABLE_COUNT, U.INSTALLATION_REFERENCE_METHOD, U.CWY_LENGTH, "
    "U.MAX_CABLE_DIAMETER, U.MIN_CABLE_DIAMETER, U.MAX_WEIGHT, U.SEGMENT_AVAILABLE_AREA_WIDTH, "
    "U.SEGMENT_MAX_AREA_WIDTH, U.SEGMENT_NAME, U.CWT_NAME, U.SUM_BLOCK_AREA, U.SUM_CABLE_DIAMETER, "
    "U.SUM_CABLE_DIAMETER_AREA, U.SUM_DOUBLE_CABLEDIAMETER, U.TOTAL_WEIGHT, U.USED_AREA_WIDTH, "
    "U.SEGREGATION_CODE, U.CWY_SEQ_NO, CWY.CWY_FROM_DX, CWY.CWY_FROM_DY, CWY.CWY_FROM_DZ, CWY.CWY_TO_DX, "
    "CWY.CWY_TO_DY, CWY.CWY_TO_DZ, U.NCO_NAME, U.NCO_FROM_NODE_SEQ_NO, U.NCO_TO_NODE_SEQ_NO "
    "FROM %1 U "
    "JOIN CABLEWAY CWY ON CWY.CWY_SEQ_NO = U.CWY_SEQ_NO "
    "WHERE U.NCO_FROM_NODE_SEQ_NO IS NOT NULL AND U.NCO_TO_NODE_SEQ_NO IS NOT NULL "
    "AND U.NCO_FROM_NODE_SEQ_NO <> U.NCO_TO_NODE_SEQ_NO");

// Every element must be a whole number; it travels as a bound integer.
QList<int> parseSegmentList(const QString &aSegmentList)
{
    QList<int> segments;
    for (const QString &part : aSegmentList.split(QLatin1Char(','))) {
        bool ok = false;
        const int segment = TrimText(part).toInt(&ok);
        if (!ok)
            throw TObjectError(QStringLiteral("\"%1\" in the segment list is not a segment number.").arg(TrimText(part)));
        segments << segment;
    }
    return segments;
}

// The usage rows of the segments bound to ":KEYS", in segment order: one text for every list.
void setKeyedSql(TQvxSQLQuery &aQuery)
{
    aQuery.setSql(kUsageSql.arg(QLatin1Char('(') + TSegmentUsageSql::Keyed(aQuery.dialect().engine()) + QLatin1Char(')'))
                  + QStringLiteral(" ORDER BY U.SEGMENT_SEQ_NO"));
}

float asSingle(const TQvxSQLQuery &aQuery, const QString &aField)
{
    return float(aQuery.asFloat(aField));
}
} // namespace

void TQvx_Segment_Usage::Combine(const TQvx_Segment_Usage &aLane)
{
    Segment_Seq_No += aLane.Segment_Seq_No;
    Cable_Count += aLane.Cable_Count;
    Segment_Available_Area_Width += aLane.Segment_Available_Area_Width;
    Segment_Max_Area_Width += aLane.Segment_Max_Area_Width;
    Sum_Block_Area += aLane.Sum_Block_Area;
    Sum_Cable_Diameter += aLane.Sum_Cable_Diameter;
    Sum_Cable_Diameter_Area += aLane.Sum_Cable_Diameter_Area;
    Sum_Double_Cablediameter += aLane.Sum_Double_Cablediameter;
    Total_Weight += aLane.Total_Weight;
    Used_Area_Width += aLane.Used_Area_Width;
    if (Installation_Reference_Method != aLane.Installation_Reference_Method)
        Installation_Reference_Method = -1;
}

TQvx_Segment_Usage *TQvx_Segment_Usage_List::GetBySeqNo(int aSeqNo) const
{
    for (const auto &row : *this)
        if (row->Segment_Seq_No.contains(aSeqNo))
            return row.get();
    return nullptr;
}

void TQvx_Segment_Usage_Utils::ReadRow(const TQvxSQLQuery &aQuery, TQvx_Segment_Usage &aRow)
{
    aRow.cwy_seq_no = aQuery.asInteger(QStringLiteral("CWY_SEQ_NO"));
    aRow.Shape = aQuery.asInteger(QStringLiteral("CWT_SHAPE_SEQ_NO"));
    aRow.Cable_Count = aQuery.asInteger(QStringLiteral("CABLE_COUNT"));
    aRow.Installation_Reference_Method = aQuery.asInteger(QStringLiteral("INSTALLATION_REFERENCE_METHOD"));
    aRow.Length = asSingle(aQuery, QStringLiteral("CWY_LENGTH"));
    aRow.Max_Cable_Diameter = asSingle(aQuery, QStringLiteral("MAX_CABLE_DIAMETER"));
    aRow.Min_Cable_Diameter = asSingle(aQuery, QStringLiteral("MIN_CABLE_DIAMETER"));
    aRow.Max_Weight = asSingle(aQuery, QStringLiteral("MAX_WEIGHT"));
    aRow.Segment_Available_Area_Width = asSingle(aQuery, QStringLiteral("SEGMENT_AVAILABLE_AREA_WIDTH"));
    aRow.Segment_Max_Area_Width = asSingle(aQuery, QStringLiteral("SEGMENT_MAX_AREA_WIDTH"));
    aRow.Segment_Name = aQuery.asString(QStringLiteral("SEGMENT_NAME"));
    aRow.NodeConnection_Name = aQuery.asString(QStringLiteral("NCO_NAME"));
    aRow.Cableway_Type = aQuery.asString(QStringLiteral("CWT_NAME"));
    aRow.Sum_Block_Area = asSingle(aQuery, QStringLiteral("SUM_BLOCK_AREA"));
    aRow.Sum_Cable_Diameter = asSingle(aQuery, QStringLiteral("SUM_CABLE_DIAMETER"));
    aRow.Sum_Cable_Diameter_Area = asSingle(aQuery, QStringLiteral("SUM_CABLE_DIAMETER_AREA"));
    aRow.Sum_Double_Cablediameter = asSingle(aQuery, QStringLiteral("SUM_DOUBLE_CABLEDIAMETER"));
    aRow.Total_Weight = asSingle(aQuery, QStringLiteral("TOTAL_WEIGHT"));
    aRow.Used_Area_Width = asSingle(aQuery, QStringLiteral("USED_AREA_WIDTH"));
    aRow.From_dx = aQuery.asFloat(QStringLiteral("CWY_FROM_DX"));
    aRow.From_dy = aQuery.asFloat(QStringLiteral("CWY_FROM_DY"));
    aRow.From_dz = aQuery.asFloat(QStringLiteral("CWY_FROM_DZ"));
    aRow.To_dx = aQuery.asFloat(QStringLiteral("CWY_TO_DX"));
    aRow.To_dy = aQuery.asFloat(QStringLiteral("CWY_TO_DY"));
    aRow.To_dz = aQuery.asFloat(QStringLiteral("CWY_TO_DZ"));
    aRow.Segregation_Code = aQuery.asString(QStringLiteral("SEGREGATION_CODE"));
    aRow.From_Node_Seq_No = aQuery.asInteger(QStringLiteral("NCO_FROM_NODE_SEQ_NO"));
    aRow.To_Node_Seq_no = aQuery.asInteger(QStringLiteral("NCO_TO_NODE_SEQ_NO"));
}

void TQvx_Segment_Usage_Utils::LoadOrUpdateSegmentUsageList(const QSqlDatabase &AConnection,
                                                            TQvx_Segment_Usage_List &lst, const QString &aSegmentList,
                                                            bool aCombine, bool aCombineAcrossIRM)
{
    const bool listed = !TrimText(aSegmentList).isEmpty();
    const QList<int> segments = listed ? parseSegmentList(aSegmentList) : QList<int>();
    // Lookups by seq no, built once: the first row in list order wins.
    QHash<int, TQvx_Segment_Usage *> bySeqNo;
    for (auto it = lst.rbegin(); it != lst.rend(); ++it)
        for (const int seqNo : (*it)->Segment_Seq_No)
            bySeqNo.insert(seqNo, it->get());
    TSegmentUsageCombiner combiner(lst, aCombine, aCombineAcrossIRM);

    const auto takeRow = [&](const TQvxSQLQuery &aQuery) {
        const int seqNo = aQuery.asInteger(QStringLiteral("SEGMENT_SEQ_NO"));
        if (listed) {
            if (TQvx_Segment_Usage *existing = bySeqNo.value(seqNo)) {
                ReadRow(aQuery, *existing);
                return;
            }
        }
        auto row = std::make_unique<TQvx_Segment_Usage>();
        row->Segment_Seq_No << seqNo;
        ReadRow(aQuery, *row);
        bySeqNo.insert(seqNo, combiner.Add(std::move(row)));
    };

    TQvxSQLQuery query(AConnection);
    if (!listed) {
        query.setSql(kUsageSql.arg(QStringLiteral("QVX_SEGMENT_USAGE")) + QStringLiteral(" ORDER BY U.SEGMENT_SEQ_NO"));
        for (query.open(); !query.eof(); query.next())
            takeRow(query);
        return;
    }
    // Chunks as long lists always were, each answered in segment order.
    setKeyedSql(query);
    for (qsizetype start = 0; start < segments.size(); start += KeysPerStatement) {
        query.setParam(QStringLiteral("KEYS"), TSegmentUsageSql::KeysValue(query.dialect().engine(),
                                                                           segments.mid(start, KeysPerStatement)));
        for (query.open(); !query.eof(); query.next())
            takeRow(query);
    }
}

void TQvx_Segment_Usage_Utils::LoadSegmentUsage(const QSqlDatabase &AConnection, TQvx_Segment_Usage &aSegment_Usage)
{
    if (aSegment_Usage.Segment_Seq_No.isEmpty())
        throw TObjectError(QStringLiteral("The usage row names no segment."));
    TQvxSQLQuery query(AConnection);
    setKeyedSql(query);
    query.setParam(QStringLiteral("KEYS"),
                   TSegmentUsageSql::KeysValue(query.dialect().engine(), {aSegment_Usage.Segment_Seq_No.first()}));
    query.open();
    if (!query.eof())
        ReadRow(query, aSegment_Usage);
}
