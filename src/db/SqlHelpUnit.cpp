/*
 * Creates project databases on SQLite and PostgreSQL from script resources. The work runs in
 * layers: ScriptStatements gathers the statements, the Build methods make the database and run
 * them in one transaction, and the Project methods then reopen the result and bring it to the
 * current version. Failures of the build steps are shown to the user and answered with false. When
 * a step fails after the database was made, the new file or database is removed again, so a failed
 * attempt does not block its name. Each step works on a private connection that must be gone
 * before files are renamed or a database is dropped.
 */
#include "SqlHelpUnit.h"

#include "DbError.h"
#include "DbTransaction.h"
#include "SqlDialect.h"
#include "SqlScript.h"
#include "UserInterface.h"
#include "dbUpgrader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QTemporaryFile>
#include <QUuid>

#include <sys/stat.h>

namespace {

// A Qt connection of its own, removed again when the object goes.
class TOwnConnection
{
public:
    // The random name keeps this connection apart from others in Qt's process-wide registry. It is
    // only registered here; the caller sets the database name and opens it.
    TOwnConnection(const QString &aDriver, const QSqlDatabase *aCloneOf = nullptr)
        : m_name(QStringLiteral("qvxcreate-") + QUuid::createUuid().toString(QUuid::Id128))
    {
        if (aCloneOf)
            QSqlDatabase::cloneDatabase(*aCloneOf, m_name);
        else
            QSqlDatabase::addDatabase(aDriver, m_name);
    }
    // The handle lives in an inner block because removeDatabase needs all handles to the
    // connection gone; otherwise Qt warns that it is still in use.
    ~TOwnConnection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            TDbTransaction::forget(db);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    TOwnConnection(const TOwnConnection &) = delete;
    TOwnConnection &operator=(const TOwnConnection &) = delete;

    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    void close() { db().close(); }

private:
    QString m_name;
};

void reportCreateRefused(const QString &aError)
{
    UserInterface().message(QStringLiteral("Could not create database\n"
                                           "This is most likely because you don't have privileges for this\n"
                                           "Error: ") + aError,
                            TMsgKind::Error);
}

void reportScriptFailed(const QString &aError)
{
    UserInterface().message(QStringLiteral("An error occured during creation of tables/views\nThe error was: ") + aError,
                            TMsgKind::Error);
}

// Turns a refused statement into false for callers that report in their own words. Only TDbError
// is caught. The clean-up calls pass no aError, as the failure that led to them has already been
// reported.
bool execQuietly(const QSqlDatabase &aCon, const QString &aStatement, QString *aError = nullptr)
{
    try {
        TSqlScript::exec(aCon, aStatement);
        return true;
    } catch (const TDbError &error) {
        if (aError)
            *aError = error.driverText();
        return false;
    }
}

// Runs the statements in one transaction with progress; false (reported) when one is refused.
bool runInTransaction(const QSqlDatabase &aCon, const QString &aDBName, const QStringList &aStatements)
{
    UserInterface().showProgress(QStringLiteral("Creating project database"), aDBName, int(aStatements.size()));
    try {
        TDbTransaction::run(aCon, [&] {
            TSqlScript::run(aCon, aStatements, [] { UserInterface().stepProgress(false); });
        });
    } catch (const TDbError &error) {
        // The progress window goes before the message, so the error does not appear while a long
        // operation still seems to run.
        UserInterface().closeProgress();
        reportScriptFailed(error.driverText());
        return false;
    }
    UserInterface().closeProgress();
    return true;
}

// The permissions of a newly created file under the process's umask (a temporary file has 0600).
QFileDevice::Permissions newFilePermissions()
{
    // The umask can only be read by setting it, so the second call puts it back at once. A mask of
    // 022 gives 0644, one of 077 gives 0600; execute bits are never granted.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    QFileDevice::Permissions permissions;
    const auto grant = [&](mode_t aBit, QFileDevice::Permissions aPermission) {
        if (!(mask & aBit))
            permissions |= aPermission;
    };
    grant(S_IRUSR, QFileDevice::ReadOwner | QFileDevice::ReadUser);
    grant(S_IWUSR, QFileDevice::WriteOwner | QFileDevice::WriteUser);
    grant(S_IRGRP, QFileDevice::ReadGroup);
    grant(S_IWGRP, QFileDevice::WriteGroup);
    grant(S_IROTH, QFileDevice::ReadOther);
    grant(S_IWOTH, QFileDevice::WriteOther);
    return permissions;
}

// SQLite may leave a journal, or a write-ahead log with its shared-memory file, beside the
// database. A missing one does no harm, as the result of remove is ignored.
void removeSQLiteFiles(const QString &aFile)
{
    QFile::remove(aFile);
    QFile::remove(aFile + QStringLiteral("-journal"));
    QFile::remove(aFile + QStringLiteral("-wal"));
    QFile::remove(aFile + QStringLiteral("-shm"));
}

} // namespace

QStringList TdbCreator::ScriptStatements(bool aPostgres, const QString &aResourceName)
{
    const TDbEngine engine = aPostgres ? TDbEngine::PostgreSQL : TDbEngine::SQLite;
    const bool demo = aResourceName.compare(DemoScript, Qt::CaseInsensitive) == 0;
    if (!demo && aResourceName.compare(EmptyScript, Qt::CaseInsensitive) != 0)
        throw TScriptResourceError(aResourceName);
    // Order counts: the tables come first, then the demonstration rows, and the sequences last,
    // when all the keys they must pass are in place.
    QStringList statements = TSqlScript::splitBatches(
        TSqlScript::readResource(TSqlScript::resourcePath(engine, QStringLiteral("create.sql"))));
    if (demo)
        statements += TSqlScript::splitBatches(
            TSqlScript::readResource(TSqlScript::resourcePath(std::nullopt, QStringLiteral("demo.sql"))));
    // Seed and demonstration rows carry their keys: PostgreSQL's identity sequences must move past them.
    if (aPostgres)
        statements += TSqlScript::splitBatches(
            TSqlScript::readResource(TSqlScript::resourcePath(engine, QStringLiteral("sequences.sql"))));
    return statements;
}

bool TdbCreator::CreateDatabase(const QSqlDatabase &aCon, const QString &aDBName, const QString &aResourceName)
{
    // On SQLite the connection only serves to tell the engine, and aDBName is the path of the new
    // file.
    if (TSqlDialect::forConnection(aCon).isPostgres())
        return CreatePostgresDatabase(aCon, aDBName, aResourceName);
    return CreateSQLiteDatabase(aDBName, aResourceName);
}

bool TdbCreator::CreateSQLiteDatabase(const QString &aFile, const QString &aResourceName)
{
    return BuildSQLiteDatabase(aFile, ScriptStatements(false, aResourceName));
}

bool TdbCreator::BuildSQLiteDatabase(const QString &aFile, const QStringList &aStatements)
{
    const QFileInfo target(aFile);
    if (target.exists()) {
        reportCreateRefused(QStringLiteral("The file \"%1\" already exists").arg(aFile));
        return false;
    }
    if (!target.absoluteDir().exists()) {
        reportCreateRefused(QStringLiteral("The folder \"%1\" does not exist").arg(target.absolutePath()));
        return false;
    }
    // Built under a temporary name beside the target and renamed at the end, so that no
    // half-built project ever carries the name.
    QTemporaryFile building(target.absolutePath() + QStringLiteral("/.") + target.fileName() +
                            QStringLiteral(".XXXXXX"));
    // The file outlives this object: on success it becomes the project, on failure it is removed
    // below together with its side files.
    building.setAutoRemove(false);
    if (!building.open()) {
        reportCreateRefused(building.errorString());
        return false;
    }
    const QString buildingName = building.fileName();
    // Opening was needed only to create the file and settle its name. SQLite takes the empty file
    // as a new database.
    building.close();

    bool built = false;
    {
        TOwnConnection con(QStringLiteral("QSQLITE"));
        // Declared after con and therefore destroyed before it, so that no handle is left when con
        // removes the connection.
        QSqlDatabase db = con.db();
        db.setDatabaseName(buildingName);
        if (!db.open()) {
            reportCreateRefused(db.lastError().text());
        } else {
            QString error;
            if (!execQuietly(db, QStringLiteral("PRAGMA foreign_keys = ON"), &error))
                reportCreateRefused(error);
            else
                built = runInTransaction(db, aFile, aStatements);
        }
        con.close();
    }
    if (built)
        QFile::setPermissions(buildingName, newFilePermissions());
    // QFile::rename does not overwrite: if a file of that name turned up since the check at the
    // top, it stays and the build is given up.
    if (built && !QFile::rename(buildingName, aFile)) {
        reportCreateRefused(QStringLiteral("The file \"%1\" could not be written").arg(aFile));
        built = false;
    }
    // Reached by every failure since the temporary file was made, a refused rename included. The
    // target itself is not touched.
    if (!built)
        removeSQLiteFiles(buildingName);
    return built;
}

bool TdbCreator::CreatePostgresDatabase(const QSqlDatabase &aServerCon, const QString &aDBName,
                                        const QString &aResourceName)
{
    return BuildPostgresDatabase(aServerCon, aDBName, ScriptStatements(true, aResourceName));
}

bool TdbCreator::BuildPostgresDatabase(const QSqlDatabase &aServerCon, const QString &aDBName,
                                       const QStringList &aStatements)
{
    // PostgreSQL would cut a longer name silently and create a database of another name.
    const QByteArray bytes = aDBName.toUtf8();
    // The limit counts UTF-8 bytes, not characters: 32 letters of two bytes each make 64 and are
    // refused.
    if (bytes.isEmpty() || bytes.size() > 63 || bytes.contains('\0')) {
        reportCreateRefused(QStringLiteral("A database name must have 1 to 63 bytes: \"%1\"").arg(aDBName));
        return false;
    }
    QString error;
    const QString quotedName = TSqlDialect::postgres().quoteIdentifier(aDBName);
    // PostgreSQL does not allow CREATE DATABASE inside a transaction, so aServerCon must have none
    // open.
    if (!execQuietly(aServerCon, QStringLiteral("CREATE DATABASE ") + quotedName, &error)) {
        reportCreateRefused(error);
        return false;
    }
    bool built = false;
    {
        // The clone brings the server connection's host and login; only the database name is
        // changed before it is opened.
        TOwnConnection con(QStringLiteral("QPSQL"), &aServerCon);
        QSqlDatabase db = con.db();
        db.setDatabaseName(aDBName);
        if (!db.open())
            reportScriptFailed(db.lastError().text());
        else
            built = runInTransaction(db, aDBName, aStatements);
        // PostgreSQL refuses to drop a database that still has sessions, so this one must end
        // before the clean-up below.
        con.close();
    }
    // The database was made by this call: a failed build gives its name back.
    if (!built)
        execQuietly(aServerCon, QStringLiteral("DROP DATABASE IF EXISTS ") + quotedName);
    return built;
}

bool TdbCreator::CreateSQLiteProject(const QString &aFile, const QString &aResourceName)
{
    // Nothing is removed on this path: the file may have existed before the call, and the build
    // has cleared up its own remains.
    if (!CreateSQLiteDatabase(aFile, aResourceName))
        return false;
    bool upgraded = false;
    {
        TOwnConnection con(QStringLiteral("QSQLITE"));
        QSqlDatabase db = con.db();
        db.setDatabaseName(aFile);
        // SQLite keeps foreign_keys per connection, so the setting made during the build does not
        // carry over to this one.
        if (db.open() && execQuietly(db, QStringLiteral("PRAGMA foreign_keys = ON")))
            upgraded = TDbUpgrader(db, true, false).ValidateDbVersion();
        else
            reportScriptFailed(db.lastError().text());
        con.close();
    }
    // A project that could not be brought to the current version is deleted whole. The file was
    // made by this call, so no earlier data is lost.
    if (!upgraded)
        removeSQLiteFiles(aFile);
    return upgraded;
}

bool TdbCreator::CreatePostgresProject(const QSqlDatabase &aServerCon, const QString &aDBName,
                                       const QString &aResourceName)
{
    if (!CreatePostgresDatabase(aServerCon, aDBName, aResourceName))
        return false;
    bool upgraded = false;
    {
        TOwnConnection con(QStringLiteral("QPSQL"), &aServerCon);
        QSqlDatabase db = con.db();
        db.setDatabaseName(aDBName);
        if (db.open())
            upgraded = TDbUpgrader(db, true, false).ValidateDbVersion();
        else
            reportScriptFailed(db.lastError().text());
        con.close();
    }
    // By now the cloned connection is closed, which the drop needs. Its own result is ignored; the
    // caller learns of the failed upgrade from the return value.
    if (!upgraded)
        execQuietly(aServerCon, QStringLiteral("DROP DATABASE IF EXISTS ") + TSqlDialect::postgres().quoteIdentifier(aDBName));
    return upgraded;
}

bool CreateDemoProject(const QString &aFile)
{
    return TdbCreator::CreateSQLiteProject(aFile, TdbCreator::DemoScript);
}
