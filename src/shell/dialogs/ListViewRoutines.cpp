#include "ListViewRoutines.h"

#include "GlobalUnitGui.h"
#include "RowListModel.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QTableWidget>
#include <QTreeView>

namespace {
// Scaled by the screen, rounded (the column rules round where ScaleByDPI cuts).
int scaledRounded(int aValue)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double pixelsPerInch = screen ? screen->logicalDotsPerInchX() : 96.0;
    return qRound(aValue * pixelsPerInch / 96.0);
}

TRowListModel *rowListModelOf(QTreeView *aView)
{
    if (auto *model = qobject_cast<TRowListModel *>(aView->model()))
        return model;
    auto *model = new TRowListModel(aView);
    aView->setModel(model);
    return model;
}
} // namespace

TRowListModel *FillListView(QTreeView *aView, const TColumnTitles &aTitles, const TRowList &aRows, QChar aSeparator)
{
    TRowListModel *model = rowListModelOf(aView);
    aView->setUpdatesEnabled(false);
    aView->setRootIsDecorated(false);
    aView->setUniformRowHeights(true);
    aView->header()->setStretchLastSection(false);
    model->setRows(aTitles, aRows, aSeparator.isNull() ? QLatin1Char('#') : aSeparator);

    const QFontMetrics metrics = aView->fontMetrics();
    const int padding = scaledRounded(16);
    const int cap = scaledRounded(250);
    for (int column = 0; column < model->columnCount(); ++column) {
        const TColumnTitle &title = model->titles().at(column);
        int width = title.width > 0 ? title.width : metrics.horizontalAdvance(title.title) + padding;
        for (int row = 0; row < model->rowCount(); ++row) {
            const int fieldWidth = qMin(metrics.horizontalAdvance(model->field(row, column)) + padding, cap);
            width = qMax(width, fieldWidth);
        }
        aView->setColumnWidth(column, width);
    }
    aView->setUpdatesEnabled(true);
    return model;
}

void ClearListView(QTreeView *aView)
{
    if (auto *model = qobject_cast<TRowListModel *>(aView->model()))
        model->clear();
}

void SortListViewByColumn(TListViewSort &aSort, int aClickedColumn, QTreeView *aView)
{
    aSort.previousColumn = aSort.column;
    aSort.direction = aClickedColumn == aSort.column ? -aSort.direction : 1;
    aSort.column = aClickedColumn;
    const Qt::SortOrder order = aSort.direction == 1 ? Qt::AscendingOrder : Qt::DescendingOrder;
    if (aView->model())
        aView->model()->sort(aSort.column, order);
    if (aView->currentIndex().isValid())
        aView->scrollTo(aView->currentIndex());
    aView->header()->setSortIndicatorShown(aSort.showIndicator);
    if (aSort.showIndicator)
        aView->header()->setSortIndicator(aSort.column, order);
}

QStringList ListViewToStrings(const QTreeView *aView, QChar aSeparator)
{
    return aView->model() ? ListViewToStrings(*aView->model(), aSeparator) : QStringList{QString()};
}

void ClearGridRows(QTableWidget *aGrid, int aFixedRows)
{
    for (int row = aFixedRows; row < aGrid->rowCount(); ++row) {
        for (int column = 0; column < aGrid->columnCount(); ++column) {
            if (QTableWidgetItem *item = aGrid->item(row, column))
                item->setText(QString());
        }
    }
}
