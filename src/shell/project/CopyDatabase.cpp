#include "CopyDatabase.h"

#include "DbError.h"
#include "DbObj.h"
#include "DbTransaction.h"
#include "SqlDialect.h"
#include "SqlHelpUnit.h"
#include "UserInterface.h"
#include "dbUpgrader.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {
const QString kCopyFailed = QStringLiteral("An error occured during copy of the database");

void Exec(const QSqlDatabase &aCon, const QString &aSql)
{
    QSqlQuery query(aCon);
    if (!query.exec(aSql))
        throw DbErrorFromSql(QStringLiteral("The project could not be copied."), query.lastError(), aSql);
}

// The link of the server's own database, for creating and dropping databases on it.
TDBSQLConnection ServerLink(const TDBSQLConnection &aLink)
{
    TDBSQLConnection server = aLink;
    server.setDatabase(QStringLiteral("postgres"));
    return server;
}

bool IsSystemDatabase(const QString &aName)
{
    return aName == QLatin1String("postgres") || aName == QLatin1String("template0") ||
           aName == QLatin1String("template1");
}

// Read statements of the source see one state of the project even while others write.
void BeginSnapshot(const QSqlDatabase &aSource)
{
    Exec(aSource, TSqlDialect::forConnection(aSource).isPostgres()
                      ? QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY")
                      : QStringLiteral("BEGIN"));
}
} // namespace

TDatabaseReplicator::TDatabaseReplicator(const QSqlDatabase &aSource, const TDBSQLConnection &aTarget)
    : FSource(aSource)
    , FTarget(aTarget)
{
}

const QStringList &TDatabaseReplicator::TablesToCopy()
{
    static const QStringList tables{
        QStringLiteral("BASE_LANGUAGE_TEXTS"), QStringLiteral("SHAPE"), QStringLiteral("INSTALLATION_REFERENCE_METHOD"),
        QStringLiteral("CABLE_CODE"), QStringLiteral("CABLE_GLAND"), QStringLiteral("CABLE_GLAND_TYPE"),
        QStringLiteral("CABLE_SPEC"), QStringLiteral("CABLE_SPEC_WIRE"), QStringLiteral("CABLE_TYPE"),
        QStringLiteral("CABLE_WIRE_COLOR"), QStringLiteral("CABLEWAY_TYPE"), QStringLiteral("CONN"),
        QStringLiteral("CONTRACTOR"), QStringLiteral("DB_USER"), QStringLiteral("DISCIPLINE"), QStringLiteral("DRUM"),
        QStringLiteral("FUNC_SYSTEM"), QStringLiteral("LANGUAGES"), QStringLiteral("LOCATION"), QStringLiteral("LOG"),
        QStringLiteral("MESSAGE"), QStringLiteral("NODE"), QStringLiteral("CABLE"), QStringLiteral("CABLE_ROUTE_VIA"),
        QStringLiteral("CABLE_WIRE"), QStringLiteral("NODE_CONNECTION"), QStringLiteral("CABLEWAY"),
        QStringLiteral("PROJECT"), QStringLiteral("RAW_DATA"), QStringLiteral("ROW_CATEGORY"), QStringLiteral("SEGMENT"),
        QStringLiteral("CABLE_ROUTE"), QStringLiteral("SEGREGATION"), QStringLiteral("SIGNAL"),
        QStringLiteral("TAG_CATEGORY"), QStringLiteral("TAG"), QStringLiteral("TAG_DOC"), QStringLiteral("TERMPOINT"),
        QStringLiteral("TERMROW"), QStringLiteral("TRANSLATIONS"), QStringLiteral("TRANSLATIONS_LABELS")};
    return tables;
}

QStringList TDatabaseReplicator::ServerDatabases(const TDBSQLConnection &aServerLink)
{
    if (aServerLink.engine() != TLinkEngine::PostgreSQL)
        return {};
    TDbObj server;
    server.DbConnect(ServerLink(aServerLink));
    QStringList names;
    for (auto query = server.ReturnQuery(server.dialect().listDatabasesSql()); !query->eof(); query->next())
        if (!IsSystemDatabase(query->value(0).toString()))
            names << query->value(0).toString();
    return names;
}

bool TDatabaseReplicator::DatabaseExists(const TDBSQLConnection &aTarget)
{
    if (aTarget.engine() == TLinkEngine::SQLite) {
        const QFileInfo file(aTarget.Database());
        const QStringList present = file.dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
        return present.contains(file.fileName(), Qt::CaseInsensitive);
    }
    TDbObj server;
    server.DbConnect(ServerLink(aTarget));
    for (auto query = server.ReturnQuery(server.dialect().listDatabasesSql()); !query->eof(); query->next())
        if (query->value(0).toString().compare(aTarget.Database(), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool TDatabaseReplicator::CreateTarget()
{
    if (FTarget.engine() == TLinkEngine::SQLite)
        return TdbCreator::CreateSQLiteDatabase(FTarget.Database(), TdbCreator::EmptyScript);
    TDbObj server;
    try {
        server.DbConnect(ServerLink(FTarget));
    } catch (const TDbError &error) {
        UserInterface().message(error.message(), TMsgKind::Error);
        return false;
    }
    return TdbCreator::CreatePostgresDatabase(server.SDACCon(), FTarget.Database(), TdbCreator::EmptyScript);
}

void TDatabaseReplicator::RemoveTarget()
{
    DropDatabase(FTarget);
}

void TDatabaseReplicator::DropDatabase(const TDBSQLConnection &aTarget)
{
    if (aTarget.engine() == TLinkEngine::SQLite) {
        QFile::remove(aTarget.Database());
        QFile::remove(aTarget.Database() + QStringLiteral("-journal"));
        return;
    }
    try {
        TDbObj server;
        server.DbConnect(ServerLink(aTarget));
        server.RunQuery(QStringLiteral("DROP DATABASE IF EXISTS ") + server.dialect().quoteIdentifier(aTarget.Database()));
    } catch (const std::exception &) {
        // The caller's own error is the one to report.
    }
}

bool TDatabaseReplicator::CopyDatabase()
{
    if (!CreateTarget()) {
        UserInterface().message(kCopyFailed, TMsgKind::Error);
        return false;
    }
    try {
        TDbObj target;
        target.DbConnect(FTarget);
        if (!TDbUpgrader(target.SDACCon(), true, false).ValidateDbVersion())
            throw TDbError(TDbErrorKind::Statement, QStringLiteral("The new database could not be brought to the current version."));
        Fill(target.SDACCon());
    } catch (...) {
        RemoveTarget();
        throw;
    }
    return true;
}

void TDatabaseReplicator::Fill(const QSqlDatabase &aTarget)
{
    const QStringList &tables = TablesToCopy();
    ShowProgress(QStringLiteral("Copy Project"), QStringLiteral("Copying tables"), int(tables.size()));
    try {
        BeginSnapshot(FSource);
        TDbTransaction::run(aTarget, [&] {
            ClearTables(aTarget);
            for (const QString &table : tables) {
                CopyTable(table, aTarget);
                StepProgress();
            }
            MoveIdentitiesPastKeys(aTarget);
        });
        Exec(FSource, QStringLiteral("COMMIT"));
    } catch (...) {
        QSqlQuery(FSource).exec(QStringLiteral("ROLLBACK"));
        CloseProgress();
        throw;
    }
    CloseProgress();
}

void TDatabaseReplicator::ClearTables(const QSqlDatabase &aTarget)
{
    const QStringList &tables = TablesToCopy();
    for (auto table = tables.crbegin(); table != tables.crend(); ++table)
        Exec(aTarget, QStringLiteral("DELETE FROM ") + *table);
}

void TDatabaseReplicator::CopyTable(const QString &aTable, const QSqlDatabase &aTarget)
{
    // The target's columns name what is copied; bare names match on both engines.
    QSqlQuery shape(aTarget);
    const QString shapeSql = QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(aTable);
    if (!shape.exec(shapeSql))
        throw DbErrorFromSql(QStringLiteral("No columns found for table: ") + aTable, shape.lastError(), shapeSql);
    const QSqlRecord record = shape.record();
    if (record.isEmpty())
        throw TDbError(TDbErrorKind::Statement, QStringLiteral("No columns found for table: ") + aTable);
    QStringList columns;
    QStringList marks;
    for (int i = 0; i < record.count(); ++i) {
        columns << record.fieldName(i);
        marks << QStringLiteral("?");
    }
    const QString selectSql = QStringLiteral("SELECT %1 FROM %2").arg(columns.join(QStringLiteral(", ")), aTable);
    QSqlQuery rows(FSource);
    rows.setForwardOnly(true);
    if (!rows.exec(selectSql))
        throw DbErrorFromSql(QStringLiteral("The table %1 could not be read.").arg(aTable), rows.lastError(), selectSql);
    const QString insertSql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(aTable, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    QSqlQuery insert(aTarget);
    if (!insert.prepare(insertSql))
        throw DbErrorFromSql(QStringLiteral("The table %1 could not be written.").arg(aTable), insert.lastError(), insertSql);
    const TSqlDialect &targetDialect = TSqlDialect::forConnection(aTarget);
    while (rows.next()) {
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant value = rows.value(i);
            insert.bindValue(i, value.metaType().id() == QMetaType::QDateTime
                                    ? targetDialect.dateTimeParam(value.toDateTime())
                                    : value);
        }
        if (!insert.exec())
            throw DbErrorFromSql(QStringLiteral("The table %1 could not be written.").arg(aTable), insert.lastError(),
                                 insertSql);
    }
}

void TDatabaseReplicator::MoveIdentitiesPastKeys(const QSqlDatabase &aTarget)
{
    const TSqlDialect &dialect = TSqlDialect::forConnection(aTarget);
    if (!dialect.isPostgres())
        return; // SQLite numbers past the highest key by itself
    QSqlQuery identities(aTarget);
    const QString sql = QStringLiteral("SELECT table_name, column_name FROM information_schema.columns "
                                       "WHERE table_schema = current_schema() AND is_identity = 'YES'");
    if (!identities.exec(sql))
        throw DbErrorFromSql(QStringLiteral("The key numbering could not be read."), identities.lastError(), sql);
    QList<QPair<QString, QString>> keys;
    while (identities.next())
        keys.append({identities.value(0).toString(), identities.value(1).toString()});
    identities.finish();
    for (const auto &[table, column] : keys) {
        QSqlQuery move(aTarget);
        const QString moveSql = dialect.moveIdentityPastKeys(table, column);
        if (!move.exec(moveSql))
            throw DbErrorFromSql(QStringLiteral("The key numbering could not be set."), move.lastError(), moveSql);
    }
}
