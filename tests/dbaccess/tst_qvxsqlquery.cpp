// Guards the query class on both engines: named parameters (repeated, beside literals), the
// NULL setters, the literal routines, audit stamps, the key of a new row through RETURNING,
// one-value lookups, the rtrim rule with case-insensitive text, field names in any case, and one
// error type for failures.
#include "DbTestEngines.h"
#include "DbTransaction.h"
#include "DbUnit.h"
#include "PreparedStatementCache.h"
#include "QvxSQLQuery.h"
#include "TestRegistry.h"

#include <QtTest>

class TestQvxSQLQuery : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parameterNames_data();
    void parameterNames();
    void unknownParameterIsRefused();
    void repeatedParameter_data() { AddEngineRows(); }
    void repeatedParameter();
    void statementRunAgainWithNewValues_data() { AddEngineRows(); }
    void statementRunAgainWithNewValues();
    void statementsPreparedOncePerConnection_data() { AddEngineRows(); }
    void statementsPreparedOncePerConnection();
    void recentlyUsedStatementsStayPrepared_data() { AddEngineRows(); }
    void recentlyUsedStatementsStayPrepared();
    void postgresStatementsArePlannedAnewAsTablesGrow_data() { AddEngineRows(); }
    void postgresStatementsArePlannedAnewAsTablesGrow();
    void transactionStepsPreparedOnce_data() { AddEngineRows(); }
    void transactionStepsPreparedOnce();
    void nullSetters_data();
    void nullSetters();
    void literalRoutines_data();
    void literalRoutines();
    void floatOrNullIgnoresLocale();
    void literalsRoundTrip_data() { AddEngineRows(); }
    void literalsRoundTrip();
    void singlePrecisionValuesKeepTheirDecimals_data();
    void singlePrecisionValuesKeepTheirDecimals();
    void auditStamps_data() { AddEngineRows(); }
    void auditStamps();
    void auditParamsChooseUserParameter();
    void newRowIdentity_data() { AddEngineRows(); }
    void newRowIdentity();
    void identityAfterExplicitKeys_data();
    void identityAfterExplicitKeys();
    void oneValueLookups_data() { AddEngineRows(); }
    void oneValueLookups();
    void textIsRightTrimmedAndCaseInsensitive_data() { AddEngineRows(); }
    void textIsRightTrimmedAndCaseInsensitive();
    void fieldsByNameInAnyCase_data() { AddEngineRows(); }
    void fieldsByNameInAnyCase();
    void fieldsByNameFollowEachResult_data() { AddEngineRows(); }
    void fieldsByNameFollowEachResult();
    void searchCondition_data();
    void searchCondition();
    void failureIsOneErrorType_data() { AddEngineRows(); }
    void failureIsOneErrorType();
    void dialectExpressions_data() { AddEngineRows(); }
    void dialectExpressions();
    void serverTimeIsLocalTime_data() { AddEngineRows(); }
    void serverTimeIsLocalTime();

private:
    TEngineFixture m_fixture;
};

void TestQvxSQLQuery::parameterNames_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("plain") << "SELECT * FROM T WHERE A = :pUser_Id AND B = :SEQ_NO" << QStringList{"PUSER_ID", "SEQ_NO"};
    QTest::newRow("repeated, any case") << "WHERE A = :p OR B = :P" << QStringList{"P"};
    QTest::newRow("inside a literal") << "SELECT ':x', 'it''s :y' FROM T WHERE A = :z" << QStringList{"Z"};
    QTest::newRow("quoted identifier") << "SELECT \"a:b\" FROM T WHERE A = :c" << QStringList{"C"};
    QTest::newRow("comments") << "SELECT 1 -- :no\nFROM T /* :none */ WHERE A = :yes" << QStringList{"YES"};
    QTest::newRow("cast marks") << "SELECT A::text FROM T WHERE B = :b" << QStringList{"B"};
    QTest::newRow("time literal") << "SELECT '10:30' FROM T" << QStringList{};
}

void TestQvxSQLQuery::parameterNames()
{
    QFETCH(QString, sql);
    QFETCH(QStringList, names);
    TQvxSQLQuery query{QSqlDatabase()};
    query.setSql(sql);
    QCOMPARE(query.paramNames(), names);
}

void TestQvxSQLQuery::unknownParameterIsRefused()
{
    TQvxSQLQuery query{QSqlDatabase()};
    query.setSql(QStringLiteral("SELECT * FROM T WHERE A = :A"));
    const std::optional<TDbError> error = CaughtDbError([&] { query.setStringParam(QStringLiteral("B"), QStringLiteral("x")); });
    QVERIFY(error);
    QCOMPARE(error->kind(), TDbErrorKind::Parameter);
    QVERIFY_THROWS_EXCEPTION(TDbError, query.setParamByIndex(1, 5));
    QVERIFY_THROWS_EXCEPTION(TDbError, SetAuditParams(query, QStringLiteral("pUPDATED_DATE")));
}

void TestQvxSQLQuery::repeatedParameter()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    CreateItemTable(*db);
    TQvxSQLQuery insert(db->SDACCon());
    insert.setSql(QStringLiteral("INSERT INTO QT_ITEM (NAME, NOTE) VALUES (:N, :n)"));
    insert.setStringParam(QStringLiteral("N"), QStringLiteral("twice"));
    insert.exec();
    QCOMPARE(TQvxSQLQuery::GetInt(db->SDACCon(), QStringLiteral("SELECT COUNT(*) FROM QT_ITEM WHERE NAME = NOTE "
                                                                "AND NOTE = :v AND ':v' <> NAME"),
                                  QStringLiteral("twice")),
             1);
}

void TestQvxSQLQuery::statementRunAgainWithNewValues()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    CreateItemTable(*db);
    TQvxSQLQuery insert(db->SDACCon());
    insert.setSql(QStringLiteral("INSERT INTO QT_ITEM (NAME, QTY) VALUES (:NAME, :QTY)"));
    for (int i = 1; i <= 20; ++i) {
        insert.setStringParam(QStringLiteral("NAME"), QStringLiteral("W-%1").arg(i));
        insert.SetIntParamWNull(QStringLiteral("QTY"), i % 5);
        QCOMPARE(insert.execInsertReturning(QStringLiteral("ITEM_SEQ_NO")), qint64(i));
    }
    TQvxSQLQuery count(db->SDACCon());
    count.setSql(QStringLiteral("SELECT COUNT(*), SUM(QTY) FROM QT_ITEM WHERE QTY IS NOT NULL AND NAME LIKE :P"));
    count.setPatternParam(QStringLiteral("P"), QStringLiteral("W-%"));
    count.open();
    QCOMPARE(count.asInteger(0), 16);
    QCOMPARE(count.asInteger(1), 40);
    count.setPatternParam(QStringLiteral("P"), QStringLiteral("W-1%")); // same statement, new value
    count.open();
    QCOMPARE(count.asInteger(0), 9); // W-1, W-11..W-19 without W-15
}

// Query objects that run one text on the project connection share one preparation: the engine
// holds one statement however many objects ran it; two open at once get one each; a failed run
// leaves the statement usable; closing the project drops them all.
void TestQvxSQLQuery::statementsPreparedOncePerConnection()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    CreateItemTable(*db);
    const QSqlDatabase con = db->SDACCon();
    const auto serverStatements = [&] {
        return TQvxSQLQuery::GetInt(con, QStringLiteral("SELECT count(*) FROM pg_prepared_statements"));
    };
    const int kept = TPreparedStatementCache::Size(con);
    const int onServer = engine == kPostgresEngine ? serverStatements() : 0;
    for (int i = 1; i <= 30; ++i) {
        TQvxSQLQuery insert(con);
        insert.setSql(QStringLiteral("INSERT INTO QT_ITEM (NAME, QTY) VALUES (:NAME, :QTY)"));
        insert.setStringParam(QStringLiteral("NAME"), QStringLiteral("W-%1").arg(i));
        insert.SetIntParamWNull(QStringLiteral("QTY"), i % 3);
        insert.exec();
    }
    QCOMPARE(TPreparedStatementCache::Size(con), kept + 1);
    if (engine == kPostgresEngine)
        QCOMPARE(serverStatements(), onServer + 1);

    // Two objects open on one text at once: each has a statement of its own, and both are kept.
    // (A PostgreSQL connection streams one result at a time, so the first is read first.)
    const QString select = QStringLiteral("SELECT NAME FROM QT_ITEM WHERE QTY = :QTY ORDER BY ITEM_SEQ_NO");
    {
        TQvxSQLQuery ones(con);
        ones.setSql(select);
        ones.setIntParam(QStringLiteral("QTY"), 1);
        ones.open();
        QCOMPARE(ones.asString(0), QStringLiteral("W-1"));
        TQvxSQLQuery twos(con);
        twos.setSql(select);
        twos.setIntParam(QStringLiteral("QTY"), 2);
        twos.open();
        QCOMPARE(twos.asString(0), QStringLiteral("W-2"));
        twos.next();
        QCOMPARE(twos.asString(0), QStringLiteral("W-5"));
    }
    QCOMPARE(TPreparedStatementCache::Size(con), kept + 3);
    {
        TQvxSQLQuery again(con);
        again.setSql(select);
        again.setIntParam(QStringLiteral("QTY"), 2);
        again.open();
        QCOMPARE(again.asString(0), QStringLiteral("W-2"));
        QCOMPARE(TPreparedStatementCache::Size(con), kept + 2);
    }

    // A run that fails, then the same text with good values.
    const QString byKey = QStringLiteral("SELECT QTY FROM QT_ITEM WHERE ITEM_SEQ_NO = CAST(:KEY AS integer)");
    {
        TQvxSQLQuery bad(con);
        bad.setSql(byKey);
        bad.setParam(QStringLiteral("KEY"), QStringLiteral("not a number"));
        if (engine == kPostgresEngine)
            QVERIFY(CaughtDbError([&] { bad.open(); }).has_value());
    }
    TQvxSQLQuery good(con);
    good.setSql(byKey);
    good.setIntParam(QStringLiteral("KEY"), 5);
    good.open();
    QCOMPARE(good.asInteger(0), 2);

    db->Disconnect();
    QVERIFY(!TPreparedStatementCache::IsEnabled(con));
    QCOMPARE(TPreparedStatementCache::Size(con), 0);
}

// A connection that has run more distinct texts than it keeps still keeps the ones run lately: a
// text that first runs after that point stays prepared among one-off texts, the one run longest
// ago goes (on PostgreSQL the server forgets it too), and the count stays bounded.
void TestQvxSQLQuery::recentlyUsedStatementsStayPrepared()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    CreateItemTable(*db);
    const QSqlDatabase con = db->SDACCon();
    const auto runOneOff = [&](int aNumber) {
        TQvxSQLQuery query(con);
        query.setSql(QStringLiteral("SELECT CAST(:V AS integer) + %1").arg(aNumber));
        query.setIntParam(QStringLiteral("V"), 1);
        query.open();
        QCOMPARE(query.asInteger(0), aNumber + 1);
    };
    const auto isKept = [&](const QString &aPositionalSql) {
        std::unique_ptr<QSqlQuery> kept = TPreparedStatementCache::Take(con, aPositionalSql);
        const bool found = kept != nullptr;
        TPreparedStatementCache::Give(con, aPositionalSql, std::move(kept));
        return found;
    };
    constexpr int kMax = TPreparedStatementCache::MaxStatements;
    for (int i = 0; i < kMax + 20; ++i)
        runOneOff(i);
    QCOMPARE(TPreparedStatementCache::Size(con), kMax);
    QVERIFY(!isKept(QStringLiteral("SELECT CAST(? AS integer) + 0")));
    QVERIFY(isKept(QStringLiteral("SELECT CAST(? AS integer) + %1").arg(kMax + 19)));

    const QString hot = QStringLiteral("SELECT COUNT(*) FROM QT_ITEM WHERE QTY = :QTY");
    for (int round = 0; round < 5; ++round) {
        TQvxSQLQuery count(con);
        count.setSql(hot);
        count.setIntParam(QStringLiteral("QTY"), round);
        count.open();
        QCOMPARE(count.asInteger(0), 0);
        for (int i = 0; i < 50; ++i)
            runOneOff(kMax + 100 * (round + 1) + i);
    }
    QVERIFY(isKept(QStringLiteral("SELECT COUNT(*) FROM QT_ITEM WHERE QTY = ?")));
    QCOMPARE(TPreparedStatementCache::Size(con), kMax);
    if (engine == kPostgresEngine)
        QVERIFY(TQvxSQLQuery::GetInt(con, QStringLiteral("SELECT count(*) FROM pg_prepared_statements")) <= kMax + 2);
}

// PostgreSQL plans a prepared statement for good after its first runs: one prepared while a table
// was nearly empty would scan it ever after. There a statement is prepared anew after so many
// uses, and a lookup on a table that grew meanwhile finds its rows by the index; SQLite keeps
// its statement, whose plan does not depend on the table's size.
void TestQvxSQLQuery::postgresStatementsArePlannedAnewAsTablesGrow()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    const QSqlDatabase con = db->SDACCon();
    db->RunQuery(QStringLiteral("CREATE TABLE QT_GROWN (K integer, V integer)"));
    db->RunQuery(QStringLiteral("CREATE INDEX QT_GROWN_K ON QT_GROWN (K)"));
    // A few rows, known to the planner: a table that small is read whole.
    db->RunQuery(QStringLiteral("INSERT INTO QT_GROWN (K, V) VALUES (-1, 1), (-2, 2), (-3, 3), (-4, 4), (-5, 5)"));
    db->RunQuery(QStringLiteral("ANALYZE QT_GROWN"));
    const auto lookUp = [&](int aKey) {
        TQvxSQLQuery query(con);
        query.setSql(QStringLiteral("SELECT COUNT(*) FROM QT_GROWN WHERE K = :K"));
        query.setIntParam(QStringLiteral("K"), aKey);
        query.open();
        return query.asInteger(0);
    };
    const auto serverPlan = [&] {
        QSqlQuery plan(con);
        plan.exec(QStringLiteral("SELECT name FROM pg_prepared_statements WHERE statement LIKE '%QT_GROWN WHERE K%'"));
        QStringList names;
        while (plan.next())
            names << plan.value(0).toString();
        return names;
    };
    const QString positional = QStringLiteral("SELECT COUNT(*) FROM QT_GROWN WHERE K = ?");
    const auto keptStatement = [&] {
        std::unique_ptr<QSqlQuery> kept = TPreparedStatementCache::Take(con, positional);
        const QSqlQuery *address = kept.get();
        TPreparedStatementCache::Give(con, positional, std::move(kept));
        return address;
    };
    for (int run = 0; run < 10; ++run)
        QCOMPARE(lookUp(run), 0);
    const QStringList firstPlan = engine == kPostgresEngine ? serverPlan() : QStringList();
    const QSqlQuery *firstStatement = keptStatement();
    QVERIFY(firstStatement);
    db->RunQuery(QStringLiteral("INSERT INTO QT_GROWN (K, V) SELECT I, I FROM (%1) N")
                     .arg(engine == kPostgresEngine ? QStringLiteral("SELECT generate_series(1, 50000) AS I")
                                                    : QStringLiteral("WITH RECURSIVE S(I) AS (SELECT 1 UNION ALL SELECT I + 1 "
                                                                     "FROM S WHERE I < 50000) SELECT I FROM S")));
    for (int run = 0; run < TPreparedStatementCache::RunsPerPlan; ++run)
        QCOMPARE(lookUp(run % 100 + 1), 1);
    if (engine != kPostgresEngine) {
        QCOMPARE(keptStatement(), firstStatement);
        return;
    }
    QCOMPARE(firstPlan.size(), 1);
    const QStringList laterPlan = serverPlan();
    QCOMPARE(laterPlan.size(), 1);
    QVERIFY(laterPlan != firstPlan);
    QSqlQuery explain(con);
    QVERIFY(explain.exec(QStringLiteral("EXPLAIN EXECUTE %1 (7)").arg(laterPlan.first())));
    QStringList steps;
    while (explain.next())
        steps << explain.value(0).toString();
    QVERIFY2(!steps.join(QLatin1Char('\n')).contains(QStringLiteral("Seq Scan")), qPrintable(steps.join(QLatin1Char('\n'))));
}

// A batch sets a savepoint per cable: on SQLite the steps of a transaction are prepared once
// per connection however often they run, and undoing a savepoint still undoes its rows alone;
// PostgreSQL cannot prepare them and keeps none.
void TestQvxSQLQuery::transactionStepsPreparedOnce()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    CreateItemTable(*db);
    const QSqlDatabase con = db->SDACCon();
    const int kept = TPreparedStatementCache::Size(con);
    const auto insert = [&](const QString &aName) {
        TQvxSQLQuery query(con);
        query.setSql(QStringLiteral("INSERT INTO QT_ITEM (NAME) VALUES (:NAME)"));
        query.setStringParam(QStringLiteral("NAME"), aName);
        query.exec();
    };
    const auto round = [&](int aItem) {
        TDbTransaction::run(con, [&] {
            TDbTransaction::run(con, [&] { insert(QStringLiteral("T-%1").arg(aItem)); });
            TDbTransaction undone(con);
            insert(QStringLiteral("U-%1").arg(aItem));
            undone.rollback();
        });
    };
    round(0);
    const int afterOne = TPreparedStatementCache::Size(con);
    // The insert, and on SQLite BEGIN, SAVEPOINT, RELEASE, ROLLBACK TO and COMMIT.
    QCOMPARE(afterOne, engine == kPostgresEngine ? kept + 1 : kept + 6);
    for (int item = 1; item < 50; ++item)
        round(item);
    QCOMPARE(TPreparedStatementCache::Size(con), afterOne);
    QCOMPARE(TQvxSQLQuery::GetInt(con, QStringLiteral("SELECT COUNT(*) FROM QT_ITEM WHERE NAME LIKE 'T-%'")), 50);
    QCOMPARE(TQvxSQLQuery::GetInt(con, QStringLiteral("SELECT COUNT(*) FROM QT_ITEM WHERE NAME LIKE 'U-%'")), 0);
}

void TestQvxSQLQuery::nullSetters_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<int>("intValue");
    QTest::addColumn<QString>("textValue");
    QTest::addColumn<bool>("intNull");
    QTest::addColumn<QString>("storedText"); // empty: NULL
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        const auto row = [&engine](const char *aName) -> QTestData & { return QTest::newRow(qPrintable(engine + QStringLiteral(": ") + aName)) << engine; };
        row("0 and empty") << 0 << QString() << true << QString();
        row("-5 and blanks only") << -5 << QStringLiteral("   ") << true << QString();
        row("1 and blanks around") << 1 << QStringLiteral("  W-101  ") << false << QStringLiteral("W-101");
        row("tab and line break count as blanks") << 7 << QStringLiteral("\t\r\n") << false << QString();
    }
}

void TestQvxSQLQuery::nullSetters()
{
    QFETCH(QString, engine);
    QFETCH(int, intValue);
    QFETCH(QString, textValue);
    QFETCH(bool, intNull);
    QFETCH(QString, storedText);
    auto db = m_fixture.connect(engine);
    CreateItemTable(*db);
    TQvxSQLQuery query(db->SDACCon());
    query.setSql(QStringLiteral("INSERT INTO QT_ITEM (QTY, NAME) VALUES (:QTY, :NAME)"));
    query.SetIntParamWNull(QStringLiteral("QTY"), intValue);
    query.SetStringParamWNull(QStringLiteral("NAME"), textValue);
    query.exec();
    query.setSql(QStringLiteral("SELECT QTY, NAME FROM QT_ITEM"));
    query.open();
    QVERIFY(!query.eof());
    QCOMPARE(query.isNull(QStringLiteral("QTY")), intNull);
    if (!intNull)
        QCOMPARE(query.asInteger(QStringLiteral("QTY")), intValue);
    QCOMPARE(query.isNull(QStringLiteral("NAME")), storedText.isEmpty());
    QCOMPARE(query.asRawString(QStringLiteral("NAME")), storedText);
}

void TestQvxSQLQuery::literalRoutines_data()
{
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("expected");
    QTest::newRow("QuotedOrNull empty") << QuotedOrNull(QString()) << "NULL";
    QTest::newRow("QuotedOrNull keeps inner quote single") << QuotedOrNull("O'Brien") << "'O'Brien'";
    QTest::newRow("DoubleQuotes doubles, adds none") << DoubleQuotes("O'Brien") << "O''Brien";
    QTest::newRow("DoubleQuotes empty") << DoubleQuotes(QString()) << "";
    QTest::newRow("DoubleQuotes two in a row") << DoubleQuotes("''") << "''''";
    QTest::newRow("IntOrNull 0") << IntOrNull(0) << "NULL";
    QTest::newRow("IntOrNull -3") << IntOrNull(-3) << "NULL";
    QTest::newRow("IntOrNull 12") << IntOrNull(12) << "12";
    QTest::newRow("FloatOrNull flag set, 0") << FloatOrNull(true, 0) << "NULL";
    QTest::newRow("FloatOrNull flag clear, 0") << FloatOrNull(false, 0) << "0";
    QTest::newRow("FloatOrNull rounds to 3") << FloatOrNull(true, 1.23456) << "1.235";
    QTest::newRow("FloatOrNull negative") << FloatOrNull(true, -0.5) << "-0.5";
    QTest::newRow("FloatOrNull whole") << FloatOrNull(false, 1234.0) << "1234";
}

void TestQvxSQLQuery::literalRoutines()
{
    QFETCH(QString, result);
    QFETCH(QString, expected);
    QCOMPARE(result, expected);
}

void TestQvxSQLQuery::floatOrNullIgnoresLocale()
{
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString text = FloatOrNull(true, 1.23456);
    QLocale::setDefault(saved);
    QCOMPARE(text, QStringLiteral("1.235"));
}

void TestQvxSQLQuery::literalsRoundTrip()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    CreateItemTable(*db);
    db->RunQuery(QStringLiteral("INSERT INTO QT_ITEM (NAME, QTY, LEN, NOTE) VALUES (%1, %2, %3, %4)")
                     .arg(QuotedOrNull(DoubleQuotes(QStringLiteral("O'Brien"))), IntOrNull(0), FloatOrNull(false, 2.5),
                          QuotedOrNull(QString())));
    auto query = db->ReturnQuery(QStringLiteral("SELECT NAME, QTY, LEN, NOTE FROM QT_ITEM"));
    QCOMPARE(query->asString(QStringLiteral("NAME")), QStringLiteral("O'Brien"));
    QVERIFY(query->isNull(QStringLiteral("QTY")));
    QCOMPARE(query->asFloat(QStringLiteral("LEN")), 2.5);
    QVERIFY(query->isNull(QStringLiteral("NOTE")));
}

void TestQvxSQLQuery::singlePrecisionValuesKeepTheirDecimals_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<float>("single");
    QTest::addColumn<double>("stored");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        QTest::addRow("%s: fill factor", qPrintable(engine)) << engine << 0.8f << 0.8;
        QTest::addRow("%s: share", qPrintable(engine)) << engine << 33.3f << 33.3;
        QTest::addRow("%s: small", qPrintable(engine)) << engine << 1e-7f << 1e-7;
        QTest::addRow("%s: whole", qPrintable(engine)) << engine << 12.0f << 12.0;
    }
}

// A value kept in single precision is stored as its decimals, not as its binary neighbourhood.
void TestQvxSQLQuery::singlePrecisionValuesKeepTheirDecimals()
{
    QFETCH(QString, engine);
    QFETCH(float, single);
    QFETCH(double, stored);
    auto db = m_fixture.connect(engine);
    CreateItemTable(*db);
    TQvxSQLQuery insert(db->SDACCon());
    insert.setSql(QStringLiteral("INSERT INTO QT_ITEM (NAME, LEN) VALUES ('A', :LEN)"));
    insert.setFloatParam(QStringLiteral("LEN"), single);
    insert.exec();
    auto query = db->ReturnQuery(QStringLiteral("SELECT LEN FROM QT_ITEM"));
    QCOMPARE(query->asFloat(QStringLiteral("LEN")), stored);
}

void TestQvxSQLQuery::auditStamps()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    CreateItemTable(*db);
    const QString savedUser = CurrentDbUserId;
    CurrentDbUserId = QStringLiteral("O'Brien");
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    TQvxSQLQuery query(db->SDACCon());
    query.setSql(QStringLiteral("INSERT INTO QT_ITEM (NAME, INSERTED_DATE, INSERTED_BY) "
                                "VALUES ('A', :pINSERTED_DATE, :pINSERTED_BY)"));
    SetAuditParams(query, QStringLiteral("pINSERTED_DATE"));
    const qint64 key = query.execInsertReturning(QStringLiteral("ITEM_SEQ_NO"));
    CurrentDbUserId = QStringLiteral("SECOND");
    query.setSql(QStringLiteral("UPDATE QT_ITEM SET UPDATED_DATE = :pUPDATED_DATE, UPDATED_BY = :pUPDATED_BY "
                                "WHERE ITEM_SEQ_NO = :KEY"));
    SetAuditParams(query, QStringLiteral("pUPDATED_DATE"));
    query.setIntParam(QStringLiteral("KEY"), key);
    query.exec();
    QCOMPARE(query.rowsAffected(), 1);
    CurrentDbUserId = savedUser;

    query.setSql(QStringLiteral("SELECT * FROM QT_ITEM"));
    query.open();
    TDbModify stamp;
    ReadModify(query, stamp);
    QCOMPARE(stamp.INSERTED_BY, QStringLiteral("O'Brien"));
    QCOMPARE(stamp.UPDATED_BY, QStringLiteral("SECOND"));
    QVERIFY(stamp.INSERTED_DATE >= before && stamp.INSERTED_DATE <= QDateTime::currentDateTime().addSecs(1));
    QVERIFY(stamp.UPDATED_DATE >= stamp.INSERTED_DATE);
}

void TestQvxSQLQuery::auditParamsChooseUserParameter()
{
    TQvxSQLQuery update{QSqlDatabase()};
    update.setSql(QStringLiteral("UPDATE T SET UPDATED_DATE = :pUPDATED_DATE, UPDATED_BY = :pUPDATED_BY"));
    SetAuditParams(update, QStringLiteral("pUPDATED_DATE")); // never touches pINSERTED_BY
    TQvxSQLQuery insertWithoutUser{QSqlDatabase()};
    insertWithoutUser.setSql(QStringLiteral("INSERT INTO T (INSERTED_DATE, UPDATED_BY) VALUES (:pINSERTED_DATE, :pUPDATED_BY)"));
    QVERIFY_THROWS_EXCEPTION(TDbError, SetAuditParams(insertWithoutUser, QStringLiteral("pINSERTED_DATE")));
}

void TestQvxSQLQuery::newRowIdentity()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    CreateItemTable(*db);
    TQvxSQLQuery query(db->SDACCon());
    QList<qint64> keys;
    for (const char *name : {"first", "second", "third"}) {
        query.setSql(QStringLiteral("INSERT INTO QT_ITEM (NAME) VALUES (:NAME)"));
        query.setStringParam(QStringLiteral("NAME"), QString::fromLatin1(name));
        keys << query.execInsertReturning(QStringLiteral("ITEM_SEQ_NO"));
    }
    QCOMPARE(keys, (QList<qint64>{1, 2, 3}));
    QCOMPARE(TQvxSQLQuery::GetString(db->SDACCon(), QStringLiteral("SELECT NAME FROM QT_ITEM WHERE ITEM_SEQ_NO = :K"), 2),
             QStringLiteral("second"));

    // Inside a transaction the key is this statement's own, and a rollback takes the row away.
    {
        TDbTransaction transaction(db->SDACCon());
        query.setSql(QStringLiteral("INSERT INTO QT_ITEM (NAME) VALUES ('in transaction')"));
        const qint64 key = query.execInsertReturning(QStringLiteral("ITEM_SEQ_NO"));
        QCOMPARE(key, 4);
        QCOMPARE(TQvxSQLQuery::GetInt(db->SDACCon(), QStringLiteral("SELECT MAX(ITEM_SEQ_NO) FROM QT_ITEM")), 4);
    }
    QCOMPARE(TQvxSQLQuery::GetInt(db->SDACCon(), QStringLiteral("SELECT COUNT(*) FROM QT_ITEM")), 3);
}

// Copies write explicit keys; a table may hold only its seed row with key -1 or nothing at all.
// New keys start at 1 whatever the highest key is.
void TestQvxSQLQuery::identityAfterExplicitKeys_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("explicitKeys");
    QTest::addColumn<qint64>("nextKey");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        QTest::newRow(qPrintable(engine + QStringLiteral(" past 1000"))) << engine << QStringLiteral("1000") << qint64(1001);
        QTest::newRow(qPrintable(engine + QStringLiteral(" seed row -1"))) << engine << QStringLiteral("-1") << qint64(1);
        QTest::newRow(qPrintable(engine + QStringLiteral(" keys 0 and -1"))) << engine << QStringLiteral("0,-1") << qint64(1);
        QTest::newRow(qPrintable(engine + QStringLiteral(" empty"))) << engine << QString() << qint64(1);
    }
}

void TestQvxSQLQuery::identityAfterExplicitKeys()
{
    QFETCH(QString, engine);
    QFETCH(QString, explicitKeys);
    QFETCH(qint64, nextKey);
    auto db = m_fixture.connect(engine);
    CreateItemTable(*db);
    for (const QString &key : explicitKeys.split(QLatin1Char(','), Qt::SkipEmptyParts))
        db->RunQuery(QStringLiteral("INSERT INTO QT_ITEM (ITEM_SEQ_NO, NAME) VALUES (%1, 'copied')").arg(key.toInt()));
    const QString move = db->dialect().moveIdentityPastKeys(QStringLiteral("QT_ITEM"), QStringLiteral("ITEM_SEQ_NO"));
    QCOMPARE(move.isEmpty(), engine == kSQLiteEngine);
    if (!move.isEmpty())
        db->ReturnQuery(move);
    TQvxSQLQuery query(db->SDACCon());
    query.setSql(QStringLiteral("INSERT INTO QT_ITEM (NAME) VALUES ('new')"));
    QCOMPARE(query.execInsertReturning(QStringLiteral("ITEM_SEQ_NO")), nextKey);
}

void TestQvxSQLQuery::oneValueLookups()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    CreateItemTable(*db);
    db->RunQuery(QStringLiteral("INSERT INTO QT_ITEM (NAME, QTY) VALUES ('CABLE', 7)"));
    const QSqlDatabase con = db->SDACCon();
    QCOMPARE(TQvxSQLQuery::GetInt(con, QStringLiteral("SELECT QTY FROM QT_ITEM")), 7);
    QCOMPARE(TQvxSQLQuery::GetInt(con, QStringLiteral("SELECT QTY FROM QT_ITEM WHERE QTY > 100")), 0);
    QCOMPARE(TQvxSQLQuery::GetInt(con, QStringLiteral("SELECT QTY FROM QT_ITEM WHERE NAME = :ANY_NAME"),
                                  QStringLiteral("cable ")),
             7);
    QCOMPARE(TQvxSQLQuery::GetInt(con, QStringLiteral("SELECT COUNT(*) FROM QT_ITEM WHERE QTY = :Q"), 7), 1);
    QCOMPARE(TQvxSQLQuery::GetString(con, QStringLiteral("SELECT NAME FROM QT_ITEM WHERE QTY = :Q"), 8), QString());
    const std::optional<TDbError> error = CaughtDbError([&] { TQvxSQLQuery::GetInt(con, QStringLiteral("SELECT NAME FROM QT_ITEM")); });
    QVERIFY(error);
    QCOMPARE(error->kind(), TDbErrorKind::Conversion);
}

void TestQvxSQLQuery::textIsRightTrimmedAndCaseInsensitive()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    CreateItemTable(*db);
    TQvxSQLQuery query(db->SDACCon());
    query.setSql(QStringLiteral("INSERT INTO QT_ITEM (NAME) VALUES (:NAME)"));
    query.setStringParam(QStringLiteral("NAME"), QStringLiteral("  W-101   "));
    query.exec();
    const QSqlDatabase con = db->SDACCon();
    QCOMPARE(TQvxSQLQuery::GetString(con, QStringLiteral("SELECT NAME FROM QT_ITEM WHERE 1 = :one"), 1),
             QStringLiteral("  W-101")); // leading blanks stay, as on the original server
    query.setSql(QStringLiteral("SELECT COUNT(*) AS N FROM QT_ITEM WHERE NAME = :NAME"));
    query.setStringParam(QStringLiteral("NAME"), QStringLiteral("  w-101 "));
    query.open();
    QCOMPARE(query.asInteger(QStringLiteral("n")), 1);
}

// Names are looked up in any letter case, the first of two same names wins, and a statement
// opened after another on the same object answers its own fields.
void TestQvxSQLQuery::fieldsByNameInAnyCase()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    TQvxSQLQuery query(db->SDACCon());
    query.setSql(QStringLiteral("SELECT 1 AS FIRST_NAME, 2 AS dup, 3 AS DUP, 4 AS Mixed_Case WHERE 1 = :one"));
    query.setIntParam(QStringLiteral("one"), 1);
    query.open();
    QCOMPARE(query.asInteger(QStringLiteral("FIRST_NAME")), 1);
    QCOMPARE(query.asInteger(QStringLiteral("first_name")), 1);
    QCOMPARE(query.asInteger(QStringLiteral("DUP")), 2);
    QCOMPARE(query.asInteger(QStringLiteral("dup")), 2);
    QCOMPARE(query.asInteger(QStringLiteral("mIXED_cASE")), 4);
    const std::optional<TDbError> missing = CaughtDbError([&] { query.asInteger(QStringLiteral("FIRST")); });
    QVERIFY(missing);
    QCOMPARE(missing->kind(), TDbErrorKind::Conversion);

    query.setSql(QStringLiteral("SELECT 5 AS MIXED_CASE, 6 AS \"Größe\""));
    query.open();
    QCOMPARE(query.asInteger(QStringLiteral("Mixed_Case")), 5);
    QCOMPARE(query.asInteger(QStringLiteral("größe")), 6);
    QVERIFY_THROWS_EXCEPTION(TDbError, query.asInteger(QStringLiteral("FIRST_NAME")));
}

// A field asked for by name is the field of that name in the result at hand: when the same text
// answers other columns after a table was made anew, when rows are read in varying orders, and
// when the names are built afresh for every call.
void TestQvxSQLQuery::fieldsByNameFollowEachResult()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    const QSqlDatabase con = db->SDACCon();
    // Without parameters: PostgreSQL refuses to run a statement prepared before the table changed.
    const auto readB = [&] {
        TQvxSQLQuery query(con);
        query.setSql(QStringLiteral("SELECT * FROM QT_SHAPE WHERE K = 1"));
        query.open();
        return query.asString(QStringLiteral("B"));
    };
    db->RunQuery(QStringLiteral("CREATE TABLE QT_SHAPE (K integer, A varchar(10), B varchar(10))"));
    db->RunQuery(QStringLiteral("INSERT INTO QT_SHAPE (K, A, B) VALUES (1, 'a1', 'b1')"));
    QCOMPARE(readB(), QStringLiteral("b1"));
    db->RunQuery(QStringLiteral("DROP TABLE QT_SHAPE"));
    db->RunQuery(QStringLiteral("CREATE TABLE QT_SHAPE (B varchar(10), K integer, A varchar(10))"));
    db->RunQuery(QStringLiteral("INSERT INTO QT_SHAPE (B, K, A) VALUES ('b2', 1, 'a2')"));
    QCOMPARE(readB(), QStringLiteral("b2"));

    TQvxSQLQuery rows(con);
    rows.setSql(QStringLiteral("SELECT 10 * K AS TENS, K AS ONES, 'x' || CAST(K AS varchar(5)) AS TAG FROM "
                               "(SELECT 1 AS K UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4) N "
                               "WHERE K >= :FROM ORDER BY K"));
    rows.setIntParam(QStringLiteral("FROM"), 1);
    int k = 0;
    for (rows.open(); !rows.eof(); rows.next()) {
        ++k;
        const QString tag = QStringLiteral("x%1").arg(k);
        switch (k) {
        case 1: // the first row sets the order the later ones are checked against
            QCOMPARE(rows.asInteger(QStringLiteral("TENS")), 10);
            QCOMPARE(rows.asInteger(QStringLiteral("ONES")), 1);
            QCOMPARE(rows.asString(QStringLiteral("TAG")), tag);
            break;
        case 2: // another order
            QCOMPARE(rows.asString(QStringLiteral("TAG")), tag);
            QCOMPARE(rows.asInteger(QStringLiteral("TENS")), 20);
            QCOMPARE(rows.asInteger(QStringLiteral("ONES")), 2);
            break;
        case 3: // fewer fields, then more than the first row asked for
            QCOMPARE(rows.asInteger(QStringLiteral("TENS")), 30);
            QCOMPARE(rows.asString(QStringLiteral("TAG")), tag);
            QCOMPARE(rows.asInteger(QStringLiteral("ONES")), 3);
            QCOMPARE(rows.asInteger(QStringLiteral("tens")), 30);
            break;
        default: // names built for each call, in the first row's order
            for (const auto &[name, expected] : {std::pair{"TENS", 40}, {"ONES", 4}})
                QCOMPARE(rows.asInteger(QString::fromLatin1(name)), expected);
            QCOMPARE(rows.asString(QString::fromLatin1("TAG")), tag);
        }
    }
    QCOMPARE(k, 4);
}

void TestQvxSQLQuery::searchCondition_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("found");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        const auto row = [&engine](const char *aName) -> QTestData & { return QTest::newRow(qPrintable(engine + QStringLiteral(": ") + aName)) << engine; };
        row("empty adds no condition") << QString() << 4;
        row("exact") << QStringLiteral("W-10") << 1;
        row("exact, other case, trailing blank") << QStringLiteral("w-10 ") << 1;
        row("pattern") << QStringLiteral("W-10%") << 2;
        row("percent makes LIKE, underscore stays a wildcard") << QStringLiteral("W_1%") << 3;
        row("no percent: underscore is literal") << QStringLiteral("W_10") << 0;
    }
}

void TestQvxSQLQuery::searchCondition()
{
    QFETCH(QString, engine);
    QFETCH(QString, value);
    QFETCH(int, found);
    auto db = m_fixture.connect(engine);
    CreateItemTable(*db);
    db->RunQuery(QStringLiteral("INSERT INTO QT_ITEM (NAME) VALUES ('W-10'), ('W-100'), ('W-1'), ('P-10')"));
    TQvxSQLQuery query(db->SDACCon());
    query.setSql(QStringLiteral("SELECT COUNT(*) FROM QT_ITEM WHERE 1 = 1"));
    AddSearchCondition(query, QStringLiteral("NAME"), QStringLiteral("pName"), value);
    query.open();
    QCOMPARE(query.asInteger(0), found);
}

void TestQvxSQLQuery::failureIsOneErrorType()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    CreateItemTable(*db);
    TQvxSQLQuery query(db->SDACCon());
    query.setSql(QStringLiteral("SELECT NO_SUCH_COLUMN FROM QT_ITEM"));
    const std::optional<TDbError> error = CaughtDbError([&] { query.open(); });
    QVERIFY(error);
    QCOMPARE(error->kind(), TDbErrorKind::Statement);
    QVERIFY2(error->driverText().contains(QStringLiteral("no_such_column"), Qt::CaseInsensitive),
             qPrintable(error->driverText()));
    QVERIFY(error->statement().contains(QStringLiteral("NO_SUCH_COLUMN")));
    QVERIFY(!query.isOpen());
    query.setSql(QStringLiteral("SELECT COUNT(*) FROM QT_ITEM"));
    query.open(); // the same object goes on working
    QCOMPARE(query.asInteger(0), 0);
    query.setSql(QStringLiteral("SELECT NAME FROM QT_ITEM WHERE NAME = :MISSING_VALUE"));
    QVERIFY_THROWS_EXCEPTION(TDbError, query.open());
}

void TestQvxSQLQuery::dialectExpressions()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    CreateItemTable(*db);
    const TSqlDialect &d = db->dialect();
    db->RunQuery(QStringLiteral("INSERT INTO QT_ITEM (NAME, QTY) VALUES ('N3', 3), ('N1', 1), ('N2', 2)"));
    const QSqlDatabase con = db->SDACCon();
    const QString aggregate = QStringLiteral("SELECT %1 FROM (SELECT NAME, QTY FROM QT_ITEM ORDER BY QTY) ORDERED WHERE 1 = :one")
                                  .arg(d.stringAgg(QStringLiteral("NAME"), QStringLiteral(","), QStringLiteral("QTY")));
    QCOMPARE(TQvxSQLQuery::GetString(con, aggregate, 1), QStringLiteral("N1,N2,N3"));
    QCOMPARE(TQvxSQLQuery::GetString(con, QStringLiteral("SELECT NAME FROM QT_ITEM WHERE QTY >= :q ORDER BY QTY") + d.limit(1), 2),
             QStringLiteral("N2"));
    TQvxSQLQuery query(con);
    query.setSql(QStringLiteral("UPDATE QT_ITEM SET INSERTED_DATE = :D WHERE QTY = 1"));
    query.setDateTimeParam(QStringLiteral("D"), QDateTime(QDate(2026, 12, 31), QTime(23, 59, 58, 250)));
    query.exec();
    QCOMPARE(TQvxSQLQuery::GetString(con, QStringLiteral("SELECT %1 FROM QT_ITEM WHERE QTY = :q").arg(d.dateText(QStringLiteral("INSERTED_DATE"))), 1),
             QStringLiteral("2026/12/31"));
    QCOMPARE(TQvxSQLQuery::GetInt(con, QStringLiteral("SELECT COUNT(*) FROM QT_ITEM WHERE %1 = :n")
                                           .arg(d.noCase(QStringLiteral("COALESCE(NAME, '')"))),
                                  QStringLiteral("n2")),
             1);
    QCOMPARE(TQvxSQLQuery::GetInt(con, QStringLiteral("SELECT COUNT(*) FROM QT_ITEM %1").arg(d.quoteIdentifier(QStringLiteral("Odd \"name\"")))), 3);
}

void TestQvxSQLQuery::serverTimeIsLocalTime()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    CreateItemTable(*db);
    db->RunQuery(QStringLiteral("INSERT INTO QT_ITEM (NAME, INSERTED_DATE) VALUES ('now', %1)").arg(db->dialect().now()));
    TQvxSQLQuery query(db->SDACCon());
    query.setSql(QStringLiteral("INSERT INTO QT_ITEM (NAME, INSERTED_DATE) VALUES ('bound', :D)"));
    query.setDateTimeParam(QStringLiteral("D"), QDateTime::currentDateTime());
    query.exec();
    query.setSql(QStringLiteral("SELECT INSERTED_DATE FROM QT_ITEM ORDER BY ITEM_SEQ_NO"));
    query.open();
    const QDateTime serverNow = query.asDateTime(QStringLiteral("INSERTED_DATE"));
    query.next();
    const QDateTime bound = query.asDateTime(QStringLiteral("INSERTED_DATE"));
    QVERIFY(serverNow.isValid() && bound.isValid());
    // Same clock and zone: the two stamps are minutes apart at most, never hours.
    QVERIFY2(qAbs(serverNow.secsTo(bound)) < 600, qPrintable(serverNow.toString() + " / " + bound.toString()));
}

static TTestRegistration<TestQvxSQLQuery> registration;
#include "tst_qvxsqlquery.moc"
