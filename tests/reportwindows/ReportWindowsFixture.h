#pragma once
// The application state on a new project of either engine, a recording user interface, and
// helpers to drive modal dialogs and look at what was written.
#include "DbUnit.h"
#include "DomainSettings.h"
#include "ExcelIOdb.h"
#include "LogonFixture.h"
#include "NextDialog.h"
#include "ReportsFixture.h"

#include <QProcess>

class TReportProject
{
public:
    explicit TReportProject(const QString &aEngine, const QString &aScript = TdbCreator::DemoScript)
    {
        link = fixture.newProject(aEngine, aScript);
        GlobalData->Db->DbConnect(link);
        DomainSettings().Db = GlobalData->Db.get();
        TExcelExporter::SetDocumentOpener([this](const QString &aFile) { opened << aFile; });
    }
    ~TReportProject()
    {
        TExcelExporter::SetDocumentOpener({});
        DomainSettings().Db = nullptr;
    }
    QSqlDatabase con() const { return GlobalData->Db->SDACCon(); }

    TLogonFixture fixture;
    TDBSQLConnection link;
    QStringList opened;
};

// The pages of a PDF as PNG files aPrefix-1.png, ... for looking at.
inline void RenderPdf(const QString &aFile, const QString &aPrefix, int aLastPage = 3)
{
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                                   QStringLiteral("-l"), QString::number(aLastPage), aFile, aPrefix});
}
