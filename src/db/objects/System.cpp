#include "System.h"

#include "NotImplemented.h"
#include "ObjectSql.h"
#include "QvxSQLQuery.h"

int TSystem::GetSystemSeqNo(const QSqlDatabase &aCon, const QString &aSystemCode)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT FUNC_SYSTEM_SEQ_NO FROM FUNC_SYSTEM WHERE SYSTEM_NO = :System_code "
                                "ORDER BY FUNC_SYSTEM_SEQ_NO"));
    SetPlainText(query, QStringLiteral("System_code"), aSystemCode);
    query.open();
    return query.eof() ? -1 : query.asInteger(0);
}

bool TSystem::DeleteSystemCode(const QSqlDatabase &aCon, int aSeqNo)
{
    return DeleteByKey(aCon, QStringLiteral("FUNC_SYSTEM"), QStringLiteral("FUNC_SYSTEM_SEQ_NO"), aSeqNo);
}

bool TSystem::SystemCodeExistsInDb(const QSqlDatabase & /*aCon*/, const QString & /*aSystemCode*/)
{
    throw TNotImplementedError(QStringLiteral("SystemCodeExistsInDb not implemented"));
}

void TSystem::Save(const QSqlDatabase & /*aCon*/, const TSystem & /*aSystem*/)
{
    throw TNotImplementedError(QStringLiteral("Save not implemented"));
}
