#pragma once
// The field catalogue of the twelve data types: the fields each type appends to a field list
// (the column order of generated sheets), and its table and key column. Lookup lists of codes
// are a snapshot of the project's code tables at the time of filling.
#include "ImportField.h"
#include "ImportTypes.h"

class TDbObj;

class TDataImporterCatalogue
{
public:
    // Appends aTable's fields to aFieldList; with aInclSeqNo first its "ID (for internal use)"
    // field, and then the field at index 0 of the list becomes the primary key. Without aDb the
    // lists of codes stay empty.
    static void AddFieldsToList(TImportTable aTable, TDbObj *aDb, TImportFieldList &aFieldList, bool aInclSeqNo);
    // Empty for Terminal and Cablewire, which are written by their own paths.
    static void SetTableAndKeyField(TImportTable aTable, QString &aTableName, QString &aKeyFieldName);
};
