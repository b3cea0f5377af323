// Runs every registered test class of the database layer; fails when any of them fails.
// A first argument that names a test class runs that class alone (the rest goes to Qt Test).
#include "TestRegistry.h"

#include <QCoreApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    // Qt Test passes an exception that escapes a test on to terminate(): leave through exit()
    // instead, so that the throwaway PostgreSQL cluster is still stopped and removed.
    std::set_terminate([] {
        std::fputs("test_dbaccess: an exception escaped a test\n", stderr);
        std::exit(2);
    });
    return RunRegisteredTests(argc, argv);
}
