#pragma once
// Sets one system number on many cables; the empty choice clears it.
#include "DbCable.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class TChangeSystemDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TChangeSystemDialog(QWidget *aParent = nullptr);
    void SetData();
    void OkClick();

    std::vector<TDbCableTag *> AList;
    QComboBox *ComboSystem = nullptr;
};

// Creates the dialog for aCables, shows it modally and answers its result (1 for Ok).
int ShowChangeSystemDialog(const std::vector<TDbCableTag *> &aCables, QWidget *aParent = nullptr);
