#pragma once
// Gateway of CABLE_SPEC, read only: the cable specifications and their cross sections.
#include "DbTable.h"
#include "DbTypesUnit.h"
#include "ObjList.h"

class TDbCableSpecTable : public TDbTable
{
public:
    using TDbTable::TDbTable;

    std::unique_ptr<TDbCableSpec> GetDbData(const TQvxSQLQuery &AQuery) const;
    // Every specification in code order; after a failure those read before it.
    TObjList<TDbCableSpec> LoadTable() const;
    // The distinct cross sections as "0.###" texts, in order of first appearance by code.
    QStringList LoadCrossSections() const;
};
