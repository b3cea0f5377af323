#pragma once
// User administration: the project's users with their levels. Nobody changes their own level
// or removes themselves; the list changes only when the database took the change.
#include "DbUser.h"
#include "ObjList.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

class TSecurityDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TSecurityDialog(QWidget *aParent = nullptr);

    QGroupBox *GroupBox = nullptr;
    QLabel *lblUsers = nullptr;
    QListWidget *lvUsers = nullptr;
    QPushButton *btnAdd = nullptr;
    QPushButton *btnEdit = nullptr;
    QPushButton *btnRemove = nullptr;
    QPushButton *btnApply = nullptr;
    QPushButton *btnClose = nullptr;
    QGroupBox *gbPermissions = nullptr;
    QButtonGroup *rgPermissions = nullptr;

    // The selected user, null when none.
    TDbUser *SelectedUser() const;
    void SelectUser(const QString &aUserId);

    void AddClick();
    void EditClick();
    void RemoveClick();
    void ApplyClick();

    // The permission codes of the four levels, in the order of the radio group.
    static const QStringList &LevelCodes();
    // The level of a user: administrator before super user before normal user, else read-only.
    static int LevelOf(const TDbUser &aUser);

private:
    void LoadUsers();
    void FillList(const QString &aSelectId);
    void SelectionChanged();

    TObjList<TDbUser> FUsers;
};

// Opens the user administration; nothing unless the logged-on user is an administrator.
void ShowSecurityDialog();
