// The cable page's search list: one statement fills a model over the rows (the search with no
// filter, then the sort by name the list shows), beside the bare statement reading the same six
// columns into the same rows in the same run. A third case scrolls a list view from the first to
// the last row and counts the statements the engine saw meanwhile, which must be none.
// Counters: rows, statements as the engine saw them, heap bytes per row held by the model.
#include "CableListModel.h"
#include "CableSearchQuery.h"
#include "DbUnit.h"
#include "GeneratedCables.h"
#include "StatementCounter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QSqlQuery>
#include <QTreeView>

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {
// Times two ways of getting the same rows into memory and one way of looking at them. Register
// gives each case an engine and a size; the case fetches its project from GeneratedProjects, wraps
// the work in a TStatementCounter and reports manual time, so what lies outside the clock costs
// nothing in the result. ListFill serves both the bare read and the model fill through one flag,
// while ListScroll fills its model once, before any measuring. An exception inside a case becomes
// a skipped benchmark without counters.
const QString kBareSql = QStringLiteral(
    "SELECT CABLE_SEQ_NO, CABLE_NAME, DESCRIPTION, SEGREGATION_CODE, CABLE_STATUS, CABLE_TYPE FROM CABLE WHERE 1 = 1\n"
    "ORDER BY CABLE_NAME");

int CableCount()
{
    // A variable that is set but holds no integer reads as 0, because qEnvironmentVariableIntValue
    // falls back to that.
    return qEnvironmentVariableIsSet("QUILLON_BENCH_CABLES") ? qEnvironmentVariableIntValue("QUILLON_BENCH_CABLES")
                                                              : 100000;
}

size_t HeapInUse()
{
    return mallinfo2().uordblks;
}

QString LogFile(const QString &aEngine)
{
    return aEngine == kPostgresEngine ? GeneratedProjects().PostgresLogFile() : QString();
}

void FillList(TDbObj &aDb, TCableListModel &aModel)
{
    // The query is local and gone on return, so scrolling later works on the model alone.
    const std::unique_ptr<TQvxSQLQuery> query = getCableSearchQuery(aDb.SDACCon(), {}, true, std::nullopt);
    query->open();
    aModel.Fill(*query);
    aModel.sort(TCableListModel::colName);
}

std::vector<TCableListRow> ReadBare(TDbObj &aDb)
{
    QSqlQuery query(aDb.SDACCon());
    // Must be set before exec; it spares the driver from caching rows this loop never goes back
    // to.
    query.setForwardOnly(true);
    if (!query.exec(kBareSql))
        throw std::runtime_error(query.lastError().text().toStdString());
    std::vector<TCableListRow> rows;
    // The value indexes follow the column order of kBareSql, and the braces fill TCableListRow by
    // position: changing either order means changing the other.
    while (query.next())
        rows.push_back({query.value(0).toInt(), query.value(1).toString(), query.value(2).toString(),
                        query.value(3).toString(), query.value(4).toString(), query.value(5).toString()});
    return rows;
}

void ListFill(benchmark::State &aState, const QString &aEngine, bool aBare)
{
    size_t rows = 0;
    double bytesPerRow = 0;
    QStringList statements;
    try {
        TDbObj &db = GeneratedProjects().Project(aEngine, int(aState.range(0)));
        for (auto _ : aState) {
            TStatementCounter counter(db.SDACCon(), LogFile(aEngine));
            counter.start();
            // Taken after the counter has started and before the model and the vector exist, so
            // the difference further down covers what they hold.
            const size_t heapBefore = HeapInUse();
            QElapsedTimer clock;
            clock.start();
            TCableListModel model;
            std::vector<TCableListRow> bare;
            if (aBare)
                bare = ReadBare(db);
            else
                FillList(db, model);
            aState.SetIterationTime(clock.nsecsElapsed() / 1e9);
            rows = aBare ? bare.size() : size_t(model.rowCount());
            // Read while the rows are still alive. With 100,000 rows and 30,000,000 bytes more in
            // use this gives 300 bytes per row; an empty list gives 0 instead of a division by
            // zero.
            bytesPerRow = rows ? double(HeapInUse() - heapBefore) / double(rows) : 0;
            statements = TStatementCounter::rowStatements(counter.stop());
        }
    } catch (const std::exception &error) {
        aState.SkipWithError(error.what());
        return;
    }
    aState.counters["rows"] = double(rows);
    aState.counters["stmts"] = statements.size();
    aState.counters["bytes_per_row"] = bytesPerRow;
}

void ListScroll(benchmark::State &aState, const QString &aEngine)
{
    QStringList statements;
    int pages = 0;
    try {
        TDbObj &db = GeneratedProjects().Project(aEngine, int(aState.range(0)));
        // Declared before the view, so it is destroyed after the view that points at it.
        TCableListModel model;
        FillList(db, model);
        QTreeView view;
        view.setUniformRowHeights(true);
        view.setModel(&model);
        view.resize(600, 800);
        view.show();
        // Lets the pending show and layout events run, so that the scroll bar has its range and
        // page step before the loop reads them.
        QApplication::processEvents();
        QScrollBar *bar = view.verticalScrollBar();
        for (auto _ : aState) {
            TStatementCounter counter(db.SDACCon(), LogFile(aEngine));
            counter.start();
            QElapsedTimer clock;
            clock.start();
            pages = 0;
            // Each step skips twenty pages. With a page step of 30 and a maximum of 100,000 the
            // bar stops at 0, 600, 1200 up to 99,600, which paints 167 pages.
            for (int value = 0; value <= bar->maximum(); value += bar->pageStep() * 20, ++pages) {
                bar->setValue(value);
                // repaint paints at once; update would only queue the work, and the queued paints
                // would merge or fall outside the clock.
                view.viewport()->repaint();
            }
            aState.SetIterationTime(clock.nsecsElapsed() / 1e9);
            statements = TStatementCounter::rowStatements(counter.stop());
        }
    } catch (const std::exception &error) {
        aState.SkipWithError(error.what());
        return;
    }
    aState.counters["pages_painted"] = pages;
    aState.counters["stmts"] = statements.size();
}

void Register()
{
    // The lambdas take the engine by value because they run after this loop has ended.
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        const std::string name = engine.toStdString();
        benchmark::RegisterBenchmark(("CableList/" + name + "/1_bare_statement").c_str(),
                                     [engine](benchmark::State &aState) { ListFill(aState, engine, true); })
            ->Arg(CableCount())->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("CableList/" + name + "/2_search_list").c_str(),
                                     [engine](benchmark::State &aState) { ListFill(aState, engine, false); })
            ->Arg(CableCount())->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("CableList/" + name + "/3_scroll").c_str(),
                                     [engine](benchmark::State &aState) { ListScroll(aState, engine); })
            ->Arg(CableCount())->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
}
} // namespace

int main(int argc, char **argv)
{
    // The platform plugin is chosen when QApplication is constructed, so this has to come first. A
    // value set by the caller wins.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Register();
    return RunGeneratedBenchmarks(argc, argv);
}
