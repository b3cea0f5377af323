/*
 * Turns pending changes to cells, column widths and tab selection into text edits of one worksheet
 * part. Construction scans the XML once and records where rows, columns, the dimension and the
 * sheet data lie, with the text of cells in rows to be edited. The splice methods then queue
 * replacements in mSplicer, while mText stays as it was, so recorded offsets remain valid. For
 * cells, the path runs from the merged row body through row placement to the dimension, which
 * needs the bounds gathered on the way.
 */
#include "XlsxSheetEdit.h"

#include "CellReference.h"
#include "XmlText.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {
// Appends the XML text of one cell to aOut.
void appendCellXml(QString &aOut, const QString &aSheetName, int aRow, int aCol, const TCell &aCell, int aStyle)
{
    const QString name = TCellReference::Name(aRow, aCol);
    QString attrs = QStringLiteral(" r=\"%1\"").arg(name);
    // Style 0 is the default format, so leaving out the attribute means the same.
    if (aStyle > 0)
        attrs += QStringLiteral(" s=\"%1\"").arg(aStyle);
    // The two-argument arg() calls below fill both places in one pass, so a cell text such as "%1"
    // is not taken for a placeholder.
    auto escaped = [&](const QString &aText) { return TXmlText::Escape(aText, aSheetName + u'!' + name).toHtmlEscaped(); };
    switch (aCell.kind) {
    case TCellKind::Empty:
        aOut += QStringLiteral("<c%1/>").arg(attrs);
        break;
    case TCellKind::String:
        aOut += QStringLiteral("<c%1 t=\"inlineStr\"><is><t xml:space=\"preserve\">%2</t></is></c>").arg(attrs, escaped(aCell.text));
        break;
    case TCellKind::Number:
        // 17 significant digits are enough for a double to read back as the identical value.
        aOut += QStringLiteral("<c%1><v>%2</v></c>").arg(attrs, QString::number(aCell.number, 'g', 17));
        break;
    case TCellKind::Boolean:
        aOut += QStringLiteral("<c%1 t=\"b\"><v>%2</v></c>").arg(attrs).arg(aCell.number != 0 ? 1 : 0);
        break;
    case TCellKind::Error:
        aOut += QStringLiteral("<c%1 t=\"e\"><v>%2</v></c>").arg(attrs, escaped(aCell.text));
        break;
    }
}

// Reads the style index from the start tag; a cell without s, or an empty text for a cell that
// does not exist yet, gives 0.
int styleOf(const QString &aCellXml)
{
    const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^<(?:[\\w.-]+:)?c\\b[^>]*\\ss=\"(\\d+)\"")).match(aCellXml);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QString colRangeTag(const QString &aTag, int aMin, int aMax)
{
    return withAttribute(withAttribute(aTag, QStringLiteral("min"), QString::number(aMin)), QStringLiteral("max"), QString::number(aMax));
}
} // namespace

// mCells must be set before the walk, because scanCell consults it to decide which cell texts to
// keep. The scan position lives across the callbacks, so a start tag can pass its row and column
// on to the matching end tag.
TXlsxSheetEdit::TXlsxSheetEdit(const QString &aText, const QString &aSheetName, const TXlsxCellEdits &aCells)
    : mText(aText)
    , mSheetName(aSheetName)
    , mCells(aCells)
    , mSplicer(aText)
{
    TScanPosition at;
    walkElements(mText, [&](QXmlStreamReader &aXml, const QList<QString> &aNames, const TSpan &aSpan, bool aStart) {
        scanElement(aXml, aNames, aSpan, aStart, at);
    });
}

// Depth counts the root as 1 and is the same at an element's start and end. Elements whose full
// span is needed are recorded at their end tag, where aSpan.end is first known; dimension and col
// need just the start tag.
void TXlsxSheetEdit::scanElement(QXmlStreamReader &aXml, const QList<QString> &aNames, const TSpan &aSpan, bool aStart, TScanPosition &aAt)
{
    const QString &name = aNames.last();
    const int depth = int(aNames.size());
    if (depth == 2 && name == u"cols" && !aStart) {
        mHasCols = true;
        mColsSpan = aSpan;
    } else if (depth == 3 && name == u"col" && aStart) {
        const auto a = aXml.attributes();
        mCols.append({a.value(QLatin1String("min")).toInt(), a.value(QLatin1String("max")).toInt(), text(aSpan, aSpan.tagEnd)});
    } else if (depth == 2 && name == u"dimension" && aStart) {
        mHasDimension = true;
        mDimensionSpan = aSpan;
        mDimensionRef = aXml.attributes().value(QLatin1String("ref")).toString();
    } else if (depth == 2 && name == u"sheetData" && !aStart) {
        mHasSheetData = true;
        mSheetDataSpan = aSpan;
    } else if (depth == 3 && name == u"row") {
        if (aStart) {
            const auto a = aXml.attributes();
            // A row without r follows the one before it: after row 5 it is row 6. The column count
            // restarts, so a first cell without a reference lands in column 1.
            aAt.row = a.hasAttribute(QLatin1String("r")) ? a.value(QLatin1String("r")).toInt() : aAt.row + 1;
            aAt.col = 0;
            mRowTags[aAt.row] = text(aSpan, aSpan.tagEnd);
        } else {
            mRowSpans[aAt.row] = aSpan;
        }
    } else if (depth == 4 && name == u"c") {
        scanCell(aXml, aSpan, aStart, aAt);
    } else if (depth == 5 && name == u"f" && aStart) {
        aAt.cellHasFormula = true;
    }
}

void TXlsxSheetEdit::scanCell(QXmlStreamReader &aXml, const TSpan &aSpan, bool aStart, TScanPosition &aAt)
{
    if (aStart) {
        const auto a = aXml.attributes();
        aAt.cellRow = aAt.row;
        // A cell's own reference wins over its position; without a usable one it stands right of
        // the previous cell.
        if (!a.hasAttribute(QLatin1String("r")) || !TCellReference::Parse(a.value(QLatin1String("r")).toString(), aAt.cellRow, aAt.cellCol))
            aAt.cellCol = aAt.col + 1;
        aAt.col = aAt.cellCol;
        aAt.cellHasFormula = false;
        return;
    }
    // Cells of unedited rows are not kept, as those rows are never rebuilt.
    if (!mCells.contains(aAt.cellRow))
        return;
    // For example, <c><v>1</v></c> found at B3 is kept as <c r="B3"><v>1</v></c>.
    QString cellText = text(aSpan, aSpan.end);
    // a cell without its own reference gets one, since neighbours may be inserted
    if (!cellText.contains(QRegularExpression(QStringLiteral("^<(?:[\\w.-]+:)?c\\b[^>]*\\sr=\""))))
        cellText.insert(cellText.indexOf(QRegularExpression(QStringLiteral("[\\s/>]"))),
                        QStringLiteral(" r=\"%1\"").arg(TCellReference::Name(aAt.cellRow, aAt.cellCol)));
    mRowCells[aAt.cellRow][aAt.cellCol] = cellText;
    // This can be decided at the end tag at the earliest, since the f element lies inside the
    // cell.
    if (aAt.cellHasFormula && mCells.value(aAt.cellRow).contains(aAt.cellCol))
        mReplacesFormula = true;
}

void TXlsxSheetEdit::spliceCells()
{
    QString newRows;
    // Rows must be placed in ascending order, which the map gives. Edits at one offset are applied
    // last-made first, so a new row 4 inserted at the start of an edited row 5 has to be queued
    // before row 5's replacement, which would otherwise overwrite it.
    for (auto row = mCells.cbegin(); row != mCells.cend(); ++row)
        placeRow(row.key(), editedRowBody(row.key(), row.value()), newRows);
    if (mSheetDataSpan.empty() && !newRows.isEmpty())
        mSplicer.replace(mSheetDataSpan.start, mSheetDataSpan.end, QStringLiteral("<sheetData>") + newRows + QStringLiteral("</sheetData>"));
    // Comes after the loop because editedRowBody collects the bounds.
    if (mHasDimension && mMaxRow > 0)
        widenDimension();
}

QString TXlsxSheetEdit::editedCell(const QString &aExisting, int aRow, int aCol, const TXlsxCellEdit &aEdit) const
{
    const int style = aEdit.style == TXlsxCellEdit::KeepStyle ? styleOf(aExisting) : aEdit.style;
    QString cellText;
    // A style-only edit rewrites just the start tag, so value and formula survive: <c r="B2"
    // s="3"><f>A1</f></c> with style 7 changes to s="7". Style 0 is written out here, to override
    // an old s. With no existing cell, the other branch creates one from aEdit.cell.
    if (aEdit.styleOnly && !aExisting.isEmpty()) {
        const qsizetype tagEnd = aExisting.indexOf(u'>') + 1;
        QString tag = aExisting.left(tagEnd);
        const bool selfClosing = tag.endsWith(u"/>");
        tag = withAttribute(tag, QStringLiteral("s"), QString::number(style));
        if (selfClosing && !tag.endsWith(u"/>"))
            tag.replace(QRegularExpression(QStringLiteral(">$")), QStringLiteral("/>"));
        cellText = tag + aExisting.mid(tagEnd);
    } else {
        appendCellXml(cellText, mSheetName, aRow, aCol, aEdit.cell, style);
    }
    return cellText;
}

// The row's cells, the existing ones merged with the edited ones in column order.
QString TXlsxSheetEdit::editedRowBody(int aRow, const QMap<int, TXlsxCellEdit> &aEdits)
{
    // Keyed by column, so an edit replaces the cell in the same place and joining the values gives
    // ascending columns.
    QMap<int, QString> merged = mRowCells.value(aRow);
    for (auto c = aEdits.cbegin(); c != aEdits.cend(); ++c) {
        merged[c.key()] = editedCell(merged.value(c.key()), aRow, c.key(), c.value());
        widen(aRow, c.key());
    }
    QString body;
    for (const QString &cellText : std::as_const(merged))
        body += cellText;
    return body;
}

// Replaces an existing row, or inserts a new one before the next row (collected in aNewRows
// when the sheet data is an empty element).
void TXlsxSheetEdit::placeRow(int aRow, const QString &aBody, QString &aNewRows)
{
    if (mRowSpans.contains(aRow)) {
        const TSpan span = mRowSpans.value(aRow);
        // The spans hint is dropped because a new cell may lie outside the range it gives.
        QString tag = withoutAttribute(mRowTags.value(aRow), QStringLiteral("spans"));
        tag = withAttribute(tag, QStringLiteral("r"), QString::number(aRow));
        // A self-closing row tag is opened so that the body and an end tag can follow.
        tag.replace(QRegularExpression(QStringLiteral("\\s*/>$")), QStringLiteral(">"));
        // The plain end tag gets the part's prefix in TSplicer; copied text that already has a
        // prefix is left alone there.
        mSplicer.replace(span.start, span.end, tag + aBody + QStringLiteral("</row>"));
        return;
    }
    const QString rowXml = QStringLiteral("<row r=\"%1\">%2</row>").arg(aRow).arg(aBody);
    // With rows 2 and 5 present, new rows 3 and 4 both go in at the start of row 5 and keep their
    // order. After the last row, the place is the end tag of sheetData; an empty element has no
    // inside, so -1 sends the row to aNewRows.
    const auto next = mRowSpans.upperBound(aRow);
    qsizetype at;
    if (next != mRowSpans.cend())
        at = next->start;
    else if (mSheetDataSpan.empty())
        at = -1;
    else
        at = mText.lastIndexOf(QStringLiteral("</"), mSheetDataSpan.end - 1);
    if (at >= 0)
        mSplicer.replace(at, at, rowXml);
    else
        aNewRows += rowXml;
}

void TXlsxSheetEdit::widenDimension()
{
    int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
    const QStringList ends = mDimensionRef.split(u':');
    // The old range counts only if the sheet had rows; otherwise a nominal A1 would stretch the
    // result. A1:C3 with an edit in E5 gives A1:E5, and a single reference such as B2 serves as
    // both corners.
    if (!mRowSpans.isEmpty() && TCellReference::Parse(ends.value(0), r1, c1)) {
        if (!TCellReference::Parse(ends.value(1, ends.value(0)), r2, c2)) {
            r2 = r1;
            c2 = c1;
        }
        widen(r1, c1);
        widen(r2, c2);
    }
    const QString ref = TCellReference::Name(mMinRow, mMinCol) + u':' + TCellReference::Name(mMaxRow, mMaxCol);
    mSplicer.replace(mDimensionSpan.start, mDimensionSpan.tagEnd, withAttribute(text(mDimensionSpan, mDimensionSpan.tagEnd), QStringLiteral("ref"), ref));
}

void TXlsxSheetEdit::widen(int aRow, int aCol)
{
    // Rows and columns start at 1, so 0 marks a minimum not yet set.
    mMinRow = mMinRow ? std::min(mMinRow, aRow) : aRow;
    mMaxRow = std::max(mMaxRow, aRow);
    mMinCol = mMinCol ? std::min(mMinCol, aCol) : aCol;
    mMaxCol = std::max(mMaxCol, aCol);
}

// Rebuilds the whole cols element. When there is none and an empty sheetData gets rows, this has
// to be called before spliceCells: both edits start at the same offset, and the replacement must
// be applied before the insertion.
void TXlsxSheetEdit::spliceColumnWidths(const QMap<int, double> &aWidths)
{
    if (aWidths.isEmpty())
        return;
    QList<TColInfo> result;
    QSet<int> placed;
    for (const TColInfo &col : std::as_const(mCols)) {
        // from is the first column of the range not yet written out. A range 2 to 5 with a new
        // width for 3 becomes 2 to 2, 3 to 3 and 4 to 5; the outer pieces keep the old attributes.
        int from = col.min;
        for (int c = col.min; c <= col.max; ++c) {
            if (!aWidths.contains(c))
                continue;
            if (from < c)
                result.append({from, c - 1, colRangeTag(col.tag, from, c - 1)});
            const QString tag = colRangeTag(col.tag, c, c);
            result.append({c, c, withAttribute(withAttribute(tag, QStringLiteral("width"), QString::number(aWidths.value(c), 'f', 2)), QStringLiteral("customWidth"), QStringLiteral("1"))});
            placed.insert(c);
            from = c + 1;
        }
        // A range that no new width touches keeps its tag text unchanged.
        if (from <= col.max)
            result.append({from, col.max, from == col.min ? col.tag : withAttribute(col.tag, QStringLiteral("min"), QString::number(from))});
    }
    // Columns that no existing range covers get an element of their own.
    for (auto w = aWidths.cbegin(); w != aWidths.cend(); ++w) {
        if (!placed.contains(w.key()))
            result.append({w.key(), w.key(), QStringLiteral("<col min=\"%1\" max=\"%1\" width=\"%2\" customWidth=\"1\"/>").arg(w.key()).arg(w.value(), 0, 'f', 2)});
    }
    // The added columns stand at the end of the list, but col elements have to be in ascending
    // order.
    std::sort(result.begin(), result.end(), [](const TColInfo &a, const TColInfo &b) { return a.min < b.min; });
    QString colsXml = QStringLiteral("<cols>");
    for (const TColInfo &col : std::as_const(result)) {
        QString tag = col.tag;
        // A col written with a separate end tag was recorded by its start tag alone, so it is
        // closed here.
        if (!tag.endsWith(u"/>"))
            tag.replace(QRegularExpression(QStringLiteral(">$")), QStringLiteral("/>"));
        colsXml += tag;
    }
    colsXml += QStringLiteral("</cols>");
    // The schema wants cols ahead of sheetData, hence the insertion point when the sheet has none.
    if (mHasCols)
        mSplicer.replace(mColsSpan.start, mColsSpan.end, colsXml);
    else
        mSplicer.replace(mSheetDataSpan.start, mSheetDataSpan.start, colsXml);
}

// Edits the start tag of each sheetView and leaves its children alone; a sheet without one gets no
// edit. Deselecting removes the attribute, whose absence means not selected.
void TXlsxSheetEdit::spliceTabSelection(bool aSelected)
{
    walkElements(mText, [&](QXmlStreamReader &, const QList<QString> &aNames, const TSpan &aSpan, bool aStart) {
        if (aStart && aNames.size() == 3 && aNames.last() == u"sheetView") {
            const QString tag = text(aSpan, aSpan.tagEnd);
            mSplicer.replace(aSpan.start, aSpan.tagEnd, aSelected ? withAttribute(tag, QStringLiteral("tabSelected"), QStringLiteral("1"))
                                                                  : withoutAttribute(tag, QStringLiteral("tabSelected")));
        }
    });
}
