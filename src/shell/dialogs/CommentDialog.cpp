#include "CommentDialog.h"

#include "GlobalUnitGui.h"
#include "StringUtils.h"

#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TCommentDialog::TCommentDialog(const QString &aCaption, bool aReadOnly, const QString &aText, int aWidth,
                               QWidget *aParent)
    : QDialog(aParent)
{
    setWindowTitle(aCaption);
    mMemo = new QPlainTextEdit(aText, this);
    SetEditReadOnly(mMemo, aReadOnly);

    auto *buttons = new QDialogButtonBox(this);
    mOk = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    mCancel = buttons->addButton(aReadOnly ? QStringLiteral("Close") : QStringLiteral("Cancel"),
                                 QDialogButtonBox::RejectRole);
    mOk->setVisible(!aReadOnly);
    mOk->setDefault(!aReadOnly);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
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

bool ShowCommentDialog(const QString &aCaption, bool aReadOnly, QString &aText, int aWidth)
{
    TCommentDialog dialog(aCaption, aReadOnly, aText, aWidth, DialogOwnerWindow());
    if (dialog.exec() != QDialog::Accepted || aReadOnly)
        return false;
    aText = TrimText(dialog.text());
    return true;
}
