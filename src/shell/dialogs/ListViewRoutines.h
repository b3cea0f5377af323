#pragma once
// Showing row lists in list views: columns sized to their texts, natural-order sorting on a
// column click, and copying a view back into lines.
#include "RowList.h"

#include <QStringList>

class QTableWidget;
class QTreeView;
class TRowListModel;

// Shows aRows in aView (without titles the first line is the header). Columns start at their
// title's width (or its text plus 16 pixels) and widen to their fields, at most 250 pixels.
TRowListModel *FillListView(QTreeView *aView, const TColumnTitles &aTitles, const TRowList &aRows,
                            QChar aSeparator = QLatin1Char('#'));
// Removes every column and row.
void ClearListView(QTreeView *aView);

// The caller's sort state of one view.
struct TListViewSort
{
    int previousColumn = -1;
    int column = -1;
    int direction = 1;        // 1 ascending, -1 descending
    bool showIndicator = true; // the clicked column shows the direction
};
// Sorts by aClickedColumn: the direction flips on a second click of the same column.
void SortListViewByColumn(TListViewSort &aSort, int aClickedColumn, QTreeView *aView);

// The view's lines: see ListViewToStrings of the row-list model.
QStringList ListViewToStrings(const QTreeView *aView, QChar aSeparator);

// Empties every cell below the first aFixedRows rows; the row count stays.
void ClearGridRows(QTableWidget *aGrid, int aFixedRows = 0);
