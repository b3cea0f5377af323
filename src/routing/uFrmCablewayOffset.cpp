/*
 * Builds and runs a modal question for an offset in metres along three axes. ShowCwyOffsetDialog
 * is the way in: it writes the caller's amounts into the fields through SetValues, runs the dialog
 * and reads the fields back through Values. OkClick and Values both read the text through Amount,
 * so what Ok accepts as a number is what the caller gets.
 */
#include "uFrmCablewayOffset.h"

#include "StringUtils.h"
#include "UserInterface.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <optional>

namespace {
// Empty when the trimmed text does not parse, which lets OkClick tell a wrong entry from a typed
// 0.
std::optional<double> Amount(const QLineEdit *aEdit)
{
    return ParseNumberTolerant(TrimText(aEdit->text()));
}
} // namespace

TFrmCwyOffset::TFrmCwyOffset(QWidget *aParent)
    : QDialog(aParent)
{
    setObjectName(QStringLiteral("FrmCwyOffset"));
    setWindowTitle(QStringLiteral("Cableway"));
    auto *layout = new QVBoxLayout(this);
    lblQuestion = new QLabel(this);
    lblQuestion->setWordWrap(true);
    lblLabel = new QLabel(this);
    lblLabel->setWordWrap(true);
    layout->addWidget(lblQuestion);
    layout->addWidget(lblLabel);
    auto *grid = new QGridLayout;
    int row = 0;
    // Goes through the addresses of the members, so each new field lands in edX, edY or edZ. row
    // also picks the letter: 'X' + 1 is 'Y' and 'X' + 2 is 'Z'.
    for (QLineEdit **edit : {&edX, &edY, &edZ}) {
        *edit = new QLineEdit(this);
        (*edit)->setAlignment(Qt::AlignRight);
        grid->addWidget(new QLabel(QString(QChar(u'X' + row)), this), row, 0);
        grid->addWidget(*edit, row, 1);
        grid->addWidget(new QLabel(QStringLiteral("m"), this), row, 2);
        ++row;
    }
    layout->addLayout(grid);
    layout->addStretch();
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    btnOk = new QPushButton(QStringLiteral("Ok"), this);
    btnCancel = new QPushButton(QStringLiteral("Cancel"), this);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    layout->addLayout(buttons);
    btnOk->setDefault(true);
    connect(btnOk, &QPushButton::clicked, this, &TFrmCwyOffset::OkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    setFixedSize(296, 232);
}

void TFrmCwyOffset::SetValues(const QString &aQuestion, const QString &aLabel, float aX, float aY, float aZ,
                              bool aShowCancel)
{
    lblQuestion->setText(aQuestion);
    lblLabel->setText(aLabel);
    // Three decimals, the precision the shift stores: a proposed 0.125 m is handed back as such.
    edX->setText(FormatFloatPattern(aX, QStringLiteral("0.###")));
    edY->setText(FormatFloatPattern(aY, QStringLiteral("0.###")));
    edZ->setText(FormatFloatPattern(aZ, QStringLiteral("0.###")));
    // Without the button Escape still rejects the dialog, so the caller can get false then too.
    btnCancel->setVisible(aShowCancel);
    setWindowTitle(aShowCancel ? QStringLiteral("Confirm") : QStringLiteral("Cableway"));
}

void TFrmCwyOffset::Values(float &aX, float &aY, float &aZ) const
{
    aX = float(Amount(edX).value_or(0));
    aY = float(Amount(edY).value_or(0));
    aZ = float(Amount(edZ).value_or(0));
}

void TFrmCwyOffset::OkClick()
{
    const char *axes = "XYZ";
    int axis = 0;
    // axis counts along with the fields, so a bad edY is reported with axes[1], 'Y'. The first bad
    // field ends the check.
    for (QLineEdit *edit : {edX, edY, edZ}) {
        if (!Amount(edit)) {
            ErrorDlg(QStringLiteral("The offset %1 is not a number: %2").arg(QString(QLatin1Char(axes[axis])), edit->text()));
            edit->setFocus();
            return;
        }
        ++axis;
    }
    accept();
}

bool ShowCwyOffsetDialog(const QString &aQuestion, const QString &aLabel, float &aX, float &aY, float &aZ,
                         bool aShowCancel, QWidget *aParent)
{
    TFrmCwyOffset dialog(aParent ? aParent : QApplication::activeWindow());
    dialog.SetValues(aQuestion, aLabel, aX, aY, aZ, aShowCancel);
    const bool ok = dialog.exec() == QDialog::Accepted;
    // Runs whatever the answer was, so the amounts passed in are overwritten even on Cancel; the
    // caller has to go by the result.
    dialog.Values(aX, aY, aZ);
    return ok;
}
