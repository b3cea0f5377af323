// The cable list asked for through its dialog on both engines: the file named in the chosen
// folder (numbered when taken, a dotted document number kept whole), document numbers that would
// leave the folder refused with the dialog still open, and a folder that is missing or cannot be
// written, or a statement that fails, leaving no file and a clear message.
#include "CableListDlg.h"
#include "ObjectsFixture.h"
#include "PrintDataHelp.h"
#include "ReportWindowsFixture.h"
#include "ReportsFixture.h"
#include "TestClassRegistry.h"

#include <QDir>
#include <QGroupBox>
#include <QPushButton>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Returns the keys in falling name order, so W-216 comes before W-201 here. The written test
// expects W-201 first in the PDF, which proves that the report sorts for itself and does not copy
// the order of its input.
QList<int> AllCables(const QSqlDatabase &aCon)
{
    QList<int> keys;
    TQvxSQLQuery query(aCon);
    query.setSql(QStringLiteral("SELECT CABLE_SEQ_NO FROM CABLE ORDER BY CABLE_NAME DESC"));
    for (query.open(); !query.eof(); query.next())
        keys << query.asInteger(0);
    return keys;
}

// Fills the next cable list dialog and presses Ok; aLook runs on it first.
void AnswerDialog(const QString &aDocumentNo, const QString &aFolder = QString(),
                  std::function<void(TCableListDialog &)> aLook = {})
{
    // The handler runs only when a later call opens the dialog, after AnswerDialog has returned,
    // so the lambda copies its arguments. Whatever aLook itself captures by reference has to live
    // until the dialog has been answered.
    OnNextDialog([=](QDialog &aDialog) {
        // The cast is unchecked: the next dialog to open must be a TCableListDialog, so register
        // this directly before the report call that opens one.
        auto &dialog = static_cast<TCableListDialog &>(aDialog);
        // With no folder given the edit keeps what the dialog put there, which lets a test see
        // that the folder comes from GlobalData->ReportSavePath.
        if (!aFolder.isEmpty())
            dialog.EditSaveFolder->setText(aFolder);
        dialog.EditDocumentNo->setText(aDocumentNo);
        dialog.EditRevision->setText(QStringLiteral("C"));
        // Runs after the fields are filled and before Ok, so the labels it reads already reflect
        // the typed document number.
        if (aLook)
            aLook(dialog);
        dialog.ButtonOk->click();
        // A refused document number keeps the dialog open: leave it then.
        if (dialog.isVisible())
            dialog.reject();
    });
}

// Hidden files are listed too, so a leftover with a leading dot would also fail the "no file"
// checks. Subfolders are not listed, and a folder that does not exist gives an empty list.
QStringList Files(const QString &aFolder)
{
    return QDir(aFolder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}
} // namespace

// The tests that write give each run its own project and temporary folder, so the files and
// messages they count cannot stem from another test. A dialog handler is registered before the
// report function is called, because by the time that call returns the dialog has been answered.
class TestCableListPdf : public QObject
{
    Q_OBJECT

private slots:
    // The demonstration project's 24 cables in two chapters by segregation sort order, cables in
    // natural order within; a second list of the same number gets "_1".
    void written_data() { AddEngineRows(); }
    void written()
    {
        QFETCH(QString, engine);
        TReportProject project(engine);
        QTemporaryDir folder;
        GlobalData->ReportSavePath = folder.path();
        const QList<int> cables = AllCables(project.con());
        // Pins the size of the demonstration data, so a change there fails here and not in the
        // page checks further down, which depend on it.
        QCOMPARE(cables.size(), 24);
        // Filled through the reference capture while the dialog is open and compared after the
        // report has returned, when the dialog's label can no longer be read.
        QString destination;
        AnswerDialog(QStringLiteral("D1.A"), QString(), [&](TCableListDialog &aDialog) {
            // A failing check inside the lambda is recorded but leaves only the lambda; the dialog
            // is still answered and the test goes on to the report.
            QCOMPARE(aDialog.windowTitle(), QStringLiteral("Cable List Report"));
            QVERIFY(aDialog.RadioGroupShowRoute->isVisible());
            aDialog.SetShowRouteIndex(1);
            destination = aDialog.LabelDestination->text();
            if (engine == kSQLiteEngine)
                QVERIFY(SaveScreenshot(aDialog, QStringLiteral("/tmp/reports2-cablelistdialog.png")));
        });
        QVERIFY(CableReportPdf(cables));
        // The suffix is added to the whole number: "D1.A" gives "D1.A_CableList.pdf". Treating
        // ".A" as a file extension would have given "D1_CableList.pdf".
        QCOMPARE(destination, QStringLiteral("Destination: ") + folder.path() + QStringLiteral("/D1.A_CableList.pdf"));
        QCOMPARE(Files(folder.path()), QStringList{QStringLiteral("D1.A_CableList.pdf")});
        // The path was set without a closing slash and is read back with one, so the folder
        // accepted in the dialog is stored in the global again.
        QCOMPARE(GlobalData->ReportSavePath, folder.path() + QLatin1Char('/'));
        const QString file = folder.filePath(QStringLiteral("D1.A_CableList.pdf"));
        if (engine == kSQLiteEngine) {
            // QFile::copy does not overwrite, so the copy of an earlier run has to go first or the
            // old pages would stay in place.
            QFile::remove(QStringLiteral("/tmp/reports2-cablelist.pdf"));
            QFile::copy(file, QStringLiteral("/tmp/reports2-cablelist.pdf"));
            RenderPdf(file, QStringLiteral("/tmp/reports2-cablelist"), 4);
        }
        // Page 2 holds the contents list. LV has to come before CTRL, which is not alphabetical,
        // so the chapters follow the sort order of the segregations. The heading is expected last
        // because that is where it stands in the extracted text.
        const QString contents = PdfText(file, 2);
        QVERIFY2(InOrder(contents, {QStringLiteral("LV - Low voltage power"),
                                      QStringLiteral("CTRL - Control cables"), QStringLiteral("Table of contents")}),
                 qPrintable(contents));
        const QString all = PdfText(file);
        // The W-2xx cables precede the W-1xx ones because their chapter comes first; within a
        // chapter the numbers rise.
        QVERIFY2(InOrder(all, {QStringLiteral("W-201"), QStringLiteral("W-209"), QStringLiteral("W-216"), QStringLiteral("W-101"),
                               QStringLiteral("W-108")}),
                 qPrintable(all.left(3000)));
        QVERIFY(all.contains(QStringLiteral("Revision: C")));
        QVERIFY(!project.fixture.ui->progressOpen);

        // The typed ".pdf" is dropped before the suffix is added, so this asks for
        // "D1.A_CableList.pdf" again. That name is taken, hence "_1" on the second file. Three
        // cables are enough, since only the file name matters here.
        AnswerDialog(QStringLiteral("D1.A.pdf"));
        QVERIFY(CableReportPdf(cables.mid(0, 3)));
        QCOMPARE(Files(folder.path()), QStringList({QStringLiteral("D1.A_CableList.pdf"), QStringLiteral("D1.A_CableList_1.pdf")}));
    }

    // A document number that would name a file outside the folder is refused in the dialog.
    void refusedDocumentNumber_data()
    {
        QTest::addColumn<QString>("documentNo");
        QTest::newRow("parent folder") << "../x";
        QTest::newRow("slash") << "a/b";
        QTest::newRow("backslash") << "a\\b";
        QTest::newRow("dot dot") << "..";
        // Two spaces, not an empty text: a number made only of blanks has to be refused as well.
        QTest::newRow("empty") << "  ";
    }
    void refusedDocumentNumber()
    {
        QFETCH(QString, documentNo);
        TReportProject project(kSQLiteEngine);
        QTemporaryDir parent;
        // The save folder is a subfolder of the temporary one, so a file written by "../x" would
        // land in parent, where the test can see it.
        QDir(parent.path()).mkdir(QStringLiteral("out"));
        GlobalData->ReportSavePath = parent.filePath(QStringLiteral("out"));
        bool stayedOpen = false;
        // AnswerDialog is not used here because the visible state must be read between the click
        // on Ok and the reject, and it does not hand that state out.
        OnNextDialog([&](QDialog &aDialog) {
            auto &dialog = static_cast<TCableListDialog &>(aDialog);
            dialog.EditDocumentNo->setText(documentNo);
            dialog.ButtonOk->click();
            stayedOpen = dialog.isVisible();
            dialog.reject();
        });
        QVERIFY(!CableReportPdf(AllCables(project.con())));
        QVERIFY(stayedOpen);
        // Exactly one message: the refusal speaks once, and cancelling the dialog afterwards adds
        // nothing.
        QCOMPARE(project.fixture.ui->messages.size(), 1);
        QVERIFY2(project.fixture.ui->messages.first().contains(QStringLiteral("document number")),
                 qPrintable(project.fixture.ui->messages.first()));
        // Both folders are checked. The "out" folder itself does not count, as Files leaves out
        // directories.
        QCOMPARE(Files(parent.path()), QStringList());
        QCOMPARE(Files(parent.filePath(QStringLiteral("out"))), QStringList());
    }

    // No file and a message: a folder that is not there, one that cannot be written, a read
    // that fails half-way.
    void nothingWritten_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<QString>("fault");
        // A part of the text that must reach the user, wherever the failure arises; for the
        // unwritable folder it is the path itself.
        QTest::addColumn<QString>("message");
        for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
            QTest::addRow("%s: missing folder", qPrintable(engine)) << engine << "missing" << "Directory does not exist";
            QTest::addRow("%s: unwritable folder", qPrintable(engine)) << engine << "unwritable" << "/proc/";
            QTest::addRow("%s: failing read", qPrintable(engine)) << engine << "read" << "QVX_CABLE_ROUTE";
        }
    }
    void nothingWritten()
    {
        QFETCH(QString, engine);
        QFETCH(QString, fault);
        QFETCH(QString, message);
        TReportProject project(engine);
        QTemporaryDir folder;
        GlobalData->ReportSavePath = folder.path();
        QString chosen = folder.path();
        if (fault == QLatin1String("missing"))
            chosen = folder.filePath(QStringLiteral("gone"));
        else if (fault == QLatin1String("unwritable"))
            chosen = QStringLiteral("/proc/");
        else
            RunSql(project.con(), QStringLiteral("DROP VIEW QVX_CABLE_ROUTE"));
        AnswerDialog(QStringLiteral("D2"), chosen);
        QString shown;
        bool written = false;
        // A failure may arrive as a message or as an exception. Both end up in shown, and written
        // keeps its false when the call throws.
        try {
            written = CableReportPdf(AllCables(project.con()));
            shown = project.fixture.ui->messages.join(QLatin1Char('\n'));
        } catch (const std::exception &error) {
            shown = QString::fromUtf8(error.what());
        }
        QVERIFY(!written);
        // Case is ignored because PostgreSQL folds unquoted names to lower case and so reports
        // qvx_cable_route, not QVX_CABLE_ROUTE.
        QVERIFY2(shown.contains(message, Qt::CaseInsensitive), qPrintable(shown));
        QCOMPARE(Files(folder.path()), QStringList());
        // The unwritable case chooses /proc/, which the check of the temporary folder above does
        // not cover.
        QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/D2_CableList.pdf")));
        // The progress display must be closed on the failing paths too, not only after a finished
        // list.
        QVERIFY(!project.fixture.ui->progressOpen);
    }

    // The cableway list of chosen segments: the location they all start in on the cover, none
    // when they differ, "-" as the fill of a segment with no room, unknown keys skipped.
    void cablewayList_data()
    {
        QTest::addColumn<QString>("engine");
        QTest::addColumn<bool>("mixed");
        for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
            QTest::addRow("%s: one location", qPrintable(engine)) << engine << false;
            QTest::addRow("%s: two locations", qPrintable(engine)) << engine << true;
        }
    }
    void cablewayList()
    {
        QFETCH(QString, engine);
        QFETCH(bool, mixed);
        TReportProject project(engine, TdbCreator::EmptyScript);
        const QSqlDatabase con = project.con();
        const TNetwork n = BuildNetwork(con);
        RunSql(con, QStringLiteral("INSERT INTO LOCATION (LOCATION_CODE, DESCRIPTION) VALUES ('L1', 'Hall one')"));
        // S1 to S4 run from A to B and S5 from B to C, so these five start in L1. S6 belongs to
        // D-D, whose node gets no location, and adding it is what makes the start locations
        // differ.
        RunSql(con, QStringLiteral("UPDATE NODE SET LOCATION_CODE = 'L1' WHERE NODE_NO IN ('A', 'B')"));
        // A diameter of 0 leaves segments of this type without room, so there is no fill
        // percentage to work out; the row of S5 is expected to be followed by "-".
        RunSql(con, QStringLiteral("UPDATE CABLEWAY_TYPE SET CWT_DIAMETER = 0 WHERE CWT_NAME = 'Conduit50'"));
        QTemporaryDir folder;
        GlobalData->ReportSavePath = folder.path();
        // The keys are out of order on purpose and 999999 belongs to no segment. The rows must
        // still come out as S1 to S5, grouped by connection and cableway.
        QList<int> segments{n.S5, n.S1, 999999, n.S2, n.S3, n.S4};
        if (mixed)
            segments << n.S6;
        // Starts as true so that the check below fails when the handler never ran, and not only
        // when the route choice was shown.
        bool routeShown = true;
        AnswerDialog(QStringLiteral("C1"), QString(), [&](TCableListDialog &aDialog) {
            routeShown = aDialog.RadioGroupShowRoute->isVisible();
            QCOMPARE(aDialog.windowTitle(), QStringLiteral("Cableway List Report"));
        });
        QVERIFY(SegmentReportPdf(segments));
        QVERIFY(!routeShown);
        const QString file = folder.filePath(QStringLiteral("C1_CablewayList.pdf"));
        QCOMPARE(Files(folder.path()), QStringList{QStringLiteral("C1_CablewayList.pdf")});
        const QString cover = PdfText(file, 1);
        QCOMPARE(cover.contains(QStringLiteral("Location: L1")), !mixed);
        QCOMPARE(cover.contains(QStringLiteral("Hall one")), !mixed);
        const QString rows = PdfText(file, 3);
        QString missing;
        QVERIFY2(InOrder(rows, {QStringLiteral("A-B"), QStringLiteral("Cableway 1"), QStringLiteral("S1"), QStringLiteral("S2"),
                                QStringLiteral("Cableway 2"), QStringLiteral("S3"), QStringLiteral("S4"), QStringLiteral("B-C"),
                                QStringLiteral("S5"), QStringLiteral("-")},
                         &missing),
                 qPrintable(missing + QStringLiteral("\n") + rows));
        // S6 has to appear when it was asked for and stay away otherwise, so the list holds the
        // chosen segments and not the whole network.
        QCOMPARE(rows.contains(QStringLiteral("S6")), mixed);
        if (engine == kSQLiteEngine && !mixed)
            RenderPdf(file, QStringLiteral("/tmp/reports2-cablewaylist"), 3);
    }

    // No dialog handler is registered: an empty list has to return true, as done, before a dialog
    // or message appears.
    void emptyListAsksNothing()
    {
        TReportProject project(kSQLiteEngine);
        QVERIFY(CableReportPdf({}));
        QVERIFY(SegmentReportPdf({}));
        QCOMPARE(project.fixture.ui->messages, QStringList());
    }
};

// The constructor of this object registers the class before main runs. Being static it is local to
// its source file, so other test sources can use the same name.
static TTestRegistration<TestCableListPdf> registration;
#include "tst_cablelistpdf.moc"
