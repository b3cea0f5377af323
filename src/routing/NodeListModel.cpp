/*
 * Holds the found nodes in one vector and makes each cell's text on demand in text(), which both
 * the display and the sort read. Replacing titles or rows resets the model, so an attached view
 * drops its selection and needs a new one. Sorting reorders the stored vector itself, so a view's
 * row number is also the index that row() takes.
 */
#include "NodeListModel.h"

#include "ListSortOrder.h"

#include <algorithm>
#include <numeric>

TNodeListModel::TNodeListModel(QObject *aParent)
    : QAbstractTableModel(aParent)
{
}

void TNodeListModel::setTitles(const QStringList &aTitles)
{
    beginResetModel();
    FTitles = aTitles;
    endResetModel();
}

void TNodeListModel::setRows(std::vector<TNodeRow> aRows)
{
    beginResetModel();
    FRows = std::move(aRows);
    endResetModel();
}

QString TNodeListModel::text(int aRow, int aColumn) const
{
    const TNodeRow &node = row(aRow);
    switch (aColumn) {
    case 0: return node.NodeNo;
    case 1: return node.LocationCode;
    case 2: return node.Description;
    case 3: return TNodeSearch::CoordinateText(node.X);
    case 4: return TNodeSearch::CoordinateText(node.Y);
    case 5: return TNodeSearch::CoordinateText(node.Z);
    default: return {};
    }
}

int TNodeListModel::rowCount(const QModelIndex &aParent) const
{
    // A valid parent is a cell, and cells in a flat table have no children.
    return aParent.isValid() ? 0 : int(FRows.size());
}

int TNodeListModel::columnCount(const QModelIndex &aParent) const
{
    return aParent.isValid() ? 0 : int(FTitles.size());
}

QVariant TNodeListModel::data(const QModelIndex &aIndex, int aRole) const
{
    if (!aIndex.isValid() || aRole != Qt::DisplayRole)
        return {};
    return text(aIndex.row(), aIndex.column());
}

QVariant TNodeListModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation == Qt::Horizontal && aRole == Qt::DisplayRole)
        return FTitles.value(aSection);
    return {};
}

void TNodeListModel::sort(int aColumn, Qt::SortOrder aOrder)
{
    // The column count is the number of titles, so sorting does nothing until setTitles has run.
    if (aColumn < 0 || aColumn >= columnCount())
        return;
    const int direction = aOrder == Qt::AscendingOrder ? 1 : -1;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Each text is made once here, because the comparison runs many more times than there are
    // rows.
    std::vector<QString> keys(FRows.size());
    for (std::size_t i = 0; i < FRows.size(); ++i)
        keys[i] = text(int(i), aColumn);
    std::vector<std::size_t> order(FRows.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    // Indexes are sorted instead of rows, so keys[i] keeps belonging to FRows[i] throughout. Texts
    // b, c, a in ascending order give 2, 0, 1, and row 2 is then moved to the front.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t aLeft, std::size_t aRight) {
        return CompareListItems(keys[aLeft], keys[aRight], direction) < 0;
    });
    std::vector<TNodeRow> sorted;
    sorted.reserve(FRows.size());
    for (const std::size_t index : order)
        sorted.push_back(std::move(FRows[index]));
    FRows = std::move(sorted);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
