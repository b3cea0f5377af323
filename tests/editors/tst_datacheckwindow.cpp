// Guards the "Check data" window: every user runs and exports each check, only tag access
// deletes, a deletion that is refused is reported and its finding stays listed.
#include "CheckData.h"
#include "CheckDataDlg.h"
#include "EditorsFixture.h"
#include "GlobalData.h"
#include "TestClassRegistry.h"

#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QToolButton>
#include <QTreeView>

class TestDataCheckWindow : public QObject
{
    Q_OBJECT
private slots:
    void everyUserRunsEveryCheck_data();
    void everyUserRunsEveryCheck();
    void deleteReportsRefusals_data() { AddEngineRows(); }
    void deleteReportsRefusals();
    void screenshot();
};

// The second column says whether the rights allow deletion at all. Even with "TA" the button
// depends on the check as well, which the test asks of CanDelete.
void TestDataCheckWindow::everyUserRunsEveryCheck_data()
{
    QTest::addColumn<QString>("rights");
    QTest::addColumn<bool>("deletes");
    QTest::newRow("normal access") << "NA" << false;
    QTest::newRow("no rights") << "" << false;
    QTest::newRow("tag access") << "TA" << true;
}

void TestDataCheckWindow::everyUserRunsEveryCheck()
{
    QFETCH(QString, rights);
    QFETCH(bool, deletes);
    TEditorsFixture f(kSQLiteEngine);
    // The rights are set before the window is built, so that it already finds them when it first
    // sets its buttons.
    f.setRights(rights);
    TCheckDataDialog window;
    QCOMPARE(window.CheckCombo->currentIndex(), -1);
    QCOMPARE(window.StatusLine->text(), QStringLiteral("Choose a check from the list above"));
    QVERIFY(!window.DeleteBtn->isEnabled());
    // One window runs all the checks in turn, so rows, count and button states left over from the
    // previous check would show up as a mismatch.
    for (int check = 0; check < TCheckData::CheckCount; ++check) {
        window.RunCheck(check);
        // The same check is run directly on the connection, which gives a reference count that
        // does not pass through the window.
        const int rows = TCheckData::Run(f.db().SDACCon(), check).Rows.size();
        QCOMPARE(window.Findings->rowCount(), rows);
        QCOMPARE(window.StatusLine->text(), QStringLiteral("Count = %1").arg(rows));
        QCOMPARE(window.SelectAllBtn->isEnabled(), rows > 0);
        // The number of findings plays no part here: deletion stays enabled on an empty list,
        // unlike "select all", and so does the export.
        QCOMPARE(window.DeleteBtn->isEnabled(), deletes && TCheckData::CanDelete(check));
        QVERIFY(window.ExportBtn->isEnabled());
        QVERIFY(!f.ui().isProgressOpen());
    }
}

void TestDataCheckWindow::deleteReportsRefusals()
{
    QFETCH(QString, engine);
    TEditorsFixture f(engine);
    f.setRights(QStringLiteral("TA"));
    f.run(QStringLiteral("INSERT INTO CABLE_TYPE (CABLE_TYPE, CABLE_SPEC_SEQ_NO) VALUES ('UNUSED-1', 1)"));
    f.run(QStringLiteral("INSERT INTO CABLE_TYPE (CABLE_TYPE, CABLE_SPEC_SEQ_NO) VALUES ('UNUSED-2', 1)"));
    TCheckDataDialog window;
    window.RunCheck(TCheckData::CableTypesNotUsed);
    // Unused types that the project already had are counted too, so the messages below are
    // compared with this number and not with a fixed 2.
    const int before = window.Findings->rowCount();
    f.ui().messages.clear();
    window.DeleteClick();
    // The check has just run and nothing is selected, so the click must stop at this message
    // without asking for confirmation.
    QCOMPARE(f.lastMessage(), QStringLiteral("No data selected"));

    // One of the two gets a cable before the deletion runs: it stays, and is reported.
    window.SelectAllClick();
    f.run(QStringLiteral("INSERT INTO CABLE (CABLE_NAME, CABLE_TYPE) VALUES ('LATE', 'UNUSED-2')"));
    window.DeleteClick();
    // The question comes before the result, so it is the last message but one. Its count is that
    // of the selection, including UNUSED-2, because the list was filled before the cable LATE
    // existed.
    QCOMPARE(f.ui().messages.at(f.ui().messages.size() - 2), QStringLiteral("Delete %1 items?").arg(before));
    QCOMPARE(f.lastMessage(), QStringLiteral("1 of %1 items could not be deleted").arg(before));
    QCOMPARE(f.count("SELECT COUNT(*) FROM CABLE_TYPE WHERE CABLE_TYPE LIKE 'UNUSED-%'"), 1);
    // UNUSED-2 is still in the table, but LATE uses it now and it is no longer a finding. The
    // other selected types are gone, so nothing remains to be listed.
    QCOMPARE(window.Findings->rowCount(), 0);
    // The types were planted and counted by SQL alone; this looks at the cache kept in memory,
    // which must not go on offering a type that was deleted.
    QVERIFY(!GlobalData->DicCableTypeCache().contains(QStringLiteral("UNUSED-1")));
}

void TestDataCheckWindow::screenshot()
{
    TEditorsFixture f(kSQLiteEngine);
    f.setRights(QStringLiteral("TA"));
    // This node has no cableway, so the picture shows at least one finding whatever the project
    // contains.
    f.run(QStringLiteral("INSERT INTO NODE (NODE_NO, DESCRIPTION, x, y, z) VALUES ('N-900', 'Spare junction box', 0, 0, 0)"));
    TCheckDataDialog window;
    window.RunCheck(TCheckData::NodesWithoutCableways);
    SaveWindowShot(&window, QStringLiteral("quillon-checkdata.png"));
}

static TTestRegistration<TestDataCheckWindow> registration;
#include "tst_datacheckwindow.moc"
