#include "BulkRows.h"

#include "DbError.h"
#include "QvxSQLQuery.h"
#include "StringUtils.h"

#include <QSqlDriver>
#include <QVariant>

#include <sqlite3.h>

namespace {
// The connection's own SQLite handle; nullptr for other engines or a closed connection.
sqlite3 *SqliteHandleOf(const QSqlDatabase &aCon)
{
    if (!aCon.isOpen() || aCon.driverName() != QLatin1String("QSQLITE"))
        return nullptr;
    const QVariant handle = aCon.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 *const *>(handle.constData());
}
} // namespace

TBulkRows::TBulkRows(const QSqlDatabase &aCon, const QString &aSql) : FSql(aSql)
{
    FDb = SqliteHandleOf(aCon);
    if (!FDb) {
        FQuery = std::make_unique<TQvxSQLQuery>(aCon);
        FQuery->setSql(aSql);
        return;
    }
    const QByteArray text = aSql.toUtf8();
    if (sqlite3_prepare_v2(FDb, text.constData(), int(text.size()), &FStatement, nullptr) != SQLITE_OK)
        fail(QStringLiteral("The statement could not be prepared."));
}

TBulkRows::~TBulkRows()
{
    sqlite3_finalize(FStatement);
}

bool TBulkRows::next()
{
    if (FQuery) {
        if (FStarted)
            FQuery->next();
        else
            FQuery->open();
        FStarted = true;
        return !FQuery->eof();
    }
    FStarted = true;
    const int step = sqlite3_step(FStatement);
    if (step == SQLITE_ROW)
        return true;
    if (step != SQLITE_DONE)
        fail(QStringLiteral("The statement failed."));
    return false;
}

bool TBulkRows::isNull(int aColumn) const
{
    return FQuery ? FQuery->value(aColumn).isNull() : sqlite3_column_type(FStatement, aColumn) == SQLITE_NULL;
}

int TBulkRows::integer(int aColumn) const
{
    return FQuery ? FQuery->asInteger(aColumn) : sqlite3_column_int(FStatement, aColumn);
}

double TBulkRows::real(int aColumn) const
{
    if (FQuery) {
        const QVariant value = FQuery->value(aColumn);
        return value.isNull() ? 0 : value.toDouble();
    }
    return sqlite3_column_double(FStatement, aColumn);
}

QString TBulkRows::text(int aColumn) const
{
    if (FQuery)
        return FQuery->asString(aColumn);
    const auto *utf8 = reinterpret_cast<const char *>(sqlite3_column_text(FStatement, aColumn));
    return utf8 ? TrimText(QString::fromUtf8(utf8, sqlite3_column_bytes(FStatement, aColumn))) : QString();
}

void TBulkRows::fail(const QString &aWhat) const
{
    const int code = sqlite3_extended_errcode(FDb);
    const QString driverText = QString::fromUtf8(sqlite3_errmsg(FDb));
    throw DbErrorFromSql(aWhat, QSqlError(driverText, {}, QSqlError::StatementError, QString::number(code)), FSql);
}
