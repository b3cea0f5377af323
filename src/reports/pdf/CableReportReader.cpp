#include "CableReportReader.h"

#include "CableStatus.h"
#include "Cable_Route.h"
#include "QvxSQLQuery.h"
#include "ReportError.h"


namespace {
// Every statused signature column with its date: ST_ROU, ST_ROU_DATE, ...
QString StatusColumns()
{
    QStringList columns;
    for (int index = 0; index < kCableStatusCount; ++index)
        if (StatusHasSignature(index))
            columns << QStringLiteral("C.") + StatusSignatureColumn(index)
                    << QStringLiteral("C.") + StatusSignatureDateColumn(index);
    return columns.join(QStringLiteral(", "));
}

QString CableStatement()
{
    return QStringLiteral(
               "SELECT C.CABLE_NAME, C.DESCRIPTION AS CABLE_DESCRIPTION, C.CABLE_STATUS, C.SEGREGATION_CODE, "
               "C.CABLE_TYPE, CT.DESCRIPTION AS CABLE_TYPE_DESCRIPTION, CS.NBR_GROUPS, CS.NBR_WIRES, "
               "CS.CROSS_SEC_SIZE, CS.BLOCK_DEPTH, CS.BLOCK_WIDTH, L.ESTIMATED_LENGTH, L.ROUTED_LENGTH, "
               "L.PULLED_LENGTH, L.INSTALLED_LENGTH, C.FROM_NODE_SEQ_NO, C.FROM_TARA_LEN, C.TO_TARA_LEN, "
               "C.ROUTED_LEN, C.REMARK, C.INSERTED_BY, C.INSERTED_DATE, %1, "
               "FN.NODE_NO AS FROM_NODE_NO, FN.LOCATION_CODE AS FROM_LOCATION_CODE, "
               "FT.TAG_NO AS FROM_TAG_NO, FT.DESCRIPTION AS FROM_TAG_DESCRIPTION, "
               "TN.NODE_NO AS TO_NODE_NO, TN.LOCATION_CODE AS TO_LOCATION_CODE, "
               "TT.TAG_NO AS TO_TAG_NO, TT.DESCRIPTION AS TO_TAG_DESCRIPTION, "
               "FG.GLAND_TYPE AS FROM_GLAND_TYPE, FG.GLAND_SIZE AS FROM_GLAND_SIZE, "
               "FGT.DESCRIPTION AS FROM_GLAND_DESCRIPTION, TG.GLAND_TYPE AS TO_GLAND_TYPE, "
               "TG.GLAND_SIZE AS TO_GLAND_SIZE, TGT.DESCRIPTION AS TO_GLAND_DESCRIPTION, D.DRUM_NAME "
               "FROM CABLE C "
               "LEFT JOIN CABLE_TYPE CT ON CT.CABLE_TYPE = C.CABLE_TYPE "
               "LEFT JOIN CABLE_SPEC CS ON CS.CABLE_SPEC_SEQ_NO = CT.CABLE_SPEC_SEQ_NO "
               "LEFT JOIN QVX_CABLE_LENGTH L ON L.CABLE_SEQ_NO = C.CABLE_SEQ_NO "
               "LEFT JOIN NODE FN ON FN.NODE_SEQ_NO = C.FROM_NODE_SEQ_NO "
               "LEFT JOIN NODE TN ON TN.NODE_SEQ_NO = C.TO_NODE_SEQ_NO "
               "LEFT JOIN TAG FT ON FT.TAG_SEQ_NO = C.FROM_TAG_SEQ_NO "
               "LEFT JOIN TAG TT ON TT.TAG_SEQ_NO = C.TO_TAG_SEQ_NO "
               "LEFT JOIN CABLE_GLAND FG ON FG.GLAND_SEQ_NO = C.FROM_GLAND_SEQ_NO "
               "LEFT JOIN CABLE_GLAND_TYPE FGT ON FGT.GLAND_TYPE = FG.GLAND_TYPE "
               "LEFT JOIN CABLE_GLAND TG ON TG.GLAND_SEQ_NO = C.TO_GLAND_SEQ_NO "
               "LEFT JOIN CABLE_GLAND_TYPE TGT ON TGT.GLAND_TYPE = TG.GLAND_TYPE "
               "LEFT JOIN DRUM D ON D.DRUM_SEQ_NO = C.DRUM_SEQ_NO "
               "WHERE C.CABLE_SEQ_NO = :cable_seq_no")
        .arg(StatusColumns());
}

const QString kWireStatement = QStringLiteral(
    "SELECT FR.TERM_ROW_ID1 AS FROM_TERM_ROW, COALESCE(NULLIF(FP.TERM_NO_DESC, ''), FP.TERM_NO) AS FROM_TERM, "
    "CASE WHEN FP.TERM_SEQ_NO IS NULL THEN NULL ELSE K.FROM_CONN_POINT END AS FROM_CONN_POINT, W.WIRE_GROUP, "
    "COALESCE(NULLIF(TRIM(WC.DESCRIPTION), ''), W.WIRE_COLOR) AS WIRE_COLOR, "
    "COALESCE(NULLIF(TP.TERM_NO_DESC, ''), TP.TERM_NO) AS TO_TERM, TR.TERM_ROW_ID1 AS TO_TERM_ROW, "
    "CASE WHEN TP.TERM_SEQ_NO IS NULL THEN NULL ELSE K.TO_CONN_POINT END AS TO_CONN_POINT "
    "FROM CABLE_WIRE W "
    "LEFT JOIN CABLE_WIRE_COLOR WC ON WC.WIRE_COLOR = W.WIRE_COLOR "
    "LEFT JOIN CONN K ON K.CABLE_WIRE_SEQ_NO = W.CABLE_WIRE_SEQ_NO "
    "LEFT JOIN TERMPOINT FP ON FP.TERM_SEQ_NO = K.FROM_TERM_SEQ_NO AND K.FROM_TERM_SEQ_NO > 0 "
    "LEFT JOIN TERMROW FR ON FR.TERM_ROW_SEQ_NO = FP.TERM_ROW_SEQ_NO "
    "LEFT JOIN TERMPOINT TP ON TP.TERM_SEQ_NO = K.TO_TERM_SEQ_NO AND K.TO_TERM_SEQ_NO > 0 "
    "LEFT JOIN TERMROW TR ON TR.TERM_ROW_SEQ_NO = TP.TERM_ROW_SEQ_NO "
    "WHERE W.TAG_SEQ_NO = :cable_seq_no ORDER BY W.WIRE_GROUP, W.WIRE_NO, W.CABLE_WIRE_SEQ_NO");
} // namespace

QString TCableReportData::text(const QString &aColumn) const
{
    const QVariant v = Values.value(aColumn);
    return v.isNull() ? QString() : v.toString().trimmed();
}

TCableReportData TCableReportReader::Read(const QSqlDatabase &aConn, int aCableSeqNo)
{
    TCableReportData data;
    ReadCable(aConn, aCableSeqNo, data);
    data.RouteEntries = TCable_Route::GetCableRouteText(aConn, aCableSeqNo, data.RouteLength);
    ReadWires(aConn, aCableSeqNo, data);
    return data;
}

void TCableReportReader::ReadCable(const QSqlDatabase &aConn, int aCableSeqNo, TCableReportData &aData)
{
    TQvxSQLQuery query(aConn);
    query.setSql(CableStatement());
    query.setIntParam(QStringLiteral("cable_seq_no"), aCableSeqNo);
    query.open();
    if (query.eof())
        throw TReportError(QStringLiteral("Cable %1 does not exist").arg(aCableSeqNo));
    for (int i = 0; i < query.fieldCount(); ++i)
        aData.Values.insert(query.fieldName(i).toUpper(), query.value(i));
}

void TCableReportReader::ReadWires(const QSqlDatabase &aConn, int aCableSeqNo, TCableReportData &aData)
{
    TQvxSQLQuery query(aConn);
    query.setSql(kWireStatement);
    query.setIntParam(QStringLiteral("cable_seq_no"), aCableSeqNo);
    for (query.open(); !query.eof(); query.next()) {
        auto text = [&query](int aIndex) { return query.asString(aIndex); };
        aData.Wires.push_back({text(0), text(1), text(2), text(3), text(4), text(5), text(6), text(7)});
    }
}
