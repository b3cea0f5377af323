#pragma once
// The panel that lists the cableways of one node connection with their segments and fill, and
// adds, edits and deletes them; embedded by the cableway page, the node-connection editor (copy
// mode, read-only with check boxes) and the 3D view. Every question is asked before the one
// transaction that writes.
#include "DbTypesRoutines.h"

#include <QWidget>

#include <functional>

class QLabel;
class QMenu;
class QPushButton;
class QTreeView;
class TCablewayLoadModel;
class TfrmCablewaySegment;
class TNode_Connection;
struct TLoadData;

class TfrmCablewaySegmentList : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmCablewaySegmentList(QWidget *aParent = nullptr);

    const TNode_Connection *Node_Connection = nullptr; // the host's
    int SelectedCablewaySeqNo = 0;
    int SelectedSegmentSeqNo = 0;
    int CablewayType = -1;
    bool NCCopyMode = false;
    double DefCablewayDistance = -0.3;
    bool AutomaticLength = false;

    std::function<void()> ShowCablewayData;
    std::function<void()> vtCableWayUpdateSelected;
    std::function<void(bool aConfirm)> DeleteNodeConnection;
    std::function<void(int aSegmSeqNo)> ShowCables;
    // How the editor is run (a test fills it in); shows it modally unless replaced.
    std::function<bool(TfrmCablewaySegment &aEditor)> RunEditor;
    // The offset question; the offset dialog unless replaced.
    std::function<bool(const QString &aQuestion, const QString &aLabel, float &aX, float &aY, float &aZ, bool aShowCancel)>
        AskOffset;

    void Init();
    void ShowLoad(int aNCO_SEQ_NO, int aCWT_SEQ_NO);
    void AddCableWay();
    void AddSegment();
    void DeleteCableWay(int aCWY_Seq_No, bool aConfirm);
    void DeleteSegment(int aSegment_Seq_No, const QString &aSegment_Name, int aCWY_Seq_No);
    QList<int> GetSelectedCableWays() const;
    void DeleteClick();
    void EditSelected();
    // Selects the row of the cableway (and segment, when above 0).
    void SelectRow(int aCwySeqNo, int aSegmentSeqNo);

    TCablewayLoadModel &Model() const { return *FModel; }
    QTreeView *List() const { return FList; }
    QPushButton *btnAddCableway = nullptr;
    QPushButton *btnAddSegment = nullptr;
    QPushButton *btnEdit = nullptr;
    QPushButton *btnDelete = nullptr;
    QMenu *PopupMenu = nullptr;

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    const TLoadData *SelectedRow() const;
    // The cableways after aCwySeqNo in list order.
    QList<int> FollowingCableways(int aCwySeqNo) const;
    int CablewayPosition(int aCwySeqNo) const;
    // Asks by how much the following cableways close the gap of a deleted one; false: cancelled.
    bool AskDeleteOffset(int aCwySeqNo, bool aConfirm, QList<int> &aSubsequent, TCablewayOffset &aOffset);
    void Refresh();
    // After a new cableway or segment: it becomes the selection and the host redisplays.
    void AfterAdd(int aCwySeqNo, int aSegmentSeqNo);
    void AfterDelete();
    void ContextMenu(const QPoint &aPos);
    void RowSelected();
    void EnableButtons();

    TCablewayLoadModel *FModel = nullptr;
    QTreeView *FList = nullptr;
    QWidget *FButtonBar = nullptr;
    QLabel *FDebugLabel = nullptr;
    int FPopupSegment = 0;
};
