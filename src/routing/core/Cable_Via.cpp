/*
 * Reads and rewrites ordered node lists, one table row per node. Reads sort by the stored order
 * number and then by row key, so equal order numbers still give a stable list. A save does not
 * compare old and new: it deletes the cable's rows and inserts the list afresh.
 */
#include "Cable_Via.h"

#include "DbModify.h"
#include "DbTransaction.h"
#include "DbUnit.h"
#include "QvxSQLQuery.h"

QList<int> TCable_Via_Utils::GetViaNodes(const QSqlDatabase &aCon, int aTAG_SEQ_NO)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT ROV_NODE_SEQ_NO FROM CABLE_ROUTE_VIA WHERE ROV_TAG_SEQ_NO = :CABLE "
                                "ORDER BY ROV_ORDER, ROV_SEQ_NO"));
    query.setIntParam(QStringLiteral("CABLE"), aTAG_SEQ_NO);
    query.open();
    QList<int> nodes;
    for (; !query.eof(); query.next())
        nodes << query.asInteger(0);
    return nodes;
}

QHash<int, QList<int>> TCable_Via_Utils::GetViaNodesOf(const QSqlDatabase &aCon, const QList<int> &aCables)
{
    QHash<int, QList<int>> nodes;
    if (aCables.isEmpty())
        return nodes;
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT ROV_TAG_SEQ_NO, ROV_NODE_SEQ_NO FROM CABLE_ROUTE_VIA WHERE ROV_TAG_SEQ_NO %1 "
                                "ORDER BY ROV_TAG_SEQ_NO, ROV_ORDER, ROV_SEQ_NO")
                     .arg(KeysMatch(query.dialect())));
    query.setStringParam(QStringLiteral("KEYS"), KeyArrayText(aCables));
    // Rows come sorted within each cable, so appending keeps the route order: (7, 30), (7, 12),
    // (9, 5) give 7 the list 30, 12 and 9 the list 5. A cable without rows gets no entry.
    for (query.open(); !query.eof(); query.next())
        nodes[query.asInteger(0)] << query.asInteger(1);
    return nodes;
}

void TCable_Via_Utils::SaveViaNodes(const QSqlDatabase &aCon, int aTAG_SEQ_NO, const QList<int> &aViaNodes)
{
    TDbTransaction::run(aCon, [&] {
        // The delete belongs inside the transaction: if a later insert fails, the former list
        // comes back with the rollback.
        DeleteViaNodes(aCon, aTAG_SEQ_NO);
        TQvxSQLQuery query(aCon);
        query.setSql(QStringLiteral("INSERT INTO CABLE_ROUTE_VIA (ROV_TAG_SEQ_NO, ROV_NODE_SEQ_NO, ROV_ORDER, "
                                    "INSERTED_DATE, INSERTED_BY) VALUES (:CABLE, :NODE, :ORDER_NO, %1, :pUSER)")
                         .arg(query.dialect().now()));
        for (int i = 0; i < aViaNodes.size(); ++i) {
            query.setIntParam(QStringLiteral("CABLE"), aTAG_SEQ_NO);
            query.setIntParam(QStringLiteral("NODE"), aViaNodes.at(i));
            // Order numbers start at 1 and follow the list position, so nodes 30, 12 are written
            // as 1 and 2.
            query.setIntParam(QStringLiteral("ORDER_NO"), i + 1);
            query.setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
            query.exec();
        }
    });
}

void TCable_Via_Utils::DeleteViaNodes(const QSqlDatabase &aCon, int aTAG_SEQ_NO)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("DELETE FROM CABLE_ROUTE_VIA WHERE ROV_TAG_SEQ_NO = :CABLE"));
    query.setIntParam(QStringLiteral("CABLE"), aTAG_SEQ_NO);
    query.exec();
}
