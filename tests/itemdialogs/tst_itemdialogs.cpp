// Guards the dialogs the object pages share: the comment dialog's changed-only result, message
// details with their line breaks and folding, the drum picker (open drums of one type only), and
// the new item dialog's refusals in their order with their texts, on both engines.
#include "CommentDialog.h"
#include "DbCableTypeTable.h"
#include "DrumSelectDlg.h"
#include "ItemDialogsFixture.h"
#include "MessageDetailDlg.h"
#include "NewItemDlg.h"
#include "RecordListModel.h"
#include "TestClassRegistry.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTreeView>

namespace {
// A prepared new item dialog of one kind, as ShowNewItemDialog prepares it.
struct TNewItem
{
    // The type has to be in place before SetData(), which prepares the dialog from it. The tests
    // then fill the public fields and call CreateClick() directly, so no window has to be shown
    // for a refusal or an insert.
    explicit TNewItem(TNewItemType aType)
    {
        dialog.NewItemType = aType;
        dialog.SetData();
    }
    TNewItemDialog dialog;
};

// Combo entries carry the code, then a tab and further text, so just the part before the tab is
// compared, ignoring case. QFAIL returns from this helper and not from the calling test, which
// runs on with the failure already recorded.
void Choose(QComboBox *aBox, const QString &aCode)
{
    for (int i = 0; i < aBox->count(); ++i)
        if (TextBeforeTab(aBox->itemText(i)).compare(aCode, Qt::CaseInsensitive) == 0)
            return aBox->setCurrentIndex(i);
    QFAIL(qPrintable(QStringLiteral("no item ") + aCode));
}
} // namespace

// Qt Test runs the private slots in the order they are declared and calls the matching _data slot
// first to get the rows. The slots whose rows come from AddEngineRows() run once per engine row
// and fetch the column "engine"; the last two have no _data slot and run once.
class TestItemDialogs : public QObject
{
    Q_OBJECT
private slots:
    void commentResult_data();
    void commentResult();
    void messageDetails_data();
    void messageDetails();
    void drumPicker_data() { AddEngineRows(); }
    void drumPicker();
    void newCableRefusals_data();
    void newCableRefusals();
    void newCableTakesTypeData_data() { AddEngineRows(); }
    void newCableTakesTypeData();
    void newEquipment_data() { AddEngineRows(); }
    void newEquipment();
    void newNodePosition_data();
    void newNodePosition();
    void nameTakenMeanwhile_data() { AddEngineRows(); }
    void nameTakenMeanwhile();
    void newDrum_data() { AddEngineRows(); }
    void newDrum();
    void cancelCreatesNothing();
    void screenshots();
};

// The expected result follows the text without its outer blanks: "  Pulled \n" counts as "Pulled"
// and gives false, while "Pulled twice " gives true and hands back "Pulled twice". A cancelled
// change leaves the passed text as it was. A null text, unlike an empty one, tells the step not to
// touch the memo.
void TestItemDialogs::commentResult_data()
{
    QTest::addColumn<QString>("passed");
    QTest::addColumn<QString>("typed");   // null: left as passed
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("pressOk");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("text");
    QTest::newRow("ok without change") << "Pulled" << QString() << false << true << false << "Pulled";
    QTest::newRow("only blanks added at the ends") << "Pulled" << "  Pulled \n" << false << true << false << "Pulled";
    QTest::newRow("changed") << "Pulled" << "Pulled twice " << false << true << true << "Pulled twice";
    QTest::newRow("changed, cancelled") << "Pulled" << "Other" << false << false << false << "Pulled";
    QTest::newRow("read only") << "Pulled" << QString() << true << false << false << "Pulled";
}

void TestItemDialogs::commentResult()
{
    QFETCH(QString, passed);
    QFETCH(QString, typed);
    QFETCH(bool, readOnly);
    QFETCH(bool, pressOk);
    QFETCH(bool, result);
    QFETCH(QString, text);
    // The step always closes the dialog; what it saw is checked afterwards.
    bool okShown = false, wraps = true;
    QString cancelText;
    // The step is set up before ShowCommentDialog(), because that call does not return until the
    // dialog is closed. The inputs are captured by copy and the findings by reference, so the
    // locals above receive what was seen while the dialog was open.
    WhenModal<TCommentDialog>([&, typed, pressOk](TCommentDialog *aDialog) {
        // The visibility has to be read here: once the dialog is closed, its buttons report false
        // whatever was shown before.
        okShown = aDialog->okButton()->isVisible();
        cancelText = aDialog->cancelButton()->text();
        wraps = aDialog->memo()->lineWrapMode() != QPlainTextEdit::NoWrap;
        if (!typed.isNull())
            aDialog->memo()->setPlainText(typed);
        (pressOk ? aDialog->okButton() : aDialog->cancelButton())->click();
    });
    // ShowCommentDialog() changes its text argument in place, so it gets a copy and the fetched
    // row stays as it was.
    QString value = passed;
    QCOMPARE(ShowCommentDialog(QStringLiteral("Remark"), readOnly, value, 400), result);
    QCOMPARE(value, text);
    // A read only dialog shows no OK button and calls the other one Close, as there is nothing to
    // cancel. That is why the read only row leaves through cancelButton().
    QCOMPARE(okShown, !readOnly);
    QCOMPARE(cancelText, readOnly ? QStringLiteral("Close") : QStringLiteral("Cancel"));
    QVERIFY(!wraps);
}

// Both kinds of line end must give one block per line. In "one\r\n\ntwo" the first break is \r\n
// and the second a bare \n, which leaves an empty line between them: three blocks, not two or
// four.
void TestItemDialogs::messageDetails_data()
{
    QTest::addColumn<QString>("details");
    QTest::addColumn<int>("lines");
    QTest::newRow("bare line feeds") << "one\ntwo\nthree" << 3;
    QTest::newRow("carriage return and line feed") << "one\r\ntwo\r\nthree" << 3;
    QTest::newRow("mixed, blank line kept") << "one\r\n\ntwo" << 3;
    QTest::newRow("one line") << "Node : K1 Location : SUB" << 1;
}

void TestItemDialogs::messageDetails()
{
    QFETCH(QString, details);
    QFETCH(int, lines);
    TMessageDetailDialog dialog(QStringLiteral("Error"), QStringLiteral("Something failed"), details);
    dialog.show();
    // blockCount() counts paragraphs and not wrapped screen lines, so the expected number does not
    // depend on the width of the dialog.
    QCOMPARE(dialog.DetailsMemo->blockCount(), lines);
    QVERIFY(!dialog.Expanded());
    QVERIFY(!dialog.DetailsMemo->isVisible());
    // QRect::bottom() is the last pixel row inside the widget, hence the extra 1. With a height of
    // 108 and a bottom of 99, 108 - 99 - 1 leaves the 8 free pixels expected below the lowest
    // visible widget.
    QCOMPARE(dialog.height() - dialog.DetailsBtn->geometry().bottom() - 1, 8);
    dialog.DetailsBtn->click();
    QVERIFY(dialog.Expanded());
    QVERIFY(dialog.DetailsMemo->isVisible());
    QCOMPARE(dialog.height() - dialog.DetailsMemo->geometry().bottom() - 1, 8);
    // The second click must bring the height back. If the window kept its expanded size, the gap
    // below the button would be far more than 8.
    dialog.DetailsBtn->click();
    QCOMPARE(dialog.height() - dialog.DetailsBtn->geometry().bottom() - 1, 8);
}

// Six drums are stored, of which two are open and of type A. The test goes from the filtered list
// through the state of the select button to the returned drum, and then opens a second picker
// without a type.
void TestItemDialogs::drumPicker()
{
    QFETCH(QString, engine);
    TItemDialogsFixture f(engine);
    const QString insert = QStringLiteral(
        "INSERT INTO DRUM (DRUM_NAME, DESCRIPTION, CABLE_TYPE, LENGTH, INSERTED_DATE, INSERTED_BY, UPDATED_DATE, "
        "UPDATED_BY, ST_CLOSED, ST_RELEASED, ST_FINISHED) VALUES (:N, :D, :T, 500, %now, 'T', %now, 'T', :C, :R, :F)");
    const QString typeA = QStringLiteral("NYY-J 4x16"), typeB = QStringLiteral("NYY-J 4x95");
    f.exec(insert, {QStringLiteral("D-10"), QStringLiteral("Open A"), typeA, QString(), QString(), QString()});
    // D-10 has a null closed mark and D-9 an empty text. Both must count as open, so a test for
    // null alone would lose D-9 and give one row instead of two.
    f.exec(insert, {QStringLiteral("D-9"), QStringLiteral("Open A"), typeA, QStringLiteral(""), QString(), QString()});
    f.exec(insert, {QStringLiteral("D-11"), QStringLiteral("Closed A"), typeA, QStringLiteral("T"), QString(), QString()});
    f.exec(insert, {QStringLiteral("D-12"), QStringLiteral("Released A"), typeA, QStringLiteral("T"), QStringLiteral("T"), QString()});
    f.exec(insert, {QStringLiteral("D-13"), QStringLiteral("Finished A"), typeA, QStringLiteral("T"), QStringLiteral("T"), QStringLiteral("T")});
    f.exec(insert, {QStringLiteral("E-1"), QStringLiteral("Open B"), typeB, QString(), QString(), QString()});

    TDrumSelectDialog dialog;
    // The type is set before show(), since the title and the rows are checked straight after it
    // and both depend on the type.
    dialog.CableType = typeA;
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Select drum - Cabletype : ") + typeA);
    QCOMPARE(dialog.Model->rowCount(), 2);
    QCOMPARE(dialog.Model->Field(0, 0), QStringLiteral("D-9")); // natural order: 9 before 10
    QCOMPARE(dialog.Model->Field(1, 2), QStringLiteral("500.00"));
    QCOMPARE(dialog.CountLabel->text(), QStringLiteral("Count : 2"));
    QVERIFY(!dialog.SelectBtn->isEnabled());
    // One drum is returned, so two selected rows must leave the button as disabled as no selection
    // does. Setting the current index afterwards narrows the selection to row 1, which is D-10 in
    // natural order.
    dialog.ListView->selectAll();
    QVERIFY(!dialog.SelectBtn->isEnabled());
    dialog.ListView->setCurrentIndex(dialog.Model->index(1, 0));
    QVERIFY(dialog.SelectBtn->isEnabled());
    dialog.SelectBtn->click();
    QCOMPARE(dialog.DrumName, QStringLiteral("D-10"));
    // count() serves here to read a single integer, the key of the chosen drum, and not a number
    // of rows.
    QCOMPARE(dialog.DrumSeqNo, f.count(QStringLiteral("SELECT DRUM_SEQ_NO FROM DRUM WHERE DRUM_NAME = 'D-10'")));

    // With no cable type set, the picker lists the open drums of both types: D-9, D-10 and E-1.
    // D-11, D-12 and D-13 stay out because they are marked closed.
    TDrumSelectDialog everyType;
    everyType.show();
    QCOMPARE(everyType.Model->rowCount(), 3);
    // The lower case "e" must find E-1 and nothing else. All three descriptions contain an "e"
    // ("Open A", "Open B"), so a result of one row also shows that this field searches the name
    // and not the description.
    everyType.NameEdit->setText(QStringLiteral("e"));
    everyType.SearchBtn->click();
    QCOMPARE(everyType.Model->rowCount(), 1);
    everyType.NameEdit->setText(QStringLiteral("X"));
    everyType.SearchBtn->click();
    QCOMPARE(everyType.Model->rowCount(), 0);
    QVERIFY(!everyType.SelectBtn->isEnabled());
}

// Apart from the rows about missing input, a row gives valid values for everything but the one
// thing it tests. The rows with several gaps fix the order of the checks: name first, then
// segregation, then type.
void TestItemDialogs::newCableRefusals_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("segregation");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("message");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        auto row = [&](const char *aName, const QString &aCable, const QString &aSeg, const QString &aType, const QString &aMsg) {
            QTest::newRow(qPrintable(engine + u' ' + QLatin1String(aName))) << engine << aCable << aSeg << aType << aMsg;
        };
        const QString type = QStringLiteral("NYY-J 4x16");
        row("nothing given", QString(), QString(), QString(), QStringLiteral("Error, item has no name"));
        row("name of blanks", QStringLiteral("   "), QStringLiteral("LV"), type, QStringLiteral("Error, item has no name"));
        row("no segregation", QStringLiteral("W-NEW"), QString(), type, QStringLiteral("Please select a segregation"));
        row("no type", QStringLiteral("W-NEW"), QStringLiteral("LV"), QString(), QStringLiteral("Please select Cable type"));
        row("segregation before type", QStringLiteral("W-NEW"), QString(), QString(), QStringLiteral("Please select a segregation"));
        // "used-cable" and "used-tag" are markers, not names. The rows are built before the test
        // has opened its database, so the test swaps in real names later.
        row("name used, other case", QStringLiteral("used-cable"), QStringLiteral("LV"), type, QStringLiteral("The name is already used"));
        row("name of equipment", QStringLiteral("used-tag"), QStringLiteral("LV"), type, QStringLiteral("The name is already used"));
        // 51 characters are one more than the limit of 50 named in the message, the shortest name
        // that has to be refused.
        row("name too long", QString(51, u'W'), QStringLiteral("LV"), type,
            QStringLiteral("Name: the text is too long (at most 50 characters)"));
    }
}

void TestItemDialogs::newCableRefusals()
{
    QFETCH(QString, engine);
    QFETCH(QString, name);
    QFETCH(QString, segregation);
    QFETCH(QString, type);
    QFETCH(QString, message);
    TItemDialogsFixture f(engine);
    // MIN() picks one definite name whatever order the rows are stored in, and the condition
    // leaves out a cable named "-".
    const QString usedCable = f.text(QStringLiteral("SELECT MIN(CABLE_NAME) FROM CABLE WHERE CABLE_NAME <> :X"), QStringLiteral("-"));
    const QString usedTag = f.text(QStringLiteral("SELECT MIN(TAG_NO) FROM TAG WHERE TAG_CATEGORY = :C"), QStringLiteral("PL"));
    const int cables = f.count(QStringLiteral("SELECT COUNT(*) FROM CABLE"));
    TNewItem item(nit_Cable);
    QCOMPARE(item.dialog.windowTitle(), QStringLiteral("New Cable"));
    // Nothing may be preselected, otherwise the rows without a segregation would run with a value
    // and miss their refusal.
    QCOMPARE(item.dialog.CableSegregation->currentIndex(), -1);
    // The cable name is put in lower case, so the refusal shows that the look-up ignores case. The
    // equipment name is used as stored, because that row is about the other table.
    item.dialog.CableName->setText(name == QLatin1String("used-cable") ? usedCable.toLower()
                                   : name == QLatin1String("used-tag") ? usedTag
                                                                       : name);
    if (!segregation.isEmpty())
        Choose(item.dialog.CableSegregation, segregation);
    if (!type.isEmpty())
        Choose(item.dialog.CableTypeBox, type);
    item.dialog.CreateClick();
    // The whole list is compared, so a second message after the first refusal would fail the test
    // too. The key of -1 and the unchanged row count below show that the refusal came before any
    // insert.
    QCOMPARE(f.ui().messages, QStringList{message});
    QCOMPARE(item.dialog.NewItemSeqNo, -1);
    QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM CABLE")), cables);
}

void TestItemDialogs::newCableTakesTypeData()
{
    QFETCH(QString, engine);
    TItemDialogsFixture f(engine);
    TNewItem item(nit_Cable);
    // The outer blanks must be gone when the name is stored, and the Ö has to come back unchanged
    // from both engines. The description does the same for quotes and the # sign.
    item.dialog.CableName->setText(QStringLiteral(" W-Ö1 "));
    item.dialog.CableDesc->setText(QStringLiteral("Feeder \"P-1\" #2 "));
    Choose(item.dialog.CableSegregation, QStringLiteral("LV"));
    Choose(item.dialog.CableTypeBox, QStringLiteral("NYY-J 4x16"));
    // The size is filled in by choosing the type: its specification 4x16 is shown as one group of
    // four wires of 16.00 mm.
    QCOMPARE(item.dialog.CableSize->text(), QStringLiteral("1x4x16.00 mm"));
    QVERIFY(item.dialog.CableSizeLabel->toolTip().startsWith(QStringLiteral("Cable Spec Code: 4x16\nOverall diam(mm): ")));
    item.dialog.CreateClick();
    QVERIFY2(item.dialog.NewItemSeqNo > 0, qPrintable(f.lastMessage()));
    const QString key = QString::number(item.dialog.NewItemSeqNo);
    // The key is bound as text. PostgreSQL does not compare an integer column with a text value,
    // so the cast is needed for one statement to work on both engines.
    QCOMPARE(f.text(QStringLiteral("SELECT CABLE_NAME FROM CABLE WHERE CABLE_SEQ_NO = CAST(:K AS integer)"), key),
             QStringLiteral("W-Ö1"));
    QCOMPARE(f.text(QStringLiteral("SELECT DESCRIPTION FROM CABLE WHERE CABLE_SEQ_NO = CAST(:K AS integer)"), key),
             QStringLiteral("Feeder \"P-1\" #2"));
    // The method is read from the specification instead of being written here as a number, so the
    // check holds whatever value the test project carries.
    const int method = f.count(QStringLiteral("SELECT INSTALLATION_REFERENCE_METHOD FROM CABLE_SPEC WHERE CABLE_SPEC_CODE = '4x16'"));
    QCOMPARE(f.count(QStringLiteral("SELECT INSTALLATION_REFERENCE_METHOD FROM CABLE WHERE CABLE_SEQ_NO = %1").arg(key)), method);

    // A type whose specification the program does not know yet (added since the cache was read):
    // no size, method unknown (-1), and the cable is still made.
    QVERIFY(!GlobalData->DicCable_Spec().empty());
    // The new specification has method 2 in the database. The cable made below must still get -1,
    // which shows that the value comes from the specifications already loaded and not from a fresh
    // read.
    f.exec(QStringLiteral("INSERT INTO CABLE_SPEC (CABLE_SPEC_CODE, DESCRIPTION, NBR_GROUPS, NBR_WIRES, INSTALLATION_REFERENCE_METHOD, "
                          "INSERTED_DATE, INSERTED_BY, UPDATED_DATE, UPDATED_BY) VALUES ('NEW', 'new', 1, 3, 2, %now, 'T', %now, 'T')"));
    f.exec(QStringLiteral("INSERT INTO CABLE_TYPE (CABLE_TYPE, CABLE_SPEC_SEQ_NO) SELECT 'NEW TYPE', CABLE_SPEC_SEQ_NO "
                          "FROM CABLE_SPEC WHERE CABLE_SPEC_CODE = 'NEW'"));
    // This dialog is made after the inserts so that its type list contains "NEW TYPE"; the first
    // dialog filled its list before the type existed.
    TNewItem other(nit_Cable);
    other.dialog.CableName->setText(QStringLiteral("W-NEW"));
    Choose(other.dialog.CableSegregation, QStringLiteral("LV"));
    Choose(other.dialog.CableTypeBox, QStringLiteral("NEW TYPE"));
    QCOMPARE(other.dialog.CableSize->text(), QString());
    QCOMPARE(other.dialog.CableSizeLabel->toolTip(), QString());
    other.dialog.CreateClick();
    QVERIFY2(other.dialog.NewItemSeqNo > 0, qPrintable(f.lastMessage()));
    QCOMPARE(f.count(QStringLiteral("SELECT INSTALLATION_REFERENCE_METHOD FROM CABLE WHERE CABLE_NAME = 'W-NEW'")), -1);
}

// One dialog goes through three refusals and then succeeds, so it also shows that a refused
// CreateClick() leaves the dialog usable for another try.
void TestItemDialogs::newEquipment()
{
    QFETCH(QString, engine);
    TItemDialogsFixture f(engine);
    TNewItem item(nit_Equ);
    item.dialog.EquName->setText(QStringLiteral("  "));
    item.dialog.CreateClick();
    item.dialog.EquName->setText(f.text(QStringLiteral("SELECT MIN(TAG_NO) FROM TAG WHERE TAG_CATEGORY = :C"), QStringLiteral("PL")).toLower());
    item.dialog.CreateClick();
    QCOMPARE(f.ui().messages, (QStringList{QStringLiteral("Error, item has no name"), QStringLiteral("The name is already used")}));
    // A cable's name is taken as well: cables and equipment share one name space.
    const QString cable = f.text(QStringLiteral("SELECT MIN(CABLE_NAME) FROM CABLE WHERE CABLE_NAME <> :C"), QStringLiteral("-"));
    const int tags = f.count(QStringLiteral("SELECT COUNT(*) FROM TAG"));
    item.dialog.EquName->setText(cable.toLower());
    item.dialog.CreateClick();
    QCOMPARE(f.ui().messages.last(), QStringLiteral("The name is already used"));
    QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM TAG")), tags);
    item.dialog.EquName->setText(QStringLiteral("P-NEW"));
    Choose(item.dialog.EquLocation, QStringLiteral("PMP"));
    item.dialog.CreateClick();
    QVERIFY(item.dialog.NewItemSeqNo > 0);
    const QString key = QString::number(item.dialog.NewItemSeqNo);
    QCOMPARE(f.text(QStringLiteral("SELECT TAG_NO FROM TAG WHERE TAG_SEQ_NO = CAST(:K AS integer)"), key), QStringLiteral("P-NEW"));
    // The category PL is set by the dialog, not by the user. Project and system were not chosen
    // and must be stored as NULL, not as empty text or zero.
    QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM TAG WHERE TAG_NO = 'P-NEW' AND TAG_CATEGORY = 'PL' AND "
                                    "LOCATION_CODE = 'PMP' AND PROJECT_CODE IS NULL AND SYSTEM_NO IS NULL")), 1);
}

// The stored node lies at 1.5, 2.5, 3.5. A new one is refused when it is less than 0.01 away on
// all three axes: 1.505, 2.495, 3.509 differ by 0.005, 0.005 and 0.009. A difference of 0.01 on a
// single axis is enough to be accepted.
void TestItemDialogs::newNodePosition_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("z");
    QTest::addColumn<bool>("refused");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        auto row = [&](const char *aName, double aX, double aY, double aZ, bool aRefused) {
            QTest::newRow(qPrintable(engine + u' ' + QLatin1String(aName))) << engine << aX << aY << aZ << aRefused;
        };
        row("same place", 1.5, 2.5, 3.5, true);
        row("within 1 cm on every axis", 1.505, 2.495, 3.509, true);
        row("1 cm away in x", 1.51, 2.5, 3.5, false);
        // As doubles, 3.5 - 3.49 comes out slightly below 0.01, while 1.51 - 1.5 comes out
        // slightly above it. Having both rows keeps the limit from depending on this rounding.
        row("1 cm away in z", 1.5, 2.5, 3.49, false);
        row("far away", 100, -200, 0, false);
    }
}

void TestItemDialogs::newNodePosition()
{
    QFETCH(QString, engine);
    QFETCH(double, x);
    QFETCH(double, y);
    QFETCH(double, z);
    QFETCH(bool, refused);
    TItemDialogsFixture f(engine);
    f.exec(QStringLiteral("INSERT INTO NODE (NODE_NO, LOCATION_CODE, X, Y, Z) VALUES ('K-FIX', 'SUB', 1.5, 2.5, 3.5)"));
    TNewItem item(nit_Node);
    // The name check has to come first and ignore case: "k-fix" is refused because of K-FIX, with
    // a plain message and no details dialog.
    item.dialog.NodeName->setText(QStringLiteral("k-fix"));
    item.dialog.CreateClick();
    QCOMPARE(f.ui().messages, QStringList{QStringLiteral("The name is already used")});
    item.dialog.NodeName->setText(QStringLiteral("K-NEW"));
    // The spin boxes hold two decimals: set the values the way the table gives them.
    item.dialog.NodeX->setDecimals(3);
    item.dialog.NodeY->setDecimals(3);
    item.dialog.NodeZ->setDecimals(3);
    // The decimals have to be raised before the values are set, because setValue() rounds to the
    // decimals in force. With two decimals 3.509 would become 3.51, which is 0.01 away, and a row
    // meant to be refused would be accepted.
    item.dialog.NodeX->setValue(x);
    item.dialog.NodeY->setValue(y);
    item.dialog.NodeZ->setValue(z);
    QStringList shown;
    if (refused)
        WhenModal<TMessageDetailDialog>([&shown](TMessageDetailDialog *aDialog) {
            // The texts are copied before the click that closes the dialog. They are compared
            // after CreateClick() has returned, where a mismatch can end the test function itself.
            shown << aDialog->windowTitle() << aDialog->MessageMemo->toPlainText() << aDialog->DetailsMemo->toPlainText();
            aDialog->CloseBtn->click();
        });
    item.dialog.CreateClick();
    // The key and the row count must agree: a refused node has neither a key nor a row, an
    // accepted one has both.
    QCOMPARE(item.dialog.NewItemSeqNo > 0, !refused);
    QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM NODE WHERE NODE_NO = 'K-NEW'")), refused ? 0 : 1);
    if (refused)
        QCOMPARE(shown, (QStringList{QStringLiteral("Error"), QStringLiteral("Node with same coordinates (within 1 cm) already exists"),
                                     QStringLiteral("Node : K-FIX Location : SUB")}));
}

void TestItemDialogs::nameTakenMeanwhile()
{
    // Another user writes the same name between the look-up and the insert: the database refuses
    // the insert and the user reads the same refusal as for a name found at once.
    QFETCH(QString, engine);
    TItemDialogsFixture f(engine);
    if (engine == kSQLiteEngine) {
        // The trigger raises the text SQLite itself uses for a broken unique constraint, so the
        // dialog meets the same error as in a real race without a second connection.
        f.exec(QStringLiteral("CREATE TRIGGER RACE BEFORE INSERT ON NODE BEGIN "
                              "SELECT RAISE(ABORT, 'UNIQUE constraint failed: NODE.NODE_NO'); END"));
    } else {
        // PostgreSQL triggers call a function, so that has to be created first. It raises the
        // error condition unique_violation, as a real duplicate would.
        f.exec(QStringLiteral("CREATE FUNCTION RACE() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION USING "
                              "ERRCODE = 'unique_violation', MESSAGE = 'duplicate key value violates unique constraint'; "
                              "END $$ LANGUAGE plpgsql"));
        f.exec(QStringLiteral("CREATE TRIGGER RACE BEFORE INSERT ON NODE FOR EACH ROW EXECUTE FUNCTION RACE()"));
    }
    const int nodes = f.count(QStringLiteral("SELECT COUNT(*) FROM NODE"));
    TNewItem item(nit_Node);
    // K-RACE must be a free name. The look-up then finds nothing, and the refusal can come from
    // the insert alone.
    item.dialog.NodeName->setText(QStringLiteral("K-RACE"));
    // The position is moved far from the origin so that a nearby node does not cause the
    // coordinate refusal before the insert is tried.
    item.dialog.NodeX->setValue(4321);
    item.dialog.CreateClick();
    QCOMPARE(f.ui().messages, QStringList{QStringLiteral("The name is already used")});
    QCOMPARE(item.dialog.NewItemSeqNo, -1);
    QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM NODE")), nodes);
}

void TestItemDialogs::newDrum()
{
    QFETCH(QString, engine);
    TItemDialogsFixture f(engine);
    // The length is set before the dialog is made, so that the type data it works with includes
    // it. The new drum must then take over 750.5 without any input.
    f.exec(QStringLiteral("UPDATE CABLE_TYPE SET MAX_DRUM_LENGTH = 750.5 WHERE CABLE_TYPE = 'NYY-J 4x16'"));
    TNewItem item(nit_CableDrum);
    item.dialog.DrumName->setText(QStringLiteral(" "));
    item.dialog.CreateClick();
    item.dialog.DrumName->setText(QStringLiteral("DR-1"));
    item.dialog.CreateClick();
    QCOMPARE(f.ui().messages, (QStringList{QStringLiteral("Error, item has no name"), QStringLiteral("Please choose cable type")}));
    // Missing input is reported as information and not as an error or a warning, so the kind is
    // checked along with the text.
    QCOMPARE(f.ui().messageKinds, (QList<TMsgKind>{TMsgKind::Information, TMsgKind::Information}));
    Choose(item.dialog.DrumTypeBox, QStringLiteral("NYY-J 4x16"));
    QVERIFY(!item.dialog.DrumTypeDesc->text().isEmpty());
    item.dialog.CreateClick();
    QVERIFY(item.dialog.NewItemSeqNo > 0);
    QCOMPARE(f.text(QStringLiteral("SELECT LENGTH FROM DRUM WHERE DRUM_NAME = :N"), QStringLiteral("DR-1")).toDouble(), 750.5);

    TNewItem second(nit_CableDrum);
    // No type has been chosen in this dialog yet. Getting the message about the name, and not the
    // one about the type, shows that the name is looked up first, again ignoring case.
    second.dialog.DrumName->setText(QStringLiteral("dr-1"));
    second.dialog.CreateClick();
    QCOMPARE(f.lastMessage(), QStringLiteral("The name is already used"));
    second.dialog.DrumName->setText(QStringLiteral("DR-2"));
    Choose(second.dialog.DrumTypeBox, QStringLiteral("NYY-J 4x95"));
    second.dialog.CreateClick();
    QCOMPARE(f.text(QStringLiteral("SELECT LENGTH FROM DRUM WHERE DRUM_NAME = :N"), QStringLiteral("DR-2")).toDouble(), 0.0);
}

void TestItemDialogs::cancelCreatesNothing()
{
    TItemDialogsFixture f(kSQLiteEngine);
    const int nodes = f.count(QStringLiteral("SELECT COUNT(*) FROM NODE"));
    int page = -1;
    bool nameFocused = false;
    WhenModal<TNewItemDialog>([&](TNewItemDialog *aDialog) {
        page = aDialog->Pages->currentIndex();
        // focusWidget() tells which child would have the focus even when the window itself is not
        // active, so the check does not depend on the desktop.
        nameFocused = aDialog->focusWidget() == aDialog->NodeName;
        aDialog->NodeName->setText(QStringLiteral("K-CANCEL"));
        aDialog->CancelBtn->click();
    });
    QCOMPARE(ShowNewItemDialog(nit_Node), -1);
    // The value of the item type doubles as the page index, so a new type and its page have to be
    // added at the same position.
    QCOMPARE(page, int(nit_Node));
    QVERIFY(nameFocused);
    QCOMPARE(f.count(QStringLiteral("SELECT COUNT(*) FROM NODE")), nodes);
}

void TestItemDialogs::screenshots()
{
    TItemDialogsFixture f(kSQLiteEngine);
    TCommentDialog comment(QStringLiteral("Remark"), false, QStringLiteral("Pulled on 3 May\nSecond line"), 400);
    SaveWindowShot(&comment, QStringLiteral("quillon-comment.png"));
    TMessageDetailDialog message(QStringLiteral("Error"), QStringLiteral("Node with same coordinates (within 1 cm) already exists"),
                                 QStringLiteral("Node : K-1 Location : SUB\nsecond line"));
    SaveWindowShot(&message, QStringLiteral("quillon-message-folded.png"));
    message.ToggleDetails();
    SaveWindowShot(&message, QStringLiteral("quillon-message-expanded.png"));
    // The three status columns are left out and stay null, so the drum counts as open and the
    // picture shows a filled list.
    f.exec(QStringLiteral("INSERT INTO DRUM (DRUM_NAME, DESCRIPTION, CABLE_TYPE, LENGTH, INSERTED_DATE, INSERTED_BY, UPDATED_DATE, "
                          "UPDATED_BY) VALUES ('D-1', 'First drum', 'NYY-J 4x16', 500, %now, 'T', %now, 'T')"));
    TDrumSelectDialog drums;
    drums.CableType = QStringLiteral("NYY-J 4x16");
    SaveWindowShot(&drums, QStringLiteral("quillon-drum-picker.png"));
    // The item type is used as index into this array, so the names must follow the order of the
    // enumeration and cover it up to nit_CableDrum.
    const char *names[] = {"cable", "equipment", "node", "drum"};
    for (int type = nit_Cable; type <= nit_CableDrum; ++type) {
        // The braces matter: with round brackets the line would declare a function named item
        // instead of creating an object.
        TNewItem item{TNewItemType(type)};
        if (type == nit_Cable) {
            Choose(item.dialog.CableTypeBox, QStringLiteral("NYY-J 4x16"));
            Choose(item.dialog.CableSegregation, QStringLiteral("LV"));
        }
        SaveWindowShot(&item.dialog, QStringLiteral("quillon-newitem-%1.png").arg(QLatin1String(names[type])));
    }
}

// The object is constructed at program start, before main(), which is when the class gets
// registered. Being static, its name does not clash with the one in tst_menucommands.cpp.
static TTestRegistration<TestItemDialogs> registration;
#include "tst_itemdialogs.moc"
