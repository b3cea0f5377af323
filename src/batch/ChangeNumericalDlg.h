#pragma once
// Sets one numeric parameter on many cables after checking the value against its range.
#include "DbCable.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class TChangeNumericalDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TChangeNumericalDialog(QWidget *aParent = nullptr);
    void SetData();
    void OkClick();

    std::vector<TDbCableTag *> AList;
    QComboBox *ComboBoxParameter = nullptr;
    QLineEdit *EditValue = nullptr;
    QLabel *LabelUnit = nullptr;
};

// Creates the dialog for aCables, shows it modally and answers its result (1 for Ok).
int ShowChangeNumericalDialog(const std::vector<TDbCableTag *> &aCables, QWidget *aParent = nullptr);
