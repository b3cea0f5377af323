// Guards the lists' look and column layouts: a layout survives a new window, a garbled or older
// layout file never stops a window or spoils other grids, header clicks sort once per click.
#include "ListViewRoutines.h"
#include "RowListModel.h"
#include "ShellUiFixture.h"
#include "TestClassRegistry.h"
#include "VirtualTreeUtil.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QImage>
#include <QTreeView>
#include <QtTest>

#include <memory>

namespace {
const QString Grid = QStringLiteral("CableGrid");
const char JunkBytes[] = "\x00\xff\xfe[CableGrid-ColumnOrder\x01\n==\nCol0=\xc3\x28\n\x00" "Col1=1";
const QByteArray BinaryJunk(JunkBytes, sizeof(JunkBytes) - 1);

TRowList sampleRows()
{
    TRowList rows;
    for (const char *line : {"W-10#B#3", "W-2#A#1", "W-1#C#2", "W-3#B#5"})
        AddRow(rows, QString::fromLatin1(line));
    return rows;
}

TColumnTitles titles(int aCount)
{
    TColumnTitles result;
    for (int index = 0; index < aCount; ++index)
        result.append(TColumnTitle{QString(QChar(u'A' + index)), 60 + 10 * index});
    return result;
}

// A list as the windows build it: rows filled, then the common look.
std::unique_ptr<QTreeView> makeTree(int aColumns, bool aSort = true)
{
    auto tree = std::make_unique<QTreeView>();
    FillListView(tree.get(), titles(aColumns), sampleRows());
    TVirtualTreeUtil::SetupVirtualStringTree(tree.get(), aSort);
    tree->resize(500, 200);
    return tree;
}

QStringList firstColumn(const QTreeView &aTree)
{
    QStringList texts;
    for (int row = 0; row < aTree.model()->rowCount(); ++row)
        texts << aTree.model()->index(row, 0).data().toString();
    return texts;
}

QVector<int> visualOrder(const QHeaderView *aHeader)
{
    QVector<int> order;
    for (int position = 0; position < aHeader->count(); ++position)
        order << aHeader->logicalIndex(position);
    return order;
}
} // namespace

class TestListLayouts : public QObject
{
    Q_OBJECT
private slots:
    void layoutSurvivesANewWindow();
    void newColumnKeepsItsDesign();
    void garbledLayoutFile_data();
    void garbledLayoutFile();
    void savingLeavesOtherGridsAlone();
    void unwritableFileIsNoFailure();
    void rowColours();
    void gridPaintsGreyRowsAndBlueSelection();
    void headerClickSorts();
    void mouseClickOnHeaderSortsOnce();
    void columnsFitTheirLongestTexts_data();
    void columnsFitTheirLongestTexts();
};

void TestListLayouts::layoutSurvivesANewWindow()
{
    TShellUiFixture fixture;
    const QString file = fixture.path(QStringLiteral("GridColumns.ini"));
    {
        auto tree = makeTree(5);
        QHeaderView *header = tree->header();
        header->moveSection(header->visualIndex(4), 0);
        header->moveSection(header->visualIndex(1), 3);
        header->resizeSection(2, 123);
        header->resizeSection(3, 77);
        header->hideSection(3);
        header->resizeSection(0, 0); // a zero width is kept as such
        QVERIFY(TVirtualTreeUtil::SaveGridColumns(tree.get(), file, Grid));
    }
    auto expected = makeTree(5);
    {
        QHeaderView *header = expected->header();
        header->moveSection(header->visualIndex(4), 0);
        header->moveSection(header->visualIndex(1), 3);
    }
    auto tree = makeTree(5);
    TVirtualTreeUtil::LoadGridColumns(tree.get(), file, Grid);
    QHeaderView *header = tree->header();
    QCOMPARE(visualOrder(header), visualOrder(expected->header()));
    QCOMPARE(header->sectionSize(2), 123);
    QCOMPARE(header->sectionSize(0), 0);
    QVERIFY(header->isSectionHidden(3));
    header->showSection(3);
    QCOMPARE(header->sectionSize(3), 77);
}

void TestListLayouts::newColumnKeepsItsDesign()
{
    TShellUiFixture fixture;
    const QString file = fixture.path(QStringLiteral("GridColumns.ini"));
    {
        auto tree = makeTree(5);
        tree->header()->moveSection(0, 4); // B C D E A
        tree->header()->resizeSection(1, 99);
        QVERIFY(TVirtualTreeUtil::SaveGridColumns(tree.get(), file, Grid));
    }
    auto tree = makeTree(6);
    const int designWidth = tree->header()->sectionSize(5);
    TVirtualTreeUtil::LoadGridColumns(tree.get(), file, Grid);
    QCOMPARE(visualOrder(tree->header()), (QVector<int>{1, 2, 3, 4, 0, 5}));
    QCOMPARE(tree->header()->sectionSize(1), 99);
    QCOMPARE(tree->header()->sectionSize(5), designWidth);
    QVERIFY(!tree->header()->isSectionHidden(5));
}

void TestListLayouts::garbledLayoutFile_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QVector<int>>("order");
    QTest::addColumn<int>("widthOfColumn1"); // -1: as designed
    QTest::addColumn<bool>("column2Hidden");

    QTest::newRow("position beyond the columns")
        << QByteArray("[CableGrid-ColumnOrder]\nCol0=99\nCol1=0\nCol2=1\n") << QVector<int>{1, 2, 0} << -1 << false;
    QTest::newRow("two columns ask for one place")
        << QByteArray("[CableGrid-ColumnOrder]\nCol0=2\nCol1=2\nCol2=0\n") << QVector<int>{2, 1, 0} << -1 << false;
    QTest::newRow("width not a number")
        << QByteArray("[CableGrid-ColumnWidth]\nCol1=abc\n") << QVector<int>{0, 1, 2} << -1 << false;
    QTest::newRow("negative and absurd widths")
        << QByteArray("[CableGrid-ColumnWidth]\nCol1=-5\nCol2=99999999\n") << QVector<int>{0, 1, 2} << -1 << false;
    QTest::newRow("visibility not a number means visible")
        << QByteArray("[CableGrid-ColumnVisible]\nCol2=x\n") << QVector<int>{0, 1, 2} << -1 << false;
    QTest::newRow("hidden")
        << QByteArray("[CableGrid-ColumnVisible]\nCol2=0\n") << QVector<int>{0, 1, 2} << -1 << true;
    QTest::newRow("binary junk")
        << BinaryJunk << QVector<int>{0, 1, 2} << -1 << false;
    QTest::newRow("truncated in a key")
        << QByteArray("[CableGrid-ColumnWidth]\nCol1=40") << QVector<int>{0, 1, 2} << 40 << false;
}

void TestListLayouts::garbledLayoutFile()
{
    QFETCH(QByteArray, content);
    QFETCH(QVector<int>, order);
    QFETCH(int, widthOfColumn1);
    QFETCH(bool, column2Hidden);
    TShellUiFixture fixture;
    fixture.writeFile(QStringLiteral("GridColumns.ini"), content);
    auto tree = makeTree(3);
    const int designWidth = tree->header()->sectionSize(1);
    TVirtualTreeUtil::LoadGridColumns(tree.get(), fixture.path(QStringLiteral("GridColumns.ini")), Grid);
    QCOMPARE(visualOrder(tree->header()), order);
    QCOMPARE(tree->header()->sectionSize(1), widthOfColumn1 < 0 ? designWidth : widthOfColumn1);
    QCOMPARE(tree->header()->isSectionHidden(2), column2Hidden);
    QVERIFY(fixture.ui->messages.isEmpty());
}

void TestListLayouts::savingLeavesOtherGridsAlone()
{
    TShellUiFixture fixture;
    const QByteArray others = "[NodeGrid-ColumnOrder]\nCol0=1\nCol1=0\n\n[Other]\nKey=\"quoted value\"\n";
    fixture.writeFile(QStringLiteral("GridColumns.ini"), "[CableGrid-ColumnOrder]\nCol0=1\nCol7=3\n\n" + others);
    const QString file = fixture.path(QStringLiteral("GridColumns.ini"));
    auto tree = makeTree(3);
    QVERIFY(TVirtualTreeUtil::SaveGridColumns(tree.get(), file, Grid));
    const QByteArray once = fixture.readFile(QStringLiteral("GridColumns.ini"));
    QVERIFY(TVirtualTreeUtil::SaveGridColumns(tree.get(), file, Grid));
    QCOMPARE(fixture.readFile(QStringLiteral("GridColumns.ini")), once);
    QVERIFY(once.contains(others));
    QVERIFY(!once.contains("Col7"));
    QVERIFY(once.contains("[CableGrid-ColumnWidth]"));
    QVERIFY(once.contains("[CableGrid-ColumnVisible]\nCol0=1\nCol1=1\nCol2=1"));
}

void TestListLayouts::unwritableFileIsNoFailure()
{
    TShellUiFixture fixture;
    const QString file = fixture.path(QStringLiteral("missing-folder/GridColumns.ini"));
    auto tree = makeTree(3);
    QVERIFY(!TVirtualTreeUtil::SaveGridColumns(tree.get(), file, Grid));
    TVirtualTreeUtil::LoadGridColumns(tree.get(), file, Grid);
    QCOMPARE(visualOrder(tree->header()), (QVector<int>{0, 1, 2}));
    QVERIFY(fixture.ui->messages.isEmpty());
}

void TestListLayouts::rowColours()
{
    auto tree = makeTree(3);
    const QAbstractItemModel *model = tree->model();
    QCOMPARE(TVirtualTreeUtil::AlternativeColor(model->index(0, 0), TVirtualTreeUtil::RowGrey()), QColor(Qt::white));
    QCOMPARE(TVirtualTreeUtil::AlternativeColor(model->index(1, 0), TVirtualTreeUtil::RowGrey()), QColor(238, 238, 238));
    QCOMPARE(TVirtualTreeUtil::AlternativeColor(model->index(3, 2), TVirtualTreeUtil::ProductGreen()),
             QColor(209, 227, 146));
    QCOMPARE(TVirtualTreeUtil::AltGreyColor(0, model->index(0, 0)), QColor(Qt::white));
    QCOMPARE(TVirtualTreeUtil::AltGreyColor(1, model->index(0, 1)), QColor(239, 239, 239));
    QCOMPARE(TVirtualTreeUtil::AltGreyColor(0, model->index(1, 0)), QColor(239, 239, 239));
    QCOMPARE(TVirtualTreeUtil::AltGreyColor(1, model->index(1, 1)), QColor(223, 223, 223));
    QCOMPARE(TVirtualTreeUtil::AltGreyColor(2, model->index(2, 2)), QColor(Qt::white));
}

void TestListLayouts::gridPaintsGreyRowsAndBlueSelection()
{
    QVERIFY(FontsAreFound());
    auto tree = makeTree(3);
    tree->setCurrentIndex(tree->model()->index(2, 0));
    tree->show();
    QVERIFY(QTest::qWaitForWindowExposed(tree.get()));
    const QImage image = tree->viewport()->grab().toImage();
    tree->grab().save(QStringLiteral("/tmp/shellui_list.png"));
    const auto backgroundOfRow = [&](int aRow) {
        const QRect cell = tree->visualRect(tree->model()->index(aRow, 1));
        return image.pixelColor(cell.right() - 2, cell.center().y());
    };
    QCOMPARE(backgroundOfRow(0), QColor(Qt::white));
    QCOMPARE(backgroundOfRow(1), QColor(238, 238, 238));
    QCOMPARE(backgroundOfRow(2), QColor(166, 202, 240));
    QCOMPARE(backgroundOfRow(3), QColor(238, 238, 238));
    QCOMPARE(tree->palette().color(QPalette::Inactive, QPalette::HighlightedText), QColor(Qt::black));
}

void TestListLayouts::headerClickSorts()
{
    auto tree = makeTree(3);
    QCOMPARE(tree->header()->sortIndicatorSection(), 0);
    TVirtualTreeUtil::HeaderClick(tree.get(), 0);
    QCOMPARE(firstColumn(*tree), (QStringList{"W-10", "W-3", "W-2", "W-1"}));
    QCOMPARE(tree->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    TVirtualTreeUtil::HeaderClick(tree.get(), 2);
    QCOMPARE(firstColumn(*tree), (QStringList{"W-2", "W-1", "W-10", "W-3"}));
    QCOMPARE(tree->header()->sortIndicatorOrder(), Qt::AscendingOrder);
    TVirtualTreeUtil::HeaderClick(tree.get(), 2);
    QCOMPARE(firstColumn(*tree), (QStringList{"W-3", "W-10", "W-1", "W-2"}));
    TVirtualTreeUtil::HeaderClick(tree.get(), 0);
    QCOMPARE(firstColumn(*tree), (QStringList{"W-1", "W-2", "W-3", "W-10"}));
    QCOMPARE(tree->header()->sortIndicatorSection(), 0);
    QCOMPARE(tree->header()->sortIndicatorOrder(), Qt::AscendingOrder);
}

void TestListLayouts::mouseClickOnHeaderSortsOnce()
{
    auto tree = makeTree(3);
    tree->show();
    QVERIFY(QTest::qWaitForWindowExposed(tree.get()));
    QHeaderView *header = tree->header();
    const QPoint column1(header->sectionViewportPosition(1) + header->sectionSize(1) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, column1);
    QCOMPARE(firstColumn(*tree), (QStringList{"W-2", "W-10", "W-3", "W-1"}));
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, column1);
    QCOMPARE(header->sortIndicatorSection(), 1);
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
    QCOMPARE(firstColumn(*tree).first(), QStringLiteral("W-1"));

    // Setting a list up again starts ascending, and a click must not sort twice.
    TVirtualTreeUtil::SetupVirtualStringTree(tree.get(), true);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, column1);
    QCOMPARE(firstColumn(*tree).first(), QStringLiteral("W-2"));

    auto unsorted = makeTree(3, false);
    unsorted->show();
    QVERIFY(QTest::qWaitForWindowExposed(unsorted.get()));
    QTest::mouseClick(unsorted->header()->viewport(), Qt::LeftButton, {}, column1);
    QCOMPARE(firstColumn(*unsorted), (QStringList{"W-10", "W-2", "W-1", "W-3"}));
}

void TestListLayouts::columnsFitTheirLongestTexts_data()
{
    QTest::addColumn<int>("longRow"); // -1: no cell is longer than the title
    QTest::newRow("first row") << 0;
    QTest::newRow("far down a long list") << 437;
    QTest::newRow("last row") << 499;
    QTest::newRow("title widest") << -1;
}

void TestListLayouts::columnsFitTheirLongestTexts()
{
    QFETCH(int, longRow);
    QStandardItemModel model(500, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("Segment of the node connection"), QStringLiteral("Load")});
    for (int row = 0; row < model.rowCount(); ++row) {
        model.setItem(row, 0, new QStandardItem(row == longRow ? QStringLiteral("A much longer segment name, WWWW MMMM")
                                                               : QStringLiteral("S-%1").arg(row)));
        model.setItem(row, 1, new QStandardItem(QString::number(row * 1.5)));
    }
    QTreeView fitted;
    QTreeView measured;
    for (QTreeView *tree : {&fitted, &measured}) {
        tree->setModel(&model);
        tree->setRootIsDecorated(false);
        tree->header()->setStretchLastSection(false);
        tree->header()->setResizeContentsPrecision(-1); // every row, for the reference
    }
    TVirtualTreeUtil::FitColumnsToLongestTexts(&fitted);
    for (int column = 0; column < model.columnCount(); ++column) {
        measured.resizeColumnToContents(column);
        QVERIFY2(fitted.columnWidth(column) >= measured.columnWidth(column),
                 qPrintable(QStringLiteral("%1: %2 < %3").arg(column).arg(fitted.columnWidth(column)).arg(measured.columnWidth(column))));
        QVERIFY2(fitted.columnWidth(column) <= measured.columnWidth(column) + 8, qPrintable(QString::number(column)));
    }
}

static TTestRegistration<TestListLayouts> registration;

#include "tst_listlayouts.moc"
