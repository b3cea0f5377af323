#pragma once
// The code tables and name lists one pass of the importer reads once, keyed by lower-case text;
// shared by the units of the sheet types.
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <utility>

struct TImportLookUps
{
    QHash<QString, int> nodes, tags, naturalKeys;
    QHash<int, QString> nodeNames, tagNames;
    QHash<QString, QString> naturalSpellings; // lower case -> the stored spelling
    QSet<int> equipment;                      // the tags of category 'PL'; of the others only their names count
    struct TType { int shape = -1; double fill = 0, weight = 0; };
    QHash<int, TType> cablewayTypes;
    QSet<QString> segregations;
    QStringList crossSections;
    QHash<int, std::pair<int, int>> routedCables; // key -> from and to node
    QHash<int, int> segmentCables;                // segment -> cables routed through it
};
