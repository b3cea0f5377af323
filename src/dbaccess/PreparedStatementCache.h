#pragma once
// Statements prepared once per connection and bound anew for every run. Without it each query
// object prepares its statement again (SQLite compiles it, PostgreSQL pays a PREPARE and a
// DEALLOCATE round trip per run). Only connections that enable it keep statements, and they
// must release them before they close: the project connection of TDbObj does.
// A connection belongs to the thread that opened it, and so does its cache.
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <memory>

class TPreparedStatementCache
{
public:
    // Idle statements one connection keeps at most; beyond it the one given back longest ago
    // goes, so the texts a batch runs again and again stay prepared among one-off texts.
    static constexpr int MaxStatements = 400;
    // Uses (takes) after which a PostgreSQL statement is prepared anew. The server plans a prepared
    // statement for good after its first runs; a plan made while a table was nearly empty (the
    // route rows at the start of a batch) would scan that table ever after as it grows.
    static constexpr int RunsPerPlan = 500;

    static void Enable(const QSqlDatabase &aCon);
    // Drops every statement kept for the connection and stops keeping them.
    static void Release(const QSqlDatabase &aCon);
    static bool IsEnabled(const QSqlDatabase &aCon);

    // An idle statement prepared with aPositionalSql on aCon, or nullptr (also when it has been
    // taken RunsPerPlan times on PostgreSQL: it is dropped then).
    static std::unique_ptr<QSqlQuery> Take(const QSqlDatabase &aCon, const QString &aPositionalSql);
    // Keeps a finished statement for the next run of the same text (or drops it when the
    // connection keeps none), dropping the least recently given back one when the connection
    // holds MaxStatements.
    static void Give(const QSqlDatabase &aCon, const QString &aPositionalSql, std::unique_ptr<QSqlQuery> aQuery);
    // How many statements the connection keeps idle.
    static int Size(const QSqlDatabase &aCon);
};
