#pragma once
// The changes of one property of many cables at once: cable type, status, system number, one
// numeric parameter, end nodes. A group of cables at a time: the status change reads their
// state afresh with the group, the others, which every existing cable takes, only which of them
// still exist; the group's cables written by one statement per column set; a status change the
// order rules forbid and a node change on a routed cable are refused for that cable with the
// reason, and a cable whose write fails is undone alone (see BatchCable.h).
#include "BatchCable.h"

// The numeric parameters a batch can set, in the order of the choice list.
struct TNumericParameter
{
    const char *Item;     // the list's text
    const char *Unit;     // shown beside the value
    double Min;
    double Max;
};

class TCableBatchChanges
{
public:
    static const std::vector<TNumericParameter> &NumericParameters();
    // Reads aText as the value of parameter aIndex ("," or "." as decimal sign): empty when it
    // fits, else the message to show ("Choose a parameter", "Enter valid number",
    // "Error in value:  " + the item).
    static QString ReadNumericValue(int aIndex, const QString &aText, double &aValue);

    static std::vector<TBatchCableResult> ChangeNumeric(TDbObj &aDb, const std::vector<TBatchCable> &aCables, int aIndex,
                                                        double aValue, const TBatchContinue &aContinue = {});
    // The type must exist when the first group is written.
    static std::vector<TBatchCableResult> ChangeType(TDbObj &aDb, const std::vector<TBatchCable> &aCables, const QString &aType,
                                                     const TBatchContinue &aContinue = {});
    // An empty number clears SYSTEM_NO.
    static std::vector<TBatchCableResult> ChangeSystem(TDbObj &aDb, const std::vector<TBatchCable> &aCables, const QString &aSystemNo,
                                                       const TBatchContinue &aContinue = {});
    // The cables whose status the order rules refuse to change, with the reason.
    static std::vector<TBatchCableResult> StatusRefusals(TDbObj &aDb, const std::vector<TBatchCable> &aCables, int aStatusIndex,
                                                         bool aRemove);
    static std::vector<TBatchCableResult> ChangeStatus(TDbObj &aDb, const std::vector<TBatchCable> &aCables, int aStatusIndex,
                                                       bool aRemove, const TBatchContinue &aContinue = {});
    // -1 keeps an end, 0 clears it, a key sets it; routed cables are refused.
    static std::vector<TBatchCableResult> ChangeNodes(TDbObj &aDb, const std::vector<TBatchCable> &aCables, int aFromNode, int aToNode,
                                                      const TBatchContinue &aContinue = {});
};
