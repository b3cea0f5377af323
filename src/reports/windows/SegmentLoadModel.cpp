/*
 * Supplies the ordering and the cell text of the segment load rows, on top of the generic row
 * model. Names compare in natural order and figures as numbers; the sort column and direction kept
 * here also decide whether repeated node connection names are blanked.
 */
#include "SegmentLoadModel.h"

#include "StringUtils.h"

#include <cmath>

namespace {
int CompareNumbers(double aA, double aB)
{
    // Rows without a percentage ("-") come before every number.
    const bool noA = std::isnan(aA), noB = std::isnan(aB);
    // Two missing values are equal, which keeps the ordering consistent: NaN against 12 gives -1,
    // NaN against NaN gives 0.
    if (noA || noB)
        return noA == noB ? 0 : noA ? -1 : 1;
    return aA < aB ? -1 : aA > aB ? 1 : 0;
}

double NumberOf(const TSegmentLoadRow &aRow, int aColumn)
{
    switch (aColumn) {
    case 5: return aRow.CableCount;
    case 6: return aRow.FillPct;
    case 7: return aRow.FillFactor;
    case 8: return aRow.WeightPct;
    case 9: return aRow.WeightFactor;
    default: return aRow.Length;
    }
}
} // namespace

TSegmentLoadModel::TSegmentLoadModel(const QStringList &aTitles, QObject *aParent)
    : TObjectRowsModel<TSegmentLoadRow>(aTitles, aParent)
{
}

void TSegmentLoadModel::sort(int aColumn, Qt::SortOrder aOrder)
{
    // Recorded before the base class sorts, because Text() reads both fields.
    FSortColumn = aColumn;
    FSortOrder = aOrder;
    TObjectRowsModel<TSegmentLoadRow>::sort(aColumn, aOrder);
}

QString TSegmentLoadModel::Text(const TSegmentLoadRow &aRow, int aColumn) const
{
    if (aColumn == 0 && FSortColumn == 0 && FSortOrder == Qt::AscendingOrder && !aRow.FirstOfNodeConnection)
        return QString();
    return TSegmentLoadQuery::CellText(aRow, aColumn);
}

int TSegmentLoadModel::Compare(const TSegmentLoadRow &aA, const TSegmentLoadRow &aB, int aColumn) const
{
    if (aColumn == 0) {
        const int byName = CompareNatural(aA.NodeConnection.toUpper(), aB.NodeConnection.toUpper());
        // Segments of one node connection follow their key.
        return byName != 0 ? byName : aA.SegmentSeqNo - aB.SegmentSeqNo;
    }
    if (aColumn <= 4)
        return CompareNatural(TSegmentLoadQuery::CellText(aA, aColumn).toUpper(), TSegmentLoadQuery::CellText(aB, aColumn).toUpper());
    return CompareNumbers(NumberOf(aA, aColumn), NumberOf(aB, aColumn));
}
