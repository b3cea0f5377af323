#pragma once
// What differs between the two engines, in one place: the current time, string aggregation,
// date texts, identifier quoting, the database list of a server, DDL types, and how date-times
// travel as parameters. Every other statement is written once in SQL that both engines run.
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

enum class TDbEngine { SQLite, PostgreSQL };

class TSqlDialect
{
public:
    static const TSqlDialect &sqlite();
    static const TSqlDialect &postgres();
    // The dialect of an open or configured Qt connection (by its driver).
    static const TSqlDialect &forConnection(const QSqlDatabase &aCon);

    TDbEngine engine() const { return m_engine; }
    bool isPostgres() const { return m_engine == TDbEngine::PostgreSQL; }

    // The server's local date and time with milliseconds (in place of GETDATE()).
    QString now() const;
    // "LIMIT n" (in place of TOP n), to append to a SELECT.
    QString limit(int aRows) const;
    // Texts of aExpr joined by aSeparator (a program-made constant) in the order of aOrderBy.
    // SQLite has no ordered aggregate: there the rows must come from an ordered sub-select.
    QString stringAgg(const QString &aExpr, const QString &aSeparator, const QString &aOrderBy) const;
    // A date as "yyyy/mm/dd" text.
    QString dateText(const QString &aExpr) const;
    // aExpr compared without regard to case (SQLite loses a column's collation inside expressions).
    QString noCase(const QString &aExpr) const;
    // Whether the date-time column aColumn holds the value of the text parameter aParam (NULL
    // equal to NULL), whatever text form an SQLite row stored it in.
    QString sameDateTime(const QString &aColumn, const QString &aParam) const;
    // A double-quoted identifier, inner quotes doubled.
    QString quoteIdentifier(const QString &aName) const;
    // A name the creation script wrote unquoted, as the engine keeps it: PostgreSQL folds such
    // names to lower case.
    QString scriptName(const QString &aName) const { return isPostgres() ? aName.toLower() : aName; }
    // After rows were written with explicit keys: the statement that moves the engine's
    // numbering of aKeyColumn past the highest key (PostgreSQL's identity sequences do not
    // follow explicit keys; SQLite's numbering does, so there it is empty).
    QString moveIdentityPastKeys(const QString &aTable, const QString &aKeyColumn) const;
    // The statement that lists the databases of the server (empty for SQLite: one file, one project).
    QString listDatabasesSql() const;

    // DDL column types.
    QString textType() const;       // case-insensitive text
    QString floatType() const;
    QString dateTimeType() const;
    QString blobType() const;
    QString identityKeyType() const; // integer key numbered by the engine

    // A date-time as it is bound to a parameter (local time, one text form on both engines;
    // an invalid date-time is NULL).
    QVariant dateTimeParam(const QDateTime &aValue) const;
    // A date-time read back from a field (text on SQLite, a timestamp on PostgreSQL).
    static QDateTime dateTimeFromValue(const QVariant &aValue);

private:
    explicit TSqlDialect(TDbEngine aEngine) : m_engine(aEngine) {}
    TDbEngine m_engine;
};
