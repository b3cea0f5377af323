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

#include <algorithm>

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
// The stamped rows of a whole route, a chunk of positions per statement.
void insertRouteRows(const QSqlDatabase &aConn, int aCable, const QList<int> &aSegments)
{
    constexpr int kRowsPerStatement = 100;
    TQvxSQLQuery insert(aConn);
    const QString now = insert.dialect().now();
    for (int first = 0; first < aSegments.size(); first += kRowsPerStatement) {
        const int count = std::min<int>(kRowsPerStatement, int(aSegments.size()) - first);
        QStringList rows;
        for (int i = 0; i < count; ++i)
            rows << QStringLiteral("(:CABLE, :S%1, :O%1, %2, %2, :pUSER, :pUSER)").arg(i).arg(now);
        insert.setSql(QStringLiteral("INSERT INTO CABLE_ROUTE (TAG_SEQ_NO, SEGMENT_SEQ_NO, ORDER_NO, INSERTED_DATE, UPDATED_DATE, "
                                     "INSERTED_BY, UPDATED_BY) VALUES ")
                      + rows.join(QStringLiteral(", ")));
        insert.setIntParam(QStringLiteral("CABLE"), aCable);
        insert.setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
        for (int i = 0; i < count; ++i) {
            insert.setIntParam(QStringLiteral("S%1").arg(i), aSegments.at(first + i));
            insert.setIntParam(QStringLiteral("O%1").arg(i), first + i + 1);
        }
        insert.exec();
    }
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
    TDbTransaction::run(aConn, [&] { insertRouteRows(aConn, aCable, aSegmentList); });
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

namespace {
// Per cable routed over the old segment (:OLD): where the new segment (nodes :N1, :N2) goes
// into its route, as the ORDER_NO it takes (POS), and whether it fits there (FITS). Before the
// first element when that one does not touch the cable's from node; else after the first
// element that shares no node with the next one; else after the last. The route elements are
// numbered and paired with the next one by window functions over the whole set of cables.
QString splitPositions()
{
    const auto inNew = [](const QString &aNode) { return QStringLiteral("(%1 = :N1 OR %1 = :N2)").arg(aNode); };
    const auto sharesNew = [&](const QString &aFrom, const QString &aTo) {
        return QStringLiteral("(%1 OR %2)").arg(inNew(aFrom), inNew(aTo));
    };
    const auto flag = [](const QString &aCondition) { return QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END").arg(aCondition); };
    const QString startsElsewhere = QStringLiteral("COALESCE(C.FROM_NODE_SEQ_NO, 0) NOT IN (G.F1, G.T1)");
    return QStringLiteral(
               "WITH E AS (SELECT R.TAG_SEQ_NO AS TAG, R.ORDER_NO AS ORD, NCO.NCO_FROM_NODE_SEQ_NO AS F, "
               "NCO.NCO_TO_NODE_SEQ_NO AS T, ROW_NUMBER() OVER W AS RN, COUNT(*) OVER (PARTITION BY R.TAG_SEQ_NO) AS N, "
               "LEAD(NCO.NCO_FROM_NODE_SEQ_NO) OVER W AS NF, LEAD(NCO.NCO_TO_NODE_SEQ_NO) OVER W AS NT "
               "FROM CABLE_ROUTE R JOIN SEGMENT S ON S.SEGMENT_SEQ_NO = R.SEGMENT_SEQ_NO "
               "JOIN CABLEWAY CWY ON CWY.CWY_SEQ_NO = S.CWY_SEQ_NO "
               "JOIN NODE_CONNECTION NCO ON NCO.NCO_SEQ_NO = CWY.CWY_NCO_SEQ_NO "
               "WHERE R.TAG_SEQ_NO IN (SELECT TAG_SEQ_NO FROM CABLE_ROUTE WHERE SEGMENT_SEQ_NO = :OLD) "
               "WINDOW W AS (PARTITION BY R.TAG_SEQ_NO ORDER BY R.ORDER_NO)), "
               "G AS (SELECT TAG, MAX(N) AS N, MIN(ORD) AS FIRST_ORD, MAX(ORD) AS LAST_ORD, "
               "MAX(CASE WHEN RN = 1 THEN F END) AS F1, MAX(CASE WHEN RN = 1 THEN T END) AS T1, "
               "MAX(CASE WHEN RN = N THEN F END) AS FL, MAX(CASE WHEN RN = N THEN T END) AS TL, "
               "MIN(CASE WHEN RN < N AND NOT (F = NF OR F = NT OR T = NF OR T = NT) THEN RN END) AS GAP "
               "FROM E GROUP BY TAG), "
               "P AS (SELECT C.CABLE_SEQ_NO AS TAG, C.CABLE_NAME, G.N, "
               "CASE WHEN G.N IS NULL THEN NULL WHEN %1 THEN G.FIRST_ORD "
               "WHEN G.GAP IS NOT NULL THEN (SELECT E.ORD + 1 FROM E WHERE E.TAG = G.TAG AND E.RN = G.GAP) "
               "ELSE G.LAST_ORD + 1 END AS POS, "
               "CASE WHEN G.N IS NULL THEN 0 WHEN %1 THEN %2 "
               "WHEN G.GAP IS NOT NULL THEN (SELECT %3 FROM E WHERE E.TAG = G.TAG AND E.RN = G.GAP) "
               "ELSE %4 END AS FITS "
               "FROM CABLE C LEFT JOIN G ON G.TAG = C.CABLE_SEQ_NO "
               "WHERE C.CABLE_SEQ_NO IN (SELECT TAG_SEQ_NO FROM CABLE_ROUTE WHERE SEGMENT_SEQ_NO = :OLD)) ")
        .arg(startsElsewhere,
             flag(inNew(QStringLiteral("COALESCE(C.FROM_NODE_SEQ_NO, 0)")) + QStringLiteral(" AND ")
                  + sharesNew(QStringLiteral("G.F1"), QStringLiteral("G.T1"))),
             flag(sharesNew(QStringLiteral("E.F"), QStringLiteral("E.T")) + QStringLiteral(" AND ")
                  + sharesNew(QStringLiteral("E.NF"), QStringLiteral("E.NT"))),
             flag(inNew(QStringLiteral("COALESCE(C.TO_NODE_SEQ_NO, 0)")) + QStringLiteral(" AND ")
                  + sharesNew(QStringLiteral("G.FL"), QStringLiteral("G.TL"))));
}

void bindSplit(TQvxSQLQuery &aQuery, int aOld, int aN1, int aN2)
{
    aQuery.setIntParam(QStringLiteral("OLD"), aOld);
    aQuery.setIntParam(QStringLiteral("N1"), aN1);
    aQuery.setIntParam(QStringLiteral("N2"), aN2);
}
} // namespace

// Every route through the old segment gets the new one in four statements: the segment's nodes,
// the positions (one read, refused whole when one route does not fit), the new rows, and the
// elements behind each new row moved one place on.
void TCable_Route::SplitSegmentOnCableRoutes(const QSqlDatabase &aConn, int aOldSegmentSeqNo, int aNewSegmentSeqNo,
                                             QList<int> *aCables)
{
    TDbTransaction::run(aConn, [&] {
        const std::unique_ptr<TSegmentExtended> newSegment =
            TSegmentExtendedUtils::LoadSegmentExtended(aConn, aNewSegmentSeqNo);
        const int n1 = newSegment->From_Node_Seq_No;
        const int n2 = newSegment->To_Node_Seq_No;
        QList<int> cables;
        TQvxSQLQuery positions(aConn);
        positions.setSql(splitPositions() + QStringLiteral("SELECT TAG, CABLE_NAME, N, FITS FROM P ORDER BY TAG"));
        bindSplit(positions, aOldSegmentSeqNo, n1, n2);
        for (positions.open(); !positions.eof(); positions.next()) {
            if (positions.value(QStringLiteral("N")).isNull())
                throw TObjectError(kSplitError + QStringLiteral(" (the route of cable \"%1\" no longer reaches its "
                                                                "segments)")
                                                     .arg(positions.asRawString(QStringLiteral("CABLE_NAME"))));
            requireFit(positions.asInteger(QStringLiteral("FITS")) == 1);
            cables << positions.asInteger(QStringLiteral("TAG"));
        }
        TQvxSQLQuery insert(aConn);
        insert.setSql(splitPositions()
                      + QStringLiteral("INSERT INTO CABLE_ROUTE (TAG_SEQ_NO, SEGMENT_SEQ_NO, ORDER_NO, INSERTED_DATE, "
                                       "UPDATED_DATE, INSERTED_BY, UPDATED_BY) SELECT TAG, CAST(:NEW AS integer), POS, %1, %1, "
                                       "CAST(:pUSER AS text), CAST(:pUSER AS text) FROM P")
                            .arg(insert.dialect().now()));
        bindSplit(insert, aOldSegmentSeqNo, n1, n2);
        insert.setIntParam(QStringLiteral("NEW"), aNewSegmentSeqNo);
        insert.setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
        insert.exec();
        TQvxSQLQuery shift(aConn);
        shift.setSql(QStringLiteral("UPDATE CABLE_ROUTE SET ORDER_NO = ORDER_NO + 1 WHERE SEGMENT_SEQ_NO <> :NEW "
                                    "AND TAG_SEQ_NO IN (SELECT TAG_SEQ_NO FROM CABLE_ROUTE WHERE SEGMENT_SEQ_NO = :NEW) "
                                    "AND ORDER_NO >= (SELECT N.ORDER_NO FROM CABLE_ROUTE N "
                                    "WHERE N.TAG_SEQ_NO = CABLE_ROUTE.TAG_SEQ_NO AND N.SEGMENT_SEQ_NO = :NEW)"));
        shift.setIntParam(QStringLiteral("NEW"), aNewSegmentSeqNo);
        shift.exec();
        if (aCables)
            aCables->append(cables);
    });
}
