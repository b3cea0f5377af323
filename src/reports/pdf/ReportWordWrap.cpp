#include "ReportWordWrap.h"

#include "PdfCanvas.h"

#include <algorithm>

namespace {
const QString kDash = QStringLiteral("\u2013");
// Widths summed word by word may differ from the measured line by kerning; only a line this close
// to the limit is measured whole.
constexpr double kSumTolerance = 0.3;

// The longest start of aWord that fits aWidth, at least one character; the search starts where
// the word's mean character width puts the cut.
int FittingLength(const TPdfCanvas &aCanvas, const QString &aWord, double aWordWidth, double aWidth)
{
    const int size = int(aWord.size());
    int length = std::clamp(int(size * aWidth / std::max(aWordWidth, 1e-9)), 1, std::max(1, size - 1));
    while (length > 1 && aCanvas.textWidth(aWord.left(length)) > aWidth)
        --length;
    while (length + 1 < size && aCanvas.textWidth(aWord.left(length + 1)) <= aWidth)
        ++length;
    return length;
}

// Whether aWord still fits after aLine, from the summed widths and, near the limit, the whole line.
bool Fits(const TPdfCanvas &aCanvas, const QString &aLine, double aSum, const QString &aWord, double aWidth)
{
    if (aSum <= aWidth - kSumTolerance)
        return true;
    if (aSum > aWidth + kSumTolerance)
        return false;
    return aCanvas.textWidth(aLine.isEmpty() ? aWord : aLine + QLatin1Char(' ') + aWord) <= aWidth;
}
} // namespace

QStringList WrapWords(const QString &aText)
{
    const QStringList parts = aText.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QStringList words;
    for (const QString &part : parts) {
        if (part == kDash && !words.isEmpty())
            words.last() += QLatin1Char(' ') + part;
        else
            words << part;
    }
    return words;
}

TWrapResult WordWrap(TPdfCanvas &aCanvas, const QString &aText, double aLeft, double aRight, double aY, double aStep,
                     int aMaxLines, bool aDraw)
{
    // Each word is measured once; a line is only measured whole when its sum lies near the limit.
    QStringList words = WrapWords(aText);
    const double width = aRight - aLeft;
    const double blank = aCanvas.textWidth(QStringLiteral(" "));
    TWrapResult result;
    result.Y = aY;
    int next = 0;
    double wordWidth = next < words.size() ? aCanvas.textWidth(words.at(next)) : 0;
    while (next < words.size()) {
        if (aMaxLines > 0 && result.Lines >= aMaxLines)
            break;
        QString line;
        double lineWidth = 0;
        while (next < words.size()) {
            const double sum = line.isEmpty() ? wordWidth : lineWidth + blank + wordWidth;
            if (Fits(aCanvas, line, sum, words.at(next), width)) {
                line = line.isEmpty() ? words.at(next) : line + QLatin1Char(' ') + words.at(next);
                lineWidth = sum;
                if (++next < words.size())
                    wordWidth = aCanvas.textWidth(words.at(next));
                continue;
            }
            if (line.isEmpty()) {
                const int fits = FittingLength(aCanvas, words.at(next), wordWidth, width);
                line = words.at(next).left(fits);
                words[next] = words.at(next).mid(fits);
                wordWidth = aCanvas.textWidth(words.at(next));
            }
            break;
        }
        result.Texts << line.trimmed();
        if (aDraw)
            aCanvas.textOut(aLeft, result.Y - 0.7 * aCanvas.textHeight(), result.Texts.last());
        result.Y += aStep;
        ++result.Lines;
    }
    result.Rest = words.mid(next).join(QLatin1Char(' '));
    return result;
}
