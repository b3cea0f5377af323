#pragma once
// The via nodes of a cable: the nodes its route must pass, in order (table CABLE_ROUTE_VIA).
// A cable's via nodes travel as a list of node keys.
#include <QHash>
#include <QList>
#include <QSqlDatabase>

class TCable_Via_Utils
{
public:
    // The cable's via nodes in their order; empty when it has none.
    static QList<int> GetViaNodes(const QSqlDatabase &aCon, int aTAG_SEQ_NO);
    // The via nodes of every cable of aCables that has some, by cable: one statement.
    static QHash<int, QList<int>> GetViaNodesOf(const QSqlDatabase &aCon, const QList<int> &aCables);
    // Replaces the cable's via nodes by aViaNodes (an empty list removes them), all or nothing;
    // joins the caller's transaction.
    static void SaveViaNodes(const QSqlDatabase &aCon, int aTAG_SEQ_NO, const QList<int> &aViaNodes);
    static void DeleteViaNodes(const QSqlDatabase &aCon, int aTAG_SEQ_NO);
};
