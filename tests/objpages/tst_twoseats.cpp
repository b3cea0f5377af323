// Two seats on one project, on both engines: a page's Save never overwrites what the other seat
// changed or deleted since the page loaded the object, and says so once, naming who and when.
#include "CableDetailStore.h"
#include "CableListModel.h"
#include "DbReconnect.h"
#include "DrumWriter.h"
#include "EquipmentFixture.h"
#include "EquipmentWriter.h"
#include "NodeWriter.h"
#include "TestClassRegistry.h"
#include "WidgetUserInterface.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>

namespace {
// What the test needs to know of one page and its kind of object.
struct TSeatObject
{
    TPageKind Page;
    // Table and KeyColumn are put into SQL text as they are, because names of tables and columns
    // cannot be bound as parameters.
    QString Table;
    QString KeyColumn;
    QString DescriptionField;   // object name of the page's description field
    // Stores a new object under the given name through the project's own connection and returns
    // its key.
    std::function<int(const QString &)> Add;
    std::function<QString(TDbObj &, int)> Delete;   // the other seat's delete, empty on success
};

TSeatObject SeatObject(const QString &aKind)
{
    if (aKind == QLatin1String("cable"))
        return {TPageKind::Cables, QStringLiteral("CABLE"), QStringLiteral("CABLE_SEQ_NO"), QStringLiteral("edDescription"),
                [](const QString &aName) {
                    return AddCable(ProjectCon(), aName, QStringLiteral("NYY-J 4x2.5"), QStringLiteral("LV"), 0, 0);
                },
                [](TDbObj &aDb, int aKey) {
                    // The store reports through an out parameter; it is returned so that this
                    // delete follows the same rule as the others, where empty text means success.
                    QString error;
                    TCableDetailStore(aDb).Delete(aKey, error);
                    return error;
                }};
    if (aKind == QLatin1String("equipment"))
        return {TPageKind::Equipment, QStringLiteral("TAG"), QStringLiteral("TAG_SEQ_NO"), QStringLiteral("EquDescEd"),
                [](const QString &aName) { return AddEquipment(aName); },
                [](TDbObj &aDb, int aKey) { return TEquipmentWriter::Delete(aDb.SDACCon(), aKey); }};
    // The node writer returns a result with more than text; its Message is all that is needed
    // here.
    if (aKind == QLatin1String("node"))
        return {TPageKind::Nodes, QStringLiteral("NODE"), QStringLiteral("NODE_SEQ_NO"), QStringLiteral("NodeDescEd"),
                [](const QString &aName) { return AddNode(ProjectCon(), aName, 900, 900, 900); },
                [](TDbObj &aDb, int aKey) { return TNodeWriter::Delete(aDb.SDACCon(), aKey).Message; }};
    // The last case has no test of its own, so any kind other than the three above gives a drum.
    return {TPageKind::Drums, QStringLiteral("DRUM"), QStringLiteral("DRUM_SEQ_NO"), QStringLiteral("DescriptionEd"),
            [](const QString &aName) {
                TDrum drum;
                drum.DRUM_NAME = aName;
                drum.CABLE_TYPE = QStringLiteral("NYY-J 4x2.5");
                drum.LENGTH = 100;
                // SaveNew fills in the key, so DRUM_SEQ_NO may be read only after it.
                drum.SaveNew(ProjectCon());
                return drum.DRUM_SEQ_NO;
            },
            [](TDbObj &aDb, int aKey) { return TDrumWriter::Delete(aDb.SDACCon(), aKey); }};
}

// Runs aWork as the user BERT on a connection of his own.
void AsBert(TLoggedOnMain &aMain, const std::function<void(TDbObj &)> &aWork)
{
    // The user id is global to the program. It is swapped just for this work and then put back, so
    // that what the page saves afterwards runs under the first user again.
    const QString anna = CurrentDbUserId;
    CurrentDbUserId = QStringLiteral("BERT");
    aMain.fixture.runOn(aMain.link, aWork);
    CurrentDbUserId = anna;
}

// Ends the program's server sessions as an administrator, a restart or an idle timeout would.
void EndSessions(TLoggedOnMain &aMain)
{
    // Works on a connection of its own, because the program's sessions are the ones to be ended.
    // The query spares its own session by pg_backend_pid(), or it would cut itself off, and the
    // database name keeps it from ending sessions of other databases.
    const QString database = aMain.link.Database();
    aMain.fixture.runOn(aMain.link, [&](TDbObj &aDb) {
        TQvxSQLQuery query(aDb.SDACCon());
        query.setSql(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity "
                                    "WHERE datname = :DB AND pid <> pg_backend_pid()"));
        query.setStringParam(QStringLiteral("DB"), database);
        query.open();
    });
}

// Lets the way the session ends run: "terminate" ends it at once; "restart" stops the server,
// which stays down until aRestart runs.
void LoseConnection(TLoggedOnMain &aMain, const QString &aHow)
{
    // The cluster is shared between tests. Whoever passes "restart" has to call startServer again,
    // or whatever uses the server next finds none.
    if (aHow == QLatin1String("terminate"))
        EndSessions(aMain);
    else
        QVERIFY(SharedPgCluster().stopServer());
}

// Shows aMessage as the program's message dialog and renders it to aFile.
bool PictureMessage(const QString &aMessage, const QString &aFile)
{
    bool shot = false;
    // The handler is registered first because message() waits until its dialog is closed, which
    // accept() does here. If no dialog appears, the result stays false.
    OnNextDialog([&](QDialog &aDialog) {
        shot = SaveScreenshot(aDialog, aFile);
        aDialog.accept();
    });
    // The fixture's user interface records messages without a dialog, so the picture needs the
    // real one.
    TWidgetUserInterface(false).message(aMessage, TMsgKind::Error);
    return shot;
}

QString StatusText(TLoggedOnMain &aMain)
{
    // Found by object name; findChild returns null if the label is called anything else.
    return aMain.window().findChild<QLabel *>(QStringLiteral("StatusPanel1"))->text();
}

QString Description(const TSeatObject &aObject, int aKey)
{
    // The first arg call fills %1 and %2 in one go, and the second puts the key in %3. For a
    // deleted object there is no row, and the tests expect an empty text.
    return TextOf(QStringLiteral("SELECT DESCRIPTION FROM %1 WHERE %2 = %3").arg(aObject.Table, aObject.KeyColumn).arg(aKey));
}
} // namespace

class TestTwoSeats : public QObject
{
    Q_OBJECT
private slots:
    void saveAfterTheOtherSeat_data();
    void saveAfterTheOtherSeat();
    void cableListFollowsTheOtherSeat_data();
    void cableListFollowsTheOtherSeat();
    void lostConnectionKeepsTheEdit_data();
    void lostConnectionKeepsTheEdit();
    void lostConnectionWhileViewing_data();
    void lostConnectionWhileViewing();
};

void TestTwoSeats::saveAfterTheOtherSeat_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QString>("message");
    // Two engines, four kinds and two actions make 16 rows. The message for a change stops after
    // "on " because a date follows that the test cannot know, so it is compared as a part of the
    // text.
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
        for (const char *kind : {"cable", "equipment", "node", "drum"}) {
            QTest::addRow("%s: %s changed", qPrintable(engine), kind)
                << engine << QString::fromLatin1(kind) << false
                << QStringLiteral("The %1 has been changed by BERT on ").arg(QLatin1String(kind));
            QTest::addRow("%s: %s deleted", qPrintable(engine), kind)
                << engine << QString::fromLatin1(kind) << true
                << QStringLiteral("The %1 has been deleted by another user").arg(QLatin1String(kind));
        }
}

void TestTwoSeats::saveAfterTheOtherSeat()
{
    QFETCH(QString, engine);
    QFETCH(QString, kind);
    QFETCH(bool, deleted);
    QFETCH(QString, message);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    const TSeatObject object = SeatObject(kind);
    const QString name = QStringLiteral("X-90");
    const int key = object.Add(name);
    QVERIFY(key > 0);
    TObjectPage &page = *main.window().Page(object.Page);
    // The page is brought to the front first, since the window's Edit action works on the page
    // that is shown.
    main.window().PageAction(object.Page)->trigger();
    page.JumpToObject(name);
    // The object may appear only after some events have been handled, so the check is repeated for
    // a while instead of made once.
    QTRY_VERIFY(page.IsObjectShown());
    main.window().acEdit->trigger();
    QVERIFY(page.EditMode());
    auto *description = page.findChild<QLineEdit *>(object.DescriptionField);
    QVERIFY(description);
    // From here the page holds an unsaved edit based on the object as it was loaded. The other
    // seat must act after this point, or there would be no conflict.
    description->setText(QStringLiteral("Anna's"));

    AsBert(main, [&](TDbObj &aDb) {
        if (deleted) {
            // An empty text means that the delete worked. The check sits in a lambda, so a failure
            // leaves the lambda and not the test.
            QCOMPARE(object.Delete(aDb, key), QString());
            return;
        }
        TQvxSQLQuery query(aDb.SDACCon());
        // The user and the time are written along with the text because the message names them.
        // The engine's own expression for the current time is put into the statement, as it is SQL
        // and not a value; the doubled quote stores "Bert's".
        query.setSql(QStringLiteral("UPDATE %1 SET DESCRIPTION = 'Bert''s', UPDATED_BY = :BY, UPDATED_DATE = %2 WHERE %3 = :KEY")
                         .arg(object.Table, aDb.dialect().now(), object.KeyColumn));
        query.setStringParam(QStringLiteral("BY"), QStringLiteral("BERT"));
        query.setIntParam(QStringLiteral("KEY"), key);
        query.exec();
    });
    // Drops whatever was said before, so the count of one below is about this save.
    main.fixture.ui->messages.clear();
    page.SaveButton()->click();

    QVERIFY(page.EditMode());   // the edit stays, nothing was written
    QCOMPARE(main.fixture.ui->messages.size(), 1);
    QVERIFY2(main.fixture.ui->messages.first().contains(message), qPrintable(main.fixture.ui->messages.first()));
    // The other seat's work must stand: its text is still there after a change, and a deleted
    // object was not brought back by the save.
    QCOMPARE(Description(object, key), deleted ? QString() : QStringLiteral("Bert's"));
    // The file name carries no engine, so one engine draws the pictures.
    if (engine == kPostgresEngine)
        QVERIFY(PictureMessage(main.fixture.ui->messages.first(),
                               QStringLiteral("/tmp/twoseats-%1-%2.png").arg(kind, deleted ? "deleted" : "changed")));
}

void TestTwoSeats::cableListFollowsTheOtherSeat_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<bool>("deleted");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        QTest::addRow("%s: changed, refused, cancelled", qPrintable(engine)) << engine << false;
        QTest::addRow("%s: deleted, then edited", qPrintable(engine)) << engine << true;
    }
}

// The list shows the stored cable: the other seat's description after a refused save and
// Cancel; a cable the other seat deleted leaves the list and cannot be edited.
void TestTwoSeats::cableListFollowsTheOtherSeat()
{
    QFETCH(QString, engine);
    QFETCH(bool, deleted);
    TLoggedOnMain main(engine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    const TSeatObject object = SeatObject(QStringLiteral("cable"));
    const int key = object.Add(QStringLiteral("X-90"));
    TfrmCable &page = main.cables();
    page.JumpToObject(QStringLiteral("X-90"));
    QTRY_VERIFY(page.IsObjectShown());
    // The jump lists just this cable, so the row counts below go from 1 to 0 when it disappears.
    QCOMPARE(page.Cables()->rowCount(), 1);
    auto &messages = main.fixture.ui->messages;
    if (deleted) {
        // Here the delete comes before editing starts, so it is the Edit action that has to notice
        // it, not the save.
        AsBert(main, [&](TDbObj &aDb) { QCOMPARE(object.Delete(aDb, key), QString()); });
        messages.clear();
        main.window().acEdit->trigger();
        QCOMPARE(messages, QStringList{QStringLiteral("The cable X-90 has been deleted by another user.")});
        QVERIFY(PictureMessage(messages.first(), QStringLiteral("/tmp/twoseats-edit-deleted-cable.png")));
        // No edit starts, the page shows no object, and list, count text and Edit action all
        // follow from that.
        QVERIFY(!page.EditMode());
        QVERIFY(!page.IsObjectShown());
        QCOMPARE(page.Cables()->rowCount(), 0);
        QCOMPARE(page.CountText(), QStringLiteral("Count : 0"));
        QVERIFY(!main.window().acEdit->isEnabled());
        return;
    }
    main.window().acEdit->trigger();
    page.edDescription->setText(QStringLiteral("Anna's"));
    AsBert(main, [&](TDbObj &aDb) {
        TQvxSQLQuery query(aDb.SDACCon());
        query.setSql(QStringLiteral("UPDATE CABLE SET DESCRIPTION = 'Bert''s', UPDATED_BY = 'BERT', UPDATED_DATE = %1 "
                                    "WHERE CABLE_SEQ_NO = :KEY").arg(aDb.dialect().now()));
        query.setIntParam(QStringLiteral("KEY"), key);
        query.exec();
    });
    // This save is refused because the row changed after editing began; the typed text is still in
    // the field.
    page.SaveButton()->click();
    QVERIFY(page.EditMode());
    page.CancelButton()->click();
    QVERIFY(!page.EditMode());
    // Cancel must read the cable again. Putting back what was loaded before the edit would show
    // the old description, neither "Anna's" nor "Bert's". The list row has to follow as well.
    QCOMPARE(page.edDescription->text(), QStringLiteral("Bert's"));
    QCOMPARE(page.Cables()->Row(0).Description, QStringLiteral("Bert's"));
}

void TestTwoSeats::lostConnectionKeepsTheEdit_data()
{
    // There is no engine column: SQLite has no server session that could be lost, so the test runs
    // on PostgreSQL.
    QTest::addColumn<QString>("how");
    QTest::newRow("session ended") << QStringLiteral("terminate");
    QTest::newRow("server stopped and started") << QStringLiteral("restart");
}

// The edit survives the loss: one message per Save, the same Save works once the server answers,
// and what it writes is written once.
void TestTwoSeats::lostConnectionKeepsTheEdit()
{
    QFETCH(QString, how);
    TLoggedOnMain main(kPostgresEngine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    TObjectPage &page = *main.window().Page(TPageKind::Cables);
    page.JumpToObject(QStringLiteral("W-201"));
    QTRY_VERIFY(page.IsObjectShown());
    main.window().acEdit->trigger();
    auto *description = page.findChild<QLineEdit *>(QStringLiteral("edDescription"));
    description->setText(QStringLiteral("Kept over the loss"));
    // The connection goes while the edit is open, and the page learns of it only through the Save
    // below.
    LoseConnection(main, how);
    auto &messages = main.fixture.ui->messages;
    messages.clear();
    // Expected to fail with a single message, even if several statements of the save would have
    // met the dead session.
    page.SaveButton()->click();
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(TDbReconnect::LostText()), qPrintable(messages.first()));
    QVERIFY(PictureMessage(messages.first(), QStringLiteral("/tmp/twoseats-lost-save-%1.png").arg(how)));
    QVERIFY(page.EditMode());
    QCOMPARE(description->text(), QStringLiteral("Kept over the loss"));
    QVERIFY(GlobalData->IsConnected());   // the project stays open, only its session is gone
    QCOMPARE(StatusText(main), QStringLiteral("Not connected to the server"));
    QVERIFY(main.window().acFileOpen->isEnabled());
    // After "terminate" the server still answers, so the next Save can succeed at once. After
    // "restart" it is down until startServer, and a second Save must say that it cannot be reached
    // instead of repeating that the connection was lost.
    if (how == QLatin1String("restart")) {
        messages.clear();
        page.SaveButton()->click();   // the server is still down
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().contains(TDbReconnect::UnreachableText()), qPrintable(messages.first()));
        QVERIFY(PictureMessage(messages.first(), QStringLiteral("/tmp/twoseats-server-down-message.png")));
        QVERIFY(page.EditMode());
        QVERIFY(main.window().acFileOpen->isEnabled());
        QVERIFY(SaveScreenshot(main.window(), QStringLiteral("/tmp/twoseats-server-down.png")));
        QVERIFY(SharedPgCluster().startServer());
    }
    messages.clear();
    // The same click now connects again by itself and saves; no message appears, and the status
    // text is cleared.
    page.SaveButton()->click();
    QCOMPARE(messages, QStringList());
    QVERIFY(!page.EditMode());
    QCOMPARE(StatusText(main), QString());
    // One row with the new text and one W-201: the failed attempts neither wrote the change a
    // second time nor added another cable.
    QCOMPARE(IntOf(ProjectCon(), QStringLiteral("SELECT count(*) FROM CABLE WHERE DESCRIPTION = 'Kept over the loss'")), 1);
    QCOMPARE(IntOf(ProjectCon(), QStringLiteral("SELECT count(*) FROM CABLE WHERE CABLE_NAME = 'W-201'")), 1);
}

void TestTwoSeats::lostConnectionWhileViewing_data()
{
    // Both tests lose the connection in the same two ways, so they share the rows.
    lostConnectionKeepsTheEdit_data();
}

// A seat that only views gets one plain message, keeps its pages and is back with its next action.
void TestTwoSeats::lostConnectionWhileViewing()
{
    QFETCH(QString, how);
    TLoggedOnMain main(kPostgresEngine, QStringLiteral("NA"));
    QVERIFY(main.ok());
    TObjectPage &page = *main.window().Page(TPageKind::Cables);
    page.JumpToObject(QStringLiteral("W-201"));
    QTRY_VERIFY(page.IsObjectShown());
    LoseConnection(main, how);
    // The server is up again before the next action, so in both rows the server answers and just
    // the old session is dead.
    if (how == QLatin1String("restart"))
        QVERIFY(SharedPgCluster().startServer());
    auto &messages = main.fixture.ui->messages;
    messages.clear();
    main.window().acNew->trigger();   // reads every code table the dialog offers
    // Several reads fail in a row, yet the user is told once.
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(TDbReconnect::LostText()), qPrintable(messages.first()));
    // FATAL is the severity PostgreSQL puts before such errors; its raw text must not reach the
    // user.
    QVERIFY(!messages.first().contains(QLatin1String("FATAL")));
    QVERIFY(PictureMessage(messages.first(), QStringLiteral("/tmp/twoseats-lost-new-%1.png").arg(how)));
    QVERIFY(page.SearchButton()->isEnabled());
    QVERIFY(main.window().acRefresh->isEnabled());
    messages.clear();
    // Refresh alone brings the seat back: no message, the cable still shown and an empty status
    // text.
    main.window().acRefresh->trigger();
    QCOMPARE(messages, QStringList());
    QVERIFY(page.IsObjectShown());
    QCOMPARE(StatusText(main), QString());
}

#include "tst_twoseats.moc"
// Exists for its constructor, which runs at program start.
static TTestRegistration<TestTwoSeats> registration;
