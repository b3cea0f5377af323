// Each data check and the grouped statistics on the generated project of 100,000 cables, with a
// network of 10,000 node connections, one cableway each with two lanes (20,000 segments), and
// every cable routed over one lane. Every check is one statement.
#include "CheckData.h"
#include "DbStatistics.h"
#include "GeneratedCables.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <set>

namespace {
constexpr int kCables = 100000;
constexpr int kConnections = 10000;

TDbObj &Project(const QString &aEngine)
{
    static std::set<QString> networked;
    TDbObj &db = GeneratedProjects().Project(aEngine, kCables);
    if (networked.insert(aEngine).second) {
        GenerateNetwork(db, kConnections);
        RunBenchSql(db, QStringLiteral("INSERT INTO CABLE_ROUTE (TAG_SEQ_NO, SEGMENT_SEQ_NO, ORDER_NO) "
                                       "SELECT i, 1 + (i * 7) % %1, 1 FROM ").arg(2 * kConnections)
                        + Numbers(kCables));
        RunBenchSql(db, QStringLiteral("ANALYZE"));
    }
    return db;
}

void TimeIt(benchmark::State &aState, const std::function<size_t()> &aWork)
{
    size_t rows = 0;
    try {
        for (auto _ : aState) {
            QElapsedTimer clock;
            clock.start();
            rows = aWork();
            aState.SetIterationTime(clock.nsecsElapsed() / 1e9);
        }
    } catch (const std::exception &error) {
        aState.SkipWithError(error.what());
        return;
    }
    aState.counters["rows"] = double(rows);
}

void Register()
{
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        const auto add = [&](const std::string &aName, std::function<size_t()> aWork) {
            benchmark::RegisterBenchmark(("Checks/" + engine.toStdString() + "/" + aName).c_str(),
                                         [engine, aWork](benchmark::State &state) {
                                             Project(engine); // generated once, untimed
                                             TimeIt(state, aWork);
                                         })
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
        };
        for (int check = 0; check < TCheckData::CheckCount; ++check)
            add(std::to_string(check) + "_" + TCheckData::EntryTexts().at(check).toStdString(), [engine, check] {
                return size_t(TCheckData::Run(Project(engine).SDACCon(), check).Rows.size());
            });
        const QStringList segregations{QStringLiteral("LV"), QStringLiteral("HV")};
        add("statistics_cables", [engine, segregations] {
            return size_t(TDbStatistics::CableRows(Project(engine).SDACCon(), segregations).size());
        });
        add("statistics_segments", [engine, segregations] {
            return size_t(TDbStatistics::SegmentRows(Project(engine).SDACCon(), segregations).size());
        });
    }
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Register();
    return RunGeneratedBenchmarks(argc, argv);
}
