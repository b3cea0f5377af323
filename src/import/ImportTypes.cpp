/*
 * Translates between the enums and their texts through arrays indexed by the enum value, so the
 * texts must stand in the order of the enums.
 */
#include "ImportTypes.h"

#include <array>

namespace {
const std::array<const char *, 4> kModeNames{"Update", "Insert", "Insert & Update", "None"};
// A new type needs ImportTableCount raised and its text at the matching position; a text left out
// would be a null pointer.
const std::array<const char *, ImportTableCount> kTableNames{
    "Segregation code", "Location", "System", "Cable spec", "Cable type", "Cableway type",
    "Node", "Equipment", "Cableway/Segment", "Cable", "Terminal", "Cablewire"};
} // namespace

QString ImportModeName(TImportMode aMode)
{
    const int index = int(aMode);
    return index >= 0 && index < int(kModeNames.size()) ? QString::fromLatin1(kModeNames[index]) : QString();
}

QString ImportTableName(TImportTable aTable)
{
    const int index = int(aTable);
    // Catches itNone, whose -1 is no index.
    if (index < 0 || index >= ImportTableCount)
        return QStringLiteral("None");
    return QString::fromLatin1(kTableNames[index]);
}

TImportTable ImportTableFromName(const QString &aName)
{
    for (int i = 0; i < ImportTableCount; ++i)
        if (aName == QLatin1String(kTableNames[i]))
            return TImportTable(i);
    return itNone;
}
