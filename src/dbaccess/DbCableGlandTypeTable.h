#pragma once
// Gateway of the code table CABLE_GLAND_TYPE: the types of the glands.
#include "DbCodeTable.h"
#include "DbTypesUnit.h"

class TDbCableGlandTypeTable : public TDbCodeTable<TDbCableGlandType, &TDbCableGlandType::GLAND_TYPE>
{
public:
    explicit TDbCableGlandTypeTable(TDbObj &aDb);

    int Add(const QString &ACode, const QString &ADesc) const { return AddRow(ACode, ADesc); }
    int Update(const QString &ACode, const QString &ADesc) const { return UpdateRow(ACode, ADesc); }
    using TDbCodeTable::LoadCodeTable;
    // Codes alone.
    QStringList LoadTableToCb() const { return TDbCodeTable::LoadTableToCb(false); }
};
