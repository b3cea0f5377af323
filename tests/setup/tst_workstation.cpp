// Guards workstations with the real program: an install on a shared folder writes WSTATION.INI
// (UTF-16, the externals that run on workstations renumbered), and a workstation setup from it
// into a second folder copies the files (masks, "only over an existing file"), makes its desktop
// entries and writes its own CLEANUP.INI; a file that cannot be copied is a warning and exit 1.
// An install that collects nothing for workstations leaves no WSTATION.INI.

#include "CleanUpRecord.h"
#include "GlobalDefs.h"
#include "IniFileCmd.h"
#include "Macros.h"
#include "SetupEngine.h"
#include "IniFile.h"
#include "Language.h"
#include "SetupTestSupport.h"
#include "WorkStation.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

class TestSetupWorkStation : public QObject {
  Q_OBJECT

  QTemporaryDir fFolder;

  struct TRun {
    int exitCode = -1;
    QStringList log;
  };

  TRun run(const QString& program, const QStringList& arguments, const QString& home)
  {
    const QString tmp = fFolder.filePath("tmp");
    QDir(tmp).removeRecursively();
    QDir().mkpath(tmp);
    QProcess process;
    process.setProcessEnvironment(SetupRunEnvironment(home, tmp, fFolder.filePath("machine-registry")));
    process.start(program, arguments);
    TRun result;
    if (!process.waitForFinished(60000))
      return result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    result.log = LogLinesIn(tmp);
    return result;
  }

  // Installs the demo on the server folder; answers the server's system folder.
  QString installServer(const QString& tag, const QString& workstationKeys)
  {
    const QString media = fFolder.filePath(tag + "/media"), server = fFolder.filePath(tag + "/server");
    QDir().mkpath(media);
    QDir().mkpath(server);
    QFile::copy(QStringLiteral(KXVSETUP_PROGRAM), media + "/kxvsetup");
    WritePackZip(media + "/bin.zip", {{"app.sh", "#!/bin/sh\n", 0100755}, {"a.dat", "a"}, {"B.DAT", "b"}, {"opt.cfg", "o"}});
    WriteTestFile(media + "/kxvsetup.ini",
                  "[System Info]\nName=Demo\nSystemDir=Demo\nWorkStationRoot=DemoWs\n"
                  "[IMainOption1]\nCaption=Program\nRootLib=prog\n"
                  "[ISubOption1.1]\nCaption=Bin\nSelected=1\nPackFile=bin.zip\nLibName=bin\n" +
                      workstationKeys.toUtf8() +
                      "[IExternal1]\nDescribe=First\nProgName=/bin/true\nNetRun=0\nWorkstationRun=1\n"
                      "[IExternal2]\nDescribe=Server only\nProgName=/bin/true\nNetRun=11\nWorkstationRun=0\n"
                      "[IExternal3]\nDescribe=Third\nProgName=/bin/true\nNetRun=11\n");
    const TRun install = run(media + "/kxvsetup", {"/Q", "/I:" + server}, fFolder.filePath(tag + "/home-server"));
    if (install.exitCode != 0)
      qWarning() << install.log.join('\n');
    return server + "/Demo";
  }

private slots:
  void initTestCase()
  {
    SetBuiltInLanguageTableEnabled(true);
    SetLanguage("uk");
  }

  void installWritesTheWorkstationDescription()
  {
    const QString system = installServer("written", "WorkStationFiles=app.sh;*.dat\nWorkStationCleanUpFiles=user.cfg\n");
    const QString description = system + "/WSTATION.INI";
    QCOMPARE(ReadTestFile(description).left(2), QByteArray("\xFF\xFE"));
    const TIniFile ini(description, TIniFile::TReading::InMemory);
    QCOMPARE(ini.readString("System Info", "Name", ""), QStringLiteral("Demo"));
    QCOMPARE(ini.readString("Files", "0", ""), fFolder.filePath("written/server/prog/bin/app.sh"));
    QCOMPARE(ini.readString("Files", "1", ""), fFolder.filePath("written/server/prog/bin/*.dat"));
    QCOMPARE(ini.readString("CleanUpFiles", "0", ""), QStringLiteral("user.cfg"));
    QCOMPARE(ini.readString("IExternal1", "Describe", ""), QStringLiteral("First"));
    QCOMPARE(ini.readString("IExternal2", "Describe", ""), QStringLiteral("Third"));
    QVERIFY(!ini.sectionExists("IExternal3"));
    const TIniFile cleanUp(system + "/CLEANUP.INI", TIniFile::TReading::InMemory);
    QVERIFY(cleanUp.valueExists(EncodeCleanUpName(system), "WSTATION.INI"));
  }

  void installWithoutWorkstationFilesWritesNone()
  {
    const QString system = installServer("none", "");
    QVERIFY(QFileInfo::exists(system + "/CLEANUP.INI"));
    QVERIFY(!QFileInfo::exists(system + "/WSTATION.INI"));
  }

  void workstationSetupFromTheServer_data()
  {
    QTest::addColumn<QString>("files");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("all files there") << "app.sh;*.dat;<FILEEXISTS>opt.cfg" << 0;
    QTest::newRow("a file missing on the server") << "app.sh;*.dat;gone.cfg" << 1;
  }
  void workstationSetupFromTheServer()
  {
    QFETCH(QString, files);
    QFETCH(int, exitCode);
    const QString tag = QString("ws-") + (exitCode ? "missing" : "all");
    // The workstation's shortcut runs the program from the shared folder.
    const QString system = installServer(tag, "WorkStationFiles=" + files + "\n"
                                              "WorkStationCleanUpFiles=user.cfg\n"
                                              "[IWorkStationGroups1.1]\nGroupName1=Demo\nFileName1=%SYSTEMPATH%/app.sh\n"
                                              "IconTitle1=Demo workstation\nForceCreate1=1\n");
    QVERIFY(QFile::copy(QStringLiteral(KXVSETUP_PROGRAM), system + "/kxvsetup"));
    const QString workstation = fFolder.filePath(tag + "/workstation"), home = fFolder.filePath(tag + "/home-ws");
    const TRun setup = run(system + "/kxvsetup", {"/Q", "/G", "/I:" + workstation}, home);
    QVERIFY2(setup.exitCode == exitCode, qPrintable(setup.log.join('\n')));
    const QString wsSystem = workstation + "/DemoWs";
    QCOMPARE(ReadTestFile(wsSystem + "/app.sh"), QByteArray("#!/bin/sh\n"));
    QVERIFY(QFileInfo(wsSystem + "/app.sh").isExecutable());
    QCOMPARE(ReadTestFile(wsSystem + "/a.dat"), QByteArray("a"));
    QCOMPARE(ReadTestFile(wsSystem + "/B.DAT"), QByteArray("b"));
    QVERIFY(!QFileInfo::exists(wsSystem + "/opt.cfg"));  // only over an existing one
    const QString entry = home + "/.local/share/applications/Demo/Demo workstation.desktop";
    QVERIFY2(QFileInfo::exists(entry), qPrintable(setup.log.join('\n')));
    const TIniFile cleanUp(wsSystem + "/CLEANUP.INI", TIniFile::TReading::InMemory);
    const QString section = EncodeCleanUpName(wsSystem + "/");
    for (const char* name : {"app.sh", "a.dat", "B.DAT", "*.dat", "user.cfg", "CLEANUP.INI"})
      QVERIFY2(cleanUp.valueExists(section, name) || cleanUp.valueExists(EncodeCleanUpName(wsSystem), name), name);
    QVERIFY(cleanUp.valueExists(EncodeCleanUpName(QFileInfo(entry).path()), QFileInfo(entry).fileName()));
    if (exitCode)
      QVERIFY2(!setup.log.filter("could not be copied").isEmpty(), qPrintable(setup.log.join('\n')));
  }

  // An update that collects new workstation files replaces the list; one that collects none
  // keeps the list of the install.
  void updateOfTheWorkstationDescription_data()
  {
    QTest::addColumn<QStringList>("collected");
    QTest::addColumn<QString>("first");
    QTest::newRow("new files") << QStringList{"/srv/new.bin"} << "/srv/new.bin";
    QTest::newRow("no files") << QStringList{} << "/srv/old.bin";
  }
  void updateOfTheWorkstationDescription()
  {
    QFETCH(QStringList, collected);
    QFETCH(QString, first);
    const QString system = fFolder.filePath(QString("update-") + QTest::currentDataTag());
    QDir().mkpath(system);
    QVERIFY(WriteTestFile(system + "/WSTATION.INI", "[Files]\n0=/srv/old.bin\n1=/srv/old2.bin\n[Other]\nKept=1\n"));
    Globals().reset();
    Globals().SystemPath = system;
    std::unique_ptr<TSetupEngine> engine = MakeTestEngine(fFolder.filePath("update.log"));
    engine->InstallMode = 2;
    engine->WorkStationFiles = collected;
    engine->WorkStationCleanupFiles = {"user.cfg"};
    TWorkStationSetup(*engine).SaveWorkStationIni();
    const TIniFile ini(system + "/WSTATION.INI", TIniFile::TReading::InMemory);
    QCOMPARE(ini.readString("Files", "0", ""), first);
    QCOMPARE(ini.readString("Files", "1", "").isEmpty(), !collected.isEmpty());
    QCOMPARE(ini.readString("Other", "Kept", ""), QStringLiteral("1"));
    QCOMPARE(ini.readString("CleanUpFiles", "0", ""), QStringLiteral("user.cfg"));
    Globals().reset();
  }

  // Markers made in one minute share its date, the later one with "-1"; an edit line for the
  // workstations lands in the marker's [Inifiles].
  void updateMarkers()
  {
    const QString system = fFolder.filePath("markers");
    QDir().mkpath(system);
    Globals().SystemPath = system;
    QString first, second;
    for (int attempt = 0; attempt < 3; ++attempt) {
      Globals().WsUpdateMarkerFile.clear();
      TWorkStationSetup::CreateWorkStationUpdateMarker();
      first = Globals().WsUpdateMarkerFile;
      Globals().WsUpdateMarkerFile.clear();
      TWorkStationSetup::CreateWorkStationUpdateMarker();
      second = Globals().WsUpdateMarkerFile;
      if (QFileInfo(second).fileName().contains('-'))
        break;  // else the minute changed between the two
    }
    QVERIFY(QFileInfo(first).fileName().startsWith("ws"));
    QCOMPARE(QFileInfo(second).fileName(), QFileInfo(first).completeBaseName() + "-1.wsupdate");
    QCOMPARE(ReadTestFile(second).left(2), QByteArray("\xFF\xFE"));
    const TIniFile marker(second, TIniFile::TReading::InMemory);
    QCOMPARE(marker.readString("WorkStation Update", "created", ""), QFileInfo(first).completeBaseName().mid(2));
    std::unique_ptr<TIniFileCmd> line = ParseIniFileCmd(nullptr, nullptr, nullptr, true, ExpandWsuTag("<WSU>/etc/x.ini,S,K=V"));
    line->Execute(true, {});
    const TIniFile afterLine(second, TIniFile::TReading::InMemory);
    QVERIFY2(!afterLine.readSectionValues("Inifiles").isEmpty(), qPrintable(ReadTestFile(second)));
    Globals().reset();
  }
};

static TTestRegistration<TestSetupWorkStation> registration;
#include "tst_workstation.moc"
