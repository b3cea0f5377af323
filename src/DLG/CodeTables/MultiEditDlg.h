#pragma once
// The editor of one row of a simple code table: a code, a description and, for locations a
// position, for segregations a sort order; for the wires of a cable specification only the
// wire colour. A new row is added and read back; an edited row keeps its code (the key).
#include "CodeTableAccess.h"
#include "LookUpDialogType.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TMultiEditDialog : public QDialog
{
    Q_OBJECT
public:
    // Raises "Procedure called with unknown dialog type" for a type without a row editor.
    TMultiEditDialog(TLookUpDialogType aType, bool aNew, TBaseDbObject *aObject, const QString &aCodeType,
                     QWidget *aParent = nullptr);

    // Checks and writes; closes with OK once a record is present.
    void OkClick();
    // The saved row's record: for a new row the one read back; for an edit the record passed in.
    std::unique_ptr<TBaseDbObject> TakeNewObject() { return std::move(FNewObject); }

    bool IsOk = false;
    TLookUpDialogType DlgType;
    bool ANew;
    TBaseDbObject *AObject;  // the edited record (not owned); null for a new row
    QString CodeType;

    QLabel *CodeLabel = nullptr;
    QLineEdit *CodeEdit = nullptr;
    QLineEdit *DescEdit = nullptr;
    QLabel *PositionLabel = nullptr;
    QLineEdit *PositionEdit = nullptr;
    QLabel *ComboLabel = nullptr;
    QComboBox *Combo = nullptr;
    QPushButton *OkBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

protected:
    void showEvent(QShowEvent *aEvent) override;

private:
    void LayOut();
    void FillFromRecord();
    bool CheckTexts(TCodeRowValues &aValues);
    void SaveWireColor();
    void SaveRow(const TCodeRowValues &aValues);
    void ApplyToRecord(const TCodeRowValues &aValues);

    const TCodeTableAccess &FAccess;
    std::unique_ptr<TBaseDbObject> FNewObject;
};

// Edits aObject (a record of the type's table) in place; true when it was saved. Raises for a
// type the editor does not handle, before anything is shown.
bool ShowMultiEditDialog(TLookUpDialogType DlgType, TBaseDbObject &AObject, const QString &CodeType);
// A new row of the type's table, read back after it was added; null when none was saved.
std::unique_ptr<TBaseDbObject> ShowMultiEditDialog(TLookUpDialogType DlgType, const QString &CodeType);
