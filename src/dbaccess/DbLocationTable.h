#pragma once
// Gateway of the code table LOCATION: the locations of tags, nodes and cables, with a position text.
#include "DbCodeTable.h"
#include "DbTypesUnit.h"

class TDbLocationTable : public TDbCodeTable<TDbLocation, &TDbLocation::LOCATION_CODE>
{
public:
    explicit TDbLocationTable(TDbObj &aDb);

    int Add(const QString &ACode, const QString &ADesc, const QString &APos) const;
    int Update(const QString &ACode, const QString &ADesc, const QString &APos) const;
    using TDbCodeTable::LoadCodeTable;

protected:
    void ReadFurtherColumns(const TQvxSQLQuery &AQuery, TDbLocation &ARecord) const override;
};
