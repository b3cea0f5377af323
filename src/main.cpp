#include "QuillonMainUnit.h"
#include "WidgetUserInterface.h"

#include <QApplication>

namespace {
// Window placement needs X11; on a Wayland session XWayland serves when it is there.
void PreferXcbOnWayland()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        return;
    if (qEnvironmentVariableIsSet("WAYLAND_DISPLAY") && qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}
} // namespace

int main(int argc, char *argv[])
{
    PreferXcbOnWayland();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tarvelin"));
    QApplication::setApplicationName(QStringLiteral("Quillon"));
    // Messages from start-up on, the settings files' among them, reach the screen.
    InstallWidgetUserInterface(QCoreApplication::arguments());
    TQuillonMain window;
    window.show();
    return app.exec();
}
