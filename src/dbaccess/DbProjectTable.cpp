#include "DbProjectTable.h"

namespace {
const TCodeTableDef &definition()
{
    static const TCodeTableDef def = [] {
        TCodeTableDef d;
        d.Table = QStringLiteral("PROJECT");
        d.CodeColumn = QStringLiteral("PROJECT_CODE");
        d.CodeLength = 255;
        d.UsedIn = {{QStringLiteral("TAG"), QStringLiteral("PROJECT_CODE")}, {QStringLiteral("CABLE"), QStringLiteral("PROJECT_CODE")}};
        d.EmptyDescAsNull = false;
        d.GetPrefix = QStringLiteral("Get project : ");
        d.AddPrefix = QString();
        d.UpdatePrefix = QString();
        d.UsedPrefix = QStringLiteral("Used : ");
        d.DeletePrefix = QStringLiteral("Delete project : ");
        d.LoadPrefix = QStringLiteral("Load project : ");
        return d;
    }();
    return def;
}
} // namespace

TDbProjectTable::TDbProjectTable(TDbObj &aDb)
    : TDbCodeTable(aDb, definition())
{
}
