#pragma once
// One sheet of a workbook as a workbook of its own, for the importer, which reads the active
// sheet of the file it is given: a sheet of a Revit workbook, or the data sheet of a generated
// sheet that opens on another sheet.
#include "Workbook.h"

#include <QString>

class TSingleSheetCopy
{
public:
    // Writes sheet aIndex (from 1) of aBook with its values, formats and column widths as the
    // only sheet of a new .xlsx in the temporary folder; the file's name (the caller removes it).
    static QString Write(const TWorkbook &aBook, int aIndex);
};
