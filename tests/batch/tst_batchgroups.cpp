// Guards the commits of a long batch on both engines: a process killed in the middle of a run
// leaves the cables of every committed group whole and those of the group it was writing
// untouched, never a cable half stored.
#include "BatchFixture.h"
#include "TestClassRegistry.h"

#include <QtTest>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr int kCables = 300;
constexpr int kKilledBefore = 250;

// Routes the batch on a connection of its own in a child process that kills itself before
// cable aKilledBefore; true when the child died of that signal.
bool RouteInKilledChild(const TDBSQLConnection &aLink, const std::vector<TBatchCable> &aBatch, int aKilledBefore)
{
    const pid_t child = fork();
    if (child == 0) {
        alarm(120);
        try {
            TDbObj db;
            db.DbConnect(aLink);
            TCableBatchRouter(db).Run(aBatch, {}, [aKilledBefore](int aDone) {
                if (aDone == aKilledBefore)
                    raise(SIGKILL);
                return true;
            });
        } catch (const std::exception &error) {
            qWarning("the child failed: %s", error.what());
        }
        _exit(1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}
} // namespace

class TestBatchGroups : public QObject
{
    Q_OBJECT
private slots:
    void killedRunLeavesWholeGroups_data() { AddEngineRows(); }
    void killedRunLeavesWholeGroups();
};

void TestBatchGroups::killedRunLeavesWholeGroups()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const QSqlDatabase con = project.con();
    BuildNetwork(con);
    const QList<int> grid = AddGrid(con, 6);
    QStringList names;
    for (int i = 0; i < kCables; ++i) {
        names << QStringLiteral("G-%1").arg(i, 3, 10, QLatin1Char('0'));
        const int from = i % 36;
        AddCable(con, names.back(), QStringLiteral("CT10"), QStringLiteral("LV"), grid.at(from), grid.at((from + 1 + i * 7 % 35) % 36));
    }
    const std::vector<TBatchCable> batch = BatchOf(project, names);
    QVERIFY(RouteInKilledChild(project.link, batch, kKilledBefore));

    int whole = 0;
    for (const TBatchCable &cable : batch) {
        const bool routed = project.status(cable.SeqNo) == QLatin1String("ROU");
        const QString what = cable.Name + QLatin1Char(' ') + StoredRouting(project, cable.SeqNo);
        if (routed) {
            QVERIFY2(project.routeRows(cable.SeqNo) > 0 && project.routedLen(cable.SeqNo) > 0
                         && HistoryLines(project.history(cable.SeqNo), QStringLiteral("Added"), QStringLiteral("Routed")) == 1,
                     qPrintable(what));
            ++whole;
        } else {
            QVERIFY2(project.routeRows(cable.SeqNo) == 0 && project.routedLen(cable.SeqNo) == 0
                         && project.status(cable.SeqNo) == QLatin1String("CR") && project.history(cable.SeqNo).isEmpty(),
                     qPrintable(what));
        }
    }
    // The first cables landed, the group open at the kill did not.
    QVERIFY2(whole > 0 && whole < kKilledBefore, qPrintable(QString::number(whole)));
    for (int i = 0; i < whole; ++i)
        QCOMPARE(project.status(batch[std::size_t(i)].SeqNo), QStringLiteral("ROU"));
    // The project takes the rest of the run afterwards.
    const auto results = TCableBatchRouter(project.db()).Run(batch);
    QCOMPARE(CountDone(results), kCables - whole);
}

static TTestRegistration<TestBatchGroups> registration;

#include "tst_batchgroups.moc"
