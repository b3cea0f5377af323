#pragma once
// The "Cables" tab of the cableway page: the cables routed through the node connection shown,
// by cableway and segment; they are unrouted or moved to another lane of the connection, each
// action checked for every cable first and written in one transaction.
#include "ObjectPage.h"

#include <QWidget>

class QMenu;
class QPushButton;
class QTreeView;
class TCablesOnSegmentModel;

class TfrmCablesOnSegment : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmCablesOnSegment(QWidget *aParent = nullptr);

    void ShowCables(int aNCO_Seq_No);
    void ClearAll();
    void SetEditMode(bool aValue) { FEditMode = aValue; }
    void UnrouteAllClick();
    void UnrouteClick();
    void MoveClick();
    // The move onto the lane aSegmentSeqNo of the menu entry aCaption.
    void MoveTo(int aSegmentSeqNo, const QString &aCaption);

    TCablesOnSegmentModel &Model() const { return *FModel; }
    QTreeView *List() const { return FList; }
    TJumpProc JumpToCableProc;
    QPushButton *btnUnrouteAll = nullptr;
    QPushButton *btnUnroute = nullptr;
    QPushButton *btnMove = nullptr;
    QPushButton *btnReport = nullptr;
    QMenu *MoveMenu = nullptr;

private:
    QList<int> SelectedCables(QStringList *aNames = nullptr) const;
    QList<int> AllCables() const;
    void Unroute(const QList<int> &aCables, const QString &aQuestion);

    TCablesOnSegmentModel *FModel = nullptr;
    QTreeView *FList = nullptr;
    int FNCO_Seq_no = 0;
    QList<int> FSegments;
    bool FEditMode = false;
};
