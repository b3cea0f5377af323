// Guards the application state at start: where the program and settings folders are, which
// edition runs, what is copied into a new user's folder, and that "Quillon.INI" is read and
// written back under its keys while everything else in it survives.
#include "AES128CryptUnit.h"
#include "AccessRights.h"
#include "DomainSettings.h"
#include "Folders.h"
#include "GlobalData.h"
#include "ShellFixture.h"

#include <QFileInfo>
#include <QScopeGuard>
#include <QTest>

class TestGlobalData : public QObject
{
    Q_OBJECT
private slots:
    void firstStartCreatesTheUserFolderWithBothSeeds();
    void laterStartCopiesOnlyAMissingLinkFile();
    void editionFollowsTheProgramFolderSettings_data();
    void editionFollowsTheProgramFolderSettings();
    void useSysKeepsSettingsInTheDataFolder();
    void folderSwitchChoosesTheDataFolder_data();
    void folderSwitchChoosesTheDataFolder();
    void settingsFolderThatCannotBeCreatedIsReported();
    void userSettingsAreReadAndWrittenBack();
    void garbledUserSettingsGiveDefaults();
    void garbledUserSettingsAreReported_data();
    void garbledUserSettingsAreReported();
    void unreadableUserSettingsAreReportedAndKept();
    void newPatchVersionOffersTheUpdateWindow();
    void lastLoggedOnUserIsKept();
    void projectLinksAreLoaded();
    void unreadableLinkFileIsReported();
    void credentialKeysAreSettings();
    void cachesAreBuiltOnceUntilReset();
    void rightsFollowTheLoggedOnUser_data();
    void rightsFollowTheLoggedOnUser();
};

void TestGlobalData::firstStartCreatesTheUserFolderWithBothSeeds()
{
    TShellFixture fixture;
    {
        TGlobalData data(fixture.program, fixture.program);
        QCOMPARE(data.SysDir, fixture.program + QLatin1Char('/'));
        QCOMPARE(data.HomeDir, fixture.UserFolder());
        QCOMPARE(data.FormsIniFile, fixture.UserFolder() + QStringLiteral("FormsPos.INI"));
        QCOMPARE(data.UserFormFile, fixture.UserFolder() + QStringLiteral("CodeTable_FormsPos.txt"));
        QVERIFY(QFileInfo::exists(data.UserIniFile()));
        QVERIFY(QFileInfo::exists(data.DbIniFile()));
        QCOMPARE(data.AppName(), QStringLiteral("Tarvelin Quillon"));
        QCOMPARE(data.WupProgID(), QStringLiteral("50"));
        QCOMPARE(data.LocalTemp, 20.0);
        QCOMPARE(data.DefMaxNormalVd, 2);
        QCOMPARE(data.DefMaxStartVd, 20);
        QVERIFY(data.ConnectionNaming);
        QCOMPARE(data.UILanguage, 0);
        // A new user gets the demonstration project as the last used link.
        QVERIFY(QFileInfo::exists(data.DemoProjectFile()));
        QCOMPARE(data.dbList.count(), 1);
        QCOMPARE(data.dbList.LastUsedIndex(), 0);
        QCOMPARE(data.dbList.at(0).Database(), data.DemoProjectFile());
    }
    QCOMPARE(fixture.ui->messages, QStringList());
    // The link is stored for the next start, which makes no second demonstration project.
    TGlobalData again(fixture.program, fixture.program);
    QCOMPARE(again.dbList.count(), 1);
    QCOMPARE(again.dbList.at(0).engine(), TLinkEngine::SQLite);
}

void TestGlobalData::laterStartCopiesOnlyAMissingLinkFile()
{
    TShellFixture fixture;
    { TGlobalData first(fixture.program, fixture.program); }
    const QString userIni = fixture.UserFolder() + QStringLiteral("Quillon.INI");
    const QString dbIni = fixture.UserFolder() + QStringLiteral("DbInit.INI");
    QVERIFY(QFile::remove(userIni));
    QVERIFY(QFile::remove(dbIni));
    {
        TGlobalData second(fixture.program, fixture.program);
        QVERIFY(QFileInfo::exists(dbIni));
        QVERIFY(!QFileInfo::exists(userIni));
    }
    QCOMPARE(fixture.ui->messages,
             QStringList{QStringLiteral("Startup Error, Can not find program system initialize file : ") + userIni});
    // The settings are written back at the end, so the next start finds them again.
    QVERIFY(fixture.ReadFile(userIni).contains("Version=4.00"));
}

void TestGlobalData::editionFollowsTheProgramFolderSettings_data()
{
    QTest::addColumn<QByteArray>("programIni");   // "-" for no file
    QTest::addColumn<bool>("service");
    QTest::addColumn<QString>("message");

    QTest::newRow("Service") << QByteArray("[SYSTEM]\nProgramType=Service\n") << true << QString();
    QTest::newRow("lower-case service") << QByteArray("[SYSTEM]\nProgramType=service\n") << false << QString();
    QTest::newRow("section in other case") << QByteArray("[system]\nprogramtype=Service\n") << true << QString();
    QTest::newRow("no ProgramType") << QByteArray("[SYSTEM]\nVersion=4.00\n") << false << QString();
    QTest::newRow("no file") << QByteArray("-") << false
                             << QStringLiteral("Startup Error, Can not find program system initialize file : ");
}

void TestGlobalData::editionFollowsTheProgramFolderSettings()
{
    QFETCH(QByteArray, programIni);
    QFETCH(bool, service);
    QFETCH(QString, message);
    TShellFixture fixture;
    const QString file = fixture.program + QStringLiteral("/Quillon.INI");
    if (programIni == "-")
        QFile::remove(file);
    else
        fixture.WriteFile(file, programIni);

    TGlobalData data(fixture.program, fixture.program);
    QCOMPARE(data.IsService(), service);
    QCOMPARE(data.AppName(), service ? QStringLiteral("Tarvelin Quillon service") : QStringLiteral("Tarvelin Quillon"));
    QCOMPARE(data.WupProgID(), service ? QStringLiteral("52") : QStringLiteral("50"));
    QCOMPARE(data.HomeDir, fixture.UserFolder(service ? QStringLiteral("Quillon Service") : QStringLiteral("Quillon")));
    if (message.isEmpty())
        QVERIFY(fixture.ui->messages.isEmpty());
    else
        QCOMPARE(fixture.ui->messages.value(0), message + file);
}

void TestGlobalData::useSysKeepsSettingsInTheDataFolder()
{
    TShellFixture fixture;
    fixture.WriteFile(fixture.program + QStringLiteral("/USE_SYS.TXT"), QByteArray());
    const QString dataFolder = fixture.root.filePath(QStringLiteral("Project Data"));
    QDir().mkpath(dataFolder);
    fixture.WriteFile(dataFolder + QStringLiteral("/Quillon.INI"), "[REPORTS]\nLogo1=/srv/logo.bmp\n");
    fixture.WriteFile(dataFolder + QStringLiteral("/DbInit.INI"), "[SQLDataBases]\n");

    TGlobalData data(dataFolder, fixture.program);
    QCOMPARE(data.HomeDir, dataFolder + QLatin1Char('/'));
    QCOMPARE(data.Logo1, QStringLiteral("/srv/logo.bmp"));
    QVERIFY(!QFileInfo::exists(fixture.xdg + QStringLiteral("/Tarvelin")));
    QVERIFY(fixture.ui->messages.isEmpty());
}

void TestGlobalData::folderSwitchChoosesTheDataFolder_data()
{
    QTest::addColumn<QStringList>("parameters");   // "@" stands for the data folder
    QTest::addColumn<QString>("home");              // "@" data folder, "." current folder, "=" program folder

    QTest::newRow("/N folder") << QStringList{"/N", "@"} << "@";
    QTest::newRow("/n:folder") << QStringList{"/n:@"} << "@";
    QTest::newRow("-N folder") << QStringList{"-N", "@"} << "@";
    QTest::newRow("/N alone") << QStringList{"/N"} << ".";
    QTest::newRow("no switch") << QStringList{"autologon"} << "=";
    QTest::newRow("an ordinary path") << QStringList{"/nfs/projects"} << "=";
}

void TestGlobalData::folderSwitchChoosesTheDataFolder()
{
    QFETCH(QStringList, parameters);
    QFETCH(QString, home);
    TShellFixture fixture;
    fixture.WriteFile(fixture.program + QStringLiteral("/USE_SYS.TXT"), QByteArray());
    const QString dataFolder = fixture.root.filePath(QStringLiteral("Data With Case"));
    QDir().mkpath(dataFolder);
    for (QString &parameter : parameters)
        parameter.replace(QLatin1Char('@'), dataFolder);
    // "/N" alone means the current folder: make that one of the fixture's, since the settings are
    // written there when the object goes.
    const QString callersFolder = QDir::currentPath();
    const QString currentFolder = fixture.root.filePath(QStringLiteral("Current"));
    QDir().mkpath(currentFolder);
    QDir::setCurrent(currentFolder);
    const auto restoreFolder = qScopeGuard([&] { QDir::setCurrent(callersFolder); });

    QString startData;
    QString startProgram;
    GetStartupFolders(startData, startProgram, parameters);
    TGlobalData data(startData, fixture.program);
    const QString expected = home == QLatin1String("@") ? dataFolder + QLatin1Char('/')
                             : home == QLatin1String(".") ? QDir::currentPath() + QLatin1Char('/')
                                                          : startProgram;
    QCOMPARE(data.HomeDir, expected);
    QCOMPARE(data.SysDir, fixture.program + QLatin1Char('/'));
}

void TestGlobalData::settingsFolderThatCannotBeCreatedIsReported()
{
    TShellFixture fixture;
    // A plain file where a folder must go: no folder can be made beneath it, not even by root.
    const QString blocker = fixture.root.filePath(QStringLiteral("blocker"));
    fixture.WriteFile(blocker, "not a folder");
    qputenv("XDG_DATA_HOME", (blocker + QStringLiteral("/share")).toUtf8());

    TGlobalData data(fixture.program, fixture.program);
    QCOMPARE(data.HomeDir, fixture.program + QLatin1Char('/'));
    QVERIFY(!fixture.ui->messages.isEmpty());
    QVERIFY2(fixture.ui->messages.first().startsWith(QStringLiteral("Startup Error, Can not create the settings folder : ")
                                                     + blocker + QStringLiteral("/share/Tarvelin/Quillon")),
             qPrintable(fixture.ui->messages.first()));
    // The program goes on with the settings of the program folder.
    QCOMPARE(data.WupCheckUpdates(), true);
}

void TestGlobalData::userSettingsAreReadAndWrittenBack()
{
    TShellFixture fixture;
    const QString folder = fixture.UserFolder();
    fixture.SeedUserFolder("; kept comment\n"
                           "[Foreign]\nKeep=me\n"
                           "[REPORTS]\nReportSavePath=/home/pat/Reports\nLogo1=\"/srv/a logo.bmp\"\n"
                           "[WebServices]\nUpdateCheck=0\nTechInfoCheck=0\nShowUpdates=0\nLastPatchVer=7.1.0.9\n"
                           "[DATABASE]\nLastUsedServer=db1\n",
                           "[SQLDataBases]\n");
    {
        TGlobalData data(fixture.program, fixture.program);
        QCOMPARE(data.ReportSavePath, QStringLiteral("/home/pat/Reports"));
        QCOMPARE(data.Logo1, QStringLiteral("/srv/a logo.bmp"));
        QCOMPARE(data.Logo2, QString());
        QCOMPARE(data.WupCheckUpdates(), false);
        QCOMPARE(data.WupCheckNews(), false);
        QCOMPARE(data.WupShowUpdates(), false);
        QCOMPARE(data.WupLastPatchVer(), QStringLiteral("7.1.0.9"));
        QCOMPARE(data.WupLastUpgradeVer(), QString());
        data.SetWupCheckNews(true);
        data.ReportSavePath = QStringLiteral("/home/pat/Out");
    }
    const QByteArray written = fixture.ReadFile(folder + QStringLiteral("Quillon.INI"));
    for (const char *line : {"; kept comment", "[Foreign]\nKeep=me", "Version=4.00", "ReportSavePath=/home/pat/Out",
                             "UpdateCheck=0", "TechInfoCheck=1", "ShowUpdates=0", "LastPatchVer=7.1.0.9",
                             "LastUpgradeVer=", "[DATABASE]\nLastUsedServer=db1"})
        QVERIFY2(written.contains(line), line);
    // Unticking the update check survives a restart.
    TGlobalData again(fixture.program, fixture.program);
    QCOMPARE(again.WupCheckUpdates(), false);
    QCOMPARE(again.WupCheckNews(), true);
}

void TestGlobalData::garbledUserSettingsGiveDefaults()
{
    TShellFixture fixture;
    QByteArray garbage("[WebServices]\nUpdateCheck=abc\nShowUpdates=\n");
    for (int i = 0; i < 4096; ++i)
        garbage.append(char((i * 37 + 11) % 256));
    fixture.SeedUserFolder(garbage, "[SQLDataBases]\n");

    TGlobalData data(fixture.program, fixture.program);
    QCOMPARE(data.WupCheckUpdates(), true);
    QCOMPARE(data.WupShowUpdates(), true);
    QCOMPARE(data.WupCheckNews(), true);
}

void TestGlobalData::garbledUserSettingsAreReported_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    const QByteArray good = "[REPORTS]\nLogo1=/srv/logo.bmp\n[WebServices]\n";
    QTest::newRow("bytes that are no text") << good + QByteArray("TechInfo\0Check=1\x01\n", 18) + "UpdateCheck=0\n"
                                            << "line 4 holds characters that are not text";
    QTest::newRow("line without a key") << good + "UpdateCheck=0\nthis is no setting\n"
                                        << "line 5 is not a section, a key or a comment: this is no setting";
    QTest::newRow("open section") << good + "UpdateCheck=0\n[REPORTS\n"
                                  << "line 5 is not a section, a key or a comment: [REPORTS";
    QTest::newRow("switch that is no number") << good + "UpdateCheck=0\nShowUpdates=yes please\n"
                                              << "[WebServices] ShowUpdates is not 1 or 0: yes please";
}

// A damaged settings file is named at start; what could be read is still used.
void TestGlobalData::garbledUserSettingsAreReported()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    TShellFixture fixture;
    fixture.SeedUserFolder(content, "[SQLDataBases]\n");
    TGlobalData data(fixture.program, fixture.program);
    QCOMPARE(fixture.ui->messages,
             QStringList{QStringLiteral("Startup Error, Can not read from program system initialize file : ")
                         + data.UserIniFile() + QStringLiteral(" : ") + reason});
    QCOMPARE(data.Logo1, QStringLiteral("/srv/logo.bmp"));
    QCOMPARE(data.WupCheckUpdates(), false);
}

void TestGlobalData::unreadableUserSettingsAreReportedAndKept()
{
    TShellFixture fixture;
    fixture.SeedUserFolder("[REPORTS]\n", "[SQLDataBases]\n");
    const QString userIni = fixture.UserFolder() + QStringLiteral("Quillon.INI");
    QVERIFY(QFile::remove(userIni));
    QVERIFY(QDir().mkpath(userIni));   // exists, cannot be read, not even by root
    {
        TGlobalData data(fixture.program, fixture.program);
        QCOMPARE(data.WupCheckUpdates(), true);
        QCOMPARE(fixture.ui->messages.size(), 1);
        QVERIFY(fixture.ui->messages.first().startsWith(
            QStringLiteral("Startup Error, Can not read from program system initialize file : ") + userIni + QStringLiteral(" : ")));
    }
    // Writing back at the end fails loudly instead of pretending the settings were kept.
    QCOMPARE(fixture.ui->messages.size(), 2);
    QVERIFY2(fixture.ui->messages.last().startsWith(QStringLiteral("Can not write program system initialize file : ") + userIni),
             qPrintable(fixture.ui->messages.last()));
    QVERIFY(QFileInfo(userIni).isDir());
}

void TestGlobalData::newPatchVersionOffersTheUpdateWindow()
{
    TShellFixture fixture;
    TGlobalData data(fixture.program, fixture.program);
    data.SetWupShowUpdates(false);
    data.SetWupLastPatchVer(data.WupLastPatchVer());
    QCOMPARE(data.WupShowUpdates(), false);
    data.SetWupLastPatchVer(QStringLiteral("4.0.1"));
    QCOMPARE(data.WupShowUpdates(), true);
    data.SetWupShowUpdates(false);
    data.SetWupLastUpgradeVer(QStringLiteral("5.0"));
    QCOMPARE(data.WupShowUpdates(), true);
    QCOMPARE(data.WupLastUpgradeVer(), QStringLiteral("5.0"));
}

void TestGlobalData::lastLoggedOnUserIsKept()
{
    TShellFixture fixture;
    TGlobalData data(fixture.program, fixture.program);
    QCOMPARE(data.ReadCurDbUser(), QString());
    data.User = std::make_unique<TDbUser>();
    data.User->SetUserData(QStringLiteral("PAT"), QStringLiteral("Pat Doe"), QStringLiteral("SECRET"), QStringLiteral("NA"));
    QVERIFY(data.SaveCurDbUser());
    QCOMPARE(data.ReadCurDbUser(), QStringLiteral("PAT"));
    QVERIFY(fixture.ReadFile(data.DbIniFile()).contains("[SQLDataBases]"));
    QVERIFY(!fixture.ReadFile(data.DbIniFile()).contains("SECRET"));
}

void TestGlobalData::projectLinksAreLoaded()
{
    TShellFixture fixture;
    fixture.SeedUserFolder("[REPORTS]\n",
                           "[SQLDataBases]\nDemo=Database=\"demo.qvx\";Server=\"\";Provider=\"SQLite\"\n"
                           "Site B=Database=\"site_b\";Server=\"db.example\"\n"
                           "[LastUsed]\nDB=site b\n");
    TGlobalData data(fixture.program, fixture.program);
    QCOMPARE(data.dbList.count(), 2);
    QCOMPARE(data.dbList.at(0).name(), QStringLiteral("Demo"));
    QCOMPARE(data.dbList.LastUsedIndex(), 1);
    QVERIFY(data.Db);
    QVERIFY(!data.IsConnected());
    QVERIFY(!data.User);
}

void TestGlobalData::unreadableLinkFileIsReported()
{
    TShellFixture fixture;
    const QString folder = fixture.UserFolder();
    // A folder in place of the file: it exists but cannot be read, not even by root.
    QDir().mkpath(folder + QStringLiteral("DbInit.INI"));
    fixture.WriteFile(folder + QStringLiteral("Quillon.INI"), "[REPORTS]\n");
    TGlobalData data(fixture.program, fixture.program);
    QCOMPARE(data.dbList.count(), 0);
    QCOMPARE(fixture.ui->messages.size(), 1);
    QVERIFY2(fixture.ui->messages.first().startsWith(
                 QStringLiteral("Startup Error, Can not read from program system DB initialize file : ") + folder),
             qPrintable(fixture.ui->messages.first()));
}

// The pass phrases and salts of the stored credentials come from the settings; a link whose
// credentials do not decrypt with them is reported and stays as stored.
void TestGlobalData::credentialKeysAreSettings()
{
    TShellFixture fixture;
    const QByteArray userHex = EncryptTextHex(QStringLiteral("pat"), QStringLiteral("site phrase"), QStringLiteral("site salt")).toUtf8();
    const QByteArray passwordHex = EncryptTextHex(QStringLiteral("secret"), QStringLiteral("pw phrase"), QStringLiteral("pw salt")).toUtf8();
    fixture.SeedUserFolder("[LinkCredentials]\nUserNamePassPhrase=site phrase\nUserNameSalt=site salt\n"
                           "PasswordPassPhrase=pw phrase\nPasswordSalt=pw salt\n",
                           "[SQLDataBases]\nSite=Database=\"p\";Server=\"/run\";Provider=\"PostgreSQL\";Auth=\"Server\";"
                           "UserName=\"" + userHex + "\";Password=\"" + passwordHex + "\"\n");
    {
        TGlobalData data(fixture.program, fixture.program);
        QCOMPARE(data.dbList.at(0).UserName(), QStringLiteral("pat"));
        QCOMPARE(data.dbList.at(0).Password(), QStringLiteral("secret"));
        QCOMPARE(fixture.ui->messages, QStringList());
    }
    fixture.WriteFile(fixture.UserFolder() + QStringLiteral("Quillon.INI"), "[REPORTS]\n");
    TGlobalData data(fixture.program, fixture.program);
    QVERIFY(data.dbList.at(0).UserName().isEmpty());
    QCOMPARE(fixture.ui->messages.size(), 1);
    QVERIFY2(fixture.ui->messages.first().startsWith(
                 QStringLiteral("Startup Error, The stored user name or password of the project link \"Site\" can not be decrypted")),
             qPrintable(fixture.ui->messages.first()));
    data.SaveDbLinkList();
    const QByteArray saved = fixture.ReadFile(data.DbIniFile());
    QVERIFY(saved.contains(userHex) && saved.contains(passwordHex));
}

void TestGlobalData::cachesAreBuiltOnceUntilReset()
{
    TShellFixture fixture;
    TGlobalData data(fixture.program, fixture.program);
    data.Db->DbConnect(data.dbList.at(0));   // the demonstration project of the first start
    TCable_SpecCache *specs = &data.DicCable_Spec();
    const size_t specCount = specs->size();
    QVERIFY(specCount > 0);
    QCOMPARE(&data.DicCable_Spec(), specs);
    QVERIFY(!data.DicSegregationCache().empty());
    data.ResetCaches();
    // Read again from the project after the reset.
    QCOMPARE(data.DicCable_Spec().size(), specCount);

    data.AutomaticSegmentLength = true;
    data.DefMaxNormalVd = 4;
    data.ApplyDomainSettings();
    QCOMPARE(DomainSettings().Db, data.Db.get());
    QVERIFY(DomainSettings().AutomaticSegmentLength);
    QCOMPARE(DomainSettings().DefMaxNormalVd, 4);
}

void TestGlobalData::rightsFollowTheLoggedOnUser_data()
{
    QTest::addColumn<QString>("permissions");   // "-" for nobody logged on
    QTest::addColumn<bool>("serviceEdition");
    QTest::addColumn<bool>("serviceEditMode");
    QTest::addColumn<QString>("rights");        // admin, tag, normal, service, service edit

    QTest::newRow("nobody") << "-" << false << true << "00000";
    QTest::newRow("FA") << "FA" << false << false << "11100";
    QTest::newRow("TA") << "TA" << false << false << "01100";
    QTest::newRow("NA") << "NA" << false << false << "00100";
    QTest::newRow("read-only") << "" << false << false << "00000";
    QTest::newRow("FA in the service edition") << "FA" << true << false << "00010";
    QTest::newRow("NA in the service edition, edit mode") << "NA" << true << true << "00011";
    QTest::newRow("read-only in the service edition") << "" << true << true << "00000";
}

void TestGlobalData::rightsFollowTheLoggedOnUser()
{
    QFETCH(QString, permissions);
    QFETCH(bool, serviceEdition);
    QFETCH(bool, serviceEditMode);
    QFETCH(QString, rights);
    TShellFixture fixture;
    TGlobalData data(fixture.program, fixture.program);
    GlobalData = &data;
    if (permissions != QLatin1String("-")) {
        data.User = std::make_unique<TDbUser>();
        data.User->SetUserData(QStringLiteral("U1"), QStringLiteral("User"), QStringLiteral("PW"), permissions);
        if (serviceEdition)
            data.User->SetUserAcReadOnly(true);
    }
    data.ServiceEditMode = serviceEditMode;
    const QString actual = QString::number(HasAdminAccess()) + QString::number(HasTagAccess())
                           + QString::number(HasNormalAccess()) + QString::number(HasServiceAccess())
                           + QString::number(HasServiceEditAccess());
    GlobalData = nullptr;
    QCOMPARE(actual, rights);
}

int RunGlobalDataTests(int argc, char **argv)
{
    TestGlobalData test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_globaldata.moc"
