// Guards the install-files step with the real program: a silent run by an ordinary user into a
// temporary folder, with a pack missing in the middle and file names that an INI file would read
// as something else. The later sub-options land in their own folders, the log has both lines,
// the exit code is 1, and the clean-up record (UTF-16 with its byte-order mark) names every
// folder and file written. A network installation copies only from the medium and its removal
// takes the copies away.

#include "CleanUpRecord.h"
#include "CleanUpRun.h"
#include "GlobalDefs.h"
#include "IniFile.h"
#include "InstallFiles.h"
#include "Language.h"
#include "MainOption.h"
#include "SetupEngine.h"
#include "SetupMessages.h"
#include "SetupTestSupport.h"

#include <QDir>

#include <algorithm>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

Q_DECLARE_METATYPE(TPackEntry)

namespace {

constexpr uid_t Nobody = 65534;

// The folder and everything below it given to the ordinary user the child runs as.
void giveToUser(const QString& folder)
{
  if (::geteuid() != 0)
    return;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  (void)::chown(QFile::encodeName(folder).constData(), Nobody, Nobody);
  while (it.hasNext())
    (void)::lchown(QFile::encodeName(it.next()).constData(), Nobody, Nobody);
}


}  // namespace

// A desktop's shared folders, which exist before any program is installed.
void makeDesktopFolders(const QString& home)
{
  for (const char* shared : {"/.local/share/applications", "/.local/share/desktop-directories",
                             "/.config/menus/applications-merged", "/Desktop"})
    QDir().mkpath(home + shared);
}

// The child runs as the ordinary user when the test runs as root.
void runAsUser(QProcess& process)
{
  if (::geteuid() == 0)
    process.setChildProcessModifier([] {
      if (::setgid(Nobody) != 0 || ::setuid(Nobody) != 0)
        ::_exit(99);
    });
}

class TestSetupInstall : public QObject {
  Q_OBJECT

  QTemporaryDir fFolder;

  // Starts the installed program in the home given and waits until it has made its demo project.
  void runQuillonUntilItsDemo(const QString& program, const QString& home, bool asUser)
  {
    QProcess quillon;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", home);
    environment.insert("XDG_DATA_HOME", home + "/.local/share");
    environment.insert("XDG_CONFIG_HOME", home + "/.config");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    quillon.setProcessEnvironment(environment);
    if (asUser)
      runAsUser(quillon);
    quillon.start(program, {});
    QVERIFY(quillon.waitForStarted());
    const QString demo = home + "/.local/share/Tarvelin/Quillon/Quillon demo project.qvx";
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(demo).size() > 0, 60000);
    QCOMPARE(quillon.state(), QProcess::Running);
    quillon.kill();
    quillon.waitForFinished();
  }

  struct TRun {
    int exitCode = -1;
    QStringList log;
    QString errors;
    QStringList tmpLeft;  // what the run left in its temporary folder besides its log
  };

  // Runs the program on the media folder as an ordinary user with its own home and folders.
  TRun runSilently(const QString& media, const QString& target, const QString& home, bool asUser = true)
  {
    giveToUser(media);
    return runProgram(media + "/kxvsetup", {"/Q", "/I:" + target}, media, home, asUser);
  }

  TRun runProgram(const QString& program, const QStringList& arguments, const QString& folder, const QString& home,
                  bool asUser)
  {
    const QString tmp = fFolder.filePath("tmp");
    QDir().mkpath(home);
    QDir().mkpath(tmp);
    QFile::setPermissions(fFolder.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                              QFile::ExeOther);
    giveToUser(home);
    giveToUser(tmp);
    QProcess process;
    process.setProcessEnvironment(SetupRunEnvironment(home, tmp, fFolder.filePath("machine-registry")));
    process.setWorkingDirectory(folder);
    if (asUser)
      runAsUser(process);
    process.start(program, arguments);
    TRun run;
    if (!process.waitForFinished(60000))
      return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    run.errors = QString::fromUtf8(process.readAllStandardError());
    run.log = LogLinesIn(tmp);
    run.tmpLeft = QDir(tmp).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    run.tmpLeft = run.tmpLeft.filter(QRegularExpression("^(?!.*\\.log$)"));
    QDir(tmp).removeRecursively();
    return run;
  }

private slots:
  void initTestCase()
  {
    SetBuiltInLanguageTableEnabled(true);
    SetLanguage("uk");
  }
  void silentInstallWithMissingPack()
  {
    const QString media = fFolder.filePath("media"), target = fFolder.filePath("target");
    QDir().mkpath(media);
    QDir().mkpath(target);
    giveToUser(target);
    QVERIFY(QFile::copy(QStringLiteral(KXVSETUP_PROGRAM), media + "/kxvsetup"));
    QVERIFY(WritePackZip(media + "/bin.zip", {{"prog", "#!/bin/sh\n", 0100755}, {"lib/libx.so", "x"}}));
    QVERIFY(WritePackZip(media + "/Data.ZIP", {{"a.dat", "a"}, {"b.txt", "not selected"}, {"sub/c.dat", "c"}}));
    QVERIFY(WritePackZip(media + "/names.zip", {{"a=b.txt", "ab"}, {";semi.txt", "s"}, {"[y].txt", "y"}, {"100%.txt", "p"}}));
    QVERIFY(WriteTestFile(media + "/kxvsetup.ini",
                          "[System Info]\nName=Demo\nSystemDir=Demo\n"
                          "[IMainOption1]\nCaption=Program\nRootLib=prog\n"
                          "[ISubOption1.1]\nCaption=Bin\nSelected=1\nPackFile=bin.zip\nLibName=bin\n"
                          "[ISubOption1.2]\nCaption=Gone\nSelected=1\nPackFile=missing.zip\nLibName=gone\n"
                          "[ISubOption1.3]\nCaption=Names\nSelected=1\nPackFile=names.zip\nLibName=names\n"
                          "[IMainOption2]\nCaption=Data\nRootLib=data\n"
                          "[ISubOption2.1]\nCaption=Samples\nSelected=1\nPackFile=data.zip\nFiles=*.dat\n"
                          "[IGroups1.1]\nGroupName1=Demo\nFileName1=" + target.toUtf8() + "/prog/bin/prog\nArguments1=--open %f\n"
                          "IconTitle1=Demo\nDeskTopShortCut1=1\n"
                          "[Cleanup]\nGroup=Demo\nTitle=Uninstall Demo\n"));
    const TRun run = runSilently(media, target, fFolder.filePath("home"));
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.log.contains("ERROR File not found: " + media + "/missing.zip"), qPrintable(run.log.join('\n')));
    QVERIFY(run.log.contains("WARNING Files where not extracted from: " + media + "/missing.zip"));
    QCOMPARE(run.log.filter("Terminate").size(), 1);

    QCOMPARE(ReadTestFile(target + "/prog/bin/prog"), QByteArray("#!/bin/sh\n"));
    QVERIFY(QFileInfo(target + "/prog/bin/prog").isExecutable());
    QCOMPARE(ReadTestFile(target + "/prog/names/a=b.txt"), QByteArray("ab"));
    QCOMPARE(ReadTestFile(target + "/data/sub/c.dat"), QByteArray("c"));
    QVERIFY(!QFileInfo::exists(target + "/data/b.txt"));
    QVERIFY(QFileInfo(target + "/Demo/setup").isExecutable());

    const QString record = target + "/Demo/CLEANUP.INI";
    QCOMPARE(ReadTestFile(record).left(2), QByteArray("\xFF\xFE"));
    const TIniFile cleanUp(record, TIniFile::TReading::InMemory);
    QStringList folders;
    for (const QString& key : cleanUp.readSection("Kxv CleanUp Directories"))
      folders << DecodeCleanUpName(key);
    QStringList unrecorded;
    QDirIterator it(target, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QFileInfo entry(it.next());
      if (entry.fileName() == "CLEANUP.INI")
        continue;
      // A file under its path below the folder of its sub-option; a folder made by a pack goes
      // with the folder above it that is recorded.
      const bool recorded = std::any_of(folders.cbegin(), folders.cend(), [&](const QString& folder) {
        const QString below = QDir(folder).relativeFilePath(entry.filePath());
        if (below.isEmpty() || below == ".")
          return entry.isDir();
        if (below == ".." || below.startsWith("../"))
          return false;
        return entry.isDir() || cleanUp.valueExists(EncodeCleanUpName(folder), EncodeCleanUpName(below));
      });
      if (!recorded)
        unrecorded << entry.filePath();
    }
    QCOMPARE(unrecorded, QStringList());
    // The menu entries, the submenu files and the desktop shortcut, each valid and recorded.
    const QString home = fFolder.filePath("home");
    QDirIterator entries(home, {"*.desktop", "*.directory", "*.menu"}, QDir::Files | QDir::Hidden | QDir::AllDirs,
                         QDirIterator::Subdirectories);
    QStringList made;
    while (entries.hasNext()) {
      const QFileInfo entry(entries.next());
      if (entry.isDir())
        continue;
      made << QDir(home).relativeFilePath(entry.filePath());
      QVERIFY2(cleanUp.valueExists(EncodeCleanUpName(entry.path()), entry.fileName()), qPrintable(entry.filePath()));
      if (entry.suffix() != "menu")
        QCOMPARE(QProcess::execute("desktop-file-validate", {entry.filePath()}), 0);
    }
    made.sort();
    QCOMPARE(made, QStringList({".config/menus/applications-merged/kxv-Demo.menu",
                                ".local/share/applications/Demo/Demo.desktop",
                                ".local/share/applications/Demo/Uninstall Demo.desktop",
                                ".local/share/desktop-directories/kxv-Demo.directory", "Desktop/Demo.desktop"}));
    QVERIFY(ReadTestFile(home + "/Desktop/Demo.desktop").contains("/prog/bin/prog --open %%f\n"));
    QVERIFY(ReadTestFile(home + "/.local/share/applications/Demo/Uninstall Demo.desktop")
                .contains("Exec=" + target.toUtf8() + "/Demo/setup /CleanUp\n"));
    // The names read back exactly: the clean-up removes "a=b.txt", never a file "a".
    QStringList names;
    for (const QString& key : cleanUp.readSection(EncodeCleanUpName(target + "/prog/names")))
      names << DecodeCleanUpName(key);
    names.sort();
    QCOMPARE(names, QStringList({"100%.txt", ";semi.txt", "[y].txt", "a=b.txt"}));
    QCOMPARE(cleanUp.readString("Kxv CleanUp", "System", ""), QStringLiteral("Demo"));
  }

  // Abort at a missing pack ends the step for stTerminate once, without the later sub-options;
  // Ignore goes on with them. The step itself never starts the terminate step.
  void missingPackAnswers_data()
  {
    QTest::addColumn<int>("answer");  // Retry, Ignore, Abort
    QTest::addColumn<bool>("laterLands");
    QTest::newRow("Ignore") << 2 << true;
    QTest::newRow("Abort") << 3 << false;
  }
  void missingPackAnswers()
  {
    QFETCH(int, answer);
    QFETCH(bool, laterLands);
    const QString media = fFolder.filePath("answers"), target = fFolder.filePath("answers-target");
    QDir(target).removeRecursively();
    QDir().mkpath(media);
    QVERIFY(WritePackZip(media + "/later.zip", {{"later.txt", "later"}}));
    Globals().reset();
    Globals().SourcePath = media;
    TRecordingMessageSink sink;
    sink.answers = {answer};
    SetMessageSink(&sink);
    TSetupEngine engine;
    engine.doLog = true;
    QFile::remove(fFolder.filePath("answers.log"));
    engine.setLogFileName(fFolder.filePath("answers.log"));
    engine.InstallMode = 1;
    TMainOptionList options;
    auto mainOption = std::make_unique<TMainOption>();
    mainOption->Path = target;
    for (const char* pack : {"gone.zip", "later.zip"}) {
      auto subOption = std::make_unique<TSubOption>();
      subOption->LibName = QString::fromLatin1(pack).section('.', 0, 0);
      subOption->Packfile = {QString::fromLatin1(pack)};
      subOption->State = 1;
      mainOption->SubOption.Add(std::move(subOption));
    }
    options.Add(std::move(mainOption));
    engine.MainOptionList = &options;
    InstallFiles(engine);
    SetMessageSink(nullptr);
    QCOMPARE(sink.messages.size(), 1);
    QCOMPARE(sink.messages.first().buttons, QStringList({"&Retry", "&Ignore", "&Abort"}));
    QCOMPARE(engine.NextStep, laterLands ? stUpdGroups : stTerminate);
    QCOMPARE(QFileInfo::exists(target + "/later/later.txt"), laterLands);
    const QStringList log = ReadLogLines(fFolder.filePath("answers.log"));
    QCOMPARE(log.filter("ERROR File not found: " + media + "/gone.zip").size(), 1);
    QCOMPARE(log.filter("Terminate").size(), 0);
    QVERIFY(engine.RunFailed());
  }

  // A network installation with nothing to unpack copies its external programs from the medium
  // into the system's folder and records them, so the removal takes everything away again. A
  // program whose folder is missing on the medium is reported by the folder looked for there; a
  // folder of that name above the medium or at the root of the machine stays unread.
  void networkInstallOfExternalsOnly_data()
  {
    QTest::addColumn<bool>("asUser");
    QTest::newRow("ordinary user") << true;
    QTest::newRow("root") << false;
  }
  void networkInstallOfExternalsOnly()
  {
    QFETCH(bool, asUser);
    if (!asUser && ::geteuid() != 0)
      QSKIP("only root installs as root");
    const QString base = fFolder.filePath(asUser ? "net-user" : "net-root");
    const QString media = base + "/media", target = base + "/target", home = base + "/home";
    for (const char* file : {"/media/Drv/disk1.id", "/media/Drv/setup.sh", "/media/Drv/sub/data.bin",
                             "/Ext6/disk6.id", "/Ext6/marker.txt"}) {
      QDir().mkpath(QFileInfo(base + file).path());
      QVERIFY(WriteTestFile(base + file, "x"));
    }
    QVERIFY(QFile::copy(QStringLiteral(KXVSETUP_PROGRAM), media + "/kxvsetup"));
    QVERIFY(WriteTestFile(media + "/kxvsetup.ini",
                          "[System Info]\nName=Demo\nSystemDir=Demo\nSaveProgInfo=1\n"
                          "[IMainOption1]\nCaption=Program\nRootLib=prog\n"
                          "[ISubOption1.1]\nCaption=Bin\nSelected=0\nPackFile=bin.zip\nLibName=bin\n"
                          "[IExternal1]\nDescribe=Driver\nLibName=Drv\nProgName=setup.sh\nNetCopy=2\n"
                          "DiskID=Disk 1\nFileId=disk1.id\n"
                          "[IExternal2]\nDescribe=Disk Six\nLibName=Ext6\nProgName=setup.sh\nNetCopy=1\n"
                          "DiskID=Disk Six\nFileId=disk6.id\n"
                          "[IExternal3]\nDescribe=Libraries\nLibName=lib\nProgName=setup.sh\nNetCopy=1\n"
                          "DiskID=Disk Lib\nFileId=os-release\n"));
    QDir().mkpath(target);
    if (asUser)
      giveToUser(target);
    giveToUser(media);
    const QStringList before = TreeListing(target);

    const TRun install = runProgram(media + "/kxvsetup", {"/Q", "/N", "/I:" + target}, media, home, asUser);
    QCOMPARE(install.exitCode, 1);
    // The folder "lib" at the root of the machine's file system is not the medium's either.
    for (const QStringList& lookedFor : {MessageLines(FormatLangStr(179, {"disk6.id", "Disk Six", media + "/Ext6"})),
                                         MessageLines(FormatLangStr(179, {"os-release", "Disk Lib", media + "/lib"}))}) {
      const qsizetype reported = install.log.indexOf(lookedFor.first());
      QVERIFY2(reported >= 0 && install.log.mid(reported, lookedFor.size()) == lookedFor, qPrintable(install.log.join('\n')));
    }
    for (const char* file : {"/Drv/disk1.id", "/Drv/setup.sh", "/Drv/sub/data.bin", "/Demo/CLEANUP.INI"})
      QVERIFY2(QFileInfo::exists(target + file), file);
    QCOMPARE(TreeListing(target).filter(QRegularExpression("disk6|marker|Ext6|/lib|os-release")), QStringList());

    const TRun removal = runProgram(target + "/Demo/setup", {"/Q", "/UNINSTALL"}, target, home, asUser);
    QVERIFY2(removal.exitCode == 0, qPrintable(removal.log.join('|') + removal.errors));
    QCOMPARE(TreeListing(target), before);
  }

  // Small products installed and removed by an ordinary user in a home and a prefix of their
  // own that start empty: the removal leaves both as they were, file by file. A removal that is
  // refused keeps the remover and its record, and a later one finishes the work.
  void removalLeavesTheTreeAsItWas_data()
  {
    QTest::addColumn<QByteArray>("description");  // "@" stands for the name of a program kept running
    QTest::addColumn<QList<TPackEntry>>("pack");
    QTest::addColumn<QString>("section");      // a section of the record below the prefix, and its key
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("madeLater");     // a file the product writes when it runs
    QTest::addColumn<bool>("kept");             // the product runs while it is to be removed
    QTest::addColumn<QString>("installError");  // the line of a failed install; empty when it succeeds
    const QByteArray head = "[System Info]\nName=Demo\nSystemDir=Demo\n[IMainOption1]\nCaption=Program\nRootLib=prog\n"
                            "[ISubOption1.1]\nCaption=Data\nSelected=1\nPackFile=data.zip\nLibName=data\n";
    const QByteArray group = "[IGroups1.1]\nGroupName1=Demo\nFileName1=%OPTIONPATH%/data/one.ini\nIconTitle1=Demo\n"
                             "DeskTopShortCut1=1\n";
    QTest::newRow("files below a sub-folder")
        << head + "CLEANUPFILES=Sys\\tre.ini\n" + group << QList<TPackEntry>{{"one.ini", "1"}, {"Sys/two.ini", "2"}}
        << "/prog/data" << "Sys/two.ini" << "prog/data/Sys/tre.ini" << false << "";
    QTest::newRow("edit line of a Windows-1252 description")
        << head + "CLEANUPFILES=filer\\bl\xE5\x62\xE6r.ini\n" + group +
               "[IIniFiles1.1]\nUpdateFirst=0\n%OPTIONPATH%\\data\\filer\\bl\xE5\x62\xE6r.ini,Kort,Navn=bl\xE5\x62\xE6r\n"
        << QList<TPackEntry>{{"one.ini", "1"}, {"filer/les.txt", "l"}} << "/prog/data" << "filer/blåbær.ini" << ""
        << false << "";
    QTest::newRow("removal refused while the product runs")
        << head + group + "[AppTest]\nApp=@\n" << QList<TPackEntry>{{"one.ini", "1"}} << "/prog/data" << "one.ini" << ""
        << true << "";
    // Packs that cannot be read: the run says so and fails, and what it made goes with the removal.
    QByteArray missing = head;
    missing.replace("PackFile=data.zip", "PackFile=gone.zip");
    QTest::newRow("every pack missing") << missing + group << QList<TPackEntry>{} << "" << "" << "" << false
                                        << "Can not find file %1/gone.zip";
    QTest::newRow("every pack cut short") << head + group << QList<TPackEntry>{} << "" << "" << "" << false
                                          << "Read error !!! Can not read %1/data.zip";
  }
  void removalLeavesTheTreeAsItWas()
  {
    QFETCH(QByteArray, description);
    QFETCH(QList<TPackEntry>, pack);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, madeLater);
    QFETCH(bool, kept);
    QFETCH(QString, installError);
    const QString tag = QTest::currentDataTag();
    const QString media = fFolder.filePath("trip-media-" + tag), target = fFolder.filePath("trip-prefix-" + tag);
    const QString home = fFolder.filePath("trip-home-" + tag);
    QDir().mkpath(media);
    QDir().mkpath(target);
    QDir().mkpath(home);
    giveToUser(target);
    giveToUser(home);
    const QStringList prefixBefore = TreeListing(target), homeBefore = TreeListing(home);
    const QString busyName = "kxvbusy" + QString::number(::getpid() % 100000);
    description.replace("@", busyName.toUtf8());
    QVERIFY(QFile::copy(QStringLiteral(KXVSETUP_PROGRAM), media + "/kxvsetup"));
    QVERIFY(pack.isEmpty() ? WriteTestFile(media + "/data.zip", QByteArray("PK\x03\x04cut", 7))
                           : WritePackZip(media + "/data.zip", pack));
    QVERIFY(WriteTestFile(media + "/kxvsetup.ini", description));
    const TRun install = runSilently(media, target, home);
    QVERIFY2(install.exitCode == (installError.isEmpty() ? 0 : 1), qPrintable(install.log.join('|') + install.errors));
    if (!installError.isEmpty())
      QVERIFY2(!install.log.filter(installError.arg(media)).isEmpty(), qPrintable(install.log.join('|')));
    const QString system = target + "/Demo";
    const TIniFile record(system + "/CLEANUP.INI", TIniFile::TReading::InMemory);
    QVERIFY2(key.isEmpty() || record.valueExists(EncodeCleanUpName(target + section), EncodeCleanUpName(key)),
             qPrintable(record.readSection(EncodeCleanUpName(target + section)).join('|')));
    QVERIFY(key.isEmpty() || QFileInfo::exists(target + section + "/" + key));
    QCOMPARE(record.readString("Kxv CleanUp", "Theme", "none"), QString());
    if (!madeLater.isEmpty())
      QVERIFY(WriteTestFile(target + "/" + madeLater, "made by the product"));
    giveToUser(target);

    if (kept) {
      QProcess busy;
      QVERIFY(QFile::copy("/bin/sleep", fFolder.filePath(busyName)));
      busy.start(fFolder.filePath(busyName), {"60"});
      QVERIFY(busy.waitForStarted());
      const TRun refused = runProgram(system + "/setup", {"/Q", "/UNINSTALL"}, target, home, true);
      busy.kill();
      busy.waitForFinished();
      QCOMPARE(refused.exitCode, 1);
      QVERIFY2(refused.log.filter("The removal did not finish").size() == 1, qPrintable(refused.log.join('|')));
      for (const char* left : {"/setup", "/CLEANUP.INI"})
        QVERIFY2(QFileInfo::exists(system + left), left);
      QVERIFY(QFileInfo::exists(target + section + "/" + key));
    }
    const TRun removal = runProgram(system + "/setup", {"/Q", "/UNINSTALL"}, target, home, true);
    QVERIFY2(removal.exitCode == 0, qPrintable(removal.log.join('|') + removal.errors));
    QCOMPARE(TreeListing(target), prefixBefore);
    QCOMPARE(TreeListing(home), homeBefore);
  }

  // Two products whose entries share one menu group: removing the first keeps the group's menu
  // files for the second, removing the second leaves the home as it was.
  void sharedMenuGroupStaysForItsLastEntry()
  {
    const QString target = fFolder.filePath("shared-prefix"), home = fFolder.filePath("shared-home");
    QDir().mkpath(target);
    makeDesktopFolders(home);
    giveToUser(target);
    giveToUser(home);
    const QStringList prefixBefore = TreeListing(target), homeBefore = TreeListing(home);
    QStringList systems;
    for (const QString product : {"Alpha", "Beta"}) {
      const QString media = fFolder.filePath("shared-media-" + product);
      QDir().mkpath(media);
      QVERIFY(QFile::copy(QStringLiteral(KXVSETUP_PROGRAM), media + "/kxvsetup"));
      QVERIFY(WritePackZip(media + "/data.zip", {{product + ".txt", "x"}}));
      QVERIFY(WriteTestFile(media + "/kxvsetup.ini",
                            ("[System Info]\nName=" + product + "\nSystemDir=" + product + "\n[IMainOption1]\nCaption=P\n"
                             "RootLib=files-" + product + "\n[ISubOption1.1]\nCaption=D\nSelected=1\nPackFile=data.zip\n"
                             "[IGroups1.1]\nGroupName1=Tarvelin\nFileName1=%OPTIONPATH%/" + product + ".txt\nIconTitle1=" +
                             product + "\n").toUtf8()));
      const TRun install = runSilently(media, target, home);
      QVERIFY2(install.exitCode == 0, qPrintable(install.log.join('|') + install.errors));
      systems << target + "/" + product;
    }
    const QString menu = home + "/.config/menus/applications-merged/kxv-Tarvelin.menu";
    const QString directory = home + "/.local/share/desktop-directories/kxv-Tarvelin.directory";
    const TRun first = runProgram(systems.at(0) + "/setup", {"/Q", "/UNINSTALL"}, target, home, true);
    QVERIFY2(first.exitCode == 0, qPrintable(first.log.join('|') + first.errors));
    QVERIFY(!QFileInfo::exists(home + "/.local/share/applications/Tarvelin/Alpha.desktop"));
    QVERIFY(QFileInfo::exists(home + "/.local/share/applications/Tarvelin/Beta.desktop"));
    QVERIFY(QFileInfo::exists(menu));
    QVERIFY(QFileInfo::exists(directory));
    const TRun second = runProgram(systems.at(1) + "/setup", {"/Q", "/UNINSTALL"}, target, home, true);
    QVERIFY2(second.exitCode == 0, qPrintable(second.log.join('|') + second.errors));
    QCOMPARE(TreeListing(target).join('|'), prefixBefore.join('|'));
    QCOMPARE(TreeListing(home), homeBefore);
  }

  // A workstation removal named a folder without a record ends with an error and leaves nothing in
  // the temporary folder.
  void workstationRemovalOfAMissingFolder()
  {
    const QString home = fFolder.filePath("ws-home");
    const TRun run = runProgram(QStringLiteral(KXVSETUP_PROGRAM), {"/Q", "/UNINSTALLWORKSTATION", fFolder.filePath("nowhere")},
                                fFolder.path(), home, true);
    QVERIFY(run.exitCode != 0);
    QCOMPARE(run.tmpLeft, QStringList());
  }

  // Names of the description that are joined below the install folder stay there in a run as
  // root: one that leads out by "..", or by a link in the target that points elsewhere, is
  // refused, the run ends with 1 and nothing beside the target changes. An ordinary sub-folder
  // still gets its files.
  void descriptionNamesStayBelowTheInstallFolder_data()
  {
    QTest::addColumn<QByteArray>("systemDir");
    QTest::addColumn<QByteArray>("options");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<QStringList>("landed");  // below the target
    const QByteArray sub = "[ISubOption1.1]\nCaption=S\nSelected=1\nPackFile=a.zip\n";
    QTest::newRow("root lib ..") << QByteArray("Demo") << "[IMainOption1]\nCaption=P\nRootLib=..\n" + sub + "LibName=bin\n"
                                 << true << QStringList();
    QTest::newRow("lib name a/../../x") << QByteArray("Demo") << "[IMainOption1]\nCaption=P\n" + sub + "LibName=a/../../x\n"
                                        << true << QStringList();
    QTest::newRow("lib name through a link out") << QByteArray("Demo")
                                                 << "[IMainOption1]\nCaption=P\nRootLib=prog\n" + sub + "LibName=out/bin\n"
                                                 << true << QStringList();
    QTest::newRow("system dir ..") << QByteArray("../Demo") << "[IMainOption1]\nCaption=P\nRootLib=prog\n" + sub + "LibName=bin\n"
                                   << true << QStringList();
    QTest::newRow("deleted file ..") << QByteArray("Demo")
                                     << "[IMainOption1]\nCaption=P\nRootLib=prog\n" + sub +
                                            "LibName=bin\nDeleteFiles=../../../victim.txt\n"
                                     << true << QStringList({"prog/bin/a.txt"});
    QTest::newRow("edit line in the install folder ..")
        << QByteArray("Demo")
        << "[IMainOption1]\nCaption=P\nRootLib=prog\n" + sub +
               "LibName=bin\n[IIniFiles1.1]\nUpdateFirst=0\n%INSTALLPATH%/../../../evil.ini,S,K=V\n"
        << true << QStringList({"prog/bin/a.txt"});
    QTest::newRow("edit line in the option folder ..")
        << QByteArray("Demo")
        << "[IMainOption1]\nCaption=P\nRootLib=prog\n" + sub +
               "LibName=bin\n[IIniFiles1.1]\nUpdateFirst=0\n%OPTIONPATH%/../../evil.ini,S,K=V\n"
        << true << QStringList({"prog/bin/a.txt"});
    QTest::newRow("ordinary sub-folder")
        << QByteArray("Demo")
        << "[IMainOption1]\nCaption=P\nRootLib=prog\n" + sub +
               "LibName=sub/inner\n[IIniFiles1.1]\nUpdateFirst=0\n%INSTALLPATH%/ok.ini,S,K=V\n"
        << false << QStringList({"prog/sub/inner/a.txt", "prog/sub/inner/ok.ini", "Demo/CLEANUP.INI"});
  }
  void descriptionNamesStayBelowTheInstallFolder()
  {
    QFETCH(QByteArray, systemDir);
    QFETCH(QByteArray, options);
    QFETCH(bool, refused);
    QFETCH(QStringList, landed);
    const QString base = fFolder.filePath(QStringLiteral("confine-%1").arg(QTest::currentDataTag()).replace(u'/', u'_'));
    const QString media = base + "/media", target = base + "/target";
    QDir().mkpath(media);
    QDir().mkpath(target + "/prog/bin");  // an earlier install: ".." goes through it
    QDir().mkpath(base + "/elsewhere");
    QVERIFY(QFile::link(base + "/elsewhere", target + "/prog/out"));
    QVERIFY(WriteTestFile(base + "/victim.txt", "keep"));
    QVERIFY(QFile::copy(QStringLiteral(KXVSETUP_PROGRAM), media + "/kxvsetup"));
    QVERIFY(WritePackZip(media + "/a.zip", {{"a.txt", "a"}}));
    QVERIFY(WriteTestFile(media + "/kxvsetup.ini", "[System Info]\nName=Demo\nSystemDir=" + systemDir + "\n" + options));
    const auto outside = [&] {
      return TreeListing(base).filter(QRegularExpression("^/(?!target/|target |media/|media )"));
    };
    const QStringList before = outside();

    const TRun run = runSilently(media, target, base + "-home", false);
    const QString log = run.log.join('\n');
    QCOMPARE(outside(), before);
    QCOMPARE(ReadTestFile(base + "/victim.txt"), QByteArray("keep"));
    QVERIFY2(run.exitCode == (refused ? 1 : 0), qPrintable(log + run.errors));
    QCOMPARE(run.log.filter("Refused: ").isEmpty(), !refused);
    for (const QString& file : std::as_const(landed))
      QVERIFY2(QFileInfo::exists(target + '/' + file), qPrintable(file + '\n' + log));
  }

  // Quillon itself: media made from this build by the product's script, installed silently by
  // an ordinary user; the installed program starts and makes its demo project.
  void quillonInstallsItself_data()
  {
    QTest::addColumn<bool>("asUser");
    QTest::newRow("ordinary user, temporary prefix") << true;
    QTest::newRow("root, temporary root") << false;
  }
  void quillonInstallsItself()
  {
    QFETCH(bool, asUser);
    if (!asUser && ::geteuid() != 0)
      QSKIP("only root installs as root");
    const QString tag = asUser ? "user" : "root";
    const QString media = fFolder.filePath("quillon-media"), target = fFolder.filePath("prefix-" + tag);
    const QString home = fFolder.filePath("home-" + tag);
    QDir().mkpath(target);
    if (asUser)
      giveToUser(target);
    const QString build = QFileInfo(QStringLiteral(KXVSETUP_PROGRAM)).path() + "/..";
    QCOMPARE(QProcess::execute("sh", {QStringLiteral(KXVSETUP_SOURCE_DIR) + "/product/make-packs.sh", build, media}), 0);
    const TRun run = runSilently(media, target, home, asUser);
    QVERIFY2(run.exitCode == 0, qPrintable(run.log.filter("ERROR").join('|') + run.errors));
    const QString program = target + "/Quillon/Quillon";
    QVERIFY(QFileInfo(program).isExecutable());
    for (const char* beside : {"Quillon.INI", "DbInit.INI", "QvxQn.spl", "QvxQns.spl", "setup", "CLEANUP.INI"})
      QVERIFY2(QFileInfo::exists(target + "/Quillon/" + beside), beside);
    const QString entry = home + "/.local/share/applications/Tarvelin/Quillon.desktop";
    QCOMPARE(QProcess::execute("desktop-file-validate", {entry}), 0);
    QVERIFY(ReadTestFile(entry).contains("Exec=" + program.toUtf8() + "\n"));
    QCOMPARE(QProcess::execute("desktop-file-validate", {home + "/.local/share/applications/Tarvelin/Uninstall Quillon.desktop"}), 0);

    runQuillonUntilItsDemo(program, home, asUser);
  }

  // Quillon installed from its own media, started until it has made its demo project, and
  // removed: the prefix is as it was, and the home as it was with only what the program made.
  void quillonRoundTrip_data()
  {
    QTest::addColumn<bool>("asUser");
    QTest::newRow("ordinary user, temporary prefix") << true;
    QTest::newRow("root, temporary root") << false;
  }
  void quillonRoundTrip()
  {
    QFETCH(bool, asUser);
    if (!asUser && ::geteuid() != 0)
      QSKIP("only root installs as root");
    const QString tag = asUser ? "user" : "root";
    const QString media = fFolder.filePath("trip-quillon-media-" + tag), target = fFolder.filePath("trip-quillon-" + tag);
    const QString home = fFolder.filePath("trip-quillon-home-" + tag);
    makeDesktopFolders(home);
    QDir().mkpath(target);
    if (asUser) {
      giveToUser(target);
      giveToUser(home);
    }
    const QStringList prefixBefore = TreeListing(target), homeBefore = TreeListing(home);
    const QString build = QFileInfo(QStringLiteral(KXVSETUP_PROGRAM)).path() + "/..";
    QCOMPARE(QProcess::execute("sh", {QStringLiteral(KXVSETUP_SOURCE_DIR) + "/product/make-packs.sh", build, media}), 0);
    const TRun install = runSilently(media, target, home, asUser);
    QVERIFY2(install.exitCode == 0, qPrintable(install.log.filter("ERROR").join('|') + install.errors));
    const QStringList homeInstalled = TreeListing(home);
    runQuillonUntilItsDemo(target + "/Quillon/Quillon", home, asUser);
    QStringList madeByTheProgram;
    for (const QString& entry : TreeListing(home))
      if (!homeInstalled.contains(entry))
        madeByTheProgram << entry;
    QVERIFY(!madeByTheProgram.filter("Quillon demo project.qvx").isEmpty());
    const TRun removal = runProgram(target + "/Quillon/setup", {"/Q", "/UNINSTALL"}, target, home, asUser);
    QVERIFY2(removal.exitCode == 0, qPrintable(removal.log.join('|') + removal.errors));
    QCOMPARE(TreeListing(target), prefixBefore);
    QStringList expectedHome = homeBefore + madeByTheProgram;
    expectedHome.sort();
    QCOMPARE(TreeListing(home), expectedHome);
  }

  // Quillon installed and then removed by its own uninstall copy: the prefix and the home are
  // as they were, unless a file the install did not write keeps its folder, which is reported.
  void quillonUninstallsItself_data()
  {
    QTest::addColumn<bool>("unrecordedFile");
    QTest::addColumn<bool>("asUser");
    QTest::newRow("only recorded files") << false << true;
    QTest::newRow("a file of the user") << true << true;
    QTest::newRow("root, only recorded files") << false << false;
    QTest::newRow("root, a file left in the system folder") << true << false;
  }
  void quillonUninstallsItself()
  {
    QFETCH(bool, unrecordedFile);
    QFETCH(bool, asUser);
    if (!asUser && ::geteuid() != 0)
      QSKIP("only root installs as root");
    const QString tag = QString(unrecordedFile ? "kept" : "clean") + (asUser ? "" : "-root");
    const QString media = fFolder.filePath("quillon-media-" + tag), target = fFolder.filePath("prefix-un-" + tag);
    const QString home = fFolder.filePath("home-un-" + tag);
    makeDesktopFolders(home);
    QDir().mkpath(target);
    if (asUser) {
      giveToUser(target);
      giveToUser(home);
    }
    const QStringList prefixBefore = TreeListing(target), homeBefore = TreeListing(home);
    const QString build = QFileInfo(QStringLiteral(KXVSETUP_PROGRAM)).path() + "/..";
    QCOMPARE(QProcess::execute("sh", {QStringLiteral(KXVSETUP_SOURCE_DIR) + "/product/make-packs.sh", build, media}), 0);
    const TRun install = runSilently(media, target, home, asUser);
    QVERIFY2(install.exitCode == 0, qPrintable(install.log.filter("ERROR").join('|') + install.errors));
    const QString system = target + "/Quillon";
    if (!asUser)
      QVERIFY(TCleanUpRun::UntrustedRecordReason(system + "/CLEANUP.INI").isEmpty());
    QVERIFY(QFileInfo::exists(home + "/.local/share/applications/Tarvelin/Quillon.desktop"));
    const QString userFile = system + "/my notes.txt";
    if (unrecordedFile) {
      QVERIFY(WriteTestFile(userFile, "mine"));
      if (asUser)
        giveToUser(system);
    }

    const TRun uninstall = runProgram(system + "/setup", {"/Q", "/UNINSTALL"}, target, home, asUser);
    if (unrecordedFile) {
      QCOMPARE(uninstall.exitCode, 1);
      QCOMPARE(ReadTestFile(userFile), QByteArray("mine"));
      QVERIFY2(uninstall.log.filter(FormatLangStr(167, {system})).size() == 1, qPrintable(uninstall.log.join('|')));
      QFile::remove(userFile);
      QDir(system).removeRecursively();
    } else {
      QVERIFY2(uninstall.exitCode == 0, qPrintable(uninstall.log.join('|') + uninstall.errors));
    }
    QCOMPARE(TreeListing(target), prefixBefore);
    QCOMPARE(TreeListing(home), homeBefore);
  }

  // The uninstall entry's command: the installed setup copies itself into a private temporary
  // folder and ends; the copy removes the installation, the record it was started for and
  // itself.
  void quillonUninstallsThroughItsCopy()
  {
    const QString media = fFolder.filePath("quillon-media-copy"), target = fFolder.filePath("prefix-copy");
    const QString home = fFolder.filePath("home-copy");
    makeDesktopFolders(home);
    QDir().mkpath(target);
    giveToUser(target);
    giveToUser(home);
    const QStringList prefixBefore = TreeListing(target), homeBefore = TreeListing(home);
    const QString build = QFileInfo(QStringLiteral(KXVSETUP_PROGRAM)).path() + "/..";
    QCOMPARE(QProcess::execute("sh", {QStringLiteral(KXVSETUP_SOURCE_DIR) + "/product/make-packs.sh", build, media}), 0);
    const TRun install = runSilently(media, target, home);
    QVERIFY2(install.exitCode == 0, qPrintable(install.log.filter("ERROR").join('|') + install.errors));
    const QString system = target + "/Quillon", tmp = fFolder.filePath("tmp-copy");
    QDir().mkpath(tmp);
    giveToUser(tmp);
    QProcess process;
    process.setProcessEnvironment(SetupRunEnvironment(home, tmp, fFolder.filePath("machine-registry")));
    process.setWorkingDirectory(target);
    runAsUser(process);
    process.start(system + "/setup", {"/Q", "/CLEANUP"});
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(system), 60000);
    QTRY_COMPARE_WITH_TIMEOUT(QDir(tmp).entryList({"kxvsetup-*"}, QDir::Dirs), QStringList(), 30000);
    QCOMPARE(TreeListing(target), prefixBefore);
    QCOMPARE(TreeListing(home), homeBefore);
    const QStringList log = LogLinesIn(tmp);
    QVERIFY2(log.filter("/RUNCLEANUP " + system + "/CLEANUP.INI").size() == 1, qPrintable(log.join('|')));
  }
};

static TTestRegistration<TestSetupInstall> registration;
#include "tst_install.moc"
