#include "CableWay.h"

#include "Cable.h"
#include "DbModify.h"
#include "DbRowStamp.h"
#include "DbTransaction.h"
#include "DomainSettings.h"
#include "KeyList.h"
#include "Node_Connection.h"
#include "ObjectError.h"
#include "QvxSQLQuery.h"
#include "StringUtils.h"

#include <cmath>

namespace {
const QString kCablewayColumns = QStringLiteral(
    "CWY_SEQ_NO, CWY_CWT_SEQ_NO, CWY_NCO_SEQ_NO, CWY_LENGTH, CWY_MAX_WEIGHT_FACTOR, CWY_FROM_DX, CWY_FROM_DY, "
    "CWY_FROM_DZ, CWY_TO_DX, CWY_TO_DY, CWY_TO_DZ, CWY_INSERTED_DATE, CWY_UPDATED_DATE, CWY_INSERTED_BY, "
    "CWY_UPDATED_BY");

void requireLength(const TCableWay &aCableWay)
{
    if (aCableWay.CWY_LENGTH < 0)
        throw TObjectError(QStringLiteral("The length of a cableway must not be negative (%1 m).")
                               .arg(FormatFloat3(aCableWay.CWY_LENGTH)));
}

void bindCableway(TQvxSQLQuery &aQuery, const TCableWay &aCableWay)
{
    aQuery.setIntParam(QStringLiteral("NCO"), aCableWay.CWY_NCO_SEQ_NO);
    aQuery.setIntParam(QStringLiteral("CWT"), aCableWay.CWY_CWT_SEQ_NO);
    aQuery.setFloatParam(QStringLiteral("WEIGHT_FACTOR"), aCableWay.CWY_MAX_WEIGHT_FACTOR);
    aQuery.setFloatParam(QStringLiteral("FDX"), aCableWay.CWY_FROM_DX);
    aQuery.setFloatParam(QStringLiteral("FDY"), aCableWay.CWY_FROM_DY);
    aQuery.setFloatParam(QStringLiteral("FDZ"), aCableWay.CWY_FROM_DZ);
    aQuery.setFloatParam(QStringLiteral("TDX"), aCableWay.CWY_TO_DX);
    aQuery.setFloatParam(QStringLiteral("TDY"), aCableWay.CWY_TO_DY);
    aQuery.setFloatParam(QStringLiteral("TDZ"), aCableWay.CWY_TO_DZ);
    aQuery.setFloatParam(QStringLiteral("LENGTH"), aCableWay.CWY_LENGTH);
    aQuery.setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
}

double centimetres(double aValue)
{
    return std::floor(aValue * 100 + 0.5);
}

double round3(double aValue)
{
    return FormatFloatPattern(aValue, QStringLiteral("0.###")).toDouble();
}

int countOf(const QSqlDatabase &aCon, const QString &aSql, int aKey)
{
    return TQvxSQLQuery::GetInt(aCon, aSql, aKey);
}

const TDbRowStamp &cablewayStamp()
{
    static const TDbRowStamp stamp(QStringLiteral("CABLEWAY"), QStringLiteral("CWY_SEQ_NO"), QStringLiteral("CWY_"),
                                   QStringLiteral("cableway"));
    return stamp;
}
} // namespace

void TCableWay::Assign(const TCableWay &aCableWay)
{
    const int key = CWY_SEQ_NO;
    *this = aCableWay;
    CWY_SEQ_NO = key;
}

std::unique_ptr<TCableWay> TCableWay::Copy() const
{
    auto copy = std::make_unique<TCableWay>();
    copy->Assign(*this);
    return copy;
}

std::unique_ptr<TCableWay> TCableWayUtils::Get(const QSqlDatabase &AConnection, int ACWY_SEQ_NO)
{
    TQvxSQLQuery query(AConnection);
    query.setSql(QStringLiteral("SELECT ") + kCablewayColumns + QStringLiteral(" FROM CABLEWAY WHERE CWY_SEQ_NO = :KEY"));
    query.setIntParam(QStringLiteral("KEY"), ACWY_SEQ_NO);
    query.open();
    if (query.eof())
        throw TObjectError(QStringLiteral("Cable way with id: %1 not found in database").arg(ACWY_SEQ_NO));
    return GetData(query);
}

std::unique_ptr<TCableWay> TCableWayUtils::GetData(const TQvxSQLQuery &AQ)
{
    auto cableway = std::make_unique<TCableWay>();
    cableway->CWY_SEQ_NO = AQ.asInteger(QStringLiteral("CWY_SEQ_NO"));
    cableway->CWY_CWT_SEQ_NO = AQ.asInteger(QStringLiteral("CWY_CWT_SEQ_NO"));
    cableway->CWY_NCO_SEQ_NO = AQ.asInteger(QStringLiteral("CWY_NCO_SEQ_NO"));
    cableway->CWY_LENGTH = AQ.asFloat(QStringLiteral("CWY_LENGTH"));
    cableway->CWY_MAX_WEIGHT_FACTOR = AQ.asFloat(QStringLiteral("CWY_MAX_WEIGHT_FACTOR"));
    cableway->CWY_FROM_DX = AQ.asFloat(QStringLiteral("CWY_FROM_DX"));
    cableway->CWY_FROM_DY = AQ.asFloat(QStringLiteral("CWY_FROM_DY"));
    cableway->CWY_FROM_DZ = AQ.asFloat(QStringLiteral("CWY_FROM_DZ"));
    cableway->CWY_TO_DX = AQ.asFloat(QStringLiteral("CWY_TO_DX"));
    cableway->CWY_TO_DY = AQ.asFloat(QStringLiteral("CWY_TO_DY"));
    cableway->CWY_TO_DZ = AQ.asFloat(QStringLiteral("CWY_TO_DZ"));
    cableway->CWY_INSERTED_DATE = AQ.asDateTime(QStringLiteral("CWY_INSERTED_DATE"));
    cableway->CWY_UPDATED_DATE = AQ.asDateTime(QStringLiteral("CWY_UPDATED_DATE"));
    cableway->CWY_INSERTED_BY = AQ.asString(QStringLiteral("CWY_INSERTED_BY"));
    cableway->CWY_UPDATED_BY = AQ.asString(QStringLiteral("CWY_UPDATED_BY"));
    return cableway;
}

TObjList<TCableWay> TCableWayUtils::GetCablewaysOnNC(const QSqlDatabase &aCon, int aNCO_SEQ_NO)
{
    TObjList<TCableWay> cableways;
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT ") + kCablewayColumns
                 + QStringLiteral(" FROM CABLEWAY WHERE CWY_NCO_SEQ_NO = :KEY ORDER BY CWY_SEQ_NO"));
    query.setIntParam(QStringLiteral("KEY"), aNCO_SEQ_NO);
    for (query.open(); !query.eof(); query.next())
        cableways.push_back(GetData(query));
    return cableways;
}

int TCableWayUtils::GetByNodesOffs(const QSqlDatabase &AConnection, int aFromNode, int aToNode, double aFromDX,
                                   double aFromDY, double aFromDZ, double aToDX, double aToDY, double aToDZ)
{
    const auto cm = [](const QString &aColumn) { return QStringLiteral("FLOOR(%1 * 100 + 0.5)").arg(aColumn); };
    TQvxSQLQuery query(AConnection);
    query.setSql(QStringLiteral("SELECT CWY.CWY_SEQ_NO FROM CABLEWAY CWY JOIN NODE_CONNECTION NCO "
                                "ON NCO.NCO_SEQ_NO = CWY.CWY_NCO_SEQ_NO WHERE "
                                "(NCO.NCO_FROM_NODE_SEQ_NO = :A AND NCO.NCO_TO_NODE_SEQ_NO = :B AND "
                                "%1 = :FDX AND %2 = :FDY AND %3 = :FDZ AND %4 = :TDX AND %5 = :TDY AND %6 = :TDZ) OR "
                                "(NCO.NCO_FROM_NODE_SEQ_NO = :B AND NCO.NCO_TO_NODE_SEQ_NO = :A AND "
                                "%1 = :TDX AND %2 = :TDY AND %3 = :TDZ AND %4 = :FDX AND %5 = :FDY AND %6 = :FDZ) "
                                "ORDER BY CWY.CWY_SEQ_NO")
                     .arg(cm(QStringLiteral("CWY.CWY_FROM_DX")), cm(QStringLiteral("CWY.CWY_FROM_DY")),
                          cm(QStringLiteral("CWY.CWY_FROM_DZ")), cm(QStringLiteral("CWY.CWY_TO_DX")),
                          cm(QStringLiteral("CWY.CWY_TO_DY")), cm(QStringLiteral("CWY.CWY_TO_DZ"))));
    query.setIntParam(QStringLiteral("A"), aFromNode);
    query.setIntParam(QStringLiteral("B"), aToNode);
    query.setFloatParam(QStringLiteral("FDX"), centimetres(aFromDX));
    query.setFloatParam(QStringLiteral("FDY"), centimetres(aFromDY));
    query.setFloatParam(QStringLiteral("FDZ"), centimetres(aFromDZ));
    query.setFloatParam(QStringLiteral("TDX"), centimetres(aToDX));
    query.setFloatParam(QStringLiteral("TDY"), centimetres(aToDY));
    query.setFloatParam(QStringLiteral("TDZ"), centimetres(aToDZ));
    query.open();
    return query.eof() ? -1 : query.asInteger(0);
}

bool TCableWayUtils::SaveNewCableway(const QSqlDatabase &aCon, TCableWay &aCableWay, bool aCheckNodesAndOffset)
{
    requireLength(aCableWay);
    if (aCheckNodesAndOffset) {
        const std::unique_ptr<TNode_Connection> connection = TNode_ConnectionUtils::Load(aCon, aCableWay.CWY_NCO_SEQ_NO);
        if (!connection)
            throw TObjectError(QStringLiteral("Node connection %1 does not exist.").arg(aCableWay.CWY_NCO_SEQ_NO));
        if (GetByNodesOffs(aCon, connection->NCO_FROM_NODE_SEQ_NO, connection->NCO_TO_NODE_SEQ_NO, aCableWay.CWY_FROM_DX,
                           aCableWay.CWY_FROM_DY, aCableWay.CWY_FROM_DZ, aCableWay.CWY_TO_DX, aCableWay.CWY_TO_DY,
                           aCableWay.CWY_TO_DZ)
            > 0)
            return false;
    }
    TDbTransaction::run(aCon, [&] {
        TQvxSQLQuery query(aCon);
        query.setSql(QStringLiteral("INSERT INTO CABLEWAY (CWY_NCO_SEQ_NO, CWY_CWT_SEQ_NO, CWY_MAX_WEIGHT_FACTOR, "
                                    "CWY_FROM_DX, CWY_FROM_DY, CWY_FROM_DZ, CWY_TO_DX, CWY_TO_DY, CWY_TO_DZ, CWY_LENGTH, "
                                    "CWY_INSERTED_DATE, CWY_UPDATED_DATE, CWY_INSERTED_BY, CWY_UPDATED_BY) VALUES "
                                    "(:NCO, :CWT, :WEIGHT_FACTOR, :FDX, :FDY, :FDZ, :TDX, :TDY, :TDZ, :LENGTH, %1, %1, "
                                    ":pUSER, :pUSER)")
                         .arg(query.dialect().now()));
        bindCableway(query, aCableWay);
        aCableWay.CWY_SEQ_NO = int(query.execInsertReturning(QStringLiteral("CWY_SEQ_NO")));
        if (DomainSettings().AutomaticSegmentLength)
            SetCalculatedSegmentlength(aCon, aCableWay.CWY_SEQ_NO);
    });
    return true;
}

void TCableWayUtils::UpdateCableway(const QSqlDatabase &aCon, TCableWay &aCableWay)
{
    requireLength(aCableWay);
    TDbTransaction::run(aCon, [&] {
        TQvxSQLQuery query(aCon);
        query.setSql(QStringLiteral("UPDATE CABLEWAY SET CWY_NCO_SEQ_NO = :NCO, CWY_CWT_SEQ_NO = :CWT, "
                                    "CWY_MAX_WEIGHT_FACTOR = :WEIGHT_FACTOR, CWY_FROM_DX = :FDX, CWY_FROM_DY = :FDY, "
                                    "CWY_FROM_DZ = :FDZ, CWY_TO_DX = :TDX, CWY_TO_DY = :TDY, CWY_TO_DZ = :TDZ, "
                                    "CWY_LENGTH = :LENGTH, CWY_UPDATED_DATE = %1, CWY_UPDATED_BY = :pUSER "
                                    "WHERE CWY_SEQ_NO = :KEY")
                         .arg(query.dialect().now()));
        bindCableway(query, aCableWay);
        query.setIntParam(QStringLiteral("KEY"), aCableWay.CWY_SEQ_NO);
        cablewayStamp().save(query, aCableWay.CWY_SEQ_NO, aCableWay.CWY_UPDATED_DATE, aCableWay.CWY_UPDATED_BY);
        if (DomainSettings().AutomaticSegmentLength)
            SetCalculatedSegmentlength(aCon, aCableWay.CWY_SEQ_NO);
    });
}

bool TCableWayUtils::Delete(const QSqlDatabase &AConnection, int ACWY_SEQ_NO)
{
    if (GetCableCountInCableway(AConnection, ACWY_SEQ_NO) > 0)
        return false;
    TDbTransaction::run(AConnection, [&] {
        TQvxSQLQuery query(AConnection);
        query.setSql(QStringLiteral("DELETE FROM SEGMENT WHERE CWY_SEQ_NO = :KEY"));
        query.setIntParam(QStringLiteral("KEY"), ACWY_SEQ_NO);
        query.exec();
        query.setSql(QStringLiteral("DELETE FROM CABLEWAY WHERE CWY_SEQ_NO = :KEY"));
        query.setIntParam(QStringLiteral("KEY"), ACWY_SEQ_NO);
        query.exec();
        // Gone since it was listed: whatever was to follow the delete must not happen.
        if (query.rowsAffected() == 0)
            throw TObjectError(GoneMessage());
    });
    return true;
}

QString TCableWayUtils::GoneMessage()
{
    return QStringLiteral("The cableway has been deleted by another user.");
}

void TCableWayUtils::SetCalculatedSegmentlength(const QSqlDatabase &aConnection, int aCwy_Seq_No)
{
    TQvxSQLQuery query(aConnection);
    query.setSql(QStringLiteral(
                     "UPDATE CABLEWAY SET CWY_LENGTH = COALESCE((SELECT sqrt("
                     "(F.x + CABLEWAY.CWY_FROM_DX - T.x - CABLEWAY.CWY_TO_DX) * (F.x + CABLEWAY.CWY_FROM_DX - T.x - CABLEWAY.CWY_TO_DX) + "
                     "(F.y + CABLEWAY.CWY_FROM_DY - T.y - CABLEWAY.CWY_TO_DY) * (F.y + CABLEWAY.CWY_FROM_DY - T.y - CABLEWAY.CWY_TO_DY) + "
                     "(F.z + CABLEWAY.CWY_FROM_DZ - T.z - CABLEWAY.CWY_TO_DZ) * (F.z + CABLEWAY.CWY_FROM_DZ - T.z - CABLEWAY.CWY_TO_DZ)) "
                     "FROM NODE_CONNECTION NCO JOIN NODE F ON F.NODE_SEQ_NO = NCO.NCO_FROM_NODE_SEQ_NO "
                     "JOIN NODE T ON T.NODE_SEQ_NO = NCO.NCO_TO_NODE_SEQ_NO "
                     "WHERE NCO.NCO_SEQ_NO = CABLEWAY.CWY_NCO_SEQ_NO), 0)")
                 + (aCwy_Seq_No > 0 ? QStringLiteral(" WHERE CWY_SEQ_NO = :KEY") : QString()));
    if (aCwy_Seq_No > 0)
        query.setIntParam(QStringLiteral("KEY"), aCwy_Seq_No);
    query.exec();
}

void TCableWayUtils::OffsetCableways(const QSqlDatabase &aCon, const QList<int> &aCableways,
                                     const TCablewayOffset &aOffset, bool aReverse)
{
    if (aCableways.isEmpty())
        return;
    const QString sign = aReverse ? QStringLiteral("-") : QStringLiteral("+");
    TDbTransaction::run(aCon, [&] {
        ForEachKeyChunk(aCableways, [&](const QString &aInList, const QList<int> &aChunk) {
            TQvxSQLQuery query(aCon);
            query.setSql(QStringLiteral("UPDATE CABLEWAY SET CWY_FROM_DX = CWY_FROM_DX %1 :FX, CWY_TO_DX = CWY_TO_DX %1 :TX, "
                                        "CWY_FROM_DY = CWY_FROM_DY %1 :FY, CWY_TO_DY = CWY_TO_DY %1 :TY, "
                                        "CWY_FROM_DZ = CWY_FROM_DZ %1 :FZ, CWY_TO_DZ = CWY_TO_DZ %1 :TZ, "
                                        "CWY_UPDATED_DATE = %2, CWY_UPDATED_BY = :pUSER WHERE CWY_SEQ_NO IN (%3)")
                             .arg(sign, query.dialect().now(), aInList));
            query.setFloatParam(QStringLiteral("FX"), round3(aOffset.FromX));
            query.setFloatParam(QStringLiteral("TX"), round3(aOffset.ToX));
            query.setFloatParam(QStringLiteral("FY"), round3(aOffset.FromY));
            query.setFloatParam(QStringLiteral("TY"), round3(aOffset.ToY));
            query.setFloatParam(QStringLiteral("FZ"), round3(aOffset.FromZ));
            query.setFloatParam(QStringLiteral("TZ"), round3(aOffset.ToZ));
            query.setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
            BindKeys(query, aChunk);
            query.exec();
        });
    });
}

void TCableWayUtils::UpdateCableRoutedLength(const QSqlDatabase &aCon, int aCWY_Seq_No)
{
    TDbTransaction::run(aCon, [&] {
        TCable_Utils::UpdateRoutedLengths(aCon,
                                          QStringLiteral("IN (SELECT R.TAG_SEQ_NO FROM CABLE_ROUTE R JOIN SEGMENT S "
                                                         "ON S.SEGMENT_SEQ_NO = R.SEGMENT_SEQ_NO WHERE S.CWY_SEQ_NO = :KEY)"),
                                          aCWY_Seq_No);
    });
}

bool TCableWayUtils::CablewayTypeIsUsed(const QSqlDatabase &aCon, int aTypeSeqNo)
{
    return countOf(aCon, QStringLiteral("SELECT count(*) FROM CABLEWAY WHERE CWY_CWT_SEQ_NO = :KEY"), aTypeSeqNo) > 0;
}

int TCableWayUtils::GetCableCountInCableway(const QSqlDatabase &aCon, int aCWY_Seq_No)
{
    return countOf(aCon,
                   QStringLiteral("SELECT count(*) FROM CABLE_ROUTE R JOIN SEGMENT S ON S.SEGMENT_SEQ_NO = R.SEGMENT_SEQ_NO "
                                  "WHERE S.CWY_SEQ_NO = :KEY"),
                   aCWY_Seq_No);
}

int TCableWayUtils::GetSegmentCount(const QSqlDatabase &aCon, int aCWY_Seq_No)
{
    return countOf(aCon, QStringLiteral("SELECT count(*) FROM SEGMENT WHERE CWY_SEQ_NO = :KEY"), aCWY_Seq_No);
}
