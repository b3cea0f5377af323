#pragma once
// The program state a cable batch needs around a benchmark run: a logged-on user whose rights
// the batch asks before every cable. The projects close while that state is still there.
#include "DbUser.h"
#include "GlobalData.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QTemporaryDir>

template <typename TCloseProjects> int RunBatchBenchmarks(int argc, char **argv, TCloseProjects aCloseProjects)
{
    QCoreApplication app(argc, argv);
    CurrentDbUserId = QStringLiteral("BENCH");
    QTemporaryDir home;
    TGlobalData state(home.path(), home.path());
    GlobalData = &state;
    state.User = std::make_unique<TDbUser>();
    state.User->SetUserData(CurrentDbUserId, CurrentDbUserId, QStringLiteral("PW"), QStringLiteral("TA"));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    aCloseProjects();
    GlobalData = nullptr;
    return 0;
}
