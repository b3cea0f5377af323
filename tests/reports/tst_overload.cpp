// The overload check: current against the corrected rating as the cable page tests it, read
// for listed cables on both engines, a cable without type among them.
#include "CableOverloadCheck.h"
#include "ObjectsFixture.h"
#include "TestRegistry.h"

#include <QtTest>

// Tests the overload check at two levels: the comparison alone, with plain numbers, and the whole
// check against a project database created on the engine of the current row. The database test
// sets currents, correction factors and ratings by SQL, runs the check over four cable numbers and
// reads the results by position, so their order matters.
class TestOverload : public QObject
{
    Q_OBJECT

private slots:
    void current_data()
    {
        QTest::addColumn<double>("current");
        QTest::addColumn<double>("factor");
        QTest::addColumn<double>("rating");
        QTest::addColumn<bool>("exceeded");
        // The factor scales the limit: 0.8 x 100 = 80, so 90 exceeds it, while in the row with
        // factor 2 the limit is 200 and 150 passes.
        QTest::newRow("derated below current") << 90.0 << 0.8 << 100.0 << true;
        QTest::newRow("within rating") << 90.0 << 1.0 << 100.0 << false;
        QTest::newRow("above rating") << 110.0 << 1.0 << 100.0 << true;
        QTest::newRow("factor above 1 raises the limit") << 150.0 << 2.0 << 100.0 << false;
        // A rating of 0 means there is no limit to compare with, so even 1000 passes.
        QTest::newRow("no rating") << 1000.0 << 1.0 << 0.0 << false;
    }
    void current()
    {
        QFETCH(double, current);
        QFETCH(double, factor);
        QFETCH(double, rating);
        QFETCH(bool, exceeded);
        QCOMPARE(TCableOverloadCheck::CurrentExceeded(current, factor, rating), exceeded);
    }

    void database_data() { AddEngineRows(); }
    void database()
    {
        QFETCH(QString, engine);
        TEngineFixture fixture;
        auto db = NewProject(fixture, engine);
        const QSqlDatabase con = db->SDACCon();
        const TNetwork n = BuildNetwork(con);
        const int hot = AddCable(con, QStringLiteral("C#1"), QStringLiteral("CT10"), QStringLiteral("LV"), n.A, n.B);
        const int cool = AddCable(con, QStringLiteral("C2"), QStringLiteral("CT10"), QStringLiteral("LV"), n.A, n.B);
        RunSql(con, QStringLiteral("INSERT INTO CABLE (CABLE_NAME, CURRENT) VALUES ('UNTYPED', 500)"));
        const int untyped = IntOf(con, QStringLiteral("SELECT CABLE_SEQ_NO FROM CABLE WHERE CABLE_NAME = 'UNTYPED'"));
        RunSql(con, QStringLiteral("UPDATE CABLE_SPEC SET CURRENT_RATING = 100"));
        RunSql(con, QStringLiteral("UPDATE CABLE SET CURRENT = 90, CURR_CORR_FACTOR = 0.8 WHERE CABLE_SEQ_NO = %1").arg(hot));
        RunSql(con, QStringLiteral("UPDATE CABLE SET CURRENT = 90, CURR_CORR_FACTOR = 1 WHERE CABLE_SEQ_NO = %1").arg(cool));
        int steps = 0;
        // 999999 matches no cable: it counts as a step, making 4, but gives no result, which
        // leaves 3 in the order the numbers were passed.
        const std::vector<TOverloadResult> results =
            TCableOverloadCheck::Check(con, {cool, untyped, hot, 999999}, 20, [&steps] { ++steps; });
        QCOMPARE(steps, 4);
        QCOMPARE(results.size(), size_t(3));
        QCOMPARE(results.at(0).CableName, QStringLiteral("C2"));
        QVERIFY(!results.at(0).Any());
        QCOMPARE(results.at(1).CableName, QStringLiteral("UNTYPED"));
        QVERIFY(!results.at(1).Current);
        QVERIFY(results.at(2).Current);
        // The name contains the # that also separates the fields, so it stands in quotes.
        QCOMPARE(results.at(2).RowText(), QStringLiteral("\"C#1\"#Ok#Ok#Ok#Ok#Overload#"));
    }
};

static TTestRegistration<TestOverload> registration;
#include "tst_overload.moc"
