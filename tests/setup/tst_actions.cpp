// Guards the install action sections: edit lines of a sub-option only with UpdateFirst, the
// variable-defining lines run while loading, <WSU> lines doubled for the workstations, lines
// without a target dropped, group commands in their INI form, the clean-up entry, version checks
// with their network tags and error texts, the folders of an earlier installation, and the
// uninstall entries of external programs.

#include "FileVersionCheck.h"
#include "GlobalDefs.h"
#include "IniFile.h"
#include "InstallActions.h"
#include "InstallIni.h"
#include "Language.h"
#include "LoadInstallIni.h"
#include "Macros.h"
#include "SetupEngine.h"
#include "SetupTestSupport.h"
#include "UnInstallInfo.h"

#include <QTemporaryDir>
#include <QTest>

class TestSetupActions : public QObject {
  Q_OBJECT

  QTemporaryDir fFolder;
  std::unique_ptr<TSetupEngine> fEngine;

  TSetupEngine& open(const QString& text)
  {
    Globals().reset();
    ClearVariables();
    Globals().SourcePath = fFolder.path();
    Globals().SystemPath = fFolder.filePath("sys");
    Globals().InstallIniFileName = fFolder.filePath("setup.ini");
    WriteTestFile(Globals().InstallIniFileName, text.toUtf8());
    OpenInstallIni();
    fEngine = std::make_unique<TSetupEngine>();
    fEngine->Silent = true;
    fEngine->InstallMode = 1;
    fEngine->setLogFileName(fFolder.filePath("run.log"));
    return *fEngine;
  }
  TSetupEngine& openWithOptions(const QString& text)
  {
    TSetupEngine& engine = open(
        "[IMainOption1]\nCaption=Program\nPath=/opt/app\n[ISubOption1.1]\nCaption=Files\nSelected=1\n"
        "[ISubOption1.2]\nCaption=Help\nSelected=1\n"
        "[IMainOption2]\nCaption=Samples\n[ISubOption2.1]\nCaption=Data\nSelected=0\n" + text);
    LoadOptions(engine);
    return engine;
  }

private slots:
  void initTestCase()
  {
    SetBuiltInLanguageTableEnabled(true);
    SetLanguage("uk");
    QVERIFY(WriteTestFile(fFolder.filePath("paths.ini"), "[Paths]\nData=/srv/data\nOld=/opt/old/\n"));
  }
  void cleanupTestCase()
  {
    fEngine.reset();
    CloseInstallIni();
    Globals().reset();
    ClearVariables();
  }

  void editLines()
  {
    const QString paths = fFolder.filePath("paths.ini");
    TSetupEngine& engine = openWithOptions(
        "[IIniFiles1.1]\n/etc/opt/a.ini,S,K=never\n"
        "[IIniFiles1.2]\nUpdateFirst=0\n<DEFPATH TARGET>" + paths + ",Paths,Data=/fallback\n"
        "%TARGET%/app.ini,Main,Data=%TARGET%\n"
        "<DEFPATH LATER><NET>" + paths + ",Paths,Data=/fallback\n"
        ",NoFile,K=V\n"
        "<WSU>/etc/opt/ws.ini,Ws,K=1\n"
        "[IIniFiles2.1]\nUpdateFirst=1\n/x.ini,S,K=V\n");
    LoadIniFileCmds(engine, "IIniFiles", "IGroups");
    const TSubOption& first = (*engine.MainOptionList)[0].SubOption[0];
    QCOMPARE(first.UpdateInifiles, -1);
    QCOMPARE(first.IniFileCmdList.Count(), 0);
    const TSubOption& second = (*engine.MainOptionList)[0].SubOption[1];
    QCOMPARE(second.UpdateInifiles, 0);
    QCOMPARE(GetVarValue("TARGET"), QStringLiteral("/srv/data"));
    QVERIFY(!IsVarDefined("LATER"));
    QStringList targets;
    for (int i = 0; i < second.IniFileCmdList.Count(); ++i)
      targets << second.IniFileCmdList[i].IniFileName + " [" + second.IniFileCmdList[i].Section + "]";
    QCOMPARE(targets, QStringList({"/srv/data/app.ini [Main]", paths + " [Paths]", "/etc/opt/ws.ini [Ws]",
                                   "%WSUPDATE% [Inifiles]"}));
    // A main option that is not selected gets nothing.
    QCOMPARE((*engine.MainOptionList)[1].SubOption[0].IniFileCmdList.Count(), 0);
    QCOMPARE((*engine.MainOptionList)[1].SubOption[0].UpdateInifiles, 0);
  }

  void groupsAndCleanUpEntry_data()
  {
    QTest::addColumn<QString>("cleanup");
    QTest::addColumn<bool>("entry");
    QTest::newRow("group and title") << "[Cleanup]\nGroup=Tarvelin\nTitle=Uninstall Quillon\n" << true;
    QTest::newRow("group without title") << "[Cleanup]\nGroup=Tarvelin\n" << false;
    QTest::newRow("none") << "" << false;
  }
  void groupsAndCleanUpEntry()
  {
    QFETCH(QString, cleanup);
    QFETCH(bool, entry);
    TSetupEngine& engine = openWithOptions(
        "[IGroups1.1]\nGroupName1=Tarvelin\nFileName1=%APPDIR%/Quillon\nIconTitle1=Quillon\nForceCreate1=1\n"
        "GroupName2=Tarvelin\nFileName2=readme.txt\nStartDir2=/opt/doc\nIconTitle2=Readme\nCommand2=7\n"
        "GroupName4=skipped after the gap\n"
        "[IWorkStationGroups1.2]\nGroupName1=Ws\nIconTitle1=Client\n" + cleanup);
    SetSystemVar("APPDIR", "/opt/app");
    LoadIniFileCmds(engine, "IIniFiles", "IGroups");
    const TGroupCmdList& groups = (*engine.MainOptionList)[0].SubOption[0].GroupCmdList;
    QCOMPARE(groups.Count(), 2);
    QCOMPARE(groups[0].FileName, QStringLiteral("/opt/app/Quillon"));
    QVERIFY(groups[0].ForceCreate);
    QVERIFY(!groups[0].UserDefine);
    QCOMPARE(groups[1].Command, grpCreate);
    QVERIFY(groups[1].UserDefine);
    QCOMPARE(groups[1].GetFileName(), QStringLiteral("/opt/doc/readme.txt"));
    QCOMPARE((*engine.MainOptionList)[0].SubOption[1].WStationGrpCmdList.Count(), 1);
    QVERIFY(engine.GroupUpdate);
    QCOMPARE(bool(engine.CleanUpGrp), entry);
    if (entry) {
      QCOMPARE(engine.CleanUpGrp->FileName, fFolder.filePath("sys") + "/setup");
      QCOMPARE(engine.CleanUpGrp->Arguments, QStringLiteral("/CleanUp"));
      QCOMPARE(engine.CleanUpGrp->Title, QStringLiteral("Uninstall Quillon"));
    }
  }

  // The INI form of a group command: the icon index -1 is saved as 0, keys without case.
  void groupCommandRoundTrip()
  {
    const QString name = fFolder.filePath("groups.ini");
    QFile::remove(name);
    TIniFile ini(name, TIniFile::TReading::InMemory);
    TGroupCmdRec command;
    command.GroupName = "Tarvelin";
    command.FileName = "/opt/app/Quillon";
    command.Arguments = "--demo";
    command.Title = "Quillon";
    command.DesktopShortCut = 1;
    command.CommonGroup = true;
    command.Command = grpRename;
    command.OldTitle = "Quillon 4";
    QVERIFY(command.SaveToIniFile(&ini, "Groups", 3));
    QCOMPARE(ini.readString("Groups", "IconIndex3", ""), QStringLiteral("0"));
    QVERIFY(ini.valueExists("Groups", "DeskTopShortCut3"));
    TGroupCmdRec read;
    QVERIFY(read.LoadFromIniFile(&ini, "Groups", 3, nullptr));
    QCOMPARE(read.DesktopShortCut, 1);
    QCOMPARE(read.Command, grpRename);
    QCOMPARE(read.OldTitle, QStringLiteral("Quillon 4"));
    QCOMPARE(read.CmdLine(), QStringLiteral("/opt/app/Quillon --demo"));
    QCOMPARE(read.GetStartDir(), QStringLiteral("/opt/app"));
    QVERIFY(read.CommonGroup);
    QVERIFY(!read.LoadFromIniFile(nullptr, "Groups", 3, nullptr));
  }

  void versionChecks()
  {
    const QString paths = fFolder.filePath("paths.ini");
    TSetupEngine& engine = open("[UVersionCheck]\nFile=" + paths + ",Paths,Data=/srv/data\nError=Wrong %APPDIR%\n"
                                "File1=<NONET>" + paths + ",Paths,Data=/other\nError1=Not on the net\n"
                                "File3=\"" + paths + ",Paths,Old=/opt/old/\"\n");
    Globals().NetInstall = true;
    SetSystemVar("APPDIR", "/opt/app");
    LoadVersionChecks(engine);
    QCOMPARE(engine.VersionCheckList.size(), 2);
    QCOMPARE(engine.VersionCheckList[0]->Key, QStringLiteral("Data"));
    QCOMPARE(engine.VersionCheckList[0]->ErrorText, QStringLiteral("Wrong /opt/app"));
    QVERIFY(engine.VersionCheckList[0]->IsVersionOk());
    QCOMPARE(engine.VersionCheckList[1]->Key, QStringLiteral("Old"));
    QVERIFY(engine.VersionCheckList[1]->IsVersionOk());
    Globals().NetInstall = false;
    LoadVersionChecks(engine);
    QCOMPARE(engine.VersionCheckList.size(), 3);
    QVERIFY(!engine.VersionCheckList[1]->IsVersionOk());
  }

  void updatePaths()
  {
    const QString paths = fFolder.filePath("paths.ini");
    TSetupEngine& engine =
        open("[UMainOption1]\nCaption=Program\nPath=/opt/app\nMainPath=" + paths + ",Paths,Old\n"
             "[USubOption1.1]\nCaption=Files\nSelected=1\nLibAlias=" + paths + ",Paths,Data\n"
             "[UMainOption2]\nCaption=Other\nPath=/opt/other\nMainPath=" + paths + ",Paths,Missing\n"
             "[USubOption2.1]\nCaption=More\nSelected=1\n");
    engine.InstallMode = 2;
    LoadOptions(engine);
    QVERIFY(engine.MainOptionList);
    const QString computed = (*engine.MainOptionList)[1].Path;
    LoadUpdatePaths(engine);
    QCOMPARE((*engine.MainOptionList)[0].Path, QStringLiteral("/opt/old"));
    QCOMPARE((*engine.MainOptionList)[0].SubOption[0].LibAlias, QStringLiteral("/srv/data"));
    QCOMPARE((*engine.MainOptionList)[1].Path, computed);
    QCOMPARE((*engine.MainOptionList)[1].SubOption[0].LibAlias, QString());
  }

  // An entry already stored is rewritten in place (key without case); a new one takes the
  // unnumbered place or the first free number; an eleventh is not stored.
  void uninstallEntries()
  {
    const QString name = fFolder.filePath("cleanup.ini");
    QFile::remove(name);
    TIniFile ini(name, TIniFile::TReading::InMemory);
    for (int i = 0; i < 12; ++i) {
      const TUnInstallInfo info{QStringLiteral("Ext%1").arg(i), "Name", "Pub", "/opt/x/uninstall"};
      QCOMPARE(info.AddToIniFile(&ini, "UninstallExternals"), i < 11);
    }
    QCOMPARE(ini.readString("UninstallExternals", "Key", ""), QStringLiteral("Ext0"));
    QCOMPARE(ini.readString("UninstallExternals", "Key10", ""), QStringLiteral("Ext10"));
    const TUnInstallInfo changed{"EXT3", "New name", "Pub", "/opt/x/uninstall"};
    QVERIFY(!changed.UpdateIniFile(&ini, "UninstallExternals", 2));
    QVERIFY(changed.UpdateIniFile(&ini, "UninstallExternals", 3));
    QCOMPARE(ini.readString("UninstallExternals", "DisplayString3", ""), QStringLiteral("New name"));
    QCOMPARE(ini.readString("UninstallExternals", "UnInstallString3", ""), QStringLiteral("/opt/x/uninstall"));
    const QList<TUnInstallInfo> list = LoadUnInstallInfoList(&ini, "UninstallExternals");
    QCOMPARE(list.size(), 11);
    QCOMPARE(list.at(3).DisplayName, QStringLiteral("New name"));
    QCOMPARE(list.at(3).UninstallString, QStringLiteral("/opt/x/uninstall"));
  }
};

static TTestRegistration<TestSetupActions> registration;
#include "tst_actions.moc"
