#pragma once
// A workbook from Autodesk Revit: several sheets, each named after a data type in lower case
// with "/" as a blank ("cableway segment"), any letter case. Each sheet is handed to the importer
// on its own, as a workbook of that one sheet.
#include "ImportTypes.h"
#include "Workbook.h"

#include <QList>
#include <QString>

class TRevitWorkbook
{
public:
    // Reads the workbook; a file that is none raises TSpreadsheetError.
    explicit TRevitWorkbook(const QString &aFileName);

    // The data type a sheet name stands for, itNone when none.
    static TImportTable TableOfSheet(const QString &aSheetName);
    int sheetCount() const { return FBook.sheetCount(); }
    QString sheetName(int aIndex) const { return FBook.sheet(aIndex + 1).name(); } // aIndex from 0
    QList<TImportTable> sheetTables() const;
    // Writes sheet aIndex (from 0) with its values and formats as the only sheet of a new .xlsx
    // in the temporary folder; the file's name.
    QString writeSheet(int aIndex) const;

private:
    TWorkbook FBook;
};
