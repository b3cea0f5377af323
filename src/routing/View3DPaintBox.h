#pragma once
// The drawing surface of the 3D view: paints a prepared frame with QPainter and hands its mouse
// and wheel events to the view. PaintView3DFrame draws a frame on any paint device.
#include "View3DScene.h"

#include <QWidget>

#include <functional>

class QPainter;

void PaintView3DFrame(QPainter &aPainter, const TView3DFrame &aFrame);

class TView3DPaintBox : public QWidget
{
    Q_OBJECT
public:
    explicit TView3DPaintBox(QWidget *aParent = nullptr);

    // Asked for the frame to paint at the box's present size.
    std::function<const TView3DFrame &()> FPrepareFrame;
    std::function<void(QMouseEvent *)> FMouseDown, FMouseMove, FMouseUp;
    std::function<bool(QWheelEvent *)> FWheel;
    std::function<void()> FMouseLeave;

protected:
    void paintEvent(QPaintEvent *aEvent) override;
    void mousePressEvent(QMouseEvent *aEvent) override;
    void mouseMoveEvent(QMouseEvent *aEvent) override;
    void mouseReleaseEvent(QMouseEvent *aEvent) override;
    void wheelEvent(QWheelEvent *aEvent) override;
    void leaveEvent(QEvent *aEvent) override;
};
