#pragma once
// The segment list as a two-level model: one top row per cableway, its segments below, the
// texts and colours of each cell; cableway rows carry a check box in copy mode.
#include "CablewayLoadRows.h"
#include "CableWayType.h"

#include <QAbstractItemModel>
#include <QHash>

class TCablewayLoadModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit TCablewayLoadModel(QObject *aParent = nullptr);

    void SetRows(QList<TCablewayLoadRow> aRows, QHash<int, TCableWayType> aTypes);
    void SetCheckable(bool aCheckable) { FCheckable = aCheckable; }
    void SetCaptions(const QStringList &aCaptions);
    const QList<TCablewayLoadRow> &Rows() const { return FRows; }
    // The row record of an index; nullptr for an invalid one.
    const TLoadData *Data(const QModelIndex &aIndex) const;
    QList<int> CheckedCableways() const;
    QString Text(const QModelIndex &aIndex) const;

    QModelIndex index(int aRow, int aColumn, const QModelIndex &aParent = {}) const override;
    QModelIndex parent(const QModelIndex &aIndex) const override;
    int rowCount(const QModelIndex &aParent = {}) const override;
    int columnCount(const QModelIndex &aParent = {}) const override;
    QVariant data(const QModelIndex &aIndex, int aRole) const override;
    bool setData(const QModelIndex &aIndex, const QVariant &aValue, int aRole) override;
    Qt::ItemFlags flags(const QModelIndex &aIndex) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;

    static constexpr int ColumnCount = 12;

private:
    QString CablewayText(const TLoadData &aRow, int aColumn) const;
    QString SegmentText(const TLoadData &aRow, int aColumn) const;
    bool IsRed(const QModelIndex &aIndex) const;

    QList<TCablewayLoadRow> FRows;
    QHash<int, TCableWayType> FTypes;
    QList<bool> FChecked;
    QStringList FCaptions;
    bool FCheckable = false;
};
