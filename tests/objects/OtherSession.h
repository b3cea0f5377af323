#pragma once
// A second user on the project: a session of its own in a thread of its own, and the wait until
// its statement stands blocked behind a lock another session holds.
#include "ObjectsFixture.h"

#include <QtTest>

#include <functional>
#include <thread>

// A session of its own, in a thread of its own, for one piece of work.
class TOtherSession
{
public:
    TOtherSession(const TDBSQLConnection &aLink, std::function<void(TDbObj &)> aWork)
        : m_thread([link = aLink, work = std::move(aWork), this] {
            try {
                TDbObj db;
                db.DbConnect(link);
                work(db);
            } catch (const std::exception &error) {
                m_error = ErrorText(error);
            }
        })
    {
    }
    ~TOtherSession() { join(); }
    // The message of what the work raised, after it ended.
    QString join()
    {
        if (m_thread.joinable())
            m_thread.join();
        return m_error;
    }

private:
    QString m_error;
    std::thread m_thread;
};

// Until aCount statements of other sessions wait for a lock (PostgreSQL; SQLite's second writer
// waits at its BEGIN, which the engine does not show: there a short pause).
inline void WaitForBlockedSession(const QSqlDatabase &aCon, int aCount = 1)
{
    if (!TSqlDialect::forConnection(aCon).isPostgres()) {
        QTest::qWait(400);
        return;
    }
    // pg_locks is read live, also inside the first session's open transaction.
    QTRY_VERIFY_WITH_TIMEOUT(IntOf(aCon, QStringLiteral("SELECT count(*) FROM pg_locks WHERE NOT granted")) >= aCount, 10000);
}

