#pragma once
// The editor of one cable type: the specification it names, its commercial data and its drum
// data. A new type is added and read back; an edited type keeps its name (the update's key).
#include "DbTypesUnit.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

class TCableTypeDialog : public QDialog
{
    Q_OBJECT
public:
    // aCableType null: a new type, preset to the specification aInitSpecSeqNo (0: none).
    TCableTypeDialog(TDbCableType *aCableType, int aInitSpecSeqNo, QWidget *aParent = nullptr);

    void OkClick();
    // Lets the user choose the specification from the table of all specifications.
    void ChooseSpecClick();
    std::unique_ptr<TDbCableType> TakeNewType() { return std::move(FNewType); }

    TDbCableType *CableType;   // the edited record (not owned); null for a new type
    bool IsOk = false;
    int Init_CABLE_SPEC_SEQ_NO = 0;

    QLineEdit *TypeEdit = nullptr;
    QLineEdit *DescEdit = nullptr;
    QLineEdit *ColorEdit = nullptr;
    QLineEdit *SupplierEdit = nullptr;
    QLineEdit *SuppTypeNoEdit = nullptr;
    QLineEdit *ArticleEdit = nullptr;
    QLineEdit *MaxLengthEdit = nullptr;
    QLineEdit *SpareEdit = nullptr;
    QComboBox *SpecCombo = nullptr;
    QToolButton *SpecBtn = nullptr;
    QPushButton *OkBtn = nullptr;
    QPushButton *CancelBtn = nullptr;

private:
    void LayOut();
    void FillFromRecord();
    void SelectSpec(int aSeqNo);
    bool ReadLength(QLineEdit *aEdit, const QString &aLabel, double &aValue) const;
    bool CheckTexts() const;
    void Save(const QString &aType, double aMaxLength, double aSpare, int aSpecSeqNo);

    std::unique_ptr<TDbCableType> FNewType;
};

// Edits aCableType in place; true when it was saved.
bool ShowCableTypeDialog(TDbCableType &CableType);
// A new cable type preset to the specification InitSpecSeqNo (0: none); null when none was saved.
std::unique_ptr<TDbCableType> ShowCableTypeDialog(int InitSpecSeqNo);
