/*
 * Holds display rows as ready-cut fields and serves them to Qt views, with the record of a row
 * available under Qt::UserRole. Filling the model fixes the number of columns from the titles, and
 * each row is cut to that number, so reading and sorting work on the stored fields without parsing
 * again. Sorting reorders the stored rows themselves, so row numbers taken before a sort no longer
 * fit; persistent indexes are moved along. The export at the end works on any item model through
 * its public interface.
 */
#include "RowListModel.h"

#include "StringUtils.h"

#include <algorithm>
#include <numeric>

TRowListModel::TRowListModel(QObject *aParent)
    : QAbstractTableModel(aParent)
{
}

void TRowListModel::setRows(const TColumnTitles &aTitles, TRowList aRows, QChar aSeparator)
{
    beginResetModel();
    mTitles = aTitles;
    mRows.clear();
    // The header line is taken out of aRows here, so it does not come back as a data row. aRows is
    // a copy, so the caller's list keeps it.
    if (mTitles.isEmpty() && !aRows.isEmpty()) {
        for (const QString &title : SplitDisplayRow(aRows.takeFirst().text, -1, aSeparator))
            mTitles.append(TColumnTitle{title, 0});
    }
    mRows.reserve(aRows.size());
    // Cutting to the title count gives every row the same number of fields: missing ones are
    // empty, surplus ones are dropped.
    for (const TDisplayLine &line : std::as_const(aRows))
        mRows.append(TRow{SplitDisplayRow(line.text, int(mTitles.size()), aSeparator), line.object});
    endResetModel();
}

void TRowListModel::clear()
{
    beginResetModel();
    mTitles.clear();
    mRows.clear();
    endResetModel();
}

QString TRowListModel::field(int aRow, int aColumn) const
{
    // A row out of range gives an empty text, and so does a column out of range, through
    // QStringList::value.
    return aRow >= 0 && aRow < mRows.size() ? mRows.at(aRow).fields.value(aColumn) : QString();
}

QVariant TRowListModel::object(int aRow) const
{
    return aRow >= 0 && aRow < mRows.size() ? mRows.at(aRow).object : QVariant();
}

int TRowListModel::rowCount(const QModelIndex &aParent) const
{
    // A valid parent is a cell, and cells of a table have no children.
    return aParent.isValid() ? 0 : int(mRows.size());
}

int TRowListModel::columnCount(const QModelIndex &aParent) const
{
    return aParent.isValid() ? 0 : int(mTitles.size());
}

QVariant TRowListModel::data(const QModelIndex &aIndex, int aRole) const
{
    if (!aIndex.isValid())
        return {};
    if (aRole == Qt::DisplayRole)
        return field(aIndex.row(), aIndex.column());
    if (aRole == Qt::UserRole)
        return object(aIndex.row());
    return {};
}

QVariant TRowListModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation == Qt::Horizontal && aRole == Qt::DisplayRole && aSection >= 0 && aSection < mTitles.size())
        return mTitles.at(aSection).title;
    return {};
}

void TRowListModel::sort(int aColumn, Qt::SortOrder aOrder)
{
    if (aColumn < 0 || aColumn >= mTitles.size())
        return;
    const int direction = aOrder == Qt::AscendingOrder ? 1 : -1;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Read only after layoutAboutToBeChanged, because views may create persistent indexes in
    // answer to that signal.
    const QModelIndexList before = persistentIndexList();
    QList<int> order(mRows.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts row numbers instead of rows, so that the old position of each row stays known. Being
    // stable, it leaves rows with identical texts in their previous order, in both directions.
    std::stable_sort(order.begin(), order.end(), [&](int aLeft, int aRight) {
        return CompareListItems(mRows.at(aLeft).fields.value(aColumn), mRows.at(aRight).fields.value(aColumn), direction) < 0;
    });
    QList<TRow> sorted;
    sorted.reserve(mRows.size());
    QList<int> newPosition(mRows.size());
    // order maps new to old positions and newPosition is its inverse: order 2, 0, 1 gives
    // newPosition 1, 2, 0, so old row 0 is now row 1.
    for (int i = 0; i < order.size(); ++i) {
        sorted.append(mRows.at(order.at(i)));
        newPosition[order.at(i)] = i;
    }
    mRows = sorted;
    QModelIndexList after;
    for (const QModelIndex &index : before)
        after << this->index(newPosition.at(index.row()), index.column());
    // Keeps selections and the current cell on their records instead of on their old row numbers.
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QStringList ListViewToStrings(const QAbstractItemModel &aModel, QChar aSeparator)
{
    // A line break inside a cell would split the row over two lines of the export.
    auto cell = [](const QString &aText) {
        return aText.contains(QLatin1Char('\n')) ? LineBreaksToBlanks(aText) : aText;
    };
    // Header and rows share this builder; aTextOf delivers the text of a column. Column 0 is read
    // outside the loop, so even a model without columns gives a header line.
    auto line = [&](auto aTextOf) {
        QString text = cell(aTextOf(0));
        for (int column = 1; column < aModel.columnCount(); ++column)
            text += aSeparator + QuoteField(cell(aTextOf(column)), QLatin1Char(';'));
        return text;
    };

    QStringList lines;
    lines << line([&](int aColumn) { return aModel.headerData(aColumn, Qt::Horizontal).toString(); });
    for (int row = 0; row < aModel.rowCount(); ++row)
        lines << line([&](int aColumn) { return aModel.index(row, aColumn).data().toString(); });
    return lines;
}
