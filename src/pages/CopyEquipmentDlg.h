#pragma once
// "Copy Equipment": the name, description and location of a copy of a piece of equipment. OK
// (or Enter anywhere) closes only for a name that no TAG row has.
#include <QDialog>

class QComboBox;
class QLineEdit;
class TTag;

class TFrmCopyEquipmentDlg : public QDialog
{
    Q_OBJECT
public:
    TFrmCopyEquipmentDlg(TTag &aTag, QWidget *aParent = nullptr);

    void OkClick();

    QLineEdit *NameEd = nullptr;
    QLineEdit *DescEd = nullptr;
    QComboBox *cbLocation = nullptr;

private:
    TTag &FTag;
};

// 1 = OK (aTag then holds the copy's name, description and location), 2 = cancelled.
int ShowCopyEquipmentDialog(TTag &aTag, QWidget *aParent = nullptr);
