// Walks the whole main menu and tool bar on the demo project for each user level: the entries
// the level may not use are disabled, and every enabled entry that is shown does something a
// person can see (a window, a message, a document, another page) when it is chosen.
#include "DbUnit.h"
#include "DesktopOpener.h"
#include "ExcelIOdb.h"
#include "LogonFixture.h"
#include "MainWindowOnProject.h"
#include "TestClassRegistry.h"

#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <QUrl>

namespace {

// Entries whose work leaves the program or this window: they are checked by their own tests.
const QStringList kLeftOut = {
    "acExit",            // closes the window under test
    "acHomePage",        // starts the desktop's browser
    "acCheckForUpdates", // starts the separate update agent
    "acFileOpen",        // the project picker of this fixture answers "none"
};

// Every entry of the menu bar and the tool bar, menus first, in the order they are shown.
QList<QAction *> allEntries(QMainWindow &aWindow)
{
    QList<QAction *> entries;
    std::function<void(const QList<QAction *> &)> walk = [&](const QList<QAction *> &aActions) {
        for (QAction *action : aActions) {
            if (action->isSeparator())
                continue;
            if (action->menu())
                walk(action->menu()->actions());
            else if (!entries.contains(action))
                entries << action;
        }
    };
    walk(aWindow.menuBar()->actions());
    for (QToolBar *bar : aWindow.findChildren<QToolBar *>())
        walk(bar->actions());
    return entries;
}

// What a person would have seen after choosing an entry.
struct TSeen
{
    QStringList windows;
    int documents = 0;
};

} // namespace

class TestMenuWalk : public QObject
{
    Q_OBJECT
private slots:
    void everyEnabledEntryDoesSomething_data();
    void everyEnabledEntryDoesSomething();
};

void TestMenuWalk::everyEnabledEntryDoesSomething_data()
{
    QTest::addColumn<QString>("rights");
    QTest::addColumn<QStringList>("disabled");
    const QStringList adminOnly = {"mnuGenerateImportSheet", "mnuImportFromSheet", "mnuImportPlandor",
                                   "mnuImportGaugera", "mnuUsers"};
    QTest::newRow("administrator") << "FA" << QStringList{};
    QTest::newRow("normal") << "NA" << adminOnly;
    QTest::newRow("read only") << "" << adminOnly + QStringList{"mnuImportCableLength", "mnuImportDrumData"};
}

void TestMenuWalk::everyEnabledEntryDoesSomething()
{
    QFETCH(QString, rights);
    QFETCH(QStringList, disabled);
    TLogonFixture fixture;
    TMainWindowOnProject main(fixture, kSQLiteEngine, rights);
    main.window->show();
    TSeen seen;
    TExcelExporter::SetDocumentOpener([&seen](const QString &) { ++seen.documents; });
    SetUrlOpener([&seen](const QUrl &) {
        ++seen.documents;
        return true;
    });
    // Whatever window an entry opens is noted and closed again.
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top != main.window.get() && top->isVisible() && top->isWindow() && !qobject_cast<QMenu *>(top)) {
                seen.windows << QString::fromLatin1(top->metaObject()->className());
                top->close();
            }
    });
    closer.start(30);

    if (rights == QLatin1String("FA")) {
        // Each menu as a person sees it, for looking at.
        QDir().mkpath(QStringLiteral("/tmp/quillon-menus"));
        for (QAction *top : main.window->menuBar()->actions()) {
            QMenu *menu = top->menu();
            if (!menu)
                continue;
            menu->popup(main.window->mapToGlobal(QPoint(0, 0)));
            QTest::qWait(20);
            QVERIFY(menu->grab().save(QStringLiteral("/tmp/quillon-menus/%1.png").arg(menu->objectName())));
            menu->hide();
        }
        QVERIFY(main.window->grab().save(QStringLiteral("/tmp/quillon-menus/window.png")));
    }
    QStringList silent, wronglyEnabled;
    for (QAction *entry : allEntries(*main.window)) {
        const QString name = entry->objectName();
        if (disabled.contains(name) && entry->isEnabled())
            wronglyEnabled << name;
        if (!entry->isVisible() || !entry->isEnabled() || kLeftOut.contains(name) || name.isEmpty())
            continue;
        seen = TSeen{};
        fixture.ui->messages.clear();
        QWidget *pageBefore = main.window->findChild<QStackedWidget *>()->currentWidget();
        entry->trigger();
        QTest::qWait(120);
        const bool pageChanged = main.window->findChild<QStackedWidget *>()->currentWidget() != pageBefore;
        if (seen.windows.isEmpty() && seen.documents == 0 && fixture.ui->messages.isEmpty() && !pageChanged
            && !entry->isCheckable())
            silent << name;
    }
    closer.stop();
    TExcelExporter::SetDocumentOpener({});
    SetUrlOpener({});
    QVERIFY2(wronglyEnabled.isEmpty(), qPrintable(wronglyEnabled.join(u' ')));
    QVERIFY2(silent.isEmpty(), qPrintable(QStringLiteral("entries that did nothing: ") + silent.join(u' ')));
}

static TTestRegistration<TestMenuWalk> registration;
#include "tst_menuwalk.moc"
