/*
 * Stores and reads the routes of many cables at once by packing them into JSON text that is bound
 * as a parameter and unpacked into rows by the SQL itself. StoreRoutes replaces left-over rows and
 * signs the cables, while StoreMoves only changes segments in rows that exist. No transaction is
 * opened here: a failure is thrown, and the caller's transaction has to undo the statements that
 * already ran.
 */
#include "CableRouteGroupStore.h"

#include "Cable.h"
#include "CableStatus.h"
#include "DbCableTable.h"
#include "DbObj.h"
#include "DbUnit.h"
#include "ObjectError.h"
#include "QvxSQLQuery.h"

#include <QLocale>
#include <QStringList>

namespace {
// One key per route, in the order given and without removing duplicates. StoreMoves compares this
// count with the rows it updated, so a cable may occur only once in a group.
QList<int> CablesOf(const std::vector<TDecidedRoute> &aRoutes)
{
    QList<int> cables;
    cables.reserve(qsizetype(aRoutes.size()));
    for (const TDecidedRoute &route : aRoutes)
        cables << route.Cable;
    return cables;
}

// {"cable":[segment,...],...}: every route in route order.
QString PositionsText(const std::vector<TDecidedRoute> &aRoutes)
{
    QStringList routes;
    for (const TDecidedRoute &route : aRoutes) {
        QStringList segments;
        for (const int segment : route.Segments)
            segments << QString::number(segment);
        // Cable 7 with segments 12 and 15 becomes "7":[12,15]. The place in the array is the only
        // record of the route order.
        routes << QStringLiteral("\"%1\":[%2]").arg(route.Cable).arg(segments.join(QLatin1Char(',')));
    }
    return QLatin1Char('{') + routes.join(QLatin1Char(',')) + QLatin1Char('}');
}

// The positions bound to :ROWS as rows of P (CABLE_KEY, ORDER_NO from 1, SEGMENT_KEY).
QString PositionsSelect(const TSqlDialect &aDialect)
{
    // Both forms turn {"7":[12,15]} into the rows (7, 1, 12) and (7, 2, 15). WITH ORDINALITY
    // counts from 1, but the array keys of SQLite's json_each start at 0, hence the + 1 in the
    // other form. Object keys arrive as text and are cast to match the integer cable key.
    if (aDialect.isPostgres())
        return QStringLiteral("(SELECT CAST(C.key AS INTEGER) AS CABLE_KEY, CAST(S.ORD AS INTEGER) AS ORDER_NO, "
                              "CAST(S.SEG AS INTEGER) AS SEGMENT_KEY FROM json_each(CAST(:ROWS AS json)) C "
                              "CROSS JOIN LATERAL json_array_elements_text(C.value) WITH ORDINALITY AS S(SEG, ORD)) P");
    return QStringLiteral("(SELECT CAST(C.key AS INTEGER) AS CABLE_KEY, S.key + 1 AS ORDER_NO, S.value AS SEGMENT_KEY "
                          "FROM json_each(:ROWS) C, json_each(C.value) S) P");
}

// Each cable still there, unrouted and with the rows it had when it was decided.
void CheckUnchanged(TDbObj &aDb, const std::vector<TDecidedRoute> &aRoutes, const QList<int> &aCables)
{
    TQvxSQLQuery query(aDb.SDACCon());
    query.setSql(QStringLiteral("SELECT C.CABLE_SEQ_NO, C.CABLE_STATUS, (SELECT COUNT(*) FROM CABLE_ROUTE R "
                                "WHERE R.TAG_SEQ_NO = C.CABLE_SEQ_NO) FROM CABLE C WHERE C.CABLE_SEQ_NO ")
                 + KeysMatch(query.dialect()));
    query.setStringParam(QStringLiteral("KEYS"), KeyArrayText(aCables));
    // Stands for a cable whose status is not CR. No row count can be -1, so the comparison below
    // refuses such a cable whatever LeftOverRows says.
    constexpr int kRouted = -1;
    QHash<int, int> rowsOf;
    for (query.open(); !query.eof(); query.next())
        rowsOf.insert(query.asInteger(0), query.asString(1) == QLatin1String("CR") ? query.asInteger(2) : kRouted);
    // A cable decided with 2 left-over rows that now has 3 is refused, as another session has
    // written to it. One that the query did not return has been deleted.
    for (const TDecidedRoute &route : aRoutes) {
        const auto found = rowsOf.constFind(route.Cable);
        if (found == rowsOf.constEnd())
            throw TObjectError(QStringLiteral("The cable no longer exists."));
        if (found.value() != route.LeftOverRows)
            throw TObjectError(QStringLiteral("Cable already routed"));
    }
}

// {"cable":"length",...}: each length in the shortest text that reads back as the same number,
// for PostgreSQL, which reads the text exactly whatever the locale.
QString LengthsText(const std::vector<TDecidedRoute> &aRoutes)
{
    QStringList lengths;
    for (const TDecidedRoute &route : aRoutes)
        lengths << QStringLiteral("\"%1\":\"%2\"").arg(route.Cable).arg(QString::number(route.RoutedLength, 'g', QLocale::FloatingPointShortest));
    return QLatin1Char('{') + lengths.join(QLatin1Char(',')) + QLatin1Char('}');
}

// On SQLite the lengths are bound as numbers: read from text, SQLite either follows the C
// library's locale (a JSON number) or rounds a last bit now and then (a cast).
void BindLengthRows(TQvxSQLQuery &aUpdate, const std::vector<TDecidedRoute> &aRoutes)
{
    // Each route gets its own numbered pair, so two routes give (:K0, :L0), (:K1, :L1). SQLite
    // names the columns of a VALUES list column1 and column2. An empty group would leave VALUES
    // without rows; StoreRoutes returns before that can happen.
    QStringList rows;
    for (std::size_t i = 0; i < aRoutes.size(); ++i)
        rows << QStringLiteral("(:K%1, :L%1)").arg(i);
    aUpdate.setSql(QStringLiteral("UPDATE CABLE SET ROUTED_LEN = L.column2 FROM (VALUES %1) L WHERE L.column1 = CABLE.CABLE_SEQ_NO")
                       .arg(rows.join(QStringLiteral(", "))));
    for (std::size_t i = 0; i < aRoutes.size(); ++i) {
        aUpdate.setIntParam(QStringLiteral("K%1").arg(i), aRoutes[i].Cable);
        aUpdate.setFloatParam(QStringLiteral("L%1").arg(i), aRoutes[i].RoutedLength);
    }
}

void WriteRoutedLengths(TDbObj &aDb, const std::vector<TDecidedRoute> &aRoutes)
{
    TQvxSQLQuery update(aDb.SDACCon());
    if (update.dialect().isPostgres()) {
        update.setSql(QStringLiteral("UPDATE CABLE SET ROUTED_LEN = L.LEN FROM (SELECT CAST(key AS INTEGER) AS CABLE_KEY, "
                                     "CAST(value AS DOUBLE PRECISION) AS LEN FROM json_each_text(CAST(:LENGTHS AS json))) L "
                                     "WHERE L.CABLE_KEY = CABLE.CABLE_SEQ_NO"));
        update.setStringParam(QStringLiteral("LENGTHS"), LengthsText(aRoutes));
    } else {
        BindLengthRows(update, aRoutes);
    }
    update.exec();
}

void InsertPositions(TDbObj &aDb, const std::vector<TDecidedRoute> &aRoutes)
{
    TQvxSQLQuery insert(aDb.SDACCon());
    const QString now = insert.dialect().now();
    // The time expression of the dialect becomes part of the statement text and serves both dates,
    // while the user and the routes are bound. The order numbers come from the JSON arrays, so
    // each route is numbered from 1.
    insert.setSql(QStringLiteral("INSERT INTO CABLE_ROUTE (TAG_SEQ_NO, SEGMENT_SEQ_NO, ORDER_NO, INSERTED_DATE, UPDATED_DATE, "
                                 "INSERTED_BY, UPDATED_BY) SELECT P.CABLE_KEY, P.SEGMENT_KEY, P.ORDER_NO, %1, %1, :pUSER, :pUSER FROM ")
                      .arg(now)
                  + PositionsSelect(insert.dialect()));
    insert.setStringParam(QStringLiteral("ROWS"), PositionsText(aRoutes));
    insert.setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
    insert.exec();
}
} // namespace

void TCableRouteGroupStore::StoreRoutes(TDbObj &aDb, const std::vector<TDecidedRoute> &aRoutes)
{
    if (aRoutes.empty())
        return;
    const QList<int> cables = CablesOf(aRoutes);
    // Has to come before the delete: it compares the number of left-over rows, which are gone
    // afterwards.
    CheckUnchanged(aDb, aRoutes, cables);
    // Left-over rows go first; otherwise they would mix with the new ones under the same order
    // numbers.
    RunOverKeys(aDb.SDACCon(), QStringLiteral("DELETE FROM CABLE_ROUTE WHERE %K"), QStringLiteral("TAG_SEQ_NO"), cables);
    InsertPositions(aDb, aRoutes);
    // Signs, stamps and writes the main status and history line of every cable.
    if (aDb.Table<TDbCableTable>().UpdateStatus(cables, csROU, false) != 0)
        throw TObjectError(QStringLiteral("The status of the cable could not be stored."));
    TCable_Utils::CheckRoutesComplete(aDb.SDACCon(), cables);
    // The lengths are taken from the decided routes and not computed from the stored rows, unlike
    // in StoreMoves.
    WriteRoutedLengths(aDb, aRoutes);
}

void TCableRouteGroupStore::StoreMoves(TDbObj &aDb, const std::vector<TDecidedRoute> &aRoutes)
{
    if (aRoutes.empty())
        return;
    const QList<int> cables = CablesOf(aRoutes);
    // The stamp also serves as the existence test: it touches one row per cable still stored, so a
    // smaller count means that a cable is gone. It runs first, before any route row is changed.
    TQvxSQLQuery stamp(aDb.SDACCon());
    stamp.setSql(QStringLiteral("UPDATE CABLE SET UPDATED_BY = :pUPDATED_BY WHERE CABLE_SEQ_NO ") + KeysMatch(stamp.dialect()));
    stamp.setStringParam(QStringLiteral("KEYS"), KeyArrayText(cables));
    stamp.setStringParam(QStringLiteral("pUPDATED_BY"), CurrentDbUserId);
    stamp.exec();
    if (stamp.rowsAffected() != cables.size())
        throw TObjectError(QStringLiteral("The cable has been deleted by another user."));
    TQvxSQLQuery move(aDb.SDACCon());
    const QString positions = PositionsSelect(move.dialect());
    // Finds the new segment for the route row being updated, by cable and order number. The text
    // is used twice below, to fetch the value and to test that there is one.
    const QString position = QStringLiteral("FROM %1 WHERE P.CABLE_KEY = CABLE_ROUTE.TAG_SEQ_NO AND P.ORDER_NO = CABLE_ROUTE.ORDER_NO")
                                 .arg(positions);
    // Without the EXISTS test a stored row with no counterpart in the given route would get a null
    // segment. With 12, 15, 18 stored and 12, 16, 18 given, position 2 changes to 16 and the
    // others are written with the value they had. Rows are neither added nor removed.
    move.setSql(QStringLiteral("UPDATE CABLE_ROUTE SET SEGMENT_SEQ_NO = (SELECT P.SEGMENT_KEY %1) WHERE TAG_SEQ_NO %2 "
                               "AND EXISTS (SELECT 1 %1)")
                    .arg(position, KeysMatch(move.dialect())));
    move.setStringParam(QStringLiteral("ROWS"), PositionsText(aRoutes));
    move.setStringParam(QStringLiteral("KEYS"), KeyArrayText(cables));
    move.exec();
    // Computed after the move, from the rows as they now stand; RoutedLength of the given routes
    // is not used here.
    TCable_Utils::UpdateRoutedLengths(aDb.SDACCon(), cables);
}

QHash<int, QList<int>> TCableRouteGroupStore::StoredRoutes(TDbObj &aDb, const QList<int> &aCables)
{
    QHash<int, QList<int>> routes;
    if (aCables.isEmpty())
        return routes;
    TQvxSQLQuery query(aDb.SDACCon());
    query.setSql(QStringLiteral("SELECT TAG_SEQ_NO, SEGMENT_SEQ_NO FROM CABLE_ROUTE WHERE TAG_SEQ_NO %1 ORDER BY TAG_SEQ_NO, ORDER_NO")
                     .arg(KeysMatch(query.dialect())));
    query.setStringParam(QStringLiteral("KEYS"), KeyArrayText(aCables));
    // The query sorts by order number, so appending builds each list in route order. A cable
    // without route rows gets no entry in the result.
    for (query.open(); !query.eof(); query.next())
        routes[query.asInteger(0)] << query.asInteger(1);
    return routes;
}

QHash<int, QList<int>> TCableRouteGroupStore::StoredRoutesKeeping(TDbObj &aDb, const QList<int> &aCables, TLaneLoads &aLanes,
                                                                  QHash<int, TLaneRoute> &aDecided)
{
    // The decided cables are added to the question, so the result can also hold cables that are
    // not in aCables.
    QList<int> asked = aCables;
    for (auto decided = aDecided.cbegin(); decided != aDecided.cend(); ++decided)
        asked << decided.key();
    const QHash<int, QList<int>> stored = StoredRoutes(aDb, asked);
    // The keys had to be collected before this call, which empties aDecided.
    aLanes.KeepStored(aDecided, stored);
    return stored;
}
