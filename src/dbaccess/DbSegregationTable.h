#pragma once
// Gateway of the code table SEGREGATION: the classes of cables that run apart, with their sort
// order and cable code. The table keys its rows by number, not by code: Add refuses a code that
// exists in any letter case.
#include "DbCodeTable.h"
#include "DbTypesUnit.h"

class TDbSegregationTable : public TDbCodeTable<TDbSegregation, &TDbSegregation::SEGREGATION_CODE>
{
public:
    explicit TDbSegregationTable(TDbObj &aDb);

    // Raises "No Segregation found for code ..." when no row has the code.
    std::unique_ptr<TDbSegregation> Get(const QString &ACode) const;
    bool Exists(const QString &ACode) const;
    int Add(const QString &ACode, const QString &ADesc, int aCCO_SEQ_NO, int aSort_Order) const;
    int Update(const QString &ACode, const QString &ADesc, int aCCO_SEQ_NO, int aSort_Order) const;
    using TDbCodeTable::LoadCodeTable;

protected:
    void ReadFurtherColumns(const TQvxSQLQuery &AQuery, TDbSegregation &ARecord) const override;
};
