#pragma once
// Signs or removes one status on many cables; cables whose status the order rules keep are listed and left alone.
#include "DbCable.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class TChangeStatusDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TChangeStatusDialog(QWidget *aParent = nullptr);
    void SetData();
    void OkClick();

    std::vector<TDbCableTag *> AList;
    QRadioButton *RbSet = nullptr;
    QRadioButton *RbRemove = nullptr;
    QComboBox *ComboStatus = nullptr;
};

// Creates the dialog for aCables, shows it modally and answers its result (1 for Ok).
int ShowChangeStatusDialog(const std::vector<TDbCableTag *> &aCables, QWidget *aParent = nullptr);
