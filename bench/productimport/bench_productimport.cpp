// An XML data packet of 50,000 cables, each from its own new equipment to its own new equipment
// with five rows of one terminal per end (250,000 packet rows, 100,000 equipment, 500,000
// terminals), into an empty project: the streaming parse alone, reading with the import's
// decisions (what is new), and reading plus the import in one transaction. Peak memory is the
// high-water mark of each run alone (reset before it).
#include "BenchProject.h"
#include "BenchSupport.h"
#include "DbObj.h"
#include "DbModify.h"
#include "PlandorImport.h"
#include "PlandorXmlPacket.h"
#include "SqlHelpUnit.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

namespace {
// Writes one synthetic packet file and runs three stages over it, each containing the work of the
// one before: parse, read with decisions, read and import. main owns the order: it writes the
// packet, opens one project per engine into Bench, registers the cases and finally closes the
// connections. The import stage empties its project again outside the timing, so that each stage
// starts from the same empty state.
constexpr int kCables = 50000;
constexpr int kRowsPerCable = 5;

void WritePacket(const QString &aFile)
{
    QFile file(aFile);
    if (!file.open(QIODevice::WriteOnly))
        qFatal("no packet file");
    file.write("<?xml version=\"1.0\" standalone=\"yes\"?>\n<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
    for (const char *field : {"CABLE", "FROM_REF", "TO_REF", "TYPE", "FROM_LOC", "TO_LOC", "LEN", "SEGR", "FROM_TERM", "TO_TERM", "NOTE"})
        file.write(QByteArray("<FIELD attrname=\"") + field + "\" fieldtype=\"string\" WIDTH=\"50\"/>");
    file.write("</FIELDS><PARAMS/></METADATA><ROWDATA>\n");
    for (int c = 0; c < kCables; ++c) {
        // For cable 123 the rows read W123, from F123.X1 to T123.X2, type NYY 3, locations L23 and
        // L24 and length 43,5 with a decimal comma. The five rows differ only in the terminal
        // number, 1 to 5, which is the same at both ends.
        QByteArray rows;
        for (int r = 1; r <= kRowsPerCable; ++r)
            rows += QStringLiteral("<ROW CABLE=\"W%1\" FROM_REF=\"F%1.X1\" TO_REF=\"T%1.X2\" TYPE=\"NYY %2\" FROM_LOC=\"L%3\" TO_LOC=\"L%4\" "
                                   "LEN=\"%5,5\" SEGR=\"LV\" FROM_TERM=\"%6\" TO_TERM=\"%6\" NOTE=\"\"/>\n")
                        .arg(c).arg(c % 20).arg(c % 50).arg((c + 1) % 50).arg(10 + c % 90).arg(r)
                        .toUtf8();
        file.write(rows);
    }
    file.write("</ROWDATA></DATAPACKET>\n");
}

struct TBench
{
    std::unique_ptr<TDbObj> db;
};

TBench &Bench(bool aPostgres)
{
    // Index 0 is SQLite and 1 is PostgreSQL. Being static, the array outlives the locals of main,
    // which is why main resets both entries itself.
    static TBench benches[2];
    return benches[aPostgres ? 1 : 0];
}

QString gPacket;

void ClearProject(const QSqlDatabase &aCon)
{
    // Rows that carry the key of another table go before the rows they point at: terminals before
    // their rows, rows and cables before tags, types before specifications.
    for (const char *table : {"TERMPOINT", "TERMROW", "CABLE", "TAG", "CABLE_TYPE", "CABLE_SPEC", "LOCATION", "SEGREGATION"})
        run(aCon, QStringLiteral("DELETE FROM %1").arg(QLatin1String(table)));
}

void BM_ParsePacket(benchmark::State &aState)
{
    qint64 rows = 0;
    ResetPeak();
    for (auto _ : aState) {
        rows = 0;
        // Only rows that arrive with all 11 fields of the packet are counted, so a parse that
        // loses a field shows up as a count below 250,000.
        TPlandorXmlPacket::Read(gPacket, [&rows](const QStringList &aValues) { rows += aValues.size() == 11; });
    }
    aState.counters["rows"] = double(rows);
    aState.counters["peakMB"] = PeakMegabytes();
}

void BM_ReadPacket(benchmark::State &aState, bool aPostgres)
{
    int cables = 0;
    ResetPeak();
    for (auto _ : aState) {
        // A new importer for each iteration, so nothing decided in an earlier read carries over.
        // Import is not called here.
        TPlandorImport import(Bench(aPostgres).db->SDACCon());
        import.ReadFile(gPacket);
        cables = import.CablesToBeImportedCount();
    }
    aState.counters["cables"] = cables;
    aState.counters["peakMB"] = PeakMegabytes();
}

void BM_ImportPacket(benchmark::State &aState, bool aPostgres)
{
    const QSqlDatabase con = Bench(aPostgres).db->SDACCon();
    double terminals = 0;
    ResetPeak();
    for (auto _ : aState) {
        TPlandorImport import(con);
        import.ReadFile(gPacket);
        import.Import();
        // Counting and clearing stay out of the measured time.
        aState.PauseTiming();
        QSqlQuery count(con);
        count.exec(QStringLiteral("SELECT COUNT(*) FROM TERMPOINT"));
        // A failed count leaves no row to step to and is reported as 0 terminals.
        terminals = count.next() ? count.value(0).toDouble() : 0;
        // Without this a further iteration would find its cables and equipment already present and
        // would measure a different import.
        ClearProject(con);
        aState.ResumeTiming();
    }
    aState.counters["terminals"] = terminals;
    aState.counters["peakMB"] = PeakMegabytes();
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    CurrentDbUserId = QStringLiteral("BENCH");
    QTemporaryDir dir;
    // The path is valid only while dir lives, since QTemporaryDir deletes the folder when it is
    // destroyed.
    gPacket = dir.filePath(QStringLiteral("export.XML"));
    WritePacket(gPacket);
    TBenchProject projects;
    Bench(false).db = projects.open(kSQLiteEngine);
    Bench(true).db = projects.open(kPostgresEngine);

    benchmark::RegisterBenchmark("ParsePacket", BM_ParsePacket)->Unit(benchmark::kMillisecond)->Iterations(1);
    // Benchmarks run in the order they are registered, one iteration each, and pg is passed on as
    // the extra argument of the function.
    for (const bool pg : {false, true}) {
        const std::string engine = pg ? "PostgreSQL" : "SQLite";
        benchmark::RegisterBenchmark(("ReadPacket/" + engine).c_str(), BM_ReadPacket, pg)->Unit(benchmark::kMillisecond)->Iterations(1);
        benchmark::RegisterBenchmark(("ImportPacket/" + engine).c_str(), BM_ImportPacket, pg)->Unit(benchmark::kMillisecond)->Iterations(1);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The connections close before the cluster they reach stops.
    Bench(false).db.reset();
    Bench(true).db.reset();
    return 0;
}
