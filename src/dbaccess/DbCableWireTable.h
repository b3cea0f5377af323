#pragma once
// The wires (cores) of cables in CABLE_WIRE, whose TAG_SEQ_NO holds the cable key. Failures are
// logged with the operation's text and answered with its failure value.
#include "DbTable.h"
#include "DbTypesUnit.h"
#include "ObjList.h"

#include <memory>

class TDbCableWireTable : public TDbTable
{
public:
    using TDbTable::TDbTable;

    std::unique_ptr<TDbCableWire> GetDbData(const TQvxSQLQuery &AQuery) const;
    std::unique_ptr<TDbCableWire> GetBySeqNo(int ACabWireSeqNo) const;
    // The first wire of the cable with this group and number.
    std::unique_ptr<TDbCableWire> Get(int ACableSeqNo, const QString &AWireGroup, const QString &AWireNo) const;
    bool Exists(int ACableSeqNo, const QString &AWireGroup, const QString &AWireNo) const;
    // Empty texts are written as NULL (an empty group or number is refused by the table). 0 or −2.
    int Add(int ACableSeqNo, const QString &AWireGroup, const QString &AWireNo, const QString &AWireColor) const;
    int Update(int ACabWireSeqNo, const QString &AWireColor) const;
    // Always false: a wire is never reported as in use.
    bool Used(int ACabWireSeqNo) const;
    bool Delete(int ACabWireSeqNo) const;
    bool DeleteByTag(int ACabSeqNo) const;
    // Deletes the cable's wires that no connection uses.
    bool DeleteAllUnused(int ACableSeqNo) const;
    // The cable's wires by group, then number, both as texts.
    TObjList<TDbCableWire> LoadTable(int ACableSeqNo) const;

private:
    bool DeleteWhere(const QString &aPrefix, const QString &aWhere, int aKey) const;
};
