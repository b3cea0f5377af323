#include "ObjectSql.h"

#include "DbTextParam.h"
#include "DbTransaction.h"
#include "QvxSQLQuery.h"

void SetPlainText(TQvxSQLQuery &aQuery, const QString &aName, const QString &aText)
{
    SetTextParam(aQuery, aName, aText);
}

TCachedAudit ReadCachedAudit(const TQvxSQLQuery &aQuery)
{
    TCachedAudit audit;
    audit.InsertedDate = aQuery.asDateTime(QStringLiteral("INSERTED_DATE"));
    if (!audit.InsertedDate.isValid())
        audit.InsertedDate = QDateTime::currentDateTime().addDays(-100);
    audit.InsertedBy = aQuery.asString(QStringLiteral("INSERTED_BY"));
    audit.UpdatedDate = aQuery.asDateTime(QStringLiteral("UPDATED_DATE"));
    if (audit.UpdatedDate.isValid()) {
        audit.UpdatedBy = aQuery.asString(QStringLiteral("UPDATED_BY"));
    } else {
        audit.UpdatedDate = audit.InsertedDate;
        audit.UpdatedBy = audit.InsertedBy;
    }
    return audit;
}

bool DeleteByKey(const QSqlDatabase &aCon, const QString &aTable, const QString &aKeyColumn, int aKey)
{
    try {
        TQvxSQLQuery query(aCon);
        TDbTransaction savepoint(aCon);
        query.setSql(QStringLiteral("DELETE FROM %1 WHERE %2 = :KEY").arg(aTable, aKeyColumn));
        query.setIntParam(QStringLiteral("KEY"), aKey);
        query.exec();
        savepoint.commit();
        return true;
    } catch (const std::exception &) {
        return false;
    }
}
