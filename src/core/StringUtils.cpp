#include "StringUtils.h"

#include <algorithm>
#include <QLocale>
#include <charconv>
#include <cmath>
#include <string>

namespace {
bool isTrimmed(QChar aChar) { return aChar.unicode() <= 0x20; }
bool isDigit(QChar aChar) { return aChar >= QLatin1Char('0') && aChar <= QLatin1Char('9'); }

int lengthWithoutTrailingBlanks(const QString &aText)
{
    int length = aText.size();
    while (length > 0 && aText.at(length - 1) == QLatin1Char(' '))
        --length;
    return length;
}

// Natural order: is A greater than B?
bool naturalGreater(const QString &aA, const QString &aB)
{
    const int lengthA = lengthWithoutTrailingBlanks(aA);
    const int lengthB = lengthWithoutTrailingBlanks(aB);
    if (lengthA == 0)
        return false;
    if (lengthB == 0)
        return true;

    int pos = 0;
    for (;;) {
        int endA = pos;
        while (endA < lengthA && !isDigit(aA.at(endA)))
            ++endA;
        int endB = pos;
        while (endB < lengthB && !isDigit(aB.at(endB)))
            ++endB;
        const int textRunA = endA - pos;
        const int textRunB = endB - pos;
        if (textRunA == 0 && textRunB > 0)
            return false; // a digit sorts before any other character
        if (textRunB == 0 && textRunA > 0)
            return true;
        for (int i = 0; i < qMin(textRunA, textRunB); ++i) {
            if (aA.at(pos + i) != aB.at(pos + i))
                return aA.at(pos + i) > aB.at(pos + i);
        }
        if (textRunA != textRunB)
            return textRunA > textRunB;
        pos += textRunA;

        endA = pos;
        while (endA < lengthA && isDigit(aA.at(endA)))
            ++endA;
        endB = pos;
        while (endB < lengthB && isDigit(aB.at(endB)))
            ++endB;
        const int digitRunA = endA - pos;
        const int digitRunB = endB - pos;
        if (digitRunA != digitRunB)
            return digitRunA > digitRunB;
        for (int i = 0; i < digitRunA; ++i) {
            if (aA.at(pos + i) != aB.at(pos + i))
                return aA.at(pos + i) > aB.at(pos + i);
        }
        pos += digitRunA;

        if (pos >= lengthA)
            return false;
        if (pos >= lengthB)
            return true;
    }
}

// Rounds the plain decimal digits "123.4567" to aDecimals places, halves away from zero.
QString roundDecimalText(const QString &aDigits, int aDecimals)
{
    const int point = aDigits.indexOf(QLatin1Char('.'));
    QString integerPart = point < 0 ? aDigits : aDigits.left(point);
    QString fraction = point < 0 ? QString() : aDigits.mid(point + 1);
    if (fraction.size() <= aDecimals)
        return integerPart + QLatin1Char('.') + fraction;

    const bool roundUp = fraction.at(aDecimals) >= QLatin1Char('5');
    QString kept = integerPart + fraction.left(aDecimals);
    if (roundUp) {
        int i = kept.size() - 1;
        while (i >= 0 && kept.at(i) == QLatin1Char('9')) {
            kept[i] = QLatin1Char('0');
            --i;
        }
        if (i < 0)
            kept.prepend(QLatin1Char('1'));
        else
            kept[i] = QChar(kept.at(i).unicode() + 1);
    }
    const int integerLength = kept.size() - aDecimals;
    return kept.left(integerLength) + QLatin1Char('.') + kept.mid(integerLength);
}

QString groupThousands(const QString &aDigits)
{
    QString grouped;
    for (int i = 0; i < aDigits.size(); ++i) {
        if (i > 0 && (aDigits.size() - i) % 3 == 0)
            grouped += QLatin1Char(',');
        grouped += aDigits.at(i);
    }
    return grouped;
}
} // namespace

QString TrimText(const QString &aText)
{
    int first = 0;
    int last = aText.size() - 1;
    while (first <= last && isTrimmed(aText.at(first)))
        ++first;
    while (last >= first && isTrimmed(aText.at(last)))
        --last;
    return aText.mid(first, last - first + 1);
}

int CompareNatural(const QString &aA, const QString &aB)
{
    if (naturalGreater(aA, aB))
        return 1;
    return aA == aB ? 0 : -1;
}

void ReplaceChar(QString &aText, QChar aOld, QChar aNew)
{
    aText.replace(aOld, aNew);
}

void RemoveChar(QString &aText, QChar aChar)
{
    aText.remove(aChar);
}

QString LineBreaksToBlanks(const QString &aText)
{
    QString result = aText;
    result.remove(QLatin1Char('\r'));
    result.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return result;
}

void ReplaceFirstText(QString &aText, const QString &aOld, const QString &aNew)
{
    if (aOld.isEmpty())
        return;
    const int at = aText.indexOf(aOld);
    if (at >= 0)
        aText.replace(at, aOld.size(), aNew);
}

void ReplaceAllText(QString &aText, const QString &aOld, const QString &aNew)
{
    if (aOld.isEmpty())
        return;
    if (aNew.contains(aOld)) {
        aText.replace(aOld, aNew);
        return;
    }
    while (aText.contains(aOld))
        ReplaceFirstText(aText, aOld, aNew);
}

std::optional<double> ParseNumber(const QString &aText)
{
    int pos = 0;
    const int length = aText.size();
    while (pos < length && aText.at(pos) == QLatin1Char(' '))
        ++pos;
    std::string number;
    if (pos < length && (aText.at(pos) == QLatin1Char('+') || aText.at(pos) == QLatin1Char('-'))) {
        if (aText.at(pos) == QLatin1Char('-'))
            number += '-';
        ++pos;
    }
    int mantissaDigits = 0;
    auto takeDigits = [&]() {
        int taken = 0;
        while (pos < length && isDigit(aText.at(pos))) {
            number += char(aText.at(pos).unicode());
            ++pos;
            ++taken;
        }
        return taken;
    };
    mantissaDigits += takeDigits();
    if (pos < length && aText.at(pos) == QLatin1Char('.')) {
        number += '.';
        ++pos;
        mantissaDigits += takeDigits();
    }
    if (mantissaDigits == 0)
        return std::nullopt;
    if (pos < length && (aText.at(pos) == QLatin1Char('e') || aText.at(pos) == QLatin1Char('E'))) {
        number += 'e';
        ++pos;
        if (pos < length && (aText.at(pos) == QLatin1Char('+') || aText.at(pos) == QLatin1Char('-'))) {
            number += char(aText.at(pos).unicode());
            ++pos;
        }
        if (takeDigits() == 0)
            return std::nullopt;
    }
    if (pos != length)
        return std::nullopt;

    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (error != std::errc() || end != number.data() + number.size())
        return std::nullopt; // out of range
    return value;
}

std::optional<double> ParseNumberTolerant(const QString &aText)
{
    QString text = TrimText(aText);
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return ParseNumber(text);
}

bool TryTextToFloat(double &aValue, const QString &aText)
{
    const std::optional<double> parsed = ParseNumber(aText);
    aValue = parsed.value_or(0.0);
    return parsed.has_value();
}

double StrToFloatAnySep(const QString &aText)
{
    if (const std::optional<double> parsed = ParseNumber(aText))
        return *parsed;
    if (!aText.contains(QLatin1Char(',')))
        return 0.0;
    QString withPoints = aText;
    withPoints.replace(QLatin1Char(','), QLatin1Char('.'));
    return ParseNumber(withPoints).value_or(0.0);
}

QString FormatFloatPattern(double aValue, const QString &aPattern)
{
    if (std::isnan(aValue))
        return QStringLiteral("NAN");
    if (std::isinf(aValue))
        return aValue < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");

    const int point = aPattern.indexOf(QLatin1Char('.'));
    const QString integerPattern = point < 0 ? aPattern : aPattern.left(point);
    const QString fractionPattern = point < 0 ? QString() : aPattern.mid(point + 1);
    const int minIntegerDigits = integerPattern.count(QLatin1Char('0'));
    const bool thousands = integerPattern.contains(QLatin1Char(','));
    const int minDecimals = fractionPattern.count(QLatin1Char('0'));
    const int maxDecimals = minDecimals + fractionPattern.count(QLatin1Char('#'));

    const QString digits = QString::number(std::fabs(aValue), 'f', QLocale::FloatingPointShortest);
    const QString rounded = roundDecimalText(digits, maxDecimals);
    const int roundedPoint = rounded.indexOf(QLatin1Char('.'));
    QString integerDigits = rounded.left(roundedPoint);
    QString fraction = rounded.mid(roundedPoint + 1).leftJustified(maxDecimals, QLatin1Char('0'));
    while (fraction.size() > minDecimals && fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);

    while (integerDigits.size() > 1 && integerDigits.startsWith(QLatin1Char('0')))
        integerDigits.remove(0, 1);
    if (integerDigits == QLatin1String("0") && minIntegerDigits == 0)
        integerDigits.clear();
    integerDigits = integerDigits.rightJustified(minIntegerDigits, QLatin1Char('0'));
    if (thousands)
        integerDigits = groupThousands(integerDigits);

    const bool isZero = std::none_of(rounded.cbegin(), rounded.cend(), [](QChar aChar) {
        return aChar >= QLatin1Char('1') && aChar <= QLatin1Char('9');
    });
    QString text = integerDigits;
    if (!fraction.isEmpty())
        text += QLatin1Char('.') + fraction;
    if (aValue < 0 && !isZero)
        text.prepend(QLatin1Char('-'));
    return text;
}

QString FormatFloat3(double aValue)
{
    return FormatFloatPattern(aValue, QStringLiteral("0.###"));
}

QString QuoteField(const QString &aField, QChar aSeparator)
{
    if (!aField.contains(aSeparator) && !aField.contains(QLatin1Char('"')))
        return aField;
    QString quoted = aField;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void ExtractQuotedField(QString &aRow, QChar aSeparator, QString &aField)
{
    int quotes = 0;
    int end = 0;
    while (end < aRow.size()) {
        const QChar current = aRow.at(end);
        if (current == QLatin1Char('"'))
            ++quotes;
        else if (current == aSeparator && quotes % 2 == 0)
            break;
        ++end;
    }
    QString field = TrimText(aRow.left(end));
    aRow = TrimText(aRow.mid(end + 1));

    if (field.contains(QLatin1Char('"'))) {
        field = field.mid(1, field.size() - 2);
        field.replace(QLatin1String("\"\""), QLatin1String("\""));
    }
    aField = field;
}

void ExtractQuotedField(QString &aRow, QString &aField)
{
    ExtractQuotedField(aRow, QLatin1Char('#'), aField);
}

QString JoinDisplayRow(const QStringList &aFields, QChar aSeparator)
{
    QStringList quoted;
    quoted.reserve(aFields.size());
    for (const QString &field : aFields)
        quoted << QuoteField(field, aSeparator);
    return quoted.join(aSeparator);
}

QStringList SplitDisplayRow(const QString &aRow, int aCount, QChar aSeparator)
{
    QStringList fields;
    QString rest = aRow;
    while (aCount < 0 ? !rest.isEmpty() : fields.size() < aCount) {
        QString field;
        ExtractQuotedField(rest, aSeparator, field);
        fields << field;
    }
    return fields;
}

QString TextBeforeTab(const QString &aText)
{
    const int tab = aText.indexOf(QLatin1Char('\t'));
    return TrimText(tab < 0 ? aText : aText.left(tab));
}
