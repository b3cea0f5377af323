/*
 * Holds the batch actions that change cables other than by routing them. Unroute, Delete and
 * GenerateWires each pair a decision per cable with a write by keys and hand both to RunPerGroup,
 * while Optimise passes the run to TCableBatchOptimiser. A write reports failure by throwing,
 * which makes the group loop undo it and try cable by cable. RemoveViaNodes stands outside that
 * loop: it checks the rights itself and handles the whole list in one transaction, all or nothing.
 */
#include "CableBatchActions.h"

#include "Cable.h"
#include "CableBatchOptimiser.h"
#include "CableStatus.h"
#include "DbCable.h"
#include "DbCableTable.h"
#include "DbCableTagTable.h"
#include "DbCableTypeTable.h"
#include "DbObj.h"
#include "DbQvxCableRouteTable.h"
#include "DbTransaction.h"
#include "DbTypesRoutines.h"
#include "DbUnit.h"
#include "QvxSQLQuery.h"
#include "uBatchCableUtils.h"
#include "AccessRights.h"

#include <QHash>

#include <stdexcept>

std::vector<TBatchCableResult> TCableBatchActions::Unroute(TDbObj &aDb, const std::vector<TBatchCable> &aCables,
                                                           const TBatchContinue &aContinue)
{
    TKeyedGroupWork work(
        [](const TDbCableTag &, TBatchCableResult &aResult) {
            // Every cable still there is accepted. The text is set before the write and is
            // replaced if the write fails.
            aResult.Done = true;
            return QStringLiteral("Unrouted.");
        },
        [&](const QList<int> &aKeys) {
            const TDbCableTable &table = aDb.Table<TDbCableTable>();
            // The steps share one savepoint, so a throw at any of them also undoes the earlier
            // ones. The routed lengths come last because they have to reflect the deleted routes.
            if (table.ResetStatus(aKeys) != 0)
                throw std::runtime_error("The statuses of the cable could not be reset.");
            // The reset cleared Routed with its history line already: a second removal would add one.
            if (!aDb.QvxCableRoute().DeleteRoutes(aKeys))
                throw std::runtime_error("The route of the cable could not be deleted.");
            table.UpdateStatus(aKeys, csCR, true);
            TCable_Utils::UpdateRoutedLengths(aDb.SDACCon(), aKeys);
        });
    return RunPerGroup(aDb, aCables, QStringLiteral("Not unrouted. "), aContinue, work);
}

std::vector<TBatchCableResult> TCableBatchActions::Optimise(TDbObj &aDb, const std::vector<TBatchCable> &aCables,
                                                            const TBatchContinue &aContinue, const TCableDataLookup &aCableData)
{
    return TCableBatchOptimiser(aDb, aCableData).Run(aCables, aContinue);
}

QString TCableBatchActions::DeleteRefusal(const TDbCableTag &aCable)
{
    // An empty answer means the cable may be deleted. Any status other than CR and ROU is refused,
    // an unknown one included, and the refusal is never empty because of its fixed beginning.
    const QString status = aCable.GetMainStatus();
    if (status == QLatin1String("CR") || status == QLatin1String("ROU"))
        return {};
    const int index = CableStatusIndexOf(status);
    // The texts are taken one place after the status index, so index 3 gives entry 4. value()
    // returns an empty string outside the list, and the message then shows the bare status code.
    const QString text = CableStatusTexts().value(index + 1);
    return QStringLiteral("Cable status must be less then Released. This cable has ") + (text.isEmpty() ? status : text);
}

std::vector<TBatchCableResult> TCableBatchActions::DeleteRefusals(TDbObj &aDb, const std::vector<TBatchCable> &aCables)
{
    // Uses the same rule as Delete, so a check made beforehand and the delete itself give the same
    // reason.
    return TCableBathUtils::RefusalsOfRows(aDb, aCables, [](const TDbCableTag &aCable) { return DeleteRefusal(aCable); });
}

std::vector<TBatchCableResult> TCableBatchActions::Delete(TDbObj &aDb, const std::vector<TBatchCable> &aCables,
                                                          const TBatchContinue &aContinue)
{
    TKeyedGroupWork work(
        [](const TDbCableTag &aCable, TBatchCableResult &aResult) {
            // Another session may have released it since the check.
            const QString refusal = DeleteRefusal(aCable);
            if (!refusal.isEmpty()) {
                // Returned as a refusal and not thrown, so the text appears without "Not deleted.
                // " and the cable is not passed to the write.
                aResult.Failed = true;
                return refusal;
            }
            aResult.Done = true;
            return QStringLiteral("Deleted.");
        },
        [&](const QList<int> &aKeys) {
            QString message;
            if (!TCable_Utils::DeleteCables(aDb.SDACCon(), aKeys, message))
                throw std::runtime_error(message.toStdString());
        });
    return RunPerGroup(aDb, aCables, QStringLiteral("Not deleted. "), aContinue, work);
}

std::vector<TBatchCableResult> TCableBatchActions::GenerateWires(TDbObj &aDb, const std::vector<TBatchCable> &aCables,
                                                                 const TBatchContinue &aContinue)
{
    // Whether each cable type named exists, asked once per run.
    QHash<QString, bool> typeExists;
    TKeyedGroupWork work(
        [&](const TDbCableTag &aCable, TBatchCableResult &aResult) {
            // A missing type is remembered too: 100 cables of 3 types cost 3 lookups, whether or
            // not the types exist.
            auto known = typeExists.constFind(aCable.CABLE_TYPE);
            if (known == typeExists.cend())
                known = typeExists.insert(aCable.CABLE_TYPE, aDb.Table<TDbCableTypeTable>().Get(aCable.CABLE_TYPE) != nullptr);
            if (!*known)
                throw std::runtime_error("The cable type is missing or the wires could not be stored.");
            aResult.Done = true;
            return QStringLiteral("Wires generated.");
        },
        [&](const QList<int> &aKeys) {
            try {
                // The underlying error is replaced by the general message; the throw still makes
                // the group loop retry each cable alone.
                SyncCablesWiresWithSpec(aDb, aKeys);
            } catch (const std::exception &) {
                throw std::runtime_error("The cable type is missing or the wires could not be stored.");
            }
        });
    return RunPerGroup(aDb, aCables, QStringLiteral("Wires not generated. "), aContinue, work);
}

std::vector<TBatchCableResult> TCableBatchActions::RemoveViaNodes(TDbObj &aDb, const std::vector<TBatchCable> &aCables)
{
    // No group loop asks for the right here, and without it the whole call raises instead of
    // returning failed results.
    if (!HasTagAccess())
        throw std::runtime_error("You have no right to change cables.");
    return TDbTransaction::run(aDb.SDACCon(), [&] {
        // Checked in the same transaction as the delete. One routed cable is enough to return
        // before anything is deleted, for the unrouted cables as well.
        const std::vector<TBatchCableResult> routed =
            TCableBathUtils::RoutedAmong(aDb, aCables, QStringLiteral("Cannot remove via nodes on routed cables"));
        if (!routed.empty())
            return routed;
        TQvxSQLQuery query(aDb.SDACCon());
        query.setSql(QStringLiteral("DELETE FROM CABLE_ROUTE_VIA WHERE ROV_TAG_SEQ_NO ") + KeysMatch(query.dialect()));
        // Fills the KEYS parameter that the condition from KeysMatch refers to; all keys travel as
        // one text value.
        query.setStringParam(QStringLiteral("KEYS"), KeyArrayText(TCableBathUtils::KeysOf(aCables)));
        query.exec();
        return TCableBathUtils::WithRefusals(aCables, {}, QStringLiteral("Via nodes removed."));
    });
}
