#pragma once
// What every benchmark program over project databases shares: one benchmark per engine, run
// once and timed by hand, and a main that logs on as the benchmark user with no error dialogs.
#include "DbModify.h"
#include "DbUnit.h"

#include <QCoreApplication>
#include <QString>

#include <benchmark/benchmark.h>

#include <functional>
#include <string>

using TEngineBenchmark = void (*)(benchmark::State &, const QString &);

// aName/SQLite and aName/PostgreSQL; aArg, when not negative, is the benchmark's argument.
inline void RegisterPerEngine(const char *aName, TEngineBenchmark aFunction, int aArg = -1)
{
    for (const QString &engine : {QStringLiteral("SQLite"), QStringLiteral("PostgreSQL")}) {
        benchmark::internal::Benchmark *bench = benchmark::RegisterBenchmark(
            (std::string(aName) + "/" + engine.toStdString()).c_str(),
            [aFunction, engine](benchmark::State &state) { aFunction(state, engine); });
        if (aArg >= 0)
            bench->Arg(aArg);
        bench->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
}

// aRegister adds the benchmarks; aAfter runs once they ran, while the application still stands.
inline int RunBenchmarks(int argc, char **argv, const std::function<void()> &aRegister,
                         const std::function<void()> &aAfter = {})
{
    QCoreApplication app(argc, argv);
    ShowDbErrors = false;
    CurrentDbUserId = QStringLiteral("BENCH");
    aRegister();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (aAfter)
        aAfter();
    return 0;
}
