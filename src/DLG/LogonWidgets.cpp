#include "LogonWidgets.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

void SetUpperCaseInput(QLineEdit *aEdit)
{
    QObject::connect(aEdit, &QLineEdit::textEdited, aEdit, [aEdit](const QString &aText) {
        const QString upper = aText.toUpper();
        if (upper == aText)
            return;
        const int cursor = aEdit->cursorPosition();
        aEdit->setText(upper.left(aEdit->maxLength()));
        aEdit->setCursorPosition(qMin(cursor, int(aEdit->text().size())));
    });
}

void LayOutWithOkCancel(QDialog *aDialog, QWidget *aGroup, QPushButton *aOk, QPushButton *aCancel)
{
    aOk->setObjectName(QStringLiteral("btnOk"));
    aCancel->setObjectName(QStringLiteral("btnCancel"));
    aCancel->setAutoDefault(false);
    auto *buttons = new QDialogButtonBox;
    buttons->addButton(aOk, QDialogButtonBox::AcceptRole);
    buttons->addButton(aCancel, QDialogButtonBox::RejectRole);
    auto *layout = new QVBoxLayout(aDialog);
    layout->addWidget(aGroup);
    layout->addWidget(buttons);
    QObject::connect(aCancel, &QPushButton::clicked, aDialog, &QDialog::reject);
}
