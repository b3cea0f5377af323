#pragma once
// Refusal texts the item and code-table dialogs share.
#include <QString>
#include <QStringList>

// Empty when aText fits in aLimit characters, else "<label>: the text is too long (at most N characters)".
QString TooLongMessage(const QString &aLabel, const QString &aText, int aLimit);

// "Can not delete item, item is used" and, on a second line, where: the referring tables as
// words for the user ("cables", "equipment", ...).
QString InUseMessage(const QStringList &aTables);

// Whether a database message reports a name or code that exists already (a unique index, or the
// check of a writer); such failures are shown as "The name is already used".
bool IsUniqueViolation(const QString &aMessage);
// The last failure a gateway logged, empty when none.
QString LastLoggedDbError();
