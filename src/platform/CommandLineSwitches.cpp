#include "CommandLineSwitches.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {

bool StartsAsSwitch(const QString &aParameter) { return aParameter.startsWith(u'/') || aParameter.startsWith(u'-'); }

// The part of aParameter after "/aName" or "-aName", or none when it does not start so.
std::optional<QString> AfterSwitchName(const QString &aParameter, const QString &aName)
{
    if (!StartsAsSwitch(aParameter) || !QStringView(aParameter).mid(1).startsWith(aName, Qt::CaseInsensitive))
        return std::nullopt;
    return aParameter.mid(1 + aName.size());
}

bool LooksLikeSwitch(const QString &aParameter)
{
    if (aParameter.startsWith(u'-'))
        return true;
    return aParameter.startsWith(u'/') && !aParameter.mid(1).contains(u'/') && !QFileInfo(aParameter).isDir();
}

bool IsAnyOf(const QString &aParameter, const QStringList &aNames)
{
    for (const QString &name : aNames)
        if (IsSwitch(aParameter, name))
            return true;
    return false;
}

} // namespace

QStringList ProgramParameters()
{
    return QCoreApplication::arguments().mid(1);
}

bool IsSwitch(const QString &aParameter, const QString &aName)
{
    const std::optional<QString> rest = AfterSwitchName(aParameter, aName);
    return rest && rest->isEmpty();
}

bool HasSwitch(const QStringList &aParameters, const QString &aName)
{
    for (const QString &parameter : aParameters)
        if (IsSwitch(parameter, aName))
            return true;
    return false;
}

std::optional<QString> FolderSwitchValue(const QStringList &aParameters, const QString &aName,
                                         const QStringList &aExactSwitches)
{
    for (qsizetype i = 0; i < aParameters.size(); ++i) {
        const QString &parameter = aParameters[i];
        if (IsAnyOf(parameter, aExactSwitches))
            continue;
        const std::optional<QString> rest = AfterSwitchName(parameter, aName);
        if (!rest)
            continue;
        if (rest->isEmpty()) {
            const bool nextIsFolder = i + 1 < aParameters.size() && !LooksLikeSwitch(aParameters[i + 1]);
            return nextIsFolder ? aParameters[i + 1] : QString();
        }
        if (rest->startsWith(u':'))
            return rest->mid(1);
        if (rest->startsWith(u'/') || parameter.startsWith(u'-'))
            return *rest;
    }
    return std::nullopt;
}
