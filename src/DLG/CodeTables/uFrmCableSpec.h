#pragma once
// The editor of the cable specifications: the list of all specifications from the cache, a
// panel with the fields of the chosen one, its wire list generated and shown, and a new cable
// type of it. Edits are written from a copy: the cached record changes only after the write.
#include "Cable_Spec.h"

#include <QDialog>

#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QWidget;

class TfrmCableSpec : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmCableSpec(QWidget *aParent = nullptr);

    // Fills the list and selects InitialSpec (nothing when it names none) or the first row.
    void ShowList();
    void SetEditMode(bool aEdit, bool aHasSelection, bool aSeveral);
    void SelectionChanged();
    void ShowSelectedSpec();
    void NewClick();
    void EditClick();
    // False, with a message, when a field cannot be read or the write fails: edit mode stays.
    bool SaveClick();
    void CancelClick();
    void CopyClick();
    void DeleteClick();
    void RefreshClick();
    void GenerateWiresClick();
    void ShowWiresClick();
    void GenerateTypeClick();
    // All specifications to a workbook.
    void ExcelClick();
    void SelectSpec(int aSeqNo);

    QString InitialSpec;
    bool Changed = false;
    bool EditMode() const { return FEditMode; }
    const TCable_Spec *ActiveSpec() const { return FActiveCableSpec; }

    QTreeWidget *List = nullptr;
    QWidget *Panel = nullptr;
    QLineEdit *CodeEdit = nullptr, *DescEdit = nullptr, *GroupsEdit = nullptr, *WiresEdit = nullptr;
    QLineEdit *WeightEdit = nullptr, *RatingEdit = nullptr, *MaxTempEdit = nullptr, *ODiamEdit = nullptr;
    QLineEdit *UDiamEdit = nullptr, *SpacingEdit = nullptr, *ResistanceEdit = nullptr, *ReactanceEdit = nullptr;
    QLineEdit *TempCoEdit = nullptr, *UpdatedDateEdit = nullptr, *UpdatedByEdit = nullptr;
    QComboBox *CrossSecCombo = nullptr, *BlockWidthCombo = nullptr, *BlockDepthCombo = nullptr, *MethodCombo = nullptr;
    QCheckBox *CommonScrBox = nullptr, *IndScrBox = nullptr;
    QAction *acRefresh = nullptr, *acNew = nullptr, *acSave = nullptr, *acDelete = nullptr, *acCopy = nullptr;
    QAction *acEdit = nullptr, *acExcel = nullptr, *acShowWires = nullptr, *acGenWires = nullptr, *acGenType = nullptr;
    QPushButton *SaveBtn = nullptr, *CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent *aEvent) override;
    void keyPressEvent(QKeyEvent *aEvent) override;

private:
    void LayOut();
    void AddTools(class QToolBar *aBar);
    QWidget *BuildPanel();
    void FillLists();
    void ClearPanel();
    void AddNode(const TCable_Spec &aSpec);
    QList<int> SelectedSeqNos() const;
    bool ReadPanel(TCable_Spec &aSpec) const;
    bool AskNewCode(const QString &aCaption, QString &aCode) const;
    void StoreNew(std::unique_ptr<TCable_Spec> aSpec);
    bool RemoveSpec(int aSeqNo);
    void DeleteSeveral(const QList<int> &aSeqNos);

    TCable_Spec *FActiveCableSpec = nullptr;
    bool FEditMode = false;
};

// Opens the editor modally with aInitialSpec chosen; true when anything was changed.
bool ShowCableSpecDialog(const QString &aInitialSpec = {});
