#include "DbCodeTable.h"

#include "NaturalKey.h"

void CheckNewCode(TDbObj &aDb, const TCodeTableDef &aDef, const QString &aCode)
{
    const QString code = TrimText(aCode);
    if (code.isEmpty())
        throw TDbError(TDbErrorKind::Usage, QStringLiteral("The code is empty."));
    if (code.size() > aDef.CodeLength)
        throw TDbError(TDbErrorKind::Usage, QStringLiteral("The code \"%1\" is longer than %2 characters.")
                                                .arg(code)
                                                .arg(aDef.CodeLength));
    // "lv" finds "LV", and "äx" finds "ÄX".
    const QString stored = TNaturalKey(aDef.Table, aDef.CodeColumn).Holder(aDb.SDACCon(), code);
    if (!stored.isEmpty())
        throw TDbError(TDbErrorKind::Usage, QStringLiteral("The code \"%1\" exists already as \"%2\".")
                                                .arg(code, TrimText(stored)));
}

namespace {
bool ReferencedBy(TDbObj &aDb, const QString &aTable, const QString &aColumn, const QString &aCode)
{
    TQvxSQLQuery query(aDb.SDACCon());
    query.setSql(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = :CODE %3").arg(aTable, aColumn, aDb.dialect().limit(1)));
    query.setStringParam(QStringLiteral("CODE"), aCode);
    query.open();
    return !query.eof();
}
} // namespace

bool CodeIsReferenced(TDbObj &aDb, const TCodeTableDef &aDef, const QString &aCode)
{
    for (const auto &[table, column] : aDef.UsedIn)
        if (ReferencedBy(aDb, table, column, aCode))
            return true;
    return false;
}

QStringList CodeReferencedIn(TDbObj &aDb, const TCodeTableDef &aDef, const QString &aCode)
{
    QStringList tables;
    for (const auto &[table, column] : aDef.UsedIn)
        if (!tables.contains(table) && ReferencedBy(aDb, table, column, aCode))
            tables << table;
    return tables;
}

void BindCodeTableColumn(TQvxSQLQuery &aQuery, const TCodeTableColumn &aColumn)
{
    if (aColumn.Value.isNull())
        aQuery.setNullParam(aColumn.Name);
    else if (aColumn.Value.metaType().id() == QMetaType::QString)
        aQuery.setStringParam(aColumn.Name, aColumn.Value.toString());
    else
        aQuery.setParam(aColumn.Name, aColumn.Value);
}
