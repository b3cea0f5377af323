#include "MapTree.h"

#include <QDragMoveEvent>
#include <QDropEvent>

TMapTree::TMapTree(QWidget *aParent) : QTreeWidget(aParent)
{
    setDragEnabled(true);
    setAcceptDrops(true);
    setDropIndicatorShown(false);
    setDragDropMode(QAbstractItemView::DragDrop);
}

void TMapTree::startDrag(Qt::DropActions aActions)
{
    const QList<QTreeWidgetItem *> selected = selectedItems();
    if (selected.size() == 1 && DragAllowed && DragAllowed(indexOfTopLevelItem(selected.first())))
        QTreeWidget::startDrag(aActions);
}

void TMapTree::dragEnterEvent(QDragEnterEvent *aEvent)
{
    if (aEvent->source() == Partner)
        aEvent->acceptProposedAction();
    else
        aEvent->ignore();
}

void TMapTree::dragMoveEvent(QDragMoveEvent *aEvent)
{
    if (aEvent->source() == Partner)
        aEvent->acceptProposedAction();
    else
        aEvent->ignore();
}

void TMapTree::dropEvent(QDropEvent *aEvent)
{
    if (aEvent->source() != Partner || !Dropped) {
        aEvent->ignore();
        return;
    }
    const QList<QTreeWidgetItem *> dragged = Partner->selectedItems();
    const int source = dragged.size() == 1 ? Partner->indexOfTopLevelItem(dragged.first()) : -1;
    const int target = indexOfTopLevelItem(itemAt(aEvent->position().toPoint()));
    aEvent->setDropAction(Qt::IgnoreAction); // nothing moves between the lists: the mapping changes
    aEvent->accept();
    if (source >= 0)
        Dropped(source, target);
}
