#pragma once
// How the importer reads the cells of its data sheet: a text trimmed, a number as its plain
// text, a number typed as text with "," or "." in any locale; and the workbooks whose rows would
// read wrong without a word, refused before any row is read.
#include "Workbook.h"

#include <QString>

namespace ImportSheetValues {
QString CellString(const TWorksheet &aSheet, int aRow, int aCol);
// A text that is no number fails with "<aWhat> is not a number"; an empty cell is 0.
double CellFloat(const TWorksheet &aSheet, int aRow, int aCol, const QString &aWhat);
int CellInteger(const TWorksheet &aSheet, int aRow, int aCol, const QString &aWhat);
void CheckDataSheet(const TWorkbook &aBook);
// A number as a mark shows it: at most three decimals, no trailing zeros.
QString FloatText(double aValue);
} // namespace ImportSheetValues
