#pragma once
// Routes one cable automatically: the shortest route through its via nodes, or every route
// within a length and a segment limit, listed by length; the chosen route is stored with the
// lane optimisation, the Routed status and the routed length in one transaction.
#include "DbCable.h"
#include "Qvx_Segment_Usage.h"
#include "RoutingUnit.h"

#include <QDialog>

#include <memory>
#include <vector>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableWidget;

class TRoutingDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TRoutingDialog(QWidget *aParent = nullptr);
    ~TRoutingDialog() override;

    void SetText();
    // Loads the cable of TagSeqNo with its via nodes and the segment figures, fills the window.
    void SetData();
    void ShowRoute();
    // The finder of the last search; null before the first.
    const TAlgorithm *Finder() const { return FFinder.get(); }

    int TagSeqNo = 0;
    bool Ok = false;
    std::unique_ptr<TDbCableTag> CObj;
    // Routes kept by an all-routes search at most (0: no limit); the search says when it stopped.
    int RouteLimit = 10000;

    QLineEdit *EditCableName = nullptr;
    QLineEdit *EditDescription = nullptr;
    QLineEdit *EditStatus = nullptr;
    QLineEdit *EditSegregation = nullptr;
    QLineEdit *EditCableType = nullptr;
    QLineEdit *EditCableTypeDesc = nullptr;
    QLabel *LabelCableSize = nullptr;
    QLineEdit *EditFromTag = nullptr;
    QLineEdit *EditToTag = nullptr;
    QLineEdit *EditFromNode = nullptr;
    QLineEdit *EditToNode = nullptr;
    QLineEdit *EditViaNodes = nullptr;
    QRadioButton *RbShortest = nullptr;
    QRadioButton *RbAllPaths = nullptr;
    QLineEdit *EditLength = nullptr;
    QLineEdit *EditSegments = nullptr;
    QPushButton *BtnFindRoute = nullptr;
    QLabel *LabelRouteCount = nullptr;
    QLabel *LabelSearchEnd = nullptr;
    QListWidget *ListRoutes = nullptr;
    QPushButton *BtnRouteCable = nullptr;
    QTableWidget *GridDetails = nullptr;

public slots:
    void FindRouteClick();
    void RouteCableClick();
    void ModeChanged();

private:
    QGroupBox *BuildCableInfo();
    QGroupBox *BuildRouteOptions();
    QGroupBox *BuildRoutes();
    bool LoadCable();
    void FillCableInfo();
    QString CableSizeHint() const;
    bool ReadLimit(QLineEdit *aEdit, const QString &aName, int &aValue) const;
    bool SearchEnds(int &aStart, int &aEnd) const;
    void NewFinder();
    void ListRoutesFound();
    void ShowSearchEnd();

    std::unique_ptr<TQvx_Segment_Usage_List> SegmentUsageList;
    std::unique_ptr<TAlgorithm> FFinder;
    std::vector<const TRoute *> FListed;     // by length, first found first among equals
};
