// The loop that runs a batch a group at a time: a cable whose write fails is undone alone while
// the rest of its group keeps its result, refusals and vanished cables are reported without a
// write, a cable listed twice sees its first turn, and a cancel keeps the cables done before it.
#include "BatchFixture.h"
#include "DbCableTagTable.h"
#include "DbUnit.h"
#include "QvxSQLQuery.h"
#include "TestClassRegistry.h"

#include <QtTest>

namespace {
const QString kPrefix = QStringLiteral("Not changed. ");

// Appends "x" to the remark of every cable it writes, one statement per group; refuses the
// cables whose remark is "keep", or, deciding from keys alone, the cable listed as "F-2".
class TRemarkWork : public TBatchGroupWork
{
public:
    TRemarkWork(TDbObj &aDb, bool aKeysOnly) : FDb(aDb), FKeysOnly(aKeysOnly) {}

    TGroupRows RowsRead() const override { return FKeysOnly ? TGroupRows::KeysOnly : TGroupRows::Whole; }

    QString Decide(const TDbCableTag &aCable, TBatchCableResult &aResult) override
    {
        if (FKeysOnly ? aCable.CABLE_NAME == QLatin1String("F-2") : aCable.REMARK == QLatin1String("keep")) {
            aResult.Failed = true;
            return QStringLiteral("Kept.");
        }
        aResult.Done = true;
        return QStringLiteral("Changed.");
    }

    void Write(const std::vector<const TDbCableTag *> &aCables) override
    {
        ++Writes;
        TQvxSQLQuery query(FDb.SDACCon());
        query.setSql(QStringLiteral("UPDATE CABLE SET REMARK = COALESCE(REMARK, '') || 'x' WHERE CABLE_SEQ_NO IN ")
                     + KeysInSelect(query.dialect()));
        query.setStringParam(QStringLiteral("KEYS"), KeyArrayText(KeysOfRows(aCables)));
        query.exec();
    }

    int Writes = 0; // calls, the failed ones too

private:
    TDbObj &FDb;
    bool FKeysOnly;
};

QString RemarkOf(TRoutingUiFixture &aProject, int aCable)
{
    return TQvxSQLQuery::GetString(aProject.con(), QStringLiteral("SELECT COALESCE(REMARK, '-') FROM CABLE WHERE CABLE_SEQ_NO = :KEY"),
                                   aCable);
}
} // namespace

class TestBatchGroupRun : public QObject
{
    Q_OBJECT
private slots:
    void outcomes_data();
    void outcomes();
};

// cables: F-0 … F-5; "keysOnly" the work decides without the cables' rows; "fault" names the
// cable whose write fails, "cancelAt" the count done at the cancel (-1 none); "expected" the
// result and the remark stored at the end per cable of the batch.
void TestBatchGroupRun::outcomes_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<bool>("keysOnly");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("cancelAt");
    QTest::addColumn<QStringList>("expected");
    const QString forced = kPrefix + QStringLiteral("forced failure");
    const QString cancelled = kPrefix + QStringLiteral("The run was cancelled before this cable.");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        for (const bool keysOnly : {false, true}) {
            const QString run = engine + (keysOnly ? QStringLiteral(" keys only") : QString());
            // F-2 is refused, F-4 deleted before the run, F-1 listed twice.
            const QStringList plain = {"F-0: Changed. x", "F-1: Changed. xx", "F-2: Kept. keep", "F-3: Changed. x",
                                       "F-4: " + kPrefix + "The cable no longer exists. ", "F-5: Changed. x", "F-1: Changed. xx"};
            QTest::newRow(qPrintable(run + " all written")) << engine << keysOnly << QString() << -1 << plain;
            QStringList faulted = plain;
            faulted[3] = "F-3: " + forced + " -";
            QTest::newRow(qPrintable(run + " one write fails")) << engine << keysOnly << QStringLiteral("F-3") << -1 << faulted;
            QStringList stopped = {"F-0: Changed. x", "F-1: Changed. x", "F-2: Kept. keep"};
            for (const QString name : {"F-3", "F-4", "F-5", "F-1"})
                stopped << name + ": " + cancelled + (name == QLatin1String("F-1") ? " x" : name == QLatin1String("F-4") ? " " : " -");
            QTest::newRow(qPrintable(run + " cancelled")) << engine << keysOnly << QString() << 3 << stopped;
        }
    }
}

void TestBatchGroupRun::outcomes()
{
    QFETCH(QString, engine);
    QFETCH(bool, keysOnly);
    QFETCH(QString, fault);
    QFETCH(int, cancelAt);
    QFETCH(QStringList, expected);
    TRoutingUiFixture project(engine, TdbCreator::EmptyScript);
    const QSqlDatabase con = project.con();
    const TNetwork n = BuildNetwork(con);
    QStringList names;
    for (int i = 0; i < 6; ++i) {
        names << QStringLiteral("F-%1").arg(i);
        AddCable(con, names.back(), QStringLiteral("CT10"), QStringLiteral("LV"), n.A, n.C);
    }
    std::vector<TBatchCable> batch = BatchOf(project, names);
    batch.push_back(batch[1]);
    RunSql(con, QStringLiteral("UPDATE CABLE SET REMARK = 'keep' WHERE CABLE_SEQ_NO = %1").arg(batch[2].SeqNo));
    RunSql(con, QStringLiteral("DELETE FROM CABLE WHERE CABLE_SEQ_NO = %1").arg(batch[4].SeqNo));
    if (!fault.isEmpty())
        FailOn(con, QStringLiteral("CABLE"), QStringLiteral("UPDATE OF REMARK"), QStringLiteral("NEW.CABLE_NAME = '%1'").arg(fault));

    TRemarkWork work(project.db(), keysOnly);
    const auto results = RunPerGroup(project.db(), batch, kPrefix, [cancelAt](int aDone) { return aDone != cancelAt; }, work);
    QStringList found;
    for (const TBatchCableResult &result : results) {
        // The engine words the error around the trigger's text.
        const bool forced = result.Result.startsWith(kPrefix) && result.Result.contains(QLatin1String("forced failure"));
        found << result.CableName + QStringLiteral(": ") + (forced ? kPrefix + QStringLiteral("forced failure") : result.Result)
                     + QLatin1Char(' ') + RemarkOf(project, result.SeqNo);
    }
    QCOMPARE(found, expected);
    for (const TBatchCableResult &result : results)
        QVERIFY2(result.Done != result.Failed, qPrintable(result.CableName));
    // One write for the first group, one for the group after the cable listed twice, and one
    // more per written cable of a group whose write failed.
    QCOMPARE(work.Writes, cancelAt >= 0 ? 1 : fault.isEmpty() ? 2 : 2 + 4);
}

static TTestRegistration<TestBatchGroupRun> registration;

#include "tst_batchgrouprun.moc"
