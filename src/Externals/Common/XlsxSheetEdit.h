#pragma once
// The pending edits of one worksheet part spliced into its text: cells into their rows (the
// dimension widened to hold them), column widths into <cols>, and the tab's selection.
#include "Workbook.h"
#include "XlsxPartSplicer.h"

#include <QMap>

struct TXlsxCellEdit
{
    static constexpr int KeepStyle = -1;
    TCell cell;
    int style = KeepStyle;
    bool styleOnly = false;
};
using TXlsxCellEdits = QMap<int, QMap<int, TXlsxCellEdit>>; // row -> col

class TXlsxSheetEdit
{
public:
    // Reads the layout of the part aText; aSheetName names the cells in messages.
    TXlsxSheetEdit(const QString &aText, const QString &aSheetName, const TXlsxCellEdits &aCells);

    bool hasSheetData() const { return mHasSheetData; }
    // An edited cell held a formula, which makes the workbook's calculation chain stale.
    bool replacesFormula() const { return mReplacesFormula; }

    void spliceCells();
    // Ranges of <col> that hold a changed column are split around it.
    void spliceColumnWidths(const QMap<int, double> &aWidths);
    void spliceTabSelection(bool aSelected);
    QString result() { return mSplicer.result(); }

private:
    struct TColInfo
    {
        int min = 0;
        int max = 0;
        QString tag; // the original text of the element
    };
    struct TScanPosition
    {
        int row = 0;
        int col = 0;
        int cellRow = 0;
        int cellCol = 0;
        bool cellHasFormula = false;
    };

    void scanElement(QXmlStreamReader &aXml, const QList<QString> &aNames, const TSpan &aSpan, bool aStart, TScanPosition &aAt);
    void scanCell(QXmlStreamReader &aXml, const TSpan &aSpan, bool aStart, TScanPosition &aAt);
    QString editedCell(const QString &aExisting, int aRow, int aCol, const TXlsxCellEdit &aEdit) const;
    QString editedRowBody(int aRow, const QMap<int, TXlsxCellEdit> &aEdits);
    void placeRow(int aRow, const QString &aBody, QString &aNewRows);
    void widenDimension();
    void widen(int aRow, int aCol);
    QString text(const TSpan &aSpan, qsizetype aEnd) const { return mText.mid(aSpan.start, aEnd - aSpan.start); }

    const QString mText;
    const QString mSheetName;
    const TXlsxCellEdits mCells;
    TSplicer mSplicer;

    QList<TColInfo> mCols;
    TSpan mColsSpan, mSheetDataSpan, mDimensionSpan;
    bool mHasCols = false, mHasSheetData = false, mHasDimension = false;
    QString mDimensionRef;
    QMap<int, QMap<int, QString>> mRowCells; // existing cells of edited rows
    QMap<int, TSpan> mRowSpans;
    QMap<int, QString> mRowTags;
    bool mReplacesFormula = false;
    int mMinRow = 0, mMaxRow = 0, mMinCol = 0, mMaxCol = 0; // the cells written
};
