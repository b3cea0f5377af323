#pragma once
// Gateway of CABLE_SPEC_WIRE: the wires a cable specification lists (group, number, colour).
// Group and number are short texts, ordered and compared as texts.
#include "DbTable.h"
#include "DbTypesUnit.h"
#include "ObjList.h"

class TDbCableSpecWireTable : public TDbTable
{
public:
    using TDbTable::TDbTable;

    std::unique_ptr<TDbCableSpecWire> GetDbData(const TQvxSQLQuery &AQuery) const;
    std::unique_ptr<TDbCableSpecWire> GetBySeqNo(int ACabSpecWireSeqNo) const;
    std::unique_ptr<TDbCableSpecWire> Get(const QString &ACableSpecCode, const QString &AWireGroup,
                                          const QString &AWireNo) const;
    bool Exists(const QString &ACableSpecCode, const QString &AWireGroup, const QString &AWireNo) const;
    // True also when the test fails.
    bool HasSpecWires(const QString &ACableSpecCode) const;
    // An empty group, number or colour is written as NULL (the table refuses the first two).
    int Add(const QString &ACableSpecCode, const QString &AWireGroup, const QString &AWireNo,
            const QString &AWireColor) const;
    // Changes the colour only.
    int Update(int ACabSpecWireSeqNo, const QString &AWireColor) const;
    // Specification wires are never in use: the database is not asked.
    bool Used(int /*ACabSpecWireSeqNo*/) const { return false; }
    bool Delete(int ACabSpecWireSeqNo) const;
    bool DeleteAll(const QString &ACableSpecCode) const;
    // The wires of one specification by group, then number; with an empty code all wires.
    TObjList<TDbCableSpecWire> LoadTable(const QString &ACableSpecCode) const;

private:
    std::unique_ptr<TDbCableSpecWire> First(TQvxSQLQuery &aQuery) const;
    bool RunDelete(const QString &aPrefix, const QString &aSql, const QVariant &aKey) const;
};
