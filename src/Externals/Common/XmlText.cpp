/*
 * Converts cell texts to and from the "_xHHHH_" notation of workbook XML and refuses characters
 * XML cannot hold. Escape and RefuseUnholdable share the same character tests, so they refuse the
 * same texts. Ampersands and angle brackets are not touched here.
 */
#include "XmlText.h"

#include "SpreadsheetError.h"

namespace {
bool isHex(QChar aChar)
{
    return (aChar >= u'0' && aChar <= u'9') || (aChar >= u'A' && aChar <= u'F') || (aChar >= u'a' && aChar <= u'f');
}

// Whether an escape "_xHHHH_" stands at aAt.
bool escapeAt(const QString &aText, qsizetype aAt)
{
    // An escape is seven characters long, which is checked first so that the index accesses stay
    // in range.
    if (aAt + 7 > aText.size() || aText.at(aAt) != u'_' || aText.at(aAt + 1) != u'x' || aText.at(aAt + 6) != u'_')
        return false;
    for (qsizetype i = aAt + 2; i < aAt + 6; ++i) {
        if (!isHex(aText.at(i)))
            return false;
    }
    return true;
}

// Four upper-case hex digits, padded with zeros: code 0x0B gives "_x000B_".
QString escapeOf(ushort aCode)
{
    return QStringLiteral("_x") + QString::number(aCode, 16).toUpper().rightJustified(4, u'0') + u'_';
}

bool pairAt(const QString &aText, qsizetype aAt)
{
    return aText.at(aAt).isHighSurrogate() && aAt + 1 < aText.size() && aText.at(aAt + 1).isLowSurrogate();
}

bool unholdable(QChar aChar)
{
    return aChar.isSurrogate() || aChar.unicode() == 0xFFFE || aChar.unicode() == 0xFFFF;
}

[[noreturn]] void refuse(ushort aCode, const QString &aCellName)
{
    throw TSpreadsheetError(QStringLiteral("The text of cell %1 holds the character U+%2, which a workbook cannot hold; "
                                           "nothing was written.")
                                .arg(aCellName, QString::number(aCode, 16).toUpper().rightJustified(4, u'0')));
}
} // namespace

void TXmlText::RefuseUnholdable(const QString &aText, const QString &aCellName)
{
    for (qsizetype i = 0; i < aText.size(); ++i) {
        if (pairAt(aText, i))
            ++i;
        else if (unholdable(aText.at(i)))
            refuse(aText.at(i).unicode(), aCellName);
    }
}

QString TXmlText::Escape(const QString &aText, const QString &aCellName)
{
    QString out;
    out.reserve(aText.size());
    for (qsizetype i = 0; i < aText.size(); ++i) {
        const QChar c = aText.at(i);
        const ushort code = c.unicode();
        // Valid pairs are tested first, because unholdable rejects either half of one on its own.
        if (pairAt(aText, i)) {
            out += c;
            out += aText.at(++i);
        } else if (unholdable(c)) {
            refuse(code, aCellName);
        } else if ((code < 0x20 && code != 0x09 && code != 0x0A) || escapeAt(aText, i)) {
            out += escapeOf(code); // a literal "_xHHHH_" keeps its text by escaping its "_"
        } else {
            out += c;
        }
    }
    return out;
}

QString TXmlText::Decode(const QString &aText)
{
    if (!aText.contains(QLatin1String("_x")))
        return aText;
    QString out;
    out.reserve(aText.size());
    for (qsizetype i = 0; i < aText.size(); ++i) {
        if (escapeAt(aText, i)) {
            out += QChar(ushort(aText.mid(i + 2, 4).toUInt(nullptr, 16)));
            // With the loop's own step this skips all seven characters. The decoded character is
            // not scanned again, so "_x005F_x000D_" ends as the literal "_x000D_".
            i += 6;
        } else {
            out += aText.at(i);
        }
    }
    return out;
}
