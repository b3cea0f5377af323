/*
 * Offers a list of cable types and gives the chosen one to a batch of cables. ShowChangeTypeDialog
 * creates the dialog, hands it the object kind and the cables, fills the list and runs it modally.
 * Ok looks the chosen code up in the cable type table and then starts the change with a progress
 * report. Filling and changing both act only for the object kind CABLE.
 */
#include "ChangeTypeDlg.h"

#include "BatchChoiceCombo.h"
#include "BatchProgress.h"
#include "CableBatchChanges.h"
#include "DbCableTypeTable.h"
#include "DbObj.h"
#include "GlobalData.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

TChangeTypeDialog::TChangeTypeDialog(QWidget *aParent)
    : QDialog(aParent)
{
    setWindowTitle(TranslateText(QStringLiteral("Change type")));
    ComboType = new QComboBox;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(TranslateText(QStringLiteral("Select new type"))));
    layout->addWidget(ComboType);
    AddOkCancel(this, layout, QStringLiteral("OK"), [this] { OkClick(); });
}

void TChangeTypeDialog::SetData()
{
    // Cleared before the kind is tested, so another object kind leaves the list empty.
    ComboType->clear();
    if (ObjType == QLatin1String("CABLE"))
        FillChoiceCombo(ComboType, TCableBatchLists(GlobalData->Db->SDACCon()).AllCableTypes(), true);
}

void TChangeTypeDialog::OkClick()
{
    const QString type = ChosenCode(ComboType);
    if (ObjType != QLatin1String("CABLE"))
        return;
    if (!GlobalData->Db->Table<TDbCableTypeTable>().Exists(type)) {
        ErrorDlg(TranslateText(QStringLiteral("Type")) + QStringLiteral(" \"%1\"").arg(type) + TranslateText(QStringLiteral(" does not exists")));
        return;
    }
    // The lambda captures type by reference, so RunAndReport has to be finished with it before
    // OkClick returns.
    RunAndReport(QStringLiteral("Changing cable type. Please wait"), int(AList.size()),
                 QStringLiteral("Cable batch. Some cable types could not be changed."),
                 [&](const TBatchContinue &aContinue) {
                     return TCableBatchChanges::ChangeType(*GlobalData->Db, ToBatch(AList), type, aContinue);
                 },
                 this);
}

int ShowChangeTypeDialog(const QString &aObjType, const std::vector<TDbCableTag *> &aCables, QWidget *aParent)
{
    TChangeTypeDialog dialog(aParent);
    // ObjType has to be set before SetData, which reads it to decide what to list.
    dialog.ObjType = aObjType;
    dialog.AList = aCables;
    dialog.SetData();
    return dialog.exec();
}
