#pragma once
// The feedback copy of an import workbook: the user's file with a status per row and the old and
// new values of changed cells. An .xlsx is edited as a package, so its comments, validations,
// protection and other sheets stay as they were; any other workbook (and a package without a
// styles part) is copied from its values.
// It is always saved under a new name, never over the user's file.
#include "Workbook.h"

#include <memory>

class TXlsxPackage;

enum class TFeedbackFormat { Normal, Good, Bad, Neutral, ChangedCell, ChangedRow, New };

class TFeedbackWorkbook
{
public:
    // aBook: the workbook as read from aFileName (used when the file is no .xlsx package).
    TFeedbackWorkbook(const QString &aFileName, const TWorkbook &aBook);
    ~TFeedbackWorkbook();

    static constexpr int MaxTextLength = 32767;

    // The active sheet's cell gets the text in the format's look, cut to MaxTextLength.
    void setText(int aRow, int aCol, const QString &aText, TFeedbackFormat aFormat);
    void setColumnWidth(int aCol, double aWidthInChars);
    // The text of a header cell or of a cell this copy wrote, empty when none.
    QString text(int aRow, int aCol) const;
    void save(const QString &aFileName) const;

    static TCellFormat FormatOf(TFeedbackFormat aFormat);

private:
    std::unique_ptr<TXlsxPackage> mPackage;
    TWorkbook mBook; // the whole copy when there is no package, else the header and the written cells
    int mSheet = 1;
    QMap<int, int> mStyles; // format kind -> style of the package or format of mBook
};
