#include "CredentialsDlg.h"

#include "CredentialsPrompt.h"
#include "LogonWidgets.h"
#include "StringUtils.h"
#include "GlobalUnitGui.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
class TDialogPrompt : public TCredentialsPrompt
{
public:
    bool askCredentials(const QString &aLinkName, const QString &aServer, QString &aUserName,
                        QString &aPassword) override
    {
        return TCredentialsDialog::Ask(aLinkName, aServer, aUserName, aPassword);
    }
};
} // namespace

TCredentialsDialog::TCredentialsDialog(const QString &aLinkName, const QString &aServer, QWidget *aParent)
    : QDialog(aParent)
{
    setObjectName(QStringLiteral("CredentialsDialog"));
    setWindowTitle(QStringLiteral("Logon to the database server"));
    // Wide enough that the window manager shows the whole title beside its icon and buttons.
    setMinimumWidth(fontMetrics().horizontalAdvance(windowTitle()) + TitleBarRoom);
    auto *group = new QGroupBox(QStringLiteral("Project \"%1\" on %2").arg(aLinkName, aServer));
    edUserName = new QLineEdit;
    edUserName->setObjectName(QStringLiteral("edUserName"));
    edPassword = new QLineEdit;
    edPassword->setObjectName(QStringLiteral("edPassword"));
    edPassword->setEchoMode(QLineEdit::Password);
    auto *form = new QFormLayout(group);
    form->addRow(QStringLiteral("Username"), edUserName);
    form->addRow(QStringLiteral("Password"), edPassword);
    btnOk = new QPushButton(QStringLiteral("Ok"));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Cancel"));
    LayOutWithOkCancel(this, group, btnOk, btnCancel);
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (!TrimText(edUserName->text()).isEmpty())
            accept();
    });
}

bool TCredentialsDialog::Ask(const QString &aLinkName, const QString &aServer, QString &aUserName, QString &aPassword)
{
    TCredentialsDialog dialog(aLinkName, aServer, DialogOwnerWindow());
    dialog.edUserName->setText(aUserName);
    if (!aUserName.isEmpty())
        dialog.edPassword->setFocus();
    if (dialog.exec() != QDialog::Accepted)
        return false;
    aUserName = TrimText(dialog.edUserName->text());
    aPassword = dialog.edPassword->text();
    return true;
}

void InstallCredentialsDialog()
{
    SetCredentialsPrompt(std::make_unique<TDialogPrompt>());
}
