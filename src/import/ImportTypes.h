#pragma once
// The vocabulary of imports and templates: which records a sheet holds and what an import does
// with them. The names are the texts that generated workbooks carry in cells A1 and A2 of their
// "Master Data" sheet.
#include <QString>

enum TImportMode { unUpdate = 0, unNew = 1, unBoth = 2, unNone = 3 };

enum TImportTable {
    itNone = -1,
    itSegregation = 0,
    itLocation,
    itSystem,
    itCableSpec,
    itCableType,
    itCablewayType,
    itNode,
    itEquipment,
    itSegment,
    itCable,
    itTerminal,
    itCablewire
};

constexpr int ImportTableCount = 12; // itSegregation .. itCablewire

// "Update", "Insert", "Insert & Update", "None".
QString ImportModeName(TImportMode aMode);
// "None" for itNone, "Segregation code" ... "Cablewire".
QString ImportTableName(TImportTable aTable);
// The type whose name equals aName exactly (case counts); itNone for "None" and any other text.
TImportTable ImportTableFromName(const QString &aName);
