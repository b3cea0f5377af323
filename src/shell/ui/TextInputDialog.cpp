#include "TextInputDialog.h"

#include "GlobalUnitGui.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QTimer>
#include <QValidator>

namespace {
// Turns what is typed into upper case as it is typed.
class TUpperCaseValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &aInput, int &) const override
    {
        aInput = aInput.toUpper();
        return Acceptable;
    }
};

// A password edit that masks with "*".
class TStarPasswordStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint aHint, const QStyleOption *aOption, const QWidget *aWidget,
                  QStyleHintReturn *aReturn) const override
    {
        if (aHint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(aHint, aOption, aWidget, aReturn);
    }
};
} // namespace

TTextInputDialog::TTextInputDialog(QWidget *aParent)
    : QDialog(aParent)
{
    setObjectName(QStringLiteral("TextInputDialog"));
    PromptLbl = new QLabel(this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(289);
    Edit1->installEventFilter(this);
    OKBtn = new QPushButton(QStringLiteral("OK"), this);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = new QPushButton(QStringLiteral("Cancel"), this);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    CountPanel = new QFrame(this);
    CountPanel->setObjectName(QStringLiteral("CountPanel"));
    for (QPushButton *button : {OKBtn, CancelBtn})
        button->setMinimumSize(80, 24);

    auto *layout = new QGridLayout(this);
    layout->addWidget(PromptLbl, 0, 0);
    layout->addWidget(CountPanel, 0, 1);
    layout->addWidget(OKBtn, 0, 2);
    layout->addWidget(Edit1, 1, 0, 1, 2);
    layout->addWidget(CancelBtn, 1, 2);
    layout->setColumnStretch(0, 1);
    setMinimumWidth(399);

    connect(OKBtn, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

void TTextInputDialog::SetUpperCase(bool aUpperCase)
{
    delete Edit1->validator();
    Edit1->setValidator(aUpperCase ? new TUpperCaseValidator(Edit1) : nullptr);
}

void TTextInputDialog::SetPassword(bool aPassword)
{
    if (aPassword) {
        auto *style = new TStarPasswordStyle;
        style->setParent(Edit1);
        Edit1->setStyle(style);
    }
    Edit1->setEchoMode(aPassword ? QLineEdit::Password : QLineEdit::Normal);
}

void TTextInputDialog::SetText(const QString &aText, bool aSelectAll)
{
    mSelectAllOnFocus = aSelectAll;
    Edit1->setText(aText);
    if (aSelectAll) {
        Edit1->selectAll();
    } else {
        Edit1->deselect();
        Edit1->end(false);
    }
}

bool TTextInputDialog::eventFilter(QObject *aWatched, QEvent *aEvent)
{
    // After the edit's own focus handling, which may place the caret.
    if (aWatched == Edit1 && aEvent->type() == QEvent::FocusIn && mSelectAllOnFocus)
        QTimer::singleShot(0, Edit1, &QLineEdit::selectAll);
    return QDialog::eventFilter(aWatched, aEvent);
}

bool InputTextDlg(const QString &aCaption, const QString &aPrompt, const QString &aOkCaption,
                  const QString &aCancelCaption, QString &aText, bool aPassword, bool aUpperCase, bool aSelectAll)
{
    TTextInputDialog dialog(DialogOwnerWindow());
    dialog.setWindowTitle(aCaption);
    dialog.PromptLbl->setText(aPrompt);
    dialog.OKBtn->setText(aOkCaption);
    dialog.CancelBtn->setText(aCancelCaption);
    dialog.SetUpperCase(aUpperCase);
    dialog.SetPassword(aPassword);
    dialog.SetText(aText, aSelectAll);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    aText = dialog.Edit1->text();
    return true;
}
