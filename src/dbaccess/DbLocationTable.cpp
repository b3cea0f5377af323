#include "DbLocationTable.h"

namespace {
const TCodeTableDef &definition()
{
    static const TCodeTableDef def = [] {
        TCodeTableDef d;
        d.Table = QStringLiteral("LOCATION");
        d.CodeColumn = QStringLiteral("LOCATION_CODE");
        d.UsedIn = {{QStringLiteral("TAG"), QStringLiteral("LOCATION_CODE")},
                    {QStringLiteral("NODE"), QStringLiteral("LOCATION_CODE")},
                    {QStringLiteral("CABLE"), QStringLiteral("LOCATION_CODE")}};
        d.EmptyDescAsNull = true;
        d.GetPrefix = QStringLiteral("Get location : ");
        d.AddPrefix = QStringLiteral("Add location : ");
        d.UpdatePrefix = QStringLiteral("update location : ");
        d.UsedPrefix = QStringLiteral("Used : ");
        d.DeletePrefix = QStringLiteral("Delete location : ");
        d.LoadPrefix = QStringLiteral("Load Location : ");
        return d;
    }();
    return def;
}

QList<TCodeTableColumn> positionColumn(const QString &aPos)
{
    const QString pos = TrimText(aPos);
    return {{QStringLiteral("POSITION"), pos.isEmpty() ? QVariant() : QVariant(pos)}};
}
} // namespace

TDbLocationTable::TDbLocationTable(TDbObj &aDb)
    : TDbCodeTable(aDb, definition())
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
