#pragma once
// Gateway of the code table CONTRACTOR: the contractors of tags and cables.
#include "DbCodeTable.h"
#include "DbTypesUnit.h"

class TDbContractorTable : public TDbCodeTable<TDbContractor, &TDbContractor::CONTRACTOR_CODE>
{
public:
    explicit TDbContractorTable(TDbObj &aDb);

    int Add(const QString &ACode, const QString &ADesc) const { return AddRow(ACode, ADesc); }
    int Update(const QString &ACode, const QString &ADesc) const { return UpdateRow(ACode, ADesc); }
    using TDbCodeTable::LoadCodeTable;
};
