#pragma once
// One frame of the 3D network view as plain data: the lines by pen, the node markers, the
// emphasised node with its label, the horizon and the axis cross, and the lists of what landed
// on screen for picking. Screen lines are clipped to the paint box (with a margin) in double
// precision, so the painter never receives the huge coordinates of far or near points.
#include "View3DModel.h"

#include <QString>

#include <cstdint>
#include <vector>

struct TView3DEmphasis
{
    std::vector<int> cableLines; // line indexes of the emphasised cable route
    int segmentLine = -1;
    int node = -1;
    QString selectedName;
    bool fillOn = false;    // "Emphasize segments >" ticked
    double fillLimit = 80;  // the spin edit's value

    void Clear()
    {
        cableLines.clear();
        segmentLine = -1;
        node = -1;
    }
};

struct TScreenLine
{
    int x1, y1, x2, y2;
    bool red = false; // an over-filled segment among the network lines
};

struct TNodeMark
{
    TScreenPoint pos;
    int halfSize = 0;
};

struct TVisibleLine
{
    int index;
    TScreenPoint from, to;
};

struct TVisibleNode
{
    int index;
    TScreenPoint pos;
};

struct TAxisMark
{
    TScreenPoint from, to;
    std::uint32_t rgb;
};

struct TView3DFrame
{
    static constexpr std::uint32_t Background = 0x202020;
    static constexpr std::uint32_t Sky = 0x4E5E70;
    static constexpr std::uint32_t White = 0xFFFFFF;
    static constexpr std::uint32_t Red = 0xFF0000;
    static constexpr std::uint32_t Yellow = 0xFFFF24;
    static constexpr std::uint32_t Lime = 0x00FF00;
    static constexpr std::uint32_t Hub = 0xAAAAAA;
    static constexpr TScreenPoint AxisCentre{70, 70};

    int width = 0;
    int height = 0;
    int horizonY = -1; // sky from the top down to this row; -1 none
    // White and red lines in the order of the model, so that a later line covers an earlier one
    // whatever its pen; the emphasised lines come after them.
    std::vector<TScreenLine> networkLines, yellowLines;
    std::vector<TNodeMark> nodes;
    bool hasEmphasizedNode = false;
    TNodeMark emphasizedNode;
    QString label;
    std::vector<TAxisMark> axesBehind, axesInFront;
    std::vector<TVisibleLine> visibleLines;
    std::vector<TVisibleNode> visibleNodes;

    void Clear();
    int RedLineCount() const;
    int WhiteLineCount() const { return int(networkLines.size()) - RedLineCount(); }
};

class TView3DScene
{
public:
    // Fills aFrame from the model, the emphasis and the camera (whose current eye must be set).
    static void BuildFrame(const TView3DModel &aModel, const TView3DEmphasis &aEmphasis, const TView3DCamera &aCamera,
                           TView3DFrame &aFrame);
    // The first visible node within 7 pixels in x and y; -1 when none.
    static int PickNode(const TView3DFrame &aFrame, int aX, int aY);
    // The visible line nearest below 7 pixels (the first on ties); -1 when none.
    static int PickLine(const TView3DFrame &aFrame, int aX, int aY);
    // Liang-Barsky clip of a screen segment to the box widened by aMargin; false when outside.
    static bool ClipToBox(T2DPoint &aFrom, T2DPoint &aTo, double aWidth, double aHeight, double aMargin);
};
