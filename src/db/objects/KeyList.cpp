#include "KeyList.h"

#include "QvxSQLQuery.h"

#include <QStringList>

void ForEachKeyChunk(const QList<int> &aKeys, const std::function<void(const QString &, const QList<int> &)> &aWork)
{
    for (int start = 0; start < aKeys.size(); start += KeysPerStatement) {
        const QList<int> chunk = aKeys.mid(start, KeysPerStatement);
        QStringList params;
        for (int i = 0; i < chunk.size(); ++i)
            params << QStringLiteral(":K%1").arg(i);
        aWork(params.join(QStringLiteral(", ")), chunk);
    }
}

void BindKeys(TQvxSQLQuery &aQuery, const QList<int> &aChunk)
{
    for (int i = 0; i < aChunk.size(); ++i)
        aQuery.setIntParam(QStringLiteral("K%1").arg(i), aChunk.at(i));
}
