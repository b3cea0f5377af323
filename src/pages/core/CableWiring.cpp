/*
 * Reads the wires of a cable together with what their two ends are connected to, and changes those
 * connections one wire at a time. Load gets everything with one joined statement and ReadEnd
 * splits each row into its From and To ends. The writing methods first fetch the wire's CONN row,
 * because an update has to carry over the end that is not being changed. They return an empty text
 * on success and otherwise the last database error.
 */
#include "CableWiring.h"

#include "DbConnTable.h"
#include "DbObj.h"
#include "DbUnit.h"
#include "QvxSQLQuery.h"

#include <memory>

namespace {
QString LastError(const char *aWhat)
{
    return DbErrorList().isEmpty() ? QString::fromLatin1(aWhat) : DbErrorList().constLast();
}

// Both ends use the same column names apart from the first letter, so the aliases in Load's
// statement must keep the F and T prefixes in step with the names built here.
void ReadEnd(const TQvxSQLQuery &aQuery, const char *aPrefix, TCableWireEnd &aEnd)
{
    const QString prefix = QString::fromLatin1(aPrefix);
    aEnd.TermSeqNo = aQuery.asInteger(prefix + QStringLiteral("TERM"));
    aEnd.TermRow = aQuery.asString(prefix + QStringLiteral("ROW"));
    aEnd.TermNo = aQuery.asString(prefix + QStringLiteral("NO"));
    aEnd.TermDesc = aQuery.asString(prefix + QStringLiteral("DESC"));
    aEnd.ConnPoint = aQuery.asString(prefix + QStringLiteral("POINT"));
    if (aEnd.TermNo.isEmpty())
        aEnd = TCableWireEnd{};    // the point is gone: the end shows as not connected
}
} // namespace

QList<TCableWireRow> TCableWiring::Load(int aCableSeqNo) const
{
    TQvxSQLQuery query(FDb.SDACCon());
    // The left joins keep wires that have no connection, and connections whose terminal point or
    // row is missing. A wire with two CONN rows would appear twice in the list.
    query.setSql(QStringLiteral(
        "SELECT W.CABLE_WIRE_SEQ_NO AS WIRE, W.WIRE_GROUP AS WGROUP, W.WIRE_NO AS WNO, W.WIRE_COLOR AS WCOLOR, "
        "C.CONN_SEQ_NO AS CONN, "
        "C.FROM_TERM_SEQ_NO AS FTERM, FR.TERM_ROW_ID1 AS FROW, FP.TERM_NO AS FNO, FP.TERM_NO_DESC AS FDESC, "
        "C.FROM_CONN_POINT AS FPOINT, "
        "C.TO_TERM_SEQ_NO AS TTERM, TR.TERM_ROW_ID1 AS TROW, TP.TERM_NO AS TNO, TP.TERM_NO_DESC AS TDESC, "
        "C.TO_CONN_POINT AS TPOINT "
        "FROM CABLE_WIRE W "
        "LEFT JOIN CONN C ON C.CABLE_WIRE_SEQ_NO = W.CABLE_WIRE_SEQ_NO "
        "LEFT JOIN TERMPOINT FP ON FP.TERM_SEQ_NO = C.FROM_TERM_SEQ_NO "
        "LEFT JOIN TERMROW FR ON FR.TERM_ROW_SEQ_NO = FP.TERM_ROW_SEQ_NO "
        "LEFT JOIN TERMPOINT TP ON TP.TERM_SEQ_NO = C.TO_TERM_SEQ_NO "
        "LEFT JOIN TERMROW TR ON TR.TERM_ROW_SEQ_NO = TP.TERM_ROW_SEQ_NO "
        "WHERE W.TAG_SEQ_NO = :CABLE ORDER BY W.WIRE_GROUP, W.WIRE_NO, W.CABLE_WIRE_SEQ_NO"));
    query.setIntParam(QStringLiteral("CABLE"), aCableSeqNo);
    query.open();
    QList<TCableWireRow> rows;
    for (; !query.eof(); query.next()) {
        TCableWireRow row;
        row.WireSeqNo = query.asInteger(QStringLiteral("WIRE"));
        row.Group = query.asString(QStringLiteral("WGROUP"));
        row.WireNo = query.asString(QStringLiteral("WNO"));
        row.Color = query.asString(QStringLiteral("WCOLOR"));
        // Taken from the key of the CONN row, not from the ends, so it can be true while ReadEnd
        // has blanked both of them.
        row.HasConnection = query.asInteger(QStringLiteral("CONN")) > 0;
        ReadEnd(query, "F", row.From);
        ReadEnd(query, "T", row.To);
        rows << row;
    }
    return rows;
}

QString TCableWiring::Connect(int aWireSeqNo, bool aFromEnd, int aTermSeqNo, const QString &aConnPoint) const
{
    const TDbConnTable &conns = FDb.Table<TDbConnTable>();
    const std::unique_ptr<TDBConn> conn = conns.GetByWireSeqNo(aWireSeqNo);
    int result = 0;
    if (!conn) {
        // A new row gets 0 and an empty connection point for the end not given, and direction "N".
        result = conns.Add(aFromEnd ? aTermSeqNo : 0, aFromEnd ? 0 : aTermSeqNo, aWireSeqNo,
                           aFromEnd ? aConnPoint : QString(), aFromEnd ? QString() : aConnPoint, QStringLiteral("N"));
    } else {
        // Only the chosen end is replaced. For a row from 12 to 30, connecting the from end to 15
        // writes 15 and 30. The last four arguments of Update repeat the row as it was read.
        const int from = aFromEnd ? aTermSeqNo : conn->FROM_TERM_SEQ_NO;
        const int to = aFromEnd ? conn->TO_TERM_SEQ_NO : aTermSeqNo;
        result = conns.Update(from, to, aWireSeqNo, aFromEnd ? aConnPoint : conn->FROM_CONN_POINT,
                              aFromEnd ? conn->TO_CONN_POINT : aConnPoint, conn->DIRECTION, conn->FROM_TERM_SEQ_NO,
                              conn->TO_TERM_SEQ_NO, aWireSeqNo, conn->DIRECTION);
    }
    return result == 0 ? QString() : LastError("connect");
}

// Removing an end of a wire that has no CONN row counts as success.
QString TCableWiring::RemoveEnd(int aWireSeqNo, bool aFromEnd) const
{
    const TDbConnTable &conns = FDb.Table<TDbConnTable>();
    const std::unique_ptr<TDBConn> conn = conns.GetByWireSeqNo(aWireSeqNo);
    if (!conn)
        return {};
    // The row survives only while the opposite end still has a terminal, so no row with two empty
    // ends is left behind.
    const int otherTerm = aFromEnd ? conn->TO_TERM_SEQ_NO : conn->FROM_TERM_SEQ_NO;
    if (otherTerm <= 0)
        return RemoveBoth(aWireSeqNo);
    const int result = conns.Update(aFromEnd ? 0 : conn->FROM_TERM_SEQ_NO, aFromEnd ? conn->TO_TERM_SEQ_NO : 0,
                                    aWireSeqNo, aFromEnd ? QString() : conn->FROM_CONN_POINT,
                                    aFromEnd ? conn->TO_CONN_POINT : QString(), conn->DIRECTION,
                                    conn->FROM_TERM_SEQ_NO, conn->TO_TERM_SEQ_NO, aWireSeqNo, conn->DIRECTION);
    return result == 0 ? QString() : LastError("remove");
}

QString TCableWiring::RemoveBoth(int aWireSeqNo) const
{
    // Delete reports success as true, whereas Add and Update report it as 0.
    return FDb.Table<TDbConnTable>().Delete(aWireSeqNo) ? QString() : LastError("delete");
}
