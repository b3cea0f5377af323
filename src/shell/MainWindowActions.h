#pragma once
// The main window's menus, tool bar and their entries: built once, found by object name, and
// enabled by the window's mode, the project's state and the user's rights. What an entry does
// is wired by the window itself.
#include "PageKind.h"

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QString>

#include <array>
#include <initializer_list>
#include <utility>

class QAction;
class QActionGroup;
class QMainWindow;
class QMenu;
class QToolBar;
struct TProjectRights;

class TMainWindowActions
{
public:
    // What SetMode applies to the entries.
    struct TMode
    {
        bool Showing = false;
        bool Edit = false;
        bool Connected = false;
        bool NormalAccess = false;
        bool ServiceAccess = false;
        bool PageOffersNew = true;
        bool LostConnection = false;
    };

    // Menus, tool bar and entries into aWindow, which owns them.
    void CreateActions(QMainWindow &aWindow);
    QAction *Entry(const QString &aName) const { return FEntries.value(aName); }
    QAction *Entry(const char *aName) const { return Entry(QString::fromLatin1(aName)); }
    QAction *PageEntry(TPageKind aKind) const { return FPageEntries[static_cast<size_t>(aKind)]; }
    // Entries whose window is not built yet stay out of the menus rather than do nothing.
    void HideEntriesWithoutCommand();
    // The captions that follow the user's language and the program's name.
    void TranslateCaptions(const QString &aAppName);

    void ApplyMode(const TMode &aMode);
    // A page's reports follow it to the front.
    void EnableReportsOf(TPageKind aKind);
    void DisableProjectEntries();
    void DisablePageCommands();
    void DisableForLogon();
    void EnableByRights(const TProjectRights &aRights);
    void EnablePageEntries(bool aEnabled);
    void EnableHelpEntries(const QString &aProgramFolder);
    // File > Open stays reachable while the project's session is lost.
    void EnableFileMenu(bool aEnabled);

    QAction *acFileOpen = nullptr;
    QAction *acExit = nullptr;
    QAction *acCables = nullptr;
    QAction *acEquipment = nullptr;
    QAction *acCableways = nullptr;
    QAction *acNodes = nullptr;
    QAction *acDrums = nullptr;
    QAction *acNew = nullptr;
    QAction *acEdit = nullptr;
    QAction *acCopy = nullptr;
    QAction *acSave = nullptr;
    QAction *acDelete = nullptr;
    QAction *acRefresh = nullptr;
    QAction *acExcel = nullptr;
    QAction *ac3D = nullptr;
    QAction *acCheckForUpdates = nullptr;
    QAction *acShowInfo = nullptr;
    QAction *acShowManual = nullptr;
    QAction *acShowSqlManual = nullptr;
    QAction *actShowGetStarted = nullptr;
    QAction *acHomePage = nullptr;
    QAction *acAbout = nullptr;

private:
    using TMenuEntry = std::pair<const char *, const char *>;   // object name, caption

    QAction *AddAction(QMenu *aMenu, const QString &aName, const QString &aCaption,
                       const QKeySequence &aShortcut = {});
    QList<QAction *> AddEntries(QMenu *aMenu, std::initializer_list<TMenuEntry> aEntries);
    QMenu *AddMenu(QMenu *aParent, const QString &aName, const QString &aCaption);
    QList<QAction *> &ReportEntries(TPageKind aKind) { return FReportEntries[static_cast<size_t>(aKind)]; }
    void CreateFileMenu();
    void CreateCodeTablesMenu();
    void CreateFunctionsMenu();
    void CreateReportsMenu();
    void CreateDataMenu();
    void CreateSettingsMenu();
    void CreateHelpMenu();
    void CreateToolBar();
    void AddPageEntry(QActionGroup &aGroup, QAction *&aAction, TPageKind aKind, const QString &aName,
                      const QString &aCaption);
    void EnableProjectMenus(bool aEnabled);
    // The project's menus and the settings and user entries that need an open project.
    void DisableProjectMenusAndEntries();

    QMainWindow *FWindow = nullptr;
    QToolBar *MainToolbar = nullptr;
    QMenu *mnuFile = nullptr;
    QMenu *mnuCodeTables = nullptr;
    QMenu *mnuFunctions = nullptr;
    QMenu *mnuReports = nullptr;
    QMenu *mnuData = nullptr;
    QMenu *mnuSettings = nullptr;
    QMenu *mnuHelp = nullptr;
    QHash<QString, QAction *> FEntries;   // every menu entry by object name
    std::array<QAction *, PageKindCount> FPageEntries{};
    std::array<QList<QAction *>, PageKindCount> FReportEntries;
};
