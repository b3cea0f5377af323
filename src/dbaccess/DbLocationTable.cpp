#include "DbLocationTable.h"

namespace {
const TCodeTableDef kDefinition{
    .Table = QStringLiteral("LOCATION"),
    .CodeColumn = QStringLiteral("LOCATION_CODE"),
    .UsedIn = {{QStringLiteral("TAG"), QStringLiteral("LOCATION_CODE")},
               {QStringLiteral("NODE"), QStringLiteral("LOCATION_CODE")},
               {QStringLiteral("CABLE"), QStringLiteral("LOCATION_CODE")}},
    .EmptyDescAsNull = true,
    .Prefix = {.Get = QStringLiteral("Get location : "),
               .Add = QStringLiteral("Add location : "),
               .Update = QStringLiteral("update location : "),
               .Used = QStringLiteral("Used : "),
               .Delete = QStringLiteral("Delete location : "),
               .Load = QStringLiteral("Load Location : ")},
};

QList<TCodeTableColumn> positionColumn(const QString &aPos)
{
    const QString pos = TrimText(aPos);
    return {{QStringLiteral("POSITION"), pos.isEmpty() ? QVariant() : QVariant(pos)}};
}
} // namespace

TDbLocationTable::TDbLocationTable(TDbObj &aDb)
    : TDbCodeTable(aDb, kDefinition)
{
}

int TDbLocationTable::Add(const QString &ACode, const QString &ADesc, const QString &APos) const
{
    return AddRow(ACode, ADesc, positionColumn(APos));
}

int TDbLocationTable::Update(const QString &ACode, const QString &ADesc, const QString &APos) const
{
    return UpdateRow(ACode, ADesc, positionColumn(APos));
}

void TDbLocationTable::ReadFurtherColumns(const TQvxSQLQuery &AQuery, TDbLocation &ARecord) const
{
    ARecord.POSITION = AQuery.asString(QStringLiteral("POSITION"));
}
