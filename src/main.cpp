#include "CredentialsDlg.h"
#include "FormPlacement.h"
#include "GM.h"
#include "QuillonMainUnit.h"
#include "SpreadsheetRoutines.h"
#include "WebUpdateModule.h"
#include "WidgetUserInterface.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    PreferX11ForWindowPlacement();
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tarvelin"));
    QApplication::setApplicationName(QStringLiteral("Quillon"));
    // Messages from start-up on, the settings files' among them, reach the screen.
    InstallWidgetUserInterface(QCoreApplication::arguments());
    InstallDesktopDocumentOpener();
    // A project link without a stored login asks for it when it is opened.
    InstallCredentialsDialog();
    TGM gm;
    TWup wup(&TQuillonMain::WupSettings);
    TQuillonMainSetup setup;
    setup.Wup = &wup;
    TQuillonMain window(std::move(setup));
    window.show();
    return app.exec();
}
