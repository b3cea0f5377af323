#pragma once
// Sets, removes or keeps the from node and the to node of many unrouted cables.
#include "DbCable.h"

#include <QDialog>

#include <vector>

class QLineEdit;
class QPushButton;
class QRadioButton;

class TChangeNodesDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TChangeNodesDialog(QWidget *aParent = nullptr);
    void SetData();
    void OkClick();

    // One end's choice: "No change", "Remove node" or "Set node" with the node's name.
    struct TEnd
    {
        QRadioButton *RbNoChange = nullptr;
        QRadioButton *RbRemove = nullptr;
        QRadioButton *RbSet = nullptr;
        QLineEdit *EditNode = nullptr;
        QPushButton *BtnPick = nullptr;
    };

    std::vector<TDbCableTag *> CableList;
    QString Segregation;
    TEnd From;
    TEnd To;

private:
    QWidget *BuildEnd(const QString &aCaption, TEnd &aEnd);
    // -1 keeps the end, 0 clears it, else the key of the named node (-1 when there is none).
    int EndValue(const TEnd &aEnd) const;
};

int ShowChangeNodesDialog(const std::vector<TDbCableTag *> &aCables, QWidget *aParent = nullptr);
