#pragma once
// The version record of a program file: fixed version numbers and a table of strings
// ("FileVersion", "LegalCopyright", ...). Each program of the suite carries its record, made
// from the build's project version, as "Key=Value" lines in the ELF section ".qvx_version";
// this reads it from any file. A file without a record has no version information.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>
#include <optional>

struct Tvs_LanguageCodePage
{
    quint16 Language = 0;
    quint16 CopePage = 0;
};

struct Tvs_FixedFileInfo
{
    quint32 dwSignature = 0xFEEF04BD;
    quint32 dwStrucVersion = 0x00010000;
    quint32 dwFileVersionMS = 0, dwFileVersionLS = 0;
    quint32 dwProductVersionMS = 0, dwProductVersionLS = 0;
    quint32 dwFileFlagsMask = 0, dwFileFlags = 0;
    quint32 dwFileOS = 0;   // no Windows meaning here
    quint32 dwFileType = 1; // an application
    quint32 dwFileSubtype = 0;
    quint32 dwFileDateMS = 0, dwFileDateLS = 0;
};

class TVersionInfo
{
public:
    static constexpr const char *SectionName = ".qvx_version";
    static constexpr const char *DefaultLanguageName = "040904B0";

    // Loads the record when aFileName is not empty and names an existing file.
    explicit TVersionInfo(const QString &aFileName = QString());

    bool loadVersionInfo(const QString &aFileName);
    bool isVersionInfoFound() const { return m_versionInfoFound; }
    const QString &languageName() const { return m_languageName; }
    const QVector<Tvs_LanguageCodePage> &languageCodePages() const { return m_languageCodePages; }

    // The string of aKey; empty without a record or when the record lacks the key.
    QString getVersionInfoStr(const QString &aKey) const;
    QString fileVersion() const { return getVersionInfoStr(QStringLiteral("FileVersion")); }
    QString fileDescription() const { return getVersionInfoStr(QStringLiteral("FileDescription")); }
    QString fileCopyRigths() const { return getVersionInfoStr(QStringLiteral("LegalCopyright")); }
    QString companyName() const { return getVersionInfoStr(QStringLiteral("CompanyName")); }
    QString internalName() const { return getVersionInfoStr(QStringLiteral("InternalName")); }
    QString legalTradeMarks() const { return getVersionInfoStr(QStringLiteral("LegalTradeMarks")); }
    QString originalFilename() const { return getVersionInfoStr(QStringLiteral("OriginalFilename")); }
    QString productName() const { return getVersionInfoStr(QStringLiteral("ProductName")); }
    QString productVersion() const { return getVersionInfoStr(QStringLiteral("ProductVersion")); }
    QString comments() const { return getVersionInfoStr(QStringLiteral("Comments")); }

    std::optional<Tvs_FixedFileInfo> getFixedInfo() const;
    quint32 fixedFileVersion() const;    // major << 16 | minor; 0 without a record
    quint32 fixedFileBuild() const;      // release << 16 | build
    quint32 fixedProductVersion() const;
    quint32 fixedProductBuild() const;

    static QString fixedVersionToString(quint32 aWord); // "%d.%d" of the two halves
    static QString fixedVersionAndBuildToString(quint32 aVersion, quint32 aBuild);
    QString fixedFileVersionStr() const { return fixedVersionToString(fixedFileVersion()); }
    QString fixedFileVersionBuildStr() const { return fixedVersionAndBuildToString(fixedFileVersion(), fixedFileBuild()); }
    QString fixedProductVersionStr() const { return fixedVersionToString(fixedProductVersion()); }
    QString fixedProductVersionBuildStr() const
    {
        return fixedVersionAndBuildToString(fixedProductVersion(), fixedProductBuild());
    }

private:
    void clear();
    void readTranslations();

    bool m_versionInfoFound = false;
    QString m_languageName = QLatin1String(DefaultLanguageName);
    QVector<Tvs_LanguageCodePage> m_languageCodePages;
    QByteArray m_buffer; // the raw record
    QHash<QString, QString> m_strings;
    Tvs_FixedFileInfo m_fixed;
};
