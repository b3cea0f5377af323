/*
 * Feeds a Qt view with one row per route position and leaves cell content to TRouteLoad, which
 * supplies the texts, the titles and the overloaded and unlimited tests. setRows replaces the
 * whole row set; the view then pulls counts, text, alignment, colour and font through the
 * overrides, which read FRows and change nothing. Roles not handled yield an empty variant, so the
 * view applies its defaults.
 */
#include "RouteLoadModel.h"

#include <QBrush>
#include <QFont>

namespace {
bool RightAligned(int aColumn)
{
    // Depends on the order of the rl constants: a column inserted before rlCableCount turns
    // left-aligned, one after it right-aligned.
    return aColumn >= rlCableCount && aColumn != rlType;
}
} // namespace

TRouteLoadModel::TRouteLoadModel(QObject *aParent)
    : QAbstractTableModel(aParent)
{
}

void TRouteLoadModel::setRows(std::vector<TRouteData> aRows)
{
    // Attached views drop their indexes on the reset, so none points past the end of a shorter
    // FRows.
    beginResetModel();
    FRows = std::move(aRows);
    endResetModel();
}

int TRouteLoadModel::rowCount(const QModelIndex &aParent) const
{
    return aParent.isValid() ? 0 : int(FRows.size());
}

int TRouteLoadModel::columnCount(const QModelIndex &aParent) const
{
    return aParent.isValid() ? 0 : rlColumnCount;
}

QVariant TRouteLoadModel::data(const QModelIndex &aIndex, int aRole) const
{
    if (!aIndex.isValid())
        return {};
    const TRouteData &row = FRows.at(std::size_t(aIndex.row()));
    const int column = aIndex.column();
    switch (aRole) {
    case Qt::DisplayRole:
        return TRouteLoad::CellText(row, column);
    case Qt::TextAlignmentRole:
        return int((RightAligned(column) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        if (TRouteLoad::CellOverloaded(row, column))
            return QBrush(Qt::red);
        return {};
    case Qt::FontRole: {
        const bool overloaded = TRouteLoad::CellOverloaded(row, column);
        const bool unlimited = TRouteLoad::CellUnlimited(row, column);
        if (!overloaded && !unlimited)
            return {};
        QFont font;
        font.setBold(overloaded);
        if (unlimited)
            font.setPointSize(12);
        return font;
    }
    default:
        return {};
    }
}

QVariant TRouteLoadModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation != Qt::Horizontal)
        return {};
    if (aRole == Qt::DisplayRole)
        return TRouteLoad::ColumnTitles().value(aSection);
    if (aRole == Qt::TextAlignmentRole)
        return int((RightAligned(aSection) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}
