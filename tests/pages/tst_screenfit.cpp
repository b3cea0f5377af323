// Guards the main window on a laptop screen: at 1366x768 with a 30-pixel panel and a title bar
// the window's client area is 1366x708; every page, showing an object, fits it with its status
// line in sight and no caption or button narrower than its text.
#include "PagesFixture.h"
#include "TestClassRegistry.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

namespace {
const QSize kLaptopClient(1366, 708);

// The captions and buttons of aRoot that are shown narrower than their text needs.
QStringList CutTexts(QWidget *aRoot)
{
    QStringList cut;
    for (QWidget *widget : aRoot->findChildren<QWidget *>()) {
        if (!widget->isVisibleTo(aRoot) || widget->width() <= 0)
            continue;
        QString text;
        if (auto *label = qobject_cast<QLabel *>(widget); label && !label->wordWrap())
            text = label->text();
        else if (auto *button = qobject_cast<QAbstractButton *>(widget))
            text = button->text();
        if (text.isEmpty() || text.contains(QLatin1Char('<')))
            continue;
        const QString shown = QString(text).remove(QLatin1Char('&')).replace(QChar::LineSeparator, QLatin1Char('\n')).trimmed();
        const int needed = widget->fontMetrics().size(0, shown).width();
        if (widget->contentsRect().width() < needed)
            cut << QStringLiteral("%1 \"%2\" %3<%4").arg(widget->objectName(), text).arg(widget->contentsRect().width()).arg(needed);
    }
    return cut;
}
} // namespace

class TestScreenFit : public QObject
{
    Q_OBJECT
private slots:
    void pagesFitALaptop_data();
    void pagesFitALaptop();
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
        QTRY_VERIFY(page->IsObjectShown());
    }
    else
        page->SearchButton()->click();
    window.setMinimumSize(0, 0);
    window.resize(kLaptopClient);
    QCoreApplication::processEvents();
    const QString name = QString::fromLatin1(QTest::currentDataTag()).remove(QLatin1Char(' ')).replace(QLatin1Char(':'), QLatin1Char('-'));
    QVERIFY(window.grab().save(QStringLiteral("/tmp/quillon-laptop-%1.png").arg(name)));
    QVERIFY2(window.minimumSizeHint().width() <= kLaptopClient.width()
                 && window.minimumSizeHint().height() <= kLaptopClient.height(),
             qPrintable(QStringLiteral("%1x%2").arg(window.minimumSizeHint().width()).arg(window.minimumSizeHint().height())));
    QCOMPARE(window.size(), kLaptopClient);
    QVERIFY(window.statusBar()->isVisible());
    QVERIFY(window.statusBar()->geometry().bottom() < kLaptopClient.height());
    const QStringList cut = CutTexts(page);
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

#include "tst_screenfit.moc"
static TTestRegistration<TestScreenFit> registration;
