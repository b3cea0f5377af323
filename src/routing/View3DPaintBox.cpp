#include "View3DPaintBox.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

namespace {
QColor Rgb(std::uint32_t aRgb)
{
    return QColor::fromRgb(QRgb(aRgb));
}

void DrawPen(QPainter &aPainter, const std::vector<TScreenLine> &aLines, std::uint32_t aRgb, int aWidth)
{
    if (aLines.empty())
        return;
    aPainter.setPen(QPen(Rgb(aRgb), aWidth, Qt::SolidLine, Qt::FlatCap));
    static_assert(sizeof(TScreenLine) == sizeof(QLine));
    aPainter.drawLines(reinterpret_cast<const QLine *>(aLines.data()), int(aLines.size()));
}

void FillSquare(QPainter &aPainter, const TNodeMark &aMark, const QColor &aColour)
{
    const int s = aMark.halfSize;
    aPainter.fillRect(QRect(aMark.pos.x - s, aMark.pos.y - s, 2 * s + 1, 2 * s + 1), aColour);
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
    const QColor lime = Rgb(TView3DFrame::Lime);
    for (const TNodeMark &mark : aFrame.nodes)
        FillSquare(aPainter, mark, lime);
    if (aFrame.hasEmphasizedNode) {
        FillSquare(aPainter, aFrame.emphasizedNode, Rgb(TView3DFrame::Yellow));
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
