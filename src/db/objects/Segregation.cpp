#include "Segregation.h"

#include "DbModify.h"
#include "DbUnit.h"
#include "ObjectError.h"
#include "DbTextParam.h"
#include "ObjectSql.h"
#include "QvxSQLQuery.h"
#include "StringUtils.h"

bool TSegregation_Utils::SegregationCodeExistsInDb(const QSqlDatabase &aCon, const QString &aSegregationCode)
{
    return GetSegregationSeqNo(aCon, aSegregationCode) != -1;
}

int TSegregation_Utils::GetSegregationSeqNo(const QSqlDatabase &AConnection, const QString &aSegrCode)
{
    TQvxSQLQuery query(AConnection);
    query.setSql(QStringLiteral("SELECT SEGREGATION_SEQ_NO FROM SEGREGATION WHERE SEGREGATION_CODE = :CODE "
                                "ORDER BY SEGREGATION_SEQ_NO"));
    query.setStringParam(QStringLiteral("CODE"), aSegrCode);
    query.open();
    return query.eof() ? -1 : query.asInteger(0);
}

void TSegregation_Utils::SaveNewSegregationCode(const QSqlDatabase &aCon, TSegregation &aSegr)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("INSERT INTO SEGREGATION (SEGREGATION_CODE, DESCRIPTION, SORT_ORDER, CCO_SEQ_NO, "
                                "INSERTED_DATE, INSERTED_BY, UPDATED_DATE, UPDATED_BY) "
                                "VALUES (:CODE, :DESCRIPTION, :SORT_ORDER, :CCO, %1, :pUSER, %1, :pUSER)")
                     .arg(query.dialect().now()));
    SetTextParam(query, QStringLiteral("CODE"), aSegr.Segregation_Code);
    SetTextParam(query, QStringLiteral("DESCRIPTION"), aSegr.Description);
    query.setIntParam(QStringLiteral("SORT_ORDER"), aSegr.Sort_Order);
    query.setIntParam(QStringLiteral("CCO"), aSegr.CCO_SEQ_NO);
    query.setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
    aSegr.Segregation_seq_no = int(query.execInsertReturning(QStringLiteral("SEGREGATION_SEQ_NO")));
}

bool TSegregation_Utils::DeleteSegregation(const QSqlDatabase &aCon, int aSeqNo)
{
    return DeleteByKey(aCon, QStringLiteral("SEGREGATION"), QStringLiteral("SEGREGATION_SEQ_NO"), aSeqNo);
}

void TSegregation_Utils::AddToCombo(const QSqlDatabase &aCon, TKeyedItems &aItems)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT SEGREGATION_SEQ_NO, SEGREGATION_CODE, DESCRIPTION FROM SEGREGATION "
                                "ORDER BY SEGREGATION_CODE"));
    query.open();
    for (; !query.eof(); query.next())
        aItems.append({query.asString(QStringLiteral("SEGREGATION_CODE")) + QStringLiteral("  ")
                           + query.asString(QStringLiteral("DESCRIPTION")),
                       query.asInteger(QStringLiteral("SEGREGATION_SEQ_NO"))});
}

bool TSegregation_Utils::SameCode(const QString &aCode, const QString &aOtherCode)
{
    return TrimText(aCode).compare(TrimText(aOtherCode), Qt::CaseInsensitive) == 0;
}

QString TSegregation_Utils::CodeKey(const QString &aCode)
{
    return TrimText(aCode).toCaseFolded();
}

TSegregationCache::TSegregationCache(const QSqlDatabase &AConnection)
    : FConnection(AConnection)
{
    RefreshCache();
}

void TSegregationCache::RefreshCache()
{
    std::unordered_map<QString, std::unique_ptr<TSegregation>> fresh;
    TQvxSQLQuery query(FConnection);
    query.setSql(QStringLiteral("SELECT * FROM SEGREGATION ORDER BY SEGREGATION_SEQ_NO"));
    query.open();
    for (; !query.eof(); query.next()) {
        auto segregation = std::make_unique<TSegregation>();
        segregation->Segregation_seq_no = query.asInteger(QStringLiteral("SEGREGATION_SEQ_NO"));
        segregation->Segregation_Code = query.asString(QStringLiteral("SEGREGATION_CODE"));
        segregation->Description = query.asString(QStringLiteral("DESCRIPTION"));
        segregation->CCO_SEQ_NO = query.asInteger(QStringLiteral("CCO_SEQ_NO"));
        segregation->Sort_Order = query.asInteger(QStringLiteral("SORT_ORDER"));
        segregation->Inserted_Date = query.asDateTime(QStringLiteral("INSERTED_DATE"));
        segregation->Inserted_By = query.asRawString(QStringLiteral("INSERTED_BY"));
        segregation->Updated_Date = query.asDateTime(QStringLiteral("UPDATED_DATE"));
        segregation->Updated_By = query.asRawString(QStringLiteral("UPDATED_BY"));
        const QString key = segregation->Segregation_Code;
        if (!fresh.emplace(key, std::move(segregation)).second)
            LogDbError(QStringLiteral("Segregations : two segregations have the code %1 once blanks are ignored; "
                                      "only the first is listed.")
                           .arg(key));
    }
    swap(fresh);
}

TSegregation &TSegregationCache::Get(const QString &aSeg) const
{
    const auto found = find(aSeg);
    if (found == end())
        throw TObjectError(QStringLiteral("Segregation %1 not found").arg(aSeg));
    return *found->second;
}

QString TSegregationCache::GetCodeFromSeqNo(int aSeqNo) const
{
    for (const auto &[key, segregation] : *this)
        if (segregation->Segregation_seq_no == aSeqNo)
            return segregation->Segregation_Code;
    return QString();
}
