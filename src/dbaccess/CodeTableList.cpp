#include "CodeTableList.h"

QStringList TCodeTableList::ComboItems(bool aAddDesc) const
{
    QStringList items;
    for (int i = 0; i < CodeList.size(); ++i)
        items << (aAddDesc ? CodeList.at(i) + QStringLiteral(" \t ") + DescList.value(i) : CodeList.at(i));
    return items;
}
