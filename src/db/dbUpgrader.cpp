#include "dbUpgrader.h"

#include "DbError.h"
#include "DbObj.h"
#include "SchemaReadIndexes.h"
#include "SchemaUniqueKeys.h"
#include "SqlDialect.h"
#include "SqlScript.h"
#include "UserInterface.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

const QString Refusal = QStringLiteral("Cannot log on to database\r\n");

void showError(const QString &aText)
{
    UserInterface().message(aText, TMsgKind::Error);
}

bool isPostgres(const QSqlDatabase &aCon)
{
    return TSqlDialect::forConnection(aCon).isPostgres();
}

} // namespace

TDbUpgrader::TDbUpgrader(const QSqlDatabase &aConnection, bool aHasAdminRights, bool aConfirmUpdate,
                         const QString &aUserId)
    : FConnection(aConnection)
    , FHasAdminRight(aHasAdminRights)
    , FConfirmUpdate(aConfirmUpdate)
    , FUserId(aUserId)
{
}

std::optional<int> TDbUpgrader::ReadVersion(const QSqlDatabase &aCon, QString *aError)
{
    QSqlQuery query(aCon);
    // A damaged or truncated file can still show its first pages: read it all once first.
    if (!isPostgres(aCon)) {
        if (!query.exec(QStringLiteral("PRAGMA quick_check(1)")) || !query.next() ||
            query.value(0).toString() != QLatin1String("ok")) {
            if (aError)
                *aError = query.lastError().isValid() ? query.lastError().text()
                                                      : QStringLiteral("The file is damaged: ") + query.value(0).toString();
            return std::nullopt;
        }
    }
    if (!query.exec(QStringLiteral("select value from message where id = 0"))) {
        if (aError)
            *aError = query.lastError().text();
        return std::nullopt;
    }
    bool ok = false;
    const int version = query.next() ? query.value(0).toInt(&ok) : 0;
    if (!ok || query.value(0).isNull()) {
        if (aError)
            *aError = QStringLiteral("The table MESSAGE holds no database version (row 0).");
        return std::nullopt;
    }
    return version;
}

bool TDbUpgrader::ValidateDbVersion()
{
    QString error;
    const std::optional<int> version = ReadVersion(FConnection, &error);
    if (!version) {
        showError(Refusal + QStringLiteral("This is not a Quillon project database.\r\n") + error);
        return false;
    }
    const int v = *version;
    if (v == ExpectedVersion) {
        // A file opened for reading is used as it stands.
        if (!TDbObj::IsReadOnlyConnection(FConnection)) {
            ensureCurrentViews();
            ensureUniqueKeys();
            ensureReadIndexes();
        }
        return true;
    }
    if (v > ExpectedVersion) {
        showError(Refusal + QStringLiteral("Database version is newer than expected database version\r\n\r\n"
                                           "The database you are trying to log on to has version: %1\r\n"
                                           "Quillon expects version: %2")
                                .arg(v)
                                .arg(ExpectedVersion));
        return false;
    }
    if (!FHasAdminRight) {
        showError(Refusal + QStringLiteral("The database has version %1 and must be upgraded to version %2.\r\n"
                                           "A user with administrator rights must log on to upgrade it.")
                                .arg(v)
                                .arg(ExpectedVersion));
        return false;
    }
    if (FConfirmUpdate) {
        const QString question = QStringLiteral("The database you are logging on to needs to be updated\r\n"
                                                "Actual database version: %1\r\n"
                                                "Expected database version: %2\r\n"
                                                "We recommend you do a backup of the database before upgrading.\r\n"
                                                "Do you want to upgrade now?")
                                     .arg(v)
                                     .arg(ExpectedVersion);
        if (UserInterface().message(question, TMsgKind::Confirmation) != TMsgAnswer::Yes)
            return false;
    }
    const bool upgraded = upgradeFrom(v);
    UpgradeList.clear();
    if (upgraded) {
        ensureUniqueKeys();
        ensureReadIndexes();
    }
    if (upgraded && FConfirmUpdate)
        UserInterface().message(QStringLiteral("The database has been updated to the latest version: %1")
                                    .arg(ExpectedVersion),
                                TMsgKind::Information);
    return upgraded;
}

// A key that cannot be made leaves the project usable: the user hears which names stand twice.
void TDbUpgrader::ensureUniqueKeys()
{
    try {
        const QStringList refused = TSchemaUniqueKeys::Ensure(FConnection);
        if (!refused.isEmpty())
            UserInterface().message(QStringLiteral("The project holds duplicates that must be renamed before the database "
                                                   "can refuse new ones:\r\n")
                                        + refused.join(QStringLiteral("\r\n")),
                                    TMsgKind::Warning);
    } catch (const TDbError &error) {
        UserInterface().message(QStringLiteral("The unique keys of the project could not be made:\r\n") + error.message(),
                                TMsgKind::Warning);
    }
}

// Without them the project works, only slower.
void TDbUpgrader::ensureReadIndexes()
{
    try {
        TSchemaReadIndexes::Ensure(FConnection);
    } catch (const TDbError &error) {
        UserInterface().message(QStringLiteral("The indexes of the project could not be made:\r\n") + error.message(),
                                TMsgKind::Warning);
    }
}

// A project that reached this version with an older text of its last block's views (the segment
// views that joined every route row before grouping) gets the block's views again.
void TDbUpgrader::ensureCurrentViews()
{
    QSqlQuery query(FConnection);
    const QString sql = isPostgres(FConnection)
                            ? QStringLiteral("SELECT definition FROM pg_views WHERE viewname = 'qvx_segment_basis'")
                            : QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'view' AND name = 'QVX_SEGMENT_BASIS'");
    if (!query.exec(sql) || !query.next()
        || query.value(0).toString().contains(QLatin1String("ROUTE_TOTALS"), Qt::CaseInsensitive))
        return;
    query.finish();
    UpgradeList = TSqlScript::upgradeLines(
        TSqlScript::readResource(TSqlScript::resourcePath(TSqlDialect::forConnection(FConnection).engine(),
                                                          QStringLiteral("upgrade.sql"))));
    const std::optional<QStringList> statements = TSqlScript::blockStatements(UpgradeList, ExpectedVersion);
    UpgradeList.clear();
    if (!statements)
        return;
    try {
        beginBlock();
        for (const QString &statement : *statements)
            TSqlScript::exec(FConnection, statement);
        TSqlScript::exec(FConnection, QStringLiteral("COMMIT"));
    } catch (const TDbError &error) {
        QSqlQuery(FConnection).exec(QStringLiteral("ROLLBACK"));
        UserInterface().message(QStringLiteral("The views of the project could not be renewed:\r\n") + error.message(),
                                TMsgKind::Warning);
    }
}

bool TDbUpgrader::upgradeFrom(int aVersion)
{
    UpgradeList = TSqlScript::upgradeLines(
        TSqlScript::readResource(TSqlScript::resourcePath(TSqlDialect::forConnection(FConnection).engine(),
                                                          QStringLiteral("upgrade.sql"))));
    // Every block must be there before the first one runs: a gap would strand the database halfway.
    for (int block = aVersion + 1; block <= ExpectedVersion; ++block) {
        if (!TSqlScript::blockStatements(UpgradeList, block)) {
            showError(QStringLiteral("Script No.: ##%1 not found in DB UpgradeResource ?").arg(block));
            return false;
        }
    }
    if (FConfirmUpdate)
        UserInterface().showProgress(QStringLiteral("Upgrading database"), QStringLiteral("Please wait"),
                                     ExpectedVersion - aVersion);
    bool upgraded = true;
    for (int block = aVersion + 1; block <= ExpectedVersion && upgraded; ++block) {
        upgraded = runBlock(block);
        if (FConfirmUpdate)
            UserInterface().stepProgress(false);
    }
    if (FConfirmUpdate)
        UserInterface().closeProgress();
    return upgraded;
}

bool TDbUpgrader::runBlock(int aBlock)
{
    const QStringList statements = *TSqlScript::blockStatements(UpgradeList, aBlock);
    QString failedSql;
    try {
        beginBlock();
        // Another program on the same database may have run this block meanwhile.
        if (versionReached(aBlock)) {
            TSqlScript::exec(FConnection, QStringLiteral("COMMIT"));
            return true;
        }
        for (const QString &statement : statements) {
            failedSql = statement;
            TSqlScript::exec(FConnection, statement);
        }
        failedSql.clear();
        setVersion(aBlock);
        TSqlScript::exec(FConnection, QStringLiteral("COMMIT"));
        return true;
    } catch (const TDbError &error) {
        QSqlQuery(FConnection).exec(QStringLiteral("ROLLBACK"));
        showError(QStringLiteral("Exception happened during version: %1\r\n%2\r\n%3")
                      .arg(aBlock)
                      .arg(failedSql.isEmpty() ? error.statement() : failedSql, error.driverText()));
        return false;
    }
}

void TDbUpgrader::beginBlock()
{
    // SQLite: take the write lock at once, so that a second program waits instead of racing.
    TSqlScript::exec(FConnection, isPostgres(FConnection) ? QStringLiteral("BEGIN")
                                                          : QStringLiteral("BEGIN IMMEDIATE"));
}

bool TDbUpgrader::versionReached(int aBlock)
{
    QSqlQuery query(FConnection);
    const QString sql = QStringLiteral("select VALUE from MESSAGE where ID = 0") +
                        (isPostgres(FConnection) ? QStringLiteral(" for update") : QString());
    if (!query.exec(sql))
        throw DbErrorFromSql(QStringLiteral("The database version could not be read."), query.lastError(), sql);
    return query.next() && query.value(0).toInt() >= aBlock;
}

void TDbUpgrader::setVersion(int aBlock)
{
    const QString sql = QStringLiteral("update MESSAGE set VALUE = :VERSION, UPDATED_DATE = %1, "
                                       "UPDATED_BY = :USER_ID where ID = 0")
                            .arg(TSqlDialect::forConnection(FConnection).now());
    QSqlQuery query(FConnection);
    query.prepare(sql);
    query.bindValue(QStringLiteral(":VERSION"), aBlock);
    query.bindValue(QStringLiteral(":USER_ID"), FUserId);
    if (!query.exec())
        throw DbErrorFromSql(QStringLiteral("The database version could not be recorded."), query.lastError(), sql);
}
