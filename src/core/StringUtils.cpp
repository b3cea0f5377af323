/*
 * Implements text comparison, number reading, number formatting and display-row fields without
 * using the system locale. Number reading rests on one strict parser; the tolerant variants only
 * prepare the text and call it again. Formatting goes from the pattern to the shortest decimal
 * digits, rounds these as text and then adds sign, padding and grouping. Writing and cutting
 * display rows are counterparts that depend on the same quoting rule, so a change to one side
 * needs the same change on the other.
 */
#include "StringUtils.h"

#include <algorithm>
#include <QLocale>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>

namespace {
bool isTrimmed(QChar aChar) { return aChar.unicode() <= 0x20; }
// ASCII digits only, unlike QChar::isDigit: the number parser narrows these characters to char.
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

    // Before pos both texts are identical, so one position serves both. Each round compares a run
    // of other characters, then a run of digits.
    int pos = 0;
    for (;;) {
        int endA = pos;
        while (endA < lengthA && !isDigit(aA.at(endA)))
            ++endA;
        int endB = pos;
        while (endB < lengthB && !isDigit(aB.at(endB)))
            ++endB;
        // Both texts still have characters at pos here, so an empty text run means that a digit
        // stands there.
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
        // The shorter run is the beginning of the longer one, and the longer one sorts later.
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
        // The longer digit run counts as the greater number, which puts TR10 after TR9 without
        // converting and without overflow. Leading zeros count as digits, so 007 sorts after 10.
        if (digitRunA != digitRunB)
            return digitRunA > digitRunB;
        for (int i = 0; i < digitRunA; ++i) {
            if (aA.at(pos + i) != aB.at(pos + i))
                return aA.at(pos + i) > aB.at(pos + i);
        }
        pos += digitRunA;

        // A is used up first or together with B, so it is not greater. Otherwise both go on, and
        // the next round advances by at least one character.
        if (pos >= lengthA)
            return false;
        if (pos >= lengthB)
            return true;
    }
}

// What a pattern such as ",0.00" or "0.###" asks for: the least integer digits, grouping by
// thousands, and the least and most decimals.
struct TFloatPattern {
    int MinIntegerDigits = 0;
    bool Thousands = false;
    int MinDecimals = 0;
    int MaxDecimals = 0;
};

// Characters without a meaning at their place are skipped, such as "#" before the point or a
// second point. "#,###0.000" gives one integer digit, grouping and three fixed decimals.
TFloatPattern parseFloatPattern(QStringView aPattern)
{
    TFloatPattern pattern;
    bool inFraction = false;
    for (const QChar character : aPattern) {
        if (character == QLatin1Char('.') && !inFraction)
            inFraction = true;
        else if (character == QLatin1Char('0'))
            ++(inFraction ? pattern.MinDecimals : pattern.MinIntegerDigits);
        else if (character == QLatin1Char('#') && inFraction)
            ++pattern.MaxDecimals;
        else if (character == QLatin1Char(',') && !inFraction)
            pattern.Thousands = true;
    }
    // Until here MaxDecimals counted only the "#" places; adding the fixed ones keeps it from
    // falling below MinDecimals.
    pattern.MaxDecimals += pattern.MinDecimals;
    return pattern;
}

// The shortest digits that read back as aValue (not negative), written out in plain decimals
// "123.4567": zeros stand for the places beyond them, as in 1e20.
std::string shortestPlainDigits(double aValue)
{
    // Large enough: the shortest form has at most 17 significant digits, a point and a three-digit
    // exponent with its sign.
    char scientific[32];
    const std::to_chars_result written =
        std::to_chars(std::begin(scientific), std::end(scientific), aValue, std::chars_format::scientific);
    const std::string_view text(scientific, std::size_t(written.ptr - scientific));
    const std::size_t exponentAt = text.find('e');
    int exponent = 0;
    // std::from_chars takes a minus but no plus sign, so a "+" after the "e" is stepped over.
    std::from_chars(text.data() + exponentAt + (text[exponentAt + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    std::string significant(text.substr(0, 1));
    // With a single digit, as in "5e+00", the "e" follows directly and there is no point to skip.
    if (exponentAt > 1)
        significant.append(text.substr(2, exponentAt - 2));
    // 0.00123 is 1.23e-03: two zeros after the point, then 123.
    if (exponent < 0)
        return "0." + std::string(std::size_t(-exponent - 1), '0') + significant;
    const std::size_t integerLength = std::size_t(exponent) + 1;
    // The digits end before the units place: 1e20 is "1" followed by 20 zeros.
    if (significant.size() <= integerLength)
        return significant + std::string(integerLength - significant.size(), '0');
    return significant.substr(0, integerLength) + '.' + significant.substr(integerLength);
}

// The shortest plain digits of aValue (not negative) rounded to aDecimals places with halves
// away from zero: the integer digits and exactly aDecimals decimals. Rounding the shortest
// text, not the binary value, makes 2.675 read 2.68.
std::string roundedDigits(double aValue, int aDecimals, std::size_t &aIntegerLength)
{
    const std::string text = shortestPlainDigits(aValue);
    const std::size_t point = std::min(text.find('.'), text.size());
    const std::string_view fraction = point < text.size() ? std::string_view(text).substr(point + 1) : std::string_view();
    std::string digits = text.substr(0, point);
    // The result carries no point; aIntegerLength tells the caller where it belongs.
    aIntegerLength = digits.size();
    digits.append(fraction.substr(0, std::size_t(aDecimals)));
    digits.append(std::size_t(aDecimals) - std::min(fraction.size(), std::size_t(aDecimals)), '0');
    // The first dropped digit alone decides. For 2.675 with two decimals digits is "267", the
    // dropped digit is 5, and the result is "268" with an integer length of 1.
    if (fraction.size() <= std::size_t(aDecimals) || fraction[std::size_t(aDecimals)] < '5')
        return digits;
    // Carries through trailing nines: 9.995 with two decimals goes from "999" to "000", then to
    // "1000" with an integer length of 2, which reads 10.00.
    auto digit = digits.rbegin();
    while (digit != digits.rend() && *digit == '9')
        *digit++ = '0';
    if (digit != digits.rend()) {
        ++*digit;
    } else {
        digits.insert(digits.begin(), '1');
        ++aIntegerLength;
    }
    return digits;
}

void appendGrouped(std::string &aText, std::string_view aDigits, bool aThousands)
{
    for (std::size_t i = 0; i < aDigits.size(); ++i) {
        // A comma goes where the number of digits left is a multiple of three: 1234567 gets one
        // before the 2 and one before the 5.
        if (aThousands && i > 0 && (aDigits.size() - i) % 3 == 0)
            aText += ',';
        aText += aDigits[i];
    }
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
    // If everything was trimmed, first is last + 1 and the length is 0, which gives an empty text.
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
    // Removing the carriage returns first makes a CR LF pair one blank.
    result.remove(QLatin1Char('\r'));
    result.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return result;
}

void ReplaceFirstText(QString &aText, const QString &aOld, const QString &aNew)
{
    // An empty text is found at position 0, so aNew would be inserted at the front.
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
    // Also catches matches that a replacement creates: four blanks with two blanks replaced by one
    // end as a single blank, where one pass would leave two.
    while (aText.contains(aOld))
        ReplaceFirstText(aText, aOld, aNew);
}

// Checks the grammar by hand while copying the accepted characters to number, then lets
// std::from_chars convert that copy.
std::optional<double> ParseNumber(const QString &aText)
{
    int pos = 0;
    const int length = aText.size();
    while (pos < length && aText.at(pos) == QLatin1Char(' '))
        ++pos;
    std::string number;
    // Only the minus is copied, because std::from_chars rejects a leading plus.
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
    // Digits on either side of the point are enough: "5." and ".5" pass, a lone "." or a lone sign
    // does not.
    if (mantissaDigits == 0)
        return std::nullopt;
    if (pos < length && (aText.at(pos) == QLatin1Char('e') || aText.at(pos) == QLatin1Char('E'))) {
        number += 'e';
        ++pos;
        if (pos < length && (aText.at(pos) == QLatin1Char('+') || aText.at(pos) == QLatin1Char('-'))) {
            number += char(aText.at(pos).unicode());
            ++pos;
        }
        // An exponent mark needs digits, so "1e" and "1e+" fail instead of reading as 1.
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
    // A comma is never a thousands separator here: "1,234" reads as 1.234, and "1,234.5" has two
    // points and gives no value.
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    return ParseNumber(text);
}

bool TryTextToFloat(double &aValue, const QString &aText)
{
    const std::optional<double> parsed = ParseNumber(aText);
    // aValue is overwritten on failure too, with 0, so a default set by the caller does not
    // survive.
    aValue = parsed.value_or(0.0);
    return parsed.has_value();
}

double StrToFloatAnySep(const QString &aText)
{
    if (const std::optional<double> parsed = ParseNumber(aText))
        return *parsed;
    // Without a comma the second attempt would read the same text and fail again.
    if (!aText.contains(QLatin1Char(',')))
        return 0.0;
    QString withPoints = aText;
    withPoints.replace(QLatin1Char(','), QLatin1Char('.'));
    return ParseNumber(withPoints).value_or(0.0);
}

QString FormatFloatPattern(double aValue, const QString &aPattern)
{
    // NaN and infinity must leave here: they have no exponent form, which shortestPlainDigits
    // relies on.
    if (std::isnan(aValue))
        return QStringLiteral("NAN");
    if (std::isinf(aValue))
        return aValue < 0 ? QStringLiteral("-INF") : QStringLiteral("INF");

    // Example with ",0.00" and -1234.5: the digits are "123450" with an integer length of 4, and
    // the result is "-1,234.50".
    const TFloatPattern pattern = parseFloatPattern(aPattern);
    std::size_t integerLength = 0;
    const std::string digits = roundedDigits(std::fabs(aValue), pattern.MaxDecimals, integerLength);
    const std::string_view all(digits);
    std::string_view integerDigits = all.substr(0, integerLength);
    std::string_view fraction = all.substr(integerLength);
    // Optional decimals go when they are trailing zeros: 1.5 with "0.###" is rounded to "1500" and
    // shows as 1.5.
    while (fraction.size() > std::size_t(pattern.MinDecimals) && fraction.back() == '0')
        fraction.remove_suffix(1);
    while (integerDigits.size() > 1 && integerDigits.front() == '0')
        integerDigits.remove_prefix(1);
    // A pattern without "0" before the point shows no integer zero: 0.5 with "#.##" becomes ".5".
    if (integerDigits == "0" && pattern.MinIntegerDigits == 0)
        integerDigits = {};

    // Tested on the rounded digits, so -0.0004 with "0.###" gives "0" and not "-0".
    const bool isZero = all.find_first_not_of('0') == std::string_view::npos;
    std::string text;
    if (aValue < 0 && !isZero)
        text += '-';
    // Padding is added before grouping, so the added zeros are grouped too: 5 with ",0000" gives
    // "0,005".
    const std::string padding(std::size_t(std::max(pattern.MinIntegerDigits - int(integerDigits.size()), 0)), '0');
    appendGrouped(text, padding + std::string(integerDigits), pattern.Thousands);
    if (!fraction.empty())
        text.append(1, '.').append(fraction);
    return QString::fromLatin1(text.data(), qsizetype(text.size()));
}

QString FormatFloat3(double aValue)
{
    return FormatFloatPattern(aValue, QStringLiteral("0.###"));
}

QString QuoteField(const QString &aField, QChar aSeparator)
{
    // A double quote alone also forces quoting, because ExtractQuotedField takes any quote as the
    // sign of a quoted field.
    if (!aField.contains(aSeparator) && !aField.contains(QLatin1Char('"')))
        return aField;
    QString quoted = aField;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

void ExtractQuotedField(QString &aRow, QChar aSeparator, QString &aField)
{
    // A separator ends the field only after an even number of quotes, that is, outside a quoted
    // part. Doubled inner quotes add two and leave this unchanged.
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
    // Trimming comes before unquoting, so blanks inside the quotes survive and those around the
    // field are lost.
    QString field = TrimText(aRow.left(end));
    aRow = TrimText(aRow.mid(end + 1));

    if (field.contains(QLatin1Char('"'))) {
        // Drops the first and last characters as the enclosing quotes, which presumes a field in
        // the form QuoteField writes. The doubled quotes inside are halved afterwards.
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
    // With a count, exactly that many fields come back: "A#B" with 3 gives A, B and an empty text,
    // and the rest of a longer row is ignored. With a negative count the loop ends when nothing is
    // left, so "A#" gives only A.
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
    // Without a TAB the whole text is the code.
    return TrimText(tab < 0 ? aText : aText.left(tab));
}
