#pragma once
// Several Qt Test classes in one executable: each test file registers its class, main runs all.
#include <QObject>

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
