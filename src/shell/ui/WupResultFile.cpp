/*
 * Reads and writes the agent's result file in one folder. Apart from the path it keeps nothing:
 * each reading opens the ini file anew, so what the agent wrote in between is seen. Offers are
 * read as plain text and judged by OfferApplies against the running program, while the access time
 * goes through ParseAccessTime, which must understand what FormatAccessTime wrote as well as local
 * formats.
 */
#include "WupResultFile.h"

#include "IniFile.h"
#include "Version.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>

TWupResultFile::TWupResultFile(const QString &aFolder)
    : mPath(QDir(aFolder).filePath(QLatin1String(FileName)))
{
}

bool TWupResultFile::exists() const
{
    return QFileInfo(mPath).isFile();
}

TWupOffer TWupResultFile::readOffer(const QString &aSection) const
{
    // Keys that are missing give empty strings, so a missing section yields an offer with an empty
    // Progid, not an error.
    const TIniFile ini(mPath);
    TWupOffer offer;
    offer.Version = ini.readString(aSection, QStringLiteral("Version"), {});
    offer.Comment = ini.readString(aSection, QStringLiteral("Comment"), {});
    offer.Url = ini.readString(aSection, QStringLiteral("Url"), {});
    offer.Progid = ini.readString(aSection, QStringLiteral("Progid"), {});
    offer.LangCode = ini.readString(aSection, QStringLiteral("LangCode"), {});
    return offer;
}

TWupOffer TWupResultFile::patch() const
{
    return readOffer(QStringLiteral("Patch"));
}

TWupOffer TWupResultFile::latestRelease() const
{
    return readOffer(QStringLiteral("LatestRelease"));
}

bool TWupResultFile::OfferApplies(const TWupOffer &aOffer, const QString &aProgId, const QString &aLangCode,
                                  const QString &aRunningVersion, bool aSameMajor)
{
    if (aOffer.Progid != aProgId)
        return false;
    if (!aOffer.LangCode.isEmpty() && aOffer.LangCode != aLangCode)
        return false;
    const TVersion running(aRunningVersion);
    if (running.compare(aOffer.Version) <= 0)
        return false;
    return !aSameMajor || running.compareMajor(aOffer.Version) == 0;
}

// ForceCheck outweighs the date. Only calendar days are compared: a check just before midnight no
// longer counts a minute later, and a time that cannot be read counts as not checked.
bool TWupResultFile::checkedOn(const QString &aSection, const QDate &aToday) const
{
    const TIniFile ini(mPath);
    if (ini.readBool(aSection, QStringLiteral("ForceCheck"), false))
        return false;
    if (!ini.valueExists(aSection, QStringLiteral("LastAccess")))
        return false;
    const std::optional<QDateTime> lastAccess =
        ParseAccessTime(ini.readString(aSection, QStringLiteral("LastAccess"), {}));
    return lastAccess && lastAccess->date() == aToday;
}

int TWupResultFile::lastInfoId() const
{
    return TIniFile(mPath).readInteger(QLatin1String(InfoSection), QStringLiteral("LastInfoID"), 0);
}

QString TWupResultFile::webCheckResult() const
{
    if (!exists())
        return QStringLiteral("No Result File");
    return TIniFile(mPath).readString(QLatin1String(UpdateSection), QStringLiteral("Result"), {});
}

bool TWupResultFile::writeUpdateResult(const QString &aResult, const QDateTime &aNow)
{
    TIniFile ini(mPath, TIniFile::TReading::InMemory);
    // Leaves before updateFile when the file could not be loaded, so nothing is written over it on
    // the strength of a failed reading.
    if (!ini.lastError().isEmpty())
        return false;
    ini.writeString(QLatin1String(UpdateSection), QStringLiteral("LastAccess"), FormatAccessTime(aNow));
    ini.writeString(QLatin1String(UpdateSection), QStringLiteral("Result"), aResult);
    return ini.updateFile();
}

// Formats are tried in turn, ISO first, and a date alone becomes the start of that day. The final
// century step turns a year read as 1924 into 2024, while 1985 stays; a year before 1970 therefore
// never leaves here as it was read.
std::optional<QDateTime> TWupResultFile::ParseAccessTime(const QString &aText)
{
    const QString text = aText.trimmed();
    if (text.isEmpty())
        return std::nullopt;
    QDateTime time = QDateTime::fromString(text, Qt::ISODate);
    const QLocale locale;
    if (!time.isValid())
        time = locale.toDateTime(text, QLocale::ShortFormat);
    if (!time.isValid())
        time = locale.toDateTime(text, QLocale::LongFormat);
    if (!time.isValid()) {
        const QDate date = locale.toDate(text, QLocale::ShortFormat);
        if (date.isValid())
            time = date.startOfDay();
    }
    // Short locale formats carry a two-digit year, which Qt reads as 19yy.
    if (time.isValid() && time.date().year() < 1970)
        time = time.addYears(100);
    return time.isValid() ? std::optional<QDateTime>(time) : std::nullopt;
}

QString TWupResultFile::FormatAccessTime(const QDateTime &aTime)
{
    return aTime.toString(Qt::ISODate);
}
