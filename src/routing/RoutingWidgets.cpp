/*
 * Builds a table with one column per header text and no rows yet, which are left to the caller;
 * the last column takes the width the others leave free.
 */
#include "RoutingWidgets.h"

#include <QHeaderView>
#include <QTableWidget>

QTableWidget *NewRoutingGrid(const QStringList &aHeaders, QWidget *aParent)
{
    auto *grid = new QTableWidget(0, int(aHeaders.size()), aParent);
    grid->setHorizontalHeaderLabels(aHeaders);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(22);
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}
