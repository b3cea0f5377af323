#include "ChangeSystemDlg.h"

#include "BatchChoiceCombo.h"
#include "BatchProgress.h"
#include "CableBatchChanges.h"
#include "DbObj.h"
#include "GlobalData.h"
#include "TextUnit.h"

#include <QComboBox>
#include <QLabel>
#include <QVBoxLayout>

TChangeSystemDialog::TChangeSystemDialog(QWidget *aParent)
    : QDialog(aParent)
{
    setWindowTitle(TranslateText(QStringLiteral("Change System")));
    ComboSystem = new QComboBox;
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(TranslateText(QStringLiteral("System no"))));
    layout->addWidget(ComboSystem);
    AddOkCancel(this, layout, QStringLiteral("Ok"), [this] { OkClick(); });
}

void TChangeSystemDialog::SetData()
{
    FillChoiceCombo(ComboSystem, TCableBatchLists(GlobalData->Db->SDACCon()).AllSystems(), true);
}

void TChangeSystemDialog::OkClick()
{
    const QString system = ChosenCode(ComboSystem);
    RunAndReport(QStringLiteral("Changing cables system nos. Please wait"), int(AList.size()),
                 QStringLiteral("Cable batch. Some system numbers could not be changed."),
                 [&](const TBatchContinue &aContinue) {
                     return TCableBatchChanges::ChangeSystem(*GlobalData->Db, ToBatch(AList), system, aContinue);
                 },
                 this);
}

int ShowChangeSystemDialog(const std::vector<TDbCableTag *> &aCables, QWidget *aParent)
{
    TChangeSystemDialog dialog(aParent);
    dialog.AList = aCables;
    dialog.SetData();
    return dialog.exec();
}
