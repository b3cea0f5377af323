#include "VersionTest.h"

#include "Version.h"

#include <QStringList>
#include <array>

namespace {

std::array<int, 4> FourNumbers(const QString &aVersion)
{
    std::array<int, 4> numbers = {0, 0, 0, 0};
    const QStringList parts = aVersion.split(u'.');
    for (qsizetype i = 0; i < parts.size() && i < 4; ++i)
        numbers[size_t(i)] = VersionPartNumber(parts[i]);
    return numbers;
}

int CompareNumbers(int aA, int aB) { return aA == aB ? 0 : (aA > aB ? 1 : -1); }

} // namespace

int TVersionTest::compare(const QString &aA, const QString &aB)
{
    const std::array<int, 4> a = FourNumbers(aA), b = FourNumbers(aB);
    for (size_t i = 0; i < 4; ++i)
        if (a[i] != b[i])
            return CompareNumbers(a[i], b[i]);
    return 0;
}

int TVersionTest::compareMajor(const QString &aA, const QString &aB)
{
    return CompareNumbers(FourNumbers(aA)[0], FourNumbers(aB)[0]);
}
