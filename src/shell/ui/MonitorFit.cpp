#include "MonitorFit.h"

namespace {
qint64 area(const QRect &aRect)
{
    return aRect.isEmpty() ? 0 : qint64(aRect.width()) * aRect.height();
}
} // namespace

bool RectsIntersect(const QRect &aFirst, const QRect &aSecond)
{
    return area(aFirst.intersected(aSecond)) > 0;
}

bool IsOnSomeMonitor(const QRect &aRect, const QList<QRect> &aMonitors)
{
    for (const QRect &monitor : aMonitors) {
        if (monitor.contains(aRect))
            return true;
    }
    return false;
}

QRect FitToMonitor(const QRect &aRect, const QList<QRect> &aMonitors)
{
    const QRect *best = nullptr;
    qint64 bestArea = 0;
    for (const QRect &monitor : aMonitors) {
        const qint64 overlap = area(aRect.intersected(monitor));
        if (overlap > bestArea) {
            best = &monitor;
            bestArea = overlap;
        }
    }
    QRect fitted = aRect;
    if (!best) {
        fitted.moveTo(10, 10);
        return fitted;
    }
    // Edges as left + width, so that the arithmetic does not depend on QRect's inclusive right().
    const int monitorRight = best->x() + best->width();
    const int monitorBottom = best->y() + best->height();
    if (fitted.x() < best->x())
        fitted.moveLeft(best->x());
    if (fitted.x() + fitted.width() > monitorRight)
        fitted.moveLeft(monitorRight - fitted.width());
    if (fitted.y() < best->y())
        fitted.moveTop(best->y());
    if (fitted.y() + fitted.height() > monitorBottom)
        fitted.moveTop(monitorBottom - fitted.height());
    return fitted;
}

void EnsureOnScreen(QRect &aRect, const QList<QRect> &aMonitors)
{
    if (!IsOnSomeMonitor(aRect, aMonitors))
        aRect = FitToMonitor(aRect, aMonitors);
}
