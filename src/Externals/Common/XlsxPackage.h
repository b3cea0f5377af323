#pragma once
// The .xlsx package (a zip of XML parts): reading it into the workbook model, and writing cells,
// formats, column widths, sheet names and the active sheet into an existing file while every part
// and every byte that the change does not touch is copied as it was.
#include "Workbook.h"
#include "XlsxSheetEdit.h"

#include <QByteArray>
#include <QMap>
#include <QSet>
#include <QStringList>

#include <functional>
#include <memory>

struct zip;
class QXmlStreamAttributes;
class QXmlStreamReader;

class TXlsxPackage
{
public:
    // Opens the package; a file that is no .xlsx, is encrypted or damaged throws TSpreadsheetError.
    explicit TXlsxPackage(const QString &aFileName);
    ~TXlsxPackage();
    TXlsxPackage(const TXlsxPackage &) = delete;
    TXlsxPackage &operator=(const TXlsxPackage &) = delete;

    const QString &fileName() const { return mFileName; }
    QStringList sheetNames() const;
    int activeSheet() const { return mActiveSheet; } // from 1
    bool date1904() const { return mDate1904; }
    // Without a styles part no cell format can be added (the part is optional in a package).
    bool hasStylesPart() const { return !mStylesPart.isEmpty(); }

    // The whole workbook: cell values (formula cells by their cached value), number formats,
    // fonts and fills of the cells, column widths.
    TWorkbook read() const;
    // The workbook's formats and date system, without sheets: the formats of the cells readRows gives.
    TWorkbook formatBook() const;
    // Streams the cells of sheet aSheet (from 1) one row at a time, as the part holds them; cell
    // formats index aFormats (a formatBook()). Memory stays flat whatever the row count.
    using TRowHandler = std::function<void(int aRow, const QList<std::pair<int, TCell>> &aCells)>;
    void readRows(int aSheet, TWorkbook &aFormats, const TRowHandler &aHandler) const;

    // Edits, applied by save().
    int addFormat(const TCellFormat &aFormat); // a new style of this workbook, >= 0
    static constexpr int KeepStyle = TXlsxCellEdit::KeepStyle;
    void setCell(int aSheet, int aRow, int aCol, const TCell &aCell, int aStyle = KeepStyle);
    // Gives a cell a style and keeps its value (an empty cell is made when there is none).
    void setCellStyle(int aSheet, int aRow, int aCol, int aStyle);
    void setColumnWidth(int aSheet, int aCol, double aWidthInChars);
    void renameSheet(int aSheet, const QString &aName);
    void setActiveSheet(int aSheet);
    void save(const QString &aFileName) const;

    QByteArray entry(const QString &aName) const; // the uncompressed part, empty when missing
    QStringList entryNames() const;

    struct TSheetRef
    {
        QString name;
        QString part; // e.g. "xl/worksheets/sheet1.xml"
        bool hidden = false;
    };
    struct TStyles;

private:
    QString sheetXml(int aSheet) const;
    // The steps of save(): the changed parts by name, and the parts the new package leaves out.
    QByteArray stylesWithNewFormats() const;
    bool spliceSheets(QMap<QString, QByteArray> &aChanged) const; // true when a formula cell was replaced
    QByteArray workbookWithEdits(int aNewActive) const;
    void removeCalcChain(QMap<QString, QByteArray> &aChanged, QSet<QString> &aRemoved) const;
    void writePackage(const QString &aFileName, const QMap<QString, QByteArray> &aChanged, const QSet<QString> &aRemoved) const;
    // Throws unless the package at aWritten opens, reads and holds well-formed changed parts.
    void checkWritten(const QString &aWritten, const QStringList &aChangedParts) const;
    QList<int> addStyles(TWorkbook &aBook) const; // the model format of every style
    // Cells to aHandler; what the model cannot hold to aBook's lost features, widths to its sheet aSheet.
    void streamSheet(int aSheet, TWorkbook &aBook, const QList<int> &aStyleMap, const TRowHandler &aHandler) const;
    // The cell whose start tag (attributes aAttributes) the reader stands on, read to its end tag.
    TCell readCell(QXmlStreamReader &aXml, const QXmlStreamAttributes &aAttributes, TWorkbook &aBook, const QList<int> &aStyleMap) const;

    QString mFileName;
    zip *mZip = nullptr;
    QString mWorkbookPart;
    QString mWorkbookRelsPart;
    QString mStylesPart;
    QString mSharedStringsPart;
    QList<TSheetRef> mSheets;
    QStringList mSharedStrings;
    bool mDefinedNames = false;
    std::unique_ptr<TStyles> mStyles;
    int mActiveSheet = 1;
    bool mDate1904 = false;

    // Pending edits.
    QList<TCellFormat> mNewFormats;
    QMap<int, TXlsxCellEdits> mCellEdits; // sheet -> row -> col
    QMap<int, QMap<int, double>> mWidthEdits;
    QMap<int, QString> mRenames;
    int mNewActiveSheet = 0;
};
