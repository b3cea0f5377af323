#include "VersionInfo.h"

#include "ElfSection.h"
#include "Version.h"

#include <QFileInfo>
#include <QStringList>

namespace {

// The record is small; anything larger is not ours.
constexpr qint64 MaxRecordSize = 64 * 1024;

quint32 HighAndLow(int aHigh, int aLow)
{
    return quint32(qBound(0, aHigh, 0xFFFF)) << 16 | quint32(qBound(0, aLow, 0xFFFF));
}

} // namespace

TVersionInfo::TVersionInfo(const QString &aFileName)
{
    if (!aFileName.isEmpty() && QFileInfo::exists(aFileName))
        loadVersionInfo(aFileName);
}

void TVersionInfo::clear()
{
    m_versionInfoFound = false;
    m_languageName = QLatin1String(DefaultLanguageName);
    m_languageCodePages.clear();
    m_buffer.clear();
    m_strings.clear();
    m_fixed = Tvs_FixedFileInfo();
}

bool TVersionInfo::loadVersionInfo(const QString &aFileName)
{
    clear();
    const std::optional<QByteArray> record = ReadElfSection(aFileName, SectionName, MaxRecordSize);
    if (!record)
        return false;
    m_buffer = *record;

    // Several records linked into one file follow each other; the first value of a key counts.
    for (const QByteArray &line : m_buffer.split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0)
            continue;
        const QString key = QString::fromUtf8(line.left(equals)).trimmed();
        if (!m_strings.contains(key))
            m_strings.insert(key, QString::fromUtf8(line.mid(equals + 1)).trimmed());
    }
    if (m_strings.isEmpty()) {
        m_buffer.clear();
        return false;
    }
    readTranslations();

    const TVersion file(m_strings.value(QStringLiteral("FixedFileVersion")));
    const TVersion product(m_strings.value(QStringLiteral("FixedProductVersion")));
    m_fixed.dwFileVersionMS = HighAndLow(file.major(), file.minor());
    m_fixed.dwFileVersionLS = HighAndLow(file.release(), file.build());
    m_fixed.dwProductVersionMS = HighAndLow(product.major(), product.minor());
    m_fixed.dwProductVersionLS = HighAndLow(product.release(), product.build());
    m_versionInfoFound = true;
    return true;
}

// "Translation" lists language and code page pairs, eight hexadecimal digits each; the first
// names the string table. A damaged list leaves the default.
void TVersionInfo::readTranslations()
{
    m_languageCodePages.clear();
    const QStringList pairs = m_strings.value(QStringLiteral("Translation")).split(u' ', Qt::SkipEmptyParts);
    for (const QString &pair : pairs) {
        bool languageOk = false, codePageOk = false;
        const uint language = pair.left(4).toUInt(&languageOk, 16);
        const uint codePage = pair.mid(4).toUInt(&codePageOk, 16);
        if (pair.size() != 8 || !languageOk || !codePageOk)
            return;
        m_languageCodePages.append({quint16(language), quint16(codePage)});
    }
    if (!m_languageCodePages.isEmpty())
        m_languageName = QStringLiteral("%1%2")
                             .arg(m_languageCodePages.front().Language, 4, 16, QLatin1Char('0'))
                             .arg(m_languageCodePages.front().CopePage, 4, 16, QLatin1Char('0'))
                             .toUpper();
}

QString TVersionInfo::getVersionInfoStr(const QString &aKey) const
{
    return m_versionInfoFound ? m_strings.value(aKey) : QString();
}

std::optional<Tvs_FixedFileInfo> TVersionInfo::getFixedInfo() const
{
    return m_versionInfoFound ? std::optional(m_fixed) : std::nullopt;
}

quint32 TVersionInfo::fixedFileVersion() const { return m_versionInfoFound ? m_fixed.dwFileVersionMS : 0; }
quint32 TVersionInfo::fixedFileBuild() const { return m_versionInfoFound ? m_fixed.dwFileVersionLS : 0; }
quint32 TVersionInfo::fixedProductVersion() const { return m_versionInfoFound ? m_fixed.dwProductVersionMS : 0; }
quint32 TVersionInfo::fixedProductBuild() const { return m_versionInfoFound ? m_fixed.dwProductVersionLS : 0; }

QString TVersionInfo::fixedVersionToString(quint32 aWord)
{
    return QStringLiteral("%1.%2").arg(aWord >> 16).arg(aWord & 0xFFFF);
}

QString TVersionInfo::fixedVersionAndBuildToString(quint32 aVersion, quint32 aBuild)
{
    return fixedVersionToString(aVersion) + u'.' + fixedVersionToString(aBuild);
}
