#pragma once
// Comparisons of two version texts A and B, each split at "." into up to four numbers.
// Note the orientation: compare(A, B) is 1 when A is the newer one.
#include <QString>

class TVersionTest
{
public:
    TVersionTest() = delete;

    static int compare(const QString &aA, const QString &aB);      // -1, 0 or 1
    static int compareMajor(const QString &aA, const QString &aB); // first numbers alone
    static bool newerThan(const QString &aA, const QString &aB) { return compare(aA, aB) > 0; }
    static bool olderThan(const QString &aA, const QString &aB) { return compare(aA, aB) < 0; }
    static bool equalTo(const QString &aA, const QString &aB) { return compare(aA, aB) == 0; }
    static bool equalOrNewer(const QString &aA, const QString &aB) { return compare(aA, aB) >= 0; }
    static bool equalOrOlderThan(const QString &aA, const QString &aB) { return compare(aA, aB) <= 0; }
};
