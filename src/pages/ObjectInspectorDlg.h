#pragma once
// Lists the stored columns of one piece of equipment as field and value lines. Only equipment
// has lines; the cable, segment and node keys give none.
#include <QDialog>
#include <QList>
#include <QPair>
#include <QStringList>

class QStatusBar;
class QTableWidget;
class TDbTag;

using TInspectorLines = QList<QPair<QString, QString>>;

class TObjectInspectorDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TObjectInspectorDialog(QWidget *aParent = nullptr);

    // Builds the lines of every key above 0 and shows them: equipment, cable, segment, node.
    void ShowObjects(int aEquSeqNo, int aCableSeqNo, int aSegSeqNo, int aNodeSeqNo);

    QTableWidget *ValueList = nullptr;
    QStatusBar *StatusBar = nullptr;

private:
    TInspectorLines FEquipment, FCable, FSegment, FNode;
};

// The lines of a TAG row: its key as a heading, the names and codes, the insert stamp, the update
// stamp once it was updated, and the remark when it has one.
TInspectorLines EquipmentInspectorLines(const TDbTag &aTag);

void ShowObjectInspectorDialog(int aEquSeqNo, int aCableSeqNo, int aSegSeqNo, int aNodeSeqNo, QWidget *aParent = nullptr);
