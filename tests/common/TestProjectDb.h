#pragma once
// Project databases for tests, made by the program's own creator from a creation script
// (TdbCreator::EmptyScript or DemoScript) and brought to the current schema version by its
// upgrader on a connection set up as the program's own (SQLite: foreign keys on).
#include "SqlHelpUnit.h"
#include "TestPgCluster.h"
#include "dbUpgrader.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QUuid>

namespace TestProjectDbDetail {
inline QString uniqueConnectionName(const QString &aPurpose)
{
    return QStringLiteral("test-project-%1-%2").arg(aPurpose, QUuid::createUuid().toString(QUuid::Id128));
}

// Upgrades the database open on the connection aConnectionName, then removes the connection.
inline bool upgradeAndRemove(const QString &aConnectionName)
{
    bool upgraded = false;
    {
        QSqlDatabase db = QSqlDatabase::database(aConnectionName, false);
        upgraded = db.isOpen() && TDbUpgrader(db, true, false).ValidateDbVersion();
        db.close();
    }
    QSqlDatabase::removeDatabase(aConnectionName);
    return upgraded;
}
} // namespace TestProjectDbDetail

// The SQLite project file aFile (which must not exist yet); false when it could not be made.
inline bool CreateSQLiteTestProject(const QString &aFile, const QString &aScript)
{
    if (!TdbCreator::CreateSQLiteDatabase(aFile, aScript))
        return false;
    const QString connection = TestProjectDbDetail::uniqueConnectionName(QStringLiteral("upgrade"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(aFile);
        if (db.open())
            QSqlQuery(db).exec(QStringLiteral("PRAGMA foreign_keys = ON"));
    }
    return TestProjectDbDetail::upgradeAndRemove(connection);
}

// The PostgreSQL database aName on aCluster; false when it could not be made.
inline bool CreatePostgresTestProject(const TestPgCluster &aCluster, const QString &aName, const QString &aScript)
{
    const QString serverConnection = TestProjectDbDetail::uniqueConnectionName(QStringLiteral("server"));
    bool created = false;
    {
        QSqlDatabase server = aCluster.connection(QStringLiteral("postgres"), serverConnection);
        created = TdbCreator::CreatePostgresDatabase(server, aName, aScript);
        server.close();
    }
    QSqlDatabase::removeDatabase(serverConnection);
    if (!created)
        return false;
    const QString connection = TestProjectDbDetail::uniqueConnectionName(QStringLiteral("upgrade"));
    aCluster.connection(aName, connection);
    return TestProjectDbDetail::upgradeAndRemove(connection);
}
