// Guards the equipment page on both engines: terminal rows added with their points, rows and
// points renamed never to an empty or taken id, terminals deleted only while no connection lands
// on them, and saves and deletes of the equipment landing whole or not at all.
#include "DbTagTable.h"
#include "DbTermpointTable.h"
#include "DbTermrowTable.h"
#include "EquipmentSearchListModel.h"
#include "EquipmentWriter.h"
#include "GlobalUnitGui.h"
#include "EquipmentFixture.h"
#include "TestClassRegistry.h"
#include "uFrmEquipment.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {
// The table name is spliced straight into the statement, so callers pass only plain literal names.
// Tests take a count before an action and compare it afterwards, which keeps them independent of
// how many rows the fixture itself brings.
int Count(const QString &aTable)
{
    return IntOf(ProjectCon(), QStringLiteral("SELECT count(*) FROM %1").arg(aTable));
}
} // namespace

// Each test slot is paired with a _data slot that runs it once per engine and case. Each run
// builds its own TEquipmentMain, and the tests touch GlobalData->Db and the project connection
// only after ok() has held.
class TestEquipmentPage : public QObject
{
    Q_OBJECT
private slots:
    void terminalRowsAndPoints_data();
    void terminalRowsAndPoints();
    void failedSaveWritesNothing_data();
    void failedSaveWritesNothing();
    void deleteEquipment_data();
    void deleteEquipment();
    void copyChecksTheName_data();
    void copyChecksTheName();
};

void TestEquipmentPage::terminalRowsAndPoints_data()
{
    EngineRows("rows and points");
}

void TestEquipmentPage::terminalRowsAndPoints()
{
    QFETCH(QString, engine);
    TEquipmentMain main(engine);
    QVERIFY(main.ok());
    TDbObj &db = *GlobalData->Db;
    const int tag = main.Tag;
    // The page's menu on the equipment node adds the row through the three-value dialog.
    TFrmEquipment &page = main.JumpToJB90();
    QCOMPARE(page.EquKey(), tag);
    // The actions' visibility is worked out here for the current tree node, so the call has to
    // come before the check. On the equipment node a row can be added, but there is nothing to
    // edit.
    page.UpdateTermMenu();
    QVERIFY(page.acTermAdd->isVisible() && !page.acTermEdit->isVisible());
    bool shot = false;
    // The handler has to be in place before the action is triggered, because it is what fills in
    // and accepts the dialog. The flag shot starts false, so a dialog that never opened fails the
    // test just as a failed screenshot does.
    OnNextDialog([&](QDialog &aDialog) {
        const char *values[] = {"x1", "5", "3"};
        // The loop runs from 0 while the edits are called Field1 to Field3: row name, first point
        // number, number of points.
        for (int i = 0; i < 3; ++i)
            aDialog.findChild<QLineEdit *>(QStringLiteral("Field%1").arg(i + 1))->setText(QLatin1String(values[i]));
        shot = SaveScreenshot(aDialog, QStringLiteral("/tmp/objpages-add-termrow.png"));
        aDialog.accept();
    });
    page.acTermAdd->trigger();
    QVERIFY(shot);
    // The name was typed as x1 but is looked up as X1, so this also proves that names are stored
    // in upper case.
    const int x1 = RowKey(tag, QStringLiteral("X1"));
    QVERIFY(x1 > 0);
    // Start 5 and count 3 give 5, 6 and 7, the last being start + count - 1.
    QCOMPARE(PointsOf(x1), QStringLiteral("5A,6A,7A"));
    QCOMPARE(page.EquTermrowTreeView->topLevelItem(0)->child(0)->childCount(), 3);
    // The cases run in order against the same equipment. X1 exists from the dialog above, and the
    // refused X2 cases come before the accepted one: had one of them left a row behind, the last
    // case would report a taken name instead of an empty message. With start 99999 and count 2 the
    // last point would be 100000, one over the limit.
    const struct { const char *name, *start, *count, *message; } adds[] = {
        {"x1", "1", "2", "Termrow X1 already exists!"},
        {"X2", "0", "2", "Can not create row, data not entered corect!!!"},
        {"X2", "1", "two", "Can not create row, data not entered corect!!!"},
        {"", "1", "2", "Can not create row, data not entered corect!!!"},
        {"X2", "99999", "2", "Error, the highest point number is 99999"},
        {"X2", "1", "2", ""}};
    for (const auto &add : adds)
        QCOMPARE(TEquipmentWriter::AddTermRow(db, tag, QLatin1String(add.name), QLatin1String(add.start),
                                              QLatin1String(add.count)),
                 QLatin1String(add.message));
    const int x2 = RowKey(tag, QStringLiteral("X2"));
    const int p6 = PointKey(x1, QStringLiteral("6"));
    // Order matters here too: the refused renames come first in each group, so they meet the row
    // still called X2 and the point still called 6. The blank row name shows that spaces alone
    // count as empty, and x1 clashes with X1 although the case differs.
    const struct { bool row; int key; const char *id, *message; } edits[] = {
        {true, x2, "x1", "Termrow X1 already exists!"},
        {true, x2, "  ", "Please enter the termrow name."},
        {true, x2, "x3", ""},
        {false, p6, "5", "Termpoint 5 already exists!"},
        {false, p6, "", "Please enter the termpoint name."},
        {false, p6, "9", ""}};
    for (const auto &edit : edits) {
        const QString result = edit.row ? TEquipmentWriter::EditTermRow(db, edit.key, QLatin1String(edit.id), QString())
                                        : TEquipmentWriter::EditTermPoint(db, edit.key, QLatin1String(edit.id), QString());
        QCOMPARE(result, QLatin1String(edit.message));
    }
    // The renamed point keeps its place between 5 and 7, and the refused renames left no trace.
    QCOMPARE(PointsOf(x1), QStringLiteral("5A,9A,7A"));
    // The new name leads to the old key, so a rename changes the row in place and whatever refers
    // to it by key still fits.
    QCOMPARE(RowKey(tag, QStringLiteral("X3")), x2);
    // A connection on point 7 keeps row X1 and, with it, every row of the equipment.
    RunSql(ProjectCon(), QStringLiteral("INSERT INTO CONN (FROM_TERM_SEQ_NO) VALUES (%1)").arg(PointKey(x1, QStringLiteral("7"))));
    const int points = Count(QStringLiteral("TERMPOINT"));
    // The last two arguments narrow the deletion: a row and a point delete that point, a row with
    // 0 the whole row, and 0 with 0 all terminals of the equipment. One connected point is enough
    // to refuse the wider two.
    QCOMPARE(TEquipmentWriter::DeleteTerminals(ProjectCon(), tag, x1, 0), QStringLiteral("Cant delete data, some points are in use!"));
    QCOMPARE(TEquipmentWriter::DeleteTerminals(ProjectCon(), tag, 0, 0), QStringLiteral("Cant delete data, some points are in use!"));
    QCOMPARE(Count(QStringLiteral("TERMPOINT")), points);
    // Point 9 has no connection, so it can go alone even though its row cannot.
    QCOMPARE(TEquipmentWriter::DeleteTerminals(ProjectCon(), tag, x1, PointKey(x1, QStringLiteral("9"))), QString());
    QCOMPARE(PointsOf(x1), QStringLiteral("5A,7A"));
    QCOMPARE(TEquipmentWriter::DeleteTerminals(ProjectCon(), tag, x2, 0), QString());
    QCOMPARE(RowKey(tag, QStringLiteral("X3")), 0);
    // Three points fewer in all: point 9 of X1 and the two points of X3, which went with their
    // row.
    QCOMPARE(Count(QStringLiteral("TERMPOINT")), points - 3);
    // The deletions above went through the writer and not through the page, so the tree has to be
    // reloaded before it is shown.
    page.UpdateTermrowTreeView();
    QVERIFY(main.ShowTerminalsTab());
    QVERIFY(SaveScreenshot(page, QStringLiteral("/tmp/objpages-equipment-page-%1.png").arg(engine)));
}

void TestEquipmentPage::failedSaveWritesNothing_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("failing");
    QTest::addColumn<QString>("message");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        // Saving under its own name must not count as a clash with itself.
        EngineRow(engine, "written") << "JB-90" << false << "";
        // The new name is free and valid, so only the later failure on the codes can stop this
        // save. It shows that a name change is undone when a following step fails.
        EngineRow(engine, "codes fail after the name") << "JB-91" << true << "Error updating item";
        EngineRow(engine, "name of other equipment") << "db-02" << false
                                                     << "Cannot change name\nThe given name: DB-02 already exists in the database";
    }
}

void TestEquipmentPage::failedSaveWritesNothing()
{
    QFETCH(QString, engine);
    QFETCH(QString, name);
    QFETCH(bool, failing);
    QFETCH(QString, message);
    TEquipmentMain main(engine);
    QVERIFY(main.ok());
    const int tag = main.Tag;
    TFrmEquipment &page = main.JumpToJB90();
    main.window().SetMode(true, true);
    page.SetEditMode(true);
    page.EquDescEd->setText(QStringLiteral("Junction box"));
    page.EquTagNoEd->setText(name.toUpper());
    // Index 1 is chosen next, so the list needs at least two entries; otherwise no real code would
    // be selected and the save would prove nothing.
    QVERIFY(page.Codes[2]->count() > 1);
    page.Codes[2]->setCurrentIndex(1);
    if (failing)
        FailOn(ProjectCon(), QStringLiteral("TAG"), QStringLiteral("UPDATE OF SYSTEM_NO"));
    // The forced failure surrounds just this click. It is lifted right after, before any check can
    // return from the test early.
    page.SaveButton()->click();
    if (failing)
        StopFailing(ProjectCon(), QStringLiteral("TAG"));
    const bool written = message.isEmpty();
    // Only a successful save leaves edit mode. After a failure the page stays open for editing, so
    // the user can correct the entry and try again.
    QCOMPARE(page.EditMode(), !written);
    // COALESCE is needed because joining a NULL with || makes the whole text NULL. An untouched
    // JB-90 with neither description nor code reads as JB-90//.
    const QString stored = QStringLiteral("SELECT TAG_NO || '/' || COALESCE(DESCRIPTION, '') || '/' || "
                                          "COALESCE(SYSTEM_NO, '') FROM TAG WHERE TAG_SEQ_NO = %1").arg(tag);
    if (written) {
        QCOMPARE(main.fixture.ui->messages, QStringList());
        QCOMPARE(TextOf(stored), QStringLiteral("JB-90/Junction box/") + GetComboTextBeforeTab(page.Codes[2]));
        return;
    }
    // The gateway may report the server's words first; the page's own message comes last.
    QVERIFY2(main.fixture.ui->messages.constLast().contains(message), qPrintable(main.fixture.ui->messages.join('|')));
    QCOMPARE(TextOf(stored), QStringLiteral("JB-90//"));
    QCOMPARE(page.EquDescEd->text(), QStringLiteral("Junction box"));
}

void TestEquipmentPage::deleteEquipment_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("failing");
    QTest::addColumn<bool>("deleted");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        // The terminals must not block the deletion as long as no connection uses them; they go
        // together with the equipment.
        EngineRow(engine, "unused with terminals") << "JB-90" << false << true;
        EngineRow(engine, "end of a cable") << "MSB-01" << false << false;
        EngineRow(engine, "refused by the server") << "JB-90" << true << false;
    }
}

void TestEquipmentPage::deleteEquipment()
{
    QFETCH(QString, engine);
    QFETCH(QString, name);
    QFETCH(bool, failing);
    QFETCH(bool, deleted);
    TEquipmentMain main(engine);
    QVERIFY(main.ok());
    const int tag = main.Tag;
    QCOMPARE(TEquipmentWriter::AddTermRow(*GlobalData->Db, tag, QStringLiteral("X1"), QStringLiteral("1"),
                                          QStringLiteral("4")),
             QString());
    // Both counts are taken after the row was added, so the differences below come from the
    // deletion alone: one piece of equipment and its four points.
    const int tags = Count(QStringLiteral("TAG"));
    const int points = Count(QStringLiteral("TERMPOINT"));
    TFrmEquipment &page = EquipmentPage(main);
    page.JumpToEquipment(name);
    QVERIFY(page.EquKey() > 0);
    if (failing)
        FailOn(ProjectCon(), QStringLiteral("TAG"), QStringLiteral("DELETE"));
    page.DelEqu();
    if (failing)
        StopFailing(ProjectCon(), QStringLiteral("TAG"));
    QCOMPARE(Count(QStringLiteral("TAG")), deleted ? tags - 1 : tags);
    // In the case refused by the server the points must still be there, so the terminals and the
    // equipment are removed together or not at all.
    QCOMPARE(Count(QStringLiteral("TERMPOINT")), deleted ? points - 4 : points);
    QCOMPARE(page.Equipment()->rowCount(), deleted ? 0 : 1);
    if (name == QStringLiteral("MSB-01"))
        QCOMPARE(main.fixture.ui->messages, QStringList{QStringLiteral("Can not delete item, item is used")});
    if (failing)
        QVERIFY(main.fixture.ui->messages.constLast().contains(QStringLiteral("forced failure")));
}

void TestEquipmentPage::copyChecksTheName_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        EngineRow(engine, "new name") << "jb-91" << "";
        EngineRow(engine, "name of other equipment") << "db-02" << "The name is already used.";
        EngineRow(engine, "blanks") << "   " << "Please choose a name.";
    }
}

void TestEquipmentPage::copyChecksTheName()
{
    QFETCH(QString, engine);
    QFETCH(QString, name);
    QFETCH(QString, message);
    TEquipmentMain main(engine);
    QVERIFY(main.ok());
    const int source = main.Tag;
    RunSql(ProjectCon(), QStringLiteral("UPDATE TAG SET DESCRIPTION = 'Box', DISCIPLINE_CODE = 'EL' WHERE TAG_SEQ_NO = %1").arg(source));
    TFrmEquipment &page = main.JumpToJB90();
    bool shot = false;
    OnNextDialog([&](QDialog &aDialog) {
        aDialog.findChild<QLineEdit *>(QStringLiteral("NameEd"))->setText(name);
        aDialog.findChild<QPushButton *>(QStringLiteral("OkButton"))->click();
        shot = SaveScreenshot(aDialog, QStringLiteral("/tmp/objpages-copy-equipment.png"));
        // An accepted name closes the dialog. After a refusal it stays open and has to be rejected
        // here, or the call that opened it would not return.
        if (aDialog.isVisible())
            aDialog.reject();
    });
    page.CopySelectedEquipment();
    QVERIFY(shot);
    const bool copied = message.isEmpty();
    QCOMPARE(main.fixture.ui->messages, copied ? QStringList() : QStringList{message});
    QCOMPARE(page.Equipment()->rowCount(), copied ? 2 : 1);
    if (copied) {
        // After the copy the page stands on the new equipment, and the typed jb-91 has become
        // JB-91.
        QCOMPARE(page.EquTagNoEd->text(), QStringLiteral("JB-91"));
        QCOMPARE(TextOf(QStringLiteral("SELECT DESCRIPTION || '/' || COALESCE(DISCIPLINE_CODE, '') FROM TAG WHERE TAG_NO = 'JB-91'")),
                 QStringLiteral("Box/EL"));
        QCOMPARE(IntOf(ProjectCon(), QStringLiteral("SELECT count(*) FROM TERMROW WHERE TAG_SEQ_NO = %1").arg(page.EquKey())), 0);
    }
}

#include "tst_equipmentpage.moc"
static TTestRegistration<TestEquipmentPage> registration;
