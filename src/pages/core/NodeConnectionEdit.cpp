/*
 * Checks and writes connections between two nodes, together with the cableways and segments on
 * them. The Check methods answer with a message, empty when the change may go ahead, while the
 * writing methods report failure by exception. SaveNew runs CheckNew itself and, if the database
 * still refuses, repeats the clash search to explain why. Update does not call CheckUpdate, so its
 * caller has to ask first.
 */
#include "NodeConnectionEdit.h"

#include "CableWay.h"
#include "DbError.h"
#include "DbModify.h"
#include "DbTransaction.h"
#include "Node.h"
#include "Node_Connection.h"
#include "ObjectError.h"
#include "QvxSQLQuery.h"
#include "Segment.h"
#include "StringUtils.h"
#include "TextUnit.h"

namespace {
// The clash with another connection (nodes, then name) that a unique index or a check finds.
QString ClashWithOthers(const QSqlDatabase &aCon, const QString &aFromName, const QString &aToName, int aFrom, int aTo,
                        const QString &aName, int aExclude, bool aCheckName)
{
    // The node pair is tested before the name, so a connection that clashes in both reports the
    // nodes. aExclude is the key of the connection being changed, or 0 for a new one; switched
    // tells that the pair was found in the opposite direction.
    bool switched = false;
    const QString other = TNode_ConnectionUtils::GetNodeConnectionName(aCon, aFrom, aTo, aExclude, switched);
    if (!other.isEmpty())
        return TNodeConnectionEdit::NodesTakenMessage(aFromName, aToName, switched, other);
    // NameExists takes no key to leave out, so for a changed connection aCheckName must be false
    // while the name is the stored one; otherwise the connection would clash with itself.
    if (aCheckName && TNode_ConnectionUtils::NameExists(aCon, aName))
        return TNodeConnectionEdit::NameTakenMessage(TrimText(aName));
    return QString();
}

void CopyCableways(const QSqlDatabase &aCon, int aSourceNco, int aNewNco, const QList<int> &aCableways,
                   bool aAutomaticLength)
{
    // Walks the source's own cableways and picks from them, so a key in aCableways that is not on
    // the source connection is skipped without an error. It opens no transaction and relies on the
    // caller's.
    for (const auto &cableway : TCableWayUtils::GetCablewaysOnNC(aCon, aSourceNco)) {
        if (!aCableways.contains(cableway->CWY_SEQ_NO))
            continue;
        const std::unique_ptr<TCableWay> copy = cableway->Copy();
        copy->CWY_NCO_SEQ_NO = aNewNco;
        copy->CWY_LENGTH = 0;
        // Has to come before the segments are copied: it gives the copy its own key, which the
        // segments are then attached to.
        TCableWayUtils::SaveNewCableway(aCon, *copy, false);
        TSegmentUtils::CopySegmentsForCableway(aCon, cableway->CWY_SEQ_NO, copy->CWY_SEQ_NO, nullptr, nullptr);
        // Needs the copied segments in place. Without automatic length the copy keeps the 0 set
        // above.
        if (aAutomaticLength)
            TCableWayUtils::SetCalculatedSegmentlength(aCon, copy->CWY_SEQ_NO);
    }
}
} // namespace

QString TNodeConnectionEdit::ConnectionWord()
{
    return TranslateText(QStringLiteral("Node connection"));
}

QString TNodeConnectionEdit::NodesTakenMessage(const QString &aFrom, const QString &aTo, bool aSwitched,
                                               const QString &aOther)
{
    return QStringLiteral("Cannot create or update ") + ConnectionWord() + QStringLiteral("\r\nA Connection between the given nodes: ")
           + aFrom + QStringLiteral(" and ") + aTo + (aSwitched ? QStringLiteral(" (switched) ") : QString())
           + QStringLiteral(" already exists:\r\n") + aOther;
}

QString TNodeConnectionEdit::NameTakenMessage(const QString &aName)
{
    return QStringLiteral("Cannot create or update ") + ConnectionWord() + QStringLiteral("\r\nA Connection with the name: ")
           + aName + QStringLiteral(" already exists");
}

QString TNodeConnectionEdit::NodeNotFoundMessage(const QString &aNode)
{
    return QStringLiteral("The node: ") + aNode + QStringLiteral(" is not found.");
}

QString TNodeConnectionEdit::CheckNew(const QSqlDatabase &aCon, const TNodeConnectionDraft &aDraft, int &aFrom, int &aTo)
{
    const QString fromName = TrimText(aDraft.fromNode);
    const QString toName = TrimText(aDraft.toNode);
    if (fromName.isEmpty())
        return QStringLiteral("Please choose a \"From Node\"");
    if (toName.isEmpty())
        return QStringLiteral("Please choose a \"To Node\"");
    if (TrimText(aDraft.name).isEmpty())
        return QStringLiteral("Please choose a Connection name");
    // Written only after all three texts are present, so aFrom and aTo stay as the caller set them
    // when an earlier check refuses.
    aFrom = TNode_Utils::GetNodeSeqNo(aCon, fromName);
    aTo = TNode_Utils::GetNodeSeqNo(aCon, toName);
    // A node deleted meanwhile would give a connection with an open end.
    if (aFrom <= 0)
        return NodeNotFoundMessage(fromName);
    if (aTo <= 0)
        return NodeNotFoundMessage(toName);
    if (aFrom == aTo)
        return QStringLiteral("Please choose two different nodes");
    // The key 0 belongs to no stored connection, so nothing is left out of the search.
    return ClashWithOthers(aCon, fromName, toName, aFrom, aTo, aDraft.name, 0, true);
}

int TNodeConnectionEdit::SaveNew(const QSqlDatabase &aCon, const TNodeConnectionDraft &aDraft, int aSourceNco,
                                 const QList<int> &aCablewaysToCopy, bool aAutomaticLength)
{
    int from = 0, to = 0;
    const QString refusal = CheckNew(aCon, aDraft, from, to);
    if (!refusal.isEmpty())
        throw TObjectError(refusal);
    TNode_Connection connection;
    connection.NCO_FROM_NODE_SEQ_NO = from;
    connection.NCO_TO_NODE_SEQ_NO = to;
    connection.NCO_NAME = TrimText(aDraft.name);
    connection.NCO_DESCRIPTION = TrimText(aDraft.description);
    try {
        TDbTransaction::run(aCon, [&] {
            // Fills in NCO_SEQ_NO, which both the cableway copies and the return value need.
            TNode_ConnectionUtils::SaveNew(aCon, connection);
            if (aSourceNco > 0)
                CopyCableways(aCon, aSourceNco, connection.NCO_SEQ_NO, aCablewaysToCopy, aAutomaticLength);
        });
    } catch (const TDbError &) {
        // The unique indexes refused what another session wrote since the check.
        const QString clash = ClashWithOthers(aCon, TrimText(aDraft.fromNode), TrimText(aDraft.toNode), from, to,
                                              aDraft.name, 0, true);
        // The search runs after the transaction has ended. If it finds a clash, the user gets the
        // same message as from the check.
        if (!clash.isEmpty())
            throw TObjectError(clash);
        // No clash explains the error, so the original database exception goes on unchanged.
        throw;
    }
    return connection.NCO_SEQ_NO;
}

QString TNodeConnectionEdit::CheckUpdate(const QSqlDatabase &aCon, const TNode_Connection &aConnection,
                                         const QString &aFromNode, const QString &aToNode, const QString &aStoredName)
{
    if (aConnection.NCO_FROM_NODE_SEQ_NO == aConnection.NCO_TO_NODE_SEQ_NO)
        return QStringLiteral("Please choose two different nodes");
    if (TrimText(aConnection.NCO_NAME).isEmpty())
        return QStringLiteral("Please choose a Connection name");
    // An unchanged name skips the name check, which would find this very connection.
    const bool renamed = aConnection.NCO_NAME != aStoredName;
    return ClashWithOthers(aCon, aFromNode, aToNode, aConnection.NCO_FROM_NODE_SEQ_NO, aConnection.NCO_TO_NODE_SEQ_NO,
                           aConnection.NCO_NAME, aConnection.NCO_SEQ_NO, renamed);
}

void TNodeConnectionEdit::Update(const QSqlDatabase &aCon, TNode_Connection &aConnection, bool aAutomaticLength)
{
    // The transaction works on a copy. If it fails, the caller's object keeps its old stamp and
    // can be saved again or reloaded.
    TNode_Connection stamped = aConnection;
    TDbTransaction::run(aCon, [&] {
        TNode_ConnectionUtils::SaveChanges(aCon, stamped);
        // Comes after the connection is written, because the lengths are worked out from its new
        // nodes.
        if (aAutomaticLength)
            for (const auto &cableway : TCableWayUtils::GetCablewaysOnNC(aCon, stamped.NCO_SEQ_NO))
                TCableWayUtils::SetCalculatedSegmentlength(aCon, cableway->CWY_SEQ_NO);
    });
    aConnection = stamped;
}

QString TNodeConnectionEdit::CheckDelete(const QSqlDatabase &aCon, int aNcoSeqNo)
{
    // Cableways alone do not block a delete, only cables routed through them.
    if (TNode_ConnectionUtils::GetCableCountInNC(aCon, aNcoSeqNo) > 0)
        return QStringLiteral("Cannot delete ") + ConnectionWord() + QStringLiteral(", as it contains routed cables");
    return QString();
}
