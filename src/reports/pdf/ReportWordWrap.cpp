#include "ReportWordWrap.h"

#include "PdfCanvas.h"

namespace {
const QString kDash = QStringLiteral("\u2013");

// The longest start of aWord that fits aWidth, at least one character.
int FittingLength(const TPdfCanvas &aCanvas, const QString &aWord, double aWidth)
{
    int length = 1;
    while (length < aWord.size() && aCanvas.textWidth(aWord.left(length + 1)) <= aWidth)
        ++length;
    return length;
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
    QStringList words = WrapWords(aText);
    const double width = aRight - aLeft;
    TWrapResult result;
    result.Y = aY;
    int next = 0;
    while (next < words.size()) {
        if (aMaxLines > 0 && result.Lines >= aMaxLines)
            break;
        QString line;
        while (next < words.size()) {
            const QString candidate = line.isEmpty() ? words.at(next) : line + QLatin1Char(' ') + words.at(next);
            if (aCanvas.textWidth(candidate.trimmed()) <= width) {
                line = candidate;
                ++next;
                continue;
            }
            if (line.isEmpty()) {
                const int fits = FittingLength(aCanvas, words.at(next), width);
                line = words.at(next).left(fits);
                words[next] = words.at(next).mid(fits);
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
