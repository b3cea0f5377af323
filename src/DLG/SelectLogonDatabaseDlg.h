#pragma once
// The project picker: the names of all project links, the last used one chosen.
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

class TSelectLogonDatabaseDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TSelectLogonDatabaseDialog(QWidget *aParent = nullptr);

    // The chosen link's position, -1 until one is chosen.
    int dbIndex = -1;

    QLabel *lblProject = nullptr;
    QComboBox *cbDatabases = nullptr;
    QPushButton *btnLogon = nullptr;

    void LogonClick();
};

// The chosen link's index, or -1.
int SelectLogonDatabase();
