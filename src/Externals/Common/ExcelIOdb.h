#pragma once
// TExcelExporter: the one general writer of workbooks (datasets, lists, grids of strings, string
// lists to .xlsx or .xls), the reader of simple sheets and of delimited text, the writer of
// delimited text, and the source of unique temporary file names. Class operations only.
//
// A dataset is any table model (QSqlQueryModel, TMemDataSet): the display labels are its
// horizontal header texts; the field types come from headerData(TDataSetRole::FieldType), else
// from the record of a query model, else from each value.
#include "MemDataSet.h"
#include "Workbook.h"

#include <QFlags>
#include <QStringConverter>
#include <QStringList>

#include <functional>

class QAbstractItemModel;

using TRow = QStringList;
using TGrid = QList<TRow>;
using TStringGridArray = QList<QStringList>;

enum TExcelExporterOption { eoRowHeader = 0x1, oeCount = 0x2 };
Q_DECLARE_FLAGS(TExcelExporterOptions, TExcelExporterOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TExcelExporterOptions)

enum class TExcelVersion { v2007, v97_2003 };

// Called by ExportReport after the data are written and before the workbook is saved.
using TFinalizeSheet = std::function<void(TWorkbook &aXls)>;

class TExcelExporter
{
public:
    // The fixed cell formats of the writers.
    static TCellFormat HeaderFormat();   // white text on RGB 68, 114, 196, "@"
    static TCellFormat TextFormat();     // "@"
    static TCellFormat HeadLineFormat(); // 14 pt bold, "@"
    static TCellFormat RowFormat(const QString &aLineFormat, const QString &aNumberFormat); // red, yellow, plain
    static constexpr const char *LineFormatField = "(lineformat)";

    // How the writers show a finished workbook; the default starts the desktop's opener.
    static void SetDocumentOpener(std::function<void(const QString &aFileName)> aOpener);
    static void OpenDocument(const QString &aFileName);

    // A new, empty file "Qvx....tmp" in the temporary folder; throws when it cannot be made.
    static QString GetUniqueTempFileName();
    static TExcelVersion SetExcelVersion(const QString &aFileName);
    static TExcelVersion ExcelVersion(); // the version of the last writer
    static void StringListToGrid(const QStringList &aList, TGrid &aGrid, QChar aListSep);
    static QStringList SplitLine(const QString &aLine, QChar aDelimiter);
    static QChar SystemListSeparator();

    static void ExportDataSet(QAbstractItemModel &aDs, TWorkbook &aXls, const QString &aSheetName, const QString &aHeadLine,
                              TExcelExporterOptions aOptions);
    static void ExportReport(QAbstractItemModel &aDs, const QString &aSheetName, const QString &aHeadLine, const TFinalizeSheet &aProc,
                             const QString &aFileName, TExcelExporterOptions aOptions);
    static void ExportReport(QAbstractItemModel &aDs, const QString &aTitle);
    // The model's horizontal header is grid row 0, its rows the grid rows after it.
    static void ExportStringGrid(const QAbstractItemModel &aSG, const QString &aSheetName, const QString &aHeadLine);
    static void ExportStringGridArray(const TStringGridArray &aSg, const QString &aTemplate, const QString &aTemplateNotFoundErrorString,
                                      const QString &aFileName, const QString &aTopLeftCell, bool aLaunchExcel,
                                      const QString &aSheetname, int aSheetNo, bool aSetExcelBehavior);
    // The model's horizontal header holds the column captions; column 0 is the item caption.
    static void ExportListView(const QAbstractItemModel &aLV, const QString &aSheetName, const QString &aHeadLine);
    static void GetSheetNames(const QString &aSpreadSheet, QStringList *aSheetNames);
    static int GetActiveSheetIndex(const QString &aFilename);
    static void SaveToExcelFile(const QString &aFilename, const TGrid &aGrid, bool aShow, const QString &aSheetName,
                                const QString &aHeadLine);
    static void SaveToExcelFileThatAllreadyExist(const QString &aFilename, const TGrid &aGrid, bool aShow, int aSheetIndex);
    static bool ReadExcelFile(const QString &aFilename, const QStringList &aSheetNameArray, TGrid &aGridData);
    static bool ReadExcelFile(const QString &aFilename, TGrid &aGridData);
    // The rows of a sheet (the active one when aSheetName is empty) one at a time, ascending: the
    // row number from 1 and the cell texts as ReadExcelFile gives them, column 1 first. An .xlsx
    // sheet is streamed, so memory stays flat whatever its size.
    using TRowReader = std::function<void(int aRow, const TRow &aCells)>;
    static void ReadExcelRows(const QString &aFilename, const QString &aSheetName, const TRowReader &aRow);
    static bool OpenFile(const QString &aFilename, int aRow);
    static bool SaveToCSV(const QString &aCSVFile, const TGrid &aGrid, QStringConverter::Encoding aEncoding, QChar aListSep);
    static bool SaveToCSV(const QString &aCSVFile, const TGrid &aGrid, QChar aListSep);
    static int GetDocumentFileType(const QString &aFileName);
    static bool LoadFromCSV(const QString &aCSVFile, TGrid &aGrid, QChar aListSep);
    static bool LoadFromFile(const QString &aFilename, const QStringList &aSheetNameArray, TGrid &aGrid, QChar aListSep);
    static bool LoadFromFile(const QString &aFilename, TGrid &aGrid, QChar aListSep);
    static bool LoadFromFile(const QString &aFilename, QStringList &aList);
    static void SaveToFile(const QString &aFilename, const TGrid &aGrid, QChar aListSep, bool aShow, const QString &aSheetName);
    static void SaveToFile(const QString &aFilename, const QStringList &aList, QChar aListSep, bool aShow);
    static void SaveSimpleListToFile(const QString &aFilename, const QStringList &aList, bool aShow);
    static void SaveCSVAsExcel(const QString &aCSVFile, const QString &aExcelFilename, QChar aSep, const QString &aSheetName);

    // Workbooks of either format, by the file's content (not its name).
    static TWorkbook OpenWorkbook(const QString &aFileName);
    // Saves as .xlsx or .xls by the name: the extension, else the version of SetExcelVersion.
    static void SaveWorkbook(const TWorkbook &aBook, const QString &aFileName);
    // The type of a dataset field: headerData(TDataSetRole::FieldType), the query's record, or
    // the type of the field's first non-NULL value.
    static QMetaType FieldType(const QAbstractItemModel &aDs, int aColumn);
    // The text a cell gives when read back: dates as the sheet shows them, numbers in full.
    static QString CellText(const TWorkbook &aBook, const TCell &aCell);
};
