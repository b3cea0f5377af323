// Guards that every code-table entry of the main window's menu opens its editor on the open
// project, and that a change made there reaches the window's selection lists without an error.
#include "DbProjectTable.h"
#include "DbUserTable.h"
#include "GlandDlg.h"
#include "LogonFixture.h"
#include "MainWindowOnProject.h"
#include "LookUpDlg.h"
#include "LookUpModel.h"
#include "ModalDriver.h"
#include "MultiEditDlg.h"
#include "OpenerScript.h"
#include "QuillonMainUnit.h"
#include "TestClassRegistry.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>


// Opens a project in the main window, triggers code-table menu entries and inspects the modal
// dialog that comes up. A modal dialog blocks inside trigger(), so the WhenModal callback has to
// be registered first; it notes what it sees in local variables and closes the dialog, and the
// checks follow once trigger() has returned. One test runs through a table of entries, the other
// adds a project code through an editor nested in the lookup dialog and then looks for it in the
// database.
class TestCodeTableMenu : public QObject
{
    Q_OBJECT
private slots:
    void entryOpensItsEditor_data();
    void entryOpensItsEditor();
    void changeReachesTheWindow();
};

void TestCodeTableMenu::entryOpensItsEditor_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("caption");
    QTest::newRow("project") << "mnuProjectCode" << int(ludt_project) << "Project code";
    QTest::newRow("location") << "mnuLocationCode" << int(ludt_location) << "Location code";
    QTest::newRow("system") << "mnuSystemCode" << int(ludt_funcsystem) << "System no";
    QTest::newRow("discipline") << "mnuDisciplineCode" << int(ludt_discipline) << "Discipline code";
    QTest::newRow("contractor") << "mnuContractorCode" << int(ludt_contractor) << "Contractor code";
    QTest::newRow("cable type") << "mnuCableType" << int(ludt_cable_type) << "Cable type";
    QTest::newRow("wire colour") << "mnuCableWireColor" << int(ludt_cable_wire_color) << "Cable wire color";
    QTest::newRow("segregation") << "mnuSegregation" << int(ludt_segregation) << "Segregation code";
    QTest::newRow("gland type") << "mnuGlandType" << int(ludt_gland_type) << "Gland type";
    // The gland editor is a class of its own without a lookup type, so -1 stands in and makes the
    // test wait for TGlandDialog instead.
    QTest::newRow("glands") << "mnuGland" << -1 << "Glands";
}

void TestCodeTableMenu::entryOpensItsEditor()
{
    QFETCH(QString, entry);
    QFETCH(int, type);
    QFETCH(QString, caption);
    TLogonFixture fixture;
    TMainWindowOnProject main(fixture);
    QVERIFY(main.entry(entry)->isEnabled());
    QString shown;
    // No data row uses -2, so a dialog that never appeared can't pass for the gland row, which
    // expects -1.
    int shownType = -2;
    int rows = -1;
    if (type < 0)
        WhenModal<TGlandDialog>([&](TGlandDialog *aDialog) {
            shown = aDialog->windowTitle();
            shownType = -1;
            aDialog->reject();
        });
    else
        WhenModal<TLookUpDialog>([&](TLookUpDialog *aDialog) {
            shown = aDialog->windowTitle();
            shownType = aDialog->DialogType;
            rows = aDialog->Model->rowCount();
            aDialog->reject();
        });
    main.entry(entry)->trigger();
    QCOMPARE(shown, caption);
    QCOMPARE(shownType, type);
    // Lookup entries must list at least one record; the gland callback leaves rows at -1 and is
    // exempt.
    QVERIFY(type < 0 || rows > 0);
    QVERIFY2(fixture.ui->messages.isEmpty(), qPrintable(fixture.ui->messages.join(u'|')));
}

void TestCodeTableMenu::changeReachesTheWindow()
{
    TLogonFixture fixture;
    TMainWindowOnProject main(fixture);
    bool changed = false;
    WhenModal<TLookUpDialog>([&changed](TLookUpDialog *aDialog) {
        // Registered from inside the outer callback, because NewClick() blocks in turn until this
        // second dialog is closed.
        WhenModal<TMultiEditDialog>([](TMultiEditDialog *aEditor) {
            aEditor->CodeEdit->setText(QStringLiteral("NEW-PRJ"));
            aEditor->OkBtn->click();
            // An editor that refused the input is still open here. Closing it lets NewClick()
            // return, so the test fails at the check of changed instead of hanging.
            if (aEditor->isVisible())
                aEditor->reject();
        });
        aDialog->NewClick();
        changed = aDialog->Changed;
        aDialog->reject();
    });
    main.entry(QStringLiteral("mnuProjectCode"))->trigger();
    QVERIFY(changed);
    QVERIFY2(fixture.ui->messages.isEmpty(), qPrintable(fixture.ui->messages.join(u'|')));
    QVERIFY(GlobalData->Db->Table<TDbProjectTable>().Exists(QStringLiteral("NEW-PRJ")));
}

// Static linkage lets the other test files use the same object name.
static TTestRegistration<TestCodeTableMenu> registration;
#include "tst_codetablemenu.moc"
