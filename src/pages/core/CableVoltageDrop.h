#pragma once
// What the cable page feeds the shared voltage-drop and power routines and the texts it shows:
// the typed values (either decimal sign), the length the cable is reckoned with (installed over
// pulled over routed + tara over estimated), the maximum drops with the project's defaults, and
// the worked formula lines.
#include "GlobalUnit.h"

#include <QString>

struct TCableCalcInput
{
    QString CosPhi, CosPhiStart, Voltage, Current, StartFactor, MaxVd, MaxStartVd;
    QString Estimated, Pulled, Installed;
    double RoutedTara = 0;
    int Phases = 1;
    double R20 = 0, X20 = 0, TempCo = 0;
    double Ambient = 20;
    int DefaultMaxVd = 2, DefaultMaxStartVd = 20;
    bool Start = false;   // the "Start" radio button is selected
};

struct TCableCalcResult
{
    TVoltageDropResult Drop;
    TPowerResult Power;
    double Length = 0, Voltage = 0, Current = 0, StartFactor = 0, CosPhi = 0, CosPhiStart = 0;
    double MaxVd = 0, MaxStartVd = 0;
    bool NormalExceeded = false, StartExceeded = false;
    QString StartCurrent;                      // SF x I, "0.##"
    QString RLine, XLine;                      // "= R20 * (1 + a * (t - 20)) = R Ohm/km"
    QString FormulaCaption, Formula, DropText, PercentText;
    QString PercentCaption, PercentFormula, PercentVoltage;
    QString PowerText, EndVoltage;
    QString StartDrop, StartPercent, NormalDrop, NormalPercent;
};

TCableCalcResult CalculateCable(const TCableCalcInput &aInput);
// The length the calculation uses, from the page's texts (a "not a number" mark counts 0).
double CalculationLength(const QString &aEstimated, const QString &aPulled, const QString &aInstalled,
                         double aRoutedTara);
