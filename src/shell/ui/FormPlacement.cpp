#include "FormPlacement.h"

#include "IniFile.h"
#include "MonitorFit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {
constexpr int StateNormal = 0;
constexpr int StateMinimized = 1;
constexpr int StateMaximized = 2;
// Larger than any desktop; a value beyond it is a garbled file.
constexpr int MaxCoordinate = 1000000;

QString sectionOf(const QWidget *aForm, const QString &aSection)
{
    if (!aSection.isEmpty())
        return aSection;
    if (!aForm->objectName().isEmpty())
        return aForm->objectName();
    return QString::fromLatin1(aForm->metaObject()->className());
}

int readCoordinate(const TIniFile &aIni, const QString &aSection, const QString &aKey, int aDefault)
{
    const int value = aIni.readInteger(aSection, aKey, aDefault);
    return qAbs(value) <= MaxCoordinate ? value : aDefault;
}

int readExtent(const TIniFile &aIni, const QString &aSection, const QString &aKey, int aDefault)
{
    const int value = aIni.readInteger(aSection, aKey, aDefault);
    return value > 0 && value <= MaxCoordinate ? value : aDefault;
}

int stateOf(const QWidget *aForm)
{
    const Qt::WindowStates states = aForm->windowState();
    if (states & Qt::WindowMinimized)
        return StateMinimized;
    if (states & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return StateMaximized;
    return StateNormal;
}

Qt::WindowState windowStateOf(int aState)
{
    switch (aState) {
    case StateNormal: return Qt::WindowNoState;
    case StateMinimized: return Qt::WindowMinimized;
    default: return Qt::WindowMaximized;
    }
}

TFormPlacement placementOf(const QWidget *aForm)
{
    const bool isForm = aForm->isWindow();
    return TFormPlacement{aForm->x(), aForm->y(), aForm->width(), aForm->height(),
                          isForm ? stateOf(aForm) : StateNormal};
}
} // namespace

QList<QRect> ScreenGeometries()
{
    QList<QRect> monitors;
    for (const QScreen *screen : QGuiApplication::screens())
        monitors.append(screen->geometry());
    return monitors;
}

void LoadFormPlacement(const QString &aIniFile, QWidget *aForm, TFormPlacement &aPlacement, const QString &aSection)
{
    LoadFormPlacement(aIniFile, aForm, aPlacement, aSection, ScreenGeometries());
}

void LoadFormPlacement(const QString &aIniFile, QWidget *aForm, TFormPlacement &aPlacement, const QString &aSection,
                       const QList<QRect> &aMonitors)
{
    const TIniFile ini(aIniFile, TIniFile::TReading::InMemory);
    if (!ini.lastError().isEmpty())
        return;
    const QString section = sectionOf(aForm, aSection);
    int state = ini.readInteger(section, QStringLiteral("State"), StateMaximized);
    if (state < StateNormal || state > StateMaximized)
        state = StateMaximized;
    QRect bounds(readCoordinate(ini, section, QStringLiteral("Left"), aForm->x()),
                 readCoordinate(ini, section, QStringLiteral("Top"), aForm->y()),
                 readExtent(ini, section, QStringLiteral("Width"), aForm->width()),
                 readExtent(ini, section, QStringLiteral("Height"), aForm->height()));
    if (!aMonitors.isEmpty())
        EnsureOnScreen(bounds, aMonitors);

    aForm->move(bounds.topLeft());
    aForm->resize(bounds.size());
    const bool isForm = aForm->isWindow();
    if (isForm)
        aForm->setWindowState(windowStateOf(state));
    aPlacement = TFormPlacement{bounds.x(), bounds.y(), bounds.width(), bounds.height(),
                                isForm ? state : StateNormal};
}

void SaveFormPlacement(const QString &aIniFile, QWidget *aForm, TFormPlacement &aPlacement, const QString &aSection)
{
    const TFormPlacement present = placementOf(aForm);
    if (present == aPlacement)
        return;
    aPlacement = present;
    TIniFile ini(aIniFile, TIniFile::TReading::InMemory);
    if (!ini.lastError().isEmpty())
        return;
    const QString section = sectionOf(aForm, aSection);
    ini.writeInteger(section, QStringLiteral("State"), present.State);
    ini.writeInteger(section, QStringLiteral("Left"), present.Left);
    ini.writeInteger(section, QStringLiteral("Top"), present.Top);
    ini.writeInteger(section, QStringLiteral("Width"), present.Width);
    ini.writeInteger(section, QStringLiteral("Height"), present.Height);
    ini.updateFile();
}

void PreferX11ForWindowPlacement()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    const bool wayland = qEnvironmentVariable("XDG_SESSION_TYPE").compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0
                         || qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
    if (wayland && qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}
