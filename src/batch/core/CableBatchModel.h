#pragma once
// The result list of the cable batch dialog: one ticked row per cable found, each holding the
// index of its record in the dialog's list, in ten columns that sort on their own rules.
#include "DbCable.h"
#include "ObjList.h"
#include "SegregationOrder.h"

#include <QAbstractTableModel>

#include <functional>
#include <optional>
#include <vector>

class TCableBatchModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum TColumn {
        colName, colDescription, colType, colTypeDescription, colStatus, colSegregation, colFromNode, colToNode,
        colRoutedPlusTara, colDrum, ColumnCount
    };

    explicit TCableBatchModel(QObject *aParent = nullptr);

    // The description of a cable type; the sort order of a segregation (none without a row).
    std::function<QString(const QString &aType)> TypeDescription;
    TSegregationSortOrder SegregationSortOrder;

    // One ticked row per record of aCables, in its order; the records stay the caller's.
    void SetCables(const TObjList<TDbCableTag> &aCables);
    void Clear();
    void SetAllChecked(bool aChecked);
    // The records of the ticked rows, or of every row, in row order.
    std::vector<TDbCableTag *> CheckedCables() const;
    std::vector<TDbCableTag *> AllCables() const;
    TDbCableTag &Cable(int aRow) const { return *FCables->at(size_t(FRows.at(size_t(aRow)).index)); }

    static double RoutedPlusTara(const TDbCableTag &aCable);

    int rowCount(const QModelIndex &aParent = {}) const override;
    int columnCount(const QModelIndex &aParent = {}) const override;
    QVariant data(const QModelIndex &aIndex, int aRole = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &aIndex, const QVariant &aValue, int aRole = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &aIndex) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole = Qt::DisplayRole) const override;
    void sort(int aColumn, Qt::SortOrder aOrder = Qt::AscendingOrder) override;

private:
    struct TRow
    {
        int index;   // into the caller's list
        bool checked;
    };
    QString Text(const TDbCableTag &aCable, int aColumn) const;
    int Compare(const TDbCableTag &aA, const TDbCableTag &aB, int aColumn) const;

    const TObjList<TDbCableTag> *FCables = nullptr;
    std::vector<TRow> FRows;
};
