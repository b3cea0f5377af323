/*
 * Reads the joined cableway, segment and usage records in one pass and folds them into one entry
 * per cableway with its segments below. The folding relies on the sort order of the statement,
 * which delivers the records of a cableway one after another. While the segments are added, their
 * fill percentages are summed to set the warning of the cableway.
 */
#include "CablewayLoadRows.h"

#include "QvxSQLQuery.h"

QList<TCablewayLoadRow> TCablewayLoadRows::Load(const QSqlDatabase &aCon, int aNcoSeqNo, int aCwtSeqNo)
{
    TQvxSQLQuery query(aCon);
    // The sums of both end offsets sort by mean position: ends at 2.0 and 3.0 give 5.0 and come
    // before a sum of 4.0. CWY_SEQ_NO has to stay ahead of the segment columns, otherwise
    // cableways with equal sums would mix their segments and be split into several entries.
    query.setSql(QStringLiteral(
                     "SELECT cwy.CWY_SEQ_NO, cwy.CWY_CWT_SEQ_NO, cwy.CWY_FROM_DX, cwy.CWY_FROM_DY, cwy.CWY_FROM_DZ, "
                     "cwy.CWY_TO_DX, cwy.CWY_TO_DY, cwy.CWY_TO_DZ, (cwy.CWY_FROM_DX + cwy.CWY_TO_DX) AS SumX, "
                     "(cwy.CWY_FROM_DY + cwy.CWY_TO_DY) AS SumY, (cwy.CWY_FROM_DZ + cwy.CWY_TO_DZ) AS SumZ, cwy.CWY_LENGTH, "
                     "S.CABLEWAY_FILL_PCT, S.SEGMENT_SEQ_NO, S.SEGMENT_NAME, S.SEGREGATION_CODE, US.CABLE_COUNT, "
                     "US.USED_AREA_WIDTH, US.IRM_NAME, US.CWT_SHAPE_SEQ_NO, US.INSTALLATION_REFERENCE_METHOD, "
                     "US.MAX_FILL_FACTOR, US.SEGMENT_AVAILABLE_AREA_WIDTH, US.SEGMENT_MAX_AREA_WIDTH, US.TOTAL_WEIGHT, "
                     "SG.SORT_ORDER FROM CABLEWAY cwy LEFT JOIN SEGMENT S ON S.CWY_SEQ_NO = cwy.CWY_SEQ_NO "
                     "LEFT JOIN QVX_SEGMENT_USAGE US ON US.SEGMENT_SEQ_NO = S.SEGMENT_SEQ_NO "
                     "LEFT JOIN SEGREGATION SG ON SG.SEGREGATION_CODE = S.SEGREGATION_CODE "
                     "WHERE cwy.CWY_NCO_SEQ_NO = :CWY_NCO_SEQ_NO")
                 + (aCwtSeqNo > 0 ? QStringLiteral(" AND US.CWT_SEQ_NO = :CWT_SEQ_NO") : QString())
                 + QStringLiteral(" ORDER BY SumZ DESC, SumX DESC, SumY DESC, cwy.CWY_SEQ_NO, SG.SORT_ORDER, "
                                  "S.SEGREGATION_CODE, S.SEGMENT_NAME"));
    query.setIntParam(QStringLiteral("CWY_NCO_SEQ_NO"), aNcoSeqNo);
    // Bound only when the statement above contains the placeholder.
    if (aCwtSeqNo > 0)
        query.setIntParam(QStringLiteral("CWT_SEQ_NO"), aCwtSeqNo);
    QList<TCablewayLoadRow> rows;
    float fillSum = 0;
    for (query.open(); !query.eof(); query.next()) {
        const int cableway = query.asInteger(QStringLiteral("CWY_SEQ_NO"));
        // Comparing with the last entry is enough because equal keys are adjacent.
        if (rows.isEmpty() || rows.last().cableway.CWY_Seq_NO != cableway) {
            TCablewayLoadRow row;
            TLoadData &c = row.cableway;
            c.RowType = TLoadRowType::enumCableway;
            c.CWY_Seq_NO = cableway;
            // Numbers the cableways from 1 in sorted order; the row is not yet appended, hence the
            // + 1.
            c.CablewayCount = int(rows.size()) + 1;
            c.CWT_SEQ_NO = query.asInteger(QStringLiteral("CWY_CWT_SEQ_NO"));
            c.Length = float(query.asFloat(QStringLiteral("CWY_LENGTH")));
            c.Offset = MakeCablewayOffset(float(query.asFloat(QStringLiteral("CWY_FROM_DX"))),
                                          float(query.asFloat(QStringLiteral("CWY_FROM_DY"))),
                                          float(query.asFloat(QStringLiteral("CWY_FROM_DZ"))),
                                          float(query.asFloat(QStringLiteral("CWY_TO_DX"))),
                                          float(query.asFloat(QStringLiteral("CWY_TO_DY"))),
                                          float(query.asFloat(QStringLiteral("CWY_TO_DZ"))));
            c.Shape = query.asInteger(QStringLiteral("CWT_SHAPE_SEQ_NO"));
            rows.append(row);
            fillSum = 0;
        }
        // Taken after the append, which may move the elements of the list.
        TCablewayLoadRow &row = rows.last();
        // Starting from a copy gives the segment the key, type, length, offset and shape of its
        // cableway. The copied warning covers earlier segments only; the complete one is in
        // row.cableway.
        TLoadData s = row.cableway;
        s.RowType = TLoadRowType::enumSegment;
        s.Segment_Seq_No = query.asInteger(QStringLiteral("SEGMENT_SEQ_NO"));
        s.Segment_Name = query.asString(QStringLiteral("SEGMENT_NAME"));
        s.Segregation_code = query.asString(QStringLiteral("SEGREGATION_CODE"));
        s.Cable_Count = query.asInteger(QStringLiteral("CABLE_COUNT"));
        s.Segment_available_area_width = float(query.asFloat(QStringLiteral("SEGMENT_AVAILABLE_AREA_WIDTH")));
        s.Used_Area_Width = float(query.asFloat(QStringLiteral("USED_AREA_WIDTH")));
        // NULL becomes -1 because 0 is a method of its own.
        s.IRM = query.isNull(QStringLiteral("INSTALLATION_REFERENCE_METHOD"))
                    ? -1
                    : query.asInteger(QStringLiteral("INSTALLATION_REFERENCE_METHOD"));
        s.IRM_NAME = query.asString(QStringLiteral("IRM_NAME"));
        s.Max_Fill_Factor = float(query.asFloat(QStringLiteral("MAX_FILL_FACTOR")));
        s.Cableway_Fill_Pct = float(query.asFloat(QStringLiteral("CABLEWAY_FILL_PCT")));
        s.Total_Weight = float(query.asFloat(QStringLiteral("TOTAL_WEIGHT")));
        // Overwritten by each segment, so the cableway ends up with the code and method of its
        // last one in sort order.
        row.cableway.Segregation_code = s.Segregation_code;
        row.cableway.IRM = s.IRM;
        fillSum += s.Cableway_Fill_Pct;
        // Fills of 60 and 41 make 101 and pass; 60 and 42 set the warning. Once set it stays.
        if (fillSum > 101)
            row.cableway.Cableway_Fill_Warning = true;
        row.segments.append(s);
    }
    return rows;
}
