#pragma once
// The one-line text input: a prompt, an edit and OK / Cancel with the caller's captions.
#include <QDialog>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

class TTextInputDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TTextInputDialog(QWidget *aParent = nullptr);

    // Every typed letter becomes upper case.
    void SetUpperCase(bool aUpperCase);
    // Every character shows as "*".
    void SetPassword(bool aPassword);
    // The edit's text, all selected (again on every focus) or with the caret at its end.
    void SetText(const QString &aText, bool aSelectAll);

    QLabel *PromptLbl = nullptr;
    QLineEdit *Edit1 = nullptr;
    QPushButton *OKBtn = nullptr;
    QPushButton *CancelBtn = nullptr;
    QFrame *CountPanel = nullptr;

protected:
    bool eventFilter(QObject *aWatched, QEvent *aEvent) override;

private:
    bool mSelectAllOnFocus = false;
};

// True when the user confirmed with OK; only then does aText take the edit's content.
bool InputTextDlg(const QString &aCaption, const QString &aPrompt, const QString &aOkCaption,
                  const QString &aCancelCaption, QString &aText, bool aPassword, bool aUpperCase, bool aSelectAll);
