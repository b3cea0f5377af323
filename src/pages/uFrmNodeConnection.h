#pragma once
// The dialog in which a node connection is made between two nodes, empty or (copy mode) with
// a chosen set of the cableways of another; the checks run first, then one transaction writes.
#include "GlobalUnit.h"

#include <QDialog>
#include <QList>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class TNode_Connection;
class TNodeSelectDialog;
class TfrmCablewaySegmentList;

class TfrmNodeConnection : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmNodeConnection(QWidget *aParent = nullptr);
    ~TfrmNodeConnection() override;

    bool CopyMode = false;
    const TNode_Connection *Node_Connection = nullptr; // copy mode: the source, the caller's
    int iNCO_SEQ_No = 0;                                // after OK: the connection written
    QList<int> CablewaysToCopy;                         // copy mode: the cableways copied
    // Copy mode: the cableways to copy; the checked rows of the embedded list unless replaced.
    std::function<QList<int>()> SelectedCableways;

    // Settings of the session (automatic naming, segment length).
    bool AutomaticNaming = false;
    TConnectionNaming Naming;
    bool AutomaticLength = false;

    QLineEdit *edFrom_Node = nullptr;
    QLineEdit *edTo_Node = nullptr;
    QLineEdit *edFromLocation = nullptr;
    QLineEdit *edToLocation = nullptr;
    // A node position shows a heading and the X, Y and Z lines.
    static constexpr int PositionLineCount = 4;
    QLabel *lblPosFrom = nullptr;
    QLabel *lblPosTo = nullptr;
    QLineEdit *edName = nullptr;
    QLineEdit *edDescription = nullptr;
    QPushButton *btnPickFrom = nullptr;
    QPushButton *btnPickTo = nullptr;
    QPushButton *btnSave = nullptr;
    QPushButton *btnCancel = nullptr;

    // Where copy mode puts the list of the source's cableways.
    QWidget *LowerPanel() const { return FLowerPanel; }

    void PickNode(bool aFromEnd);
    void NodeFieldLeft(bool aFromEnd);
    void SaveClick();

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void RebuildName();
    void ShowNode(bool aFromEnd, int aNodeSeqNo, const QString &aLocation);

    TNodeSelectDialog *FNodeSelectDialog = nullptr;
    QWidget *FLowerPanel = nullptr;
    TfrmCablewaySegmentList *FSegmentList = nullptr;
    bool FLeaving = false;
};
