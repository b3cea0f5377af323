// Guards the connection definition dialog and the copy dialog: the port rule, testing a link on
// both engines (databases listed without the server's own, a database that is no project
// refused, a server that is down or a wrong password reported without showing the password),
// new projects with awkward names, and the name checks of the copy.
#include "CopyDatabase.h"
#include "DbUserTable.h"
#include "LogonFixture.h"
#include "ModalDriver.h"
#include "SQL_ConnectionDlg.h"
#include "TestClassRegistry.h"
#include "uFrmCopyProject.h"
#include "CredentialsDlg.h"
#include "CredentialsPrompt.h"
#include "SettingsDlg.h"

#include <QMessageBox>
#include <QPainter>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>

namespace {
TDBSQLConnection ServerLink(const QString &aUser = QStringLiteral("postgres"), const QString &aPassword = QStringLiteral("x"))
{
    TestPgCluster &cluster = SharedPgCluster();
    TDBSQLConnection link;
    link.setProvider(TDBSQLConnection::kPostgreSQL);
    link.setServer(cluster.socketDir());
    link.setPort(cluster.port());
    link.setUseWindowsAuth(false);
    link.setUserName(aUser);
    link.setPassword(aPassword);
    link.setName(QStringLiteral("Server link"));
    return link;
}

// A role that must give its password: the cluster trusts everyone else.
void RequirePasswordFor(const QString &aRole, const QString &aPassword)
{
    TestPgCluster &cluster = SharedPgCluster();
    QSqlDatabase db = cluster.connection(QStringLiteral("postgres"), QStringLiteral("pgadmin"));
    QSqlQuery(db).exec(QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'").arg(aRole, aPassword));
    QFile hba(cluster.socketDir() + QStringLiteral("/data/pg_hba.conf"));
    QVERIFY(hba.open(QIODevice::WriteOnly | QIODevice::Truncate));
    hba.write(QStringLiteral("local all %1 scram-sha-256\nlocal all all trust\n").arg(aRole).toUtf8());
    hba.close();
    QSqlQuery(db).exec(QStringLiteral("SELECT pg_reload_conf()"));
}
// A new project of aEngine, open in the application state with an administrator logged on.
TDBSQLConnection OpenAsAdministrator(TLogonFixture &aFixture, const QString &aEngine)
{
    const TDBSQLConnection project = aFixture.newProject(aEngine);
    const int index = aFixture.addLink(project);
    aFixture.state->Db->DbConnect(project);
    TDbUser admin;
    admin.SetUserData(QStringLiteral("ADMIN"), QStringLiteral("Admin"), QStringLiteral("PW"), QStringLiteral("FA"));
    aFixture.state->User = std::make_unique<TDbUser>(admin);
    aFixture.state->dbList.setLastUsedIndex(index);
    return project;
}
} // namespace

class TestConnection : public QObject
{
    Q_OBJECT
private slots:
    void portRule_data();
    void portRule();
    void serverDatabases();
    void serverDownOrWrongPassword_data();
    void serverDownOrWrongPassword();
    void sqliteLinkAndNewFile();
    void newServerDatabaseWithAwkwardName();
    void lastUsedServerKept();
    void newProjectFileNeedsNoOldOne();
    void linkThatCannotBeSavedLeavesNothing();
    void missingLoginIsAskedFor();
    void copyDialog_data() { AddEngineRows(); }
    void copyDialog();
    void copyToTheOtherEngine_data() { AddEngineRows(); }
    void copyToTheOtherEngine();
};

void TestConnection::portRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("port"); // -1: refused
    QTest::newRow("empty") << "" << 5432;
    QTest::newRow("1433") << "1433" << 1433;
    QTest::newRow("leading zero") << "01433" << -1;
    QTest::newRow("trailing letter") << "1433x" << -1;
    QTest::newRow("too big") << "70000" << -1;
    QTest::newRow("negative") << "-1" << -1;
    QTest::newRow("zero") << "0" << 0;
}

void TestConnection::portRule()
{
    QFETCH(QString, text);
    QFETCH(int, port);
    QCOMPARE(TSQL_ConnectionDialog::PortOf(text, 5432).value_or(-1), port);
    TLogonFixture fixture;
    TSQL_ConnectionDialog dialog;
    dialog.Prepare(ServerLink(), 0);
    dialog.edPort->setText(text);
    dialog.edServer->setText(QString());
    const QStringList errors = dialog.CheckServerFields();
    QCOMPARE(errors.contains(QStringLiteral("Port value is not in range 0..65535")), port < 0);
    QVERIFY(errors.contains(QStringLiteral("Server is required!")));
    QVERIFY(!dialog.ConnectClick(false));
    QVERIFY(fixture.ui->messages.last().startsWith(QStringLiteral("Error:\n")));
}

void TestConnection::serverDatabases()
{
    TLogonFixture fixture;
    const TDBSQLConnection project = fixture.newProject(kPostgresEngine, TdbCreator::EmptyScript);
    const QString other = SharedPgCluster().createDatabase(QStringLiteral("notaproject"));
    TSQL_ConnectionDialog dialog;
    dialog.Prepare(project, 0);
    QVERIFY(dialog.ConnectClick(true));
    QCOMPARE(fixture.ui->messages.last(), QStringLiteral("Connected successfully to the database server"));
    QStringList listed;
    for (int i = 0; i < dialog.cbDatabases->count(); ++i)
        listed << dialog.cbDatabases->itemText(i);
    QVERIFY(listed.contains(project.Database()) && listed.contains(other));
    for (const QString &system : {QStringLiteral("postgres"), QStringLiteral("template0"), QStringLiteral("template1")})
        QVERIFY(!listed.contains(system));
    QCOMPARE(dialog.cbDatabases->currentText(), project.Database()); // the link's own database chosen
    QVERIFY(dialog.btnOk->isEnabled());

    dialog.cbDatabases->setCurrentText(other);
    dialog.SaveClick();
    QVERIFY(fixture.ui->messages.last().contains(QStringLiteral("does not seem to be a Quillon database")));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    dialog.cbDatabases->setCurrentText(project.Database());
    dialog.edName->setText(QStringLiteral("[Renamed link"));
    dialog.SaveClick();
    QVERIFY(fixture.ui->messages.last().startsWith(QStringLiteral("Error:\nA Link Name can not hold")));
    QCOMPARE(dialog.result(), int(QDialog::Rejected));
    dialog.edName->setText(QStringLiteral("  Renamed link "));
    dialog.SaveClick();
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.DBConnection().name(), QStringLiteral("Renamed link"));
    QCOMPARE(dialog.DBConnection().Database(), project.Database());

    // Next without a connection connects first; a changed field closes it again.
    TSQL_ConnectionDialog next;
    next.Prepare(project, 0);
    next.NextClick();
    QCOMPARE(next.Pages->currentIndex(), 1);
    QTest::keyClicks(next.edPort, QStringLiteral("1"));
    QVERIFY(!next.Connected());
    QCOMPARE(next.lblDatabaseConnected->text(), QStringLiteral("Not connected to a database server"));
}

void TestConnection::serverDownOrWrongPassword_data()
{
    QTest::addColumn<bool>("serverDown");
    QTest::addColumn<QString>("expected");
    QTest::newRow("server down") << true << QStringLiteral("Could not connect");
    QTest::newRow("wrong password") << false << QStringLiteral("password authentication failed");
}

void TestConnection::serverDownOrWrongPassword()
{
    QFETCH(bool, serverDown);
    QFETCH(QString, expected);
    TLogonFixture fixture;
    RequirePasswordFor(QStringLiteral("pwuser"), QStringLiteral("RightOne"));
    TDBSQLConnection link = ServerLink(QStringLiteral("pwuser"), QStringLiteral("Wr0ngSecret"));
    if (serverDown)
        link.setServer(fixture.folder());
    TSQL_ConnectionDialog dialog;
    dialog.Prepare(link, 0);
    QVERIFY(!dialog.ConnectClick(true));
    const QString message = fixture.ui->messages.last();
    QVERIFY(message.startsWith(QStringLiteral("Test connection failed!\n\n")));
    QVERIFY2(message.contains(expected), qPrintable(message));
    QVERIFY(!message.contains(QStringLiteral("Wr0ngSecret")));
    QVERIFY(!DbErrorList().join(QLatin1Char('\n')).contains(QStringLiteral("Wr0ngSecret")));
    QCOMPARE(dialog.edPassword->echoMode(), QLineEdit::Password);
    QVERIFY(!dialog.btnOk->isEnabled());
    // The right password connects.
    dialog.edPassword->setText(QStringLiteral("RightOne"));
    if (!serverDown)
        QVERIFY(dialog.ConnectClick(false));
}

void TestConnection::sqliteLinkAndNewFile()
{
    TLogonFixture fixture;
    const TDBSQLConnection project = fixture.newProject(kSQLiteEngine, TdbCreator::EmptyScript);
    TSQL_ConnectionDialog dialog;
    TDBSQLConnection fresh;
    fresh.setProvider(TDBSQLConnection::kSQLite);
    fresh.setDatabase(project.Database());
    fresh.setName(QStringLiteral("New"));
    dialog.Prepare(fresh, 1);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Create new Connection"));
    QVERIFY(dialog.ConnectClick(false));
    QCOMPARE(dialog.cbDatabases->currentText(), project.Database());
    dialog.edNewDatabaseName->setText(QStringLiteral("sub/evil"));
    dialog.CreateClick(false);
    QVERIFY(fixture.ui->messages.last().contains(QStringLiteral("can not hold \"/\"")));
    dialog.edNewDatabaseName->setText(QFileInfo(project.Database()).completeBaseName().toUpper());
    dialog.CreateClick(false);
    QVERIFY(fixture.ui->messages.last().contains(QStringLiteral("already exists on the server")));
    dialog.edNewDatabaseName->setText(QStringLiteral("Second site"));
    dialog.edNewProjectName->setText(QStringLiteral("Second site project"));
    const qsizetype shown = fixture.ui->messages.size();
    dialog.CreateClick(true);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    const QString file = fixture.folder() + QStringLiteral("/Second site.qvx");
    QCOMPARE(dialog.DBConnection().Database(), file);
    QCOMPARE(dialog.DBConnection().name(), QStringLiteral("Second site project"));
    QVERIFY(QFile::exists(file));
    // Made at the current version, with nothing asked.
    QCOMPARE(fixture.ui->messages.size(), shown);
    TDbObj db;
    db.DbConnect(dialog.DBConnection());
    QCOMPARE(TDbUpgrader::ReadVersion(db.SDACCon()).value_or(-1), TDbUpgrader::ExpectedVersion);
}

void TestConnection::newServerDatabaseWithAwkwardName()
{
    TLogonFixture fixture;
    TSQL_ConnectionDialog dialog;
    TDBSQLConnection link = ServerLink();
    dialog.Prepare(link, 1);
    SaveScreenshot(&dialog, QStringLiteral("logon-connection-page1.png"));
    QVERIFY(dialog.ConnectClick(false));
    dialog.NextClick();
    const QString awkward = QStringLiteral("x\"; DROP DATABASE postgres; --");
    dialog.edNewDatabaseName->setText(awkward);
    dialog.edNewProjectName->setText(QStringLiteral("Awkward"));
    SaveScreenshot(&dialog, QStringLiteral("logon-connection-page2.png"));
    dialog.CreateClick(false);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.DBConnection().Database(), awkward);
    const QStringList databases = TDatabaseReplicator::ServerDatabases(link);
    QVERIFY(databases.contains(awkward));
    TDBSQLConnection serverOwn = ServerLink();
    serverOwn.setDatabase(QStringLiteral("postgres"));
    QVERIFY(TDatabaseReplicator::DatabaseExists(serverOwn)); // the server's own database is still there
    TDBSQLConnection created = dialog.DBConnection();
    TDbObj db;
    db.DbConnect(created);
    // Made at the current version, with its unique keys.
    QCOMPARE(TDbUpgrader::ReadVersion(db.SDACCon()).value_or(-1), TDbUpgrader::ExpectedVersion);
    QCOMPARE(TQvxSQLQuery::GetInt(db.SDACCon(), QStringLiteral("SELECT count(*) FROM pg_indexes WHERE indexname = 'node$node_no'")),
             1);

    TSQL_ConnectionDialog again;
    again.Prepare(link, 1);
    QVERIFY(again.ConnectClick(false));
    again.edNewDatabaseName->setText(awkward.toUpper());
    again.CreateClick(false);
    QVERIFY(fixture.ui->messages.last().contains(QStringLiteral("already exists on the server")));
}

void TestConnection::lastUsedServerKept()
{
    TLogonFixture fixture;
    {
        TSQL_ConnectionDialog dialog;
        dialog.Prepare(ServerLink(), 0);
        dialog.edServer->setText(QStringLiteral("  db.example.org "));
        dialog.reject();
    }
    TSQL_ConnectionDialog fresh;
    fresh.Prepare(TDBSQLConnection(), 1);
    QCOMPARE(fresh.edServer->text(), QStringLiteral("db.example.org"));
    QCOMPARE(fresh.cbEngine->currentIndex(), 0); // a new link starts as a project file
    fresh.reject(); // a project file names no server: the last server stays
    TSQL_ConnectionDialog third;
    third.Prepare(TDBSQLConnection(), 1);
    QCOMPARE(third.edServer->text(), QStringLiteral("db.example.org"));
}

// A new SQLite project is made without an old project file to point at; every field is checked
// before the file is made, so that a refused link name leaves no file behind.
void TestConnection::newProjectFileNeedsNoOldOne()
{
    QVERIFY(QFontDatabase::families().size() > 0);
    TLogonFixture fixture;
    TSQL_ConnectionDialog dialog;
    TDBSQLConnection fresh;
    fresh.setName(QStringLiteral("New"));
    dialog.Prepare(fresh, 1);
    QCOMPARE(dialog.cbEngine->currentIndex(), 0);
    dialog.NextClick();
    QCOMPARE(dialog.Pages->currentIndex(), 1);
    QVERIFY(fixture.ui->messages.isEmpty());
    QVERIFY(!dialog.btnOk->isEnabled()); // nothing to choose yet

    const QString file = fixture.state->HomeDir + QStringLiteral("Harbour.qvx");
    dialog.edNewDatabaseName->setText(QStringLiteral("Harbour"));
    for (const QString &name : {QStringLiteral("  "), QStringLiteral("[Harbour"), QStringLiteral("Harbour=2")}) {
        dialog.edNewProjectName->setText(name);
        dialog.CreateClick(false);
        QVERIFY(fixture.ui->messages.last().startsWith(QStringLiteral("Error:\n")));
        QVERIFY(!QFile::exists(file));
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }
    dialog.edNewProjectName->setText(QString());
    dialog.CreateClick(false);
    QCOMPARE(fixture.ui->messages.last(), QStringLiteral("Error:\nLink Name is required!"));
    // What the person sees: the dialog and the refusal over it.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QImage picture = dialog.grab().toImage();
    QMessageBox refusal(QMessageBox::Critical, QStringLiteral("Tarvelin Quillon"), fixture.ui->messages.last());
    refusal.adjustSize();
    const QImage box = refusal.grab().toImage();
    {
        QPainter painter(&picture);
        const QRect where(QPoint((picture.width() - box.width()) / 2, (picture.height() - box.height()) / 2), box.size());
        painter.drawImage(where.topLeft(), box);
        painter.drawRect(where.adjusted(-1, -1, 0, 0));
    }
    QVERIFY(picture.save(QStringLiteral("/tmp/quillon-connection-refusal.png")));

    dialog.edNewProjectName->setText(QStringLiteral("Harbour"));
    dialog.CreateClick(true);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.DBConnection().Database(), file);
    QCOMPARE(dialog.DBConnection().name(), QStringLiteral("Harbour"));
    QVERIFY(QFile::exists(file));
    QVERIFY(dialog.CreatedProject());
}

// When the list of links cannot be written, the new link is dropped again and so is the
// project made for it; the list still saves afterwards.
void TestConnection::linkThatCannotBeSavedLeavesNothing()
{
    TLogonFixture fixture;
    const QString dbIni = fixture.state->DbIniFile();
    const QString kept = dbIni + QStringLiteral(".kept");
    QVERIFY(QFile::rename(dbIni, kept));
    QVERIFY(QDir().mkpath(dbIni)); // a folder in its place: nothing can be written there
    const int linksBefore = fixture.state->dbList.count();
    WhenModal<TSQL_ConnectionDialog>([](TSQL_ConnectionDialog *aDialog) {
        aDialog->NextClick();
        aDialog->edNewDatabaseName->setText(QStringLiteral("Pier"));
        aDialog->edNewProjectName->setText(QStringLiteral("Pier"));
        aDialog->CreateClick(false);
    });
    TSettingsDialog settings(5, {});
    settings.NewLinkClick();
    QCOMPARE(fixture.state->dbList.count(), linksBefore);
    QVERIFY(!QFile::exists(fixture.state->HomeDir + QStringLiteral("Pier.qvx")));
    QVERIFY(!fixture.ui->messages.isEmpty());
    QVERIFY2(fixture.ui->messages.last().contains(QStringLiteral("could not be saved")), qPrintable(fixture.ui->messages.last()));
    QVERIFY(QDir().rmdir(dbIni));
    QVERIFY(QFile::rename(kept, dbIni));
    fixture.state->SaveDbLinkList();
}

// A server login the link does not store is asked for; without anyone to ask, the link is
// refused instead of logging on as the operating-system user.
void TestConnection::missingLoginIsAskedFor()
{
    TLogonFixture fixture;
    TDBSQLConnection link = fixture.newProject(kPostgresEngine, TdbCreator::EmptyScript);
    link.setUseWindowsAuth(false);
    link.setUserName(QString());
    link.setPassword(QString());
    SetCredentialsPrompt(nullptr);
    {
        TDbObj db;
        QVERIFY_THROWS_EXCEPTION(TDbError, db.DbConnect(link));
        QVERIFY(!db.Connected());
    }
    InstallCredentialsDialog();
    bool asked = false;
    WhenModal<TCredentialsDialog>([&](TCredentialsDialog *aDialog) {
        asked = true;
        QCOMPARE(aDialog->edPassword->echoMode(), QLineEdit::Password);
        // The title bar shows the whole title.
        QVERIFY(aDialog->width() >= aDialog->fontMetrics().horizontalAdvance(aDialog->windowTitle())
                                        + TCredentialsDialog::TitleBarRoom);
        aDialog->edUserName->setText(SharedPgCluster().user());
        aDialog->edPassword->setText(QStringLiteral("typed"));
        SaveScreenshot(aDialog, QStringLiteral("quillon-credentials.png"));
        aDialog->btnOk->click();
    });
    TDbObj db;
    db.DbConnect(link);
    SetCredentialsPrompt(nullptr);
    QVERIFY(asked);
    QVERIFY(db.Connected());
    QCOMPARE(db.SDACCon().userName(), SharedPgCluster().user());
}

void TestConnection::copyDialog()
{
    QFETCH(QString, engine);
    TLogonFixture fixture;
    const TDBSQLConnection project = OpenAsAdministrator(fixture, engine);

    TfrmCopyProject dialog;
    const auto attempt = [&](const QString &aProject, const QString &aDatabase) {
        dialog.edNewProjectName->setText(aProject);
        dialog.edNewDBName->setText(aDatabase);
        dialog.Button2Click();
        return fixture.ui->messages.isEmpty() ? QString() : fixture.ui->messages.last();
    };
    QCOMPARE(attempt(QStringLiteral("  "), QStringLiteral("x")), QStringLiteral("Please enter a project name"));
    QCOMPARE(attempt(QStringLiteral("New"), QString()), QStringLiteral("Please enter a database name"));
    const QString existingDb = engine == kSQLiteEngine ? QFileInfo(project.Database()).completeBaseName().toUpper()
                                                       : project.Database().toUpper();
    QCOMPARE(attempt(QStringLiteral("New"), existingDb),
             QStringLiteral(" A database with the name: ") + existingDb +
                 QStringLiteral("\nalready exists in the database.\nPlease choose another name"));
    QCOMPARE(attempt(project.name().toLower(), QStringLiteral("fresh")),
             QStringLiteral("Please choose another project name.\nThe project name:  ") + project.name().toLower() +
                 QStringLiteral(" is already used"));
    SaveScreenshot(&dialog, QStringLiteral("logon-copy-%1.png").arg(engine));
    const QString newDb = QStringLiteral("copied%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(6));
    QCOMPARE(attempt(QStringLiteral(" Copied project "), newDb), QStringLiteral("Database has been copied"));
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The new link: every setting of the open one, with the new database and name, saved at once.
    TDBSQLConnectionList saved;
    saved.Load(fixture.state->DbIniFile());
    const int added = saved.indexOfName(QStringLiteral("Copied project"));
    QVERIFY(added >= 0);
    const TDBSQLConnection &link = saved.at(added);
    QCOMPARE(link.provider(), project.provider());
    QCOMPARE(link.Server(), project.Server());
    QCOMPARE(link.UserName(), project.UserName());
    QCOMPARE(link.Port(), project.Port());
    if (engine == kSQLiteEngine)
        QCOMPARE(link.Database(), QFileInfo(project.Database()).absolutePath() + QLatin1Char('/') + newDb + QStringLiteral(".qvx"));
    else
        QCOMPARE(link.Database(), newDb);
    QCOMPARE(fixture.count(link, QStringLiteral("SELECT COUNT(*) FROM CABLE")),
             fixture.count(project, QStringLiteral("SELECT COUNT(*) FROM CABLE")));
    QVERIFY(fixture.state->IsConnected()); // the open project stays open
    QCOMPARE(fixture.state->Db->ConnectedLinkName(), project.name());
}

// The copy dialog copies the open project into the other engine: a file in a chosen folder, or a
// database on a chosen server, with every row and a new link of that engine.
void TestConnection::copyToTheOtherEngine()
{
    QFETCH(QString, engine);
    TLogonFixture fixture;
    const TDBSQLConnection project = OpenAsAdministrator(fixture, engine);
    const bool toServer = engine == kSQLiteEngine;

    TfrmCopyProject dialog;
    QCOMPARE(dialog.cbEngine->currentIndex(), toServer ? 0 : 1); // the open project's engine first
    dialog.cbEngine->setCurrentIndex(toServer ? 1 : 0);
    const QString newDb = QStringLiteral("other%1").arg(QUuid::createUuid().toString(QUuid::Id128).left(6));
    dialog.edNewProjectName->setText(QStringLiteral("Other engine"));
    dialog.edNewDBName->setText(newDb);
    if (toServer) {
        dialog.edServer->setText(SharedPgCluster().socketDir());
        dialog.edPort->setText(QString::number(SharedPgCluster().port()));
        dialog.edUserName->setText(SharedPgCluster().user());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.edServer->isVisible() && !dialog.edFolder->isVisible());
        SaveScreenshot(&dialog, QStringLiteral("quillon-copy-other-engine.png"));
    } else {
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(dialog.edFolder->isVisible() && !dialog.edServer->isVisible());
        QCOMPARE(dialog.edFolder->text(), fixture.state->HomeDir);
    }
    dialog.Button2Click();
    QCOMPARE(fixture.ui->messages.value(fixture.ui->messages.size() - 1), QStringLiteral("Database has been copied"));
    TDBSQLConnectionList saved;
    saved.Load(fixture.state->DbIniFile());
    const int added = saved.indexOfName(QStringLiteral("Other engine"));
    QVERIFY(added >= 0);
    const TDBSQLConnection &link = saved.at(added);
    QCOMPARE(link.engine(), toServer ? TLinkEngine::PostgreSQL : TLinkEngine::SQLite);
    QCOMPARE(link.Database(), toServer ? newDb : fixture.state->HomeDir + newDb + QStringLiteral(".qvx"));
    for (const QString &table : {QStringLiteral("CABLE"), QStringLiteral("NODE"), QStringLiteral("CABLE_ROUTE")})
        QCOMPARE(fixture.count(link, QStringLiteral("SELECT COUNT(*) FROM ") + table),
                 fixture.count(project, QStringLiteral("SELECT COUNT(*) FROM ") + table));
    QCOMPARE(fixture.state->Db->ConnectedLinkName(), project.name());
}

#include "tst_connection.moc"
static TTestRegistration<TestConnection> registration;
