// Guards the road of opening a project without windows, on both engines: the first
// administrator of an empty user table, refused passwords, the version test, projects that
// cannot be opened, the settings rows and the rights of every level.
#include "AccessRights.h"
#include "DbMessageTable.h"
#include "DbUserTable.h"
#include "LogonFixture.h"
#include "OpenAsNobody.h"
#include "OpenerScript.h"
#include "TestClassRegistry.h"

#include <QTemporaryDir>

#include <sys/stat.h>

namespace {
void AddUser(TLogonFixture &aFixture, const TDBSQLConnection &aLink, const QString &aId, const QString &aPassword,
             const QString &aPermissions)
{
    aFixture.runOn(aLink, [&](TDbObj &aDb) {
        TDbUser user;
        user.SetUserData(aId, aId + QStringLiteral(" user"), aPassword, aPermissions);
        QVERIFY(aDb.Table<TDbUserTable>().SaveUserDataToDatabase(user));
    });
}
} // namespace

class TestOpener : public QObject
{
    Q_OBJECT
private slots:
    void firstAdministrator_data() { AddEngineRows(); }
    void firstAdministrator();
    void readOnlyProjectWithoutUser();
    void wrongPasswordThenRight_data() { AddEngineRows(); }
    void wrongPasswordThenRight();
    void autologonTriesOnce();
    void developerLogon_data();
    void developerLogon();
    void tooLongInput_data();
    void tooLongInput();
    void versionTest_data();
    void versionTest();
    void olderThanTheFirstVersion_data() { AddEngineRows(); }
    void olderThanTheFirstVersion();
    void cannotOpen_data();
    void cannotOpen();
    void secondSession_data() { AddEngineRows(); }
    void secondSession();
    void settingsRows_data();
    void settingsRows();
    void rights_data();
    void rights();
    void oldPasswordFormRenewed();
};

void TestOpener::firstAdministrator()
{
    QFETCH(QString, engine);
    TLogonFixture fixture;
    const TDBSQLConnection link = fixture.newProject(engine, TdbCreator::EmptyScript);
    const int index = fixture.addLink(link);
    TOpenerScript script;
    TProjectOpener opener(*fixture.state, script.hooks(), script.dialogs());
    QVERIFY(opener.TryLogon(index));
    QCOMPARE(script.newUserDialogs, 1);
    QVERIFY(script.prefilledIds.isEmpty()); // no logon dialog on an empty user table
    QVERIFY(fixture.state->IsConnected());
    QCOMPARE(fixture.state->User->GetUserId(), QStringLiteral("ADMIN"));
    QCOMPARE(CurrentDbUserId, QStringLiteral("ADMIN"));
    QVERIFY(HasAdminAccess() && HasTagAccess() && HasNormalAccess());
    QCOMPARE(script.statusTexts.last(), QStringLiteral("Database : ") + link.name() + QStringLiteral(" User id : ADMIN"));
    QCOMPARE(fixture.state->ReadCurDbUser(), QStringLiteral("ADMIN"));
    QCOMPARE(fixture.state->dbList.LastUsedDatabase(), link.name());
    QCOMPARE(script.rights.size(), 1);
    QVERIFY(script.rights[0].Users && script.rights[0].CopyDatabase);
    QCOMPARE(script.finished, 1);
    // The stored row carries a digest, not the password, and the report labels were seeded.
    const auto stored = fixture.state->Db->Table<TDbUserTable>().Get(QStringLiteral("ADMIN"));
    QVERIFY(stored->PasswordMatches(QStringLiteral("SECRET")));
    QVERIFY(!stored->NeedsNewDigest());
    QVERIFY(!stored->ACCESS.contains(QStringLiteral("SECRET")));
    QCOMPARE(TQvxSQLQuery::GetInt(fixture.state->Db->SDACCon(), QStringLiteral("SELECT COUNT(*) FROM TRANSLATIONS_LABELS")), 52);

    // Cancelling the first administrator leaves the project closed.
    TLogonFixture second;
    const int other = second.addLink(second.newProject(engine, TdbCreator::EmptyScript));
    TOpenerScript cancel;
    cancel.newUserOk = false;
    QVERIFY(!TProjectOpener(*second.state, cancel.hooks(), cancel.dialogs()).TryLogon(other));
    QVERIFY(!second.state->IsConnected());
    QVERIFY(!second.state->User);
    QVERIFY(second.ui->messages.isEmpty());
}

// A project file that can only be read and has no user yet: the note says why first, and no
// first administrator is asked for that could not be saved.
void TestOpener::readOnlyProjectWithoutUser()
{
    TLogonFixture fixture;
    TDBSQLConnection link = fixture.newProject(kSQLiteEngine, TdbCreator::EmptyScript);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("shared.qvx"));
    QVERIFY(QFile::copy(link.Database(), file));
    link.setDatabase(file);
    QVERIFY(::chmod(qPrintable(file), 0444) == 0);
    QVERIFY(::chmod(qPrintable(folder.path()), 0555) == 0);
    const int index = fixture.addLink(link);
    TOpenerScript script;
    {
        TOpenAsNobody nobody;
        QVERIFY(!TProjectOpener(*fixture.state, script.hooks(), script.dialogs()).TryLogon(index));
    }
    QVERIFY(::chmod(qPrintable(folder.path()), 0755) == 0);
    QCOMPARE(script.newUserDialogs, 0);
    QVERIFY(!fixture.state->IsConnected());
    const QString shown = fixture.ui->messages.join(QLatin1Char('|'));
    QVERIFY2(shown.contains(QStringLiteral("The project file can only be read: changes cannot be saved.\n\n") + file
                            + QStringLiteral("\n\nThe project has no user yet, and its first administrator cannot be saved.")),
             qPrintable(shown));
    QVERIFY2(!shown.contains(QStringLiteral("readonly"), Qt::CaseInsensitive), qPrintable(shown));
}

void TestOpener::wrongPasswordThenRight()
{
    QFETCH(QString, engine);
    TLogonFixture fixture;
    const TDBSQLConnection link = fixture.newProject(engine);
    AddUser(fixture, link, QStringLiteral("ANNA"), QStringLiteral("PW1"), QStringLiteral("NA"));
    const int index = fixture.addLink(link);
    TOpenerScript script;
    script.logons = {{QStringLiteral("anna"), QStringLiteral("WRONG")}, {QStringLiteral("ANNA"), QStringLiteral("PW1")}};
    QVERIFY(TProjectOpener(*fixture.state, script.hooks(), script.dialogs()).TryLogon(index));
    QCOMPARE(fixture.ui->messages, QStringList{TProjectOpener::LogonFailedText});
    QCOMPARE(script.prefilledIds, QStringList({QString(), QStringLiteral("anna")})); // prefilled with the id tried
    QCOMPARE(fixture.state->User->GetUserId(), QStringLiteral("ANNA"));
    QVERIFY(HasNormalAccess() && !HasTagAccess() && !HasAdminAccess());

    // Cancel: no message, project closed, the last user offered next time.
    TOpenerScript cancel;
    QVERIFY(!TProjectOpener(*fixture.state, cancel.hooks(), cancel.dialogs()).TryLogon(index));
    QCOMPARE(cancel.prefilledIds, QStringList{QStringLiteral("ANNA")});
    QVERIFY(!fixture.state->IsConnected());
    QVERIFY(!HasNormalAccess());
    QCOMPARE(cancel.finished, 1);
}

void TestOpener::autologonTriesOnce()
{
    TLogonFixture fixture;
    const TDBSQLConnection link = fixture.newProject(kSQLiteEngine);
    AddUser(fixture, link, QStringLiteral("BOB"), QStringLiteral("OTHER"), QStringLiteral("NA"));
    const int index = fixture.addLink(link);
    TOpenerScript script;
    // The self-submitting dialog sends the id as password; it fails, and the next dialog waits.
    script.logons = {{QStringLiteral("BOB"), QStringLiteral("BOB")}};
    QVERIFY(!TProjectOpener(*fixture.state, script.hooks(), script.dialogs(), {QStringLiteral("-AutoLogon")})
                 .TryLogon(index));
    QCOMPARE(script.autoSubmits, QList<bool>({true, false}));
}

void TestOpener::developerLogon_data()
{
    QTest::addColumn<QString>("environment");  // QUILLON_DEV_ENVIRONMENT
    QTest::addColumn<QString>("password");     // QUILLON_DEV_LOGON_PASSWORD
    QTest::addColumn<int>("dialogs");          // logon dialogs shown
    QTest::addColumn<bool>("opened");
    QTest::newRow("developer settings right") << "1" << "DEVPW" << 0 << true;
    QTest::newRow("developer settings wrong") << "1" << "NOPE" << 1 << false;
    QTest::newRow("no developer environment") << "" << "DEVPW" << 1 << false;
}

void TestOpener::developerLogon()
{
    QFETCH(QString, environment);
    QFETCH(QString, password);
    QFETCH(int, dialogs);
    QFETCH(bool, opened);
#ifdef NDEBUG
    // Release builds have no developer logon at all: the dialog asks.
    dialogs = 1;
    opened = false;
#endif
    TLogonFixture fixture;
    const TDBSQLConnection link = fixture.newProject(kSQLiteEngine);
    AddUser(fixture, link, QStringLiteral("DEV"), QStringLiteral("DEVPW"), QStringLiteral("FA"));
    qputenv("QUILLON_DEV_ENVIRONMENT", environment.toUtf8());
    qputenv("QUILLON_DEV_LOGON_USER", "DEV");
    qputenv("QUILLON_DEV_LOGON_PASSWORD", password.toUtf8());
    TOpenerScript script;
    const bool result = TProjectOpener(*fixture.state, script.hooks(), script.dialogs(), {QStringLiteral("/AUTOLOGIN")})
                            .TryLogon(fixture.addLink(link));
    for (const char *name : {"QUILLON_DEV_ENVIRONMENT", "QUILLON_DEV_LOGON_USER", "QUILLON_DEV_LOGON_PASSWORD"})
        qunsetenv(name);
    QCOMPARE(result, opened);
    QCOMPARE(int(script.prefilledIds.size()), dialogs);
}

void TestOpener::tooLongInput_data()
{
    QTest::addColumn<QString>("userId");
    QTest::addColumn<QString>("password");
    QTest::newRow("id of 21") << QString(21, QLatin1Char('A')) << QStringLiteral("PW");
    QTest::newRow("password of 11") << QStringLiteral("CARL") << QString(11, QLatin1Char('P'));
}

void TestOpener::tooLongInput()
{
    QFETCH(QString, userId);
    QFETCH(QString, password);
    TLogonFixture fixture;
    const TDBSQLConnection link = fixture.newProject(kSQLiteEngine);
    AddUser(fixture, link, QStringLiteral("CARL"), QStringLiteral("PW"), QStringLiteral("NA"));
    TOpenerScript script;
    script.logons = {{userId, password}};
    QVERIFY(!TProjectOpener(*fixture.state, script.hooks(), script.dialogs()).TryLogon(fixture.addLink(link)));
    QCOMPARE(fixture.ui->messages.size(), 1);
    QVERIFY(fixture.ui->messages[0].contains(QStringLiteral("at most 20 characters")));
    QCOMPARE(fixture.count(link, QStringLiteral("SELECT COUNT(*) FROM DB_USER")), 1);
}

void TestOpener::versionTest_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<int>("version");
    QTest::addColumn<bool>("agree");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("message");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        QTest::newRow(qPrintable(engine + QStringLiteral(" older, agreed")))
            << engine << 46 << true << true << QStringLiteral("Do you want to upgrade now?");
        QTest::newRow(qPrintable(engine + QStringLiteral(" older, refused")))
            << engine << 46 << false << false << QStringLiteral("Do you want to upgrade now?");
        QTest::newRow(qPrintable(engine + QStringLiteral(" newer")))
            << engine << 51 << true << false << QStringLiteral("Database version is newer than expected");
    }
}

void TestOpener::versionTest()
{
    QFETCH(QString, engine);
    QFETCH(int, version);
    QFETCH(bool, agree);
    QFETCH(bool, opened);
    QFETCH(QString, message);
    TLogonFixture fixture;
    const TDBSQLConnection link = fixture.newProject(engine, TdbCreator::DemoScript, version != 46);
    if (version > 50)
        fixture.exec(link, QStringLiteral("UPDATE MESSAGE SET VALUE = %1 WHERE ID = 0").arg(version));
    AddUser(fixture, link, QStringLiteral("ADMIN"), QStringLiteral("PW"), QStringLiteral("FA"));
    fixture.ui->confirmAnswer = agree ? TMsgAnswer::Yes : TMsgAnswer::No;
    TOpenerScript script;
    script.logons = {{QStringLiteral("ADMIN"), QStringLiteral("PW")}};
    QCOMPARE(TProjectOpener(*fixture.state, script.hooks(), script.dialogs()).TryLogon(fixture.addLink(link)), opened);
    QVERIFY(!fixture.ui->messages.isEmpty());
    QVERIFY2(fixture.ui->messages[0].contains(message), qPrintable(fixture.ui->messages[0]));
    QCOMPARE(fixture.state->IsConnected(), opened);
    QCOMPARE(bool(fixture.state->User), opened);
    const int expectedVersion = opened ? 50 : version;
    QCOMPARE(fixture.count(link, QStringLiteral("SELECT VALUE FROM MESSAGE WHERE ID = 0")), expectedVersion);
    if (!opened)
        QVERIFY(!script.statusTexts.contains(QStringLiteral("Not connected"))); // the upgrader has spoken
}

// No upgrade leads from below the first version the program creates: such a project is refused
// with its version named, before anyone logs on, and left as it is.
void TestOpener::olderThanTheFirstVersion()
{
    QFETCH(QString, engine);
    TLogonFixture fixture;
    const TDBSQLConnection link = fixture.newProject(engine, TdbCreator::DemoScript, false);
    fixture.exec(link, QStringLiteral("UPDATE MESSAGE SET VALUE = 45 WHERE ID = 0"));
    AddUser(fixture, link, QStringLiteral("ADMIN"), QStringLiteral("PW"), QStringLiteral("FA"));
    fixture.ui->confirmAnswer = TMsgAnswer::Yes;
    TOpenerScript script;
    script.logons = {{QStringLiteral("ADMIN"), QStringLiteral("PW")}};
    QVERIFY(!TProjectOpener(*fixture.state, script.hooks(), script.dialogs()).TryLogon(fixture.addLink(link)));
    QCOMPARE(fixture.ui->messages.size(), 1);
    QVERIFY2(fixture.ui->messages[0].contains(QStringLiteral("has version 45. This program opens projects from version 46 on")),
             qPrintable(fixture.ui->messages[0]));
    QVERIFY(!fixture.state->IsConnected());
    QVERIFY(!fixture.state->User);
    QCOMPARE(fixture.count(link, QStringLiteral("SELECT VALUE FROM MESSAGE WHERE ID = 0")), 45);
}

void TestOpener::cannotOpen_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("file vanished") << QStringLiteral("vanished") << QStringLiteral("was not found");
    QTest::newRow("not a project") << QStringLiteral("foreign") << QStringLiteral("not a Quillon project database");
    QTest::newRow("no such link") << QStringLiteral("index") << QStringLiteral("no project link");
    QTest::newRow("server down") << QStringLiteral("server") << QStringLiteral("Could not connect");
    QTest::newRow("SQL Server link") << QStringLiteral("sqlserver") << QStringLiteral("cannot open");
}

void TestOpener::cannotOpen()
{
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    TLogonFixture fixture;
    TDBSQLConnection link;
    link.setName(QStringLiteral("Broken"));
    if (kind == QLatin1String("vanished") || kind == QLatin1String("foreign")) {
        link.setProvider(TDBSQLConnection::kSQLite);
        link.setDatabase(fixture.folder() + QStringLiteral("/broken.qvx"));
        if (kind == QLatin1String("foreign")) {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("foreign"));
            db.setDatabaseName(link.Database());
            db.open();
            QSqlQuery(db).exec(QStringLiteral("CREATE TABLE OTHER (X integer)"));
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("foreign"));
        }
    } else if (kind == QLatin1String("sqlserver")) {
        link.setProvider(TDBSQLConnection::kNativeClient);
        link.setServer(QStringLiteral("OLDSERVER\\SQLEXPRESS"));
        link.setDatabase(QStringLiteral("Project"));
    } else if (kind == QLatin1String("server")) {
        link.setProvider(TDBSQLConnection::kPostgreSQL);
        link.setServer(fixture.folder()); // no server listens in this folder
        link.setPort(5999);
        link.setDatabase(QStringLiteral("nothing"));
        link.setUseWindowsAuth(false);
        link.setUserName(QStringLiteral("postgres"));
        link.setPassword(QStringLiteral("x"));
    }
    const int index = kind == QLatin1String("index") ? 7 : fixture.addLink(link);
    TOpenerScript script;
    QVERIFY(!TProjectOpener(*fixture.state, script.hooks(), script.dialogs()).TryLogon(index));
    QCOMPARE(script.statusTexts, QStringList{QStringLiteral("Not connected")});
    QCOMPARE(fixture.ui->messages.size(), 1);
    QVERIFY(fixture.ui->messages[0].startsWith(QStringLiteral("Program is not connected")));
    QVERIFY2(fixture.ui->messages[0].contains(reason), qPrintable(fixture.ui->messages[0]));
    QVERIFY(!fixture.ui->messages[0].contains(QStringLiteral("password=")));
    QVERIFY(!fixture.state->IsConnected());
    QVERIFY(script.newUserDialogs == 0 && script.prefilledIds.isEmpty());
    if (kind == QLatin1String("vanished"))
        QVERIFY(!QFile::exists(link.Database())); // no empty file made in its place
    QCOMPARE(script.finished, 1);
}

void TestOpener::secondSession()
{
    QFETCH(QString, engine);
    TLogonFixture fixture;
    const TDBSQLConnection link = fixture.newProject(engine);
    AddUser(fixture, link, QStringLiteral("ANNA"), QStringLiteral("PW"), QStringLiteral("FA"));
    const int index = fixture.addLink(link);
    // Another program holds the project and writes in it (on SQLite with the whole file locked,
    // as an upgrade or a copy holds it).
    TDbObj other;
    other.DbConnect(link);
    if (engine == kSQLiteEngine)
        other.RunQuery(QStringLiteral("BEGIN EXCLUSIVE"));
    else
        other.RunQuery(QStringLiteral("BEGIN"));
    other.RunQuery(QStringLiteral("UPDATE MESSAGE SET TEXT = '25' WHERE ID = 2"));
    const int oldTimeout = TDbObj::SqliteBusyTimeoutMs;
    TDbObj::SqliteBusyTimeoutMs = 200;
    TOpenerScript script;
    script.logons = {{QStringLiteral("ANNA"), QStringLiteral("PW")}};
    const bool opened = TProjectOpener(*fixture.state, script.hooks(), script.dialogs()).TryLogon(index);
    TDbObj::SqliteBusyTimeoutMs = oldTimeout;
    if (engine == kPostgresEngine) {
        // A shared server: both work at once, and the second sees what the first committed.
        QVERIFY(opened);
        QCOMPARE(fixture.state->LocalTemp, 30.0);
    } else {
        // One file: the second is told the project is in use and opens nothing.
        QVERIFY(!opened);
        QCOMPARE(script.statusTexts, QStringList{QStringLiteral("Not connected")});
        QVERIFY2(fixture.ui->messages.join(QLatin1Char('\n')).contains(QStringLiteral("in use")),
                 qPrintable(fixture.ui->messages.join(QLatin1Char('\n'))));
        QVERIFY(!fixture.state->IsConnected());
    }
    other.RunQuery(QStringLiteral("COMMIT"));
    QCOMPARE(fixture.count(link, QStringLiteral("SELECT COUNT(*) FROM DB_USER")), 1);
    QCOMPARE(fixture.count(link, QStringLiteral("SELECT CAST(TEXT AS integer) FROM MESSAGE WHERE ID = 2")), 25);
}

void TestOpener::settingsRows_data()
{
    QTest::addColumn<QString>("setup");   // statements run before the read, ";"-separated
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("expected");
    const QString noRows = QStringLiteral("DELETE FROM MESSAGE WHERE ID BETWEEN 2 AND 12");
    QTest::newRow("missing 2") << noRows << "LocalTemp" << QVariant(20.0);
    QTest::newRow("missing 3") << noRows << "DefMaxNormalVd" << QVariant(2);
    QTest::newRow("missing 4") << noRows << "DefMaxStartVd" << QVariant(20);
    QTest::newRow("missing 5") << noRows << "ServiceEditMode" << QVariant(false);
    QTest::newRow("missing 6") << noRows << "StdCurrentCorrectionFactor" << QVariant(1.0);
    QTest::newRow("missing 7") << noRows << "AutomaticSegmentLength" << QVariant(true);
    QTest::newRow("missing 8") << noRows << "ConnectionNaming" << QVariant(true);
    QTest::newRow("missing 9") << noRows << "ConnectionNamingSeparator" << QVariant(QStringLiteral("-"));
    QTest::newRow("missing 10") << noRows << "ConnectionNamingSpaced" << QVariant(true);
    QTest::newRow("missing 11") << noRows << "DefCablewayDistance" << QVariant(-0.3);
    QTest::newRow("missing 12") << noRows << "UILanguage" << QVariant(0);
    QTest::newRow("9 present, empty") << QStringLiteral("UPDATE MESSAGE SET TEXT = NULL WHERE ID = 9")
                                      << "ConnectionNamingSeparator" << QVariant(QString());
    QTest::newRow("11 with comma") << QStringLiteral("UPDATE MESSAGE SET TEXT = '-0,5' WHERE ID = 11")
                                   << "DefCablewayDistance" << QVariant(-0.5);
    QTest::newRow("2 not a number") << QStringLiteral("UPDATE MESSAGE SET TEXT = 'warm' WHERE ID = 2")
                                    << "LocalTemp" << QVariant(20.0);
    QTest::newRow("3 not an integer") << QStringLiteral("UPDATE MESSAGE SET TEXT = '2.5' WHERE ID = 3")
                                      << "DefMaxNormalVd" << QVariant(2);
    QTest::newRow("5 yes lower case") << QStringLiteral("UPDATE MESSAGE SET TEXT = 'yes' WHERE ID = 5")
                                      << "ServiceEditMode" << QVariant(false);
    QTest::newRow("5 YES") << QStringLiteral("UPDATE MESSAGE SET TEXT = 'YES' WHERE ID = 5") << "ServiceEditMode"
                           << QVariant(true);
    QTest::newRow("12 language") << QStringLiteral("INSERT INTO MESSAGE (ID, TEXT) VALUES (12, '3')") << "UILanguage"
                                 << QVariant(3);
}

void TestOpener::settingsRows()
{
    QFETCH(QString, setup);
    QFETCH(QString, field);
    QFETCH(QVariant, expected);
    TLogonFixture fixture;
    const TDBSQLConnection link = fixture.newProject(kSQLiteEngine, TdbCreator::EmptyScript);
    fixture.exec(link, QStringLiteral("DELETE FROM MESSAGE WHERE ID = 12"));
    fixture.exec(link, setup);
    fixture.state->Db->DbConnect(link);
    TOpenerScript script;
    TProjectOpener(*fixture.state, script.hooks(), script.dialogs()).ReadProjectSettings();
    const TGlobalData &g = *fixture.state;
    const QHash<QString, QVariant> values{
        {QStringLiteral("LocalTemp"), g.LocalTemp},
        {QStringLiteral("DefMaxNormalVd"), g.DefMaxNormalVd},
        {QStringLiteral("DefMaxStartVd"), g.DefMaxStartVd},
        {QStringLiteral("ServiceEditMode"), g.ServiceEditMode},
        {QStringLiteral("StdCurrentCorrectionFactor"), g.StdCurrentCorrectionFactor},
        {QStringLiteral("AutomaticSegmentLength"), g.AutomaticSegmentLength},
        {QStringLiteral("ConnectionNaming"), g.ConnectionNaming},
        {QStringLiteral("ConnectionNamingSeparator"), g.ConnectionNamingSeparator},
        {QStringLiteral("ConnectionNamingSpaced"), g.ConnectionNamingSpaced},
        {QStringLiteral("DefCablewayDistance"), g.DefCablewayDistance},
        {QStringLiteral("UILanguage"), g.UILanguage},
    };
    QCOMPARE(values.value(field), expected);
}

void TestOpener::rights_data()
{
    QTest::addColumn<QString>("permissions"); // "-" nobody logged on
    QTest::addColumn<bool>("service");
    QTest::addColumn<bool>("serviceEditMode");
    QTest::addColumn<QString>("expected");    // admin tag normal service serviceEdit, as 0/1
    QTest::addColumn<QString>("entries");     // copy lengths users names imports
    QTest::newRow("administrator") << "FA" << false << false << "11100" << "11111";
    QTest::newRow("super user") << "TA" << false << false << "01100" << "01010";
    QTest::newRow("normal user") << "NA" << false << false << "00100" << "01010";
    QTest::newRow("read-only user") << "" << false << false << "00000" << "00000";
    QTest::newRow("tag text holds NA") << "NATA" << false << false << "01100" << "01010";
    QTest::newRow("service administrator") << "FA" << true << false << "00010" << "00000";
    QTest::newRow("service normal, edit mode") << "NA" << true << true << "00011" << "01000";
    QTest::newRow("service read-only") << "" << true << true << "00000" << "00000";
    QTest::newRow("nobody") << "-" << false << false << "00000" << "00000";
}

void TestOpener::rights()
{
    QFETCH(QString, permissions);
    QFETCH(bool, service);
    QFETCH(bool, serviceEditMode);
    QFETCH(QString, expected);
    QFETCH(QString, entries);
    TLogonFixture fixture;
    fixture.state->SetIsService(service);
    fixture.state->ServiceEditMode = serviceEditMode;
    if (permissions != QLatin1String("-")) {
        auto user = std::make_unique<TDbUser>();
        user->SetUserData(QStringLiteral("U"), QStringLiteral("User"), QStringLiteral("P"), permissions);
        if (service)
            user->SetUserAcReadOnly(true);
        fixture.state->User = std::move(user);
    }
    const auto bits = [](std::initializer_list<bool> aValues) {
        QString text;
        for (bool value : aValues)
            text += value ? QLatin1Char('1') : QLatin1Char('0');
        return text;
    };
    QCOMPARE(bits({HasAdminAccess(), HasTagAccess(), HasNormalAccess(), HasServiceAccess(), HasServiceEditAccess()}),
             expected);
    const TProjectRights r = TProjectRights::Current();
    QCOMPARE(bits({r.CopyDatabase, r.ImportLengthsAndDrums, r.Users, r.ChangeNames, r.Imports}), entries);
}

void TestOpener::oldPasswordFormRenewed()
{
    TLogonFixture fixture;
    const TDBSQLConnection link = fixture.newProject(kSQLiteEngine);
    fixture.exec(link, QStringLiteral("INSERT INTO DB_USER (USER_ID, USER_DESC, ACCESS) VALUES ('OLD', 'Old', '%1')")
                           .arg(TDbUser::PackReadableAccess(QStringLiteral("NA"), QStringLiteral("PW"))));
    TOpenerScript script;
    script.logons = {{QStringLiteral("OLD"), QStringLiteral("PW")}};
    QVERIFY(TProjectOpener(*fixture.state, script.hooks(), script.dialogs()).TryLogon(fixture.addLink(link)));
    const auto stored = fixture.state->Db->Table<TDbUserTable>().Get(QStringLiteral("OLD"));
    QVERIFY(!stored->NeedsNewDigest());
    QVERIFY(stored->PasswordMatches(QStringLiteral("PW")));
    QCOMPARE(stored->GetUserPermission(), QStringLiteral("NA"));
}

#include "tst_opener.moc"
static TTestRegistration<TestOpener> registration;
