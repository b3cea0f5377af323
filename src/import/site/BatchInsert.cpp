/*
 * Gathers rows and writes them with multi-row INSERT statements. add collects values and calls
 * flush when BatchRows rows are waiting; flush picks a statement for the row count, and run binds,
 * executes and hands on the RETURNING values. The destructor does not write waiting rows, so the
 * caller must call flush after the last add.
 */
#include "BatchInsert.h"

#include "DbError.h"
#include "DbModify.h"
#include "SqlDialect.h"
#include "StringUtils.h"

#include <QSqlError>

TBatchInsert::TBatchInsert(const QSqlDatabase &aCon, const QString &aTable, const QStringList &aColumns,
                           const QList<QPair<QString, QString>> &aFixed, bool aStamped, const QStringList &aReturning)
    : mCon(aCon), mTable(aTable), mColumns(aColumns), mFixed(aFixed), mStamped(aStamped), mReturning(aReturning)
{
}

TBatchInsert::~TBatchInsert() = default;

QString TBatchInsert::statement(int aRows) const
{
    const QString now = TSqlDialect::forConnection(mCon).now();
    QStringList columns = mColumns;
    // Only mColumns and the two users take placeholders; fixed values go in as SQL text. Columns A
    // and B with one fixed value and stamps give (?, ?, value, now, ?, now, ?), so run binds four
    // values per row.
    QStringList row(mColumns.size(), QStringLiteral("?"));
    for (const auto &[column, value] : mFixed) {
        columns << column;
        row << value;
    }
    if (mStamped) {
        columns << QStringLiteral("INSERTED_DATE") << QStringLiteral("INSERTED_BY") << QStringLiteral("UPDATED_DATE") << QStringLiteral("UPDATED_BY");
        row << now << QStringLiteral("?") << now << QStringLiteral("?");
    }
    const QString oneRow = QLatin1Char('(') + row.join(QStringLiteral(", ")) + QLatin1Char(')');
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(mTable, columns.join(QStringLiteral(", ")))
                  + QStringList(aRows, oneRow).join(QStringLiteral(", "));
    if (!mReturning.isEmpty())
        sql += QStringLiteral(" RETURNING ") + mReturning.join(QStringLiteral(", "));
    return sql;
}

void TBatchInsert::add(const QVariantList &aValues)
{
    mPending.append(aValues);
    if (mPending.size() >= BatchRows)
        flush();
}

void TBatchInsert::flush()
{
    if (mPending.isEmpty())
        return;
    const int rows = int(mPending.size());
    // Full batches share one statement, prepared at the first of them. A shorter remainder gets
    // its own, since its SQL depends on the number of rows.
    if (rows == BatchRows) {
        if (!mFullBatch) {
            mFullBatch = std::make_unique<QSqlQuery>(mCon);
            if (!mFullBatch->prepare(statement(BatchRows)))
                throw DbErrorFromSql(QStringLiteral("Writing new rows of %1").arg(mTable), mFullBatch->lastError(), statement(BatchRows));
        }
        run(*mFullBatch, QString(), rows);
    } else {
        QSqlQuery query(mCon);
        const QString sql = statement(rows);
        if (!query.prepare(sql))
            throw DbErrorFromSql(QStringLiteral("Writing new rows of %1").arg(mTable), query.lastError(), sql);
        run(query, sql, rows);
    }
    // Reached only after success: when a statement throws, the rows stay in mPending and are not
    // counted.
    mWritten += rows;
    mPending.clear();
}

void TBatchInsert::run(QSqlQuery &aQuery, const QString &aSql, int aRows)
{
    // Runs on across all rows, in the order of the placeholders in statement().
    int position = 0;
    for (int r = 0; r < aRows; ++r) {
        for (int c = 0; c < mColumns.size(); ++c) {
            // A row shorter than mColumns gives invalid values for the missing ones, which are
            // bound as NULL.
            QVariant value = mPending.at(r).value(c);
            // Texts are stored trimmed, and one with nothing left becomes NULL: "  AB " is written
            // as "AB", "   " as NULL.
            if (value.typeId() == QMetaType::QString)
                value = TrimText(value.toString()).isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(TrimText(value.toString()));
            else if (!value.isValid())
                value = QVariant(QMetaType::fromType<QString>());
            aQuery.bindValue(position++, value);
        }
        if (mStamped) {
            aQuery.bindValue(position++, CurrentDbUserId);
            aQuery.bindValue(position++, CurrentDbUserId);
        }
    }
    if (!aQuery.exec())
        throw DbErrorFromSql(QStringLiteral("Writing new rows of %1").arg(mTable), aQuery.lastError(), aSql);
    // Without RETURNING columns there is no result to read.
    while (!mReturning.isEmpty() && aQuery.next()) {
        QVariantList returned;
        for (int i = 0; i < mReturning.size(); ++i)
            returned << aQuery.value(i);
        // mPending still holds the batch at this point and is cleared afterwards, so the callback
        // must not add rows to this object.
        if (OnReturned)
            OnReturned(returned);
    }
    aQuery.finish();
}
