#pragma once
// The connections of wires in CONN: the terminal point and connection point at the wire's from
// end and at its to end (either may lie on another piece of equipment), and a direction letter.
// Failures are logged with the operation's text and answered with its failure value.
#include "DbTable.h"
#include "DbTypesUnit.h"
#include "ObjList.h"

#include <memory>

class TDbConnTable : public TDbTable
{
public:
    using TDbTable::TDbTable;

    // Always a record; callers call it on a row only.
    std::unique_ptr<TDBConn> GetDbData(const TQvxSQLQuery &AQuery) const;
    std::unique_ptr<TDBConn> GetByWireSeqNo(int ACabWireSeqNo) const;
    bool Exists(int ACableWireSeqNo) const;
    // Keys of 0 or less and an empty direction are written as NULL. 0 or −2.
    int Add(int aFromTermSeqNo, int aToTermSeqNo, int aCableWireSeqNo, const QString &aFromConnPoint,
            const QString &aToConnPoint, const QString &aDirection) const;
    // Rewrites every row holding the old values (a NULL key matches an old key of 0 or less, a
    // NULL direction an empty one). No matching row is no failure.
    int Update(int aNewFromTermSeqNo, int aNewToTermSeqNo, int aNewCablewireSeqno, const QString &aFromConnPoint,
               const QString &aToConnPoint, const QString &aNewDirection, int aOldFromTermSeqNo,
               int aOldToTermSeqNo, int aOldCablewireSeqno, const QString &aOldDirection) const;
    // A key of 0 or less deletes nothing.
    bool Delete(int ACabWireSeqNo) const;
    bool DeleteByTag(int ACabSeqNo) const;
    TObjList<TDBConn> LoadTableByToTermSeqNo(int ATermSeqNo) const;
    TObjList<TDBConn> LoadTableByFromTermSeqNo(int ATermSeqNo) const;

private:
    TObjList<TDBConn> LoadByTerm(const QString &aColumn, int ATermSeqNo) const;
};
