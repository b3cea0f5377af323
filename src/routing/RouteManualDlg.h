#pragma once
// Routes a cable by hand: from its from node the user adds, one at a time, a segment leaving the
// node reached so far (compatible segregation and installation method, never back to a node
// already on the path) until the to node is reached.
#include "DbCable.h"
#include "RoutingHelpUnit.h"

#include <QDialog>
#include <QList>

#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class TRouteManualDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TRouteManualDialog(QWidget *aParent = nullptr);
    ~TRouteManualDialog() override;

    // Loads the cable of CableSeqNo and starts the path at its from node; false without a cable.
    bool Init();

    int CableSeqNo = 0;
    bool Ok = false;
    double Len = 0;   // metres

    QLineEdit *EditFromNode = nullptr;
    QLineEdit *EditCable = nullptr;
    QLineEdit *EditToNode = nullptr;
    QLineEdit *EditCurrentNode = nullptr;
    QTableWidget *GridChoices = nullptr;
    QTableWidget *GridRoute = nullptr;
    QGroupBox *GroupRoute = nullptr;
    QPushButton *BtnAdd = nullptr;
    QPushButton *BtnRemoveLast = nullptr;
    QPushButton *BtnRoute = nullptr;
    QLabel *LabelGuidance = nullptr;
    QLabel *LabelWarning = nullptr;

public slots:
    void ChoiceSelected();
    void AddClick();
    void RemoveLastClick();
    void RouteClick();

private:
    void Refresh();
    void FillChoices(int aCurrentNode);
    void FillRoute();
    bool AtToNode() const;

    TRouteSegmentList FRouteSegments;       // chosen so far, in order (copies of the adjacency rows)
    QList<int> FRouteNodes;                 // the from node, then the node each segment reaches
    QList<int> FSegmentOptions;             // segment of each row of the choice grid
    TRouteSegmentList FChoices;
    QString FCurrNodeName;
    std::unique_ptr<TDbCableTag> FCObj;
    int FSelectedSegmentSeqNo = 0;
};

// Shows the dialog for the cable; true when it was routed, with its stored routed length.
bool ShowRouteManualDialog(int aCableSeqNo, double &aRoutedLen, QWidget *aParent = nullptr);
