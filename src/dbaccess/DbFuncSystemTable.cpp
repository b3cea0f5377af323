#include "DbFuncSystemTable.h"

namespace {
const TCodeTableDef &definition()
{
    static const TCodeTableDef def = [] {
        TCodeTableDef d;
        d.Table = QStringLiteral("FUNC_SYSTEM");
        d.CodeColumn = QStringLiteral("SYSTEM_NO");
        d.CodeLength = 255;
        d.UsedIn = {{QStringLiteral("TAG"), QStringLiteral("SYSTEM_NO")}, {QStringLiteral("CABLE"), QStringLiteral("SYSTEM_NO")}};
        d.EmptyDescAsNull = true;
        d.GetPrefix = QStringLiteral("Get FuncSystem : ");
        d.AddPrefix = QStringLiteral("Add FuncSystem : ");
        d.UpdatePrefix = QStringLiteral("update FuncSystem : ");
        d.UsedPrefix = QStringLiteral("Used FuncSystem: ");
        d.DeletePrefix = QStringLiteral("Delete FuncSystem : ");
        d.LoadPrefix = QStringLiteral("Load FuncSystem : ");
        return d;
    }();
    return def;
}
} // namespace

TDbFuncSystemTable::TDbFuncSystemTable(TDbObj &aDb)
    : TDbCodeTable(aDb, definition())
{
}
