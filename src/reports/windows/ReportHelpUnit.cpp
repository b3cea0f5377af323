#include "ReportHelpUnit.h"

#include "CableReports.h"
#include "ExcelIOdb.h"
#include "GlobalData.h"
#include "MemDataSet.h"
#include "QvxSQLQuery.h"
#include "ReportDataSets.h"
#include "TextUnit.h"
#include "UserInterface.h"
#include "ufrmReport.h"

#include <QDir>
#include <QTemporaryFile>

namespace {
bool Connected()
{
    return GlobalData && GlobalData->IsConnected();
}

QSqlDatabase ProjectCon()
{
    return GlobalData->Db->SDACCon();
}

QString Translated(const QString &aText)
{
    return TranslateText(aText);
}

// A workbook name of its own in the temporary folder, reserved until written.
QString NewTemporaryWorkbook()
{
    QTemporaryFile file(QDir::tempPath() + QStringLiteral("/QvxXXXXXX.xlsx"));
    file.setAutoRemove(false);
    if (!file.open())
        throw std::runtime_error(QStringLiteral("No temporary file can be made in %1: %2")
                                     .arg(QDir::tempPath(), file.errorString())
                                     .toStdString());
    return file.fileName();
}

QString SaveAndOpen(const TWorkbook &aBook)
{
    const QString file = NewTemporaryWorkbook();
    try {
        TCableReports::Save(aBook, file);
    } catch (...) {
        QFile::remove(file);
        throw;
    }
    TExcelExporter::OpenDocument(file);
    return file;
}
} // namespace

void ShowCablewayTypeUsageReport()
{
    if (!Connected())
        return;
    const auto set = TReportDataSets::CablewayTypeUsage(ProjectCon());
    ShowDataSetReport(*set, QStringLiteral("Cableway type usage"), QString(), false, QString());
}

void ShowCableTypeReport()
{
    if (!Connected())
        return;
    const auto set = TReportDataSets::CableTypes(ProjectCon());
    ShowDataSetReport(*set, QStringLiteral("Cable type report"),
                      QStringLiteral("Cable type count = ") + QString::number(set->rowCount()), false, QString());
}

bool ExportQueryReport(QAbstractItemModel &aQuery, const QString &aTitle)
{
    if (aQuery.rowCount() == 0) {
        InfoDlg(QStringLiteral("No records found"));
        return false;
    }
    TExcelExporter::ExportReport(aQuery, aTitle);
    return true;
}

bool ExportQueryReport(TQvxSQLQuery &aQuery, const QString &aTitle)
{
    TMemDataSet set;
    aQuery.open();
    for (int column = 0; column < aQuery.fieldCount(); ++column) {
        const QVariant first = aQuery.eof() ? QVariant() : aQuery.value(column);
        const QMetaType type = first.isNull() ? QMetaType::fromType<QString>() : first.metaType();
        set.addField({aQuery.fieldName(column), QString(), type, 20});
    }
    for (; !aQuery.eof(); aQuery.next()) {
        QVariantList values;
        for (int column = 0; column < aQuery.fieldCount(); ++column)
            values << aQuery.value(column);
        set.appendRecord(values);
    }
    return ExportQueryReport(set, aTitle);
}

bool ExportSegmentLoadReport(QAbstractItemModel &aQuery)
{
    return ExportQueryReport(aQuery, QStringLiteral("Segment load report"));
}

bool ExportCableSpecReport()
{
    if (!Connected())
        return false;
    const auto set = TReportDataSets::CableSpecs(ProjectCon());
    return ExportQueryReport(*set, QStringLiteral("Cable Spec report"));
}

void TCableReportsUi::ShowCableRouteReport(int aTag_Seq_No, const QString &aTagNo)
{
    if (!Connected())
        return;
    const auto set = TReportDataSets::CableRoute(ProjectCon(), aTag_Seq_No);
    ShowDataSetReport(*set, QStringLiteral("Cable route report - ") + aTagNo,
                      QStringLiteral("Segment count = ") + QString::number(set->rowCount()), false, QString());
}

void TCableReportsUi::ShowVoltageDropReport()
{
    if (!Connected())
        return;
    const auto set = TReportDataSets::VoltageDrop(ProjectCon(), GlobalData->LocalTemp);
    const QString title = QString::fromLatin1(TReportDataSets::VoltageDropTitle);
    TExcelExporter::ExportReport(*set, title, title, &TReportDataSets::FormatVoltageDropSheet, QString(),
                                 TExcelExporterOptions(eoRowHeader) | oeCount);
}

QString TCableReportsUi::GenerateCableLengthTemplate(const QString &aName)
{
    return SaveAndOpen(TCableReports::CableLengthTemplate(aName));
}

QString TCableReportsUi::GeneratePulledCardSentTemplate(const QStringList &aTagNoLst)
{
    return SaveAndOpen(TCableReports::PulledCardSentTemplate(aTagNoLst));
}

void TReports::CreateCableWayReport(const QSqlDatabase &ACon, const QString &ANCO_Name, int ACWT_Seq_no)
{
    const auto set = TReportDataSets::CableWays(ACon, ANCO_Name, ACWT_Seq_no, &Translated);
    TExcelExporter::ExportReport(*set, QStringLiteral("Cableway report"));
}
