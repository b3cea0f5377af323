#pragma once
// Sets one cable type on many cables; a type that does not exist is refused.
#include "DbCable.h"

#include <QDialog>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class TChangeTypeDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TChangeTypeDialog(QWidget *aParent = nullptr);
    void SetData();
    void OkClick();

    std::vector<TDbCableTag *> AList;
    QString ObjType = QStringLiteral("CABLE");
    QComboBox *ComboType = nullptr;
};

// Creates the dialog for aCables, shows it modally and answers its result (1 for Ok).
int ShowChangeTypeDialog(const QString &aObjType, const std::vector<TDbCableTag *> &aCables, QWidget *aParent = nullptr);
