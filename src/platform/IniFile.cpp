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

QString TIniFile::damage() const
{
    refreshIfChanged();
    int number = 0;
    for (const TIniBlock &block : std::as_const(m_blocks)) {
        for (int i = 0; i < block.lineCount(); ++i) {
            ++number;
            const QStringView raw = block.text(i);
            const bool notText = std::any_of(raw.cbegin(), raw.cend(), [](QChar aChar) {
                return (aChar.unicode() < 0x20 && aChar != u'\t') || aChar == QChar::ReplacementCharacter;
            });
            if (notText)
                return QStringLiteral("line %1 holds characters that are not text").arg(number);
            const QString text = TrimBlanks(raw.toString());
            const bool sound = text.isEmpty() || text.front() == u';' || block.kind(i) == TIniBlock::TKind::Key
                               || (block.kind(i) == TIniBlock::TKind::Section && text.back() == u']');
            if (!sound)
                return QStringLiteral("line %1 is not a section, a key or a comment: %2").arg(number).arg(text.left(40));
        }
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
    m_blocks = {TIniBlock()};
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
    // One pass over the text, each line a view into it until its block stores it.
    const QStringView all(text);
    for (qsizetype start = 0; start < all.size();) {
        qsizetype end = all.indexOf(u'\n', start);
        if (end < 0)
            end = all.size();
        QStringView raw = all.mid(start, end - start);
        start = end + 1;
        if (raw.endsWith(u'\r'))
            raw.chop(1);
        TIniBlock *block = &m_blocks.back();
        block->appendLine(raw);
        // Every header starts a block of its own: the first block only ever holds the lines
        // before any section, so erasing sections never leaves the file without it.
        const int last = block->lineCount() - 1;
        if ((last > 0 || m_blocks.size() == 1) && block->kind(last) == TIniBlock::TKind::Section) {
            block->removeLines(last, 1);
            m_blocks.append(TIniBlock());
            m_blocks.back().appendLine(raw);
        }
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
    // A character the old code page lacks: keep it rather than write "?" in its place.
    if (m_encoding == TTextEncoding::Windows1252 && !encodesAll(m_encoding))
        m_encoding = TTextEncoding::Utf8;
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
    if (!opened || !writeText(file) || !file.commit()) {
        m_lastError = QStringLiteral("Cannot write \"%1\": %2").arg(m_fileName, file.errorString());
        file.cancelWriting();
        return false;
    }
    m_lastError.clear();
    m_stamp = currentStamp();
    return true;
}

// The text in pieces of some thousand lines, so that saving a large file needs little memory
// beside it; the first piece carries the byte-order mark.
template <typename TPiece> bool TIniFile::forEachPiece(TPiece aPiece) const
{
    constexpr int LinesPerPiece = 4096;
    QString piece;
    int lines = 0;
    bool first = true;
    for (const TIniBlock &block : std::as_const(m_blocks))
        for (int i = 0; i < block.lineCount(); ++i) {
            piece += block.text(i);
            piece += m_lineBreak;
            if (++lines % LinesPerPiece == 0) {
                if (!aPiece(piece, std::exchange(first, false)))
                    return false;
                piece.clear();
            }
        }
    return (piece.isEmpty() && !first) || aPiece(piece, first);
}

bool TIniFile::encodesAll(TTextEncoding aEncoding) const
{
    return forEachPiece([aEncoding](const QString &aPiece, bool) { return EncodeText(aPiece, aEncoding).has_value(); });
}

bool TIniFile::writeText(QIODevice &aFile) const
{
    const qsizetype mark = EncodeText(QString(), m_encoding).value_or(QByteArray()).size();
    return forEachPiece([&](const QString &aPiece, bool aFirst) {
        std::optional<QByteArray> bytes = EncodeText(aPiece, m_encoding);
        if (!bytes)
            return false;
        const qsizetype skip = aFirst ? 0 : mark;
        return aFile.write(bytes->constData() + skip, bytes->size() - skip) == bytes->size() - skip;
    });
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

// Sections are found through an index of the blocks, built when first needed after a change;
// keys through each block's own table.
void TIniFile::buildIndex() const
{
    if (m_indexValid)
        return;
    m_sectionIndex.clear();
    for (int b = 0; b < m_blocks.size(); ++b)
        if (m_blocks[b].hasHeader())
            m_sectionIndex[m_blocks[b].name(0).toString().toCaseFolded()].append(b);
    m_indexValid = true;
}

QVector<int> TIniFile::sectionBlocks(const QString &aSection) const
{
    buildIndex();
    return m_sectionIndex.value(TrimBlanks(aSection).toCaseFolded());
}

// The first line in the file wins: the first block of the section that holds the key.
TIniFile::TKeyPlace TIniFile::findKey(const QString &aSection, const QString &aKey) const
{
    const QString key = TrimBlanks(aKey);
    for (const int block : sectionBlocks(aSection))
        if (const int line = m_blocks[block].findKey(key); line >= 0)
            return {block, line};
    return {};
}

void TIniFile::appendSection(const QString &aSection)
{
    TIniBlock &last = m_blocks.back();
    if (last.lineCount() > 0 && !TrimBlanks(last.text(last.lineCount() - 1).toString()).isEmpty())
        last.appendLine(QString());
    m_blocks.append(TIniBlock());
    m_blocks.back().appendLine(QString(u'[' + TrimBlanks(aSection) + u']'));
    if (m_indexValid)
        m_sectionIndex[m_blocks.back().name(0).toString().toCaseFolded()].append(int(m_blocks.size() - 1));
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
    const TKeyPlace place = findKey(aSection, aKey);
    if (place.block < 0)
        return aDefault;
    const QString value = m_blocks[place.block].value(place.line).toString();
    return m_reading == TReading::Profile ? WithoutOuterQuotes(value) : value;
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
    const TKeyPlace place = findKey(aSection, aKey);
    if (place.block >= 0) {
        // Keep the key as written and the spacing around "=", change only the value.
        TIniBlock &block = m_blocks[place.block];
        const QStringView raw = block.text(place.line);
        qsizetype start = raw.indexOf(u'=') + 1;
        while (start < raw.size() && IsBlank(raw[start]))
            ++start;
        const QString line = raw.left(start).toString() + value;
        if (line != raw)
            block.setLine(place.line, line);
    } else if (const QVector<int> blocks = sectionBlocks(aSection); !blocks.isEmpty()) {
        TIniBlock &block = m_blocks[blocks.front()];
        block.insertLine(block.insertionPoint(), QString(TrimBlanks(aKey) + u'=' + value));
    } else {
        appendSection(aSection);
        m_blocks.back().appendLine(QString(TrimBlanks(aKey) + u'=' + value));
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
    for (const TIniBlock &block : std::as_const(m_blocks))
        if (block.hasHeader() && !names.contains(block.name(0), Qt::CaseInsensitive))
            names.append(block.name(0).toString());
    return names;
}

QStringList TIniFile::readSection(const QString &aSection) const
{
    refreshIfChanged();
    QStringList keys;
    const QVector<int> blocks = sectionBlocks(aSection);
    for (int b = 0; b < blocks.size(); ++b) {
        const TIniBlock &block = m_blocks[blocks[b]];
        for (int i = 0; i < block.lineCount(); ++i) {
            if (block.kind(i) != TIniBlock::TKind::Key || block.findKey(block.name(i)) != i)
                continue; // a later copy of a key already listed
            const bool inEarlierCopy = std::any_of(blocks.cbegin(), blocks.cbegin() + b, [&](int earlier) {
                return m_blocks[earlier].findKey(block.name(i)) >= 0;
            });
            if (!inEarlierCopy)
                keys.append(block.name(i).toString());
        }
    }
    return keys;
}

QStringList TIniFile::readSectionValues(const QString &aSection) const
{
    refreshIfChanged();
    QStringList entries;
    for (const int b : sectionBlocks(aSection)) {
        const TIniBlock &block = m_blocks[b];
        for (int i = 0; i < block.lineCount(); ++i)
            if (block.kind(i) == TIniBlock::TKind::Key)
                entries.append(block.name(i).toString() + u'=' + block.value(i).toString());
    }
    return entries;
}

bool TIniFile::sectionExists(const QString &aSection) const
{
    refreshIfChanged();
    return !sectionBlocks(aSection).isEmpty();
}

bool TIniFile::valueExists(const QString &aSection, const QString &aKey) const
{
    refreshIfChanged();
    return findKey(aSection, aKey).block >= 0;
}

bool TIniFile::addSection(const QString &aSection)
{
    if (!checkNames(aSection, QStringLiteral("k")))
        return false;
    refreshIfChanged();
    if (!sectionBlocks(aSection).isEmpty())
        return true;
    appendSection(aSection);
    return commitWrite();
}

// Every copy of the key goes, so that a later duplicate cannot surface in its place.
bool TIniFile::deleteKey(const QString &aSection, const QString &aKey)
{
    refreshIfChanged();
    bool changed = false;
    for (TKeyPlace place = findKey(aSection, aKey); place.block >= 0; place = findKey(aSection, aKey)) {
        m_blocks[place.block].removeLines(place.line, 1);
        changed = true;
    }
    return changed ? commitWrite() : true;
}

bool TIniFile::eraseSection(const QString &aSection)
{
    refreshIfChanged();
    const QVector<int> blocks = sectionBlocks(aSection);
    if (blocks.isEmpty())
        return true;
    for (auto block = blocks.crbegin(); block != blocks.crend(); ++block)
        m_blocks.remove(*block);
    m_indexValid = false;
    return commitWrite();
}

bool TIniFile::updateFile()
{
    return m_reading == TReading::Profile ? true : save();
}
