#include "KeyedItem.h"

#include "StringUtils.h"

#include <algorithm>

void SortKeyedItems(TKeyedItems &aItems)
{
    std::stable_sort(aItems.begin(), aItems.end(),
                     [](const TKeyedItem &aA, const TKeyedItem &aB) { return CompareNatural(aB.Text, aA.Text) == 1; });
}
