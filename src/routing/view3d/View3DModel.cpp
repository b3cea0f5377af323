/*
 * Builds the lines and nodes of the network from loaded rows and answers lookups on them. Build
 * fills FSegmentSeqNos with positions in FLines, so reordering or removing lines afterwards would
 * break the lookup. It also resets each fill to 0, so ApplyFill has to follow it.
 */
#include "View3DModel.h"

#include <algorithm>

T3DLine T3DLine::CreateFrom(double aFrom_x, double aFrom_y, double aFrom_z, double aTo_x, double aTo_y, double aTo_z,
                            const QString &aName, int aSegmentSeqNo, int aNCSeqNo, int aIndex)
{
    T3DLine line;
    line.posFrom = {aFrom_x, aFrom_y, aFrom_z};
    line.posTo = {aTo_x, aTo_y, aTo_z};
    line.NCName = aName;
    line.SegmentSeqNos = {aSegmentSeqNo};
    line.NCSeqNo = aNCSeqNo;
    line.index = aIndex;
    line.MaxFillPct = 0;
    return line;
}

void TView3DModel::Build(const std::vector<TDrawingSegmentRow> &aSegments, const std::vector<TDrawingNodeRow> &aNodes)
{
    FLines.clear();
    FNodes.clear();
    FSegmentSeqNos.clear();
    FLines.reserve(aSegments.size());
    int lastNCSeqNo = 0;
    for (const TDrawingSegmentRow &row : aSegments) {
        if (row.FromNodeNo.isEmpty() || row.ToNodeNo.isEmpty() || row.FromNodeNo == row.ToNodeNo)
            continue;
        // Rows with connections 5, 5, 7 make two lines, the first with two segments and the
        // position of its first row. The empty test is needed because a first row with key 0 would
        // equal the start value. Skipped rows do not end a run.
        if (!FLines.empty() && row.NCSeqNo == lastNCSeqNo) {
            FLines.back().SegmentSeqNos.push_back(row.SegmentSeqNo);
        } else {
            FLines.push_back(T3DLine::CreateFrom(row.From.x, row.From.y, row.From.z, row.To.x, row.To.y, row.To.z,
                                                 row.NCName, row.SegmentSeqNo, row.NCSeqNo, -1));
            lastNCSeqNo = row.NCSeqNo;
        }
        // The current row always belongs to the last line. A segment key that occurs again
        // replaces its earlier entry.
        FSegmentSeqNos.insert(row.SegmentSeqNo, int(FLines.size()) - 1);
    }
    FNodes.reserve(aNodes.size());
    for (const TDrawingNodeRow &row : aNodes)
        FNodes.push_back(T3DNode{row.Pos, {}, row.NodeNo, -1});
}

std::vector<T3DPoint> TView3DModel::NodePositions() const
{
    std::vector<T3DPoint> positions;
    positions.reserve(FNodes.size());
    for (const T3DNode &node : FNodes)
        positions.push_back(node.pos);
    return positions;
}

void TView3DModel::ApplyFill(const std::function<float(int)> &aFillOfSegment)
{
    for (T3DLine &line : FLines) {
        // Starting from 0 means a line never gets a negative fill.
        float highest = 0;
        for (int segment : line.SegmentSeqNos)
            highest = std::max(highest, aFillOfSegment(segment));
        line.MaxFillPct = highest;
    }
}

// The result has the length and order of the input, so positions in both lists correspond.
QList<int> TView3DModel::LineIndexesOfSegments(const QList<int> &aSegmentSeqNos) const
{
    QList<int> indexes;
    indexes.reserve(aSegmentSeqNos.size());
    for (int segment : aSegmentSeqNos)
        indexes << FSegmentSeqNos.value(segment, -1);
    return indexes;
}

int TView3DModel::FindNode(const QString &aName) const
{
    for (size_t i = 0; i < FNodes.size(); ++i)
        if (FNodes[i].name.compare(aName, Qt::CaseInsensitive) == 0)
            return int(i);
    return -1;
}

float SegmentFillPct(float aUsedAreaWidth, float aAvailableAreaWidth)
{
    // The negated test also catches NaN. The result is not capped: 30 used of 20 available gives
    // 150.
    if (!(aAvailableAreaWidth > 0.01f))
        return 0;
    return aUsedAreaWidth / aAvailableAreaWidth * 100;
}
