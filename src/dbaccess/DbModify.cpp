#include "DbModify.h"

#include <QLocale>

QString CurrentDbUserId = kPlaceholderDbUserId;

namespace {
QString dateTimeText(const QDateTime &aValue, const QString &aBy)
{
    if (aBy.isEmpty() || !aValue.isValid())
        return {};
    return QLocale().toString(aValue, QLocale::ShortFormat);
}
} // namespace

void TDbModify::SetData()
{
    if (INSERTED_BY.isEmpty()) {
        INSERTED_DATE = QDateTime::currentDateTime();
        INSERTED_BY = CurrentDbUserId;
    } else {
        UPDATED_DATE = QDateTime::currentDateTime();
        UPDATED_BY = CurrentDbUserId;
    }
}

QString TDbModify::GetInsertedDateAsStr() const
{
    return dateTimeText(INSERTED_DATE, INSERTED_BY);
}

QString TDbModify::GetUpdatedDateAsStr() const
{
    return dateTimeText(UPDATED_DATE, UPDATED_BY);
}

QString TDbModify::GetAsText() const
{
    QString text = QStringLiteral("Created date ") + GetInsertedDateAsStr() + QStringLiteral("   by   ") + INSERTED_BY
                   + QLatin1Char('.');
    if (!UPDATED_BY.isEmpty())
        text += QStringLiteral("       Updated date ") + GetUpdatedDateAsStr() + QStringLiteral("   by   ")
                + UPDATED_BY + QLatin1Char('.');
    return text;
}
