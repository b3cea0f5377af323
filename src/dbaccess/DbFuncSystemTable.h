#pragma once
// Gateway of the code table FUNC_SYSTEM: the functional systems of tags and cables.
#include "DbCodeTable.h"
#include "DbTypesUnit.h"

class TDbFuncSystemTable : public TDbCodeTable<TDbFuncSystem, &TDbFuncSystem::SYSTEM_NO>
{
public:
    explicit TDbFuncSystemTable(TDbObj &aDb);

    int Add(const QString &ACode, const QString &ADesc) const { return AddRow(ACode, ADesc); }
    int Update(const QString &ACode, const QString &ADesc) const { return UpdateRow(ACode, ADesc); }
    using TDbCodeTable::LoadCodeTable;
};
