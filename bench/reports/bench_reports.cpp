// The list PDFs drawn from rows in memory. Each run reports its own peak resident size, so that
// a writer that kept every page in memory would show up as memory growing with the rows.
// Run offscreen: QT_QPA_PLATFORM=offscreen ./bench_reports
#include "ReportList.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <sys/resource.h>

namespace {
long peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly))
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').first().toLong();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void resetPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

QString Route(int aSeed)
{
    QStringList entries;
    for (int i = 0; i < 12 + aSeed % 40; ++i)
        entries << QStringLiteral("NCO-%1 (S%2)").arg(aSeed + i).arg(i);
    return entries.join(QStringLiteral(" \u2013 "));
}

void BM_CableListPdf(benchmark::State &aState)
{
    const int cables = int(aState.range(0));
    QTemporaryDir dir;
    for (auto _ : aState) {
        aState.PauseTiming();
        TCableListReport report;
        report.FileName = dir.filePath(QStringLiteral("list.pdf"));
        report.Document = QStringLiteral("D1");
        for (int s = 0; s < 5; ++s)
            report.SegregationList << TListSegregation{QStringLiteral("S%1").arg(s), QStringLiteral("Level %1").arg(s), s};
        for (int i = 0; i < cables; ++i)
            report.CableData << TCableData{QStringLiteral("S%1").arg(i % 5), QStringLiteral("K-%1").arg(i), QStringLiteral("NYY"),
                                           QStringLiteral("Remark"), QStringLiteral("P1 Pump"), QStringLiteral("MCC1"),
                                           QStringLiteral("N1"), QStringLiteral("N2"), QStringLiteral("12.50"),
                                           QStringLiteral("1.00"), QStringLiteral("1.00"), QStringLiteral("14.50"), Route(i),
                                           QStringLiteral("DR-1")};
        resetPeak();
        aState.ResumeTiming();
        report.SortCables();
        report.Build();
        aState.counters["pages"] = report.PageCount();
    }
    aState.counters["peak_kB"] = double(peakKb());
    aState.counters["per_row"] = benchmark::Counter(double(cables), benchmark::Counter::kIsIterationInvariantRate |
                                                                        benchmark::Counter::kInvert);
}

void BM_CablewayListPdf(benchmark::State &aState)
{
    const int segments = int(aState.range(0));
    QTemporaryDir dir;
    for (auto _ : aState) {
        aState.PauseTiming();
        TSegmentListReport report;
        report.FileName = dir.filePath(QStringLiteral("cableway.pdf"));
        report.Document = QStringLiteral("D1");
        for (int i = 0; i < segments; ++i) {
            TSegmentListRow row;
            row.NcoSeqNo = i / 4;
            row.NcoName = QStringLiteral("NCO-%1").arg(i / 4, 6, 10, QLatin1Char('0'));
            row.NcoDescription = QStringLiteral("Ladder along the wall of hall %1, level two").arg(i / 100);
            row.CwySeqNo = i / 2;
            row.SegmentName = QStringLiteral("S%1").arg(i);
            row.CablewayType = QStringLiteral("CL-300");
            row.HasUsage = i % 7 != 0;
            row.CableCount = i % 13;
            row.Used = i % 50;
            row.Available = 100;
            row.Length = 2.5;
            report.SegmentList << row;
        }
        resetPeak();
        aState.ResumeTiming();
        report.Build();
        aState.counters["pages"] = report.PageCount();
    }
    aState.counters["peak_kB"] = double(peakKb());
    aState.counters["per_row"] = benchmark::Counter(double(segments), benchmark::Counter::kIsIterationInvariantRate |
                                                                          benchmark::Counter::kInvert);
}
} // namespace

BENCHMARK(BM_CableListPdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_CablewayListPdf)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
