#include "NewPassWordDlg.h"

#include "DbUserTable.h"
#include "GlobalData.h"
#include "ProjectOpener.h"
#include "StringUtils.h"
#include "TextUnit.h"
#include "LogonWidgets.h"
#include "UserInterface.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
QLineEdit *NewEdit(const char *aName, int aMaxLength)
{
    auto *edit = new QLineEdit;
    edit->setObjectName(QLatin1String(aName));
    edit->setMaxLength(aMaxLength);
    return edit;
}

QString WindowTitle(TNewPassWordDialog::TMode aMode)
{
    switch (aMode) {
    case TNewPassWordDialog::TMode::AddUser:
        return TranslateText(QStringLiteral("Add user"));
    case TNewPassWordDialog::TMode::ChangePassword:
        return TranslateText(QStringLiteral("Change password"));
    case TNewPassWordDialog::TMode::EditUser:
        break;
    }
    return TranslateText(QStringLiteral("Edit user"));
}
} // namespace

TNewPassWordDialog::TNewPassWordDialog(TMode aMode, QWidget *aParent)
    : QDialog(aParent)
    , Mode(aMode)
{
    setObjectName(QStringLiteral("NewPassWordDialog"));
    setWindowTitle(WindowTitle(aMode));
    GroupBox = new QGroupBox(TranslateText(QStringLiteral("User data")));
    edUserId = NewEdit("edUserId", TProjectOpener::MaxUserIdLength);
    edUserDesc = NewEdit("edUserDesc", TProjectOpener::MaxUserDescLength);
    edPassword = NewEdit("edPassword", TProjectOpener::MaxPasswordLength);
    edConfirm = NewEdit("edConfirm", TProjectOpener::MaxPasswordLength);
    if (aMode == TMode::ChangePassword)
        edCurrent = NewEdit("edCurrent", TProjectOpener::MaxPasswordLength);
    for (QLineEdit *edit : {edCurrent, edPassword, edConfirm})
        if (edit)
            edit->setEchoMode(QLineEdit::Password);
    for (QLineEdit *edit : {edUserId, edCurrent, edPassword, edConfirm})
        if (edit)
            SetUpperCaseInput(edit);
    if (aMode == TMode::EditUser)
        edPassword->setPlaceholderText(TranslateText(QStringLiteral("unchanged")));
    auto *form = new QFormLayout(GroupBox);
    form->addRow(TranslateText(QStringLiteral("User id")), edUserId);
    form->addRow(TranslateText(QStringLiteral("User description")), edUserDesc);
    if (edCurrent)
        form->addRow(TranslateText(QStringLiteral("Current password")), edCurrent);
    form->addRow(TranslateText(aMode == TMode::ChangePassword ? QStringLiteral("New password")
                                                              : QStringLiteral("Password")), edPassword);
    form->addRow(TranslateText(QStringLiteral("Confirm password")), edConfirm);
    btnOk = new QPushButton(TranslateText(QStringLiteral("Ok")));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(TranslateText(QStringLiteral("Cancel")));
    LayOutWithOkCancel(this, GroupBox, btnOk, btnCancel);
    connect(btnOk, &QPushButton::clicked, this, &TNewPassWordDialog::OkClick);
    setMinimumWidth(360);
}

void TNewPassWordDialog::OkClick()
{
    const QString userId = TrimText(edUserId->text());
    const QString password = TrimText(edPassword->text());
    QString refusal;
    if (userId.isEmpty())
        refusal = QStringLiteral("Enter user id!");
    else if (TrimText(edUserDesc->text()).isEmpty())
        refusal = QStringLiteral("Enter user description");
    else if (const QString current = CurrentPasswordRefusal(userId); !current.isEmpty())
        refusal = current;
    else if (password.isEmpty() && Mode != TMode::EditUser)
        refusal = QStringLiteral("Enter password!");
    else if (password != TrimText(edConfirm->text()))
        refusal = QStringLiteral("The new and the confirmed password do not match!");
    else if (Mode == TMode::AddUser && GlobalData && GlobalData->IsConnected()
             && GlobalData->Db->Table<TDbUserTable>().Exists(userId))
        refusal = QStringLiteral("User id already exists!");
    if (!refusal.isEmpty()) {
        InfoDlg(TranslateText(refusal));
        return;
    }
    accept();
}

QString TNewPassWordDialog::CurrentPasswordRefusal(const QString &aUserId) const
{
    if (!edCurrent)
        return {};
    const QString current = TrimText(edCurrent->text());
    if (current.isEmpty())
        return QStringLiteral("Enter the current password!");
    const auto stored = GlobalData && GlobalData->IsConnected() ? GlobalData->Db->Table<TDbUserTable>().Get(aUserId)
                                                                : nullptr;
    return stored && stored->PasswordMatches(current) ? QString() : QStringLiteral("The current password is wrong!");
}

bool ShowNewPassWordDialog(QString &aUserId, QString &aUserDesc, QString &aPassword, bool aChangePasswordMode)
{
    using TMode = TNewPassWordDialog::TMode;
    const bool newUser = TrimText(aUserId).isEmpty();
    TNewPassWordDialog dialog(newUser ? TMode::AddUser : (aChangePasswordMode ? TMode::ChangePassword : TMode::EditUser));
    if (!newUser) {
        dialog.edUserId->setText(TrimText(aUserId));
        dialog.edUserId->setEnabled(false);
        dialog.edUserDesc->setText(TrimText(aUserDesc));
    }
    if (dialog.edCurrent)
        dialog.edCurrent->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    aUserId = TrimText(dialog.edUserId->text());
    aUserDesc = TrimText(dialog.edUserDesc->text());
    aPassword = TrimText(dialog.edPassword->text());
    return true;
}

void ChangeOwnPassword()
{
    if (!GlobalData || !GlobalData->User) {
        ErrorDlg(QStringLiteral("Error, user not found!"));
        return;
    }
    TDbUser &user = *GlobalData->User;
    QString userId = user.GetUserId();
    QString userDesc = user.GetUserDesc();
    QString password;
    if (!ShowNewPassWordDialog(userId, userDesc, password, true))
        return;
    TDbUser changed;
    changed.SetUserData(user.GetUserId(), userDesc, password, user.GetUserPermission());
    if (!GlobalData->Db->Table<TDbUserTable>().SaveUserDataToDatabase(changed))
        return; // the gateway has said why; the session keeps the old data
    user = changed;
    // The rights of this session stay as the logon fixed them.
    if (GlobalData->IsService())
        user.SetUserAcReadOnly(true);
    InfoDlg(TranslateText(QStringLiteral("User data changed")));
}
