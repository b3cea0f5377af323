#include "CableBatchActions.h"

#include "Cable.h"
#include "CableBatchOptimiser.h"
#include "CableStatus.h"
#include "DbCable.h"
#include "DbCableTable.h"
#include "DbCableTagTable.h"
#include "DbObj.h"
#include "DbQvxCableRouteTable.h"
#include "DbTransaction.h"
#include "DbTypesRoutines.h"
#include "DbUnit.h"
#include "QvxSQLQuery.h"
#include "uBatchCableUtils.h"
#include "AccessRights.h"

#include <stdexcept>

std::vector<TBatchCableResult> TCableBatchActions::Unroute(TDbObj &aDb, const std::vector<TBatchCable> &aCables,
                                                           const TBatchContinue &aContinue)
{
    return RunPerCable(aDb, aCables, QStringLiteral("Not unrouted. "), aContinue, [&](const TDbCableTag &aCable, TBatchCableResult &aResult) {
        if (aDb.Table<TDbCableTable>().ResetStatus(aCable.CABLE_SEQ_NO) != 0)
            throw std::runtime_error("The statuses of the cable could not be reset.");
        // The reset cleared Routed with its history line already: a second removal would add one.
        if (!aDb.QvxCableRoute().Delete(aCable.CABLE_SEQ_NO, 0))
            throw std::runtime_error("The route of the cable could not be deleted.");
        aDb.Table<TDbCableTable>().UpdateStatus(aCable.CABLE_SEQ_NO, csCR, true);
        TCable_Utils::UpdateRoutedLength(aDb.SDACCon(), aCable.CABLE_SEQ_NO);
        aResult.Done = true;
        return QStringLiteral("Unrouted.");
    });
}

std::vector<TBatchCableResult> TCableBatchActions::Optimise(TDbObj &aDb, const std::vector<TBatchCable> &aCables,
                                                            const TBatchContinue &aContinue, const TCableDataLookup &aCableData)
{
    return TCableBatchOptimiser(aDb, aCableData).Run(aCables, aContinue);
}

QString TCableBatchActions::DeleteRefusal(const TDbCableTag &aCable)
{
    const QString status = aCable.GetMainStatus();
    if (status == QLatin1String("CR") || status == QLatin1String("ROU"))
        return {};
    const int index = CableStatusIndexOf(status);
    const QString text = CableStatusTexts().value(index + 1);
    return QStringLiteral("Cable status must be less then Released. This cable has ") + (text.isEmpty() ? status : text);
}

std::vector<TBatchCableResult> TCableBatchActions::DeleteRefusals(TDbObj &aDb, const std::vector<TBatchCable> &aCables)
{
    std::vector<TBatchCableResult> refusals;
    for (const TBatchCable &cable : aCables) {
        const auto stored = aDb.Table<TDbCableTagTable>().GetBySeqNo(cable.SeqNo);
        const QString refusal = stored ? DeleteRefusal(*stored) : QStringLiteral("The cable no longer exists.");
        if (!refusal.isEmpty())
            refusals.push_back({cable.SeqNo, cable.Name, refusal, false, true});
    }
    return refusals;
}

std::vector<TBatchCableResult> TCableBatchActions::Delete(TDbObj &aDb, const std::vector<TBatchCable> &aCables,
                                                          const TBatchContinue &aContinue)
{
    return RunPerCable(aDb, aCables, QStringLiteral("Not deleted. "), aContinue, [&](const TDbCableTag &aCable, TBatchCableResult &aResult) {
        // Another session may have released it since the check.
        const QString refusal = DeleteRefusal(aCable);
        if (!refusal.isEmpty()) {
            aResult.Failed = true;
            return refusal;
        }
        QString message;
        if (!TCable_Utils::DeleteCable(aDb.SDACCon(), aCable.CABLE_SEQ_NO, message))
            throw std::runtime_error(message.toStdString());
        aResult.Done = true;
        return QStringLiteral("Deleted.");
    });
}

std::vector<TBatchCableResult> TCableBatchActions::GenerateWires(TDbObj &aDb, const std::vector<TBatchCable> &aCables,
                                                                 const TBatchContinue &aContinue)
{
    return RunPerCable(aDb, aCables, QStringLiteral("Wires not generated. "), aContinue, [&](const TDbCableTag &aCable, TBatchCableResult &aResult) {
        if (!SyncCableWiresWithSpec(aDb, aCable.CABLE_SEQ_NO))
            throw std::runtime_error("The cable type is missing or the wires could not be stored.");
        aResult.Done = true;
        return QStringLiteral("Wires generated.");
    });
}

std::vector<TBatchCableResult> TCableBatchActions::RemoveViaNodes(TDbObj &aDb, const std::vector<TBatchCable> &aCables)
{
    if (!HasTagAccess())
        throw std::runtime_error("You have no right to change cables.");
    return TDbTransaction::run(aDb.SDACCon(), [&] {
        const std::vector<TBatchCableResult> routed =
            TCableBathUtils::RoutedAmong(aDb, aCables, QStringLiteral("Cannot remove via nodes on routed cables"));
        if (!routed.empty())
            return routed;
        TQvxSQLQuery query(aDb.SDACCon());
        query.setSql(QStringLiteral("DELETE FROM CABLE_ROUTE_VIA WHERE ROV_TAG_SEQ_NO IN ") + KeysInSelect(query.dialect()));
        query.setStringParam(QStringLiteral("KEYS"), KeyArrayText(TCableBathUtils::KeysOf(aCables)));
        query.exec();
        return TCableBathUtils::WithRefusals(aCables, {}, QStringLiteral("Via nodes removed."));
    });
}
