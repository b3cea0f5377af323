/*
 * Shows a list of cables as a table with a check box in the name column. The model does not own
 * the cables: FRows holds, for each row shown, the cable's index in FCables and its check mark,
 * and everything displayed is looked up through that index. Sorting therefore rearranges only
 * FRows, and the check marks travel with their cables. SetCables has to come before there is
 * anything to show.
 */
#include "CableBatchModel.h"

#include "StringUtils.h"

#include <algorithm>

namespace {
// In column order, since headerData uses the section number as the index; a new column needs its
// title at the same place.
const char *const kTitles[] = {"Cable Name", "Description", "Cable Type", "Cable Type Description", "Cable Status",
                               "Segregation", "From node", "To node", "Routed + Tara length", "Cable drum"};
} // namespace

TCableBatchModel::TCableBatchModel(QObject *aParent)
    : QAbstractTableModel(aParent)
{
}

void TCableBatchModel::SetCables(const TObjList<TDbCableTag> &aCables)
{
    beginResetModel();
    // Only the address is kept. The list has to stay alive, with its cables in the same positions,
    // until Clear or the next SetCables.
    FCables = &aCables;
    FRows.clear();
    FRows.reserve(aCables.size());
    for (size_t i = 0; i < aCables.size(); ++i)
        FRows.push_back({int(i), true});
    endResetModel();
}

void TCableBatchModel::Clear()
{
    beginResetModel();
    // Rows and pointer go together: CheckedCables and AllCables dereference FCables for their rows
    // without testing it, and without rows they never reach it.
    FRows.clear();
    FCables = nullptr;
    endResetModel();
}

void TCableBatchModel::SetAllChecked(bool aChecked)
{
    for (TRow &row : FRows)
        row.checked = aChecked;
    // An empty model has no valid corner indexes to report, hence the test.
    if (!FRows.empty())
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
}

// Returned in the order now shown, so after sort() the sequence differs from that of the source
// list. The pointers still belong to that list.
std::vector<TDbCableTag *> TCableBatchModel::CheckedCables() const
{
    std::vector<TDbCableTag *> cables;
    for (const TRow &row : FRows)
        if (row.checked)
            cables.push_back(FCables->at(size_t(row.index)).get());
    return cables;
}

std::vector<TDbCableTag *> TCableBatchModel::AllCables() const
{
    std::vector<TDbCableTag *> cables;
    for (const TRow &row : FRows)
        cables.push_back(FCables->at(size_t(row.index)).get());
    return cables;
}

double TCableBatchModel::RoutedPlusTara(const TDbCableTag &aCable)
{
    return aCable.FROM_TARA_LEN + aCable.ROUTED_LEN + aCable.TO_TARA_LEN;
}

QString TCableBatchModel::Text(const TDbCableTag &aCable, int aColumn) const
{
    switch (aColumn) {
    case colName: return aCable.CABLE_NAME;
    case colDescription: return aCable.DESCRIPTION;
    case colType: return aCable.CABLE_TYPE;
    case colTypeDescription:
        // TypeDescription is a callback that may be unset, and it is not asked about a blank type;
        // both cases show an empty cell.
        return TypeDescription && !TrimText(aCable.CABLE_TYPE).isEmpty() ? TypeDescription(aCable.CABLE_TYPE) : QString();
    case colStatus: return aCable.CABLE_STATUS;
    case colSegregation: return aCable.SEGREGATION_CODE;
    case colFromNode: return aCable.FROM_NODE_NO;
    case colToNode: return aCable.TO_NODE_NO;
    case colRoutedPlusTara: return FormatFloatPattern(RoutedPlusTara(aCable), QStringLiteral("0.00"));
    default: return aCable.CABLE_DRUM_NAME;
    }
}

int TCableBatchModel::rowCount(const QModelIndex &aParent) const
{
    // A valid parent is a cell, and cells have no children in a flat table.
    return aParent.isValid() ? 0 : int(FRows.size());
}

int TCableBatchModel::columnCount(const QModelIndex &aParent) const
{
    return aParent.isValid() ? 0 : ColumnCount;
}

QVariant TCableBatchModel::data(const QModelIndex &aIndex, int aRole) const
{
    if (!aIndex.isValid() || aIndex.row() >= rowCount())
        return {};
    if (aRole == Qt::DisplayRole)
        return Text(Cable(aIndex.row()), aIndex.column());
    if (aRole == Qt::CheckStateRole && aIndex.column() == colName)
        return FRows.at(size_t(aIndex.row())).checked ? Qt::Checked : Qt::Unchecked;
    if (aRole == Qt::TextAlignmentRole && aIndex.column() == colRoutedPlusTara)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

bool TCableBatchModel::setData(const QModelIndex &aIndex, const QVariant &aValue, int aRole)
{
    if (!aIndex.isValid() || aRole != Qt::CheckStateRole || aIndex.column() != colName)
        return false;
    // Only the full check mark counts; a partially checked value clears the mark.
    FRows[size_t(aIndex.row())].checked = aValue.toInt() == Qt::Checked;
    emit dataChanged(aIndex, aIndex, {Qt::CheckStateRole});
    return true;
}

Qt::ItemFlags TCableBatchModel::flags(const QModelIndex &aIndex) const
{
    Qt::ItemFlags result = QAbstractTableModel::flags(aIndex);
    if (aIndex.isValid() && aIndex.column() == colName)
        result |= Qt::ItemIsUserCheckable;
    return result;
}

QVariant TCableBatchModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation != Qt::Horizontal || aRole != Qt::DisplayRole || aSection < 0 || aSection >= ColumnCount)
        return {};
    return QString::fromLatin1(kTitles[aSection]);
}

int TCableBatchModel::Compare(const TDbCableTag &aA, const TDbCableTag &aB, int aColumn) const
{
    // Compared as numbers and not by the displayed text, so 12.341 sorts before 12.344 although
    // both show as 12.34.
    if (aColumn == colRoutedPlusTara) {
        const double a = RoutedPlusTara(aA);
        const double b = RoutedPlusTara(aB);
        return a < b ? -1 : (b < a ? 1 : 0);
    }
    if (aColumn == colSegregation)
        return CompareSegregationCodes(aA.SEGREGATION_CODE, aB.SEGREGATION_CODE, SegregationSortOrder);
    return CompareNatural(Text(aA, aColumn), Text(aB, aColumn));
}

void TCableBatchModel::sort(int aColumn, Qt::SortOrder aOrder)
{
    if (aColumn < 0 || aColumn >= ColumnCount || !FCables)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes, such as those of a selection, name rows. The cable index behind each is
    // noted before the sort, because afterwards the old row number leads to another cable.
    const QModelIndexList before = persistentIndexList();
    std::vector<int> oldIndexOfRow;
    for (const QModelIndex &index : before)
        oldIndexOfRow.push_back(FRows.at(size_t(index.row())).index);
    const int direction = aOrder == Qt::AscendingOrder ? 1 : -1;
    // Equal rows keep their order in both directions, since turning a result of 0 round still
    // gives 0. Sorting by name and then by type leaves the names in order within each type.
    std::stable_sort(FRows.begin(), FRows.end(), [&](const TRow &aA, const TRow &aB) {
        return direction * Compare(*FCables->at(size_t(aA.index)), *FCables->at(size_t(aB.index)), aColumn) < 0;
    });
    // The inverse of FRows: cable indexes 2, 0, 1 in rows 0 to 2 give 1, 2, 0. It can be sized by
    // the row count because each cable has exactly one row.
    std::vector<int> rowOfIndex(FRows.size());
    for (size_t row = 0; row < FRows.size(); ++row)
        rowOfIndex[size_t(FRows[row].index)] = int(row);
    QModelIndexList after;
    for (int i = 0; i < before.size(); ++i)
        after << index(rowOfIndex[size_t(oldIndexOfRow[size_t(i)])], before.at(i).column());
    // Has to happen between the two layout signals, so that views find their selection on the same
    // cables when they lay out again.
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
