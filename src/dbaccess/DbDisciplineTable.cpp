#include "DbDisciplineTable.h"

namespace {
const TCodeTableDef &definition()
{
    static const TCodeTableDef def = [] {
        TCodeTableDef d;
        d.Table = QStringLiteral("DISCIPLINE");
        d.CodeColumn = QStringLiteral("DISCIPLINE_CODE");
        d.CodeLength = 255;
        d.UsedIn = {{QStringLiteral("TAG"), QStringLiteral("DISCIPLINE_CODE")}, {QStringLiteral("CABLE"), QStringLiteral("DISCIPLINE_CODE")}};
        d.EmptyDescAsNull = false;
        d.GetPrefix = QStringLiteral("Get Discipline : ");
        d.AddPrefix = QString();
        d.UpdatePrefix = QString();
        d.UsedPrefix = QStringLiteral("Used Discipline: ");
        d.DeletePrefix = QStringLiteral("Delete Discipline : ");
        d.LoadPrefix = QStringLiteral("Load Discipline : ");
        return d;
    }();
    return def;
}
} // namespace

TDbDisciplineTable::TDbDisciplineTable(TDbObj &aDb)
    : TDbCodeTable(aDb, definition())
{
}
