#pragma once
// Gateway of the code table CABLE_WIRE_COLOR: the wire colours of specification wires and cable wires.
#include "DbCodeTable.h"
#include "DbTypesUnit.h"

class TDbCableWireColorTable : public TDbCodeTable<TDbCableWireColor, &TDbCableWireColor::WIRE_COLOR>
{
public:
    explicit TDbCableWireColorTable(TDbObj &aDb);

    int Add(const QString &ACode, const QString &ADesc) const { return AddRow(ACode, ADesc); }
    int Update(const QString &ACode, const QString &ADesc) const { return UpdateRow(ACode, ADesc); }
    // One line per colour in code order: "code, description".
    QStringList LoadCodesToStrList() const;
    // Clears both lists, then adds code and description of every colour at equal indexes;
    // true, also after a failure (which is logged).
    bool LoadCodeAndDescToStrLists(QStringList &ACodeList, QStringList &ADescList) const;
    // Codes alone.
    QStringList LoadTableToCb() const { return TDbCodeTable::LoadTableToCb(false); }
};
