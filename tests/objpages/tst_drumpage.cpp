// Guards the drum page on both engines: the length balance and its warning, a save that writes
// the drum with the cables taken off it in one transaction (nothing when a statement fails or
// the drum went meanwhile, the page still editing with its pending moves), the status order,
// delete and copy, the search filters (drums whose type has no row included) and bad lengths.
#include "Drum.h"
#include "ExcelIOdb.h"
#include "XlsxPackage.h"
#include "DrumSearchListModel.h"
#include "DrumSelectDlg.h"
#include "ObjPagesFixture.h"
#include "TestClassRegistry.h"
#include "uFrmDrum.h"

#include <QCheckBox>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeView>

namespace {
// The cast is not checked at run time; it relies on the window keeping a TFrmDrum under
// TPageKind::Drums.
TFrmDrum &DrumPage(TLoggedOnMain &aMain)
{
    return *static_cast<TFrmDrum *>(aMain.window().Page(TPageKind::Drums));
}

// Stores a drum directly, past the page, and returns the key that SaveNew put into the struct. The
// type need not exist: several tests add drums with a type that has no row.
int AddDrum(const QString &aName, const QString &aType, double aLength)
{
    TDrum drum;
    drum.DRUM_NAME = aName;
    drum.CABLE_TYPE = aType;
    drum.LENGTH = aLength;
    drum.SaveNew(ProjectCon());
    return drum.DRUM_SEQ_NO;
}

// W-101 and W-102 (both "NYY-J 4x2.5" in the demonstration) on drum D-1 of 500 m, 10 % spare.
int DemoDrum()
{
    // Without a WHERE, so all cable types get the same limit and the 10 % spare.
    RunSql(ProjectCon(), QStringLiteral("UPDATE CABLE_TYPE SET MAX_DRUM_LENGTH = 1000, DRUM_LENGTH_MARGIN_PCT = 10"));
    // The update above went straight to the table. The cache may still hold the old values, and
    // the page's lengths would then be worked out with another spare.
    GlobalData->DicCableTypeCache().RefreshCache();
    const QString type = TextOf(QStringLiteral("SELECT CABLE_TYPE FROM CABLE WHERE CABLE_NAME = 'W-101'"));
    const int drum = AddDrum(QStringLiteral("D-1"), type, 500);
    // Each cable needs 40 + 2 + 3 = 45 m, both together 90 m, and 99 m with the spare. Several
    // tests below rest on these numbers.
    RunSql(ProjectCon(), QStringLiteral("UPDATE CABLE SET DRUM_SEQ_NO = %1, ROUTED_LEN = 40, FROM_TARA_LEN = 2, "
                                        "TO_TARA_LEN = 3 WHERE CABLE_NAME IN ('W-101', 'W-102')")
                             .arg(drum));
    return drum;
}

// Asks the table, not the page, so it tells stored cables from moves still pending on the page.
int CablesOn(int aDrum)
{
    return IntOf(ProjectCon(), QStringLiteral("SELECT count(*) FROM CABLE WHERE DRUM_SEQ_NO = %1").arg(aDrum));
}

// Brings the page into edit mode on a drum. The drum is chosen first, then the window and the page
// are switched. A failed QVERIFY leaves just this helper; the calling test runs on.
void EditDrum(TLoggedOnMain &aMain, const QString &aName)
{
    TFrmDrum &page = DrumPage(aMain);
    page.JumpToCableDrum(aName);
    QVERIFY(page.CurrentDrumSeqNo > 0);
    aMain.window().SetMode(true, true);
    page.SetEditMode(true);
}

// A cable for the balance alone: the tara at the other end and all other fields keep their
// defaults.
TDrumCableRow Cable(double aRouted, double aTara, bool aPulled, double aPulledLen)
{
    TDrumCableRow row;
    row.RoutedLen = aRouted;
    row.FromTaraLen = aTara;
    row.Pulled = aPulled;
    row.PulledLen = aPulledLen;
    return row;
}
} // namespace

// Follows drums through the page and back into the database. Most tests start from DemoDrum,
// choose the drum with JumpToCableDrum and press the page's own buttons; the balance is tested on
// its function alone. Moves and removals are first kept on the page and reach the tables with
// Save, so tests compare the grid, CablesToBeMoved and the stored rows at each stage. AskText and
// PickDrum stand in for the user's input, and the messages shown are collected by the fixture.
class TestDrumPage : public QObject
{
    Q_OBJECT
private slots:
    void balance_data();
    void balance();
    void saveWithRemovalsIsOneTransaction_data();
    void saveWithRemovalsIsOneTransaction();
    void statusesFollowTheirOrder_data();
    void statusesFollowTheirOrder();
    void deleteTakesCablesOff_data();
    void deleteTakesCablesOff();
    void copyAndSearch_data();
    void copyAndSearch();
    void reportsWriteWorkbooks_data();
    void reportsWriteWorkbooks();
    void moveCablesToAnotherDrum_data();
    void moveCablesToAnotherDrum();
    void showTypeOpensTheCableTypes_data();
    void showTypeOpensTheCableTypes();
    void countsAreWholeNumbersBeforeADrum_data();
    void countsAreWholeNumbersBeforeADrum();
};

// The field is the object name of a line edit on the page. Counts show "0", lengths two decimals.
void TestDrumPage::countsAreWholeNumbersBeforeADrum_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("shown");
    QTest::newRow("total") << "Total" << "0";
    QTest::newRow("pulled") << "PulledCount" << "0";
    QTest::newRow("not pulled") << "NotPulledCount" << "0";
    QTest::newRow("a length") << "Routed" << "0.00";
}

// No drum has been added or chosen, so these are the texts the page shows before any drum fills
// them.
void TestDrumPage::countsAreWholeNumbersBeforeADrum()
{
    QFETCH(QString, field);
    QFETCH(QString, shown);
    TLoggedOnMain main(kSQLiteEngine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    TFrmDrum &page = DrumPage(main);
    QCOMPARE(page.findChild<QLineEdit *>(field)->text(), shown);
}

// All rows are worked out with the spare of 10 % that balance() passes.
void TestDrumPage::balance_data()
{
    QTest::addColumn<std::vector<TDrumCableRow>>("cables");
    QTest::addColumn<double>("length");
    QTest::addColumn<double>("remaining");
    QTest::addColumn<double>("notPulled");
    QTest::addColumn<QString>("warning");
    QTest::newRow("no cables") << std::vector<TDrumCableRow>{} << 100.0 << 100.0 << 0.0 << "";
    // 40 + 5 = 45 m, with the spare 49.5 m, leaves 100 - 49.5 = 50.5 m. The length not pulled is
    // the plain 45, without the spare.
    QTest::newRow("unpulled within routed") << std::vector<TDrumCableRow>{Cable(40, 5, false, 0)} << 100.0 << 50.5
                                            << 45.0 << "";
    // The cable differs from the one above in its pull only. What remains is still worked out from
    // routed plus tara, not from the 60 m pulled, and stays 50.5; the pull shows in the length not
    // pulled and in the warning.
    QTest::newRow("pulled longer than routed")
        << std::vector<TDrumCableRow>{Cable(40, 5, true, 60)} << 100.0 << 50.5 << 0.0
        << "Warning: Unpulled length close to remaining";
    // 45 + 10 = 55 m, with the spare 60.5 m, is more than the drum's 50, so the remaining length
    // goes below zero, to -10.5. Of the two cables the second alone counts as not pulled.
    QTest::newRow("drum too short") << std::vector<TDrumCableRow>{Cable(40, 5, true, 60), Cable(10, 0, false, 0)}
                                    << 50.0 << -10.5 << 10.0 << "Warning: Unpulled length exceeds remaining";
}

void TestDrumPage::balance()
{
    QFETCH(std::vector<TDrumCableRow>, cables);
    QFETCH(double, length);
    QFETCH(double, remaining);
    QFETCH(double, notPulled);
    QFETCH(QString, warning);
    const TDrumBalance balance = ComputeDrumBalance(cables, 10, length);
    // The spare is worked out in binary fractions, so the result is compared within a small
    // tolerance.
    QVERIFY(qAbs(balance.Remaining - remaining) < 1e-9);
    QCOMPARE(balance.NotPulled, notPulled);
    QCOMPARE(balance.Warning, warning);
    QCOMPARE(balance.Count, int(cables.size()));
}

// The failure is empty, the table whose UPDATE is made to fail, or "gone" for a drum deleted
// behind the page. The last two rows have no failing statement: there the typed length alone must
// stop the save.
void TestDrumPage::saveWithRemovalsIsOneTransaction_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("length");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        EngineRow(engine, "written") << "" << "450,5";
        EngineRow(engine, "cable update fails") << "CABLE" << "450.5";
        EngineRow(engine, "drum deleted meanwhile") << "gone" << "450.5";
        // The last character is the letter O, not a zero; the text must not be taken as 45.
        EngineRow(engine, "length not a number") << "" << "45O";
        EngineRow(engine, "negative length") << "" << "-1";
    }
}

// One removal, a new description and a new length are saved together. Either all of it is stored,
// or nothing is and the page keeps all of it for another try.
void TestDrumPage::saveWithRemovalsIsOneTransaction()
{
    QFETCH(QString, engine);
    QFETCH(QString, failure);
    QFETCH(QString, length);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    const int drum = DemoDrum();
    EditDrum(main, QStringLiteral("D-1"));
    TFrmDrum &page = DrumPage(main);
    QCOMPARE(page.Balance().Count, 2);
    QCOMPARE(page.cbCableType->currentText(), TextOf(QStringLiteral("SELECT CABLE_TYPE FROM CABLE WHERE CABLE_NAME = 'W-101'")));
    // Two cables of 45 m make 90 m, and the spare of 10 % brings the length to order to 99.
    QCOMPARE(page.findChild<QLineEdit *>(QStringLiteral("Order"))->text(), QStringLiteral("99.00"));
    QVERIFY(page.btnRemoveFromDrum->isEnabled());
    QVERIFY(page.btnMoveToDrum->isEnabled());
    page.DescriptionEd->setText(QStringLiteral("Spare reel"));
    page.OrderLengthEd->setText(length);
    page.vtCablesOnDrum->selectRow(0);
    page.btnRemoveFromDrum->click();
    QCOMPARE(page.vtCablesOnDrum->rowCount(), 1);
    // The row has left the grid, but the table still has both cables on the drum: the removal
    // waits for Save.
    QCOMPARE(CablesOn(drum), 2);
    // Set up just before the save. Earlier it would also break DemoDrum, which itself updates
    // CABLE.
    if (failure == QStringLiteral("CABLE"))
        FailOn(ProjectCon(), failure, QStringLiteral("UPDATE"));
    if (failure == QStringLiteral("gone")) {
        // Both statements go past the page, which therefore still shows the drum and its pending
        // removal as before.
        RunSql(ProjectCon(), QStringLiteral("UPDATE CABLE SET DRUM_SEQ_NO = NULL"));
        RunSql(ProjectCon(), QStringLiteral("DELETE FROM DRUM"));
    }
    page.SaveButton()->click();
    // Lifted before anything else is done, so that the save alone meets the failure.
    if (failure == QStringLiteral("CABLE"))
        StopFailing(ProjectCon(), failure);
    // The first row of the data is the only one expected to be stored; it has no failure and a
    // length typed with a comma.
    const bool written = failure.isEmpty() && length == QStringLiteral("450,5");
    QCOMPARE(page.EditMode(), !written);
    // A missing description, an empty one and a drum that is gone all give an empty text here, so
    // one comparison fits all rows that fail.
    const QString stored = TextOf(QStringLiteral("SELECT COALESCE(DESCRIPTION, '') FROM DRUM WHERE DRUM_SEQ_NO = %1").arg(drum));
    QCOMPARE(stored, written ? QStringLiteral("Spare reel") : QString());
    if (written) {
        // The question about the removal is the only message of a good save.
        QCOMPARE(main.fixture.ui->messages, QStringList{QStringLiteral("Remove 1 cables from drum?")});
        QCOMPARE(CablesOn(drum), 1);
        // The "450,5" typed is stored as 450.5, not cut off at the comma.
        QCOMPARE(RealOf(QStringLiteral("SELECT LENGTH FROM DRUM WHERE DRUM_SEQ_NO = %1").arg(drum)), 450.5);
        // Taking a cable off must not change or clear the type of the drum.
        QCOMPARE(TextOf(QStringLiteral("SELECT CABLE_TYPE FROM DRUM WHERE DRUM_SEQ_NO = %1").arg(drum)),
                 TextOf(QStringLiteral("SELECT CABLE_TYPE FROM CABLE WHERE CABLE_NAME = 'W-101'")));
        QCOMPARE(page.vtCablesOnDrum->rowCount(), 1);
        // Once written, the removal is no longer pending; a second save would otherwise do it
        // again.
        QVERIFY(page.CablesToBeMoved().isEmpty());
        return;
    }
    QCOMPARE(main.fixture.ui->messages.size(), 2);
    // The removal is still pending and the typed text still there, so the user can correct the
    // input and save again.
    QCOMPARE(page.CablesToBeMoved().size(), 1);
    QCOMPARE(page.DescriptionEd->text(), QStringLiteral("Spare reel"));
    // Left out for "gone", where the test itself took off the cables and deleted the drum.
    if (failure != QStringLiteral("gone")) {
        // The removal was not stored on its own: both cables are still on the drum and its length
        // is the old 500.
        QCOMPARE(CablesOn(drum), 2);
        QCOMPARE(RealOf(QStringLiteral("SELECT LENGTH FROM DRUM WHERE DRUM_SEQ_NO = %1").arg(drum)), 500.0);
    }
    // Cancel is what finally drops the pending removal.
    page.CancelButton()->click();
    QVERIFY(page.CablesToBeMoved().isEmpty());
}

void TestDrumPage::statusesFollowTheirOrder_data()
{
    QTest::addColumn<QString>("engine");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
        EngineRow(engine, "closed, released, finished and back");
}

// Goes up from Open to Finished and back down the same way, checking the buttons, the status field
// and the drum list at each step.
void TestDrumPage::statusesFollowTheirOrder()
{
    QFETCH(QString, engine);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    DemoDrum();
    TFrmDrum &page = DrumPage(main);
    page.JumpToCableDrum(QStringLiteral("D-1"));
    // Per step: the button pressed (0 none), then the enabled state and caption of the three buttons
    // and the status shown.
    const struct { int press; const char *enabled; const char *captions; const char *status; } steps[] = {
        {0, "100", "SSS", "Open"},   {1, "110", "XSS", "Closed"},   {2, "011", "XXS", "Released"},
        {3, "001", "XXX", "Finished"}, {3, "011", "XXS", "Released"}, {2, "110", "XSS", "Closed"},
        {1, "100", "SSS", "Open"}};
    // The steps build on each other, so their order matters. In "011" with "XXS", the drum is
    // closed and released: Closed can no longer be taken back, Released can, and Finished can be
    // set.
    for (const auto &step : steps) {
        // The table counts the buttons from 1 so that 0 can mean no press; the array counts from
        // 0.
        if (step.press > 0)
            page.StatusButtons[step.press - 1]->click();
        QString enabled, captions;
        for (QPushButton *button : page.StatusButtons) {
            enabled += button->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
            // "X" marks a status that is set. Any other caption is taken as S, so the exact
            // wording does not matter here.
            captions += button->text() == QStringLiteral("X") ? QLatin1Char('X') : QLatin1Char('S');
        }
        QCOMPARE(enabled, QString::fromLatin1(step.enabled));
        QCOMPARE(captions, QString::fromLatin1(step.captions));
        QCOMPARE(page.StatusEd->text(), QString::fromLatin1(step.status));
        // The row in the drum list has to follow as well, without a new search.
        QCOMPARE(page.Drums()->RowAt(0).Status, QString::fromLatin1(step.status));
    }
    // Setting and taking back ask different questions. The first and last presses are both on
    // Closed, so the two texts name it.
    QCOMPARE(main.fixture.ui->messages.constFirst(), QStringLiteral("Do you want to set the Closed status?"));
    QCOMPARE(main.fixture.ui->messages.constLast(), QStringLiteral("Do you want to remove the Closed status?"));
    // A closed drum keeps its cables while editing.
    page.StatusButtons[0]->click();
    page.SetEditMode(true);
    page.JumpToCableDrum(QStringLiteral("D-1"));
    page.SetEditMode(true);
    // The page is in edit mode, yet the button stays off because of the status. On the open drum
    // of the save test the same button is enabled.
    QVERIFY(!page.btnRemoveFromDrum->isEnabled());
}

// The failing row makes the DELETE on DRUM break, which is the point where the cables would
// already be off the drum if the two were not undone together.
void TestDrumPage::deleteTakesCablesOff_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<bool>("failing");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        EngineRow(engine, "deleted") << false;
        EngineRow(engine, "delete refused by the server") << true;
    }
}

void TestDrumPage::deleteTakesCablesOff()
{
    QFETCH(QString, engine);
    QFETCH(bool, failing);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    const int drum = DemoDrum();
    TFrmDrum &page = DrumPage(main);
    page.JumpToCableDrum(QStringLiteral("D-1"));
    // Forced after the drum is set up and chosen, so that nothing but the delete meets it.
    if (failing)
        FailOn(ProjectCon(), QStringLiteral("DRUM"), QStringLiteral("DELETE"));
    page.DeleteSelectedCableDrum();
    if (failing)
        StopFailing(ProjectCon(), QStringLiteral("DRUM"));
    QCOMPARE(IntOf(ProjectCon(), QStringLiteral("SELECT count(*) FROM DRUM")), failing ? 1 : 0);
    // After a failed delete both cables are still on the drum: taking them off is undone with it.
    QCOMPARE(CablesOn(drum), failing ? 2 : 0);
    QCOMPARE(page.Drums()->rowCount(), failing ? 1 : 0);
    QCOMPARE(main.fixture.ui->messages.constFirst(), QStringLiteral("Delete this item : D-1 ?"));
    // The text of the server's error reaches the user as the last message.
    if (failing)
        QVERIFY(main.fixture.ui->messages.constLast().contains(QStringLiteral("forced failure")));
}

void TestDrumPage::copyAndSearch_data()
{
    QTest::addColumn<QString>("engine");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
        EngineRow(engine, "demo drums");
}

// Runs several searches in a row on one page. The filters stay set between them, so each is
// cleared before the next one is tried.
void TestDrumPage::copyAndSearch()
{
    QFETCH(QString, engine);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    DemoDrum();
    // The names D-1, D_2 and DX2 differ in the second character alone, where an underscore taken
    // as a wildcard would match all three.
    AddDrum(QStringLiteral("D_2"), QStringLiteral("NO SUCH TYPE"), 100);
    AddDrum(QStringLiteral("DX2"), QStringLiteral("NO SUCH TYPE"), 10);
    TFrmDrum &page = DrumPage(main);
    page.JumpToCableDrum(QStringLiteral("d_"));
    // One hit for "d_" shows that the underscore is taken literally and that case does not matter.
    QCOMPARE(page.CountText(), QStringLiteral("Count : 1"));
    QCOMPARE(page.DrumNoEd->text(), QStringLiteral("D_2"));
    // A type without a row is still shown as stored, not left blank.
    QCOMPARE(page.cbCableType->currentText(), QStringLiteral("NO SUCH TYPE"));
    page.JumpToCableDrum(QStringLiteral("D"));
    QCOMPARE(page.CountText(), QStringLiteral("Count : 3"));
    // Both cables W-101 and W-102 match and lie on the same drum, which must be listed once, not
    // once per cable.
    page.EditSearchCableName->setText(QStringLiteral("w-10"));
    page.SearchButton()->click();
    QCOMPARE(page.CountText(), QStringLiteral("Count : 1"));
    page.EditSearchCableName->clear();
    page.cbOverloaded->setChecked(true);
    // The two cables need 99 m with the spare, so 98 m is 1 m short. Without the spare 90 m would
    // fit, so the filter has to count it. The other drums carry no cables and stay out.
    RunSql(ProjectCon(), QStringLiteral("UPDATE DRUM SET LENGTH = 98 WHERE DRUM_NAME = 'D-1'"));
    page.SearchButton()->click();
    QCOMPARE(page.CountText(), QStringLiteral("Count : 1"));
    QCOMPARE(page.Drums()->RowAt(0).DrumName, QStringLiteral("D-1"));
    QCOMPARE(page.findChild<QLineEdit *>(QStringLiteral("Remaining"))->styleSheet(), QStringLiteral("color: red"));
    page.cbOverloaded->setChecked(false);
    // None of the three drums has been given a status, so a search for a set one finds nothing.
    page.ComboBoxSearchDrumStatus->setCurrentIndex(2);
    page.SearchButton()->click();
    QCOMPARE(page.CountText(), QStringLiteral("Count : 0"));
    page.ComboBoxSearchDrumStatus->setCurrentIndex(0);
    page.JumpToCableDrum(QStringLiteral("D-1"));
    // The first answer is the name of DX2 in lower case and must be refused as taken; the second
    // has blanks round it that must not be stored.
    QStringList answers{QStringLiteral("dx2"), QStringLiteral(" D-9 ")};
    page.AskText = [&](const QString &, const QString &, const QString &) { return std::optional<QString>(answers.takeFirst()); };
    page.CopySelectedCableDrum();
    page.CopySelectedCableDrum();
    QCOMPARE(main.fixture.ui->messages, QStringList{QStringLiteral("A cable drum with the name dx2 already exists")});
    QCOMPARE(page.DrumNoEd->text(), QStringLiteral("D-9"));
    // The copy takes over the 98 m that D-1 has in the database by now.
    QCOMPARE(RealOf(QStringLiteral("SELECT LENGTH FROM DRUM WHERE DRUM_NAME = 'D-9'")), 98.0);
    // The cables stay with D-1; a copied drum starts empty.
    QCOMPARE(page.Balance().Count, 0);
    // The list held D-1 alone after the jump, and the copy is added to it.
    QCOMPARE(page.CountText(), QStringLiteral("Count : 2"));
    main.window().resize(1280, 900);
    main.window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&main.window()));
    main.window().PageAction(TPageKind::Drums)->trigger();
    page.JumpToCableDrum(QStringLiteral("D-1"));
    QVERIFY(SaveScreenshot(page, QStringLiteral("/tmp/objpages-drum-page-%1.png").arg(engine)));
}

void TestDrumPage::reportsWriteWorkbooks_data()
{
    QTest::addColumn<QString>("engine");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
        EngineRow(engine, "bill of quantities and one drum");
}

// Writes the report on all drums and the one on a single drum, then reads both workbooks back and
// checks numbers and marking.
void TestDrumPage::reportsWriteWorkbooks()
{
    QFETCH(QString, engine);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    const int drum = DemoDrum();
    // W-101 pulled 60 m (routed 40 + tara 5): the drum of 50 m needs 60 + 45 and is red, the cable too.
    RunSql(ProjectCon(), QStringLiteral("UPDATE CABLE SET ST_PULL = 'ANNA', PULLED_LEN = 60 WHERE CABLE_NAME = 'W-101'"));
    // W-102 has a pulled length but an empty ST_PULL, so it counts as not pulled and the 7 m must
    // not show up in any sum.
    RunSql(ProjectCon(), QStringLiteral("UPDATE CABLE SET ST_PULL = '', PULLED_LEN = 7 WHERE CABLE_NAME = 'W-102'"));
    RunSql(ProjectCon(), QStringLiteral("UPDATE DRUM SET LENGTH = 50 WHERE DRUM_SEQ_NO = %1").arg(drum));
    // A drum without cables and with an unknown type, for the columns that then have no value.
    AddDrum(QStringLiteral("D-2"), QStringLiteral("NO SUCH TYPE"), 100);
    QStringList opened;
    // Records the files in the order they are written, so index 0 is the report on all drums and
    // index 1 the single one.
    TExcelExporter::SetDocumentOpener([&](const QString &aFile) { opened << aFile; });
    TFrmDrum &page = DrumPage(main);
    page.CableDrumBOQReport();
    // The first report needs no drum chosen, the second is about the drum shown on the page.
    page.JumpToCableDrum(QStringLiteral("D-1"));
    page.CableDrumSingleReport();
    // The opener refers to a local list, so it is taken away before the test ends.
    TExcelExporter::SetDocumentOpener({});
    QCOMPARE(opened.size(), 2);
    QCOMPARE(main.fixture.ui->messages, QStringList());
    const TWorkbook boq = TXlsxPackage(opened.at(0)).read();
    const TWorksheet &sheet = boq.active();
    // The header row is the one the drum-data import looks for: it starts with "ID".
    int header = 0;
    for (int row = 1; row <= sheet.rowCount() && header == 0; ++row)
        if (sheet.cell(row, 1) && sheet.cell(row, 1)->text == QStringLiteral("ID"))
            header = row;
    QVERIFY(header > 0);
    // Maps a title to its column, so the checks below do not depend on the order of the columns.
    // Reading stops at the first empty header cell.
    QMap<QString, int> column;
    for (int col = 1; sheet.cell(header, col) && sheet.cell(header, col)->kind != TCellKind::Empty; ++col)
        column.insert(sheet.cell(header, col)->text, col);
    for (const char *title : {"New drum name", "New order length [m]", "Closed", "No of cables Pulled"})
        QVERIFY2(column.contains(QLatin1String(title)), title);
    // The row counts from the header: 1 is the first drum below it, 2 the second.
    const auto value = [&](int aRow, const char *aTitle) -> const TCell * { return sheet.cell(header + aRow, column.value(QLatin1String(aTitle))); };
    QCOMPARE(value(1, "Drum Name")->text, QStringLiteral("D-1"));
    QCOMPARE(value(1, "No of cables on Drum")->number, 2.0);
    QCOMPARE(value(1, "No of cables Pulled")->number, 1.0);
    QCOMPARE(value(1, "Remaining cables to pull")->number, 1.0);
    QCOMPARE(value(1, "Pulled length [m]")->number, 60.0);
    // W-102 alone: 40 + 2 + 3 = 45 m, without the spare.
    QCOMPARE(value(1, "Not pulled length [m]")->number, 45.0);
    QCOMPARE(value(2, "Drum Name")->text, QStringLiteral("D-2"));
    QCOMPARE(value(2, "No of cables on Drum")->number, 0.0);
    // No cables means no sum, which is a missing value and not 0, while the count of cables above
    // is a real 0.
    const TCell *emptySum = value(2, "Available length [m]");
    // The workbook writer shows a missing value as "-".
    QCOMPARE(emptySum->text, QStringLiteral("-"));
    const TCell *noType = value(2, "Max Drum length [m]");
    QCOMPARE(noType->text, QStringLiteral("-"));
    // Compares the two formats with each other. It shows that the overloaded D-1 is marked
    // differently from D-2, not in which colour.
    QVERIFY(!(boq.format(value(1, "Drum Name")->format) == boq.format(value(2, "Drum Name")->format)));
    const TWorkbook single = TXlsxPackage(opened.at(1)).read();
    const TWorksheet &cables = single.active();
    // Rows count from 1, so 0 means that W-101 was not found.
    int first = 0;
    for (int row = 1; row <= cables.rowCount() && first == 0; ++row)
        if (cables.cell(row, 1) && cables.cell(row, 1)->text == QStringLiteral("W-101"))
            first = row;
    QVERIFY(first > 0);
    QCOMPARE(cables.cell(first + 1, 1)->text, QStringLiteral("W-102"));
    // Within the single report just the cable pulled longer than routed is marked; W-102 right
    // below it is not.
    QVERIFY(!(single.format(cables.cell(first, 1)->format) == single.format(cables.cell(first + 1, 1)->format)));
}

void TestDrumPage::moveCablesToAnotherDrum_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("pick"); // the drum picked, "cancel", or "picker" for the drum picker's only row
    QTest::addColumn<bool>("moved");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        EngineRow(engine, "to another open drum") << "D-2" << true;
        EngineRow(engine, "to the drum shown") << "D-1" << false;
        EngineRow(engine, "picker cancelled") << "cancel" << false;
        EngineRow(engine, "through the drum picker") << "picker" << true;
    }
}

// Moves one cable from D-1 by way of the picker, once replaced by a lambda and once as the real
// dialog, and checks the grid, the pending moves and the tables before and after Save.
void TestDrumPage::moveCablesToAnotherDrum()
{
    QFETCH(QString, engine);
    QFETCH(QString, pick);
    QFETCH(bool, moved);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    const int drum = DemoDrum();
    const QString type = TextOf(QStringLiteral("SELECT CABLE_TYPE FROM CABLE WHERE CABLE_NAME = 'W-101'"));
    // D-2 is the only drum the cable can go to. D-3 is closed and D-4 has another type, so the
    // picker must offer neither.
    const int other = AddDrum(QStringLiteral("D-2"), type, 300);
    const int closed = AddDrum(QStringLiteral("D-3"), type, 300);
    RunSql(ProjectCon(), QStringLiteral("UPDATE DRUM SET ST_CLOSED = 'ANNA' WHERE DRUM_SEQ_NO = %1").arg(closed));
    AddDrum(QStringLiteral("D-4"), QStringLiteral("OTHER TYPE"), 300);
    EditDrum(main, QStringLiteral("D-1"));
    TFrmDrum &page = DrumPage(main);
    QVERIFY(page.btnMoveToDrum->isEnabled());
    QString askedType;
    // For "picker" the page's own PickDrum is left in place, so the real dialog opens.
    if (pick != QStringLiteral("picker"))
        page.PickDrum = [&](const QString &aType) -> std::optional<int> {
            askedType = aType;
            // An empty optional is what a cancelled picker gives, and the page must then change
            // nothing.
            if (pick == QStringLiteral("cancel"))
                return std::nullopt;
            return pick == QStringLiteral("D-2") ? other : drum;
        };
    // Pressed with no cable selected: the page asks for a choice first.
    page.btnMoveToDrum->click();
    QCOMPARE(main.fixture.ui->messages, QStringList{QStringLiteral("Please choose one or more cables")});
    page.vtCablesOnDrum->selectRow(0);
    QStringList listed;
    QString caption;
    if (pick == QStringLiteral("picker")) {
        // Put in place before the click below, because the dialog opens during that click and has
        // to be answered from here.
        OnNextDialog([&](QDialog &aDialog) {
            auto &picker = static_cast<TDrumSelectDialog &>(aDialog);
            caption = picker.windowTitle();
            const QAbstractItemModel &drums = *picker.ListView->model();
            for (int row = 0; row < drums.rowCount(); ++row)
                listed << drums.index(row, 0).data().toString();
            // The row is looked up by name, not by position, since D-1 is listed too.
            picker.ListView->setCurrentIndex(drums.index(int(listed.indexOf(QStringLiteral("D-2"))), 0));
            QVERIFY(SaveScreenshot(aDialog, QStringLiteral("/tmp/objpages2-drum-picker-%1.png").arg(engine)));
            picker.SelectBtn->click();
        });
    }
    page.btnMoveToDrum->click();
    if (pick == QStringLiteral("picker")) {
        QCOMPARE(caption, QStringLiteral("Select drum - Cabletype : ") + type);
        // Open drums of the type only: the closed one and the other type's are left out.
        QCOMPARE(listed, (QStringList{QStringLiteral("D-1"), QStringLiteral("D-2")}));
    } else {
        // The page asks for drums of the type of the drum shown.
        QCOMPARE(askedType, type);
    }
    QCOMPARE(page.vtCablesOnDrum->rowCount(), moved ? 1 : 2);
    // Choosing the drum the cable already lies on is no move and leaves nothing pending.
    QCOMPARE(page.CablesToBeMoved().size(), moved ? 1 : 0);
    // Nothing is written before Save; then the moved cable lies on the other drum.
    QCOMPARE(CablesOn(drum), 2);
    page.SaveButton()->click();
    // A save with nothing to move also ends edit mode.
    QVERIFY(!page.EditMode());
    QCOMPARE(CablesOn(drum), moved ? 1 : 2);
    QCOMPARE(CablesOn(other), moved ? 1 : 0);
    QCOMPARE(page.Balance().Count, moved ? 1 : 2);
    // A closed drum offers no move.
    page.StatusButtons[0]->click();
    // The drum is chosen again after its status changed, then edit mode is switched on, so the
    // buttons are judged on a closed drum in edit mode.
    page.JumpToCableDrum(QStringLiteral("D-1"));
    page.SetEditMode(true);
    QVERIFY(!page.btnMoveToDrum->isEnabled());
}

void TestDrumPage::showTypeOpensTheCableTypes_data()
{
    QTest::addColumn<QString>("engine");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
        EngineRow(engine, "type of the drum shown");
}

void TestDrumPage::showTypeOpensTheCableTypes()
{
    QFETCH(QString, engine);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    DemoDrum();
    TFrmDrum &page = DrumPage(main);
    page.JumpToCableDrum(QStringLiteral("D-1"));
    QString caption, selected;
    // The handler must be set before the click. It notes what the dialog shows and closes it
    // again, so the click can return.
    OnNextDialog([&](QDialog &aDialog) {
        caption = aDialog.windowTitle();
        // Stays empty when there is no list or no current row, and the comparison with the type
        // below then fails.
        if (auto *list = aDialog.findChild<QTreeView *>(); list && list->currentIndex().isValid())
            selected = list->currentIndex().siblingAtColumn(0).data().toString();
        QVERIFY(SaveScreenshot(aDialog, QStringLiteral("/tmp/objpages2-drum-show-type-%1.png").arg(engine)));
        aDialog.reject();
    });
    page.btnShowType->click();
    // An empty caption means the handler never ran, so no dialog came up.
    QVERIFY2(!caption.isEmpty(), "the cable types did not open");
    // The row chosen in the list must be the type of the drum shown, not just the first one.
    // Spaces round the text do not count.
    QCOMPARE(selected.trimmed(), page.cbCableType->currentText());
    QCOMPARE(main.fixture.ui->messages, QStringList());
}

#include "tst_drumpage.moc"
// Runs its constructor at program start; nothing else here makes an object of the test class.
static TTestRegistration<TestDrumPage> registration;
