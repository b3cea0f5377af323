#pragma once
// The column layouts of the lists ("GridColumns.ini", "SegmentLoadGrid.ini"): per grid the
// sections "<grid>-ColumnOrder", "<grid>-ColumnWidth" and "<grid>-ColumnVisible", each with a key
// "Col<n>" per column of the list's design order. Reading never fails: what a file does not
// say, or says in a way that cannot apply, leaves that column as designed.
#include <QString>
#include <QVector>

#include <optional>

struct TGridColumnSetting
{
    int position = -1;           // display position; -1: unchanged
    int width = -1;              // pixels; -1: unchanged
    std::optional<bool> visible; // empty: unchanged
};

// Widths beyond this are taken for a garbled file, not for a column.
inline constexpr int MaxGridColumnWidth = 20000;

// The stored layout of aColumnCount columns. Positions outside the columns and positions a
// column before already took are dropped, as are negative or absurd widths.
QVector<TGridColumnSetting> ReadGridColumns(const QString &aIniFile, const QString &aGrid, int aColumnCount);

// Replaces the three sections of aGrid with aColumns (all fields set); other grids stay as they
// are. False when the file cannot be written.
bool WriteGridColumns(const QString &aIniFile, const QString &aGrid, const QVector<TGridColumnSetting> &aColumns);

// The display order (logical indexes by position) that the stored positions ask for: columns
// with a position take it, the others fill the free places in their present order.
QVector<int> GridColumnOrder(const QVector<TGridColumnSetting> &aColumns, const QVector<int> &aPresentOrder);
