#pragma once
// Gateway of the code table PROJECT: the project codes of tags and cables.
#include "DbCodeTable.h"
#include "DbTypesUnit.h"

class TDbProjectTable : public TDbCodeTable<TDbProject, &TDbProject::PROJECT_CODE>
{
public:
    explicit TDbProjectTable(TDbObj &aDb);

    int Add(const QString &ACode, const QString &ADesc) const { return AddRow(ACode, ADesc); }
    int Update(const QString &ACode, const QString &ADesc) const { return UpdateRow(ACode, ADesc); }
    using TDbCodeTable::LoadCodeTable;
};
