#include "CommentDialog.h"

#include "GlobalUnitGui.h"
#include "StringUtils.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TCommentDialog::TCommentDialog(const QString &aCaption, bool aReadOnly, const QString &aText, int aWidth,
                               QWidget *aParent)
    : QDialog(aParent), Remark(aText)
{
    setWindowTitle(aCaption);
    mMemo = new QPlainTextEdit(aText, this);
    mMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    mMemo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mMemo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SetEditReadOnly(mMemo, aReadOnly);

    auto *buttons = new QDialogButtonBox(this);
    mOk = buttons->addButton(DialogText(QStringLiteral("Ok")), QDialogButtonBox::AcceptRole);
    mCancel = buttons->addButton(DialogText(aReadOnly ? QStringLiteral("Close") : QStringLiteral("Cancel")),
                                 QDialogButtonBox::RejectRole);
    mOk->setVisible(!aReadOnly);
    mOk->setEnabled(!aReadOnly);
    mOk->setDefault(!aReadOnly);
    connect(buttons, &QDialogButtonBox::accepted, this, &TCommentDialog::OkClick);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mMemo);
    layout->addWidget(buttons);
    if (aWidth > 0)
        resize(aWidth, sizeHint().height());
}

QString TCommentDialog::text() const
{
    return mMemo->toPlainText();
}

void TCommentDialog::OkClick()
{
    IsOk = TrimText(text()) != Remark;
    accept();
}

bool ShowCommentDialog(const QString &aCaption, bool aReadOnly, QString &aText, int aWidth)
{
    TCommentDialog dialog(aCaption, aReadOnly, aText, aWidth, DialogOwnerWindow());
    if (dialog.exec() != QDialog::Accepted || aReadOnly || !dialog.IsOk)
        return false;
    aText = TrimText(dialog.text());
    return true;
}
