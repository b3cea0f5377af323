#pragma once
// Plain shared routines without widgets: file-name split, tolerant number reading, node
// connection names, wire-colour descriptions, colour byte order and the electrical formulas.
// Settings of the application state are passed in, so this library depends on nothing above it.
#include <QString>
#include <QStringList>

// aPath: the folder with a trailing "/"; aName: the file name cut before its first ".";
// aExt: the last extension with its dot. Rebuilding aName + aExt loses middle extensions:
// where a file name is rebuilt, use QFileInfo::completeBaseName instead.
void SplitFileName(const QString &aFileName, QString &aPath, QString &aName, QString &aExt);

// The mark StrToFloatTolerant gives for a text that is not a number.
inline constexpr double NotANumberMark = -123456.0;
// Reads a number with "," or "." as decimal sign; empty gives 0, not a number NotANumberMark.
// New code uses ParseNumberTolerant, which cannot mistake a real -123456 for a failure.
double StrToFloatTolerant(const QString &aText);
// True when aValue is a number and some line of aList is a number of the same value, each read
// with the decimal sign of the default locale ("." turned into it first).
bool FloatInStringList(const QString &aValue, const QStringList &aList);

// How node connections are named from their nodes (project settings read at logon).
struct TConnectionNaming
{
    QString separator;
    bool spaced = true;
};
QString MakeConnectionName(const QString &aFromNode, const QString &aToNode, const TConnectionNaming &aNaming);

// The wire colours of the project: codes and their descriptions, index for index.
struct TWireColorLists
{
    QStringList codes;
    QStringList descriptions;
};
// The trimmed description of aCode (codes compare without regard to case, as the database
// does); the code itself when it is unknown or has no description.
QString WireColorDescription(const QString &aCode, const TWireColorLists &aLists);

// Exchanges red and blue of a "$BBGGRR" colour value and clears the top byte.
quint32 SwapRedBlue(quint32 aColor);

// Voltage drop of a cable at full load and at start.
struct TVoltageDropInput
{
    int phaseMode = 3;                 // 1, 2 or 3
    double voltage = 0;                // U in V
    double startFactor = 1;            // SF
    double cosPhiStart = 1;
    double cosPhiFull = 1;
    double length = 0;                 // L in m
    double ambientTemperature = 20;    // in degrees Celsius
    double temperatureCoefficient = 0; // alpha
    double reactance = 0;              // X in ohm/km
    double resistance = 0;             // R in ohm/km at 20 degrees
    double current = 0;                // I in A
};

struct TVoltageDropResult
{
    double dropFull = 0;        // V
    double dropFullPercent = 0;
    double dropStart = 0;       // V
    double dropStartPercent = 0;
    double correctedResistance = 0;
    double correctedReactance = 0;
    double sinPhiStart = 0;
    double sinPhiFull = 0;
};

TVoltageDropResult CalcVoltageDrop(const TVoltageDropInput &aInput);

struct TPowerResult
{
    double power = 0;       // W at full load
    double startPower = 0;  // W at start
};
// Callers pass aSinglePhase for phase modes 1 and 2.
TPowerResult CalcPower(bool aSinglePhase, double aVoltage, double aCosPhiStart, double aCosPhiFull,
                       double aStartFactor, double aCurrent);
