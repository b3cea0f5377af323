#pragma once
// Puts the cables of one cable type on drums: each on the first open drum of its type that still
// has room for it (routed plus both tara lengths, less the type's margin), else on a new drum of
// the type's longest drum length named "CABLEDRUM-<type>-<nnn>". The whole run is one
// transaction, the cables' lengths and drums read afresh in it.
#include "BatchCable.h"

#include <QSet>

class TDbCableTag;

struct TDrumBatch
{
    QString CableType;
    std::vector<TBatchCable> Cables;   // without a drum, in list order
};

struct TDrumBatchOutcome
{
    int NewDrums = 0;
    int Added = 0;
    int NotAdded = 0;
};

class TCableBatchDrums
{
public:
    // The type is that of the last listed cable; a cable of another type gives the message "All
    // cables must have same cable type". Cables that have a drum are left out.
    static QString Collect(const std::vector<TDbCableTag *> &aCables, TDrumBatch &aBatch);
    // Raises when the rights are gone or a write fails; nothing is changed then.
    static TDrumBatchOutcome Distribute(TDbObj &aDb, const TDrumBatch &aBatch);
    // The next free name from aCounter on: "CABLEDRUM-" + type + "-" + at least three digits.
    // aTaken holds the names in upper case; the counter moves on after every candidate.
    static QString NextDrumName(const QString &aCableType, int &aCounter, const QSet<QString> &aTaken);
    // The closing message of a run.
    static QString OutcomeText(const TDrumBatchOutcome &aOutcome);
};
