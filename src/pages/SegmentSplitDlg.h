#pragma once
// The dialog that splits a node connection at a third node; the writing is the split core's.
#include "GlobalUnit.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TNode_Connection;

class TSegmentSplitDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TSegmentSplitDialog(QWidget *aParent = nullptr);

    TNode_Connection *NC = nullptr; // the caller's; holds A-N after a split
    int New_node_seq_no = 0;
    bool Split = false;             // the split landed

    bool AutomaticNaming = false;
    TConnectionNaming Naming;
    bool AutomaticLength = false;

    void Init();
    void SetData();
    // The node named aNodeNo as the new node, after the checks; false with the message shown.
    bool ChooseNewNode(const QString &aNodeNo);
    void ChooseClick();
    void SplitClick();

    QLineEdit *edFromNode = nullptr, *edFromLocation = nullptr;
    QLineEdit *edToNode = nullptr, *edToLocation = nullptr;
    QLineEdit *edOldName = nullptr;
    QLineEdit *edNewNode = nullptr, *edNewLocation = nullptr;
    QLineEdit *edFromSideName = nullptr, *edFromSideDescription = nullptr;
    QLineEdit *edToSideName = nullptr, *edToSideDescription = nullptr;
    QLineEdit *edFromSideLength = nullptr, *edToSideLength = nullptr;
    QLabel *lblFromSideName = nullptr, *lblToSideName = nullptr, *lblOldName = nullptr;
    QLabel *lblFromSideLength = nullptr, *lblToSideLength = nullptr;
    QPushButton *btnChoose = nullptr, *btnSplit = nullptr, *btnCancel = nullptr;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void FillNewNamesFromNodes();
};

// Splits aNC after the user's choices; true when a split landed (aNC then holds A-N).
bool ShowSegmentSplitDialog(TNode_Connection *aNC, QWidget *aParent = nullptr);
