#pragma once
// One version of four numbers, major.minor.release.build, compared with version texts. Used to
// decide whether a reported patch or release is newer than the running program.
#include <QString>

class TVersion
{
public:
    explicit TVersion(const QString &aVersion = QString());

    int major() const { return m_major; }
    int minor() const { return m_minor; }
    int release() const { return m_release; }
    int build() const { return m_build; }

    QString versionStr() const;                  // "%d.%d.%d.%d"
    void setVersionStr(const QString &aVersion); // missing or non-number parts become 0

    // 1 when the other version is newer than this one, -1 when older, 0 when equal. A part the
    // text lacks counts as equal to this version's part (7.1 against 7.1.0.9 gives 0).
    int compare(const QString &aVersion) const;
    int compare(int aMajor, int aMinor, int aRelease, int aBuild) const;
    int compare(int aMajor) const;
    int compareMajor(const QString &aVersion) const;

    bool olderThan(const QString &aVersion) const { return compare(aVersion) == 1; }
    bool equalOrNewerThan(const QString &aVersion) const { return compare(aVersion) != 1; }
    bool equalOrOlderThan(const QString &aVersion) const { return compare(aVersion) != -1; }
    bool equalTo(const QString &aVersion) const { return compare(aVersion) == 0; }

    static QString extractMajorMinorRelease(const QString &aVersion); // "%d.%d.%d"

private:
    void parseOver(const QString &aVersion); // sets only the parts the text has

    int m_major = 0, m_minor = 0, m_release = 0, m_build = 0;
};

// A whole decimal number as the old conversion read it (leading blanks and a sign allowed),
// or 0 when the text is none or does not fit in 32 bits.
int VersionPartNumber(const QString &aText);
