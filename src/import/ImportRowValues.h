#pragma once
// How the importer's passes handle the values of one row: a failure of the row as an exception
// carrying its message, the message a failure shows in the row, the typed NULL of a column,
// binding by column name, and whether a bound value is the one already stored.
#include "ImportField.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <exception>

class TQvxSQLQuery;

namespace ImportRowValues {
// Fails the row with aMessage.
[[noreturn]] void Fail(const QString &aMessage);
QString MessageOf(const std::exception &aError);
QVariant NullOf(TImportDataType aType);
// Binds each value whose column the statement has a parameter for.
void BindParams(TQvxSQLQuery &aQuery, const QVariantMap &aParams);
bool SameValue(const QVariant &aStored, const QVariant &aBound);
// True when every value of aBound equals the stored one of its column in aStored.
bool SameValues(const QVariantMap &aStored, const QVariantMap &aBound);
} // namespace ImportRowValues
