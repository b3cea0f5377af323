#pragma once
// A throwaway PostgreSQL 15 cluster for one test process: initdb into a private temporary
// folder, Unix socket only, removed again when the object goes. As root the server runs as
// the postgres user. Connect with host = socketDir(), port(), user "postgres", no password.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QTemporaryDir>
#include <QUuid>
#include <unistd.h>

class TestPgCluster
{
public:
    TestPgCluster()
        : m_port(40000 + int(QCoreApplication::applicationPid() % 20000))
    {
        m_ok = start();
    }
    ~TestPgCluster()
    {
        if (m_started)
            runTool(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), dataDir(), QStringLiteral("-m"),
                                               QStringLiteral("immediate"), QStringLiteral("stop")});
    }
    TestPgCluster(const TestPgCluster &) = delete;
    TestPgCluster &operator=(const TestPgCluster &) = delete;

    bool isRunning() const { return m_ok; }
    QString error() const { return m_error; }
    QString socketDir() const { return m_dir.path(); }
    int port() const { return m_port; }
    QString user() const { return QStringLiteral("postgres"); }

    // Creates a fresh database and returns its name.
    QString createDatabase(const QString &aPrefix = QStringLiteral("qvx"))
    {
        const QString name = aPrefix + QUuid::createUuid().toString(QUuid::Id128).left(12);
        QSqlDatabase db = connection(QStringLiteral("postgres"), QStringLiteral("pgadmin"));
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("CREATE DATABASE ") + name))
            qWarning("CREATE DATABASE failed: %s", qPrintable(q.lastError().text()));
        return name;
    }

    // An open Qt connection to aDatabase under aConnectionName.
    QSqlDatabase connection(const QString &aDatabase, const QString &aConnectionName) const
    {
        QSqlDatabase db = QSqlDatabase::contains(aConnectionName)
                              ? QSqlDatabase::database(aConnectionName, false)
                              : QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), aConnectionName);
        db.setHostName(socketDir());
        db.setPort(m_port);
        db.setUserName(user());
        db.setDatabaseName(aDatabase);
        // A connection kept from before a server restart is dead: open it anew.
        if (db.isOpen() && !QSqlQuery(db).exec(QStringLiteral("SELECT 1")))
            db.close();
        if (!db.isOpen() && !db.open())
            qWarning("PostgreSQL connection failed: %s", qPrintable(db.lastError().text()));
        return db;
    }

private:
    static QString binDir() { return QStringLiteral("/usr/lib/postgresql/15/bin/"); }
    QString dataDir() const { return m_dir.path() + QStringLiteral("/data"); }
    static bool isRoot() { return geteuid() == 0; }

    bool runTool(const QString &aTool, const QStringList &aArgs)
    {
        QProcess p;
        p.setProcessChannelMode(QProcess::MergedChannels);
        if (isRoot())
            p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), user(), QStringLiteral("--"),
                                                           binDir() + aTool} + aArgs);
        else
            p.start(binDir() + aTool, aArgs);
        if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
            m_error = aTool + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAll());
            return false;
        }
        return true;
    }

    bool start()
    {
        if (!m_dir.isValid()) {
            m_error = QStringLiteral("no temporary folder");
            return false;
        }
        if (!QFile::exists(binDir() + QStringLiteral("initdb"))) {
            m_error = QStringLiteral("PostgreSQL 15 is not installed");
            return false;
        }
        if (isRoot()) {
            QProcess::execute(QStringLiteral("chown"), {QStringLiteral("postgres:"), m_dir.path()});
        }
        if (!runTool(QStringLiteral("initdb"),
                     {QStringLiteral("-D"), dataDir(), QStringLiteral("-U"), user(), QStringLiteral("-A"),
                      QStringLiteral("trust"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                      QStringLiteral("--locale=C.UTF-8"), QStringLiteral("--no-sync")}))
            return false;
        if (!startServer())
            return false;
        m_started = true;
        return true;
    }

public:
    // Stops the server as an administrator would (sessions are ended, the data stays) and starts it again.
    bool stopServer()
    {
        return runTool(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), dataDir(), QStringLiteral("-m"),
                                                   QStringLiteral("fast"), QStringLiteral("-w"), QStringLiteral("stop")});
    }
    bool startServer()
    {
        const QString options = QStringLiteral("-k %1 -p %2 -c listen_addresses='' -c fsync=off "
                                               "-c full_page_writes=off -c synchronous_commit=off")
                                    .arg(socketDir())
                                    .arg(m_port);
        return runTool(QStringLiteral("pg_ctl"), {QStringLiteral("-D"), dataDir(), QStringLiteral("-l"),
                                                   m_dir.path() + QStringLiteral("/log"), QStringLiteral("-w"),
                                                   QStringLiteral("-o"), options, QStringLiteral("start")});
    }

private:

    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/qvxpg-XXXXXX")};
    int m_port;
    bool m_started = false;
    bool m_ok = false;
    QString m_error;
};
