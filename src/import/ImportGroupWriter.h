#pragma once
// The rows of one write group of a sheet written set-based: their values go into a temporary
// table by one prepared statement, then one INSERT ... SELECT writes the new records in sheet
// order and one UPDATE the changed ones, under a savepoint. When the database refuses any of it,
// nothing of the group stays and the caller writes its rows one by one, so that a refused row
// fails alone with its own message. The caller holds the transaction.
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantMap>

#include <memory>

class QSqlQuery;

// What the rows of a sheet write, and where.
struct TImportWriteShape
{
    QString table, keyColumn;
    QString stampPrefix; // of the INSERTED_/UPDATED_ stamp columns
    QString user;        // stamped as inserter and updater
    QStringList insertColumns, updateColumns;
    QList<QPair<QString, QString>> fixedValues; // a column and the SQL every new record gets in it
    QString updateCondition;                    // more of the UPDATE's WHERE, after AND; empty: none

    // The inserted and updated date and user, in that order, with the prefix.
    QStringList StampColumns() const;
};

// One row to write: a new record (key 0) or the changes of the stored one with that key.
struct TImportRowWrite
{
    int row = 0;
    int key = 0;
    QVariantMap params;
    bool renames = false; // changes the record's natural key: its order against other rows counts
};

class TImportGroupWriter
{
public:
    TImportGroupWriter(const QSqlDatabase &aCon, const TImportWriteShape &aShape);
    ~TImportGroupWriter(); // drops the temporary table
    TImportGroupWriter(const TImportGroupWriter &) = delete;
    TImportGroupWriter &operator=(const TImportGroupWriter &) = delete;

    // True when every row of aRows was written; false when nothing of them was.
    bool Write(const QList<TImportRowWrite> &aRows);

private:
    void CreateTable();
    void Fill(const QList<TImportRowWrite> &aRows);
    void BindChunk(QSqlQuery &aQuery, const QList<TImportRowWrite> &aRows, qsizetype aFrom, int aCount) const;
    void Run(QSqlQuery &aQuery, const QString &aSql, qsizetype aExpectedRows) const;
    void RunStamped(std::unique_ptr<QSqlQuery> &aQuery, const QString &aSql, int aStamps, qsizetype aExpectedRows);
    QSqlQuery &Prepared(std::unique_ptr<QSqlQuery> &aQuery, const QString &aSql);
    void ForgetStatements();
    QString FillSql(int aRows) const;
    QString InsertSql() const;
    QString UpdateSql() const;
    int ChunkRows() const;

    QSqlDatabase mCon;
    TImportWriteShape mShape;
    QStringList mColumns; // the temporary table's value columns
    bool mCreated = false;
    // Each prepared once: a full chunk of the fill, the last shorter one, the insert, the update.
    std::unique_ptr<QSqlQuery> mFullChunk, mTailChunk, mInsert, mUpdate;
    int mTailRows = 0;
};
