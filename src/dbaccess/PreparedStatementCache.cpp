#include "PreparedStatementCache.h"

#include <QHash>

#include <iterator>
#include <list>
#include <unordered_map>
#include <vector>

namespace {
struct TIdleStatement {
    QString positionalSql;
    std::unique_ptr<QSqlQuery> query;
    int runs = 0; // times taken since it was prepared
};
using TIdleList = std::list<TIdleStatement>;

// Idle statements in order of their return, the latest first, and per text where they stand.
struct TConnectionStatements {
    explicit TConnectionStatements(bool aReplans) : replans(aReplans) {}

    const bool replans; // statements are prepared anew every RunsPerPlan runs
    TIdleList byAge;
    std::unordered_map<QString, std::vector<TIdleList::iterator>> byText;
    // The runs of the statements taken out, until they come back.
    std::unordered_map<const QSqlQuery *, int> runsOfTaken;

    std::unique_ptr<QSqlQuery> take(const QString &aPositionalSql)
    {
        const auto found = byText.find(aPositionalSql);
        if (found == byText.end())
            return nullptr;
        const TIdleList::iterator entry = found->second.back();
        found->second.pop_back();
        if (found->second.empty())
            byText.erase(found);
        std::unique_ptr<QSqlQuery> query = std::move(entry->query);
        const int runs = entry->runs + 1;
        byAge.erase(entry);
        if (replans && runs > TPreparedStatementCache::RunsPerPlan)
            return nullptr; // dropped: the caller prepares it anew
        runsOfTaken[query.get()] = runs;
        return query;
    }

    void give(const QString &aPositionalSql, std::unique_ptr<QSqlQuery> aQuery)
    {
        int runs = 0;
        if (const auto taken = runsOfTaken.find(aQuery.get()); taken != runsOfTaken.end()) {
            runs = taken->second;
            runsOfTaken.erase(taken);
        }
        byAge.push_front({aPositionalSql, std::move(aQuery), runs});
        byText[aPositionalSql].push_back(byAge.begin());
        if (int(byAge.size()) > TPreparedStatementCache::MaxStatements)
            dropOldest();
    }

    void dropOldest()
    {
        const TIdleList::iterator oldest = std::prev(byAge.end());
        const auto found = byText.find(oldest->positionalSql);
        std::vector<TIdleList::iterator> &sameText = found->second;
        // The oldest of its text stands first: later returns were appended behind it.
        sameText.erase(sameText.begin());
        if (sameText.empty())
            byText.erase(found);
        byAge.erase(oldest);
    }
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
        connections().insert(aCon.connectionName(),
                             std::make_shared<TConnectionStatements>(aCon.driverName() == QLatin1String("QPSQL")));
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
    return statements ? statements->take(aPositionalSql) : nullptr;
}

void TPreparedStatementCache::Give(const QSqlDatabase &aCon, const QString &aPositionalSql, std::unique_ptr<QSqlQuery> aQuery)
{
    TConnectionStatements *statements = statementsOf(aCon);
    if (!statements || !aQuery)
        return;
    aQuery->finish();
    statements->give(aPositionalSql, std::move(aQuery));
}

int TPreparedStatementCache::Size(const QSqlDatabase &aCon)
{
    const TConnectionStatements *statements = statementsOf(aCon);
    return statements ? int(statements->byAge.size()) : 0;
}
