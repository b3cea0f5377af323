#pragma once
// The name counter: turns a name into the next name of its series (TR9 into TR10), used to
// find a free name when copying. The mode is chosen once at start (decimal by default).
#include <QString>

enum class TNameCounterMode { Binary = 0, Octal = 1, Decimal = 2, Hexadecimal = 3, UpperLetters = 4, LowerLetters = 5 };

// Modes outside 0..5 are ignored.
void SetNameCounterMode(int aMode);
TNameCounterMode NameCounterMode();
void IncrementNameCounter(QString &aName);
