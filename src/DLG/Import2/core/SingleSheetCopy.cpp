/*
 * Builds a one-sheet workbook in memory from a sheet of another one and saves it under a temporary
 * name.
 */
#include "SingleSheetCopy.h"

#include "ExcelIOdb.h"
#include "XlsxWriter.h"

#include <QFile>

QString TSingleSheetCopy::Write(const TWorkbook &aBook, int aIndex)
{
    const TWorksheet &source = aBook.sheet(aIndex);
    TWorkbook single;
    // Excel stores dates as day counts from the workbook's epoch, so the copy must use the same
    // one.
    single.setDate1904(aBook.date1904());
    TWorksheet &target = single.addSheet(source.name());
    for (auto row = source.rows().cbegin(); row != source.rows().cend(); ++row)
        for (auto cell = row->cbegin(); cell != row->cend(); ++cell) {
            TCell copy = *cell;
            // Format indexes belong to one workbook, so each is registered anew.
            copy.format = single.addFormat(aBook.format(cell->format));
            target.setCell(row.key(), cell.key(), copy);
        }
    for (auto width = source.columnWidths().cbegin(); width != source.columnWidths().cend(); ++width)
        target.setColumnWidth(width.key(), width.value());
    const QString reserved = TExcelExporter::GetUniqueTempFileName();
    QFile::remove(reserved);
    const QString file = reserved + QStringLiteral(".xlsx");
    TXlsxWriter::Save(single, file);
    return file;
}
