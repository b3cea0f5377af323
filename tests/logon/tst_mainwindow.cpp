// Guards what the main window does with the logon road: its menus and editing actions follow
// the logged-on user's level, and with a project in another language its captions come from
// the project's translations, falling back to English.
#include "ObjectPage.h"
#include "DbBaseLanguageTexts.h"
#include "DbLanguages.h"
#include "DbTranslations.h"
#include "MainUnderTest.h"
#include "ModalDriver.h"
#include "SecurityDlg.h"
#include "uFrmCopyProject.h"
#include "TestClassRegistry.h"

#include <QAction>
#include <QMenu>

class TestMainWindowLogon : public QObject
{
    Q_OBJECT
private slots:
    void menusFollowTheLevel_data();
    void menusFollowTheLevel();
    void captionsFromTheProject();
};

void TestMainWindowLogon::menusFollowTheLevel_data()
{
    QTest::addColumn<QString>("permissions");
    QTest::addColumn<bool>("editing");   // New on the pages
    QTest::addColumn<bool>("admin");     // Users..., Data > Import
    QTest::addColumn<bool>("lengths");   // Data > Import Cable length..., drum data
    QTest::newRow("administrator") << "FA" << true << true << true;
    QTest::newRow("super user") << "TA" << true << false << true;
    QTest::newRow("normal user") << "NA" << true << false << true;
    QTest::newRow("read-only user") << "" << false << false << false;
}

void TestMainWindowLogon::menusFollowTheLevel()
{
    QFETCH(QString, permissions);
    QFETCH(bool, editing);
    QFETCH(bool, admin);
    QFETCH(bool, lengths);
    TLogonFixture fixture;
    const TDBSQLConnection link = fixture.newProject(kSQLiteEngine);
    AddUser(fixture, link, QStringLiteral("ANNA"), permissions);
    TMainUnderTest under(fixture, QStringLiteral("ANNA"), QStringLiteral("PW"));
    const int index = GlobalData->dbList.add(std::make_unique<TDBSQLConnection>(link));
    QVERIFY(under.window->TryLogon(index));
    QCOMPARE(under.window->acNew->isEnabled(), editing && under.window->Page(TPageKind::Cables)->OffersNew());
    QVERIFY(!under.window->acEdit->isEnabled() && !under.window->acDelete->isEnabled()); // nothing shown yet
    QCOMPARE(under.entry("mnuUsers")->isEnabled(), admin);
    QCOMPARE(under.entry("mnuImport")->isEnabled(), admin);
    // Entries no command answers yet are hidden, and a hidden entry is never enabled.
    for (const char *name : {"mnuImportCableLength", "mnuImportDrumData"})
        if (under.entry(name)->isVisible())
            QCOMPARE(under.entry(name)->isEnabled(), lengths);
    QVERIFY(under.entry("mnuChangePassword")->isEnabled());
    QVERIFY(under.window->acCables->isEnabled());
    // File > Copy current database is there for everyone to see and works for administrators.
    QAction *copy = under.entry("mnuCopyDatabase");
    QVERIFY(copy->isVisible());
    QCOMPARE(copy->isEnabled(), admin);
    bool copyOpened = false;
    if (admin)
        WhenModal<TfrmCopyProject>([&](TfrmCopyProject *aDialog) {
            copyOpened = true;
            aDialog->reject();
        });
    copy->trigger();
    QCOMPARE(copyOpened, admin);
    // Settings > Users... opens the user administration for an administrator only.
    bool opened = false;
    if (admin)
        WhenModal<TSecurityDialog>([&](TSecurityDialog *aDialog) {
            opened = true;
            aDialog->reject();
        });
    under.entry("mnuUsers")->trigger();
    QCOMPARE(opened, admin);
    QVERIFY2(fixture.ui->messages.isEmpty(), qPrintable(fixture.ui->messages.join(QLatin1Char('|'))));
}

void TestMainWindowLogon::captionsFromTheProject()
{
    TLogonFixture fixture;
    const TDBSQLConnection link = fixture.newProject(kPostgresEngine);
    AddUser(fixture, link, QStringLiteral("ANNA"), QStringLiteral("NA"));
    fixture.runOn(link, [](TDbObj &aDb) {
        aDb.Table<TDbLanguages>().Add(QStringLiteral("German"));
        const int german = aDb.Table<TDbLanguages>().GetLangSeqNo(QStringLiteral("German"));
        const auto &texts = aDb.Table<TDbBaseLanguageTexts>();
        aDb.Table<TDbTranslations>().Add(texts.Add(QStringLiteral("Cable type"), 1), german, QStringLiteral("Kabeltyp"));
        aDb.Table<TDbTranslations>().Add(texts.Add(QStringLiteral("Project settings"), 1), german,
                                         QStringLiteral("Projekteinstellungen"));
        aDb.RunQuery(QStringLiteral("UPDATE MESSAGE SET TEXT = '%1' WHERE ID = 12").arg(german));
        if (TQvxSQLQuery::GetInt(aDb.SDACCon(), QStringLiteral("SELECT COUNT(*) FROM MESSAGE WHERE ID = 12")) == 0)
            aDb.RunQuery(QStringLiteral("INSERT INTO MESSAGE (ID, TEXT) VALUES (12, '%1')").arg(german));
    });
    TMainUnderTest under(fixture, QStringLiteral("ANNA"), QStringLiteral("PW"));
    QCOMPARE(under.entry("mnuCableType")->text(), QStringLiteral("Cable type")); // English until a project is open
    const int index = GlobalData->dbList.add(std::make_unique<TDBSQLConnection>(link));
    QVERIFY(under.window->TryLogon(index));
    QCOMPARE(under.entry("mnuCableType")->text(), QStringLiteral("Kabeltyp"));
    QCOMPARE(under.entry("mnuProjectSettings")->text(), QStringLiteral("Projekteinstellungen..."));
    QCOMPARE(under.entry("mnuCableSpec")->text(), QStringLiteral("Cable spec")); // no translation: English
    QCOMPARE(TranslateText(QStringLiteral("Cable type")), QStringLiteral("Kabeltyp"));
}

#include "tst_mainwindow.moc"
static TTestRegistration<TestMainWindowLogon> registration;
