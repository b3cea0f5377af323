// Guards batch routing on both engines: a few hundred cables routed in one run land cable by
// cable exactly as the routing dialog stores them one at a time (route rows, routed length,
// status and history), the graph of a segregation is built once per run, every refusal has its
// text, a failure or a cable deleted or routed by another session in the middle of a run leaves
// the cables before it routed and itself untouched, cancel stops between cables, and routing
// like another cable checks method and segregation.
#include "BatchFixture.h"
#include "Cable_Via.h"
#include "CableRouteStore.h"
#include "RoutingDlg.h"
#include "TestClassRegistry.h"

#include <QPushButton>
#include <QtTest>

namespace {
// Beside the hand-made network a 5 x 5 grid, and 200 cables over the grid and 40 from A to C
// (every third of any method), made in the same order in every project.
QStringList AddBatchCables(TRoutingUiFixture &aProject)
{
    const QSqlDatabase con = aProject.con();
    const TNetwork n = BuildNetwork(con);
    const QList<int> grid = AddGrid(con, 5);
    QStringList names;
    for (int i = 0; i < 240; ++i) {
        const QString name = QStringLiteral("B-%1").arg(i, 3, 10, QLatin1Char('0'));
        const QString type = i % 2 ? QStringLiteral("CT20") : QStringLiteral("CT10");
        int from = n.A;
        int to = n.C;
        if (i < 200) {
            from = grid.at(i % 25);
            to = grid.at((i * 7 + 3) % 25);
            if (from == to)
                to = grid.at((i + 12) % 25);
        }
        const int cable = AddCable(con, name, type, QStringLiteral("LV"), from, to);
        if (i % 3 == 0 || i >= 200)
            RunSql(con, QStringLiteral("UPDATE CABLE SET INSTALLATION_REFERENCE_METHOD = -1 WHERE CABLE_SEQ_NO = %1").arg(cable));
        names << name;
    }
    // A via node on one grid cable: the batch must go through it as the dialog does.
    TCable_Via_Utils::SaveViaNodes(con, aProject.cableKey(QStringLiteral("B-001")), {grid.at(0)});
    return names;
}

void RouteThroughDialog(int aCable)
{
    TRoutingDialog dialog;
    dialog.TagSeqNo = aCable;
    dialog.SetText();
    dialog.SetData();
    dialog.BtnFindRoute->click();
    if (dialog.BtnRouteCable->isEnabled())
        dialog.BtnRouteCable->click();
}
} // namespace

class TestBatchRoute : public QObject
{
    Q_OBJECT
private slots:
    void sameAsRoutingEachAlone_data() { AddEngineRows(); }
    void sameAsRoutingEachAlone();
    void refusalsFailuresAndOtherSessions_data() { AddEngineRows(); }
    void refusalsFailuresAndOtherSessions();
    void cancelBetweenCables_data() { AddEngineRows(); }
    void cancelBetweenCables();
    void routeLikeChecksMethodAndSegregation_data() { AddEngineRows(); }
    void routeLikeChecksMethodAndSegregation();
};

void TestBatchRoute::sameAsRoutingEachAlone()
{
    QFETCH(QString, engine);
    QMap<QString, QString> alone;
    {
        TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
        for (const QString &name : AddBatchCables(project))
            RouteThroughDialog(project.cableKey(name));
        QSqlQuery query(project.con());
        query.exec(QStringLiteral("SELECT CABLE_NAME, CABLE_SEQ_NO FROM CABLE"));
        while (query.next())
            alone[query.value(0).toString()] = StoredRouting(project, query.value(1).toInt());
    }
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const QStringList names = AddBatchCables(project);
    TCableBatchRouter router(project.db());
    const auto results = router.Run(BatchOf(project, names));
    QCOMPARE(int(results.size()), names.size());
    QCOMPARE(router.GraphBuilds(), 2);    // LV for method 0 and LV for any method
    int routed = 0;
    for (const TBatchCableResult &result : results) {
        QCOMPARE(StoredRouting(project, result.SeqNo), alone.value(result.CableName));
        routed += result.Done;
        QVERIFY2(result.Result.startsWith(QStringLiteral("Routed.")), qPrintable(result.CableName + result.Result));
    }
    QCOMPARE(routed, names.size());
    // The A-C lanes fill up: the later cables are stored overloaded and told so.
    QCOMPARE(results.back().Result, QStringLiteral("Routed. But the route is overloaded."));
    const QString viaRoute = project.routeRowsInOrder(project.cableKey(QStringLiteral("B-001"))).join(QLatin1Char(' '));
    QVERIFY2(viaRoute.contains(QStringLiteral("G0_0-E/1")), qPrintable(viaRoute));
}

void TestBatchRoute::refusalsFailuresAndOtherSessions()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const QSqlDatabase con = project.con();
    const TNetwork n = BuildNetwork(con);
    const auto cable = [&](const QString &aName, int aFrom, int aTo) {
        const int key = AddCable(con, aName, QStringLiteral("CT10"), QStringLiteral("LV"), aFrom, aTo);
        RunSql(con, QStringLiteral("UPDATE CABLE SET INSTALLATION_REFERENCE_METHOD = -1 WHERE CABLE_SEQ_NO = %1").arg(key));
        return key;
    };
    const int first = cable(QStringLiteral("K-first"), n.A, n.C);
    const int done = cable(QStringLiteral("K-done"), n.A, n.C);
    TCableRouteStore::StoreRoute(project.db(), done, {n.S3, n.S5}, false);
    const int leftOver = cable(QStringLiteral("K-leftover"), n.A, n.C);
    TCable_Route::SaveNewRoute(con, leftOver, {n.S1});
    cable(QStringLiteral("K-nofrom"), -1, n.C);
    cable(QStringLiteral("K-noto"), n.A, -1);
    cable(QStringLiteral("K-none"), -1, -1);
    cable(QStringLiteral("K-island"), n.A, n.D);
    const int failing = cable(QStringLiteral("K-failing"), n.A, n.C);
    const int gone = cable(QStringLiteral("K-gone"), n.A, n.C);
    const int taken = cable(QStringLiteral("K-taken"), n.A, n.C);
    const int last = cable(QStringLiteral("K-last"), n.B, n.C);
    const QStringList names{QStringLiteral("K-first"), QStringLiteral("K-done"), QStringLiteral("K-leftover"),
                            QStringLiteral("K-nofrom"), QStringLiteral("K-noto"), QStringLiteral("K-none"),
                            QStringLiteral("K-island"), QStringLiteral("K-failing"), QStringLiteral("K-gone"),
                            QStringLiteral("K-taken"), QStringLiteral("K-last")};
    const std::vector<TBatchCable> batch = BatchOf(project, names);
    const QString doneBefore = StoredRouting(project, done);

    // The route table refuses every row of K-failing; before K-gone another session deletes it
    // and routes K-taken.
    FailOn(con, QStringLiteral("CABLE_ROUTE"), QStringLiteral("INSERT"), QStringLiteral("NEW.TAG_SEQ_NO = %1").arg(failing));
    TCableBatchRouter router(project.db());
    const auto results = router.Run(batch, {}, [&](int aDone) {
        if (aDone == 8) {
            QString message;
            TCable_Utils::DeleteCable(con, gone, message);
            TCableRouteStore::StoreRoute(project.db(), taken, {n.S3, n.S5}, false);
        }
        return true;
    });
    const QStringList lines = ResultLines(results);
    QCOMPARE(lines.mid(0, 7), QStringList({QStringLiteral("K-first: Routed."), QStringLiteral("K-done: Cable was already routed."),
                                           QStringLiteral("K-leftover: Routed."),
                                           QStringLiteral("K-nofrom: Not routed. Cable has no from-node."),
                                           QStringLiteral("K-noto: Not routed. Cable has no to-node."),
                                           QStringLiteral("K-none: Not routed. Cable has no from- and to-node."),
                                           QStringLiteral("K-island: Not routed. No route was found.")}));
    QVERIFY2(lines.at(7).startsWith(QStringLiteral("K-failing: Not routed. ")) && lines.at(7).contains(QStringLiteral("forced failure")),
             qPrintable(lines.at(7)));
    StopFailing(con, QStringLiteral("CABLE_ROUTE"));
    // K-taken was decided before the other session routed it: its write refuses it.
    QCOMPARE(lines.mid(8), QStringList({QStringLiteral("K-gone: Not routed. The cable no longer exists."),
                                        QStringLiteral("K-taken: Not routed. Cable already routed"), QStringLiteral("K-last: Routed.")}));
    // Finished cables whole, the failed one untouched, the routed one of the other session kept.
    QCOMPARE(project.status(first), QStringLiteral("ROU"));
    QCOMPARE(HistoryLines(project.history(first), QStringLiteral("Added"), QStringLiteral("Routed")), 1);
    QCOMPARE(StoredRouting(project, done), doneBefore);
    QCOMPARE(project.routeRowsInOrder(failing), QStringList());
    QCOMPARE(project.status(failing), QStringLiteral("CR"));
    QCOMPARE(project.routedLen(failing), 0.0);
    QCOMPARE(project.routeRowsInOrder(taken), QStringList({QStringLiteral("S3:1"), QStringLiteral("S5:2")}));
    QCOMPARE(project.routeRowsInOrder(last), QStringList({QStringLiteral("S5:1")}));
    // The left-over row went with the new route: the new route alone, numbered from 1.
    const QStringList leftOverRows = project.routeRowsInOrder(leftOver);
    QCOMPARE(leftOverRows.size(), 2);
    QCOMPARE(leftOverRows.at(1), QStringLiteral("S5:2"));
    QCOMPARE(project.status(leftOver), QStringLiteral("ROU"));
    QCOMPARE(BatchResultRows(results).at(1), QStringLiteral("K-done#Cable was already routed."));
}

void TestBatchRoute::cancelBetweenCables()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const TNetwork n = BuildNetwork(project.con());
    QStringList names;
    for (int i = 0; i < 5; ++i) {
        names << QStringLiteral("C-%1").arg(i);
        AddCable(project.con(), names.back(), QStringLiteral("CT10"), QStringLiteral("LV"), n.B, n.C);
    }
    TCableBatchRouter router(project.db());
    const auto results = router.Run(BatchOf(project, names), {}, [](int aDone) { return aDone < 2; });
    QCOMPARE(ResultLines(results).mid(1, 2), QStringList({QStringLiteral("C-1: Routed."),
                                                          QStringLiteral("C-2: Not routed. The run was cancelled before this cable.")}));
    for (int i = 0; i < 5; ++i)
        QCOMPARE(project.status(project.cableKey(names.at(i))), i < 2 ? QStringLiteral("ROU") : QStringLiteral("CR"));
    QCOMPARE(project.routeRows(project.cableKey(names.at(4))), 0);
}

void TestBatchRoute::routeLikeChecksMethodAndSegregation()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const QSqlDatabase con = project.con();
    const TNetwork n = BuildNetwork(con);
    const int model = AddCable(con, QStringLiteral("L-model"), QStringLiteral("CT10"), QStringLiteral("LV"), n.A, n.C);
    TCableRouteStore::StoreRoute(project.db(), model, {n.S3, n.S5}, false);
    struct TCase { const char *name; const char *segregation; int method; const char *result; };
    const TCase cases[] = {
        {"L-any", "LV", -1, "Routed."},
        {"L-one-layer", "LV", 1, "Not routed. Reference installation method does not match."},
        {"L-area", "LV", 0, "Not routed. Reference installation method does not match."},
        {"L-instrument", "IC", -1, "Not routed. Segregation does not match."},
    };
    QStringList names;
    QStringList expected;
    for (const TCase &c : cases) {
        const int key = AddCable(con, QString::fromLatin1(c.name), QStringLiteral("CT10"), QString::fromLatin1(c.segregation), n.A, n.C);
        RunSql(con, QStringLiteral("UPDATE CABLE SET INSTALLATION_REFERENCE_METHOD = %1 WHERE CABLE_SEQ_NO = %2").arg(c.method).arg(key));
        names << QString::fromLatin1(c.name);
        expected << names.back() + QStringLiteral(": ") + QString::fromLatin1(c.result);
    }
    TCableBatchRouter router(project.db());
    const auto results = router.Run(BatchOf(project, names), TCable_Route::GetCableRoute(con, model));
    QCOMPARE(ResultLines(results), expected);
    QCOMPARE(router.GraphBuilds(), 0);
    // Stored along the model's route and then moved by the optimiser into the best lanes.
    QCOMPARE(project.routeRows(project.cableKey(QStringLiteral("L-any"))), 2);
    QCOMPARE(project.status(project.cableKey(QStringLiteral("L-any"))), QStringLiteral("ROU"));
    for (const QString &refused : names.mid(1))
        QCOMPARE(project.routeRows(project.cableKey(refused)), 0);
}

static TTestRegistration<TestBatchRoute> registration;
#include "tst_batchroute.moc"
