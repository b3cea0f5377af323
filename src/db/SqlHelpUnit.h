#pragma once
// Creation of a new project database from the scripts the program carries: an empty project
// or the demonstration project, at schema version 46 (the upgrader brings it to 50). A creation
// either lands whole or leaves nothing behind: no half-built file or database keeps its name.
#include <QSqlDatabase>
#include <QString>

class TdbCreator
{
public:
    // Script names, matched without regard to letter case.
    static inline const QString EmptyScript = QStringLiteral("createemptydatabase");
    static inline const QString DemoScript = QStringLiteral("createdemodatabase");

    // Creates the database aDBName and runs the named creation script in it. PostgreSQL: aCon
    // is an open connection to the server, which it keeps (no current database changes); the
    // new database is built on a connection of its own. SQLite: aDBName is the path of the new
    // project file and aCon only names the engine. Reports every failure through
    // UserInterface() and answers false; raises TScriptResourceError for an unknown script.
    static bool CreateDatabase(const QSqlDatabase &aCon, const QString &aDBName, const QString &aResourceName);
    static bool CreateSQLiteDatabase(const QString &aFile, const QString &aResourceName);
    static bool CreatePostgresDatabase(const QSqlDatabase &aServerCon, const QString &aDBName,
                                       const QString &aResourceName);

    // The same with the statements given (the creation scripts' statements, or others in tests).
    static bool BuildSQLiteDatabase(const QString &aFile, const QStringList &aStatements);
    static bool BuildPostgresDatabase(const QSqlDatabase &aServerCon, const QString &aDBName,
                                      const QStringList &aStatements);

    // A new project at the current schema version: created from the script, then upgraded at
    // once without a question. False, reported, with nothing left behind when either fails.
    static bool CreateSQLiteProject(const QString &aFile, const QString &aResourceName);
    static bool CreatePostgresProject(const QSqlDatabase &aServerCon, const QString &aDBName,
                                      const QString &aResourceName);

    // The statements of a creation script for the engine, in order.
    static QStringList ScriptStatements(bool aPostgres, const QString &aResourceName);
};

// Creates the demonstration project as the SQLite file aFile (which must not exist yet) and
// brings it to the current schema version. False, with the reason shown through UserInterface()
// and no file left behind, when anything fails.
bool CreateDemoProject(const QString &aFile);
