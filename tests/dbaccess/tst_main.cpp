// Runs every registered test class of the database layer; fails when any of them fails.
// A first argument that names a test class runs that class alone (the rest goes to Qt Test).
#include "TestRegistry.h"

#include <QCoreApplication>
#include <QtTest>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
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
