#include "DbError.h"

namespace {
QString fullText(const QString &aMessage, const QString &aDriverText)
{
    if (aDriverText.isEmpty() || aMessage.contains(aDriverText))
        return aMessage;
    return aMessage + QLatin1Char('\n') + aDriverText;
}
} // namespace

TDbError::TDbError(TDbErrorKind aKind, const QString &aMessage, const QString &aDriverText,
                   const QString &aStatement)
    : std::runtime_error(fullText(aMessage, aDriverText).toStdString())
    , m_kind(aKind)
    , m_message(fullText(aMessage, aDriverText))
    , m_driverText(aDriverText)
    , m_statement(aStatement)
{
}

namespace {
bool isSqliteCode(const QSqlError &aError, int aPrimaryCode)
{
    bool ok = false;
    const int code = aError.nativeErrorCode().toInt(&ok);
    return ok && (code & 0xFF) == aPrimaryCode;
}
} // namespace

TDbError DbErrorFromSql(const QString &aWhat, const QSqlError &aError, const QString &aStatement)
{
    const QString driverText = aError.text().trimmed();
    const QString lower = driverText.toLower();
    constexpr int kSqliteBusy = 5;
    constexpr int kSqliteLocked = 6;
    constexpr int kSqliteNotADb = 26;
    constexpr int kSqliteCorrupt = 11;
    if (isSqliteCode(aError, kSqliteBusy) || isSqliteCode(aError, kSqliteLocked)
        || lower.contains(QLatin1String("database is locked")))
        return TDbError(TDbErrorKind::InUse,
                        QStringLiteral("The project file is in use by another program. Please try again later."),
                        driverText, aStatement);
    if (isSqliteCode(aError, kSqliteNotADb) || isSqliteCode(aError, kSqliteCorrupt)
        || lower.contains(QLatin1String("file is not a database")))
        return TDbError(TDbErrorKind::NotAProject,
                        QStringLiteral("The file is not a project database (it is not a database file, or it is damaged)."),
                        driverText, aStatement);
    // SQLite names the failed constraint in its text; PostgreSQL answers SQLSTATE 23505.
    if (aError.nativeErrorCode() == QLatin1String("23505") || lower.contains(QLatin1String("unique constraint failed"))
        || lower.contains(QLatin1String("duplicate key value violates unique constraint")))
        return TDbError(TDbErrorKind::Duplicate, aWhat, driverText, aStatement);
    if (aError.type() == QSqlError::ConnectionError)
        return TDbError(TDbErrorKind::Connection, aWhat, driverText, aStatement);
    return TDbError(TDbErrorKind::Statement, aWhat, driverText, aStatement);
}

bool IsDbErrorOfKind(const std::exception &aError, TDbErrorKind aKind)
{
    const auto *dbError = dynamic_cast<const TDbError *>(&aError);
    return dbError && dbError->kind() == aKind;
}

bool IsReadOnlyError(const QSqlError &aError)
{
    constexpr int kSqliteReadOnly = 8;
    return isSqliteCode(aError, kSqliteReadOnly) || aError.text().contains(QLatin1String("readonly database"), Qt::CaseInsensitive);
}
