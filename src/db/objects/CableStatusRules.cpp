#include "CableStatusRules.h"

#include <QList>

namespace {
QString statusText(int aIndex)
{
    return CableStatusTexts().at(aIndex + 1);
}

bool byHand(int aIndex)
{
    return aIndex >= csREL && aIndex <= csPW && aIndex != csTFT && aIndex != csINST_F && aIndex != csINST_T
           && aIndex != csINST_FT && aIndex != csDEL;
}

// The statuses one of which must be signed before aIndex is set.
QList<int> requiredFor(int aIndex)
{
    switch (aIndex) {
    case csREL: return {csROU};
    case csPSS: case csTSS: return {csREL};
    case csPULL: return {csPSS};
    case csTF: case csTT: return {csPULL};
    case csTST: return {csTF, csTT};
    case csINST: case csAPP: return {csTST};
    default: return {};
    }
}

// The later statuses that keep aIndex from being removed, in the order they are named.
QList<int> blockersOf(int aIndex)
{
    switch (aIndex) {
    case csREL: return {csTSS, csPSS};
    case csPSS: return {csPULL};
    case csPULL: return {csTT, csTF};
    case csTF: case csTT: return {csTST};
    case csTST: return {csINST, csAPP};
    default: return {};
    }
}
} // namespace

bool TCableStatusRules::CanChangeStatus(const TDbCable &aCable, int aStatusIndex, bool aRemove, QString &aMessage)
{
    aMessage.clear();
    if (!byHand(aStatusIndex)) {
        aMessage = QStringLiteral("Unknown status");
        return false;
    }
    const auto isSet = [&](int aIndex) { return aCable.StatusSet[size_t(aIndex)]; };
    const QString status = QStringLiteral("Status ");
    if (!aRemove) {
        if (isSet(aStatusIndex)) {
            aMessage = status + statusText(aStatusIndex) + QStringLiteral(" is already set");
            return false;
        }
        const QList<int> required = requiredFor(aStatusIndex);
        if (required.isEmpty() || std::any_of(required.begin(), required.end(), isSet))
            return true;
        QStringList missing;
        for (const int index : required)
            missing << statusText(index);
        aMessage = status + missing.join(QStringLiteral(" or ")) + QStringLiteral(" must be set");
        return false;
    }
    if (!isSet(aStatusIndex)) {
        aMessage = status + statusText(aStatusIndex) + QStringLiteral(" is already not set");
        return false;
    }
    for (const int blocker : blockersOf(aStatusIndex))
        if (isSet(blocker)) {
            aMessage = status + statusText(blocker) + QStringLiteral(" is set");
            return false;
        }
    return true;
}
