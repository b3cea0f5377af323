#pragma once
// The one query class of the program: a statement with named ":NAME" parameters on a Qt SQL
// connection. Every Qt SQL failure is raised as TDbError. Text parameters are right-trimmed
// (the engines compare trailing blanks, the original server did not); LIKE patterns are not.
#include "DbError.h"
#include "SqlDialect.h"

#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>

#include <concepts>
#include <memory>
#include <utility>
#include <vector>

class TQvxSQLQuery
{
public:
    explicit TQvxSQLQuery(const QSqlDatabase &aCon);
    ~TQvxSQLQuery();
    TQvxSQLQuery(const TQvxSQLQuery &) = delete;
    TQvxSQLQuery &operator=(const TQvxSQLQuery &) = delete;

    // One-value lookups: field 0 of the first row (NULL or no row gives 0 or an empty text).
    // The overloads with a value set the first parameter of aSql, whatever its name.
    static int GetInt(const QSqlDatabase &aCon, const QString &aSql);
    static int GetInt(const QSqlDatabase &aCon, const QString &aSql, const QString &aParam);
    static int GetInt(const QSqlDatabase &aCon, const QString &aSql, int aParam);
    static QString GetString(const QSqlDatabase &aCon, const QString &aSql, int aParam);

    // Statement lines, joined with line breaks. Clearing also drops the parameter values and
    // closes an open result.
    void clear();
    void add(const QString &aLine);
    void setSql(const QString &aSql);
    QString statement() const { return m_statement; }

    // Distinct parameter names of the statement in order of first use, without ":".
    QStringList paramNames() const;
    bool hasParam(const QString &aName) const;

    // Setters raise TDbError (Parameter) when the statement has no parameter of that name.
    void setParam(const QString &aName, const QVariant &aValue);
    void setStringParam(const QString &aName, const QString &aValue);   // right-trimmed
    // A user's LIKE pattern: "%" and "_" stay wildcards, backslashes become plain characters
    // under the ESCAPE clause of LikeEscape().
    void setPatternParam(const QString &aName, const QString &aPattern);
    // A LIKE pattern already written for that ESCAPE clause (LikeLiteral), as given.
    void setEscapedPatternParam(const QString &aName, const QString &aPattern);
    void setIntParam(const QString &aName, qint64 aValue);
    void setFloatParam(const QString &aName, double aValue);
    // A value the records keep in single precision goes as the shortest decimal that reads back
    // as it (0.8f as 0.8, not 0.800000011920929).
    template <class T>
        requires std::same_as<T, float>
    void setFloatParam(const QString &aName, T aValue)
    {
        setFloatParam(aName, DoubleOfSingle(aValue));
    }
    static double DoubleOfSingle(float aValue);
    void setBoolParam(const QString &aName, bool aValue);
    void setDateTimeParam(const QString &aName, const QDateTime &aValue); // invalid: NULL
    void setBlobParam(const QString &aName, const QByteArray &aValue);
    void setNullParam(const QString &aName, QMetaType aType = QMetaType::fromType<QString>());
    // NULL for 0 or less.
    void SetIntParamWNull(const QString &aName, int aValue);
    // Trimmed at both ends; NULL when nothing is left.
    void SetStringParamWNull(const QString &aName, const QString &aValue);
    // The parameter at aIndex (0-based) in order of first use, whatever its name.
    void setParamByIndex(int aIndex, const QVariant &aValue);

    // Runs a statement that answers rows and stands on the first one.
    void open();
    // Runs a statement without rows.
    void exec();
    // Runs the INSERT of the statement with "RETURNING aKeyColumn" and answers the new key.
    qint64 execInsertReturning(const QString &aKeyColumn);

    bool isOpen() const { return m_open; }
    bool eof() const { return !m_onRow; }
    void next();
    // Rows changed by the last exec.
    int rowsAffected() const;

    int fieldCount() const;
    // The field's name in the schema's spelling (PostgreSQL folds bare names to lower case).
    QString fieldName(int aIndex) const;
    QVariant value(int aIndex) const;
    QVariant value(const QString &aField) const;
    bool isNull(const QString &aField) const;
    // Text trimmed at both ends (the rule for reads into records); asRawString keeps it as stored.
    QString asString(const QString &aField) const;
    QString asRawString(const QString &aField) const;
    QString asString(int aIndex) const;
    int asInteger(const QString &aField) const; // NULL gives 0
    int asInteger(int aIndex) const;
    double asFloat(const QString &aField) const; // NULL gives 0
    bool asBool(const QString &aField) const;
    QDateTime asDateTime(const QString &aField) const; // NULL gives an invalid date-time
    QByteArray asBytes(const QString &aField) const;

    QSqlDatabase connection() const { return m_con; }
    const TSqlDialect &dialect() const { return *m_dialect; }

    // The schema's spelling of column names, for mapping PostgreSQL's lower-case names back.
    static void declareColumnNames(const QStringList &aNames);

private:
    // Field name -> index of a result, as given and upper-cased: readers ask for about a hundred
    // fields per row, and the record's own lookup is a linear scan.
    struct TFieldIndex {
        QStringList names; // the record's field names it was built from
        QHash<QString, int> byName;
        bool complete = true; // false: a name outside ASCII, left to the record's lookup
    };
    struct TParsedStatement {
        QString positionalSql;       // ":NAME" replaced by "?"
        QStringList occurrences;     // upper-cased names, one per "?"
        QSet<QString> names;         // the distinct ones
        // The field index of the text's last result: a statement run again answers the same
        // fields, so the index is built once per text, not per run.
        mutable std::shared_ptr<const TFieldIndex> fields;
    };
    static TParsedStatement parse(const QString &aSql);
    // The parse of aSql, kept per text: statements are built and run again and again.
    static std::shared_ptr<const TParsedStatement> parsedText(const QString &aSql);
    static QString key(const QString &aName);
    // The key of aName; raises TDbError (Parameter) when the statement has no such parameter.
    QString requireParam(const QString &aName) const;
    void requireConnection(const QString &aSql) const;
    void prepareAndBind(const QString &aSql, const TParsedStatement &aParts);
    void run(const QString &aSql);
    void finishResult();
    int fieldIndex(const QString &aField) const;
    int lookUpField(const QString &aField) const;
    void indexFieldNames() const;
    static std::shared_ptr<const TFieldIndex> buildFieldIndex(const QSqlRecord &aRecord);
    int checkedIndex(int aIndex) const;
    [[noreturn]] void raise(const QString &aWhat, const QSqlError &aError, const QString &aSql) const;

    const TParsedStatement &parsed() const;

    QSqlDatabase m_con;
    const TSqlDialect *m_dialect;
    // The parse of m_statement, or nullptr until it is asked for after a change of the text.
    mutable std::shared_ptr<const TParsedStatement> m_parsed;
    void takeStatement(const QString &aPositionalSql);
    // Hands a prepared statement back to the connection.
    void giveBackStatement();

    QString m_preparedSql; // the positional text m_query is prepared with; empty: a plain query
    int m_session = 0;     // the connection's session m_query was prepared in
    // The statement of the last run; none before the first (a kept one is taken then).
    std::unique_ptr<QSqlQuery> m_query;
    QString m_statement;
    QHash<QString, QVariant> m_params;
    bool m_open = false;
    bool m_onRow = false;
    int m_rowsAffected = 0;
    QSqlRecord m_record;
    // The result's field index, taken on the first lookup by name.
    mutable std::shared_ptr<const TFieldIndex> m_fields;
    // The names asked for on the first row with their indexes, in the order asked: readers ask
    // for the same fields in the same order on every row, so a later row finds each by one
    // comparison at the cursor, reset on every row.
    mutable std::vector<std::pair<QString, int>> m_askedFields;
    mutable std::size_t m_askedCursor = 0;
};
