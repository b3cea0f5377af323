#pragma once
// The logon dialog: user id and password, both upper case as typed. With "autologon" it submits
// itself once, 20 ms after it shows, with the id as the password.
#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

class TLogonUnitDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TLogonUnitDialog(QWidget *aParent = nullptr);

    // The demonstration account of this installation ("Quillon.INI" [LOGON]); empty: none.
    QString DemoUserId;
    QString DemoPassword;
    bool AutoLogon = false;
    bool IsOk = false;

    QGroupBox *GroupBox = nullptr;
    QLabel *lblUserId = nullptr;
    QLabel *lblPassword = nullptr;
    QLineEdit *UserIDEd = nullptr;
    QLineEdit *UserPWEd = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
    QTimer *timerAutologon = nullptr;

    void OkClick();

protected:
    void showEvent(QShowEvent *aEvent) override;
    void keyPressEvent(QKeyEvent *aEvent) override;

private:
    void SetTexts();
};

// Shows the dialog prefilled with aUserId. On OK the trimmed id and password; on Cancel the id
// comes back empty.
void ShowLogonDialog(QString &aUserId, QString &aPassword, bool aAutoSubmit);
