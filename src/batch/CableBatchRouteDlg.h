#pragma once
// Routes the ticked cables of the batch dialog at once: each by its own shortest route, or all
// along the route of a routed cable between the same two nodes; then lists what became of each.
#include "CableBatchRouter.h"
#include "DbCable.h"

#include <QDialog>

#include <vector>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

class TCableBatchRouteDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TCableBatchRouteDialog(QWidget *aParent = nullptr);

    void SetCables(const std::vector<TDbCableTag *> &aCables);
    // Runs the batch as chosen; false (with a message) when "like" has no candidate chosen.
    bool RouteClick();
    // The outcome of the last run.
    const std::vector<TBatchCableResult> &Results() const { return FResults; }

    std::vector<TDbCableTag *> FCableList;
    bool Routed = false;

    QRadioButton *RbShortest = nullptr;
    QRadioButton *RbLike = nullptr;
    QGroupBox *PanelLike = nullptr;
    QListWidget *ListCandidates = nullptr;
    QLineEdit *EditFromNode = nullptr;
    QLineEdit *EditToNode = nullptr;
    QListWidget *ListRouteSegments = nullptr;
    QPushButton *BtnRoute = nullptr;
    QPushButton *BtnCancel = nullptr;

private:
    void ModeChanged();
    void FillCandidates();
    void ShowCandidateRoute();

    std::vector<TBatchCableResult> FResults;
};

// Shows the dialog modally for aCables; whether a run took place.
bool ShowCableBatchRouteDialog(const std::vector<TDbCableTag *> &aCables, QWidget *aParent = nullptr);
