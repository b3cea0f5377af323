#pragma once
// Set-based changes of many cables at once, each one statement over the whole list inside one
// transaction, with the rights and the cables' routing asked again at the write.
#include "BatchCable.h"

#include <QList>

#include <functional>

class TCableBathUtils
{
public:
    // Sets INSTALLATION_REFERENCE_METHOD (-1 to 3) of every listed cable that is not routed; a
    // routed cable is refused, as its own page refuses it ("Cannot be changed on routed cable").
    // Raises TDbError when the write fails; nothing is changed then.
    static std::vector<TBatchCableResult> UpdateReferenceInstallationMethod(TDbObj &aDb, const std::vector<TBatchCable> &aCables,
                                                                            int aMethod);
    // The listed cables that are routed now (Routed signed or route rows stored), in list order,
    // as refusals with aReason. One statement.
    static std::vector<TBatchCableResult> RoutedAmong(TDbObj &aDb, const std::vector<TBatchCable> &aCables, const QString &aReason);
    // The listed cables whose stored row aRefusal refuses (its text; empty lets the cable pass),
    // in list order, every row read in one statement; a cable no longer stored is refused so.
    static std::vector<TBatchCableResult> RefusalsOfRows(TDbObj &aDb, const std::vector<TBatchCable> &aCables,
                                                         const std::function<QString(const TDbCableTag &aCable)> &aRefusal);
    static QList<int> KeysOf(const std::vector<TBatchCable> &aCables);
    // Results of aCables in list order: the refused as given, the others Done with aDoneText.
    static std::vector<TBatchCableResult> WithRefusals(const std::vector<TBatchCable> &aCables,
                                                       const std::vector<TBatchCableResult> &aRefusals, const QString &aDoneText);
    // "C.CABLE_SEQ_NO" routed: Routed signed or a route row stored.
    static QString RoutedCondition();
};
