#pragma once
// Copies the open project into a new project database with every row and key value: the new
// database is made from the empty-project script, brought to the current version, emptied of
// its seed rows and filled table by table. The engines may differ (SQLite file or PostgreSQL
// database, either way). The source is read in one snapshot and the target is written in one
// transaction; a copy that fails after the creation removes the new database again.
#include "SQL_Connection.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class TDatabaseReplicator
{
public:
    TDatabaseReplicator(const QSqlDatabase &aSource, const TDBSQLConnection &aTarget);

    // False when the new database could not be created (reported); raises TDbError for a
    // failure after that, with nothing left behind.
    bool CopyDatabase();

    // The tables of the project schema, each after the tables its foreign keys reference.
    static const QStringList &TablesToCopy();
    // Whether the target's file or server database exists already (names without regard to
    // letter case); raises TDbError when the server cannot be asked.
    static bool DatabaseExists(const TDBSQLConnection &aTarget);
    // Removes the file or server database of aTarget; failures are left unsaid (the caller
    // reports its own).
    static void DropDatabase(const TDBSQLConnection &aTarget);
    // The databases of a PostgreSQL server, system databases left out; empty for SQLite.
    static QStringList ServerDatabases(const TDBSQLConnection &aServerLink);

private:
    bool CreateTarget();
    void RemoveTarget();
    void Fill(const QSqlDatabase &aTarget);
    void ClearTables(const QSqlDatabase &aTarget);
    void CopyTable(const QString &aTable, const QSqlDatabase &aTarget);
    void MoveIdentitiesPastKeys(const QSqlDatabase &aTarget);

    QSqlDatabase FSource;
    TDBSQLConnection FTarget;
};
