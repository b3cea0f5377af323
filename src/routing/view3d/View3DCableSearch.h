#pragma once
// The length filter of the 3D view's cable search, from fixed lists only: the length column by
// its type, the comparison from the seven operators, the length bound as a number. "Routed +
// Tara" counts a missing tara as 0.
#include "SearchCondition.h"

#include <QStringList>

class TView3DCableSearch
{
public:
    static constexpr int CableCountLimit = 100000;

    // The items of "Cable length type", the first one empty (no condition).
    static const QStringList &LengthTypes();
    // The items of "Operator".
    static const QStringList &Operators();
    // The length expression of a type index; empty for the first item or an unknown index.
    static QString LengthColumn(int aLengthType);
    // Appends the condition to aConditions; false for a length that is negative or no number.
    static bool AddLengthCondition(int aLengthType, const QString &aOperator, const QString &aLengthText,
                                   TSearchConditions &aConditions);
    static QString LengthError() { return QStringLiteral("Error in Length value!"); }
};
