// 100,000 new cable rows (name, segregation code, from node, estimated length, remark) in an
// .xlsx sheet, imported into a project with 1,000 nodes: reading the workbook alone, the check
// pass, the check and write passes, and the bare write of the same rows by one prepared
// statement in one transaction. Peak memory is the process's high-water mark after each run
// (the benchmarks run in that order, so each figure includes the ones before).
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
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {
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

TBench &Bench(bool aPostgres)
{
    static TBench benches[2];
    return benches[aPostgres ? 1 : 0];
}

void RemoveCables(TDbObj &aDb)
{
    run(aDb.SDACCon(), QStringLiteral("DELETE FROM CABLE"));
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

void BM_Import(benchmark::State &aState, bool aPostgres, bool aWrite)
{
    TDbObj &db = *Bench(aPostgres).db;
    int lookUps = 0, imported = 0;
    for (auto _ : aState) {
        TDataImporter importer(db);
        importer.LoadWorkbook(Bench(aPostgres).sheet);
        importer.SetTableAndKeyField(itCable);
        importer.MapColumnsFromHeaders(false);
        importer.ImportMode = unBoth;
        importer.ImportNew();
        if (aWrite) {
            importer.Iteration = 1;
            importer.ImportNew();
        }
        lookUps = importer.LookUpQueryCount();
        imported = aWrite ? importer.ImportCountTotal : importer.ImportNewCount;
        aState.PauseTiming();
        if (aWrite)
            RemoveCables(db);
        aState.ResumeTiming();
    }
    aState.counters["rows"] = imported;
    aState.counters["lookUpQueries"] = lookUps;
    aState.counters["peakMB"] = PeakMegabytes();
}

// The same rows through one prepared statement bound with arrays, in one transaction.
void BM_BareWrite(benchmark::State &aState, bool aPostgres)
{
    TDbObj &db = *Bench(aPostgres).db;
    const QSqlDatabase con = db.SDACCon();
    for (auto _ : aState) {
        QVariantList names, codes, nodes, lengths, remarks;
        for (int r = 0; r < kRows; ++r) {
            names << QStringLiteral("W%1").arg(r);
            codes << QStringLiteral("LV");
            nodes << (r % kNodes) + 1;
            lengths << double(10 + r % 50);
            remarks << QStringLiteral("imported row %1").arg(r);
        }
        run(con, QStringLiteral("BEGIN"));
        QSqlQuery insert(con);
        insert.prepare(QStringLiteral("INSERT INTO CABLE (CABLE_NAME, SEGREGATION_CODE, FROM_NODE_SEQ_NO, ESTIMATED_LEN, REMARK, "
                                      "INSERTED_DATE, INSERTED_BY, UPDATED_DATE, UPDATED_BY) VALUES (?, ?, ?, ?, ?, %1, 'B', %1, 'B')")
                           .arg(db.dialect().now()));
        for (const QVariantList *values : {&names, &codes, &nodes, &lengths, &remarks})
            insert.addBindValue(*values);
        if (!insert.execBatch())
            qFatal("bare write: %s", qPrintable(insert.lastError().text()));
        run(con, QStringLiteral("COMMIT"));
        aState.PauseTiming();
        RemoveCables(db);
        aState.ResumeTiming();
    }
    aState.counters["rows"] = kRows;
    aState.counters["peakMB"] = PeakMegabytes();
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
    QTemporaryDir dir;
    const QString sheet = dir.filePath(QStringLiteral("cables.xlsx"));
    WriteSheet(sheet);
    TBenchProject projects;
    Connect(false, projects, sheet);
    Connect(true, projects, sheet);

    for (const bool pg : {false, true}) {
        const QString engine = pg ? QStringLiteral("PostgreSQL") : QStringLiteral("SQLite");
        benchmark::RegisterBenchmark(("ReadWorkbook/" + engine).toStdString().c_str(), BM_ReadWorkbook, pg)->Unit(benchmark::kMillisecond)->Iterations(1);
        benchmark::RegisterBenchmark(("CheckPass/" + engine).toStdString().c_str(), BM_Import, pg, false)->Unit(benchmark::kMillisecond)->Iterations(1);
        benchmark::RegisterBenchmark(("CheckAndWrite/" + engine).toStdString().c_str(), BM_Import, pg, true)->Unit(benchmark::kMillisecond)->Iterations(1);
        benchmark::RegisterBenchmark(("BareWrite/" + engine).toStdString().c_str(), BM_BareWrite, pg)->Unit(benchmark::kMillisecond)->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The connections close before the cluster they reach stops.
    Bench(false).db.reset();
    Bench(true).db.reset();
    return 0;
}
