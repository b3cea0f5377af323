/*
 * Checks a requested change to a node connection and stores it. ChangeEndNode and Rename both work
 * on a copy, return a message at the first check that fails, and pass the copy to Save. Save
 * writes it in a transaction and only then assigns it to the caller's object, so a refusal leaves
 * that object untouched.
 */
#include "NodeConnectionChange.h"

#include "CableWay.h"
#include "DbModify.h"
#include "DbTransaction.h"
#include "DomainSettings.h"
#include "Node_Connection.h"
#include "ObjectError.h"
#include "QvxSQLQuery.h"
#include "StringUtils.h"

#include <exception>

namespace {
QString NameClashMessage(const QString &aName)
{
    return QStringLiteral("Cannot change name\nThe given name: %1 already exists in the database").arg(aName);
}

bool NameTakenByOther(const QSqlDatabase &aCon, const QString &aName, int aSelf)
{
    return TNode_ConnectionUtils::NameExists(aCon, aName, aSelf);
}

// Writes the connection and, with automatic segment length, the lengths of its cableways, in
// one transaction; the object keeps its old values when that fails.
QString Save(const QSqlDatabase &aCon, TNode_Connection &aConnection, const TNode_Connection &aChanged)
{
    // SaveChanges works on this copy, so whatever it sets there reaches aConnection only once the
    // transaction has ended without an exception.
    TNode_Connection stamped = aChanged;
    try {
        TDbTransaction::run(aCon, [&] {
            TNode_ConnectionUtils::SaveChanges(aCon, stamped);
            // Leaves only the lambda: the transaction still completes with the connection saved
            // and the cableway lengths as they were.
            if (!DomainSettings().AutomaticSegmentLength)
                return;
            TQvxSQLQuery query(aCon);
            query.setSql(QStringLiteral("SELECT CWY_SEQ_NO FROM CABLEWAY WHERE CWY_NCO_SEQ_NO = :KEY ORDER BY CWY_SEQ_NO"));
            query.setIntParam(QStringLiteral("KEY"), stamped.NCO_SEQ_NO);
            query.open();
            // The keys are collected first, so that no length is recalculated while the query is
            // still stepping through its rows.
            QList<int> cableways;
            for (; !query.eof(); query.next())
                cableways << query.asInteger(0);
            // Runs after SaveChanges in the same transaction, so the calculation can see the new
            // end nodes, and an exception here undoes the connection's change too.
            for (int cableway : cableways)
                TCableWayUtils::SetCalculatedSegmentlength(aCon, cableway);
        });
    } catch (const std::exception &error) {
        return ErrorText(error);
    }
    aConnection = stamped;
    return QString();
}
} // namespace

QString TNodeConnectionChange::RoutedCablesMessage()
{
    return QStringLiteral("Cannot change nodes on Node connection, as it contains routed cables");
}

QString TNodeConnectionChange::ChangeEndNode(const QSqlDatabase &aCon, TNode_Connection &aConnection,
                                             const TEndNodeChange &aChange)
{
    // Comes before the other checks, so a connection with routed cables is refused whatever node
    // was chosen.
    if (TNode_ConnectionUtils::GetCableCountInNC(aCon, aConnection.NCO_SEQ_NO) > 0)
        return RoutedCablesMessage();
    TNode_Connection changed = aConnection;
    (aChange.fromEnd ? changed.NCO_FROM_NODE_SEQ_NO : changed.NCO_TO_NODE_SEQ_NO) = aChange.nodeSeqNo;
    // Compares the pair as it would be after the change: for a connection from 5 to 8, choosing 5
    // as the to end is refused.
    if (changed.NCO_FROM_NODE_SEQ_NO == changed.NCO_TO_NODE_SEQ_NO)
        return QStringLiteral("A Node connection cannot start and end at the same node %1").arg(aChange.nodeNo);
    bool switched = false;
    const QString other = TNode_ConnectionUtils::GetNodeConnectionName(
        aCon, changed.NCO_FROM_NODE_SEQ_NO, changed.NCO_TO_NODE_SEQ_NO, changed.NCO_SEQ_NO, switched);
    if (!other.isEmpty())
        return QStringLiteral("The Node connection %1 already connects these nodes").arg(other);
    if (aChange.automaticNaming) {
        // The name is built in from-to order whichever end changes. With fromEnd false, the chosen
        // node's number goes second and otherNodeNo first.
        const QString &from = aChange.fromEnd ? aChange.nodeNo : aChange.otherNodeNo;
        const QString &to = aChange.fromEnd ? aChange.otherNodeNo : aChange.nodeNo;
        changed.NCO_NAME = MakeConnectionName(from, to, aChange.naming);
        if (NameTakenByOther(aCon, changed.NCO_NAME, changed.NCO_SEQ_NO))
            return NameClashMessage(changed.NCO_NAME);
    }
    return Save(aCon, aConnection, changed);
}

QString TNodeConnectionChange::Rename(const QSqlDatabase &aCon, TNode_Connection &aConnection, const QString &aNewName)
{
    const QString name = TrimText(aNewName);
    // Compared after trimming, so added blanks around the old name count as no change. A change of
    // case alone passes this test and goes on to the name check.
    if (name == aConnection.NCO_NAME)
        return QStringLiteral("The Node connection name has not changed");
    if (name.isEmpty())
        return QStringLiteral("The Node connection name cannot be empty");
    if (NameTakenByOther(aCon, name, aConnection.NCO_SEQ_NO))
        return NameClashMessage(name);
    TNode_Connection changed = aConnection;
    changed.NCO_NAME = name;
    return Save(aCon, aConnection, changed);
}
