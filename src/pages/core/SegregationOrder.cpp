/*
 * Compares the sort orders first and falls back to the codes when both are equal or both missing,
 * as without a callback.
 */
#include "SegregationOrder.h"

#include "StringUtils.h"

int CompareSegregationCodes(const QString &aA, const QString &aB, const TSegregationSortOrder &aSortOrder)
{
    const std::optional<int> a = aSortOrder ? aSortOrder(aA) : std::nullopt;
    const std::optional<int> b = aSortOrder ? aSortOrder(aB) : std::nullopt;
    if (a.has_value() != b.has_value())
        return a.has_value() ? -1 : 1;
    if (a && *a != *b)
        return *a < *b ? -1 : 1;
    return CompareNatural(aA, aB);
}
