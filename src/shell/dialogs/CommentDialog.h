#pragma once
// A memo dialog for a comment text; read-only shows the text with a "Close" button alone. OK
// counts only when the text, trimmed, differs from the one passed in.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TCommentDialog : public QDialog
{
    Q_OBJECT
public:
    TCommentDialog(const QString &aCaption, bool aReadOnly, const QString &aText, int aWidth,
                   QWidget *aParent = nullptr);

    QString text() const;
    // OK: IsOk becomes whether the trimmed text differs from Remark; the dialog closes either way.
    void OkClick();

    bool IsOk = false;
    QString Remark;   // the text passed in
    QPlainTextEdit *memo() const { return mMemo; }
    QPushButton *okButton() const { return mOk; }
    QPushButton *cancelButton() const { return mCancel; }

private:
    QPlainTextEdit *mMemo = nullptr;
    QPushButton *mOk = nullptr;
    QPushButton *mCancel = nullptr;
};

// True and the trimmed text in aText on OK with a changed text; aText is left alone otherwise.
bool ShowCommentDialog(const QString &aCaption, bool aReadOnly, QString &aText, int aWidth);
