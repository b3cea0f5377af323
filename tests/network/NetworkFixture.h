#pragma once
// A project of either engine opened by its administrator with a small network to edit, a dump
// of every table the network editors write (to show that a refused or failed action changed
// nothing), and a user interface that answers a queue of questions in turn.
#include "RoutingUiFixture.h"

#include <QSqlRecord>

// Every row of the network's tables and the cables' route figures, in key order, as text.
inline QString NetworkDump(const QSqlDatabase &aCon)
{
    const QStringList tables{QStringLiteral("NODE_CONNECTION ORDER BY NCO_SEQ_NO"),
                             QStringLiteral("CABLEWAY ORDER BY CWY_SEQ_NO"), QStringLiteral("SEGMENT ORDER BY SEGMENT_SEQ_NO"),
                             QStringLiteral("CABLE_ROUTE ORDER BY TAG_SEQ_NO, ORDER_NO"),
                             QStringLiteral("CABLE ORDER BY CABLE_SEQ_NO")};
    QString dump;
    for (const QString &table : tables) {
        QSqlQuery query(aCon);
        if (!query.exec(QStringLiteral("SELECT * FROM ") + table))
            qFatal("dump failed: %s", qPrintable(query.lastError().text()));
        dump += table + QLatin1Char('\n');
        while (query.next()) {
            QStringList fields;
            for (int i = 0; i < query.record().count(); ++i)
                fields << query.value(i).toString();
            dump += fields.join(QLatin1Char('|')) + QLatin1Char('\n');
        }
    }
    return dump;
}

// Answers the questions in the order queued (Yes when the queue is empty) and keeps every text.
class TQueuedAnswers : public TRecordingUserInterface
{
public:
    TMsgAnswer message(const QString &aMsg, TMsgKind aKind) override
    {
        TRecordingUserInterface::message(aMsg, aKind);
        if (aKind != TMsgKind::Confirmation)
            return TMsgAnswer::Ok;
        return answers.isEmpty() ? TMsgAnswer::Yes : answers.takeFirst();
    }
    QList<TMsgAnswer> answers;
};

// A to B (10 m along x) with two trays of three lanes each, B to C (5 m) with one conduit, a
// node N between A and B and a node F off the line; cable W-AB routed A-B in lane 1 of tray 1,
// W-AC from A to C over lane 2 of tray 2 and the conduit, W-CA back the same way.
struct TSplitNetwork
{
    int A = 0, B = 0, C = 0, N = 0, F = 0;
    int AB = 0, BC = 0;
    QList<int> trays;      // the two trays of A-B
    QList<int> lanes;      // their six lanes, tray by tray
    int conduitLane = 0;
    int WAB = 0, WAC = 0, WCA = 0;
};

inline TSplitNetwork BuildSplitNetwork(const QSqlDatabase &aCon)
{
    AddCodeRows(aCon);
    TSplitNetwork n;
    n.A = AddNode(aCon, QStringLiteral("A"), 0, 0, 0);
    n.B = AddNode(aCon, QStringLiteral("B"), 10, 0, 0);
    n.C = AddNode(aCon, QStringLiteral("C"), 10, 5, 0);
    n.N = AddNode(aCon, QStringLiteral("N"), 4, 0, 0);
    n.F = AddNode(aCon, QStringLiteral("F"), 0, 9, 0);
    n.AB = AddConnection(aCon, QStringLiteral("A-B"), n.A, n.B);
    n.BC = AddConnection(aCon, QStringLiteral("B-C"), n.B, n.C);
    const int tray = TypeKey(aCon, QStringLiteral("Tray300"));
    for (int t = 0; t < 2; ++t) {
        const int cableway = AddCableway(aCon, n.AB, tray, 10, 1, MakeCablewayOffset(0, 0, 0.3f * t, 0, 0, 0.3f * t));
        n.trays << cableway;
        for (int lane = 1; lane <= 3; ++lane)
            n.lanes << AddLane(aCon, cableway, QStringLiteral("T%1L%2").arg(t + 1).arg(lane), QStringLiteral("LV"), 1,
                               lane == 3 ? 40 : 30);
    }
    const int conduit = AddCableway(aCon, n.BC, TypeKey(aCon, QStringLiteral("Conduit50")), 5, 1);
    n.conduitLane = AddLane(aCon, conduit, QStringLiteral("BC1"), QStringLiteral("LV"), 0, 100);
    n.WAB = AddCable(aCon, QStringLiteral("W-AB"), QStringLiteral("CT10"), QStringLiteral("LV"), n.A, n.B);
    n.WAC = AddCable(aCon, QStringLiteral("W-AC"), QStringLiteral("CT10"), QStringLiteral("LV"), n.A, n.C);
    n.WCA = AddCable(aCon, QStringLiteral("W-CA"), QStringLiteral("CT10"), QStringLiteral("LV"), n.C, n.A);
    TCable_Route::SaveNewRoute(aCon, n.WAB, {n.lanes.at(0)});
    TCable_Route::SaveNewRoute(aCon, n.WAC, {n.lanes.at(4), n.conduitLane});
    TCable_Route::SaveNewRoute(aCon, n.WCA, {n.conduitLane, n.lanes.at(4)});
    for (const int cable : {n.WAB, n.WAC, n.WCA})
        TCable_Utils::UpdateRoutedLength(aCon, cable);
    return n;
}
