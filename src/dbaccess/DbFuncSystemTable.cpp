#include "DbFuncSystemTable.h"

namespace {
const TCodeTableDef kDefinition{
    .Table = QStringLiteral("FUNC_SYSTEM"),
    .CodeColumn = QStringLiteral("SYSTEM_NO"),
    .UsedIn = {{QStringLiteral("TAG"), QStringLiteral("SYSTEM_NO")},
               {QStringLiteral("CABLE"), QStringLiteral("SYSTEM_NO")}},
    .EmptyDescAsNull = true,
    .Prefix = {.Get = QStringLiteral("Get FuncSystem : "),
               .Add = QStringLiteral("Add FuncSystem : "),
               .Update = QStringLiteral("update FuncSystem : "),
               .Used = QStringLiteral("Used FuncSystem: "),
               .Delete = QStringLiteral("Delete FuncSystem : "),
               .Load = QStringLiteral("Load FuncSystem : ")},
};
} // namespace

TDbFuncSystemTable::TDbFuncSystemTable(TDbObj &aDb)
    : TDbCodeTable(aDb, kDefinition)
{
}
