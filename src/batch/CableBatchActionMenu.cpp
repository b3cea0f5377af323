/*
 * Builds the action menu of the cable batch window and carries out its entries. A typical handler
 * takes the ticked cables from the host, asks for confirmation or opens a dialog, runs the batch
 * under a TBatchProgress, lists failures and then has the host refresh. Entries collected in
 * FWorking are enabled together according to the user's tag right, which is checked anew whenever
 * the menu opens. The database and the report folder come from GlobalData.
 */
#include "CableBatchActionMenu.h"

#include "AccessRights.h"
#include "BatchProgress.h"
#include "CableBatchActions.h"
#include "CableBatchDrums.h"
#include "CableReports.h"
#include "DbModify.h"
#include "DbUser.h"
#include "ExcelIOdb.h"
#include "uBatchCableUtils.h"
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

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QTemporaryFile>

#include <algorithm>
#include <stdexcept>

TCableBatchActionMenu::TCableBatchActionMenu(TCableBatchMenuHost &aHost)
    : QObject(aHost.HostWindow()), FHost(aHost)
{
    // Both this object and the menu are children of the host window, which deletes them; FHost is
    // only a reference and has to outlive them.
    Menu = new QMenu(aHost.HostWindow());
    Menu->setObjectName(QStringLiteral("ActionMenu"));
    Add(QStringLiteral("Route..."), &TCableBatchActionMenu::RouteClick);
    Add(QStringLiteral("Optimize route..."), &TCableBatchActionMenu::OptimizeClick);
    Add(QStringLiteral("Unroute / Reset status..."), &TCableBatchActionMenu::UnrouteClick);
    AddPrintEntries();
    // Open to every user, so not among the entries enabled by the tag right.
    QAction *listReport = Add(QStringLiteral("Cable list report..."));
    // Connected by hand because Add was given no handler, which keeps the entry out of FWorking.
    connect(listReport, &QAction::triggered, this, &TCableBatchActionMenu::CableListReportClick);
    Add(QStringLiteral("Generate Pulled Card Sent Template"), &TCableBatchActionMenu::PulledCardTemplateClick);
    Add(QStringLiteral("Generate wires"), &TCableBatchActionMenu::GenerateWiresClick);
    Add(QStringLiteral("Change cable type..."), &TCableBatchActionMenu::ChangeTypeClick);
    Add(QStringLiteral("Change status..."), &TCableBatchActionMenu::ChangeStatusClick);
    Add(QStringLiteral("Change system..."), &TCableBatchActionMenu::ChangeSystemClick);
    Add(QStringLiteral("Change numerical parameter..."), &TCableBatchActionMenu::ChangeNumericalClick);
    Add(QStringLiteral("Change nodes..."), &TCableBatchActionMenu::ChangeNodesClick);
    Add(QStringLiteral("Remove via nodes..."), &TCableBatchActionMenu::RemoveViaNodesClick);
    AddInstallationMethodEntries();
    Add(QStringLiteral("Delete..."), &TCableBatchActionMenu::DeleteClick);
    Add(QStringLiteral("Generate/add to drums..."), &TCableBatchActionMenu::DrumsClick);
    // PrintClick asks for the folder through this member, so assigning another function replaces
    // the dialog.
    AskFolder = [this](const QString &aStart) { return AskFolderWithDialog(aStart); };
    // The right may change while the window is open, so it is looked up at each opening; the
    // direct call below sets the state before the first one.
    connect(Menu, &QMenu::aboutToShow, this, &TCableBatchActionMenu::UpdateEnabled);
    UpdateEnabled();
    // Add leaves each entry disabled and UpdateEnabled passes over this one, so it has to be
    // switched on here.
    listReport->setEnabled(true);
}

TCableBatchActionMenu::~TCableBatchActionMenu() = default;

// The untranslated caption becomes the object name, so Entry finds an action in whatever language
// it is shown. Entries start disabled; only those with a handler join FWorking and are enabled
// later.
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

// Adds an entry to a submenu. Passing this as the context of the connection drops the handler when
// this object is destroyed, so a captured pointer to it is not used afterwards.
QAction *TCableBatchActionMenu::AddTo(QMenu *aMenu, const QString &aCaption, const std::function<void()> &aHandler)
{
    QAction *action = aMenu->addAction(TranslateText(aCaption));
    action->setObjectName(aCaption);
    FWorking << action;
    connect(action, &QAction::triggered, this, aHandler);
    return action;
}

QMenu *TCableBatchActionMenu::AddSubmenu(const QString &aCaption)
{
    QMenu *submenu = Menu->addMenu(TranslateText(aCaption));
    submenu->menuAction()->setObjectName(aCaption);
    // The action that opens the submenu is enabled and disabled like any entry, which blocks the
    // whole submenu for users without the right.
    FWorking << submenu->menuAction();
    return submenu;
}

void TCableBatchActionMenu::AddPrintEntries()
{
    QMenu *print = AddSubmenu(QStringLiteral("Batch print"));
    AddTo(print, QStringLiteral("Cable status report"), [this] { PrintClick(TCableReportKind::Status); });
    AddTo(print, QStringLiteral("Cable pull report"), [this] { PrintClick(TCableReportKind::Pull); });
    AddTo(print, QStringLiteral("Cable termination report"), [this] { PrintClick(TCableReportKind::Termination); });
}

void TCableBatchActionMenu::AddInstallationMethodEntries()
{
    // This caption is put together from a fixed and a translated part, so the object name contains
    // the translation, and a lookup through Entry needs the same composed text.
    QMenu *methods = AddSubmenu(QStringLiteral("Change ") + TranslateText(QStringLiteral("Reference installation method")));
    const std::pair<const char *, int> items[] = {{"All", -1}, {"Only Area", 0}, {"Only One Layer", 1},
                                                  {"Only One Layer With Spacing", 2}, {"Only One Layer Triplex", 3}};
    for (const auto &[caption, method] : items) {
        const QString text = QString::fromLatin1(caption);
        // The init-capture is needed because C++17 does not let a lambda capture a structured
        // binding directly. Both values are copied, as the click comes after the loop has ended.
        AddTo(methods, text, [this, text, method = method] { InstallationMethodClick(method, TranslateText(text)); });
    }
}

// Searches submenus too and returns null when no action has this caption as its object name.
QAction *TCableBatchActionMenu::Entry(const QString &aCaption) const
{
    return Menu->findChild<QAction *>(aCaption, Qt::FindChildrenRecursively);
}

void TCableBatchActionMenu::UpdateEnabled()
{
    for (QAction *action : FWorking)
        action->setEnabled(HasTagAccess());
}

// Appends the host's selected cables to aCables, which callers pass in empty, and tells the user
// when there are none. A false result means the message was already shown and the handler just
// returns.
bool TCableBatchActionMenu::Ticked(std::vector<TBatchCable> &aCables) const
{
    for (const TDbCableTag *cable : FHost.GetSelectedCableList())
        aCables.push_back({cable->CABLE_SEQ_NO, cable->CABLE_NAME});
    if (aCables.empty())
        UserInterface().message(TranslateText(QStringLiteral("No cables selected")), TMsgKind::Information);
    return !aCables.empty();
}

void TCableBatchActionMenu::Refresh()
{
    FHost.RefreshAfterChange();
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
        // The host is finished only when the report function answers true; after false or an error
        // the batch window stays as it is.
        if (CableReportPdf(keys))
            FHost.Finish();
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
    }
}

void TCableBatchActionMenu::PulledCardTemplateClick()
{
    // Works on the highlighted rows rather than the ticked ones, so it does not go through Ticked,
    // and an empty list is passed on as it is.
    const QStringList names = FHost.HighlightedCableNames();
    try {
        TCableReportsUi::GeneratePulledCardSentTemplate(names);
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
    }
}

void TCableBatchActionMenu::RouteClick()
{
    std::vector<TBatchCable> cables;
    // The local list serves only to make sure something is ticked; the dialog gets the records
    // themselves.
    if (Ticked(cables) && ShowCableBatchRouteDialog(FHost.GetSelectedCableList(), FHost.HostWindow()))
        Refresh();
}

void TCableBatchActionMenu::OptimizeClick()
{
    std::vector<TBatchCable> cables;
    // Ticked comes first so that the question is not asked for an empty selection. Any answer
    // other than Yes ends the action.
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
        TBatchProgress progress(QStringLiteral("Optimizing cable routes. Please wait"), int(cables.size()), FHost.HostWindow());
        results = TCableBatchActions::Optimise(*GlobalData->Db, cables, progress.Continue());
    }
    if (CountFailed(results) > 0)
        ShowBatchResult(QStringLiteral("Cable batch optimize. Some cable routes could not be optimized."), QStringLiteral("Error"),
                        BatchResultRows(results, true));
    InfoDlg(QString::number(CountDone(results)) + TranslateText(QStringLiteral(" cable routes changed.")));
    // Refreshed even after a cancelled run, since cables handled before the cancel may already
    // have changed.
    Refresh();
}

void TCableBatchActionMenu::UnrouteClick()
{
    std::vector<TBatchCable> cables;
    if (!Ticked(cables) || !ConfirmDlg(TranslateText(QStringLiteral("Remove all cables from route and reset status?"))))
        return;
    std::vector<TBatchCableResult> results;
    {
        TBatchProgress progress(QStringLiteral("Removing cables from route. Please wait"), int(cables.size()), FHost.HostWindow());
        results = TCableBatchActions::Unroute(*GlobalData->Db, cables, progress.Continue());
    }
    // Only failures are reported here; a run without any goes straight to the refresh.
    if (CountFailed(results) > 0)
        ShowBatchResult(QStringLiteral("Cable batch unroute. Some cables could not be unrouted."), QStringLiteral("Error"),
                        BatchResultRows(results, true));
    Refresh();
}

// Deletes in two stages. DeleteRefusals finds the cables that cannot be deleted before anything is
// changed, and the user decides about the rest. Failures during the deletion itself are listed
// afterwards in a second table.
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
    // Empty when the user declined or when every cable was refused.
    if (deletable.empty())
        return;
    std::vector<TBatchCableResult> results;
    {
        // Counts the deletable cables, not the ticked ones: with 10 ticked and 2 refused the bar
        // runs to 8.
        TBatchProgress progress(QStringLiteral("Deleting cables. Please wait"), int(deletable.size()), FHost.HostWindow());
        results = TCableBatchActions::Delete(db, deletable, progress.Continue());
    }
    if (CountFailed(results) > 0)
        ShowBatchResult(QStringLiteral("Cable batch delete. Some cables could not be deleted."), QStringLiteral("Error"),
                        BatchResultRows(results, true));
    InfoDlg(QString::number(CountDone(results)) + TranslateText(QStringLiteral(" cables deleted.")));
    Refresh();
}

// Common frame of the change dialogs: aShow gets the ticked records and returns the dialog's
// result. The host is refreshed only after Accepted, so a cancelled dialog costs no reload.
void TCableBatchActionMenu::ChangeWith(const std::function<int(const std::vector<TDbCableTag *> &)> &aShow)
{
    std::vector<TBatchCable> cables;
    if (Ticked(cables) && aShow(FHost.GetSelectedCableList()) == QDialog::Accepted)
        Refresh();
}

void TCableBatchActionMenu::ChangeTypeClick()
{
    ChangeWith([this](const auto &aCables) { return ShowChangeTypeDialog(QStringLiteral("CABLE"), aCables, FHost.HostWindow()); });
}

void TCableBatchActionMenu::ChangeStatusClick()
{
    ChangeWith([this](const auto &aCables) { return ShowChangeStatusDialog(aCables, FHost.HostWindow()); });
}

void TCableBatchActionMenu::ChangeSystemClick()
{
    ChangeWith([this](const auto &aCables) { return ShowChangeSystemDialog(aCables, FHost.HostWindow()); });
}

void TCableBatchActionMenu::ChangeNumericalClick()
{
    ChangeWith([this](const auto &aCables) { return ShowChangeNumericalDialog(aCables, FHost.HostWindow()); });
}

void TCableBatchActionMenu::ChangeNodesClick()
{
    ChangeWith([this](const std::vector<TDbCableTag *> &aCables) {
        // One routed cable stops the action for the whole selection, before the dialog opens.
        for (const TDbCableTag *cable : aCables)
            if (cable->StatusSet[csROU]) {
                UserInterface().message(TranslateText(QStringLiteral("Cannot change nodes on routed cables")), TMsgKind::Information);
                // The cast makes both return statements yield int, which the deduced return type
                // of the lambda requires; Rejected also keeps ChangeWith from refreshing.
                return int(QDialog::Rejected);
            }
        return ShowChangeNodesDialog(aCables, FHost.HostWindow());
    });
}

// Returns the chosen folder, or an empty string when the dialog is cancelled, which PrintClick
// takes as the sign to stop.
QString TCableBatchActionMenu::AskFolderWithDialog(const QString &aStart)
{
    QFileDialog dialog(FHost.HostWindow(), TranslateText(QStringLiteral("Choose folder")), aStart);
    dialog.setObjectName(QStringLiteral("BatchPrintFolder"));
    dialog.setFileMode(QFileDialog::Directory);
    // Qt's own dialog is used instead of the platform's, so the object name set above belongs to
    // the window that is really shown.
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// Writes one kind of report for the ticked cables into a folder the user picks and, if he agrees,
// has their status set as well. The chosen folder is remembered for the next time.
void TCableBatchActionMenu::PrintClick(TCableReportKind aKind)
{
    std::vector<TBatchCable> cables;
    if (!Ticked(cables))
        return;
    // The test for an empty path is needed because QDir reads it as the working directory, which
    // exists. Without a usable saved folder the dialog starts in the home directory.
    const QString start = QDir(GlobalData->ReportSavePath).exists() && !GlobalData->ReportSavePath.isEmpty()
                              ? GlobalData->ReportSavePath : QDir::homePath();
    // The folder dialog runs while the job is being filled. SetStatus starts as false, and the
    // user id falls back to CurrentDbUserId when no user object is there.
    TCableBatchPrintJob job{aKind, AskFolder(start), false, GlobalData->User ? GlobalData->User->GetUserId() : CurrentDbUserId};
    if (job.Folder.isEmpty())
        return;
    // The status is offered only for report kinds that have a question and only to users with
    // normal access; otherwise SetStatus stays false and just the reports are written.
    const QString question = TCableBatchPrint::StatusQuestion(aKind);
    if (!question.isEmpty() && HasNormalAccess())
        job.SetStatus = ConfirmDlg(TranslateText(question));
    // Compared as QDir rather than as text, so two spellings of the same folder do not cause the
    // settings file to be written again.
    if (QDir(job.Folder) != QDir(GlobalData->ReportSavePath)) {
        GlobalData->ReportSavePath = QDir(job.Folder).absolutePath();
        GlobalData->WriteIniFile();
    }
    std::vector<TBatchCableResult> results;
    try {
        TBatchProgress progress(QStringLiteral("Writing cable reports. Please wait"), int(cables.size()), FHost.HostWindow());
        results = TCableBatchPrint::Print(*GlobalData->Db, cables, job, progress.Continue());
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
        // After an exception there are no results to list, so the table and the refresh are both
        // skipped.
        return;
    }
    if (CountFailed(results) > 0)
        ShowBatchResult(QStringLiteral("Cable batch print. Some cables were not handled as asked."), QStringLiteral("Error"),
                        BatchResultRows(results, true));
    // Printing alone leaves the cables as they were; only a status change makes the host's list
    // stale.
    if (job.SetStatus)
        Refresh();
}

void TCableBatchActionMenu::GenerateWiresClick()
{
    std::vector<TBatchCable> cables;
    if (!Ticked(cables))
        return;
    std::vector<TBatchCableResult> results;
    {
        // Declared inside the block so that the window is gone before the messages below appear.
        TBatchProgress progress(QStringLiteral("Generating wires. Please wait"), int(cables.size()), FHost.HostWindow());
        results = TCableBatchActions::GenerateWires(*GlobalData->Db, cables, progress.Continue());
    }
    if (CountFailed(results) > 0)
        ShowBatchResult(QStringLiteral("Cable batch wires. Some cables got no wires."), QStringLiteral("Error"), BatchResultRows(results, true));
    InfoDlg(TranslateText(QStringLiteral("Wires gennerated")));
}

// Shows the refusals of a set-based change; true when there were none.
static bool NoRefusals(const std::vector<TBatchCableResult> &aResults, const QString &aCaption)
{
    if (CountFailed(aResults) == 0)
        return true;
    // The caption gets the failed and total counts appended, so 3 failures among 10 results end it
    // with "3 of 10". Callers therefore pass a caption that ends in a space.
    ShowBatchResult(aCaption + QStringLiteral("%1 of %2").arg(CountFailed(aResults)).arg(aResults.size()), QStringLiteral("Error"),
                    BatchResultRows(aResults, true));
    return false;
}

void TCableBatchActionMenu::RemoveViaNodesClick()
{
    std::vector<TBatchCable> cables;
    if (!Ticked(cables))
        return;
    // Checked on the loaded records before the question, so one routed cable stops the whole
    // action without touching the database.
    for (const TDbCableTag *cable : FHost.GetSelectedCableList())
        if (cable->StatusSet[csROU]) {
            UserInterface().message(TranslateText(QStringLiteral("Cannot remove via nodes on routed cables")), TMsgKind::Information);
            return;
        }
    if (!ConfirmDlg(TranslateText(QStringLiteral("Remove via nodes on selected cables?"))))
        return;
    try {
        TBatchProgress progress(QStringLiteral("Remove via nodes from cables. Please wait"), int(cables.size()), FHost.HostWindow());
        // The change is made in one call without a callback, so the bar does not step and Cancel
        // cannot interrupt it. Refused cables come back as failed results.
        NoRefusals(TCableBatchActions::RemoveViaNodes(*GlobalData->Db, cables),
                   QStringLiteral("Cable batch. Via nodes were not removed: routed cables "));
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
    }
    // Reached after an error as well, so the list shows what the database holds in either case.
    Refresh();
}

// Sets the reference installation method of the ticked cables to aMethod, the number paired with
// the menu entry. aCaption is the translated entry text and is used only in the question.
void TCableBatchActionMenu::InstallationMethodClick(int aMethod, const QString &aCaption)
{
    std::vector<TBatchCable> cables;
    const QString method = TranslateText(QStringLiteral("Reference installation method"));
    if (!Ticked(cables)
        || !ConfirmDlg(TranslateText(QStringLiteral("Are you sure you want to change ")) + method + TranslateText(QStringLiteral(" to: "))
                       + QString(aCaption).remove(QLatin1Char('&')) + QLatin1Char('\n')
                       + TranslateText(QStringLiteral("for all selected cables?"))))
        return;
    try {
        NoRefusals(TCableBathUtils::UpdateReferenceInstallationMethod(*GlobalData->Db, cables, aMethod),
                   QStringLiteral("Cable batch. Some cables can not be changed. "));
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
    }
}

// Collect sorts the selection into a batch first, and Distribute writes to the database only after
// the user has confirmed.
void TCableBatchActionMenu::DrumsClick()
{
    std::vector<TBatchCable> cables;
    if (!Ticked(cables))
        return;
    TDrumBatch batch;
    const QString refusal = TCableBatchDrums::Collect(FHost.GetSelectedCableList(), batch);
    // Two cases end here: Collect gave a reason, which is shown, or it gave none and left the
    // batch empty, which means that all cables are on drums already.
    if (!refusal.isEmpty() || batch.Cables.empty()) {
        UserInterface().message(TranslateText(refusal.isEmpty() ? QStringLiteral("All selected cables are assigned to cable drums") : refusal),
                                TMsgKind::Information);
        return;
    }
    // The number is that of the batch, which can be smaller than the number of ticked cables.
    if (!ConfirmDlg(TranslateText(QStringLiteral("Generate cable drums for - or add to existing cable drums - selected "))
                    + QString::number(batch.Cables.size()) + TranslateText(QStringLiteral(" cables?"))))
        return;
    TDrumBatchOutcome outcome;
    try {
        outcome = TCableBatchDrums::Distribute(*GlobalData->Db, batch);
    } catch (const std::exception &error) {
        ErrorDlg(QString::fromUtf8(error.what()));
        // Without an outcome there is nothing to report, so the refresh and the summary are left
        // out.
        return;
    }
    Refresh();
    InfoDlg(TCableBatchDrums::OutcomeText(outcome));
}
