#include "PathNames.h"

QString EnsureTrailingSlash(const QString &aFolder)
{
    return aFolder.endsWith(u'/') ? aFolder : aFolder + u'/';
}

QString TrimTrailingSlashes(QString aFolder)
{
    while (aFolder.size() > 1 && aFolder.endsWith(u'/'))
        aFolder.chop(1);
    return aFolder;
}

QString JoinPath(const QString &aFolder, const QString &aName)
{
    const QString name = aName.startsWith(u'/') ? aName.mid(1) : aName;
    if (!aFolder.isEmpty() && !aFolder.endsWith(u'/') && !aName.isEmpty())
        return aFolder + u'/' + name;
    return aFolder + name;
}
