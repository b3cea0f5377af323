#pragma once
// How the small importers read the cells of a user's sheet: texts as they stand, numbers as
// their text (a name typed as 1001 is the name "1001"), and whether a number is a date.
#include "Workbook.h"

#include <QDateTime>
#include <optional>

class TImportSheetCells
{
public:
    // The text of a cell: a text unchanged, a number as its plain floating-point text, anything else ''.
    static QString Text(const TWorksheet &aSheet, int aRow, int aCol);
    // A number cell's value, or a text that reads as a number with "," or "."; else none.
    static std::optional<double> Number(const TWorksheet &aSheet, int aRow, int aCol);
    // A number cell whose format shows a date, as a date-time; else an invalid one.
    static QDateTime Date(const TWorkbook &aBook, const TWorksheet &aSheet, int aRow, int aCol);
    // Rows from aFirst down to the last before the first whose column aCol is empty.
    static int LastRowBeforeEmpty(const TWorksheet &aSheet, int aFirst, int aCol);
};
