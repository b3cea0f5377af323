/*
 * Keeps the ticks of a list and shows them as check boxes in one column, on top of the rows held
 * by TObjectRowsModel. A tick changes by copying the row, setting Checked and handing the copy to
 * Replace, whether it comes from the view through setData or from the dialog.
 */
#include "CheckRowsModel.h"

#include "StringUtils.h"

TCheckRowsModel::TCheckRowsModel(QStringList aTitles, QSet<int> aNumericColumns, QObject *aParent, int aCheckColumn)
    : TObjectRowsModel(std::move(aTitles), aParent), FNumeric(std::move(aNumericColumns)), FCheckColumn(aCheckColumn)
{
}

void TCheckRowsModel::SetAllChecked(bool aChecked)
{
    for (int row = 0; row < rowCount(); ++row) {
        TCheckRow values = RowAt(row);
        values.Checked = aChecked;
        Replace(row, values);
    }
}

void TCheckRowsModel::ToggleRows(const QList<int> &aRows)
{
    // Settled for the whole selection before a row changes: one ticked and one unticked row both
    // become ticked, and a second call unticks both. A row listed twice gets the same value twice.
    bool allTicked = true;
    for (int row : aRows)
        allTicked = allTicked && row >= 0 && row < rowCount() && RowAt(row).Checked;
    for (int row : aRows) {
        if (row < 0 || row >= rowCount())
            continue;
        TCheckRow values = RowAt(row);
        values.Checked = !allTicked;
        Replace(row, values);
    }
}

QList<TCheckRow> TCheckRowsModel::Checked() const
{
    QList<TCheckRow> rows;
    for (int row = 0; row < rowCount(); ++row)
        if (RowAt(row).Checked)
            rows << RowAt(row);
    return rows;
}

Qt::ItemFlags TCheckRowsModel::flags(const QModelIndex &aIndex) const
{
    Qt::ItemFlags flags = TObjectRowsModel::flags(aIndex);
    if (aIndex.column() == FCheckColumn)
        flags |= Qt::ItemIsUserCheckable;
    return flags;
}

QVariant TCheckRowsModel::data(const QModelIndex &aIndex, int aRole) const
{
    // Other columns and roles go to the base class, so the box appears in the check column alone.
    if (aRole == Qt::CheckStateRole && aIndex.isValid() && aIndex.column() == FCheckColumn && aIndex.row() < rowCount())
        return RowAt(aIndex.row()).Checked ? Qt::Checked : Qt::Unchecked;
    return TObjectRowsModel::data(aIndex, aRole);
}

bool TCheckRowsModel::setData(const QModelIndex &aIndex, const QVariant &aValue, int aRole)
{
    if (aRole != Qt::CheckStateRole || !aIndex.isValid() || aIndex.column() != FCheckColumn)
        return false;
    TCheckRow values = RowAt(aIndex.row());
    // Qt::PartiallyChecked unticks the row, as does any value other than Qt::Checked.
    values.Checked = aValue.toInt() == Qt::Checked;
    Replace(aIndex.row(), values);
    return true;
}

int TCheckRowsModel::Compare(const TCheckRow &aA, const TCheckRow &aB, int aColumn) const
{
    if (FNumeric.contains(aColumn)) {
        // A row with no number for the column counts as 0. 3.5 against 12 gives -1.
        const double a = aA.Numbers.value(aColumn), b = aB.Numbers.value(aColumn);
        return a < b ? -1 : (b < a ? 1 : 0);
    }
    return CompareNatural(aA.Texts.value(aColumn), aB.Texts.value(aColumn));
}
