/*
 * Collects column rules table by table: ReadTable takes NOT NULL and defaults from the driver's
 * record, then searches the table's constraint texts for length checks. Names are kept in upper
 * case, whatever case the database reports, and the lookups convert theirs too.
 */
#include "ImportTableColumns.h"

#include "DbObj.h"
#include "SqlDialect.h"

#include <QRegularExpression>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QVariant>

namespace {
// "length(DESCRIPTION) <= 255" as SQLite keeps it, "length((description)::text) <= 255" as
// PostgreSQL gives it back.
const QRegularExpression &LengthCheck()
{
    // From "length((description)::text) <= 255" it captures description and 255; the optional
    // parentheses, quotes and type cast cover both spellings.
    static const QRegularExpression check(QStringLiteral(R"re(length\(\(*"?(\w+)"?\)*(?:::\w+)?\)*\s*<=\s*(\d+))re"),
                                          QRegularExpression::CaseInsensitiveOption);
    return check;
}

QStringList ConstraintTexts(TDbObj &aDb, const QString &aTable)
{
    QSqlQuery query(aDb.SDACCon());
    // PostgreSQL returns one text per check constraint and keeps unquoted names in lower case;
    // SQLite returns the whole CREATE TABLE statement, which may hold several checks.
    if (aDb.dialect().isPostgres()) {
        query.prepare(QStringLiteral("SELECT pg_get_constraintdef(c.oid) FROM pg_constraint c JOIN pg_class t ON t.oid = c.conrelid "
                                     "WHERE c.contype = 'c' AND t.relname = ?"));
        query.addBindValue(aTable.toLower());
    } else {
        query.prepare(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"));
        query.addBindValue(aTable);
    }
    QStringList texts;
    // A failed query yields no texts, and the columns then count as having no limit.
    if (query.exec())
        while (query.next())
            texts << query.value(0).toString();
    return texts;
}
} // namespace

TImportTableColumns TImportTableColumns::Read(TDbObj &aDb, const QStringList &aTables)
{
    TImportTableColumns columns;
    for (const QString &table : aTables)
        columns.ReadTable(aDb, table);
    return columns;
}

void TImportTableColumns::ReadTable(TDbObj &aDb, const QString &aTable)
{
    const QSqlRecord record = aDb.SDACCon().record(aDb.dialect().scriptName(aTable));
    // Only the columns this table is the first to bring.
    QSet<QString> columns;
    for (int i = 0; i < record.count(); ++i) {
        const QSqlField field = record.field(i);
        const QString name = field.name().toUpper();
        if (FKnown.contains(name))
            continue;
        columns.insert(name);
        if (field.requiredStatus() == QSqlField::Required) {
            FNotNull.insert(name);
            // A required column with a default can be left out of a new row, so it is only marked
            // NOT NULL.
            if (!field.defaultValue().isValid() || field.defaultValue().toString().isEmpty())
                FNeeded.insert(name);
        }
    }
    for (const QString &text : ConstraintTexts(aDb, aTable))
        for (auto match = LengthCheck().globalMatch(text); match.hasNext();) {
            const QRegularExpressionMatch found = match.next();
            const QString name = found.captured(1).toUpper();
            // Skips checks on columns an earlier table settled; of several limits for one column
            // the first found stays.
            if (columns.contains(name) && !FTextLimits.contains(name))
                FTextLimits.insert(name, found.captured(2).toInt());
        }
    // From here on later tables cannot change these columns.
    FKnown.unite(columns);
}
