// Guards the data-access object: a link that cannot be opened (missing or foreign file, file in
// use, a server that does not answer, a refused login, a SQL Server link) gives one clear
// TDbError and changes nothing; login prompts; display rows; the gateway error report; and the
// transaction helper with savepoints on both engines.
#include "CredentialsPrompt.h"
#include "DbTable.h"
#include "DbTestEngines.h"
#include "OpenAsNobody.h"
#include "UserInterface.h"
#include "TestFiles.h"
#include "TestRegistry.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Plays the login dialog with a scripted reply. The counter belongs to the test and is only
// pointed to, so it goes on being readable after the prompt has been handed over to
// SetCredentialsPrompt.
class TFakePrompt : public TCredentialsPrompt
{
public:
    TFakePrompt(bool aAnswer, QString aPassword, int *aAsked) : m_answer(aAnswer), m_password(std::move(aPassword)), m_asked(aAsked) {}
    // The password is filled in even when the answer is false, so the "prompt cancelled" row can
    // show that the answer decides and not the text left in aPassword. The user name is not
    // touched.
    bool askCredentials(const QString &, const QString &, QString &, QString &aPassword) override
    {
        ++*m_asked;
        aPassword = m_password;
        return m_answer;
    }

private:
    bool m_answer;
    QString m_password;
    int *m_asked;
};

// A gateway in miniature, to see the shared error report at work. Its key stays clear of the
// engine-numbered keys: PostgreSQL does not move its sequence past explicit keys.
class TProbeTable : public TDbTable
{
public:
    using TDbTable::TDbTable;
    // The fixed key lets the first call on a fresh table succeed with 0; a second call collides
    // with it and gives -2, the failure value handed to Guarded.
    int Add(const QString &aName)
    {
        return Guarded(QStringLiteral("Add : "), -2, [&] {
            auto query = CreateQuery();
            query->setSql(QStringLiteral("INSERT INTO QT_ITEM (ITEM_SEQ_NO, NAME) VALUES (1000, :NAME)"));
            query->setStringParam(QStringLiteral("NAME"), aName);
            query->exec();
            return 0;
        });
    }
};

// Counts over the connection of aDb itself, so inside a transaction the rows not yet committed are
// included; nestedTransactions relies on that.
int itemCount(const TDbObj &aDb)
{
    return TQvxSQLQuery::GetInt(aDb.SDACCon(), QStringLiteral("SELECT COUNT(*) FROM QT_ITEM"));
}

// Leaves the key to the engine and catches nothing: a failing insert reaches the caller as
// TDbError, unlike TProbeTable::Add, which turns it into a return value.
void insertItem(const TDbObj &aDb, const QString &aName)
{
    auto query = aDb.CreateQuery();
    query->setSql(QStringLiteral("INSERT INTO QT_ITEM (NAME) VALUES (:NAME)"));
    query->setStringParam(QStringLiteral("NAME"), aName);
    query->exec();
}

// Refuses the role qvx_user without its password; every other login stays trusted.
bool requirePasswordFor(const QString &aRole, const QString &aPassword)
{
    TestPgCluster &cluster = SharedPgCluster();
    bool ok = true;
    {
        // The connection and its query live in their own block because removeDatabase may only be
        // called once no object uses the connection any more.
        QSqlDatabase admin = cluster.connection(QStringLiteral("postgres"), QStringLiteral("hba-admin"));
        QSqlQuery q(admin);
        // CREATE ROLE fails when the role exists, so this function can succeed only once per
        // cluster. The chain stops at the first failure, and next() must have moved to the row
        // before value(0) can give the data directory.
        ok = q.exec(QStringLiteral("CREATE ROLE %1 LOGIN SUPERUSER PASSWORD '%2'").arg(aRole, aPassword)) && q.exec(QStringLiteral("SHOW data_directory")) && q.next();
        const QString hba = q.value(0).toString() + QStringLiteral("/pg_hba.conf");
        // PostgreSQL takes the first rule that matches, so the line for this role has to stand
        // before the general one; the numbers and ORDER BY fix that order. COPY lets the server
        // itself replace the file, and the new rules count only after the reload.
        ok = ok && q.exec(QStringLiteral("COPY (SELECT line FROM (VALUES (1, 'local all %1 scram-sha-256'), "
                                         "(2, 'local all all trust')) AS rules(n, line) ORDER BY n) TO '%2'")
                              .arg(aRole, hba))
             && q.exec(QStringLiteral("SELECT pg_reload_conf()"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("hba-admin"));
    // The reload is signalled: wait until a login without the password is refused.
    for (int attempt = 0; ok && attempt < 50; ++attempt) {
        bool refused = false;
        {
            // The probe uses a wrong password on purpose: while the old rules still trust the
            // role, any password is let in, so a refusal shows that the new rule is in force.
            QSqlDatabase probe = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("hba-probe"));
            probe.setHostName(cluster.socketDir());
            probe.setPort(cluster.port());
            probe.setDatabaseName(QStringLiteral("postgres"));
            probe.setUserName(aRole);
            probe.setPassword(QStringLiteral("wrong"));
            refused = !probe.open();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("hba-probe"));
        if (refused)
            return true;
        // Fifty rounds of 100 ms allow about five seconds for the reload; after that the function
        // returns false and initTestCase fails.
        QThread::msleep(100);
    }
    return false;
}
} // namespace

// Each test builds its own TDbObj on links from the shared fixture. The prompt, the user
// interface, ShowDbErrors and the SQLite busy timeout are global settings, so a test that changes
// one relies on cleanup() or cleanupTestCase() to put it back.
class TestDbObj : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // The timeout is static and outlives this class, so the short value from initTestCase must not
    // stay behind for tests that run later in the same program.
    void cleanupTestCase() { TDbObj::SqliteBusyTimeoutMs = 5000; }
    void cleanup();
    void missingProjectFile();
    void readOnlyProjectFile_data();
    void readOnlyProjectFile();
    void fileThatIsNoProject_data();
    void fileThatIsNoProject();
    void projectFileInUse();
    void sqlServerLinkIsRefused();
    void serverThatDoesNotAnswer();
    void unknownDatabase();
    void serverLogin_data();
    void serverLogin();
    void windowsLoginAsksNothing();
    void displayRows_data() { AddEngineRows(); }
    void displayRows();
    void gatewayErrorReport_data() { AddEngineRows(); }
    void gatewayErrorReport();
    void nestedTransactions_data() { AddEngineRows(); }
    void nestedTransactions();

private:
    TEngineFixture m_fixture;
};

// The cluster has to run before the password rule can be installed, and serverLogin needs that
// rule. When a check fails here, Qt Test skips the test functions of the class.
void TestDbObj::initTestCase()
{
    QVERIFY2(SharedPgCluster().isRunning(), qPrintable(SharedPgCluster().error()));
    QVERIFY(requirePasswordFor(QStringLiteral("qvx_user"), QStringLiteral("right-pw")));
    // projectFileInUse waits for a lock that is not released in time; 200 ms keeps that wait
    // short.
    TDbObj::SqliteBusyTimeoutMs = 200;
}

// Qt Test calls this after each test function and each data row, also when a check ended it early,
// so no fake prompt or recording interface reaches the next one.
void TestDbObj::cleanup()
{
    SetCredentialsPrompt(nullptr);
    SetUserInterface(nullptr);
    ShowDbErrors = true;
}

void TestDbObj::missingProjectFile()
{
    TDBSQLConnection link;
    link.setProvider(TDBSQLConnection::kSQLite);
    link.setName(QStringLiteral("Gone"));
    link.setDatabase(m_fixture.folder() + QStringLiteral("/gone.qvx"));
    // The definition text is taken before the attempt and compared at the end, which shows that a
    // failed connection leaves the caller's link as it was.
    const QString before = link.ToConnStr();
    TDbObj db;
    const std::optional<TDbError> error = CaughtDbError([&] { db.DbConnect(link); });
    QVERIFY(error);
    QCOMPARE(error->kind(), TDbErrorKind::Connection);
    QCOMPARE(error->message(), QStringLiteral("The project file of \"Gone\" was not found: ") + link.Database());
    QVERIFY(!db.Connected());
    // SQLite by default creates a missing file on opening; this check makes sure that a mistyped
    // path does not leave an empty project behind.
    QVERIFY(!QFile::exists(link.Database()));
    QCOMPARE(link.ToConnStr(), before);
}

// A project file that may only be read opens for reading, and says so; so does one in a folder
// that takes no journal. Reads work; a writable one opens as before.
void TestDbObj::readOnlyProjectFile_data()
{
    QTest::addColumn<int>("fileMode");
    QTest::addColumn<int>("folderMode");
    QTest::addColumn<bool>("readOnly");
    // The modes give owner, group and others the same rights, so the expected result does not
    // depend on which of the three classes the opening user falls into.
    QTest::newRow("file read-only") << 0444 << 0777 << true;
    // The file itself could be written here, but SQLite keeps its rollback journal beside the
    // database and cannot create it in this folder.
    QTest::newRow("folder read-only") << 0666 << 0555 << true;
    QTest::newRow("writable") << 0666 << 0777 << false;
}

void TestDbObj::readOnlyProjectFile()
{
    QFETCH(int, fileMode);
    QFETCH(int, folderMode);
    QFETCH(bool, readOnly);
    QTemporaryDir folder;
    TDBSQLConnection link = m_fixture.newLink(kSQLiteEngine);
    const QString file = folder.filePath(QStringLiteral("shared.qvx"));
    // The test works on a copy so that the fixture's own file keeps its rights. The copy has to be
    // made before the folder mode is set, since a 0555 folder takes no new file.
    QVERIFY(QFile::copy(link.Database(), file));
    link.setDatabase(file);
    QVERIFY(::chmod(qPrintable(file), mode_t(fileMode)) == 0);
    QVERIFY(::chmod(qPrintable(folder.path()), mode_t(folderMode)) == 0);
    const QByteArray before = ReadTestFile(file);
    {
        // Declared before db and therefore destroyed after it, so opening, reading and
        // disconnecting all happen while this object is in place. The block ends before the folder
        // gets its rights back.
        TOpenAsNobody nobody;
        TDbObj db;
        db.DbConnect(link);
        QCOMPARE(db.IsReadOnly(), readOnly);
        QCOMPARE(TDbObj::IsReadOnlyConnection(db.SDACCon()), readOnly);
        QSqlQuery read(db.SDACCon());
        QVERIFY(read.exec(QStringLiteral("SELECT count(*) FROM FIXTURE_MARK")) && read.next());
        db.Disconnect();
    }
    ::chmod(qPrintable(folder.path()), 0700);
    // Holds for the writable row too: opening a project and reading from it must not alter a
    // single byte.
    QCOMPARE(ReadTestFile(file), before);
}

void TestDbObj::fileThatIsNoProject_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("text file") << QByteArray(4096, 'x');
    QByteArray truncated;
    {
        const TDBSQLConnection link = m_fixture.newLink(kSQLiteEngine);
        // The first 1000 bytes keep the SQLite header, so this row passes for a database at first
        // sight and differs from the text file, which fails at its very first bytes.
        truncated = ReadTestFile(link.Database()).left(1000);
    }
    QTest::newRow("truncated project file") << truncated;
}

void TestDbObj::fileThatIsNoProject()
{
    QFETCH(QByteArray, content);
    const QString path = m_fixture.folder() + QStringLiteral("/foreign.qvx");
    QVERIFY(WriteTestFile(path, content));
    TDBSQLConnection link;
    link.setProvider(TDBSQLConnection::kSQLite);
    link.setDatabase(path);
    TDbObj db;
    const std::optional<TDbError> error = CaughtDbError([&] { db.DbConnect(link); });
    QVERIFY(error);
    // Both rows must end in NotAProject and not in the general Connection kind used for a missing
    // file.
    QCOMPARE(error->kind(), TDbErrorKind::NotAProject);
    QVERIFY(error->message().startsWith(QStringLiteral("The file is not a project database")));
    QVERIFY(!db.Connected());
    // The foreign file may belong to another program, so the failed attempt must leave its content
    // as it was.
    QCOMPARE(ReadTestFile(path), content);
}

// Two data-access objects on one file play two programs. The second connects before the lock is
// taken, so its failure comes from the write; the third meets the lock while opening.
void TestDbObj::projectFileInUse()
{
    const TDBSQLConnection link = m_fixture.newLink(kSQLiteEngine);
    TDbObj first;
    first.DbConnect(link);
    CreateItemTable(first);
    TDbObj second;
    second.DbConnect(link);
    {
        TDbTransaction writing(first.SDACCon());
        // The insert is what takes SQLite's write lock, and the open transaction holds it until
        // commit(). The second insert runs into it and gives up after the busy timeout.
        insertItem(first, QStringLiteral("first program"));
        const std::optional<TDbError> error = CaughtDbError([&] { insertItem(second, QStringLiteral("second program")); });
        QVERIFY(error);
        QCOMPARE(error->kind(), TDbErrorKind::InUse);
        QVERIFY(error->message().contains(QStringLiteral("in use by another program")));
        writing.commit();
    }
    // One row means that the refused insert left nothing behind, and that the second connection
    // still works once the lock is gone.
    QCOMPARE(itemCount(second), 1);
    // An exclusive lock keeps even the opening read out.
    QSqlQuery(first.SDACCon()).exec(QStringLiteral("BEGIN EXCLUSIVE"));
    TDbObj third;
    QVERIFY_THROWS_EXCEPTION(TDbError, third.DbConnect(link));
    QVERIFY(!third.Connected());
    // Ends the transaction that was begun by plain SQL, outside TDbTransaction, and so gives up
    // the exclusive lock.
    QSqlQuery(first.SDACCon()).exec(QStringLiteral("ROLLBACK"));
}

void TestDbObj::sqlServerLinkIsRefused()
{
    // No Provider is given, and a definition without one counts as a SQL Server link. In the C++
    // text the backslash is doubled; the server name holds a single one.
    const TDBSQLConnection link(QStringLiteral("Database=\"QvxProject\";Server=\"SRV01\\SQLEXPRESS\""));
    TDbObj db;
    const std::optional<TDbError> error = CaughtDbError([&] { db.DbConnect(link); });
    QVERIFY(error);
    // Unsupported sets this apart from a server that does not answer, which gives Connection.
    QCOMPARE(error->kind(), TDbErrorKind::Unsupported);
    QVERIFY(error->message().contains(QStringLiteral("SQL Server database (server SRV01\\SQLEXPRESS)")));
    QVERIFY(!db.Connected());
}

void TestDbObj::serverThatDoesNotAnswer()
{
    TDBSQLConnection link = m_fixture.newLink(kPostgresEngine);
    // The PostgreSQL client takes a host that starts with a slash as the folder of a Unix socket.
    // With no socket there it fails at once, without waiting for a network timeout.
    link.setServer(m_fixture.folder()); // a folder where no server listens
    TDbObj db;
    const std::optional<TDbError> error = CaughtDbError([&] { db.DbConnect(link); });
    QVERIFY(error);
    QCOMPARE(error->kind(), TDbErrorKind::Connection);
    QVERIFY(error->message().startsWith(QStringLiteral("Could not connect to the project \"PostgreSQL test project\"")));
    // The driver's own words are kept apart from the message meant for the user, so the cause is
    // not lost.
    QVERIFY(!error->driverText().isEmpty());
    QVERIFY(!db.Connected());
}

// Here the server does answer and refuses the database name itself, so the failure comes at a
// later stage than in serverThatDoesNotAnswer.
void TestDbObj::unknownDatabase()
{
    TDBSQLConnection link = m_fixture.newLink(kPostgresEngine);
    link.setDatabase(QStringLiteral("no_such_project"));
    TDbObj db;
    QVERIFY_THROWS_EXCEPTION(TDbError, db.DbConnect(link));
    QVERIFY(!db.Connected());
}

void TestDbObj::serverLogin_data()
{
    QTest::addColumn<QString>("storedPassword");
    QTest::addColumn<bool>("promptAnswers");
    QTest::addColumn<QString>("typedPassword");
    QTest::addColumn<bool>("connects");
    QTest::addColumn<int>("asked");
    QTest::newRow("right password") << "right-pw" << false << "" << true << 0;
    // A stored password that is wrong gives an error and no second chance at the prompt; only a
    // missing password leads to a question.
    QTest::newRow("wrong password") << "wrong-pw" << false << "" << false << 0;
    QTest::newRow("missing password typed at the prompt") << "" << true << "right-pw" << true << 1;
    // The fake fills in the right password but reports a cancel, so a connection here would mean
    // that the answer had been ignored.
    QTest::newRow("prompt cancelled") << "" << false << "right-pw" << false << 1;
}

void TestDbObj::serverLogin()
{
    QFETCH(QString, storedPassword);
    QFETCH(bool, promptAnswers);
    QFETCH(QString, typedPassword);
    QFETCH(bool, connects);
    QFETCH(int, asked);
    int timesAsked = 0;
    SetCredentialsPrompt(std::make_unique<TFakePrompt>(promptAnswers, typedPassword, &timesAsked));
    TDBSQLConnection link = m_fixture.newLink(kPostgresEngine);
    link.setUserName(QStringLiteral("qvx_user"));
    link.setPassword(storedPassword);
    const QString before = link.ToConnStr();
    TDbObj db;
    // Either outcome can be right, depending on the row, so the success and failure checks sit in
    // the two branches, each starting with a check of connects.
    try {
        db.DbConnect(link);
        QVERIFY(connects);
        // Asks the server who is logged in, which shows that the role of the link was used and not
        // the default user of the fixture. The condition only gives the bound parameter a place.
        QCOMPARE(TQvxSQLQuery::GetString(db.SDACCon(), QStringLiteral("SELECT current_user WHERE 1 = :one"), 1),
                 QStringLiteral("qvx_user"));
    } catch (const TDbError &error) {
        QVERIFY2(!connects, qPrintable(error.message()));
        QCOMPARE(error.kind(), TDbErrorKind::Connection);
        // A refusal by the server shows in the driver text: the wrong stored password (asked is 0)
        // takes this branch. The cancelled prompt has promptAnswers false and asked 1, so it goes
        // to the other branch with its own message.
        if (promptAnswers || asked == 0)
            QVERIFY2(error.driverText().contains(QStringLiteral("password authentication failed")),
                     qPrintable(error.driverText()));
        else
            QCOMPARE(error.message(), QStringLiteral("The logon to the project \"PostgreSQL test project\" was cancelled."));
        QVERIFY(!db.Connected());
    }
    QCOMPARE(timesAsked, asked);
    QCOMPARE(link.ToConnStr(), before); // the link itself is never changed by connecting
}

void TestDbObj::windowsLoginAsksNothing()
{
    int timesAsked = 0;
    // The prompt is ready to answer, so a count of 0 means that it was not called, not that it was
    // cancelled. An empty password would lead to a question under a server login.
    SetCredentialsPrompt(std::make_unique<TFakePrompt>(true, QString(), &timesAsked));
    TDBSQLConnection link = m_fixture.newLink(kPostgresEngine);
    link.setUseWindowsAuth(true); // the operating-system user, whatever user name the link keeps
    link.setUserName(QStringLiteral("stored"));
    link.setPassword(QString());
    TDbObj db;
    try {
        db.DbConnect(link);
    } catch (const TDbError &) {
        // No role for the operating-system user in the test cluster: refused, but not asked.
    }
    QCOMPARE(timesAsked, 0);
}

void TestDbObj::displayRows()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    CreateItemTable(*db);
    // The name holds the column separator and the note holds quotes, the two characters that could
    // make a display row ambiguous.
    db->RunQuery(QStringLiteral("INSERT INTO QT_ITEM (NAME, QTY, LEN, NOTE) VALUES ('W#1', 3, 2.5, 'say \"hi\"')"));
    const QString sql = QStringLiteral("SELECT NAME, QTY, LEN, NOTE, INSERTED_BY FROM QT_ITEM");
    QStringList rows{QStringLiteral("kept in front")};
    // The entry already in the list must stay, as rows are appended. The 2 limits the output to
    // the first two of five columns.
    db->ReturnDataQuery(sql, rows, 2);
    // A header row comes first, then the data: text is quoted, so the # in W#1 does not read as a
    // separator, while the number stands bare.
    QCOMPARE(rows, (QStringList{"kept in front", "NAME#QTY", "\"W#1\"#3"}));
    rows.clear();
    auto reused = db->CreateQuery();
    // With -1 there is no column limit, and the caller's own query object is used for the run.
    db->ReturnDataQuery(sql, rows, -1, reused.get());
    // Quotes inside a text are doubled. INSERTED_BY was not given in the insert and shows as
    // nothing after the last separator.
    QCOMPARE(rows, (QStringList{"NAME#QTY#LEN#NOTE#INSERTED_BY", "\"W#1\"#3#2.5#\"say \"\"hi\"\"\"#"}));
}

void TestDbObj::gatewayErrorReport()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    CreateItemTable(*db);
    // SetUserInterface takes ownership; the plain pointer is kept only to read the messages and is
    // valid until cleanup() sets another interface.
    auto *ui = new TRecordingUserInterface;
    SetUserInterface(std::unique_ptr<TUserInterface>(ui));
    TProbeTable &probe = db->Table<TProbeTable>();
    QCOMPARE(&db->Table<TProbeTable>(), &probe); // one gateway object per data-access object
    QCOMPARE(probe.Add(QStringLiteral("one")), 0);

    ShowDbErrors = false;
    // The error list is global and may hold entries from earlier tests or rows, so the check
    // counts from its present length.
    const qsizetype logged = DbErrorList().size();
    QCOMPARE(probe.Add(QStringLiteral("same key")), -2);
    QCOMPARE(DbErrorList().size(), logged + 1);
    QVERIFY(DbErrorList().last().startsWith(QStringLiteral("Add : ")));
    QVERIFY(ui->messages.isEmpty());

    ShowDbErrors = true;
    // Inside a transaction the failed statement runs under a savepoint: the caller's work goes on.
    {
        TDbTransaction transaction(db->SDACCon());
        insertItem(*db, QStringLiteral("before"));
        // PostgreSQL refuses further statements in a transaction after an error until it is rolled
        // back to a savepoint; without one, the insert of "after" and the commit would be lost.
        QCOMPARE(probe.Add(QStringLiteral("same key again")), -2);
        insertItem(*db, QStringLiteral("after"));
        transaction.commit();
    }
    // Just one message: the earlier failure was logged while ShowDbErrors was off and must not
    // turn up later.
    QCOMPARE(ui->messages.size(), 1);
    QVERIFY(ui->messages.first().startsWith(QStringLiteral("Add : ")));
    // The rows are "one", "before" and "after"; the two repeated keys added nothing.
    QCOMPARE(itemCount(*db), 3);
}

void TestDbObj::nestedTransactions()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    CreateItemTable(*db);
    // A copied QSqlDatabase refers to the same connection, so transactions opened through con also
    // cover what db does.
    const QSqlDatabase con = db->SDACCon();
    // Outside a transaction requireActive throws; the same call a few lines below, inside outer,
    // passes.
    QVERIFY_THROWS_EXCEPTION(TDbError, TDbTransaction::requireActive(con, QStringLiteral("Saving a cable")));
    {
        TDbTransaction outer(con);
        TDbTransaction::requireActive(con, QStringLiteral("Saving a cable"));
        insertItem(*db, QStringLiteral("A"));
        {
            TDbTransaction inner(con);
            QVERIFY(inner.isNested());
            insertItem(*db, QStringLiteral("B"));
            // inner goes without commit: back to the savepoint
        }
        // run() undoes its own savepoint and lets the exception through. C was inserted before the
        // bad statement, so its absence later shows the rollback, and D shows that outer could go
        // on.
        QVERIFY(CaughtDbError([&] {
            TDbTransaction::run(con, [&] {
                insertItem(*db, QStringLiteral("C"));
                db->RunQuery(QStringLiteral("INSERT INTO NO_SUCH_TABLE VALUES (1)"));
            });
        }));
        // On success run() hands back what the function returned: 2 for A and D, counted before
        // outer commits.
        const int inside = TDbTransaction::run(con, [&] {
            insertItem(*db, QStringLiteral("D"));
            return itemCount(*db);
        });
        QCOMPARE(inside, 2);
        outer.commit();
    }
    QVERIFY(!TDbTransaction::isActive(con));
    auto query = db->ReturnQuery(QStringLiteral("SELECT NAME FROM QT_ITEM ORDER BY NAME"));
    QStringList names;
    for (; !query->eof(); query->next())
        names << query->asString(QStringLiteral("NAME"));
    QCOMPARE(names, (QStringList{"A", "D"}));

    // An outer rollback takes everything back, committed savepoints included.
    {
        TDbTransaction outer(con);
        // run() finishes its savepoint, but E is not final until outer commits. outer is destroyed
        // without that, so the count stays at 2.
        TDbTransaction::run(con, [&] { insertItem(*db, QStringLiteral("E")); });
    }
    QCOMPARE(itemCount(*db), 2);
}

// The object at file level registers the class without a call from elsewhere; static keeps its
// name private to this file, so tst_links.cpp can use the same one.
static TTestRegistration<TestDbObj> registration;
#include "tst_dbobj.moc"
