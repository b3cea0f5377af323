#pragma once
// The fixed reports of the program that are a query or a table made in code: shown in the
// report window or written straight to a workbook and opened, and the two site-work templates.
// Every routine works on the open project; without one it does nothing.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QAbstractItemModel;
class TQvxSQLQuery;

void ShowCablewayTypeUsageReport();
void ShowCableTypeReport();
// Writes aQuery under aTitle when it has a row; otherwise "No records found" and false.
bool ExportQueryReport(QAbstractItemModel &aQuery, const QString &aTitle);
// The same for a statement not yet opened; its column names are the titles.
bool ExportQueryReport(TQvxSQLQuery &aQuery, const QString &aTitle);
bool ExportSegmentLoadReport(QAbstractItemModel &aQuery);
bool ExportCableSpecReport();

class TCableReportsUi
{
public:
    static void ShowCableRouteReport(int aTag_Seq_No, const QString &aTagNo);
    static void ShowVoltageDropReport();
    // Write the template to a new temporary workbook and open it; its name.
    static QString GenerateCableLengthTemplate(const QString &aName);
    static QString GeneratePulledCardSentTemplate(const QStringList &aTagNoLst);
};

class TReports
{
public:
    // Written also when nothing matches.
    static void CreateCableWayReport(const QSqlDatabase &ACon, const QString &ANCO_Name, int ACWT_Seq_no);
};
