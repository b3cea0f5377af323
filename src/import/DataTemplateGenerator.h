#pragma once
// Builds the import/update workbook of one data type: "Data Sheet" with a header of the chosen
// fields (an update sheet also holds the chosen records with their ID in column A, locks the
// columns that may not change and is protected), "Master Data" with the type and mode in A1/A2
// and the lookup lists the data columns validate against, and for a Cableway/Segment insert
// sheet a "Help" sheet that the file opens on.
#include "ImportField.h"
#include "ImportTypes.h"
#include "Workbook.h"

#include <QList>
#include <functional>

class TDbObj;

class TDataTemplateGenerator
{
public:
    static constexpr int InsertSheetRows = 1000;
    static constexpr int ValidationLastRow = 5000;

    // Fills ListOfFields from the catalogue; only update sheets carry the ID field.
    TDataTemplateGenerator(TDbObj &aDb, TImportMode aSheetMode, TImportTable aImportTable);

    TImportFieldList ListOfFields;  // the caller sets IncludeInTemplate
    QList<int> RecordsToUpdate;     // empty: every record
    // Screen texts of the help sheet pass through it (the program's translation; none by default).
    std::function<QString(const QString &)> Translate = [](const QString &aText) { return aText; };

    TWorkbook GenerateTemplate() const;
    // Writes the workbook as .xlsx; ".xlsx" is appended unless the name ends in .xls or .xlsx.
    // An .xls name is refused: that format does not keep the template's comments and protection.
    QString SaveTemplate(const QString &aFileName) const;

    // Width in 1/256 of a character: the field's own, else 280 per character of its header, at least 3000.
    static int GetColumnWidth(const TImportField &aField);
    // The statement that reads the records of an update sheet; raises for Terminal and Cablewire.
    QString GetSearchSql() const;

private:
    struct TState;

    void AddMasterData(TWorkbook &aBook) const;
    void AddHelpSheet(TWorkbook &aBook) const;
    void AddFieldColumn(TState &aState, const TImportField &aField) const;
    int AddData(TState &aState) const;
    void FormatColumn(TWorkbook &aBook, TWorksheet &aSheet, const TImportField &aField, int aRowCount, int aCol) const;
    TCell DataCell(const TImportField &aField, const QVariant &aValue, const QHash<int, QString> *aNames) const;

    TDbObj &FDb;
    TImportMode FSheetMode;
    TImportTable FImportTable;
};
