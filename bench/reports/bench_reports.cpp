// The list reports on a generated project of 10,000 cables, each routed over five of 20,000
// segments (10,000 node connections with one cableway of two lanes), on both engines: the cable
// list PDF read and drawn, the cableway list PDF drawn, and the segment load rows read and
// written to a workbook. Each run reports its peak resident size (reset before it starts) and how
// far above the size it started from that peak went, the statements it ran and its time per row.
// Run offscreen: QT_QPA_PLATFORM=offscreen ./bench_reports
#include "BenchMemory.h"
#include "CableListReader.h"
#include "ExcelIOdb.h"
#include "GeneratedCables.h"
#include "ReportList.h"
#include "SegmentLoadQuery.h"
#include "StatementCounter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <set>

namespace {
// Measures the reports in two settings: over a generated project, where reading belongs to the
// cost, and over rows made up in memory, where drawing stands alone. The database cases get their
// project from Project, which adds the network and routes on first use, and run their work through
// Measure. The in-memory cases build their report data first and do their own memory bookkeeping,
// always resetting the peak before noting the starting size. CableListRouteLength instead compares
// two timed runs with each other, and Register names all cases and fixes their sizes.
constexpr int kCables = 10000;
constexpr int kConnections = 10000;
constexpr int kHops = 5;

TDbObj &Project(const QString &aEngine)
{
    static std::set<QString> networked;
    TDbObj &db = GeneratedProjects().Project(aEngine, kCables);
    // insert reports true only the first time an engine is seen, so later cases on the same engine
    // reuse the routed project and do not insert the rows twice.
    if (networked.insert(aEngine).second) {
        RunBenchSql(db, QStringLiteral("INSERT INTO SEGREGATION (SEGREGATION_CODE, DESCRIPTION, SORT_ORDER) VALUES ('HV', 'High voltage', 1)"));
        RunBenchSql(db, QStringLiteral("INSERT INTO SEGREGATION (SEGREGATION_CODE, DESCRIPTION, SORT_ORDER) VALUES ('LV', 'Low voltage', 2)"));
        GenerateNetwork(db, kConnections);
        // Cable c takes segment 1 + (c * 7 + h * 2) % 20000 at hop h. Cable 1 gets 10, 12, 14, 16
        // and 18; cable 10,000 starts at 1 + 70002 % 20000 = 10003. The result stays within 1 to
        // 20000, and the five segments of one cable always differ. The replace renames the alias g
        // in the text from Numbers to c; if that alias changed, c.i would no longer resolve.
        RunBenchSql(db, QStringLiteral("INSERT INTO CABLE_ROUTE (TAG_SEQ_NO, SEGMENT_SEQ_NO, ORDER_NO) "
                                       "SELECT c.i, 1 + (c.i * 7 + h.i * 2) % %1, h.i FROM %2 CROSS JOIN (SELECT i FROM %3) h")
                            .arg(2 * kConnections)
                            .arg(Numbers(kCables).replace(QStringLiteral(") g"), QStringLiteral(") c")),
                                 Numbers(kHops)));
        // Refreshes the planner statistics after the bulk inserts, so that the reports are not
        // planned on figures from before them.
        RunBenchSql(db, QStringLiteral("ANALYZE"));
    }
    return db;
}

// Keys run from 1 without gaps, the same numbering the route insert uses, so a prefix of this list
// is a smaller set of routed cables.
QList<int> AllCables()
{
    QList<int> keys;
    for (int i = 1; i <= kCables; ++i)
        keys << i;
    return keys;
}

// Runs aWork once, timed, with the peak memory, the statements and the time per row reported.
void Measure(benchmark::State &aState, TDbObj &aDb, int aRows, const std::function<void()> &aWork)
{
    TStatementCounter counter(aDb.SDACCon(), GeneratedProjects().PostgresLogFile());
    long before = 0;
    try {
        for (auto _ : aState) {
            ResetPeak();
            // Noted after the reset and before the work, so that the growth below is measured from
            // this run's own starting point.
            before = StatusKilobytes("VmRSS");
            counter.start();
            aWork();
            aState.counters["statements"] = double(TStatementCounter::rowStatements(counter.stop()).size());
        }
    } catch (const std::exception &error) {
        // A failing report is shown as skipped, and returning here keeps figures of a broken run
        // out of the output.
        aState.SkipWithError(error.what());
        return;
    }
    aState.counters["peak_kB"] = double(PeakKilobytes());
    // What the run itself added to the resident size at its peak.
    aState.counters["grown_kB"] = double(PeakKilobytes() - before);
    // The two flags together turn the row count into seconds per row: 10,000 rows in an iteration
    // of 2 s are a rate of 5,000 per second, inverted to 0.0002 s.
    aState.counters["per_row"] = benchmark::Counter(double(aRows), benchmark::Counter::kIsIterationInvariantRate |
                                                                       benchmark::Counter::kInvert);
}

void CableListPdf(benchmark::State &aState, const QString &aEngine, int aCables)
{
    TDbObj &db = Project(aEngine);
    QTemporaryDir dir;
    // Cut to size outside Measure, so preparing the keys is not part of the figures.
    const QList<int> keys = AllCables().mid(0, aCables);
    int pages = 0;
    Measure(aState, db, aCables, [&] {
        // The report is created inside the work, so its data and its release fall into the run.
        // RouteShowType has to be set before Read, which takes it as an argument, and sorting
        // comes before Build.
        TCableListReport report;
        report.FileName = dir.filePath(QStringLiteral("D1_CableList.pdf"));
        report.Document = QStringLiteral("D1");
        report.RouteShowType = 1;
        report.SegregationList = TCableListReader::ReadSegregations(db);
        report.CableData = TCableListReader::Read(db, keys, report.RouteShowType);
        report.SortCables();
        report.Build();
        pages = report.PageCount();
    });
    aState.counters["pages"] = pages;
}

void SegmentLoad(benchmark::State &aState, const QString &aEngine)
{
    TDbObj &db = Project(aEngine);
    QTemporaryDir dir;
    size_t rows = 0;
    // The time per row divides by the expected two lanes per connection, 20,000 in all, while the
    // rows counter shows what the query really returned; the two should be compared when the
    // generator changes.
    Measure(aState, db, 2 * kConnections, [&] {
        // The whole result is held in memory before the workbook is written, so the peak contains
        // both.
        const std::vector<TSegmentLoadRow> loaded = TSegmentLoadQuery::Load(db.SDACCon(), TSegmentLoadFilter());
        rows = loaded.size();
        TSegmentLoadQuery::Export(loaded, TSegmentLoadQuery::ColumnTitles(), dir.filePath(QStringLiteral("load.xlsx")));
    });
    aState.counters["rows"] = double(rows);
}

// Joins aEntries numbered entries with an en dash between them. RouteOf(5, 3) gives NCO-5 (S0),
// NCO-6 (S1) and NCO-7 (S2); zero entries give an empty route.
QString RouteOf(int aSeed, int aEntries)
{
    QStringList entries;
    for (int i = 0; i < aEntries; ++i)
        entries << QStringLiteral("NCO-%1 (S%2)").arg(aSeed + i).arg(i);
    return entries.join(QStringLiteral(" \u2013 "));
}

QString Route(int aSeed)
{
    // Lengths cycle from 12 to 51 entries: seed 0 gives 12, seed 39 gives 51 and seed 40 starts
    // again at 12.
    return RouteOf(aSeed, 12 + aSeed % 40);
}

// A cable list of aCables boxes in five segregations, the routes from aRoute.
void FillCableList(TCableListReport &aReport, const QString &aFile, int aCables, const std::function<QString(int)> &aRoute)
{
    aReport.FileName = aFile;
    aReport.Document = QStringLiteral("D1");
    for (int s = 0; s < 5; ++s)
        aReport.SegregationList << TListSegregation{QStringLiteral("S%1").arg(s), QStringLiteral("Level %1").arg(s), s};
    // Neighbouring cables fall into different segregations, S0 to S4 in turn, so the list does not
    // arrive grouped. The braces fill TCableData by position and depend on the order of its
    // members.
    for (int i = 0; i < aCables; ++i)
        aReport.CableData << TCableData{QStringLiteral("S%1").arg(i % 5), QStringLiteral("K-%1").arg(i), QStringLiteral("NYY"),
                                        QStringLiteral("Remark"), QStringLiteral("P1 Pump"), QStringLiteral("MCC1"),
                                        QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("12.50"),
                                        QStringLiteral("1.00"), QStringLiteral("1.00"), QStringLiteral("14.50"), aRoute(i),
                                        QStringLiteral("DR-1")};
}

// The cable list drawn from boxes already in memory: what the drawing alone costs and keeps.
void CableListPdfFromRows(benchmark::State &aState, int aCables)
{
    QTemporaryDir dir;
    long before = 0;
    for (auto _ : aState) {
        // Making up the boxes is preparation and stays out of the time.
        aState.PauseTiming();
        TCableListReport report;
        FillCableList(report, dir.filePath(QStringLiteral("list.pdf")), aCables, Route);
        // Reset after the boxes are filled, so they count in the starting size and the growth is
        // what sorting and drawing add.
        ResetPeak();
        before = StatusKilobytes("VmRSS");
        aState.ResumeTiming();
        report.SortCables();
        report.Build();
        aState.counters["pages"] = report.PageCount();
    }
    aState.counters["peak_kB"] = double(PeakKilobytes());
    aState.counters["grown_kB"] = double(PeakKilobytes() - before);
    aState.counters["per_row"] = benchmark::Counter(double(aCables), benchmark::Counter::kIsIterationInvariantRate |
                                                                        benchmark::Counter::kInvert);
}

// Seconds to sort and draw a cable list of aCables boxes whose routes have aEntries entries, and
// the characters of route text it drew.
std::pair<double, qint64> TimedCableList(const QString &aFile, int aCables, int aEntries)
{
    TCableListReport report;
    // Gives each cable the same number of entries, unlike Route, so that one run stands for one
    // route length.
    FillCableList(report, aFile, aCables, [aEntries](int aCable) { return RouteOf(aCable, aEntries); });
    qint64 characters = 0;
    for (const TCableData &cable : report.CableData)
        characters += cable.Route.size();
    // Started after the filling and the character count; the result is computed before the report
    // is destroyed, so neither end adds to the time.
    QElapsedTimer timer;
    timer.start();
    report.SortCables();
    report.Build();
    return {timer.nsecsElapsed() / 1e9, characters};
}

// Long routes (aEntries entries: 50 fill a dozen lines, 200 take boxes over several pages) beside
// the floor of short ones (3 entries, one line) in the same run: the time per cable and per
// character of route text of the two; the second ratio stays near 1 when the wrap is linear.
void CableListRouteLength(benchmark::State &aState, int aCables, int aEntries)
{
    QTemporaryDir dir;
    for (auto _ : aState) {
        const auto [shortSeconds, shortCharacters] = TimedCableList(dir.filePath(QStringLiteral("short.pdf")), aCables, 3);
        const auto [longSeconds, longCharacters] = TimedCableList(dir.filePath(QStringLiteral("long.pdf")), aCables, aEntries);
        // Only the long run becomes the benchmark's own time; the short one appears in the
        // counters and the printed line.
        aState.SetIterationTime(longSeconds);
        aState.counters["short_us_per_cable"] = shortSeconds * 1e6 / aCables;
        aState.counters["long_us_per_cable"] = longSeconds * 1e6 / aCables;
        // Seconds per character, long over short. If 1,000,000 characters take 1 s in the short
        // run and 10,000,000 take 12 s in the long one, the ratio is 1.2; a wrap whose cost grew
        // with the square of the length would push it well above 1.
        const double ratio = (longSeconds / double(longCharacters)) / (shortSeconds / double(shortCharacters));
        aState.counters["per_char_long_over_short"] = ratio;
        aState.counters["per_cable_long_over_short"] = longSeconds / shortSeconds;
        std::printf("cable list, %d cables: short routes %.1f us/cable, routes of %d entries %.1f us/cable (%.2fx), "
                    "per route character long/short %.2f\n",
                    aCables, shortSeconds * 1e6 / aCables, aEntries, longSeconds * 1e6 / aCables, longSeconds / shortSeconds,
                    ratio);
    }
}

void CablewayListPdf(benchmark::State &aState, int aSegments)
{
    QTemporaryDir dir;
    TSegmentListReport report;
    report.FileName = dir.filePath(QStringLiteral("cableway.pdf"));
    report.Document = QStringLiteral("D1");
    for (int i = 0; i < aSegments; ++i) {
        TSegmentListRow row;
        // Four rows share a connection and two share a cableway, and rows of one group are
        // adjacent. Row 7 belongs to connection 1, named NCO-000001, and cableway 3, as segment
        // S7.
        row.NcoSeqNo = i / 4;
        row.NcoName = QStringLiteral("NCO-%1").arg(i / 4, 6, 10, QLatin1Char('0'));
        row.NcoDescription = QStringLiteral("Ladder along the wall of hall %1, level two").arg(i / 100);
        row.CwySeqNo = i / 2;
        row.SegmentName = QStringLiteral("S%1").arg(i);
        row.CablewayType = QStringLiteral("CL-300");
        // Every seventh row, starting with row 0, has no usage, so both kinds of row are drawn.
        row.HasUsage = i % 7 != 0;
        row.CableCount = i % 13;
        row.Used = i % 50;
        row.Available = 100;
        row.Length = 2.5;
        report.SegmentList << row;
    }
    long before = 0;
    for (auto _ : aState) {
        ResetPeak();
        before = StatusKilobytes("VmRSS");
        // The report and its rows are built once before the loop, so the time covers Build alone
        // and the growth leaves the rows out.
        report.Build();
    }
    aState.counters["pages"] = report.PageCount();
    aState.counters["peak_kB"] = double(PeakKilobytes());
    aState.counters["grown_kB"] = double(PeakKilobytes() - before);
    aState.counters["per_row"] = benchmark::Counter(double(aSegments), benchmark::Counter::kIsIterationInvariantRate |
                                                                           benchmark::Counter::kInvert);
}

void Register()
{
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        const std::string prefix = "Reports/" + engine.toStdString() + "/";
        for (const int cables : {1000, kCables})
            benchmark::RegisterBenchmark((prefix + "CableListPdf/" + std::to_string(cables)).c_str(),
                                         [engine, cables](benchmark::State &aState) { CableListPdf(aState, engine, cables); })
                ->Iterations(1)
                ->Unit(benchmark::kMillisecond);
        // The 20000 in the name is plain text and has to follow kConnections by hand.
        benchmark::RegisterBenchmark((prefix + "SegmentLoad/20000").c_str(),
                                     [engine](benchmark::State &aState) { SegmentLoad(aState, engine); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    }
    for (const int cables : {1000, kCables})
        benchmark::RegisterBenchmark(("Reports/CableListPdfFromRows/" + std::to_string(cables)).c_str(),
                                     [cables](benchmark::State &aState) { CableListPdfFromRows(aState, cables); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
    // The one group with manual time, because its function runs a short and a long list but
    // reports only the long one through SetIterationTime.
    for (const int cables : {1000, kCables})
        for (const int entries : {50, 200})
            benchmark::RegisterBenchmark(
                ("Reports/CableListRouteLength/" + std::to_string(cables) + "/" + std::to_string(entries)).c_str(),
                [cables, entries](benchmark::State &aState) { CableListRouteLength(aState, cables, entries); })
                ->Iterations(1)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond);
    for (const int segments : {2000, 20000})
        benchmark::RegisterBenchmark(("Reports/CablewayListPdf/" + std::to_string(segments)).c_str(),
                                     [segments](benchmark::State &aState) { CablewayListPdf(aState, segments); })
            ->Iterations(1)
            ->Unit(benchmark::kMillisecond);
}
} // namespace

int main(int argc, char **argv)
{
    // Replaces any value already set, and must precede QGuiApplication, which picks its platform
    // plugin on construction.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    // An opener that does nothing, so an exported workbook is not brought up in another program
    // during the run.
    TExcelExporter::SetDocumentOpener([](const QString &) {});
    Register();
    return RunGeneratedBenchmarks(argc, argv);
}
