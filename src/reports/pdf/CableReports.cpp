/*
 * Builds small workbooks in memory from fixed header texts and column widths, through one shared
 * builder for both templates. Nothing reaches the disk until Save hands the finished book to the
 * .xlsx writer.
 */
#include "CableReports.h"

#include "Workbook.h"
#include "XlsxWriter.h"

TWorkbook TCableReports::Template(const QString &aSheetName, const QStringList &aHeaders, const QList<int> &aWidths)
{
    TWorkbook book;
    TWorksheet &sheet = book.addSheet(aSheetName);
    TCellFormat accent;
    accent.fillColor = 0x4472C4;
    accent.fontColor = 0xFFFFFF;
    const int format = book.addFormat(accent);
    // Sheet columns count from 1 and the lists from 0, and aWidths needs an entry for each header.
    // A width of 9000 becomes 9000 / 256, about 35 characters.
    for (int column = 1; column <= aHeaders.size(); ++column) {
        sheet.setCell(1, column, TCell::string(aHeaders.at(column - 1), format));
        // Widths are given in 1/256 of a character.
        sheet.setColumnWidth(column, aWidths.at(column - 1) / 256.0);
    }
    book.addSheet(QStringLiteral("Sheet2"));
    book.setActiveSheet(1);
    return book;
}

TWorkbook TCableReports::CableLengthTemplate(const QString &aName)
{
    return Template(QStringLiteral("Quillon Cable Length"),
                    {QStringLiteral("Cable name"), aName, QStringLiteral("Date"), QStringLiteral("Status (output)")},
                    {9000, 6000, 6000, 20000});
}

TWorkbook TCableReports::PulledCardSentTemplate(const QStringList &aTagNoLst)
{
    TWorkbook book = Template(QStringLiteral("Quillon Pulled Card Sent"),
                              {QStringLiteral("Cable name"), QStringLiteral("Date"), QStringLiteral("Status (output)")},
                              {9000, 9000, 20000});
    // Row 1 holds the headers, so the name at index 0 goes to A2 and the one at index 4 to A6.
    for (int row = 0; row < aTagNoLst.size(); ++row)
        book.sheet(1).setCell(row + 2, 1, TCell::string(aTagNoLst.at(row)));
    return book;
}

void TCableReports::Save(const TWorkbook &aBook, const QString &aFileName)
{
    TXlsxWriter::Save(aBook, aFileName);
}
