#pragma once
// The one editor of the small code tables: every row of the chosen table in a list, with
// Refresh, New, Edit, Delete and a spreadsheet export (cable types also a usage report and a jump
// to their specification); New and Edit go to the row editor (the
// cable type editor for cable types), Delete refuses codes in use and says where they are used.
// As a picker it also hands back the code of the chosen row.
#include "CodeTableAccess.h"
#include "ListViewRoutines.h"
#include "LookUpDialogType.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QToolBar;
class QAction;
class QTreeView;
class TLookUpModel;

class TLookUpDialog : public QDialog
{
    Q_OBJECT
public:
    TLookUpDialog(TLookUpDialogType aType, const QString &aSelectName, const QString &aParentCode,
                  bool aPicker = false, QWidget *aParent = nullptr);

    void SetDialogText();
    void SetDialogData();
    void EnableDisableBtn();
    void NewClick();
    void EditClick();
    void DeleteClick();
    void ExcelClick();
    // Cable types: the specification editor opened on the selected type's specification.
    void JumpToSpecClick();
    // Picker: takes the selected row's code and closes with OK.
    void SelectClick();

    QList<int> SelectedRows() const;
    void SelectRow(int aRow);

    QString FCodeType;
    TLookUpDialogType DialogType;
    QString DbParentCode;
    QString SelectName;
    bool Changed = false;
    bool Picker = false;
    QString PickedCode;  // the first column of the row chosen in picker mode

    QToolBar *ToolBar = nullptr;
    QAction *RefreshAct = nullptr;
    QAction *NewAct = nullptr;
    QAction *DeleteAct = nullptr;
    QAction *EditAct = nullptr;
    QAction *ExcelAct = nullptr;
    QAction *TypeReportAct = nullptr;
    QAction *JumpAct = nullptr;
    QTreeView *ListView = nullptr;
    QLabel *StatusLine = nullptr;
    QPushButton *SelectBtn = nullptr;
    TLookUpModel *Model = nullptr;

protected:
    void keyPressEvent(QKeyEvent *aEvent) override;
    void showEvent(QShowEvent *aEvent) override;

private:
    void ShowCount();
    bool EditRecord(TBaseDbObject &aRecord);
    std::unique_ptr<TBaseDbObject> NewRecord();
    QString DeleteQuestion(const QList<int> &aRows) const;
    void DeleteOne(int aRow);
    void DeleteMany(const QList<int> &aRows);
    int ColumnsWidth() const;

    const TCodeTableAccess &FAccess;
    TListViewSort FSort;
};

// Shows the table of DialogType with SelectName's row selected; true when anything was
// added, changed or deleted. With aPicked the window also offers "Select": the chosen row's
// code lands there (empty when none was chosen).
bool ShowLookUpDialog(TLookUpDialogType DialogType, const QString &SelectName, const QString &DbParentCode,
                      QString *aPicked = nullptr);
