#include "ElfSection.h"

#include <QFile>
#include <QtEndian>

namespace {

constexpr quint32 SectionTypeNoBits = 8;
constexpr quint16 SectionIndexExtended = 0xFFFF;
constexpr qint64 MaxSectionNameTable = 1024 * 1024;

// Field offsets that differ between the two ELF classes.
struct TElfLayout
{
    qint64 sectionTableOffsetField, sectionTableOffsetSize, sectionEntrySizeField, sectionCountField, nameTableIndexField;
    qint64 minEntrySize, typeField, offsetField, sizeField, wordSize, linkField;
};
constexpr TElfLayout Elf32 = {0x20, 4, 0x2E, 0x30, 0x32, 40, 4, 16, 20, 4, 24};
constexpr TElfLayout Elf64 = {0x28, 8, 0x3A, 0x3C, 0x3E, 64, 4, 24, 32, 8, 40};

class TElfFile
{
public:
    explicit TElfFile(const QString &aFileName) : m_file(aFileName) {}

    bool open()
    {
        if (!m_file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray ident = readAt(0, 16);
        if (ident.size() != 16 || !ident.startsWith("\x7F" "ELF"))
            return false;
        if (ident[4] != 1 && ident[4] != 2)
            return false;
        if (ident[5] != 1 && ident[5] != 2)
            return false;
        m_layout = ident[4] == 1 ? &Elf32 : &Elf64;
        m_bigEndian = ident[5] == 2;
        return true;
    }

    std::optional<QByteArray> section(const QByteArray &aName, qint64 aMaxSize)
    {
        const std::optional<quint64> tableOffset = number(m_layout->sectionTableOffsetField, m_layout->sectionTableOffsetSize);
        const std::optional<quint64> entrySize = number(m_layout->sectionEntrySizeField, 2);
        const std::optional<quint64> count = number(m_layout->sectionCountField, 2);
        std::optional<quint64> nameIndex = number(m_layout->nameTableIndexField, 2);
        if (!tableOffset || !entrySize || !count || !nameIndex || *entrySize < quint64(m_layout->minEntrySize))
            return std::nullopt;
        m_tableOffset = *tableOffset;
        m_entrySize = *entrySize;
        if (m_tableOffset > quint64(m_file.size()) || *count * m_entrySize > quint64(m_file.size()) - m_tableOffset)
            return std::nullopt;
        if (*nameIndex == SectionIndexExtended)
            nameIndex = number(entryField(0, m_layout->linkField), 4);
        if (!nameIndex || *nameIndex >= *count)
            return std::nullopt;

        const std::optional<QByteArray> names = content(*nameIndex, MaxSectionNameTable);
        if (!names)
            return std::nullopt;
        for (quint64 index = 1; index < *count; ++index) {
            const std::optional<quint64> nameOffset = number(entryField(index, 0), 4);
            if (!nameOffset || *nameOffset >= quint64(names->size()))
                return std::nullopt;
            const qsizetype end = names->indexOf('\0', qsizetype(*nameOffset));
            if (end >= 0 && names->mid(qsizetype(*nameOffset), end - qsizetype(*nameOffset)) == aName)
                return content(index, aMaxSize);
        }
        return std::nullopt;
    }

private:
    qint64 entryField(quint64 aIndex, qint64 aField) const
    {
        const quint64 offset = m_tableOffset + aIndex * m_entrySize + quint64(aField);
        return offset > quint64(std::numeric_limits<qint64>::max()) ? -1 : qint64(offset);
    }

    std::optional<QByteArray> content(quint64 aIndex, qint64 aMaxSize)
    {
        const std::optional<quint64> type = number(entryField(aIndex, m_layout->typeField), 4);
        const std::optional<quint64> offset = number(entryField(aIndex, m_layout->offsetField), m_layout->wordSize);
        const std::optional<quint64> size = number(entryField(aIndex, m_layout->sizeField), m_layout->wordSize);
        if (!type || !offset || !size || *type == SectionTypeNoBits || *size > quint64(aMaxSize)
            || *offset > quint64(m_file.size()) || *size > quint64(m_file.size()) - *offset)
            return std::nullopt;
        const QByteArray bytes = readAt(qint64(*offset), qint64(*size));
        if (bytes.size() != qint64(*size))
            return std::nullopt;
        return bytes;
    }

    std::optional<quint64> number(qint64 aOffset, qint64 aSize)
    {
        const QByteArray bytes = readAt(aOffset, aSize);
        if (bytes.size() != aSize)
            return std::nullopt;
        const uchar *data = reinterpret_cast<const uchar *>(bytes.constData());
        switch (aSize) {
        case 2: return m_bigEndian ? qFromBigEndian<quint16>(data) : qFromLittleEndian<quint16>(data);
        case 4: return m_bigEndian ? qFromBigEndian<quint32>(data) : qFromLittleEndian<quint32>(data);
        case 8: return m_bigEndian ? qFromBigEndian<quint64>(data) : qFromLittleEndian<quint64>(data);
        }
        return std::nullopt;
    }

    QByteArray readAt(qint64 aOffset, qint64 aSize)
    {
        if (aOffset < 0 || aSize < 0 || aOffset > m_file.size() || !m_file.seek(aOffset))
            return {};
        return m_file.read(aSize);
    }

    QFile m_file;
    const TElfLayout *m_layout = &Elf64;
    bool m_bigEndian = false;
    quint64 m_tableOffset = 0, m_entrySize = 0;
};

} // namespace

std::optional<QByteArray> ReadElfSection(const QString &aFileName, const QByteArray &aSectionName, qint64 aMaxSize)
{
    TElfFile file(aFileName);
    if (!file.open())
        return std::nullopt;
    return file.section(aSectionName, aMaxSize);
}
