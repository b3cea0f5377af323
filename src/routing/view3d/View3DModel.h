#pragma once
// The loaded model of the 3D network view: one line per node connection (with the keys of the
// segments loaded for it) and one marker per node, built from the rows of the segment drawing
// view and the node table, and the fill of each line from the fill of its segments.
#include "View3DCamera.h"

#include <QHash>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

struct T3DLine
{
    T3DPoint posFrom;
    T3DPoint posTo;
    TScreenPoint posScreenFrom;
    TScreenPoint posScreenTo;
    QString NCName;
    int NCSeqNo = 0;
    std::vector<int> SegmentSeqNos;
    int index = -1;
    float MaxFillPct = 0;

    static T3DLine CreateFrom(double aFrom_x, double aFrom_y, double aFrom_z, double aTo_x, double aTo_y, double aTo_z,
                              const QString &aName, int aSegmentSeqNo, int aNCSeqNo, int aIndex);
};

struct T3DNode
{
    T3DPoint pos;
    TScreenPoint posScreen;
    QString name;
    int index = -1;
};

// One row of the segment drawing view as the model needs it.
struct TDrawingSegmentRow
{
    int SegmentSeqNo = 0;
    int NCSeqNo = 0;
    QString NCName;
    QString FromNodeNo;
    QString ToNodeNo;
    T3DPoint From;
    T3DPoint To;
};

struct TDrawingNodeRow
{
    QString NodeNo;
    T3DPoint Pos;
};

class TView3DModel
{
public:
    std::vector<T3DLine> FLines;
    std::vector<T3DNode> FNodes;
    QHash<int, int> FSegmentSeqNos; // segment key -> index in FLines

    // Rows in load order (by node connection); a row takes part only when both node numbers are
    // set and differ. Rows of one node connection that follow each other make one line.
    void Build(const std::vector<TDrawingSegmentRow> &aSegments, const std::vector<TDrawingNodeRow> &aNodes);
    std::vector<T3DPoint> NodePositions() const;
    // MaxFillPct of every line: the highest fill of its segments (aFillOfSegment; 0 when unknown).
    void ApplyFill(const std::function<float(int)> &aFillOfSegment);
    // The line index of every segment key, -1 for a segment outside the model.
    QList<int> LineIndexesOfSegments(const QList<int> &aSegmentSeqNos) const;
    // The first node of this name, letter case ignored; -1 when none.
    int FindNode(const QString &aName) const;
};

// Fill percentage of a segment: used over available times 100, 0 when nothing is available.
float SegmentFillPct(float aUsedAreaWidth, float aAvailableAreaWidth);
