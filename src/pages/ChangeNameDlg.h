#pragma once
// "Change name and description" of a terminal row or point: the name in upper case. Checks
// nothing itself; the caller refuses an empty or taken name.
#include <QDialog>

class QLineEdit;

class TChangeNameDialog : public QDialog
{
    Q_OBJECT
public:
    TChangeNameDialog(const QString &aName, const QString &aDescription, QWidget *aParent = nullptr);

    QLineEdit *NameEd = nullptr;
    QLineEdit *DescriptionEd = nullptr;
};

// True on OK; aName (trimmed, upper case) and aDescription (trimmed) then hold the new texts.
bool ShowChangeNameDialog(QString &aName, QString &aDescription, QWidget *aParent = nullptr);
