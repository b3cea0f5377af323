#pragma once
// What the importer tests read back: the rows of a statement as "a|b|c" texts, the row count
// of a set of tables, and a file's content hash (to see that a workbook was left as it was).
#include "DbObj.h"
#include "QvxSQLQuery.h"

#include <QCryptographicHash>
#include <QFile>
#include <QStringList>

#include <initializer_list>

inline QStringList Rows(TDbObj &aDb, const QString &aSql)
{
    TQvxSQLQuery query(aDb.SDACCon());
    query.setSql(aSql);
    QStringList rows;
    for (query.open(); !query.eof(); query.next()) {
        QStringList fields;
        for (int i = 0; i < query.fieldCount(); ++i)
            fields << query.asString(i);
        rows << fields.join(u'|');
    }
    return rows;
}

inline int TotalRows(TDbObj &aDb, std::initializer_list<const char *> aTables)
{
    int total = 0;
    for (const char *table : aTables)
        total += TQvxSQLQuery::GetInt(aDb.SDACCon(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(table)));
    return total;
}

inline QByteArray Hash(const QString &aFile)
{
    QFile file(aFile);
    file.open(QIODevice::ReadOnly);
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}
