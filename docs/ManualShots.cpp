// Takes the manual's pictures from the program itself: a new demonstration project, logged on
// as its first administrator, the main window at a laptop's size (1366x708 pixels of client
// area), each page and tab showing one object. Runs during the build without a display.
// Usage: quillon_manualshots <folder for the PNG files>
#include "DbObj.h"
#include "GlobalData.h"
#include "ObjectPage.h"
#include "QuillonMainUnit.h"
#include "SQL_Connection.h"
#include "SqlHelpUnit.h"
#include "TextUnit.h"
#include "UserInterface.h"
#include "CableCalcPanel.h"
#include "CableStatusPanel.h"
#include "CableWiringPanel.h"
#include "DbUnit.h"
#include "uFrmCable.h"
#include "uFrmCableRouting.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>

#include <cstdio>

namespace {
const QSize kLaptopClient(1366, 708);

int Fail(const QString &aMessage)
{
    std::fprintf(stderr, "quillon_manualshots: %s\n", qPrintable(aMessage));
    return 1;
}

// Lets the window finish what it started (a cable loads a moment after it was chosen).
void Settle(int aMilliseconds = 400)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < aMilliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

bool Save(QWidget &aWindow, const QString &aFolder, const QString &aName)
{
    Settle();
    return aWindow.grab().save(QDir(aFolder).filePath(QStringLiteral("manual-") + aName + QStringLiteral(".png")));
}

TLogonDialogs FirstAdministrator()
{
    TLogonDialogs dialogs;
    dialogs.AskLogon = [](QString &aUserId, QString &aPassword, bool) {
        aUserId = QStringLiteral("ADMIN");
        aPassword = QStringLiteral("DEMO");
    };
    dialogs.AskNewUser = [](QString &aUserId, QString &aUserDesc, QString &aPassword) {
        aUserId = QStringLiteral("ADMIN");
        aUserDesc = QStringLiteral("Administrator");
        aPassword = QStringLiteral("DEMO");
        return true;
    };
    return dialogs;
}

// The page of aKind with aObject shown (the first row of an empty search when none is named).
bool ShowPage(TQuillonMain &aWindow, TPageKind aKind, const QString &aObject, const QString &aFolder,
              const QString &aName)
{
    aWindow.PageAction(aKind)->trigger();
    TObjectPage *page = aWindow.Page(aKind);
    if (aObject.isEmpty())
        page->SearchButton()->click();
    else
        page->JumpToObject(aObject);
    return Save(aWindow, aFolder, aName);
}

bool TakeShots(TQuillonMain &aWindow, const QString &aFolder)
{
    bool saved = ShowPage(aWindow, TPageKind::Cables, QStringLiteral("W-102"), aFolder, QStringLiteral("cables"));
    auto &cables = *static_cast<TfrmCable *>(aWindow.Page(TPageKind::Cables));
    const struct {
        QWidget *tab;
        const char *name;
    } tabs[] = {{cables.StatusPanel, "cable-status"}, {cables.FrmCableRouting, "cable-route"},
                {cables.WiringPanel, "cable-wiring"}, {cables.CalcPanel, "cable-calculations"}};
    for (const auto &tab : tabs) {
        cables.Tabs->setCurrentWidget(tab.tab);
        saved = Save(aWindow, aFolder, QString::fromLatin1(tab.name)) && saved;
    }
    cables.Tabs->setCurrentIndex(0);
    saved = ShowPage(aWindow, TPageKind::Equipment, QStringLiteral("MCC-01"), aFolder, QStringLiteral("equipment")) && saved;
    saved = ShowPage(aWindow, TPageKind::Cableways, QString(), aFolder, QStringLiteral("cableways")) && saved;
    saved = ShowPage(aWindow, TPageKind::Nodes, QString(), aFolder, QStringLiteral("nodes")) && saved;
    return ShowPage(aWindow, TPageKind::Drums, QString(), aFolder, QStringLiteral("drums")) && saved;
}
} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    if (application.arguments().size() != 2)
        return Fail(QStringLiteral("usage: quillon_manualshots <folder>"));
    const QString target = application.arguments().at(1);
    if (!QDir().mkpath(target))
        return Fail(QStringLiteral("cannot make ") + target);
    QTemporaryDir home;
    for (const char *name : {"Quillon.INI", "DbInit.INI"})
        QFile::copy(QStringLiteral(QUILLON_PROGRAM_DATA "/") + QLatin1String(name), QDir(home.path()).filePath(QLatin1String(name)));
    // The settings stay in this folder, never in the user's own.
    QFile marker(QDir(home.path()).filePath(QStringLiteral("USE_SYS.TXT")));
    marker.open(QIODevice::WriteOnly);
    SetUserInterface(std::make_unique<TRecordingUserInterface>());
    ShowDbErrors = false;
    const QString project = QDir(home.path()).filePath(QStringLiteral("Demo project.qvx"));
    if (!CreateDemoProject(project))
        return Fail(QStringLiteral("cannot make the demonstration project"));
    int result = 0;
    {
        TQuillonMainSetup setup;
        const QString folder = home.path();
        setup.CreateGlobalData = [folder] { return std::make_unique<TGlobalData>(folder, folder); };
        setup.Parameters = QStringList();
        setup.LogonDialogs = FirstAdministrator();
        setup.PickProject = [] { return -1; };
        TQuillonMain window(std::move(setup));
        TDBSQLConnection link;
        link.setProvider(TDBSQLConnection::kSQLite);
        link.setName(QStringLiteral("Demo project"));
        link.setDatabase(project);
        const int index = GlobalData->dbList.add(std::make_unique<TDBSQLConnection>(link));
        if (!window.TryLogon(index))
            return Fail(QStringLiteral("cannot log on to the demonstration project"));
        window.setWindowState(Qt::WindowNoState);
        window.show();
        window.setMinimumSize(0, 0);
        window.resize(kLaptopClient);
        Settle();
        if (!TakeShots(window, target))
            result = Fail(QStringLiteral("cannot write the pictures into ") + target);
    }
    SetUserInterface(nullptr);
    return result;
}
