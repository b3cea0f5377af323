// Guards the cable page's detail panel on both engines: a save lands whole or not at all (a
// failing via-node write leaves row, ends and via nodes as they were and the page editing with
// the typed values), the entry checks refuse what is not a number and unknown nodes before any
// write, names are unique in any letter case for copies, a failed delete keeps the cable, a user
// with service-edit access writes only the site fields, the status buttons follow the order
// rules, history messages stay one field, and the electrical figures equal the shared routine's.
#include "CableCalcPanel.h"
#include "CableConnDlg.h"
#include "CableWiringPanel.h"
#include "DbCableWireTable.h"
#include "DbTermpointTable.h"
#include "DbTermrowTable.h"
#include "CableEntry.h"
#include "CableListModel.h"
#include "CableStatusPanel.h"
#include "CableVoltageDrop.h"
#include "Cable.h"
#include "Cable_Via.h"
#include "DbCableTagTable.h"
#include "DbTagDocTable.h"
#include "DrumSelectDlg.h"
#include "RecordListModel.h"
#include "ExcelIOdb.h"
#include "GlandDlg.h"
#include "GlobalData.h"
#include "LookUpDlg.h"
#include "TagDocDlg.h"
#include "TagSelectDlg.h"
#include "DbUser.h"
#include "ModalDriver.h"
#include "PagesFixture.h"
#include "QvxSQLQuery.h"
#include "RoutingDlg.h"
#include "TableResultDlg.h"
#include "uFrmCableRouting.h"
#include "SqlDialect.h"
#include "TestClassRegistry.h"
#include "StringUtils.h"
#include "TextInputDialog.h"

#include <QAction>
#include <QComboBox>
#include <QFileDialog>
#include <QProcess>
#include <QTemporaryDir>
#include <QLabel>
#include <QTreeView>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabWidget>
#include <QTableWidget>

namespace {
// Runs one statement on the page's own connection and turns an exception into a test failure with
// its text. QFAIL leaves this helper and not the calling test, which goes on with the failure
// already recorded.
void Run(const QString &aSql)
{
    TQvxSQLQuery query(GlobalData->Db->SDACCon());
    query.setSql(aSql);
    try {
        query.exec();
    } catch (const std::exception &error) {
        QFAIL(error.what());
    }
}

// Reads through the connection the page uses. A test that closes that connection has to count
// through another one, as the "database gone" case does.
int Int(const QString &aSql)
{
    return TQvxSQLQuery::GetInt(GlobalData->Db->SDACCon(), aSql);
}

// Gives the first column of the first row. A result without rows gives a null string, which
// QCOMPARE treats as equal to an empty one; ConnRow relies on this to say that a wire has no
// connection.
QString Text(const QString &aSql)
{
    TQvxSQLQuery query(GlobalData->Db->SDACCon());
    query.setSql(aSql);
    query.open();
    return query.eof() ? QString() : query.asString(0);
}

// The name is placed in the statement as it is and compared exactly, so callers give the stored
// spelling and no quotes.
int CableKey(const QString &aName)
{
    return Int(QStringLiteral("SELECT CABLE_SEQ_NO FROM CABLE WHERE CABLE_NAME = '%1'").arg(aName));
}

// Makes every aEvent on aTable fail until StopFailing.
void FailOn(const QString &aTable, const QString &aEvent)
{
    // PostgreSQL needs a function for the trigger to call, while SQLite takes the failure in the
    // trigger body. RAISE(ABORT) takes back the failing statement alone, so earlier writes of a
    // save disappear only if the save rolls them back itself. The trigger's name is fixed, so one
    // call per project is possible.
    if (TSqlDialect::forConnection(GlobalData->Db->SDACCon()).isPostgres()) {
        Run(QStringLiteral("CREATE OR REPLACE FUNCTION qvx_page_failure() RETURNS trigger LANGUAGE plpgsql AS "
                           "$$BEGIN RAISE EXCEPTION 'forced failure'; END$$"));
        Run(QStringLiteral("CREATE TRIGGER QVX_FAIL BEFORE %1 ON %2 FOR EACH ROW EXECUTE FUNCTION qvx_page_failure()")
                .arg(aEvent, aTable));
    } else {
        Run(QStringLiteral("CREATE TRIGGER QVX_FAIL BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'forced failure'); END")
                .arg(aEvent, aTable));
    }
}

// Shows aName on the page, as a jump does.
bool Show(TfrmCable &aPage, const QString &aName)
{
    // The spy is created before the jump, so a load that finishes inside JumpToCable is counted
    // too; otherwise up to three seconds are allowed. Because a new signal is demanded even for
    // the cable already shown, tests also call this to have the page read the database again.
    QSignalSpy loaded(&aPage, &TfrmCable::cableLoaded);
    aPage.JumpToCable(aName);
    if (loaded.isEmpty() && !loaded.wait(3000))
        return false;
    return aPage.HasCurrentCable() && aPage.CurrentCable()->CABLE_NAME == aName;
}

// QAction::trigger does nothing on a disabled action, so it is enabled first. Whether the page
// really went into edit mode is left to the caller to check.
void Edit(TLoggedOnMain &aMain)
{
    aMain.window().acEdit->setEnabled(true);
    aMain.window().acEdit->trigger();
}

QStringList Engines()
{
    return {kSQLiteEngine, kPostgresEngine};
}
} // namespace

// Each test slot works on a new project of its own, so triggers, signatures and deleted rows need
// no undoing at the end. Tests that need just the engine as data share the private engines()
// function; the others have a _data slot that adds its own columns.
class TestCableDetail : public QObject
{
    Q_OBJECT
private slots:
    void entryChecks_data();
    void entryChecks();
    void failedSaveWritesNothing_data() { engines(); }
    void failedSaveWritesNothing();
    void changesOfOtherSessionsRefuseTheSave_data();
    void changesOfOtherSessionsRefuseTheSave();
    void saveKeepsTheTypeAsTheCodeTableSpellsIt_data() { engines(); }
    void saveKeepsTheTypeAsTheCodeTableSpellsIt();
    void unknownNodeStopsTheSave_data() { engines(); }
    void unknownNodeStopsTheSave();
    void copyRefusesATakenNameInAnyCase_data() { engines(); }
    void copyRefusesATakenNameInAnyCase();
    void failedDeleteKeepsTheCable_data() { engines(); }
    void failedDeleteKeepsTheCable();
    void serviceEditWritesOnlySiteFields_data() { engines(); }
    void serviceEditWritesOnlySiteFields();
    void statusButtonsFollowTheOrder_data();
    void statusButtonsFollowTheOrder();
    void readOnlyUserSignsNothing_data() { engines(); }
    void readOnlyUserSignsNothing();
    void operationMessageStaysOneField_data() { engines(); }
    void operationMessageStaysOneField();
    void voltageDropEqualsTheSharedRoutine_data();
    void voltageDropEqualsTheSharedRoutine();
    void lengthFollowsInstalledPulledRouted_data();
    void lengthFollowsInstalledPulledRouted();
    void wireEndsWriteOneConnectionRow_data() { engines(); }
    void wireEndsWriteOneConnectionRow();
    void generateWiresSaysWhenThereAreNone_data();
    void generateWiresSaysWhenThereAreNone();
    void aUsersWholeRoad_data() { engines(); }
    void aUsersWholeRoad();
    void eachTabPictured_data() { engines(); }
    void eachTabPictured();
    void pickersFillTheEnds_data() { engines(); }
    void pickersFillTheEnds();
    void typeAndDocumentButtons_data() { engines(); }
    void typeAndDocumentButtons();
    void cableReportSignsTheCardStatus_data();
    void cableReportSignsTheCardStatus();
    void reportTakesTheNextFreeName_data() { engines(); }
    void reportTakesTheNextFreeName();
    void overloadCheckListsOverloadedCables_data() { engines(); }
    void overloadCheckListsOverloadedCables();
    void cardSignedWhileEditingKeepsTheTypedValues_data() { engines(); }
    void cardSignedWhileEditingKeepsTheTypedValues();
    void reportEntriesActOnThePage_data() { engines(); }
    void reportEntriesActOnThePage();

private:
    // Adds one row per engine, named after it. The tests using it must fetch a column called
    // "engine" and no other. As a private function outside the slots section it is not run as a
    // test itself.
    static void engines()
    {
        QTest::addColumn<QString>("engine");
        for (const QString &engine : Engines())
            QTest::newRow(qPrintable(engine)) << engine;
    }
};

// A row replaces one text of an otherwise valid set and gives the whole refusal, text and field
// name joined; an empty message means accepted. The pairs around the limits show a small
// tolerance: -0.00005 passes where -0.001 does not, and a correction factor of 1.0005 still counts
// as 1.
void TestCableDetail::entryChecks_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("all good") << "" << "" << "";
    QTest::newRow("tara not a number") << "FromTaraLen" << "abc" << "Error in value:  From tara length";
    QTest::newRow("tara -0.00005 accepted") << "FromTaraLen" << "-0.00005" << "";
    // Uses a comma on purpose. Had "-0,001" been unreadable it would be refused as well, but the
    // row "installed comma" shows that the comma is accepted in a number.
    QTest::newRow("tara -0.001 refused") << "ToTaraLen" << "-0,001" << "Error in value:  To tara length";
    QTest::newRow("max length text") << "MaxLen" << "12m" << "Error in value:  Max. length";
    QTest::newRow("real -123456 refused") << "PulledLen" << "-123456" << "Error in value:  Pulled length";
    QTest::newRow("installed comma") << "InstalledLen" << "12,5" << "";
    QTest::newRow("factor 0") << "CurrCorrFactor" << "0" << "Current correction must be betwen 0 and 1";
    QTest::newRow("factor 1.0005") << "CurrCorrFactor" << "1.0005" << "";
    // An empty factor is refused with the range message, just as 0 is; it does not stand for a
    // factor of 1.
    QTest::newRow("factor empty") << "CurrCorrFactor" << "" << "Current correction must be betwen 0 and 1";
    QTest::newRow("cos above 1") << "PowerFactor" << "1.2" << "Error in value:  Cos(phi)";
    QTest::newRow("start cos text") << "StartPowerFactor" << "x" << "Error in value:  Start cos(phi)";
    QTest::newRow("voltage text") << "Voltage" << "230V" << "Error in value:  Voltage";
    QTest::newRow("current negative") << "Current" << "-1" << "Error in value:  Current";
    QTest::newRow("start factor text") << "StartCurrentFactor" << "?" << "Error in value:  Current start factor";
    QTest::newRow("max drop text") << "MaxVd" << "abc %" << "Error in value:  Maximum allowable normal voltage drop";
    QTest::newRow("max start drop text") << "MaxStartVd" << "x%" << "Error in value:  Maximum allowable start voltage drop";
    // The percent sign and the blank before it belong to the accepted way of writing, so "3 %" is
    // a number while "abc %" is not.
    QTest::newRow("max drop with percent") << "MaxVd" << "3 %" << "";
    // A text of 401 characters, digits up to the last one. It must be refused as a whole and not
    // cut to a length at which it would be a number.
    QTest::newRow("over-long text is no number") << "Voltage" << QString(400, QLatin1Char('9')) + "x" << "Error in value:  Voltage";
}

// Works on texts and a cable object alone, without a project or a window. ReadNumbers has to leave
// an unreadable text in the cable in such a way that Validate still refuses it, which is why the
// two are tested together.
void TestCableDetail::entryChecks()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    // Sixteen values in the order in which the struct declares its members, all of them
    // acceptable. A member added in between shifts the values behind it, so this line has to
    // follow the struct.
    TCableNumberTexts texts{"1", "1", "10", "10", "0", "0", "1", "0.9", "0.5", "400", "10", "6", "2 %", "20 %", "0", "0"};
    QString *fields[] = {&texts.FromTaraLen, &texts.ToTaraLen, &texts.MaxLen, &texts.EstimatedLen, &texts.PulledLen,
                         &texts.InstalledLen, &texts.CurrCorrFactor, &texts.PowerFactor, &texts.StartPowerFactor,
                         &texts.Voltage, &texts.Current, &texts.StartCurrentFactor, &texts.MaxVd, &texts.MaxStartVd};
    // Parallel to the array of pointers above: both hold fourteen entries, and the name at an
    // index must belong to the text at the same index.
    const char *names[] = {"FromTaraLen", "ToTaraLen", "MaxLen", "EstimatedLen", "PulledLen", "InstalledLen",
                           "CurrCorrFactor", "PowerFactor", "StartPowerFactor", "Voltage", "Current",
                           "StartCurrentFactor", "MaxVd", "MaxStartVd"};
    // With an empty field name nothing matches and the valid set stays as it is, which is the "all
    // good" row.
    for (size_t i = 0; i < std::size(names); ++i)
        if (field == QLatin1String(names[i]))
            *fields[i] = text;
    TDbCableTag cable;
    TCableEntry::ReadNumbers(texts, cable);
    const std::optional<TCableRefusal> refusal = TCableEntry::Validate(cable, false, false);
    QCOMPARE(refusal ? refusal->Text + refusal->Field : QString(), message);
}

// Lets the save fail at its via nodes, after the description and the from node have been changed
// on the page. It then compares what is stored with the values read before, and what is shown with
// the values typed.
void TestCableDetail::failedSaveWritesNothing()
{
    QFETCH(QString, engine);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    const int key = CableKey(QStringLiteral("W-201"));
    const int node = Int(QStringLiteral("SELECT MIN(NODE_SEQ_NO) AS V FROM NODE"));
    // Stores one via node before the cable is shown, so the save has a row to write again. Without
    // it no INSERT would happen and the trigger would not fire.
    TCable_Via_Utils::SaveViaNodes(GlobalData->Db->SDACCon(), key, {node});
    // COALESCE is needed because joining a NULL to a text gives NULL in SQL, and a missing node
    // would then blank the whole value.
    const QString before = Text(QStringLiteral("SELECT DESCRIPTION || '|' || COALESCE(FROM_NODE_SEQ_NO, 0) AS V FROM CABLE "
                                               "WHERE CABLE_SEQ_NO = %1").arg(key));
    TfrmCable &page = main.cables();
    QVERIFY(Show(page, QStringLiteral("W-201")));
    Edit(main);
    QVERIFY(page.EditMode());
    page.edDescription->setText(QStringLiteral("Pump feed \u00d6st \u2013 changed"));
    page.Ends[0].Node->clear();
    // Set after the test's own via node has been written, since from here on an INSERT into that
    // table fails.
    FailOn(QStringLiteral("CABLE_ROUTE_VIA"), QStringLiteral("INSERT"));
    main.fixture.ui->messages.clear();
    page.SaveButton()->click();
    QCOMPARE(main.fixture.ui->messages.size(), 1);
    QVERIFY2(main.fixture.ui->messages.first().startsWith(QStringLiteral("The cable could not be saved")),
             qPrintable(main.fixture.ui->messages.first()));
    QCOMPARE(Text(QStringLiteral("SELECT DESCRIPTION || '|' || COALESCE(FROM_NODE_SEQ_NO, 0) AS V FROM CABLE "
                                 "WHERE CABLE_SEQ_NO = %1").arg(key)),
             before);
    // The one row stored at the start is still there. A count of 0 would mean that the old via
    // nodes had been removed and that removal kept, although the new ones could not be written.
    QCOMPARE(Int(QStringLiteral("SELECT COUNT(*) FROM CABLE_ROUTE_VIA WHERE ROV_TAG_SEQ_NO = %1").arg(key)), 1);
    QVERIFY(page.EditMode());
    QCOMPARE(page.edDescription->text(), QStringLiteral("Pump feed \u00d6st \u2013 changed"));
    QVERIFY(page.SaveButton()->isVisible() || !page.isVisible());
}

// The text of the change is both part of the row's name and the value the test branches on, so the
// spelling must be the same in both places. An unknown text would change nothing and the save
// would go through.
void TestCableDetail::changesOfOtherSessionsRefuseTheSave_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("change");
    for (const QString &engine : Engines())
        for (const char *change : {"cable deleted", "via node deleted", "database gone", "over-long description"})
            QTest::addRow("%s: %s", qPrintable(engine), change) << engine << QString::fromLatin1(change);
}

// A save that touches the description alone must not alter the type's spelling, neither in the row
// nor in the combo.
void TestCableDetail::saveKeepsTheTypeAsTheCodeTableSpellsIt()
{
    QFETCH(QString, engine);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    const int key = CableKey(QStringLiteral("W-201"));
    const QString type = Text(QStringLiteral("SELECT CABLE_TYPE FROM CABLE WHERE CABLE_SEQ_NO = %1").arg(key));
    // Fixes the spelling to one with a lower case x. With a type written wholly in capitals the
    // test could not notice a save that changes the letter case.
    QCOMPARE(type, QStringLiteral("NYY-J 4x16"));
    TfrmCable &page = main.cables();
    QVERIFY(Show(page, QStringLiteral("W-201")));
    QCOMPARE(page.cbCableType->currentText(), type);
    Edit(main);
    page.edDescription->setText(QStringLiteral("Only the description changes"));
    page.SaveButton()->click();
    QVERIFY(!page.EditMode());
    QCOMPARE(Text(QStringLiteral("SELECT CABLE_TYPE FROM CABLE WHERE CABLE_SEQ_NO = %1").arg(key)), type);
    QCOMPARE(page.cbCableType->currentText(), type);
}

// Opens W-209 for editing, lets something happen behind the page's back, and saves. In all four
// cases one message must appear, the page must stay in edit mode with the typed text, and no part
// of that text may be stored.
void TestCableDetail::changesOfOtherSessionsRefuseTheSave()
{
    QFETCH(QString, engine);
    QFETCH(QString, change);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    const int key = CableKey(QStringLiteral("W-209"));
    // A node made for this test, so it can be deleted later without touching nodes the
    // demonstration project uses.
    Run(QStringLiteral("INSERT INTO NODE (NODE_NO, X, Y, Z) VALUES ('VIA-GONE', 1, 2, 3)"));
    const int node = Int(QStringLiteral("SELECT NODE_SEQ_NO FROM NODE WHERE NODE_NO = 'VIA-GONE'"));
    TCable_Via_Utils::SaveViaNodes(GlobalData->Db->SDACCon(), key, {node});
    TfrmCable &page = main.cables();
    QVERIFY(Show(page, QStringLiteral("W-209")));
    Edit(main);
    // The 300 filler letters alone exceed the limit of 255 for a description. With 60 the text
    // stays well below it, so the other cases get past the entry check and fail at the write.
    const int length = change == QLatin1String("over-long description") ? 300 : 60;
    const QString typed = QStringLiteral("Ångström feeder ") + QString(length, QLatin1Char('x'));
    page.edDescription->setText(typed);
    // A second connection to the same project plays the other session. It also stays open when the
    // page's connection is closed, so the last count can be read through it.
    TDbObj other;
    other.DbConnect(main.link);
    const auto otherRun = [&](const QString &aSql) { other.RunQuery(aSql); };
    if (change == QLatin1String("cable deleted")) {
        QString error;
        QVERIFY(TCable_Utils::DeleteCable(other.SDACCon(), key, error));
    } else if (change == QLatin1String("via node deleted")) {
        // The via row goes first because it refers to the node. The page still holds the node's
        // key in its via list and will try to store it.
        otherRun(QStringLiteral("DELETE FROM CABLE_ROUTE_VIA WHERE ROV_NODE_SEQ_NO = %1").arg(node));
        otherRun(QStringLiteral("DELETE FROM NODE WHERE NODE_SEQ_NO = %1").arg(node));
    } else if (change == QLatin1String("database gone")) {
        GlobalData->Db->SDACCon().close();
    }
    main.fixture.ui->messages.clear();
    page.SaveButton()->click();
    QVERIFY2(main.fixture.ui->messages.size() == 1, qPrintable(main.fixture.ui->messages.join(QLatin1Char('|'))));
    // The over-long text is refused by the entry check and names its field. The other three
    // changes come to light while writing, so their message begins with the general text and the
    // reason after it is left open.
    const QString expected = length > 255 ? QStringLiteral("Error in value:  Description")
                                          : QStringLiteral("The cable could not be saved: ");
    QVERIFY2(main.fixture.ui->messages.first().startsWith(expected), qPrintable(main.fixture.ui->messages.first()));
    QVERIFY(page.EditMode());
    QCOMPARE(page.edDescription->text(), typed);
    // Looks for a word of the typed text in all cables, which also covers the deleted one: the
    // save must not have brought it back with the new description.
    const int descriptions = TQvxSQLQuery::GetInt(
        other.SDACCon(), QStringLiteral("SELECT COUNT(*) FROM CABLE WHERE DESCRIPTION LIKE '%feeder%'"));
    QCOMPARE(descriptions, 0);
}

// An unknown node name is refused with exactly one message and no write, so the description typed
// in the same edit is not stored either. The second half shows that the page can be mended and
// saved from that state.
void TestCableDetail::unknownNodeStopsTheSave()
{
    QFETCH(QString, engine);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    TfrmCable &page = main.cables();
    QVERIFY(Show(page, QStringLiteral("W-202")));
    const QString before = Text(QStringLiteral("SELECT COALESCE(DESCRIPTION, '') AS V FROM CABLE WHERE CABLE_NAME = 'W-202'"));
    Edit(main);
    page.edDescription->setText(QStringLiteral("new text"));
    page.Ends[0].Node->setText(QStringLiteral("NOPE"));
    main.fixture.ui->messages.clear();
    page.SaveButton()->click();
    QCOMPARE(main.fixture.ui->messages, QStringList{QStringLiteral("From node does not exists")});
    QCOMPARE(Text(QStringLiteral("SELECT COALESCE(DESCRIPTION, '') AS V FROM CABLE WHERE CABLE_NAME = 'W-202'")), before);
    QVERIFY(page.EditMode());
    // With the node cleared the save writes the description and a NULL end node.
    page.Ends[0].Node->clear();
    main.fixture.ui->messages.clear();
    page.SaveButton()->click();
    QVERIFY2(main.fixture.ui->messages.isEmpty(), qPrintable(main.fixture.ui->messages.join(QLatin1Char('|'))));
    QVERIFY(!page.EditMode());
    QCOMPARE(Text(QStringLiteral("SELECT DESCRIPTION AS V FROM CABLE WHERE CABLE_NAME = 'W-202'")), QStringLiteral("new text"));
    // Clearing the field is a value of its own: the stored node becomes NULL, where an unknown
    // name was refused.
    QCOMPARE(Int(QStringLiteral("SELECT COUNT(*) FROM CABLE WHERE CABLE_NAME = 'W-202' AND FROM_NODE_SEQ_NO IS NULL")), 1);
}

// Follows one name rule through copy and rename. A copy is compared without regard to letter case
// and stored in capitals, while a rename keeps the case that was typed.
void TestCableDetail::copyRefusesATakenNameInAnyCase()
{
    QFETCH(QString, engine);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    TfrmCable &page = main.cables();
    QVERIFY(Show(page, QStringLiteral("W-203")));
    const int cables = Int(QStringLiteral("SELECT COUNT(*) FROM CABLE"));
    // The refused name comes back in the dialog, to be mended or cancelled.
    QString offeredAgain;
    // The second handler is set up inside the first, before Ok is clicked, because that click
    // leads to the refusal and to the dialog opening again. CopyCable returns after the second
    // dialog has been cancelled.
    WhenModal<TTextInputDialog>([&offeredAgain](TTextInputDialog *aDialog) {
        aDialog->Edit1->setText(QStringLiteral("w-204"));
        WhenModal<TTextInputDialog>([&offeredAgain](TTextInputDialog *aAgain) {
            offeredAgain = aAgain->Edit1->text();
            aAgain->CancelBtn->click();
        });
        aDialog->OKBtn->click();
    });
    main.fixture.ui->messages.clear();
    page.CopyCable();
    QCOMPARE(main.fixture.ui->messages, QStringList{QStringLiteral("The name is already used")});
    // The typed "w-204" comes back as "W-204", so the name is already in capitals when it is
    // compared with the stored ones.
    QCOMPARE(offeredAgain, QStringLiteral("W-204"));
    QCOMPARE(Int(QStringLiteral("SELECT COUNT(*) FROM CABLE")), cables);
    // A free name is copied with the shown cable's type and ends, shown and listed.
    WhenModal<TTextInputDialog>([](TTextInputDialog *aDialog) {
        // The blanks around the name and its lower case letters are there to be removed: the copy
        // must be called "W-299".
        aDialog->Edit1->setText(QStringLiteral("  w-299 "));
        aDialog->OKBtn->click();
    });
    page.CopyCable();
    QVERIFY(page.HasCurrentCable());
    QCOMPARE(page.CurrentCable()->CABLE_NAME, QStringLiteral("W-299"));
    // Joins the copy with its source and counts 1 if type and from node are equal. A NULL node
    // would not equal another NULL, so the source must have a from node for this to work.
    QCOMPARE(Int(QStringLiteral("SELECT COUNT(*) FROM CABLE c, CABLE s WHERE c.CABLE_NAME = 'W-299' AND s.CABLE_NAME = 'W-203' "
                                "AND c.CABLE_TYPE = s.CABLE_TYPE AND c.FROM_NODE_SEQ_NO = s.FROM_NODE_SEQ_NO")),
             1);
    QVERIFY(page.Cables()->RowOf(page.CurrentCable()->CABLE_SEQ_NO) >= 0);
    // Renaming to another cable's name in other letter case is refused; the own name in
    // other letter case is a rename written with the save.
    Edit(main);
    // Sets up the answer for one name dialog, empties the messages and starts the rename, so the
    // check after each call sees the messages of that rename alone.
    const auto rename = [&](const QString &aName) {
        WhenModal<TTextInputDialog>([aName](TTextInputDialog *aDialog) {
            aDialog->Edit1->setText(aName);
            aDialog->OKBtn->click();
        });
        main.fixture.ui->messages.clear();
        page.ChangeNameClick();
    };
    // The three calls differ in whose name is hit: "w-204" belongs to another cable and is
    // refused, "W-299" is the current name letter for letter and changes nothing, "w-299" differs
    // from it in case alone and is accepted.
    rename(QStringLiteral("w-204"));
    QCOMPARE(main.fixture.ui->messages,
             QStringList{QStringLiteral("Cannot change name\nThe given name: w-204 already exists in the database")});
    rename(QStringLiteral("W-299"));
    QCOMPARE(main.fixture.ui->messages, QStringList{QStringLiteral("The cable name has not changed")});
    rename(QStringLiteral("w-299"));
    QVERIFY(main.fixture.ui->messages.isEmpty());
    page.SaveButton()->click();
    // Asks by key, because the name is the very thing that has changed. The new case is in the
    // table after the save.
    QCOMPARE(Text(QStringLiteral("SELECT CABLE_NAME AS V FROM CABLE WHERE CABLE_SEQ_NO = %1").arg(page.CurrentCable()->CABLE_SEQ_NO)),
             QStringLiteral("w-299"));
}

// Covers a delete that the database refuses and one that the page refuses. After the first the
// cable must still be stored, listed and shown; the second must stop before the user is asked.
void TestCableDetail::failedDeleteKeepsTheCable()
{
    QFETCH(QString, engine);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    TfrmCable &page = main.cables();
    QVERIFY(Show(page, QStringLiteral("W-205")));
    const int key = page.CurrentCable()->CABLE_SEQ_NO;
    // Set after W-205 is on the page, so the failure hits the delete of the cable row and nothing
    // before it.
    FailOn(QStringLiteral("CABLE"), QStringLiteral("DELETE"));
    main.fixture.ui->messages.clear();
    page.DeleteCable();
    QCOMPARE(main.fixture.ui->messages.size(), 2); // the question, then the failure
    QVERIFY2(main.fixture.ui->messages.last().startsWith(QStringLiteral("Delete failed")),
             qPrintable(main.fixture.ui->messages.last()));
    QCOMPARE(Int(QStringLiteral("SELECT COUNT(*) FROM CABLE WHERE CABLE_SEQ_NO = %1").arg(key)), 1);
    QVERIFY(page.Cables()->RowOf(key) >= 0);
    QVERIFY(page.HasCurrentCable());
    // A routed cable is refused before the question.
    QVERIFY(Show(page, QStringLiteral("W-101")));
    main.fixture.ui->messages.clear();
    page.DeleteCable();
    // A single entry in the list proves the order: had the question come first, it would stand
    // here as well, since the test's user interface records questions among the messages.
    QCOMPARE(main.fixture.ui->messages, QStringList{QStringLiteral("Can not delete cable. Cable is routed")});
}

// A user limited to service editing may store the lengths measured on site but no design values,
// whatever the fields contain.
void TestCableDetail::serviceEditWritesOnlySiteFields()
{
    QFETCH(QString, engine);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    // The logon was that of a normal user. The two settings turn the session into a service-edit
    // one before the cable is shown, so the page sees them when it decides which fields to open.
    GlobalData->User->SetUserAcReadOnly(true);
    GlobalData->ServiceEditMode = true;
    TfrmCable &page = main.cables();
    QVERIFY(Show(page, QStringLiteral("W-206")));
    const QString description = Text(QStringLiteral("SELECT COALESCE(DESCRIPTION, '') AS V FROM CABLE WHERE CABLE_NAME = 'W-206'"));
    page.SetEditMode(true);
    QVERIFY(page.edDescription->isReadOnly());
    QVERIFY(!page.edPulledLen->isReadOnly());
    // A stale or forced description is not written by a site user.
    page.edDescription->setText(QStringLiteral("forced"));
    page.edPulledLen->setText(QStringLiteral("41,5"));
    page.edInstalledLen->setText(QStringLiteral("40.25"));
    main.fixture.ui->messages.clear();
    page.SaveButton()->click();
    QVERIFY2(main.fixture.ui->messages.isEmpty(), qPrintable(main.fixture.ui->messages.join(QLatin1Char('|'))));
    QCOMPARE(Text(QStringLiteral("SELECT COALESCE(DESCRIPTION, '') AS V FROM CABLE WHERE CABLE_NAME = 'W-206'")), description);
    // Multiplied by 100 and cut to whole numbers, both engines give the same text: 41,5 becomes
    // 4150 and 40.25 becomes 4025. The comma and the point are both read as decimal signs.
    QCOMPARE(Text(QStringLiteral("SELECT CAST(PULLED_LEN * 100 AS INTEGER) || '/' || CAST(INSTALLED_LEN * 100 AS INTEGER) AS V "
                                 "FROM CABLE WHERE CABLE_NAME = 'W-206'")),
             QStringLiteral("4150/4025"));
}

// signedSet holds the statuses already signed and index the button pressed. If index is in the set
// the press means removing, otherwise signing. A filled message is the refusal; an empty one means
// that the question is asked and answered with yes. Eight rows run on SQLite and two on
// PostgreSQL.
void TestCableDetail::statusButtonsFollowTheOrder_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QList<int>>("signedSet");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("message");   // empty: allowed, the question follows
    const QString engine = kSQLiteEngine;
    QTest::newRow("new: released needs routed") << engine << QList<int>{} << int(csREL) << "Status Routed must be set";
    QTest::newRow("new: suspended at once") << engine << QList<int>{} << int(csSUS) << "";
    QTest::newRow("routed: release") << engine << QList<int>{csROU} << int(csREL) << "";
    // Routed and released are there but the pulling card is not. The next row but one shows the
    // same kind of gap one step later, for the test status.
    QTest::newRow("pulled needs card") << engine << QList<int>{csROU, csREL} << int(csPULL)
                                       << "Status Pulling card sent must be set";
    // One termination is enough: "terminated to" is signed and "terminated from" is not, yet
    // testing is allowed. With neither of them the following row is refused.
    QTest::newRow("tested after terminated to") << engine << QList<int>{csROU, csREL, csPSS, csPULL, csTT} << int(csTST) << "";
    QTest::newRow("tested needs a termination") << engine << QList<int>{csROU, csREL, csPSS, csPULL} << int(csTST)
                                                << "Status Terminated from or Terminated to must be set";
    // Both card statuses stand on the released one. The message names the termination card, so the
    // later of the two signatures has to be removed first.
    QTest::newRow("remove released: TSS first") << engine << QList<int>{csROU, csREL, csPSS, csTSS} << int(csREL)
                                                << "Status Termination card sent is set";
    QTest::newRow("remove terminated to: tested") << engine << QList<int>{csROU, csREL, csPSS, csPULL, csTT, csTST}
                                                  << int(csTT) << "Status Tested is set";
    QTest::newRow("remove pre-wired") << kPostgresEngine << QList<int>{csPW} << int(csPW) << "";
    QTest::newRow("remove approved") << kPostgresEngine << QList<int>{csROU, csREL, csPSS, csPULL, csTF, csTST, csAPP}
                                     << int(csAPP) << "";
}

// Signs the given statuses directly in the table, presses one button and compares four things: the
// button before the press, the first message, the stored status and the page's copy of it.
void TestCableDetail::statusButtonsFollowTheOrder()
{
    QFETCH(QString, engine);
    QFETCH(QList<int>, signedSet);
    QFETCH(int, index);
    QFETCH(QString, message);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    const int key = CableKey(QStringLiteral("W-207"));
    TDbCableTable &cables = GlobalData->Db->Table<TDbCableTable>();
    // Writes past the panel and its order rules, before the cable is shown, so the page loads the
    // finished state. A result of 0 means that the row was written.
    for (const int signedIndex : signedSet)
        QCOMPARE(cables.UpdateStatus(key, signedIndex, false), 0);
    TfrmCable &page = main.cables();
    QVERIFY(Show(page, QStringLiteral("W-207")));
    QPushButton *button = page.StatusPanel->Button(index);
    QVERIFY(button);
    const bool remove = signedSet.contains(index);
    QCOMPARE(button->text(), remove ? QStringLiteral("X") : QStringLiteral("Set"));
    QCOMPARE(button->isEnabled(), message.isEmpty());
    main.fixture.ui->messages.clear();
    // Called directly because clicking a disabled button does nothing. So the refusal itself is
    // tested and not just the greyed button.
    page.StatusPanel->StatusButtonClick(index);
    // The list of texts has one entry before the first status, so the text of status n stands at n
    // + 1.
    const QString text = CableStatusTexts().value(index + 1);
    const QString expected = !message.isEmpty() ? message
                             : remove            ? QStringLiteral("Do you want to remove the %1 status?").arg(text)
                                                 : QStringLiteral("Do you want to set the %1 status?").arg(text);
    QCOMPARE(main.fixture.ui->messages.value(0), expected);
    const std::unique_ptr<TDbCable> stored = cables.GetBySeqNo(key);
    // An allowed press turns the status round, a refused one leaves it. For "routed: release"
    // remove is false and the status must now be true; for "remove released" remove is true and it
    // must still be true.
    QCOMPARE(stored->StatusSet[index], message.isEmpty() ? !remove : remove);
    QCOMPARE(page.CurrentCable()->StatusSet[index], stored->StatusSet[index]);
    QCOMPARE(page.edStatus->text(), stored->CABLE_STATUS);
}

// Without permissions no status button may be enabled, and a press that reaches the panel anyway
// must leave the history as it is.
void TestCableDetail::readOnlyUserSignsNothing()
{
    QFETCH(QString, engine);
    TLoggedOnMain main(engine, QString());
    QVERIFY(main.ok());
    TfrmCable &page = main.cables();
    QVERIFY(Show(page, QStringLiteral("W-101")));
    // Not every row of the panel need have a button, so a null pointer is passed over.
    for (const TCableStatusPanel::TRow &row : TCableStatusPanel::Rows())
        if (QPushButton *button = page.StatusPanel->Button(row.StatusIndex))
            QVERIFY2(!button->isEnabled(), qPrintable(CableStatusTexts().value(row.StatusIndex + 1)));
    const QString before = Text(QStringLiteral("SELECT COALESCE(ST_HIST, '') AS V FROM CABLE WHERE CABLE_NAME = 'W-101'"));
    // W-101 is routed, so for a normal user the release would be allowed by the order rules. The
    // permission alone is what stops it here.
    page.StatusPanel->StatusButtonClick(csREL);
    QCOMPARE(Text(QStringLiteral("SELECT COALESCE(ST_HIST, '') AS V FROM CABLE WHERE CABLE_NAME = 'W-101'")), before);
    QVERIFY(page.StatusPanel->Button(csREL)->text() == QStringLiteral("Set"));
}

// A message is kept as part of a history line with a date and a user. Quotes, a # and a line break
// in the typed text must not be taken for the borders between those fields or lines.
void TestCableDetail::operationMessageStaysOneField()
{
    QFETCH(QString, engine);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    TfrmCable &page = main.cables();
    QVERIFY(Show(page, QStringLiteral("W-208")));
    Edit(main);
    WhenModal<TTextInputDialog>([](TTextInputDialog *aDialog) {
        aDialog->Edit1->setText(QStringLiteral("tray #4 \"east\"\nchecked"));
        aDialog->OKBtn->click();
    });
    page.StatusPanel->AddOperationStatus();
    // The line break has become a blank while the other characters stay. A break that was kept
    // would start a second line in the history.
    QCOMPARE(page.StatusPanel->edOpMessage->text(), QStringLiteral("tray #4 \"east\" checked"));
    QCOMPARE(page.StatusPanel->edOpUser->text(), QStringLiteral("ANNA"));
    // Read back from the database, the line still has three fields.
    QVERIFY(Show(page, QStringLiteral("W-208")));
    const QStringList lines = page.CurrentCable()->GetOperationStatushistList();
    QCOMPARE(lines.size(), 1);
    QString date, user, message;
    page.CurrentCable()->GetOperationStatushistLast(date, user, message);
    QCOMPARE(user, QStringLiteral("ANNA"));
    QCOMPARE(message, QStringLiteral("tray #4 \"east\" checked"));
    QCOMPARE(page.StatusPanel->edOpMessage->text(), message);
}

// A row gives each figure twice, as the text a user types and as the number it must be read as.
// The first two rows differ in comma and point alone and have equal numbers; the last reads an
// empty voltage as 0.
void TestCableDetail::voltageDropEqualsTheSharedRoutine_data()
{
    QTest::addColumn<int>("phases");
    QTest::addColumn<QString>("cosPhi");
    QTest::addColumn<QString>("voltage");
    QTest::addColumn<QString>("current");
    QTest::addColumn<double>("cosValue");
    QTest::addColumn<double>("voltageValue");
    QTest::addColumn<double>("currentValue");
    QTest::newRow("3 phase, comma") << 3 << "0,9" << "400" << "32" << 0.9 << 400.0 << 32.0;
    QTest::newRow("3 phase, point") << 3 << "0.9" << "400" << "32" << 0.9 << 400.0 << 32.0;
    QTest::newRow("1 phase") << 1 << "0.8" << "230" << "10,5" << 0.8 << 230.0 << 10.5;
    QTest::newRow("2 phase") << 2 << "0.7" << "400" << "16" << 0.7 << 400.0 << 16.0;
    // The value 1.3 is passed on unchanged to both calculations. Limiting it to 1 is left to the
    // shared routine, so the page's figures must not limit it differently.
    QTest::newRow("cos above 1 counts 1") << 3 << "1.3" << "400" << "20" << 1.3 << 400.0 << 20.0;
    QTest::newRow("current below 0.1") << 3 << "0.9" << "400" << "0.05" << 0.9 << 400.0 << 0.05;
    QTest::newRow("no voltage") << 1 << "0.9" << "" << "10" << 0.9 << 0.0 << 10.0;
}

// Runs the same case once from texts and once by calling the shared routines with numbers, and
// compares the results. The values not given by the row, such as length and start factor, are
// fixed and must be equal in both inputs.
void TestCableDetail::voltageDropEqualsTheSharedRoutine()
{
    QFETCH(int, phases);
    QFETCH(QString, cosPhi);
    QFETCH(QString, voltage);
    QFETCH(QString, current);
    QFETCH(double, cosValue);
    QFETCH(double, voltageValue);
    QFETCH(double, currentValue);
    TCableCalcInput input;
    input.CosPhi = cosPhi;
    input.CosPhiStart = QStringLiteral("0,5");
    input.Voltage = voltage;
    input.Current = current;
    input.StartFactor = QStringLiteral("6");
    input.Estimated = QStringLiteral("120");
    input.Phases = phases;
    input.R20 = 1.83;
    input.X20 = 0.08;
    input.TempCo = 0.00393;
    input.Ambient = 35;
    const TCableCalcResult result = CalculateCable(input);
    TVoltageDropInput drop;
    drop.phaseMode = phases;
    drop.voltage = voltageValue;
    drop.startFactor = 6;
    drop.cosPhiStart = 0.5;
    drop.cosPhiFull = cosValue;
    drop.length = 120;
    drop.ambientTemperature = 35;
    drop.temperatureCoefficient = 0.00393;
    drop.reactance = 0.08;
    drop.resistance = 1.83;
    drop.current = currentValue;
    const TVoltageDropResult expected = CalcVoltageDrop(drop);
    QCOMPARE(result.Drop.dropFull, expected.dropFull);
    QCOMPARE(result.Drop.dropFullPercent, expected.dropFullPercent);
    QCOMPARE(result.Drop.dropStartPercent, expected.dropStartPercent);
    // One and two phases share the flag for fewer than three. Without a current an empty result is
    // expected. The case with 0.05 is above 0 and so still has a power, although its voltage drop
    // is 0.
    const TPowerResult power = currentValue > 0 ? CalcPower(phases < 3, voltageValue, 0.5, cosValue, 6, currentValue)
                                                : TPowerResult{};
    QCOMPARE(result.Power.power, power.power);
    QCOMPARE(result.Power.startPower, power.startPower);
    // The voltage at the cable's end is the supply voltage less the drop at full load, written
    // with at most three decimals.
    QCOMPARE(result.EndVoltage, FormatFloatPattern(voltageValue - expected.dropFull, QStringLiteral("0.###")));
    // Below 0.1 of either value no drop is calculated. The rows with a current of 0.05 and with no
    // voltage reach this check.
    if (currentValue < 0.1 || voltageValue < 0.1)
        QCOMPARE(result.Drop.dropFull, 0.0);
}

// The order of preference is installed, pulled, routed with tara, estimated, and a length of 0 or
// an empty one passes the choice on. With 100 estimated, 118 pulled, 0 installed and 115 routed
// the result is 118.
void TestCableDetail::lengthFollowsInstalledPulledRouted_data()
{
    QTest::addColumn<QString>("estimated");
    QTest::addColumn<QString>("pulled");
    QTest::addColumn<QString>("installed");
    QTest::addColumn<double>("routedTara");
    QTest::addColumn<double>("length");
    QTest::newRow("installed wins") << "100" << "118" << "120" << 115.0 << 120.0;
    QTest::newRow("pulled without installed") << "100" << "118" << "0" << 115.0 << 118.0;
    QTest::newRow("routed + tara") << "100" << "" << "" << 115.0 << 115.0;
    QTest::newRow("estimated alone") << "100" << "0" << "0" << 0.0 << 100.0;
    // Unreadable texts count as 0 and raise no error, so the result is 0 when nothing else is
    // known.
    QTest::newRow("text counts 0") << "abc" << "x" << "" << 0.0 << 0.0;
}

void TestCableDetail::lengthFollowsInstalledPulledRouted()
{
    QFETCH(QString, estimated);
    QFETCH(QString, pulled);
    QFETCH(QString, installed);
    QFETCH(double, routedTara);
    QFETCH(double, length);
    QCOMPARE(CalculationLength(estimated, pulled, installed, routedTara), length);
}

namespace {
// Two wires on W-101 and terminal rows X1 (points 1, 2) on its from tag and X2 (point 1) on its
// to tag; the keys of the wires and of the points X1:1, X1:2, X2:1.
struct TWiringFixture {
    // A key of 0 means that the wiring was not made, which is the state TWiredCableMain leaves
    // when its cable could not be shown.
    int wire1 = 0, wire2 = 0, from1 = 0, from2 = 0, to1 = 0;
};

// Adds wires, terminal rows and points through the tables and reads each key back by the parts
// that identify the record. The cable must have both a from and a to tag, and it must not have
// these wires or rows yet. The results of Get and GetById are used without a test, so a failed Add
// ends in a null pointer.
TWiringFixture MakeWiring(const TDbCableTag &aCable)
{
    TWiringFixture keys;
    TDbObj &db = *GlobalData->Db;
    const TDbCableWireTable &wires = db.Table<TDbCableWireTable>();
    wires.Add(aCable.CABLE_SEQ_NO, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("BU"));
    wires.Add(aCable.CABLE_SEQ_NO, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("BN"));
    keys.wire1 = wires.Get(aCable.CABLE_SEQ_NO, QStringLiteral("1"), QStringLiteral("1"))->CABLE_WIRE_SEQ_NO;
    keys.wire2 = wires.Get(aCable.CABLE_SEQ_NO, QStringLiteral("1"), QStringLiteral("2"))->CABLE_WIRE_SEQ_NO;
    const TDbTermrowTable &rows = db.Table<TDbTermrowTable>();
    const TDbTermpointTable &points = db.Table<TDbTermpointTable>();
    rows.Add(aCable.FROM_TAG_SEQ_NO, QStringLiteral("X1"), QString(), QString(), QStringLiteral("Supply"), 0);
    rows.Add(aCable.TO_TAG_SEQ_NO, QStringLiteral("X2"), QString(), QString(), QString(), 0);
    const int x1 = rows.GetById(aCable.FROM_TAG_SEQ_NO, QStringLiteral("X1"), QString(), QString())->TERM_ROW_SEQ_NO;
    const int x2 = rows.GetById(aCable.TO_TAG_SEQ_NO, QStringLiteral("X2"), QString(), QString())->TERM_ROW_SEQ_NO;
    // Two points go to the row at the from tag and one to the row at the to tag, all with the same
    // third part "A". The three look-ups below must repeat that part to find them.
    for (const auto &[row, number] : {std::pair{x1, "1"}, std::pair{x1, "2"}, std::pair{x2, "1"}})
        points.Add(row, QString::fromLatin1(number), QStringLiteral("A"), QString());
    keys.from1 = points.GetById(x1, QStringLiteral("1"), QStringLiteral("A"))->TERM_SEQ_NO;
    keys.from2 = points.GetById(x1, QStringLiteral("2"), QStringLiteral("A"))->TERM_SEQ_NO;
    keys.to1 = points.GetById(x2, QStringLiteral("1"), QStringLiteral("A"))->TERM_SEQ_NO;
    return keys;
}

// A normal user logged on to a new project of aEngine, with W-101 shown on the cable page and
// wired as MakeWiring leaves it.
class TWiredCableMain : public TLoggedOnMain
{
public:
    // The page is shown first because MakeWiring takes the cable's key and tags from it. The wires
    // are therefore younger than the loaded page: a test that wants to see them there has to call
    // Show again.
    explicit TWiredCableMain(const QString &aEngine)
        : TLoggedOnMain(aEngine, QStringLiteral("NA")), shown(ok() && Show(cables(), QStringLiteral("W-101"))),
          keys(shown ? MakeWiring(*cables().CurrentCable()) : TWiringFixture())
    {
    }

    // Must stay declared before keys. Members are initialised in the order of their declaration,
    // and keys reads shown to decide whether there is a cable to wire.
    const bool shown;
    const TWiringFixture keys;
};

// The connection row of a wire as "key|from|point|to|point|direction"; empty when none.
QString ConnRow(int aWire)
{
    // COALESCE writes "null" for an empty part, because one NULL would make the whole joined text
    // NULL and the row would look missing. The keys are cast to text so that they can be joined on
    // both engines. The row's own key comes first, which lets a test see whether a row was changed
    // or replaced.
    return Text(QStringLiteral("SELECT CAST(CONN_SEQ_NO AS TEXT) || '|' || COALESCE(CAST(FROM_TERM_SEQ_NO AS TEXT), 'null') "
                               "|| '|' || COALESCE(FROM_CONN_POINT, 'null') || '|' || "
                               "COALESCE(CAST(TO_TERM_SEQ_NO AS TEXT), 'null') || '|' || COALESCE(TO_CONN_POINT, 'null') "
                               "|| '|' || COALESCE(DIRECTION, 'null') AS V FROM CONN WHERE CABLE_WIRE_SEQ_NO = %1")
                    .arg(aWire));
}
} // namespace

// A wire has at most one connection row, shared by its two ends. Connecting the first end creates
// it, the second end fills it up, removing one end empties that side, and removing the last
// deletes it. The row is read back after each step.
void TestCableDetail::wireEndsWriteOneConnectionRow()
{
    QFETCH(QString, engine);
    TWiredCableMain main(engine);
    QVERIFY(main.ok());
    QVERIFY(main.shown);
    TfrmCable &page = main.cables();
    TCableConnDialog dialog;
    dialog.SetData(*page.CurrentCable());
    QCOMPARE(dialog.Wires->rowCount(), 2);
    QCOMPARE(dialog.FromPoints->rowCount(), 2);
    const auto count = [] { return Int(QStringLiteral("SELECT COUNT(*) FROM CONN")); };
    // The later counts are relative to this one, so connections that a project might already
    // contain do not disturb the test.
    const int before = count();
    // From end of an unconnected wire: one row, empty to end, direction "N".
    dialog.Wires->selectRow(0);
    dialog.FromPoints->selectRow(0);
    dialog.ConnectEnd(true, QStringLiteral("A"));
    QCOMPARE(count(), before + 1);
    // The key is not known beforehand. It is taken from the first result and expected again below,
    // which proves that the same row was updated and not a new one written.
    const QString key = ConnRow(main.keys.wire1).section(QLatin1Char('|'), 0, 0);
    QCOMPARE(ConnRow(main.keys.wire1), QStringLiteral("%1|%2|A|null|null|N").arg(key).arg(main.keys.from1));
    // To end afterwards: the same row, "none" stores no point.
    dialog.ToPoints->selectRow(0);
    // An empty point is stored as NULL, seen as "null" in the fourth divided part after the to
    // key. The count is unchanged, so the second end went into the existing row.
    dialog.ConnectEnd(false, QString());
    QCOMPARE(count(), before + 1);
    QCOMPARE(ConnRow(main.keys.wire1), QStringLiteral("%1|%2|A|%3|null|N").arg(key).arg(main.keys.from1).arg(main.keys.to1));
    // Connecting fills the lists again. The wire must stay selected, or the next step of the user
    // would act on another wire.
    QCOMPARE(dialog.SelectedWire(), main.keys.wire1);
    QVERIFY(dialog.Wires->item(0, 0)->text().startsWith(QStringLiteral("X1 : 1")));
    // Another wire is not touched by a change of this one.
    dialog.Wires->selectRow(1);
    dialog.FromPoints->selectRow(1);
    dialog.ConnectEnd(true, QStringLiteral("H"));
    // Wire 2 gets a row of its own, so the count is now two above the start while wire 1 keeps its
    // row.
    QCOMPARE(count(), before + 2);
    dialog.Wires->selectRow(0);
    dialog.RemoveEnd(true);
    QCOMPARE(ConnRow(main.keys.wire1), QStringLiteral("%1|null|null|%2|null|N").arg(key).arg(main.keys.to1));
    // Parts 1 to 2 of the row are the from key and its point. Removing an end of wire 1 has left
    // them as they were.
    QCOMPARE(ConnRow(main.keys.wire2).section(QLatin1Char('|'), 1, 2), QStringLiteral("%1|H").arg(main.keys.from2));
    dialog.RemoveEnd(false);
    // With both ends gone the row is deleted, not kept empty. One connection is left, that of wire
    // 2.
    QCOMPARE(ConnRow(main.keys.wire1), QString());
    QCOMPARE(count(), before + 1);
    // No wire selected: the message, nothing written.
    dialog.Wires->clearSelection();
    // Selection and current cell are separate things in a Qt table, so both are taken away to
    // reach the state of no wire chosen.
    dialog.Wires->setCurrentCell(-1, -1);
    main.fixture.ui->messages.clear();
    dialog.ConnectEnd(true, QStringLiteral("A"));
    QCOMPARE(main.fixture.ui->messages, QStringList{QStringLiteral("Please select a cable wire")});

    // On the page: wire 2 is connected on the from end, so that tag stays; the to tag may go.
    QVERIFY(Show(page, QStringLiteral("W-101")));
    QCOMPARE(page.WiringPanel->Grid->rowCount(), 2);
    QCOMPARE(page.WiringPanel->Grid->item(1, 2)->text(), QStringLiteral("H"));
    Edit(main);
    main.fixture.ui->messages.clear();
    page.ClearTagClick(true);
    // Entry 0 is the question whether to remove the tag and entry 1 the refusal. Removing it is
    // refused because wire 2 still ends on a terminal of that tag.
    QCOMPARE(main.fixture.ui->messages.value(1), QStringLiteral("Can not remove tag, tag is connected to cable"));
    QCOMPARE(page.Ends[0].Tag->text(), QStringLiteral("PLC-01"));
    // Wire 1 has lost its to end and wire 2 never had one, so nothing holds the to tag and the
    // field is emptied.
    page.ClearTagClick(false);
    QVERIFY(page.Ends[1].Tag->text().isEmpty());
}

// Both cases use W-203. The second takes the wires out of its specification first, so that a press
// on the button has to explain why the list stays empty.
void TestCableDetail::generateWiresSaysWhenThereAreNone_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("cable");
    QTest::addColumn<bool>("specWires");
    QTest::addColumn<int>("wires");
    QTest::addColumn<QString>("message");
    for (const QString &engine : Engines()) {
        EngineRow(engine, "four cores from the specification") << "W-203" << true << 4 << "";
        EngineRow(engine, "a specification without wires")
            << "W-203" << false << 0 << "The cable's specification lists no wires, so there are none to generate";
    }
}

void TestCableDetail::generateWiresSaysWhenThereAreNone()
{
    QFETCH(QString, engine);
    QFETCH(QString, cable);
    QFETCH(bool, specWires);
    QFETCH(int, wires);
    QFETCH(QString, message);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    // Done before the cable is shown, so the page cannot have read the specification's wires
    // earlier. It removes them for the specification 4x16, which is that of W-203.
    if (!specWires)
        main.fixture.runOn(main.link, [](TDbObj &aDb) {
            TQvxSQLQuery query(aDb.SDACCon());
            query.setSql(QStringLiteral("DELETE FROM CABLE_SPEC_WIRE WHERE CABLE_SPEC_CODE = '4x16'"));
            query.exec();
        });
    TfrmCable &page = main.cables();
    QVERIFY(Show(page, cable));
    // The cable starts without wires, so the rows counted below come from the button alone.
    QCOMPARE(page.WiringPanel->Grid->rowCount(), 0);
    main.fixture.ui->messages.clear();
    page.WiringPanel->btnGenerate->click();
    QCOMPARE(page.WiringPanel->Grid->rowCount(), wires);
    QCOMPARE(main.fixture.ui->messages, message.isEmpty() ? QStringList() : QStringList{message});
}

// Goes through the work on one cable in the order a user does it: find, edit, route, release, look
// at the history. Each step needs the result of the one before, as a cable can be released only
// after it has been routed.
void TestCableDetail::aUsersWholeRoad()
{
    QFETCH(QString, engine);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    TfrmCable &page = main.cables();
    main.window().show();
    // Find: a prefix in lower case lists the cables, the first one loads.
    QSignalSpy loaded(&page, &TfrmCable::cableLoaded);
    page.CablesSearchEd->setText(QStringLiteral("w-20"));
    QTest::keyClick(page.CablesSearchEd, Qt::Key_Return);
    // QSignalSpy::wait notices just the signals that arrive after it was called. The load
    // therefore has to come later from the event loop and not within the key press.
    QVERIFY(loaded.wait(3000));
    QCOMPARE(page.CurrentCable()->CABLE_NAME, QStringLiteral("W-201"));
    QCOMPARE(page.lblFillLoad->text(), QStringLiteral("Cable is not routed"));
    // Edit and save.
    Edit(main);
    page.edDescription->setText(QStringLiteral("Feeder to M-201"));
    page.SaveButton()->click();
    QVERIFY(!page.EditMode());
    QCOMPARE(Text(QStringLiteral("SELECT DESCRIPTION AS V FROM CABLE WHERE CABLE_NAME = 'W-201'")),
             QStringLiteral("Feeder to M-201"));
    // The list shows the new text without a new search, so the save itself must bring the row up
    // to date.
    QCOMPARE(page.Cables()->Row(0).Description, QStringLiteral("Feeder to M-201"));
    // Route through the routing panel: "Routed" is signed and the page shows the route's load.
    page.Tabs->setCurrentWidget(page.FrmCableRouting);
    WhenModal<TRoutingDialog>([](TRoutingDialog *aDialog) {
        aDialog->BtnFindRoute->click();
        aDialog->BtnRouteCable->click();
        // Routing may close the dialog by itself. If it is still open it is closed here, because
        // otherwise the click on the routing button below would not return.
        if (aDialog->isVisible())
            aDialog->reject();
    });
    page.FrmCableRouting->BtnAutoRoute->click();
    QCOMPARE(page.CurrentCable()->CABLE_STATUS, QStringLiteral("ROU"));
    QCOMPARE(page.edStatus->text(), QStringLiteral("ROU"));
    QCOMPARE(page.Cables()->Row(0).CableStatus, QStringLiteral("ROU"));   // the list follows
    QVERIFY(page.lblFillLoad->text().startsWith(QStringLiteral("Route fill load")));
    // The routed length is filled together with the status. Before, the page had said that the
    // cable is not routed.
    QVERIFY(page.edRoutedLen->text().toDouble() > 0);
    // Release on the status tab.
    page.Tabs->setCurrentWidget(page.StatusPanel);
    QVERIFY(page.StatusPanel->Button(csREL)->isEnabled());
    // The question that follows the click is answered with yes by the test's user interface.
    // Button, status field, user field and list must all change without the cable being shown
    // again.
    page.StatusPanel->Button(csREL)->click();
    QCOMPARE(page.edStatus->text(), QStringLiteral("REL"));
    QCOMPARE(page.StatusPanel->Button(csREL)->text(), QStringLiteral("X"));
    QVERIFY(!page.StatusPanel->UserField(csREL)->text().isEmpty());
    QCOMPARE(page.Cables()->Row(0).CableStatus, QStringLiteral("REL"));
    // The history lists both signings.
    int historyRows = -1;
    WhenModal<TTableResultDialog>([&historyRows, engine](TTableResultDialog *aDialog) {
        historyRows = aDialog->ListView1->model()->rowCount();
        aDialog->resize(700, 300);
        aDialog->grab().save(QStringLiteral("/tmp/quillon-cable-status-history-%1.png").arg(engine));
        aDialog->CloseBtn->click();
    });
    page.StatusPanel->btnHistory->click();
    // One line for routed and one for released. The starting value of -1 would show that the
    // dialog had not opened.
    QCOMPARE(historyRows, 2);
    // Each tab is drawn into a picture for inspection by eye. The test itself checks just that the
    // file could be written.
    for (int tab = 0; tab < page.Tabs->count(); ++tab) {
        page.Tabs->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        page.resize(1600, 1000);
        QVERIFY(page.grab().save(QStringLiteral("/tmp/quillon-cable-road-tab%1-%2.png").arg(tab).arg(engine)));
    }
}

// Draws all tabs of a cable that has wires, terminals and one wire connected at both ends, so that
// no panel is pictured empty for lack of data. It also compares two spellings of one power factor
// on the way.
void TestCableDetail::eachTabPictured()
{
    QFETCH(QString, engine);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    TfrmCable &page = main.cables();
    main.window().show();
    main.window().setGeometry(0, 0, 1700, 1060);
    page.Splitter()->setSizes({380, 1320});
    QVERIFY(Show(page, QStringLiteral("W-101")));
    const TWiringFixture keys = MakeWiring(*page.CurrentCable());
    const TCableWiring wiring(*GlobalData->Db);
    // Connect gives back an error text, so an empty one means success.
    QVERIFY(wiring.Connect(keys.wire1, true, keys.from1, QStringLiteral("A")).isEmpty());
    QVERIFY(wiring.Connect(keys.wire1, false, keys.to1, QStringLiteral("B")).isEmpty());
    // The page was loaded before the wires and connections were made, so it has to read the cable
    // again to show them.
    QVERIFY(Show(page, QStringLiteral("W-101")));
    // The empty start maximum takes the project's default; comma and point give one result.
    page.CalcPanel->cbMaxStartVd->setEditText(QString());
    page.CalcPanel->cbCosPhi->setEditText(QStringLiteral("0,85"));
    // Kept as text and compared with the result for "0.85": the panel calculates on each edit, and
    // the decimal sign must make no difference.
    const QString comma = page.CalcPanel->edNormalVdPercent->text();
    page.CalcPanel->cbCosPhi->setEditText(QStringLiteral("0.85"));
    QCOMPARE(page.CalcPanel->edNormalVdPercent->text(), comma);
    for (int tab = 0; tab < page.Tabs->count(); ++tab) {
        page.Tabs->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        // Without a single font the pictures would have no readable text although all the checks
        // passed.
        QVERIFY(!QFontDatabase::families().isEmpty());
        // The offscreen screen is smaller than a working screen: the page alone at a usual size.
        page.resize(1600, 1000);
        QVERIFY(page.grab().save(
            QStringLiteral("/tmp/quillon-cable-tab%1-%2.png").arg(tab).arg(engine)));
    }
}

namespace {
// The key of the open drum aName of aType, made for the test.
int AddOpenDrum(const QString &aName, const QString &aType)
{
    // Name and type are placed in the statement as they are, so neither may contain a quote. The
    // drum is left with its whole 500 as length and no cable on it. The key is read back by name,
    // which must therefore be new in the project.
    Run(QStringLiteral("INSERT INTO DRUM (DRUM_NAME, DESCRIPTION, CABLE_TYPE, LENGTH, INSERTED_DATE, INSERTED_BY, "
                       "UPDATED_DATE, UPDATED_BY) VALUES ('%1', 'Open drum', '%2', 500, '2026-01-15T08:00:00.000', 'T', "
                       "'2026-01-15T08:00:00.000', 'T')")
            .arg(aName, aType));
    return Int(QStringLiteral("SELECT DRUM_SEQ_NO FROM DRUM WHERE DRUM_NAME = '%1'").arg(aName));
}

// Answers the gland editor with the gland aType/aSize, or closes it without choosing.
void ChooseGland(const QString &aType, const QString &aSize)
{
    // Prepares the answer and returns, so it must be called before the click that opens the
    // editor. Type and size are captured by value because the function has ended by the time the
    // dialog appears.
    WhenModal<TGlandDialog>([aType, aSize](TGlandDialog *aDialog) {
        if (aType.isEmpty()) {
            aDialog->reject();
            return;
        }
        // The list of types and the entries of the box run in the same order, so the position in
        // one serves as the index in the other.
        aDialog->TypeBox->setCurrentIndex(int(aDialog->CableGlandType.indexOf(aType)));
        aDialog->RowClick(aDialog->RowOfSize(aSize));
        aDialog->OkAct->trigger();
    });
}
} // namespace

// Fills tag, glands and drum from their selection dialogs, saves once and compares the stored
// keys. Two cases must leave the page unchanged: a tag held by a connected wire and a gland editor
// closed without a choice.
void TestCableDetail::pickersFillTheEnds()
{
    QFETCH(QString, engine);
    TWiredCableMain main(engine);
    QVERIFY(main.ok());
    QVERIFY(main.shown);
    TfrmCable &page = main.cables();
    // Connects wire 1 at the from end and nowhere else. This locks the from tag for the test below
    // and leaves the to tag free.
    QVERIFY(TCableWiring(*GlobalData->Db).Connect(main.keys.wire1, true, main.keys.from1, QStringLiteral("A")).isEmpty());
    const int drum = AddOpenDrum(QStringLiteral("D-7"), page.CurrentCable()->CABLE_TYPE);
    QVERIFY(Show(page, QStringLiteral("W-101")));
    // Outside edit mode the selection buttons are disabled. The loop after Edit checks that they
    // open up.
    QVERIFY(!page.Ends[0].SelectTag->isEnabled());
    Edit(main);
    for (QPushButton *button : {page.Ends[0].SelectTag, page.Ends[1].SelectGland, page.btnDrumSelect})
        QVERIFY(button->isEnabled());
    // A wire is connected on the from end: its tag is not replaced.
    main.fixture.ui->messages.clear();
    // No dialog handler is set up here on purpose: the refusal has to come before a dialog is
    // opened.
    page.SelectTagClick(true);
    QCOMPARE(main.fixture.ui->messages, QStringList{QStringLiteral("Can not remove tag, tag is connected to cable")});
    QCOMPARE(page.Ends[0].Tag->text(), QStringLiteral("PLC-01"));
    WhenModal<TTagSelectDialog>([](TTagSelectDialog *aDialog) {
        aDialog->TagNoEdit->setText(QStringLiteral("DB-02"));
        aDialog->Search();
        aDialog->OkClick();
    });
    page.Ends[1].SelectTag->click();
    QCOMPARE(page.Ends[1].Tag->text(), QStringLiteral("DB-02"));
    // Location and description belong to the chosen tag and must follow it at once, before
    // anything is saved.
    QCOMPARE(page.Ends[1].TagLocation->text(), QStringLiteral("WSH"));
    QCOMPARE(page.Ends[1].TagDescription->text(), QStringLiteral("Distribution board workshop"));
    ChooseGland(QStringLiteral("STD"), QStringLiteral("M32"));
    page.Ends[0].SelectGland->click();
    ChooseGland(QStringLiteral("EXD"), QStringLiteral("M25"));
    page.Ends[1].SelectGland->click();
    QCOMPARE(page.Ends[1].GlandType->text() + QLatin1Char(' ') + page.Ends[1].GlandSize->text(), QStringLiteral("EXD M25"));
    // Closing the editor without choosing keeps the end's gland.
    ChooseGland(QString(), QString());
    // The empty type makes the handler reject the dialog. STD M32 must remain, and neither empty
    // fields nor the EXD M25 of the other end may take its place.
    page.Ends[0].SelectGland->click();
    QCOMPARE(page.Ends[0].GlandType->text() + QLatin1Char(' ') + page.Ends[0].GlandSize->text(), QStringLiteral("STD M32"));
    WhenModal<TDrumSelectDialog>([](TDrumSelectDialog *aDialog) {
        // Takes the first drum offered. D-7 was made with the type of this cable, and the check
        // below shows that it is the one in that row.
        aDialog->ListView->setCurrentIndex(aDialog->Model->index(0, 0));
        aDialog->SelectBtn->click();
    });
    page.btnDrumSelect->click();
    QCOMPARE(page.edDrum->text(), QStringLiteral("D-7"));
    main.fixture.ui->messages.clear();
    page.SaveButton()->click();
    QVERIFY2(main.fixture.ui->messages.isEmpty(), qPrintable(main.fixture.ui->messages.join(QLatin1Char('|'))));
    // The expected keys are looked up by their names, as the numbers differ from project to
    // project. Their order must be that of the query below: to tag, from gland, to gland, drum.
    const QString stored = QStringLiteral("%1|%2|%3|%4").arg(Int(QStringLiteral("SELECT TAG_SEQ_NO FROM TAG WHERE TAG_NO = 'DB-02'")))
                               .arg(Int(QStringLiteral("SELECT GLAND_SEQ_NO FROM CABLE_GLAND WHERE GLAND_TYPE = 'STD' AND GLAND_SIZE = 'M32'")))
                               .arg(Int(QStringLiteral("SELECT GLAND_SEQ_NO FROM CABLE_GLAND WHERE GLAND_TYPE = 'EXD' AND GLAND_SIZE = 'M25'")))
                               .arg(drum);
    QCOMPARE(Text(QStringLiteral("SELECT CAST(TO_TAG_SEQ_NO AS TEXT) || '|' || CAST(FROM_GLAND_SEQ_NO AS TEXT) || '|' || "
                                 "CAST(TO_GLAND_SEQ_NO AS TEXT) || '|' || CAST(DRUM_SEQ_NO AS TEXT) AS V FROM CABLE "
                                 "WHERE CABLE_NAME = 'W-101'")),
             stored);
    // Shown again from the database; the from tag stayed.
    QCOMPARE(page.Ends[0].Tag->text(), QStringLiteral("PLC-01"));
    QCOMPARE(page.Ends[1].GlandSize->text(), QStringLiteral("M25"));
    QCOMPARE(page.edDrum->text(), QStringLiteral("D-7"));
    main.window().show();
    main.window().setGeometry(0, 0, 1700, 1060);
    page.Splitter()->setSizes({300, 1300});
    QVERIFY(Show(page, QStringLiteral("W-101")));
    // The cast gives both entries of the list the same pointer type, without which the braces
    // could not be deduced.
    for (QWidget *tab : {page.Tabs->widget(0), static_cast<QWidget *>(page.WiringPanel)}) {
        page.Tabs->setCurrentWidget(tab);
        QCoreApplication::processEvents();
        page.resize(1600, 1000);
        QVERIFY(page.grab().save(QStringLiteral("/tmp/cablepage2-%1-%2.png").arg(tab == page.WiringPanel ? "wiring" : "main", engine)));
    }
}

// Follows the type fields and the document button through three states: no cable, a shown cable
// whose data is changed from outside, and the page emptied again.
void TestCableDetail::typeAndDocumentButtons()
{
    QFETCH(QString, engine);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    TfrmCable &page = main.cables();
    // Before any cable is shown the page names no type, also after its lists are read again.
    for (const bool keepOld : {false, true}) {
        // Refilling a combo can easily leave its first entry chosen. Without a cable that would
        // name a type nobody picked, so the field must stay empty whether or not the old choice is
        // to be kept.
        page.LoadDataToComboboxes(keepOld);
        QCOMPARE(page.cbCableType->currentText(), QString());
        QCOMPARE(page.lblCableSize->text(), QString());
        QVERIFY(!page.btnShowType->isEnabled());
    }
    QVERIFY(Show(page, QStringLiteral("W-101")));
    const QString type = page.CurrentCable()->CABLE_TYPE;
    const QString shownBefore = page.cbCableType->currentText();
    QVERIFY(page.btnDocuments->isEnabled());
    QCOMPARE(page.btnDocuments->property("hasDocuments").toBool(), false);
    // Another session renames the type's description: after the type table the page shows it.
    TDbObj other;
    other.DbConnect(main.link);
    // Changed through a second connection, so the page learns of it just by reading the table
    // again.
    other.RunQuery(QStringLiteral("UPDATE CABLE_TYPE SET DESCRIPTION = 'Screened pairs \u00e4' WHERE CABLE_TYPE = '%1'").arg(type));
    QString shownType;
    WhenModal<TLookUpDialog>([&shownType](TLookUpDialog *aDialog) {
        shownType = aDialog->SelectName;
        aDialog->reject();
    });
    // Closing the type table is what makes the page read the description again, even though the
    // dialog was rejected. The chosen type must come through that refill unchanged.
    page.btnShowType->click();
    QCOMPARE(shownType.toUpper(), type.toUpper());
    QCOMPARE(page.lblTypeDescription->text(), QStringLiteral("Screened pairs \u00e4"));
    QCOMPARE(page.cbCableType->currentText(), shownBefore);
    // A link added meanwhile: the dialog lists it and the button's picture says so.
    GlobalData->Db->Table<TDbTagDocTable>().Add(page.CurrentCable()->CABLE_SEQ_NO, QStringLiteral("/tmp/W-101 datasheet.pdf"),
                                                QStringLiteral("Datasheet"), QString(), TagDocCategory(TCategory::caCable));
    int links = -1;
    WhenModal<TTagDocDialog>([&links](TTagDocDialog *aDialog) {
        links = int(aDialog->DocList.size());
        aDialog->reject();
    });
    page.btnDocuments->click();
    // The starting value of -1 tells a dialog that did not open from one that lists no documents.
    QCOMPARE(links, 1);
    // False before the link was added and true after the dialog. The button is brought up to date
    // when the dialog closes, not when another session or table adds a link.
    QCOMPARE(page.btnDocuments->property("hasDocuments").toBool(), true);
    page.ClearAll();
    QVERIFY(!page.btnDocuments->isEnabled());
    // Asks to keep the old choice after the page was emptied. The type of the cable shown before
    // must not come back.
    page.LoadDataToComboboxes(true);
    QCOMPARE(page.cbCableType->currentText(), QString());
}

// A report on a pulling or termination card can also sign that the card was sent. The rows cover
// when it asks, what the answer signs and whether a file is written. The two main cases run on
// both engines, the five exceptions on SQLite.
void TestCableDetail::cableReportSignsTheCardStatus_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("cable");
    QTest::addColumn<int>("report");
    QTest::addColumn<QString>("permissions");
    QTest::addColumn<QList<int>>("signedBefore");
    QTest::addColumn<bool>("agree");
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("question");   // empty: nothing asked
    QTest::addColumn<int>("signedAfter");     // the card status signed by the report, -1 none
    QTest::addColumn<bool>("written");
    const QString pull = QStringLiteral("Do you want to set the \"Pulling card sent\" status for the cable ?");
    const QString term = QStringLiteral("Do you want to set the \"Termination card sent\" status for the cable ?");
    const QList<int> released{csREL};
    for (const QString &engine : Engines()) {
        EngineRow(engine, "pull, released, agreed") << "W-101" << int(rt_pull) << "NA" << released << true << true << pull
                                                   << int(csPSS) << true;
        // The signature and the file are independent: the user agrees to the status and then
        // cancels the save dialog, so the status is signed although no report exists.
        EngineRow(engine, "term, agreed, save cancelled") << "W-102" << int(rt_term) << "NA" << released << true << false
                                                         << term << int(csTSS) << false;
    }
    const QString sqlite = kSQLiteEngine;
    EngineRow(sqlite, "status report asks nothing") << "W-103" << int(rt_status) << "NA" << released << true << true
                                                   << QString() << -1 << true;
    // Declining is no reason to stop. Nothing is signed, but the report is written all the same.
    EngineRow(sqlite, "pull, declined") << "W-101" << int(rt_pull) << "NA" << released << false << true << pull << -1 << true;
    // These three rows expect no question: the user may not sign, the cable is not released yet,
    // or the card is already signed. In each of them the report is still written.
    EngineRow(sqlite, "pull by a read-only user") << "W-101" << int(rt_pull) << "" << released << true << true << QString()
                                                 << -1 << true;
    EngineRow(sqlite, "pull before released") << "W-101" << int(rt_pull) << "NA" << QList<int>{} << true << true << QString()
                                             << -1 << true;
    EngineRow(sqlite, "pull card already sent") << "W-101" << int(rt_pull) << "NA" << QList<int>{csREL, csPSS} << true << true
                                               << QString() << -1 << true;
}

// Sets the signatures, answers both the question and the file name, starts the report as the user
// would and then compares the message, the offered name, the file, the opened document and the two
// card statuses.
void TestCableDetail::cableReportSignsTheCardStatus()
{
    QFETCH(QString, engine);
    QFETCH(QString, cable);
    QFETCH(int, report);
    QFETCH(QString, permissions);
    QFETCH(QList<int>, signedBefore);
    QFETCH(bool, agree);
    QFETCH(bool, save);
    QFETCH(QString, question);
    QFETCH(int, signedAfter);
    QFETCH(bool, written);
    TLoggedOnMain main(engine, permissions);
    QVERIFY(main.ok());
    const int key = CableKey(cable);
    for (const int status : signedBefore)
        QCOMPARE(GlobalData->Db->Table<TDbCableTagTable>().UpdateStatus(key, status, false), 0);
    TfrmCable &page = main.cables();
    QVERIFY(Show(page, cable));
    QTemporaryDir folder;
    QString suggested;
    // Takes the place of the save dialog. It notes the name the page offers and answers with a
    // path in the temporary folder, or with an empty text, which stands for Cancel.
    page.AskReportFileName = [&](const QString &, const QString &aName) {
        suggested = aName;
        return save ? folder.filePath(aName) : QString();
    };
    QStringList opened;
    // Notes the file instead of starting a viewer. It is set for the whole program, so it is put
    // back after the report to keep it from reaching the tests that follow.
    TExcelExporter::SetDocumentOpener([&opened](const QString &aFile) { opened << aFile; });
    main.fixture.ui->confirmAnswer = agree ? TMsgAnswer::Yes : TMsgAnswer::No;
    main.fixture.ui->messages.clear();
    // Indexed with the report kind, so the order must be status, pull, term, like the values of
    // the rt_ constants.
    const char *suffixes[] = {"_status", "_pull", "_term"};
    // The termination report is started from the wiring panel, the other two from the menu.
    if (report == rt_term) {
        page.WiringPanel->btnTermReport->click();
    } else {
        const char *entry = report == rt_pull ? "mnuCablePullReport" : "mnuCableStatusReport";
        main.window().findChild<QAction *>(QString::fromLatin1(entry))->trigger();
    }
    TExcelExporter::SetDocumentOpener({});
    QCOMPARE(main.fixture.ui->messages, question.isEmpty() ? QStringList() : QStringList{question});
    QCOMPARE(suggested, cable + QString::fromLatin1(suffixes[report]));
    // The offered name has no ending, for example "W-101_pull". The page adds ".pdf" when it
    // writes the file.
    const QString file = folder.filePath(suggested + QStringLiteral(".pdf"));
    QCOMPARE(QFileInfo::exists(file), written);
    QCOMPARE(opened, written ? QStringList{file} : QStringList());
    for (const int status : {int(csPSS), int(csTSS)}) {
        // A card status counts as signed if this report signed it or if it was signed before, as
        // in the row where the pulling card had already been sent. The other one must stay
        // unsigned.
        const bool expected = status == signedAfter || signedBefore.contains(status);
        // The column name is used twice, and one arg call fills both places. Neither NULL nor an
        // empty text counts as a signature.
        QCOMPARE(Int(QStringLiteral("SELECT COUNT(*) FROM CABLE WHERE CABLE_SEQ_NO = %1 AND %2 IS NOT NULL AND %2 <> ''")
                         .arg(key)
                         .arg(StatusSignatureColumn(status))),
                 expected ? 1 : 0);
        QCOMPARE(page.CurrentCable()->StatusSet[status], expected);
    }
    QCOMPARE(page.edStatus->text(), page.CurrentCable()->CABLE_STATUS);
    if (written && engine == kSQLiteEngine) {
        const QString kept = QStringLiteral("/tmp/cablepage2-%1.pdf").arg(suggested);
        // QFile::copy does not replace an existing file, so an older copy is removed first. The
        // copy is made because the temporary folder disappears at the end of the test.
        QFile::remove(kept);
        QFile::copy(file, kept);
    }
}

// Goes through the file side of a report: cables for which none is made, a name that is taken, and
// a folder that does not exist. The steps share one page, and the messages are emptied between
// them.
void TestCableDetail::reportTakesTheNextFreeName()
{
    QFETCH(QString, engine);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    TfrmCable &page = main.cables();
    QTemporaryDir folder;
    // Without a shown cable, and for a cable that was never routed, nothing is asked or written.
    page.ClearAll();
    int asked = 0;
    QString answer;
    // Counts how often a name is asked for and gives the current value of answer. As it is
    // captured by reference, the test can change the path between two reports.
    page.AskReportFileName = [&](const QString &, const QString &) {
        ++asked;
        return answer;
    };
    main.fixture.ui->messages.clear();
    // No cable is shown, so the message asks for one. The next two calls have a cable but not a
    // signed route, and all three must end before a file name is asked for.
    page.CreateCableReport(rt_status);
    QVERIFY(Show(page, QStringLiteral("W-201")));
    page.CreateCableReport(rt_pull);
    // Route rows without the signature count as not routed.
    Run(QStringLiteral("UPDATE CABLE SET ST_ROU = NULL, ST_ROU_DATE = NULL WHERE CABLE_NAME = 'W-104'"));
    QVERIFY(Show(page, QStringLiteral("W-104")));
    page.CreateCableReport(rt_status);
    QCOMPARE(main.fixture.ui->messages, QStringList({QStringLiteral("Please select a cable!"),
                                                     QStringLiteral("Cable is not routed!"),
                                                     QStringLiteral("Cable is not routed!")}));
    QCOMPARE(asked, 0);
    // "W-105_status.pdf" and "W-105_status_1.pdf" exist: a typed ".pdf" is not doubled and the
    // report gets "_2"; the folder becomes the one the next report starts in.
    QVERIFY(Show(page, QStringLiteral("W-105")));
    for (const char *name : {"W-105_status.pdf", "W-105_status_1.pdf"}) {
        QFile existing(folder.filePath(QString::fromLatin1(name)));
        // Creates empty files. Their size of 0 is used below to see that the existing report was
        // not written over.
        QVERIFY(existing.open(QIODevice::WriteOnly));
    }
    answer = folder.filePath(QStringLiteral("W-105_status.pdf"));
    TExcelExporter::SetDocumentOpener([](const QString &) {});
    main.fixture.ui->messages.clear();
    page.CreateCableReport(rt_status);
    QVERIFY2(main.fixture.ui->messages.isEmpty(), qPrintable(main.fixture.ui->messages.join(QLatin1Char('|'))));
    // The typed name and its "_1" are taken, so the number goes up to 2. The ending was removed
    // before the number was added, otherwise the file would be called "W-105_status.pdf_2.pdf".
    QVERIFY(QFileInfo(folder.filePath(QStringLiteral("W-105_status_2.pdf"))).size() > 0);
    QCOMPARE(QFileInfo(folder.filePath(QStringLiteral("W-105_status.pdf"))).size(), 0);
    // Compared as QDir and not as text, so a slash at the end of the stored path makes no
    // difference.
    QCOMPARE(QDir(GlobalData->ReportSavePath), QDir(folder.path()));
    QFile ini(GlobalData->UserIniFile());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    // The folder is also in the user's ini file, so it is still known after a restart.
    QVERIFY(QString::fromUtf8(ini.readAll()).contains(folder.path()));
    // A folder that cannot be written: the message, no file, the report folder kept.
    answer = folder.filePath(QStringLiteral("missing/W-105_status"));
    page.CreateCableReport(rt_status);
    TExcelExporter::SetDocumentOpener({});
    QCOMPARE(main.fixture.ui->messages.size(), 1);
    QVERIFY2(main.fixture.ui->messages.first().startsWith(QStringLiteral("The report could not be written: ")),
             qPrintable(main.fixture.ui->messages.first()));
    // The report must not create the missing folder on its own. The last folder that worked stays
    // the one offered next.
    QVERIFY(!QFileInfo::exists(folder.filePath(QStringLiteral("missing"))));
    QCOMPARE(QDir(GlobalData->ReportSavePath), QDir(folder.path()));
}

// Checks the three outcomes of the overload check: no cables listed, all in order, and one
// overloaded. The check covers the cables in the page's list, so the search before it decides how
// many are looked at.
void TestCableDetail::overloadCheckListsOverloadedCables()
{
    QFETCH(QString, engine);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    TfrmCable &page = main.cables();
    QAction *entry = main.window().findChild<QAction *>(QStringLiteral("mnuCheckOverload"));
    QVERIFY(entry);
    main.fixture.ui->messages.clear();
    page.ClearSearch();
    page.CheckForOverload();
    QCOMPARE(main.fixture.ui->messages, QStringList{QStringLiteral("No cable in list")});
    // The control cables carry no load that exceeds anything.
    Run(QStringLiteral("UPDATE CABLE SET CURRENT = 0, CURR_CORR_FACTOR = 1"));
    page.CablesSearchEd->setText(QStringLiteral("W-10"));
    page.CableSearch(true);
    QCOMPARE(page.Cables()->rowCount(), 8);
    main.fixture.ui->messages.clear();
    page.CheckForOverload();
    QCOMPARE(main.fixture.ui->messages, QStringList{QStringLiteral("All cables are ok")});
    // The progress display is opened for eight cables, steps once for each and is closed again. A
    // count that differs would show a cable left out or a display left standing.
    QCOMPARE(main.fixture.ui->progressCount, 8);
    QCOMPARE(main.fixture.ui->progressSteps, 8);
    QVERIFY(!main.fixture.ui->progressOpen);
    // 90 % of the rating with a correction factor of 0.8 is above the corrected rating.
    const double rating = TQvxSQLQuery::GetInt(GlobalData->Db->SDACCon(),
        QStringLiteral("SELECT CAST(CS.CURRENT_RATING * 1000 AS INTEGER) FROM CABLE C JOIN CABLE_TYPE CT ON CT.CABLE_TYPE = C.CABLE_TYPE "
                       "JOIN CABLE_SPEC CS ON CS.CABLE_SPEC_SEQ_NO = CT.CABLE_SPEC_SEQ_NO WHERE C.CABLE_NAME = 'W-102'")) / 1000.0;
    QVERIFY(rating > 0);
    // With a rating of 10 the current becomes 9, which is below 10 but above the corrected 8, so
    // the factor must be taken into account. The voltage of 0 keeps a voltage drop out of the
    // result. The test runs no new search afterwards, so the check has to pick up these values
    // itself.
    Run(QStringLiteral("UPDATE CABLE SET CURRENT = %1, CURR_CORR_FACTOR = 0.8, VOLTAGE = 0 WHERE CABLE_NAME = 'W-102'")
            .arg(FormatFloatPattern(rating * 0.9, QStringLiteral("0.###"))));
    QStringList rows;
    QString caption;
    WhenModal<TTableResultDialog>([&rows, &caption, engine](TTableResultDialog *aDialog) {
        caption = aDialog->windowTitle();
        const QAbstractItemModel *model = aDialog->ListView1->model();
        // Joins each row to one text, so the comparison covers the number of rows, the columns and
        // their order at once.
        for (int row = 0; row < model->rowCount(); ++row) {
            QStringList cells;
            for (int column = 0; column < model->columnCount(); ++column)
                cells << model->index(row, column).data().toString();
            rows << cells.join(QLatin1Char('|'));
        }
        aDialog->resize(800, 260);
        aDialog->grab().save(QStringLiteral("/tmp/cablepage2-overload-%1.png").arg(engine));
        aDialog->CloseBtn->click();
    });
    main.fixture.ui->messages.clear();
    entry->trigger();
    // Seven cables in order are left out of the table, while the caption still counts them. Of the
    // five results just the last one reports the overload.
    QCOMPARE(rows, QStringList{QStringLiteral("W-102|Ok|Ok|Ok|Ok|Overload")});
    QCOMPARE(caption, QStringLiteral("Cable check. Some cables are overloaded. 1 of 8"));
    QVERIFY(!main.fixture.ui->progressOpen);
}

// A report or a status button can sign a status while the page is in edit mode. The signature goes
// to the database at once, and the typed but unsaved values must neither be lost nor be written
// with it.
void TestCableDetail::cardSignedWhileEditingKeepsTheTypedValues()
{
    QFETCH(QString, engine);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    const int key = CableKey(QStringLiteral("W-106"));
    QCOMPARE(GlobalData->Db->Table<TDbCableTagTable>().UpdateStatus(key, csREL, false), 0);
    TfrmCable &page = main.cables();
    QVERIFY(Show(page, QStringLiteral("W-106")));
    Edit(main);
    page.edDescription->setText(QStringLiteral("typed, not saved"));
    // The empty name cancels the report's file, so signing the card is the one lasting effect of
    // the click.
    page.AskReportFileName = [](const QString &, const QString &) { return QString(); };
    page.WiringPanel->btnTermReport->click();
    QCOMPARE(Int(QStringLiteral("SELECT COUNT(*) FROM CABLE WHERE CABLE_SEQ_NO = %1 AND ST_TSS IS NOT NULL").arg(key)), 1);
    QVERIFY(page.EditMode());
    QCOMPARE(page.edDescription->text(), QStringLiteral("typed, not saved"));
    QCOMPARE(page.edStatus->text(), QStringLiteral("TSS"));
    QCOMPARE(page.StatusPanel->Button(csTSS)->text(), QStringLiteral("X"));
    // The row is looked up by key. The list shows the new status although the page is still being
    // edited.
    QCOMPARE(page.Cables()->Row(page.Cables()->RowOf(key)).CableStatus, QStringLiteral("TSS"));
    // A status signed on the status tab while editing, too; the save that follows is not refused
    // for the page's own signatures and keeps them.
    page.StatusPanel->Button(csPSS)->click();
    // Noted after the second signature, because that one may or may not change the main status.
    // The save must keep whatever is shown now.
    const QString status = page.edStatus->text();
    main.fixture.ui->messages.clear();
    page.SaveButton()->click();
    QVERIFY2(main.fixture.ui->messages.isEmpty(), qPrintable(main.fixture.ui->messages.join(QLatin1Char('|'))));
    QVERIFY(!page.EditMode());
    // The condition on both signature columns belongs to the check: if the save had taken one
    // back, no row would be found and the text would be empty.
    QCOMPARE(Text(QStringLiteral("SELECT DESCRIPTION || '|' || CABLE_STATUS AS V FROM CABLE WHERE CABLE_SEQ_NO = %1 "
                                 "AND ST_PSS IS NOT NULL AND ST_TSS IS NOT NULL").arg(key)),
             QStringLiteral("typed, not saved|") + status);
}

// Triggers the menu entries themselves, so it covers the way from the main window to the page as
// well as the page's work.
void TestCableDetail::reportEntriesActOnThePage()
{
    QFETCH(QString, engine);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    const auto entry = [&main](const char *aName) {
        return main.window().findChild<QAction *>(QString::fromLatin1(aName));
    };
    // The entry is tested for null before it is asked whether it is visible, since findChild gives
    // null for an unknown name.
    for (const char *name : {"mnuCableStatusReport", "mnuCablePullReport", "mnuCableTermReport", "mnuCableConnections",
                             "mnuCheckOverload"})
        QVERIFY2(entry(name) && entry(name)->isVisible(), name);
    TfrmCable &page = main.cables();
    QVERIFY(Show(page, QStringLiteral("W-207")));
    main.fixture.ui->messages.clear();
    entry("mnuCableConnections")->trigger();
    entry("mnuCableTermReport")->trigger();
    // W-207 has neither connections nor a route, so each entry answers with its own message. The
    // order of the list is that of the two triggers.
    QCOMPARE(main.fixture.ui->messages,
             QStringList({QStringLiteral("No connections"), QStringLiteral("Cable is not routed!")}));
    // The export follows the search fields as the list does.
    page.CablesSearchEd->setText(QStringLiteral("w-2"));
    page.cbSegregation->setCurrentIndex(page.cbSegregation->findData(QStringLiteral("LV")));
    page.CableSearch(true);
    QStringList listed;
    for (int row = 0; row < page.Cables()->rowCount(); ++row)
        listed << page.Cables()->Row(row).CableName;
    QVERIFY(!listed.isEmpty());
    // The query comes back prepared but not opened, and the caller owns it. It is opened in the
    // loop below and read to its end.
    const std::unique_ptr<TQvxSQLQuery> exported = page.GetCableSearchReportQuery();
    QStringList names;
    for (exported->open(); !exported->eof(); exported->next())
        names << exported->asString(QStringLiteral("CABLE_NAME"));
    // The export gives its names in natural order, in which digits are compared as numbers. The
    // list is brought into the same order, so that the test compares the cables and the order of
    // the export, not the order of the page.
    SortStringsNatural(listed);
    QCOMPARE(names, listed);
    // The save dialog offers the report's name in the report folder.
    QTemporaryDir folder;
    GlobalData->ReportSavePath = folder.path() + QLatin1Char('/');
    QVERIFY(Show(page, QStringLiteral("W-103")));
    QString offered;
    // Here the page's file name question is not replaced, so the real save dialog opens. The
    // handler reads the offered folder and name before it accepts them.
    WhenModal<QFileDialog>([&offered, engine](QFileDialog *aDialog) {
        offered = QDir(aDialog->directory()).filePath(aDialog->selectedFiles().value(0).section(QLatin1Char('/'), -1));
        aDialog->resize(760, 460);
        aDialog->grab().save(QStringLiteral("/tmp/cablepage2-savedialog-%1.png").arg(engine));
        // QFileDialog::accept is protected and cannot be called from here. As it is a slot, it can
        // be started by its name.
        QMetaObject::invokeMethod(aDialog, "accept");
    });
    TExcelExporter::SetDocumentOpener([](const QString &) {});
    main.fixture.ui->messages.clear();
    entry("mnuCableStatusReport")->trigger();
    TExcelExporter::SetDocumentOpener({});
    QCOMPARE(offered, folder.filePath(QStringLiteral("W-103_status")));
    // The dialog was accepted with the name as offered, and the file on disk has the ending added.
    // On failure the messages tell why nothing was written.
    QVERIFY2(QFileInfo(folder.filePath(QStringLiteral("W-103_status.pdf"))).size() > 0,
             qPrintable(main.fixture.ui->messages.join(QLatin1Char('|'))));
}

#include "tst_cabledetail.moc"
// Constructed during static initialisation, before main starts, and so placed after the class it
// names.
static TTestRegistration<TestCableDetail> registration;
