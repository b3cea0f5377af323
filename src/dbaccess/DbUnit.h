#pragma once
// Small routines of the database layer: SQL literals for texts the program builds itself (values
// from users always travel as parameters), audit parameters and columns, the search condition
// rule, the process-wide list of caught database errors, natural sorting, status columns.
#include "DbModify.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class TQvxSQLQuery;
class TSqlDialect;

// Every single quote doubled, for use inside an SQL text literal.
QString DoubleQuotes(const QString &aText);
// The text as an SQL text literal: in single quotes, inner ones doubled.
QString TextLiteral(const QString &aText);
// "NULL" for an empty text, else the text in single quotes (inner quotes not doubled: only for
// texts the program makes itself).
QString QuotedOrNull(const QString &aText);
// The digits of a value above 0, else "NULL".
QString IntOrNull(int aValue);
// "NULL" for 0 when aNullIfZero, else the value as "0.###" with a point whatever the locale.
QString FloatOrNull(bool aNullIfZero, double aValue);

// Sets aDateParam to the client's current date-time and, for "pINSERTED_DATE", "pINSERTED_BY"
// (for any other name "pUPDATED_BY") to CurrentDbUserId. Raises when either is missing.
void SetAuditParams(TQvxSQLQuery &aQuery, const QString &aDateParam);
// Copies INSERTED_DATE, INSERTED_BY, UPDATED_DATE and UPDATED_BY of the current row.
void ReadModify(const TQvxSQLQuery &aQuery, TDbModify &aModify);
// Same for a table whose audit columns carry a prefix ("CWT_", "CWY_", "NCO_", "CCO_").
void ReadModify(const TQvxSQLQuery &aQuery, TDbModify &aModify, const QString &aPrefix);

// The ESCAPE clause every LIKE carries: PostgreSQL takes a backslash as its escape character
// by default and SQLite has none, so both are told the same. A user's pattern keeps "%" and "_"
// as wildcards and its backslashes as plain characters (TQvxSQLQuery::setPatternParam).
QString LikeEscape();
// aText matched literally by LIKE: its "%", "_" and escape characters escaped.
QString LikeLiteral(const QString &aText);
// A list of keys travels as one JSON array text bound to :KEYS, so neither the statement text nor
// the engine's limit on parameters grows with it. KeyArrayText makes the value; KeysInSelect is
// the subquery that answers the keys, for "column IN (...)".
QString KeyArrayText(const QList<int> &aKeys);
QString KeysInSelect(const TSqlDialect &aDialect);
// "aColumn" among the keys bound to :KEYS, in a form the engine applies to the column's index
// before any join (PostgreSQL plans "IN (subquery)" over a view as a join after the view's joins).
// KeysMatch is the condition's part after the column.
QString KeysCondition(const QString &aColumn, const TSqlDialect &aDialect);
QString KeysMatch(const TSqlDialect &aDialect);
// Runs aSql once for all of aKeys, "%K" in it standing for the KeysCondition of aColumn; a
// ":pUSER" in it is the current user. Raises on failure.
void RunOverKeys(const QSqlDatabase &aCon, const QString &aSql, const QString &aColumn, const QList<int> &aKeys);

// Appends "AND aColumn LIKE :aParam" for a value holding "%", "AND aColumn = :aParam" for any
// other non-empty value (right-trimmed), nothing for an empty one; binds the value.
void AddSearchCondition(TQvxSQLQuery &aQuery, const QString &aColumn, const QString &aParam, const QString &aValue);

// Every failure a gateway caught, in order, for the life of the program.
QStringList &DbErrorList();
// While true each caught failure is also shown to the user.
extern bool ShowDbErrors;
void LogDbError(const QString &aMessage);

// While it lives, failures the gateways catch are only logged, not shown: a writer that turns
// a failed gateway call into its own answer reports the reason once, as its own message.
class TDbErrorCapture
{
public:
    TDbErrorCapture();
    ~TDbErrorCapture();
    TDbErrorCapture(const TDbErrorCapture &) = delete;
    TDbErrorCapture &operator=(const TDbErrorCapture &) = delete;

    // The last failure logged since it began; aFallback when there was none.
    QString Last(const QString &aFallback = {}) const;

private:
    bool m_wasShowing;
    qsizetype m_start;
};

// Ascending by CompareNatural; equal entries keep their order.
void SortStringsNatural(QStringList &aList);
// The CABLE column that holds the signature of a status code (exact); empty for the others.
QString StatusCodeToColumn(const QString &aCode);
