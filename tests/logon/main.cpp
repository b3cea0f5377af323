// Runs every test class of opening a project; a first argument naming a class runs it alone.
#include "TestRegistry.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char **argv)
{
    // A private home: nothing a test does reaches the settings folder of the person running it.
    QTemporaryDir home;
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + QStringLiteral("/share")).toUtf8());
    QApplication app(argc, argv);
    // An exception escaping a test leaves through exit(), so the PostgreSQL cluster still stops.
    std::set_terminate([] {
        std::fputs("test_logon: an exception escaped a test\n", stderr);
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
