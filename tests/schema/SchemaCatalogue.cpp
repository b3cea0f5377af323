#include "SchemaCatalogue.h"

#include "SqlDialect.h"

#include <QFile>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

#include <algorithm>
#include <stdexcept>

namespace {

bool isPostgres(const QSqlDatabase &aDb)
{
    return TSqlDialect::forConnection(aDb).isPostgres();
}

QSqlQuery run(const QSqlDatabase &aDb, const QString &aSql, const QVariantList &aValues = {})
{
    QSqlQuery q(aDb);
    q.setForwardOnly(true);
    if (!q.prepare(aSql))
        throw std::runtime_error(("prepare: " + q.lastError().text() + " in " + aSql).toStdString());
    for (const QVariant &value : aValues)
        q.addBindValue(value);
    if (!q.exec())
        throw std::runtime_error(("exec: " + q.lastError().text() + " in " + aSql).toStdString());
    return q;
}

QStringList firstColumn(QSqlQuery aQuery)
{
    QStringList values;
    while (aQuery.next())
        values << aQuery.value(0).toString().toUpper();
    std::sort(values.begin(), values.end());
    return values;
}

// The engine type that a column of the SQL Server type aType must have.
QString engineType(const QString &aType, bool aPostgres)
{
    const QString t = aType.toLower();
    if (t.startsWith(QLatin1String("nvarchar")))
        return aPostgres ? QStringLiteral("citext") : QStringLiteral("TEXT");
    if (t == QLatin1String("int"))
        return aPostgres ? QStringLiteral("integer") : QStringLiteral("INTEGER");
    if (t == QLatin1String("tinyint"))
        return aPostgres ? QStringLiteral("smallint") : QStringLiteral("INTEGER");
    if (t == QLatin1String("float"))
        return aPostgres ? QStringLiteral("double precision") : QStringLiteral("REAL");
    if (t.startsWith(QLatin1String("numeric"))) {
        QString digits = t.mid(7);
        digits.remove(QLatin1Char(' '));
        return aPostgres ? QStringLiteral("numeric") + digits : QStringLiteral("REAL");
    }
    if (t.startsWith(QLatin1String("datetime"))) {
        if (!aPostgres)
            return QStringLiteral("TEXT");
        // PostgreSQL keeps six digits of a second at most.
        const int digits = t == QLatin1String("datetime2(0)") ? 0
                           : (t == QLatin1String("datetime2(3)") || t == QLatin1String("datetime")) ? 3
                                                                                                   : 6;
        return QStringLiteral("timestamp(%1) without time zone").arg(digits);
    }
    if (t == QLatin1String("varbinary(max)"))
        return aPostgres ? QStringLiteral("bytea") : QStringLiteral("BLOB");
    throw std::runtime_error(("unknown type in the transcription: " + aType).toStdString());
}

// A default as the catalogue shows it, without quotes, casts and brackets.
QString plainDefault(QString aValue)
{
    aValue = aValue.trimmed();
    // DEFAULT NULL is no default at all (PostgreSQL does not even record it).
    if (aValue.startsWith(QLatin1String("NULL"), Qt::CaseInsensitive))
        return {};
    aValue.remove(QRegularExpression(QStringLiteral("::[a-z ]+(\\(\\d+\\))?$")));
    while (aValue.startsWith(QLatin1Char('(')) && aValue.endsWith(QLatin1Char(')')))
        aValue = aValue.mid(1, aValue.size() - 2);
    if (aValue.size() >= 2 && aValue.startsWith(QLatin1Char('\'')) && aValue.endsWith(QLatin1Char('\'')))
        aValue = aValue.mid(1, aValue.size() - 2);
    return aValue.toUpper();
}

TExpColumn parseColumnRow(const QStringList &aCells, TCatColumn &aColumn, TCatForeignKey &aKey, bool aPostgres)
{
    TExpColumn expected;
    expected.name = aCells.at(0).toUpper();
    expected.sqlServerType = aCells.at(1);
    const QRegularExpressionMatch length =
        QRegularExpression(QStringLiteral("^nvarchar\\((\\d+|max)\\)$")).match(aCells.at(1));
    if (length.hasMatch())
        expected.textLength = length.captured(1) == QLatin1String("max") ? 0 : length.captured(1).toInt();
    aColumn.name = expected.name;
    aColumn.type = engineType(aCells.at(1), aPostgres);
    aColumn.notNull = aCells.at(2) == QLatin1String("not null");
    const QString extras = aCells.value(3);
    aColumn.identity = extras.contains(QLatin1String("identity from"));
    const QRegularExpressionMatch def =
        QRegularExpression(QStringLiteral("default (\"[^\"]*\"|-?[\\w.]+)")).match(extras);
    if (def.hasMatch()) {
        QString value = def.captured(1);
        value.remove(QLatin1Char('"'));
        aColumn.defaultValue = plainDefault(value);
    }
    const QRegularExpressionMatch ref =
        QRegularExpression(QStringLiteral("references (\\w+)\\.(\\w+)( \\((\\w+)\\))?")).match(extras);
    if (ref.hasMatch())
        aKey = {expected.name, ref.captured(1).toUpper(), ref.captured(2).toUpper(), ref.captured(4).toUpper()};
    return expected;
}

void parseIndexes(const QString &aLine, TCatTable &aTable)
{
    const QRegularExpression item(QStringLiteral("(\\S+)( \\(unique\\))? on ([\\w,]+)"));
    for (const QString &part : aLine.mid(8).split(QLatin1Char(';'))) {
        const QRegularExpressionMatch m = item.match(part.trimmed());
        if (m.hasMatch())
            aTable.indexes << TCatIndex{m.captured(1).toUpper(), !m.captured(2).isEmpty(), m.captured(3).toUpper()};
    }
}

void parseChecks(const QString &aLine, QList<TExpCheck> &aChecks)
{
    const QRegularExpression notEmpty(QStringLiteral("^(\\w+) not (the )?empty( text)?$"));
    const QRegularExpression range(QStringLiteral("^(\\w+) from (\\S+) to (\\S+)$"));
    for (QString part : aLine.mid(7).split(QLatin1Char(';'))) {
        part = part.trimmed();
        if (part.endsWith(QLatin1Char('.')))
            part.chop(1);
        if (const auto m = notEmpty.match(part); m.hasMatch())
            aChecks << TExpCheck{m.captured(1).toUpper(), true, 0, 0};
        else if (const auto r = range.match(part); r.hasMatch())
            aChecks << TExpCheck{r.captured(1).toUpper(), false, r.captured(2).toDouble(), r.captured(3).toDouble()};
        else
            throw std::runtime_error(("unreadable check: " + part).toStdString());
    }
}

} // namespace

TExpectedSchema ReadExpectedSchema(const QString &aFile, bool aPostgres)
{
    QFile file(aFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(("cannot read " + aFile).toStdString());
    TExpectedSchema schema;
    TExpTable *current = nullptr;
    QMap<QString, QString> viewLines;
    for (const QString &raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1String("TABLE "))) {
            const QRegularExpressionMatch m =
                QRegularExpression(QStringLiteral("^TABLE (\\w+) PRIMARY KEY (.+?)( UNIQUE (\\w+))?$")).match(line);
            if (!m.hasMatch())
                throw std::runtime_error(("unreadable table line: " + line).toStdString());
            current = &schema.tables[m.captured(1).toUpper()];
            current->table.name = m.captured(1).toUpper();
            if (m.captured(2) != QLatin1String("none"))
                for (const QString &key : m.captured(2).split(QLatin1Char(',')))
                    current->table.primaryKey << key.trimmed().toUpper();
            if (!m.captured(4).isEmpty())
                current->table.uniqueColumns << m.captured(4).toUpper();
        } else if (line.startsWith(QLatin1String("VIEW "))) {
            const qsizetype colon = line.indexOf(QLatin1Char(':'));
            viewLines.insert(line.mid(5, colon - 5).trimmed().toUpper(), line.mid(colon + 1));
            current = nullptr;
        } else if (current && line.startsWith(QLatin1Char('|'))) {
            QStringList cells = line.mid(1, line.size() - 2).split(QLatin1Char('|'));
            for (QString &cell : cells)
                cell = cell.trimmed();
            TCatColumn column;
            TCatForeignKey key;
            current->columns << parseColumnRow(cells, column, key, aPostgres);
            current->table.columns << column;
            if (!key.column.isEmpty())
                current->table.foreignKeys << key;
        } else if (current && line.startsWith(QLatin1String("Indexes:"))) {
            parseIndexes(line, current->table);
        } else if (current && line.startsWith(QLatin1String("Checks:"))) {
            parseChecks(line, current->checks);
        } else {
            throw std::runtime_error(("unreadable line: " + line).toStdString());
        }
    }
    for (auto it = viewLines.cbegin(); it != viewLines.cend(); ++it) {
        QStringList columns;
        for (QString item : it.value().split(QLatin1Char(','))) {
            item = item.trimmed().toUpper();
            if (item.endsWith(QLatin1String(".*"))) {
                const QString source = item.chopped(2);
                if (schema.tables.contains(source))
                    for (const TCatColumn &c : schema.tables.value(source).table.columns)
                        columns << c.name;
                else
                    columns << schema.views.value(source);
            } else {
                columns << item;
            }
        }
        schema.views.insert(it.key(), columns);
    }
    for (TExpTable &table : schema.tables) {
        std::sort(table.table.foreignKeys.begin(), table.table.foreignKeys.end());
        std::sort(table.table.indexes.begin(), table.table.indexes.end());
    }
    return schema;
}

QStringList CatalogueTables(const QSqlDatabase &aDb)
{
    if (isPostgres(aDb))
        return firstColumn(run(aDb, QStringLiteral("SELECT table_name FROM information_schema.tables "
                                                   "WHERE table_schema = 'public' AND table_type = 'BASE TABLE'")));
    return firstColumn(run(aDb, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                               "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'")));
}

QStringList CatalogueViews(const QSqlDatabase &aDb)
{
    if (isPostgres(aDb))
        return firstColumn(run(aDb, QStringLiteral("SELECT table_name FROM information_schema.tables "
                                                   "WHERE table_schema = 'public' AND table_type = 'VIEW'")));
    return firstColumn(run(aDb, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'view'")));
}

namespace {

TCatTable sqliteTable(const QSqlDatabase &aDb, const QString &aTable)
{
    TCatTable table;
    table.name = aTable.toUpper();
    QSqlQuery sqlQuery = run(aDb, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"),
                             {aTable});
    const QString sql = sqlQuery.next() ? sqlQuery.value(0).toString() : QString();
    QMap<int, QString> keyByPosition;
    QSqlQuery columns = run(aDb, QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk "
                                                "FROM pragma_table_info(?)"), {aTable});
    while (columns.next()) {
        TCatColumn column;
        column.name = columns.value(0).toString().toUpper();
        column.type = columns.value(1).toString();
        column.notNull = columns.value(2).toInt() != 0;
        if (!columns.value(3).isNull())
            column.defaultValue = plainDefault(columns.value(3).toString());
        if (columns.value(4).toInt() > 0)
            keyByPosition.insert(columns.value(4).toInt(), column.name);
        table.columns << column;
    }
    table.primaryKey = keyByPosition.values();
    // AUTOINCREMENT numbers the single INTEGER key column.
    if (table.primaryKey.size() == 1 && sql.contains(QLatin1String("AUTOINCREMENT"), Qt::CaseInsensitive))
        for (TCatColumn &column : table.columns)
            column.identity = column.name == table.primaryKey.first();

    QMap<QString, QString> keyNames;
    const QRegularExpression named(QStringLiteral("CONSTRAINT\\s+\"?(\\w+)\"?\\s+FOREIGN KEY\\s*\\(\\s*(\\w+)\\s*\\)"),
                                   QRegularExpression::CaseInsensitiveOption);
    for (auto it = named.globalMatch(sql); it.hasNext();) {
        const auto m = it.next();
        keyNames.insert(m.captured(2).toUpper(), m.captured(1).toUpper());
    }
    QSqlQuery keys = run(aDb, QStringLiteral("SELECT \"from\", \"table\", \"to\" FROM pragma_foreign_key_list(?)"),
                         {aTable});
    while (keys.next()) {
        const QString column = keys.value(0).toString().toUpper();
        table.foreignKeys << TCatForeignKey{column, keys.value(1).toString().toUpper(),
                                            keys.value(2).toString().toUpper(), keyNames.value(column)};
    }
    QSqlQuery indexes = run(aDb, QStringLiteral("SELECT name, \"unique\", origin FROM pragma_index_list(?)"), {aTable});
    while (indexes.next()) {
        const QString name = indexes.value(0).toString();
        const QString origin = indexes.value(2).toString();
        QSqlQuery info = run(aDb, QStringLiteral("SELECT name FROM pragma_index_info(?) ORDER BY seqno"), {name});
        QStringList indexColumns;
        while (info.next())
            indexColumns << info.value(0).toString().toUpper();
        if (origin == QLatin1String("c"))
            table.indexes << TCatIndex{name.toUpper(), indexes.value(1).toInt() != 0, indexColumns.join(QLatin1Char(','))};
        else if (origin == QLatin1String("u"))
            table.uniqueColumns << indexColumns.join(QLatin1Char(','));
    }
    return table;
}

TCatTable postgresTable(const QSqlDatabase &aDb, const QString &aTable)
{
    TCatTable table;
    table.name = aTable.toUpper();
    const QString relation = aTable.toLower();
    QSqlQuery columns = run(aDb, QStringLiteral(
        "SELECT a.attname, format_type(a.atttypid, a.atttypmod), a.attnotnull, a.attidentity, "
        "       pg_get_expr(d.adbin, d.adrelid) "
        "  FROM pg_attribute a JOIN pg_class t ON t.oid = a.attrelid "
        "  JOIN pg_namespace n ON n.oid = t.relnamespace AND n.nspname = 'public' "
        "  LEFT JOIN pg_attrdef d ON d.adrelid = a.attrelid AND d.adnum = a.attnum "
        " WHERE t.relname = ? AND a.attnum > 0 AND NOT a.attisdropped ORDER BY a.attnum"), {relation});
    while (columns.next()) {
        TCatColumn column;
        column.name = columns.value(0).toString().toUpper();
        column.type = columns.value(1).toString();
        column.notNull = columns.value(2).toBool();
        column.identity = !columns.value(3).toString().isEmpty();
        if (!columns.value(4).isNull())
            column.defaultValue = plainDefault(columns.value(4).toString());
        table.columns << column;
    }
    QSqlQuery constraints = run(aDb, QStringLiteral(
        "SELECT con.conname, con.contype, a.attname, rt.relname, ra.attname "
        "  FROM pg_constraint con JOIN pg_class t ON t.oid = con.conrelid "
        "  JOIN pg_namespace n ON n.oid = t.relnamespace AND n.nspname = 'public' "
        "  CROSS JOIN LATERAL unnest(con.conkey) WITH ORDINALITY AS k(attnum, ord) "
        "  JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = k.attnum "
        "  LEFT JOIN pg_class rt ON rt.oid = con.confrelid "
        "  LEFT JOIN pg_attribute ra ON ra.attrelid = con.confrelid AND ra.attnum = con.confkey[k.ord] "
        " WHERE t.relname = ? AND con.contype IN ('p', 'u', 'f') ORDER BY con.conname, k.ord"), {relation});
    while (constraints.next()) {
        const QString kind = constraints.value(1).toString();
        const QString column = constraints.value(2).toString().toUpper();
        if (kind == QLatin1String("p"))
            table.primaryKey << column;
        else if (kind == QLatin1String("u"))
            table.uniqueColumns << column;
        else
            table.foreignKeys << TCatForeignKey{column, constraints.value(3).toString().toUpper(),
                                                constraints.value(4).toString().toUpper(),
                                                constraints.value(0).toString().toUpper()};
    }
    QSqlQuery indexes = run(aDb, QStringLiteral(
        "SELECT i.relname, ix.indisunique, "
        "       (SELECT string_agg(a.attname, ',' ORDER BY k.n) "
        "          FROM unnest(ix.indkey::int2[]) WITH ORDINALITY AS k(attnum, n) "
        "          JOIN pg_attribute a ON a.attrelid = t.oid AND a.attnum = k.attnum) "
        "  FROM pg_index ix JOIN pg_class i ON i.oid = ix.indexrelid "
        "  JOIN pg_class t ON t.oid = ix.indrelid "
        "  JOIN pg_namespace n ON n.oid = t.relnamespace AND n.nspname = 'public' "
        " WHERE t.relname = ? AND NOT EXISTS (SELECT 1 FROM pg_constraint c WHERE c.conindid = ix.indexrelid)"),
                            {relation});
    while (indexes.next())
        table.indexes << TCatIndex{indexes.value(0).toString().toUpper(), indexes.value(1).toBool(),
                                   indexes.value(2).toString().toUpper()};
    return table;
}

} // namespace

TCatTable CatalogueTable(const QSqlDatabase &aDb, const QString &aTable)
{
    TCatTable table = isPostgres(aDb) ? postgresTable(aDb, aTable) : sqliteTable(aDb, aTable);
    std::sort(table.foreignKeys.begin(), table.foreignKeys.end());
    std::sort(table.indexes.begin(), table.indexes.end());
    return table;
}

QStringList CatalogueViewColumns(const QSqlDatabase &aDb, const QString &aView)
{
    QSqlQuery q = isPostgres(aDb)
                      ? run(aDb, QStringLiteral("SELECT column_name FROM information_schema.columns "
                                                "WHERE table_schema = 'public' AND table_name = ? "
                                                "ORDER BY ordinal_position"), {aView.toLower()})
                      : run(aDb, QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {aView});
    QStringList columns;
    while (q.next())
        columns << q.value(0).toString().toUpper();
    return columns;
}

QStringList SQLiteNoCaseColumns(const QSqlDatabase &aDb, const QString &aTable)
{
    QSqlQuery q = run(aDb, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"),
                      {aTable});
    const QString sql = q.next() ? q.value(0).toString() : QString();
    QStringList columns;
    const QRegularExpression noCase(QStringLiteral("(?:^|[(,\\n]|ADD COLUMN)\\s*(\\w+)\\s+TEXT\\s+COLLATE\\s+NOCASE"),
                                    QRegularExpression::CaseInsensitiveOption);
    for (auto it = noCase.globalMatch(sql); it.hasNext();)
        columns << it.next().captured(1).toUpper();
    return columns;
}

QString CatalogueDump(const QSqlDatabase &aDb)
{
    QStringList lines;
    for (const QString &name : CatalogueTables(aDb)) {
        const TCatTable table = CatalogueTable(aDb, name);
        lines << QStringLiteral("TABLE %1 PK %2 UNIQUE %3").arg(name, table.primaryKey.join(QLatin1Char(',')),
                                                               table.uniqueColumns.join(QLatin1Char(',')));
        for (const TCatColumn &c : table.columns)
            lines << QStringLiteral("  %1 %2 %3 %4 [%5]").arg(c.name, c.type, c.notNull ? "NN" : "N",
                                                             c.identity ? "ID" : "-", c.defaultValue);
        for (const TCatForeignKey &k : table.foreignKeys)
            lines << QStringLiteral("  FK %1 %2 -> %3.%4").arg(k.name, k.column, k.refTable, k.refColumn);
        for (const TCatIndex &i : table.indexes)
            lines << QStringLiteral("  IX %1 %2 %3").arg(i.name, i.unique ? "U" : "-", i.column);
    }
    if (isPostgres(aDb)) {
        lines << firstColumn(run(aDb, QStringLiteral(
            "SELECT t.relname || ' ' || pg_get_constraintdef(con.oid) FROM pg_constraint con "
            "JOIN pg_class t ON t.oid = con.conrelid JOIN pg_namespace n ON n.oid = t.relnamespace "
            "WHERE n.nspname = 'public' AND con.contype = 'c'")));
    }
    for (const QString &view : CatalogueViews(aDb))
        lines << QStringLiteral("VIEW %1: %2").arg(view, CatalogueViewColumns(aDb, view).join(QLatin1Char(',')));
    return lines.join(QLatin1Char('\n'));
}
