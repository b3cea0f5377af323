// Two seats on one project, on both engines: a page's Save never overwrites what the other seat
// changed or deleted since the page loaded the object, and says so once, naming who and when.
#include "CableDetailStore.h"
#include "DrumWriter.h"
#include "EquipmentFixture.h"
#include "EquipmentWriter.h"
#include "NodeWriter.h"
#include "TestClassRegistry.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>

namespace {
// What the test needs to know of one page and its kind of object.
struct TSeatObject
{
    TPageKind Page;
    QString Table;
    QString KeyColumn;
    QString DescriptionField;   // object name of the page's description field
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
                    QString error;
                    TCableDetailStore(aDb).Delete(aKey, error);
                    return error;
                }};
    if (aKind == QLatin1String("equipment"))
        return {TPageKind::Equipment, QStringLiteral("TAG"), QStringLiteral("TAG_SEQ_NO"), QStringLiteral("EquDescEd"),
                [](const QString &aName) { return AddEquipment(aName); },
                [](TDbObj &aDb, int aKey) { return TEquipmentWriter::Delete(aDb.SDACCon(), aKey); }};
    if (aKind == QLatin1String("node"))
        return {TPageKind::Nodes, QStringLiteral("NODE"), QStringLiteral("NODE_SEQ_NO"), QStringLiteral("NodeDescEd"),
                [](const QString &aName) { return AddNode(ProjectCon(), aName, 900, 900, 900); },
                [](TDbObj &aDb, int aKey) { return TNodeWriter::Delete(aDb.SDACCon(), aKey).Message; }};
    return {TPageKind::Drums, QStringLiteral("DRUM"), QStringLiteral("DRUM_SEQ_NO"), QStringLiteral("DescriptionEd"),
            [](const QString &aName) {
                TDrum drum;
                drum.DRUM_NAME = aName;
                drum.CABLE_TYPE = QStringLiteral("NYY-J 4x2.5");
                drum.LENGTH = 100;
                drum.SaveNew(ProjectCon());
                return drum.DRUM_SEQ_NO;
            },
            [](TDbObj &aDb, int aKey) { return TDrumWriter::Delete(aDb.SDACCon(), aKey); }};
}

// Runs aWork as the user BERT on a connection of his own.
void AsBert(TLoggedOnMain &aMain, const std::function<void(TDbObj &)> &aWork)
{
    const QString anna = CurrentDbUserId;
    CurrentDbUserId = QStringLiteral("BERT");
    aMain.fixture.runOn(aMain.link, aWork);
    CurrentDbUserId = anna;
}

QString Description(const TSeatObject &aObject, int aKey)
{
    return TextOf(QStringLiteral("SELECT DESCRIPTION FROM %1 WHERE %2 = %3").arg(aObject.Table, aObject.KeyColumn).arg(aKey));
}
} // namespace

class TestTwoSeats : public QObject
{
    Q_OBJECT
private slots:
    void saveAfterTheOtherSeat_data();
    void saveAfterTheOtherSeat();
};

void TestTwoSeats::saveAfterTheOtherSeat_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<QString>("message");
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
    main.window().PageAction(object.Page)->trigger();
    page.JumpToObject(name);
    QTRY_VERIFY(page.IsObjectShown());
    main.window().acEdit->trigger();
    QVERIFY(page.EditMode());
    auto *description = page.findChild<QLineEdit *>(object.DescriptionField);
    QVERIFY(description);
    description->setText(QStringLiteral("Anna's"));

    AsBert(main, [&](TDbObj &aDb) {
        if (deleted) {
            QCOMPARE(object.Delete(aDb, key), QString());
            return;
        }
        TQvxSQLQuery query(aDb.SDACCon());
        query.setSql(QStringLiteral("UPDATE %1 SET DESCRIPTION = 'Bert''s', UPDATED_BY = :BY, UPDATED_DATE = %2 WHERE %3 = :KEY")
                         .arg(object.Table, aDb.dialect().now(), object.KeyColumn));
        query.setStringParam(QStringLiteral("BY"), QStringLiteral("BERT"));
        query.setIntParam(QStringLiteral("KEY"), key);
        query.exec();
    });
    main.fixture.ui->messages.clear();
    page.SaveButton()->click();

    QVERIFY(page.EditMode());   // the edit stays, nothing was written
    QCOMPARE(main.fixture.ui->messages.size(), 1);
    QVERIFY2(main.fixture.ui->messages.first().contains(message), qPrintable(main.fixture.ui->messages.first()));
    QCOMPARE(Description(object, key), deleted ? QString() : QStringLiteral("Bert's"));
    if (!deleted)
        QVERIFY(SaveScreenshot(main.window(), QStringLiteral("/tmp/twoseats-%1-%2.png").arg(engine, kind)));
}

#include "tst_twoseats.moc"
static TTestRegistration<TestTwoSeats> registration;
