#pragma once
// A list of the mapping view from which rows are dragged onto the other list: it takes drops
// only from its partner and tells its owner which row was dropped where.
#include <QTreeWidget>

#include <functional>

class TMapTree : public QTreeWidget
{
    Q_OBJECT
public:
    explicit TMapTree(QWidget *aParent);

    QTreeWidget *Partner = nullptr;
    // Whether row aRow may be dragged now.
    std::function<bool(int aRow)> DragAllowed;
    // A row of the partner (aSourceRow) dropped on row aTargetRow of this list (-1 between rows).
    std::function<void(int aSourceRow, int aTargetRow)> Dropped;

protected:
    void startDrag(Qt::DropActions aActions) override;
    void dragEnterEvent(QDragEnterEvent *aEvent) override;
    void dragMoveEvent(QDragMoveEvent *aEvent) override;
    void dropEvent(QDropEvent *aEvent) override;
};
