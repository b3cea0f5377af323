#pragma once
// The order list views sort their rows in, shared by every table model that lists texts.
#include <QString>

// The list-view sort comparison: CompareNatural of the two texts times the direction (1 or -1).
int CompareListItems(const QString &aA, const QString &aB, int aDirection);
