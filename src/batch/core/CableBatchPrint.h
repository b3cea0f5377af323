#pragma once
// One PDF per cable of a batch, the status, pull or termination report, written into one folder
// under the cable's name; the pull and termination reports can sign "Pulling card sent" or
// "Termination card sent" as they go, where the status order rules allow it. Each cable in its
// own transaction: a report that cannot be written leaves the statuses of its cable unchanged.
#include "BatchCable.h"

enum class TCableReportKind { Status, Pull, Termination };

struct TCableBatchPrintJob
{
    TCableReportKind Kind = TCableReportKind::Status;
    QString Folder;
    // Sign the report's card status on cables that lack it.
    bool SetStatus = false;
    QString Initials;
};

class TCableBatchPrint
{
public:
    // aFolder/aCableName + "_status", "_pull" or "_term", with "_n" added (the first n from 1
    // that is free) when that file exists, then ".pdf". The cable name never leaves the folder.
    static QString ReportFileName(const QString &aFolder, const QString &aCableName, TCableReportKind aKind);
    // The question asked before the status is signed; empty for the status report.
    static QString StatusQuestion(TCableReportKind aKind);
    // An unrouted cable gets no report ("Cable is not routed!"), as on the cable page.
    static std::vector<TBatchCableResult> Print(TDbObj &aDb, const std::vector<TBatchCable> &aCables, const TCableBatchPrintJob &aJob,
                                                const TBatchContinue &aContinue = {});

private:
    // Signs what the report's card status needs; the refusal of the order rules, or empty.
    static QString SignCardStatus(TDbObj &aDb, int aCableSeqNo, TCableReportKind aKind);
};
