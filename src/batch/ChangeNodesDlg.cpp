#include "ChangeNodesDlg.h"

#include "BatchProgress.h"
#include "CableBatchChanges.h"
#include "DbObj.h"
#include "GlobalData.h"
#include "Node.h"
#include "NodeSelectDlg.h"
#include "TextUnit.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

TChangeNodesDialog::TChangeNodesDialog(QWidget *aParent)
    : QDialog(aParent)
{
    setWindowTitle(TranslateText(QStringLiteral("Change nodes")));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(BuildEnd(QStringLiteral("From node"), From));
    layout->addWidget(BuildEnd(QStringLiteral("To node"), To));
    AddOkCancel(this, layout, QStringLiteral("OK"), [this] { OkClick(); });
}

QWidget *TChangeNodesDialog::BuildEnd(const QString &aCaption, TEnd &aEnd)
{
    auto *group = new QGroupBox(TranslateText(aCaption));
    aEnd.RbNoChange = new QRadioButton(TranslateText(QStringLiteral("No change")));
    aEnd.RbRemove = new QRadioButton(TranslateText(QStringLiteral("Remove node")));
    aEnd.RbSet = new QRadioButton(TranslateText(QStringLiteral("Set node")));
    aEnd.EditNode = new QLineEdit;
    aEnd.EditNode->setReadOnly(true);
    aEnd.BtnPick = new QPushButton(QStringLiteral("..."));
    aEnd.RbNoChange->setChecked(true);
    auto *pick = new QHBoxLayout;
    pick->addWidget(aEnd.EditNode);
    pick->addWidget(aEnd.BtnPick);
    auto *layout = new QVBoxLayout(group);
    for (QRadioButton *radio : {aEnd.RbNoChange, aEnd.RbRemove, aEnd.RbSet})
        layout->addWidget(radio);
    layout->addLayout(pick);
    const auto enable = [&aEnd] {
        aEnd.EditNode->setEnabled(aEnd.RbSet->isChecked());
        aEnd.BtnPick->setEnabled(aEnd.RbSet->isChecked());
    };
    connect(aEnd.RbSet, &QRadioButton::toggled, this, enable);
    enable();
    connect(aEnd.BtnPick, &QPushButton::clicked, this, [this, &aEnd] {
        QString node;
        QString location;
        if (ShowNodeSelectDialog(node, location, this))
            aEnd.EditNode->setText(node);
    });
    return group;
}

void TChangeNodesDialog::SetData()
{
    Segregation = CableList.empty() ? QString() : CableList.front()->SEGREGATION_CODE;
}

int TChangeNodesDialog::EndValue(const TEnd &aEnd) const
{
    if (aEnd.RbRemove->isChecked())
        return 0;
    if (!aEnd.RbSet->isChecked())
        return -1;
    return TNode_Utils::GetNodeSeqNo(GlobalData->Db->SDACCon(), aEnd.EditNode->text());
}

void TChangeNodesDialog::OkClick()
{
    const int from = EndValue(From);
    const int to = EndValue(To);
    if (from == -1 && to == -1)
        return;
    RunAndReport(QStringLiteral("Changing cable nodes. Please wait"), int(CableList.size()),
                 QStringLiteral("Cable batch. Some cable nodes could not be changed."),
                 [&](const TBatchContinue &aContinue) {
                     return TCableBatchChanges::ChangeNodes(*GlobalData->Db, ToBatch(CableList), from, to, aContinue);
                 },
                 this);
}

int ShowChangeNodesDialog(const std::vector<TDbCableTag *> &aCables, QWidget *aParent)
{
    TChangeNodesDialog dialog(aParent);
    dialog.CableList = aCables;
    dialog.SetData();
    return dialog.exec();
}
