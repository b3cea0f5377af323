/*
 * Each write runs its checks and its statements inside one TDbTransaction and reports the end as a
 * TNodeWriteResult, so exceptions derived from std::exception become outcomes instead of reaching
 * the page. Save and CheckCopy share the text rules of CheckTexts and the search for a node at the
 * same position. Copy builds on CheckCopy, and Delete on IsNodeInUse.
 */
#include "NodeWriter.h"

#include "CableWay.h"
#include "DbNodeTable.h"
#include "DbObj.h"
#include "DbTransaction.h"
#include "DbUnit.h"
#include "Node.h"
#include "QvxSQLQuery.h"
#include "StringUtils.h"

#include <cmath>
#include <stdexcept>

namespace {
// The statement must name its parameter :KEY. Only the presence of a first row counts, not its
// content.
bool AnyRow(const QSqlDatabase &aCon, const QString &aSql, int aKey)
{
    TQvxSQLQuery query(aCon);
    query.setSql(aSql);
    query.setIntParam(QStringLiteral("KEY"), aKey);
    query.open();
    return !query.eof();
}

TNodeWriteResult Result(TNodeWriteResult::TOutcome aOutcome, const QString &aMessage = {})
{
    TNodeWriteResult result;
    result.Outcome = aOutcome;
    result.Message = aMessage;
    return result;
}

// Names the node in the way but sets no message; CheckCopy adds one, Save leaves it empty.
TNodeWriteResult SamePosition(const TNode &aOther)
{
    TNodeWriteResult result = Result(TNodeWriteResult::SamePosition);
    result.OtherNodeNo = aOther.node_no;
    result.OtherLocation = aOther.location_code;
    return result;
}

TNodeWriteResult Failure(const std::exception &aError)
{
    return Result(TNodeWriteResult::Failed, QString::fromUtf8(aError.what()));
}

const QString kGone = QStringLiteral("The node has been deleted by another user.");

// Thrown to leave the transaction when the node no longer exists. Its text is not shown; Save
// answers with kGone instead.
struct TNodeGone : std::runtime_error
{
    TNodeGone() : std::runtime_error("gone") {}
};
} // namespace

// The finite test is needed because a NaN would pass the comparison with the limit. The limit
// itself is accepted: 999999999 passes, 1000000000 does not.
std::optional<double> ReadNodeCoordinate(const QString &aText)
{
    const std::optional<double> value = ParseNumberTolerant(aText);
    if (!value || !std::isfinite(*value) || std::fabs(*value) > MaxNodeCoordinate)
        return std::nullopt;
    return value;
}

bool TNodeWriter::IsNodeInUse(const QSqlDatabase &aCon, int aNodeSeqNo)
{
    return TNode_Utils::IsNodeused(aCon, aNodeSeqNo)
           || AnyRow(aCon, QStringLiteral("SELECT 1 FROM CABLE_ROUTE_VIA WHERE ROV_NODE_SEQ_NO = :KEY"), aNodeSeqNo);
}

// The name is trimmed for the empty test only; the length counts the text as given. 255 characters
// pass, 256 are refused.
QString TNodeWriter::CheckTexts(const TNodeNewData &aData)
{
    if (TrimText(aData.NODE_NO).isEmpty())
        return QStringLiteral("Please choose a name.");
    if (aData.NODE_NO.size() > MaxNodeTextLength)
        return QStringLiteral("The node name is longer than %1 characters.").arg(MaxNodeTextLength);
    if (aData.DESCRIPTION.size() > MaxNodeTextLength)
        return QStringLiteral("The description is longer than %1 characters.").arg(MaxNodeTextLength);
    return {};
}

// Collects the cableways of all connections that start or end at the node, then updates them one
// by one. Call it after the new position is stored.
void TNodeWriter::RecomputeLengthsAt(const QSqlDatabase &aCon, int aSeqNo)
{
    QList<int> cableways;
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT CWY_SEQ_NO FROM CABLEWAY WHERE CWY_NCO_SEQ_NO IN (SELECT NCO_SEQ_NO FROM "
                                "NODE_CONNECTION WHERE NCO_FROM_NODE_SEQ_NO = :KEY OR NCO_TO_NODE_SEQ_NO = :KEY) "
                                "ORDER BY CWY_SEQ_NO"));
    query.setIntParam(QStringLiteral("KEY"), aSeqNo);
    for (query.open(); !query.eof(); query.next())
        cableways << query.asInteger(0);
    for (const int cableway : cableways) {
        // Segment lengths come first, because the routed lengths of the cables build on them.
        TCableWayUtils::SetCalculatedSegmentlength(aCon, cableway);
        TCableWayUtils::UpdateCableRoutedLength(aCon, cableway);
    }
}

TNodeWriteResult TNodeWriter::Save(TDbObj &aDb, int aSeqNo, const TNodeNewData &aData, bool aMoved,
                                   bool aAutoLength, TDbModify aLoaded)
{
    if (const QString refusal = CheckTexts(aData); !refusal.isEmpty())
        return Result(TNodeWriteResult::Refused, refusal);
    // Must exist before the update below, whose error text is fetched from it.
    const TDbErrorCapture failures;
    try {
        const QSqlDatabase con = aDb.SDACCon();
        return TDbTransaction::run(con, [&] {
            TDbNodeTable &nodes = aDb.Table<TDbNodeTable>();
            const std::unique_ptr<TDbNode> stored = nodes.GetBySeqNo(aSeqNo);
            if (!stored)
                throw TNodeGone();
            // Without aMoved the stored values stand in: a stored 12.3456 shown as 12.35 stays
            // 12.3456.
            const double x = aMoved ? aData.X : stored->X;
            const double y = aMoved ? aData.Y : stored->Y;
            const double z = aMoved ? aData.Z : stored->Z;
            // Decided by the values, so a position entered again with the same numbers counts as
            // not moved and triggers no recalculation.
            const bool moved = x != stored->X || y != stored->Y || z != stored->Z;
            if (!moved && aData.NODE_NO == stored->NODE_NO && aData.DESCRIPTION == stored->DESCRIPTION
                && aData.LOCATION_CODE == stored->LOCATION_CODE)
                return Result(TNodeWriteResult::Unchanged);
            // The node's own key is passed along so that a small shift does not find the node
            // itself at its old place.
            if (moved)
                if (const auto other = TNode_Utils::GetNodeByCoords(con, aSeqNo, x, y, z))
                    return SamePosition(*other);
            // Comes before the position is written, since this call carries the loaded stamp and
            // UpdateXYZ does not. Any result but 0 is a refusal.
            if (nodes.Update(aSeqNo, aData.NODE_NO, aData.DESCRIPTION, aData.LOCATION_CODE, &aLoaded) != 0)
                return Result(TNodeWriteResult::Refused, failures.Last(QStringLiteral("The node could not be written.")));
            if (moved) {
                nodes.UpdateXYZ(aSeqNo, x, y, z);
                if (aAutoLength)
                    RecomputeLengthsAt(con, aSeqNo);
            }
            return Result(TNodeWriteResult::Written);
        });
    } catch (const TNodeGone &) {
        return Result(TNodeWriteResult::Gone, kGone);
    } catch (const std::exception &error) {
        return Failure(error);
    }
}

// Tests the name before the position, so when both are wrong the name is reported. Acceptance is
// the outcome Unchanged, as nothing has been written; aField may be null and is set only on a
// refusal.
TNodeWriteResult TNodeWriter::CheckCopy(const QSqlDatabase &aCon, const TNode &aNode, int *aField)
{
    const auto refuse = [&](int aWhich, TNodeWriteResult aResult) {
        if (aField)
            *aField = aWhich;
        return aResult;
    };
    const QString name = TrimText(aNode.node_no);
    TNodeNewData texts{name, aNode.description, aNode.location_code};
    if (const QString refusal = CheckTexts(texts); !refusal.isEmpty())
        return refuse(0, Result(TNodeWriteResult::Refused, refusal));
    if (TNode_Utils::GetNodeSeqNo(aCon, name) > 0)
        return refuse(0, Result(TNodeWriteResult::Refused, QStringLiteral("The name is already used.")));
    // Key 0 is passed because the copy has no row of its own yet.
    if (const auto other = TNode_Utils::GetNodeByCoords(aCon, 0, aNode.x, aNode.y, aNode.z)) {
        TNodeWriteResult result = SamePosition(*other);
        result.Message = QStringLiteral("Node: %1 Location : %2 has same coordinates (within 1 cm). Choose different "
                                        "coordinates.")
                             .arg(other->node_no, other->location_code);
        return refuse(1, result);
    }
    return Result(TNodeWriteResult::Unchanged);
}

// The check runs in the same transaction as the insert, and its Unchanged becomes Written once the
// node is saved.
TNodeWriteResult TNodeWriter::Copy(const QSqlDatabase &aCon, TNode &aNode)
{
    try {
        return TDbTransaction::run(aCon, [&] {
            TNodeWriteResult check = CheckCopy(aCon, aNode);
            if (!check.ok())
                return check;
            aNode.Save(aCon);
            return Result(TNodeWriteResult::Written);
        });
    } catch (const std::exception &error) {
        // A failed copy must not keep a key that no stored row carries.
        aNode.node_seq_no = 0;
        return Failure(error);
    }
}

TNodeWriteResult TNodeWriter::Delete(const QSqlDatabase &aCon, int aSeqNo)
{
    try {
        return TDbTransaction::run(aCon, [&] {
            // Asked within the transaction of the delete, so that the answer and the removal
            // belong together.
            if (IsNodeInUse(aCon, aSeqNo))
                return Result(TNodeWriteResult::Refused, QStringLiteral("Can not delete item, item is used"));
            TQvxSQLQuery query(aCon);
            query.setSql(QStringLiteral("DELETE FROM NODE WHERE NODE_SEQ_NO = :KEY"));
            query.setIntParam(QStringLiteral("KEY"), aSeqNo);
            query.exec();
            return Result(TNodeWriteResult::Written);
        });
    } catch (const std::exception &error) {
        return Failure(error);
    }
}
