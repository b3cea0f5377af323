// The Reports menu of the main window logged on to the demonstration project of either engine:
// the entries whose windows exist are shown and open them, the cableway page's segment load
// report takes the page's node connection text, and the cable list is written from the cable
// batch window's list-report Ok.
#include "CableBatchActionMenu.h"
#include "CableBatchDlg.h"
#include "CableBatchModel.h"
#include "CableListDlg.h"
#include "PagesFixture.h"
#include "ReportSegmentLoad.h"
#include "ReportWindowsFixture.h"
#include "ReportsFixture.h"
#include "SegmentLoadModel.h"
#include "TestClassRegistry.h"
#include "uFrmCableWays.h"
#include "ufrmReport.h"

#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QTreeView>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

namespace {
int Count(const QString &aSql)
{
    return TQvxSQLQuery::GetInt(GlobalData->Db->SDACCon(), aSql);
}
} // namespace

class TestReportMenu : public QObject
{
    Q_OBJECT

private slots:
    void entriesShown()
    {
        TLoggedOnMain main(kSQLiteEngine, QStringLiteral("NA"));
        QVERIFY(main.ok());
        for (const char *name : {"mnuCableTypeReport", "mnuVoltageDrop", "mnuCableListReport", "mnuSegmentLoad",
                                 "mnuCablewayTypeUsage", "mnuCablewaySearchList", "mnuNodeSearchList", "mnuEquSearchList",
                                 "mnuDrumSearchList", "mnuCablewayListReport"})
            QVERIFY2(main.under->entry(name)->isVisible(), name);
    }

    void segmentLoadFromCableways_data() { AddEngineRows(); }
    void segmentLoadFromCableways()
    {
        QFETCH(QString, engine);
        TLoggedOnMain main(engine, QStringLiteral("NA"));
        QVERIFY(main.ok());
        main.window().PageAction(TPageKind::Cableways)->trigger();
        auto *page = static_cast<TfrmCableWays *>(main.window().Page(TPageKind::Cableways));
        page->edNCO_SearchName->setText(QStringLiteral("N-1"));
        const int expected = Count(QStringLiteral("SELECT COUNT(*) FROM QVX_SEGMENTS WHERE NCO_NAME LIKE 'N-1%'"));
        QVERIFY(expected > 0);
        QString filter, status;
        OnNextDialog([&](QDialog &aDialog) {
            auto &report = static_cast<TFrmSegmentLoad &>(aDialog);
            filter = report.EditNodeConnectionName->text();
            status = report.StatusBar1->currentMessage();
            report.reject();
        });
        QAction *entry = main.under->entry("mnuSegmentLoad");
        QVERIFY(entry->isEnabled());
        entry->trigger();
        QCOMPARE(filter, QStringLiteral("N-1"));
        QCOMPARE(status, QStringLiteral("Count : %1").arg(expected));
    }

    // With the cableway page in front: the type usage window, and the cableway report of the
    // page's node connection text.
    void cablewayReports()
    {
        TLoggedOnMain main(kSQLiteEngine, QStringLiteral("NA"));
        QVERIFY(main.ok());
        main.window().PageAction(TPageKind::Cableways)->trigger();
        QString caption;
        int rows = -1;
        OnNextDialog([&](QDialog &aDialog) {
            auto &report = static_cast<TfrmReport &>(aDialog);
            caption = report.windowTitle();
            rows = report.grid->model()->rowCount();
            report.reject();
        });
        main.under->entry("mnuCablewayTypeUsage")->trigger();
        QCOMPARE(caption, QStringLiteral("Cableway type usage"));
        QCOMPARE(rows, Count(QStringLiteral("SELECT COUNT(DISTINCT CWY_CWT_SEQ_NO) FROM CABLEWAY")));

        auto *page = static_cast<TfrmCableWays *>(main.window().Page(TPageKind::Cableways));
        page->edNCO_SearchName->setText(QStringLiteral(" n-101 "));
        QStringList opened;
        TExcelExporter::SetDocumentOpener([&opened](const QString &aFile) { opened << aFile; });
        main.under->entry("mnuCablewaySearchList")->trigger();
        TExcelExporter::SetDocumentOpener({});
        QCOMPARE(opened.size(), 1);
        const int segments = Count(QStringLiteral("SELECT COUNT(*) FROM QVX_SEGMENT_USAGE U JOIN CABLEWAY W ON W.CWY_SEQ_NO = U.CWY_SEQ_NO "
                                                  "JOIN NODE_CONNECTION N ON N.NCO_SEQ_NO = W.CWY_NCO_SEQ_NO "
                                                  "WHERE N.NCO_NAME LIKE '%N-101%'"));
        QVERIFY(segments > 0);
        const QStringList lines = WorkbookRows(opened.first());
        QCOMPARE(lines.at(0), QStringLiteral("Cableway report"));
        QCOMPARE(lines.size(), 3 + segments);
        QVERIFY(lines.at(3).contains(QStringLiteral("N-101")));
    }

    void cableTypeReport()
    {
        TLoggedOnMain main(kSQLiteEngine, QStringLiteral("NA"));
        QVERIFY(main.ok());
        QString caption, status;
        int rows = -1;
        OnNextDialog([&](QDialog &aDialog) {
            auto &report = static_cast<TfrmReport &>(aDialog);
            caption = report.windowTitle();
            status = report.LabelStatus->text();
            rows = report.grid->model()->rowCount();
            SaveScreenshot(report, QStringLiteral("/tmp/reports2-cabletypereport.png"));
            report.reject();
        });
        main.under->entry("mnuCableTypeReport")->trigger();
        const int types = Count(QStringLiteral("SELECT COUNT(*) FROM CABLE_TYPE"));
        QCOMPARE(caption, QStringLiteral("Cable type report"));
        QCOMPARE(rows, types);
        QCOMPARE(status, QStringLiteral("Cable type count = %1").arg(types));
    }

    // The search lists of the node, equipment and drum pages, every row when nothing is typed.
    void searchLists_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("count");
        for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
            QTest::addRow("%s: nodes", qPrintable(engine)) << engine << int(TPageKind::Nodes) << "mnuNodeSearchList"
                                                           << "Node report" << "SELECT COUNT(*) FROM NODE";
            QTest::addRow("%s: equipment", qPrintable(engine))
                << engine << int(TPageKind::Equipment) << "mnuEquSearchList" << "Equipment report"
                << "SELECT COUNT(*) FROM TAG WHERE COALESCE(TAG_CATEGORY, '') <> 'CABLE'";
            QTest::addRow("%s: drums", qPrintable(engine)) << engine << int(TPageKind::Drums) << "mnuDrumSearchList"
                                                           << "Drum report" << "SELECT COUNT(*) FROM DRUM";
        }
    }
    void searchLists()
    {
        QFETCH(QString, engine);
        QFETCH(int, page);
        QFETCH(QString, entry);
        QFETCH(QString, title);
        QFETCH(QString, count);
        TLoggedOnMain main(engine, QStringLiteral("NA"));
        QVERIFY(main.ok());
        main.window().PageAction(TPageKind(page))->trigger();
        QStringList opened;
        TExcelExporter::SetDocumentOpener([&opened](const QString &aFile) { opened << aFile; });
        main.under->entry(qPrintable(entry))->trigger();
        TExcelExporter::SetDocumentOpener({});
        const int rows = Count(count);
        if (rows == 0) {
            QCOMPARE(opened, QStringList());
            QCOMPARE(main.fixture.ui->messages, QStringList{QStringLiteral("No records found")});
            return;
        }
        QCOMPARE(opened.size(), 1);
        const QStringList lines = WorkbookRows(opened.first());
        QVERIFY2(lines.size() == 3 + rows, qPrintable(lines.join(QLatin1Char('\n'))));
        QCOMPARE(lines.at(0), title);
        QCOMPARE(lines.at(1), QStringLiteral("Record count: %1").arg(rows));
        QCOMPARE(main.fixture.ui->messages, QStringList());
    }

    // One row per cable whose type has a specification.
    void voltageDrop_data() { AddEngineRows(); }
    void voltageDrop()
    {
        QFETCH(QString, engine);
        TLoggedOnMain main(engine, QStringLiteral("NA"));
        QVERIFY(main.ok());
        QStringList opened;
        TExcelExporter::SetDocumentOpener([&opened](const QString &aFile) { opened << aFile; });
        main.under->entry("mnuVoltageDrop")->trigger();
        TExcelExporter::SetDocumentOpener({});
        QCOMPARE(opened.size(), 1);
        const int cables = Count(QStringLiteral("SELECT COUNT(*) FROM CABLE C JOIN CABLE_TYPE T ON T.CABLE_TYPE = C.CABLE_TYPE "
                                                "JOIN CABLE_SPEC S ON S.CABLE_SPEC_SEQ_NO = T.CABLE_SPEC_SEQ_NO"));
        QVERIFY(cables > 0);
        const QStringList rows = WorkbookRows(opened.first());
        QVERIFY2(rows.size() == 3 + cables, qPrintable(rows.join(QLatin1Char('\n'))));
        QCOMPARE(rows.at(1), QStringLiteral("Record count: %1").arg(cables));
        QCOMPARE(main.fixture.ui->messages, QStringList());
    }

    // The batch window's template lists the highlighted cables in list order, not the ticked ones.
    void pulledCardTemplate()
    {
        TLoggedOnMain main(kSQLiteEngine, QStringLiteral("TA"));
        QVERIFY(main.ok());
        QStringList opened, highlighted;
        bool enabled = false;
        TExcelExporter::SetDocumentOpener([&opened](const QString &aFile) { opened << aFile; });
        OnNextDialog([&](QDialog &aDialog) {
            auto &batch = static_cast<TCableBatchDialog &>(aDialog);
            batch.Search();
            QItemSelectionModel *selection = batch.ResultList->selectionModel();
            for (const int row : {5, 1})
                selection->select(batch.Results()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
            for (const int row : {1, 5})
                highlighted << batch.Results()->Cable(row).CABLE_NAME;
            QAction *entry = batch.ActionMenu->Entry(QStringLiteral("Generate Pulled Card Sent Template"));
            batch.ActionMenu->Menu->aboutToShow();
            enabled = entry->isEnabled();
            entry->trigger();
            batch.reject();
        });
        main.under->entry("mnuCableBatch")->trigger();
        QVERIFY(enabled);
        TExcelExporter::SetDocumentOpener({});
        QCOMPARE(opened.size(), 1);
        QCOMPARE(WorkbookRows(opened.first()), QStringList({QStringLiteral("Cable name|Date|Status (output)"), highlighted.at(0),
                                                            highlighted.at(1)}));
        QFile::remove(opened.first());
    }

    // The list-report Ok of the cable batch window writes the ticked cables' list and closes it.
    void cableListFromBatchWindow()
    {
        TLoggedOnMain main(kSQLiteEngine, QStringLiteral("NA"));
        QVERIFY(main.ok());
        QTemporaryDir folder;
        GlobalData->ReportSavePath = folder.path();
        bool closed = false;
        OnNextDialog([&](QDialog &aDialog) {
            auto &batch = static_cast<TCableBatchDialog &>(aDialog);
            QVERIFY(batch.btnListReportOk->isVisible());
            batch.Search();
            OnNextDialog([](QDialog &aList) {
                auto &dialog = static_cast<TCableListDialog &>(aList);
                dialog.EditDocumentNo->setText(QStringLiteral("M1"));
                dialog.ButtonOk->click();
            });
            batch.btnListReportOk->click();
            closed = !batch.isVisible();
            if (!closed)
                batch.reject();
        });
        main.under->entry("mnuCableListReport")->trigger();
        QVERIFY(closed);
        const QString file = folder.filePath(QStringLiteral("M1_CableList.pdf"));
        QVERIFY(QFileInfo::exists(file));
        QVERIFY(InOrder(PdfText(file), {QStringLiteral("W-201"), QStringLiteral("W-101")}));
    }
};

static TTestRegistration<TestReportMenu> registration;
#include "tst_reportmenu.moc"
