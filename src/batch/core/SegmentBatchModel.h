#pragma once
// The tick-box list of the segment batch dialog: one row per segment with the texts of its
// thirteen columns. Header sorts follow the lanes: a node connection's lanes highest first,
// offsets and sizes larger first, segregations by their sort order.
#include "CheckRowsModel.h"
#include "SegmentBatchActions.h"

#include <QHash>

class TSegmentBatchModel : public TCheckRowsModel
{
public:
    explicit TSegmentBatchModel(QObject *aParent = nullptr);

    void SetSegments(const QList<TSegmentBatchRow> &aRows);
    // In the Revit export the lanes of one place keep the order of their keys.
    void SetExportOrder(bool aExport) { FExport = aExport; }
    // The ticked segments in list order.
    QList<TSegmentBatchRow> CheckedSegments() const;

protected:
    int Compare(const TCheckRow &aA, const TCheckRow &aB, int aColumn) const override;

private:
    QHash<int, TSegmentBatchRow> FSegments;
    bool FExport = false;
};
