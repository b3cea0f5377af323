#pragma once
// Typed text turned into a LIKE pattern for "ESCAPE '\'": "_" and "\" stand for themselves, and
// so does "%" unless aKeepPercent leaves it the wildcard the user typed.
#include <QString>

inline QString EscapeLike(const QString &aText, bool aKeepPercent)
{
    QString pattern;
    for (const QChar c : aText) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('_') || (!aKeepPercent && c == QLatin1Char('%')))
            pattern += QLatin1Char('\\');
        pattern += c;
    }
    return pattern;
}
