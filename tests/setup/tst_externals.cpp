// Guards the external programs of a description: when each runs (network and terminal-server
// rules), its parameters per option, its disk and file lists, and a silent run through the
// machine: a script runs without a shell with its parameters as given, its exit code is logged
// and a failing one is a warning at the end; a missing program is logged and skipped and the
// run fails; a program that does not end can be left running. The program's folder is looked for
// on the medium only, and the network copy reads nothing from off it.

#include "CleanUpRecord.h"
#include "ExternalNetCopy.h"
#include "ExternalRun.h"
#include "GlobalDefs.h"
#include "IniFile.h"
#include "InstallIni.h"
#include "Language.h"
#include "Runextf.h"
#include "SetupEngine.h"
#include "SetupMedium.h"
#include "SetupMessages.h"
#include "SetupTestSupport.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <sys/stat.h>

class TestSetupExternals : public QObject {
  Q_OBJECT

  QTemporaryDir fFolder;
  std::unique_ptr<TSetupEngine> fEngine;
  TRecordingMessageSink fSink;

  QString path(const QString& relative) const { return fFolder.filePath(relative); }

  // A folder of its own for the current data row, its links resolved.
  QString rowFolder(const QString& prefix) const
  {
    QString tag = QString::fromUtf8(QTest::currentDataTag());
    tag.replace(QRegularExpression("[^A-Za-z0-9]+"), "-");
    const QString folder = path(prefix + "-" + tag);
    QDir().mkpath(folder);
    return QFileInfo(folder).canonicalFilePath();
  }

  void touchFile(const QString& file)
  {
    QDir().mkpath(QFileInfo(file).path());
    QVERIFY(WriteTestFile(file, "x"));
  }

  void writeScript(const QString& file, const QByteArray& body)
  {
    QVERIFY(WriteTestFile(file, "#!/bin/sh\n" + body));
    QVERIFY(QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
  }

  void loadExternals(const QString& description, const QString& source)
  {
    Globals().InstallIniFileName = path("setup.ini");
    Globals().SourcePath = source;
    WriteTestFile(Globals().InstallIniFileName, description.toUtf8());
    OpenInstallIni();
    QFile::remove(path("run.log"));
    TExternalRun::LoadExternals(*fEngine);
  }

  // Loads the description's external programs and runs them silently to the end of the run.
  QStringList runExternals(const QString& description)
  {
    loadExternals(description, fFolder.path());
    fEngine->ExtProgIndex = 0;
    fEngine->RunExtState = rs_getprog;
    fEngine->Work().ExecuteRunState(*fEngine);
    return ReadLogLines(path("run.log"));
  }

private slots:
  void initTestCase()
  {
    SetBuiltInLanguageTableEnabled(true);
    SetLanguage("uk");
  }
  void init()
  {
    ResetSetupState(fSink);
    fEngine = MakeTestEngine(path("run.log"));
    fEngine->doLog = true;
    fEngine->InstallMode = 1;
  }
  void cleanup()
  {
    fEngine.reset();
    CloseInstallIni();
    Globals().reset();
    SetMessageSink(nullptr);
  }

  void whenItRuns_data()
  {
    QTest::addColumn<int>("netRun");
    QTest::addColumn<QString>("runsIn");  // plain, network, terminal server, both; '1' runs
    QTest::addColumn<bool>("terminalServerInstall");
    QTest::newRow("0 not on a network") << 0 << "1010" << false;
    QTest::newRow("1 always") << 1 << "1111" << false;
    QTest::newRow("2 network") << 2 << "0101" << false;
    QTest::newRow("3 not terminal server") << 3 << "1100" << false;
    QTest::newRow("4 terminal server") << 4 << "0011" << false;
    QTest::newRow("5 network, no terminal server") << 5 << "0100" << false;
    QTest::newRow("6 terminal server, no network") << 6 << "0010" << false;
    QTest::newRow("7 both") << 7 << "0001" << false;
    QTest::newRow("8 neither") << 8 << "1000" << false;
    QTest::newRow("9 network only on a terminal server") << 9 << "1010" << false;
    QTest::newRow("9 with /TS") << 9 << "1111" << true;
    QTest::newRow("10 terminal server only with network") << 10 << "1100" << false;
    QTest::newRow("10 with /TS") << 10 << "1101" << true;
    QTest::newRow("11 never") << 11 << "0000" << false;
  }
  void whenItRuns()
  {
    QFETCH(int, netRun);
    QFETCH(QString, runsIn);
    QFETCH(bool, terminalServerInstall);
    Globals().TerminalServerInstall = terminalServerInstall;
    TExternalProg program;
    program.FNetRun = netRun;
    const bool cases[4][2] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (int c = 0; c < 4; ++c)
      QCOMPARE(program.DoRun(cases[c][0], cases[c][1]), runsIn.at(c) == '1');
  }

  void disksAndFiles_data()
  {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("entry");
    QTest::newRow("first disk") << "Disk 1;Disk 2" << 1 << "Disk 1";
    QTest::newRow("last without ;") << "Disk 1;Disk 2" << 2 << "Disk 2";
    QTest::newRow("beyond the list") << "setup.id" << 2 << "";
    QTest::newRow("below 1") << "Disk 1" << 0 << "";
  }
  void disksAndFiles()
  {
    QFETCH(QString, list);
    QFETCH(int, n);
    QFETCH(QString, entry);
    TExternalProg program;
    program.DiskId = list;
    program.FileId = list;
    QCOMPARE(program.GetDiskId(n), entry);
    QCOMPARE(program.GetFileId(n), entry);
  }

  // The tests that make a program count as installed, so that it is not run; a version test on
  // a program file that is missing says it is not installed.
  void installedTests_data()
  {
    QTest::addColumn<QString>("keys");  // %1: a program with version 5.10.0.0, %2: a missing one
    QTest::addColumn<bool>("installed");
    QTest::newRow("not asked") << "FindFile=%1\n" << false;
    QTest::newRow("file found") << "RunOnlyIfNotInstalled=1\nFindFile=%1\n" << true;
    QTest::newRow("file missing") << "RunOnlyIfNotInstalled=1\nFindFile=%2\n" << false;
    QTest::newRow("version high enough") << "RunOnlyIfNotInstalled=1\nVersionCheck=%1,FixedFileVersion>=5.2\n" << true;
    QTest::newRow("version too low") << "RunOnlyIfNotInstalled=1\nVersionCheck=%1,FixedFileVersion>=6\n" << false;
    QTest::newRow("version of a missing program") << "RunOnlyIfNotInstalled=1\nVersionCheck=%2,FixedFileVersion>=1.0\n"
                                                  << false;
    QTest::newRow("version of a program allowed to be missing")
        << "RunOnlyIfNotInstalled=1\nVersionCheck=<FILEEXISTS>%2,FixedFileVersion>=1.0\n" << true;
  }
  void installedTests()
  {
    QFETCH(QString, keys);
    QFETCH(bool, installed);
    const QString program = path("versioned"), missing = path("bin/absent");
    if (!QFileInfo::exists(program))
      QVERIFY(MakeVersionedProgram(program, "5.10.0.0"));
    QVERIFY(WriteTestFile(path("installed.ini"), ("[IExternal1]\nDescribe=Tool\nProgName=tool.sh\n" +
                                                  QString(keys).replace("%1", program).replace("%2", missing)).toUtf8()));
    const TIniFile ini(path("installed.ini"), TIniFile::TReading::InMemory);
    TExternalProg tool;
    QVERIFY(tool.LoadFromIniFile(*fEngine, ini, "IExternal1"));
    QCOMPARE(tool.isInstalled(), installed);
  }

  // Parameters per option of the program's page; a silent run uses its own and ignores the
  // default option.
  void parametersPerOption_data()
  {
    QTest::addColumn<bool>("silent");
    QTest::addColumn<int>("defaultRB");
    QTest::addColumn<QString>("params");
    QTest::newRow("first option") << false << 1 << "/one";
    QTest::newRow("second option") << false << 2 << "/two";
    QTest::newRow("third option without parameters") << false << 3 << "SkipExternalProg";
    QTest::newRow("option out of range") << false << 7 << "/one";
    QTest::newRow("silent") << true << 2 << "/quiet";
  }
  void parametersPerOption()
  {
    QFETCH(bool, silent);
    QFETCH(int, defaultRB);
    QFETCH(QString, params);
    fEngine->Silent = silent;
    QVERIFY(WriteTestFile(path("p.ini"), QStringLiteral("[IExternal1]\nDescribe=Tool\nProgParams1=/one\nProgParams2=/two\n"
                                                        "ProgParamsSilent=/quiet\nDefaultRB=%1\n").arg(defaultRB).toUtf8()));
    const TIniFile ini(path("p.ini"), TIniFile::TReading::InMemory);
    TExternalProg program;
    QVERIFY(program.LoadFromIniFile(*fEngine, ini, "IExternal1"));
    QCOMPARE(program.ProgParams(), params);
    QCOMPARE(program.SkipRun(), params == "SkipExternalProg");
  }

  // Parameters reach the script as written, a ";" or "$(...)" being text and no command.
  void scriptThatFails()
  {
    const QString script = path("tool dir/tool.sh"), args = path("args.txt");
    QDir().mkpath(path("tool dir"));
    writeScript(script, "for a in \"$@\"; do echo \"$a\" >> '" + args.toUtf8() + "'; done\nexit 3\n");
    const QStringList log = runExternals("[IExternal1]\nDescribe=Tool\nProgName=" + script +
                                         "\nProgParams=one \"two words\" ;touch$(x) \nSupportSilent=1\nAskUserAccept=0\n");
    QCOMPARE(ReadTestFile(args), QByteArray("one\ntwo words\n;touch$(x)\n"));
    QCOMPARE(log.filter("RUN: " + script + " one \"two words\" ;touch$(x)").size(), 1);
    QCOMPARE(log.filter("Exit code 3").size(), 1);
    QCOMPARE(fEngine->ErrorLog.filter("ended with exit code 3").size(), 1);
    // The warning comes again at the end of the run.
    QVERIFY(log.indexOf("ERRORLOG") > log.indexOf("Exit code 3"));
    QVERIFY(fEngine->RunFinished());
    QVERIFY(!fEngine->RunFailed());
  }

  // A missing program is skipped, the next one still runs, and the run fails.
  void missingProgramInASilentRun()
  {
    const QString marker = path("second.txt"), second = path("second.sh");
    writeScript(second, "echo ran > '" + marker.toUtf8() + "'\n");
    const QStringList log = runExternals("[IExternal1]\nDescribe=Missing\nProgName=" + path("nowhere/setup.sh") +
                                         "\nSupportSilent=1\nAskUserAccept=0\n"
                                         "[IExternal2]\nDescribe=Second\nProgName=" + second +
                                         "\nSupportSilent=1\n");
    QVERIFY(QFileInfo::exists(marker));
    QVERIFY(fEngine->RunFailed());
    QVERIFY(fEngine->FailureReasons().join(' ').contains("Missing"));
    QCOMPARE(fEngine->ErrorLog.filter(FormatLangStr(142, {path("nowhere/setup.sh")})).size(), 1);
    QCOMPARE(log.filter(FormatLangStr(142, {path("nowhere/setup.sh")})).isEmpty(), false);
  }

  // What a run leaves out: no silent support, an option without parameters, an installed program.
  void programsLeftOut_data()
  {
    QTest::addColumn<QString>("keys");
    QTest::newRow("no silent support") << "SupportSilent=0\n";
    QTest::newRow("second option without parameters") << "SupportSilent=1\nDefaultRB=2\n";
    QTest::newRow("already installed") << "SupportSilent=1\nRunOnlyIfNotInstalled=1\nFindFile=%1\n";
  }
  void programsLeftOut()
  {
    QFETCH(QString, keys);
    const QString marker = path("left-out.txt"), script = path("left-out.sh");
    QFile::remove(marker);
    writeScript(script, "echo ran > '" + marker.toUtf8() + "'\n");
    fEngine->Silent = !keys.contains("DefaultRB");
    fEngine->OnStep = [](TSetupEngine&) {};
    runExternals("[IExternal1]\nDescribe=Tool\nProgName=" + script + "\nAskUserAccept=0\n" + QString(keys).replace("%1", script));
    QVERIFY(!QFileInfo::exists(marker));
    QVERIFY(!fEngine->RunFailed());
  }

  // With the wizard the machine waits at the program's question and at a folder without the
  // program; the wizard's answer goes on from there.
  void wizardAnswersTheQuestion()
  {
    const QString marker = path("asked.txt"), script = path("asked.sh");
    QFile::remove(marker);
    writeScript(script, "echo ran > '" + marker.toUtf8() + "'\n");
    fEngine->Silent = false;
    QList<TStepMessage> told;
    fEngine->OnStep = [&told](TSetupEngine& engine) {
      if (engine.StepAction == saUpdate)
        told << engine.StepMessage;
    };
    runExternals("[IExternal1]\nDescribe=Asked\nProgName=" + script + "\nInfo1=Install the tool?\n");
    QVERIFY(told.contains(smGetProgInfo));
    QCOMPARE(fEngine->RunExtState, rs_runprog);
    QCOMPARE(fEngine->InfoLines.value(1), QStringLiteral("Install the tool?"));
    QVERIFY(!QFileInfo::exists(marker));
    fEngine->Work().ExecuteRunState(*fEngine);  // Yes
    QVERIFY(QFileInfo::exists(marker));
    QVERIFY(fEngine->RunFinished());
  }

  // The user stops waiting for a program that does not end: the run goes on, the program runs on.
  void programThatNeverEnds()
  {
    const QString script = path("forever.sh"), pidFile = path("forever.pid");
    writeScript(script, "echo $$ > '" + pidFile.toUtf8() + "'\nexec sleep 60\n");
    QTimer::singleShot(300, [] { Globals().StopWaitingForProgram = true; });
    const QStringList log = runExternals("[IExternal1]\nDescribe=Forever\nProgName=" + script +
                                         "\nSupportSilent=1\nAskUserAccept=0\n");
    QCOMPARE(log.filter("Not waiting any longer for: " + script).size(), 1);
    QVERIFY(fEngine->RunFinished());
    const pid_t pid = ReadTestFile(pidFile).trimmed().toInt();
    QVERIFY(pid > 0);
    QCOMPARE(::kill(pid, 0), 0);
    ::kill(pid, SIGTERM);
  }

  // A removable or optical medium is its whole file system; a copy on one of the machine's own
  // file systems is only the description's folder.
  void mediumRoot_data()
  {
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("mountPoint");
    QTest::addColumn<QString>("fileSystemType");
    QTest::addColumn<QString>("root");
    QTest::newRow("removable medium") << "/media/anna/DISK1/setup" << "/media/anna/DISK1" << "vfat" << "/media/anna/DISK1";
    QTest::newRow("medium of the desktop") << "/run/media/anna/CD/a/b" << "/run/media/anna/CD" << "udf" << "/run/media/anna/CD";
    QTest::newRow("mounted by hand") << "/mnt/cd/setup" << "/mnt/cd" << "iso9660" << "/mnt/cd";
    QTest::newRow("image mounted elsewhere") << "/srv/images/cd1/setup" << "/srv/images/cd1" << "iso9660" << "/srv/images/cd1";
    QTest::newRow("copy on the root file system") << "/srv/install/setup" << "/" << "ext4" << "/srv/install/setup";
    QTest::newRow("copy on the home file system") << "/home/anna/cd/setup" << "/home" << "ext4" << "/home/anna/cd/setup";
    QTest::newRow("copy on a memory file system") << "/tmp/cd/" << "/tmp" << "tmpfs" << "/tmp/cd";
    QTest::newRow("no mount known") << "/srv/cd" << "" << "" << "/srv/cd";
  }
  void mediumRoot()
  {
    QFETCH(QString, source);
    QFETCH(QString, mountPoint);
    QFETCH(QString, fileSystemType);
    QFETCH(QString, root);
    QCOMPARE(TSetupMedium::RootOf(source, mountPoint, fileSystemType), root);
  }

  // The program's folder is looked for from the source up to the medium's root, never above it
  // and never through a link that leads off it; when there is none, the folder of that name at
  // the medium's root is the one asked for. Layout: "cd" is the medium, "setup" the source.
  void libFolderOnTheMedium_data()
  {
    QTest::addColumn<QString>("fileSystemType");  // of a file system mounted at "cd"
    QTest::addColumn<QStringList>("folders");
    QTest::addColumn<QString>("link");  // "cd/Drv" made a link to this folder
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("found");
    const QString medium = "iso9660", copy = "ext4";
    QTest::newRow("in the source") << medium << QStringList{"cd/setup/Drv", "cd/Drv"} << "" << "Drv" << "cd/setup/Drv";
    QTest::newRow("higher on the medium") << medium << QStringList{"cd/Drv"} << "" << "Drv" << "cd/Drv";
    QTest::newRow("above the medium") << medium << QStringList{"Drv"} << "" << "Drv" << "cd/Drv";
    QTest::newRow("link off the medium") << medium << QStringList{"outside"} << "outside" << "Drv" << "cd/Drv";
    QTest::newRow("link within the medium") << medium << QStringList{"cd/real"} << "cd/real" << "Drv" << "cd/Drv";
    QTest::newRow("name climbing out") << medium << QStringList{"Drv"} << "" << "../Drv" << "cd/../Drv";
    QTest::newRow("copy: above the source") << copy << QStringList{"cd/Drv"} << "" << "Drv" << "cd/setup/Drv";
  }
  void libFolderOnTheMedium()
  {
    QFETCH(QString, fileSystemType);
    QFETCH(QStringList, folders);
    QFETCH(QString, link);
    QFETCH(QString, name);
    QFETCH(QString, found);
    const QString base = rowFolder("lib");
    QVERIFY(QDir().mkpath(base + "/cd/setup"));
    for (const QString& folder : folders)
      QVERIFY(QDir().mkpath(base + "/" + folder));
    if (!link.isEmpty())
      QVERIFY(QFile::link(base + "/" + link, base + "/cd/Drv"));
    const QString source = base + "/cd/setup";
    const TSetupMedium medium(source, fileSystemType == "ext4" ? base : base + "/cd", fileSystemType);
    QCOMPARE(FindLibFolderUpwards(source, name, medium), base + "/" + found);
  }

  // A folder of the program's name that is not on the medium is not copied, however it is
  // reached: the run reports the folder it looked for on the medium and fails, and nothing of the
  // outside folder reaches the server.
  void networkCopyStaysOnTheMedium_data()
  {
    QTest::addColumn<QString>("libName");
    QTest::addColumn<QString>("link");  // made a link to linkTarget
    QTest::addColumn<QString>("linkTarget");
    QTest::addColumn<QString>("lookedFor");
    QTest::newRow("folder above the medium") << "Ext6" << "" << "" << "media/Ext6";
    QTest::newRow("link on the medium") << "Ext6" << "media/Ext6" << "outside" << "media/Ext6";
    QTest::newRow("file link on the medium") << "Ext6" << "media/Ext6/disk6.id" << "outside/disk6.id" << "media/Ext6";
    QTest::newRow("name climbing out") << "../outside" << "" << "" << "media/../outside";
  }
  void networkCopyStaysOnTheMedium()
  {
    QFETCH(QString, libName);
    QFETCH(QString, link);
    QFETCH(QString, linkTarget);
    QFETCH(QString, lookedFor);
    const QString base = rowFolder("net-off"), media = base + "/media";
    for (const char* file : {"/Ext6/disk6.id", "/Ext6/marker.txt", "/outside/disk6.id", "/outside/marker.txt"})
      touchFile(base + file);
    QDir().mkpath(media);
    if (!link.isEmpty()) {
      QDir().mkpath(QFileInfo(base + "/" + link).path());
      QVERIFY(QFile::link(base + "/" + linkTarget, base + "/" + link));
    }
    Globals().InstallPath = base + "/server";
    loadExternals("[IExternal1]\nDescribe=Disk Six\nLibName=" + libName +
                      "\nProgName=setup.sh\nNetCopy=2\nDiskID=Disk Six\nFileId=disk6.id\n",
                  media);
    TExternalNetCopy(*fEngine).CopyExternals();
    QCOMPARE(TreeListing(base + "/server").filter(QRegularExpression("disk6|marker")), QStringList());
    QCOMPARE(fEngine->ErrorLog, QStringList({FormatLangStr(179, {"disk6.id", "Disk Six", base + "/" + lookedFor})}));
    QVERIFY(fEngine->RunFailed());
  }

  // The program's folder on the server lies below the install folder: a root that climbs out, or
  // a link on the server that points elsewhere, is refused and nothing is copied there.
  void networkCopyTargetStaysOnTheServer_data()
  {
    QTest::addColumn<QString>("root");
    QTest::addColumn<bool>("serverLink");  // server/Drv a link to a folder beside the server
    QTest::addColumn<QString>("copiedTo");  // below the row's folder; empty when refused
    QTest::newRow("root ..") << ".." << false << "";
    QTest::newRow("root climbing out") << "Root/../.." << false << "";
    QTest::newRow("link on the server") << "" << true << "";
    QTest::newRow("ordinary root") << "Root" << false << "server/Root/Drv";
  }
  void networkCopyTargetStaysOnTheServer()
  {
    QFETCH(QString, root);
    QFETCH(bool, serverLink);
    QFETCH(QString, copiedTo);
    const QString base = rowFolder("net-target"), media = base + "/media";
    for (const char* file : {"/Drv/disk1.id", "/Drv/setup.sh"})
      touchFile(media + file);
    QDir().mkpath(base + "/server");
    QDir().mkpath(base + "/outside");
    if (serverLink)
      QVERIFY(QFile::link(base + "/outside", base + "/server/Drv"));
    Globals().InstallPath = base + "/server";
    Globals().InstallRootList = {{root}, 0};
    loadExternals("[IExternal1]\nDescribe=Driver\nLibName=Drv\nProgName=setup.sh\nNetCopy=2\nDiskID=Disk 1\nFileId=disk1.id\n",
                  media);
    TExternalNetCopy(*fEngine).CopyExternals();
    QCOMPARE(TreeListing(base + "/outside"), QStringList());
    QVERIFY(!QFileInfo::exists(base + "/Drv"));
    QCOMPARE(fEngine->RunFailed(), copiedTo.isEmpty());
    QCOMPARE(ReadLogLines(path("run.log")).filter("Refused: ").isEmpty(), !copiedTo.isEmpty());
    if (!copiedTo.isEmpty())
      QVERIFY(QFileInfo::exists(base + "/" + copiedTo + "/setup.sh"));
  }

  // In the wizard a folder missing on the medium is a file not found, with Browse offered, not a
  // medium that is not ready; Browse starts as near to the program's folder on the medium as
  // there is a folder, with the file's name.
  void missingFileOffersBrowse_data()
  {
    QTest::addColumn<bool>("folderOnTheMedium");
    QTest::addColumn<QString>("browsedFrom");
    QTest::newRow("folder missing on the medium") << false << "media";
    QTest::newRow("file missing in the folder") << true << "media/Ext6";
  }
  void missingFileOffersBrowse()
  {
    QFETCH(bool, folderOnTheMedium);
    QFETCH(QString, browsedFrom);
    const QString base = rowFolder("net-browse"), media = base + "/media";
    touchFile(base + "/Ext6/disk6.id");
    QDir().mkpath(folderOnTheMedium ? media + "/Ext6" : media);
    Globals().InstallPath = base + "/server";
    fEngine->Silent = false;
    fSink.answers = {2, 3, 2};  // Browse (cancelled), Abort, No
    QStringList browsed;
    fEngine->OnBrowseForFile = [&](const QString& folder, const QString& name) {
      browsed << folder << name;
      return QString();
    };
    loadExternals("[IExternal1]\nDescribe=Disk Six\nLibName=Ext6\nProgName=setup.sh\nNetCopy=2\nDiskID=Disk Six\nFileId=disk6.id\n",
                  media);
    TExternalNetCopy(*fEngine).CopyExternals();
    QVERIFY(!fSink.messages.isEmpty());
    QCOMPARE(fSink.messages.first().caption, FormatLangStr(178, {"Disk Six"}));
    QCOMPARE(fSink.messages.first().message, FormatLangStr(179, {"disk6.id", "Disk Six", media + "/Ext6"}));
    QCOMPARE(fSink.messages.first().buttons, QStringList({GetLangStr(9), GetLangStr(15), GetLangStr(133)}));
    QCOMPARE(browsed, QStringList({base + "/" + browsedFrom, "disk6.id"}));
    QVERIFY(!QFileInfo::exists(base + "/server/Ext6/disk6.id"));
  }

  // A network installation copies the program's media disk by disk into the server's folder;
  // the second disk is asked for only after the first was copied.
  void networkCopyOfTwoDisks()
  {
    const QString base = path("net-two"), media = base + "/media", second = base + "/disk2";
    for (const char* file : {"/Drv/disk1.id", "/Drv/setup.sh", "/Drv/sub/data.bin"})
      touchFile(media + file);
    for (const char* file : {"/disk2.id", "/more.bin"})
      touchFile(second + file);
    Globals().InstallPath = base + "/server";
    Globals().InstallRootList = {{"Root"}, 0};
    const QString target = base + "/server/Root/Drv";
    fEngine->Silent = false;
    fEngine->Installsize = 1;
    fSink.answers = {2};  // Browse for the second disk
    QStringList copiedBeforeSecond;
    QString browsedFrom;
    fEngine->OnBrowseForFile = [&](const QString& folder, const QString& name) {
      copiedBeforeSecond = QDir(target).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
      browsedFrom = folder;
      return second + "/" + name;
    };
    loadExternals("[IExternal1]\nDescribe=Driver\nLibName=Drv\nProgName=setup.sh\nNetCopy=2\n"
                  "DiskID=Disk 1;Disk 2\nFileId=disk1.id;disk2.id\n",
                  media);
    TExternalNetCopy(*fEngine).CopyExternals();
    QCOMPARE(copiedBeforeSecond, QStringList({"disk1.id", "setup.sh", "sub"}));
    QCOMPARE(browsedFrom, QFileInfo(media + "/Drv").canonicalFilePath());
    for (const char* file : {"/disk1.id", "/setup.sh", "/sub/data.bin", "/disk2.id", "/more.bin"})
      QVERIFY2(QFileInfo::exists(target + file), file);
    QCOMPARE(fSink.messages.size(), 1);
    QCOMPARE(fSink.messages.first().caption, FormatLangStr(178, {"Driver"}));
  }

  void networkCopyOfTheProgramOnly()
  {
    const QString base = path("net-prog"), media = base + "/media";
    for (const char* file : {"/Drv/setup.sh", "/Drv/other.bin"})
      touchFile(media + file);
    Globals().InstallPath = base + "/server";
    loadExternals("[IExternal1]\nDescribe=Driver\nLibName=Drv\nProgName=setup.sh\nNetCopy=3\nDiskID=Disk 1\n", media);
    TExternalNetCopy(*fEngine).CopyExternals();
    QCOMPARE(QDir(base + "/server/Drv").entryList(QDir::Files), QStringList({"setup.sh"}));
    QVERIFY(!fEngine->RunFailed());
  }

  // A silent run with a disk missing copies nothing of that program, goes on with the next and fails.
  void networkCopyWithAMissingDisk()
  {
    const QString base = path("net-missing"), media = base + "/media";
    touchFile(media + "/Drv/setup.sh");
    touchFile(media + "/Tool/tool.id");
    Globals().InstallPath = base + "/server";
    loadExternals("[IExternal1]\nDescribe=Driver\nLibName=Drv\nProgName=setup.sh\nNetCopy=1\nDiskID=Disk 1\nFileId=disk1.id\n"
                  "[IExternal2]\nDescribe=Tool\nLibName=Tool\nProgName=tool.sh\nNetCopy=1\nDiskID=Disk 1\nFileId=tool.id\n",
                  media);
    TExternalNetCopy(*fEngine).CopyExternals();
    QVERIFY(!QFileInfo::exists(base + "/server/Drv/setup.sh"));
    QVERIFY(QFileInfo::exists(base + "/server/Tool/tool.id"));
    QVERIFY(fEngine->RunFailed());
    QVERIFY(fEngine->FailureReasons().join(' ').contains("Driver"));
  }

  // A copy that fails and is passed over with Yes leaves the file out of the clean-up record:
  // the file of that name on the server is not the setup's.
  void failedNetworkCopyIsNotRecorded()
  {
    const QString base = path("net-record"), media = base + "/media", target = base + "/server/Drv";
    for (const char* file : {"/Drv/a.bin", "/Drv/b.bin"})
      touchFile(media + file);
    QVERIFY(QDir().mkpath(target + "/a.bin/busy"));  // a folder where the file would go
    Globals().InstallPath = base + "/server";
    Globals().SystemPath = base + "/server";
    fEngine->SaveCleanUpInfo = true;
    fEngine->Silent = false;
    fSink.answers = {1};
    OpenCleanUpIni(fEngine.get());
    loadExternals("[IExternal1]\nDescribe=Driver\nLibName=Drv\nProgName=a.bin\nNetCopy=1\nDiskID=Disk 1\nFileId=a.bin\n", media);
    TExternalNetCopy(*fEngine).CopyExternals();
    QVERIFY(QFileInfo::exists(target + "/b.bin"));
    const QStringList recorded = CleanUpIni()->readSection(EncodeCleanUpName(target));
    SaveCleanUpIni(fEngine.get(), false);
    QCOMPARE(recorded, QStringList({"b.bin"}));
    QCOMPARE(fSink.messages.size(), 1);
    QCOMPARE(fSink.messages.first().message, FormatLangStr(184, {"-1", target + "/a.bin"}));
  }
};

static TTestRegistration<TestSetupExternals> registration;
#include "tst_externals.moc"
