#include "IniBlock.h"

#include <QChar>

namespace {

bool IsBlank(QChar aChar) { return aChar.unicode() <= 0x20; }

// The part [aFirst, aLast) of the text without blanks at either end.
void Trim(QStringView aText, qsizetype &aFirst, qsizetype &aLast)
{
    while (aFirst < aLast && IsBlank(aText[aFirst]))
        ++aFirst;
    while (aLast > aFirst && IsBlank(aText[aLast - 1]))
        --aLast;
}

// Equal names without regard to letter case give equal values.
size_t FoldedHash(QStringView aName)
{
    size_t hash = 1469598103934665603ull;
    for (qsizetype i = 0; i < aName.size(); ++i) {
        char32_t code = aName[i].unicode();
        if (aName[i].isHighSurrogate() && i + 1 < aName.size() && aName[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(aName[i], aName[i + 1]);
            ++i;
        }
        hash = (hash ^ QChar::toCaseFolded(code)) * 1099511628211ull;
    }
    return hash;
}

} // namespace

// A key line keeps where its "=" is, a section line where its "[" is; the name and the value are
// taken from the text when asked for, which keeps a line of a large record small.
TIniBlock::TLine TIniBlock::parsed(QStringView aText)
{
    TLine line;
    line.length = qint32(aText.size());
    qsizetype first = 0, last = aText.size();
    Trim(aText, first, last);
    if (first == last || aText[first] == u';')
        return line;
    if (aText[first] == u'[') {
        line.kind = TKind::Section;
        line.split = qint32(first);
        return line;
    }
    const qsizetype equals = aText.indexOf(u'=', first);
    if (equals < 0 || equals == first)
        return line;
    qsizetype nameFirst = first, nameLast = equals;
    Trim(aText, nameFirst, nameLast);
    if (nameFirst == nameLast)
        return line;
    line.kind = TKind::Key;
    line.split = qint32(equals);
    return line;
}

QStringView TIniBlock::nameOf(const TLine &aLine) const
{
    const QStringView text = QStringView(m_store).mid(aLine.start, aLine.length);
    qsizetype first = 0, last = 0;
    if (aLine.kind == TKind::Section) {
        first = aLine.split + 1;
        const qsizetype close = text.indexOf(u']', first);
        last = close < 0 ? text.size() : close;
    } else if (aLine.kind == TKind::Key) {
        last = aLine.split;
    }
    Trim(text, first, last);
    return text.mid(first, last - first);
}

TIniBlock::TLine TIniBlock::stored(QStringView aText)
{
    TLine line = parsed(aText);
    line.start = qint32(m_store.size());
    m_store.append(aText);
    return line;
}

void TIniBlock::dropText(const TLine &aLine)
{
    m_deadChars += aLine.length;
    if (m_deadChars > 4096 && m_deadChars > m_store.size() / 2)
        compactStore();
}

void TIniBlock::compactStore()
{
    QString store;
    store.reserve(m_store.size() - m_deadChars);
    for (TLine &line : m_lines) {
        const qint32 start = qint32(store.size());
        store.append(QStringView(m_store).mid(line.start, line.length));
        line.start = start;
    }
    m_store = store;
    m_deadChars = 0;
}

QStringView TIniBlock::text(int aLine) const
{
    const TLine &line = m_lines[aLine];
    return QStringView(m_store).mid(line.start, line.length);
}

QStringView TIniBlock::name(int aLine) const
{
    return nameOf(m_lines[aLine]);
}

QStringView TIniBlock::value(int aLine) const
{
    const TLine &line = m_lines[aLine];
    if (line.kind != TKind::Key)
        return {};
    const QStringView text = QStringView(m_store).mid(line.start, line.length);
    qsizetype first = line.split + 1, last = text.size();
    Trim(text, first, last);
    return text.mid(first, last - first);
}

void TIniBlock::insertLine(int aLine, QStringView aText)
{
    bool keysBehind = false;
    for (int i = aLine; i < lineCount() && !keysBehind; ++i)
        keysBehind = m_lines[i].kind == TKind::Key;
    m_lines.insert(aLine, stored(aText));
    if (keysBehind)
        rebuildKeys(); // the key lines behind moved one line down
    else if (m_lines[aLine].kind == TKind::Key)
        addKey(aLine);
}

void TIniBlock::setLine(int aLine, QStringView aText)
{
    const TLine before = m_lines[aLine];
    const TLine after = stored(aText);
    const bool sameKey = before.kind == TKind::Key && after.kind == TKind::Key
                         && nameOf(before).compare(nameOf(after), Qt::CaseInsensitive) == 0;
    m_lines[aLine] = after;
    // A new value for the same key leaves the table as it is.
    if (!sameKey && (before.kind == TKind::Key || after.kind == TKind::Key))
        rebuildKeys();
    dropText(before);
}

void TIniBlock::removeLines(int aFirst, int aCount)
{
    for (int i = aFirst; i < aFirst + aCount; ++i)
        m_deadChars += m_lines[i].length;
    m_lines.remove(aFirst, aCount);
    if (m_deadChars > 4096 && m_deadChars > m_store.size() / 2)
        compactStore();
    rebuildKeys();
}

size_t TIniBlock::slotOf(QStringView aName) const
{
    const size_t mask = size_t(m_keySlots.size()) - 1;
    size_t slot = FoldedHash(aName) & mask;
    while (m_keySlots[qsizetype(slot)] >= 0 && name(m_keySlots[qsizetype(slot)]).compare(aName, Qt::CaseInsensitive) != 0)
        slot = (slot + 1) & mask;
    return slot;
}

int TIniBlock::findKey(QStringView aName) const
{
    if (m_keySlots.isEmpty())
        return -1;
    return m_keySlots[qsizetype(slotOf(aName))];
}

// The first line of a name stays in the table: a later duplicate is never found.
void TIniBlock::addKey(int aLine)
{
    if ((m_keyCount + 1) * 2 > m_keySlots.size()) {
        const QVector<qint32> old = m_keySlots;
        m_keySlots = QVector<qint32>(qMax<qsizetype>(16, old.size() * 2), -1);
        for (const qint32 line : old)
            if (line >= 0)
                m_keySlots[qsizetype(slotOf(name(line)))] = line;
    }
    qint32 &slot = m_keySlots[qsizetype(slotOf(name(aLine)))];
    if (slot < 0) {
        slot = aLine;
        ++m_keyCount;
    } else if (slot > aLine) {
        slot = aLine;
    }
}

void TIniBlock::rebuildKeys()
{
    m_keySlots.clear();
    m_keyCount = 0;
    for (int i = 0; i < lineCount(); ++i)
        if (m_lines[i].kind == TKind::Key)
            addKey(i);
}

int TIniBlock::insertionPoint() const
{
    int point = lineCount();
    const int first = hasHeader() ? 1 : 0;
    while (point > first) {
        const QStringView line = text(point - 1);
        qsizetype begin = 0, end = line.size();
        Trim(line, begin, end);
        if (begin != end)
            break;
        --point;
    }
    return point;
}
