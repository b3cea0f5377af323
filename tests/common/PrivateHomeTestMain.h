#pragma once
// The main of a test executable whose tests touch settings folders or PostgreSQL: a private home, so
// nothing reaches the settings of the person running the tests, and an exception escaping a test
// leaves through exit(), so a throwaway PostgreSQL cluster still stops. A first argument naming a
// class runs it alone.
#include "TestClassRegistry.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <exception>

inline int RunTestsWithPrivateHome(int argc, char **argv)
{
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/share")).toUtf8());
    QApplication app(argc, argv);
    std::set_terminate([] {
        std::fputs("an exception escaped a test\n", stderr);
        std::exit(2);
    });
    return RunRegisteredTests(argc, argv);
}
