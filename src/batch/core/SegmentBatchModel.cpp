/*
 * Shows segments as tick-box rows and sorts them by their stored values instead of their displayed
 * texts where the two would differ. SetSegments keeps each full row in FSegments under its key and
 * gives the base model only key and texts; CheckedSegments and Compare find the full row again by
 * that key. FSegments therefore has to cover every row the base model holds, as an unknown key
 * would yield a default row.
 */
#include "SegmentBatchModel.h"

#include "StringUtils.h"

namespace {
// Larger first.
int Descending(double aA, double aB)
{
    return aA > aB ? -1 : (aB > aA ? 1 : 0);
}

// The first comparison that is not 0 decides: 0, 1, -1 gives 1. All comparisons are evaluated
// before the call, so none may rely on an earlier one.
int FirstDifference(std::initializer_list<int> aComparisons)
{
    for (int comparison : aComparisons)
        if (comparison != 0)
            return comparison;
    return 0;
}

// The code decides only between equal sort orders, such as the 0 that Search gives when there is
// none.
int CompareSegregation(const TSegmentBatchRow &aA, const TSegmentBatchRow &aB)
{
    return FirstDifference({aA.SegregationOrder < aB.SegregationOrder ? -1 : (aB.SegregationOrder < aA.SegregationOrder ? 1 : 0),
                            CompareNatural(aA.Segregation_Code, aB.Segregation_Code)});
}

// Height z counts before x and x before y, for one end only: z 1.5 with x 0 precedes z 1 with x 2.
int CompareOffsets(const TSegmentBatchRow &aA, const TSegmentBatchRow &aB, bool aFrom)
{
    return aFrom ? FirstDifference({Descending(aA.CWY_FROM_DZ, aB.CWY_FROM_DZ), Descending(aA.CWY_FROM_DX, aB.CWY_FROM_DX),
                                    Descending(aA.CWY_FROM_DY, aB.CWY_FROM_DY)})
                 : FirstDifference({Descending(aA.CWY_TO_DZ, aB.CWY_TO_DZ), Descending(aA.CWY_TO_DX, aB.CWY_TO_DX),
                                    Descending(aA.CWY_TO_DY, aB.CWY_TO_DY)});
}
} // namespace

// The captions follow the order of ColumnTexts, and the case numbers in Compare count on it. The
// set 7 to 12 names the offset and size columns.
TSegmentBatchModel::TSegmentBatchModel(QObject *aParent)
    : TCheckRowsModel({QStringLiteral("Node connection name"), QStringLiteral("Node connection description"),
                       QStringLiteral("Segment name"), QStringLiteral("Cableway type"), QStringLiteral("Segregation code"),
                       QStringLiteral("From node"), QStringLiteral("To node"), QStringLiteral("Offset from [m]"),
                       QStringLiteral("Offset to [m]"), QStringLiteral("Width [mm]"), QStringLiteral("Height [mm]"),
                       QStringLiteral("Diameter [mm]"), QStringLiteral("Segment width [mm]")},
                      {7, 8, 9, 10, 11, 12}, aParent)
{
}

void TSegmentBatchModel::SetSegments(const QList<TSegmentBatchRow> &aRows)
{
    FSegments.clear();
    std::vector<TCheckRow> rows;
    for (const TSegmentBatchRow &segment : aRows) {
        FSegments.insert(segment.Segment_Seq_No, segment);
        rows.push_back({segment.Segment_Seq_No, TSegmentBatchActions::ColumnTexts(segment), {}, true});
    }
    // Comes last, so that FSegments is already complete if the base model compares rows while
    // taking them over.
    SetRows(std::move(rows));
}

QList<TSegmentBatchRow> TSegmentBatchModel::CheckedSegments() const
{
    QList<TSegmentBatchRow> segments;
    // The base rows carry only texts, so the names and numeric offsets that a delete reports come
    // from FSegments.
    for (const TCheckRow &row : Checked())
        segments << FSegments.value(row.Key);
    return segments;
}

int TSegmentBatchModel::Compare(const TCheckRow &aA, const TCheckRow &aB, int aColumn) const
{
    const TSegmentBatchRow a = FSegments.value(aA.Key), b = FSegments.value(aB.Key);
    switch (aColumn) {
    case 0:
        // The heights of both ends count before any x or y. Export order replaces only the last
        // step: of two lanes with equal name and offsets, key 12 then precedes key 15 whatever
        // their segregations.
        return FirstDifference(
            {CompareNatural(a.NCO_Name, b.NCO_Name), Descending(a.CWY_FROM_DZ, b.CWY_FROM_DZ), Descending(a.CWY_TO_DZ, b.CWY_TO_DZ),
             Descending(a.CWY_FROM_DX, b.CWY_FROM_DX), Descending(a.CWY_TO_DX, b.CWY_TO_DX),
             Descending(a.CWY_FROM_DY, b.CWY_FROM_DY), Descending(a.CWY_TO_DY, b.CWY_TO_DY),
             FExport ? (a.Segment_Seq_No < b.Segment_Seq_No ? -1 : (b.Segment_Seq_No < a.Segment_Seq_No ? 1 : 0))
                     : FirstDifference({CompareSegregation(a, b), CompareNatural(a.Segment_Name, b.Segment_Name)})});
    case 4: return CompareSegregation(a, b);
    case 7: return CompareOffsets(a, b, true);
    case 8: return CompareOffsets(a, b, false);
    // Sizes compare as numbers, so 1000 precedes 200, and also where the list shows a blank.
    case 9: return Descending(a.Width, b.Width);
    case 10: return Descending(a.Height, b.Height);
    case 11: return Descending(a.Diameter, b.Diameter);
    case 12: return Descending(a.SegmentWidth, b.SegmentWidth);
    default: return CompareNatural(aA.Texts.value(aColumn), aB.Texts.value(aColumn));
    }
}
