#include "DbCableWireColorTable.h"

namespace {
const TCodeTableDef kDefinition{
    .Table = QStringLiteral("CABLE_WIRE_COLOR"),
    .CodeColumn = QStringLiteral("WIRE_COLOR"),
    .CodeLength = 20,
    .UsedIn = {{QStringLiteral("CABLE_SPEC_WIRE"), QStringLiteral("WIRE_COLOR")},
               {QStringLiteral("CABLE_WIRE"), QStringLiteral("WIRE_COLOR")}},
    .EmptyDescAsNull = true,
    .Prefix = {.Get = QStringLiteral("Get CableWireColor : "),
               .Add = QStringLiteral("Add CableWireColor : "),
               .Update = QStringLiteral("update CableWireColor : "),
               .Used = QStringLiteral("Used : "),
               .Delete = QStringLiteral("Delete CableWireColor : "),
               .Load = QStringLiteral("Load CableWireColor : ")},
};
} // namespace

TDbCableWireColorTable::TDbCableWireColorTable(TDbObj &aDb)
    : TDbCodeTable(aDb, kDefinition)
{
}

namespace {
// Code and description of every colour in code order; after a failure those read before it.
QList<QPair<QString, QString>> loadColours(TDbObj &aDb)
{
    QList<QPair<QString, QString>> colours;
    try {
        TQvxSQLQuery query(aDb.SDACCon());
        query.setSql(QStringLiteral("SELECT WIRE_COLOR, DESCRIPTION FROM CABLE_WIRE_COLOR ORDER BY WIRE_COLOR"));
        query.open();
        for (; !query.eof(); query.next())
            colours.append({query.asString(QStringLiteral("WIRE_COLOR")), query.asString(QStringLiteral("DESCRIPTION"))});
    } catch (const TDbError &error) {
        LogDbError(QStringLiteral("Load CableWireColor codes : ") + error.message());
    }
    return colours;
}
} // namespace

QStringList TDbCableWireColorTable::LoadCodesToStrList() const
{
    QStringList lines;
    for (const auto &[code, description] : loadColours(Db))
        lines << code + QStringLiteral(", ") + description;
    return lines;
}

bool TDbCableWireColorTable::LoadCodeAndDescToStrLists(QStringList &ACodeList, QStringList &ADescList) const
{
    ACodeList.clear();
    ADescList.clear();
    for (const auto &[code, description] : loadColours(Db)) {
        ACodeList << code;
        ADescList << description;
    }
    return true;
}
