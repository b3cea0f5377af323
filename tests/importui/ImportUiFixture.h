#pragma once
// An empty project of either engine opened by its administrator, with a segregation "LV", a
// cable type "CT" and three cables, the workbooks the import windows read, and a document
// opener that only records.
#include "ExcelIOdb.h"
#include "ModalDriver.h"
#include "SettingsFixture.h"
#include "XlsxWriter.h"

#include <QFile>
#include <QTemporaryDir>

// A picture of the window as a person sees it: pending layout work done first.
inline void Shot(QWidget *aWidget, const QString &aName)
{
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    SaveScreenshot(aWidget, aName);
}

class TImportUiFixture : public TSettingsFixture
{
public:
    explicit TImportUiFixture(const QString &aEngine) : TSettingsFixture(aEngine, TdbCreator::EmptyScript)
    {
        run(QStringLiteral("INSERT INTO SEGREGATION (SEGREGATION_CODE) VALUES ('LV')"));
        run(QStringLiteral("INSERT INTO CABLE_SPEC (CABLE_SPEC_CODE) VALUES ('CT')"));
        run(QStringLiteral("INSERT INTO CABLE_TYPE (CABLE_TYPE, CABLE_SPEC_SEQ_NO) SELECT 'CT', CABLE_SPEC_SEQ_NO FROM CABLE_SPEC"));
        for (const char *name : {"K1", "K2", "K3"})
            run(QStringLiteral("INSERT INTO CABLE (CABLE_NAME, SEGREGATION_CODE) VALUES ('%1', 'LV')").arg(QLatin1String(name)));
        TExcelExporter::SetDocumentOpener([this](const QString &aFile) { opened << aFile; });
    }
    ~TImportUiFixture() { TExcelExporter::SetDocumentOpener(nullptr); }

    void run(const QString &aSql)
    {
        QSqlQuery query(db().SDACCon());
        if (!query.exec(aSql))
            qFatal("fixture statement failed: %s", qPrintable(query.lastError().text()));
    }
    int count(const QString &aSql)
    {
        QSqlQuery query(db().SDACCon());
        query.exec(aSql);
        return query.next() ? query.value(0).toInt() : -1;
    }
    // A sheet of rows under a header row; every cell a text.
    QString sheet(const QString &aName, const QList<QStringList> &aRows)
    {
        TWorkbook book;
        TWorksheet &sheet = book.addSheet(QStringLiteral("Sheet1"));
        for (int r = 0; r < aRows.size(); ++r)
            for (int c = 0; c < aRows.at(r).size(); ++c)
                if (!aRows.at(r).at(c).isEmpty())
                    sheet.setCell(r + 1, c + 1, TCell::string(aRows.at(r).at(c)));
        const QString file = folder.filePath(aName);
        TXlsxWriter::Save(book, file);
        return file;
    }
    QStringList &messages() { return fixture.ui->messages; }

    QTemporaryDir folder;
    QStringList opened;
};
