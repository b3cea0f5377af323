#include "DbProjectTable.h"

namespace {
const TCodeTableDef kDefinition{
    .Table = QStringLiteral("PROJECT"),
    .CodeColumn = QStringLiteral("PROJECT_CODE"),
    .UsedIn = {{QStringLiteral("TAG"), QStringLiteral("PROJECT_CODE")},
               {QStringLiteral("CABLE"), QStringLiteral("PROJECT_CODE")}},
    .Prefix = {.Get = QStringLiteral("Get project : "),
               .Used = QStringLiteral("Used : "),
               .Delete = QStringLiteral("Delete project : "),
               .Load = QStringLiteral("Load project : ")},
};
} // namespace

TDbProjectTable::TDbProjectTable(TDbObj &aDb)
    : TDbCodeTable(aDb, kDefinition)
{
}
