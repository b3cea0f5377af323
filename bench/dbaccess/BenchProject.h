#pragma once
// A new, empty project at the current schema version on either engine, made by the program's
// own creator and upgrader and opened through TDbObj as the program opens a project link:
// an SQLite file in a temporary folder, or a database in a throwaway PostgreSQL cluster.
#include "DbObj.h"
#include "SQL_Connection.h"
#include "SqlHelpUnit.h"
#include "TestPgCluster.h"
#include "dbUpgrader.h"

#include <QSqlDatabase>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>

inline const QString kSQLiteEngine = QStringLiteral("SQLite");
inline const QString kPostgresEngine = QStringLiteral("PostgreSQL");

class TBenchProject
{
public:
    // The connected project; raises std::runtime_error when it cannot be made.
    std::unique_ptr<TDbObj> open(const QString &aEngine)
    {
        auto db = std::make_unique<TDbObj>();
        db->DbConnect(aEngine == kSQLiteEngine ? newSqliteProject() : newPostgresProject());
        return db;
    }

    // The server log of the PostgreSQL cluster (where logged statements land).
    QString postgresLogFile() { return cluster().socketDir() + QStringLiteral("/log"); }

private:
    TDBSQLConnection newSqliteProject()
    {
        if (!m_dir.isValid())
            throw std::runtime_error("no temporary folder");
        const QString file = m_dir.filePath(QStringLiteral("bench-%1.qvx").arg(++m_count));
        if (!TdbCreator::CreateSQLiteDatabase(file, TdbCreator::EmptyScript))
            throw std::runtime_error("the SQLite project could not be created");
        upgrade(QStringLiteral("QSQLITE"), file);
        TDBSQLConnection link;
        link.setProvider(TDBSQLConnection::kSQLite);
        link.setDatabase(file);
        link.setName(QStringLiteral("SQLite benchmark project"));
        return link;
    }

    TDBSQLConnection newPostgresProject()
    {
        TestPgCluster &server = cluster();
        if (!server.isRunning())
            throw std::runtime_error("PostgreSQL cluster: " + server.error().toStdString());
        const QString name = QStringLiteral("qvxbench%1").arg(++m_count);
        {
            QSqlDatabase admin = server.connection(QStringLiteral("postgres"), QStringLiteral("bench-server"));
            const bool created = TdbCreator::CreatePostgresDatabase(admin, name, TdbCreator::EmptyScript);
            admin.close();
            if (!created)
                throw std::runtime_error("the PostgreSQL project could not be created");
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-server"));
        upgrade(QStringLiteral("QPSQL"), name);
        TDBSQLConnection link;
        link.setProvider(TDBSQLConnection::kPostgreSQL);
        link.setServer(server.socketDir());
        link.setPort(server.port());
        link.setDatabase(name);
        link.setUseWindowsAuth(false);
        link.setUserName(server.user());
        link.setPassword(QStringLiteral("trusted"));
        link.setName(QStringLiteral("PostgreSQL benchmark project"));
        return link;
    }

    void upgrade(const QString &aDriver, const QString &aDatabase)
    {
        bool upgraded = false;
        {
            QSqlDatabase db = aDriver == QLatin1String("QPSQL")
                                  ? cluster().connection(aDatabase, QStringLiteral("bench-upgrade"))
                                  : QSqlDatabase::addDatabase(aDriver, QStringLiteral("bench-upgrade"));
            if (aDriver != QLatin1String("QPSQL")) {
                db.setDatabaseName(aDatabase);
                db.open();
            }
            upgraded = TDbUpgrader(db, true, false).ValidateDbVersion();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-upgrade"));
        if (!upgraded)
            throw std::runtime_error("the project could not be brought to the current version");
    }

    // Started on first use, so an SQLite-only run starts no server.
    TestPgCluster &cluster()
    {
        if (!m_cluster)
            m_cluster = std::make_unique<TestPgCluster>();
        return *m_cluster;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<TestPgCluster> m_cluster;
    int m_count = 0;
};
