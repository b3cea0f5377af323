// Guards the commits of a long batch on both engines: a process killed in the middle of a run
// leaves the cables of every committed group whole and those of the group it was writing
// untouched, never a cable half stored; and the outcome of every cable of a long run of batch
// actions (routes, lengths, statuses, history, messages) stays the one recorded for the
// generated project.
#include "BatchFixture.h"
#include "CableBatchActions.h"
#include "CableBatchChanges.h"
#include "CableStatus.h"
#include "TestClassRegistry.h"

#include <QtTest>


namespace {
constexpr int kCables = 300;
constexpr int kKilledBefore = 250;

// 300 cables of two types over a 6 x 6 grid and 60 from A to C whose lanes fill up, every third
// of any method, made in the same order in every project.
std::vector<TBatchCable> AddGeneratedCables(TRoutingUiFixture &aProject)
{
    const QSqlDatabase con = aProject.con();
    const TNetwork n = BuildNetwork(con);
    const QList<int> grid = AddGrid(con, 6);
    QStringList names;
    for (int i = 0; i < 360; ++i) {
        names << QStringLiteral("O-%1").arg(i, 3, 10, QLatin1Char('0'));
        const int from = i % 36;
        const bool grid_cable = i < 300;
        const int key = AddCable(con, names.back(), i % 2 ? QStringLiteral("CT20") : QStringLiteral("CT10"), QStringLiteral("LV"),
                                 grid_cable ? grid.at(from) : n.A, grid_cable ? grid.at((from + 1 + i * 11 % 35) % 36) : n.C);
        if (i % 3 == 0)
            RunSql(con, QStringLiteral("UPDATE CABLE SET INSTALLATION_REFERENCE_METHOD = -1 WHERE CABLE_SEQ_NO = %1").arg(key));
    }
    return BatchOf(aProject, names);
}
} // namespace

class TestBatchGroups : public QObject
{
    Q_OBJECT
private slots:
    void killedRunLeavesWholeGroups_data() { AddEngineRows(); }
    void killedRunLeavesWholeGroups();
    void outcomesAsRecorded_data();
    void outcomesAsRecorded();
};

void TestBatchGroups::outcomesAsRecorded_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QByteArray>("digest");
    QTest::newRow("SQLite") << kSQLiteEngine << QByteArray("372bdcd6f027897d028987a52e681568005e0667834b7eb60f0d2e374dc2b3df");
    QTest::newRow("PostgreSQL") << kPostgresEngine << QByteArray("372bdcd6f027897d028987a52e681568005e0667834b7eb60f0d2e374dc2b3df");
}

// Routing, unrouting some, changing types and statuses, routing again and optimising: every
// step's results and the stored cables after it, hashed. The digest is the one the batch gave
// when each cable was committed on its own; both engines give the same.
void TestBatchGroups::outcomesAsRecorded()
{
    QFETCH(QString, engine);
    QFETCH(QByteArray, digest);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const std::vector<TBatchCable> batch = AddGeneratedCables(project);
    const std::vector<TBatchCable> some(batch.begin() + 40, batch.begin() + 160);
    QStringList lines = OutcomeLines(project, TCableBatchRouter(project.db()).Run(batch));
    lines << OutcomeLines(project, TCableBatchActions::Unroute(project.db(), some));
    lines << OutcomeLines(project, TCableBatchChanges::ChangeType(project.db(), some, QStringLiteral("CT20")));
    lines << OutcomeLines(project, TCableBatchChanges::ChangeStatus(project.db(), {batch.begin(), batch.begin() + 80}, csREL, false));
    lines << OutcomeLines(project, TCableBatchRouter(project.db()).Run(batch));
    lines << OutcomeLines(project, TCableBatchActions::Optimise(project.db(), batch));
    QCOMPARE(DigestOf(lines, digest, QStringLiteral("/tmp/batch_group_outcomes_%1.txt").arg(engine)), digest);
}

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
    QVERIFY(RunInKilledChild(project.link, kKilledBefore, [&batch](TDbObj &aDb, const TBatchContinue &aContinue) {
        TCableBatchRouter(aDb).Run(batch, {}, aContinue);
    }));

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
