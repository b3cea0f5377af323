#include "PrintDataHelp.h"

#include "CableListDlg.h"
#include "CableListReader.h"
#include "GlobalData.h"
#include "ReportError.h"
#include "ReportFileNames.h"
#include "ReportList.h"
#include "SegmentListReader.h"
#include "TextUnit.h"
#include "UserInterface.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>

namespace {
// The dialog's route choice as the route routine's mode.
int RouteShowType(int aChoice)
{
    switch (aChoice) {
    case 1: return 2; // nodes with their segments
    case 2: return 0; // node connections
    default: return 1; // nodes
    }
}

void FillDocument(TListReport &aReport, const QString &aDocumentNo, const QString &aRevision, const QString &aProjectNo,
                  const QString &aProjectName)
{
    aReport.Document = aDocumentNo;
    aReport.Revision = aRevision;
    aReport.ProjectNumber = aProjectNo;
    aReport.ProjectName = aProjectName;
    aReport.Initials = GlobalData->User ? GlobalData->User->GetUserId() : QString();
    aReport.Logo1 = GlobalData->Logo1;
    aReport.Logo2 = GlobalData->Logo2;
    aReport.Date = QLocale().toString(QDate::currentDate(), QLocale::ShortFormat);
    aReport.Labels = [](int aNumber) { return GetLabelText(aNumber); };
    aReport.CableDrumText = TranslateText(QStringLiteral("Cable drum"));
}

// Closes the progress window however the work ends.
struct TProgressScope
{
    TProgressScope(const QString &aCaption, const QString &aHeader) { ShowProgress(aCaption, aHeader, 0); }
    ~TProgressScope() { CloseProgress(); }
};

// The document data the dialog gave and the file they name; false on Cancel or a missing
// folder (said).
struct TListDocument
{
    QString DocumentNo, Revision, ProjectNo, ProjectName, FileName;
    int ShowRoute = 0;
};

bool AskDocument(const QString &aCaption, const QString &aSuffix, bool aShowRouteVisible, TListDocument &aDocument)
{
    int language = 0;
    if (!ShowCableListDialog(TranslateText(aCaption), aDocument.DocumentNo, aDocument.Revision, aDocument.ProjectNo,
                             aDocument.ProjectName, language, aSuffix, aShowRouteVisible, aDocument.ShowRoute))
        return false;
    SetCurrentLanguage(std::max(0, language));
    try {
        aDocument.FileName = ListReportFileName(GlobalData->ReportSavePath, aDocument.DocumentNo, aSuffix);
    } catch (const TReportError &error) {
        ErrorDlg(error.message());
        return false;
    }
    return true;
}

bool Connected()
{
    return GlobalData && GlobalData->IsConnected();
}
} // namespace

bool CableReportPdf(const QList<int> &aCables)
{
    if (aCables.isEmpty())
        return true;
    if (!Connected())
        return false;
    TDbObj &db = *GlobalData->Db;
    const TCableListCommon common = TCableListReader::ReadCommon(db, aCables);
    TListDocument document;
    document.ProjectNo = common.ProjectNumber;
    document.ProjectName = common.ProjectName;
    if (!AskDocument(QStringLiteral("Cable List Report"), QStringLiteral("_CableList"), true, document))
        return false;
    TCableListReport report;
    report.FileName = document.FileName;
    FillDocument(report, document.DocumentNo, document.Revision, document.ProjectNo, document.ProjectName);
    report.System = common.System;
    report.RouteShowType = RouteShowType(document.ShowRoute);
    {
        TProgressScope progress(QStringLiteral("Cable list"), QStringLiteral("Gathering data. Please wait"));
        report.SegregationList = TCableListReader::ReadSegregations(db);
        report.CableData = TCableListReader::Read(db, aCables, report.RouteShowType,
                                                  [](const QString &aText) { return TranslateDescription(aText); });
        report.SortCables();
    }
    TProgressScope progress(QStringLiteral("Cable list"), QStringLiteral("Generating report. Please wait"));
    report.Build();
    return true;
}

bool SegmentReportPdf(const QList<int> &aSegments)
{
    if (aSegments.isEmpty())
        return true;
    if (!Connected())
        return false;
    TDbObj &db = *GlobalData->Db;
    TSegmentListReport report;
    report.SegmentList = TSegmentListReader::Read(db, aSegments);
    const TSegmentListCommon common = TSegmentListReader::ReadCommon(db, report.SegmentList);
    TListDocument document;
    document.ProjectNo = common.ProjectNumber;
    document.ProjectName = common.ProjectName;
    if (!AskDocument(QStringLiteral("Cableway List Report"), QStringLiteral("_CablewayList"), false, document))
        return false;
    report.FileName = document.FileName;
    FillDocument(report, document.DocumentNo, document.Revision, document.ProjectNo, document.ProjectName);
    report.Location = common.Location;
    report.LocationDescr = common.LocationDescr;
    report.SegregationList = TCableListReader::ReadSegregations(db);
    for (TListSegregation &row : report.SegregationList)
        row.Description = TranslateDescription(row.Description);
    TProgressScope progress(QStringLiteral("Cableway list"), QStringLiteral("Generating report. Please wait"));
    report.Build();
    return true;
}
