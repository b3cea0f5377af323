#include "DbCableGlandTypeTable.h"

namespace {
const TCodeTableDef kDefinition{
    .Table = QStringLiteral("CABLE_GLAND_TYPE"),
    .CodeColumn = QStringLiteral("GLAND_TYPE"),
    .UsedIn = {{QStringLiteral("CABLE_GLAND"), QStringLiteral("GLAND_TYPE")}},
    .EmptyDescAsNull = true,
    .Prefix = {.Add = QStringLiteral("Add : "),
               .Update = QStringLiteral("update : "),
               .Used = QStringLiteral("Used : "),
               .Delete = QStringLiteral("Delete : "),
               .Load = QStringLiteral("Load : ")},
};
} // namespace

TDbCableGlandTypeTable::TDbCableGlandTypeTable(TDbObj &aDb)
    : TDbCodeTable(aDb, kDefinition)
{
}
