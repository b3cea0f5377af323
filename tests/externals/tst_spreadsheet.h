#pragma once
// Guards the workbook exporter: the export layout and its formats as an independent reader sees
// them, .xls limits, writing into existing workbooks without touching the rest, the readers of
// sheets and delimited text, and clear failures (no half files) on bad input.
#include <QObject>
#include <QTemporaryDir>

#include <memory>

class TestPgCluster;

class TestSpreadsheet : public QObject
{
    Q_OBJECT
public:
    TestSpreadsheet();
    ~TestSpreadsheet() override;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void sheetNameRule_data();
    void sheetNameRule();
    void excelVersion_data();
    void excelVersion();
    void serialDates_data();
    void serialDates();

    void exportLayout_data();
    void exportLayout();
    void queryModelExport_data();
    void queryModelExport();
    void exportEmptyDataSet();
    void saveToExcelFile_data();
    void saveToExcelFile();
    void listViewAndGridExports();
    void xlsLimits_data();
    void xlsLimits();

    void lineRule_data();
    void lineRule();
    void delimitedFiles();

    void readForeignWorkbooks_data();
    void readForeignWorkbooks();
    void readSimpleList();

    void writeIntoExistingXlsx();
    void replacedFormulaDropsCalcChain();
    void writeIntoExistingXls();
    void templateExport();

    void badInput_data();
    void badInput();
    void farCellIsRefused();
    void unwritableTarget();
    void garbledFiles();
    void uniqueTempFileName();

private:
    QString path(const QString &aName) const;
    QTemporaryDir mDir;
    QStringList mOpened;
    std::unique_ptr<TestPgCluster> mPgCluster; // started by the first PostgreSQL case
};
