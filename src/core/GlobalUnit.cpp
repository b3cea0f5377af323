/*
 * Independent helpers without shared state: splitting file names, reading numbers typed with
 * either decimal separator, composing names, swapping colour bytes, and calculating voltage drop
 * and power. The text helpers fall back to a usable value when input is empty or unknown. The two
 * electrical calculations return an untouched result when current or voltage is below 0.1, which
 * also keeps the voltage from being a zero divisor.
 */
#include "GlobalUnit.h"

#include "StringUtils.h"

#include <QLocale>
#include <algorithm>
#include <cmath>

// The name ends at the first dot, the extension starts at the last one: "/a/x.tar.gz" gives "/a/",
// "x" and ".gz". The three parts therefore rebuild the file name only if it has at most one dot.
void SplitFileName(const QString &aFileName, QString &aPath, QString &aName, QString &aExt)
{
    const int slash = aFileName.lastIndexOf(QLatin1Char('/'));
    // Keeps the trailing slash. Without a slash the index is -1, so the path is empty and the
    // whole text is the file name.
    aPath = aFileName.left(slash + 1);
    const QString fileName = aFileName.mid(slash + 1);
    const int lastDot = fileName.lastIndexOf(QLatin1Char('.'));
    aExt = lastDot < 0 ? QString() : fileName.mid(lastDot);
    const int firstDot = fileName.indexOf(QLatin1Char('.'));
    aName = firstDot < 0 ? fileName : fileName.left(firstDot);
}

// Empty text counts as 0, while unreadable text gives NotANumberMark, so callers can tell the two
// apart.
double StrToFloatTolerant(const QString &aText)
{
    if (TrimText(aText).isEmpty())
        return 0.0;
    return ParseNumberTolerant(aText).value_or(NotANumberMark);
}

namespace {
std::optional<double> readWithLocaleSeparator(QString aText)
{
    const QString decimalPoint = QLocale().decimalPoint();
    aText.replace(QLatin1String("."), decimalPoint);
    // After both replacements point and locale separator have become a point: with a decimal
    // comma, "3.5" and "3,5" both end as "3.5".
    aText.replace(decimalPoint, QLatin1String("."));
    return ParseNumber(aText);
}
} // namespace

// Compares values, not spelling, so "2.50" matches "2.5". The comparison is exact, without
// tolerance; list entries that are not numbers are passed over.
bool FloatInStringList(const QString &aValue, const QStringList &aList)
{
    const std::optional<double> value = readWithLocaleSeparator(aValue);
    if (!value)
        return false;
    return std::any_of(aList.cbegin(), aList.cend(), [&](const QString &aLine) {
        const std::optional<double> line = readWithLocaleSeparator(aLine);
        return line && *line == *value;
    });
}

// With separator "-" and spacing, A and B give "A - B"; with an empty separator and spacing a
// single blank is used, not two.
QString MakeConnectionName(const QString &aFromNode, const QString &aToNode, const TConnectionNaming &aNaming)
{
    QString separator = aNaming.separator;
    if (aNaming.spaced)
        separator = separator.isEmpty() ? QStringLiteral(" ") : QLatin1Char(' ') + separator + QLatin1Char(' ');
    return aFromNode + separator + aToNode;
}

QString WireColorDescription(const QString &aCode, const TWireColorLists &aLists)
{
    for (int i = 0; i < aLists.codes.size(); ++i) {
        if (aLists.codes.at(i).compare(aCode, Qt::CaseInsensitive) == 0) {
            // value() gives an empty text when the descriptions are fewer than the codes, and the
            // code itself is then returned.
            const QString description = TrimText(aLists.descriptions.value(i));
            return description.isEmpty() ? aCode : description;
        }
    }
    return aCode;
}

// Exchanges the lowest and third byte and keeps the middle one: 0x112233 becomes 0x332211. The top
// byte is dropped.
quint32 SwapRedBlue(quint32 aColor)
{
    return ((aColor & 0xFF) << 16) | (aColor & 0xFF00) | ((aColor >> 16) & 0xFF);
}

namespace {
// Expects a cosine from 0 to 1; beyond 1 the root would be of a negative number. 0.8 gives 0.6.
double sinFromCos(double aCosPhi)
{
    if (aCosPhi == 1.0)
        return 0.0;
    if (aCosPhi == 0.0)
        return 1.0;
    return std::sqrt(1.0 - aCosPhi * aCosPhi);
}

// For a drop of 4 at 400 volts and a cosine of 0.8, mode 1 gives 2.0, mode 2 gives 1.6 and mode 3
// about 1.73 percent. Other modes give 0.
double dropPercent(int aPhaseMode, double aDrop, double aCosPhi, double aVoltage)
{
    switch (aPhaseMode) {
    case 1:
        return 2.0 * aDrop * 100.0 / aVoltage;
    case 2:
        return aCosPhi * 2.0 * aDrop * 100.0 / aVoltage;
    case 3:
        return std::sqrt(3.0) * aDrop * 100.0 / aVoltage;
    default:
        return 0.0;
    }
}
} // namespace

TVoltageDropResult CalcVoltageDrop(const TVoltageDropInput &aInput)
{
    TVoltageDropResult result;
    if (aInput.current < 0.1 || aInput.voltage < 0.1)
        return result;

    // The factor is 1 at 20 degrees; a coefficient of 0.004 at 45 degrees gives 1.1.
    const double factor = 1.0 + aInput.temperatureCoefficient * (aInput.ambientTemperature - 20.0);
    result.correctedResistance = factor * aInput.resistance;
    result.correctedReactance = factor * aInput.reactance;

    // Clamping keeps the root in sinFromCos real.
    const double cosStart = std::clamp(aInput.cosPhiStart, 0.0, 1.0);
    const double cosFull = std::clamp(aInput.cosPhiFull, 0.0, 1.0);
    result.sinPhiStart = sinFromCos(cosStart);
    result.sinPhiFull = sinFromCos(cosFull);

    // Ohm/km times metres: the division by 1000 gives ohms.
    result.dropStart = (cosStart * result.correctedResistance + result.correctedReactance * result.sinPhiStart)
                       * aInput.length * aInput.startFactor * aInput.current / 1000.0;
    // Corrected values 1.2 and 0.08 with cosine 0.8 give 0.96 + 0.048 = 1.008; over 100 m at 50 A
    // that is 5.04 volts. Unlike the starting drop, no start factor applies.
    result.dropFull = (cosFull * result.correctedResistance + result.correctedReactance * result.sinPhiFull)
                      * aInput.length * aInput.current / 1000.0;

    result.dropStartPercent = dropPercent(aInput.phaseMode, result.dropStart, cosStart, aInput.voltage);
    result.dropFullPercent = dropPercent(aInput.phaseMode, result.dropFull, cosFull, aInput.voltage);
    return result;
}

// Single phase, 230 V, 10 A and a running cosine of 0.9 give 2070; a start factor of 6 with cosine
// 0.3 gives 4140. The cosines are used as passed, without clamping.
TPowerResult CalcPower(bool aSinglePhase, double aVoltage, double aCosPhiStart, double aCosPhiFull,
                       double aStartFactor, double aCurrent)
{
    TPowerResult result;
    if (aCurrent < 0.1 || aVoltage < 0.1)
        return result;
    const double phases = aSinglePhase ? 1.0 : std::sqrt(3.0);
    result.power = phases * aVoltage * aCurrent * aCosPhiFull;
    result.startPower = phases * aVoltage * aCurrent * aStartFactor * aCosPhiStart;
    return result;
}
