/*
 * Paints a frame into a buffer of 32-bit pixels whose rows start FStride pixels apart. DrawFrame
 * runs the layers from back to front, and each one simply overwrites what lies below, so their
 * order decides what stays visible. Clipping happens in the routines that write pixels.
 */
#include "View3DRaster.h"

#include <algorithm>
#include <cstdlib>

namespace {
constexpr std::uint32_t kOpaque = 0xFF000000u;
} // namespace

void TView3DRaster::Fill(std::uint32_t aRgb, int aRows)
{
    // A row count beyond the picture is cut to its height, and a negative one paints nothing.
    const int rows = std::clamp(aRows, 0, FHeight);
    for (int y = 0; y < rows; ++y)
        std::fill_n(FPixels + size_t(y) * size_t(FStride), FWidth, aRgb | kOpaque);
}

// Bresenham's algorithm with both ends included: (0, 0) to (3, 1) sets (0, 0), (1, 0), (2, 1), (3,
// 1). The differences and the doubled error must fit in an int.
void TView3DRaster::Line(int x1, int y1, int x2, int y2, std::uint32_t aPixel)
{
    const int dx = std::abs(x2 - x1);
    const int dy = -std::abs(y2 - y1);
    const int sx = x1 < x2 ? 1 : -1;
    const int sy = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        // As unsigned, a negative coordinate becomes huge, so one comparison covers both edges.
        if (unsigned(x1) < unsigned(FWidth) && unsigned(y1) < unsigned(FHeight))
            FPixels[size_t(y1) * size_t(FStride) + size_t(x1)] = aPixel;
        if (x1 == x2 && y1 == y2)
            return;
        const int twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x1 += sx;
        }
        if (twice <= dx) {
            error += dx;
            y1 += sy;
        }
    }
}

void TView3DRaster::WideLine(const TScreenLine &aLine, std::uint32_t aPixel, int aWidth)
{
    // Flat lines, 45 degrees included, are widened downwards and steep ones to the right; copies
    // shifted along the line would add hardly any width.
    const bool flat = std::abs(aLine.x2 - aLine.x1) >= std::abs(aLine.y2 - aLine.y1);
    for (int extra = 0; extra < std::max(1, aWidth); ++extra) {
        const int ox = flat ? 0 : extra;
        const int oy = flat ? extra : 0;
        Line(aLine.x1 + ox, aLine.y1 + oy, aLine.x2 + ox, aLine.y2 + oy, aPixel);
    }
}

void TView3DRaster::Lines(const std::vector<TScreenLine> &aLines, std::uint32_t aRgb, int aWidth)
{
    for (const TScreenLine &line : aLines)
        WideLine(line, aRgb | kOpaque, aWidth);
}

void TView3DRaster::NetworkLines(const std::vector<TScreenLine> &aLines)
{
    for (const TScreenLine &line : aLines)
        WideLine(line, (line.red ? TView3DFrame::Red : TView3DFrame::White) | kOpaque, line.red ? 2 : 1);
}

void TView3DRaster::Square(const TNodeMark &aMark, std::uint32_t aRgb)
{
    const int s = aMark.halfSize;
    const int left = std::max(0, aMark.pos.x - s);
    const int right = std::min(FWidth - 1, aMark.pos.x + s);
    // Half-size 0 paints one pixel and 3 a square of 7 by 7, cut at the edges. A square wholly
    // beside the picture has left > right and is skipped.
    for (int y = std::max(0, aMark.pos.y - s); y <= std::min(FHeight - 1, aMark.pos.y + s); ++y)
        if (left <= right)
            std::fill(FPixels + size_t(y) * size_t(FStride) + size_t(left),
                      FPixels + size_t(y) * size_t(FStride) + size_t(right) + 1, aRgb | kOpaque);
}

void TView3DRaster::DrawFrame(const TView3DFrame &aFrame)
{
    Fill(TView3DFrame::Background, FHeight);
    // The sky overpaints the top rows of the background; a horizon of -1 leaves it out.
    if (aFrame.horizonY > 0)
        Fill(TView3DFrame::Sky, aFrame.horizonY);
    NetworkLines(aFrame.networkLines);
    Lines(aFrame.yellowLines, TView3DFrame::Yellow, 2);
    for (const TNodeMark &mark : aFrame.nodes)
        Square(mark, TView3DFrame::Lime);
    // Painted last, so that neither lines nor other nodes cover it.
    if (aFrame.hasEmphasizedNode)
        Square(aFrame.emphasizedNode, TView3DFrame::Yellow);
}
