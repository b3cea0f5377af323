#include "KeyState.h"

#include <QGuiApplication>

namespace {

bool IsModifierDown(Qt::KeyboardModifier aModifier)
{
    // Without a GUI there is no keyboard to ask.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    return QGuiApplication::queryKeyboardModifiers().testFlag(aModifier);
}

} // namespace

bool IsShiftDown() { return IsModifierDown(Qt::ShiftModifier); }
bool IsCtrlDown() { return IsModifierDown(Qt::ControlModifier); }
bool IsAltDown() { return IsModifierDown(Qt::AltModifier); }

bool IsDevEnvironmentRunning()
{
#ifdef NDEBUG
    return false;
#else
    return qEnvironmentVariable("QUILLON_DEV_ENVIRONMENT") == QStringLiteral("1");
#endif
}
