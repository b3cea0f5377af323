// Batch changes of 1,000 and 10,000 cables, both engines: the type of every cable changed as the
// change-type window changes it (a group at a time: the cables still there found and held, the
// group written by one statement and committed), beside its floor in the same run: one UPDATE of the same rows in
// one transaction. Prints program time, floor time and their ratio.
#include "BatchBenchMain.h"
#include "BenchProject.h"
#include "CableBatchChanges.h"
#include "DbUser.h"
#include "DomainSettings.h"
#include "GlobalData.h"
#include "GridNetwork.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <map>

namespace {
constexpr int kNodes = 100;
constexpr int kCables = 10000;

struct TChangeProject
{
    std::unique_ptr<TDbObj> Db;
    std::vector<TBatchCable> Cables;
};

TBenchProject &Projects()
{
    static TBenchProject projects;
    return projects;
}

std::map<QString, TChangeProject> &ChangeProjects()
{
    static std::map<QString, TChangeProject> projects;
    return projects;
}

TChangeProject &Project(const QString &aEngine)
{
    TChangeProject &project = ChangeProjects()[aEngine];
    if (!project.Db) {
        project.Db = Projects().open(aEngine);
        const QSqlDatabase con = project.Db->SDACCon();
        const QString now = TSqlDialect::forConnection(con).now();
        run(con, QStringLiteral("BEGIN"));
        GenerateGridNetwork(con, kNodes);
        run(con, QStringLiteral("INSERT INTO BENCH_NUM (I) WITH RECURSIVE N(I) AS (SELECT %1 UNION ALL SELECT I + 1 FROM N "
                                        "WHERE I < %2) SELECT I FROM N").arg(2 * kNodes + 1).arg(kCables));
        run(con, QStringLiteral("INSERT INTO CABLE_TYPE (CABLE_TYPE_SEQ_NO, CABLE_TYPE, CABLE_SPEC_SEQ_NO) VALUES (2, 'CT20', 1)"));
        run(con, QStringLiteral("INSERT INTO CABLE (CABLE_SEQ_NO, CABLE_NAME, CABLE_TYPE, SEGREGATION_CODE, FROM_NODE_SEQ_NO, "
                                        "TO_NODE_SEQ_NO, CABLE_STATUS, INSERTED_DATE, INSERTED_BY) SELECT I, 'C' || CAST(I AS text), "
                                        "'CT10', 'LV', 1 + I % %1, 1 + (I * 7) % %1, 'CR', %2, 'B' FROM BENCH_NUM WHERE I <= %3")
                             .arg(kNodes).arg(now).arg(kCables));
        FinishGridProject(con);
        for (int i = 1; i <= kCables; ++i)
            project.Cables.push_back({i, QStringLiteral("C%1").arg(i)});
    }
    DomainSettings().Db = project.Db.get();
    return project;
}

void ResetTypes(const QSqlDatabase &aCon)
{
    run(aCon, QStringLiteral("UPDATE CABLE SET CABLE_TYPE = 'CT10'"));
}

// The floor: the same rows changed by one UPDATE in one transaction.
double FloorSeconds(const QSqlDatabase &aCon, int aCount)
{
    QElapsedTimer clock;
    clock.start();
    run(aCon, QStringLiteral("BEGIN"));
    QSqlQuery update(aCon);
    update.prepare(QStringLiteral("UPDATE CABLE SET CABLE_TYPE = :TYPE, UPDATED_DATE = %1, UPDATED_BY = :BY WHERE CABLE_SEQ_NO <= :LAST")
                       .arg(TSqlDialect::forConnection(aCon).now()));
    update.bindValue(QStringLiteral(":TYPE"), QStringLiteral("CT20"));
    update.bindValue(QStringLiteral(":BY"), QStringLiteral("BENCH"));
    update.bindValue(QStringLiteral(":LAST"), aCount);
    if (!update.exec())
        qFatal("floor update failed");
    run(aCon, QStringLiteral("COMMIT"));
    return double(clock.nsecsElapsed()) / 1e9;
}

void BM_ChangeType(benchmark::State &aState)
{
    TChangeProject &project = Project(aState.range(0) ? kPostgresEngine : kSQLiteEngine);
    const QSqlDatabase con = project.Db->SDACCon();
    const std::vector<TBatchCable> cables(project.Cables.begin(), project.Cables.begin() + aState.range(1));
    double programSeconds = 0;
    double floorSeconds = 0;
    int changed = 0;
    for (auto _ : aState) {
        aState.PauseTiming();
        ResetTypes(con);
        aState.ResumeTiming();
        QElapsedTimer clock;
        clock.start();
        changed = CountDone(TCableBatchChanges::ChangeType(*project.Db, cables, QStringLiteral("CT20")));
        programSeconds += double(clock.nsecsElapsed()) / 1e9;
        aState.PauseTiming();
        ResetTypes(con);
        floorSeconds += FloorSeconds(con, int(cables.size()));
        aState.ResumeTiming();
    }
    aState.counters["cables"] = double(cables.size());
    aState.counters["changed"] = changed;
    aState.counters["program_s"] = programSeconds / double(aState.iterations());
    aState.counters["floor_s"] = floorSeconds / double(aState.iterations());
    aState.counters["ratio"] = programSeconds / floorSeconds;
}
} // namespace

BENCHMARK(BM_ChangeType)->ArgsProduct({{0, 1}, {1000, kCables}})->ArgNames({"pg", "cables"})->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    return RunBatchBenchmarks(argc, argv, [] { ChangeProjects().clear(); });
}
