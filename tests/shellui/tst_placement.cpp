// Guards window placement: the monitor arithmetic, a window back where it was after a restart or on
// the present screen when its monitor is gone, and a garbled "FormsPos.INI" giving defaults.
#include "FormPlacement.h"
#include "MonitorFit.h"
#include "ShellUiFixture.h"
#include "TestClassRegistry.h"

#include <QFileInfo>
#include <QWidget>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(QList<QRect>)

namespace {
const QString Section = QStringLiteral("QuillonMain");

std::unique_ptr<QWidget> makeMainWindow()
{
    auto window = std::make_unique<QWidget>();
    window->setObjectName(Section);
    window->move(50, 40); // design bounds, the frame's corner as the file keeps it
    window->resize(400, 300);
    return window;
}

QRect boundsOf(const QWidget &aWindow)
{
    return QRect(aWindow.pos(), aWindow.size());
}
} // namespace

class TestPlacement : public QObject
{
    Q_OBJECT
private slots:
    void fitToMonitors_data();
    void fitToMonitors();
    void rectsIntersect();
    void placementSurvivesARestart_data();
    void placementSurvivesARestart();
    void firstStartOpensMaximizedAtDesignBounds();
    void vanishedMonitorBringsWindowOntoScreen_data();
    void vanishedMonitorBringsWindowOntoScreen();
    void closingWithoutChangeWritesNothing();
    void garbledFileGivesDefaults();
    void sectionDefaultsToTheFormName();
};

void TestPlacement::fitToMonitors_data()
{
    QTest::addColumn<QList<QRect>>("monitors");
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<bool>("onSomeMonitor");
    QTest::addColumn<QRect>("placed");

    const QRect primary(0, 0, 1920, 1080);
    const QRect right(1920, 0, 1280, 1024);
    const QList<QRect> two{primary, right};
    QTest::newRow("wholly on the primary") << two << QRect(100, 100, 800, 600) << true << QRect(100, 100, 800, 600);
    QTest::newRow("wholly on the second") << two << QRect(2000, 50, 800, 600) << true << QRect(2000, 50, 800, 600);
    QTest::newRow("exactly the monitor") << two << primary << true << primary;
    QTest::newRow("spanning two, more on the primary")
        << two << QRect(1500, 100, 800, 600) << false << QRect(1120, 100, 800, 600);
    QTest::newRow("spanning two, more on the second")
        << two << QRect(1800, 100, 800, 600) << false << QRect(1920, 100, 800, 600);
    QTest::newRow("equal parts go to the first listed")
        << two << QRect(1520, 100, 800, 600) << false << QRect(1120, 100, 800, 600);
    QTest::newRow("on a monitor that is gone") << QList<QRect>{primary} << QRect(2500, 300, 800, 600) << false
                                               << QRect(10, 10, 800, 600);
    QTest::newRow("half off the bottom left") << QList<QRect>{primary} << QRect(-400, 800, 800, 600) << false
                                              << QRect(0, 480, 800, 600);
    QTest::newRow("wider and taller than the monitor")
        << QList<QRect>{primary} << QRect(-10, -10, 2000, 1200) << false << QRect(-80, -120, 2000, 1200);
    QTest::newRow("monitor left of the primary") << QList<QRect>{primary, QRect(-1280, 0, 1280, 1024)}
                                                 << QRect(-1300, 900, 600, 400) << false << QRect(-1280, 624, 600, 400);
}

void TestPlacement::fitToMonitors()
{
    QFETCH(QList<QRect>, monitors);
    QFETCH(QRect, stored);
    QFETCH(bool, onSomeMonitor);
    QFETCH(QRect, placed);
    QCOMPARE(IsOnSomeMonitor(stored, monitors), onSomeMonitor);
    QRect rect = stored;
    EnsureOnScreen(rect, monitors);
    QCOMPARE(rect, placed);
    if (!onSomeMonitor)
        QCOMPARE(FitToMonitor(stored, monitors), placed);
}

void TestPlacement::rectsIntersect()
{
    QVERIFY(RectsIntersect(QRect(0, 0, 10, 10), QRect(9, 9, 10, 10)));
    QVERIFY(!RectsIntersect(QRect(0, 0, 10, 10), QRect(10, 0, 10, 10))); // edges touch only
    QVERIFY(!RectsIntersect(QRect(0, 0, 10, 10), QRect(3, 3, 0, 5)));    // no area
}

void TestPlacement::placementSurvivesARestart_data()
{
    QTest::addColumn<int>("state");
    QTest::newRow("normal") << 0;
    QTest::newRow("minimized") << 1;
}

void TestPlacement::placementSurvivesARestart()
{
    QFETCH(int, state);
    TShellUiFixture fixture;
    const QString file = fixture.path(QStringLiteral("FormsPos.INI"));
    const QRect moved(120, 90, 520, 380);
    {
        auto window = makeMainWindow();
        TFormPlacement placement;
        LoadFormPlacement(file, window.get(), placement, Section);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->setWindowState(Qt::WindowNoState);
        window->move(moved.topLeft());
        window->resize(moved.size());
        QTRY_COMPARE(boundsOf(*window), moved);
        if (state == 1)
            window->setWindowState(Qt::WindowMinimized);
        SaveFormPlacement(file, window.get(), placement, Section);
        QCOMPARE(placement, (TFormPlacement{moved.x(), moved.y(), moved.width(), moved.height(), state}));
    }
    auto window = makeMainWindow();
    TFormPlacement placement;
    LoadFormPlacement(file, window.get(), placement, Section);
    QCOMPARE(boundsOf(*window), moved);
    QCOMPARE(bool(window->windowState() & Qt::WindowMinimized), state == 1);
    QCOMPARE(placement.State, state);
    QVERIFY(fixture.readFile(QStringLiteral("FormsPos.INI"))
                .contains("[QuillonMain]\nState=" + QByteArray::number(state) + "\nLeft=120\nTop=90\nWidth=520\nHeight=380"));
}

void TestPlacement::firstStartOpensMaximizedAtDesignBounds()
{
    TShellUiFixture fixture;
    auto window = makeMainWindow();
    TFormPlacement placement;
    LoadFormPlacement(fixture.path(QStringLiteral("FormsPos.INI")), window.get(), placement, Section);
    QCOMPARE(boundsOf(*window), QRect(50, 40, 400, 300));
    QVERIFY(window->windowState() & Qt::WindowMaximized);
    QCOMPARE(placement, (TFormPlacement{50, 40, 400, 300, 2}));
}

void TestPlacement::vanishedMonitorBringsWindowOntoScreen_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QRect>("placed");
    const QRect screen = ScreenGeometries().value(0);
    QTest::newRow("on a monitor that is gone")
        << QByteArray("Left=5000\nTop=3000\nWidth=300\nHeight=200") << QRect(10, 10, 300, 200);
    QTest::newRow("half off the right edge")
        << QByteArray("Left=") + QByteArray::number(screen.right() - 100) + "\nTop=20\nWidth=300\nHeight=200"
        << QRect(screen.x() + screen.width() - 300, 20, 300, 200);
}

void TestPlacement::vanishedMonitorBringsWindowOntoScreen()
{
    QFETCH(QByteArray, stored);
    QFETCH(QRect, placed);
    TShellUiFixture fixture;
    fixture.writeFile(QStringLiteral("FormsPos.INI"), "[QuillonMain]\nState=0\n" + stored + "\n");
    auto window = makeMainWindow();
    TFormPlacement placement;
    LoadFormPlacement(fixture.path(QStringLiteral("FormsPos.INI")), window.get(), placement, Section);
    QCOMPARE(boundsOf(*window), placed);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(IsOnSomeMonitor(boundsOf(*window), ScreenGeometries()));
}

void TestPlacement::closingWithoutChangeWritesNothing()
{
    TShellUiFixture fixture;
    fixture.writeFile(QStringLiteral("FormsPos.INI"), "[QuillonMain]\nState=0\nLeft=30\nTop=20\nWidth=300\nHeight=200\n");
    const QString file = fixture.path(QStringLiteral("FormsPos.INI"));
    auto window = makeMainWindow();
    TFormPlacement placement;
    LoadFormPlacement(file, window.get(), placement, Section);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QVERIFY(QFile::remove(file));
    SaveFormPlacement(file, window.get(), placement, Section);
    QVERIFY(!QFileInfo::exists(file));
}

void TestPlacement::garbledFileGivesDefaults()
{
    TShellUiFixture fixture;
    const QByteArray other = "[TagPicker]\nState=0\nLeft=1\nTop=2\nWidth=3\nHeight=4\n";
    fixture.writeFile(QStringLiteral("FormsPos.INI"),
                      "[QuillonMain]\nState=9\nLeft=abc\nTop=\nWidth=-5\nHeight=99999999999\n\xff\xfe\n" + other);
    const QString file = fixture.path(QStringLiteral("FormsPos.INI"));
    auto window = makeMainWindow();
    TFormPlacement placement;
    LoadFormPlacement(file, window.get(), placement, Section);
    QCOMPARE(boundsOf(*window), QRect(50, 40, 400, 300));
    QVERIFY(window->windowState() & Qt::WindowMaximized);
    QVERIFY(fixture.ui->messages.isEmpty());

    window->setWindowState(Qt::WindowNoState);
    window->move(60, 50);
    window->resize(410, 310);
    SaveFormPlacement(file, window.get(), placement, Section);
    const QByteArray written = fixture.readFile(QStringLiteral("FormsPos.INI"));
    QVERIFY(written.contains(other));
    TFormPlacement reread;
    auto restarted = makeMainWindow();
    LoadFormPlacement(file, restarted.get(), reread, Section);
    QCOMPARE(boundsOf(*restarted), QRect(60, 50, 410, 310));
}

void TestPlacement::sectionDefaultsToTheFormName()
{
    TShellUiFixture fixture;
    const QString file = fixture.path(QStringLiteral("FormsPos.INI"));
    auto window = makeMainWindow();
    window->move(70, 60);
    window->resize(300, 200);
    TFormPlacement placement;
    SaveFormPlacement(file, window.get(), placement);
    QVERIFY(fixture.readFile(QStringLiteral("FormsPos.INI")).startsWith("[QuillonMain]\nState=0\nLeft=70\n"));
}

static TTestRegistration<TestPlacement> registration;

#include "tst_placement.moc"
