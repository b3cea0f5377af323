#pragma once
// New .xlsx files through libxlsxwriter: a whole in-memory workbook, or one sheet streamed row by
// row in the library's constant-memory mode for large plain exports.
#include "Workbook.h"

#include <memory>

struct lxw_workbook;
struct lxw_worksheet;
struct lxw_format;

class TTargetFile;

class TXlsxWriter
{
public:
    static constexpr int MaxRows = 1048576;
    static constexpr int MaxColumns = 16384;

    // Saves aBook as a new .xlsx file at aFileName (replacing it only when complete).
    static void Save(const TWorkbook &aBook, const QString &aFileName);
};

// One sheet written in ascending row order; memory stays flat whatever the row count.
class TXlsxStreamWriter
{
public:
    TXlsxStreamWriter(const QString &aFileName, const QString &aSheetName);
    ~TXlsxStreamWriter();
    TXlsxStreamWriter(const TXlsxStreamWriter &) = delete;
    TXlsxStreamWriter &operator=(const TXlsxStreamWriter &) = delete;

    int addFormat(const TCellFormat &aFormat);
    // Rows must not go back: a cell in a row above the current one is refused.
    void write(int aRow, int aCol, const TCell &aCell);
    void setColumnWidth(int aCol, double aWidthInChars);
    void close(); // writes the file and puts it in place

private:
    std::unique_ptr<TTargetFile> mTarget;
    lxw_workbook *mBook = nullptr;
    lxw_worksheet *mSheet = nullptr;
    QList<lxw_format *> mFormats;
    QHash<TCellFormat, int> mFormatIndex;
    QString mSheetName;
    int mCurrentRow = 0;
};
