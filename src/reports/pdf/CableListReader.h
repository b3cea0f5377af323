#pragma once
// The boxes of the cable list for chosen cables, in their order: one statement for the cables
// with their ends and drums and one for their route rows, the keys bound as one parameter,
// whatever the number of cables. Raises TDbError when a statement fails.
#include "ReportList.h"

#include <QList>

#include <functional>

class TDbObj;

// What all chosen cables share: a system and a project number (empty when they differ), and
// the project's name.
struct TCableListCommon
{
    QString System, ProjectNumber, ProjectName;
};

class TCableListReader
{
public:
    // aRouteShowType: 0 segment names, 1 node numbers, 2 node numbers with their segments.
    // aTranslate gives the tag descriptions in the report language. Keys of no cable are skipped.
    static QList<TCableData> Read(TDbObj &aDb, const QList<int> &aCables, int aRouteShowType,
                                  const std::function<QString(const QString &)> &aTranslate = {});
    static TCableListCommon ReadCommon(TDbObj &aDb, const QList<int> &aCables);
    // Every segregation row with its sort order.
    static QList<TListSegregation> ReadSegregations(TDbObj &aDb);
};
