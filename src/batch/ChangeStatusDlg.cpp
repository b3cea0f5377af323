#include "ChangeStatusDlg.h"

#include "BatchChoiceCombo.h"
#include "BatchProgress.h"
#include "CableBatchChanges.h"
#include "CableStatus.h"
#include "DbObj.h"
#include "GlobalData.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

TChangeStatusDialog::TChangeStatusDialog(QWidget *aParent)
    : QDialog(aParent)
{
    setWindowTitle(TranslateText(QStringLiteral("Change Status")));
    RbSet = new QRadioButton(TranslateText(QStringLiteral("Set status")));
    RbRemove = new QRadioButton(TranslateText(QStringLiteral("Remove status")));
    ComboStatus = new QComboBox;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(RbSet);
    layout->addWidget(RbRemove);
    layout->addWidget(new QLabel(TranslateText(QStringLiteral("Cable status"))));
    layout->addWidget(ComboStatus);
    AddOkCancel(this, layout, QStringLiteral("Ok"), [this] { OkClick(); });
}

void TChangeStatusDialog::SetData()
{
    RbSet->setChecked(true);
    FillChoiceCombo(ComboStatus, TCableBatchLists::ChangeableStatuses(), false);
    ComboStatus->setCurrentIndex(0);
}

void TChangeStatusDialog::OkClick()
{
    const QString code = ChosenCode(ComboStatus);
    const bool remove = RbRemove->isChecked();
    const int status = CableStatusIndexOf(code);
    if (status < 0 || status >= kCableStatusCount) {
        ErrorDlg(TranslateText(QStringLiteral("Error in status type : ")) + code);
        return;
    }
    TDbObj &db = *GlobalData->Db;
    const std::vector<TBatchCable> cables = ToBatch(AList);
    const std::vector<TBatchCableResult> refusals = TCableBatchChanges::StatusRefusals(db, cables, status, remove);
    const std::vector<TBatchCable> allowed = ConfirmAfterRefusals(
        cables, refusals, QStringLiteral("All cable statuses can be changed. Change cable statuses?"),
        QStringLiteral("Cable batch. Some cable statuses can not be changed. "), QStringLiteral("Change rest of the cable statuses? "));
    if (allowed.empty())
        return;
    RunAndReport(QStringLiteral("Changing status from cables. Please wait"), int(allowed.size()),
                 QStringLiteral("Cable batch. Some cable statuses could not be changed."),
                 [&](const TBatchContinue &aContinue) { return TCableBatchChanges::ChangeStatus(db, allowed, status, remove, aContinue); },
                 this);
}

int ShowChangeStatusDialog(const std::vector<TDbCableTag *> &aCables, QWidget *aParent)
{
    TChangeStatusDialog dialog(aParent);
    dialog.AList = aCables;
    dialog.SetData();
    return dialog.exec();
}
