#pragma once
// Helpers the benchmark programs share: running a generator statement that must not fail, and
// the process's peak memory.
#include "BenchMemory.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

// Stops the program on failure: a benchmark of a half-made project measures nothing.
inline void run(const QSqlDatabase &aCon, const QString &aSql)
{
    QSqlQuery query(aCon);
    if (!query.exec(aSql))
        qFatal("statement failed: %s\n%s", qPrintable(query.lastError().text()), qPrintable(aSql));
}
