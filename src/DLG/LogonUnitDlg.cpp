#include "LogonUnitDlg.h"

#include "GlobalData.h"
#include "IniFile.h"
#include "StringUtils.h"
#include "TextUnit.h"
#include "LogonWidgets.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

TLogonUnitDialog::TLogonUnitDialog(QWidget *aParent)
    : QDialog(aParent)
{
    setObjectName(QStringLiteral("LogonUnitDialog"));
    GroupBox = new QGroupBox;
    lblUserId = new QLabel;
    lblPassword = new QLabel;
    UserIDEd = new QLineEdit;
    UserIDEd->setObjectName(QStringLiteral("UserIDEd"));
    UserPWEd = new QLineEdit;
    UserPWEd->setObjectName(QStringLiteral("UserPWEd"));
    UserPWEd->setEchoMode(QLineEdit::Password);
    SetUpperCaseInput(UserIDEd);
    SetUpperCaseInput(UserPWEd);
    auto *form = new QFormLayout(GroupBox);
    form->addRow(lblUserId, UserIDEd);
    form->addRow(lblPassword, UserPWEd);
    btnOk = new QPushButton;
    btnCancel = new QPushButton;
    LayOutWithOkCancel(this, GroupBox, btnOk, btnCancel);
    // Enter is handled in keyPressEvent, so no button is the default one.
    btnOk->setAutoDefault(false);
    connect(btnOk, &QPushButton::clicked, this, &TLogonUnitDialog::OkClick);
    timerAutologon = new QTimer(this);
    timerAutologon->setInterval(20);
    timerAutologon->setSingleShot(true);
    connect(timerAutologon, &QTimer::timeout, this, [this] {
        UserPWEd->setText(UserIDEd->text());
        OkClick();
    });
    SetTexts();
    setMinimumWidth(320);
}

void TLogonUnitDialog::SetTexts()
{
    setWindowTitle(TranslateText(QStringLiteral("Logon")));
    GroupBox->setTitle(TranslateText(QStringLiteral("Enter user id and password")));
    lblUserId->setText(TranslateText(QStringLiteral("User id")));
    lblPassword->setText(TranslateText(QStringLiteral("Password")));
    btnOk->setText(TranslateText(QStringLiteral("Ok")));
    btnCancel->setText(TranslateText(QStringLiteral("Cancel")));
}

void TLogonUnitDialog::showEvent(QShowEvent *aEvent)
{
    QDialog::showEvent(aEvent);
    UserPWEd->clear();
    IsOk = false;
    if (!UserIDEd->text().isEmpty())
        UserPWEd->setFocus();
    if (AutoLogon)
        timerAutologon->start();
}

void TLogonUnitDialog::keyPressEvent(QKeyEvent *aEvent)
{
    const bool enter = aEvent->key() == Qt::Key_Return || aEvent->key() == Qt::Key_Enter;
    if (enter && (aEvent->modifiers() & Qt::ControlModifier)) {
        UserPWEd->setText(UserIDEd->text());
        OkClick();
    } else if (enter) {
        OkClick();
    } else {
        QDialog::keyPressEvent(aEvent);
    }
}

void TLogonUnitDialog::OkClick()
{
    if (!DemoUserId.isEmpty() && TrimText(UserIDEd->text()) == DemoUserId)
        UserPWEd->setText(DemoPassword);
    if (TrimText(UserIDEd->text()).isEmpty() || TrimText(UserPWEd->text()).isEmpty())
        return;
    IsOk = true;
    accept();
}

void ShowLogonDialog(QString &aUserId, QString &aPassword, bool aAutoSubmit)
{
    TLogonUnitDialog dialog;
    if (GlobalData) {
        const TIniFile ini(GlobalData->UserIniFile());
        dialog.DemoUserId = TrimText(ini.readString(QStringLiteral("LOGON"), QStringLiteral("DemoUserId"), QString()));
        dialog.DemoPassword = ini.readString(QStringLiteral("LOGON"), QStringLiteral("DemoPassword"), QString());
    }
    dialog.AutoLogon = aAutoSubmit;
    dialog.UserIDEd->setText(aUserId);
    dialog.exec();
    if (dialog.IsOk) {
        aUserId = TrimText(dialog.UserIDEd->text());
        aPassword = TrimText(dialog.UserPWEd->text());
    } else {
        aUserId.clear();
        aPassword.clear();
    }
}
