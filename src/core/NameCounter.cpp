/*
 * Counts a name up at its last run of counter characters; the text around that run stays as it is,
 * apart from the upper-casing in hexadecimal mode. The mode is state shared by the whole process
 * and selects one row of the character table, which both the search for the run and the increment
 * read.
 */
#include "NameCounter.h"

namespace {
// Two ranges are needed because the hexadecimal digits are not contiguous; the other modes repeat
// one range.
struct TCounterChars
{
    char firstLow, firstHigh, secondLow, secondHigh, zero, one;
};

// Indexed by TNameCounterMode.
constexpr TCounterChars counterChars[] = {
    {'0', '1', '0', '1', '0', '1'},
    {'0', '7', '0', '7', '0', '1'},
    {'0', '9', '0', '9', '0', '1'},
    {'0', '9', 'A', 'F', '0', '1'},
    {'A', 'Z', 'A', 'Z', 'A', 'A'},
    {'a', 'z', 'a', 'z', 'a', 'a'},
};

TNameCounterMode currentMode = TNameCounterMode::Decimal;

const TCounterChars &chars() { return counterChars[int(currentMode)]; }

bool isCounterChar(QChar aChar)
{
    const char16_t code = aChar.unicode();
    return (code >= chars().firstLow && code <= chars().firstHigh)
        || (code >= chars().secondLow && code <= chars().secondHigh);
}

// Adds one to the counter from its last character, carrying to the left.
void incrementCounter(QString &aCounter)
{
    for (int i = aCounter.size() - 1; i >= 0; --i) {
        const char16_t next = aCounter.at(i).unicode() + 1;
        if (next <= chars().firstHigh) {
            aCounter[i] = QChar(next);
            return;
        }
        if (next < chars().secondLow) {
            aCounter[i] = QChar(chars().secondLow); // hexadecimal: 9 is followed by A
            return;
        }
        if (next <= chars().secondHigh) {
            aCounter[i] = QChar(next);
            return;
        }
        // This place is past its last character: it restarts and the loop carries to the left, so
        // 199 becomes 200.
        aCounter[i] = QChar(chars().zero);
    }
    // Every place has overflowed, so the counter grows: 99 becomes 100, and Z becomes AA.
    aCounter.prepend(QChar(chars().one));
}
} // namespace

void SetNameCounterMode(int aMode)
{
    if (aMode >= 0 && aMode <= 5)
        currentMode = TNameCounterMode(aMode);
}

TNameCounterMode NameCounterMode()
{
    return currentMode;
}

void IncrementNameCounter(QString &aName)
{
    if (currentMode == TNameCounterMode::Hexadecimal)
        aName = aName.toUpper();

    // Characters behind the last counter character are kept as a suffix: TR9x becomes TR10x in
    // decimal mode.
    int runEnd = aName.size();
    while (runEnd > 0 && !isCounterChar(aName.at(runEnd - 1)))
        --runEnd;
    int runStart = runEnd;
    while (runStart > 0 && isCounterChar(aName.at(runStart - 1)))
        --runStart;

    if (runEnd == 0) {
        // No counter character: the counter starts at zero behind the whole name.
        QString counter(QChar(chars().zero));
        // The start value itself is never used: TR becomes TR1 in decimal mode, and 12 becomes 12B
        // with upper letters.
        incrementCounter(counter);
        aName += counter;
        return;
    }
    QString counter = aName.mid(runStart, runEnd - runStart);
    incrementCounter(counter);
    aName = aName.left(runStart) + counter + aName.mid(runEnd);
}
