// Guards the clean-up run on small recorded trees: recorded files, their tilde twins and masks
// go, folders go deepest first, a folder with an unrecorded file stays and is reported, names
// from the record never reach outside their folder, links are never followed, shared menu
// folders stay, and root refuses a record that others may have written.

#include "CleanUpRecord.h"
#include "CleanUpRun.h"
#include "Folders.h"
#include "GlobalDefs.h"
#include "IniFile.h"
#include "Language.h"
#include "ProgramGroups.h"
#include "Registry.h"
#include "SetupEngine.h"
#include "SetupMessages.h"
#include "SetupTestSupport.h"
#include "UnInstallInfo.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <csignal>

#include <sys/stat.h>
#include <unistd.h>

namespace {

struct TRecordedFolder {
  QString folder;
  QStringList names;
};

// A clean-up record in the form the installer writes: UTF-16 with names escaped.
void writeRecord(const QString& path, const QList<TRecordedFolder>& folders, const QList<TRecordedFolder>& groups = {},
                 const QString& uninstallKey = QString())
{
  QFile::remove(path);
  TIniFile ini(path, TIniFile::TReading::InMemory);
  ini.setEncoding(TTextEncoding::Utf16LE);
  ini.writeString("Kxv CleanUp", "System", "Test system");
  for (const TRecordedFolder& entry : folders) {
    ini.writeString("Kxv CleanUp Directories", EncodeCleanUpName(entry.folder), "1");
    for (const QString& name : entry.names)
      ini.writeString(EncodeCleanUpName(entry.folder), EncodeCleanUpName(name), "");
  }
  for (const TRecordedFolder& entry : groups) {
    ini.writeString("Kxv CleanUp Groups", EncodeCleanUpName(entry.folder), "");
    for (const QString& name : entry.names)
      ini.writeString(EncodeCleanUpName(entry.folder), EncodeCleanUpName(name), "");
  }
  if (!uninstallKey.isEmpty())
    ini.writeString("Uninstall", "Key", uninstallKey);
  QVERIFY(ini.updateFile());
}

void touch(const QString& path)
{
  QDir().mkpath(QFileInfo(path).path());
  QVERIFY(WriteTestFile(path, "x"));
}

}  // namespace

class TestSetupCleanUp : public QObject {
  Q_OBJECT

  QTemporaryDir fFolder;
  std::unique_ptr<TSetupEngine> fEngine;
  TRecordingMessageSink fSink;

  QString path(const QString& relative) const { return fFolder.filePath(relative); }

  // The whole step 29 of the run on the record: files, folders, groups and the key.
  void runCleanUp(const QString& record)
  {
    Globals().InstallIniFileName = record;
    TCleanUpRun run(*fEngine);
    run.CleanUpStart();
    if (fEngine->NextStep == stTerminate)
      return;
    run.CleanUpFiles();
    run.CleanUpFolders();
    run.CleanUpGroups();
    run.CleanUpUninstallKey();
  }

private slots:
  void initTestCase()
  {
    SetBuiltInLanguageTableEnabled(true);
    SetLanguage("uk");
  }
  void init()
  {
    SetMessageSink(&fSink);
    fSink.messages.clear();
    fEngine = std::make_unique<TSetupEngine>();
    fEngine->Silent = true;
    fEngine->setLogFileName(path("run.log"));
  }
  void cleanup()
  {
    fEngine.reset();
    Globals().reset();
    SetMessageSink(nullptr);
  }

  void recordedTreeGoesDeepestFirst()
  {
    const QString app = path("tree/app"), sub = app + "/sub", deep = sub + "/deep";
    for (const char* file : {"/a=b.txt", "/a", "/prog"})
      touch(app + file);
    for (const char* file : {"/one.txt", "/two.bin", "/deep/lib.dll", "/deep/lib.~dll", "/deep/read.me"})
      touch(sub + file);
    writeRecord(path("tree/CLEANUP.INI"),
                {{app, {"a=b.txt", "prog"}}, {sub, {"*.*"}}, {deep, {"lib.dll", "READ.ME", "*.me"}}});
    runCleanUp(path("tree/CLEANUP.INI"));
    QVERIFY(!QFileInfo::exists(app + "/a=b.txt"));
    QVERIFY(!QFileInfo::exists(app + "/prog"));
    QVERIFY(!QFileInfo::exists(sub));
    // The unrecorded "a" keeps its folder, which is reported once.
    QVERIFY(QFileInfo::exists(app + "/a"));
    QCOMPARE(fEngine->CleanUpErrorList, QStringList({FormatLangStr(167, {app})}));
    QVERIFY(fEngine->CleanUpErrors);
    QVERIFY(QFileInfo::exists(path("tree/CLEANUP.INI")));  // the record being read stays
  }

  // Records that keep files in the section of each folder and records that keep them under their
  // path below the sub-option's folder read alike: everything goes, nothing is reported.
  void bothRecordLayouts_data()
  {
    QTest::addColumn<bool>("pathsBelow");
    QTest::newRow("one section per folder") << false;
    QTest::newRow("paths below the folder") << true;
  }
  void bothRecordLayouts()
  {
    QFETCH(bool, pathsBelow);
    const QString app = path(QStringLiteral("layout-%1/app").arg(pathsBelow));
    for (const char* file : {"/one.ini", "/Sys/two.ini", "/Sys/two.~ini", "/Sys/Deep/three.ini"})
      touch(app + file);
    const QString record = path(QStringLiteral("layout-%1/CLEANUP.INI").arg(pathsBelow));
    if (pathsBelow)
      writeRecord(record, {{app, {"one.ini", "Sys/two.ini", "Sys/Deep/three.ini"}}});
    else
      writeRecord(record, {{app, {"one.ini"}}, {app + "/Sys", {"two.ini"}}, {app + "/Sys/Deep", {"three.ini"}}});
    runCleanUp(record);
    QCOMPARE(fEngine->CleanUpErrorList, QStringList());
    QVERIFY(!QFileInfo::exists(app));
  }

  void tildeNames_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("twin");
    QTest::newRow("library") << "lib.dll" << "lib.~dll";
    QTest::newRow("two dots") << "a.b.txt" << "a.b.~txt";
    QTest::newRow("no extension") << "README" << "";
    QTest::newRow("hidden file") << ".profile" << "";
  }
  void tildeNames()
  {
    QFETCH(QString, name);
    QFETCH(QString, twin);
    QCOMPARE(TCleanUpRun::GetTildeFileName(name), twin);
  }

  // Names in a record that an editor or a damaged file made: each is refused, nothing outside
  // the recorded folder changes, and a recorded link goes without its target.
  void namesStayInTheirFolder_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("reported");
    QTest::newRow("parent") << "../outside.txt" << true;
    QTest::newRow("through a subfolder") << "sub/../../outside.txt" << true;
    QTest::newRow("dot dot") << ".." << true;
    QTest::newRow("absolute") << "/outside.txt" << true;
    QTest::newRow("bytes that were no text") << QString("f") + QChar(QChar::ReplacementCharacter) + ".txt" << true;
    QTest::newRow("mask with a path") << "../*.txt" << false;
    QTest::newRow("link to outside") << "link" << false;
  }
  void namesStayInTheirFolder()
  {
    QFETCH(QString, name);
    QFETCH(bool, reported);
    const QString base = path("names/") + QTest::currentDataTag(), app = base + "/app";
    touch(base + "/outside.txt");
    touch(app + "/sub/keep");
    QVERIFY(QFile::link(base + "/outside.txt", app + "/link"));
    writeRecord(base + "/CLEANUP.INI", {{app, {name}}});
    runCleanUp(base + "/CLEANUP.INI");
    QVERIFY(QFileInfo::exists(base + "/outside.txt"));
    QCOMPARE(QFileInfo(app + "/link").isSymLink(), name != "link");
    QCOMPARE(fEngine->CleanUpErrorList.contains(FormatLangStr(166, {JoinPath(app, name)})), reported);
    QVERIFY(fEngine->CleanUpErrorList.contains(FormatLangStr(167, {app})));
  }

  // After the install someone puts a link where a recorded folder was: the tree it points to
  // stays whole.
  void folderReplacedByLink_data()
  {
    QTest::addColumn<QString>("replaced");
    QTest::newRow("the recorded folder") << "app/sub";
    QTest::newRow("a folder above it") << "app";
  }
  void folderReplacedByLink()
  {
    QFETCH(QString, replaced);
    if (replaced == "app" && ::geteuid() != 0)
      QSKIP("an ordinary user follows links above the recorded folder (only their own files)");
    const QString base = path("link/") + QTest::currentDataTag();
    const QString app = base + "/app", other = base + "/other";
    for (const char* file : {"/sub/f.txt", "/g.txt"})
      touch(other + file);
    QDir().mkpath(app);
    const QString linked = base + "/" + replaced;
    QDir(linked).removeRecursively();
    QVERIFY(QFile::link(replaced == "app" ? other : other + "/sub", linked));
    writeRecord(base + "/CLEANUP.INI", {{app, {"g.txt"}}, {app + "/sub", {"f.txt", "*.*"}}});
    runCleanUp(base + "/CLEANUP.INI");
    QVERIFY(QFileInfo::exists(other + "/sub/f.txt"));
    QVERIFY(QFileInfo::exists(other + "/g.txt"));
    QVERIFY(QFileInfo(linked).isSymLink());
    QVERIFY(fEngine->CleanUpErrors);
  }

  void untrustedRecordRefused_data()
  {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("ownedByRoot");
    QTest::addColumn<bool>("refused");
    QTest::addColumn<bool>("readThroughCopy");  // the relaunch reads root's copy of the record
    QTest::newRow("root's own") << 0644 << true << false << false;
    QTest::newRow("group may write") << 0664 << true << true << false;
    QTest::newRow("others may write") << 0646 << true << true << false;
    QTest::newRow("owned by a user") << 0644 << false << true << false;
    QTest::newRow("root's copy of a user's record") << 0644 << false << true << true;
    QTest::newRow("root's copy of root's record") << 0644 << true << false << true;
  }
  void untrustedRecordRefused()
  {
    if (::geteuid() != 0)
      QSKIP("only root refuses records");
    QFETCH(int, mode);
    QFETCH(bool, ownedByRoot);
    QFETCH(bool, refused);
    QFETCH(bool, readThroughCopy);
    const QString base = path("trust/") + QTest::currentDataTag(), record = base + "/CLEANUP.INI";
    touch(base + "/app/f.txt");
    writeRecord(record, {{base + "/app", {"f.txt"}}});
    QVERIFY(::chmod(QFile::encodeName(record).constData(), mode_t(mode)) == 0);
    if (!ownedByRoot)
      QVERIFY(::chown(QFile::encodeName(record).constData(), 65534, 65534) == 0);
    QString read = record;
    if (readThroughCopy) {
      read = base + "/QvxSetup.ini";
      QVERIFY(QFile::copy(record, read));
      QVERIFY(::chmod(QFile::encodeName(read).constData(), 0600) == 0);
      Globals().CleanUpRecordFile = record;
    }
    runCleanUp(read);
    QCOMPARE(QFileInfo::exists(base + "/app/f.txt"), refused);
    QCOMPARE(fEngine->NextStep == stTerminate, refused);
    QCOMPARE(fEngine->RunFailed(), refused);
    if (refused)
      QVERIFY(fEngine->FailureReasons().join(' ').contains(mode == 0644 ? "not owned by root" : "others than its owner"));
  }

  void linkedRecordRefused()
  {
    if (::geteuid() != 0)
      QSKIP("only root refuses records");
    const QString base = path("trust-link");
    touch(base + "/app/f.txt");
    writeRecord(base + "/real.ini", {{base + "/app", {"f.txt"}}});
    QVERIFY(QFile::link(base + "/real.ini", base + "/CLEANUP.INI"));
    runCleanUp(base + "/CLEANUP.INI");
    QVERIFY(QFileInfo::exists(base + "/app/f.txt"));
    QCOMPARE(fEngine->NextStep, stTerminate);
  }

  void missingRecordEndsTheRun()
  {
    runCleanUp(path("nowhere/CLEANUP.INI"));
    QCOMPARE(fEngine->NextStep, stTerminate);
    QVERIFY(fEngine->RunFailed());
  }

  // Desktop entries go with their group folder; the shared folders stay even when recorded.
  void groupsAndSharedFolders()
  {
    const QString home = path("home");
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_DATA_HOME", QFile::encodeName(home + "/.local/share"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home + "/.config"));
    const QString programs = GetProgramsFolder(false), group = programs + "/Vendor";
    QVERIFY(programs.startsWith(home));
    touch(group + "/App.desktop");
    touch(programs + "/other.desktop");
    writeRecord(path("home/CLEANUP.INI"), {}, {{group, {"App.desktop"}}, {programs, {"gone.desktop"}}});
    runCleanUp(path("home/CLEANUP.INI"));
    QVERIFY(!QFileInfo::exists(group));
    QVERIFY(QFileInfo::exists(programs + "/other.desktop"));
    QVERIFY(fEngine->CleanUpErrorList.isEmpty());
  }

  // The uninstall commands of external programs run without a shell of their own and are waited
  // for; a failing or missing one is a warning and the clean-up goes on.
  void uninstallExternals_data()
  {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("warning");
    QTest::newRow("ends with 3") << "sh -c \"echo ran > '%1'; exit 3\"" << "ended with 3";
    QTest::newRow("ends well") << "sh -c \"echo ran > '%1'\"" << "";
    QTest::newRow("missing program") << "/nonexistent/uninstall '%1'" << "/nonexistent/uninstall";
  }
  void uninstallExternals()
  {
    QFETCH(QString, command);
    QFETCH(QString, warning);
    const QString base = path("externals/") + QTest::currentDataTag(), marker = base + "/marker";
    touch(base + "/app/f.txt");
    writeRecord(base + "/CLEANUP.INI", {{base + "/app", {"f.txt"}}});
    {
      TIniFile ini(base + "/CLEANUP.INI", TIniFile::TReading::InMemory);
      TUnInstallInfo entry{"Ext", "External", "Vendor", command.arg(marker)};
      QVERIFY(entry.AddToIniFile(&ini, "UnInstallExternals"));
      QVERIFY(ini.updateFile());
    }
    Globals().InstallIniFileName = base + "/CLEANUP.INI";
    TCleanUpRun run(*fEngine);
    run.CleanUpStart();
    run.RunUninstallExternals();
    run.CleanUpFiles();
    QCOMPARE(QFileInfo::exists(marker), !command.startsWith("/nonexistent"));
    QCOMPARE(fEngine->ErrorLog.join('|').contains(warning), true);
    QCOMPARE(fEngine->ErrorLog.isEmpty(), warning.isEmpty());
    QVERIFY(!QFileInfo::exists(base + "/app/f.txt"));
  }

  // The relaunched copy reads a copy of the record; of the files named after the switch only
  // the original of that copy goes, never a file someone else named there, nor through a link.
  void onlyTheOriginalRecordGoes_data()
  {
    QTest::addColumn<QString>("named");
    QTest::addColumn<bool>("gone");
    QTest::newRow("the original record") << "CLEANUP.INI" << true;
    QTest::newRow("a file of the user") << "notes.txt" << false;
    QTest::newRow("a link to the record") << "link.ini" << false;
    QTest::newRow("a changed record") << "changed.ini" << false;
  }
  void onlyTheOriginalRecordGoes()
  {
    QFETCH(QString, named);
    QFETCH(bool, gone);
    const QString base = path("original/") + QTest::currentDataTag(), copy = base + "/copy/QvxSetup.ini";
    touch(base + "/app/f.txt");
    writeRecord(base + "/CLEANUP.INI", {{base + "/app", {"f.txt"}}});
    QDir().mkpath(base + "/copy");
    QVERIFY(QFile::copy(base + "/CLEANUP.INI", copy));
    QVERIFY(WriteTestFile(base + "/notes.txt", "mine"));
    QVERIFY(QFile::copy(base + "/CLEANUP.INI", base + "/changed.ini"));
    QFile changed(base + "/changed.ini");
    QVERIFY(changed.open(QIODevice::Append));
    changed.write("\n");
    changed.close();
    QVERIFY(QFile::link(base + "/CLEANUP.INI", base + "/link.ini"));
    Globals().CleanUpRecordFile = base + "/" + named;
    runCleanUp(copy);
    // Root refuses to work for a record it is pointed at through a link.
    QCOMPARE(QFileInfo::exists(base + "/app/f.txt"), named == "link.ini" && ::geteuid() == 0);
    QCOMPARE(QFileInfo(base + "/" + named).exists() || QFileInfo(base + "/" + named).isSymLink(), !gone);
    QVERIFY(QFileInfo::exists(copy));
    QVERIFY(QFileInfo::exists(base + "/notes.txt"));
    QCOMPARE(QFileInfo::exists(base + "/CLEANUP.INI"), !gone);
  }

  // A damaged record: whatever it still says, nothing outside the recorded folder is touched,
  // and the run ends with its own answer instead of a crash.
  void garbledRecords_data()
  {
    QTest::addColumn<QByteArray>("damage");
    QTest::newRow("cut in the middle of a character") << QByteArray("cut");
    QTest::newRow("lines without = or ]") << QByteArray("lines");
    QTest::newRow("bytes that are no text") << QByteArray("bytes");
    QTest::newRow("empty file") << QByteArray("empty");
  }
  void garbledRecords()
  {
    QFETCH(QByteArray, damage);
    const QString base = path("garbled/") + QTest::currentDataTag(), app = base + "/app";
    touch(base + "/outside.txt");
    touch(app + "/f.txt");
    writeRecord(base + "/CLEANUP.INI", {{app, {"f.txt", "../outside.txt"}}});
    QByteArray bytes = ReadTestFile(base + "/CLEANUP.INI");
    if (damage == "cut")
      bytes.chop(bytes.size() / 3 * 2 + 1);
    else if (damage == "lines")
      bytes.insert(2, QStringLiteral("[broken\r\n=novalue\r\n..\r\n").toUtf8().constData());
    else if (damage == "bytes")
      bytes = "[Kxv CleanUp Directories]\n" + QFile::encodeName(app) + "=1\n[" + QFile::encodeName(app) +
              "]\n\xff\xfe\x80name=\n../outside.txt=\n";
    else
      bytes.clear();
    QVERIFY(WriteTestFile(base + "/CLEANUP.INI", bytes));
    runCleanUp(base + "/CLEANUP.INI");
    QVERIFY(QFileInfo::exists(base + "/outside.txt"));
    QVERIFY(QFileInfo::exists(base + "/CLEANUP.INI"));
  }

  // An uninstall program that does not end: the user stops waiting, the clean-up goes on and
  // the program is not killed.
  void uninstallProgramThatNeverEnds()
  {
    const QString base = path("externals-forever"), pidFile = base + "/pid";
    touch(base + "/app/f.txt");
    writeRecord(base + "/CLEANUP.INI", {{base + "/app", {"f.txt"}}});
    {
      TIniFile ini(base + "/CLEANUP.INI", TIniFile::TReading::InMemory);
      TUnInstallInfo entry{"Ext", "External", "Vendor", "sh -c \"echo $$ > '" + pidFile + "'; exec sleep 60\""};
      QVERIFY(entry.AddToIniFile(&ini, "UnInstallExternals"));
      QVERIFY(ini.updateFile());
    }
    Globals().InstallIniFileName = base + "/CLEANUP.INI";
    TCleanUpRun run(*fEngine);
    run.CleanUpStart();
    QTimer::singleShot(300, [] { Globals().StopWaitingForProgram = true; });
    run.RunUninstallExternals();
    run.CleanUpFiles();
    QVERIFY(!QFileInfo::exists(base + "/app/f.txt"));
    const pid_t pid = ReadTestFile(pidFile).trimmed().toInt();
    QVERIFY(pid > 0);
    QCOMPARE(::kill(pid, 0), 0);
    ::kill(pid, SIGTERM);
  }

  void uninstallKey_data()
  {
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("ownGone");
    QTest::newRow("its own key") << "Quillon" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("a path to the list") << "..\\Other" << false;
    QTest::newRow("the list itself") << "\\" << false;
  }
  void uninstallKey()
  {
    QFETCH(QString, key);
    QFETCH(bool, ownGone);
    TRegistry::setMachineHiveFolder(path(QStringLiteral("machine-") + QTest::currentDataTag()));
    const QString list = "\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\";
    {
      TRegistry registry(TRegistryRoot::LocalMachine);
      QVERIFY(registry.createKey(list + "Quillon"));
      QVERIFY(registry.createKey(list + "Other"));
    }
    writeRecord(path("key.ini"), {}, {}, key);
    runCleanUp(path("key.ini"));
    const TRegistry registry(TRegistryRoot::LocalMachine);
    QCOMPARE(registry.keyExists(list + "Quillon"), !ownGone);
    QVERIFY(registry.keyExists(list + "Other"));
  }
};

static TTestRegistration<TestSetupCleanUp> registration;
#include "tst_cleanup.moc"
