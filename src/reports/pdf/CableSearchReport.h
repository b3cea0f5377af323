#pragma once
// The workbook export of the cable page's search list: the same cables as the list (by its
// name, segregation and status fields, always by the LIKE rule) with their ends, type, lengths,
// electrical data and signatures. Cables whose type or specification is missing are exported
// with those columns empty. Columns have fixed names; the titles go to the writer.
#include "CableSearchQuery.h"

#include <QStringList>

#include <functional>
#include <memory>

class TCableSearchReport
{
public:
    // The statement with its parameters set, not yet opened.
    static std::unique_ptr<TQvxSQLQuery> Query(const QSqlDatabase &aCon, const TCableSearchFilter &aFilter);
    // The column titles in column order; the last four pass through aTranslate.
    static QStringList Titles(const std::function<QString(const QString &)> &aTranslate = {});
};
