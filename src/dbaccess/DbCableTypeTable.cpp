#include "DbCableTypeTable.h"

#include <cmath>

namespace {
const TCodeTableDef kDefinition{
    .Table = QStringLiteral("CABLE_TYPE"),
    .CodeColumn = QStringLiteral("CABLE_TYPE"),
    .UsedIn = {{QStringLiteral("CABLE"), QStringLiteral("CABLE_TYPE")},
               {QStringLiteral("DRUM"), QStringLiteral("CABLE_TYPE")}},
    .EmptyDescAsNull = true,
    .Prefix = {.Get = QStringLiteral("Get : "),
               .Add = QStringLiteral("Add : "),
               .Update = QStringLiteral("update : "),
               .Used = QStringLiteral("Used : "),
               .Delete = QStringLiteral("Delete : "),
               .Load = QStringLiteral("Load : ")},
};

QVariant textOrNull(const QString &aText)
{
    const QString text = TrimText(aText);
    return text.isEmpty() ? QVariant() : QVariant(text);
}

double roundTo3(double aValue)
{
    return std::round(aValue * 1000.0) / 1000.0;
}

QList<TCodeTableColumn> furtherColumns(const QString &ASheathColor, const QString &ASupplier, const QString &ASuppTypeNo,
                                       const QString &AArticleNumber, int ACable_Spec_Seq_No, double aMaxDrumLength,
                                       double aDrumLengthMargin)
{
    return {{QStringLiteral("SHEATH_COLOR"), textOrNull(ASheathColor)},
            {QStringLiteral("SUPPLIER"), textOrNull(ASupplier)},
            {QStringLiteral("SUPP_TYPE_NO"), textOrNull(ASuppTypeNo)},
            {QStringLiteral("ARTICLE_NUMBER"), textOrNull(AArticleNumber)},
            {QStringLiteral("CABLE_SPEC_SEQ_NO"), QVariant(ACable_Spec_Seq_No)},
            {QStringLiteral("MAX_DRUM_LENGTH"), QVariant(roundTo3(aMaxDrumLength))},
            {QStringLiteral("DRUM_LENGTH_MARGIN_PCT"), QVariant(roundTo3(aDrumLengthMargin))}};
}

const QString kUsedNames = QStringLiteral("SELECT DISTINCT CABLE_TYPE FROM CABLE WHERE CABLE_TYPE IS NOT NULL");
} // namespace

TDbCableTypeTable::TDbCableTypeTable(TDbObj &aDb)
    : TDbCodeTable(aDb, kDefinition)
{
}

int TDbCableTypeTable::Add(const QString &ACode, const QString &ADesc, const QString &ASheathColor,
                           const QString &ASupplier, const QString &ASuppTypeNo, const QString &AArticleNumber,
                           int ACable_Spec_Seq_No, double aMaxDrumLength, double aDrumLengthMargin) const
{
    return AddRow(ACode, ADesc,
                  furtherColumns(ASheathColor, ASupplier, ASuppTypeNo, AArticleNumber, ACable_Spec_Seq_No,
                                 aMaxDrumLength, aDrumLengthMargin));
}

int TDbCableTypeTable::Update(const QString &ACode, const QString &ADesc, const QString &ASheathColor,
                              const QString &ASupplier, const QString &ASuppTypeNo, const QString &AArticleNumber,
                              int ACable_Spec_Seq_No, double aMaxDrumLength, double aDrumLengthMargin) const
{
    return UpdateRow(ACode, ADesc,
                     furtherColumns(ASheathColor, ASupplier, ASuppTypeNo, AArticleNumber, ACable_Spec_Seq_No,
                                    aMaxDrumLength, aDrumLengthMargin));
}

bool TDbCableTypeTable::Delete(int aSeqNo) const
{
    const QString name = Attempt(FDef.Prefix.Delete, QString(), [&] {
        return TQvxSQLQuery::GetString(Db.SDACCon(),
                                       QStringLiteral("SELECT CABLE_TYPE FROM CABLE_TYPE WHERE CABLE_TYPE_SEQ_NO = :SEQ"),
                                       aSeqNo);
    });
    return name.isEmpty() || Delete(name);
}

int TDbCableTypeTable::Count(const QString &aSql) const
{
    return Guarded(QStringLiteral("Load count : "), 0, [&] { return TQvxSQLQuery::GetInt(Db.SDACCon(), aSql); });
}

int TDbCableTypeTable::GetCableTypeCount() const
{
    return Count(QStringLiteral("SELECT COUNT(*) FROM CABLE_TYPE"));
}

int TDbCableTypeTable::GetCableTypeUsedCount() const
{
    return Count(QStringLiteral("SELECT COUNT(*) FROM CABLE_TYPE WHERE CABLE_TYPE IN (%1)").arg(kUsedNames));
}

int TDbCableTypeTable::GetCableTypeUnusedCount() const
{
    return Count(QStringLiteral("SELECT COUNT(*) FROM CABLE_TYPE WHERE CABLE_TYPE NOT IN (%1)").arg(kUsedNames));
}

TObjList<TDbCableType> TDbCableTypeTable::LoadTableBySpec(const QString &ACode) const
{
    TObjList<TDbCableType> list;
    Guarded(QStringLiteral("Load : "), false, [&] {
        auto query = CreateQuery();
        query->setSql(QStringLiteral("SELECT * FROM CABLE_TYPE WHERE CABLE_SPEC_SEQ_NO IN "
                                     "(SELECT CABLE_SPEC_SEQ_NO FROM CABLE_SPEC WHERE CABLE_SPEC_CODE = :CODE) "
                                     "ORDER BY CABLE_TYPE"));
        query->setStringParam(QStringLiteral("CODE"), ACode);
        query->open();
        for (; !query->eof(); query->next())
            list.push_back(GetDbData(*query));
        return true;
    });
    return list;
}

void TDbCableTypeTable::ReadFurtherColumns(const TQvxSQLQuery &AQuery, TDbCableType &ARecord) const
{
    ARecord.CABLE_SPEC_SEQ_NO = AQuery.asInteger(QStringLiteral("CABLE_SPEC_SEQ_NO"));
    ARecord.SHEATH_COLOR = AQuery.asString(QStringLiteral("SHEATH_COLOR"));
    ARecord.SUPPLIER = AQuery.asString(QStringLiteral("SUPPLIER"));
    ARecord.SUPP_TYPE_NO = AQuery.asString(QStringLiteral("SUPP_TYPE_NO"));
    ARecord.ARTICLE_NUMBER = AQuery.asString(QStringLiteral("ARTICLE_NUMBER"));
    ARecord.MAX_DRUM_LENGTH = AQuery.asFloat(QStringLiteral("MAX_DRUM_LENGTH"));
    ARecord.DRUM_LENGTH_MARGIN_PCT = AQuery.asFloat(QStringLiteral("DRUM_LENGTH_MARGIN_PCT"));
}
