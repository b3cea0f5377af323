#pragma once
// The application state on a new project of either engine, a recording user interface, and
// helpers to drive modal dialogs and look at what was written.
#include "DbUnit.h"
#include "DomainSettings.h"
#include "ExcelIOdb.h"
#include "LogonFixture.h"

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QProcess>
#include <QTimer>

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

// Runs aWork on the next modal dialog as soon as it is open.
inline void OnNextDialog(std::function<void(QDialog &)> aWork)
{
    auto *timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, aWork] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            aWork(*dialog);
        }
    });
    timer->start();
}

// Renders aWidget to aFile after checking that glyphs can be drawn at all.
inline bool SaveScreenshot(QWidget &aWidget, const QString &aFile)
{
    if (QFontDatabase::families().isEmpty())
        return false;
    return aWidget.grab().save(aFile);
}

// The pages of a PDF as PNG files aPrefix-1.png, ... for looking at.
inline void RenderPdf(const QString &aFile, const QString &aPrefix, int aLastPage = 3)
{
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                                   QStringLiteral("-l"), QString::number(aLastPage), aFile, aPrefix});
}

// Every row of a workbook's active sheet as "a|b|c".
inline QStringList WorkbookRows(const QString &aFile)
{
    QProcess reader;
    reader.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import openpyxl,sys\nws=openpyxl.load_workbook(sys.argv[1]).active\n"
                                 "for r in ws.iter_rows(values_only=True):\n"
                                 "  print('|'.join('' if v is None else str(v) for v in r))"),
                  aFile});
    reader.waitForFinished(60000);
    QStringList lines = QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The head lines span the sheet's width in empty cells.
    for (QString &line : lines)
        while (line.endsWith(QLatin1Char('|')))
            line.chop(1);
    return lines;
}
