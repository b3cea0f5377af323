#pragma once
// What the batch tests read back about a cable, and the cable lists they hand to a batch.
#include "CableBatchRouter.h"
#include "RoutingUiFixture.h"

// Route rows, routed length, main status and the number of "Added Routed" history lines.
inline QString StoredRouting(TRoutingUiFixture &aProject, int aCable)
{
    return QStringLiteral("%1 | %2 | %3 | %4")
        .arg(aProject.routeRowsInOrder(aCable).join(QLatin1Char(' ')))
        .arg(aProject.routedLen(aCable), 0, 'f', 3)
        .arg(aProject.status(aCable))
        .arg(HistoryLines(aProject.history(aCable), QStringLiteral("Added"), QStringLiteral("Routed")));
}

inline std::vector<TBatchCable> BatchOf(TRoutingUiFixture &aProject, const QStringList &aNames)
{
    std::vector<TBatchCable> cables;
    for (const QString &name : aNames)
        cables.push_back({aProject.cableKey(name), name});
    return cables;
}

// The result text per cable name, in run order, as "name: result".
inline QStringList ResultLines(const std::vector<TBatchCableResult> &aResults)
{
    QStringList lines;
    for (const TBatchCableResult &result : aResults)
        lines << result.CableName + QStringLiteral(": ") + result.Result;
    return lines;
}
