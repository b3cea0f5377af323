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
    const QSqlDatabase con = aDb.SDACCon();
    return TDbTransaction::run(con, [&] {
        LockCable(aDb, aCableSeqNo);
        if (aDb.Table<TDbCableTable>().UsedRouted(aCableSeqNo))
            throw TObjectError(QStringLiteral("Cable already routed"));
        TCable_Route::SaveNewRoute(con, aCableSeqNo, aSegments);
        bool overloaded = false;
        const int moves = aOptimise ? OptimizeCableRoute(con, aCableSeqNo, overloaded, aCableData) : 0;
        SignRouted(aDb, aCableSeqNo, false);
        TCable_Utils::UpdateRoutedLength(con, aCableSeqNo);
        TStoredRouting stored = ReadBack(aDb, aCableSeqNo);
        stored.Overloaded = overloaded;
        stored.Moves = moves;
        return stored;
    });
}

TStoredRouting TCableRouteStore::RemoveRoute(TDbObj &aDb, int aCableSeqNo)
{
    return TDbTransaction::run(aDb.SDACCon(), [&] {
        LockCable(aDb, aCableSeqNo);
        if (!aDb.QvxCableRoute().Delete(aCableSeqNo, 0))
            throw TObjectError(QStringLiteral("The route of the cable could not be deleted."));
        SignRouted(aDb, aCableSeqNo, true);
        TCable_Utils::UpdateRoutedLength(aDb.SDACCon(), aCableSeqNo);
        return ReadBack(aDb, aCableSeqNo);
    });
}

TStoredRouting TCableRouteStore::OptimiseRoute(TDbObj &aDb, int aCableSeqNo, const TCableDataLookup &aCableData)
{
    const QSqlDatabase con = aDb.SDACCon();
    return TDbTransaction::run(con, [&] {
        LockCable(aDb, aCableSeqNo);
        bool overloaded = false;
        const int moves = OptimizeCableRoute(con, aCableSeqNo, overloaded, aCableData);
        TCable_Utils::UpdateRoutedLength(con, aCableSeqNo);
        TStoredRouting stored = ReadBack(aDb, aCableSeqNo);
        stored.Overloaded = overloaded;
        stored.Moves = moves;
        return stored;
    });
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
    if (query.rowsAffected() != 1)
        throw TObjectError(QStringLiteral("Error, Tag not found ") + QString::number(aCableSeqNo));
}

void TCableRouteStore::SignRouted(TDbObj &aDb, int aCableSeqNo, bool aRemove)
{
    if (aDb.Table<TDbCableTable>().UpdateStatus(aCableSeqNo, csROU, aRemove) != 0)
        throw TObjectError(QStringLiteral("The status of the cable could not be stored."));
}

TStoredRouting TCableRouteStore::ReadBack(TDbObj &aDb, int aCableSeqNo)
{
    TQvxSQLQuery query(aDb.SDACCon());
    query.setSql(QStringLiteral("SELECT ROUTED_LEN, CABLE_STATUS, ST_ROU FROM CABLE WHERE CABLE_SEQ_NO = :KEY"));
    query.setIntParam(QStringLiteral("KEY"), aCableSeqNo);
    query.open();
    if (query.eof())
        throw TObjectError(QStringLiteral("Error, Tag not found ") + QString::number(aCableSeqNo));
    TStoredRouting stored;
    stored.RoutedLen = query.asFloat(QStringLiteral("ROUTED_LEN"));
    stored.CableStatus = query.asString(QStringLiteral("CABLE_STATUS"));
    stored.RoutedBy = query.asString(QStringLiteral("ST_ROU"));
    return stored;
}
