#pragma once
// Gateway of the code table TAG_CATEGORY: the categories of tags.
#include "DbCodeTable.h"
#include "DbTypesUnit.h"

class TDbTagCategoryTable : public TDbCodeTable<TDbTagCategory, &TDbTagCategory::TAG_CATEGORY>
{
public:
    explicit TDbTagCategoryTable(TDbObj &aDb);

    int Add(const QString &ACode, const QString &ADesc) const { return AddRow(ACode, ADesc); }
    int Update(const QString &ACode, const QString &ADesc) const { return UpdateRow(ACode, ADesc); }
    // Codes alone.
    QStringList LoadTableToCb() const { return TDbCodeTable::LoadTableToCb(false); }
};
