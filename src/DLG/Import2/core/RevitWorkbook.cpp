#include "RevitWorkbook.h"

#include "ExcelIOdb.h"
#include "XlsxWriter.h"

#include <QFile>

TRevitWorkbook::TRevitWorkbook(const QString &aFileName) : FBook(TExcelExporter::OpenWorkbook(aFileName)) {}

TImportTable TRevitWorkbook::TableOfSheet(const QString &aSheetName)
{
    const QString name = aSheetName.toLower();
    for (int i = 0; i < ImportTableCount; ++i)
        if (ImportTableName(TImportTable(i)).toLower().replace(u'/', u' ') == name)
            return TImportTable(i);
    return itNone;
}

QList<TImportTable> TRevitWorkbook::sheetTables() const
{
    QList<TImportTable> tables;
    for (int s = 0; s < sheetCount(); ++s)
        tables.append(TableOfSheet(sheetName(s)));
    return tables;
}

QString TRevitWorkbook::writeSheet(int aIndex) const
{
    const TWorksheet &source = FBook.sheet(aIndex + 1);
    TWorkbook single;
    single.setDate1904(FBook.date1904());
    TWorksheet &target = single.addSheet(source.name());
    for (auto row = source.rows().cbegin(); row != source.rows().cend(); ++row)
        for (auto cell = row->cbegin(); cell != row->cend(); ++cell) {
            TCell copy = *cell;
            copy.format = single.addFormat(FBook.format(cell->format));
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
