#pragma once
// Refusal texts the item and code-table dialogs share.
#include <QString>

// Empty when aText fits in aLimit characters, else "<label>: the text is too long (at most N characters)".
QString TooLongMessage(const QString &aLabel, const QString &aText, int aLimit);
