#include "DbTransaction.h"

#include "DbError.h"
#include "PreparedStatementCache.h"
#include "SqlDialect.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>

#include <memory>

namespace {
QHash<QString, int> &levels()
{
    // Per thread: a connection belongs to the thread that opened it.
    thread_local QHash<QString, int> openLevels;
    return openLevels;
}
} // namespace

TDbTransaction::TDbTransaction(const QSqlDatabase &aCon)
    : m_con(aCon)
{
    const int level = levels().value(m_con.connectionName(), 0) + 1;
    m_level = level;
    if (level == 1)
        execute(TSqlDialect::forConnection(m_con).isPostgres() ? QStringLiteral("BEGIN")
                                                               : QStringLiteral("BEGIN IMMEDIATE"));
    else
        execute(QStringLiteral("SAVEPOINT ") + savepointName());
    levels().insert(m_con.connectionName(), level);
}

TDbTransaction::~TDbTransaction()
{
    if (m_finished)
        return;
    try {
        finish(false);
    } catch (const std::exception &) {
        // The connection is gone or broken; nothing more can be undone from here.
    }
}

QString TDbTransaction::savepointName() const
{
    return QStringLiteral("qvx_sp_%1").arg(m_level);
}

// SQLite keeps its transaction steps prepared on a connection that keeps statements: a batch
// sets and releases a savepoint per cable. PostgreSQL cannot prepare them.
void TDbTransaction::execute(const QString &aSql)
{
    const bool keep = !TSqlDialect::forConnection(m_con).isPostgres() && TPreparedStatementCache::IsEnabled(m_con);
    std::unique_ptr<QSqlQuery> query = keep ? TPreparedStatementCache::Take(m_con, aSql) : nullptr;
    if (!query) {
        query = std::make_unique<QSqlQuery>(m_con);
        if (keep && !query->prepare(aSql))
            throw DbErrorFromSql(QStringLiteral("The transaction step \"%1\" failed.").arg(aSql), query->lastError(), aSql);
    }
    if (!(keep ? query->exec() : query->exec(aSql)))
        throw DbErrorFromSql(QStringLiteral("The transaction step \"%1\" failed.").arg(aSql), query->lastError(), aSql);
    if (keep)
        TPreparedStatementCache::Give(m_con, aSql, std::move(query));
}

void TDbTransaction::finish(bool aCommit)
{
    if (m_finished)
        throw TDbError(TDbErrorKind::Usage, QStringLiteral("The transaction has already ended."));
    if (levels().value(m_con.connectionName(), 0) != m_level)
        throw TDbError(TDbErrorKind::Usage, QStringLiteral("An inner transaction is still open."));
    m_finished = true;
    levels().insert(m_con.connectionName(), m_level - 1);
    if (m_level == 1 && aCommit)
        commitOrUndo();
    else if (m_level == 1)
        execute(QStringLiteral("ROLLBACK"));
    else if (aCommit)
        execute(QStringLiteral("RELEASE SAVEPOINT ") + savepointName());
    else {
        execute(QStringLiteral("ROLLBACK TO SAVEPOINT ") + savepointName());
        execute(QStringLiteral("RELEASE SAVEPOINT ") + savepointName());
    }
}

// A COMMIT that fails (SQLite: the file is busy) leaves the transaction open there: undo it so
// that the connection is not left inside a transaction nobody owns.
void TDbTransaction::commitOrUndo()
{
    try {
        execute(QStringLiteral("COMMIT"));
    } catch (const TDbError &) {
        QSqlQuery(m_con).exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

void TDbTransaction::commit()
{
    finish(true);
}

void TDbTransaction::rollback()
{
    finish(false);
}

bool TDbTransaction::isActive(const QSqlDatabase &aCon)
{
    return levels().value(aCon.connectionName(), 0) > 0;
}

void TDbTransaction::requireActive(const QSqlDatabase &aCon, const QString &aOperation)
{
    if (!isActive(aCon))
        throw TDbError(TDbErrorKind::Usage,
                       QStringLiteral("%1 must run inside its caller's transaction.").arg(aOperation));
}

void TDbTransaction::forget(const QSqlDatabase &aCon)
{
    levels().remove(aCon.connectionName());
}
