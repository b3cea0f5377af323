// The Reports menu of the main window logged on to the demonstration project of either engine:
// the entries whose windows exist are shown and open them, the cableway page's segment load
// report takes the page's node connection text, and the cable list is written from the cable
// batch window's list-report Ok.
#include "CableBatchActionMenu.h"
#include "CableBatchDlg.h"
#include "CableBatchModel.h"
#include "CableListDlg.h"
#include "CableWiring.h"
#include "GlobalUnit.h"
#include "NextDialog.h"
#include "PagesFixture.h"
#include "ReportDataSets.h"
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
// Reads through GlobalData->Db, so a project must be open or the main window logged on before the
// call. Expected figures are taken from the database this way, which lets the demonstration data
// grow without breaking the tests.
int Count(const QString &aSql)
{
    return TQvxSQLQuery::GetInt(GlobalData->Db->SDACCon(), aSql);
}
} // namespace

// Most of these tests log on, trigger a menu entry by its name and look at what came of it.
// Reports shown in a window are read by a handler registered beforehand; reports written as
// workbooks are caught through the document opener and read back as lines with "|" between the
// cells.
class TestReportMenu : public QObject
{
    Q_OBJECT

private slots:
    void entriesShown()
    {
        TLoggedOnMain main(kSQLiteEngine, QStringLiteral("NA"));
        QVERIFY(main.ok());
        // The name is passed on as the failure text, so the log tells which entry is hidden.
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
        // The page has to be in front before the entry is triggered, because the report takes its
        // filter from there.
        main.window().PageAction(TPageKind::Cableways)->trigger();
        auto *page = static_cast<TfrmCableWays *>(main.window().Page(TPageKind::Cableways));
        page->edNCO_SearchName->setText(QStringLiteral("N-1"));
        // The segment load report matches from the start of the connection name, so the count uses
        // 'N-1%' with no leading wildcard. The cableway report tested below matches anywhere in
        // the name.
        const int expected = Count(QStringLiteral("SELECT COUNT(*) FROM QVX_SEGMENTS WHERE NCO_NAME LIKE 'N-1%'"));
        // Without this a count of 0 would agree with a report that found nothing, and the test
        // would prove nothing.
        QVERIFY(expected > 0);
        QString filter, status;
        // The texts are copied out while the window is open. It is then rejected so that trigger
        // can return and the comparisons can run.
        OnNextDialog([&](QDialog &aDialog) {
            auto &report = static_cast<TFrmSegmentLoad &>(aDialog);
            filter = report.EditNodeConnectionName->text();
            status = report.StatusBar1->currentMessage();
            report.reject();
        });
        QAction *entry = main.under->entry("mnuSegmentLoad");
        // QAction::trigger does nothing on a disabled action, so checking first gives a clear
        // failure in place of an empty filter text.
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
        // No report can have -1 rows, so a handler that never ran is not mistaken for an empty
        // report.
        int rows = -1;
        OnNextDialog([&](QDialog &aDialog) {
            auto &report = static_cast<TfrmReport &>(aDialog);
            caption = report.windowTitle();
            rows = report.grid->model()->rowCount();
            report.reject();
        });
        main.under->entry("mnuCablewayTypeUsage")->trigger();
        QCOMPARE(caption, QStringLiteral("Cableway type usage"));
        // The window shows one row for each type in use, however many cableways share it, hence
        // the DISTINCT.
        QCOMPARE(rows, Count(QStringLiteral("SELECT COUNT(DISTINCT CWY_CWT_SEQ_NO) FROM CABLEWAY")));

        auto *page = static_cast<TfrmCableWays *>(main.window().Page(TPageKind::Cableways));
        // Blanks around the text and lower case are deliberate. The expected count below uses
        // '%N-101%', so the report has to trim the text and match without regard to case.
        page->edNCO_SearchName->setText(QStringLiteral(" n-101 "));
        QStringList opened;
        // The opener stands in for the program that would show the workbook and only notes the
        // file name. It is set for the whole class, not for one export, and refers to a local
        // list, so it is cleared again right after the trigger.
        TExcelExporter::SetDocumentOpener([&opened](const QString &aFile) { opened << aFile; });
        main.under->entry("mnuCablewaySearchList")->trigger();
        TExcelExporter::SetDocumentOpener({});
        QCOMPARE(opened.size(), 1);
        // Segments are counted, not cableways: a cableway with three segments gives three rows.
        const int segments = Count(QStringLiteral("SELECT COUNT(*) FROM QVX_SEGMENT_USAGE U JOIN CABLEWAY W ON W.CWY_SEQ_NO = U.CWY_SEQ_NO "
                                                  "JOIN NODE_CONNECTION N ON N.NCO_SEQ_NO = W.CWY_NCO_SEQ_NO "
                                                  "WHERE N.NCO_NAME LIKE '%N-101%'"));
        QVERIFY(segments > 0);
        const QStringList lines = WorkbookRows(opened.first());
        QCOMPARE(lines.at(0), QStringLiteral("Cableway report"));
        // Three lines precede the data: title, record count and column headings. With 5 segments
        // the sheet has 8 lines, and the first segment is at index 3.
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
            // The label is read before the reject, together with the caption and the row count, so
            // all three describe the same open window.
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
        // Holds the statement, not a number: the data function runs before the test has logged on,
        // so there is no database to count in yet.
        QTest::addColumn<QString>("count");
        for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
            QTest::addRow("%s: nodes", qPrintable(engine)) << engine << int(TPageKind::Nodes) << "mnuNodeSearchList"
                                                           << "Node report" << "SELECT COUNT(*) FROM NODE";
            // A null category compared with 'CABLE' yields null, and the row would be lost from
            // the count. COALESCE turns it into an empty text, so tags without a category are
            // counted as equipment.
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
        // The page kind travels through the table as an int and is turned back here. Nothing is
        // typed on the page, so the list must hold every row.
        main.window().PageAction(TPageKind(page))->trigger();
        QStringList opened;
        TExcelExporter::SetDocumentOpener([&opened](const QString &aFile) { opened << aFile; });
        main.under->entry(qPrintable(entry))->trigger();
        TExcelExporter::SetDocumentOpener({});
        const int rows = Count(count);
        // An empty table, whichever page it belongs to, must give the message and no workbook. The
        // test ends here because opened.first() below needs an entry.
        if (rows == 0) {
            QCOMPARE(opened, QStringList());
            QCOMPARE(main.fixture.ui->messages, QStringList{QStringLiteral("No records found")});
            return;
        }
        QCOMPARE(opened.size(), 1);
        const QStringList lines = WorkbookRows(opened.first());
        // Title, record count and headings come before the rows, so 12 drums would give 15 lines.
        // On failure the whole sheet is printed.
        QVERIFY2(lines.size() == 3 + rows, qPrintable(lines.join(QLatin1Char('\n'))));
        QCOMPARE(lines.at(0), title);
        QCOMPARE(lines.at(1), QStringLiteral("Record count: %1").arg(rows));
        // The "No records found" message belongs to the empty case alone; a written workbook
        // brings up nothing.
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
        // No page is opened first, as this report covers all cables and takes no filter.
        main.under->entry("mnuVoltageDrop")->trigger();
        TExcelExporter::SetDocumentOpener({});
        QCOMPARE(opened.size(), 1);
        // Inner joins drop a cable whose type is unknown or has no specification, which is the
        // same set the report lists.
        const int cables = Count(QStringLiteral("SELECT COUNT(*) FROM CABLE C JOIN CABLE_TYPE T ON T.CABLE_TYPE = C.CABLE_TYPE "
                                                "JOIN CABLE_SPEC S ON S.CABLE_SPEC_SEQ_NO = T.CABLE_SPEC_SEQ_NO"));
        QVERIFY(cables > 0);
        const QStringList rows = WorkbookRows(opened.first());
        QVERIFY2(rows.size() == 3 + cables, qPrintable(rows.join(QLatin1Char('\n'))));
        QCOMPARE(rows.at(1), QStringLiteral("Record count: %1").arg(cables));
        QCOMPARE(main.fixture.ui->messages, QStringList());
    }

    // The demonstration project carries the usual copper conductor figures, so each cable's drop is
    // the shared routine's for them and none reads 0.
    void demoVoltageDropsUseConductorFigures_data() { AddEngineRows(); }
    void demoVoltageDropsUseConductorFigures()
    {
        QFETCH(QString, engine);
        TReportProject project(engine);
        // Resistance and reactance for each cable type, in that order: first goes to
        // input.resistance and second to input.reactance below.
        const QHash<QString, QPair<double, double>> conductors = {{QStringLiteral("NYY-J 4x2.5"), {7.41, 0.095}},
                                                                 {QStringLiteral("NYY-J 4x16"), {1.15, 0.08}},
                                                                 {QStringLiteral("NYY-J 4x95"), {0.193, 0.075}},
                                                                 {QStringLiteral("NYM-J 3x1.5"), {12.1, 0.1}},
                                                                 {QStringLiteral("LIYCY 2x2x0.75"), {26.0, 0.11}}};
        // The second argument is the ambient temperature and has to equal input.ambientTemperature
        // below, or the two results drift apart.
        const auto set = TReportDataSets::VoltageDrop(project.con(), 30);
        QCOMPARE(set->rowCount(), 24);
        for (int row = 0; row < set->rowCount(); ++row) {
            // Columns are addressed by position: 1 type, 3 length, 4 voltage, 5 phase mode, 6
            // current, 7 and 10 the two power factors, 8 the drop at full load. A column inserted
            // into the data set shifts these numbers.
            const auto cell = [&](int aColumn) { return set->data(set->index(row, aColumn)); };
            const QString type = cell(1).toString();
            // QHash::value returns a pair of zeros for an unknown key, so a new cable type has to
            // be caught here before it is calculated with no resistance at all.
            QVERIFY2(conductors.contains(type), qPrintable(type));
            TVoltageDropInput input;
            input.length = cell(3).toDouble();
            input.voltage = cell(4).toDouble();
            input.phaseMode = cell(5).toInt();
            input.current = cell(6).toDouble();
            input.cosPhiFull = cell(7).toDouble();
            input.cosPhiStart = cell(10).toDouble();
            input.startFactor = 1;
            input.ambientTemperature = 30;
            input.resistance = conductors.value(type).first;
            input.reactance = conductors.value(type).second;
            input.temperatureCoefficient = 0.00393;
            const TVoltageDropResult expected = CalcVoltageDrop(input);
            // Checked apart from the comparison below, which would also hold if both sides were 0.
            QVERIFY2(cell(8).toDouble() > 0, qPrintable(cell(0).toString()));
            // The values are floating point and pass through a QVariant cell, so they are compared
            // within a tiny margin and not for equality.
            QVERIFY2(qAbs(cell(8).toDouble() - expected.dropFullPercent) < 1e-9, qPrintable(cell(0).toString()));
        }
    }

    // Some demonstration cables are wired end to end; the wires of the others wait for "Generate wires".
    void demoCablesAreWired_data() { AddEngineRows(); }
    void demoCablesAreWired()
    {
        QFETCH(QString, engine);
        TReportProject project(engine);
        // Turns each wire into one line of group, wire number, colour and the terminals at both
        // ends: "1/2 BN: X10 2 - X1 2" is wire 2 of group 1, brown, from terminal 2 of X10 to
        // terminal 2 of X1. A cable without wires gives an empty list.
        const auto wiresOf = [&](const char *aCable) {
            const int key = Count(QStringLiteral("SELECT CABLE_SEQ_NO FROM CABLE WHERE CABLE_NAME = '%1'").arg(QLatin1String(aCable)));
            QStringList lines;
            // The arguments go to arg in a single call, which fills the places in one pass, so a
            // "%" inside a value is not taken for another place.
            for (const TCableWireRow &wire : TCableWiring(*GlobalData->Db).Load(key))
                lines << QStringLiteral("%1/%2 %3: %4 %5 - %6 %7")
                             .arg(wire.Group, wire.WireNo, wire.Color, wire.From.TermRow, wire.From.TermNo,
                                  wire.To.TermRow, wire.To.TermNo);
            return lines;
        };
        // Wire numbers start again in each group while the terminals run on: wire 1 of group 2
        // sits on terminal 3.
        QCOMPARE(wiresOf("W-102"), (QStringList{"1/1 WH: X10 1 - X1 1", "1/2 BN: X10 2 - X1 2", "2/1 GN: X10 3 - X1 3",
                                                "2/2 YE: X10 4 - X1 4"}));
        // Here all four wires form one group, so the wire number runs from 1 to 4, and the two
        // ends use different terminal numbers.
        QCOMPARE(wiresOf("W-202"), (QStringList{"1/1 BN: X1 5 - X1 1", "1/2 BK: X1 6 - X1 2", "1/3 GY: X1 7 - X1 3",
                                                "1/4 GNYE: X1 8 - X1 4"}));
        // This cable exists but has no wires yet, which must load as an empty list and not as an
        // error.
        QCOMPARE(wiresOf("W-203"), QStringList());
        QCOMPARE(Count(QStringLiteral("SELECT NBR_GROUPS * NBR_WIRES FROM CABLE_SPEC WHERE CABLE_SPEC_CODE = '2x2x0.75'")), 4);
    }

    // The wiring reports of a wired demonstration cable and of the equipment at its start list its
    // wires with their terminals.
    void wiringReportsListTheWires_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("caption");
        // The lines expected after the title and the record count, beginning with the column
        // headings. The test itself adds the record count in front of them.
        QTest::addColumn<QStringList>("expected");
        // One line per wire with the start terminal on the left, the group and colour in the
        // middle and the end terminal on the right.
        const QStringList cable{"Termrow|Termpoint|Conn.Point|Group|Color|Termrow2|Termpoint2|Conn.Point2",
                                "X10|1|A|1|White (WH)|X1|1|A", "X10|2|A|1|Brown (BN)|X1|2|A",
                                "X10|3|A|2|Green (GN)|X1|3|A", "X10|4|A|2|Yellow (YE)|X1|4|A"};
        // The same four wires seen from the equipment: each terminal with its row and description,
        // then the cable, group and wire on it. Only X10 appears, the row at the start of W-102.
        const QStringList equipment{"Row : terminal : connection|Cable : group : wire",
                                    "X10 (Analogue inputs) : 1 (AI1+) : A|W-102 : 1 : 1",
                                    "X10 (Analogue inputs) : 2 (AI1-) : A|W-102 : 1 : 2",
                                    "X10 (Analogue inputs) : 3 (AI2+) : A|W-102 : 2 : 1",
                                    "X10 (Analogue inputs) : 4 (AI2-) : A|W-102 : 2 : 2"};
        for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
            EngineRow(engine, "cable") << "mnuCableConnections" << "Cable connections" << cable;
            EngineRow(engine, "equipment") << "mnuTermrowConnections" << "Termrow connections" << equipment;
        }
    }
    void wiringReportsListTheWires()
    {
        QFETCH(QString, engine);
        QFETCH(QString, entry);
        QFETCH(QString, caption);
        QFETCH(QStringList, expected);
        TLoggedOnMain main(engine, QStringLiteral("NA"));
        QVERIFY(main.ok());
        const QString cable = QStringLiteral("W-102");
        // The cable name is bound as :name, so it needs no quoting of its own.
        const int key = TQvxSQLQuery::GetInt(GlobalData->Db->SDACCon(),
                                             QStringLiteral("SELECT CABLE_SEQ_NO FROM CABLE WHERE CABLE_NAME = :name"), cable);
        const QList<TCableWireRow> wires = TCableWiring(*GlobalData->Db).Load(key);
        // Makes sure the data is in place first, so a later mismatch points to the report and not
        // to the wiring.
        QCOMPARE(wires.size(), 4);
        // The entry decides both the page and the object. The cable report needs W-102 itself
        // shown on the cable page, the terminal row report the equipment at the start of that
        // cable, whose tag is looked up through its key.
        const bool onCable = entry == QLatin1String("mnuCableConnections");
        const TPageKind kind = onCable ? TPageKind::Cables : TPageKind::Equipment;
        main.window().PageAction(kind)->trigger();
        TObjectPage *page = main.window().Page(kind);
        page->JumpToObject(onCable ? cable : TQvxSQLQuery::GetString(GlobalData->Db->SDACCon(),
            QStringLiteral("SELECT FROM_TAG_NO FROM QVX_CABLE_TAG WHERE CABLE_SEQ_NO = :key"), key));
        // The object may appear only after events have been handled, so this polls instead of
        // checking once. The report works on the object shown, so triggering sooner could find
        // none.
        QTRY_VERIFY(page->IsObjectShown());
        QStringList opened;
        TExcelExporter::SetDocumentOpener([&opened](const QString &aFile) { opened << aFile; });
        main.under->entry(qPrintable(entry))->trigger();
        TExcelExporter::SetDocumentOpener({});
        // Checked before the number of files, so that when the report declines, the failure shows
        // its message.
        QCOMPARE(main.fixture.ui->messages, QStringList());
        QCOMPARE(opened.size(), 1);
        const QStringList lines = WorkbookRows(opened.first());
        QCOMPARE(lines.value(0), caption);
        // The whole rest of the sheet is compared, so an extra line, a missing wire or another
        // order fails too.
        QCOMPARE(lines.mid(1), QStringList(QStringLiteral("Record count: 4")) + expected);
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
            // The rows exist only after the search, and the selection below addresses them by
            // number.
            batch.Search();
            QItemSelectionModel *selection = batch.ResultList->selectionModel();
            // Row 5 is selected before row 1 while the names below are read as 1, then 5. The
            // template must follow the list and not the order of the clicks.
            for (const int row : {5, 1})
                selection->select(batch.Results()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
            for (const int row : {1, 5})
                highlighted << batch.Results()->Cable(row).CABLE_NAME;
            QAction *entry = batch.ActionMenu->Entry(QStringLiteral("Generate Pulled Card Sent Template"));
            // The menu is never popped up here, so its signal is sent by hand to let the entries
            // be brought up to date. Only then is the enabled state read.
            batch.ActionMenu->Menu->aboutToShow();
            enabled = entry->isEnabled();
            entry->trigger();
            batch.reject();
        });
        main.under->entry("mnuCableBatch")->trigger();
        // The flag starts as false, so this also fails when the batch window never opened.
        QVERIFY(enabled);
        TExcelExporter::SetDocumentOpener({});
        QCOMPARE(opened.size(), 1);
        // Unlike the reports, the template has no title or record count: the headings are the
        // first line and the cable names follow directly.
        QCOMPARE(WorkbookRows(opened.first()), QStringList({QStringLiteral("Cable name|Date|Status (output)"), highlighted.at(0),
                                                            highlighted.at(1)}));
        // The template is a workbook of its own outside any temporary folder of the test, so it
        // has to be removed here.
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
            // The button is looked for first because the rest depends on the window having been
            // opened for the list report.
            QVERIFY(batch.btnListReportOk->isVisible());
            batch.Search();
            // Registered from inside the first handler, just before the click, because the list
            // dialog opens on top of the batch window while that one is still being answered.
            OnNextDialog([](QDialog &aList) {
                auto &dialog = static_cast<TCableListDialog &>(aList);
                dialog.EditDocumentNo->setText(QStringLiteral("M1"));
                dialog.ButtonOk->click();
            });
            batch.btnListReportOk->click();
            // Noted before the fallback below, which would close the window in any case. The
            // reject keeps a batch window that stayed open from holding up the test.
            closed = !batch.isVisible();
            if (!closed)
                batch.reject();
        });
        main.under->entry("mnuCableListReport")->trigger();
        QVERIFY(closed);
        const QString file = folder.filePath(QStringLiteral("M1_CableList.pdf"));
        QVERIFY(QFileInfo::exists(file));
        // W-201 before W-101 is the chapter order of the cable list, so the batch window reaches
        // the same report as a direct call.
        QVERIFY(InOrder(PdfText(file), {QStringLiteral("W-201"), QStringLiteral("W-101")}));
    }
};

static TTestRegistration<TestReportMenu> registration;
#include "tst_reportmenu.moc"
