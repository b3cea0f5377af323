#pragma once
// Asks for the server login a project link does not store: user name and password, the
// password hidden. Installed as the program's credentials prompt, so that opening such a link
// asks the person at the screen instead of logging on as someone else.
#include <QDialog>

class QLineEdit;
class QPushButton;

class TCredentialsDialog : public QDialog
{
    Q_OBJECT
public:
    TCredentialsDialog(const QString &aLinkName, const QString &aServer, QWidget *aParent = nullptr);

    // Shows the dialog with what is known; true on OK with both fields filled in.
    static bool Ask(const QString &aLinkName, const QString &aServer, QString &aUserName, QString &aPassword);

    QLineEdit *edUserName = nullptr;
    QLineEdit *edPassword = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;

    // What a title bar takes beside the title: the window icon and the buttons.
    static constexpr int TitleBarRoom = 160;
};

// Makes the dialog the credentials prompt of the data-access layer.
void InstallCredentialsDialog();
