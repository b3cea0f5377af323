#pragma once
// The batch actions on the ticked cables besides routing: unroute with the statuses reset,
// lane optimisation, and delete of the cables that are not yet released. Unroute, delete, the
// wires and lane optimisation go a group of cables at a time, written set-based, a failing cable
// undone alone; the outcome of each is in the results (see BatchCable.h). Via nodes go for the
// whole list at once.
#include "BatchCable.h"
#include "RoutingUnit.h"

class TCableBatchActions
{
public:
    // Clears every status from APP down to ROU, deletes the route and stores routed length 0:
    // the cable is CR again.
    static std::vector<TBatchCableResult> Unroute(TDbObj &aDb, const std::vector<TBatchCable> &aCables,
                                                  const TBatchContinue &aContinue = {});
    // Moves each routed cable into the highest lanes with room; Done when some position moved.
    static std::vector<TBatchCableResult> Optimise(TDbObj &aDb, const std::vector<TBatchCable> &aCables,
                                                   const TBatchContinue &aContinue = {}, const TCableDataLookup &aCableData = {});
    // The cables that may not be deleted (main status beyond ROU) with the reason, in list order.
    static std::vector<TBatchCableResult> DeleteRefusals(TDbObj &aDb, const std::vector<TBatchCable> &aCables);
    // Deletes each cable with all its rows, asking its status again at the delete.
    static std::vector<TBatchCableResult> Delete(TDbObj &aDb, const std::vector<TBatchCable> &aCables,
                                                 const TBatchContinue &aContinue = {});
    // Brings each cable's wires in line with its cable type's specification.
    static std::vector<TBatchCableResult> GenerateWires(TDbObj &aDb, const std::vector<TBatchCable> &aCables,
                                                        const TBatchContinue &aContinue = {});
    // Deletes the via nodes of every listed cable in one statement and one transaction; when any
    // of them is routed now nothing is deleted and the routed ones come back as refusals.
    // Raises TDbError when the delete fails.
    static std::vector<TBatchCableResult> RemoveViaNodes(TDbObj &aDb, const std::vector<TBatchCable> &aCables);
    // "Cable status must be less then Released. This cable has ..." for a status beyond ROU; empty else.
    static QString DeleteRefusal(const TDbCableTag &aCable);
};
