// Drives the logon road through its real dialogs on the offscreen platform: the project picker,
// the first administrator made in the user dialog, a refused and an accepted logon, the user
// administration and the own-password change; pictures of the windows go to /tmp.
#include "DbUserTable.h"
#include "LogonFixture.h"
#include "LogonUnitDlg.h"
#include "ModalDriver.h"
#include "NewPassWordDlg.h"
#include "ProjectOpener.h"
#include "SecurityDlg.h"
#include "SelectLogonDatabaseDlg.h"
#include "TestClassRegistry.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {
TLogonDialogs RealDialogs()
{
    TLogonDialogs dialogs;
    dialogs.AskLogon = ShowLogonDialog;
    dialogs.AskNewUser = [](QString &aId, QString &aDesc, QString &aPassword) {
        return ShowNewPassWordDialog(aId, aDesc, aPassword, false);
    };
    return dialogs;
}

void Type(QLineEdit *aEdit, const QString &aText)
{
    aEdit->clear();
    QTest::keyClicks(aEdit, aText);
}

void AddUser(TDbObj &aDb, const QString &aId, const QString &aPassword, const QString &aPermissions)
{
    TDbUser user;
    user.SetUserData(aId, aId.toLower() + QStringLiteral(" user"), aPassword, aPermissions);
    QVERIFY(aDb.Table<TDbUserTable>().SaveUserDataToDatabase(user));
}

// The fixture's project opened with ADMIN (administrator) logged on, and two more users.
void OpenAsAdmin(TLogonFixture &aFixture, const QString &aEngine)
{
    const TDBSQLConnection link = aFixture.newProject(aEngine, TdbCreator::EmptyScript);
    aFixture.runOn(link, [](TDbObj &aDb) {
        AddUser(aDb, QStringLiteral("ADMIN"), QStringLiteral("PW"), QStringLiteral("FA"));
        AddUser(aDb, QStringLiteral("BERT"), QStringLiteral("PW"), QStringLiteral("NA"));
        AddUser(aDb, QStringLiteral("CLARA"), QStringLiteral("PW"), QString());
    });
    aFixture.state->Db->DbConnect(link);
    aFixture.state->User = aFixture.state->Db->Table<TDbUserTable>().Get(QStringLiteral("ADMIN"));
    CurrentDbUserId = QStringLiteral("ADMIN");
}
} // namespace

class TestDialogs : public QObject
{
    Q_OBJECT
private slots:
    void wholeRoad_data() { AddEngineRows(); }
    void wholeRoad();
    void pickerWithoutChoice();
    void logonDialogKeys();
    void userDialogChecks_data();
    void userDialogChecks();
    void userAdministration_data() { AddEngineRows(); }
    void userAdministration();
    void removeThatFailsKeepsUser();
    void changeOwnPassword();
    void changeOwnPasswordAsksTheCurrent_data();
    void changeOwnPasswordAsksTheCurrent();
};

void TestDialogs::wholeRoad()
{
    QFETCH(QString, engine);
    TLogonFixture fixture;
    fixture.addLink(fixture.newProject(engine));
    const TDBSQLConnection empty = fixture.newProject(engine, TdbCreator::EmptyScript);
    fixture.addLink(empty);

    // The picker offers both links; the person picks the new, empty project.
    WhenModal<TSelectLogonDatabaseDialog>([&](TSelectLogonDatabaseDialog *aPicker) {
        QCOMPARE(aPicker->cbDatabases->count(), 2);
        aPicker->cbDatabases->setCurrentIndex(1);
        SaveScreenshot(aPicker, QStringLiteral("logon-picker-%1.png").arg(engine));
        QTest::mouseClick(aPicker->btnLogon, Qt::LeftButton);
    });
    const int chosen = SelectLogonDatabase();
    QCOMPARE(chosen, 1);
    QCOMPARE(fixture.state->dbList.LastUsedDatabase(), empty.name());

    // An empty user table: the user dialog makes the first administrator.
    WhenModal<TNewPassWordDialog>([&](TNewPassWordDialog *aDialog) {
        QCOMPARE(aDialog->windowTitle(), QStringLiteral("Add user"));
        Type(aDialog->edUserId, QStringLiteral("boss"));
        Type(aDialog->edUserDesc, QStringLiteral("Site manager"));
        Type(aDialog->edPassword, QStringLiteral("s3cret"));
        Type(aDialog->edConfirm, QStringLiteral("s3cret"));
        QCOMPARE(aDialog->edUserId->text(), QStringLiteral("BOSS"));
        SaveScreenshot(aDialog, QStringLiteral("logon-first-admin-%1.png").arg(engine));
        QTest::mouseClick(aDialog->btnOk, Qt::LeftButton);
    });
    TProjectOpenerHooks hooks;
    QVERIFY(TProjectOpener(*fixture.state, hooks, RealDialogs()).TryLogon(chosen));
    QCOMPARE(fixture.state->User->GetUserId(), QStringLiteral("BOSS"));
    QVERIFY(fixture.state->User->HasAdminAc());

    // The next opening asks in the logon dialog, prefilled; a wrong password is refused first.
    fixture.runOn(empty, [](TDbObj &aDb) { AddUser(aDb, QStringLiteral("READER"), QStringLiteral("READ"), QString()); });
    fixture.state->dbList.at(1).setName(empty.name());
    WhenModal<TLogonUnitDialog>([&](TLogonUnitDialog *aDialog) {
        QCOMPARE(aDialog->UserIDEd->text(), QStringLiteral("BOSS"));
        QVERIFY(aDialog->UserPWEd->text().isEmpty());
        Type(aDialog->UserIDEd, QStringLiteral("reader"));
        Type(aDialog->UserPWEd, QStringLiteral("wrong"));
        QCOMPARE(aDialog->UserPWEd->echoMode(), QLineEdit::Password);
        SaveScreenshot(aDialog, QStringLiteral("logon-dialog-%1.png").arg(engine));
        QTest::mouseClick(aDialog->btnOk, Qt::LeftButton);
        WhenModal<TLogonUnitDialog>([](TLogonUnitDialog *aAgain) {
            QCOMPARE(aAgain->UserIDEd->text(), QStringLiteral("READER"));
            Type(aAgain->UserPWEd, QStringLiteral("read"));
            QTest::keyClick(aAgain->UserPWEd, Qt::Key_Return);
        });
    });
    QVERIFY(TProjectOpener(*fixture.state, hooks, RealDialogs()).TryLogon(1));
    QCOMPARE(fixture.ui->messages, QStringList{TProjectOpener::LogonFailedText});
    QCOMPARE(fixture.state->User->GetUserId(), QStringLiteral("READER"));
    const TProjectRights rights = TProjectRights::Current();
    QVERIFY(!rights.Users && !rights.CopyDatabase && !rights.ChangeNames);
}

void TestDialogs::pickerWithoutChoice()
{
    TLogonFixture fixture;
    WhenModal<TSelectLogonDatabaseDialog>([&](TSelectLogonDatabaseDialog *aPicker) {
        QTest::mouseClick(aPicker->btnLogon, Qt::LeftButton);
        QVERIFY(aPicker->isVisible()); // stays open
        aPicker->reject();
    });
    QCOMPARE(SelectLogonDatabase(), -1);
    QCOMPARE(fixture.ui->messages, QStringList{QStringLiteral("Please choose a database to log on to.")});
}

void TestDialogs::logonDialogKeys()
{
    TLogonFixture fixture;
    // Ctrl+Enter sends the id as the password.
    WhenModal<TLogonUnitDialog>([](TLogonUnitDialog *aDialog) {
        Type(aDialog->UserIDEd, QStringLiteral("same"));
        QTest::keyClick(aDialog->UserIDEd, Qt::Key_Return, Qt::ControlModifier);
    });
    QString id, password;
    ShowLogonDialog(id, password, false);
    QCOMPARE(id, QStringLiteral("SAME"));
    QCOMPARE(password, QStringLiteral("SAME"));
    // An empty password: OK does nothing; Cancel gives an empty id.
    WhenModal<TLogonUnitDialog>([](TLogonUnitDialog *aDialog) {
        QTest::mouseClick(aDialog->btnOk, Qt::LeftButton);
        QVERIFY(aDialog->isVisible());
        QTest::mouseClick(aDialog->btnCancel, Qt::LeftButton);
    });
    ShowLogonDialog(id, password, false);
    QVERIFY(id.isEmpty());
    // "autologon": the dialog submits itself with the id as the password.
    id = QStringLiteral("AUTO");
    ShowLogonDialog(id, password, true);
    QCOMPARE(password, QStringLiteral("AUTO"));
}

void TestDialogs::userDialogChecks_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("desc");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<QString>("message"); // empty: accepted
    QTest::newRow("no id") << "" << "D" << "P" << "P" << "Enter user id!";
    QTest::newRow("no description") << "NEW" << " " << "P" << "P" << "Enter user description";
    QTest::newRow("no password") << "NEW" << "D" << "" << "" << "Enter password!";
    QTest::newRow("mismatch") << "NEW" << "D" << "P1" << "P2" << "The new and the confirmed password do not match!";
    QTest::newRow("id exists") << "bert" << "D" << "P" << "P" << "User id already exists!";
    QTest::newRow("accepted") << "new" << "D" << "p" << "p" << "";
}

void TestDialogs::userDialogChecks()
{
    QFETCH(QString, id);
    QFETCH(QString, desc);
    QFETCH(QString, password);
    QFETCH(QString, confirm);
    QFETCH(QString, message);
    TLogonFixture fixture;
    OpenAsAdmin(fixture, kSQLiteEngine);
    WhenModal<TNewPassWordDialog>([&](TNewPassWordDialog *aDialog) {
        Type(aDialog->edUserId, id);
        Type(aDialog->edUserDesc, desc);
        Type(aDialog->edPassword, password + QStringLiteral("TOOLONGFORTEN"));
        aDialog->edPassword->setText(aDialog->edPassword->text().left(password.size()));
        QTest::keyClicks(aDialog->edConfirm, confirm);
        QTest::mouseClick(aDialog->btnOk, Qt::LeftButton);
        if (aDialog->isVisible())
            aDialog->reject();
    });
    QString outId, outDesc, outPassword;
    const bool accepted = ShowNewPassWordDialog(outId, outDesc, outPassword, false);
    QCOMPARE(accepted, message.isEmpty());
    QCOMPARE(fixture.ui->messages, message.isEmpty() ? QStringList() : QStringList{message});
    if (accepted) {
        QCOMPARE(outId, QStringLiteral("NEW"));
        QCOMPARE(outPassword, QStringLiteral("P"));
    }
    TNewPassWordDialog limits(TNewPassWordDialog::TMode::AddUser);
    Type(limits.edPassword, QStringLiteral("abcdefghijkl"));
    QCOMPARE(limits.edPassword->text(), QStringLiteral("ABCDEFGHIJ")); // the 11th cannot be typed
}

void TestDialogs::userAdministration()
{
    QFETCH(QString, engine);
    TLogonFixture fixture;
    OpenAsAdmin(fixture, engine);
    const auto &users = fixture.state->Db->Table<TDbUserTable>();
    TSecurityDialog dialog;
    dialog.show();
    QCOMPARE(dialog.lvUsers->count(), 3);
    QCOMPARE(dialog.lvUsers->item(0)->text(), QStringLiteral("ADMIN (admin user)"));
    // Oneself: no level change, no removal.
    QVERIFY(!dialog.gbPermissions->isEnabled());
    QVERIFY(!dialog.btnApply->isEnabled());
    QCOMPARE(dialog.gbPermissions->title(), QStringLiteral("Permissions for ADMIN"));
    SaveScreenshot(&dialog, QStringLiteral("logon-users-self-%1.png").arg(engine));
    QTest::mouseClick(dialog.btnRemove, Qt::LeftButton);
    QCOMPARE(fixture.ui->messages.last(), QStringLiteral("You can not delete yourself as a user!"));
    QCOMPARE(dialog.lvUsers->count(), 3);

    // Another user: the read-only CLARA becomes a super user; her password stays.
    dialog.SelectUser(QStringLiteral("CLARA"));
    QVERIFY(dialog.gbPermissions->isEnabled());
    QCOMPARE(dialog.rgPermissions->checkedId(), 3);
    dialog.rgPermissions->button(1)->click();
    QVERIFY(dialog.btnApply->isEnabled());
    SaveScreenshot(&dialog, QStringLiteral("logon-users-%1.png").arg(engine));
    QTest::mouseClick(dialog.btnApply, Qt::LeftButton);
    const auto clara = users.Get(QStringLiteral("CLARA"));
    QVERIFY(clara->HasTagAc() && !clara->HasAdminAc());
    QVERIFY(clara->PasswordMatches(QStringLiteral("PW")));

    // Add: a new user starts read-only.
    WhenModal<TNewPassWordDialog>([](TNewPassWordDialog *aDialog) {
        Type(aDialog->edUserId, QStringLiteral("dora"));
        Type(aDialog->edUserDesc, QStringLiteral("Dora"));
        Type(aDialog->edPassword, QStringLiteral("x1"));
        Type(aDialog->edConfirm, QStringLiteral("x1"));
        QTest::mouseClick(aDialog->btnOk, Qt::LeftButton);
    });
    QTest::mouseClick(dialog.btnAdd, Qt::LeftButton);
    QCOMPARE(dialog.lvUsers->count(), 4);
    QCOMPARE(dialog.SelectedUser()->GetUserId(), QStringLiteral("DORA"));
    QVERIFY(!users.Get(QStringLiteral("DORA"))->HasNormalAc());

    // Edit with an empty password keeps it.
    WhenModal<TNewPassWordDialog>([](TNewPassWordDialog *aDialog) {
        QVERIFY(!aDialog->edUserId->isEnabled());
        QVERIFY(aDialog->edPassword->text().isEmpty()); // nobody's password is shown
        QVERIFY(!aDialog->edCurrent); // the administrator does not know the user's password
        Type(aDialog->edUserDesc, QStringLiteral("Dora Field"));
        QTest::mouseClick(aDialog->btnOk, Qt::LeftButton);
    });
    QTest::mouseClick(dialog.btnEdit, Qt::LeftButton);
    const auto dora = users.Get(QStringLiteral("DORA"));
    QCOMPARE(dora->GetUserDesc(), QStringLiteral("Dora Field"));
    QVERIFY(dora->PasswordMatches(QStringLiteral("X1")));

    // Remove asks first: No keeps, Yes removes.
    fixture.ui->confirmAnswer = TMsgAnswer::No;
    QTest::mouseClick(dialog.btnRemove, Qt::LeftButton);
    QCOMPARE(fixture.ui->messages.last(), QStringLiteral("Remove user \"DORA(Dora Field)\" ?"));
    QVERIFY(users.Exists(QStringLiteral("DORA")));
    fixture.ui->confirmAnswer = TMsgAnswer::Yes;
    QTest::mouseClick(dialog.btnRemove, Qt::LeftButton);
    QVERIFY(!users.Exists(QStringLiteral("DORA")));
    QCOMPARE(dialog.lvUsers->count(), 3);
}

void TestDialogs::removeThatFailsKeepsUser()
{
    TLogonFixture fixture;
    OpenAsAdmin(fixture, kSQLiteEngine);
    fixture.state->Db->RunQuery(QStringLiteral(
        "CREATE TRIGGER KEEP_USERS BEFORE DELETE ON DB_USER BEGIN SELECT RAISE(ABORT, 'users are kept'); END"));
    TSecurityDialog dialog;
    dialog.SelectUser(QStringLiteral("BERT"));
    QTest::mouseClick(dialog.btnRemove, Qt::LeftButton);
    QCOMPARE(dialog.lvUsers->count(), 3);
    QVERIFY(DbErrorList().last().contains(QStringLiteral("users are kept")));
}

void TestDialogs::changeOwnPassword()
{
    TLogonFixture fixture;
    ChangeOwnPassword();
    QCOMPARE(fixture.ui->messages, QStringList{QStringLiteral("Error, user not found!")});
    OpenAsAdmin(fixture, kSQLiteEngine);
    fixture.ui->messages.clear();
    WhenModal<TNewPassWordDialog>([](TNewPassWordDialog *aDialog) {
        QCOMPARE(aDialog->windowTitle(), QStringLiteral("Change password"));
        Type(aDialog->edCurrent, QStringLiteral("pw"));
        Type(aDialog->edPassword, QStringLiteral("new1"));
        Type(aDialog->edConfirm, QStringLiteral("new1"));
        QTest::mouseClick(aDialog->btnOk, Qt::LeftButton);
    });
    ChangeOwnPassword();
    QCOMPARE(fixture.ui->messages, QStringList{QStringLiteral("User data changed")});
    const auto stored = fixture.state->Db->Table<TDbUserTable>().Get(QStringLiteral("ADMIN"));
    QVERIFY(stored->PasswordMatches(QStringLiteral("NEW1")));
    QVERIFY(stored->HasAdminAc());

    // A save the database refuses is no success.
    fixture.state->Db->RunQuery(QStringLiteral(
        "CREATE TRIGGER KEEP_USERS BEFORE UPDATE ON DB_USER BEGIN SELECT RAISE(ABORT, 'users are kept'); END"));
    fixture.ui->messages.clear();
    WhenModal<TNewPassWordDialog>([](TNewPassWordDialog *aDialog) {
        Type(aDialog->edCurrent, QStringLiteral("new1"));
        Type(aDialog->edPassword, QStringLiteral("new2"));
        Type(aDialog->edConfirm, QStringLiteral("new2"));
        QTest::mouseClick(aDialog->btnOk, Qt::LeftButton);
    });
    ChangeOwnPassword();
    QVERIFY(!fixture.ui->messages.contains(QStringLiteral("User data changed")));
    QVERIFY(!fixture.state->Db->Table<TDbUserTable>().Get(QStringLiteral("ADMIN"))->PasswordMatches(QStringLiteral("NEW2")));
}

void TestDialogs::changeOwnPasswordAsksTheCurrent_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("message");
    QTest::newRow("none given") << "" << "Enter the current password!";
    QTest::newRow("wrong") << "pX" << "The current password is wrong!";
    QTest::newRow("another user's") << "bert" << "The current password is wrong!";
}

void TestDialogs::changeOwnPasswordAsksTheCurrent()
{
    QFETCH(QString, current);
    QFETCH(QString, message);
    TLogonFixture fixture;
    OpenAsAdmin(fixture, kSQLiteEngine);
    fixture.ui->messages.clear();
    bool stayedOpen = false;
    WhenModal<TNewPassWordDialog>([&](TNewPassWordDialog *aDialog) {
        QVERIFY(aDialog->edCurrent && aDialog->edCurrent->echoMode() == QLineEdit::Password);
        Type(aDialog->edCurrent, current);
        Type(aDialog->edPassword, QStringLiteral("new1"));
        Type(aDialog->edConfirm, QStringLiteral("new1"));
        if (current.isEmpty())
            QVERIFY(aDialog->grab().save(QStringLiteral("/tmp/quillon-change-password.png")));
        QTest::mouseClick(aDialog->btnOk, Qt::LeftButton);
        stayedOpen = aDialog->isVisible();
        aDialog->reject();
    });
    ChangeOwnPassword();
    QVERIFY(stayedOpen);
    QCOMPARE(fixture.ui->messages, QStringList{message});
    const auto stored = fixture.state->Db->Table<TDbUserTable>().Get(QStringLiteral("ADMIN"));
    QVERIFY(stored->PasswordMatches(QStringLiteral("PW")));
    QVERIFY(!stored->PasswordMatches(QStringLiteral("NEW1")));
}

#include "tst_dialogs.moc"
static TTestRegistration<TestDialogs> registration;
