#include "CableBatchActionMenu.h"

#include "AccessRights.h"
#include "BatchProgress.h"
#include "CableBatchActions.h"
#include "CableBatchDlg.h"
#include "CableBatchModel.h"
#include "CableBatchRouteDlg.h"
#include "ChangeNodesDlg.h"
#include "ChangeNumericalDlg.h"
#include "ChangeStatusDlg.h"
#include "ChangeSystemDlg.h"
#include "ChangeTypeDlg.h"
#include "GlobalData.h"
#include "PrintDataHelp.h"
#include "ReportHelpUnit.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include "CableStatus.h"

#include <algorithm>

#include <QAction>
#include <QItemSelectionModel>
#include <QTreeView>
#include <QDialog>
#include <QMenu>

TCableBatchActionMenu::TCableBatchActionMenu(TCableBatchDialog &aDialog)
    : QObject(&aDialog), FDialog(aDialog)
{
    Menu = new QMenu(&aDialog);
    Menu->setObjectName(QStringLiteral("ActionMenu"));
    Add(QStringLiteral("Route..."), &TCableBatchActionMenu::RouteClick);
    Add(QStringLiteral("Optimize route..."), &TCableBatchActionMenu::OptimizeClick);
    Add(QStringLiteral("Unroute / Reset status..."), &TCableBatchActionMenu::UnrouteClick);
    Add(QStringLiteral("Batch print"));
    // Open to every user, so not among the entries enabled by the tag right.
    QAction *listReport = Add(QStringLiteral("Cable list report..."));
    connect(listReport, &QAction::triggered, this, &TCableBatchActionMenu::CableListReportClick);
    Add(QStringLiteral("Generate Pulled Card Sent Template"), &TCableBatchActionMenu::PulledCardTemplateClick);
    Add(QStringLiteral("Generate wires"));
    Add(QStringLiteral("Change cable type..."), &TCableBatchActionMenu::ChangeTypeClick);
    Add(QStringLiteral("Change status..."), &TCableBatchActionMenu::ChangeStatusClick);
    Add(QStringLiteral("Change system..."), &TCableBatchActionMenu::ChangeSystemClick);
    Add(QStringLiteral("Change numerical parameter..."), &TCableBatchActionMenu::ChangeNumericalClick);
    Add(QStringLiteral("Change nodes..."), &TCableBatchActionMenu::ChangeNodesClick);
    Add(QStringLiteral("Remove via nodes..."));
    Add(QStringLiteral("Change ") + TranslateText(QStringLiteral("Reference installation method")));
    Add(QStringLiteral("Delete..."), &TCableBatchActionMenu::DeleteClick);
    Add(QStringLiteral("Generate/add to drums..."));
    connect(Menu, &QMenu::aboutToShow, this, &TCableBatchActionMenu::UpdateEnabled);
    UpdateEnabled();
    listReport->setEnabled(true);
}

TCableBatchActionMenu::~TCableBatchActionMenu() = default;

QAction *TCableBatchActionMenu::Add(const QString &aCaption, void (TCableBatchActionMenu::*aHandler)())
{
    QAction *action = Menu->addAction(TranslateText(aCaption));
    action->setObjectName(aCaption);
    action->setEnabled(false);
    if (aHandler) {
        FWorking << action;
        connect(action, &QAction::triggered, this, aHandler);
    }
    return action;
}

QAction *TCableBatchActionMenu::Entry(const QString &aCaption) const
{
    return Menu->findChild<QAction *>(aCaption);
}

void TCableBatchActionMenu::UpdateEnabled()
{
    for (QAction *action : FWorking)
        action->setEnabled(HasTagAccess());
}

bool TCableBatchActionMenu::Ticked(std::vector<TBatchCable> &aCables) const
{
    for (const TDbCableTag *cable : FDialog.GetSelectedCableList())
        aCables.push_back({cable->CABLE_SEQ_NO, cable->CABLE_NAME});
    if (aCables.empty())
        UserInterface().message(TranslateText(QStringLiteral("No cables selected")), TMsgKind::Information);
    return !aCables.empty();
}

void TCableBatchActionMenu::Refresh()
{
    FDialog.ClearResults();
    FDialog.UpdateFilterList();
}

void TCableBatchActionMenu::CableListReportClick()
{
    std::vector<TBatchCable> cables;
    if (!Ticked(cables))
        return;
    QList<int> keys;
    for (const TBatchCable &cable : cables)
        keys << cable.SeqNo;
    try {
        if (CableReportPdf(keys))
            FDialog.accept();
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
    }
}

void TCableBatchActionMenu::PulledCardTemplateClick()
{
    QStringList names;
    const QModelIndexList rows = FDialog.ResultList->selectionModel()->selectedRows();
    QList<int> ordered;
    for (const QModelIndex &row : rows)
        ordered << row.row();
    std::sort(ordered.begin(), ordered.end());
    for (const int row : ordered)
        names << FDialog.Results()->Cable(row).CABLE_NAME;
    try {
        TCableReportsUi::GeneratePulledCardSentTemplate(names);
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
    }
}

void TCableBatchActionMenu::RouteClick()
{
    std::vector<TBatchCable> cables;
    if (Ticked(cables) && ShowCableBatchRouteDialog(FDialog.GetSelectedCableList(), &FDialog))
        Refresh();
}

void TCableBatchActionMenu::OptimizeClick()
{
    std::vector<TBatchCable> cables;
    if (!Ticked(cables)
        || UserInterface().message(TranslateText(QStringLiteral("Optimize cable routes? For every route segment, the cable will be moved "
                                                                "to the highest cableway with the correct segregation, "))
                                       + TranslateText(QStringLiteral("Reference installation method"))
                                       + TranslateText(QStringLiteral(" and sufficient space.")),
                                   TMsgKind::Confirmation)
               != TMsgAnswer::Yes)
        return;
    std::vector<TBatchCableResult> results;
    {
        TBatchProgress progress(QStringLiteral("Optimizing cable routes. Please wait"), int(cables.size()), &FDialog);
        results = TCableBatchActions::Optimise(*GlobalData->Db, cables, progress.Continue());
    }
    if (CountFailed(results) > 0)
        ShowBatchResult(QStringLiteral("Cable batch optimize. Some cable routes could not be optimized."), QStringLiteral("Error"),
                        BatchResultRows(results, true));
    InfoDlg(QString::number(CountDone(results)) + TranslateText(QStringLiteral(" cable routes changed.")));
    Refresh();
}

void TCableBatchActionMenu::UnrouteClick()
{
    std::vector<TBatchCable> cables;
    if (!Ticked(cables) || !ConfirmDlg(TranslateText(QStringLiteral("Remove all cables from route and reset status?"))))
        return;
    std::vector<TBatchCableResult> results;
    {
        TBatchProgress progress(QStringLiteral("Removing cables from route. Please wait"), int(cables.size()), &FDialog);
        results = TCableBatchActions::Unroute(*GlobalData->Db, cables, progress.Continue());
    }
    if (CountFailed(results) > 0)
        ShowBatchResult(QStringLiteral("Cable batch unroute. Some cables could not be unrouted."), QStringLiteral("Error"),
                        BatchResultRows(results, true));
    Refresh();
}

void TCableBatchActionMenu::DeleteClick()
{
    std::vector<TBatchCable> cables;
    if (!Ticked(cables))
        return;
    TDbObj &db = *GlobalData->Db;
    const std::vector<TBatchCableResult> refusals = TCableBatchActions::DeleteRefusals(db, cables);
    const std::vector<TBatchCable> deletable = ConfirmAfterRefusals(
        cables, refusals, QStringLiteral("All cables can be deleted. Delete cables?"),
        QStringLiteral("Cable batch delete. Some cables can not be deleted. "), QStringLiteral("Delete rest of the cables? "));
    if (deletable.empty())
        return;
    std::vector<TBatchCableResult> results;
    {
        TBatchProgress progress(QStringLiteral("Deleting cables. Please wait"), int(deletable.size()), &FDialog);
        results = TCableBatchActions::Delete(db, deletable, progress.Continue());
    }
    if (CountFailed(results) > 0)
        ShowBatchResult(QStringLiteral("Cable batch delete. Some cables could not be deleted."), QStringLiteral("Error"),
                        BatchResultRows(results, true));
    InfoDlg(QString::number(CountDone(results)) + TranslateText(QStringLiteral(" cables deleted.")));
    Refresh();
}

void TCableBatchActionMenu::ChangeWith(const std::function<int(const std::vector<TDbCableTag *> &)> &aShow)
{
    std::vector<TBatchCable> cables;
    if (Ticked(cables) && aShow(FDialog.GetSelectedCableList()) == QDialog::Accepted)
        Refresh();
}

void TCableBatchActionMenu::ChangeTypeClick()
{
    ChangeWith([this](const auto &aCables) { return ShowChangeTypeDialog(QStringLiteral("CABLE"), aCables, &FDialog); });
}

void TCableBatchActionMenu::ChangeStatusClick()
{
    ChangeWith([this](const auto &aCables) { return ShowChangeStatusDialog(aCables, &FDialog); });
}

void TCableBatchActionMenu::ChangeSystemClick()
{
    ChangeWith([this](const auto &aCables) { return ShowChangeSystemDialog(aCables, &FDialog); });
}

void TCableBatchActionMenu::ChangeNumericalClick()
{
    ChangeWith([this](const auto &aCables) { return ShowChangeNumericalDialog(aCables, &FDialog); });
}

void TCableBatchActionMenu::ChangeNodesClick()
{
    ChangeWith([this](const std::vector<TDbCableTag *> &aCables) {
        for (const TDbCableTag *cable : aCables)
            if (cable->StatusSet[csROU]) {
                UserInterface().message(TranslateText(QStringLiteral("Cannot change nodes on routed cables")), TMsgKind::Information);
                return int(QDialog::Rejected);
            }
        return ShowChangeNodesDialog(aCables, &FDialog);
    });
}
