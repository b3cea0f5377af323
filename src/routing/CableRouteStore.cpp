/*
 * Carries out the three routing actions on a single cable: storing, removing and optimising its
 * route. Each one opens a transaction, takes the cable's row with LockCable, changes the route
 * rows if it has to, and leaves the rest to Finish. An exception at any step leaves the
 * transaction, so the steps before it do not remain.
 */
#include "CableRouteStore.h"

#include "Cable.h"
#include "Cable_Route.h"
#include "CableStatus.h"
#include "DbCableTable.h"
#include "DbModify.h"
#include "DbObj.h"
#include "DbQvxCableRouteTable.h"
#include "DbTransaction.h"
#include "ObjectError.h"
#include "QvxSQLQuery.h"
#include "RouteOptimizer.h"

TStoredRouting TCableRouteStore::StoreRoute(TDbObj &aDb, int aCableSeqNo, const QList<int> &aSegments, bool aOptimise,
                                            const TCableDataLookup &aCableData)
{
    return TDbTransaction::run(aDb.SDACCon(), [&] {
        LockCable(aDb, aCableSeqNo);
        // Tested only after the lock: a session that had to wait there now sees the route stored
        // by the other one and refuses.
        if (aDb.Table<TDbCableTable>().UsedRouted(aCableSeqNo))
            throw TObjectError(QStringLiteral("Cable already routed"));
        TCable_Route::SaveNewRoute(aDb.SDACCon(), aCableSeqNo, aSegments);
        return Finish(aDb, aCableSeqNo, aOptimise, TSign::Set, aCableData);
    });
}

TStoredRouting TCableRouteStore::RemoveRoute(TDbObj &aDb, int aCableSeqNo)
{
    return TDbTransaction::run(aDb.SDACCon(), [&] {
        LockCable(aDb, aCableSeqNo);
        if (!aDb.QvxCableRoute().Delete(aCableSeqNo, 0))
            throw TObjectError(QStringLiteral("The route of the cable could not be deleted."));
        return Finish(aDb, aCableSeqNo, false, TSign::Clear, {});
    });
}

TStoredRouting TCableRouteStore::OptimiseRoute(TDbObj &aDb, int aCableSeqNo, const TCableDataLookup &aCableData)
{
    return TDbTransaction::run(aDb.SDACCon(), [&] {
        LockCable(aDb, aCableSeqNo);
        // TSign::None leaves the signature and the main status untouched; only lanes and length
        // can change.
        return Finish(aDb, aCableSeqNo, true, TSign::None, aCableData);
    });
}

// The rest of every action once the route rows are as they should be: optimisation, the Routed
// signature, the routed length, and what was stored.
TStoredRouting TCableRouteStore::Finish(TDbObj &aDb, int aCableSeqNo, bool aOptimise, TSign aSign,
                                        const TCableDataLookup &aCableData)
{
    bool overloaded = false;
    // Optimising comes before the length is computed, because moving to another lane can change
    // it. When it is skipped, moves is 0 and overloaded stays false.
    const int moves = aOptimise ? OptimizeCableRoute(aDb.SDACCon(), aCableSeqNo, overloaded, aCableData) : 0;
    // The last argument of UpdateStatus is true to clear the signature and false to set it; any
    // result other than 0 counts as failure and ends the transaction.
    if (aSign != TSign::None && aDb.Table<TDbCableTable>().UpdateStatus(aCableSeqNo, csROU, aSign == TSign::Clear) != 0)
        throw TObjectError(QStringLiteral("The status of the cable could not be stored."));
    TCable_Utils::UpdateRoutedLength(aDb.SDACCon(), aCableSeqNo);
    TStoredRouting stored = ReadBack(aDb, aCableSeqNo);
    // These two describe the run of the optimiser and are not columns of the cable, so they are
    // added to what was read back.
    stored.Overloaded = overloaded;
    stored.Moves = moves;
    return stored;
}

// Takes the cable's row for this transaction first, so that a second session routing the same
// cable waits here and then sees the rows stored by the first.
void TCableRouteStore::LockCable(TDbObj &aDb, int aCableSeqNo)
{
    TQvxSQLQuery query(aDb.SDACCon());
    query.setSql(QStringLiteral("UPDATE CABLE SET UPDATED_BY = :pUPDATED_BY WHERE CABLE_SEQ_NO = :KEY"));
    query.setStringParam(QStringLiteral("pUPDATED_BY"), CurrentDbUserId);
    query.setIntParam(QStringLiteral("KEY"), aCableSeqNo);
    query.exec();
    // No row updated means that the cable was deleted, and the action stops before it touches any
    // route rows.
    if (query.rowsAffected() != 1)
        throw TObjectError(CableGoneText());
}

TStoredRouting TCableRouteStore::ReadBack(TDbObj &aDb, int aCableSeqNo)
{
    TQvxSQLQuery query(aDb.SDACCon());
    query.setSql(QStringLiteral("SELECT ROUTED_LEN, CABLE_STATUS, ST_ROU FROM CABLE WHERE CABLE_SEQ_NO = :KEY"));
    query.setIntParam(QStringLiteral("KEY"), aCableSeqNo);
    query.open();
    if (query.eof())
        throw TObjectError(CableGoneText());
    TStoredRouting stored;
    stored.RoutedLen = query.asFloat(QStringLiteral("ROUTED_LEN"));
    stored.CableStatus = query.asString(QStringLiteral("CABLE_STATUS"));
    stored.RoutedBy = query.asString(QStringLiteral("ST_ROU"));
    return stored;
}
