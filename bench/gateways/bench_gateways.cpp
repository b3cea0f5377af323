// The cable search of the batch dialog (and the plain and routed searches of the pages and the
// 3D view) with typical filters on a generated project of 100,000 cables, on SQLite and on
// PostgreSQL. Counters: the search time, the rows found, and the statements the search ran as
// the engine saw them, which must be one, not one per cable.
#include "BenchProject.h"
#include "BenchRunner.h"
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
constexpr int kTagCount = 2000;
constexpr int kNodeCount = 1000;

TBenchProject &Projects()
{
    static TBenchProject projects;
    return projects;
}

// The mark is a word and not a number so that it passes QString::arg untouched: the cable insert
// fills %1 and %2 first, and here %NOW% becomes the engine's own time expression.
void Run(TDbObj &aDb, const QString &aSql)
{
    aDb.RunQuery(QString(aSql).replace(QStringLiteral("%NOW%"), aDb.dialect().now()));
}

// Numbers 1..aCount as a derived table both engines read.
QString Numbers(int aCount)
{
    // The recursion starts at 1 and adds a row while i is below the limit, so the last row equals
    // aCount; a count of 0 still gives the single row 1. The alias g ends the text, so callers can
    // put it straight after FROM.
    return QStringLiteral("(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) SELECT i FROM n) g")
        .arg(aCount);
}

// Tags, nodes and cables written in bulk (not measured): every other cable LV, a third routed,
// names W-000001 ..., four projects, three contractors.
void Generate(TDbObj &aDb, int aCableCount)
{
    Run(aDb, QStringLiteral("INSERT INTO CABLE_SPEC (CABLE_SPEC_CODE, O_DIAM, WEIGHT) VALUES ('SPEC', 13, 0.25)"));
    Run(aDb, QStringLiteral("INSERT INTO CABLE_TYPE (CABLE_TYPE, CABLE_SPEC_SEQ_NO) SELECT 'NYY-J 3x2.5', CABLE_SPEC_SEQ_NO FROM CABLE_SPEC"));
    Run(aDb, QStringLiteral("INSERT INTO CABLE_TYPE (CABLE_TYPE, CABLE_SPEC_SEQ_NO) SELECT 'NYY-J 5x10', CABLE_SPEC_SEQ_NO FROM CABLE_SPEC"));
    // Tag and node keys are written explicitly so that the cables can reach them by arithmetic
    // instead of a look-up.
    Run(aDb, QStringLiteral("INSERT INTO TAG (TAG_SEQ_NO, TAG_NO, TAG_CATEGORY, DESCRIPTION, LOCATION_CODE) "
                            "SELECT i, 'EQ-' || CAST(i AS TEXT), 'PL', 'Equipment', 'L' || CAST(i % 20 AS TEXT) FROM ")
                 + Numbers(kTagCount));
    Run(aDb, QStringLiteral("INSERT INTO NODE (NODE_SEQ_NO, NODE_NO, LOCATION_CODE, x, y, z) "
                            "SELECT i, 'N' || CAST(i AS TEXT), 'L' || CAST(i % 20 AS TEXT), i % 40, i / 40, 0 FROM ")
                 + Numbers(kNodeCount));
    // Apart from the dates, each value follows from i alone, so a run can be repeated. Cable 12:
    // substr cuts '00000012' from position 3 to '000012'; it gets type NYY-J 5x10, LV, ROU,
    // project P0, contractor C0, tags 13 and 85, nodes 13 and 157, and routed length 32. The
    // factors 7 and 13 keep the two ends from running in step.
    Run(aDb, QStringLiteral(
                 "INSERT INTO CABLE (CABLE_SEQ_NO, CABLE_NAME, DESCRIPTION, CABLE_TYPE, SEGREGATION_CODE, CABLE_STATUS, "
                 "PROJECT_CODE, CONTRACTOR_CODE, DISCIPLINE_CODE, FROM_TAG_SEQ_NO, TO_TAG_SEQ_NO, FROM_NODE_SEQ_NO, "
                 "TO_NODE_SEQ_NO, ESTIMATED_LEN, ROUTED_LEN, ST_ROU, ST_ROU_DATE, REMARK, INSERTED_DATE, INSERTED_BY) "
                 "SELECT i, 'W-' || substr('000000' || CAST(i AS TEXT), length(CAST(i AS TEXT)) + 1), 'Feeder', "
                 "CASE WHEN i % 4 = 0 THEN 'NYY-J 5x10' ELSE 'NYY-J 3x2.5' END, "
                 "CASE WHEN i % 2 = 0 THEN 'LV' ELSE 'HV' END, CASE WHEN i % 3 = 0 THEN 'ROU' ELSE 'CR' END, "
                 "'P' || CAST(i % 4 AS TEXT), 'C' || CAST(i % 3 AS TEXT), 'EL', 1 + i % %1, 1 + (i * 7) % %1, "
                 "1 + i % %2, 1 + (i * 13) % %2, 10 + i % 90, CASE WHEN i % 3 = 0 THEN 20 + i % 80 ELSE 0 END, "
                 "CASE WHEN i % 3 = 0 THEN 'BENCH' END, CASE WHEN i % 3 = 0 THEN %NOW% END, 'Line one', %NOW%, 'BENCH' FROM ")
                 .arg(kTagCount)
                 .arg(kNodeCount)
                 + Numbers(aCableCount));
    // The inserts above supplied their own keys, so an identity counter may still stand at its
    // start and would hand out a number already taken. An empty string means the dialect has
    // nothing to run.
    for (const char *table : {"TAG", "NODE", "CABLE"}) {
        const QString move = aDb.dialect().moveIdentityPastKeys(QString::fromUtf8(table), QString::fromUtf8(table) + QStringLiteral("_SEQ_NO"));
        if (!move.isEmpty())
            aDb.ReturnQuery(move);
    }
    if (aDb.dialect().isPostgres())
        Run(aDb, QStringLiteral("ANALYZE"));
}

TSearchCondition Condition(const char *aColumn, const char *aOperator, const QVariant &aValue)
{
    return TSearchCondition{QString::fromUtf8(aColumn), QString::fromUtf8(aOperator), aValue};
}

using TSearch = std::function<TObjList<TDbCableTag>(const TDbCableTagTable &)>;

// The typical searches: what the pages and dialogs ask most.
const std::map<std::string, TSearch> &Searches()
{
    // A std::map iterates in key order, so the leading digits fix the order of registration: 7
    // comes before 8 although it is written after it. The keys also become part of the benchmark
    // names.
    static const std::map<std::string, TSearch> searches{
        {"1_name_prefix", [](const TDbCableTagTable &t) {
             return t.LoadTableFullSearch(QStringLiteral("W-0123%"), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {});
         }},
        {"2_segregation_status", [](const TDbCableTagTable &t) {
             // LV is given to even numbers and ROU to multiples of 3, so the generated cables with
             // both are the multiples of 6: 16,666 of 100,000.
             return t.LoadTableFullSearch(QStringLiteral("%"), {}, QStringLiteral("LV"), QStringLiteral("ROU"), {}, {}, {}, {},
                                          {}, {}, {}, {}, {}, {}, {}, {}, {});
         }},
        {"3_project_type_length", [](const TDbCableTagTable &t) {
             // P1 and C0 leave the numbers 9, 21, 33 and so on. Of these, cable 9 has a routed
             // length of 29 and fails the condition, while cable 33 with 53 meets it.
             return t.LoadTableFullSearch({}, QStringLiteral("NYY-J 3x2.5"), {}, {}, QStringLiteral("P1"), QStringLiteral("C0"),
                                          {}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("ROU"),
                                          {Condition("ROUTED_LEN", ">", 50.0)}, {});
         }},
        {"4_equipment_either_end", [](const TDbCableTagTable &t) {
             // Tag 17 is the from end of cables 16, 2016 and so on, and the to end of 288, 2288
             // and so on, since (288 * 7) % 2000 is 16. In 100,000 cables that makes 100.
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
             // Reading a column of each row and handing the count on keeps the work from being
             // optimised away. The list returned is empty, so the rows counter shows 0 for this
             // entry.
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

// The generated project per engine, made on first use; closed in main, while Qt still runs.
std::map<QString, std::unique_ptr<TDbObj>> &OpenProjects()
{
    static std::map<QString, std::unique_ptr<TDbObj>> projects;
    return projects;
}

// Only the first call for an engine generates; later calls return the same project whatever count
// they pass. The searches of one engine therefore share one data set and must not change it.
TDbObj &Project(const QString &aEngine, int aCableCount)
{
    std::unique_ptr<TDbObj> &project = OpenProjects()[aEngine];
    if (!project) {
        project = Projects().open(aEngine);
        QElapsedTimer clock;
        clock.start();
        Generate(*project, aCableCount);
        std::fprintf(stderr, "%s: %d cables generated in %.1f s\n", qPrintable(aEngine), aCableCount,
                     clock.nsecsElapsed() / 1e9);
    }
    return *project;
}

void CableSearch(benchmark::State &state, const QString &aEngine, const TSearch &aSearch)
{
    const int cableCount = int(state.range(0));
    size_t rows = 0;
    QStringList statements;
    try {
        TDbObj &db = Project(aEngine, cableCount);
        for (auto _ : state) {
            // The counter starts before the clock and stops after the clock is read, so its own
            // start and stop stay out of the time. It is new in each iteration, so the counters
            // reported at the end are those of the last one.
            TStatementCounter counter(db.SDACCon(), aEngine == kPostgresEngine ? Projects().postgresLogFile() : QString());
            counter.start();
            QElapsedTimer clock;
            clock.start();
            const TObjList<TDbCableTag> found = aSearch(db.CableTag());
            state.SetIterationTime(clock.nsecsElapsed() / 1e9);
            statements = TStatementCounter::rowStatements(counter.stop());
            rows = found.size();
            // A search that leaves entries in the error list would otherwise pass as a quick
            // success. The throw reaches the handler below, which marks the run as skipped with
            // that text.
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
    // The callback runs after this function has returned, so it holds copies of the engine and the
    // search. The init-capture is there because C++17 does not let a lambda capture a structured
    // binding directly.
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
    return RunBenchmarks(argc, argv, &Register, [] { OpenProjects().clear(); });
}
