#pragma once
// The cables of a node connection as a three-level model: cableways, their segments, the cables
// routed in each, with the texts and colours of every cell.
#include "CablesOnSegment.h"

#include <QAbstractItemModel>

class TCablesOnSegmentModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit TCablesOnSegmentModel(QObject *aParent = nullptr);

    void SetRows(QList<TCablewayOfCables> aRows);
    const QList<TCablewayOfCables> &Rows() const { return FRows; }
    // The cable of a cable row; nullptr for the other rows.
    const TCableOnSegment *Cable(const QModelIndex &aIndex) const;
    // The caption of the cableway and the name of the segment above a cable row.
    QString CablewayCaption(const QModelIndex &aIndex) const;
    QString SegmentName(const QModelIndex &aIndex) const;
    QString Text(const QModelIndex &aIndex) const;
    int CableCount() const;

    QModelIndex index(int aRow, int aColumn, const QModelIndex &aParent = {}) const override;
    QModelIndex parent(const QModelIndex &aIndex) const override;
    int rowCount(const QModelIndex &aParent = {}) const override;
    int columnCount(const QModelIndex &aParent = {}) const override;
    QVariant data(const QModelIndex &aIndex, int aRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole) const override;

private:
    // The place of a row: cableway, segment (-1 on a cableway row), cable (-1 above cable rows).
    struct TPlace { int cableway = -1, segment = -1, cable = -1; };
    TPlace Place(const QModelIndex &aIndex) const;

    QList<TCablewayOfCables> FRows;
};
