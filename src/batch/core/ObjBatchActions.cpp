/*
 * Checks, deletes, moves and searches nodes and equipment for the batch dialogs. The checks and
 * deletions share the templates Check and DeleteEach, which take the work on one key as a function
 * and collect a line for each item refused. ChangeNodeCoordinate does its work in one transaction,
 * and EquipmentSearchQuery only prepares a query. Refusals have the form name#reason, with nothing
 * before the # when they concern the whole batch.
 */
#include "ObjBatchActions.h"

#include "CableWay.h"
#include "DbNodeTable.h"
#include "DbObj.h"
#include "DbTransaction.h"
#include "DbUnit.h"
#include "EquipmentWriter.h"
#include "LikePattern.h"
#include "Node.h"
#include "NodeWriter.h"
#include "QvxSQLQuery.h"
#include "StringUtils.h"

#include <set>
#include <stdexcept>

namespace {
// Equipment counts as used when a cable starts or ends at it.
bool EquipmentUsed(const QSqlDatabase &aCon, int aKey)
{
    return TQvxSQLQuery::GetInt(aCon, QStringLiteral("SELECT count(*) FROM CABLE WHERE FROM_TAG_SEQ_NO = :KEY OR "
                                                     "TO_TAG_SEQ_NO = :KEY"), aKey) > 0;
}

// Only asks and deletes nothing. An empty list means that no item was found in use at that moment;
// the deletion still reports its own refusals.
template <class Used>
QStringList Check(const QList<TBatchItem> &aItems, const QString &aReason, Used &&aUsed)
{
    QStringList refused;
    for (const TBatchItem &item : aItems)
        if (aUsed(item.Key))
            refused << TObjBatchActions::ResultLine(item.Name, aReason);
    return refused;
}

// aDelete returns an empty text for success. An item that is refused does not keep the later ones
// from being tried.
template <class Delete>
TBatchOutcome DeleteEach(const QList<TBatchItem> &aItems, Delete &&aDelete)
{
    TBatchOutcome outcome;
    for (const TBatchItem &item : aItems) {
        const QString failure = aDelete(item.Key);
        if (failure.isEmpty())
            ++outcome.Done;
        else
            outcome.Refused << TObjBatchActions::ResultLine(item.Name, failure);
    }
    return outcome;
}

// The cableways at the nodes, once each.
QList<int> CablewaysAt(const QSqlDatabase &aCon, const QList<int> &aNodes)
{
    std::set<int> cableways;
    // One query serves all nodes; only KEY changes before it is opened again.
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT CWY_SEQ_NO FROM CABLEWAY WHERE CWY_NCO_SEQ_NO IN (SELECT NCO_SEQ_NO FROM "
                                "NODE_CONNECTION WHERE NCO_FROM_NODE_SEQ_NO = :KEY OR NCO_TO_NODE_SEQ_NO = :KEY)"));
    for (const int node : aNodes) {
        query.setIntParam(QStringLiteral("KEY"), node);
        // A cableway between two of the nodes is found once for each of them; the set keeps it
        // once, so its lengths are calculated once.
        for (query.open(); !query.eof(); query.next())
            cableways.insert(query.asInteger(0));
    }
    return QList<int>(cableways.begin(), cableways.end());
}
} // namespace

QString TObjBatchActions::ResultLine(const QString &aName, const QString &aReason)
{
    // QuoteField is told the separator so that a # within the name is not taken for the end of the
    // name. A plain name such as P-101 gives "P-101#Equipment is used."
    return QuoteField(aName, QLatin1Char('#')) + QLatin1Char('#') + aReason;
}

QStringList TObjBatchActions::CheckEquipmentDelete(const QSqlDatabase &aCon, const QList<TBatchItem> &aItems)
{
    return Check(aItems, QStringLiteral("Equipment is used."), [&](int aKey) { return EquipmentUsed(aCon, aKey); });
}

QStringList TObjBatchActions::CheckNodeDelete(const QSqlDatabase &aCon, const QList<TBatchItem> &aItems)
{
    return Check(aItems, QStringLiteral("Node is used."), [&](int aKey) { return TNodeWriter::IsNodeInUse(aCon, aKey); });
}

TBatchOutcome TObjBatchActions::DeleteEquipment(const QSqlDatabase &aCon, const QList<TBatchItem> &aItems)
{
    return DeleteEach(aItems, [&](int aKey) { return TEquipmentWriter::Delete(aCon, aKey); });
}

TBatchOutcome TObjBatchActions::DeleteNodes(const QSqlDatabase &aCon, const QList<TBatchItem> &aItems)
{
    return DeleteEach(aItems, [&](int aKey) { return TNodeWriter::Delete(aCon, aKey).Message; });
}

TBatchOutcome TObjBatchActions::ChangeNodeCoordinate(TDbObj &aDb, const QList<TBatchItem> &aItems, int aAxis,
                                                     const QString &aText, bool aAutoLength)
{
    TBatchOutcome outcome;
    const std::optional<double> value = ReadNodeCoordinate(aText);
    // aAxis is the index into position below: 0 for X, 1 for Y, 2 for Z. A bad value or axis ends
    // the call before the database is read.
    if (!value || aAxis < 0 || aAxis > 2) {
        outcome.Refused << QStringLiteral("#Error in value: ") + aText;
        return outcome;
    }
    const QSqlDatabase con = aDb.SDACCon();
    try {
        TDbTransaction::run(con, [&] {
            QList<int> moved;
            TDbNodeTable &nodes = aDb.Table<TDbNodeTable>();
            for (const TBatchItem &item : aItems) {
                // Read inside the transaction because the two other coordinates have to be kept as
                // they are now stored. A node that is gone is refused alone and the rest go on.
                const std::unique_ptr<TDbNode> node = nodes.GetBySeqNo(item.Key);
                if (!node) {
                    outcome.Refused << ResultLine(item.Name, QStringLiteral("The node has been deleted by another user."));
                    continue;
                }
                double position[] = {node->X, node->Y, node->Z};
                position[aAxis] = *value;
                // Sees the nodes moved earlier in this loop. With nodes at (1, 2, 3) and (1, 2, 7)
                // and Z set to 5, the first moves to (1, 2, 5) and the second is refused.
                if (const auto other = TNode_Utils::GetNodeByCoords(con, item.Key, position[0], position[1], position[2])) {
                    outcome.Refused << ResultLine(item.Name, QStringLiteral("Node %1 lies at the same position (within 1 cm).")
                                                                 .arg(other->node_no));
                    continue;
                }
                nodes.UpdateXYZ(item.Key, position[0], position[1], position[2]);
                moved << item.Key;
            }
            // Waits until all nodes have moved, so a cableway with both ends in the list is
            // measured between its final positions. The segment length comes first so that the
            // routed length of the cables can follow it.
            if (aAutoLength)
                for (const int cableway : CablewaysAt(con, moved)) {
                    TCableWayUtils::SetCalculatedSegmentlength(con, cableway);
                    TCableWayUtils::UpdateCableRoutedLength(con, cableway);
                }
            outcome.Done = int(moved.size());
        });
    } catch (const std::exception &error) {
        // An exception undoes the moves of every node, also when the commit itself fails after
        // Done was set. The lines collected so far are replaced by the one error, as they describe
        // a run that did not take place.
        outcome.Done = 0;
        outcome.Refused = {QStringLiteral("#") + QString::fromUtf8(error.what())};
    }
    return outcome;
}

// Returns the query with its parameters set but not opened; the caller runs it. Empty fields add
// no condition.
std::unique_ptr<TQvxSQLQuery> TObjBatchActions::EquipmentSearchQuery(const QSqlDatabase &aCon, const QString &aName,
                                                                     const QString &aDescription, const QStringList &aCodes)
{
    // The order is part of the interface: the code at position i of aCodes is compared with column
    // i.
    static const char *const columns[] = {"LOCATION_CODE", "PROJECT_CODE", "CONTRACTOR_CODE", "DISCIPLINE_CODE", "SYSTEM_NO"};
    auto query = std::make_unique<TQvxSQLQuery>(aCon);
    // COALESCE keeps tags without a category: NULL <> 'CABLE' is not true in SQL and would drop
    // them. As there is always a WHERE, each condition below can start with AND.
    query->setSql(QStringLiteral("SELECT TAG_SEQ_NO, TAG_NO, DESCRIPTION, LOCATION_CODE, PROJECT_CODE, SYSTEM_NO, "
                                 "DISCIPLINE_CODE, CONTRACTOR_CODE FROM TAG WHERE COALESCE(TAG_CATEGORY, '') <> 'CABLE'"));
    const QString name = TrimText(aName);
    if (!name.isEmpty()) {
        query->add(QStringLiteral("AND TAG_NO LIKE :NAME") + LikeEscape());
        // A name without % is searched by its beginning: P-10 becomes P-10% and finds P-101. With
        // a % typed in, nothing is added, so %10 finds only names that end in 10.
        query->setEscapedPatternParam(QStringLiteral("NAME"), EscapeLike(name, true) + (name.contains(QLatin1Char('%')) ? QString() : QStringLiteral("%")));
    }
    const QString description = TrimText(aDescription);
    if (!description.isEmpty()) {
        query->add(QStringLiteral("AND DESCRIPTION LIKE :DESC") + LikeEscape());
        query->setEscapedPatternParam(QStringLiteral("DESC"), EscapeLike(description, true) + QLatin1Char('%'));
    }
    for (int i = 0; i < 5; ++i) {
        // value() gives an empty text past the end, so a shorter list is allowed. With only the
        // second code filled, the condition is PROJECT_CODE = :CODE1.
        if (aCodes.value(i).isEmpty())
            continue;
        const QString param = QStringLiteral("CODE%1").arg(i);
        // A column name cannot be a bound parameter, so it comes from the fixed list above, while
        // the code itself is bound.
        query->add(QStringLiteral("AND %1 = :%2").arg(QLatin1String(columns[i]), param));
        query->setStringParam(param, aCodes.at(i));
    }
    // The key settles the order of tags with the same number, so repeated searches list them
    // alike.
    query->add(QStringLiteral("ORDER BY TAG_NO, TAG_SEQ_NO"));
    return query;
}
