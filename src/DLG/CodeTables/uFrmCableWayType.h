#pragma once
// The editor of the cableway types: the list of all types from the cache, a panel with the
// chosen one's shape and sizes, span, load and default factors, and, after a saved change of a
// default factor, the offer to carry it into the segments or cableways of the type. Edits are
// written from a copy: the cache is read again only after the write went through.
#include "CableWaySpecDefaultValueChange.h"
#include "CableWayType.h"
#include "CableWayTypeTexts.h"

#include <QDialog>

#include <functional>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTreeWidget;

class TfrmCablewayType : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCablewayType(QWidget *aParent = nullptr);

    // Fills the list from the cache, keeping the selection or choosing the first row.
    void ShowList();
    void SetEditMode(bool aEdit, bool aHasSelection, bool aSeveral);
    void SelectionChanged();
    void ClearPanel();
    void ShapeChanged();
    void NewClick();
    void EditClick();
    void CopyClick();
    // False, with a message, when the panel cannot be read or the write fails: edit mode stays.
    bool SaveClick();
    void CancelClick();
    void DeleteClick();
    void ExcelClick();
    void UsageReportClick();
    void SelectType(int aSeqNo);

    bool Changed = false;
    bool EditMode() const { return FEditMode; }
    int ShownSeqNo() const { return FCWT_ID; }

    // Offers a changed default factor to the type's segments or cableways; the window of that
    // offer unless set.
    std::function<void(int aCwtSeqNo, TShowMode aMode, float aNewFactor, float aOldFactor)> OfferDefaultChange;

    QTreeWidget *List = nullptr;
    QWidget *Panel = nullptr;
    QLineEdit *NameEdit = nullptr, *DescEdit = nullptr;
    QGroupBox *RoutingGroup = nullptr;
    QComboBox *ShapeCombo = nullptr;
    QLabel *ShapeLabel = nullptr, *CalculatedLabel = nullptr;
    QStackedWidget *SizePages = nullptr;
    QLineEdit *DiameterEdit = nullptr, *WidthEdit = nullptr, *HeightEdit = nullptr, *OnlyWidthEdit = nullptr;
    QLineEdit *FrameWidthEdit = nullptr, *FrameHeightEdit = nullptr, *FrameCountEdit = nullptr;
    QLineEdit *SpanEdit = nullptr, *LoadEdit = nullptr, *FillEdit = nullptr, *WeightEdit = nullptr;
    QAction *acNew = nullptr, *acSave = nullptr, *acDelete = nullptr, *acCopy = nullptr, *acEdit = nullptr;
    QAction *acExcel = nullptr, *acUsageSelected = nullptr, *acUsageAll = nullptr;
    QPushButton *SaveBtn = nullptr, *CancelBtn = nullptr;

protected:
    void showEvent(class QShowEvent *aEvent) override;
    void keyPressEvent(class QKeyEvent *aEvent) override;
    void reject() override;

private:
    void LayOut();
    void AddTools(class QToolBar *aBar);
    QWidget *BuildPanel();
    QWidget *BuildSizePages();
    void AddNode(const TCableWayType &aType);
    QList<int> SelectedSeqNos() const;
    void ShowType(const TCableWayType &aType);
    bool ReadPanel(TCableWayType &aType) const;
    // The trimmed upper-case name typed; false when cancelled, empty or already a type's name
    // (only the empty name is told here).
    bool AskNewName(const QString &aCaption, const QString &aPrompt, QString &aName) const;
    bool Validate() const;
    void OfferChangedFactors(const TCableWayType &aSaved, float aOldFill, float aOldWeight);
    void RebuildAndSelect(int aSeqNo);
    void DeleteSeveral(const QList<int> &aSeqNos);
    bool MayClose();
    TCablewaySizes Sizes() const;

    int FAreaMeasurementType = -1;
    int FCWT_ID = -1;
    bool FIsNewCableWayType = false;
    bool FEditMode = false;
};

// Opens the editor modally; true when any type was changed.
bool ShowCablewayTypeDialog();
