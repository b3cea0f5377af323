#include "CableListReader.h"

#include "DbObj.h"
#include "DbQvxCableRouteTable.h"
#include "DbTypesRoutines.h"
#include "QvxSQLQuery.h"
#include "StringUtils.h"

#include <QHash>

#include <unordered_map>

namespace {
const QString kCables = QStringLiteral(
    "SELECT CT.CABLE_SEQ_NO, CT.CABLE_NAME, CT.SEGREGATION_CODE, CT.CABLE_TYPE, CT.REMARK, CT.FROM_TAG_NO, "
    "CT.FROM_TAG_DESCRIPTION, CT.TO_TAG_NO, CT.TO_TAG_DESCRIPTION, CT.FROM_NODE_NO, CT.TO_NODE_NO, CT.ROUTED_LEN, "
    "CT.FROM_TARA_LEN, CT.TO_TARA_LEN, D.DRUM_NAME "
    "FROM QVX_CABLE_TAG CT LEFT JOIN DRUM D ON D.DRUM_SEQ_NO = CT.DRUM_SEQ_NO");

QString Length(double aValue)
{
    return FormatFloatPattern(aValue, QStringLiteral(",0.00"));
}
} // namespace

QList<TCableData> TCableListReader::Read(TDbObj &aDb, const QList<int> &aCables, int aRouteShowType,
                                         const std::function<QString(const QString &)> &aTranslate)
{
    const QSet<int> wanted(aCables.begin(), aCables.end());
    auto translated = [&aTranslate](const QString &aText) { return aTranslate ? aTranslate(aText) : aText; };
    QHash<int, TCableData> boxes;
    TQvxSQLQuery query(aDb.SDACCon());
    query.setSql(kCables);
    for (query.open(); !query.eof(); query.next()) {
        const int key = query.asInteger(QStringLiteral("CABLE_SEQ_NO"));
        if (!wanted.contains(key))
            continue;
        TCableData box;
        box.Segregation = query.asString(QStringLiteral("SEGREGATION_CODE"));
        box.CableID = query.asString(QStringLiteral("CABLE_NAME"));
        box.CableType = query.asString(QStringLiteral("CABLE_TYPE"));
        box.Comment = query.asString(QStringLiteral("REMARK"));
        box.FromTag = (query.asString(QStringLiteral("FROM_TAG_NO")) + QLatin1Char(' ')
                       + translated(query.asString(QStringLiteral("FROM_TAG_DESCRIPTION")))).trimmed();
        box.ToTag = (query.asString(QStringLiteral("TO_TAG_NO")) + QLatin1Char(' ')
                     + translated(query.asString(QStringLiteral("TO_TAG_DESCRIPTION")))).trimmed();
        box.FromNode = query.asString(QStringLiteral("FROM_NODE_NO"));
        box.ToNode = query.asString(QStringLiteral("TO_NODE_NO"));
        const double routed = query.asFloat(QStringLiteral("ROUTED_LEN"));
        const double taraFrom = query.asFloat(QStringLiteral("FROM_TARA_LEN"));
        const double taraTo = query.asFloat(QStringLiteral("TO_TARA_LEN"));
        box.Length = Length(routed);
        box.TaraFrom = Length(taraFrom);
        box.TaraTo = Length(taraTo);
        box.LengthPlusTara = Length(routed + taraFrom + taraTo);
        box.DrumName = query.asString(QStringLiteral("DRUM_NAME"));
        boxes.insert(key, box);
    }
    std::unordered_map<int, TObjList<TDbQvxCableRoute>> routes;
    for (auto &row : aDb.Table<TDbQvxCableRouteTable>().LoadTableByTag(0)) {
        const int cable = row->CABLE_SEQ_NO;
        if (wanted.contains(cable))
            routes[cable].push_back(std::move(row));
    }
    QList<TCableData> result;
    for (const int key : aCables) {
        if (!boxes.contains(key))
            continue;
        TCableData box = boxes.value(key);
        const auto found = routes.find(key);
        if (found != routes.end()) {
            int count = 0;
            bool unbroken = true;
            double length = 0;
            const QStringList entries = GetCableRouteStrings(aDb, key, aRouteShowType, &found->second, count, unbroken, length);
            box.Route = entries.join(aRouteShowType == 2 ? QStringLiteral(" ") : QStringLiteral(" \u2013 "));
        }
        result << box;
    }
    return result;
}
