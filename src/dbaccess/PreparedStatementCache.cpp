#include "PreparedStatementCache.h"

#include <QHash>

#include <unordered_map>
#include <vector>

namespace {
// More than the program's distinct statements on one connection: beyond it (lists of codes
// with a parameter each make many texts) statements are simply not kept.
constexpr int kMaxStatements = 400;

struct TConnectionStatements {
    std::unordered_map<QString, std::vector<std::unique_ptr<QSqlQuery>>> idle;
    int count = 0;
};

QHash<QString, std::shared_ptr<TConnectionStatements>> &connections()
{
    thread_local QHash<QString, std::shared_ptr<TConnectionStatements>> byName;
    return byName;
}

TConnectionStatements *statementsOf(const QSqlDatabase &aCon)
{
    const auto found = connections().constFind(aCon.connectionName());
    return found == connections().constEnd() ? nullptr : found.value().get();
}
} // namespace

void TPreparedStatementCache::Enable(const QSqlDatabase &aCon)
{
    if (!statementsOf(aCon))
        connections().insert(aCon.connectionName(), std::make_shared<TConnectionStatements>());
}

void TPreparedStatementCache::Release(const QSqlDatabase &aCon)
{
    // Taken out first: the statements' destructors may run SQL of their own (DEALLOCATE).
    std::shared_ptr<TConnectionStatements> statements = connections().take(aCon.connectionName());
    statements.reset();
}

bool TPreparedStatementCache::IsEnabled(const QSqlDatabase &aCon)
{
    return statementsOf(aCon) != nullptr;
}

std::unique_ptr<QSqlQuery> TPreparedStatementCache::Take(const QSqlDatabase &aCon, const QString &aPositionalSql)
{
    TConnectionStatements *statements = statementsOf(aCon);
    if (!statements)
        return nullptr;
    const auto found = statements->idle.find(aPositionalSql);
    if (found == statements->idle.end() || found->second.empty())
        return nullptr;
    std::unique_ptr<QSqlQuery> query = std::move(found->second.back());
    found->second.pop_back();
    --statements->count;
    return query;
}

void TPreparedStatementCache::Give(const QSqlDatabase &aCon, const QString &aPositionalSql, std::unique_ptr<QSqlQuery> aQuery)
{
    TConnectionStatements *statements = statementsOf(aCon);
    if (!statements || !aQuery || statements->count >= kMaxStatements)
        return;
    aQuery->finish();
    statements->idle[aPositionalSql].push_back(std::move(aQuery));
    ++statements->count;
}

int TPreparedStatementCache::Size(const QSqlDatabase &aCon)
{
    const TConnectionStatements *statements = statementsOf(aCon);
    return statements ? statements->count : 0;
}
