/*
 * Splitting runs in two stages: a request is tested and answered with a refusal text, empty
 * meaning accepted, and only then are the rows written. Split runs Check itself and turns a
 * refusal into an exception, while CheckNewNode can also be asked alone for a node just picked.
 * Inside the transaction the order matters: the new connection needs its key before cableways are
 * copied to it, and the segment pairs gathered from the cableways then drive the changes to the
 * cable routes.
 */
#include "NodeConnectionSplit.h"

#include "Cable.h"
#include "CableWay.h"
#include "Cable_Route.h"
#include "DbModify.h"
#include "DbTransaction.h"
#include "Node_Connection.h"
#include "ObjectError.h"
#include "Segment.h"
#include "StringUtils.h"
#include "TextUnit.h"

#include <QSet>

#include <optional>

namespace {
QString ConnectionNameWord()
{
    return TranslateText(QStringLiteral("Node connection name"));
}

// Gives the name of the connection joining two nodes, empty when there is none. The call demands
// the switched flag, but only the name is of use here.
QString Between(const QSqlDatabase &aCon, int aOne, int aTwo)
{
    bool switched = false;
    return TNode_ConnectionUtils::GetNodeConnectionName(aCon, aOne, aTwo, 0, switched);
}

QString UsedMessage(const QString &aName)
{
    return QStringLiteral("Node connection name: ") + aName + QStringLiteral(" is used");
}
} // namespace

// The two end nodes are ruled out before the lookups. With the from node as new node, the second
// lookup would search between from and to node and report the connection being split as the
// obstacle.
QString TNodeConnectionSplit::CheckNewNode(const QSqlDatabase &aCon, const TNode_Connection &aConnection, int aNode)
{
    if (aNode <= 0)
        return QStringLiteral("Error: Node not found");
    if (aNode == aConnection.NCO_FROM_NODE_SEQ_NO)
        return QStringLiteral("Cannot use from node as new node");
    if (aNode == aConnection.NCO_TO_NODE_SEQ_NO)
        return QStringLiteral("Cannot use to node as new node");
    // Both halves must be new pairs of nodes. Splitting 10-20 at 15 looks for a connection 10-15
    // here and for 15-20 below.
    const QString fromSide = Between(aCon, aConnection.NCO_FROM_NODE_SEQ_NO, aNode);
    if (!fromSide.isEmpty())
        return QStringLiteral("A Node connection between from node and new node exists: ") + fromSide;
    const QString toSide = Between(aCon, aNode, aConnection.NCO_TO_NODE_SEQ_NO);
    if (!toSide.isEmpty())
        return QStringLiteral("A Node connection between new node and to node exists: ") + toSide;
    return QString();
}

// Returns the first refusal found, in the order lengths, node chosen, names, node allowed. The
// parsed lengths are dropped, so Split parses the same texts again.
QString TNodeConnectionSplit::Check(const QSqlDatabase &aCon, const TNode_Connection &aConnection,
                                    const TSplitRequest &aRequest, bool aAutomaticLength)
{
    if (!aAutomaticLength) {
        const std::optional<double> from = ParseNumberTolerant(TrimText(aRequest.fromSideLength));
        const std::optional<double> to = ParseNumberTolerant(TrimText(aRequest.toSideLength));
        if (!from || !to)
            return QStringLiteral("Length is not a number");
        // Zero is accepted as a length.
        if (*from < 0 || *to < 0)
            return QStringLiteral("Length must not be negative");
    }
    if (aRequest.newNode <= 0)
        return QStringLiteral("Please select a new node");
    const QString fromName = TrimText(aRequest.fromSideName);
    const QString toName = TrimText(aRequest.toSideName);
    if (fromName.isEmpty())
        return QStringLiteral("Please select a new ") + ConnectionNameWord() + QStringLiteral(" (from side)");
    if (toName.isEmpty())
        return QStringLiteral("Please enter a new ") + ConnectionNameWord() + QStringLiteral(" (to side)");
    // The lookup gets no key to leave out, so the name the connection carries now counts as used
    // too and the from side needs a new one.
    if (TNode_ConnectionUtils::NameExists(aCon, fromName))
        return UsedMessage(fromName);
    if (TNode_ConnectionUtils::NameExists(aCon, toName))
        return UsedMessage(toName);
    // Two new connections of one name would pass both checks above.
    if (fromName.compare(toName, Qt::CaseInsensitive) == 0)
        return UsedMessage(toName);
    return CheckNewNode(aCon, aConnection, aRequest.newNode);
}

TSplitResult TNodeConnectionSplit::Split(const QSqlDatabase &aCon, TNode_Connection &aConnection,
                                         const TSplitRequest &aRequest, bool aAutomaticLength)
{
    const QString refusal = Check(aCon, aConnection, aRequest, aAutomaticLength);
    if (!refusal.isEmpty())
        throw TObjectError(refusal);
    // Dereferencing is sound because Check has refused texts that do not parse. With automatic
    // length the texts are not read, and 0 stands in until the lengths are calculated below.
    const float fromLength = aAutomaticLength ? 0 : float(*ParseNumberTolerant(TrimText(aRequest.fromSideLength)));
    const float toLength = aAutomaticLength ? 0 : float(*ParseNumberTolerant(TrimText(aRequest.toSideLength)));
    // The work is done on a copy: aConnection still holds the old to node, which the new
    // connection needs, and stays unchanged if the transaction throws.
    TNode_Connection fromSide = aConnection;
    TSplitResult result;
    TDbTransaction::run(aCon, [&] {
        // First, so that a change or delete by another session stops the split before it starts.
        fromSide.NCO_TO_NODE_SEQ_NO = aRequest.newNode;
        fromSide.NCO_NAME = TrimText(aRequest.fromSideName);
        fromSide.NCO_DESCRIPTION = TrimText(aRequest.fromSideDescription);
        TNode_ConnectionUtils::SaveChanges(aCon, fromSide);

        TNode_Connection toSide;
        toSide.NCO_NAME = TrimText(aRequest.toSideName);
        toSide.NCO_DESCRIPTION = TrimText(aRequest.toSideDescription);
        toSide.NCO_FROM_NODE_SEQ_NO = aRequest.newNode;
        toSide.NCO_TO_NODE_SEQ_NO = aConnection.NCO_TO_NODE_SEQ_NO;
        TNode_ConnectionUtils::SaveNew(aCon, toSide);
        result.newNcoSeqNo = toSide.NCO_SEQ_NO;

        // The originals stay on the shortened connection, which kept its key; their copies go to
        // the new one.
        for (const auto &cableway : TCableWayUtils::GetCablewaysOnNC(aCon, aConnection.NCO_SEQ_NO)) {
            const std::unique_ptr<TCableWay> copy = cableway->Copy();
            copy->CWY_NCO_SEQ_NO = toSide.NCO_SEQ_NO;
            copy->CWY_LENGTH = toLength;
            TCableWayUtils::SaveNewCableway(aCon, *copy, false);
            // Needs the key the copy got when saved. Each call adds its pairs to the same two
            // lists, so cableways with 2 and 3 segments leave 5 pairs.
            TSegmentUtils::CopySegmentsForCableway(aCon, cableway->CWY_SEQ_NO, copy->CWY_SEQ_NO, &result.oldSegments,
                                                   &result.newSegments);
            // Both halves are calculated anew, since the original cableway now ends at the new
            // node as well.
            if (aAutomaticLength) {
                TCableWayUtils::SetCalculatedSegmentlength(aCon, cableway->CWY_SEQ_NO);
                TCableWayUtils::SetCalculatedSegmentlength(aCon, copy->CWY_SEQ_NO);
            } else {
                cableway->CWY_LENGTH = fromLength;
                TCableWayUtils::UpdateCableway(aCon, *cableway);
            }
        }
        // Runs once all segments are copied; the two lists are read in step, old and new segment
        // at the same position.
        for (int i = 0; i < result.oldSegments.size(); ++i)
            TCable_Route::SplitSegmentOnCableRoutes(aCon, result.oldSegments.at(i), result.newSegments.at(i),
                                                    &result.cables);
        // A cable routed over several of the segments may be listed more than once. Only its first
        // entry is kept, in order: 7, 4, 7, 9 becomes 7, 4, 9.
        QList<int> once;
        QSet<int> seen;
        for (const int cable : std::as_const(result.cables))
            if (!seen.contains(cable)) {
                seen.insert(cable);
                once << cable;
            }
        result.cables = once;
        // Every route through the old lanes now also runs through the new connection.
        TCable_Utils::UpdateRoutedLengths(
            aCon,
            QStringLiteral("IN (SELECT RN.TAG_SEQ_NO FROM CABLE_ROUTE RN JOIN SEGMENT SN ON SN.SEGMENT_SEQ_NO = "
                           "RN.SEGMENT_SEQ_NO JOIN CABLEWAY CN ON CN.CWY_SEQ_NO = SN.CWY_SEQ_NO "
                           "WHERE CN.CWY_NCO_SEQ_NO = :KEY)"),
            toSide.NCO_SEQ_NO);
    });
    // Reached only when the transaction did not throw.
    aConnection = fromSide;
    return result;
}
