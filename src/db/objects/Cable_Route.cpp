#include "Cable_Route.h"

#include "Cable.h"
#include "DbModify.h"
#include "DbTransaction.h"
#include "KeyList.h"
#include "ObjectError.h"
#include "QvxSQLQuery.h"
#include "SegmentExtended.h"
#include "StringUtils.h"

#include <QHash>
#include <QSet>

#include <cmath>

namespace {
const QString kRouteJoins = QStringLiteral(
    " FROM CABLE_ROUTE R JOIN SEGMENT S ON S.SEGMENT_SEQ_NO = R.SEGMENT_SEQ_NO"
    " JOIN CABLEWAY CWY ON CWY.CWY_SEQ_NO = S.CWY_SEQ_NO"
    " JOIN NODE_CONNECTION NCO ON NCO.NCO_SEQ_NO = CWY.CWY_NCO_SEQ_NO"
    " WHERE R.TAG_SEQ_NO = :KEY ORDER BY R.ORDER_NO");

const QString kSplitError = QStringLiteral("Cable route split error: route segment nodes do not match");

std::unique_ptr<TRouteSegment> readElement(const TQvxSQLQuery &aQuery)
{
    auto element = std::make_unique<TRouteSegment>();
    element->Segment_Seq_No = aQuery.asInteger(QStringLiteral("SEGMENT_SEQ_NO"));
    element->Segment_Name = aQuery.asString(QStringLiteral("SEGMENT_NAME"));
    element->CWY_SEQ_NO = aQuery.asInteger(QStringLiteral("CWY_SEQ_NO"));
    element->CWY_LENGTH = aQuery.asFloat(QStringLiteral("CWY_LENGTH"));
    element->installation_reference_method = std::int8_t(aQuery.asInteger(QStringLiteral("INSTALLATION_REFERENCE_METHOD")));
    element->Description = aQuery.asString(QStringLiteral("DESCRIPTION"));
    element->SEGREGATION_CODE = aQuery.asString(QStringLiteral("SEGREGATION_CODE"));
    element->MAX_FILL_FACTOR = float(aQuery.asFloat(QStringLiteral("MAX_FILL_FACTOR")));
    element->CABLEWAY_FILL_PCT = float(std::lround(aQuery.asFloat(QStringLiteral("CABLEWAY_FILL_PCT"))));
    element->FromNodeSeqNo = aQuery.asInteger(QStringLiteral("NCO_FROM_NODE_SEQ_NO"));
    element->ToNodeSeqNo = aQuery.asInteger(QStringLiteral("NCO_TO_NODE_SEQ_NO"));
    element->CWY_FROM_DX = float(aQuery.asFloat(QStringLiteral("CWY_FROM_DX")));
    element->CWY_FROM_DY = float(aQuery.asFloat(QStringLiteral("CWY_FROM_DY")));
    element->CWY_FROM_DZ = float(aQuery.asFloat(QStringLiteral("CWY_FROM_DZ")));
    element->CWY_TO_DX = float(aQuery.asFloat(QStringLiteral("CWY_TO_DX")));
    element->CWY_TO_DY = float(aQuery.asFloat(QStringLiteral("CWY_TO_DY")));
    element->CWY_TO_DZ = float(aQuery.asFloat(QStringLiteral("CWY_TO_DZ")));
    return element;
}

bool sharesNode(const TRouteSegment &aA, int aFrom, int aTo)
{
    return TCable_Route::NodeMatch(aA.FromNodeSeqNo, aA.ToNodeSeqNo, aFrom, aTo);
}

void requireFit(bool aFits)
{
    if (!aFits)
        throw TObjectError(kSplitError);
}

struct TRouteSegmentInfo {
    QString name;
    QString segregation;
};

// The segments of aSegments that still exist with their cableway and node connection.
QHash<int, TRouteSegmentInfo> existingSegments(const QSqlDatabase &aConn, const QList<int> &aSegments)
{
    QHash<int, TRouteSegmentInfo> found;
    ForEachKeyChunk(aSegments, [&](const QString &aInList, const QList<int> &aChunk) {
        TQvxSQLQuery query(aConn);
        query.setSql(QStringLiteral("SELECT S.SEGMENT_SEQ_NO, S.SEGMENT_NAME, S.SEGREGATION_CODE FROM SEGMENT S "
                                    "JOIN CABLEWAY CWY ON CWY.CWY_SEQ_NO = S.CWY_SEQ_NO "
                                    "JOIN NODE_CONNECTION NCO ON NCO.NCO_SEQ_NO = CWY.CWY_NCO_SEQ_NO "
                                    "WHERE S.SEGMENT_SEQ_NO IN (%1)")
                         .arg(aInList));
        BindKeys(query, aChunk);
        for (query.open(); !query.eof(); query.next())
            found.insert(query.asInteger(0), {query.asString(QStringLiteral("SEGMENT_NAME")),
                                              query.asString(QStringLiteral("SEGREGATION_CODE"))});
    });
    return found;
}

void setRowParams(TQvxSQLQuery &aQuery, int aCable, int aOrder_no, int aSegment)
{
    aQuery.setIntParam(QStringLiteral("CABLE"), aCable);
    aQuery.setIntParam(QStringLiteral("ORDER_NO"), aOrder_no);
    aQuery.setIntParam(QStringLiteral("SEGMENT"), aSegment);
}

// One route row changed, without a stamp.
void runRowStatement(const QSqlDatabase &aConn, const QString &aSql, int aCable, int aOrder_no, int aSegment)
{
    TQvxSQLQuery query(aConn);
    query.setSql(aSql);
    setRowParams(query, aCable, aOrder_no, aSegment);
    query.exec();
}

// One stamped route row; the query keeps its preparation from row to row.
void insertRouteRow(TQvxSQLQuery &aQuery, int aCable, int aOrder_no, int aSegment)
{
    if (aQuery.statement().isEmpty())
        aQuery.setSql(QStringLiteral("INSERT INTO CABLE_ROUTE (TAG_SEQ_NO, SEGMENT_SEQ_NO, ORDER_NO, INSERTED_DATE, "
                                     "UPDATED_DATE, INSERTED_BY, UPDATED_BY) VALUES (:CABLE, :SEGMENT, :ORDER_NO, %1, %1, "
                                     ":pUSER, :pUSER)")
                          .arg(aQuery.dialect().now()));
    setRowParams(aQuery, aCable, aOrder_no, aSegment);
    aQuery.setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
    aQuery.exec();
}
} // namespace

TRouteSegmentList TCable_Route::GetCableRoute(const QSqlDatabase &aConn, int aTagSeqNo)
{
    TRouteSegmentList route;
    TQvxSQLQuery query(aConn);
    query.setSql(QStringLiteral("SELECT S.SEGMENT_SEQ_NO, S.SEGMENT_NAME, S.CWY_SEQ_NO, S.INSTALLATION_REFERENCE_METHOD, "
                                "S.DESCRIPTION, S.SEGREGATION_CODE, S.MAX_FILL_FACTOR, S.CABLEWAY_FILL_PCT, CWY.CWY_LENGTH, "
                                "CWY.CWY_FROM_DX, CWY.CWY_FROM_DY, CWY.CWY_FROM_DZ, CWY.CWY_TO_DX, CWY.CWY_TO_DY, "
                                "CWY.CWY_TO_DZ, NCO.NCO_FROM_NODE_SEQ_NO, NCO.NCO_TO_NODE_SEQ_NO")
                 + kRouteJoins);
    query.setIntParam(QStringLiteral("KEY"), aTagSeqNo);
    for (query.open(); !query.eof(); query.next())
        route.push_back(readElement(query));
    return route;
}

QStringList TCable_Route::GetCableRouteText(const QSqlDatabase &aConn, int aTagSeqNo, double &aLen)
{
    aLen = 0;
    QStringList lines;
    TQvxSQLQuery query(aConn);
    query.setSql(QStringLiteral("SELECT NCO.NCO_NAME, S.SEGMENT_NAME, CWY.CWY_LENGTH") + kRouteJoins);
    query.setIntParam(QStringLiteral("KEY"), aTagSeqNo);
    for (query.open(); !query.eof(); query.next()) {
        lines << query.asRawString(QStringLiteral("NCO_NAME")) + QStringLiteral(" (")
                     + query.asRawString(QStringLiteral("SEGMENT_NAME")) + QLatin1Char(')');
        aLen += query.asFloat(QStringLiteral("CWY_LENGTH"));
    }
    return lines;
}

QList<int> TCable_Route::GetRoutedCablesInList(const QSqlDatabase &aConn)
{
    QList<int> cables;
    TQvxSQLQuery query(aConn);
    query.setSql(QStringLiteral("SELECT DISTINCT TAG_SEQ_NO FROM CABLE_ROUTE ORDER BY TAG_SEQ_NO"));
    for (query.open(); !query.eof(); query.next())
        cables << query.asInteger(0);
    return cables;
}

void TCable_Route::SaveNewRoute(const QSqlDatabase &aConn, int aCable, const QList<int> &aSegmentList)
{
    TQvxSQLQuery query(aConn);
    query.setSql(QStringLiteral("SELECT CABLE_NAME, SEGREGATION_CODE FROM CABLE WHERE CABLE_SEQ_NO = :KEY"));
    query.setIntParam(QStringLiteral("KEY"), aCable);
    query.open();
    if (query.eof())
        throw TObjectError(QStringLiteral("No cable found for Seq. no: ") + QString::number(aCable));
    const QString cableName = query.asString(QStringLiteral("CABLE_NAME"));
    const QString cableSegregation = query.asString(QStringLiteral("SEGREGATION_CODE"));
    const QHash<int, TRouteSegmentInfo> segments = existingSegments(aConn, aSegmentList);
    QSet<int> passed;
    for (const int segment : aSegmentList) {
        const auto found = segments.constFind(segment);
        if (found == segments.constEnd())
            throw TObjectError(QStringLiteral("The route of cable \"%1\" runs through segment %2, which no longer exists "
                                              "with its cableway and node connection.")
                                   .arg(cableName)
                                   .arg(segment));
        if (found->segregation.compare(cableSegregation, Qt::CaseInsensitive) != 0)
            throw TObjectError(QStringLiteral("Segment \"%1\" belongs to segregation \"%2\"; cable \"%3\" belongs to "
                                              "segregation \"%4\".")
                                   .arg(found->name, found->segregation, cableName, cableSegregation));
        if (passed.contains(segment))
            throw TObjectError(QStringLiteral("The route of cable \"%1\" passes segment \"%2\" twice.")
                                   .arg(cableName, found->name));
        passed.insert(segment);
    }
    TDbTransaction::run(aConn, [&] {
        TQvxSQLQuery insert(aConn);
        for (int i = 0; i < aSegmentList.size(); ++i)
            insertRouteRow(insert, aCable, i + 1, aSegmentList.at(i));
    });
}

void TCable_Route::UpdateCableRouteSegment(const QSqlDatabase &aConn, int aCable, int aOrder_no, int aNewSegmSeqNo)
{
    runRowStatement(aConn, QStringLiteral("UPDATE CABLE_ROUTE SET SEGMENT_SEQ_NO = :SEGMENT "
                                          "WHERE TAG_SEQ_NO = :CABLE AND ORDER_NO = :ORDER_NO"),
                    aCable, aOrder_no, aNewSegmSeqNo);
}

void TCable_Route::UpdateOrderNo(const QSqlDatabase &aConn, int aCable, int aOrder_no, int aNewSegmSeqNo)
{
    runRowStatement(aConn, QStringLiteral("UPDATE CABLE_ROUTE SET ORDER_NO = :ORDER_NO "
                                          "WHERE TAG_SEQ_NO = :CABLE AND SEGMENT_SEQ_NO = :SEGMENT"),
                    aCable, aOrder_no, aNewSegmSeqNo);
}

void TCable_Route::InsertCableRouteSegment(const QSqlDatabase &aConn, int aCable, int aOrder_no, int aNewSegmSeqNo)
{
    TQvxSQLQuery query(aConn);
    insertRouteRow(query, aCable, aOrder_no, aNewSegmSeqNo);
}

bool TCable_Route::NodeMatch(int aSeg1From, int aSeg1To, int aSeg2From, int aSeg2To)
{
    return aSeg1From == aSeg2From || aSeg1From == aSeg2To || aSeg1To == aSeg2From || aSeg1To == aSeg2To;
}

void TCable_Route::SplitSegmentOnCableRoutes(const QSqlDatabase &aConn, int aOldSegmentSeqNo, int aNewSegmentSeqNo,
                                             QList<int> *aCables)
{
    TDbTransaction::run(aConn, [&] {
        const std::unique_ptr<TSegmentExtended> newSegment =
            TSegmentExtendedUtils::LoadSegmentExtended(aConn, aNewSegmentSeqNo);
        const int n1 = newSegment->From_Node_Seq_No;
        const int n2 = newSegment->To_Node_Seq_No;
        QList<int> cables;
        TQvxSQLQuery query(aConn);
        query.setSql(QStringLiteral("SELECT TAG_SEQ_NO FROM CABLE_ROUTE WHERE SEGMENT_SEQ_NO = :KEY ORDER BY TAG_SEQ_NO"));
        query.setIntParam(QStringLiteral("KEY"), aOldSegmentSeqNo);
        for (query.open(); !query.eof(); query.next())
            cables << query.asInteger(0);
        for (const int cable : cables) {
            const std::unique_ptr<TCable> stored = TCable_Utils::GetCableFromDb(aConn, cable);
            const int from = stored->FROM_NODE_SEQ_NO;
            const int to = stored->TO_NODE_SEQ_NO;
            const TRouteSegmentList route = GetCableRoute(aConn, cable);
            if (route.empty())
                throw TObjectError(kSplitError + QStringLiteral(" (the route of cable \"%1\" no longer reaches its "
                                                                "segments)")
                                                     .arg(stored->CABLE_NAME));
            const int n = int(route.size());
            bool inserted = false;
            if (!NodeMatch(from, 0, route[0]->FromNodeSeqNo, route[0]->ToNodeSeqNo)) {
                requireFit(NodeMatch(from, 0, n1, n2) && sharesNode(*route[0], n1, n2));
                InsertCableRouteSegment(aConn, cable, 1, aNewSegmentSeqNo);
                inserted = true;
            }
            for (int i = 0; i < n; ++i) {
                if (inserted) {
                    UpdateOrderNo(aConn, cable, i + 2, route[i]->Segment_Seq_No);
                } else if (i < n - 1 && !sharesNode(*route[i], route[i + 1]->FromNodeSeqNo, route[i + 1]->ToNodeSeqNo)) {
                    requireFit(sharesNode(*route[i], n1, n2) && sharesNode(*route[i + 1], n1, n2));
                    InsertCableRouteSegment(aConn, cable, i + 2, aNewSegmentSeqNo);
                    inserted = true;
                }
            }
            if (!inserted) {
                requireFit(NodeMatch(to, 0, n1, n2) && sharesNode(*route[n - 1], n1, n2));
                InsertCableRouteSegment(aConn, cable, n + 1, aNewSegmentSeqNo);
            }
            if (aCables)
                aCables->append(cable);
        }
    });
}
