#pragma once
// The user dialog: add a user, edit one, or change one's own password. Id and password turn
// upper case as typed; id at most 20 characters, password 10, description 50. Passwords are
// stored only as digests, so the password boxes start empty; when editing another user an empty
// password keeps the old one. A user changing their own password first gives the current one, so
// nobody else at an unlocked desk can change it.
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TNewPassWordDialog : public QDialog
{
    Q_OBJECT
public:
    enum class TMode { AddUser, EditUser, ChangePassword };
    explicit TNewPassWordDialog(TMode aMode, QWidget *aParent = nullptr);

    TMode Mode;
    QGroupBox *GroupBox = nullptr;
    QLineEdit *edUserId = nullptr;
    QLineEdit *edUserDesc = nullptr;
    QLineEdit *edCurrent = nullptr; // only when changing one's own password
    QLineEdit *edPassword = nullptr;
    QLineEdit *edConfirm = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

    void OkClick();

private:
    // The refusal of the current password box, empty when it is right (or not asked).
    QString CurrentPasswordRefusal(const QString &aUserId) const;
};

// True on OK; the three texts then hold the dialog's values (trimmed). An empty given id makes
// it the add-user dialog. aPassword comes back empty when an edit keeps the old password.
bool ShowNewPassWordDialog(QString &aUserId, QString &aUserDesc, QString &aPassword, bool aChangePasswordMode);
// Settings > Change password...: the logged-on user's own description and password.
void ChangeOwnPassword();
