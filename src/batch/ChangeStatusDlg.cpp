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
    std::vector<TBatchCable> allowed;
    for (const TBatchCable &cable : cables)
        if (std::none_of(refusals.begin(), refusals.end(), [&](const TBatchCableResult &aRefusal) { return aRefusal.SeqNo == cable.SeqNo; }))
            allowed.push_back(cable);
    if (refusals.empty()) {
        if (!ConfirmDlg(TranslateText(QStringLiteral("All cable statuses can be changed. Change cable statuses?"))))
            return;
    } else {
        ShowBatchResult(TranslateText(QStringLiteral("Cable batch. Some cable statuses can not be changed. "))
                            + QStringLiteral("%1 of %2").arg(refusals.size()).arg(cables.size()),
                        QStringLiteral("Error"), BatchResultRows(refusals));
        if (allowed.empty() || !ConfirmDlg(TranslateText(QStringLiteral("Change rest of the cable statuses? "))))
            return;
    }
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
