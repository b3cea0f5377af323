#pragma once
// Draws the wires and node markers of a frame straight into a 32-bit pixel buffer: one-pixel
// lines by Bresenham's rule (a wider pen is the line again shifted across its run) and filled
// squares, each pixel tested against the buffer. QPainter spends more setting up each of tens of
// thousands of short lines than drawing their pixels.
#include "View3DScene.h"

#include <cstdint>

class TView3DRaster
{
public:
    TView3DRaster(std::uint32_t *aPixels, int aWidth, int aHeight, int aPixelsPerRow)
        : FPixels(aPixels), FWidth(aWidth), FHeight(aHeight), FStride(aPixelsPerRow)
    {
    }

    void Fill(std::uint32_t aRgb, int aRows);
    void Lines(const std::vector<TScreenLine> &aLines, std::uint32_t aRgb, int aWidth);
    // White lines of width 1 and red ones of width 2, each drawn in its turn.
    void NetworkLines(const std::vector<TScreenLine> &aLines);
    void Square(const TNodeMark &aMark, std::uint32_t aRgb);
    // The background, the sky, the three pens and the markers of aFrame.
    void DrawFrame(const TView3DFrame &aFrame);

private:
    void Line(int x1, int y1, int x2, int y2, std::uint32_t aPixel);
    void WideLine(const TScreenLine &aLine, std::uint32_t aPixel, int aWidth);

    std::uint32_t *FPixels;
    int FWidth;
    int FHeight;
    int FStride;
};
