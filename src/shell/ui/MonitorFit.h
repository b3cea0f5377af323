#pragma once
// Fitting a window's rectangle onto the monitors that exist now. A rectangle is left, top,
// width and height; monitors are whole-screen rectangles in the order the system lists them.
#include <QList>
#include <QRect>

// True when the two overlap with a positive area.
bool RectsIntersect(const QRect &aFirst, const QRect &aSecond);
// True when aRect lies wholly inside one monitor (spanning two does not count).
bool IsOnSomeMonitor(const QRect &aRect, const QList<QRect> &aMonitors);
// aRect moved, size kept, onto the monitor it overlaps most (the first of equals); to 10,10
// when it overlaps none. Too wide or tall for the monitor: the right or bottom edges meet.
QRect FitToMonitor(const QRect &aRect, const QList<QRect> &aMonitors);
// Leaves a rectangle on one monitor as it is, else replaces it by FitToMonitor.
void EnsureOnScreen(QRect &aRect, const QList<QRect> &aMonitors);
