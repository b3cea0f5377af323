/*
 * Creates a fixed list of single-column indexes by running one statement per entry. IndexNames()
 * reads the same list, so the names it gives and the indexes made cannot drift apart. Running
 * Ensure again on a project that has them changes nothing.
 */
#include "SchemaReadIndexes.h"

#include "QvxSQLQuery.h"
#include "SqlDialect.h"

namespace {
struct TReadIndex
{
    QString name;
    QString table;
    QString column;
};

const QList<TReadIndex> &readIndexes()
{
    static const QList<TReadIndex> indexes{
        {QStringLiteral("CABLEWAY$CWY_NCO_SEQ_NO"), QStringLiteral("CABLEWAY"), QStringLiteral("CWY_NCO_SEQ_NO")},
        {QStringLiteral("SEGMENT$CWY_SEQ_NO"), QStringLiteral("SEGMENT"), QStringLiteral("CWY_SEQ_NO")},
        {QStringLiteral("TERMPOINT$TERM_ROW_SEQ_NO"), QStringLiteral("TERMPOINT"), QStringLiteral("TERM_ROW_SEQ_NO")},
        {QStringLiteral("TERMROW$TAG_SEQ_NO"), QStringLiteral("TERMROW"), QStringLiteral("TAG_SEQ_NO")},
    };
    return indexes;
}
} // namespace

QStringList TSchemaReadIndexes::IndexNames()
{
    QStringList names;
    for (const TReadIndex &index : readIndexes())
        names << index.name;
    return names;
}

void TSchemaReadIndexes::Ensure(const QSqlDatabase &aCon)
{
    const TSqlDialect &dialect = TSqlDialect::forConnection(aCon);
    TQvxSQLQuery query(aCon);
    for (const TReadIndex &index : readIndexes()) {
        const QString name = dialect.quoteIdentifier(dialect.scriptName(index.name));
        // IF NOT EXISTS compares the name alone: an entry whose column changes under its old name
        // would leave the old index standing on existing projects.
        query.setSql(QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3)").arg(name, index.table, index.column));
        query.exec();
    }
}
