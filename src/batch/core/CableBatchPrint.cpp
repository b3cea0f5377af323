/*
 * Writes the reports of a batch of cables and, on request, signs the status that belongs to the
 * card. Print checks the folder once, then its lambda takes one cable at a time through the routed
 * check, the signing and the report. The report kind selects the report class, the file suffix,
 * the question and the statuses to sign, each in a helper of its own, so a new kind has to be
 * added to each of them.
 */
#include "CableBatchPrint.h"

#include "CableStatus.h"
#include "CableStatusRules.h"
#include "DbCableTable.h"
#include "DbCableTagTable.h"
#include "DbObj.h"
#include "DbTransaction.h"
#include "ReportCable.h"
#include "ReportError.h"
#include "ReportFileNames.h"

#include <QDir>

#include <memory>
#include <stdexcept>

namespace {
// Status leaves the switch by break and shares the final return, so a value outside the three
// kinds gives a status report too, not a null pointer.
std::unique_ptr<TCableReport> NewReport(TCableReportKind aKind)
{
    switch (aKind) {
    case TCableReportKind::Pull: return std::make_unique<TCablePullReport>();
    case TCableReportKind::Termination: return std::make_unique<TCableTermReport>();
    case TCableReportKind::Status: break;
    }
    return std::make_unique<TCableStatusReport>();
}

QString Suffix(TCableReportKind aKind)
{
    switch (aKind) {
    case TCableReportKind::Pull: return QStringLiteral("_pull");
    case TCableReportKind::Termination: return QStringLiteral("_term");
    case TCableReportKind::Status: break;
    }
    return QStringLiteral("_status");
}

// The statuses the card status rests on, in the order they are signed.
QList<int> StatusesToSign(TCableReportKind aKind)
{
    // The last entry is the card status itself, which SignCardStatus reads with back(); those
    // before it are its preconditions.
    if (aKind == TCableReportKind::Pull)
        return {csREL, csPSS};
    if (aKind == TCableReportKind::Termination)
        return {csTSS};
    return {};
}
} // namespace

QString TCableBatchPrint::ReportFileName(const QString &aFolder, const QString &aCableName, TCableReportKind aKind)
{
    // The suffix joins the name before cleaning and the folder after it, so the folder's own
    // separators are not touched by SafeReportFileName.
    return NextFreeFileName(QDir(aFolder).filePath(SafeReportFileName(aCableName + Suffix(aKind))), QStringLiteral(".pdf"));
}

QString TCableBatchPrint::StatusQuestion(TCableReportKind aKind)
{
    if (aKind == TCableReportKind::Pull)
        return QStringLiteral("Do you want to set the \"Pulling card sent\" status for the cables ?");
    if (aKind == TCableReportKind::Termination)
        return QStringLiteral("Do you want to set the \"Termination card sent\" status for the cables ?");
    return {};
}

// An empty result means signed or nothing to sign. For the status report the list is empty, the
// loop does not run and back() is not reached.
QString TCableBatchPrint::SignCardStatus(TDbObj &aDb, int aCableSeqNo, TCableReportKind aKind)
{
    const QList<int> statuses = StatusesToSign(aKind);
    for (const int status : statuses) {
        // Read again for each status: the rules then judge csPSS on a row that already holds the
        // csREL stored one pass earlier.
        const auto cable = aDb.Table<TDbCableTagTable>().GetBySeqNo(aCableSeqNo);
        if (!cable)
            throw std::runtime_error("The cable no longer exists.");
        // Only what is missing: a cable whose card status is signed keeps its statuses.
        if (cable->StatusSet[statuses.back()])
            return {};
        // With csREL set and csPSS missing, csREL is passed over and only csPSS is written.
        if (cable->StatusSet[status])
            continue;
        QString message;
        if (!TCableStatusRules::CanChangeStatus(*cable, status, false, message))
            return message;
        if (aDb.Table<TDbCableTable>().UpdateStatus(aCableSeqNo, status, false) != 0)
            throw std::runtime_error("The status could not be stored.");
    }
    return {};
}

std::vector<TBatchCableResult> TCableBatchPrint::Print(TDbObj &aDb, const std::vector<TBatchCable> &aCables, const TCableBatchPrintJob &aJob,
                                                       const TBatchContinue &aContinue)
{
    // A missing folder stops the whole batch before any cable is signed or reported.
    if (!QDir(aJob.Folder).exists())
        throw TReportError(QStringLiteral("Directory does not exist"));
    return RunPerCable(aDb, aCables, QStringLiteral("No report. "), aContinue, [&](const TDbCableTag &aCable, TBatchCableResult &aResult) {
        if (!aCable.StatusSet[csROU]) {
            aResult.Failed = true;
            return QStringLiteral("Cable is not routed!");
        }
        // A refused status leaves the cable as it was; its report is written all the same.
        QString refusal;
        if (aJob.SetStatus) {
            // Without commit the block's end undoes the signing, so a csREL stored just before a
            // refused csPSS goes too, and Generate runs after that.
            TDbTransaction signing(aDb.SDACCon());
            refusal = SignCardStatus(aDb, aCable.CABLE_SEQ_NO, aJob.Kind);
            if (refusal.isEmpty())
                signing.commit();
        }
        const std::unique_ptr<TCableReport> report = NewReport(aJob.Kind);
        report->CableName = aCable.CABLE_NAME;
        report->CableSeqNo = aCable.CABLE_SEQ_NO;
        report->Initials = aJob.Initials;
        report->FileName = ReportFileName(aJob.Folder, aCable.CABLE_NAME, aJob.Kind);
        try {
            report->Generate(aDb.SDACCon());
        } catch (const TReportError &error) {
            // Passed on as a standard exception, with the message as UTF-8.
            throw std::runtime_error(error.message().toStdString());
        }
        aResult.Done = true;
        // Done and Failed are both set when the report was written but its status was refused.
        aResult.Failed = !refusal.isEmpty();
        const QString written = QDir::toNativeSeparators(report->FileName);
        return refusal.isEmpty() ? written : QStringLiteral("Status not set: %1 Report written: %2").arg(refusal, written);
    });
}
