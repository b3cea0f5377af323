#include "DbTagCategoryTable.h"

namespace {
const TCodeTableDef kDefinition{
    .Table = QStringLiteral("TAG_CATEGORY"),
    .CodeColumn = QStringLiteral("TAG_CATEGORY"),
    .UsedIn = {{QStringLiteral("TAG"), QStringLiteral("TAG_CATEGORY")}},
    .EmptyDescAsNull = true,
    .Prefix = {.Get = QStringLiteral("Get TagCategory : "),
               .Add = QStringLiteral("Add TagCategory : "),
               .Update = QStringLiteral("update TagCategory : "),
               .Used = QStringLiteral("Used : "),
               .Delete = QStringLiteral("Delete TagCategory : "),
               .Load = QStringLiteral("Load TagCategory : ")},
};
} // namespace

TDbTagCategoryTable::TDbTagCategoryTable(TDbObj &aDb)
    : TDbCodeTable(aDb, kDefinition)
{
}
