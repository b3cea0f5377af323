#pragma once
// Several Qt Test classes in one executable: each test file registers its class with
// `static TTestRegistration<TestX> registration;` and main() creates the application and
// returns RunRegisteredTests(argc, argv).
#include <QObject>
#include <QString>
#include <QtTest>

#include <functional>
#include <memory>
#include <vector>

using TTestFactory = std::function<std::unique_ptr<QObject>()>;

inline std::vector<TTestFactory> &RegisteredTests()
{
    static std::vector<TTestFactory> tests;
    return tests;
}

template <class TestClass>
struct TTestRegistration {
    TTestRegistration() { RegisteredTests().push_back([] { return std::make_unique<TestClass>(); }); }
};

// Runs every registered class in the order they registered; a first argument that is no
// option names the one class to run, and the rest go to Qt Test. 0 when every class passed.
inline int RunRegisteredTests(int argc, char **argv)
{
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
