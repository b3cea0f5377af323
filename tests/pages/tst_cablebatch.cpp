// Guards the cable batch dialog on both engines: every filter narrows the list alone and
// combined, all rows start ticked, advanced conditions bind their values (a quote or an
// injection attempt is only text, a wrong number is refused), the four modes, choices kept by
// code after a refill, the ticked keys handed back to the cable page, and the "CableBatch"
// layout with its Description column always hidden.
#include "CableBatchDlg.h"
#include "CableBatchModel.h"
#include "CableListModel.h"
#include "IniFile.h"
#include "ModalDriver.h"
#include "PagesFixture.h"
#include "QvxSQLQuery.h"
#include "TestClassRegistry.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>

namespace {
// Sorts the names as plain text, so a comparison does not depend on the order in which the dialog
// lists its cables. An expected list must stand in that same order: W-105 before W-209 before
// W-210. The pointers are read here and not kept or deleted.
QStringList Names(const std::vector<TDbCableTag *> &aCables)
{
    QStringList names;
    for (const TDbCableTag *cable : aCables)
        names << cable->CABLE_NAME;
    names.sort();
    return names;
}

// Chooses the item whose code is aCode in any letter case; false when the list has none.
bool Choose(QComboBox *aCombo, const QString &aCode)
{
    // MatchFixedString compares the item's code as a string without regard to letter case. When
    // nothing fits the index is -1, and setting that leaves the combo with no item chosen; callers
    // test the result so that a missing code is not taken for an empty filter.
    const int index = aCombo->findData(aCode, Qt::UserRole, Qt::MatchFixedString);
    aCombo->setCurrentIndex(index);
    return index >= 0;
}

// Runs on the connection of the logged-on window, so a test calls it after ok() has been checked.
// An exception from the query is not caught here and passes to the calling test.
void Exec(const QString &aSql)
{
    TQvxSQLQuery query(GlobalData->Db->SDACCon());
    query.setSql(aSql);
    query.exec();
}

// One filter of the Filter tab: the combo's name, or "name" for the cable name edit.
using TFilterChoices = QList<QPair<QString, QString>>;
} // namespace

// Each test slot builds its own TLoggedOnMain with a new project, so rows changed by one test are
// not seen by another. Qt Test calls the slot with the suffix _data first and runs the slot of the
// same name once for each row it adds.
class TestCableBatch : public QObject
{
    Q_OBJECT
private slots:
    void filtersNarrowTheList_data();
    void filtersNarrowTheList();
    void advancedConditionsBindTheirValues_data();
    void advancedConditionsBindTheirValues();
    void modesShowTheirButtons_data();
    void modesShowTheirButtons();
    void choicesAreKeptByCode();
    void tickedCablesGoBackToTheCablePage_data();
    void tickedCablesGoBackToTheCablePage();
    void batchActionEntryOpensTheDialog();
    void exportWithoutTickedRowsSaysSo();
    void layoutKeepsDescriptionHidden();
};

// Fourteen cases run on both engines, 28 rows in all. A case names filters with their values and
// the cables that must remain, counted from the contents of the demonstration project, so a change
// to that project's cables has to be followed here.
void TestCableBatch::filtersNarrowTheList_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<TFilterChoices>("choices");
    QTest::addColumn<QStringList>("expected");
    const QStringList all = DemoCableNames();
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        // Hands back the row with its engine column already filled, so a case streams the
        // remaining two columns. The lambda refers to the loop variable and is used up within the
        // same turn of the loop.
        const auto row = [&](const char *aCase) -> QTestData & { return EngineRow(engine, aCase); };
        row("no filter") << TFilterChoices{} << all;
        // Lower case text must find upper case names, and it is matched from the start: "w-1"
        // gives the eight W-10x cables, but not W-211, which merely contains a 1.
        row("name prefix") << TFilterChoices{{"name", "w-1"}} << Range("W-10", 1, 8);
        // A leading % stays a wildcard and nothing is added behind the text, so "%1" means names
        // ending in 1. Were a % added at the end as well, W-102 and W-210 would match too.
        row("name with % kept") << TFilterChoices{{"name", "%1"}} << QStringList{"W-101", "W-201", "W-211"};
        row("cable type") << TFilterChoices{{"cbCableType", "NYY-J 4x95"}} << QStringList{"W-209", "W-210"};
        row("segregation") << TFilterChoices{{"cbSegregation", "CTRL"}} << Range("W-10", 1, 8);
        // The expected names come in two parts because Range does not pad its numbers: W-201 to
        // W-209 are nine names and W-210 to W-216 seven, together the sixteen cables that are not
        // routed.
        row("main status") << TFilterChoices{{"cbMainStatus", "CR"}} << Range("W-20", 1, 9) + Range("W-21", 0, 6);
        row("project") << TFilterChoices{{"cbProject", "DEMO"}} << all;
        row("contractor") << TFilterChoices{{"cbContractor", "AUTOM"}} << Range("W-10", 1, 4);
        row("discipline") << TFilterChoices{{"cbDiscipline", "I"}} << Range("W-10", 1, 4);
        row("system") << TFilterChoices{{"cbSystem", "30"}} << Range("W-10", 5, 8);
        row("has at least status") << TFilterChoices{{"cbHasStatus", "ROU"}} << Range("W-10", 1, 8);
        row("contractor and segregation") << TFilterChoices{{"cbContractor", "ELINST"}, {"cbSegregation", "CTRL"}}
                                          << Range("W-10", 5, 8);
        // The filters are joined with AND. The prefix leaves W-210 to W-216, the type then drops
        // W-210, which is an NYY-J 4x95, and six cables remain.
        row("name, type and system") << TFilterChoices{{"name", "w-21"}, {"cbCableType", "NYY-J 4x2.5"},
                                                       {"cbSystem", "10"}}
                                     << Range("W-21", 1, 6);
        row("nothing meets both") << TFilterChoices{{"cbDiscipline", "I"}, {"cbMainStatus", "CR"}} << QStringList{};
    }
}

// Sets the filters of one row on an unopened dialog, searches once and compares list, ticks and
// count label, then checks that clearing takes back both the result and the choices.
void TestCableBatch::filtersNarrowTheList()
{
    QFETCH(QString, engine);
    QFETCH(TFilterChoices, choices);
    QFETCH(QStringList, expected);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    TCableBatchDialog dialog;
    // Has to come before the choices, because SetData fills the combos in which Choose looks for
    // its codes. Three times false is the mode for batch actions.
    dialog.SetData(false, false, false);
    for (const auto &[filter, value] : choices) {
        // "name" stands for the edit field, which gets real key presses. Any other filter is the
        // object name of a combo and must be spelled exactly, since Choose uses the pointer that
        // findChild returns.
        if (filter == QLatin1String("name"))
            QTest::keyClicks(dialog.edCableName, value);
        else
            QVERIFY2(Choose(dialog.findChild<QComboBox *>(filter), value), qPrintable(filter + QLatin1Char('=') + value));
    }
    // Return in the name field starts the search, after all filters have been set, so they are
    // applied together.
    QTest::keyClick(dialog.edCableName, Qt::Key_Return);
    QCOMPARE(Names(dialog.GetListviewCableList()), expected);
    QCOMPARE(Names(dialog.GetSelectedCableList()), expected);   // every row starts ticked
    QCOMPARE(dialog.lblCount->text(), QStringLiteral("Count : %1").arg(expected.size()));
    QVERIFY2(main.fixture.ui->messages.isEmpty(), qPrintable(main.fixture.ui->messages.join(QLatin1Char('|'))));
    // Picks one row for the picture: contractor with segregation has two filters and four cables,
    // W-105 to W-108. The other row with two filters expects an empty list.
    if (choices.size() == 2 && expected.size() == 4) {
        dialog.show();
        SaveScreenshot(&dialog, QStringLiteral("quillon-cable-batch-%1.png").arg(engine));
    }
    dialog.btnClearAll->click();
    QCOMPARE(dialog.lblCount->text(), QStringLiteral("Count : 0"));
    QVERIFY(dialog.edCableName->text().isEmpty() && dialog.cbSegregation->currentIndex() == 0);
}

// Nine cases on both engines. A condition is written as four parts with bars between them; the
// last part is "or" or empty, and its bar has to stay even when it is empty.
void TestCableBatch::advancedConditionsBindTheirValues_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QStringList>("conditions");   // "column|op|value|or" per row
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<QString>("message");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        const auto row = [&](const char *aCase) -> QTestData & { return EngineRow(engine, aCase); };
        // The decimal comma must be read as 8.5 on either engine. The cables without a routed
        // length do not meet the condition.
        row("number comparison") << QStringList{"b_Routed_length|>|8,5|"} << Range("W-10", 1, 8) << "";
        row("text in any case") << QStringList{"b_Cable_type|=|nyy-j 4x95|"} << QStringList{"W-209", "W-210"} << "";
        // The first type gives W-209 and W-210, the second W-105 to W-108. Joined by "or" all six
        // remain, and in sorted order the W-10x names come first.
        row("or joins") << QStringList{"b_Cable_type|=|NYY-J 4x95|", "b_Cable_type|=|NYM-J 3x1.5|or"}
                        << Range("W-10", 5, 8) + QStringList{"W-209", "W-210"} << "";
        row("and joins") << QStringList{"b_Cable_type|LIKE|NYY%|", "b_Estimated_length|>=|170|"}
                         << Range("W-21", 1, 6) << "";
        row("quote is text") << QStringList{"b_Description|=|O'Brien|"} << QStringList{"W-212"} << "";
        // Put into the statement as SQL this value would make the condition true for all 24
        // cables. The empty list shows that it was compared as a description.
        row("injection is text") << QStringList{"b_Description|=|x' OR '1'='1|"} << QStringList{} << "";
        row("date from") << QStringList{"b_Inserted_date|>=|2026-01-15|"}
                         << DemoCableNames() << "";
        // Together with the row before, this fixes the border day: the same day, once with hyphens
        // and once with slashes, is included by >= and excluded by <.
        row("date before") << QStringList{"b_Inserted_date|<|2026/01/15|"} << QStringList{} << "";
        row("not a number") << QStringList{"b_Routed_length|>|abc|"} << QStringList{}
                            << "\"abc\" is not a value for b_Routed_length";
    }
}

void TestCableBatch::advancedConditionsBindTheirValues()
{
    QFETCH(QString, engine);
    QFETCH(QStringList, conditions);
    QFETCH(QStringList, expected);
    QFETCH(QString, message);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    // Gives one cable a description with a quote, doubled here because it stands inside an SQL
    // literal. It runs before the search and for all rows, though one of them looks for it.
    Exec(QStringLiteral("UPDATE CABLE SET DESCRIPTION = 'O''Brien' WHERE CABLE_NAME = 'W-212'"));
    TCableBatchDialog dialog;
    dialog.SetData(false, false, false);
    for (const QString &condition : conditions) {
        // "b_Routed_length|>|8,5|" splits into column, operator, "8,5" and an empty last part, so
        // at(3) exists and the condition is joined with AND.
        const QStringList parts = condition.split(QLatin1Char('|'));
        dialog.AddCondition(parts.at(0), parts.at(1), parts.at(2), parts.at(3) == QLatin1String("or"));
    }
    dialog.btnSearch->click();
    QCOMPARE(Names(dialog.GetListviewCableList()), expected);
    QCOMPARE(main.fixture.ui->messages, message.isEmpty() ? QStringList() : QStringList{message});
    // True for the "or joins" row alone, so one picture of the tab with index 1 is made per
    // engine.
    if (conditions.size() == 2 && conditions.last().endsWith(QLatin1String("|or"))) {
        dialog.FilterTabs->setCurrentIndex(1);
        dialog.show();
        SaveScreenshot(&dialog, QStringLiteral("quillon-cable-batch-advanced-%1.png").arg(engine));
    }
}

// The visible column holds one digit per widget, 1 for shown. "10011" therefore means tool bar,
// Cancel and Action. The last row sets all three flags and expects the embedded look, so embedded
// goes before the other two.
void TestCableBatch::modesShowTheirButtons_data()
{
    QTest::addColumn<bool>("filter");
    QTest::addColumn<bool>("embedded");
    QTest::addColumn<bool>("listReport");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("visible");   // tool bar, Ok, report Ok, Cancel, Action
    QTest::addColumn<QString>("cancelText");
    QTest::newRow("batch actions") << false << false << false << "Cable batch action" << "10011" << "Close";
    QTest::newRow("filter") << true << false << false << "Cable filter" << "11010" << "Cancel";
    QTest::newRow("list report") << false << false << true << "Cable List Report - choose cables" << "00110" << "Cancel";
    QTest::newRow("embedded before all") << true << true << true << "" << "00000" << "Cancel";
}

void TestCableBatch::modesShowTheirButtons()
{
    QFETCH(bool, filter);
    QFETCH(bool, embedded);
    QFETCH(bool, listReport);
    QFETCH(QString, caption);
    QFETCH(QString, visible);
    QFETCH(QString, cancelText);
    TLoggedOnMain main(kSQLiteEngine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    TCableBatchDialog dialog;
    dialog.SetData(filter, embedded, listReport);
    // The order must match the digits of the visible column, as both are read with the same index.
    // The dialog is not shown in this test, hence isVisibleTo below: isVisible would be false for
    // all of them.
    const QList<QWidget *> widgets = {dialog.ToolBar, dialog.btnOk, dialog.btnListReportOk, dialog.btnCancel,
                                      dialog.btnAction};
    for (int i = 0; i < widgets.size(); ++i)
        QVERIFY2(widgets.at(i)->isVisibleTo(&dialog) == (visible.at(i) == QLatin1Char('1')),
                 qPrintable(widgets.at(i)->objectName()));
    QCOMPARE(dialog.windowTitle(), caption);
    QCOMPARE(dialog.btnCancel->text(), cancelText);
    // The list-report Ok writes the cable list of the ticked cables.
    QVERIFY(dialog.btnAction->isEnabled() && dialog.btnListReportOk->isEnabled());
    // SetData fills the filter lists without searching: the count is still 0 while the combo
    // already has more than its empty entry.
    QCOMPARE(dialog.lblCount->text(), QStringLiteral("Count : 0"));
    QVERIFY(dialog.cbSegregation->count() > 1);
}

void TestCableBatch::choicesAreKeptByCode()
{
    TLoggedOnMain main(kPostgresEngine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    TCableBatchDialog dialog;
    dialog.SetData(false, false, false);
    QVERIFY(Choose(dialog.cbSegregation, QStringLiteral("CTRL")));
    QVERIFY(Choose(dialog.cbMainStatus, QStringLiteral("CR")));
    QCOMPARE(dialog.cbSegregation->currentIndex(), 2);   // after LV, by sort order
    // Another user moves every LV cable away: CTRL takes LV's place in the list.
    Exec(QStringLiteral("UPDATE CABLE SET SEGREGATION_CODE = 'IS' WHERE SEGREGATION_CODE = 'LV'"));
    // Refills the combos from the changed rows. A choice remembered by its position would still be
    // 2, where CTRL no longer stands, so the check reads the code and not the index.
    dialog.UpdateFilterList();
    QCOMPARE(dialog.cbSegregation->currentData().toString(), QStringLiteral("CTRL"));
    // The last cable of status CR is deleted: nothing is chosen rather than the next status.
    Exec(QStringLiteral("UPDATE CABLE SET CABLE_STATUS = 'ROU' WHERE CABLE_STATUS = 'CR'"));
    dialog.UpdateFilterList();
    QCOMPARE(dialog.cbMainStatus->currentIndex(), 0);
    QCOMPARE(dialog.cbMainStatus->findData(QStringLiteral("CR")), -1);
}

// The page lists W-201 before the dialog opens. Each row therefore ends differently: the ticked
// cables replace that list, an empty choice empties it, and Cancel leaves W-201.
void TestCableBatch::tickedCablesGoBackToTheCablePage_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("untickAll");
    QTest::addColumn<QStringList>("listed");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        EngineRow(engine, "Ok lists the ticked") << true << false
                                                                    << QStringList{"W-102", "W-103", "W-104"};
        EngineRow(engine, "Ok with none ticked lists nothing") << true << true
                                                                                  << QStringList{};
        EngineRow(engine, "Cancel keeps the list") << false << false
                                                                      << QStringList{"W-201"};
    }
}

void TestCableBatch::tickedCablesGoBackToTheCablePage()
{
    QFETCH(QString, engine);
    QFETCH(bool, ok);
    QFETCH(bool, untickAll);
    QFETCH(QStringList, listed);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    TfrmCable &page = main.cables();
    page.CablesSearchEd->setText(QStringLiteral("W-201"));
    page.CableSearch(false);
    QVERIFY(page.AdvGlowButtonFilter->isVisible() || page.AdvGlowButtonFilter->isVisibleTo(&page));
    // Needed for the Cancel row: its list stays W-201 even if no dialog had opened, so the test
    // must know that the answer really ran.
    bool seen = false;
    // Has to be set up before the click, because the click does not return until the modal dialog
    // is closed. The prefix and the contractor leave W-101 to W-104, and unticking the first row
    // leaves the three expected names.
    WhenModal<TCableBatchDialog>([&](TCableBatchDialog *aDialog) {
        seen = true;
        QTest::keyClicks(aDialog->edCableName, QStringLiteral("w-10"));
        QVERIFY(Choose(aDialog->cbContractor, QStringLiteral("AUTOM")));
        aDialog->btnSearch->click();
        aDialog->Results()->setData(aDialog->Results()->index(0, 0), Qt::Unchecked, Qt::CheckStateRole);   // W-101
        if (untickAll)
            aDialog->btnCheckNone->click();
        (ok ? aDialog->btnOk : aDialog->btnCancel)->click();
    });
    page.AdvGlowButtonFilter->click();
    QVERIFY(seen);
    QStringList names;
    for (int row = 0; row < page.Cables()->rowCount(); ++row)
        names << page.Cables()->Row(row).CableName;
    QCOMPARE(names, listed);
    QCOMPARE(page.CountText(), QStringLiteral("Count : %1").arg(listed.size()));
}

void TestCableBatch::batchActionEntryOpensTheDialog()
{
    TLoggedOnMain main(kSQLiteEngine, QStringLiteral(""));   // finding cables is open to every user
    QVERIFY(main.ok());
    QString caption;
    WhenModal<TCableBatchDialog>([&](TCableBatchDialog *aDialog) {
        caption = aDialog->windowTitle();
        aDialog->btnSearch->click();
        aDialog->btnCancel->click();
    });
    main.under->entry("mnuCableBatch")->trigger();
    QCOMPARE(caption, QStringLiteral("Cable batch action"));
    QVERIFY(main.fixture.ui->messages.isEmpty());
}

void TestCableBatch::exportWithoutTickedRowsSaysSo()
{
    TLoggedOnMain main(kSQLiteEngine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    TCableBatchDialog dialog;
    dialog.SetData(false, false, false);
    dialog.btnSearch->click();
    dialog.btnCheckNone->click();
    QVERIFY(dialog.GetSelectedCableList().empty());
    // The export is the first action of the tool bar, so putting another one before it breaks this
    // test.
    dialog.ToolBar->actions().first()->trigger();
    QCOMPARE(main.fixture.ui->messages, QStringList{QStringLiteral("No data to export")});
}

void TestCableBatch::layoutKeepsDescriptionHidden()
{
    TLoggedOnMain main(kSQLiteEngine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    const QString file = GlobalData->HomeDir + QStringLiteral("GridColumns.ini");
    // Stores "visible" in the layout before the dialog is built. The Description column must be
    // hidden in spite of it.
    TIniFile(file).writeString(QStringLiteral("CableBatch-ColumnVisible"), QStringLiteral("Col1"), QStringLiteral("1"));
    {
        TCableBatchDialog dialog;
        QHeaderView *header = dialog.ResultList->header();
        QVERIFY(header->isSectionHidden(TCableBatchModel::colDescription));
        header->resizeSection(TCableBatchModel::colToNode, 171);
    }
    // The block above has ended the first dialog, so the new width can reach this one through the
    // ini file alone.
    TCableBatchDialog again;
    QCOMPARE(again.ResultList->header()->sectionSize(TCableBatchModel::colToNode), 171);
    QCOMPARE(TIniFile(file).readInteger(QStringLiteral("CableBatch-ColumnWidth"), QStringLiteral("Col7"), 0), 171);
}

#include "tst_cablebatch.moc"
// Constructed during static initialisation, so the class is handed over before main starts. It has
// to stand after the class definition.
static TTestRegistration<TestCableBatch> registration;
