/*
 * Moves each group through one temporary table in a fixed sequence: Write opens a nested
 * transaction, creates the table on first use, fills it in chunks, runs the UPDATE and then the
 * INSERT, and empties the table for the next group. IMPORT_KEY tells the two kinds of row apart: a
 * number marks a changed record, NULL a new one. The table and the prepared statements last from
 * one group to the next. Refusals travel as exceptions up to Write, which turns them into false.
 */
#include "ImportGroupWriter.h"

#include "DbError.h"
#include "DbTransaction.h"
#include "SqlDialect.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>

namespace {
// One name per connection: a second writer alive on the same connection could not create its
// table, and its Write would return false.
const QString kTable = QStringLiteral("QVX_IMPORT_ROWS");

// The group's rows were refused as a whole; the caller writes them one by one.
struct TGroupRefused
{
};
} // namespace

QStringList TImportWriteShape::StampColumns() const
{
    QStringList columns;
    // InsertSql pairs these with its values by position (now, user, now, user), so the order must
    // change in both places together.
    for (const char *stamp : {"INSERTED_DATE", "INSERTED_BY", "UPDATED_DATE", "UPDATED_BY"})
        columns << stampPrefix + QLatin1String(stamp);
    return columns;
}

TImportGroupWriter::TImportGroupWriter(const QSqlDatabase &aCon, const TImportWriteShape &aShape) : mCon(aCon), mShape(aShape)
{
    // Insert columns first, then the update columns not yet among them: insert A, B and update B,
    // C give A, B, C. FillSql and BindChunk both rely on this order, which stays fixed from here
    // on.
    mColumns = mShape.insertColumns;
    for (const QString &column : std::as_const(mShape.updateColumns))
        if (!mColumns.contains(column))
            mColumns << column;
}

TImportGroupWriter::~TImportGroupWriter()
{
    // The statements refer to the table, so they are released before it is dropped.
    ForgetStatements();
    if (!mCreated)
        return;
    // Before the pass ends; a table left by a failed drop is the connection's own and goes with it.
    QSqlQuery drop(mCon);
    drop.exec(QStringLiteral("DROP TABLE ") + kTable);
}

// SQLite's columns have no affinity, so that each value reaches the record as it was bound;
// PostgreSQL's have the types of the table's columns.
void TImportGroupWriter::CreateTable()
{
    QSqlQuery query(mCon);
    const bool postgres = TSqlDialect::forConnection(mCon).isPostgres();
    QString sql;
    // Selecting no rows copies the column types but not the NOT NULL constraints, so a changed row
    // may leave insert-only columns NULL. The casts give the two extra columns their type.
    if (postgres) {
        QStringList columns{QStringLiteral("CAST(NULL AS integer) AS IMPORT_ROW"), QStringLiteral("CAST(NULL AS integer) AS IMPORT_KEY")};
        columns << mColumns;
        sql = QStringLiteral("CREATE TEMP TABLE %1 AS SELECT %2 FROM %3 WHERE 1 = 0").arg(kTable, columns.join(QStringLiteral(", ")), mShape.table);
    } else {
        QStringList columns{QStringLiteral("IMPORT_ROW INTEGER"), QStringLiteral("IMPORT_KEY INTEGER")};
        for (const QString &column : std::as_const(mColumns))
            columns << column + QStringLiteral(" BLOB");
        sql = QStringLiteral("CREATE TEMP TABLE %1 (%2)").arg(kTable, columns.join(QStringLiteral(", ")));
    }
    Run(query, sql, -1);
    // The UPDATE finds each record's changes by its key; new records have none.
    Run(query, QStringLiteral("CREATE UNIQUE INDEX QVX_IMPORT_ROWS_KEY ON %1 (IMPORT_KEY)").arg(kTable), -1);
    mCreated = true;
}

bool TImportGroupWriter::Write(const QList<TImportRowWrite> &aRows)
{
    if (aRows.isEmpty())
        return true;
    // One UPDATE has no order among its rows, so a group with a renaming row is left to the caller
    // before the database is touched.
    if (std::any_of(aRows.cbegin(), aRows.cend(), [](const TImportRowWrite &aRow) { return aRow.renames; }))
        return false;
    // Remembers whether the table is older than this group, and so survives its rollback.
    const bool created = mCreated;
    try {
        TDbTransaction group(mCon); // the table too: a failed creation must not abort the pass
        if (!mCreated)
            CreateTable();
        Fill(aRows);
        // The split gives the exact number of records each statement must change: 10 rows with 4
        // keys expect 4 updated and 6 inserted.
        const auto updates = std::count_if(aRows.cbegin(), aRows.cend(), [](const TImportRowWrite &aRow) { return aRow.key > 0; });
        if (updates > 0)
            RunStamped(mUpdate, UpdateSql(), 1, updates);
        if (updates < aRows.size())
            RunStamped(mInsert, InsertSql(), 2, aRows.size() - updates);
        QSqlQuery clear(mCon);
        // Without this the next group would write these rows again. After a rollback the table is
        // empty as well, since the fill is undone.
        Run(clear, QStringLiteral("DELETE FROM ") + kTable, -1);
        group.commit();
        return true;
    } catch (const TGroupRefused &) {
    } catch (const TDbError &) {
    }
    // Undone with the group: a table made in it, and with it what was prepared on it. The
    // statements are kept until now: PostgreSQL cannot free one inside the failed savepoint.
    if (!created) {
        // A table from an earlier group is still there after the rollback, so in that case it and
        // its statements stay in use.
        mCreated = false;
        ForgetStatements();
    }
    return false;
}

int TImportGroupWriter::ChunkRows() const
{
    // Holds a statement to 30000 placeholders, counting IMPORT_ROW and IMPORT_KEY: 198 value
    // columns give 30000 / 200 = 150 rows, while 10 columns would give 2500 and are cut to 250.
    return int(std::clamp<qsizetype>(30000 / (mColumns.size() + 2), 1, 250));
}

QString TImportGroupWriter::FillSql(int aRows) const
{
    // For columns A and B each row becomes (?, ?, ?, ?), repeated aRows times; BindChunk supplies
    // the values in the same order.
    const QString oneRow = QLatin1Char('(') + QStringList(mColumns.size() + 2, QStringLiteral("?")).join(QStringLiteral(", ")) + QLatin1Char(')');
    return QStringLiteral("INSERT INTO %1 (IMPORT_ROW, IMPORT_KEY, %2) VALUES ").arg(kTable, mColumns.join(QStringLiteral(", ")))
           + QStringList(aRows, oneRow).join(QStringLiteral(", "));
}

void TImportGroupWriter::Fill(const QList<TImportRowWrite> &aRows)
{
    const int chunk = ChunkRows();
    // 600 rows with a chunk of 250 go in as 250, 250 and 100.
    for (qsizetype from = 0; from < aRows.size(); from += chunk) {
        const int count = int(std::min<qsizetype>(chunk, aRows.size() - from));
        // The tail statement fits one row count only. It is kept while groups end in the same
        // remainder and prepared anew when that changes.
        if (count != chunk && count != mTailRows) {
            mTailChunk.reset();
            mTailRows = count;
        }
        QSqlQuery &query = Prepared(count == chunk ? mFullChunk : mTailChunk, FillSql(count));
        BindChunk(query, aRows, from, count);
        Run(query, QString(), -1);
    }
}

void TImportGroupWriter::BindChunk(QSqlQuery &aQuery, const QList<TImportRowWrite> &aRows, qsizetype aFrom, int aCount) const
{
    int position = 0;
    for (qsizetype r = aFrom; r < aFrom + aCount; ++r) {
        const TImportRowWrite &row = aRows.at(r);
        aQuery.bindValue(position++, row.row);
        // A typed NULL marks a new record; InsertSql picks its rows by it.
        aQuery.bindValue(position++, row.key > 0 ? QVariant(row.key) : QVariant(QMetaType::fromType<int>()));
        // A column missing from params is bound as NULL. The UPDATE sets all update columns of
        // each record, so a changed row must carry a value for every one of them, or the stored
        // value is lost.
        for (const QString &column : std::as_const(mColumns))
            aQuery.bindValue(position++, row.params.value(column));
    }
}

// An empty aSql runs the prepared statement. A statement that changes another number of
// records than aExpectedRows (-1: any) refuses the group: a record was deleted meanwhile, or
// a trigger left rows out.
void TImportGroupWriter::Run(QSqlQuery &aQuery, const QString &aSql, qsizetype aExpectedRows) const
{
    const bool done = aSql.isEmpty() ? aQuery.exec() : aQuery.exec(aSql);
    if (!done)
        throw DbErrorFromSql(QStringLiteral("Writing the rows of a group"), aQuery.lastError(), aSql);
    // A driver that cannot tell the count reports -1, which also refuses the group when a number
    // is expected.
    if (aExpectedRows >= 0 && aQuery.numRowsAffected() != aExpectedRows)
        throw TGroupRefused();
    // Ends the execution but keeps the statement prepared for the next group.
    aQuery.finish();
}

QSqlQuery &TImportGroupWriter::Prepared(std::unique_ptr<QSqlQuery> &aQuery, const QString &aSql)
{
    // aSql counts only on the first call; later calls return the stored statement unchanged. It is
    // stored after a successful prepare, so a failed one leaves the pointer empty and the next
    // call tries again.
    if (!aQuery) {
        auto query = std::make_unique<QSqlQuery>(mCon);
        if (!query->prepare(aSql))
            throw DbErrorFromSql(QStringLiteral("Writing the rows of a group"), query->lastError(), aSql);
        aQuery = std::move(query);
    }
    return *aQuery;
}

void TImportGroupWriter::ForgetStatements()
{
    mFullChunk.reset();
    mTailChunk.reset();
    mInsert.reset();
    mUpdate.reset();
    mTailRows = 0;
}

// A statement whose aStamps parameters are the user.
void TImportGroupWriter::RunStamped(std::unique_ptr<QSqlQuery> &aQuery, const QString &aSql, int aStamps, qsizetype aExpectedRows)
{
    QSqlQuery &query = Prepared(aQuery, aSql);
    // Binds from position 0, so the stamps must be the only placeholders: the SQL in fixedValues
    // and updateCondition may not contain one.
    for (int i = 0; i < aStamps; ++i)
        query.bindValue(i, mShape.user);
    Run(query, QString(), aExpectedRows);
}

QString TImportGroupWriter::InsertSql() const
{
    const QString now = TSqlDialect::forConnection(mCon).now();
    // A bare placeholder in a SELECT list has no type of its own; the cast gives it one.
    // PostgreSQL cuts a longer user to 30 characters here.
    const QString user = QStringLiteral("CAST(? AS varchar(30))");
    // The two lists grow in step: each column needs its value at the same position.
    QStringList columns = mShape.insertColumns, values;
    for (const QString &column : std::as_const(mShape.insertColumns))
        values << QStringLiteral("w.") + column;
    for (const auto &[column, value] : mShape.fixedValues)
        columns << column, values << value;
    columns << mShape.StampColumns();
    values << now << user << now << user;
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 w WHERE w.IMPORT_KEY IS NULL ORDER BY w.IMPORT_ROW")
        .arg(mShape.table, columns.join(QStringLiteral(", ")), values.join(QStringLiteral(", ")), kTable);
}

QString TImportGroupWriter::UpdateSql() const
{
    QStringList values;
    for (const QString &column : std::as_const(mShape.updateColumns))
        values << QStringLiteral("w.") + column;
    // Looks up the new values of the record being updated; the unique index on IMPORT_KEY ensures
    // at most one row is found.
    const QString source = QStringLiteral("(SELECT %1 FROM %2 w WHERE w.IMPORT_KEY = %3.%4)")
                               .arg(values.join(QStringLiteral(", ")), kTable, mShape.table, mShape.keyColumn);
    QStringList sets;
    // One column takes the plain form A = (SELECT ...), several the row form (A, B) = (SELECT
    // ...). With none, only the stamps are set.
    if (mShape.updateColumns.size() == 1)
        sets << mShape.updateColumns.first() + QStringLiteral(" = ") + source;
    else if (!mShape.updateColumns.isEmpty())
        sets << QLatin1Char('(') + mShape.updateColumns.join(QStringLiteral(", ")) + QStringLiteral(") = ") + source;
    sets << QStringLiteral("%1UPDATED_DATE = %2").arg(mShape.stampPrefix, TSqlDialect::forConnection(mCon).now())
         << QStringLiteral("%1UPDATED_BY = CAST(? AS varchar(30))").arg(mShape.stampPrefix);
    // Without this filter, records outside the group would find no row in the subselect and have
    // their columns set to NULL.
    QString sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 IN (SELECT IMPORT_KEY FROM %4 WHERE IMPORT_KEY IS NOT NULL)")
                      .arg(mShape.table, sets.join(QStringLiteral(", ")), mShape.keyColumn, kTable);
    // A record the condition excludes is missing from the affected count, so the whole group is
    // refused. The text is appended as it is, so a condition with OR needs its own parentheses.
    if (!mShape.updateCondition.isEmpty())
        sql += QStringLiteral(" AND ") + mShape.updateCondition;
    return sql;
}
