/*
 * Brings a project's unique indexes up to a fixed list, one key at a time. For each key it looks
 * up the index by name, searches the table for duplicates if the index is absent or not unique,
 * and then either builds it or adds a line to the answer. One refused key does not stop the ones
 * after it. Each key is built in a transaction of its own, so keys already made stay when a later
 * one raises an error.
 */
#include "SchemaUniqueKeys.h"

#include "DbTransaction.h"
#include "QvxSQLQuery.h"

namespace {

struct TUniqueKey {
    QString name;
    QString table;
    QString columns;  // the key's columns, as in CREATE INDEX
    // An SQL expression, not plain text: it is selected from a query grouped by the key's columns,
    // hence the MIN around text columns.
    QString label;    // how a duplicate is named in the report
    QString what;     // what the key holds, for the report
};

const QList<TUniqueKey> &uniqueKeys()
{
    static const QList<TUniqueKey> keys{
        {QStringLiteral("CABLE$CABLE_NAME"), QStringLiteral("CABLE"), QStringLiteral("CABLE_NAME"),
         QStringLiteral("MIN(CABLE_NAME)"), QStringLiteral("Cable names")},
        {QStringLiteral("SEGREGATION$SEGREGATION_CODE"), QStringLiteral("SEGREGATION"),
         QStringLiteral("SEGREGATION_CODE"), QStringLiteral("MIN(SEGREGATION_CODE)"), QStringLiteral("Segregation codes")},
        {QStringLiteral("NODE$NODE_NO"), QStringLiteral("NODE"), QStringLiteral("NODE_NO"), QStringLiteral("MIN(NODE_NO)"),
         QStringLiteral("Node names")},
        {QStringLiteral("NODE_CONNECTION$NCO_NAME"), QStringLiteral("NODE_CONNECTION"), QStringLiteral("NCO_NAME"),
         QStringLiteral("MIN(NCO_NAME)"), QStringLiteral("Node connection names")},
        {QStringLiteral("TAG_DOC$TAG_FILE_NO"), QStringLiteral("TAG_DOC"),
         QStringLiteral("TAG_SEQ_NO, TAG_CATEGORY, FILE_NO"),
         QStringLiteral("MIN(TAG_CATEGORY) || ' ' || CAST(TAG_SEQ_NO AS varchar(12)) || ' file ' || "
                        "CAST(FILE_NO AS varchar(12))"),
         QStringLiteral("Document numbers")},
    };
    return keys;
}

// 1 when a unique index of that name exists, 0 when a plain one does, -1 when none.
int indexState(const QSqlDatabase &aCon, const TUniqueKey &aKey)
{
    TQvxSQLQuery query(aCon);
    // Each engine is asked in its own catalogue. SQLite keeps the index's CREATE text, whose first
    // 13 characters are "CREATE UNIQUE" (6 + 1 + 6) for a unique index.
    if (query.dialect().isPostgres())
        query.setSql(QStringLiteral("SELECT CASE WHEN I.indisunique THEN 1 ELSE 0 END FROM pg_index I "
                                    "JOIN pg_class C ON C.oid = I.indexrelid WHERE C.relname = :NAME"));
    else
        query.setSql(QStringLiteral("SELECT CASE WHEN upper(substr(sql, 1, 13)) = 'CREATE UNIQUE' THEN 1 ELSE 0 END "
                                    "FROM sqlite_master WHERE type = 'index' AND name = :NAME"));
    query.setStringParam(QStringLiteral("NAME"), query.dialect().scriptName(aKey.name));
    query.open();
    return query.eof() ? -1 : query.asInteger(0);
}

// The duplicates of the key's columns, letter case aside, at most a few dozen of them.
QStringList duplicates(const QSqlDatabase &aCon, const TUniqueKey &aKey)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT %1 FROM %2 GROUP BY %3 HAVING COUNT(*) > 1 ORDER BY 1")
                     .arg(aKey.label, aKey.table, aKey.columns)
                 + query.dialect().limit(50));
    QStringList found;
    // The selected column is an expression without an alias, so its name is asked of the query
    // instead of being written here.
    for (query.open(); !query.eof(); query.next())
        found << query.asRawString(query.fieldName(0));
    return found;
}

void makeKey(const QSqlDatabase &aCon, const TUniqueKey &aKey, bool aReplacePlain)
{
    const TSqlDialect &dialect = TSqlDialect::forConnection(aCon);
    const QString name = dialect.quoteIdentifier(dialect.scriptName(aKey.name));
    // Drop and create share one transaction, so that a refused CREATE, say for a duplicate entered
    // since the check, does not cost the project its plain index.
    TDbTransaction::run(aCon, [&] {
        TQvxSQLQuery query(aCon);
        if (aReplacePlain) {
            query.setSql(QStringLiteral("DROP INDEX ") + name);
            query.exec();
        }
        query.setSql(QStringLiteral("CREATE UNIQUE INDEX %1 ON %2 (%3)").arg(name, aKey.table, aKey.columns));
        query.exec();
    });
}

} // namespace

QStringList TSchemaUniqueKeys::KeyNames()
{
    QStringList names;
    for (const TUniqueKey &key : uniqueKeys())
        names << key.name;
    return names;
}

QStringList TSchemaUniqueKeys::Ensure(const QSqlDatabase &aCon)
{
    QStringList refused;
    for (const TUniqueKey &key : uniqueKeys()) {
        const int state = indexState(aCon, key);
        if (state == 1)
            continue;
        // Looked for before the index is touched, because the engine would refuse the CREATE
        // without listing all the values the user has to correct.
        const QStringList twice = duplicates(aCon, key);
        if (!twice.isEmpty()) {
            refused << QStringLiteral("%1 used more than once: %2").arg(key.what, twice.join(QStringLiteral(", ")));
            continue;
        }
        // State 0 means a plain index holds the name and must be dropped first; at -1 there is
        // nothing to drop.
        makeKey(aCon, key, state == 0);
    }
    return refused;
}
