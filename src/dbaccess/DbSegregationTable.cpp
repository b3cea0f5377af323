#include "DbSegregationTable.h"

namespace {
const TCodeTableDef kDefinition{
    .Table = QStringLiteral("SEGREGATION"),
    .CodeColumn = QStringLiteral("SEGREGATION_CODE"),
    .UsedIn = {{QStringLiteral("CABLE"), QStringLiteral("SEGREGATION_CODE")},
               {QStringLiteral("SEGMENT"), QStringLiteral("SEGREGATION_CODE")}},
    .SelectColumns = QStringLiteral("SEGREGATION_CODE, DESCRIPTION, INSERTED_DATE, INSERTED_BY, UPDATED_DATE, "
                                    "UPDATED_BY, SEGREGATION_SEQ_NO, CCO_SEQ_NO, SORT_ORDER"),
    .LoadOrder = QStringLiteral("SORT_ORDER, SEGREGATION_CODE"),
    .NaturalComboOrder = false,
    .Prefix = {.Add = QStringLiteral("Add Segregation : "),
               .Update = QStringLiteral("update Segregation : "),
               .Used = QStringLiteral("Used : "),
               .Delete = QStringLiteral("Delete Segregation : ")},
};

QList<TCodeTableColumn> furtherColumns(int aCcoSeqNo, int aSortOrder)
{
    return {{QStringLiteral("CCO_SEQ_NO"), QVariant(aCcoSeqNo)}, {QStringLiteral("SORT_ORDER"), QVariant(aSortOrder)}};
}
} // namespace

TDbSegregationTable::TDbSegregationTable(TDbObj &aDb)
    : TDbCodeTable(aDb, kDefinition)
{
}

std::unique_ptr<TDbSegregation> TDbSegregationTable::Get(const QString &ACode) const
{
    auto record = TDbCodeTable::Get(ACode);
    if (!record)
        throw TDbError(TDbErrorKind::Statement, QStringLiteral("No Segregation found for code %1").arg(ACode));
    return record;
}

bool TDbSegregationTable::Exists(const QString &ACode) const
{
    auto query = CreateQuery();
    query->setSql(QStringLiteral("SELECT 1 FROM SEGREGATION WHERE SEGREGATION_CODE = :CODE"));
    query->setStringParam(QStringLiteral("CODE"), ACode);
    query->open();
    return !query->eof();
}

int TDbSegregationTable::Add(const QString &ACode, const QString &ADesc, int aCCO_SEQ_NO, int aSort_Order) const
{
    return AddRow(ACode, ADesc, furtherColumns(aCCO_SEQ_NO, aSort_Order));
}

int TDbSegregationTable::Update(const QString &ACode, const QString &ADesc, int aCCO_SEQ_NO, int aSort_Order) const
{
    return UpdateRow(ACode, ADesc, furtherColumns(aCCO_SEQ_NO, aSort_Order));
}

void TDbSegregationTable::ReadFurtherColumns(const TQvxSQLQuery &AQuery, TDbSegregation &ARecord) const
{
    ARecord.SEGREGATION_SEQ_NO = AQuery.asInteger(QStringLiteral("SEGREGATION_SEQ_NO"));
    ARecord.CCO_SEQ_NO = AQuery.asInteger(QStringLiteral("CCO_SEQ_NO"));
    ARecord.SORT_ORDER = AQuery.asInteger(QStringLiteral("SORT_ORDER"));
}
