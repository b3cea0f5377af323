#pragma once
// Refusal texts the item and code-table dialogs share.
#include <QString>
#include <QStringList>

// Empty when aText fits in aLimit characters, else "<label>: the text is too long (at most N characters)".
QString TooLongMessage(const QString &aLabel, const QString &aText, int aLimit);

// "Can not delete item, item is used" and, on a second line, where: the referring tables as
// words for the user ("cables", "equipment", ...).
QString InUseMessage(const QStringList &aTables);
