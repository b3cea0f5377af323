#include "CableListModel.h"

#include "QvxSQLQuery.h"
#include "StringUtils.h"

#include <algorithm>
#include <numeric>

namespace {
const char *const kTitles[] = {"Name", "Description", "Segregation code", "Cable status", "Cable type"};

const QString &Field(const TCableListRow &aRow, int aColumn)
{
    switch (aColumn) {
    case TCableListModel::colName: return aRow.CableName;
    case TCableListModel::colDescription: return aRow.Description;
    case TCableListModel::colSegregation: return aRow.SegregationCode;
    case TCableListModel::colStatus: return aRow.CableStatus;
    default: return aRow.CableType;
    }
}
} // namespace

TCableListModel::TCableListModel(QObject *aParent)
    : QAbstractTableModel(aParent)
{
}

void TCableListModel::Fill(TQvxSQLQuery &aQuery)
{
    std::vector<TCableListRow> rows;
    for (; !aQuery.eof(); aQuery.next())
        rows.push_back({aQuery.asInteger(0), aQuery.asString(1), aQuery.asString(2), aQuery.asString(3),
                        aQuery.asString(4), aQuery.asString(5)});
    beginResetModel();
    FRows = std::move(rows);
    endResetModel();
}

void TCableListModel::Clear()
{
    beginResetModel();
    FRows.clear();
    endResetModel();
}

void TCableListModel::Append(const TCableListRow &aRow)
{
    const int row = int(FRows.size());
    beginInsertRows({}, row, row);
    FRows.push_back(aRow);
    endInsertRows();
}

void TCableListModel::Replace(int aRow, const TCableListRow &aValues)
{
    if (aRow < 0 || aRow >= rowCount())
        return;
    FRows[size_t(aRow)] = aValues;
    emit dataChanged(index(aRow, 0), index(aRow, ColumnCount - 1));
}

void TCableListModel::Remove(int aRow)
{
    if (aRow < 0 || aRow >= rowCount())
        return;
    beginRemoveRows({}, aRow, aRow);
    FRows.erase(FRows.begin() + aRow);
    endRemoveRows();
}

int TCableListModel::RowOf(int aCableSeqNo) const
{
    const auto found = std::find_if(FRows.begin(), FRows.end(),
                                    [aCableSeqNo](const TCableListRow &aRow) { return aRow.CableSeqNo == aCableSeqNo; });
    return found == FRows.end() ? -1 : int(found - FRows.begin());
}

int TCableListModel::rowCount(const QModelIndex &aParent) const
{
    return aParent.isValid() ? 0 : int(FRows.size());
}

int TCableListModel::columnCount(const QModelIndex &aParent) const
{
    return aParent.isValid() ? 0 : ColumnCount;
}

QVariant TCableListModel::data(const QModelIndex &aIndex, int aRole) const
{
    if (!aIndex.isValid() || aIndex.row() >= rowCount())
        return {};
    if (aRole == Qt::DisplayRole)
        return Field(Row(aIndex.row()), aIndex.column());
    if (aRole == Qt::UserRole)
        return Row(aIndex.row()).CableSeqNo;
    return {};
}

QVariant TCableListModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation != Qt::Horizontal || aRole != Qt::DisplayRole || aSection < 0 || aSection >= ColumnCount)
        return {};
    return QString::fromLatin1(kTitles[aSection]);
}

int TCableListModel::Compare(const TCableListRow &aA, const TCableListRow &aB, int aColumn) const
{
    if (aColumn == colSegregation)
        return CompareSegregationCodes(aA.SegregationCode, aB.SegregationCode, SegregationSortOrder);
    return CompareNatural(Field(aA, aColumn), Field(aB, aColumn));
}

void TCableListModel::sort(int aColumn, Qt::SortOrder aOrder)
{
    if (aColumn < 0 || aColumn >= ColumnCount)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> order(FRows.size());
    std::iota(order.begin(), order.end(), 0);
    const int direction = aOrder == Qt::AscendingOrder ? 1 : -1;
    std::stable_sort(order.begin(), order.end(), [&](int aA, int aB) {
        return direction * Compare(FRows[size_t(aA)], FRows[size_t(aB)], aColumn) < 0;
    });
    std::vector<TCableListRow> sorted;
    sorted.reserve(FRows.size());
    std::vector<int> newRowOf(FRows.size());
    for (size_t i = 0; i < order.size(); ++i) {
        sorted.push_back(std::move(FRows[size_t(order[i])]));
        newRowOf[size_t(order[i])] = int(i);
    }
    FRows = std::move(sorted);
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after << this->index(newRowOf[size_t(index.row())], index.column());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
