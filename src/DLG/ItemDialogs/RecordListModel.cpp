#include "RecordListModel.h"

#include "StringUtils.h"

#include <algorithm>
#include <numeric>

TRecordListModel::TRecordListModel(QList<TListColumn> aColumns, QObject *aParent)
    : QAbstractTableModel(aParent), FColumns(std::move(aColumns))
{
}

void TRecordListModel::SetRows(QList<TRow> aRows)
{
    beginResetModel();
    FRows = std::move(aRows);
    endResetModel();
}

void TRecordListModel::AppendRow(TRow aRow)
{
    beginInsertRows({}, rowCount(), rowCount());
    FRows.append(std::move(aRow));
    endInsertRows();
}

void TRecordListModel::SetRow(int aRow, TRow aValues)
{
    if (aRow < 0 || aRow >= rowCount())
        return;
    FRows[aRow] = std::move(aValues);
    emit dataChanged(index(aRow, 0), index(aRow, columnCount() - 1));
}

void TRecordListModel::RemoveRow(int aRow)
{
    if (aRow < 0 || aRow >= rowCount())
        return;
    beginRemoveRows({}, aRow, aRow);
    FRows.removeAt(aRow);
    endRemoveRows();
}

int TRecordListModel::Key(int aRow) const
{
    return aRow >= 0 && aRow < rowCount() ? FRows.at(aRow).Key : 0;
}

QString TRecordListModel::Field(int aRow, int aColumn) const
{
    return aRow >= 0 && aRow < rowCount() ? FRows.at(aRow).Fields.value(aColumn) : QString();
}

int TRecordListModel::FindCaption(const QString &aText) const
{
    for (int row = 0; row < rowCount(); ++row)
        if (FRows.at(row).Fields.value(0) == aText)
            return row;
    return -1;
}

int TRecordListModel::rowCount(const QModelIndex &aParent) const
{
    return aParent.isValid() ? 0 : int(FRows.size());
}

int TRecordListModel::columnCount(const QModelIndex &aParent) const
{
    return aParent.isValid() ? 0 : int(FColumns.size());
}

QVariant TRecordListModel::data(const QModelIndex &aIndex, int aRole) const
{
    if (!aIndex.isValid())
        return {};
    if (aRole == Qt::DisplayRole)
        return Field(aIndex.row(), aIndex.column());
    if (aRole == Qt::TextAlignmentRole && FColumns.value(aIndex.column()).RightAligned)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TRecordListModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation != Qt::Horizontal)
        return {};
    if (aRole == Qt::DisplayRole)
        return FColumns.value(aSection).Title;
    if (aRole == Qt::TextAlignmentRole && FColumns.value(aSection).RightAligned)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

void TRecordListModel::sort(int aColumn, Qt::SortOrder aOrder)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const int direction = aOrder == Qt::AscendingOrder ? 1 : -1;
    QList<int> order(FRows.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int aA, int aB) {
        return CompareNatural(FRows.at(aA).Fields.value(aColumn), FRows.at(aB).Fields.value(aColumn)) * direction < 0;
    });
    QList<TRow> sorted;
    QList<int> newRowOf(FRows.size());
    for (int row = 0; row < order.size(); ++row) {
        sorted << FRows.at(order.at(row));
        newRowOf[order.at(row)] = row;
    }
    FRows = std::move(sorted);
    // Selection and current row stay on their rows' records.
    const QModelIndexList persistent = persistentIndexList();
    QModelIndexList moved;
    for (const QModelIndex &index : persistent)
        moved << this->index(newRowOf.value(index.row(), index.row()), index.column());
    changePersistentIndexList(persistent, moved);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
