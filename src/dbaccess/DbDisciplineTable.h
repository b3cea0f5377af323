#pragma once
// Gateway of the code table DISCIPLINE: the disciplines of tags and cables.
#include "DbCodeTable.h"
#include "DbTypesUnit.h"

class TDbDisciplineTable : public TDbCodeTable<TDbDiscipline, &TDbDiscipline::DISCIPLINE_CODE>
{
public:
    explicit TDbDisciplineTable(TDbObj &aDb);

    int Add(const QString &ACode, const QString &ADesc) const { return AddRow(ACode, ADesc); }
    int Update(const QString &ACode, const QString &ADesc) const { return UpdateRow(ACode, ADesc); }
    using TDbCodeTable::LoadCodeTable;
};
