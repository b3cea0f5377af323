/*
 * Turns cells of mixed kinds into one expected type, and answers an empty value rather than an
 * error when a cell is missing or of another kind.
 */
#include "ImportSheetCells.h"

#include "NumberFormat.h"
#include "StringUtils.h"

QString TImportSheetCells::Text(const TWorksheet &aSheet, int aRow, int aCol)
{
    const TCell *cell = aSheet.cell(aRow, aCol);
    if (!cell)
        return {};
    if (cell->kind == TCellKind::String)
        return cell->text;
    if (cell->kind == TCellKind::Number)
        return TNumberFormat::PlainFloatText(cell->number); // a name typed as a number reads alike in every locale
    return {};
}

std::optional<double> TImportSheetCells::Number(const TWorksheet &aSheet, int aRow, int aCol)
{
    const TCell *cell = aSheet.cell(aRow, aCol);
    if (!cell)
        return std::nullopt;
    if (cell->kind == TCellKind::Number)
        return cell->number;
    if (cell->kind == TCellKind::String)
        return ParseNumberTolerant(cell->text);
    return std::nullopt;
}

// A date is stored as a day count, so only the format tells it from a plain number, and the
// workbook's 1904 setting decides from which day it counts.
QDateTime TImportSheetCells::Date(const TWorkbook &aBook, const TWorksheet &aSheet, int aRow, int aCol)
{
    const TCell *cell = aSheet.cell(aRow, aCol);
    if (!cell || cell->kind != TCellKind::Number || !TNumberFormat::IsDateFormat(aBook.format(cell->format).numberFormat))
        return {};
    return TNumberFormat::FromSerial(cell->number, aBook.date1904());
}

// With rows 4 to 6 filled and row 7 empty, a search from 4 gives 6; with row 4 empty it gives 3,
// so a loop from 4 to the result does not run.
int TImportSheetCells::LastRowBeforeEmpty(const TWorksheet &aSheet, int aFirst, int aCol)
{
    int row = aFirst;
    while (!Text(aSheet, row, aCol).isEmpty())
        ++row;
    return row - 1;
}
