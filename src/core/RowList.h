#pragma once
// Row lists: the "#"-separated display rows in which the data-access layer hands rows to lists
// and pickers. The first line is the header (titles joined by the separator, not quoted); each
// further line is one display row and may carry the record it shows.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

struct TDisplayLine
{
    QString text;
    QVariant object; // the record the line shows, if any
};

using TRowList = QList<TDisplayLine>;

// A column title with its starting width in pixels (0: from the title's text).
struct TColumnTitle
{
    QString title;
    int width = 0;
};
using TColumnTitles = QList<TColumnTitle>;

inline void AddRow(TRowList &aRows, const QString &aText, const QVariant &aObject = {})
{
    aRows.append(TDisplayLine{aText, aObject});
}
