/*
 * Holds an opened workbook, matches its sheet names to data types and passes single sheets on as
 * files.
 */
#include "RevitWorkbook.h"

#include "ExcelIOdb.h"
#include "SingleSheetCopy.h"

TRevitWorkbook::TRevitWorkbook(const QString &aFileName) : FBook(TExcelExporter::OpenWorkbook(aFileName)) {}

TImportTable TRevitWorkbook::TableOfSheet(const QString &aSheetName)
{
    const QString name = aSheetName.toLower();
    // The type name is changed to fit the sheet name, so a type "A/B" matches a sheet "A B".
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
    return TSingleSheetCopy::Write(FBook, aIndex + 1);
}
