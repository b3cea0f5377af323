#include "IniFile.h"

#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QSaveFile>

#include <algorithm>
#include <sys/stat.h>

namespace {

// Nobody writes settings this large; a bigger file is refused rather than read into memory.
constexpr qint64 MaxIniFileSize = 64 * 1024 * 1024;

bool IsBlank(QChar aChar) { return aChar.unicode() <= 0x20; }

QString TrimBlanks(const QString &aText)
{
    qsizetype first = 0, last = aText.size();
    while (first < last && IsBlank(aText[first]))
        ++first;
    while (last > first && IsBlank(aText[last - 1]))
        --last;
    return aText.mid(first, last - first);
}

QString WithoutOuterQuotes(const QString &aValue)
{
    if (aValue.size() >= 2 && (aValue.front() == u'"' || aValue.front() == u'\'') && aValue.back() == aValue.front())
        return aValue.mid(1, aValue.size() - 2);
    return aValue;
}

// A line break inside a value would split it into lines that read as other keys.
QString OneLine(QString aValue)
{
    aValue.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    aValue.replace(u'\r', u' ');
    aValue.replace(u'\n', u' ');
    return aValue;
}

} // namespace

TIniFile::TIniFile(const QString &aFileName, TReading aReading)
    : m_fileName(aFileName), m_reading(aReading)
{
    loadFromDisk();
}

TIniFile::TLine TIniFile::parseLine(const QString &aText)
{
    TLine line;
    const QString text = TrimBlanks(aText);
    if (text.isEmpty() || text.front() == u';')
        return line;
    if (text.front() == u'[') {
        const qsizetype close = text.indexOf(u']');
        line.kind = TLine::TKind::Section;
        line.name = TrimBlanks(close < 0 ? text.mid(1) : text.mid(1, close - 1));
        return line;
    }
    const qsizetype equals = text.indexOf(u'=');
    if (equals <= 0)
        return line;
    line.name = TrimBlanks(text.left(equals));
    if (line.name.isEmpty())
        return line;
    line.kind = TLine::TKind::Key;
    line.value = TrimBlanks(text.mid(equals + 1));
    return line;
}

QString TIniFile::damage() const
{
    refreshIfChanged();
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        const QString &raw = m_text.at(i);
        const bool notText = std::any_of(raw.cbegin(), raw.cend(), [](QChar aChar) {
            return (aChar.unicode() < 0x20 && aChar != u'\t') || aChar == QChar::ReplacementCharacter;
        });
        if (notText)
            return QStringLiteral("line %1 holds characters that are not text").arg(i + 1);
        const QString text = TrimBlanks(raw);
        const TLine &line = m_lines.at(i);
        const bool sound = text.isEmpty() || text.front() == u';' || line.kind == TLine::TKind::Key
                           || (line.kind == TLine::TKind::Section && text.back() == u']');
        if (!sound)
            return QStringLiteral("line %1 is not a section, a key or a comment: %2").arg(i + 1).arg(text.left(40));
    }
    return {};
}

TIniFile::TFileStamp TIniFile::currentStamp() const
{
    struct stat info;
    if (::stat(QFile::encodeName(m_fileName).constData(), &info) != 0)
        return {};
    return {true, qint64(info.st_ino), qint64(info.st_size),
            qint64(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

bool TIniFile::loadFromDisk() const
{
    m_text.clear();
    m_lines.clear();
    m_indexValid = false;
    m_lastError.clear();
    m_readFailed = false;
    m_stamp = currentStamp();
    if (!m_stamp.exists)
        return true;

    QFile file(m_fileName);
    QByteArray bytes;
    if (file.open(QIODevice::ReadOnly) && file.size() <= MaxIniFileSize)
        bytes = file.readAll();
    if (!file.isOpen() || file.size() > MaxIniFileSize || file.error() != QFileDevice::NoError) {
        const QString reason = file.size() > MaxIniFileSize ? QStringLiteral("the file is too large") : file.errorString();
        m_lastError = QStringLiteral("Cannot read \"%1\": %2").arg(m_fileName, reason);
        m_readFailed = true;
        return false;
    }

    m_encoding = DetectTextEncoding(bytes);
    const QString text = DecodeText(bytes, m_encoding);
    m_lineBreak = text.contains(QStringLiteral("\r\n")) ? QStringLiteral("\r\n") : QStringLiteral("\n");
    m_text = text.split(u'\n');
    if (!m_text.isEmpty() && m_text.back().isEmpty())
        m_text.removeLast();
    m_lines.reserve(m_text.size());
    for (QString &raw : m_text) {
        if (raw.endsWith(u'\r'))
            raw.chop(1);
        m_lines.append(parseLine(raw));
    }
    return true;
}

void TIniFile::refreshIfChanged() const
{
    if (m_reading == TReading::Profile && currentStamp() != m_stamp)
        loadFromDisk();
}

bool TIniFile::reload()
{
    return loadFromDisk();
}

bool TIniFile::save()
{
    if (m_readFailed) {
        m_lastError = QStringLiteral("Cannot write \"%1\": it could not be read, so it is left as it is").arg(m_fileName);
        return false;
    }
    const QString text = m_text.isEmpty() ? QString() : m_text.join(m_lineBreak) + m_lineBreak;
    std::optional<QByteArray> bytes = EncodeText(text, m_encoding);
    if (!bytes) {
        // A character the old code page lacks: keep it rather than write "?" in its place.
        m_encoding = TTextEncoding::Utf8;
        bytes = EncodeText(text, m_encoding);
    }
    // QSaveFile writes to where a symbolic link points; as root a link planted at the target
    // would redirect the write into any file, so a link there is refused.
    struct stat status {};
    if (::lstat(QFile::encodeName(m_fileName).constData(), &status) == 0 && S_ISLNK(status.st_mode)) {
        m_lastError = QStringLiteral("Cannot write \"%1\": it is a symbolic link").arg(m_fileName);
        return false;
    }
    QSaveFile file(m_fileName);
    file.setDirectWriteFallback(false);
    const bool opened = file.open(QIODevice::WriteOnly)
                        && (!m_ownerOnly || file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    if (!opened || file.write(*bytes) != bytes->size() || !file.commit()) {
        m_lastError = QStringLiteral("Cannot write \"%1\": %2").arg(m_fileName, file.errorString());
        file.cancelWriting();
        return false;
    }
    m_lastError.clear();
    m_stamp = currentStamp();
    return true;
}

// Profile writes go straight to disk; when that fails the object goes back to what the disk holds.
bool TIniFile::commitWrite()
{
    if (m_reading != TReading::Profile)
        return true;
    if (save())
        return true;
    const QString error = m_lastError;
    loadFromDisk();
    m_lastError = error;
    return false;
}

// Lookups go through an index of the lines, built when first needed after a change, so that
// the many reads of a large install description stay cheap.
void TIniFile::buildIndex() const
{
    if (m_indexValid)
        return;
    m_sectionIndex.clear();
    m_keyIndex.clear();
    m_headerLines.clear();
    QString section;
    for (int i = 0; i < m_lines.size(); ++i) {
        const TLine &line = m_lines[i];
        if (line.kind == TLine::TKind::Section) {
            section = line.name.toCaseFolded();
            m_sectionIndex[section].append(i);
            m_headerLines.append(i);
        } else if (line.kind == TLine::TKind::Key && m_sectionIndex.contains(section)) {
            const QString key = section + u'\n' + line.name.toCaseFolded();
            if (!m_keyIndex.contains(key))
                m_keyIndex.insert(key, i);
        }
    }
    m_indexValid = true;
}

int TIniFile::findKeyLine(const QString &aSection, const QString &aKey) const
{
    buildIndex();
    return m_keyIndex.value(TrimBlanks(aSection).toCaseFolded() + u'\n' + TrimBlanks(aKey).toCaseFolded(), -1);
}

QVector<int> TIniFile::sectionHeaders(const QString &aSection) const
{
    buildIndex();
    return m_sectionIndex.value(TrimBlanks(aSection).toCaseFolded());
}

int TIniFile::sectionEnd(int aHeader) const
{
    buildIndex();
    const auto next = std::upper_bound(m_headerLines.cbegin(), m_headerLines.cend(), aHeader);
    return next == m_headerLines.cend() ? int(m_lines.size()) : *next;
}

// New keys go after the last non-blank line of the section, before the blank lines that
// separate it from the next one.
int TIniFile::insertionPoint(int aHeader) const
{
    int point = sectionEnd(aHeader);
    while (point > aHeader + 1 && TrimBlanks(m_text[point - 1]).isEmpty())
        --point;
    return point;
}

void TIniFile::setLine(int aIndex, const QString &aText)
{
    const TLine before = m_lines[aIndex];
    m_text[aIndex] = aText;
    m_lines[aIndex] = parseLine(aText);
    // A new value for the same key leaves every line where it was.
    const TLine &after = m_lines[aIndex];
    if (after.kind != before.kind || after.name.toCaseFolded() != before.name.toCaseFolded())
        m_indexValid = false;
}

// Recording thousands of installed files adds one key after another; keeping the index up to
// date here keeps that linear instead of rebuilding the index for every key.
void TIniFile::insertLine(int aIndex, const QString &aText)
{
    m_text.insert(aIndex, aText);
    m_lines.insert(aIndex, parseLine(aText));
    if (m_indexValid)
        indexInsertedLine(aIndex);
}

void TIniFile::indexInsertedLine(int aIndex) const
{
    const TLine &line = m_lines[aIndex];
    const bool atEnd = aIndex == m_lines.size() - 1;
    if (line.kind == TLine::TKind::Section && !atEnd) {
        // A header in the middle moves keys into another section: count afresh.
        m_indexValid = false;
        return;
    }
    if (!atEnd)
        shiftIndex(aIndex);
    if (line.kind == TLine::TKind::Section) {
        m_sectionIndex[line.name.toCaseFolded()].append(aIndex);
        m_headerLines.append(aIndex);
    } else if (line.kind == TLine::TKind::Key) {
        const auto header = std::lower_bound(m_headerLines.cbegin(), m_headerLines.cend(), aIndex);
        if (header == m_headerLines.cbegin())
            return; // before any section: never found, as when the index is built
        const QString key = m_lines[*(header - 1)].name.toCaseFolded() + u'\n' + line.name.toCaseFolded();
        const auto found = m_keyIndex.find(key);
        if (found == m_keyIndex.end())
            m_keyIndex.insert(key, aIndex);
        else if (*found > aIndex)
            *found = aIndex; // the first line in the file wins
    }
}

void TIniFile::shiftIndex(int aFrom) const
{
    const auto shift = [aFrom](int &line) {
        if (line >= aFrom)
            ++line;
    };
    for (int &line : m_keyIndex)
        shift(line);
    for (QVector<int> &headers : m_sectionIndex)
        for (int &line : headers)
            shift(line);
    for (int &line : m_headerLines)
        shift(line);
}

void TIniFile::removeLines(int aFirst, int aCount)
{
    m_text.remove(aFirst, aCount);
    m_lines.remove(aFirst, aCount);
    m_indexValid = false;
}

void TIniFile::appendSection(const QString &aSection)
{
    if (!m_text.isEmpty() && !TrimBlanks(m_text.back()).isEmpty())
        insertLine(m_text.size(), QString());
    insertLine(m_text.size(), u'[' + TrimBlanks(aSection) + u']');
}

bool TIniFile::checkNames(const QString &aSection, const QString &aKey)
{
    const QString section = TrimBlanks(aSection), key = TrimBlanks(aKey);
    const bool sectionUsable = !section.isEmpty() && !section.contains(u']') && !section.contains(u'\n')
                               && !section.contains(u'\r');
    const bool keyUsable = !key.isEmpty() && !key.contains(u'=') && !key.contains(u'\n') && !key.contains(u'\r')
                           && key.front() != u'[' && key.front() != u';';
    if (sectionUsable && keyUsable)
        return true;
    m_lastError = QStringLiteral("Cannot write \"%1\": [%2] %3 is not a usable section and key name")
                      .arg(m_fileName, aSection, aKey);
    return false;
}

QString TIniFile::readString(const QString &aSection, const QString &aKey, const QString &aDefault) const
{
    refreshIfChanged();
    const int index = findKeyLine(aSection, aKey);
    if (index < 0)
        return aDefault;
    return m_reading == TReading::Profile ? WithoutOuterQuotes(m_lines[index].value) : m_lines[index].value;
}

int TIniFile::readInteger(const QString &aSection, const QString &aKey, int aDefault) const
{
    static const QRegularExpression wholeNumber(QStringLiteral("^[+-]?[0-9]+$"));
    const QString text = readString(aSection, aKey, QString());
    if (!wholeNumber.match(text).hasMatch())
        return aDefault;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok ? value : aDefault;
}

bool TIniFile::readBool(const QString &aSection, const QString &aKey, bool aDefault) const
{
    return readInteger(aSection, aKey, aDefault ? 1 : 0) != 0;
}

double TIniFile::readFloat(const QString &aSection, const QString &aKey, double aDefault) const
{
    static const QRegularExpression decimalNumber(
        QStringLiteral("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$"));
    const QString text = readString(aSection, aKey, QString());
    if (!decimalNumber.match(text).hasMatch())
        return aDefault;
    bool ok = false;
    const double value = QLocale::c().toDouble(text, &ok);
    return ok ? value : aDefault;
}

bool TIniFile::writeString(const QString &aSection, const QString &aKey, const QString &aValue)
{
    if (!checkNames(aSection, aKey))
        return false;
    refreshIfChanged();
    const QString value = OneLine(aValue);
    const int index = findKeyLine(aSection, aKey);
    if (index >= 0) {
        // Keep the key as written and the spacing around "=", change only the value.
        const QString &raw = m_text[index];
        qsizetype start = raw.indexOf(u'=') + 1;
        while (start < raw.size() && IsBlank(raw[start]))
            ++start;
        setLine(index, raw.left(start) + value);
    } else if (const QVector<int> headers = sectionHeaders(aSection); !headers.isEmpty()) {
        insertLine(insertionPoint(headers.front()), TrimBlanks(aKey) + u'=' + value);
    } else {
        appendSection(aSection);
        insertLine(m_text.size(), TrimBlanks(aKey) + u'=' + value);
    }
    return commitWrite();
}

bool TIniFile::writeInteger(const QString &aSection, const QString &aKey, int aValue)
{
    return writeString(aSection, aKey, QString::number(aValue));
}

bool TIniFile::writeBool(const QString &aSection, const QString &aKey, bool aValue)
{
    return writeString(aSection, aKey, aValue ? QStringLiteral("1") : QStringLiteral("0"));
}

bool TIniFile::writeFloat(const QString &aSection, const QString &aKey, double aValue)
{
    return writeString(aSection, aKey, QLocale::c().toString(aValue, 'g', QLocale::FloatingPointShortest));
}

QStringList TIniFile::readSections() const
{
    refreshIfChanged();
    QStringList names;
    for (const TLine &line : std::as_const(m_lines))
        if (line.kind == TLine::TKind::Section && !names.contains(line.name, Qt::CaseInsensitive))
            names.append(line.name);
    return names;
}

QStringList TIniFile::readSection(const QString &aSection) const
{
    QStringList keys;
    for (const QString &entry : readSectionValues(aSection)) {
        const QString key = entry.left(entry.indexOf(u'='));
        if (!keys.contains(key, Qt::CaseInsensitive))
            keys.append(key);
    }
    return keys;
}

QStringList TIniFile::readSectionValues(const QString &aSection) const
{
    refreshIfChanged();
    QStringList entries;
    for (const int header : sectionHeaders(aSection))
        for (int i = header + 1; i < sectionEnd(header); ++i)
            if (m_lines[i].kind == TLine::TKind::Key)
                entries.append(m_lines[i].name + u'=' + m_lines[i].value);
    return entries;
}

bool TIniFile::sectionExists(const QString &aSection) const
{
    refreshIfChanged();
    return !sectionHeaders(aSection).isEmpty();
}

bool TIniFile::valueExists(const QString &aSection, const QString &aKey) const
{
    refreshIfChanged();
    return findKeyLine(aSection, aKey) >= 0;
}

bool TIniFile::addSection(const QString &aSection)
{
    if (!checkNames(aSection, QStringLiteral("k")))
        return false;
    refreshIfChanged();
    if (!sectionHeaders(aSection).isEmpty())
        return true;
    appendSection(aSection);
    return commitWrite();
}

// Every copy of the key goes, so that a later duplicate cannot surface in its place.
bool TIniFile::deleteKey(const QString &aSection, const QString &aKey)
{
    refreshIfChanged();
    bool changed = false;
    for (int index = findKeyLine(aSection, aKey); index >= 0; index = findKeyLine(aSection, aKey)) {
        removeLines(index, 1);
        changed = true;
    }
    return changed ? commitWrite() : true;
}

bool TIniFile::eraseSection(const QString &aSection)
{
    refreshIfChanged();
    QVector<int> headers = sectionHeaders(aSection);
    if (headers.isEmpty())
        return true;
    for (auto header = headers.crbegin(); header != headers.crend(); ++header)
        removeLines(*header, sectionEnd(*header) - *header);
    return commitWrite();
}

bool TIniFile::updateFile()
{
    return m_reading == TReading::Profile ? true : save();
}
