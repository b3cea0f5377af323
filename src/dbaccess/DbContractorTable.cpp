#include "DbContractorTable.h"

namespace {
const TCodeTableDef kDefinition{
    .Table = QStringLiteral("CONTRACTOR"),
    .CodeColumn = QStringLiteral("CONTRACTOR_CODE"),
    .UsedIn = {{QStringLiteral("TAG"), QStringLiteral("CONTRACTOR_CODE")},
               {QStringLiteral("CABLE"), QStringLiteral("CONTRACTOR_CODE")}},
    .Prefix = {.Get = QStringLiteral("Get Contractor : "),
               .Used = QStringLiteral("Used Contractor: "),
               .Delete = QStringLiteral("Delete Contractor : "),
               .Load = QStringLiteral("Load Contractor : ")},
};
} // namespace

TDbContractorTable::TDbContractorTable(TDbObj &aDb)
    : TDbCodeTable(aDb, kDefinition)
{
}
