/*
 * Holds the node connection rows in one list and presents them to Qt views as a flat table of
 * three columns. Each change of FRows is wrapped in the matching begin and end calls or followed
 * by dataChanged, because views keep their own idea of the row count and go wrong if the list
 * changes unannounced. Row numbers hold only until the next sort or removal, so RowOf finds a row
 * again by its NCO_SEQ_NO.
 */
#include "NodeConnectionListModel.h"

#include "StringUtils.h"

#include <algorithm>

void TNodeConnectionListModel::SetRows(QList<TNodeConnectionRow> aRows)
{
    beginResetModel();
    FRows = std::move(aRows);
    endResetModel();
}

void TNodeConnectionListModel::Append(const TNodeConnectionRow &aRow)
{
    beginInsertRows({}, int(FRows.size()), int(FRows.size()));
    FRows.append(aRow);
    endInsertRows();
}

void TNodeConnectionListModel::Replace(int aRow, const TNodeConnectionRow &aValue)
{
    // aRow must be an existing row. The row stays where it is even if its name or counts now sort
    // elsewhere.
    FRows[aRow] = aValue;
    emit dataChanged(index(aRow, 0), index(aRow, 2));
}

void TNodeConnectionListModel::Remove(int aRow)
{
    beginRemoveRows({}, aRow, aRow);
    FRows.removeAt(aRow);
    endRemoveRows();
}

int TNodeConnectionListModel::RowOf(int aNcoSeqNo) const
{
    for (int i = 0; i < FRows.size(); ++i)
        if (FRows.at(i).NCO_SEQ_NO == aNcoSeqNo)
            return i;
    return -1;
}

int TNodeConnectionListModel::rowCount(const QModelIndex &aParent) const
{
    // A valid parent means a cell, and cells have no children in a table.
    return aParent.isValid() ? 0 : int(FRows.size());
}

int TNodeConnectionListModel::columnCount(const QModelIndex &aParent) const
{
    return aParent.isValid() ? 0 : 3;
}

QVariant TNodeConnectionListModel::data(const QModelIndex &aIndex, int aRole) const
{
    if (!aIndex.isValid() || aRole != Qt::DisplayRole)
        return {};
    const TNodeConnectionRow &row = FRows.at(aIndex.row());
    switch (aIndex.column()) {
    case 0: return row.NCO_Name;
    case 1: return QString::number(row.CWYCount);
    default: return QString::number(row.SegCount);
    }
}

QVariant TNodeConnectionListModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation != Qt::Horizontal || aRole != Qt::DisplayRole)
        return {};
    static const char *const captions[] = {"Name", "Cableway Count", "Segment Count"};
    return aSection >= 0 && aSection < 3 ? QString::fromLatin1(captions[aSection]) : QVariant();
}

void TNodeConnectionListModel::sort(int aColumn, Qt::SortOrder aOrder)
{
    // A reset makes views drop their selection and current row; a caller that wants them back must
    // remember the key and look it up with RowOf.
    beginResetModel();
    std::stable_sort(FRows.begin(), FRows.end(), [&](const TNodeConnectionRow &a, const TNodeConnectionRow &b) {
        int order = 0;
        if (aColumn == 0)
            order = CompareNatural(a.NCO_Name.toUpper(), b.NCO_Name.toUpper());
        else if (aColumn == 1)
            order = a.CWYCount - b.CWYCount;
        else
            order = a.SegCount - b.SegCount;
        // Descending tests order > 0 instead of negating the ascending result, so equal rows
        // compare false both ways, as stable_sort requires, and keep their order. Counts 2 and 5
        // give order -3: true ascending, false descending.
        return aOrder == Qt::AscendingOrder ? order < 0 : order > 0;
    });
    endResetModel();
}
