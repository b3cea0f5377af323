#include "Cable_Type.h"

#include "DbModify.h"
#include "DbUnit.h"
#include "ObjectError.h"
#include "DbTextParam.h"
#include "ObjectSql.h"
#include "QvxSQLQuery.h"
#include "StringUtils.h"

bool TCable_Type::EqualTo(const TCable_Type &aCable_Type) const
{
    const TCable_Type &o = aCable_Type;
    return Cable_Type == o.Cable_Type && Description == o.Description && Supplier == o.Supplier
           && Supp_Type_No == o.Supp_Type_No && Article_Number == o.Article_Number
           && Cable_Spec_Seq_No == o.Cable_Spec_Seq_No;
}

bool TCable_Type_Utils::CableTypeExistsInDb(const QSqlDatabase &aCon, const QString &aType)
{
    return GetCableTypeSeqNo(aCon, aType) != -1;
}

int TCable_Type_Utils::GetCableTypeSeqNo(const QSqlDatabase &aCon, const QString &aType)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT CABLE_TYPE_SEQ_NO FROM CABLE_TYPE WHERE CABLE_TYPE = :CABLE_TYPE "
                                "ORDER BY CABLE_TYPE_SEQ_NO"));
    query.setStringParam(QStringLiteral("CABLE_TYPE"), aType);
    query.open();
    return query.eof() ? -1 : query.asInteger(0);
}

std::unique_ptr<TCable_Type> TCable_Type_Utils::GetCableTypeFromDb(const QSqlDatabase &aCon, int aSeqNo)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT * FROM CABLE_TYPE WHERE CABLE_TYPE_SEQ_NO = :KEY"));
    query.setIntParam(QStringLiteral("KEY"), aSeqNo);
    query.open();
    if (query.eof())
        return nullptr;
    auto type = std::make_unique<TCable_Type>();
    type->Cable_Type_Seq_No = aSeqNo;
    type->Cable_Type = query.asRawString(QStringLiteral("CABLE_TYPE"));
    type->Description = query.asRawString(QStringLiteral("DESCRIPTION"));
    type->Supplier = query.asRawString(QStringLiteral("SUPPLIER"));
    type->Supp_Type_No = query.asRawString(QStringLiteral("SUPP_TYPE_NO"));
    type->Cable_Spec_Seq_No = query.asInteger(QStringLiteral("CABLE_SPEC_SEQ_NO"));
    type->Article_Number = query.asRawString(QStringLiteral("ARTICLE_NUMBER"));
    type->Inserted_Date = query.asDateTime(QStringLiteral("INSERTED_DATE"));
    type->Inserted_By = query.asRawString(QStringLiteral("INSERTED_BY"));
    type->Updated_Date = query.asDateTime(QStringLiteral("UPDATED_DATE"));
    type->Updated_By = query.asRawString(QStringLiteral("UPDATED_BY"));
    type->Max_drum_length = float(query.asFloat(QStringLiteral("MAX_DRUM_LENGTH")));
    type->Drum_length_margin_pct = float(query.asFloat(QStringLiteral("DRUM_LENGTH_MARGIN_PCT")));
    return type;
}

void TCable_Type_Utils::SaveNewCableType(const QSqlDatabase &aCon, TCable_Type &aType)
{
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("INSERT INTO CABLE_TYPE (CABLE_TYPE, DESCRIPTION, SUPPLIER, SUPP_TYPE_NO, CABLE_SPEC_SEQ_NO, "
                                "ARTICLE_NUMBER, MAX_DRUM_LENGTH, DRUM_LENGTH_MARGIN_PCT, INSERTED_DATE, INSERTED_BY, "
                                "UPDATED_DATE, UPDATED_BY) VALUES (:CABLE_TYPE, :DESCRIPTION, :SUPPLIER, :SUPP_TYPE_NO, "
                                ":CABLE_SPEC_SEQ_NO, :ARTICLE_NUMBER, :MAX_DRUM_LENGTH, :MARGIN, %1, :pUSER, %1, :pUSER)")
                     .arg(query.dialect().now()));
    SetTextParam(query, QStringLiteral("CABLE_TYPE"), aType.Cable_Type);
    SetTextParam(query, QStringLiteral("DESCRIPTION"), aType.Description);
    SetTextParam(query, QStringLiteral("SUPPLIER"), aType.Supplier);
    SetTextParam(query, QStringLiteral("SUPP_TYPE_NO"), aType.Supp_Type_No);
    query.setIntParam(QStringLiteral("CABLE_SPEC_SEQ_NO"), aType.Cable_Spec_Seq_No);
    SetTextParam(query, QStringLiteral("ARTICLE_NUMBER"), aType.Article_Number);
    query.setFloatParam(QStringLiteral("MAX_DRUM_LENGTH"), aType.Max_drum_length);
    query.setFloatParam(QStringLiteral("MARGIN"), aType.Drum_length_margin_pct);
    query.setStringParam(QStringLiteral("pUSER"), CurrentDbUserId);
    aType.Cable_Type_Seq_No = int(query.execInsertReturning(QStringLiteral("CABLE_TYPE_SEQ_NO")));
}

bool TCable_Type_Utils::DeleteCableType(const QSqlDatabase &AConnection, int aSeqNo)
{
    return DeleteByKey(AConnection, QStringLiteral("CABLE_TYPE"), QStringLiteral("CABLE_TYPE_SEQ_NO"), aSeqNo);
}

TCable_TypeCache::TCable_TypeCache(const QSqlDatabase &AConnection)
    : FConnection(AConnection)
{
    RefreshCache();
}

QString TCable_TypeCache::KeyOf(const QString &aName)
{
    return TrimText(aName).toUpper();
}

void TCable_TypeCache::RefreshCache()
{
    std::unordered_map<QString, std::unique_ptr<TCable_Type>> fresh;
    TQvxSQLQuery query(FConnection);
    query.setSql(QStringLiteral("SELECT * FROM CABLE_TYPE ORDER BY CABLE_TYPE_SEQ_NO"));
    query.open();
    for (; !query.eof(); query.next()) {
        auto type = std::make_unique<TCable_Type>();
        type->Cable_Type_Seq_No = query.asInteger(QStringLiteral("CABLE_TYPE_SEQ_NO"));
        type->Cable_Type = TrimText(query.asRawString(QStringLiteral("CABLE_TYPE")));
        type->Description = query.asString(QStringLiteral("DESCRIPTION"));
        type->Supp_Type_No = query.asString(QStringLiteral("SUPP_TYPE_NO"));
        type->Supplier = query.asString(QStringLiteral("SUPPLIER"));
        type->Article_Number = query.asString(QStringLiteral("ARTICLE_NUMBER"));
        type->Cable_Spec_Seq_No = query.asInteger(QStringLiteral("CABLE_SPEC_SEQ_NO"));
        type->Max_drum_length = float(query.asFloat(QStringLiteral("MAX_DRUM_LENGTH")));
        type->Drum_length_margin_pct = float(query.asFloat(QStringLiteral("DRUM_LENGTH_MARGIN_PCT")));
        const TCachedAudit audit = ReadCachedAudit(query);
        type->Inserted_Date = audit.InsertedDate;
        type->Inserted_By = audit.InsertedBy;
        type->Updated_Date = audit.UpdatedDate;
        type->Updated_By = audit.UpdatedBy;
        const QString key = KeyOf(type->Cable_Type);
        if (!fresh.emplace(key, std::move(type)).second)
            LogDbError(QStringLiteral("Cable types : two cable types are named %1 once blanks and letter case are "
                                      "ignored; only the first is listed.")
                           .arg(key));
    }
    swap(fresh);
}

TCable_Type &TCable_TypeCache::Get(const QString &aCT) const
{
    const auto found = find(KeyOf(aCT));
    if (found == end())
        throw TObjectError(QStringLiteral("Cable type %1 not found").arg(TrimText(aCT)));
    return *found->second;
}

TKeyedItems TCable_TypeCache::AddToCombo() const
{
    TKeyedItems items;
    for (const auto &[key, type] : *this)
        items.append({TrimText(type->Cable_Type), type->Cable_Type_Seq_No});
    SortKeyedItems(items);
    return items;
}
