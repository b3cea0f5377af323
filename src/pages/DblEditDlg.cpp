/*
 * Runs a small modal form of three line edits and hands the edited texts back through references.
 * ShowDblEditDialog builds the dialog on the stack, waits for it to close and copies the fields
 * out only after OK, so Cancel leaves the caller's variables as they were. The constructor does
 * all the wiring, and the public Fields array is the only link between the two.
 */
#include "DblEditDlg.h"

#include "StringUtils.h"
#include "TextUnit.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDblEditDialog::TDblEditDialog(const QString &aCaption, const QString &aGroupCaption, const QStringList &aLabels,
                               const QStringList &aValues, QWidget *aParent)
    : QDialog(aParent)
{
    setObjectName(QStringLiteral("DblEditDialog"));
    setWindowTitle(aCaption);
    auto *layout = new QVBoxLayout(this);
    auto *group = new QGroupBox(aGroupCaption);
    auto *form = new QFormLayout(group);
    for (int i = 0; i < 3; ++i) {
        // QStringList::value gives an empty string past the end, so a caller may pass fewer than
        // three labels or values.
        Fields[i] = new QLineEdit(aValues.value(i));
        Fields[i]->setObjectName(QStringLiteral("Field%1").arg(i + 1));
        connect(Fields[i], &QLineEdit::returnPressed, this, &QDialog::accept);
        if (i < 2 || !aLabels.value(2).isEmpty())
            form->addRow(aLabels.value(i), Fields[i]);
        else
            Fields[i]->hide();
    }
    // textEdited fires for typing but not for setText, so the handler does not call itself.
    // setText moves the cursor to the end, hence the saved position: typing "b" between the
    // letters of "AC" gives "ABC" with the cursor still at 2. The initial value keeps its case
    // until the user edits it.
    connect(Fields[0], &QLineEdit::textEdited, this, [this](const QString &aText) {
        const int cursor = Fields[0]->cursorPosition();
        Fields[0]->setText(aText.toUpper());
        Fields[0]->setCursorPosition(cursor);
    });
    layout->addWidget(group);
    auto *buttons = new QDialogButtonBox;
    QPushButton *ok = buttons->addButton(TranslateText(QStringLiteral("Ok")), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("OkButton"));
    ok->setAutoDefault(false);
    buttons->addButton(TranslateText(QStringLiteral("Cancel")), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    setFixedSize(360, sizeHint().height());
}

bool ShowDblEditDialog(const QString &aCaption, const QString &aGroupCaption, const QString &aLabel1,
                       const QString &aLabel2, const QString &aLabel3, QString &aValue1, QString &aValue2,
                       QString &aValue3, QWidget *aParent)
{
    TDblEditDialog dialog(aCaption, aGroupCaption, {aLabel1, aLabel2, aLabel3}, {aValue1, aValue2, aValue3}, aParent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Same order as Fields. The third value is copied even when its field is hidden.
    QString *values[] = {&aValue1, &aValue2, &aValue3};
    for (int i = 0; i < 3; ++i)
        *values[i] = TrimText(dialog.Fields[i]->text());
    return true;
}
