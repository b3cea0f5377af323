#include "Segment.h"

#include "DbModify.h"
#include "DbRowStamp.h"
#include "DbTransaction.h"
#include "DbTypesRoutines.h"
#include "ObjectError.h"
#include "QvxSQLQuery.h"
#include "StringUtils.h"

#include <cmath>

namespace {
const QString kSegmentColumns = QStringLiteral(
    "S.SEGMENT_SEQ_NO, S.SEGMENT_NAME, S.DESCRIPTION, S.CWY_SEQ_NO, S.SEGREGATION_CODE, "
    "S.INSTALLATION_REFERENCE_METHOD, S.MAX_FILL_FACTOR, S.CABLEWAY_FILL_PCT, S.INSERTED_DATE, S.INSERTED_BY, "
    "S.UPDATED_DATE, S.UPDATED_BY");

void bindSegmentColumns(TQvxSQLQuery &aQuery, const TSegment &aSegment)
{
    aQuery.setParam(QStringLiteral("SEGMENT_NAME"), TrimText(aSegment.SEGMENT_NAME));
    aQuery.SetStringParamWNull(QStringLiteral("DESCRIPTION"), aSegment.DESCRIPTION);
    aQuery.setIntParam(QStringLiteral("CWY_SEQ_NO"), aSegment.CWY_SEQ_NO);
    aQuery.setParam(QStringLiteral("SEGREGATION_CODE"), TrimText(aSegment.SEGREGATION_CODE));
    aQuery.setIntParam(QStringLiteral("IRM"), aSegment.INSTALLATION_REFERENCE_METHOD);
    aQuery.setFloatParam(QStringLiteral("MAX_FILL_FACTOR"), aSegment.MAX_FILL_FACTOR);
    aQuery.setFloatParam(QStringLiteral("CABLEWAY_FILL_PCT"), aSegment.CABLEWAY_FILL_PCT);
}
} // namespace

bool TSegment::EqualTo(const TSegment &aSegment) const
{
    return SEGMENT_SEQ_NO == aSegment.SEGMENT_SEQ_NO && SEGMENT_NAME == aSegment.SEGMENT_NAME
           && DESCRIPTION == aSegment.DESCRIPTION && CWY_SEQ_NO == aSegment.CWY_SEQ_NO
           && SEGREGATION_CODE == aSegment.SEGREGATION_CODE
           && INSTALLATION_REFERENCE_METHOD == aSegment.INSTALLATION_REFERENCE_METHOD
           && std::fabs(MAX_FILL_FACTOR - aSegment.MAX_FILL_FACTOR) <= 0.0001f
           && std::fabs(CABLEWAY_FILL_PCT - aSegment.CABLEWAY_FILL_PCT) <= 0.0001f;
}

std::unique_ptr<TSegment> TSegmentUtils::GetSegmentFromDb(const QSqlDatabase &aCon, int aSeqNo)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT ") + kSegmentColumns
                 + QStringLiteral(" FROM SEGMENT S JOIN CABLEWAY CWY ON CWY.CWY_SEQ_NO = S.CWY_SEQ_NO "
                                  "JOIN NODE_CONNECTION NCO ON NCO.NCO_SEQ_NO = CWY.CWY_NCO_SEQ_NO "
                                  "JOIN NODE FN ON FN.NODE_SEQ_NO = NCO.NCO_FROM_NODE_SEQ_NO "
                                  "JOIN NODE TN ON TN.NODE_SEQ_NO = NCO.NCO_TO_NODE_SEQ_NO "
                                  "WHERE S.SEGMENT_SEQ_NO = :KEY"));
    query.setIntParam(QStringLiteral("KEY"), aSeqNo);
    query.open();
    if (query.eof())
        throw TObjectError(QStringLiteral("No segment found for seq_no: ") + QString::number(aSeqNo));
    return GetData(query);
}

std::unique_ptr<TSegment> TSegmentUtils::GetData(const TQvxSQLQuery &aQ)
{
    auto segment = std::make_unique<TSegment>();
    ReadData(aQ, *segment);
    return segment;
}

void TSegmentUtils::ReadData(const TQvxSQLQuery &aQ, TSegment &aSegment)
{
    aSegment.SEGMENT_SEQ_NO = aQ.asInteger(QStringLiteral("SEGMENT_SEQ_NO"));
    aSegment.SEGMENT_NAME = aQ.asString(QStringLiteral("SEGMENT_NAME"));
    aSegment.DESCRIPTION = aQ.asString(QStringLiteral("DESCRIPTION"));
    aSegment.CWY_SEQ_NO = aQ.asInteger(QStringLiteral("CWY_SEQ_NO"));
    aSegment.SEGREGATION_CODE = aQ.asString(QStringLiteral("SEGREGATION_CODE"));
    aSegment.INSTALLATION_REFERENCE_METHOD = aQ.asInteger(QStringLiteral("INSTALLATION_REFERENCE_METHOD"));
    aSegment.MAX_FILL_FACTOR = aQ.asFloat(QStringLiteral("MAX_FILL_FACTOR"));
    aSegment.CABLEWAY_FILL_PCT = aQ.asFloat(QStringLiteral("CABLEWAY_FILL_PCT"));
    aSegment.INSERTED_DATE = aQ.asDateTime(QStringLiteral("INSERTED_DATE"));
    aSegment.INSERTED_BY = aQ.asString(QStringLiteral("INSERTED_BY"));
    aSegment.UPDATED_DATE = aQ.asDateTime(QStringLiteral("UPDATED_DATE"));
    aSegment.UPDATED_BY = aQ.asString(QStringLiteral("UPDATED_BY"));
}

void TSegmentUtils::SaveSegment(const QSqlDatabase &aCon, TSegment &aSegment)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("INSERT INTO SEGMENT (SEGMENT_NAME, DESCRIPTION, CWY_SEQ_NO, SEGREGATION_CODE, "
                                "INSTALLATION_REFERENCE_METHOD, MAX_FILL_FACTOR, CABLEWAY_FILL_PCT, INSERTED_DATE, "
                                "UPDATED_DATE, INSERTED_BY, UPDATED_BY) VALUES (:SEGMENT_NAME, :DESCRIPTION, :CWY_SEQ_NO, "
                                ":SEGREGATION_CODE, :IRM, :MAX_FILL_FACTOR, :CABLEWAY_FILL_PCT, %1, %1, :pUSER, :pUSER)")
                     .arg(query.dialect().now()));
    bindSegmentColumns(query, aSegment);
    query.setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
    aSegment.SEGMENT_SEQ_NO = int(query.execInsertReturning(QStringLiteral("SEGMENT_SEQ_NO")));
}

void TSegmentUtils::UpdateSegment(const QSqlDatabase &aCon, TSegment &aSegment)
{
    static const TDbRowStamp stamp(QStringLiteral("SEGMENT"), QStringLiteral("SEGMENT_SEQ_NO"), QString(),
                                   QStringLiteral("segment"));
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("UPDATE SEGMENT SET SEGMENT_NAME = :SEGMENT_NAME, DESCRIPTION = :DESCRIPTION, "
                                "CWY_SEQ_NO = :CWY_SEQ_NO, SEGREGATION_CODE = :SEGREGATION_CODE, "
                                "INSTALLATION_REFERENCE_METHOD = :IRM, MAX_FILL_FACTOR = :MAX_FILL_FACTOR, "
                                "CABLEWAY_FILL_PCT = :CABLEWAY_FILL_PCT, UPDATED_DATE = %1, "
                                "UPDATED_BY = :pUSER WHERE SEGMENT_SEQ_NO = :KEY")
                     .arg(query.dialect().now()));
    bindSegmentColumns(query, aSegment);
    query.setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
    query.setIntParam(QStringLiteral("KEY"), aSegment.SEGMENT_SEQ_NO);
    stamp.save(query, aSegment.SEGMENT_SEQ_NO, aSegment.UPDATED_DATE, aSegment.UPDATED_BY);
}

void TSegmentUtils::Delete(const QSqlDatabase &aCon, int aSegment_Seq_No)
{
    TDbTransaction::run(aCon, [&] {
        TQvxSQLQuery query(aCon);
        for (const QString &table : {QStringLiteral("CABLE_ROUTE"), QStringLiteral("SEGMENT")}) {
            query.setSql(QStringLiteral("DELETE FROM %1 WHERE SEGMENT_SEQ_NO = :KEY").arg(table));
            query.setIntParam(QStringLiteral("KEY"), aSegment_Seq_No);
            query.exec();
        }
        // Gone since it was listed: whatever was to follow the delete must not happen.
        if (query.rowsAffected() == 0)
            throw TObjectError(QStringLiteral("The segment has been deleted by another user."));
    });
}

bool TSegmentUtils::IsSegmentUsed(const QSqlDatabase &aCon, int aSegment_Seq_No)
{
    return TQvxSQLQuery::GetInt(aCon, QStringLiteral("SELECT count(*) FROM CABLE_ROUTE WHERE SEGMENT_SEQ_NO = :KEY"),
                                aSegment_Seq_No)
           > 0;
}

int TSegmentUtils::GetSegmentCount(const QSqlDatabase &aCon, const QString &ASeg)
{
    if (ASeg.isEmpty())
        return TQvxSQLQuery::GetInt(aCon, QStringLiteral("SELECT count(*) FROM SEGMENT"));
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT count(*) FROM SEGMENT WHERE SEGREGATION_CODE = :SEG"));
    query.setParam(QStringLiteral("SEG"), TrimText(ASeg));
    query.open();
    return query.eof() ? 0 : query.asInteger(0);
}

QStringList TSegmentUtils::GetSegmentsNotUsed(const QSqlDatabase &aCon)
{
    const QStringList headers{QStringLiteral("segment_seq_no"), QStringLiteral("Nodeconnection name"),
                              QStringLiteral("Segment name"),   QStringLiteral("Cableway type"),
                              QStringLiteral("Segregation"),    QStringLiteral("From node"),
                              QStringLiteral("To node")};
    QStringList rows{headers.join(QLatin1Char('#'))};
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral(
        "SELECT S.SEGMENT_SEQ_NO AS segment_seq_no, NCO.NCO_NAME AS \"Nodeconnection name\", "
        "S.SEGMENT_NAME AS \"Segment name\", CWT.CWT_NAME AS \"Cableway type\", S.SEGREGATION_CODE AS \"Segregation\", "
        "FN.NODE_NO AS \"From node\", TN.NODE_NO AS \"To node\" "
        "FROM SEGMENT S JOIN CABLEWAY CWY ON CWY.CWY_SEQ_NO = S.CWY_SEQ_NO "
        "JOIN NODE_CONNECTION NCO ON NCO.NCO_SEQ_NO = CWY.CWY_NCO_SEQ_NO "
        "JOIN CABLEWAY_TYPE CWT ON CWT.CWT_SEQ_NO = CWY.CWY_CWT_SEQ_NO "
        "JOIN NODE FN ON FN.NODE_SEQ_NO = NCO.NCO_FROM_NODE_SEQ_NO "
        "JOIN NODE TN ON TN.NODE_SEQ_NO = NCO.NCO_TO_NODE_SEQ_NO "
        "WHERE NOT EXISTS (SELECT 1 FROM CABLE_ROUTE R WHERE R.SEGMENT_SEQ_NO = S.SEGMENT_SEQ_NO) "
        "ORDER BY NCO.NCO_NAME, S.SEGMENT_NAME"));
    for (query.open(); !query.eof(); query.next()) {
        QStringList fields;
        for (int i = 0; i < query.fieldCount(); ++i)
            fields << QuoteField(query.value(i).isNull() ? QString() : query.value(i).toString(), QLatin1Char('#'));
        rows << fields.join(QLatin1Char('#'));
    }
    return rows;
}

void TSegmentUtils::CopySegmentsForCableway(const QSqlDatabase &aCon, int aOldCWY_Seq_No, int aNewCWY_Seq_No,
                                            QList<int> *aOldSegmentSeqNos, QList<int> *aNewSegmentSeqNos)
{
    QList<int> lanes;
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT SEGMENT_SEQ_NO FROM SEGMENT WHERE CWY_SEQ_NO = :KEY ORDER BY SEGMENT_SEQ_NO"));
    query.setIntParam(QStringLiteral("KEY"), aOldCWY_Seq_No);
    for (query.open(); !query.eof(); query.next())
        lanes << query.asInteger(0);
    TDbTransaction::run(aCon, [&] {
        for (const int lane : lanes) {
            const std::unique_ptr<TSegment> segment = GetSegmentFromDb(aCon, lane);
            if (aOldSegmentSeqNos)
                aOldSegmentSeqNos->append(lane);
            segment->CWY_SEQ_NO = aNewCWY_Seq_No;
            SaveSegment(aCon, *segment);
            if (aNewSegmentSeqNos)
                aNewSegmentSeqNos->append(segment->SEGMENT_SEQ_NO);
        }
    });
}

void TSegmentUtils::DecrementLargestSegmentBy1mm(const QSqlDatabase &aCon, int aCwy_Seq_No, float aCWT_Width)
{
    if (!(aCWT_Width > 0))
        throw TObjectError(QStringLiteral("The cableway type has no width: a lane cannot be narrowed by 1 mm."));
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT ") + kSegmentColumns
                 + QStringLiteral(" FROM SEGMENT S WHERE S.CWY_SEQ_NO = :KEY ORDER BY S.CABLEWAY_FILL_PCT DESC, "
                                  "S.SEGMENT_SEQ_NO")
                 + query.dialect().limit(1));
    query.setIntParam(QStringLiteral("KEY"), aCwy_Seq_No);
    query.open();
    if (query.eof())
        return;
    const std::unique_ptr<TSegment> widest = GetData(query);
    const double step = std::round(100.0 / aCWT_Width * 10000.0) / 10000.0;
    const double share = double(widest->CABLEWAY_FILL_PCT) - step;
    if (share < 0)
        throw TObjectError(QStringLiteral("The widest lane \"%1\" is narrower than 1 mm.").arg(widest->SEGMENT_NAME));
    widest->CABLEWAY_FILL_PCT = share;
    UpdateSegment(aCon, *widest);
}

void TSegmentUtils::ValidateSegmentInstallationReferenceMethod(const QSqlDatabase &aConnection)
{
    const QString ofShapes = QStringLiteral(
        "CWY_SEQ_NO IN (SELECT CWY.CWY_SEQ_NO FROM CABLEWAY CWY JOIN CABLEWAY_TYPE CWT "
        "ON CWT.CWT_SEQ_NO = CWY.CWY_CWT_SEQ_NO WHERE CWT.CWT_SHAPE_SEQ_NO IN (%1))");
    TDbTransaction::run(aConnection, [&] {
        TQvxSQLQuery query(aConnection);
        query.setSql(QStringLiteral("UPDATE SEGMENT SET INSTALLATION_REFERENCE_METHOD = 1 "
                                    "WHERE INSTALLATION_REFERENCE_METHOD = 0 AND ")
                     + ofShapes.arg(QStringLiteral("3")));
        query.exec();
        query.setSql(QStringLiteral("UPDATE SEGMENT SET INSTALLATION_REFERENCE_METHOD = 0 "
                                    "WHERE INSTALLATION_REFERENCE_METHOD > 0 AND ")
                     + ofShapes.arg(QStringLiteral("0, 2")));
        query.exec();
    });
}

QList<std::pair<QString, int>> TSegmentUtils::InstallationMethodsForShape(int aShape)
{
    QList<int> methods;
    switch (aShape) {
    case 0: case 2: case 4: methods = {0}; break;
    case 1: methods = {0, 1, 2, 3, 4}; break;
    case 3: methods = {1, 2, 3, 4}; break;
    default: break;
    }
    QList<std::pair<QString, int>> items;
    for (const int method : methods)
        items.append({InstallationMethodName(method), method});
    return items;
}

void TSegmentUtils::UpdateToDefaultFillAndWeightFactors(const QSqlDatabase &)
{
    throw TObjectError(QStringLiteral("Function is not implemented yet."));
}
