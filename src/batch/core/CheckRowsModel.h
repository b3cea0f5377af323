#pragma once
// The tick-box list of the batch dialogs: per object its key, the texts of its columns (numbers
// beside them for numeric columns) and its tick, drawn in one column; every row starts ticked.
#include "ObjectRowsModel.h"

#include <QSet>

struct TCheckRow
{
    int Key = 0;
    QStringList Texts;
    QList<double> Numbers; // by column, for the numeric columns
    bool Checked = true;
};

class TCheckRowsModel : public TObjectRowsModel<TCheckRow>
{
public:
    TCheckRowsModel(QStringList aTitles, QSet<int> aNumericColumns, QObject *aParent = nullptr, int aCheckColumn = 0);

    void SetAllChecked(bool aChecked);
    // The rows together: all unticked when every one of them is ticked, otherwise all ticked.
    void ToggleRows(const QList<int> &aRows);
    int CheckColumn() const { return FCheckColumn; }
    // The ticked rows in list order.
    QList<TCheckRow> Checked() const;

    Qt::ItemFlags flags(const QModelIndex &aIndex) const override;
    QVariant data(const QModelIndex &aIndex, int aRole = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &aIndex, const QVariant &aValue, int aRole = Qt::EditRole) override;

protected:
    int KeyOf(const TCheckRow &aRow) const override { return aRow.Key; }
    QString Text(const TCheckRow &aRow, int aColumn) const override { return aRow.Texts.value(aColumn); }
    int Compare(const TCheckRow &aA, const TCheckRow &aB, int aColumn) const override;
    bool RightAligned(int aColumn) const override { return FNumeric.contains(aColumn); }

private:
    QSet<int> FNumeric;
    int FCheckColumn = 0;
};
