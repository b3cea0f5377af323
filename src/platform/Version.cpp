#include "Version.h"

#include <QStringList>

namespace {

// Splits as the old delimited-text reader did: at "." and also at blanks, with a part in
// double quotes taken whole ("" inside it is one quote).
QStringList SplitDelimited(const QString &aText)
{
    QStringList parts;
    const auto isBlank = [](QChar c) { return c.unicode() >= 1 && c.unicode() <= 0x20; };
    qsizetype i = 0;
    const qsizetype n = aText.size();
    while (i < n && isBlank(aText[i]))
        ++i;
    while (i < n) {
        QString part;
        if (aText[i] == u'"') {
            for (++i; i < n; ++i) {
                if (aText[i] == u'"') {
                    if (i + 1 < n && aText[i + 1] == u'"') {
                        part += u'"';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                part += aText[i];
            }
        } else {
            const qsizetype start = i;
            while (i < n && aText[i].unicode() > 0x20 && aText[i] != u'.')
                ++i;
            part = aText.mid(start, i - start);
        }
        parts.append(part);
        while (i < n && isBlank(aText[i]))
            ++i;
        if (i < n && aText[i] == u'.') {
            if (i + 1 == n)
                parts.append(QString());
            do
                ++i;
            while (i < n && isBlank(aText[i]));
        }
    }
    return parts;
}

} // namespace

int VersionPartNumber(const QString &aText)
{
    qsizetype start = 0;
    while (start < aText.size() && aText[start].unicode() <= 0x20)
        ++start;
    const QStringView digits = QStringView(aText).mid(start);
    const qsizetype first = !digits.isEmpty() && (digits[0] == u'+' || digits[0] == u'-') ? 1 : 0;
    if (digits.size() == first)
        return 0;
    for (qsizetype i = first; i < digits.size(); ++i)
        if (digits[i] < u'0' || digits[i] > u'9')
            return 0;
    bool ok = false;
    const int value = digits.toInt(&ok);
    return ok ? value : 0;
}

TVersion::TVersion(const QString &aVersion)
{
    setVersionStr(aVersion);
}

QString TVersion::versionStr() const
{
    return QStringLiteral("%1.%2.%3.%4").arg(m_major).arg(m_minor).arg(m_release).arg(m_build);
}

void TVersion::setVersionStr(const QString &aVersion)
{
    m_major = m_minor = m_release = m_build = 0;
    parseOver(aVersion);
}

void TVersion::parseOver(const QString &aVersion)
{
    const QStringList parts = SplitDelimited(aVersion);
    int *const fields[] = {&m_major, &m_minor, &m_release, &m_build};
    for (qsizetype i = 0; i < parts.size() && i < 4; ++i)
        *fields[i] = VersionPartNumber(parts[i]);
}

int TVersion::compare(const QString &aVersion) const
{
    TVersion other = *this;
    other.parseOver(aVersion);
    return compare(other.m_major, other.m_minor, other.m_release, other.m_build);
}

int TVersion::compare(int aMajor, int aMinor, int aRelease, int aBuild) const
{
    const int mine[] = {m_major, m_minor, m_release, m_build};
    const int theirs[] = {aMajor, aMinor, aRelease, aBuild};
    for (int i = 0; i < 4; ++i)
        if (mine[i] != theirs[i])
            return theirs[i] > mine[i] ? 1 : -1;
    return 0;
}

int TVersion::compare(int aMajor) const
{
    return aMajor == m_major ? 0 : (aMajor > m_major ? 1 : -1);
}

int TVersion::compareMajor(const QString &aVersion) const
{
    return compare(TVersion(aVersion).major());
}

QString TVersion::extractMajorMinorRelease(const QString &aVersion)
{
    const TVersion version(aVersion);
    return QStringLiteral("%1.%2.%3").arg(version.m_major).arg(version.m_minor).arg(version.m_release);
}
