/*
 * Helpers without shared state for one row's values. Fail throws, and MessageOf later turns that
 * exception, or a database error, into the text to show. SameValues decides whether a row changes
 * anything by running SameValue over each bound column.
 */
#include "ImportRowValues.h"

#include "DbError.h"
#include "QvxSQLQuery.h"

#include <cmath>
#include <stdexcept>

namespace {
// A text of blanks only is not empty here.
bool IsEmptyValue(const QVariant &aValue)
{
    return aValue.isNull() || (aValue.typeId() == QMetaType::QString && aValue.toString().isEmpty());
}

bool IsNumber(const QVariant &aValue)
{
    switch (aValue.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double: return true;
    default: return false;
    }
}
} // namespace

namespace ImportRowValues {

void Fail(const QString &aMessage)
{
    throw std::runtime_error(aMessage.toStdString());
}

QString MessageOf(const std::exception &aError)
{
    // The driver's words name the column that refused a value ("length(CABLE_NAME) <= 50").
    if (const auto *db = dynamic_cast<const TDbError *>(&aError))
        return db->driverText().isEmpty() || db->message().contains(db->driverText()) ? db->message()
                                                                                     : db->message() + QLatin1Char(' ') + db->driverText().trimmed();
    // Fail stored the message as UTF-8, so it is read back the same way.
    return QString::fromUtf8(aError.what());
}

QVariant NullOf(TImportDataType aType)
{
    // The NULL keeps the column's type, so that a driver can bind it as that type.
    switch (aType) {
    case TImportDataType::Integer: return QVariant(QMetaType::fromType<int>());
    case TImportDataType::Float: return QVariant(QMetaType::fromType<double>());
    default: return QVariant(QMetaType::fromType<QString>());
    }
}

void BindParams(TQvxSQLQuery &aQuery, const QVariantMap &aParams)
{
    for (auto p = aParams.cbegin(); p != aParams.cend(); ++p)
        if (aQuery.hasParam(p.key()))
            aQuery.setParam(p.key(), p.value());
}

// A stored value and the one a row binds for it are the same: both empty, numbers equal to
// the last digits a double carries, texts equal as stored (letter case counts).
bool SameValue(const QVariant &aStored, const QVariant &aBound)
{
    if (IsEmptyValue(aStored) || IsEmptyValue(aBound))
        return IsEmptyValue(aStored) && IsEmptyValue(aBound);
    // The bound value decides how to compare: a stored text "12" equals a bound 12, and a stored
    // text that is no number differs.
    if (IsNumber(aBound)) {
        bool ok = false;
        const double stored = aStored.toDouble(&ok), bound = aBound.toDouble();
        // The tolerance grows with the values: around 1000 it is 1e-9. Two zeros pass because the
        // comparison includes equality.
        return ok && std::fabs(stored - bound) <= 1e-12 * std::max(std::fabs(stored), std::fabs(bound));
    }
    QString stored = aStored.toString();
    // Only the stored text loses its trailing blanks: stored "AB  " equals bound "AB", but a bound
    // "AB " never matches.
    while (stored.endsWith(QLatin1Char(' ')))
        stored.chop(1);
    return stored == aBound.toString();
}

bool SameValues(const QVariantMap &aStored, const QVariantMap &aBound)
{
    // A bound column that aStored lacks counts as a difference; stored columns that are not bound
    // are ignored.
    for (auto value = aBound.cbegin(); value != aBound.cend(); ++value)
        if (!aStored.contains(value.key()) || !SameValue(aStored.value(value.key()), value.value()))
            return false;
    return true;
}
} // namespace ImportRowValues
