#pragma once
// The order of lists sorted by segregation: by the segregations' sort order, codes without a
// segregation row after all others, then the codes in natural order.
#include <QString>

#include <functional>
#include <optional>

// The sort order of a segregation code; none for a code without a segregation row.
using TSegregationSortOrder = std::function<std::optional<int>(const QString &aCode)>;

// Below, equal to or above 0 as aA sorts before, with or after aB.
int CompareSegregationCodes(const QString &aA, const QString &aB, const TSegregationSortOrder &aSortOrder);
