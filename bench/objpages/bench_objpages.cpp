// The node and equipment pages' search lists: one statement fills each model (the search with no
// filter, then the sort by name the list shows), beside the bare statement reading the same
// columns into the same rows; and the reads that show one piece of equipment with 2,000 terminal
// points (its row, cables, terminal tree, connections and documents) in a fixed number of
// statements, beside the two bare statements of its tree. Counters: rows and statements as the
// engine saw them.
#include "DbCableTagTable.h"
#include "DbTagDocTable.h"
#include "DbTagTable.h"
#include "DbUnit.h"
#include "EquipmentSearchListModel.h"
#include "DbTermrowTable.h"
#include "EquipmentTerminals.h"
#include "EquipmentWriter.h"
#include "GeneratedCables.h"
#include "NodeSearchListModel.h"
#include "NodeSearchQuery.h"
#include "StatementCounter.h"
#include "Tag.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>

#include <benchmark/benchmark.h>

namespace {
// ListFill() reads these columns by number into TNodeSearchRow, so their order must follow that
// row's fields. The key breaks ties between equal node numbers.
const QString kBareSql = QStringLiteral("SELECT NODE_SEQ_NO, NODE_NO, DESCRIPTION, LOCATION_CODE, X, Y, Z FROM NODE "
                                        "ORDER BY NODE_NO, NODE_SEQ_NO");

// A variable that is set but not a number reads as 0. The count should exceed kNodeCount, since
// NodeProject() generates the difference between the two.
int NodeCount()
{
    return qEnvironmentVariableIsSet("QUILLON_BENCH_NODES") ? qEnvironmentVariableIntValue("QUILLON_BENCH_NODES") : 100000;
}

// The generated project with aCount nodes in all (its own 1,000 included).
TDbObj &NodeProject(const QString &aEngine, int aCount)
{
    // Filled once per engine and process: the count of the first call decides and later calls
    // ignore theirs. Both callers take it from NodeCount(), so they agree.
    static std::map<QString, bool> filled;
    TDbObj &db = GeneratedProjects().Project(aEngine, 1);
    if (!filled[aEngine]) {
        // The new keys continue after the project's own: with 1,000 present, i = 1 becomes key
        // 1001. arg() applies to the literal alone, before the number source is appended.
        RunBenchSql(db, QStringLiteral("INSERT INTO NODE (NODE_SEQ_NO, NODE_NO, DESCRIPTION, LOCATION_CODE, x, y, z) "
                                       "SELECT i + %1, 'M' || CAST(i AS TEXT), 'Tray', 'L' || CAST(i % 20 AS TEXT), "
                                       "i * 0.25, i % 7, 3.5 FROM ").arg(kNodeCount)
                            + Numbers(aCount - kNodeCount));
        if (db.dialect().isPostgres())
            RunBenchSql(db, QStringLiteral("ANALYZE NODE"));
        // Set last, so an exception on the way leaves the project marked as not filled.
        filled[aEngine] = true;
    }
    return db;
}

constexpr int kEquipmentCount = 50000;
// Equipment keys run up to kEquipmentCount, so the last key is also the count.
constexpr int kBigEquipment = kEquipmentCount;     // the key of the piece with 2,000 points
// The 99 pieces between these and the big one get no terminal row. The points add up to 49,900 *
// 20 + 2 * 1,000 = 1,000,000.
constexpr int kSmallRows = kEquipmentCount - 100;  // pieces with one row of 20 points
// BareRows() converts only the second column to text, here TAG_NO.
const QString kBareEquipmentSql = QStringLiteral("SELECT TAG_SEQ_NO, TAG_NO, DESCRIPTION, LOCATION_CODE, PROJECT_CODE, "
                                                 "SYSTEM_NO, DISCIPLINE_CODE, CONTRACTOR_CODE FROM TAG "
                                                 "WHERE TAG_CATEGORY <> 'CABLE' ORDER BY TAG_NO");
// The %1 in this and the next statement is filled with the equipment key where they are used.
const QString kBareRowsSql = QStringLiteral("SELECT * FROM TERMROW WHERE TAG_SEQ_NO = %1");
const QString kBarePointsSql = QStringLiteral("SELECT P.* FROM TERMPOINT P JOIN TERMROW R ON "
                                              "R.TERM_ROW_SEQ_NO = P.TERM_ROW_SEQ_NO WHERE R.TAG_SEQ_NO = %1");

// 1 .. aCount under the name aName.
QString Series(const QString &aName, int aCount)
{
    // Gives a derived table with the single column i. The alias lets a join name it, as in p.i,
    // beside the columns of other tables.
    return QStringLiteral("(WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < %1) SELECT i FROM s) %2")
        .arg(aCount)
        .arg(aName);
}

// The node project with 50,000 pieces of equipment in all and 1,000,000 terminal points: one row
// of 20 points on each of 49,900 of them and two rows of 1,000 points, with 40 wires on them, on
// the last.
TDbObj &EquipmentProject(const QString &aEngine)
{
    static std::map<QString, bool> filled;
    // The equipment lives in the same database as the nodes, so the node rows are there first
    // whichever benchmark runs first.
    TDbObj &db = NodeProject(aEngine, NodeCount());
    if (filled[aEngine])
        return db;
    // Keys continue after kTagCount and end at kEquipmentCount, while the PL- names count from 1.
    RunBenchSql(db, QStringLiteral("INSERT INTO TAG (TAG_SEQ_NO, TAG_NO, TAG_CATEGORY, DESCRIPTION, LOCATION_CODE, "
                                   "PROJECT_CODE) SELECT i + %1, 'PL-' || CAST(i AS TEXT), 'PL', 'Box', "
                                   "'L' || CAST(i % 20 AS TEXT), 'P' || CAST(i % 4 AS TEXT) FROM ").arg(kTagCount)
                        + Numbers(kEquipmentCount - kTagCount));
    // Explicit keys do not move a PostgreSQL sequence. TAG alone needs this here, because the
    // inserts below leave their own keys to the engine.
    const QString move = db.dialect().moveIdentityPastKeys(QStringLiteral("TAG"), QStringLiteral("TAG_SEQ_NO"));
    if (!move.isEmpty())
        db.ReturnQuery(move);
    RunBenchSql(db, QStringLiteral("INSERT INTO TERMROW (TAG_SEQ_NO, TERM_ROW_ID1) SELECT i, 'X1' FROM ") + Numbers(kSmallRows));
    RunBenchSql(db, QStringLiteral("INSERT INTO TERMROW (TAG_SEQ_NO, TERM_ROW_ID1) VALUES (%1, 'X1'), (%1, 'X2')").arg(kBigEquipment));
    // The cross join gives every row of the small pieces the points 1 to 20; the tag limit keeps
    // the big piece out.
    RunBenchSql(db, QStringLiteral("INSERT INTO TERMPOINT (TERM_ROW_SEQ_NO, TERM_NO, TERM_ALPHA_CODE) "
                                   "SELECT R.TERM_ROW_SEQ_NO, CAST(p.i AS TEXT), 'A' FROM TERMROW R CROSS JOIN ")
                        + Series(QStringLiteral("p"), 20) + QStringLiteral(" WHERE R.TAG_SEQ_NO <= %1").arg(kSmallRows));
    // The big piece has the two rows X1 and X2, so 1,000 numbers give 2,000 points.
    RunBenchSql(db, QStringLiteral("INSERT INTO TERMPOINT (TERM_ROW_SEQ_NO, TERM_NO, TERM_ALPHA_CODE) "
                                   "SELECT R.TERM_ROW_SEQ_NO, CAST(p.i AS TEXT), 'A' FROM TERMROW R CROSS JOIN ")
                        + Series(QStringLiteral("p"), 1000) + QStringLiteral(" WHERE R.TAG_SEQ_NO = %1").arg(kBigEquipment));
    // The wires belong to tag 1 and are numbered 1 to 40 as text, the form in which the next
    // statement compares them with the point numbers.
    RunBenchSql(db, QStringLiteral("INSERT INTO CABLE_WIRE (TAG_SEQ_NO, WIRE_GROUP, WIRE_NO) SELECT 1, '1', CAST(i AS TEXT) "
                                   "FROM ") + Numbers(40));
    // Wire n meets point n of row X1, which gives 40 connections. The row name matters: without it
    // each wire would also match point n of X2 and give 80. Wires are not limited to tag 1, so any
    // others with such numbers would connect too and upset the count ShowEquipment() checks.
    RunBenchSql(db, QStringLiteral("INSERT INTO CONN (CABLE_WIRE_SEQ_NO, FROM_TERM_SEQ_NO, FROM_CONN_POINT) "
                                   "SELECT W.CABLE_WIRE_SEQ_NO, P.TERM_SEQ_NO, 'a' FROM CABLE_WIRE W "
                                   "JOIN TERMPOINT P ON P.TERM_NO = W.WIRE_NO JOIN TERMROW R ON "
                                   "R.TERM_ROW_SEQ_NO = P.TERM_ROW_SEQ_NO AND R.TAG_SEQ_NO = %1 AND R.TERM_ROW_ID1 = 'X1'")
                        .arg(kBigEquipment));
    // The schema has no index on a row's points or a tag's rows; this shows what they would bring.
    if (qEnvironmentVariableIsSet("QUILLON_BENCH_TERM_INDEXES")) {
        // The presence of the variable is enough, so even the value 0 creates the indexes.
        // Building them after the bulk inserts spares those inserts their upkeep.
        RunBenchSql(db, QStringLiteral("CREATE INDEX BENCH_TERMPOINT_ROW ON TERMPOINT (TERM_ROW_SEQ_NO)"));
        RunBenchSql(db, QStringLiteral("CREATE INDEX BENCH_TERMROW_TAG ON TERMROW (TAG_SEQ_NO)"));
    }
    // Covers the tables filled since NodeProject() analyzed NODE, so the planner knows their new
    // sizes.
    if (db.dialect().isPostgres())
        RunBenchSql(db, QStringLiteral("ANALYZE"));
    filled[aEngine] = true;
    return db;
}

// Runs aWork once per iteration on the engine's project, timing it and counting its statements.
template <class Work>
void Measured(benchmark::State &aState, const QString &aEngine, TDbObj &aDb, Work &&aWork)
{
    // PostgreSQL statements are counted with the help of the server's log file; SQLite gets an
    // empty name.
    const QString log = aEngine == kPostgresEngine ? GeneratedProjects().PostgresLogFile() : QString();
    size_t rows = 0;
    QStringList statements;
    for (auto _ : aState) {
        // The counter starts before the clock and stops after the time is taken, so its own work
        // stays out of the result. A new one per iteration keeps the count to one run, and the
        // counters report the last.
        TStatementCounter counter(aDb.SDACCon(), log);
        counter.start();
        QElapsedTimer clock;
        clock.start();
        rows = aWork();
        aState.SetIterationTime(clock.nsecsElapsed() / 1e9);
        statements = TStatementCounter::rowStatements(counter.stop());
    }
    aState.counters["rows"] = double(rows);
    aState.counters["stmts"] = statements.size();
}

// Reads one field per row, so a row costs at least one text conversion. The statement must return
// two columns or more. A failed statement throws, and the calling benchmark turns that into a
// skip.
size_t BareRows(TDbObj &aDb, const QString &aSql)
{
    QSqlQuery query(aDb.SDACCon());
    query.setForwardOnly(true);
    if (!query.exec(aSql))
        throw std::runtime_error(query.lastError().text().toStdString());
    size_t rows = 0;
    // The loop steps through the rows without keeping them, so the floor holds no cost for
    // storage.
    for (; query.next(); ++rows)
        (void)query.value(1).toString();
    return rows;
}

void EquipmentList(benchmark::State &aState, const QString &aEngine, bool aBare)
{
    try {
        // The project is filled by the first benchmark that asks for it, before the timed loop, so
        // a filter that leaves out the equipment also saves its generation.
        TDbObj &db = EquipmentProject(aEngine);
        Measured(aState, aEngine, db, [&]() -> size_t {
            if (aBare)
                return BareRows(db, kBareEquipmentSql);
            // The model is local to the timed work, so its destruction is timed along with the
            // filling and the sort.
            TEquipmentSearchListModel model;
            const auto query = TEquipmentSearchListModel::SearchQuery(db.SDACCon(), QString(), QString(), true);
            query->open();
            model.Fill(*query);
            model.sort(0);
            return size_t(model.rowCount());
        });
    } catch (const std::exception &error) {
        aState.SkipWithError(error.what());
    }
}

// What showing the piece of equipment reads: its row, its cables, its terminal tree, the
// connections of all its points and whether it has documents.
void ShowEquipment(benchmark::State &aState, const QString &aEngine, bool aBare)
{
    try {
        TDbObj &db = EquipmentProject(aEngine);
        Measured(aState, aEngine, db, [&]() -> size_t {
            // Two rows and 2,000 points give 2,002, the same sum the other branch returns, so the
            // rows counters can be compared.
            if (aBare)
                return BareRows(db, kBareRowsSql.arg(kBigEquipment)) + BareRows(db, kBarePointsSql.arg(kBigEquipment));
            const auto tag = db.Table<TDbTagTable>().GetBySeqNo(kBigEquipment);
            const auto cables = db.Table<TDbCableTagTable>().LoadTableByFromToTag(kBigEquipment);
            const TEquipmentTerminals terminals = TEquipmentTerminals::Load(db, kBigEquipment);
            const auto connections = TTag_Utils::GetTermConnections(db.SDACCon(), kBigEquipment, -1, -1);
            const bool documents = db.Table<TDbTagDocTable>().HasDoc(kBigEquipment, QStringLiteral("PL"));
            // Checks the reads against the generated data: 40 connected wires and no documents. A
            // mismatch ends the benchmark instead of reporting a time for the wrong work.
            if (!tag || connections.size() != 40 || documents)
                throw std::runtime_error("the generated equipment is not as expected");
            return terminals.Rows().size() + size_t(terminals.PointCount());
        });
    } catch (const std::exception &error) {
        aState.SkipWithError(error.what());
    }
}

// 2,000 points added to a new row of the piece with 2,000 points, as the add-points dialog does;
// the row is made before the clock starts.
void AddPoints(benchmark::State &aState, const QString &aEngine)
{
    try {
        TDbObj &db = EquipmentProject(aEngine);
        const QString log = aEngine == kPostgresEngine ? GeneratedProjects().PostgresLogFile() : QString();
        int rows = 0;
        QStringList statements;
        for (auto _ : aState) {
            // A new name per iteration, B1, B2 and so on, lets GetById() find exactly the row just
            // added.
            const QString id = QStringLiteral("B%1").arg(++rows);
            db.Table<TDbTermrowTable>().Add(kBigEquipment, id, QString(), QString(), QString(), 0);
            const int row = db.Table<TDbTermrowTable>().GetById(kBigEquipment, id, QString(), QString())->TERM_ROW_SEQ_NO;
            // Created after the row has been added and looked up, so those statements are not
            // counted either.
            TStatementCounter counter(db.SDACCon(), log);
            counter.start();
            QElapsedTimer clock;
            clock.start();
            // Success is an empty text and anything else is the failure message, which is checked
            // once the clock has been read. The points stay in the project, so three iterations
            // leave the piece 6,000 points larger.
            const QString failure = TEquipmentWriter::AddTermPoints(db, row, false, QStringLiteral("1"), QStringLiteral("2000"));
            aState.SetIterationTime(clock.nsecsElapsed() / 1e9);
            statements = TStatementCounter::rowStatements(counter.stop());
            if (!failure.isEmpty())
                throw std::runtime_error(failure.toStdString());
        }
        aState.counters["stmts"] = statements.size();
    } catch (const std::exception &error) {
        aState.SkipWithError(error.what());
    }
}

// Has its own loop instead of Measured() because the model and the bare rows must outlive the
// clock: they are destroyed at the end of the iteration, after the time is taken.
void ListFill(benchmark::State &aState, const QString &aEngine, bool aBare)
{
    size_t rows = 0;
    QStringList statements;
    try {
        // The node count arrives as the benchmark's argument, so only benchmarks registered with
        // Arg() may call this.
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
                // The rows are stored, unlike in BareRows(), so this side also pays for the
                // strings and the growing vector that a filled list needs.
                while (query.next())
                    bare.push_back({query.value(0).toInt(), query.value(1).toString(), query.value(2).toString(),
                                    query.value(3).toString(), query.value(4).toFloat(), query.value(5).toFloat(),
                                    query.value(6).toFloat()});
            } else {
                const auto query = getNodeSearchQuery(db.SDACCon(), {}, true);
                query->open();
                // Filling and sorting are timed together, as the bare statement has its sort done
                // by the database.
                model.Fill(*query);
                model.sort(TNodeSearchListModel::colName);
            }
            aState.SetIterationTime(clock.nsecsElapsed() / 1e9);
            rows = aBare ? bare.size() : size_t(model.rowCount());
            statements = TStatementCounter::rowStatements(counter.stop());
        }
    } catch (const std::exception &error) {
        aState.SkipWithError(error.what());
        // Leaves out the counters, which would show zeros or a partial run beside the error.
        return;
    }
    aState.counters["rows"] = double(rows);
    aState.counters["stmts"] = statements.size();
}

// The lambdas capture the engine name by value because they run long after this loop has ended.
// Each function registered here sets its own iteration time, which UseManualTime() requires.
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
        benchmark::RegisterBenchmark(("EquipmentList/" + name + "/1_bare_statement").c_str(),
                                     [engine](benchmark::State &aState) { EquipmentList(aState, engine, true); })
            ->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("EquipmentList/" + name + "/2_search_list").c_str(),
                                     [engine](benchmark::State &aState) { EquipmentList(aState, engine, false); })
            ->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
        // Ten iterations instead of three, as these reads touch a single piece of equipment rather
        // than a whole list.
        benchmark::RegisterBenchmark(("EquipmentShow2000Points/" + name + "/1_bare_tree_statements").c_str(),
                                     [engine](benchmark::State &aState) { ShowEquipment(aState, engine, true); })
            ->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("EquipmentShow2000Points/" + name + "/2_show_reads").c_str(),
                                     [engine](benchmark::State &aState) { ShowEquipment(aState, engine, false); })
            ->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);
        // Registered after the show benchmarks of the same engine because it enlarges the very
        // piece they read; run earlier, it would raise their row counts above 2,002.
        benchmark::RegisterBenchmark(("EquipmentAdd2000Points/" + name).c_str(),
                                     [engine](benchmark::State &aState) { AddPoints(aState, engine); })
            ->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
}
} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication, which picks its platform when constructed. Offscreen lets the
    // benchmark run without a display, and a platform already chosen in the environment is kept.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The benchmarks must be registered before the run starts, and NodeCount() is read here, so
    // the node variable has to be set by now.
    Register();
    return RunGeneratedBenchmarks(argc, argv);
}
