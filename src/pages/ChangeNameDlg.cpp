/*
 * Asks for a new name and description and hands them back through the caller's strings. The name
 * is turned to upper case while the user types and once more on OK, when both texts are also
 * trimmed.
 */
#include "ChangeNameDlg.h"

#include "StringUtils.h"
#include "TextUnit.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

TChangeNameDialog::TChangeNameDialog(const QString &aName, const QString &aDescription, QWidget *aParent)
    : QDialog(aParent)
{
    setObjectName(QStringLiteral("ChangeNameDialog"));
    setWindowTitle(QStringLiteral("Change name and description"));
    auto *form = new QFormLayout(this);
    NameEd = new QLineEdit(aName);
    NameEd->setObjectName(QStringLiteral("NameEd"));
    // textEdited fires for user input but not for setText, so this handler does not call itself.
    // setText moves the cursor to the end, so the position is put back: a "b" typed between A and
    // C gives "ABC" with the cursor still at 2.
    connect(NameEd, &QLineEdit::textEdited, this, [this](const QString &aText) {
        const int cursor = NameEd->cursorPosition();
        NameEd->setText(aText.toUpper());
        NameEd->setCursorPosition(cursor);
    });
    DescriptionEd = new QLineEdit(aDescription);
    DescriptionEd->setObjectName(QStringLiteral("DescriptionEd"));
    form->addRow(QStringLiteral("Enter new name"), NameEd);
    form->addRow(QStringLiteral("Enter new description"), DescriptionEd);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OkButton"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
    resize(420, sizeHint().height());
}

bool ShowChangeNameDialog(QString &aName, QString &aDescription, QWidget *aParent)
{
    TChangeNameDialog dialog(aName, aDescription, aParent);
    // On cancel both strings keep their old values.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The upper case is needed again because a name passed in and never edited has not gone
    // through the typing handler.
    aName = TrimText(dialog.NameEd->text()).toUpper();
    aDescription = TrimText(dialog.DescriptionEd->text());
    return true;
}
