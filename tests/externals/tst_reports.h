#pragma once
// Guards the dataset report window and the tabular result dialog: filling, the field rule,
// sorting, copying and exporting, Esc, and the export-only road; screenshots go to /tmp.
#include <QObject>
#include <QStringList>

class TestReports : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();
    void tableResult();
    void tableResultWithoutRows();
    void reportWindow();
    void reportExportOnly();
    void stringGridReport();
    void stringListExport();

private:
    QStringList mOpened;
};
