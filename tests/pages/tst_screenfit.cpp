// Guards the main window on a laptop screen: at 1366x768 with a 30-pixel panel and a title bar
// the window's client area is 1366x708; every page, showing an object, fits it with its status
// line in sight and no caption or button narrower than its text. Every window a menu entry opens
// fits that area too, and its lists are headed by captions no narrower than their columns.
#include "NextDialog.h"
#include "PagesFixture.h"
#include "TestClassRegistry.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

namespace {
// 768 pixels less 30 for the panel and 30 for the title bar leave 708.
const QSize kLaptopClient(1366, 708);

// The captions and buttons of aRoot that are shown narrower than their text needs.
QStringList CutTexts(QWidget *aRoot)
{
    QStringList cut;
    for (QWidget *widget : aRoot->findChildren<QWidget *>()) {
        // isVisibleTo() is asked relative to aRoot, so widgets on hidden tabs or pages are passed
        // over, as their sizes need not be laid out yet.
        if (!widget->isVisibleTo(aRoot) || widget->width() <= 0)
            continue;
        QString text;
        // A label that wraps its words is left out, since its text may take several lines and need
        // not fit the width in one. Its text stays empty and the next check skips it.
        if (auto *label = qobject_cast<QLabel *>(widget); label && !label->wordWrap())
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            text = button->text();
        // Text with "<" may be rich text, and its tags would be measured as if they were shown.
        if (text.isEmpty() || text.contains(QLatin1Char('<')))
            continue;
        // Works on a copy, so the message can quote the text as it is set. "&Save" is measured as
        // "Save", and a line separator becomes a line break, so that size() gives the width of the
        // widest line and not of the lines joined.
        const QString shown = QString(text).remove(QLatin1Char('&')).replace(QChar::LineSeparator, QLatin1Char('\n')).trimmed();
        const int needed = widget->fontMetrics().size(0, shown).width();
        if (widget->contentsRect().width() < needed)
            cut << QStringLiteral("%1 \"%2\" %3<%4").arg(widget->objectName(), text).arg(widget->contentsRect().width()).arg(needed);
    }
    return cut;
}

// The column titles of aRoot's lists that are cut or read as a database field name.
QStringList BadColumnTitles(QWidget *aRoot)
{
    // Matches capitals and digits in at least two parts joined by underscores: CABLE_NAME does,
    // while Name, or a single word such as TYPE, does not.
    static const QRegularExpression fieldName(QStringLiteral("^[A-Z0-9]+(_[A-Z0-9]+)+$"));
    QStringList bad;
    for (QHeaderView *header : aRoot->findChildren<QHeaderView *>()) {
        if (header->orientation() != Qt::Horizontal || !header->isVisibleTo(aRoot) || !header->model())
            continue;
        // The style keeps this margin on both sides of a title, hence twice.
        const int padding = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int section = 0; section < header->count(); ++section) {
            const QString title = header->model()->headerData(section, Qt::Horizontal).toString();
            if (header->isSectionHidden(section) || title.isEmpty())
                continue;
            // A stretched last section takes the width that is left over, so its size is no chosen
            // column width and is not measured. "Last" goes by the visual position, because
            // columns can be moved. A field name is reported there all the same.
            const bool last = header->stretchLastSection() && header->visualIndex(section) == header->count() - 1;
            if (fieldName.match(title).hasMatch())
                bad << QStringLiteral("%1: field name \"%2\"").arg(header->parentWidget()->objectName(), title);
            else if (!last && header->sectionSize(section) < header->fontMetrics().horizontalAdvance(title) + padding)
                bad << QStringLiteral("%1: \"%2\" %3<%4").arg(header->parentWidget()->objectName(), title)
                           .arg(header->sectionSize(section)).arg(header->fontMetrics().horizontalAdvance(title) + padding);
        }
    }
    return bad;
}

// What is wrong with aWindow on the laptop screen; the window is rendered to a PNG file as well.
// A window that starts from the screen's height is held to the test screen less a title bar.
QStringList LaptopFaults(QWidget &aWindow, const QString &aName, bool aFromScreen)
{
    // Pending layout work has to be done first, or the sizes measured below would be those from
    // before the window was shown.
    QCoreApplication::processEvents();
    aWindow.grab().save(QStringLiteral("/tmp/quillon-laptop-window-%1.png").arg(aName));
    QStringList faults;
    const QSize room = aFromScreen ? QSize(kLaptopClient.width(), aWindow.screen()->availableGeometry().height() - 40)
                                   : kLaptopClient;
    if (aWindow.width() > room.width() || aWindow.height() > room.height())
        faults << QStringLiteral("size %1x%2").arg(aWindow.width()).arg(aWindow.height());
    // A window can be held open by its layout or by a fixed minimum, so the larger of the two
    // counts in each direction: a hint of 1200x500 and a minimum of 900x720 give 1200x720, too
    // high for 708. This limit holds for windows sized from the screen too.
    const QSize least = aWindow.minimumSizeHint().expandedTo(aWindow.minimumSize());
    if (least.width() > kLaptopClient.width() || least.height() > kLaptopClient.height())
        faults << QStringLiteral("least size %1x%2").arg(least.width()).arg(least.height());
    return faults + CutTexts(&aWindow) + BadColumnTitles(&aWindow);
}
} // namespace

class TestScreenFit : public QObject
{
    Q_OBJECT
private slots:
    void pagesFitALaptop_data();
    void pagesFitALaptop();
    void windowsFitALaptop_data();
    void windowsFitALaptop();
};

void TestScreenFit::pagesFitALaptop_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("object"); // empty: the first row the search finds
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        EngineRow(engine, "cables") << int(TPageKind::Cables) << "W-201";
        EngineRow(engine, "equipment") << int(TPageKind::Equipment) << "MCC-01";
        EngineRow(engine, "cableways") << int(TPageKind::Cableways) << "";
        EngineRow(engine, "nodes") << int(TPageKind::Nodes) << "";
        EngineRow(engine, "drums") << int(TPageKind::Drums) << "";
    }
}

void TestScreenFit::pagesFitALaptop()
{
    QFETCH(QString, engine);
    QFETCH(int, kind);
    QFETCH(QString, object);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    TQuillonMain &window = main.window();
    window.setWindowState(Qt::WindowNoState);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.PageAction(TPageKind(kind))->trigger();
    TObjectPage *page = window.Page(TPageKind(kind));
    if (!object.isEmpty()) {
        page->JumpToObject(object);
        // The jump loads its object after a delay, so the state is polled until the object is
        // there.
        QTRY_VERIFY(page->IsObjectShown());
    }
    else
        page->SearchButton()->click();
    // A minimum size set on the window would stop the resize below. With it removed, the layout's
    // own need decides, which is what minimumSizeHint() reports and the size comparison then
    // confirms.
    window.setMinimumSize(0, 0);
    window.resize(kLaptopClient);
    QCoreApplication::processEvents();
    // Turns the row's name into part of a file name: blanks go and the colon after the engine
    // becomes a hyphen.
    const QString name = QString::fromLatin1(QTest::currentDataTag()).remove(QLatin1Char(' ')).replace(QLatin1Char(':'), QLatin1Char('-'));
    QVERIFY(window.grab().save(QStringLiteral("/tmp/quillon-laptop-%1.png").arg(name)));
    QVERIFY2(window.minimumSizeHint().width() <= kLaptopClient.width()
                 && window.minimumSizeHint().height() <= kLaptopClient.height(),
             qPrintable(QStringLiteral("%1x%2").arg(window.minimumSizeHint().width()).arg(window.minimumSizeHint().height())));
    QCOMPARE(window.size(), kLaptopClient);
    QVERIFY(window.statusBar()->isVisible());
    // bottom() is the last row of pixels inside the bar, so in a window 708 high it may be 707 at
    // most.
    QVERIFY(window.statusBar()->geometry().bottom() < kLaptopClient.height());
    const QStringList cut = CutTexts(page);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

void TestScreenFit::windowsFitALaptop_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("fromScreen");
    const char *const entries[] = {
        "mnuLocationCode", "mnuCableType", "mnuCableSpec", "mnuCableWireColor", "mnuSegregation", "mnuGlandType",
        "mnuGland", "mnuCablewayType", "mnuCableBatch", "mnuEquBatch", "mnuNodeBatch", "mnuSegmentBatch",
        "mnuCableListReport", "mnuCablewayListReport", "mnuExportDXF", "mnuCableTypeReport", "mnuStatistics",
        "mnuCheckData", "mnuImportCableLength", "mnuImportDrumData", "mnuSettingsAll", "mnuProjectList",
        "mnuChangePassword"};
    // 23 entries and ac3D make 24 rows per engine. The texts are the actions' object names, by
    // which the test finds them, so renaming an action means changing it here.
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        for (const char *entry : entries)
            EngineRow(engine, entry) << QString::fromLatin1(entry) << false;
        EngineRow(engine, "ac3D") << QStringLiteral("ac3D") << true;
    }
}

// Opens the window of a menu entry on a laptop-sized main window showing a cable, and checks it.
void TestScreenFit::windowsFitALaptop()
{
    QFETCH(QString, engine);
    QFETCH(QString, entry);
    QFETCH(bool, fromScreen);
    TLoggedOnMain main(engine, QStringLiteral("TA"));
    QVERIFY(main.ok());
    TQuillonMain &window = main.window();
    window.setWindowState(Qt::WindowNoState);
    window.show();
    window.setMinimumSize(0, 0);
    window.resize(kLaptopClient);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    window.PageAction(TPageKind::Cables)->trigger();
    window.Page(TPageKind::Cables)->JumpToObject(QStringLiteral("W-201"));
    QTRY_VERIFY(window.Page(TPageKind::Cables)->IsObjectShown());
    auto *action = window.findChild<QAction *>(entry);
    QVERIFY(action);
    QVERIFY(action->isEnabled());
    const QString name = QString(engine + QLatin1Char('-') + entry).remove(QLatin1Char(' '));
    QStringList faults;
    bool seen = false;
    // Remembers the windows that exist already, so that a window opened without a modal loop can
    // be told from them afterwards.
    const QWidgetList before = QApplication::topLevelWidgets();
    QTimer modal;
    // trigger() does not return while a modal dialog is open, so the dialog is checked from a
    // timer that fires inside its event loop. If it is not visible yet, the next tick 50 ms later
    // tries again.
    connect(&modal, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        // Stopped before the check, because LaptopFaults() processes events and would otherwise
        // let the timer start a second check inside the first. reject() then closes the dialog and
        // lets trigger() return.
        modal.stop();
        seen = true;
        faults = LaptopFaults(*dialog, name, fromScreen);
        dialog->reject();
    });
    modal.start(50);
    action->trigger();
    modal.stop();
    // Covers windows opened without a modal loop. The first new visible one is checked; seen is
    // tested first, so no pointer in the list is followed after close(), which may have deleted a
    // window.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (seen || before.contains(top) || !top->isVisible() || top->windowType() == Qt::ToolTip
            || top->windowType() == Qt::Popup)
            continue;
        seen = true;
        faults = LaptopFaults(*top, name, fromScreen);
        top->close();
    }
    // An entry that opens nothing leaves faults empty as well, so this check has to come before
    // the one on faults.
    QVERIFY2(seen, "no window opened");
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

#include "tst_screenfit.moc"
// The include above brings in the code moc generates; it is needed here because the Q_OBJECT class
// is defined in a source file and not in a header.
static TTestRegistration<TestScreenFit> registration;
