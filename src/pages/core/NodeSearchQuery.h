#pragma once
// The search statement of the node page's list: key, name, description, location and position
// of each node found, ordered by name. Every typed or picked value travels as a bound parameter.
#include "QvxSQLQuery.h"

#include <QString>

#include <memory>

struct TNodeSearchFilter
{
    QString Name;         // as typed; trimmed here
    QString LocationCode; // empty: any location
    QString Description;  // contained anywhere in the description
};

// The statement on aCon with its parameters set, not yet opened. aUseLike: the name matches by
// the LIKE rule, else it must equal the text (without regard to case).
std::unique_ptr<TQvxSQLQuery> getNodeSearchQuery(const QSqlDatabase &aCon, const TNodeSearchFilter &aFilter,
                                                 bool aUseLike);
