/*
 * Sets the reference installation method of many cables and reports one result per listed cable.
 * The update first collects the routed cables as refusals, then writes the rest in one statement
 * and merges both into the list order. RoutedCondition serves the query and the write alike, so
 * both mean the same by "routed". The functions that collect refusals return them in list order,
 * which WithRefusals needs.
 */
#include "uBatchCableUtils.h"

#include "AccessRights.h"
#include "DbModify.h"
#include "DbCableTagTable.h"
#include "DbObj.h"
#include "DbTransaction.h"
#include "DbUnit.h"
#include "QvxSQLQuery.h"

#include <QHash>
#include <QSet>

#include <stdexcept>

// The query that takes this text must give CABLE the alias C. The outer parentheses hold the OR
// together: without them "keys AND a OR b" would also match cables outside the list.
QString TCableBathUtils::RoutedCondition()
{
    return QStringLiteral("((C.ST_ROU IS NOT NULL AND C.ST_ROU <> '') "
                          "OR EXISTS (SELECT 1 FROM CABLE_ROUTE R WHERE R.TAG_SEQ_NO = C.CABLE_SEQ_NO))");
}

// Keeps order and duplicates.
QList<int> TCableBathUtils::KeysOf(const std::vector<TBatchCable> &aCables)
{
    QList<int> keys;
    keys.reserve(qsizetype(aCables.size()));
    for (const TBatchCable &cable : aCables)
        keys << cable.SeqNo;
    return keys;
}

std::vector<TBatchCableResult> TCableBathUtils::RoutedAmong(TDbObj &aDb, const std::vector<TBatchCable> &aCables, const QString &aReason)
{
    TQvxSQLQuery query(aDb.SDACCon());
    query.setSql(QStringLiteral("SELECT C.CABLE_SEQ_NO FROM CABLE C WHERE %1 AND %2")
                     .arg(KeysCondition(QStringLiteral("C.CABLE_SEQ_NO"), query.dialect()), RoutedCondition()));
    query.setStringParam(QStringLiteral("KEYS"), KeyArrayText(KeysOf(aCables)));
    query.open();
    QSet<int> routed;
    for (; !query.eof(); query.next())
        routed.insert(query.asInteger(0));
    std::vector<TBatchCableResult> refusals;
    // Walks the caller's list and not the query result, since the SELECT has no ORDER BY and
    // WithRefusals needs list order.
    for (const TBatchCable &cable : aCables)
        if (routed.contains(cable.SeqNo))
            refusals.push_back({cable.SeqNo, cable.Name, aReason, false, true});
    return refusals;
}

std::vector<TBatchCableResult> TCableBathUtils::RefusalsOfRows(TDbObj &aDb, const std::vector<TBatchCable> &aCables,
                                                               const std::function<QString(const TDbCableTag &aCable)> &aRefusal)
{
    const TObjList<TDbCableTag> rows = aDb.Table<TDbCableTagTable>().GetBySeqNos(KeysOf(aCables));
    // Holds plain pointers into rows, which must stay alive and unchanged while the map is used.
    QHash<int, const TDbCableTag *> rowOf;
    for (const auto &row : rows)
        rowOf.insert(row->CABLE_SEQ_NO, row.get());
    std::vector<TBatchCableResult> refusals;
    for (const TBatchCable &cable : aCables) {
        const TDbCableTag *stored = rowOf.value(cable.SeqNo);
        // aRefusal is called only with a stored row; a key that was not found gives a null pointer
        // and the fixed text.
        const QString refusal = stored ? aRefusal(*stored) : QStringLiteral("The cable no longer exists.");
        if (!refusal.isEmpty())
            refusals.push_back({cable.SeqNo, cable.Name, refusal, false, true});
    }
    return refusals;
}

// Expects aRefusals in the order of aCables, because a refused cable takes the next refusal
// without comparing keys. For cables 5, 7, 9 and refusals for 7 and 9, cable 5 gets aDoneText, 7
// the first refusal and 9 the second.
std::vector<TBatchCableResult> TCableBathUtils::WithRefusals(const std::vector<TBatchCable> &aCables,
                                                             const std::vector<TBatchCableResult> &aRefusals, const QString &aDoneText)
{
    QSet<int> refused;
    for (const TBatchCableResult &refusal : aRefusals)
        refused.insert(refusal.SeqNo);
    std::vector<TBatchCableResult> results;
    auto next = aRefusals.begin();
    for (const TBatchCable &cable : aCables) {
        if (refused.contains(cable.SeqNo) && next != aRefusals.end())
            results.push_back(*next++);
        else
            results.push_back({cable.SeqNo, cable.Name, aDoneText, true, false});
    }
    return results;
}

std::vector<TBatchCableResult> TCableBathUtils::UpdateReferenceInstallationMethod(TDbObj &aDb, const std::vector<TBatchCable> &aCables,
                                                                                  int aMethod)
{
    // Range and rights are checked before the transaction starts, so a bad call touches no data.
    if (aMethod < -1 || aMethod > 3)
        throw std::invalid_argument("no such reference installation method");
    if (!HasTagAccess())
        throw std::runtime_error("You have no right to change cables.");
    return TDbTransaction::run(aDb.SDACCon(), [&] {
        // Collected in the same transaction as the write, to tell the caller which cables the
        // UPDATE leaves out.
        std::vector<TBatchCableResult> refusals = RoutedAmong(aDb, aCables, QStringLiteral("Cannot be changed on routed cable"));
        TQvxSQLQuery query(aDb.SDACCon());
        // The UPDATE tests the routing itself and does not depend on the refusals above. The
        // subquery reads the same cable again under the alias C, which RoutedCondition requires.
        query.setSql(QStringLiteral("UPDATE CABLE SET INSTALLATION_REFERENCE_METHOD = :installation_reference_method, "
                                    "UPDATED_DATE = %1, UPDATED_BY = :USER WHERE CABLE_SEQ_NO %2 AND NOT EXISTS "
                                    "(SELECT 1 FROM CABLE C WHERE C.CABLE_SEQ_NO = CABLE.CABLE_SEQ_NO AND %3)")
                         .arg(query.dialect().now(), KeysMatch(query.dialect()), RoutedCondition()));
        query.setIntParam(QStringLiteral("installation_reference_method"), aMethod);
        query.setStringParam(QStringLiteral("USER"), CurrentDbUserId);
        query.setStringParam(QStringLiteral("KEYS"), KeyArrayText(KeysOf(aCables)));
        query.exec();
        return WithRefusals(aCables, refusals, QStringLiteral("Changed."));
    });
}
