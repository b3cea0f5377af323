#include "Cable_Code.h"

#include "DbError.h"
#include "DbModify.h"
#include "QvxSQLQuery.h"
#include "SqlDialect.h"
#include "StringUtils.h"

#include <exception>

namespace {
const QString kSelect = QStringLiteral("SELECT CCO_SEQ_NO, CCO_CODE, CCO_DESCRIPTION FROM CABLE_CODE ");
}

QStringList TCable_Code_Utils::GetCable_CodesAsDataList(const QSqlDatabase &aCon)
{
    QStringList rows{QStringLiteral("Code#Description")};
    TQvxSQLQuery query(aCon);
    query.setSql(kSelect + QStringLiteral("WHERE CCO_SEQ_NO <> -1 ORDER BY CCO_CODE"));
    query.open();
    for (; !query.eof(); query.next())
        rows << QStringList{QString::number(query.asInteger(QStringLiteral("CCO_SEQ_NO"))),
                            query.asString(QStringLiteral("CCO_CODE")),
                            query.asString(QStringLiteral("CCO_DESCRIPTION"))}
                    .join(QLatin1Char('#'));
    return rows;
}

QList<TCableCodeItem> TCable_Code_Utils::GetCable_CodesItems(const QSqlDatabase &aCon)
{
    QList<TCableCodeItem> items;
    TQvxSQLQuery query(aCon);
    query.setSql(kSelect + QStringLiteral("ORDER BY CCO_CODE"));
    query.open();
    for (; !query.eof(); query.next())
        items << TCableCodeItem{query.asString(QStringLiteral("CCO_CODE")).leftJustified(4)
                                    + query.asString(QStringLiteral("CCO_DESCRIPTION")),
                                query.asInteger(QStringLiteral("CCO_SEQ_NO"))};
    return items;
}

std::unique_ptr<TCable_Code> TCable_Code_Utils::GetCable_CodeFromDb(const QSqlDatabase &aCon, int aSeqNo)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT * FROM CABLE_CODE WHERE CCO_SEQ_NO = :SEQ"));
    query.setIntParam(QStringLiteral("SEQ"), aSeqNo);
    query.open();
    if (query.eof())
        throw TDbError(TDbErrorKind::Statement, QStringLiteral("No Cable Code found for Seq. no: %1").arg(aSeqNo));
    auto code = std::make_unique<TCable_Code>();
    code->CCO_SEQ_NO = aSeqNo;
    code->CCO_CODE = TrimText(query.asString(QStringLiteral("CCO_CODE")));
    code->CCO_DESCRIPTION = TrimText(query.asString(QStringLiteral("CCO_DESCRIPTION")));
    code->CCO_INSERTED_BY = query.asString(QStringLiteral("CCO_INSERTED_BY"));
    code->CCO_INSERTED_DATE = query.asDateTime(QStringLiteral("CCO_INSERTED_DATE"));
    code->CCO_UPDATED_BY = query.asString(QStringLiteral("CCO_UPDATED_BY"));
    code->CCO_UPDATED_DATE = query.asDateTime(QStringLiteral("CCO_UPDATED_DATE"));
    return code;
}

bool TCable_Code_Utils::DoCodeExistInDbb(const QSqlDatabase &aCon, const QString &aCode)
{
    return TQvxSQLQuery::GetInt(aCon, QStringLiteral("SELECT COUNT(*) FROM CABLE_CODE WHERE CCO_CODE = :CODE"), aCode) > 0;
}

void TCable_Code_Utils::SaveNewCableCode(const QSqlDatabase &aCon, TCable_Code &aCode)
{
    const QString now = TSqlDialect::forConnection(aCon).now();
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("INSERT INTO CABLE_CODE (CCO_CODE, CCO_DESCRIPTION, CCO_INSERTED_BY, CCO_INSERTED_DATE, "
                                "CCO_UPDATED_BY, CCO_UPDATED_DATE) VALUES (:CODE, :DESCR, :USR, %1, :USR, %1)")
                     .arg(now));
    query.setStringParam(QStringLiteral("CODE"), TrimText(aCode.CCO_CODE));
    query.SetStringParamWNull(QStringLiteral("DESCR"), aCode.CCO_DESCRIPTION);
    query.setStringParam(QStringLiteral("USR"), CurrentDbUserId);
    aCode.CCO_SEQ_NO = int(query.execInsertReturning(QStringLiteral("CCO_SEQ_NO")));
}

void TCable_Code_Utils::UpdateCableCode(const QSqlDatabase &aCon, const TCable_Code &aCode)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("UPDATE CABLE_CODE SET CCO_CODE = :CODE, CCO_DESCRIPTION = :DESCR, CCO_UPDATED_BY = :USR, "
                                "CCO_UPDATED_DATE = %1 WHERE CCO_SEQ_NO = :SEQ")
                     .arg(TSqlDialect::forConnection(aCon).now()));
    query.setStringParam(QStringLiteral("CODE"), TrimText(aCode.CCO_CODE));
    query.SetStringParamWNull(QStringLiteral("DESCR"), aCode.CCO_DESCRIPTION);
    query.setStringParam(QStringLiteral("USR"), CurrentDbUserId);
    query.setIntParam(QStringLiteral("SEQ"), aCode.CCO_SEQ_NO);
    query.exec();
}

bool TCable_Code_Utils::DeleteCableCode(const QSqlDatabase &aCon, int aSeqNo, QString &aErrorMessage)
{
    try {
        TQvxSQLQuery query(aCon);
        query.setSql(QStringLiteral("DELETE FROM CABLE_CODE WHERE CCO_SEQ_NO = :SEQ"));
        query.setIntParam(QStringLiteral("SEQ"), aSeqNo);
        query.exec();
        return true;
    } catch (const std::exception &) {
        aErrorMessage = QStringLiteral("Cannot delete cable code");
        return false;
    }
}
