#include "SegmentExtended.h"

#include "CableWay.h"
#include "DbTransaction.h"
#include "ObjectError.h"
#include "QvxSQLQuery.h"
#include "StringUtils.h"

#include <cmath>

namespace {
const QString kSelect = QStringLiteral(
    "SELECT S.SEGMENT_SEQ_NO, S.SEGMENT_NAME, S.DESCRIPTION, S.CWY_SEQ_NO, S.SEGREGATION_CODE, "
    "S.INSTALLATION_REFERENCE_METHOD, S.MAX_FILL_FACTOR, S.CABLEWAY_FILL_PCT, S.INSERTED_DATE, S.INSERTED_BY, "
    "S.UPDATED_DATE, S.UPDATED_BY, NCO.NCO_NAME, NCO.NCO_DESCRIPTION, CWY.CWY_LENGTH, "
    "FN.NODE_NO AS From_Node_No, TN.NODE_NO AS To_Node_No, FN.NODE_SEQ_NO AS From_Node_Seq_No, "
    "TN.NODE_SEQ_NO AS To_Node_Seq_No, FN.x AS FromX, FN.y AS FromY, FN.z AS FromZ, TN.x AS ToX, TN.y AS ToY, "
    "TN.z AS ToZ, FN.LOCATION_CODE AS FROM_NODE_LOCATION, TN.LOCATION_CODE AS TO_NODE_LOCATION, CWY.CWY_NCO_SEQ_NO, "
    "CWY.CWY_FROM_DX, CWY.CWY_FROM_DY, CWY.CWY_FROM_DZ, CWY.CWY_TO_DX, CWY.CWY_TO_DY, CWY.CWY_TO_DZ, CWT.CWT_NAME, "
    "CWY.CWY_CWT_SEQ_NO, CWY.CWY_MAX_WEIGHT_FACTOR "
    "FROM SEGMENT S JOIN CABLEWAY CWY ON CWY.CWY_SEQ_NO = S.CWY_SEQ_NO "
    "JOIN CABLEWAY_TYPE CWT ON CWT.CWT_SEQ_NO = CWY.CWY_CWT_SEQ_NO "
    "JOIN NODE_CONNECTION NCO ON NCO.NCO_SEQ_NO = CWY.CWY_NCO_SEQ_NO "
    "JOIN NODE FN ON FN.NODE_SEQ_NO = NCO.NCO_FROM_NODE_SEQ_NO "
    "JOIN NODE TN ON TN.NODE_SEQ_NO = NCO.NCO_TO_NODE_SEQ_NO ");

bool agree(double aA, double aB)
{
    return std::fabs(aA - aB) <= 0.01 + 1e-9;
}

std::unique_ptr<TSegmentExtended> readExtended(const TQvxSQLQuery &aQuery)
{
    auto s = std::make_unique<TSegmentExtended>();
    TSegmentUtils::ReadData(aQuery, *s);
    s->NCO_Name = aQuery.asString(QStringLiteral("NCO_NAME"));
    s->NCO_Description = aQuery.asString(QStringLiteral("NCO_DESCRIPTION"));
    s->NCO_Seq_no = aQuery.asInteger(QStringLiteral("CWY_NCO_SEQ_NO"));
    s->CWT_Name = aQuery.asString(QStringLiteral("CWT_NAME"));
    s->CWT_Seq_no = aQuery.asInteger(QStringLiteral("CWY_CWT_SEQ_NO"));
    s->CWY_Length = aQuery.asFloat(QStringLiteral("CWY_LENGTH"));
    s->From_Node_No = aQuery.asString(QStringLiteral("From_Node_No"));
    s->To_Node_No = aQuery.asString(QStringLiteral("To_Node_No"));
    s->From_Node_Seq_No = aQuery.asInteger(QStringLiteral("From_Node_Seq_No"));
    s->To_Node_Seq_No = aQuery.asInteger(QStringLiteral("To_Node_Seq_No"));
    s->FromX = aQuery.asFloat(QStringLiteral("FromX"));
    s->FromY = aQuery.asFloat(QStringLiteral("FromY"));
    s->FromZ = aQuery.asFloat(QStringLiteral("FromZ"));
    s->ToX = aQuery.asFloat(QStringLiteral("ToX"));
    s->ToY = aQuery.asFloat(QStringLiteral("ToY"));
    s->ToZ = aQuery.asFloat(QStringLiteral("ToZ"));
    s->FROM_NODE_LOCATION = aQuery.asString(QStringLiteral("FROM_NODE_LOCATION"));
    s->TO_NODE_LOCATION = aQuery.asString(QStringLiteral("TO_NODE_LOCATION"));
    s->FromDX = aQuery.asFloat(QStringLiteral("CWY_FROM_DX"));
    s->FromDY = aQuery.asFloat(QStringLiteral("CWY_FROM_DY"));
    s->FromDZ = aQuery.asFloat(QStringLiteral("CWY_FROM_DZ"));
    s->ToDX = aQuery.asFloat(QStringLiteral("CWY_TO_DX"));
    s->ToDY = aQuery.asFloat(QStringLiteral("CWY_TO_DY"));
    s->ToDZ = aQuery.asFloat(QStringLiteral("CWY_TO_DZ"));
    s->MAX_WEIGHT_FACTOR = aQuery.asFloat(QStringLiteral("CWY_MAX_WEIGHT_FACTOR"));
    s->OffSetFrom = TSegmentExtendedUtils::OffsetText(s->FromDX, s->FromDY, s->FromDZ);
    s->OffSetTo = TSegmentExtendedUtils::OffsetText(s->ToDX, s->ToDY, s->ToDZ);
    s->Direction = TSegmentExtendedUtils::DirectionOf(*s);
    return s;
}

void copyCablewayFields(const TSegmentExtended &aSegment, TCableWay &aCableWay)
{
    aCableWay.CWY_CWT_SEQ_NO = aSegment.CWT_Seq_no;
    aCableWay.CWY_LENGTH = aSegment.CWY_Length;
    aCableWay.CWY_MAX_WEIGHT_FACTOR = aSegment.MAX_WEIGHT_FACTOR;
    aCableWay.CWY_FROM_DX = aSegment.FromDX;
    aCableWay.CWY_FROM_DY = aSegment.FromDY;
    aCableWay.CWY_FROM_DZ = aSegment.FromDZ;
    aCableWay.CWY_TO_DX = aSegment.ToDX;
    aCableWay.CWY_TO_DY = aSegment.ToDY;
    aCableWay.CWY_TO_DZ = aSegment.ToDZ;
}
} // namespace

QString TSegmentExtendedUtils::OffsetText(double aDX, double aDY, double aDZ)
{
    QStringList parts;
    const std::pair<const char *, double> axes[] = {{"X:", aDX}, {"Y:", aDY}, {"Z:", aDZ}};
    for (const auto &[label, value] : axes)
        if (std::fabs(value) > 0.01 + 1e-9)
            parts << QString::fromLatin1(label) + FormatFloatPattern(value, QStringLiteral("0.##"));
    return parts.join(QLatin1Char(' '));
}

QString TSegmentExtendedUtils::DirectionOf(const TSegmentExtended &s)
{
    if (agree(s.ToZ + s.ToDZ, s.FromZ + s.FromDZ))
        return QStringLiteral("Horizontal");
    if (agree(s.ToX + s.ToDX, s.FromX + s.FromDX) && agree(s.ToY + s.ToDY, s.FromY + s.FromDY))
        return QStringLiteral("Vertical");
    return QStringLiteral("Diagonal");
}

std::unique_ptr<TSegmentExtended> TSegmentExtendedUtils::LoadSegmentExtended(const QSqlDatabase &aCon,
                                                                            int aSegment_Seq_No)
{
    TQvxSQLQuery query(aCon);
    query.setSql(kSelect + QStringLiteral("WHERE S.SEGMENT_SEQ_NO = :KEY"));
    query.setIntParam(QStringLiteral("KEY"), aSegment_Seq_No);
    query.open();
    const QString error = QStringLiteral("No Data or too many rows found in LoadSegmentExtended");
    if (query.eof())
        throw TObjectError(error);
    auto segment = readExtended(query);
    query.next();
    if (!query.eof())
        throw TObjectError(error);
    return segment;
}

TObjList<TSegmentExtended> TSegmentExtendedUtils::GetSegmentExtendedByNode(const QSqlDatabase &aCon, int aNode_Seq_No)
{
    TObjList<TSegmentExtended> segments;
    TQvxSQLQuery query(aCon);
    query.setSql(kSelect + QStringLiteral("WHERE NCO.NCO_FROM_NODE_SEQ_NO = :NODE OR NCO.NCO_TO_NODE_SEQ_NO = :NODE "
                                          "ORDER BY NCO.NCO_SEQ_NO, CWY.CWY_SEQ_NO, S.SEGMENT_SEQ_NO"));
    query.setIntParam(QStringLiteral("NODE"), aNode_Seq_No);
    for (query.open(); !query.eof(); query.next())
        segments.push_back(readExtended(query));
    return segments;
}

void TSegmentExtendedUtils::SaveNewSegmentExtended(const QSqlDatabase &aCon, TSegmentExtended &aSegment,
                                                   int aUseThisCableway)
{
    try {
        TDbTransaction::run(aCon, [&] {
            int cableway = aUseThisCableway;
            if (cableway <= 0) {
                TCableWay newCableway;
                copyCablewayFields(aSegment, newCableway);
                newCableway.CWY_NCO_SEQ_NO = aSegment.NCO_Seq_no;
                TCableWayUtils::SaveNewCableway(aCon, newCableway, false);
                cableway = newCableway.CWY_SEQ_NO;
            }
            aSegment.CWY_SEQ_NO = cableway;
            TSegmentUtils::SaveSegment(aCon, aSegment);
        });
    } catch (const std::exception &error) {
        RaiseWrapped(QStringLiteral("Save new cableway / segment failed."), error);
    }
}

void TSegmentExtendedUtils::UpdateSegmentExtended(const QSqlDatabase &aCon, TSegmentExtended &aSegment)
{
    try {
        TDbTransaction::run(aCon, [&] {
            const std::unique_ptr<TCableWay> cableway = TCableWayUtils::Get(aCon, aSegment.CWY_SEQ_NO);
            copyCablewayFields(aSegment, *cableway);
            TCableWayUtils::UpdateCableway(aCon, *cableway);
            TSegmentUtils::UpdateSegment(aCon, aSegment);
        });
    } catch (const std::exception &error) {
        RaiseWrapped(QStringLiteral("Update cableway / segment failed."), error);
    }
}
