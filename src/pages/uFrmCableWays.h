#pragma once
// The cableways page: node connections searched by name and cableway type, one shown with its
// end nodes, geometry and direction, its cableways with their load ("Load") and the cables
// routed through it ("Cables"); connections are renamed, re-connected, created, copied, split
// and deleted, every write checked first and done in one transaction.
#include "ObjectPage.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TfrmCablesOnSegment;
class TfrmCablewaySegmentList;
class TNode_Connection;
class TNodeConnectionListModel;
class TNodeSelectDialog;

class TfrmCableWays : public TObjectPage
{
    Q_OBJECT
public:
    explicit TfrmCableWays(QWidget *aParent = nullptr);
    ~TfrmCableWays() override;

    void Init() override;
    void LoadTexts() override;
    void LoadDataToComboboxes(bool aKeepOld) override;
    void SetEditMode(bool aValue) override;
    void ClearAll();
    void ClearSearch();
    void CableWaySearch(bool aUseLike);
    void JumpToCableway(const QString &aName);
    void AddNodeConnection();
    void CopyNodeConnection();
    void DeleteNodeConnection(bool aConfirm);
    bool UpdateNode_Connection();
    void ButtonCancelClick();
    void ShowCablewayData();
    void vtCableWayUpdateSelected();
    // Drops the page's cached node picker so that it is built again from the new lists.
    void ClearNodeDlg();
    // The jump-to-cable handler, handed on to the page's list of cables on a node connection.
    void SetJumpToCableProc(TJumpProc aProc);
    // The list has a selected row.
    bool HasSelection() const;
    // A node field was left (the check the field runs on losing the focus).
    void NodeFieldLeft(bool aFromEnd);
    // The node named aNodeNo as the from or to node of the shown connection (as picked).
    void TakeNode(bool aFromEnd, const QString &aNodeNo);
    void SplitClick();
    // The cables on the shown node connection written to a workbook and opened.
    void CabOnCablewayReport();
    // The segment load report window, its node connection filter taken from the search box.
    void SegmentLoadReport();
    // The cableway report of the search box's node connection text and cableway type.
    void CablewaySearchListReport();

    void ClearPageData() override { ClearAll(); }
    void ClearPageSearch() override { ClearSearch(); }
    void JumpToObject(const QString &aName) override { JumpToCableway(aName); }
    void NewObject() override { AddNodeConnection(); }
    void CopyObject() override { CopyNodeConnection(); }
    void DeleteObject() override { DeleteNodeConnection(true); }
    bool SaveObject() override { return UpdateNode_Connection(); }
    void CancelEdit() override { ButtonCancelClick(); }
    void RefreshObject() override { ShowCablewayData(); }
    bool IsObjectShown() const override { return HasSelection(); }
    QWidget *SearchBox() const override;

    TJumpProc JumpToNode;

    QLineEdit *edNCO_SearchName = nullptr;
    QComboBox *cbCablewayType = nullptr;
    QLineEdit *edNCO_Name = nullptr;
    QLineEdit *edNCO_Description = nullptr;
    QLineEdit *edFrom_Node = nullptr, *edTo_Node = nullptr;
    QLineEdit *edFromLocation = nullptr, *edToLocation = nullptr;
    QPushButton *btnPickFrom = nullptr, *btnPickTo = nullptr, *btnJumpFrom = nullptr, *btnJumpTo = nullptr;
    QLabel *lblPosFrom = nullptr, *lblPosTo = nullptr;
    QLineEdit *edNCO_Length = nullptr;
    QLabel *LabelVec = nullptr, *LabelDirection = nullptr;
    QWidget *PaintBoxDir = nullptr;
    QPushButton *btnSplit = nullptr;
    QTabWidget *Tabs = nullptr;
    TfrmCablewaySegmentList *SegmentList() const { return FFrmCablewaySegmentList; }
    TfrmCablesOnSegment *CablesList() const { return FFrmCablesOnSegment; }
    TNodeConnectionListModel &Model() const { return *FModel; }
    const TNode_Connection *ShownConnection() const { return FNode_Connection.get(); }
    bool DirectionValid() const { return FDirValid; }

protected:
    void RunSearch() override { CableWaySearch(true); }
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    void BuildSearch();
    void BuildDataPanel();
    void ShowNodeConnection(int aNCO_SEQ_NO);
    void UpdateCountLabel();
    void UpdateDirectionLabels();
    void DrawDirectionArrow(QWidget *aBox);
    void RenameFromNodes();
    void PickNode(bool aFromEnd);
    void SelectRow(int aRow);
    int SelectedKey() const;
    void ShowNodeLabels();
    bool HasRoutedCables() const;

    std::unique_ptr<TNode_Connection> FNode_Connection;
    QString FStoredName;
    TfrmCablewaySegmentList *FFrmCablewaySegmentList = nullptr;
    TfrmCablesOnSegment *FFrmCablesOnSegment = nullptr;
    TNodeSelectDialog *FNodeSelectDialog = nullptr;
    TNodeConnectionListModel *FModel = nullptr;
    QLabel *SegmentCountLb = nullptr;
    QString FOldNodeNo;
    double FNCDirX = 0, FNCDirY = 0, FNCDirZ = 0;
    bool FDirValid = false;
    bool FLeaving = false;
    TJumpProc FJumpToCableProc;
};
