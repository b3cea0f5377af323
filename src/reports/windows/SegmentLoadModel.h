#pragma once
// The rows of the segment load report as a sortable list. The node connection name shows on the
// first row of each node connection only while the list is sorted by it ascending.
#include "ObjectRowsModel.h"
#include "SegmentLoadQuery.h"

class TSegmentLoadModel : public TObjectRowsModel<TSegmentLoadRow>
{
public:
    explicit TSegmentLoadModel(const QStringList &aTitles, QObject *aParent = nullptr);

    void sort(int aColumn, Qt::SortOrder aOrder = Qt::AscendingOrder) override;
    int SortColumn() const { return FSortColumn; }
    Qt::SortOrder SortOrder() const { return FSortOrder; }

protected:
    int KeyOf(const TSegmentLoadRow &aRow) const override { return aRow.SegmentSeqNo; }
    QString Text(const TSegmentLoadRow &aRow, int aColumn) const override;
    int Compare(const TSegmentLoadRow &aA, const TSegmentLoadRow &aB, int aColumn) const override;
    bool RightAligned(int aColumn) const override { return aColumn >= 5; }

private:
    int FSortColumn = 0;
    Qt::SortOrder FSortOrder = Qt::AscendingOrder;
};
