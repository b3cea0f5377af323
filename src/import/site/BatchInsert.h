#pragma once
// New rows of one table written with few statements: rows are collected and inserted BatchRows
// to a statement, optionally answering columns of the rows written. The statement of a full
// batch is prepared once and bound by position (binding hundreds of values by name costs more
// than the insert). The caller holds the transaction.
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class TBatchInsert
{
public:
    static constexpr int BatchRows = 250;

    // aColumns get a value per row; aFixed columns the same SQL on every row. With aStamped the
    // rows get the inserted and updated stamps (now, by the logged-on user). aReturning: columns
    // answered to OnReturned for each written row, in that order (the rows in no particular order).
    TBatchInsert(const QSqlDatabase &aCon, const QString &aTable, const QStringList &aColumns,
                 const QList<QPair<QString, QString>> &aFixed, bool aStamped, const QStringList &aReturning = {});
    ~TBatchInsert();

    // One row: a value per column; a text is trimmed, and an empty text or invalid value is NULL.
    void add(const QVariantList &aValues);
    void flush();
    int written() const { return mWritten; }

    std::function<void(const QVariantList &aReturned)> OnReturned;

private:
    QString statement(int aRows) const;
    void run(QSqlQuery &aQuery, const QString &aSql, int aRows);

    QSqlDatabase mCon;
    QString mTable;
    QStringList mColumns;
    QList<QPair<QString, QString>> mFixed;
    bool mStamped = false;
    QStringList mReturning;
    QList<QVariantList> mPending;
    std::unique_ptr<QSqlQuery> mFullBatch; // prepared on the first full batch
    int mWritten = 0;
};
