/*
 * Holds the rows in one vector and brackets each change to it with the notifications Qt views rely
 * on, so derived models never touch the vector themselves. They fill it through the public methods
 * and answer the virtual questions about key, text, order and alignment, which the lookup,
 * painting and sorting code here asks.
 */
#pragma once
// A flat list of one page's rows (a key and the texts or numbers of its columns), read from the
// search statement in one pass. Views ask only for the rows they paint. A page's model names its
// columns, the text of a cell and how two rows compare in a column.
#include <QAbstractTableModel>
#include <QStringList>

#include <algorithm>
#include <numeric>
#include <vector>

template <class Row>
class TObjectRowsModel : public QAbstractTableModel
{
public:
    explicit TObjectRowsModel(QStringList aTitles, QObject *aParent = nullptr)
        : QAbstractTableModel(aParent), FTitles(std::move(aTitles))
    {
    }

    // A model reset makes views drop their selection and current row; use Append, Replace or
    // Remove to keep them.
    void SetRows(std::vector<Row> aRows)
    {
        beginResetModel();
        FRows = std::move(aRows);
        endResetModel();
    }
    void Clear() { SetRows({}); }
    void Append(const Row &aRow)
    {
        // The old count is the number of the new row: with 3 rows the new one is row 3. It must be
        // announced before the vector grows.
        const int row = rowCount();
        beginInsertRows({}, row, row);
        FRows.push_back(aRow);
        endInsertRows();
    }
    // A row outside the list is ignored. The changed row stays where it is, even if its new values
    // would sort elsewhere.
    void Replace(int aRow, const Row &aValues)
    {
        if (aRow < 0 || aRow >= rowCount())
            return;
        FRows[size_t(aRow)] = aValues;
        emit dataChanged(index(aRow, 0), index(aRow, columnCount() - 1));
    }
    void Remove(int aRow)
    {
        if (aRow < 0 || aRow >= rowCount())
            return;
        beginRemoveRows({}, aRow, aRow);
        FRows.erase(FRows.begin() + aRow);
        endRemoveRows();
    }
    // Throws std::out_of_range for a bad row, a negative one included. The reference holds only
    // until the rows change.
    const Row &RowAt(int aRow) const { return FRows.at(size_t(aRow)); }
    // The row of the object with this key; -1 when none.
    int RowOf(int aKey) const
    {
        // A linear search; with duplicate keys the first row wins.
        const auto found = std::find_if(FRows.begin(), FRows.end(), [&](const Row &aRow) { return KeyOf(aRow) == aKey; });
        return found == FRows.end() ? -1 : int(found - FRows.begin());
    }

    // Rows have no children, so a valid parent has to report 0 or views would see a tree.
    int rowCount(const QModelIndex &aParent = {}) const override { return aParent.isValid() ? 0 : int(FRows.size()); }
    int columnCount(const QModelIndex &aParent = {}) const override { return aParent.isValid() ? 0 : int(FTitles.size()); }
    QVariant data(const QModelIndex &aIndex, int aRole = Qt::DisplayRole) const override
    {
        if (!aIndex.isValid() || aIndex.row() >= rowCount())
            return {};
        if (aRole == Qt::DisplayRole)
            return Text(RowAt(aIndex.row()), aIndex.column());
        // The key is available from any column of the row.
        if (aRole == Qt::UserRole)
            return KeyOf(RowAt(aIndex.row()));
        if (aRole == Qt::TextAlignmentRole && RightAligned(aIndex.column()))
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole = Qt::DisplayRole) const override
    {
        if (aOrientation != Qt::Horizontal || aRole != Qt::DisplayRole || aSection < 0 || aSection >= columnCount())
            return {};
        return FTitles.at(aSection);
    }
    // Stable, so rows equal in the column keep their order; selections follow their rows.
    void sort(int aColumn, Qt::SortOrder aOrder = Qt::AscendingOrder) override
    {
        // Column -1, which Qt uses for no sorting, leaves the rows as they are.
        if (aColumn < 0 || aColumn >= columnCount())
            return;
        // Has to precede the move, as views answer it by saving their selection as persistent
        // indexes, which are read further down.
        emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
        std::vector<int> order(FRows.size());
        std::iota(order.begin(), order.end(), 0);
        // Negating the comparison, rather than reversing the result, keeps equal rows in their
        // order when descending too.
        const int direction = aOrder == Qt::AscendingOrder ? 1 : -1;
        std::stable_sort(order.begin(), order.end(), [&](int aA, int aB) {
            return direction * Compare(FRows[size_t(aA)], FRows[size_t(aB)], aColumn) < 0;
        });
        std::vector<Row> sorted;
        sorted.reserve(FRows.size());
        // The inverse of order. Rows C, A, B give order 1, 2, 0 and newRowOf 2, 0, 1, so C moves
        // from row 0 to row 2.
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

protected:
    virtual int KeyOf(const Row &aRow) const = 0;
    virtual QString Text(const Row &aRow, int aColumn) const = 0;
    // Negative, zero or positive for ascending order. It must be consistent for all rows, as
    // std::stable_sort depends on it.
    virtual int Compare(const Row &aA, const Row &aB, int aColumn) const = 0;
    virtual bool RightAligned(int aColumn) const { Q_UNUSED(aColumn) return false; }

private:
    QStringList FTitles;
    std::vector<Row> FRows;
};
