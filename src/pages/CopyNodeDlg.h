#pragma once
// "Copy Node": the name, description, location and position of a copy of a node. OK (or Enter
// anywhere) closes only for a free name and a position no node lies at within 1 cm.
#include <QDialog>

class QComboBox;
class QLineEdit;
class TNode;

class TFrmCopyNodeDlg : public QDialog
{
    Q_OBJECT
public:
    // Shows aNode's values; on OK aNode holds the copy's.
    TFrmCopyNodeDlg(TNode &aNode, QWidget *aParent = nullptr);

    void OkClick();

    QLineEdit *NameEd = nullptr;
    QLineEdit *DescEd = nullptr;
    QComboBox *cbLocation = nullptr;
    QLineEdit *PosX = nullptr;
    QLineEdit *PosY = nullptr;
    QLineEdit *PosZ = nullptr;

private:
    TNode &FNode;
};
