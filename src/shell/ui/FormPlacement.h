#pragma once
// Window placement kept in "FormsPos.INI": one section per window (its object name unless the
// caller names one) with the integer keys "State" (0 normal, 1 minimized, 2 maximized),
// "Left", "Top", "Width" and "Height". A restored window always lands on a monitor that exists.
#include <QList>
#include <QRect>
#include <QString>

class QWidget;

// What was applied or stored last for one window; the caller keeps one per window, zero at start.
struct TFormPlacement
{
    int Left = 0;
    int Top = 0;
    int Width = 0;
    int Height = 0;
    int State = 0;
    bool operator==(const TFormPlacement &) const = default;
};

// The whole-monitor rectangles of the screens there are now, in the system's order.
QList<QRect> ScreenGeometries();

// Restores aForm from the section (missing keys: its present bounds, state maximized), fitted
// onto aMonitors. A garbled value counts as missing. An unreadable file changes nothing.
void LoadFormPlacement(const QString &aIniFile, QWidget *aForm, TFormPlacement &aPlacement,
                       const QString &aSection = {});
void LoadFormPlacement(const QString &aIniFile, QWidget *aForm, TFormPlacement &aPlacement,
                       const QString &aSection, const QList<QRect> &aMonitors);
// Writes the section when aForm's bounds or state differ from aPlacement. Write failures are
// swallowed: the window then simply keeps no new placement.
void SaveFormPlacement(const QString &aIniFile, QWidget *aForm, TFormPlacement &aPlacement,
                       const QString &aSection = {});

// Call before the application object exists: on a Wayland session, where a program cannot place
// its windows, ask for X11 (XWayland) when it is there and nobody chose a platform.
void PreferX11ForWindowPlacement();
