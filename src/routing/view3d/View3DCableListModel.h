#pragma once
// The cable list of the 3D view over the rows the cable gateway returned: name, end nodes, type
// and routed length with both taras. Text columns sort in natural order, the length by value.
#include "DbCable.h"
#include "ObjList.h"

#include <QAbstractTableModel>

class TView3DCableListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    using QAbstractTableModel::QAbstractTableModel;

    void SetCables(TObjList<TDbCableTag> aCables);
    const TDbCableTag *Cable(int aRow) const;
    int CableCount() const { return int(FCables.size()); }
    // Routed length with both taras, a missing value counted as 0.
    static double RoutedPlusTara(const TDbCableTag &aCable);

    int rowCount(const QModelIndex &aParent = {}) const override;
    int columnCount(const QModelIndex &aParent = {}) const override;
    QVariant data(const QModelIndex &aIndex, int aRole = Qt::DisplayRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole = Qt::DisplayRole) const override;
    void sort(int aColumn, Qt::SortOrder aOrder = Qt::AscendingOrder) override;

private:
    static QString Text(const TDbCableTag &aCable, int aColumn);
    TObjList<TDbCableTag> FCables;
};
