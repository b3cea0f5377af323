#include "ChangeNumericalDlg.h"

#include "BatchProgress.h"
#include "CableBatchChanges.h"
#include "DbObj.h"
#include "GlobalData.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

TChangeNumericalDialog::TChangeNumericalDialog(QWidget *aParent)
    : QDialog(aParent)
{
    setWindowTitle(TranslateText(QStringLiteral("Change Numerical Value")));
    ComboBoxParameter = new QComboBox;
    EditValue = new QLineEdit;
    LabelUnit = new QLabel;
    auto *grid = new QGridLayout;
    grid->addWidget(new QLabel(TranslateText(QStringLiteral("Parameter"))), 0, 0);
    grid->addWidget(ComboBoxParameter, 0, 1, 1, 2);
    grid->addWidget(new QLabel(TranslateText(QStringLiteral("Value"))), 1, 0);
    grid->addWidget(EditValue, 1, 1);
    grid->addWidget(LabelUnit, 1, 2);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    AddOkCancel(this, layout, QStringLiteral("Ok"), [this] { OkClick(); });
    connect(ComboBoxParameter, &QComboBox::currentIndexChanged, this, [this](int aIndex) {
        const auto &parameters = TCableBatchChanges::NumericParameters();
        LabelUnit->setText(aIndex >= 0 && aIndex < int(parameters.size()) ? QString::fromLatin1(parameters.at(size_t(aIndex)).Unit) : QString());
    });
}

void TChangeNumericalDialog::SetData()
{
    ComboBoxParameter->clear();
    for (const TNumericParameter &parameter : TCableBatchChanges::NumericParameters())
        ComboBoxParameter->addItem(TranslateText(QString::fromLatin1(parameter.Item)));
    ComboBoxParameter->setCurrentIndex(-1);
}

void TChangeNumericalDialog::OkClick()
{
    const int index = ComboBoxParameter->currentIndex();
    double value = 0;
    const QString error = TCableBatchChanges::ReadNumericValue(index, EditValue->text(), value);
    if (!error.isEmpty()) {
        UserInterface().message(TranslateText(error), TMsgKind::Error);
        return;
    }
    RunAndReport(TranslateText(QStringLiteral("Changing ")) + ComboBoxParameter->currentText() + TranslateText(QStringLiteral(" in cables. Please wait")),
                 int(AList.size()), QStringLiteral("Cable batch. Some cables could not be changed."),
                 [&](const TBatchContinue &aContinue) {
                     return TCableBatchChanges::ChangeNumeric(*GlobalData->Db, ToBatch(AList), index, value, aContinue);
                 },
                 this);
}

int ShowChangeNumericalDialog(const std::vector<TDbCableTag *> &aCables, QWidget *aParent)
{
    TChangeNumericalDialog dialog(aParent);
    dialog.AList = aCables;
    dialog.SetData();
    return dialog.exec();
}
