#pragma once
// One look and one behaviour for every list of the program: the selection colours, alternating
// row colours, sorting on a header click and the column layout kept from run to run. Class
// operations only: the state lives in the views themselves.
#include <QColor>
#include <QString>

class QHeaderView;
class QModelIndex;
class QPainter;
class QRect;
class QStyleOptionViewItem;
class QTreeView;

class TVirtualTreeUtil
{
public:
    TVirtualTreeUtil() = delete;

    // The layout files in the per-user settings folder.
    static constexpr const char *GridColumnsFile = "GridColumns.ini";
    static constexpr const char *SegmentLoadGridFile = "SegmentLoadGrid.ini"; // the grid "SegmentLoad"

    static QColor SelectionBlue() { return QColor(166, 202, 240); }
    static QColor RowGrey() { return QColor(238, 238, 238); }
    static QColor ProductGreen() { return QColor(209, 227, 146); }
    static QColor ChequerLight() { return QColor(239, 239, 239); }
    static QColor ChequerDark() { return QColor(223, 223, 223); }

    // No indent or tree lines, whole-row selection, the selection colours and the grey rows;
    // with aSort the first column sorts ascending and a header click sorts (HeaderClick).
    static void SetupVirtualStringTree(QTreeView *aTree, bool aSort);
    // The selection colours alone: selection blue with black text, focused or not.
    static void SetupVirtualStringTreeColors(QTreeView *aTree);
    // Each column as wide as its title and its widest cells, measuring only the few cells with
    // the longest texts: resizeColumnToContents asks the style about every cell of a long list.
    static void FitColumnsToLongestTexts(QTreeView *aTree);
    // Widens every column of aHeader narrower than its title, now, when it is shown and when
    // columns come; the last column of a stretching header takes the room that is left anyway.
    static void KeepTitlesWhole(QHeaderView *aHeader);

    // The standard grey rows under a cell (what the standard delegate paints first).
    static void BeforeCellPaint(QPainter *aCanvas, const QModelIndex &aNode, const QRect &aCellRect);
    // The same column again flips the direction; another column sorts ascending.
    static void HeaderClick(QTreeView *aTree, int aColumn);

    // Row parity counts from 0: the first row (index among its siblings) is even, and white.
    static QColor AlternativeColor(const QModelIndex &aNode, const QColor &aColor);
    // White, chequer light or chequer dark by the parities of row and column.
    static QColor AltGreyColor(int aColumn, const QModelIndex &aNode);

    static void SetAlternativeColor(const QModelIndex &aNode, QPainter *aCanvas, const QColor &aColor,
                                    const QRect &aCellRect);
    static void SetAlternativeGreyColor(const QModelIndex &aNode, QPainter *aCanvas, const QRect &aCellRect);
    static void SetAlternativeQvxColor(const QModelIndex &aNode, QPainter *aCanvas, const QRect &aCellRect);
    static void SetAltGrey(int aColumn, const QModelIndex &aNode, const QRect &aCellRect, QPainter *aCanvas);
    static void SetHeaderColor(QPainter *aCanvas, const QRect &aRect, const QColor &aColor);

    // The column layout under aGrid in aIniFile: order, width and visibility per column. A
    // missing or garbled file leaves the columns it does not describe as designed.
    static void LoadGridColumns(QTreeView *aTree, const QString &aIniFile, const QString &aGrid);
    static void LoadGridColumns(QHeaderView *aHeader, const QString &aIniFile, const QString &aGrid);
    // False when the file cannot be written (the layout is then simply not kept).
    static bool SaveGridColumns(QTreeView *aTree, const QString &aIniFile, const QString &aGrid);
    static bool SaveGridColumns(QHeaderView *aHeader, const QString &aIniFile, const QString &aGrid);
};
