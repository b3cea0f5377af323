/*
 * Serves a list of cables to a Qt view as a read-only table with one row per cable. SetCables
 * takes over the list and sort reorders it in place, both inside a model reset. The display and
 * the sorting by text share Text, while the length column is sorted by the number behind it.
 */
#include "View3DCableListModel.h"

#include "StringUtils.h"

#include <algorithm>

namespace {
// The order sets the column positions and must match the titles in headerData; colCount stays
// last, as it gives the number of columns.
enum TColumn { colName, colFromNode, colToNode, colType, colLength, colCount };
double OrZero(double aValue)
{
    return aValue > 0 ? aValue : 0;
}
} // namespace

void TView3DCableListModel::SetCables(TObjList<TDbCableTag> aCables)
{
    beginResetModel();
    FCables = std::move(aCables);
    endResetModel();
}

const TDbCableTag *TView3DCableListModel::Cable(int aRow) const
{
    // Gives nullptr for a row outside the list. The pointer is borrowed from the list, and after a
    // sort the same row may hold another cable.
    return aRow >= 0 && aRow < int(FCables.size()) ? FCables[size_t(aRow)].get() : nullptr;
}

double TView3DCableListModel::RoutedPlusTara(const TDbCableTag &aCable)
{
    // Lengths that are not positive count as 0: a routed length of 12.5 with taras of -1 and 2
    // gives 14.5.
    return OrZero(aCable.ROUTED_LEN) + OrZero(aCable.FROM_TARA_LEN) + OrZero(aCable.TO_TARA_LEN);
}

int TView3DCableListModel::rowCount(const QModelIndex &aParent) const
{
    // A valid parent is a cell, and cells have no children in a flat table.
    return aParent.isValid() ? 0 : int(FCables.size());
}

int TView3DCableListModel::columnCount(const QModelIndex &aParent) const
{
    return aParent.isValid() ? 0 : colCount;
}

QString TView3DCableListModel::Text(const TDbCableTag &aCable, int aColumn)
{
    switch (aColumn) {
    case colName: return aCable.CABLE_NAME;
    case colFromNode: return aCable.FROM_NODE_NO;
    case colToNode: return aCable.TO_NODE_NO;
    case colType: return aCable.CABLE_TYPE;
    case colLength: return FormatFloatPattern(RoutedPlusTara(aCable), QStringLiteral(",0.00"));
    }
    return QString();
}

QVariant TView3DCableListModel::data(const QModelIndex &aIndex, int aRole) const
{
    const TDbCableTag *cable = Cable(aIndex.row());
    if (!cable)
        return {};
    if (aRole == Qt::DisplayRole)
        return Text(*cable, aIndex.column());
    if (aRole == Qt::TextAlignmentRole && aIndex.column() == colLength)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TView3DCableListModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation != Qt::Horizontal || aRole != Qt::DisplayRole)
        return {};
    static const QStringList titles{QStringLiteral("Name"), QStringLiteral("From node"), QStringLiteral("To node"),
                                    QStringLiteral("Cable type"), QStringLiteral("Routed length + tara [m]")};
    // value() gives an empty title for a section outside the list.
    return titles.value(aSection);
}

void TView3DCableListModel::sort(int aColumn, Qt::SortOrder aOrder)
{
    const int direction = aOrder == Qt::AscendingOrder ? 1 : -1;
    beginResetModel();
    std::stable_sort(FCables.begin(), FCables.end(), [&](const auto &a, const auto &b) {
        // Lengths are compared as numbers, because as text "10.00" would come before "9.00". The
        // strict "< 0" makes equal rows compare false in both directions, as stable_sort requires,
        // so they keep their previous order.
        if (aColumn == colLength)
            return direction * (RoutedPlusTara(*a) - RoutedPlusTara(*b)) < 0;
        return direction * CompareNatural(Text(*a, aColumn), Text(*b, aColumn)) < 0;
    });
    endResetModel();
}
