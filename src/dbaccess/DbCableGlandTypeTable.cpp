#include "DbCableGlandTypeTable.h"

namespace {
const TCodeTableDef &definition()
{
    static const TCodeTableDef def = [] {
        TCodeTableDef d;
        d.Table = QStringLiteral("CABLE_GLAND_TYPE");
        d.CodeColumn = QStringLiteral("GLAND_TYPE");
        d.CodeLength = 255;
        d.UsedIn = {{QStringLiteral("CABLE_GLAND"), QStringLiteral("GLAND_TYPE")}};
        d.EmptyDescAsNull = true;
        d.GetPrefix = QString();
        d.AddPrefix = QStringLiteral("Add : ");
        d.UpdatePrefix = QStringLiteral("update : ");
        d.UsedPrefix = QStringLiteral("Used : ");
        d.DeletePrefix = QStringLiteral("Delete : ");
        d.LoadPrefix = QStringLiteral("Load : ");
        return d;
    }();
    return def;
}
} // namespace

TDbCableGlandTypeTable::TDbCableGlandTypeTable(TDbObj &aDb)
    : TDbCodeTable(aDb, definition())
{
}
