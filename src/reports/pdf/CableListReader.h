#pragma once
// The boxes of the cable list for chosen cables, in their order: one statement for the cables
// with their ends and drums, one for every route row. The route texts are composed per cable
// by the database layer's route routine (which still asks for the cable's start node).
#include "ReportList.h"

#include <QList>

#include <functional>

class TDbObj;

class TCableListReader
{
public:
    // aRouteShowType: 0 segment names, 1 node numbers, 2 node numbers with their segments.
    // aTranslate gives the tag descriptions in the report language. Keys of no cable are skipped.
    static QList<TCableData> Read(TDbObj &aDb, const QList<int> &aCables, int aRouteShowType,
                                  const std::function<QString(const QString &)> &aTranslate = {});
};
