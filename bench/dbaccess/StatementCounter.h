#pragma once
// The statements an engine ran on one connection between start() and stop(), seen by the
// engine itself: SQLite's statement trace, or PostgreSQL's statement log (switched on for the
// session only). Shows whether a list read is one statement or one per row.
#include <QFile>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QStringList>

#include <sqlite3.h>

class TStatementCounter
{
public:
    // aPostgresLog: the server log file when aCon is a PostgreSQL connection.
    TStatementCounter(const QSqlDatabase &aCon, const QString &aPostgresLog)
        : m_con(aCon)
        , m_postgresLog(aPostgresLog)
        , m_postgres(aCon.driverName() == QLatin1String("QPSQL"))
    {
    }

    void start()
    {
        m_statements.clear();
        m_prepared = 0;
        if (m_postgres) {
            m_logOffset = QFile(m_postgresLog).size();
            QSqlQuery(m_con).exec(QStringLiteral("SET log_statement = 'all'"));
        } else {
            sqlite3_trace_v2(handle(), SQLITE_TRACE_STMT, &TStatementCounter::traced, this);
        }
    }

    // The statements that ran, as the engine names them.
    QStringList stop()
    {
        if (m_postgres) {
            QSqlQuery(m_con).exec(QStringLiteral("SET log_statement = 'none'"));
            readPostgresLog();
        } else {
            sqlite3_trace_v2(handle(), 0, nullptr, nullptr);
        }
        return m_statements;
    }

    // How many of the statements were prepared anew for their run (PostgreSQL: the driver's
    // PREPARE; SQLite: a statement on its first run since it was compiled).
    int prepared() const { return m_prepared; }

    // Those that read or wrote rows: without the driver's PREPARE and DEALLOCATE.
    static QStringList rowStatements(const QStringList &aStatements)
    {
        QStringList rows;
        for (const QString &statement : aStatements)
            if (!statement.startsWith(QLatin1String("PREPARE "), Qt::CaseInsensitive)
                && !statement.startsWith(QLatin1String("DEALLOCATE "), Qt::CaseInsensitive))
                rows << statement;
        return rows;
    }

private:
    sqlite3 *handle() const
    {
        const QVariant value = m_con.driver()->handle();
        return value.isValid() && qstrcmp(value.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3 *const *>(value.constData())
                                                                               : nullptr;
    }

    static int traced(unsigned aType, void *aContext, void *aStatement, void *aText)
    {
        const QString text = QString::fromUtf8(static_cast<const char *>(aText));
        // Statements run by triggers come as comments; they belong to their statement.
        if (aType == SQLITE_TRACE_STMT && !text.startsWith(QLatin1String("--"))) {
            auto *counter = static_cast<TStatementCounter *>(aContext);
            counter->m_statements << text;
            if (sqlite3_stmt_status(static_cast<sqlite3_stmt *>(aStatement), SQLITE_STMTSTATUS_RUN, 0) <= 1)
                ++counter->m_prepared;
        }
        return 0;
    }

    void readPostgresLog()
    {
        QFile log(m_postgresLog);
        if (!log.open(QIODevice::ReadOnly) || !log.seek(m_logOffset))
            return;
        static const QStringList markers{QStringLiteral("LOG:  statement: "), QStringLiteral("LOG:  execute ")};
        for (const QString &line : QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'))) {
            for (const QString &marker : markers) {
                const qsizetype at = line.indexOf(marker);
                if (at < 0)
                    continue;
                const QString statement = line.mid(at + marker.size());
                if (statement.contains(QLatin1String("log_statement")))
                    continue;
                m_statements << statement;
                if (statement.startsWith(QLatin1String("PREPARE "), Qt::CaseInsensitive))
                    ++m_prepared;
            }
        }
    }

    QSqlDatabase m_con;
    QString m_postgresLog;
    bool m_postgres;
    qint64 m_logOffset = 0;
    int m_prepared = 0;
    QStringList m_statements;
};
