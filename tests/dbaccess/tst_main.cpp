// Runs every registered test class of the database layer; fails when any of them fails.
// A first argument that names a test class runs that class alone (the rest goes to Qt Test).
#include "TestRegistry.h"

#include <QCoreApplication>
#include <QtTest>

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
    QString onlyClass;
    std::vector<char *> args(argv, argv + argc);
    if (argc > 1 && argv[1][0] != '-') {
        onlyClass = QString::fromLocal8Bit(argv[1]);
        args.erase(args.begin() + 1);
    }
    int failures = 0;
    for (const TTestFactory &factory : RegisteredTests()) {
        const std::unique_ptr<QObject> test = factory();
        if (!onlyClass.isEmpty() && onlyClass != QLatin1String(test->metaObject()->className()))
            continue;
        failures += QTest::qExec(test.get(), int(args.size()), args.data());
    }
    return failures == 0 ? 0 : 1;
}
