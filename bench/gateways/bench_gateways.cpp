// The cable search of the batch dialog (and the plain and routed searches of the pages and the
// 3D view) with typical filters on a generated project of 100,000 cables, on SQLite and on
// PostgreSQL. Counters: the search time, the rows found, and the statements the search ran as
// the engine saw them, which must be one, not one per cable.
#include "BenchProject.h"
#include "GeneratedCables.h"
#include "DbCableTagTable.h"
#include "DbUnit.h"
#include "StatementCounter.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>

namespace {
TSearchCondition Condition(const char *aColumn, const char *aOperator, const QVariant &aValue)
{
    return TSearchCondition{QString::fromUtf8(aColumn), QString::fromUtf8(aOperator), aValue};
}

using TSearch = std::function<TObjList<TDbCableTag>(const TDbCableTagTable &)>;

// The typical searches: what the pages and dialogs ask most.
const std::map<std::string, TSearch> &Searches()
{
    static const std::map<std::string, TSearch> searches{
        {"1_name_prefix", [](const TDbCableTagTable &t) {
             return t.LoadTableFullSearch(QStringLiteral("W-0123%"), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {});
         }},
        {"2_segregation_status", [](const TDbCableTagTable &t) {
             return t.LoadTableFullSearch(QStringLiteral("%"), {}, QStringLiteral("LV"), QStringLiteral("ROU"), {}, {}, {}, {},
                                          {}, {}, {}, {}, {}, {}, {}, {}, {});
         }},
        {"3_project_type_length", [](const TDbCableTagTable &t) {
             return t.LoadTableFullSearch({}, QStringLiteral("NYY-J 3x2.5"), {}, {}, QStringLiteral("P1"), QStringLiteral("C0"),
                                          {}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("ROU"),
                                          {Condition("ROUTED_LEN", ">", 50.0)}, {});
         }},
        {"4_equipment_either_end", [](const TDbCableTagTable &t) {
             return t.LoadTableFullSearch({}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("EQ-17"), {}, {}, {});
         }},
        {"5_advanced_filter", [](const TDbCableTagTable &t) {
             return t.LoadTableFullSearch({}, {}, QStringLiteral("HV"), {}, {}, {}, {}, {}, QStringLiteral("N1%"), {}, {}, {}, {},
                                          {}, {}, {}, {Condition("B.b_Routed_plus_tara_length", ">=", 60.0)});
         }},
        {"6_every_cable", [](const TDbCableTagTable &t) {
             return t.LoadTableFullSearch({}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {});
         }},
        {"8_every_cable_rows_only", [](const TDbCableTagTable &t) {
             // The statement and the fetch alone, without records: what the record fill costs.
             auto query = t.CreateQuery();
             query->setSql(QStringLiteral("SELECT * FROM QVX_CABLE_TAG"));
             query->open();
             int count = 0;
             for (; !query->eof(); query->next())
                 count += query->value(0).isNull() ? 0 : 1;
             benchmark::DoNotOptimize(count);
             return TObjList<TDbCableTag>();
         }},
        {"7_routed_for_3d_view", [](const TDbCableTagTable &t) {
             return t.LoadTableRoutedSeg(QStringLiteral("W-0%"), {}, {Condition("ROUTED_LEN", ">", 0.0)}, 100000);
         }},
    };
    return searches;
}

void CableSearch(benchmark::State &state, const QString &aEngine, const TSearch &aSearch)
{
    const int cableCount = int(state.range(0));
    size_t rows = 0;
    QStringList statements;
    try {
        TDbObj &db = GeneratedProjects().Project(aEngine, cableCount);
        for (auto _ : state) {
            TStatementCounter counter(db.SDACCon(), aEngine == kPostgresEngine ? GeneratedProjects().PostgresLogFile() : QString());
            counter.start();
            QElapsedTimer clock;
            clock.start();
            const TObjList<TDbCableTag> found = aSearch(db.CableTag());
            state.SetIterationTime(clock.nsecsElapsed() / 1e9);
            statements = TStatementCounter::rowStatements(counter.stop());
            rows = found.size();
            if (!DbErrorList().isEmpty())
                throw std::runtime_error(DbErrorList().join(QLatin1Char('\n')).toStdString());
        }
    } catch (const std::exception &error) {
        state.SkipWithError(error.what());
        return;
    }
    state.counters["cables"] = cableCount;
    state.counters["rows"] = double(rows);
    state.counters["stmts"] = statements.size();
}

// QUILLON_BENCH_CABLES sets another number of cables.
void Register()
{
    const int cables = qEnvironmentVariableIsSet("QUILLON_BENCH_CABLES") ? qEnvironmentVariableIntValue("QUILLON_BENCH_CABLES")
                                                                          : 100000;
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
        for (const auto &[name, search] : Searches())
            benchmark::RegisterBenchmark(("CableSearch/" + engine.toStdString() + "/" + name).c_str(),
                                         [engine, search = search](benchmark::State &state) { CableSearch(state, engine, search); })
                ->Arg(cables)
                ->Iterations(3)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Register();
    return RunGeneratedBenchmarks(argc, argv);
}
