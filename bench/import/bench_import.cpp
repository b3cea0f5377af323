// 100,000 new cable rows (name, segregation code, from node, estimated length, remark) in an
// .xlsx sheet, imported into a project with 1,000 nodes: reading the workbook alone, the check
// pass, and the write pass beside its set-based floor in the same run: the same rows into a
// temporary table by one prepared statement (COPY on PostgreSQL), then one INSERT ... SELECT
// joined to NODE, in one transaction. Prints program, floor and ratio. Peak memory is the
// process's high-water mark after each run (the benchmarks run in that order, so each figure
// includes the ones before).
#include "BenchProject.h"
#include "BenchSupport.h"
#include "DataImporter.h"
#include "DbObj.h"
#include "DbUnit.h"
#include "ExcelIOdb.h"
#include "SqlHelpUnit.h"
#include "XlsxWriter.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <libpq-fe.h>

#include <cstdio>

namespace {
// Row r refers to node r % kNodes, so each node gets 100 rows, and the names in the sheet exist
// once Seed has run.
constexpr int kRows = 100000;
constexpr int kNodes = 1000;

void WriteSheet(const QString &aFile)
{
    TXlsxStreamWriter writer(aFile, QStringLiteral("Cables"));
    const QStringList headers{QStringLiteral("Cable name"), QStringLiteral("Segregation code"), QStringLiteral("From node"),
                              QStringLiteral("Estimated length"), QStringLiteral("Remark")};
    for (int c = 0; c < headers.size(); ++c)
        writer.write(1, c + 1, TCell::string(headers.at(c)));
    for (int r = 0; r < kRows; ++r) {
        // Row 1 holds the headers, so r goes to sheet row r + 2: r = 1234 fills row 1236 with
        // W1234, LV, N234, 44 and "imported row 1234". FillByCopy and FillByStatement build the
        // same values, and a change here must be made there too or program and floor no longer
        // compare.
        writer.write(r + 2, 1, TCell::string(QStringLiteral("W%1").arg(r)));
        writer.write(r + 2, 2, TCell::string(QStringLiteral("LV")));
        writer.write(r + 2, 3, TCell::string(QStringLiteral("N%1").arg(r % kNodes)));
        writer.write(r + 2, 4, TCell::numeric(10 + r % 50));
        writer.write(r + 2, 5, TCell::string(QStringLiteral("imported row %1").arg(r)));
    }
    writer.close();
}

void Seed(const QSqlDatabase &aCon)
{
    run(aCon, QStringLiteral("INSERT INTO SEGREGATION (SEGREGATION_CODE, DESCRIPTION) VALUES ('LV', 'Low voltage')"));
    QSqlQuery insert(aCon);
    // The one bound list makes execBatch insert a row per element. The keys are left to the
    // database, which is why the floor finds a node by NODE_NO.
    insert.prepare(QStringLiteral("INSERT INTO NODE (NODE_NO, x, y, z) VALUES (?, 0, 0, 0)"));
    QVariantList names;
    for (int n = 0; n < kNodes; ++n)
        names << QStringLiteral("N%1").arg(n);
    insert.addBindValue(names);
    if (!insert.execBatch())
        qFatal("nodes: %s", qPrintable(insert.lastError().text()));
}

struct TBench
{
    std::unique_ptr<TDbObj> db;
    QString sheet;
};

// Slot 0 is SQLite, slot 1 PostgreSQL. The slots are static and outlive the TBenchProject in main,
// so main has to empty their db pointers itself.
TBench &Bench(bool aPostgres)
{
    static TBench benches[2];
    return benches[aPostgres ? 1 : 0];
}

void RemoveCables(TDbObj &aDb)
{
    run(aDb.SDACCon(), QStringLiteral("DELETE FROM CABLE"));
}

int CountRows(TDbObj &aDb)
{
    QSqlQuery count(aDb.SDACCon());
    if (!count.exec(QStringLiteral("SELECT COUNT(*) FROM CABLE")) || !count.next())
        qFatal("count: %s", qPrintable(count.lastError().text()));
    return count.value(0).toInt();
}

void BM_ReadWorkbook(benchmark::State &aState, bool aPostgres)
{
    int rows = 0;
    for (auto _ : aState) {
        const TWorkbook book = TExcelExporter::OpenWorkbook(Bench(aPostgres).sheet);
        rows = book.active().rowCount();
    }
    aState.counters["rows"] = rows;
    aState.counters["peakMB"] = PeakMegabytes();
}

// The check pass over the generated cable sheet, every column mapped by its header.
void RunCheckPass(TDataImporter &aImporter, bool aPostgres)
{
    // The mapping comes after the load and the choice of table because it matches the headers of
    // the one to the columns of the other. Iteration stays as constructed, which makes ImportNew
    // the check pass; BM_WritePass sets it to 1 and calls ImportNew again.
    aImporter.LoadWorkbook(Bench(aPostgres).sheet);
    aImporter.SetTableAndKeyField(itCable);
    aImporter.MapColumnsFromHeaders(false);
    aImporter.ImportMode = unBoth;
    aImporter.ImportNew();
}

void BM_CheckPass(benchmark::State &aState, bool aPostgres)
{
    TDbObj &db = *Bench(aPostgres).db;
    int lookUps = 0, checked = 0;
    for (auto _ : aState) {
        // A new importer per iteration starts with fresh counts. Loading the workbook falls inside
        // the measured time here, unlike in BM_WritePass.
        TDataImporter importer(db);
        RunCheckPass(importer, aPostgres);
        lookUps = importer.LookUpQueryCount();
        checked = importer.ImportNewCount;
    }
    aState.counters["rows"] = checked;
    aState.counters["lookUpQueries"] = lookUps;
    aState.counters["peakMB"] = PeakMegabytes();
}

void FillByCopy(const QSqlDatabase &aCon)
{
    const QVariant handle = aCon.driver()->handle();
    // The cast below works on untyped data, so the type name is checked first; the two spellings
    // are the libpq typedef and the struct behind it.
    if (qstrcmp(handle.typeName(), "PGconn*") != 0 && qstrcmp(handle.typeName(), "pg_conn*") != 0)
        qFatal("no PostgreSQL connection handle: %s", handle.typeName());
    // The variant stores the pointer itself, hence the double indirection. The connection still
    // belongs to the Qt driver and must not be finished here. It has to be this one, because a
    // temporary table exists only in the session that created it.
    PGconn *pg = *static_cast<PGconn *const *>(handle.data());
    // The result is dropped unread: if the server refuses the COPY, PQputCopyData below fails and
    // ends the run.
    PQclear(PQexec(pg, "COPY FLOOR_ROWS FROM STDIN"));
    QByteArray lines;
    // COPY's text format: a tab between fields, a newline after each row. The generated values
    // hold no tab, newline or backslash, so nothing needs escaping.
    for (int r = 0; r < kRows; ++r)
        lines += QStringLiteral("%1\tW%1\tLV\tN%2\t%3\timported row %1\n").arg(r).arg(r % kNodes).arg(10 + r % 50).toUtf8();
    if (PQputCopyData(pg, lines.constData(), int(lines.size())) != 1 || PQputCopyEnd(pg, nullptr) != 1)
        qFatal("copy: %s", PQerrorMessage(pg));
    PGresult *result = PQgetResult(pg);
    if (PQresultStatus(result) != PGRES_COMMAND_OK)
        qFatal("copy: %s", PQerrorMessage(pg));
    PQclear(result);
    // libpq accepts no further command until PQgetResult has returned null, and the driver sends
    // its next statement over this same connection.
    while ((result = PQgetResult(pg)))
        PQclear(result);
}

void FillByStatement(const QSqlDatabase &aCon)
{
    // One list per column, all of kRows entries, since execBatch takes entry r of each list for
    // row r. They are bound in the column order of FLOOR_ROWS because the INSERT names no columns.
    QVariantList rows, names, codes, nodes, lengths, remarks;
    for (int r = 0; r < kRows; ++r) {
        rows << r;
        names << QStringLiteral("W%1").arg(r);
        codes << QStringLiteral("LV");
        nodes << QStringLiteral("N%1").arg(r % kNodes);
        lengths << double(10 + r % 50);
        remarks << QStringLiteral("imported row %1").arg(r);
    }
    QSqlQuery insert(aCon);
    insert.prepare(QStringLiteral("INSERT INTO FLOOR_ROWS VALUES (?, ?, ?, ?, ?, ?)"));
    for (const QVariantList *values : {&rows, &names, &codes, &nodes, &lengths, &remarks})
        insert.addBindValue(*values);
    if (!insert.execBatch())
        qFatal("floor rows: %s", qPrintable(insert.lastError().text()));
}

// The same rows set-based in one transaction; the time in milliseconds.
double SetBasedFloor(TDbObj &aDb)
{
    const QSqlDatabase con = aDb.SDACCon();
    QElapsedTimer timer;
    timer.start();
    // The time runs from BEGIN to COMMIT, so creating and dropping the temporary table count as
    // part of the floor. The one transaction also spares SQLite a commit for each inserted row.
    run(con, QStringLiteral("BEGIN"));
    run(con, QStringLiteral("CREATE TEMP TABLE FLOOR_ROWS (ROW_NO integer, NAME text, CODE text, NODE_NAME text, LEN %1, REMARK text)")
                 .arg(aDb.dialect().isPostgres() ? QStringLiteral("double precision") : QStringLiteral("REAL")));
    aDb.dialect().isPostgres() ? FillByCopy(con) : FillByStatement(con);
    // The inner join would lose a row whose node is unknown and double one whose node name occurs
    // twice; the row count in BM_WritePass would show either. ORDER BY inserts the cables in sheet
    // order.
    run(con, QStringLiteral("INSERT INTO CABLE (CABLE_NAME, SEGREGATION_CODE, FROM_NODE_SEQ_NO, ESTIMATED_LEN, REMARK, INSERTED_DATE, "
                            "INSERTED_BY, UPDATED_DATE, UPDATED_BY) SELECT f.NAME, f.CODE, n.NODE_SEQ_NO, f.LEN, f.REMARK, %1, 'B', %1, 'B' "
                            "FROM FLOOR_ROWS f JOIN NODE n ON n.NODE_NO = f.NODE_NAME ORDER BY f.ROW_NO")
                 .arg(aDb.dialect().now()));
    run(con, QStringLiteral("DROP TABLE FLOOR_ROWS"));
    run(con, QStringLiteral("COMMIT"));
    return double(timer.nsecsElapsed()) / 1e6;
}

// The write pass alone (the workbook read and checked untimed), then the floor in the same run.
void BM_WritePass(benchmark::State &aState, bool aPostgres)
{
    TDbObj &db = *Bench(aPostgres).db;
    int imported = 0;
    double program = 0, floor = 0;
    for (auto _ : aState) {
        TDataImporter importer(db);
        RunCheckPass(importer, aPostgres);
        importer.Iteration = 1;
        QElapsedTimer timer;
        timer.start();
        // Second call on an importer that has already checked its rows, now with Iteration 1; the
        // program time covers this call and nothing else.
        importer.ImportNew();
        program = double(timer.nsecsElapsed()) / 1e6;
        imported = importer.ImportCountTotal;
        // Emptied after the program's pass and again after the floor, so both write into an empty
        // table and the count below sees the floor's rows alone.
        RemoveCables(db);
        floor = SetBasedFloor(db);
        if (CountRows(db) != kRows)
            qFatal("the floor wrote %d rows", CountRows(db));
        RemoveCables(db);
        // program is in milliseconds, SetIterationTime takes seconds: 2500 ms is passed as 2.5.
        aState.SetIterationTime(program / 1000);
    }
    aState.counters["rows"] = imported;
    aState.counters["floor_ms"] = floor;
    aState.counters["ratio"] = program / floor;
    aState.counters["peakMB"] = PeakMegabytes();
    std::printf("import write pass, %d rows, %s: program %.0f ms, floor %.0f ms, ratio %.2f\n", kRows,
                aPostgres ? "PostgreSQL" : "SQLite", program, floor, program / floor);
}

void Connect(bool aPostgres, TBenchProject &aProjects, const QString &aSheet)
{
    Bench(aPostgres).db = aProjects.open(aPostgres ? kPostgresEngine : kSQLiteEngine);
    Seed(Bench(aPostgres).db->SDACCon());
    Bench(aPostgres).sheet = aSheet;
}
} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    CurrentDbUserId = QStringLiteral("BENCH");
    // The directory deletes itself and the sheet when it goes out of scope, so it has to live in
    // main for as long as the benchmarks read the file.
    QTemporaryDir dir;
    const QString sheet = dir.filePath(QStringLiteral("cables.xlsx"));
    WriteSheet(sheet);
    TBenchProject projects;
    Connect(false, projects, sheet);
    Connect(true, projects, sheet);

    for (const bool pg : {false, true}) {
        const QString engine = pg ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
        benchmark::RegisterBenchmark(("ReadWorkbook/" + engine).toStdString().c_str(), BM_ReadWorkbook, pg)->Unit(benchmark::kMillisecond)->Iterations(1);
        benchmark::RegisterBenchmark(("CheckPass/" + engine).toStdString().c_str(), BM_CheckPass, pg)->Unit(benchmark::kMillisecond)->Iterations(1);
        // Manual time, because the check pass, the floor and the deletes run in the same loop and
        // must not count.
        benchmark::RegisterBenchmark(("WritePass/" + engine).toStdString().c_str(), BM_WritePass, pg)
            ->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The connections close before the cluster they reach stops.
    Bench(false).db.reset();
    Bench(true).db.reset();
    return 0;
}
