#pragma once
// The search statement of the cable page's list: the key, name, description, segregation,
// status and type of each cable found, ordered by name. Every value typed or picked travels as a
// bound parameter; a list of picked keys travels as one parameter, whatever its length.
#include "QvxSQLQuery.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

struct TCableSearchFilter
{
    QString Name;            // as typed; trimmed here
    QString SegregationCode; // empty: any segregation
    QString StatusCode;      // empty: any status
};

// The name pattern of the LIKE rule: the text trimmed, "_" and "\" escaped
// with "\" so that they stand for themselves, a typed "%" kept as the wildcard, and "%"
// appended when the text holds none. Empty for an empty text.
QString CableNamePattern(const QString &aText);

// The search statement on aCon with its parameters set, not yet opened. aUseLike: the name
// matches by the LIKE rule, else it must equal the text (without regard to case). With a key
// list the other filters are ignored and only the listed cables are found (none for an empty
// list).
std::unique_ptr<TQvxSQLQuery> getCableSearchQuery(const QSqlDatabase &aCon, const TCableSearchFilter &aFilter,
                                                  bool aUseLike, const std::optional<QList<int>> &aCableSeqNoList);
