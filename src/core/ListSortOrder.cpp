/*
 * Multiplies the natural comparison by the direction, so -1 reverses the order.
 */
#include "ListSortOrder.h"

#include "StringUtils.h"

int CompareListItems(const QString &aA, const QString &aB, int aDirection)
{
    return CompareNatural(aA, aB) * aDirection;
}
