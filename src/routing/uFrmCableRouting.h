#pragma once
// The routing panel that the cable page embeds below its detail fields: the shown cable's route
// with the load of every segment, and the buttons that route it three ways, unroute and
// optimise it. It keeps the host's cable record up to date and calls back into the host.
#include <QWidget>

#include <functional>

class QPushButton;
class QTreeView;
class TDbCableTag;
class TRouteLoadModel;

using TShowCableStatusData = std::function<void(int aSeqNo)>;
using TJumpToNCProc = std::function<void(const QString &aNCName)>;
using TUpdateParentCableLength = std::function<void()>;
using TSaveCableData = std::function<bool()>;
using TSetCableRouted = std::function<void(bool aValue)>;
using TIRMCableChanged = std::function<bool()>;
using TSaveCableIRM = std::function<void()>;
using TShowCableData = std::function<void()>;

class TfrmCableRouting : public QWidget
{
    Q_OBJECT
public:
    explicit TfrmCableRouting(QWidget *aParent = nullptr);

    // The host's record of the shown cable; changed in place, never owned.
    void SetCurrentDbCableData(TDbCableTag *aCable) { FCurrentDbCableData = aCable; }
    // Lists the cable's route; aFLoad when a segment is over its area or width, aWLoad over its weight.
    void ShowRouting(int ATag_Seq_No, bool &aFLoad, bool &aWLoad);
    // Whether the cable's stored route is over a limit somewhere.
    bool OverLoaded(int ATag_Seq_No) const;
    void ClearAll();
    void EnableButtons();
    // Shows the "Route load" report of the route on the panel; "Cable is not routed" without one.
    void CableRouteReport();

    bool EditMode = false;
    TShowCableStatusData ShowCableStatusData;
    TJumpToNCProc JumpToNCProc;
    TUpdateParentCableLength UpdateParentCableLength;
    TSaveCableData SaveCableData;
    TSetCableRouted SetCableRouted;
    TIRMCableChanged CableIRMChanged;
    TSaveCableIRM SaveCableIRM;
    TShowCableData ShowCableData;

    QTreeView *Tree = nullptr;
    QPushButton *BtnRemove = nullptr;
    QPushButton *BtnAutoRoute = nullptr;
    QPushButton *BtnRouteManual = nullptr;
    QPushButton *BtnRouteLike = nullptr;
    QPushButton *BtnOptimize = nullptr;
    TRouteLoadModel &model() const { return *FModel; }

public slots:
    void RemoveFromRouteClick();
    void AutoRouteClick();
    void RouteManualClick();
    void RouteLikeClick();
    void OptimizeClick();
    void TreeDoubleClick(const QModelIndex &aIndex);

private:
    enum class TRoad { Auto, Manual, Like };
    bool HasRoute() const;
    bool MayRoute();
    void Route(TRoad aRoad);
    bool RunRoad(TRoad aRoad, double &aRoutedLen);
    void AfterRouteChange(bool aRefreshStatus);

    TRouteLoadModel *FModel = nullptr;
    TDbCableTag *FCurrentDbCableData = nullptr;
    int FTag_Seq_No = 0;
};
