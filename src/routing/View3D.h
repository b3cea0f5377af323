#pragma once
// The modeless 3D view of the cable-way network: every node connection of the chosen locations
// and segregations as a line, every node as a square, turned, moved and flown through with the
// mouse; nodes and routed cables are found and emphasised, over-filled segments drawn red, and
// the node connection under the mouse is shown, given other end nodes, renamed or deleted.
// The camera, the frame and the checks are GUI-free (src/routing/view3d); this is the window.
#include "GlobalUnit.h"
#include "View3DCableListModel.h"
#include "View3DScene.h"

#include <QPoint>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;
class QToolButton;
class TCodeCheckList;
class TDbObj;
class TNode_Connection;
class TView3DPaintBox;
class TfrmCablewaySegmentList;

// What the view needs of the logged-on session, handed over by the main window.
struct TView3DSession
{
    TDbObj *Db = nullptr;
    bool NormalAccess = false;
    bool AutomaticNaming = false;
    TConnectionNaming Naming;
    QString StatusText; // status panel 0
};

class TView3D : public QWidget
{
    Q_OBJECT
public:
    explicit TView3D(QWidget *aOwner);
    ~TView3D() override;

    void SetSession(const TView3DSession &aSession) { FSession = aSession; }
    // Resets everything and loads the network of all locations and segregations.
    void Init();
    void ShowNode(const QString &aName, bool aJump);
    void ShowCable(const QList<int> &aIndexes, const QString &aName, bool aJump);
    void ShowConnection(int aLineIndex);
    void UpdateDrawing();
    void SetProjection(TProjectionMode aMode);
    void SearchCables();
    void ChangeEndNode(bool aFromEnd);
    void DeleteConnection();
    void RenameConnection();
    void CableClicked(int aRow);
    void SetFillEmphasis(bool aOn);
    // The routed cables of one segment into the cable list (the segment list's "Show cables").
    void ShowCablesOnSegment(int aSegmentSeqNo);
    TfrmCablewaySegmentList *SegmentList() const { return FFrmCablewaySegmentList; }

    // The node picker: false when cancelled. The picker dialog unless a test replaces it.
    std::function<bool(int &aNodeSeqNo, QString &aNodeNo)> FPickNode;
    // The new name of the connection: false when cancelled.
    std::function<bool(QString &aName)> FAskNewName;

    TView3DCamera &Camera() { return FCamera; }
    const TView3DModel &Model() const { return FModel; }
    const TView3DEmphasis &Emphasis() const { return FEmphasis; }
    const TView3DFrame &Frame() const { return FFrame; }
    TView3DPaintBox *PaintBox() const { return FPaintBox; }
    QString StatusText(int aPanel) const;
    const TNode_Connection *ShownConnection() const { return FNode_Connection.get(); }

private:
    void BuildToolBar(class QBoxLayout *aLayout);
    QWidget *BuildCablePanel();
    QWidget *BuildConnectionPanel();
    QFrame *BuildFilterPanel(const QString &aTitle, TCodeCheckList *aList);
    void BuildStatusBar(class QBoxLayout *aLayout);
    void ResetAll();
    void ReloadNetwork();
    void ReadFilters();
    void LoadModel();
    void ResetView();
    void ComputeFill();
    void ClearConnectionPanel();
    void ShowFilterPanel(QFrame *aPanel, QToolButton *aButton, bool aShow);
    void UpdateProjectionButtons();
    void SetStatus(int aPanel, const QString &aText);
    void JumpToRoute();
    bool PickNodeFromList(int &aNodeSeqNo, QString &aNodeNo);
    void ReloadKeepingFilters();
    // After a change of the connection: the model again, with the connection shown.
    void ReloadAndShowConnection(int aNCSeqNo);
    const TView3DFrame &PrepareFrame();
    void MouseDown(QMouseEvent *aEvent);
    void MouseMove(QMouseEvent *aEvent);
    void MouseUp(QMouseEvent *aEvent);
    bool Wheel(class QWheelEvent *aEvent);
    void Pick(int aX, int aY);
    bool RotateAllowed() const;
    void Guarded(const std::function<void()> &aWork);

    TView3DSession FSession;
    TView3DModel FModel;
    TView3DEmphasis FEmphasis;
    TView3DCamera FCamera;
    TView3DFrame FFrame;
    QStringList FSelectedSegregations;
    QStringList FSelectedLocations;
    bool FFiltersChanged = false;
    std::unique_ptr<TNode_Connection> FNode_Connection;
    QString FFromNodeNo, FToNodeNo;

    bool FDragMode = false;
    bool FDragged = false;
    Qt::MouseButton FMouseButton = Qt::NoButton;
    int FXPrev = 0;
    int FYPrev = 0;
    QTimer FAnimationTimer;

    TView3DPaintBox *FPaintBox = nullptr;
    TfrmCablewaySegmentList *FFrmCablewaySegmentList = nullptr;
    QActionGroup *FNavigation = nullptr;
    QAction *FMove = nullptr;
    QAction *FRotate = nullptr;
    QAction *FForward = nullptr;
    QActionGroup *FProjections = nullptr;
    QToolButton *FLocationButton = nullptr;
    QToolButton *FSegregationButton = nullptr;
    QAction *FClearFilters = nullptr;
    QCheckBox *FEmphasizeSegments = nullptr;
    QSpinBox *FFillLimit = nullptr;
    QLineEdit *FNodeEdit = nullptr;
    QLineEdit *FCableEdit = nullptr;
    QToolButton *FLengthToggle = nullptr;
    QWidget *FLengthPanel = nullptr;
    QComboBox *FLengthType = nullptr;
    QComboBox *FOperator = nullptr;
    QLabel *FLengthLabel = nullptr;
    QLineEdit *FLengthEdit = nullptr;
    QCheckBox *FJumpToSelected = nullptr;
    QTableView *FCableList = nullptr;
    TView3DCableListModel FCableModel;
    QLineEdit *FNCName = nullptr;
    QLineEdit *FFromNode = nullptr;
    QLineEdit *FToNode = nullptr;
    QLineEdit *FDistance = nullptr;
    QPushButton *FSelectFrom = nullptr;
    QPushButton *FSelectTo = nullptr;
    QPushButton *FRenameButton = nullptr;
    QPushButton *FDeleteButton = nullptr;
    TCodeCheckList *FLocationList = nullptr;
    TCodeCheckList *FSegregationList = nullptr;
    QFrame *FLocationPanel = nullptr;
    QFrame *FSegregationPanel = nullptr;
    QLabel *FStatus[3] = {};
};
