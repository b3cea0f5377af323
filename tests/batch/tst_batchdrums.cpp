// Guards putting cables on drums on both engines: the batch is of one cable type and leaves out
// cables that have a drum, a cable goes to the first open drum of its type with room after the
// type's margin or else onto a new drum, drum names never repeat one already held (in any letter
// case), a cable longer than the longest drum is counted as not added, and a failed write leaves
// no drum and no cable changed.
#include "BatchFixture.h"
#include "CableBatchDrums.h"
#include "Drum.h"
#include "DbCableTagTable.h"
#include "TestClassRegistry.h"

#include <QSqlQuery>
#include <QtTest>

namespace {
// Stores a drum of CT10 and returns its key, which is read from the row object after SaveNew has
// stored it. Closing is a second step because UpdateStatus finds the drum by that key.
int AddDrum(const QSqlDatabase &aCon, const QString &aName, double aLength, bool aClosed = false)
{
    TDrum drum;
    drum.DRUM_NAME = aName;
    drum.CABLE_TYPE = QStringLiteral("CT10");
    drum.LENGTH = aLength;
    drum.SaveNew(aCon);
    if (aClosed)
        TDrum_Utils::UpdateStatus(aCon, drum.DRUM_SEQ_NO, dsClosed, true);
    return drum.DRUM_SEQ_NO;
}

// A cable of CT10 with its routed length and both taras.
int AddLengthCable(TRoutingUiFixture &aProject, const QString &aName, double aRouted, double aTara, int aDrum = 0)
{
    // The end nodes are passed as 0 because these tests depend on lengths and types, not on a
    // route.
    const int key = AddCable(aProject.con(), aName, QStringLiteral("CT10"), QStringLiteral("LV"), 0, 0);
    // The drum tests work with routed length plus both taras, and %2 fills both ends: 48 with a
    // tara of 1 counts as 50. An aDrum of 0 is stored as NULL, which is how a cable without a drum
    // looks.
    RunSql(aProject.con(), QStringLiteral("UPDATE CABLE SET ROUTED_LEN = %1, FROM_TARA_LEN = %2, TO_TARA_LEN = %2, DRUM_SEQ_NO = %3 "
                                          "WHERE CABLE_SEQ_NO = %4")
                               .arg(aRouted).arg(aTara).arg(aDrum > 0 ? QString::number(aDrum) : QStringLiteral("NULL")).arg(key));
    return key;
}

// The left join keeps the cable's row when it has no drum, so the name comes back null and reads
// as an empty string. A missing cable gives a text of its own, so a misspelt name cannot pass for
// "not on a drum".
QString DrumOf(TRoutingUiFixture &aProject, const QString &aName)
{
    QSqlQuery query(aProject.con());
    query.prepare(QStringLiteral("SELECT D.DRUM_NAME FROM CABLE C LEFT JOIN DRUM D ON D.DRUM_SEQ_NO = C.DRUM_SEQ_NO "
                                 "WHERE C.CABLE_NAME = :N"));
    query.bindValue(QStringLiteral(":N"), aName);
    query.exec();
    return query.next() ? query.value(0).toString() : QStringLiteral("no such cable");
}

// Owned keeps the cables alive and Listed holds plain pointers to the same objects in the same
// order. Returning or moving the struct leaves those pointers valid because the cables live on the
// heap, but Listed must not be used after the struct is gone.
struct TDrumProject
{
    std::vector<std::unique_ptr<TDbCableTag>> Owned;
    std::vector<TDbCableTag *> Listed;
};

// The cables of aNames as the batch dialog lists them.
TDrumProject Listed(TRoutingUiFixture &aProject, const QStringList &aNames)
{
    TDrumProject listed;
    for (const QString &name : aNames) {
        // The cable is loaded here, so SQL run later changes the stored row but not this object.
        // The stale case in oneTypePerBatch depends on that difference.
        listed.Owned.push_back(aProject.db().Table<TDbCableTagTable>().GetBySeqNo(aProject.cableKey(name)));
        listed.Listed.push_back(listed.Owned.back().get());
    }
    return listed;
}
} // namespace

// Qt Test calls the slot ending in _data first and then runs its partner once per row.
// AddEngineRows supplies the "engine" column the tests fetch, so each of those runs on every
// engine with a project of its own.
class TestBatchDrums : public QObject
{
    Q_OBJECT
private slots:
    void namesSkipThoseHeld_data();
    void namesSkipThoseHeld();
    void cablesGoToTheFirstDrumWithRoom_data() { AddEngineRows(); }
    void cablesGoToTheFirstDrumWithRoom();
    void oneTypePerBatch_data() { AddEngineRows(); }
    void oneTypePerBatch();
    void failedWriteChangesNothing_data() { AddEngineRows(); }
    void failedWriteChangesNothing();
};

// These rows carry no engine because NextDrumName works from the set of names it is given, without
// a database.
void TestBatchDrums::namesSkipThoseHeld_data()
{
    QTest::addColumn<QStringList>("held");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("none") << QStringList() << QStringList{QStringLiteral("CABLEDRUM-X-001"), QStringLiteral("CABLEDRUM-X-002")};
    // The first free number is used, not the one after the highest: 001 is held so 002 is given,
    // then 003 is held so 004 follows.
    QTest::newRow("gaps") << QStringList{QStringLiteral("CABLEDRUM-X-001"), QStringLiteral("CABLEDRUM-X-003")}
                          << QStringList{QStringLiteral("CABLEDRUM-X-002"), QStringLiteral("CABLEDRUM-X-004")};
    QTest::newRow("other case") << QStringList{QStringLiteral("cabledrum-x-001")}
                                << QStringList{QStringLiteral("CABLEDRUM-X-002"), QStringLiteral("CABLEDRUM-X-003")};
    // A high number in use does not move the start, so 999 still leaves 001 and 002 to be given.
    QTest::newRow("past a thousand") << QStringList{QStringLiteral("CABLEDRUM-X-999")}
                                     << QStringList{QStringLiteral("CABLEDRUM-X-001"), QStringLiteral("CABLEDRUM-X-002")};
}

void TestBatchDrums::namesSkipThoseHeld()
{
    QFETCH(QStringList, held);
    QFETCH(QStringList, expected);
    // The set holds names in upper case, so a caller has to fold each name before inserting it.
    // The "other case" row passes only because cabledrum-x-001 is folded here.
    QSet<QString> taken;
    for (const QString &name : held)
        taken.insert(name.toUpper());
    int counter = 1;
    QStringList names;
    for (int i = 0; i < expected.size(); ++i) {
        names << TCableBatchDrums::NextDrumName(QStringLiteral("X"), counter, taken);
        // The name just given is recorded by the caller, as a real run must do for drums it
        // creates before asking for the next name.
        taken.insert(names.back().toUpper());
    }
    QCOMPARE(names, expected);
    // Three digits are a minimum width, not a limit: a counter of 1000 gives a four-digit number.
    int late = 1000;
    QCOMPARE(TCableBatchDrums::NextDrumName(QStringLiteral("X"), late, taken), QStringLiteral("CABLEDRUM-X-1000"));
}

void TestBatchDrums::cablesGoToTheFirstDrumWithRoom()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    BuildNetwork(project.con());
    // A 10 percent margin on a drum of 100 leaves 90 usable, the figure behind the sums below.
    RunSql(project.con(), QStringLiteral("UPDATE CABLE_TYPE SET MAX_DRUM_LENGTH = 100, DRUM_LENGTH_MARGIN_PCT = 10 WHERE CABLE_TYPE = 'CT10'"));
    // With 1000 of length this drum would take every cable below, K-120 included, if its closed
    // status were ignored.
    AddDrum(project.con(), QStringLiteral("CLOSED"), 1000, true);
    const int half = AddDrum(project.con(), QStringLiteral("HALF"), 100);
    // Too short for any cable here, but it holds the name 001, so the first new drum has to be
    // 002.
    AddDrum(project.con(), QStringLiteral("CABLEDRUM-CT10-001"), 10);
    AddLengthCable(project, QStringLiteral("ON-HALF"), 48, 1, half);     // 50 of the 90 usable
    AddLengthCable(project, QStringLiteral("K-20"), 18, 1);              // 20 < 40: onto HALF
    AddLengthCable(project, QStringLiteral("K-30"), 28, 1);              // 30 >= 20 left: a new drum
    AddLengthCable(project, QStringLiteral("K-120"), 118, 1);            // longer than any drum
    AddLengthCable(project, QStringLiteral("K-50"), 48, 1);              // 30 + 50 < 90: with K-30
    AddLengthCable(project, QStringLiteral("K-61"), 59, 1);              // 80 + 61: a second new drum

    TDrumProject listed = Listed(project, {QStringLiteral("ON-HALF"), QStringLiteral("K-20"), QStringLiteral("K-30"),
                                           QStringLiteral("K-120"), QStringLiteral("K-50"), QStringLiteral("K-61")});
    TDrumBatch batch;
    QCOMPARE(TCableBatchDrums::Collect(listed.Listed, batch), QString());
    QCOMPARE(batch.CableType, QStringLiteral("CT10"));
    // ON-HALF is left out because it has a drum. K-120 is still collected, since its length is
    // judged only when the cables are distributed.
    QCOMPARE(batch.Cables.size(), size_t(5));
    const TDrumBatchOutcome outcome = TCableBatchDrums::Distribute(project.db(), batch);
    // The four added are K-20, K-30, K-50 and K-61, and K-120 is the one left over. The two new
    // drums are 002, holding 30 + 50, and 003, holding 61.
    QCOMPARE(TCableBatchDrums::OutcomeText(outcome),
             QStringLiteral("2 new cable drums created. \n4 cables added to drums. \n1 cables could not be added to drums."));
    QCOMPARE(DrumOf(project, QStringLiteral("K-20")), QStringLiteral("HALF"));
    QCOMPARE(DrumOf(project, QStringLiteral("K-30")), QStringLiteral("CABLEDRUM-CT10-002"));
    QCOMPARE(DrumOf(project, QStringLiteral("K-50")), QStringLiteral("CABLEDRUM-CT10-002"));
    QCOMPARE(DrumOf(project, QStringLiteral("K-61")), QStringLiteral("CABLEDRUM-CT10-003"));
    QCOMPARE(DrumOf(project, QStringLiteral("K-120")), QString());
    // A new drum is stored with the type's full maximum length of 100. The margin is applied when
    // room is worked out, not taken off the stored length.
    QCOMPARE(IntOf(project.con(), QStringLiteral("SELECT count(*) FROM DRUM WHERE LENGTH = 100 AND DRUM_NAME IN ('CABLEDRUM-CT10-002', "
                                                  "'CABLEDRUM-CT10-003')")), 2);

    // A second run finds the names taken and the drums filled.
    AddLengthCable(project, QStringLiteral("K-25"), 23, 1);
    AddLengthCable(project, QStringLiteral("K-70"), 68, 1);
    TDrumProject more = Listed(project, {QStringLiteral("K-25"), QStringLiteral("K-70")});
    // HALF now holds 70 of 90 and 002 holds 80, so neither has room for K-25's 25. Drum 003 holds
    // 61 and has 29 left, so it takes the cable. K-70 then fits nowhere and needs drum 004.
    QCOMPARE(TCableBatchDrums::Collect(more.Listed, batch), QString());
    const TDrumBatchOutcome second = TCableBatchDrums::Distribute(project.db(), batch);
    QCOMPARE(second.NewDrums, 1);
    QCOMPARE(DrumOf(project, QStringLiteral("K-25")), QStringLiteral("CABLEDRUM-CT10-003"));
    QCOMPARE(DrumOf(project, QStringLiteral("K-70")), QStringLiteral("CABLEDRUM-CT10-004"));
}

void TestBatchDrums::oneTypePerBatch()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    BuildNetwork(project.con());
    const int drum = AddDrum(project.con(), QStringLiteral("D1"), 100);
    AddLengthCable(project, QStringLiteral("T-on"), 10, 0, drum);
    AddLengthCable(project, QStringLiteral("T-ct10"), 10, 0);
    // AddLengthCable makes only CT10 cables, so the one of the other type is added directly.
    AddCable(project.con(), QStringLiteral("T-ct20"), QStringLiteral("CT20"), QStringLiteral("LV"), 0, 0);
    TDrumBatch batch;
    TDrumProject mixed = Listed(project, {QStringLiteral("T-ct20"), QStringLiteral("T-ct10")});
    // Collect reports a refusal as its returned text, and an empty text means the batch was
    // accepted.
    QCOMPARE(TCableBatchDrums::Collect(mixed.Listed, batch), QStringLiteral("All cables must have same cable type"));
    TDrumProject onDrum = Listed(project, {QStringLiteral("T-on")});
    QCOMPARE(TCableBatchDrums::Collect(onDrum.Listed, batch), QString());
    // A list whose cables all have drums is no error: the text is empty and so is the batch, so a
    // caller has to allow for a batch with nothing in it.
    QVERIFY(batch.Cables.empty());

    // Put on a drum by someone else after it was listed: left where it is.
    TDrumProject stale = Listed(project, {QStringLiteral("T-ct10")});
    QCOMPARE(TCableBatchDrums::Collect(stale.Listed, batch), QString());
    // The collected batch still shows T-ct10 without a drum, so Distribute can notice the change
    // only by looking at the stored row.
    RunSql(project.con(), QStringLiteral("UPDATE CABLE SET DRUM_SEQ_NO = %1 WHERE CABLE_NAME = 'T-ct10'").arg(drum));
    const TDrumBatchOutcome outcome = TCableBatchDrums::Distribute(project.db(), batch);
    QCOMPARE(outcome.Added + outcome.NewDrums, 0);
    // The cable is counted as not added instead of dropping out of the totals.
    QCOMPARE(outcome.NotAdded, 1);
}

void TestBatchDrums::failedWriteChangesNothing()
{
    QFETCH(QString, engine);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    BuildNetwork(project.con());
    RunSql(project.con(), QStringLiteral("UPDATE CABLE_TYPE SET MAX_DRUM_LENGTH = 100 WHERE CABLE_TYPE = 'CT10'"));
    AddDrum(project.con(), QStringLiteral("D1"), 100);
    // Two cables of 60 cannot share a drum of 100 whatever the margin, so F-2 is sure to need a
    // new one.
    AddLengthCable(project, QStringLiteral("F-1"), 60, 0);
    AddLengthCable(project, QStringLiteral("F-2"), 60, 0);
    TDrumProject listed = Listed(project, {QStringLiteral("F-1"), QStringLiteral("F-2")});
    TDrumBatch batch;
    TCableBatchDrums::Collect(listed.Listed, batch);
    // F-1 goes onto D1, then the new drum for F-2 cannot be stored.
    FailOn(project.con(), QStringLiteral("DRUM"), QStringLiteral("INSERT"));
    // The error has to reach the caller. Only inserts into DRUM are made to fail, so putting F-1
    // on D1, a change to its CABLE row, is not itself blocked.
    QVERIFY_THROWS_EXCEPTION(std::exception, TCableBatchDrums::Distribute(project.db(), batch));
    StopFailing(project.con(), QStringLiteral("DRUM"));
    // F-1 being without a drum shows that its change was undone along with the failed insert, and
    // the count of 1 below is D1 alone.
    QCOMPARE(DrumOf(project, QStringLiteral("F-1")), QString());
    QCOMPARE(IntOf(project.con(), QStringLiteral("SELECT count(*) FROM DRUM")), 1);
}

// Constructed during static initialisation, so the class is registered without being named
// elsewhere. The moc include is needed because the Q_OBJECT class is declared in a .cpp.
static TTestRegistration<TestBatchDrums> registration;
#include "tst_batchdrums.moc"
