// The node page's search list: one statement fills the model (the search with no filter, then
// the sort by name the list shows), beside the bare statement reading the same seven columns
// into the same rows. Counters: rows and statements as the engine saw them.
#include "DbUnit.h"
#include "GeneratedCables.h"
#include "NodeSearchListModel.h"
#include "NodeSearchQuery.h"
#include "StatementCounter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

namespace {
const QString kBareSql = QStringLiteral("SELECT NODE_SEQ_NO, NODE_NO, DESCRIPTION, LOCATION_CODE, X, Y, Z FROM NODE "
                                        "ORDER BY NODE_NO, NODE_SEQ_NO");

int NodeCount()
{
    return qEnvironmentVariableIsSet("QUILLON_BENCH_NODES") ? qEnvironmentVariableIntValue("QUILLON_BENCH_NODES") : 100000;
}

// The generated project with aCount nodes in all (its own 1,000 included).
TDbObj &NodeProject(const QString &aEngine, int aCount)
{
    static std::map<QString, bool> filled;
    TDbObj &db = GeneratedProjects().Project(aEngine, 1);
    if (!filled[aEngine]) {
        RunBenchSql(db, QStringLiteral("INSERT INTO NODE (NODE_SEQ_NO, NODE_NO, DESCRIPTION, LOCATION_CODE, x, y, z) "
                                       "SELECT i + %1, 'M' || CAST(i AS TEXT), 'Tray', 'L' || CAST(i % 20 AS TEXT), "
                                       "i * 0.25, i % 7, 3.5 FROM ").arg(kNodeCount)
                            + Numbers(aCount - kNodeCount));
        if (db.dialect().isPostgres())
            RunBenchSql(db, QStringLiteral("ANALYZE NODE"));
        filled[aEngine] = true;
    }
    return db;
}

void ListFill(benchmark::State &aState, const QString &aEngine, bool aBare)
{
    size_t rows = 0;
    QStringList statements;
    try {
        TDbObj &db = NodeProject(aEngine, int(aState.range(0)));
        const QString log = aEngine == kPostgresEngine ? GeneratedProjects().PostgresLogFile() : QString();
        for (auto _ : aState) {
            TStatementCounter counter(db.SDACCon(), log);
            counter.start();
            QElapsedTimer clock;
            clock.start();
            TNodeSearchListModel model;
            std::vector<TNodeSearchRow> bare;
            if (aBare) {
                QSqlQuery query(db.SDACCon());
                query.setForwardOnly(true);
                if (!query.exec(kBareSql))
                    throw std::runtime_error(query.lastError().text().toStdString());
                while (query.next())
                    bare.push_back({query.value(0).toInt(), query.value(1).toString(), query.value(2).toString(),
                                    query.value(3).toString(), query.value(4).toFloat(), query.value(5).toFloat(),
                                    query.value(6).toFloat()});
            } else {
                const auto query = getNodeSearchQuery(db.SDACCon(), {}, true);
                query->open();
                model.Fill(*query);
                model.sort(TNodeSearchListModel::colName);
            }
            aState.SetIterationTime(clock.nsecsElapsed() / 1e9);
            rows = aBare ? bare.size() : size_t(model.rowCount());
            statements = TStatementCounter::rowStatements(counter.stop());
        }
    } catch (const std::exception &error) {
        aState.SkipWithError(error.what());
        return;
    }
    aState.counters["rows"] = double(rows);
    aState.counters["stmts"] = statements.size();
}

void Register()
{
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        const std::string name = engine.toStdString();
        benchmark::RegisterBenchmark(("NodeList/" + name + "/1_bare_statement").c_str(),
                                     [engine](benchmark::State &aState) { ListFill(aState, engine, true); })
            ->Arg(NodeCount())->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("NodeList/" + name + "/2_search_list").c_str(),
                                     [engine](benchmark::State &aState) { ListFill(aState, engine, false); })
            ->Arg(NodeCount())->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
}
} // namespace

int main(int argc, char **argv)
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Register();
    return RunGeneratedBenchmarks(argc, argv);
}
