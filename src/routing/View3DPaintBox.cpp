#include "View3DPaintBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <cstdlib>
#include <vector>

namespace {
QColor Rgb(std::uint32_t aRgb)
{
    return QColor::fromRgb(QRgb(aRgb));
}

void DrawPen(QPainter &aPainter, const std::vector<TScreenLine> &aLines, std::uint32_t aRgb, int aWidth)
{
    if (aLines.empty())
        return;
    // Thin cosmetic lines only: the raster engine draws them without the stroker. A wider pen
    // is the same line again shifted by a pixel across its run, once per extra pixel.
    aPainter.setPen(QPen(Rgb(aRgb), 0));
    static_assert(sizeof(TScreenLine) == sizeof(QLine));
    aPainter.drawLines(reinterpret_cast<const QLine *>(aLines.data()), int(aLines.size()));
    if (aWidth < 2)
        return;
    std::vector<QLine> shifted;
    shifted.reserve(aLines.size());
    for (int extra = 1; extra < aWidth; ++extra)
        for (const TScreenLine &line : aLines) {
            const bool flat = std::abs(line.x2 - line.x1) >= std::abs(line.y2 - line.y1);
            const QPoint step = flat ? QPoint(0, extra) : QPoint(extra, 0);
            shifted.emplace_back(QPoint(line.x1, line.y1) + step, QPoint(line.x2, line.y2) + step);
        }
    aPainter.drawLines(shifted.data(), int(shifted.size()));
}

QRect Square(const TNodeMark &aMark)
{
    const int s = aMark.halfSize;
    return QRect(aMark.pos.x - s, aMark.pos.y - s, 2 * s + 1, 2 * s + 1);
}

void FillSquares(QPainter &aPainter, const std::vector<TNodeMark> &aMarks, const QColor &aColour)
{
    for (const TNodeMark &mark : aMarks)
        aPainter.fillRect(Square(mark), aColour);
}

void FillOctagon(QPainter &aPainter, TScreenPoint aCentre, std::uint32_t aRgb)
{
    const int a = aCentre.x;
    const int b = aCentre.y;
    const QPoint corners[8] = {{a - 2, b - 5}, {a + 2, b - 5}, {a + 5, b - 2}, {a + 5, b + 2},
                               {a + 2, b + 5}, {a - 2, b + 5}, {a - 5, b + 2}, {a - 5, b - 2}};
    aPainter.setPen(Qt::NoPen);
    aPainter.setBrush(Rgb(aRgb));
    aPainter.drawPolygon(corners, 8);
}

void DrawAxes(QPainter &aPainter, const std::vector<TAxisMark> &aAxes)
{
    for (const TAxisMark &axis : aAxes) {
        aPainter.setPen(QPen(Rgb(axis.rgb), 2));
        aPainter.drawLine(axis.from.x, axis.from.y, axis.to.x, axis.to.y);
        FillOctagon(aPainter, axis.to, axis.rgb);
    }
}

void DrawLabel(QPainter &aPainter, const TView3DFrame &aFrame)
{
    const QPoint topLeft(aFrame.emphasizedNode.pos.x + 4, aFrame.emphasizedNode.pos.y + 2);
    const QRect textBox(topLeft, QSize(aPainter.fontMetrics().horizontalAdvance(aFrame.label), aPainter.fontMetrics().height()));
    aPainter.fillRect(textBox, Qt::white);
    aPainter.setPen(Qt::black);
    aPainter.drawText(textBox, Qt::AlignLeft | Qt::AlignTop, aFrame.label);
}
} // namespace

void PaintView3DFrame(QPainter &aPainter, const TView3DFrame &aFrame)
{
    aPainter.fillRect(0, 0, aFrame.width, aFrame.height, Rgb(TView3DFrame::Background));
    if (aFrame.horizonY > 0)
        aPainter.fillRect(0, 0, aFrame.width, aFrame.horizonY, Rgb(TView3DFrame::Sky));
    // Without antialiasing: a one-pixel wire stays one pixel of its colour, and 50,000 of them draw fast.
    aPainter.setRenderHint(QPainter::Antialiasing, false);
    DrawPen(aPainter, aFrame.whiteLines, TView3DFrame::White, 1);
    DrawPen(aPainter, aFrame.redLines, TView3DFrame::Red, 2);
    DrawPen(aPainter, aFrame.yellowLines, TView3DFrame::Yellow, 2);
    FillSquares(aPainter, aFrame.nodes, Rgb(TView3DFrame::Lime));
    if (aFrame.hasEmphasizedNode) {
        aPainter.fillRect(Square(aFrame.emphasizedNode), Rgb(TView3DFrame::Yellow));
        DrawLabel(aPainter, aFrame);
    }
    if (aFrame.width > 0 && aFrame.height > 0) {
        aPainter.setRenderHint(QPainter::Antialiasing, true);
        DrawAxes(aPainter, aFrame.axesBehind);
        FillOctagon(aPainter, TView3DFrame::AxisCentre, TView3DFrame::Hub);
        DrawAxes(aPainter, aFrame.axesInFront);
    }
}

TView3DPaintBox::TView3DPaintBox(QWidget *aParent)
    : QWidget(aParent)
{
    setMouseTracking(false);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(1, 1);
}

void TView3DPaintBox::paintEvent(QPaintEvent *)
{
    if (!FPrepareFrame)
        return;
    const TView3DFrame &frame = FPrepareFrame();
    QPainter painter(this);
    PaintView3DFrame(painter, frame);
}

void TView3DPaintBox::mousePressEvent(QMouseEvent *aEvent)
{
    if (FMouseDown)
        FMouseDown(aEvent);
}

void TView3DPaintBox::mouseMoveEvent(QMouseEvent *aEvent)
{
    if (FMouseMove)
        FMouseMove(aEvent);
}

void TView3DPaintBox::mouseReleaseEvent(QMouseEvent *aEvent)
{
    if (FMouseUp)
        FMouseUp(aEvent);
}

void TView3DPaintBox::wheelEvent(QWheelEvent *aEvent)
{
    if (FWheel && FWheel(aEvent))
        aEvent->accept();
    else
        aEvent->ignore();
}

void TView3DPaintBox::leaveEvent(QEvent *)
{
    if (FMouseLeave)
        FMouseLeave();
}
