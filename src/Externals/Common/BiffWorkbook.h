#pragma once
// .xls workbooks (BIFF8 in an OLE2 compound file, through libgsf): reading cells with their
// formats (formula cells by their cached result) and writing the workbook model anew.
#include "Workbook.h"

class TBiffWorkbook
{
public:
    static constexpr int MaxRows = 65536;
    static constexpr int MaxColumns = 256;
    static constexpr int MaxTextLength = 32767;

    // Throws TSpreadsheetError for a file that is no .xls workbook, is damaged, is protected by a
    // password or is of an older version than BIFF8.
    static TWorkbook Read(const QString &aFileName);
    // Refuses (before writing anything) a sheet beyond 65,536 rows or 256 columns.
    static void Save(const TWorkbook &aBook, const QString &aFileName);
    // The message for a sheet that does not fit, empty when it fits.
    static QString LimitProblem(const QString &aSheetName, int aRows, int aColumns);
};
