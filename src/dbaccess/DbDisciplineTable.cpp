#include "DbDisciplineTable.h"

namespace {
const TCodeTableDef kDefinition{
    .Table = QStringLiteral("DISCIPLINE"),
    .CodeColumn = QStringLiteral("DISCIPLINE_CODE"),
    .UsedIn = {{QStringLiteral("TAG"), QStringLiteral("DISCIPLINE_CODE")},
               {QStringLiteral("CABLE"), QStringLiteral("DISCIPLINE_CODE")}},
    .Prefix = {.Get = QStringLiteral("Get Discipline : "),
               .Used = QStringLiteral("Used Discipline: "),
               .Delete = QStringLiteral("Delete Discipline : "),
               .Load = QStringLiteral("Load Discipline : ")},
};
} // namespace

TDbDisciplineTable::TDbDisciplineTable(TDbObj &aDb)
    : TDbCodeTable(aDb, kDefinition)
{
}
