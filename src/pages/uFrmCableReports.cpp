// The cable page's output beside the screen: the per-cable PDF reports, the query of the search
// list's workbook and the overload check over the listed cables.
#include "uFrmCable.h"

#include "AccessRights.h"
#include "CableListModel.h"
#include "CableOverloadCheck.h"
#include "CableSearchReport.h"
#include "CableStatus.h"
#include "CableStatusPanel.h"
#include "CableStatusRules.h"
#include "ExcelIOdb.h"
#include "GlobalData.h"
#include "ReportCable.h"
#include "ReportFileNames.h"
#include "TableResultDlg.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QScopeGuard>

namespace {
// A type other than pull or term gives the status report. The switch has no default, so a compiler
// can warn when TReportType gets a value that is not handled here.
std::unique_ptr<TCableReport> NewReport(TReportType aType)
{
    switch (aType) {
    case rt_pull:
        return std::make_unique<TCablePullReport>();
    case rt_term:
        return std::make_unique<TCableTermReport>();
    case rt_status:
        break;
    }
    return std::make_unique<TCableStatusReport>();
}

// Must be kept in step with NewReport: the suffix tells the reports of one cable apart by file
// name.
QString ReportSuffix(TReportType aType)
{
    switch (aType) {
    case rt_pull:
        return QStringLiteral("_pull");
    case rt_term:
        return QStringLiteral("_term");
    case rt_status:
        break;
    }
    return QStringLiteral("_status");
}
} // namespace

// Goes from the checks to the offer of a status, then to the file, and last to the refresh of the
// page. Any report needs a routed cable, the status report included.
void TfrmCable::CreateCableReport(TReportType aType)
{
    if (!HasCurrentCable()) {
        InfoDlg(TranslateText(QStringLiteral("Please select a cable!")));
        return;
    }
    if (!FCurrentCable->StatusSet[csROU]) {
        InfoDlg(TranslateText(QStringLiteral("Cable is not routed!")));
        return;
    }
    // The answer is kept until the end, because the page has to show a newly signed status whether
    // or not a file was written.
    const bool signedStatus = OfferCardSentStatus(aType);
    const QString file = ReportFileName(aType);
    // An empty name means the file dialog was left without a choice; only the writing is skipped
    // then.
    if (!file.isEmpty()) {
        const std::unique_ptr<TCableReport> report = NewReport(aType);
        report->CableName = FCurrentCable->CABLE_NAME;
        report->CableSeqNo = FCurrentCable->CABLE_SEQ_NO;
        report->Logo = GlobalData->Logo1;
        report->FileName = file;
        report->OpenAfterCreate = true;
        // GlobalData->User may be null, and the report then carries empty initials.
        report->Initials = GlobalData->User ? GlobalData->User->USER_ID : QString();
        try {
            report->Generate(GlobalData->Db->SDACCon());
            // Reached only when Generate did not throw, so a folder where writing failed is not
            // remembered.
            RememberReportFolder(file);
            if (report->OpenAfterCreate)
                TExcelExporter::OpenDocument(file);
        } catch (const std::exception &error) {
            ErrorDlg(TranslateText(QStringLiteral("The report could not be written")) + QStringLiteral(": ")
                     + QString::fromUtf8(error.what()));
        }
    }
    // Without a new status nothing on the page has changed, so it is not read again.
    if (!signedStatus)
        return;
    if (!FEditMode) {
        ShowCurrentCableData();
        return;
    }
    // While editing, a new reading of the cable would drop what was typed: only the statuses.
    StatusPanel->ReloadStatuses();
    StatusPanel->ShowStatusData();
    if (StatusPanel->StatusChanged)
        StatusPanel->StatusChanged();
}

// Returns true only if the status was really signed. A status report offers nothing, and neither
// does a user without edit access, a status already set or a change the rules refuse.
bool TfrmCable::OfferCardSentStatus(TReportType aType)
{
    if (aType == rt_status || !(HasNormalAccess() || HasServiceEditAccess()))
        return false;
    const int status = aType == rt_pull ? csPSS : csTSS;
    if (FCurrentCable->StatusSet[status])
        return false;
    QString refusal;
    // The reason in refusal is not shown: the user asked for a report, not for a status, so the
    // offer is just left out.
    if (!TCableStatusRules::CanChangeStatus(*FCurrentCable, status, false, refusal))
        return false;
    const QString question = aType == rt_pull
                                 ? QStringLiteral("Do you want to set the \"Pulling card sent\" status for the cable ?")
                                 : QStringLiteral("Do you want to set the \"Termination card sent\" status for the cable ?");
    // SignStatus runs only after a yes, as && stops at the first false.
    return ConfirmDlg(TranslateText(question)) && StatusPanel->SignStatus(status, false);
}

// Proposes a name from the cable and the report type: cable C-101 with rt_pull gives "C-101_pull"
// before SafeReportFileName handles it. An empty result tells CreateCableReport to write nothing.
QString TfrmCable::ReportFileName(TReportType aType)
{
    const QString folder = GlobalData->ReportSavePath;
    const QString chosen = AskReportFileName(folder, SafeReportFileName(FCurrentCable->CABLE_NAME + ReportSuffix(aType)));
    if (chosen.isEmpty())
        return QString();
    return FreePdfFileName(chosen);
}

void TfrmCable::RememberReportFolder(const QString &aFile)
{
    const QString folder = QFileInfo(aFile).absolutePath();
    // QDir compares directories, so "/data/reports" and "/data/reports/" count as the same. The
    // test for empty comes first because QDir of an empty string means the working directory,
    // which could match by chance.
    if (!GlobalData->ReportSavePath.isEmpty() && QDir(folder) == QDir(GlobalData->ReportSavePath))
        return;
    // absolutePath ends without a slash, so one is added before the folder is stored and the
    // settings are written.
    GlobalData->ReportSavePath = folder + QLatin1Char('/');
    GlobalData->WriteIniFile();
}

// Starts in the home folder when no report folder is known yet. Cancelling gives an empty string,
// which ReportFileName passes on.
QString TfrmCable::AskReportFileNameDialog(const QString &aFolder, const QString &aName)
{
    QFileDialog dialog(this, TranslateText(QStringLiteral("Save report")), aFolder.isEmpty() ? QDir::homePath() : aFolder,
                       QStringLiteral("PDF file (*.pdf)"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // The next free name is taken instead of replacing a report.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(aName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

// Built from the page's current filter and not from the rows held in FCables. The caller owns the
// query.
std::unique_ptr<TQvxSQLQuery> TfrmCable::GetCableSearchReportQuery() const
{
    return TCableSearchReport::Query(GlobalData->Db->SDACCon(), Filter());
}

// Checks the cables the list holds now, by their numbers, and shows a table only if at least one
// is overloaded.
void TfrmCable::CheckForOverload()
{
    if (!ProjectConnected())
        return;
    QList<int> cables;
    for (int row = 0; row < FCables->rowCount(); ++row)
        cables << FCables->Row(row).CableSeqNo;
    if (cables.isEmpty()) {
        InfoDlg(TranslateText(QStringLiteral("No cable in list")));
        return;
    }
    std::vector<TOverloadResult> results;
    {
        ShowProgress(TranslateText(QStringLiteral("Cables")), TranslateText(QStringLiteral("Checking cables. Please wait")), int(cables.size()));
        // Closes the progress window on every way out of this block, including the return in the
        // catch. The block ends before the results are looked at, so the window is gone when they
        // are shown.
        const auto closeProgress = qScopeGuard([] { CloseProgress(); });
        try {
            // The callback moves the progress on; its total was set to the number of cables above.
            results = TCableOverloadCheck::Check(GlobalData->Db->SDACCon(), cables, GlobalData->LocalTemp,
                                                 [] { StepProgress(); });
        } catch (const std::exception &error) {
            ErrorDlg(QString::fromUtf8(error.what()));
            return;
        }
    }
    QStringList overloaded;
    // Only results with an overload become rows, so the count in the title is the number of these
    // rows: 3 of them among 40 listed cables reads "3 of 40".
    for (const TOverloadResult &result : results)
        if (result.Any())
            overloaded << result.RowText();
    if (overloaded.isEmpty()) {
        InfoDlg(TranslateText(QStringLiteral("All cables are ok")));
        return;
    }
    TColumnTitles columns;
    const QStringList &titles = TCableOverloadCheck::ColumnTitles();
    // The first column gets a width of 200 and the others 100. The rows from RowText have to
    // follow the same column order as ColumnTitles.
    for (int i = 0; i < titles.size(); ++i)
        columns.append({TranslateText(titles.at(i)), i == 0 ? 200 : 100});
    ShowTableResult(TranslateText(QStringLiteral("Cable check. Some cables are overloaded. "))
                        + QString::number(overloaded.size()) + TranslateText(QStringLiteral(" of "))
                        + QString::number(cables.size()),
                    TranslateText(QStringLiteral("Count")), TranslateText(QStringLiteral("Send result to Excel")),
                    TranslateText(QStringLiteral("Close")), &columns, overloaded);
}
