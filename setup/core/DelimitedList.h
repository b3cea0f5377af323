#pragma once
// The delimited lists of an install description: items separated by ";" (or another delimiter),
// an item in double quotes keeping its blanks.

#include <QString>
#include <QStringList>

// ";"-separated items (or another delimiter): an item ends at a blank unless it stands in
// double quotes.
QStringList ListToStrings(const QString& text, QChar delimiter = u';');
QString StringsToList(const QStringList& items);
