#pragma once
// The statements SQLite ran on a connection while some work ran, as its statement trace gives
// them (a trigger's statements come as "--" comments): shows what a writer costs and reads.
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QStringList>

#include <functional>

#include <sqlite3.h>

inline QStringList SqliteStatementsRun(const QSqlDatabase &aCon, const std::function<void()> &aWork)
{
    sqlite3 *handle = *static_cast<sqlite3 *const *>(aCon.driver()->handle().data());
    QStringList statements;
    sqlite3_trace_v2(
        handle, SQLITE_TRACE_STMT,
        [](unsigned, void *aStatements, void *, void *aText) {
            *static_cast<QStringList *>(aStatements) << QString::fromUtf8(static_cast<const char *>(aText));
            return 0;
        },
        &statements);
    aWork();
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    return statements;
}
