#include "CableListReader.h"

#include "DbObj.h"
#include "DbQvxCableRouteTable.h"
#include "DbTypesRoutines.h"
#include "DbUnit.h"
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
    if (aCables.isEmpty())
        return {};
    auto translated = [&aTranslate](const QString &aText) { return aTranslate ? aTranslate(aText) : aText; };
    const QString keys = KeyArrayText(aCables);
    QHash<int, TCableData> boxes;
    QHash<int, QString> startNodes;
    TQvxSQLQuery query(aDb.SDACCon());
    query.setSql(kCables + QStringLiteral(" WHERE CT.CABLE_SEQ_NO IN ") + KeysInSelect(query.dialect()));
    query.setParam(QStringLiteral("KEYS"), keys);
    for (query.open(); !query.eof(); query.next()) {
        const int key = query.asInteger(QStringLiteral("CABLE_SEQ_NO"));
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
        startNodes.insert(key, box.FromNode);
    }
    std::unordered_map<int, TObjList<TDbQvxCableRoute>> routes;
    const TDbQvxCableRouteTable &routeTable = aDb.Table<TDbQvxCableRouteTable>();
    TQvxSQLQuery routeQuery(aDb.SDACCon());
    routeQuery.setSql(TDbQvxCableRouteTable::SelectSql() + QStringLiteral(" WHERE CABLE_SEQ_NO IN ")
                      + KeysInSelect(routeQuery.dialect()) + QStringLiteral(" ORDER BY CABLE_SEQ_NO, ORDER_NO"));
    routeQuery.setParam(QStringLiteral("KEYS"), keys);
    for (routeQuery.open(); !routeQuery.eof(); routeQuery.next()) {
        auto row = routeTable.GetDbData(routeQuery);
        routes[row->CABLE_SEQ_NO].push_back(std::move(row));
    }
    QList<TCableData> result;
    result.reserve(aCables.size());
    for (const int key : aCables) {
        const auto box = boxes.constFind(key);
        if (box == boxes.constEnd())
            continue;
        result << *box;
        const auto found = routes.find(key);
        if (found == routes.end())
            continue;
        int count = 0;
        bool unbroken = true;
        double length = 0;
        const QStringList entries =
            RouteStringsFromNode(found->second, startNodes.value(key), aRouteShowType, count, unbroken, length);
        result.last().Route = entries.join(aRouteShowType == 2 ? QStringLiteral(" ") : QStringLiteral(" \u2013 "));
    }
    return result;
}

TCableListCommon TCableListReader::ReadCommon(TDbObj &aDb, const QList<int> &aCables)
{
    TCableListCommon common;
    if (aCables.isEmpty())
        return common;
    TQvxSQLQuery query(aDb.SDACCon());
    query.setSql(QStringLiteral("SELECT DISTINCT TRIM(SYSTEM_NO) AS SYSTEM_NO, TRIM(PROJECT_CODE) AS PROJECT_CODE FROM CABLE "
                                "WHERE CABLE_SEQ_NO IN ")
                 + KeysInSelect(query.dialect()));
    query.setParam(QStringLiteral("KEYS"), KeyArrayText(aCables));
    QStringList systems, projects;
    for (query.open(); !query.eof(); query.next()) {
        const QString system = TrimText(query.asString(QStringLiteral("SYSTEM_NO")));
        const QString project = TrimText(query.asString(QStringLiteral("PROJECT_CODE")));
        if (!system.isEmpty() && !systems.contains(system, Qt::CaseInsensitive))
            systems << system;
        if (!project.isEmpty() && !projects.contains(project, Qt::CaseInsensitive))
            projects << project;
    }
    if (systems.size() == 1)
        common.System = systems.first();
    if (projects.size() == 1) {
        common.ProjectNumber = projects.first();
        TQvxSQLQuery name(aDb.SDACCon());
        name.setSql(QStringLiteral("SELECT DESCRIPTION FROM PROJECT WHERE PROJECT_CODE = :CODE"));
        name.setStringParam(QStringLiteral("CODE"), common.ProjectNumber);
        name.open();
        if (!name.eof())
            common.ProjectName = name.asString(QStringLiteral("DESCRIPTION"));
    }
    return common;
}

QList<TListSegregation> TCableListReader::ReadSegregations(TDbObj &aDb)
{
    QList<TListSegregation> rows;
    TQvxSQLQuery query(aDb.SDACCon());
    query.setSql(QStringLiteral("SELECT SEGREGATION_CODE, DESCRIPTION, SORT_ORDER FROM SEGREGATION "
                                "ORDER BY SORT_ORDER, SEGREGATION_CODE"));
    for (query.open(); !query.eof(); query.next())
        rows << TListSegregation{query.asString(QStringLiteral("SEGREGATION_CODE")), query.asString(QStringLiteral("DESCRIPTION")),
                                 query.asInteger(QStringLiteral("SORT_ORDER"))};
    return rows;
}
