#pragma once
// The cableway page's list: node connections with their counts of cableways and segments,
// sorted by name in natural order without regard to case, or by either count.
#include "NodeConnectionSearch.h"

#include <QAbstractTableModel>

class TNodeConnectionListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetRows(QList<TNodeConnectionRow> aRows);
    void Append(const TNodeConnectionRow &aRow);
    void Replace(int aRow, const TNodeConnectionRow &aValue);
    void Remove(int aRow);
    const QList<TNodeConnectionRow> &Rows() const { return FRows; }
    int RowOf(int aNcoSeqNo) const;

    int rowCount(const QModelIndex &aParent = {}) const override;
    int columnCount(const QModelIndex &aParent = {}) const override;
    QVariant data(const QModelIndex &aIndex, int aRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;
    void sort(int aColumn, Qt::SortOrder aOrder = Qt::AscendingOrder) override;

private:
    QList<TNodeConnectionRow> FRows;
};
