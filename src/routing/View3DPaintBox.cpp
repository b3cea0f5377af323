/*
 * Builds the picture in layers: wires and markers are rasterised into an image, then the painter
 * adds the node label and the axis cross over it. The widget keeps no scene of its own; each
 * repaint asks a callback for the frame, and mouse and wheel input goes out through callbacks too.
 * An unset callback is skipped, so the box can exist before its owner has connected it.
 */
#include "View3DPaintBox.h"

#include "View3DRaster.h"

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

void FillOctagon(QPainter &aPainter, TScreenPoint aCentre, std::uint32_t aRgb)
{
    const int a = aCentre.x;
    const int b = aCentre.y;
    // Reaches 5 pixels from the centre each way with the corners cut: around (10, 10) the first
    // corner is (8, 5) and the third (15, 8).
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
    if (aFrame.width <= 0 || aFrame.height <= 0)
        return;
    // The wires and markers go into a pixel buffer of our own, kept between frames of one size.
    static QImage buffer;
    if (buffer.size() != QSize(aFrame.width, aFrame.height))
        buffer = QImage(aFrame.width, aFrame.height, QImage::Format_RGB32);
    // The raster counts its stride in pixels, so the byte length of a line is divided by the 4
    // bytes of an RGB32 pixel.
    TView3DRaster(reinterpret_cast<std::uint32_t *>(buffer.bits()), aFrame.width, aFrame.height,
                  int(buffer.bytesPerLine() / 4))
        .DrawFrame(aFrame);
    aPainter.drawImage(0, 0, buffer);
    if (aFrame.hasEmphasizedNode)
        DrawLabel(aPainter, aFrame);
    aPainter.setRenderHint(QPainter::Antialiasing, true);
    // Drawing order stands in for depth: the hub covers the inner ends of the axes behind it and
    // is itself crossed by those in front.
    DrawAxes(aPainter, aFrame.axesBehind);
    FillOctagon(aPainter, TView3DFrame::AxisCentre, TView3DFrame::Hub);
    DrawAxes(aPainter, aFrame.axesInFront);
}

TView3DPaintBox::TView3DPaintBox(QWidget *aParent)
    : QWidget(aParent)
{
    setMouseTracking(false);
    // Qt does not erase the background before a repaint, so the frame's image has to cover the
    // whole box.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(1, 1);
}

void TView3DPaintBox::paintEvent(QPaintEvent *)
{
    if (!FPrepareFrame)
        return;
    // The frame is used by reference, so it must stay alive and unchanged until the painting below
    // is done.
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
    // A wheel event the callback declines is ignored, which lets Qt offer it to the parent widget.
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
