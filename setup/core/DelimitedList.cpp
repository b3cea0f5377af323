#include "DelimitedList.h"

#include <algorithm>

QStringList ListToStrings(const QString& text, QChar delimiter)
{
  QStringList items;
  const qsizetype n = text.size();
  auto isBlank = [&](qsizetype i) { return i < n && text.at(i).unicode() <= ' '; };
  qsizetype i = 0;
  while (isBlank(i))
    ++i;
  while (i < n) {
    QString item;
    if (text.at(i) == '"') {
      for (++i; i < n; ++i) {
        if (text.at(i) == '"') {
          if (i + 1 < n && text.at(i + 1) == '"') {
            item += '"';
            ++i;
            continue;
          }
          ++i;
          break;
        }
        item += text.at(i);
      }
    } else {
      while (i < n && text.at(i).unicode() > ' ' && text.at(i) != delimiter)
        item += text.at(i++);
    }
    items << item;
    while (isBlank(i))
      ++i;
    if (i < n && text.at(i) == delimiter) {
      if (i + 1 == n)
        items << QString();
      do
        ++i;
      while (isBlank(i));
    }
  }
  return items;
}

QString StringsToList(const QStringList& items)
{
  QStringList quoted;
  for (const QString& item : items) {
    const bool needsQuotes = item.isEmpty() ? false : std::any_of(item.cbegin(), item.cend(), [](QChar c) {
      return c.unicode() <= ' ' || c == '"' || c == ';';
    });
    quoted << (needsQuotes ? '"' + QString(item).replace('"', QStringLiteral("\"\"")) + '"' : item);
  }
  return quoted.join(';');
}
