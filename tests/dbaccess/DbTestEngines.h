#pragma once
// Both engines for one test: a fresh SQLite project file or a fresh PostgreSQL database in the
// process's throwaway cluster, reached through a project link and TDbObj as the program does.
#include "CaughtDbError.h"
#include "DbObj.h"
#include "SQL_Connection.h"
#include "TestPgCluster.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>

inline TestPgCluster &SharedPgCluster()
{
    static TestPgCluster cluster;
    return cluster;
}

inline const QString kSQLiteEngine = QStringLiteral("SQLite");
inline const QString kPostgresEngine = QStringLiteral("PostgreSQL");

// Adds the column "engine" with one row per engine (aPrefix names the row).
inline void AddEngineRows(const QString &aPrefix = QString())
{
    QTest::addColumn<QString>("engine");
    QTest::newRow(qPrintable(aPrefix + kSQLiteEngine)) << kSQLiteEngine;
    QTest::newRow(qPrintable(aPrefix + kPostgresEngine)) << kPostgresEngine;
}

class TEngineFixture
{
public:
    // A link to a new, empty project database of aEngine (SQLite file or PostgreSQL database
    // with citext), logging on as the cluster's superuser.
    TDBSQLConnection newLink(const QString &aEngine)
    {
        TDBSQLConnection link;
        if (aEngine == kSQLiteEngine) {
            const QString path = m_dir.filePath(QStringLiteral("project%1.qvx").arg(++m_files));
            {
                QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("fixture-create"));
                db.setDatabaseName(path);
                db.open();
                QSqlQuery(db).exec(QStringLiteral("CREATE TABLE FIXTURE_MARK (X integer)"));
                db.close();
            }
            QSqlDatabase::removeDatabase(QStringLiteral("fixture-create"));
            link.setProvider(TDBSQLConnection::kSQLite);
            link.setDatabase(path);
            link.setName(QStringLiteral("SQLite test project"));
            return link;
        }
        TestPgCluster &cluster = SharedPgCluster();
        const QString database = cluster.createDatabase();
        {
            QSqlDatabase db = cluster.connection(database, QStringLiteral("fixture-create"));
            QSqlQuery(db).exec(QStringLiteral("CREATE EXTENSION IF NOT EXISTS citext"));
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("fixture-create"));
        link.setProvider(TDBSQLConnection::kPostgreSQL);
        link.setServer(cluster.socketDir());
        link.setPort(cluster.port());
        link.setDatabase(database);
        link.setUseWindowsAuth(false);
        link.setUserName(cluster.user());
        link.setPassword(QStringLiteral("trusted"));
        link.setName(QStringLiteral("PostgreSQL test project"));
        return link;
    }

    // A connected data-access object on a new database of aEngine.
    std::unique_ptr<TDbObj> connect(const QString &aEngine)
    {
        if (aEngine == kPostgresEngine && !SharedPgCluster().isRunning())
            qFatal("PostgreSQL test cluster: %s", qPrintable(SharedPgCluster().error()));
        auto db = std::make_unique<TDbObj>();
        db->DbConnect(newLink(aEngine));
        return db;
    }

    QString folder() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    int m_files = 0;
};

// A small audited table with an engine-numbered key, for the query tests.
inline void CreateItemTable(TDbObj &aDb)
{
    const TSqlDialect &d = aDb.dialect();
    aDb.RunQuery(QStringLiteral("CREATE TABLE QT_ITEM (ITEM_SEQ_NO %1, NAME %2, QTY integer, LEN %3, NOTE %2, "
                                "INSERTED_DATE %4, INSERTED_BY %2, UPDATED_DATE %4, UPDATED_BY %2)")
                     .arg(d.identityKeyType(), d.textType(), d.floatType(), d.dateTimeType()));
}
