// Guards locations, systems and drums on both engines: drums found by name prefix, type,
// description, the names of their cables (across the comma of the joined names), status and
// fill (which follows their cables' lengths), the status stamps, the lengths from the cable
// types, and the trimming rules of the location look-ups.
#include "AssertionError.h"
#include "DbModify.h"
#include "Drum.h"
#include "GatewayProject.h"
#include "Location.h"
#include "NotImplemented.h"
#include "ObjectError.h"
#include "QvxSQLQuery.h"
#include "System.h"
#include "TestRegistry.h"

#include <QtTest>

using namespace GatewayProject;

namespace {
struct TDrums {
    int d1 = 0, d10 = 0, d1a = 0, d2 = 0;
};

int newDrum(TDbObj &aDb, const QString &aName, const QString &aType, double aLength, const QString &aDescription = {})
{
    TDrum drum;
    drum.DRUM_NAME = aName;
    drum.CABLE_TYPE = aType;
    drum.LENGTH = aLength;
    drum.DESCRIPTION = aDescription;
    drum.SaveNew(aDb.SDACCon());
    return drum.DRUM_SEQ_NO;
}

// D1 (CT-3X2.5, 500 m, W-101 and W-102 on it), D10 (CT-3X2.5, 300 m, W-1010), D1A (CT-4X10,
// 900 m), D2 (CT-4X10, no cables).
TDrums addDrums(TDbObj &aDb)
{
    TDrums drums;
    drums.d1 = newDrum(aDb, QStringLiteral("  D1 "), QStringLiteral("CT-3X2.5"), 500, QStringLiteral(" Yard north"));
    drums.d10 = newDrum(aDb, QStringLiteral("D10"), QStringLiteral("CT-3X2.5"), 300, QStringLiteral("Yard south"));
    drums.d1a = newDrum(aDb, QStringLiteral("D1A"), QStringLiteral("CT-4X10"), 900, QStringLiteral("Yard north 2"));
    drums.d2 = newDrum(aDb, QStringLiteral("D2"), QStringLiteral("CT-4X10"), 0);
    Exec(aDb, QStringLiteral("UPDATE CABLE SET DRUM_SEQ_NO = %1 WHERE CABLE_SEQ_NO IN (1, 2)").arg(drums.d1));
    Exec(aDb, QStringLiteral("UPDATE CABLE SET DRUM_SEQ_NO = %1 WHERE CABLE_SEQ_NO = 3").arg(drums.d10));
    return drums;
}

QStringList drumNames(const TObjList<TDrum> &aDrums)
{
    QStringList names;
    for (const auto &drum : aDrums)
        names << drum->DRUM_NAME;
    return names;
}

QStringList search(TDbObj &aDb, const QString &aName, const QString &aDescription, const QString &aType,
                   const QString &aCables, qint8 aStatus = dsAll, bool aOverfilled = false)
{
    return drumNames(TDrum_Utils::LoadDrums(aDb.SDACCon(), aName, aDescription, aType, aCables, aStatus, aOverfilled));
}

void setLengths(TDbObj &aDb, int aCable, double aRouted, double aFromTara, double aToTara)
{
    Exec(aDb, QStringLiteral("UPDATE CABLE SET ROUTED_LEN = %1, FROM_TARA_LEN = %2, TO_TARA_LEN = %3 WHERE CABLE_SEQ_NO = %4")
                  .arg(aRouted)
                  .arg(aFromTara)
                  .arg(aToTara)
                  .arg(aCable));
}
} // namespace

class TestDrums : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void searchByNameTypeAndCables_data() { AddEngineRows(); }
    void searchByNameTypeAndCables();
    void fillFollowsCableLengths_data() { AddEngineRows(); }
    void fillFollowsCableLengths();
    void statusStamps_data() { AddEngineRows(); }
    void statusStamps();
    void drumData_data() { AddEngineRows(); }
    void drumData();
    void locationsAndSystems_data() { AddEngineRows(); }
    void locationsAndSystems();

private:
    TEngineFixture m_fixture;
};

void TestDrums::searchByNameTypeAndCables()
{
    QFETCH(QString, engine);
    auto db = Open(m_fixture, engine);
    addDrums(*db);
    const QStringList all{QStringLiteral("D1"), QStringLiteral("D10"), QStringLiteral("D1A"), QStringLiteral("D2")};
    QCOMPARE(search(*db, {}, {}, {}, {}), all);
    QCOMPARE(search(*db, QStringLiteral("D1"), {}, {}, {}), (QStringList{QStringLiteral("D1"), QStringLiteral("D10"), QStringLiteral("D1A")}));
    QCOMPARE(search(*db, QStringLiteral("d1a"), {}, {}, {}), QStringList{QStringLiteral("D1A")});
    QCOMPARE(search(*db, {}, QStringLiteral("yard north"), {}, {}), (QStringList{QStringLiteral("D1"), QStringLiteral("D1A")}));
    QCOMPARE(search(*db, {}, {}, QStringLiteral("ct-4x10 "), {}), (QStringList{QStringLiteral("D1A"), QStringLiteral("D2")}));
    QCOMPARE(search(*db, {}, {}, QStringLiteral("CT-4"), {}), QStringList()); // the type compares with "="
    QCOMPARE(search(*db, {}, {}, {}, QStringLiteral("W-10")), (QStringList{QStringLiteral("D1"), QStringLiteral("D10")}));
    QCOMPARE(search(*db, {}, {}, {}, QStringLiteral("w-1010")), QStringList{QStringLiteral("D10")});
    QCOMPARE(search(*db, {}, {}, {}, QStringLiteral("101,W-102")), QStringList{QStringLiteral("D1")}); // across the comma
    QCOMPARE(search(*db, {}, {}, {}, QStringLiteral("102,W-101")), QStringList()); // joined in name order
    QCOMPARE(search(*db, QStringLiteral("D1"), QStringLiteral("Yard"), QStringLiteral("CT-3X2.5"), QStringLiteral("W-1010")),
             QStringList{QStringLiteral("D10")});
    // Search texts with quotes or "%" are values, nothing more.
    QCOMPARE(search(*db, QStringLiteral("D1' OR '1'='1"), {}, {}, {}), QStringList());
    QCOMPARE(search(*db, QStringLiteral("%"), {}, {}, {}), all);

    // A drum whose cable type has no row is found neither alone nor by the search.
    Exec(*db, QStringLiteral("INSERT INTO DRUM (DRUM_NAME, CABLE_TYPE, LENGTH, INSERTED_DATE, INSERTED_BY, UPDATED_DATE, "
                             "UPDATED_BY) VALUES ('D9', 'GONE', 10, %1, 'FIX', %1, 'FIX')")
                  .arg(db->dialect().now()));
    const int d9 = TQvxSQLQuery::GetInt(db->SDACCon(), QStringLiteral("SELECT DRUM_SEQ_NO FROM DRUM WHERE DRUM_NAME = 'D9'"));
    QVERIFY(d9 > 0);
    QVERIFY(!TDrum_Utils::GetDrum(db->SDACCon(), d9));
    QCOMPARE(search(*db, {}, {}, {}, {}), all);
}

void TestDrums::fillFollowsCableLengths()
{
    QFETCH(QString, engine);
    auto db = Open(m_fixture, engine);
    const TDrums drums = addDrums(*db);
    // D1: 500 m of a type with a margin of 10 %.
    setLengths(*db, W101, 200, 60, 40);
    setLengths(*db, W102, 100, 30, 30); // 300 routed + 160 tara: 460 x 1.1 = 506 > 500
    QCOMPARE(search(*db, {}, {}, {}, {}, dsAll, true), QStringList{QStringLiteral("D1")});
    setLengths(*db, W102, 100, 30, 20); // 450 x 1.1 = 495: fits
    QCOMPARE(search(*db, {}, {}, {}, {}, dsAll, true), QStringList());
    // D10 (no margin): 300 m against W-1010's 40 m, until the cable grows.
    setLengths(*db, W1010, 290, 5, 6);
    QCOMPARE(search(*db, {}, {}, {}, {}, dsAll, true), QStringList{QStringLiteral("D10")});
    // A drum length below what its cables use is kept as entered and shows as overfilled.
    auto d1 = TDrum_Utils::GetDrum(db->SDACCon(), drums.d1);
    d1->LENGTH = 100;
    d1->Update(db->SDACCon());
    QCOMPARE(TDrum_Utils::GetDrum(db->SDACCon(), drums.d1)->LENGTH, 100.0);
    QCOMPARE(search(*db, {}, {}, {}, {}, dsAll, true), (QStringList{QStringLiteral("D1"), QStringLiteral("D10")}));
    QCOMPARE(search(*db, QStringLiteral("D10"), {}, {}, {}, dsAll, true), QStringList{QStringLiteral("D10")});
    // A drum without cables is never overfilled, not even at 0 m (D2).
    // Moving a cable off a drum changes its fill at once.
    Exec(*db, QStringLiteral("UPDATE CABLE SET DRUM_SEQ_NO = NULL WHERE CABLE_SEQ_NO = 3"));
    QCOMPARE(search(*db, {}, {}, {}, {}, dsAll, true), QStringList{QStringLiteral("D1")});
    QCOMPARE(search(*db, {}, {}, {}, QStringLiteral("W-1010")), QStringList());
    // The query is handed over unopened; its sums are there for the drum page's report.
    auto query = TDrum_Utils::GetDrumSearchQuery(db->SDACCon(), QStringLiteral("D1"), {}, {}, {}, dsAll, true);
    QVERIFY(!query->isOpen());
    query->open();
    QCOMPARE(query->asFloat(QStringLiteral("SUM_ROUTED_LEN")), 300.0);
    QCOMPARE(query->asFloat(QStringLiteral("SUM_FROM_TARA_LEN")) + query->asFloat(QStringLiteral("SUM_TO_TARA_LEN")), 150.0);
    QCOMPARE(query->asFloat(QStringLiteral("SPARE_LENGTH_PCT")), 10.0);
}

void TestDrums::statusStamps()
{
    QFETCH(QString, engine);
    auto db = Open(m_fixture, engine);
    const TDrums drums = addDrums(*db);
    const QSqlDatabase con = db->SDACCon();
    CurrentDbUserId = QStringLiteral("STORE");
    TDrum_Utils::UpdateStatus(con, drums.d10, dsClosed, true);
    TDrum_Utils::UpdateStatus(con, drums.d1a, dsClosed, true);
    TDrum_Utils::UpdateStatus(con, drums.d1a, dsReleased, true);
    // A finished stamp without the earlier ones reads Finished; an empty stamp counts as none.
    TDrum_Utils::UpdateStatus(con, drums.d2, dsFinished, true);
    Exec(*db, QStringLiteral("UPDATE DRUM SET ST_CLOSED = '' WHERE DRUM_SEQ_NO = %1").arg(drums.d1));

    QCOMPARE(TDrum_Utils::GetDrum(con, drums.d1)->StatusText(), QStringLiteral("Open"));
    const auto d10 = TDrum_Utils::GetDrum(con, drums.d10);
    QCOMPARE(d10->StatusText(), QStringLiteral("Closed"));
    QCOMPARE(d10->ST_CLOSED, QStringLiteral("STORE"));
    QVERIFY(d10->ST_CLOSED_DATE.isValid());
    QCOMPARE(TDrum_Utils::GetDrum(con, drums.d1a)->StatusText(), QStringLiteral("Released"));
    QCOMPARE(TDrum_Utils::GetDrum(con, drums.d2)->StatusText(), QStringLiteral("Finished"));

    QCOMPARE(search(*db, {}, {}, {}, {}, dsOpen), (QStringList{QStringLiteral("D1"), QStringLiteral("D2")}));
    QCOMPARE(search(*db, {}, {}, {}, {}, dsClosed), QStringList{QStringLiteral("D10")});
    QCOMPARE(search(*db, {}, {}, {}, {}, dsReleased), QStringList{QStringLiteral("D1A")});
    QCOMPARE(search(*db, {}, {}, {}, {}, dsFinished), QStringList{QStringLiteral("D2")});
    QCOMPARE(search(*db, {}, {}, QStringLiteral("CT-3X2.5"), {}, dsClosed), QStringList{QStringLiteral("D10")});

    // Clearing removes user and date of that stamp only; the others and the data stay.
    TDrum_Utils::UpdateStatus(con, drums.d1a, dsReleased, false);
    const auto d1a = TDrum_Utils::GetDrum(con, drums.d1a);
    QVERIFY(d1a->ST_RELEASED.isEmpty());
    QVERIFY(!d1a->ST_RELEASED_DATE.isValid());
    QCOMPARE(d1a->ST_CLOSED, QStringLiteral("STORE"));
    QCOMPARE(d1a->LENGTH, 900.0);
    // An unknown stamp is refused before anything is written.
    QVERIFY_THROWS_EXCEPTION(TObjectError, TDrum_Utils::UpdateStatus(con, drums.d1, 4, true));
    QVERIFY_THROWS_EXCEPTION(TObjectError, TDrum_Utils::UpdateStatus(con, drums.d1, 0, false));
    CurrentDbUserId = kPlaceholderDbUserId;
}

void TestDrums::drumData()
{
    QFETCH(QString, engine);
    auto db = Open(m_fixture, engine);
    const TDrums drums = addDrums(*db);
    const QSqlDatabase con = db->SDACCon();

    const auto d1 = TDrum_Utils::GetDrum(con, drums.d1);
    QVERIFY(d1);
    QCOMPARE(d1->DRUM_NAME, QStringLiteral("D1")); // trimmed on insert
    QCOMPARE(d1->DESCRIPTION, QStringLiteral("Yard north"));
    QCOMPARE(d1->CABLE_TYPE, QStringLiteral("CT-3X2.5"));
    QCOMPARE(d1->RoutedLen, 0.0);
    QVERIFY(TDrum_Utils::DrumExistsInDb(con, QStringLiteral("d1 ")));
    QVERIFY(!TDrum_Utils::DrumExistsInDb(con, QStringLiteral("D3")));
    QVERIFY(!TDrum_Utils::GetDrum(con, 999));

    // Lengths from the cable types: only the drums of the given type, then every drum.
    TDrum_Utils::UpdateDrumLengths(con, QStringLiteral("ct-3x2.5"));
    QCOMPARE(TDrum_Utils::GetDrum(con, drums.d10)->LENGTH, 500.0);
    QCOMPARE(TDrum_Utils::GetDrum(con, drums.d1a)->LENGTH, 900.0);
    TDrum_Utils::UpdateDrumLengths(con, QString());
    QCOMPARE(TDrum_Utils::GetDrum(con, drums.d1a)->LENGTH, 1000.0);
    // A drum whose type has no row makes the whole update fail: no drum changes.
    Exec(*db, QStringLiteral("UPDATE DRUM SET LENGTH = 1 WHERE DRUM_SEQ_NO = %1").arg(drums.d2));
    Exec(*db, QStringLiteral("INSERT INTO DRUM (DRUM_NAME, CABLE_TYPE, LENGTH, INSERTED_DATE, INSERTED_BY, UPDATED_DATE, "
                             "UPDATED_BY) VALUES ('D9', 'GONE', 10, %1, 'FIX', %1, 'FIX')")
                  .arg(db->dialect().now()));
    QVERIFY(CaughtDbError([&] { TDrum_Utils::UpdateDrumLengths(con, QString()); }));
    QCOMPARE(TDrum_Utils::GetDrum(con, drums.d2)->LENGTH, 1.0);

    // A negative length is refused; a drum with cables cannot be deleted.
    TDrum bad;
    bad.DRUM_NAME = QStringLiteral("D-neg");
    bad.CABLE_TYPE = QStringLiteral("CT-4X10");
    bad.LENGTH = -5;
    QVERIFY_THROWS_EXCEPTION(TObjectError, bad.SaveNew(con));
    QVERIFY(!TDrum_Utils::DrumExistsInDb(con, QStringLiteral("D-neg")));
    QVERIFY(CaughtDbError([&] { TDrum_Utils::DeleteDrum(con, drums.d1); }));
    QVERIFY(TDrum_Utils::GetDrum(con, drums.d1));
    TDrum_Utils::DeleteDrum(con, drums.d2);
    QVERIFY(!TDrum_Utils::GetDrum(con, drums.d2));
}

void TestDrums::locationsAndSystems()
{
    QFETCH(QString, engine);
    auto db = Open(m_fixture, engine);
    const QSqlDatabase con = db->SDACCon();
    // The existence test trims, the key look-up does not; trailing blanks change neither.
    QVERIFY(TLocation_Utils::LocationCodeExistsInDb(con, QStringLiteral(" L1")));
    QCOMPARE(TLocation_Utils::GetLocationSeqNo(con, QStringLiteral(" L1")), -1);
    QVERIFY(TLocation_Utils::LocationCodeExistsInDb(con, QStringLiteral("l1  ")));
    QCOMPARE(TLocation_Utils::GetLocationSeqNo(con, QStringLiteral("L1  ")), 1);
    QCOMPARE(TLocation_Utils::Get(con, QStringLiteral("l2"))->Description, QStringLiteral("Substation"));
    try {
        TLocation_Utils::Get(con, QStringLiteral("L9"));
        QFAIL("a missing location must raise");
    } catch (const TAssertionError &error) {
        QCOMPARE(error.message(), QStringLiteral("Location not found: L9"));
    }
    TLocation location;
    location.LOCATION_SEQ_NO = 77;
    location.Location_Code = QStringLiteral(" L4 ");
    location.Description = QStringLiteral(" Roof ");
    TLocation_Utils::SaveNewLocation(con, location);
    QCOMPARE(location.LOCATION_SEQ_NO, 77);
    const int l4 = TLocation_Utils::GetLocationSeqNo(con, QStringLiteral("L4"));
    QVERIFY(l4 > 3);
    QCOMPARE(TLocation_Utils::Get(con, QStringLiteral("L4"))->Description, QStringLiteral("Roof"));
    QVERIFY(TLocation_Utils::DeleteLocation(con, l4));
    QVERIFY(!TLocation_Utils::LocationCodeExistsInDb(con, QStringLiteral("L4")));

    QCOMPARE(TSystem::GetSystemSeqNo(con, QStringLiteral("sys2")), 2);
    QCOMPARE(TSystem::GetSystemSeqNo(con, QStringLiteral("SYS9")), -1);
    QVERIFY(!TSystem::DeleteSystemCode(con, 1)); // cables still belong to it
    QCOMPARE(TSystem::GetSystemSeqNo(con, QStringLiteral("SYS1")), 1);
    Exec(*db, QStringLiteral("INSERT INTO FUNC_SYSTEM (SYSTEM_NO) VALUES ('SYS3')"));
    QVERIFY(TSystem::DeleteSystemCode(con, TSystem::GetSystemSeqNo(con, QStringLiteral("SYS3"))));
    QCOMPARE(TSystem::GetSystemSeqNo(con, QStringLiteral("SYS3")), -1);
    try {
        TSystem::SystemCodeExistsInDb(con, QStringLiteral("SYS1"));
        QFAIL("not implemented");
    } catch (const TNotImplementedError &error) {
        QCOMPARE(error.message(), QStringLiteral("SystemCodeExistsInDb not implemented"));
    }
    QVERIFY_THROWS_EXCEPTION(TNotImplementedError, TSystem::Save(con, TSystem()));
}

static TTestRegistration<TestDrums> registration;
#include "tst_drums.moc"
