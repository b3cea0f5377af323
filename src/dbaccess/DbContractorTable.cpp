#include "DbContractorTable.h"

namespace {
const TCodeTableDef &definition()
{
    static const TCodeTableDef def = [] {
        TCodeTableDef d;
        d.Table = QStringLiteral("CONTRACTOR");
        d.CodeColumn = QStringLiteral("CONTRACTOR_CODE");
        d.CodeLength = 255;
        d.UsedIn = {{QStringLiteral("TAG"), QStringLiteral("CONTRACTOR_CODE")}, {QStringLiteral("CABLE"), QStringLiteral("CONTRACTOR_CODE")}};
        d.EmptyDescAsNull = false;
        d.GetPrefix = QStringLiteral("Get Contractor : ");
        d.AddPrefix = QString();
        d.UpdatePrefix = QString();
        d.UsedPrefix = QStringLiteral("Used Contractor: ");
        d.DeletePrefix = QStringLiteral("Delete Contractor : ");
        d.LoadPrefix = QStringLiteral("Load Contractor : ");
        return d;
    }();
    return def;
}
} // namespace

TDbContractorTable::TDbContractorTable(TDbObj &aDb)
    : TDbCodeTable(aDb, definition())
{
}
