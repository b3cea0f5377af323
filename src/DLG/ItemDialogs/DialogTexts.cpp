/*
 * Turns limits, table names and database errors into texts or answers that dialogs can use when
 * they refuse an action.
 */
#include "DialogTexts.h"

#include "DbUnit.h"
#include "TextUnit.h"

#include <QHash>

QString TooLongMessage(const QString &aLabel, const QString &aText, int aLimit)
{
    // The limit is inclusive: with aLimit 10, 10 characters pass and 11 give the message.
    if (aText.size() <= aLimit)
        return {};
    return QStringLiteral("%1: %2 (%3)").arg(aLabel, TranslateText(QStringLiteral("the text is too long")),
                                             TranslateText(QStringLiteral("at most %1 characters")).arg(aLimit));
}

QString InUseMessage(const QStringList &aTables)
{
    static const QHash<QString, QString> words{
        {QStringLiteral("TAG"), QStringLiteral("equipment")},
        {QStringLiteral("CABLE"), QStringLiteral("cables")},
        {QStringLiteral("NODE"), QStringLiteral("nodes")},
        {QStringLiteral("SEGMENT"), QStringLiteral("segments")},
        {QStringLiteral("DRUM"), QStringLiteral("drums")},
        {QStringLiteral("CABLE_GLAND"), QStringLiteral("glands")},
        {QStringLiteral("CABLE_SPEC_WIRE"), QStringLiteral("cable specification wires")},
        {QStringLiteral("CABLE_WIRE"), QStringLiteral("cable wires")}};
    QStringList texts;
    // A table missing from the map appears under its own name, so a new referring table still
    // shows up in the message.
    for (const QString &table : aTables)
        texts << TranslateText(words.value(table, table));
    return TranslateText(QStringLiteral("Can not delete item, item is used")) + u'\n' +
           TranslateText(QStringLiteral("Used in")) + QStringLiteral(": ") + texts.join(QStringLiteral(", "));
}

bool IsUniqueViolation(const QString &aMessage)
{
    // Matching is by fragment and ignores case, covering the wording of SQLite ("UNIQUE
    // constraint") and PostgreSQL ("duplicate key") as well as plain "exists" messages.
    for (const char *text : {"UNIQUE constraint", "duplicate key", "exists already", "already exists"})
        if (aMessage.contains(QLatin1String(text), Qt::CaseInsensitive))
            return true;
    return false;
}

QString LastLoggedDbError()
{
    // constLast must not be called on an empty list, hence the test first.
    return DbErrorList().isEmpty() ? QString() : DbErrorList().constLast();
}
