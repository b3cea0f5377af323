#include "tst_reports.h"

#include "ExcelIOdb.h"
#include "MemDataSet.h"
#include "SpreadsheetRoutines.h"
#include "TableResultDlg.h"
#include "ufrmReport.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QFontDatabase>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>

#include <functional>

namespace {
// Runs aCheck on the modal window once it is shown; aCheck closes it.
void whenModal(std::function<void(QWidget *)> aCheck)
{
    QTimer::singleShot(0, [aCheck] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal) {
            QTimer::singleShot(20, [aCheck] { whenModal(aCheck); });
            return;
        }
        aCheck(modal);
        // a failed check returns early: the window must close all the same
        if (auto *dialog = qobject_cast<QDialog *>(modal); dialog && dialog->isVisible())
            dialog->reject();
    });
}

QStringList column(const QAbstractItemModel &aModel, int aColumn)
{
    QStringList texts;
    for (int row = 0; row < aModel.rowCount(); ++row)
        texts << aModel.index(row, aColumn).data().toString();
    return texts;
}
} // namespace

void TestReports::initTestCase()
{
    QVERIFY2(!QFontDatabase::families().isEmpty(), "no fonts: screenshots would show boxes");
    TExcelExporter::SetDocumentOpener([this](const QString &aFile) { mOpened << aFile; });
}

void TestReports::cleanup()
{
    for (const QString &file : mOpened)
        QFile::remove(file);
    mOpened.clear();
}

void TestReports::tableResult()
{
    const QStringList rows{"Cable#Reason", "\"W-10#A\"#\"said \"\"no\"\"\"", "W-9", "W-100#too long"};
    const QStringList callerRows = rows;
    bool checked = false;
    whenModal([&](QWidget *aWindow) {
        auto *dialog = qobject_cast<TTableResultDialog *>(aWindow);
        QVERIFY(dialog);
        const QAbstractItemModel &model = *dialog->ListView1->model();
        QCOMPARE(model.columnCount(), 2);
        QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Cable"));
        QCOMPARE(column(model, 0), (QStringList{"W-10#A", "W-9", "W-100"}));
        QCOMPARE(column(model, 1), (QStringList{"said \"no\"", "", "too long"}));
        QCOMPARE(dialog->StatusBar->currentMessage(), QStringLiteral("  Count = 3"));
        QVERIFY(dialog->tbExcel->isEnabled());
        QCOMPARE(dialog->tbExcel->toolTip(), QStringLiteral("Send result to spreadsheet"));
        QCOMPARE(dialog->CloseBtn->text(), QStringLiteral("Done"));
        QCOMPARE(dialog->ListView1->currentIndex().row(), 0);
        QVERIFY(dialog->grab().save(QStringLiteral("/tmp/quillon_table_result.png")));

        // First click on column 0 sorts it descending, another column ascending, again reverses.
        dialog->ListView1ColumnClick(0);
        QCOMPARE(column(model, 0), (QStringList{"W-100", "W-10#A", "W-9"}));
        dialog->ListView1ColumnClick(1);
        QCOMPARE(column(model, 1), (QStringList{"", "said \"no\"", "too long"}));
        dialog->ListView1ColumnClick(1);
        QCOMPARE(column(model, 1), (QStringList{"too long", "said \"no\"", ""}));

        dialog->CopyToClipboardClick();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QStringLiteral("Cable\tReason\r\nW-100\ttoo long\r\nW-10#A\t\"said \"\"no\"\"\"\r\nW-9\t"));
        dialog->ExcelBtnClick();
        QCOMPARE(mOpened.size(), 1);
        TGrid grid;
        QVERIFY(TExcelExporter::ReadExcelFile(mOpened.first(), grid));
        QCOMPARE(grid.value(0).value(0), QStringLiteral("Rejected cables"));
        QCOMPARE(grid.value(1).mid(0, 2), (QStringList{"Cable", "Reason"}));
        QCOMPARE(grid.value(2).mid(0, 2), (QStringList{"W-100", "too long"}));
        checked = true;
        dialog->CloseBtn->click();
    });
    ShowTableResult("Rejected cables", "Count", "Send result to spreadsheet", "Done", nullptr, rows);
    QVERIFY(checked);
    QCOMPARE(rows, callerRows);
}

void TestReports::tableResultWithoutRows()
{
    const TColumnTitles columns{{"Cable", 120}, {"[RightJustify]Length", 0}};
    bool checked = false;
    whenModal([&](QWidget *aWindow) {
        auto *dialog = qobject_cast<TTableResultDialog *>(aWindow);
        QVERIFY(dialog);
        QVERIFY(!dialog->tbExcel->isEnabled());
        QCOMPARE(dialog->StatusBar->currentMessage(), QStringLiteral("  Count = 0"));
        QCOMPARE(dialog->ListView1->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Length"));
        QVERIFY(dialog->ListView1->itemDelegateForColumn(1) != nullptr);
        QCOMPARE(dialog->ListView1->columnWidth(0), 120);
        checked = true;
        dialog->reject();
    });
    ShowTableResult("Empty", "Count", "Send result to Excel", "Close", &columns, QStringList());
    QVERIFY(checked);
}

void TestReports::reportWindow()
{
    TMemDataSet ds;
    ds.addField({"CABLE_NAME", "Cable", QMetaType::fromType<QString>(), 14});
    ds.addField({"LENGTH", "Length", QMetaType::fromType<double>(), 10});
    ds.addField({"CORES", "Cores", QMetaType::fromType<int>(), 6});
    ds.appendRecord({"W-101", 12.5, 3});
    ds.appendRecord({"W-102", 130.25, 5});
    ds.appendRecord({"Ölpumpe", QVariant(), 4});
    bool checked = false;
    whenModal([&](QWidget *aWindow) {
        auto *report = qobject_cast<TfrmReport *>(aWindow);
        QVERIFY(report);
        QCOMPARE(report->windowTitle(), QStringLiteral("Cable report"));
        QCOMPARE(report->LabelStatus->text(), QStringLiteral("Count = 3"));
        QCOMPARE(report->grid->model()->rowCount(), 3);
        QCOMPARE(report->ToolButtonExport->toolTip(), QStringLiteral("Export to spreadsheet"));
        const QModelIndex length = ds.index(1, 1);
        QCOMPARE(static_cast<QStyledItemDelegate *>(report->grid->itemDelegateForColumn(1))->displayText(length.data(), QLocale()), QStringLiteral("  130.25"));
        QVERIFY(report->grab().save(QStringLiteral("/tmp/quillon_report_window.png")));
        report->ToolButtonExportClick();
        QCOMPARE(mOpened.size(), 1);
        TGrid grid;
        QVERIFY(TExcelExporter::ReadExcelFile(mOpened.first(), grid));
        QCOMPARE(grid.value(0).value(0), QStringLiteral("Cable report"));
        QCOMPARE(grid.value(1).value(0), QStringLiteral("Record count: 3"));
        QCOMPARE(grid.value(3).mid(0, 3), (QStringList{"W-101", QLocale().toString(12.5), "3"}));
        QCOMPARE(report->grid->currentIndex().row(), 0);
        checked = true;
        QTest::keyClick(report->grid, Qt::Key_Escape); // Esc reaches the window from the grid
        QVERIFY(!report->isVisible());
    });
    ShowDataSetReport(ds, "Cable report", "Count = 3", false, QString());
    QVERIFY(checked);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

void TestReports::reportExportOnly()
{
    TMemDataSet ds;
    ds.addField({"NODE", "Node", QMetaType::fromType<QString>(), 10});
    ds.appendRecord({"N1"});
    ShowDataSetReport(ds, "Node report", "Count = 1", true, QString());
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(mOpened.size(), 1);
    QVERIFY(QFileInfo(mOpened.first()).fileName().startsWith(u"tmp"));
    QStringList sheets;
    TExcelExporter::GetSheetNames(mOpened.first(), &sheets);
    QCOMPARE(sheets, QStringList{"Node report"});
    TGrid grid;
    QVERIFY(TExcelExporter::ReadExcelFile(mOpened.first(), grid));
    QCOMPARE(grid.value(0).value(0), QStringLiteral("Node report"));
    QCOMPARE(grid.value(1).value(0), QStringLiteral("Record count: 1"));
    QCOMPARE(grid.value(2).value(0), QStringLiteral("Node"));
    QCOMPARE(grid.value(3).value(0), QStringLiteral("N1"));
}

void TestReports::stringGridReport()
{
    QStandardItemModel gridModel(0, 4);
    gridModel.setHorizontalHeaderLabels({"T", "T", "T2", "Long"});
    const QString longText(300, u'x');
    gridModel.appendRow({new QStandardItem("a"), new QStandardItem("b"), new QStandardItem("c"), new QStandardItem(longText)});
    ShowStringGridReport(gridModel, "Grid report");
    QCOMPARE(mOpened.size(), 1);
    TGrid grid;
    QVERIFY(TExcelExporter::ReadExcelFile(mOpened.first(), grid));
    QCOMPARE(grid.value(0).value(0), QStringLiteral("Grid report"));
    QCOMPARE(grid.value(1).value(0), QStringLiteral("Record count: 1"));
    QCOMPARE(grid.value(2).mid(0, 4), (QStringList{"T", "T2", "T22", "Long"}));
    QCOMPARE(grid.value(3).value(3), longText);
}

void TestReports::stringListExport()
{
    ExportStringListToExcel({" "}, "Nothing");
    QVERIFY(mOpened.isEmpty());
    ExportStringListToExcel({"Cable;From", "W-1;P-101"}, "Cables a/b");
    QCOMPARE(mOpened.size(), 1);
    QVERIFY(mOpened.first().endsWith(u"/Cables a_b.xlsx"));
    TGrid grid;
    QVERIFY(TExcelExporter::ReadExcelFile(mOpened.first(), {"Cables a_b"}, grid));
    QCOMPARE(grid.value(1).mid(0, 2), (QStringList{"W-1", "P-101"}));
}
