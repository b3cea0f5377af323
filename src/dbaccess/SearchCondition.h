#pragma once
// A filter that a dialog composes from fixed lists (a column or length expression, a comparison)
// and a value, rendered by the gateway: the column and the comparison must be in the gateway's
// lists, the value always travels as a bound parameter, so nothing typed reaches the statement.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class TQvxSQLQuery;
class TSqlDialect;

struct TSearchCondition
{
    QString Column;   // one of the gateway's columns or expressions, compared without regard to case
    QString Operator; // "=", "<>", "<", ">", "<=", ">=" or "LIKE"
    QVariant Value;   // a null value tests that the column is empty (IS NULL, the choice "Empty")
    bool OrWithPrevious = false; // joined to the condition before it with OR instead of AND
};
using TSearchConditions = QList<TSearchCondition>;

// The statement text of a list of conditions and the values of its parameters.
class TRenderedConditions
{
public:
    // Raises TDbError (Usage) for a column outside aAllowedColumns or an unknown comparison.
    // Parameters are named aParamPrefix0, aParamPrefix1, ...; text values compare without case.
    TRenderedConditions(const TSearchConditions &aConditions, const QStringList &aAllowedColumns,
                        const QString &aParamPrefix, const TSqlDialect &aDialect);

    bool isEmpty() const { return m_sql.isEmpty(); }
    // "(c1 AND c2 OR c3)", empty without conditions.
    QString sql() const { return m_sql; }
    // Sets the values once the text is part of the query's statement.
    void bind(TQvxSQLQuery &aQuery) const;

private:
    QString m_sql;
    struct TParam {
        QString name;
        QVariant value;
        bool pattern; // a LIKE pattern goes as given, other texts right-trimmed
    };
    QList<TParam> m_params;
};

// "IN (:aPrefix0, :aPrefix1, ...)" for a list of codes, each its own parameter.
QString InListSql(const QString &aParamPrefix, int aCount);
void BindInList(TQvxSQLQuery &aQuery, const QString &aParamPrefix, const QStringList &aCodes);
// The codes of a selection kept as "'a','b'" text (the drawing dialogs' form): quotes removed,
// empty entries dropped.
QStringList CodesOfQuotedList(const QString &aList);
