#include "DbTagCategoryTable.h"

namespace {
const TCodeTableDef &definition()
{
    static const TCodeTableDef def = [] {
        TCodeTableDef d;
        d.Table = QStringLiteral("TAG_CATEGORY");
        d.CodeColumn = QStringLiteral("TAG_CATEGORY");
        d.CodeLength = 255;
        d.UsedIn = {{QStringLiteral("TAG"), QStringLiteral("TAG_CATEGORY")}};
        d.EmptyDescAsNull = true;
        d.GetPrefix = QStringLiteral("Get TagCategory : ");
        d.AddPrefix = QStringLiteral("Add TagCategory : ");
        d.UpdatePrefix = QStringLiteral("update TagCategory : ");
        d.UsedPrefix = QStringLiteral("Used : ");
        d.DeletePrefix = QStringLiteral("Delete TagCategory : ");
        d.LoadPrefix = QStringLiteral("Load TagCategory : ");
        return d;
    }();
    return def;
}
} // namespace

TDbTagCategoryTable::TDbTagCategoryTable(TDbObj &aDb)
    : TDbCodeTable(aDb, definition())
{
}
