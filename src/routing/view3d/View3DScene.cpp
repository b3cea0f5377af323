#include "View3DScene.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {
constexpr double kClipMargin = 16;

// Turns, cuts, projects and clips one line; adds it to aPen and, when an end is on screen, to
// the visible list.
void AddLine(const T3DLine &aLine, int aIndex, const TView3DCamera &aCamera, std::vector<TScreenLine> &aPen,
             TView3DFrame &aFrame, bool aRed = false)
{
    T2DPoint from, to;
    if (!aCamera.ProjectLine(aLine.posFrom, aLine.posTo, from, to))
        return;
    const TScreenPoint screenFrom = TView3DCamera::RoundScreen(from);
    const TScreenPoint screenTo = TView3DCamera::RoundScreen(to);
    if (screenFrom == screenTo)
        return;
    if (aCamera.StrictlyInside(screenFrom) || aCamera.StrictlyInside(screenTo))
        aFrame.visibleLines.push_back({aIndex, screenFrom, screenTo});
    if (!TView3DScene::ClipToBox(from, to, aCamera.FWidth, aCamera.FHeight, kClipMargin))
        return;
    const TScreenPoint a = TView3DCamera::RoundScreen(from);
    const TScreenPoint b = TView3DCamera::RoundScreen(to);
    aPen.push_back({a.x, a.y, b.x, b.y, aRed});
}

// Projects one node; false when it gets no marker on screen.
bool MarkNode(const T3DNode &aNode, int aIndex, const TView3DCamera &aCamera, TNodeMark &aMark, TView3DFrame &aFrame)
{
    if (!aCamera.ProjectNode(aNode.pos, aMark.pos, aMark.halfSize))
        return false;
    if (aMark.halfSize <= 0 || !aCamera.StrictlyInside(aMark.pos))
        return false;
    if (aMark.halfSize > 1)
        aFrame.visibleNodes.push_back({aIndex, aMark.pos});
    return true;
}

void AddAxes(const TView3DCamera &aCamera, TView3DFrame &aFrame)
{
    const T3DPoint axes[3] = {{50, 0, 0}, {0, 50, 0}, {0, 0, 50}};
    const std::uint32_t colours[3] = {0x823F21, 0x5E8032, 0x2C5782};
    const TScreenPoint centre = TView3DFrame::AxisCentre;
    for (int i = 0; i < 3; ++i) {
        bool away = false;
        const TScreenPoint end = aCamera.AxisEnd(axes[i], away);
        const TScreenPoint from{centre.x + int(std::nearbyint((end.x - centre.x) / 10.0)),
                                centre.y + int(std::nearbyint((end.y - centre.y) / 10.0))};
        (away ? aFrame.axesBehind : aFrame.axesInFront).push_back({from, end, colours[i]});
    }
}
} // namespace

void TView3DFrame::Clear()
{
    horizonY = -1;
    networkLines.clear();
    yellowLines.clear();
    nodes.clear();
    hasEmphasizedNode = false;
    label.clear();
    axesBehind.clear();
    axesInFront.clear();
    visibleLines.clear();
    visibleNodes.clear();
}

int TView3DFrame::RedLineCount() const
{
    return int(std::count_if(networkLines.begin(), networkLines.end(), [](const TScreenLine &aLine) { return aLine.red; }));
}

void TView3DScene::BuildFrame(const TView3DModel &aModel, const TView3DEmphasis &aEmphasis,
                              const TView3DCamera &aCamera, TView3DFrame &aFrame)
{
    aFrame.Clear();
    aFrame.width = aCamera.FWidth;
    aFrame.height = aCamera.FHeight;
    if (!aCamera.HasArea())
        return;
    if (aCamera.IsPerspective())
        aFrame.horizonY = aCamera.HorizonY();
    const int lineCount = int(aModel.FLines.size());
    std::vector<char> emphasised(size_t(lineCount), 0);
    for (int index : aEmphasis.cableLines)
        if (index >= 0 && index < lineCount)
            emphasised[size_t(index)] = 1;
    if (aEmphasis.segmentLine >= 0 && aEmphasis.segmentLine < lineCount)
        emphasised[size_t(aEmphasis.segmentLine)] = 1;
    for (int i = 0; i < lineCount; ++i) {
        if (emphasised[size_t(i)])
            continue;
        const T3DLine &line = aModel.FLines[size_t(i)];
        const bool overFilled = aEmphasis.fillOn && line.MaxFillPct > aEmphasis.fillLimit;
        AddLine(line, i, aCamera, aFrame.networkLines, aFrame, overFilled);
    }
    for (int index : aEmphasis.cableLines)
        if (index >= 0 && index < lineCount)
            AddLine(aModel.FLines[size_t(index)], index, aCamera, aFrame.yellowLines, aFrame);
    if (aEmphasis.segmentLine >= 0 && aEmphasis.segmentLine < lineCount)
        AddLine(aModel.FLines[size_t(aEmphasis.segmentLine)], aEmphasis.segmentLine, aCamera, aFrame.yellowLines,
                aFrame);
    const int nodeCount = int(aModel.FNodes.size());
    aFrame.nodes.reserve(size_t(nodeCount));
    for (int i = 0; i < nodeCount; ++i) {
        TNodeMark mark;
        if (i != aEmphasis.node && MarkNode(aModel.FNodes[size_t(i)], i, aCamera, mark, aFrame))
            aFrame.nodes.push_back(mark);
    }
    if (aEmphasis.node >= 0 && aEmphasis.node < nodeCount &&
        MarkNode(aModel.FNodes[size_t(aEmphasis.node)], aEmphasis.node, aCamera, aFrame.emphasizedNode, aFrame)) {
        aFrame.hasEmphasizedNode = true;
        aFrame.label = QLatin1Char(' ') + aEmphasis.selectedName + QLatin1Char(' ');
    }
    AddAxes(aCamera, aFrame);
}

int TView3DScene::PickNode(const TView3DFrame &aFrame, int aX, int aY)
{
    for (const TVisibleNode &node : aFrame.visibleNodes)
        if (std::abs(aX - node.pos.x) < 7 && std::abs(aY - node.pos.y) < 7)
            return node.index;
    return -1;
}

int TView3DScene::PickLine(const TView3DFrame &aFrame, int aX, int aY)
{
    int best = -1;
    double bestDistance = 7;
    const T2DPoint click{double(aX), double(aY)};
    for (const TVisibleLine &line : aFrame.visibleLines) {
        const double distance = DistanceToSegment2D({double(line.from.x), double(line.from.y)},
                                                    {double(line.to.x), double(line.to.y)}, click);
        if (distance < bestDistance) {
            bestDistance = distance;
            best = line.index;
        }
    }
    return best;
}

bool TView3DScene::ClipToBox(T2DPoint &aFrom, T2DPoint &aTo, double aWidth, double aHeight, double aMargin)
{
    const double dx = aTo.x - aFrom.x;
    const double dy = aTo.y - aFrom.y;
    double t0 = 0;
    double t1 = 1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {aFrom.x + aMargin, aWidth + aMargin - aFrom.x, aFrom.y + aMargin, aHeight + aMargin - aFrom.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            if (q[i] < 0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const T2DPoint from = aFrom;
    aFrom = {from.x + t0 * dx, from.y + t0 * dy};
    aTo = {from.x + t1 * dx, from.y + t1 * dy};
    return true;
}
