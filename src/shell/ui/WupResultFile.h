#pragma once
// The update agent's result file "Kxvwup.ini" in the settings folder: the newest patch and
// release it found ([Patch], [LatestRelease]), when and with what result it last looked
// ([WebUpdate], [WebInfo]) and the last news item the user saw. The agent writes it; the client
// reads it and records its own failures to start the agent. Reading never fails: a missing or
// garbled file reads as "nothing found".
#include <QDateTime>
#include <QString>

#include <optional>

struct TWupOffer
{
    QString Version;
    QString Comment;
    QString Url;
    QString Progid;
    QString LangCode;
};

// What was found ready to install: a patch, a release, or both.
struct TWupOffers
{
    std::optional<TWupOffer> Patch;
    std::optional<TWupOffer> Release;
    bool empty() const { return !Patch && !Release; }
};

class TWupResultFile
{
public:
    static constexpr const char *FileName = "Kxvwup.ini";
    static constexpr const char *UpdateSection = "WebUpdate";
    static constexpr const char *InfoSection = "WebInfo";

    // The result file in aFolder.
    explicit TWupResultFile(const QString &aFolder);

    const QString &path() const { return mPath; }
    bool exists() const;

    TWupOffer patch() const;
    TWupOffer latestRelease() const;
    // True when aOffer is for the product and language (an empty language fits any) and is
    // newer than aRunningVersion; with aSameMajor only within the running major version.
    static bool OfferApplies(const TWupOffer &aOffer, const QString &aProgId, const QString &aLangCode,
                             const QString &aRunningVersion, bool aSameMajor);

    // The last check of aSection ran on aToday and the section does not force a new one.
    bool checkedOn(const QString &aSection, const QDate &aToday) const;
    int lastInfoId() const;
    // [WebUpdate] "Result", or "No Result File".
    QString webCheckResult() const;

    // The client's own record of a failed check: [WebUpdate] "LastAccess" and "Result".
    bool writeUpdateResult(const QString &aResult, const QDateTime &aNow);

    // Times are written as ISO 8601; read as that, else in the locale's short or long form.
    static std::optional<QDateTime> ParseAccessTime(const QString &aText);
    static QString FormatAccessTime(const QDateTime &aTime);

private:
    TWupOffer readOffer(const QString &aSection) const;

    QString mPath;
};
