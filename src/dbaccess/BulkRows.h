#pragma once
// The rows of a statement without parameters read in one forward pass, for reads of whole
// tables: on SQLite straight through the engine's own interface, where the value object QtSql
// makes of every column costs several times the read itself; on other engines through the
// query class. Values read as the query class reads them: NULL as 0 or an empty text, texts
// trimmed.
#include <QSqlDatabase>
#include <QString>

#include <memory>

class TQvxSQLQuery;
struct sqlite3;
struct sqlite3_stmt;

class TBulkRows
{
public:
    // Runs aSql; raises the query class's errors when it cannot.
    TBulkRows(const QSqlDatabase &aCon, const QString &aSql);
    ~TBulkRows();
    TBulkRows(const TBulkRows &) = delete;
    TBulkRows &operator=(const TBulkRows &) = delete;

    // Steps to the first row, then to each next one; false after the last.
    bool next();
    bool isNull(int aColumn) const;
    int integer(int aColumn) const;
    double real(int aColumn) const;
    QString text(int aColumn) const;

private:
    void fail(const QString &aWhat) const;

    QString FSql;
    sqlite3 *FDb = nullptr;
    sqlite3_stmt *FStatement = nullptr;
    std::unique_ptr<TQvxSQLQuery> FQuery;   // engines without the direct path
    bool FStarted = false;
};
