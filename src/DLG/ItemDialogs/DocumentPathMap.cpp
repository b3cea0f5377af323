/*
 * Translates stored Windows document paths into local ones through numbered From/To pairs of an
 * ini file. Paths of other forms pass through trimmed, and a Windows path that no pair covers
 * gives an empty string.
 */
#include "DocumentPathMap.h"

#include "IniFile.h"
#include "StringUtils.h"

#include <QRegularExpression>

namespace {
QString Slashed(const QString &aPath)
{
    QString path = aPath;
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

// aPrefix matches at a folder boundary: "C:\Doc" does not map "C:\Docs\a.pdf".
bool StartsWithFolder(const QString &aPath, const QString &aPrefix)
{
    if (aPrefix.isEmpty() || !aPath.startsWith(aPrefix, Qt::CaseInsensitive))
        return false;
    return aPrefix.endsWith(QLatin1Char('/')) || aPath.size() == aPrefix.size() || aPath.at(aPrefix.size()) == u'/';
}
} // namespace

TDocumentPathMap TDocumentPathMap::FromIniFile(const QString &aIniFile)
{
    const TIniFile ini(aIniFile);
    QList<TPathMapping> mappings;
    // Numbering starts at 1 and the first incomplete pair ends the list: with pairs 1, 2 and 4,
    // the fourth is never read.
    for (int i = 1;; ++i) {
        const QString from = TrimText(ini.readString(QLatin1String(Section), QStringLiteral("From%1").arg(i), QString()));
        const QString to = TrimText(ini.readString(QLatin1String(Section), QStringLiteral("To%1").arg(i), QString()));
        if (from.isEmpty() || to.isEmpty())
            break;
        mappings << TPathMapping{from, to};
    }
    return TDocumentPathMap(mappings);
}

bool TDocumentPathMap::IsWindowsPath(const QString &aPath)
{
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:[\\\\/]"));
    return aPath.startsWith(QLatin1String("\\\\")) || drive.match(aPath).hasMatch();
}

QString TDocumentPathMap::LocalPath(const QString &aStoredPath) const
{
    const QString stored = TrimText(aStoredPath);
    if (!IsWindowsPath(stored))
        return stored;
    const QString path = Slashed(stored);
    const TPathMapping *best = nullptr;
    // The longest matching From wins, so a subfolder can have its own target; among equally long
    // ones the first stays.
    for (const TPathMapping &mapping : FMappings)
        if (StartsWithFolder(path, Slashed(mapping.From)) && (!best || mapping.From.size() > best->From.size()))
            best = &mapping;
    if (!best)
        return {};
    // Slashed swaps characters one for one, so lengths agree and mid cuts exactly the prefix. With
    // From "C:\Doc" and To "/mnt/doc", "C:\Doc\a.pdf" leaves "/a.pdf" and gives "/mnt/doc/a.pdf";
    // the branches below keep exactly one slash at the joint when either side differs.
    QString rest = path.mid(Slashed(best->From).size());
    QString to = best->To;
    if (to.endsWith(QLatin1Char('/')) && rest.startsWith(QLatin1Char('/')))
        rest.remove(0, 1);
    else if (!to.endsWith(QLatin1Char('/')) && !rest.isEmpty() && !rest.startsWith(QLatin1Char('/')))
        to += QLatin1Char('/');
    return to + rest;
}
