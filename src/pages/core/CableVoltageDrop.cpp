/*
 * Turns the typed texts of a cable calculation into numbers, passes them to CalcVoltageDrop and
 * CalcPower, and formats what comes back as display texts. CalculateCable drives it all: it parses
 * first, then picks the length and the limits, runs the drop calculation, and only then lets the
 * Fill helpers build the formula lines, because they read the parsed values and the drop from the
 * same result object. The limits are compared on the unrounded percentages, so a displayed text
 * can look equal to its limit while the flag is set.
 */
#include "CableVoltageDrop.h"

#include "StringUtils.h"

#include <cmath>

namespace {
QString F(double aValue, const char *aPattern)
{
    return FormatFloatPattern(aValue, QString::fromLatin1(aPattern));
}

double Number(const QString &aText)
{
    return StrToFloatAnySep(TrimText(aText));
}

double LengthValue(const QString &aText)
{
    const double value = StrToFloatTolerant(aText);
    // The converter's "not a number" mark itself must not become a length.
    return value <= NotANumberMark ? 0 : value;
}

// Takes the part before the first "%", so "3%" and "3" both give 3. Anything below 0.1 falls back
// to the project default: "0" and "0.05" yield aDefault, while 0.1 itself is kept.
double MaxDrop(const QString &aText, int aDefault)
{
    const double value = StrToFloatTolerant(TrimText(aText).section(QLatin1Char('%'), 0, 0));
    return value < 0.1 ? aDefault : value;
}

// Builds only the text; the caller passes the finished product as aCorrected. With base 1,
// coefficient 0.004 and ambient 45 the line reads 1 * (1 + 0.004 * (45 - 20)) = 1.1.
QString CorrectedLine(double aBase, double aTempCo, double aAmbient, double aCorrected)
{
    return QStringLiteral("= ") + F(aBase, "0.##") + QStringLiteral(" * (1 + ") + F(aTempCo, "0.####")
           + QStringLiteral(" * (") + F(aAmbient, "0.##") + QStringLiteral(" - 20)) = ") + F(aCorrected, "0.##")
           + QStringLiteral(" \u03a9/km");
}

// Uses the full-load drop even when Start is selected, unlike FillFormula, which switches between
// the two. Any Phases value other than 1 or 2 takes the sqrt(3) branch.
void FillPercentTexts(const TCableCalcInput &aInput, TCableCalcResult &aResult)
{
    const QString drop = F(aResult.Drop.dropFull, "0.###");
    if (aInput.Phases == 1) {
        aResult.PercentCaption = QStringLiteral("2 * VD * 100%");
        aResult.PercentFormula = QStringLiteral("2 * ") + drop + QStringLiteral(" * 100%");
    } else if (aInput.Phases == 2) {
        aResult.PercentCaption = QStringLiteral("2 * cos(phi) * VD * 100%");
        aResult.PercentFormula = QStringLiteral("2 * ") + F(aResult.CosPhi, "0.###") + QStringLiteral(" * ") + drop
                                 + QStringLiteral(" * 100%");
    } else {
        aResult.PercentCaption = QStringLiteral("sqrt(3) * VD * 100%");
        aResult.PercentFormula = F(std::sqrt(3.0), "0.##") + QStringLiteral(" * ") + drop + QStringLiteral(" * 100%");
    }
    aResult.PercentVoltage = F(aResult.Voltage, "0.###");
}

void FillFormula(const TCableCalcInput &aInput, TCableCalcResult &aResult)
{
    const TVoltageDropResult &drop = aResult.Drop;
    // These are the corrected values from the drop result, not R20 and X20. They are rounded to
    // two places for display, so reworking the shown formula by hand can differ slightly from
    // DropText.
    const QString r = F(drop.correctedResistance, "0.##"), x = F(drop.correctedReactance, "0.##");
    const QString i = F(aResult.Current, "0.##"), l = F(aResult.Length, "0.##");
    if (aInput.Start) {
        aResult.FormulaCaption = QStringLiteral("I * SF * L * (R * cos(\u03c6) + X * sin(\u03c6))");
        aResult.Formula = i + QStringLiteral(" * ") + F(aResult.StartFactor, "0.##") + QStringLiteral(" * ") + l
                          + QStringLiteral(" * (") + r + QStringLiteral(" * ") + F(aResult.CosPhiStart, "0.##")
                          + QStringLiteral(" + ") + x + QStringLiteral(" * ") + F(drop.sinPhiStart, "0.##")
                          + QLatin1Char(')');
        aResult.DropText = F(drop.dropStart, "0.###") + QStringLiteral(" V");
        aResult.PercentText = F(drop.dropStartPercent, "0.##") + QStringLiteral(" %");
    } else {
        aResult.FormulaCaption = QStringLiteral("I * L * (R * cos(\u03c6) + X * sin(\u03c6))");
        aResult.Formula = i + QStringLiteral(" * ") + l + QStringLiteral(" * (") + r + QStringLiteral(" * ")
                          + F(aResult.CosPhi, "0.##") + QStringLiteral(" + ") + x + QStringLiteral(" * ")
                          + F(drop.sinPhiFull, "0.##") + QLatin1Char(')');
        aResult.DropText = F(drop.dropFull, "0.###") + QStringLiteral(" V");
        aResult.PercentText = F(drop.dropFullPercent, "0.##") + QStringLiteral(" %");
    }
}
} // namespace

// The candidates run from weakest to strongest and each positive one overwrites the last.
// Estimated 100, routed 120, pulled 0 and installed 110 give 110; without the installed length the
// result is 120. The estimate is the fallback when no candidate is above 0.
double CalculationLength(const QString &aEstimated, const QString &aPulled, const QString &aInstalled,
                         double aRoutedTara)
{
    double length = LengthValue(aEstimated);
    for (const double candidate : {aRoutedTara, LengthValue(aPulled), LengthValue(aInstalled)})
        if (candidate > 0)
            length = candidate;
    return length;
}

TCableCalcResult CalculateCable(const TCableCalcInput &aInput)
{
    TCableCalcResult result;
    result.CosPhi = Number(aInput.CosPhi);
    result.CosPhiStart = Number(aInput.CosPhiStart);
    result.Voltage = Number(aInput.Voltage);
    result.Current = Number(aInput.Current);
    result.StartFactor = Number(aInput.StartFactor);
    result.StartCurrent = F(result.StartFactor * result.Current, "0.##");
    result.Length = CalculationLength(aInput.Estimated, aInput.Pulled, aInput.Installed, aInput.RoutedTara);
    result.MaxVd = MaxDrop(aInput.MaxVd, aInput.DefaultMaxVd);
    result.MaxStartVd = MaxDrop(aInput.MaxStartVd, aInput.DefaultMaxStartVd);

    TVoltageDropInput drop;
    drop.phaseMode = aInput.Phases;
    drop.voltage = result.Voltage;
    drop.startFactor = result.StartFactor;
    drop.cosPhiStart = result.CosPhiStart;
    drop.cosPhiFull = result.CosPhi;
    drop.length = result.Length;
    drop.ambientTemperature = aInput.Ambient;
    drop.temperatureCoefficient = aInput.TempCo;
    drop.reactance = aInput.X20;
    drop.resistance = aInput.R20;
    drop.current = result.Current;
    result.Drop = CalcVoltageDrop(drop);
    // At an ambient of 20 the factor is 1 and both lines show the base value unchanged.
    const double factor = 1.0 + aInput.TempCo * (aInput.Ambient - 20.0);
    result.RLine = CorrectedLine(aInput.R20, aInput.TempCo, aInput.Ambient, aInput.R20 * factor);
    result.XLine = CorrectedLine(aInput.X20, aInput.TempCo, aInput.Ambient, aInput.X20 * factor);
    result.StartDrop = F(result.Drop.dropStart, "0.###");
    result.StartPercent = F(result.Drop.dropStartPercent, "0.###");
    result.NormalDrop = F(result.Drop.dropFull, "0.###");
    result.NormalPercent = F(result.Drop.dropFullPercent, "0.###");
    FillFormula(aInput, result);
    FillPercentTexts(aInput, result);
    // Both flags are set whichever mode is selected, and a drop exactly at its limit does not
    // count as exceeded.
    result.NormalExceeded = result.Drop.dropFullPercent > result.MaxVd;
    result.StartExceeded = result.Drop.dropStartPercent > result.MaxStartVd;
    // Without a positive current CalcPower is not called and PowerText is formatted from the
    // default TPowerResult.
    if (result.Current > 0)
        result.Power = CalcPower(aInput.Phases < 3, result.Voltage, result.CosPhiStart, result.CosPhi,
                                 result.StartFactor, result.Current);
    result.PowerText = F(aInput.Start ? result.Power.startPower : result.Power.power, "0.###");
    const double endDrop = aInput.Start ? result.Drop.dropStart : result.Drop.dropFull;
    result.EndVoltage = F(result.Voltage - endDrop, "0.###");
    return result;
}
