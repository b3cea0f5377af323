// Guards the program start: when the setup runs in place and when it relaunches a copy of itself
// (a real child process that removes itself and its folder at exit), the exit codes of runs that
// did not finish, clear messages for bad descriptions and switches, and the language the run
// speaks, from the description or from the command line.

#include "CDSLanguages.h"
#include "GlobalDefs.h"
#include "Language.h"
#include "SetupEngine.h"
#include "SetupMessages.h"
#include "SetupProgram.h"
#include "SetupTestSupport.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

// What one run left behind for the checks. The exit code starts at -1, so a result that was never
// filled in cannot pass for the 0 or 1 the tests expect. The program, arguments and folder stay
// empty unless the run asked to start a copy.
struct TRunResult {
  int exitCode = -1;
  bool relaunched = false;
  QString program;
  QStringList arguments;
  QString folder;
  bool wizard = false;
  QList<TRecordingMessageSink::TMessage> messages;
};

}  // namespace

// Most tests call run(), which drives the program inside this process with its outward steps
// replaced; two start the real executable through QProcess. They share one temporary folder, the
// TMPDIR variable and process-wide settings such as the language. A test that changes one of these
// has to put it back, or later tests see the change.
class TestSetupProgram : public QObject {
  Q_OBJECT

  QTemporaryDir fFolder;
  QString dir() const { return fFolder.path(); }
  // A subfolder of its own, so that clearing it between runs leaves the descriptions in media and
  // ws alone.
  QString tmp() const { return dir() + "/tmp"; }

  // Runs the main block in this process as the program aProgram; the copy is not started.
  TRunResult run(const QString& aProgram, const QStringList& arguments,
                 const std::function<void(TSetupEngine&, TScriptedWork&)>& prepare = {})
  {
    TRunResult result;
    TRecordingMessageSink sink;
    // The sink is a local object reached through a global pointer. It has to be detached before
    // this function returns, or later messages would go to a destroyed object.
    SetMessageSink(&sink);
    SetProgramFileName(aProgram);
    TSetupProgram program;
    // The engine gets scripted work instead of the real one. The caller's prepare function sees
    // both first, because after the move the local pointer is empty and the work belongs to the
    // engine.
    program.PrepareEngine = [&](TSetupEngine& engine) {
      auto work = std::make_unique<TScriptedWork>();
      if (prepare)
        prepare(engine, *work);
      engine.setWork(std::move(work));
    };
    // Records the request and reports success, so the run goes on as if the copy had started. The
    // lambda's own arguments are those meant for the copy and hide the outer ones given to run().
    program.StartDetached = [&](const QString& started, const QStringList& arguments, const QString& folder) {
      result.relaunched = true;
      result.program = started;
      result.arguments = arguments;
      result.folder = folder;
      return true;
    };
    // Notes that the wizard would have opened and returns 0 at once, so a run without /Q ends here
    // without a window or a user.
    program.RunWizard = [&](TSetupEngine&) {
      result.wizard = true;
      return 0;
    };
    result.exitCode = program.Run(arguments);
    SetMessageSink(nullptr);
    result.messages = sink.messages;
    // The engine goes away with the local program object, so the lines are copied into a member
    // for tests that look at them afterwards.
    lastInfoLines = program.Engine().InfoLines;
    return result;
  }
  // Holds the lines of the latest run only; the next run() overwrites them.
  QStringList lastInfoLines;

  // Leaves an existing, empty folder. Tests read the log from here, so lines of an earlier run
  // must not remain and satisfy a check meant for the present one.
  void clearTmp()
  {
    QDir(tmp()).removeRecursively();
    QDir().mkpath(tmp());
  }

private slots:
  void initTestCase()
  {
    QVERIFY(fFolder.isValid());
    QDir(dir()).mkpath("media");
    QDir(dir()).mkpath("ws");
    QVERIFY(WriteTestFile(dir() + "/media/setup.ini", "[System Info]\nName=Demo\n"));
    QVERIFY(WriteTestFile(dir() + "/media/kxvsetup.ini", "[System Info]\nName=Demo\n"));
    QVERIFY(WriteTestFile(dir() + "/media/other.ini", "[System Info]\nName=Demo\n"));
    QVERIFY(WriteTestFile(dir() + "/ws/CLEANUP.INI", "[System Info]\nName=Demo\n"));
    QVERIFY(WriteTestFile(dir() + "/blocker", "a file where a folder should be\n"));
    // Sends the log and the relaunch folders into tmp(), where the tests can look for them and
    // clear them away.
    qputenv("TMPDIR", QFile::encodeName(tmp()));
  }

  // The environment, the program file name and the language belong to the whole process, so they
  // are put back for whatever runs after this class.
  void cleanupTestCase()
  {
    qunsetenv("TMPDIR");
    SetProgramFileName(QString());
    SetLanguage("uk");
  }

  // Qt Test calls this before each test function and again before each data row, so every row
  // starts with an empty temporary folder.
  void init() { clearTmp(); }

  // The text $DIR in a row stands for the test folder and is replaced in the test. The column
  // copyArguments holds the exact list the copy must receive, order included; it is compared only
  // when a relaunch is expected.
  void runsInPlaceOrRelaunches_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("relaunch");
    QTest::addColumn<QStringList>("copyArguments");
    QTest::newRow("setup without parameters") << "setup" << QStringList() << true << QStringList{"/s:$DIR/media"};
    QTest::newRow("other name without parameters") << "install" << QStringList() << false << QStringList();
    QTest::newRow("kxvsetup /Q") << "kxvsetup" << QStringList{"/Q", "/I:$DIR/target"} << false << QStringList();
    // The given switches come first and the source folder is appended as /s:, which tells the copy
    // where the media are.
    QTest::newRow("setup /Q") << "setup" << QStringList{"/Q", "/I:$DIR/target"} << true
                              << QStringList{"/Q", "/I:$DIR/target", "/s:$DIR/media"};
    // Two things in one row: a folder with a blank stays a single argument, and /LANG:de is not
    // among the arguments handed to the copy.
    QTest::newRow("setup with a folder with blanks")
        << "setup" << QStringList{"/I:$DIR/Program Files/X", "/LANG:de", "/N"} << true
        << QStringList{"/I:$DIR/Program Files/X", "/N", "/s:$DIR/media"};
    // The switch alone, even with an empty value, keeps a program named setup from relaunching.
    QTest::newRow("setup /S: runs in place") << "setup" << QStringList{"/Q", "/S:"} << false << QStringList();
    // The copy is not given /CLEANUP again but /RUNCLEANUP with the full path of the description
    // as a separate argument.
    QTest::newRow("setup /CLEANUP relaunches with /RUNCLEANUP")
        << "setup" << QStringList{"/CLEANUP"} << true << QStringList{"/s:$DIR/media", "/RUNCLEANUP", "$DIR/media/CLEANUP.INI"};
  }
  void runsInPlaceOrRelaunches()
  {
    QFETCH(QString, name);
    QFETCH(QStringList, arguments);
    QFETCH(bool, relaunch);
    QFETCH(QStringList, copyArguments);
    for (QString& argument : arguments)
      argument.replace("$DIR", dir());
    for (QString& argument : copyArguments)
      argument.replace("$DIR", dir());
    // These two descriptions exist only for the row that needs them and are removed at the end, so
    // that the other rows run without them.
    if (name == "setup" && arguments.contains("/CLEANUP"))
      QVERIFY(WriteTestFile(dir() + "/media/CLEANUP.INI", "[System Info]\nName=Demo\n"));
    if (name == "install")
      QVERIFY(WriteTestFile(dir() + "/media/install.INI", "[System Info]\nName=Demo\n"));
    // Plain text is enough for the program file, since run() replaces the start of the copy and
    // nothing executes it.
    QVERIFY(WriteTestFile(dir() + "/media/" + name, "the program"));
    const TRunResult result = run(dir() + "/media/" + name, arguments);
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.relaunched, relaunch);
    if (relaunch) {
      QCOMPARE(result.arguments, copyArguments);
      QCOMPARE(QFileInfo(result.program).fileName(), QStringLiteral("QvxSetup"));
      const QFileInfo folder(result.folder);
      QCOMPARE(folder.absolutePath(), QDir::cleanPath(tmp()));
      QVERIFY(folder.fileName().startsWith("kxvsetup-"));
      // Masks out the read and write bits of group and others and expects none of them set. A
      // folder with mode 0700 gives 0 and passes; one with 0755 keeps two read bits and fails.
      QCOMPARE(folder.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
               QFile::Permissions());
      QVERIFY(QFileInfo::exists(result.folder + "/QvxSetup.ini"));
    }
    // The wizard is due only when the program stays in place and /Q is absent. So "install"
    // without parameters opens it, "kxvsetup /Q" does not, and a relaunching "setup" leaves it to
    // the copy.
    QCOMPARE(result.wizard, !relaunch && !arguments.contains("/Q"));
    QFile::remove(dir() + "/media/CLEANUP.INI");
    QFile::remove(dir() + "/media/install.INI");
  }

  // The whole road with a real child: the copy runs from its own folder and leaves nothing behind.
  void relaunchedCopyRemovesItselfAtExit()
  {
    const QString media = dir() + "/cd";
    QDir(dir()).mkpath("cd");
    // QFile::copy does not overwrite an existing file, so an older one has to go first.
    QFile::remove(media + "/setup");
    QVERIFY(QFile::copy(QStringLiteral(KXVSETUP_PROGRAM), media + "/setup"));
    QVERIFY(WriteTestFile(media + "/setup.ini", "[System Info]\nName=Demo\n"));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", tmp());
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(media);
    process.start(media + "/setup", {"/Q", "/I:" + dir() + "/target"});
    // This waits for the first process only. The copy it started is a separate process that may
    // still be running, and its exit code is not seen here.
    QVERIFY(process.waitForFinished(60000));
    QCOMPARE(process.exitCode(), 0);
    // The copy ends on its own; wait for its log to close the run and its folder to go.
    auto copyFolders = [&] { return QDir(tmp()).entryList({"kxvsetup-*"}, QDir::Dirs); };
    // Both conditions are polled together: the log line alone would not show that the folder has
    // gone, and a missing folder alone could also mean that the copy never started.
    QTRY_VERIFY_WITH_TIMEOUT(LogLinesIn(tmp()).contains("Terminate") && copyFolders().isEmpty(), 60000);
    const QStringList log = LogLinesIn(tmp());
    QCOMPARE(log.at(0), QStringLiteral("Start"));
    // The second log line is the command line of the copy: the program inside its kxvsetup-
    // folder, the switches as given, and the source folder last.
    QVERIFY2(log.at(1).contains("/kxvsetup-") && log.at(1).contains("/QvxSetup /Q /I:") &&
                 log.at(1).endsWith(" /s:" + media),
             qPrintable(log.at(1)));
    QVERIFY(QFileInfo::exists(media + "/setup"));
    QVERIFY(QFileInfo::exists(media + "/setup.ini"));
  }

  // The folder is built by hand to look like one made by a relaunch: a kxvsetup- name in the
  // temporary folder, open to its owner only, with QvxSetup and its description inside. Run from
  // there with /s:, the program must not relaunch again and must remove the whole folder.
  void tempCopyRemovesItsFilesInProcess()
  {
    const QString copyFolder = tmp() + "/kxvsetup-test01";
    QDir().mkpath(copyFolder);
    QFile::setPermissions(copyFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(WriteTestFile(copyFolder + "/QvxSetup", "program"));
    QVERIFY(WriteTestFile(copyFolder + "/QvxSetup.ini", "[System Info]\nName=Demo\n"));
    const TRunResult result = run(copyFolder + "/QvxSetup", {"/Q", "/I:" + dir() + "/target", "/s:" + dir() + "/media"});
    QCOMPARE(result.exitCode, 0);
    QVERIFY(!result.relaunched);
    QVERIFY(!QFileInfo::exists(copyFolder));
  }

  // The switches of the relaunched copy given to an installed or media program, or a copy in a
  // folder that others may enter: the program and its description stay.
  void onlyItsOwnRelaunchCopyRemovesItself_data()
  {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("/S: on the media") << "$DIR/media/kxvsetup" << QStringList{"/Q", "/I:$DIR/target", "/S:$DIR/other"};
    QTest::newRow("/RUNCLEANUP on the media") << "$DIR/media/kxvsetup" << QStringList{"/Q", "/RUNCLEANUP", "$DIR/media/kxvsetup.ini"};
    QTest::newRow("/RUNCLEANUPWORKSTATION on the media")
        << "$DIR/media/kxvsetup" << QStringList{"/Q", "/RUNCLEANUPWORKSTATION", "$DIR/media/kxvsetup.ini"};
    // Differs from a real relaunch folder in its permissions: the name prefix, the place and the
    // program name all match, so this row shows that the access bits count as well.
    QTest::newRow("a copy folder open to others") << "$TMP/kxvsetup-open/QvxSetup" << QStringList{"/Q", "/I:$DIR/target", "/S:$DIR/media"};
  }
  void onlyItsOwnRelaunchCopyRemovesItself()
  {
    QFETCH(QString, program);
    QFETCH(QStringList, arguments);
    program.replace("$DIR", dir()).replace("$TMP", tmp());
    for (QString& argument : arguments)
      argument.replace("$DIR", dir());
    const QString folder = QFileInfo(program).absolutePath();
    QDir().mkpath(folder);
    // Sets mode 0755, which lets group and others in. It is applied to the media folder too, as
    // the rows share this code.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    // The description carries the program's name without its suffix: kxvsetup gives kxvsetup.ini
    // and QvxSetup gives QvxSetup.ini. It is written only if absent, so the one on the media stays
    // as initTestCase() made it.
    const QString description = folder + "/" + QFileInfo(program).completeBaseName() + ".ini";
    QVERIFY(WriteTestFile(program, "the program"));
    if (!QFileInfo::exists(description))
      QVERIFY(WriteTestFile(description, "[System Info]\nName=Demo\n"));
    const TRunResult result = run(program, arguments);
    QCOMPARE(result.exitCode, 0);
    QVERIFY(QFileInfo::exists(program));
    QVERIFY(QFileInfo::exists(description));
    QVERIFY(LogLinesIn(tmp()).contains(program + " is not a copy of its own relaunch; it is kept."));
  }

  // The log and the relaunch folder need a temporary folder; without one nothing is written
  // anywhere else (as root that was the file-system root).
  void unusableTempFolderStopsTheRun_data()
  {
    QTest::addColumn<QString>("tempFolder");
    QTest::addColumn<bool>("silent");
    for (const bool silent : {false, true}) {
      const char* mode = silent ? " silent" : "";
      QTest::newRow(qPrintable(QStringLiteral("missing") + mode)) << "$DIR/missing" << silent;
      QTest::newRow(qPrintable(QStringLiteral("a file") + mode)) << "$DIR/blocker" << silent;
      // Root may write to a folder whatever its permission bits say, so this row would prove
      // nothing there and is left out.
      if (::geteuid() != 0)
        QTest::newRow(qPrintable(QStringLiteral("read-only") + mode)) << "$DIR/readonly" << silent;
    }
  }
  void unusableTempFolderStopsTheRun()
  {
    QFETCH(QString, tempFolder);
    QFETCH(bool, silent);
    tempFolder.replace("$DIR", dir());
    QDir().mkpath(dir() + "/readonly");
    QFile::setPermissions(dir() + "/readonly", QFile::ReadOwner | QFile::ExeOwner);
    // Entries already in the file-system root are noted before the runs, so that only new ones
    // make the comparison at the end fail.
    const QStringList rootLogsBefore = QDir("/").entryList({"*.log", "kxvsetup-*"});
    qputenv("TMPDIR", QFile::encodeName(tempFolder));
    const QStringList arguments = silent ? QStringList{"/Q", "/I:" + dir() + "/target"} : QStringList{"/I:" + dir() + "/target"};
    // The name setup would relaunch and kxvsetup would run in place, so the same bad folder is
    // tried on both roads.
    const TRunResult relaunching = run(dir() + "/media/setup", arguments);
    const TRunResult inPlace = run(dir() + "/media/kxvsetup", arguments);
    // Put back before the checks, because a failing check leaves the function at once and the
    // following tests would then inherit the unusable folder.
    qputenv("TMPDIR", QFile::encodeName(tmp()));
    for (const TRunResult& result : {relaunching, inPlace}) {
      QCOMPARE(result.exitCode, 1);
      QVERIFY(!result.relaunched);
      QVERIFY(!result.wizard);
      if (silent) {
        QVERIFY(result.messages.isEmpty());
      } else {
        QCOMPARE(result.messages.size(), 1);
        QCOMPARE(result.messages.first().message, FormatLangStr(57, {tempFolder}));
      }
    }
    QCOMPARE(QDir("/").entryList({"*.log", "kxvsetup-*"}), rootLogsBefore);
    QVERIFY(!QFileInfo::exists(dir() + "/target"));
    QVERIFY(QDir(dir() + "/readonly").isEmpty());
  }

  // The cleanup must finish, yet the description in the workstation folder has to survive it, and
  // no kxvsetup- folder may be left in the temporary folder.
  void uninstallWorkstationWorksOnAPrivateCopy()
  {
    const TRunResult result = run(dir() + "/media/kxvsetup", {"/Q", "/UNINSTALLWORKSTATION", dir() + "/ws"});
    QCOMPARE(result.exitCode, 0);
    QVERIFY(QFileInfo::exists(dir() + "/ws/CLEANUP.INI"));
    QVERIFY(QDir(tmp()).entryList({"kxvsetup-*"}, QDir::Dirs).isEmpty());
    QVERIFY(LogLinesIn(tmp()).contains("Finish CleanUp"));
  }

  // The message column is the number of the language text expected. Where interactive is false,
  // the row is tried only with /Q.
  void badInput_data()
  {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<int>("message");
    QTest::addColumn<bool>("interactive");
    QTest::newRow("missing description") << QStringList{"$DIR/media/missing.ini"} << "" << 107 << true;
    // The word nodefault makes the test use the program name nodesc, for which no description
    // exists in the media folder.
    QTest::newRow("missing default description") << QStringList{"/I:$DIR/target"} << "nodefault" << 66 << true;
    QTest::newRow("binary description") << QStringList{"$DIR/media/binary.ini"} << "binary" << 244 << true;
    QTest::newRow("unknown switch") << QStringList{"/FOO"} << "" << 107 << true;
    QTest::newRow("switch without its value") << QStringList{"/I:"} << "" << 107 << true;
    // In the wizard the folder page stays for another folder; a silent run ends.
    QTest::newRow("a file where the folder should be") << QStringList{"/I:$DIR/blocker/sub"} << "" << 51 << false;
  }
  void badInput()
  {
    QFETCH(QStringList, arguments);
    QFETCH(QString, setUp);
    QFETCH(int, message);
    QFETCH(bool, interactive);
    for (QString& argument : arguments)
      argument.replace("$DIR", dir());
    // The length is given because the text contains null bytes: 13 characters of section name plus
    // 4 bytes make 17. Without it the array would end at the first null and hold a plain section
    // line.
    QVERIFY(WriteTestFile(dir() + "/media/binary.ini", QByteArray("[System Info]\0\0\x01\x02", 17)));
    const QString program = dir() + (setUp == "nodefault" ? "/media/nodesc" : "/media/kxvsetup");
    // The same input is tried with a user present and with /Q, since the error must reach a
    // message in one case and the log in the other.
    for (const bool silent : {false, true}) {
      if (!silent && !interactive)
        continue;
      clearTmp();
      const QStringList used = silent ? QStringList{"/Q"} + arguments : arguments;
      const TRunResult result = run(program, used, [](TSetupEngine&, TScriptedWork& work) { work.usePendingWhereTo = true; });
      QCOMPARE(result.exitCode, 1);
      QVERIFY(!result.relaunched);
      QVERIFY(!QFileInfo::exists(dir() + "/target"));
      // Keeps the fixed part of the text before its first placeholder, so the check does not
      // depend on the values filled in. If the text has no percent sign, indexOf gives -1 and
      // left(-1) returns the whole text.
      const QString beginning = GetLangStr(message).left(GetLangStr(message).indexOf('%'));
      if (silent) {
        QVERIFY(result.messages.isEmpty());
        const QStringList log = LogLinesIn(tmp());
        // The error may stand anywhere in the log, as other lines are written around it; the whole
        // log is printed if it is not found.
        QVERIFY2(std::any_of(log.cbegin(), log.cend(), [&](const QString& line) { return line.startsWith(beginning); }),
                 qPrintable(log.join('|')));
      } else {
        QVERIFY(!result.messages.isEmpty());
        QVERIFY2(result.messages.first().message.startsWith(beginning), qPrintable(result.messages.first().message));
        QCOMPARE(result.messages.first().caption, GetLangStr(109));
      }
    }
  }

  // A silent run that stops short of the end says so in its log and ends with exit code 1.
  void silentRunThatDoesNotFinishFails_data()
  {
    QTest::addColumn<QString>("setUp");
    QTest::newRow("system rights") << "adminrights";
    QTest::newRow("user rights") << "norights";
    QTest::newRow("a running program") << "running";
    QTest::newRow("marked failed") << "failed";
  }
  void silentRunThatDoesNotFinishFails()
  {
    QFETCH(QString, setUp);
    // The lambda runs inside run(), before the engine takes over the work. Each row spoils one
    // condition and leaves the others good: for "running", userRightsHold is true and appRunning
    // is true.
    const TRunResult result = run(dir() + "/media/kxvsetup", {"/Q", "/I:" + dir() + "/target"},
                                  [&](TSetupEngine& engine, TScriptedWork& work) {
                                    if (setUp == "adminrights") {
                                      engine.InstallUserRights = 2;
                                      engine.AdministratorTest = [] { return false; };
                                    }
                                    work.userRightsHold = setUp != "norights";
                                    work.appRunning = setUp == "running";
                                    if (setUp == "failed")
                                      work.failureInInstall = "a file could not be written";
                                  });
    QCOMPARE(result.exitCode, 1);
    const QStringList log = LogLinesIn(tmp());
    // A failure in the install leaves its own text in the log. The other rows stop earlier, and
    // their last log line names the step where the run ended.
    if (setUp == "failed")
      QVERIFY(log.contains("a file could not be written"));
    else
      QVERIFY2(log.last().startsWith("Setup stopped at \"Verify") || log.last().startsWith("Setup stopped at \"Application"),
               qPrintable(log.last()));
  }

  // A description whose first main option is missing, or a text that is no description at all,
  // gives error 47 and installs nothing.
  void descriptionWithoutOptions_data()
  {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("no [IMainOption1]") << QByteArray("[System Info]\nName=Demo\n[IMainOption2]\nCaption=Late\n");
    QTest::newRow("a letter") << QByteArray("Dear reader,\nthis is no install description.\n");
  }
  void descriptionWithoutOptions()
  {
    QFETCH(QByteArray, text);
    const QString folder = dir() + "/nooptions";
    QDir().mkpath(folder);
    QVERIFY(WriteTestFile(folder + "/kxvsetup.ini", text));
    QStringList calls;
    const TRunResult result = run(folder + "/kxvsetup", {"/Q", "/I:" + dir() + "/target"},
                                  [&](TSetupEngine&, TScriptedWork& work) { work.readDescription = true; });
    QCOMPARE(result.exitCode, 1);
    QVERIFY(result.messages.isEmpty());
    const QStringList log = LogLinesIn(tmp());
    // The text names the missing section and the bare file name, without its folder.
    QVERIFY2(log.contains(FormatLangStr(47, {"IMainOption1", "kxvsetup.ini"})), qPrintable(log.join('|')));
    QVERIFY(!log.contains("Install files"));
    QVERIFY(log.last().startsWith("Setup stopped at"));
    QVERIFY(!QFileInfo::exists(dir() + "/target"));
  }

  // The whole program under the user's locale as the environment gives it: the language line of
  // the locale is chosen, and a silent run sets only the choices whose conditions hold for it.
  void choicesFollowTheLocale_data()
  {
    // The description used lists DK and UK with DK as LangCode. The locale en_GB leads to UK and
    // so to English=1; de_DE has no line of its own there and falls back to DK, which gives
    // Danish=1. Docs=full appears in both rows because its choice has no condition.
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QStringList>("choices");
    QTest::newRow("en_GB.UTF-8") << "en_GB.UTF-8" << QStringList{"Set choice: English=1", "Set choice: Docs=full"};
    QTest::newRow("de_DE.UTF-8") << "de_DE.UTF-8" << QStringList{"Set choice: Danish=1", "Set choice: Docs=full"};
  }
  void choicesFollowTheLocale()
  {
    QFETCH(QString, lang);
    QFETCH(QStringList, choices);
    const QString media = dir() + "/locale";
    QDir().mkpath(media);
    QFile::remove(media + "/kxvsetup");
    QVERIFY(QFile::copy(QStringLiteral(KXVSETUP_PROGRAM), media + "/kxvsetup"));
    // The last choice has selected=1 but no SilentSelected, so a silent run must not set it:
    // Asked=1 is missing from both expected lists.
    QVERIFY(WriteTestFile(media + "/kxvsetup.ini",
                          "[System Info]\nName=Demo\nSystemDir=Demo\n[Language]\nLangCode=DK\n1030=DK\n2057=UK\n"
                          "[IChoice]\noption1=Yes\nvalue1=English=1\nSilentSelected=1\nConditions=LANGCODE=UK\n"
                          "[IChoice1]\noption1=Yes\nvalue1=Danish=1\nSilentSelected=1\nConditions=LANGCODE=DK\n"
                          "[IChoice2]\noption1=Full\noption2=Small\nvalue1=Docs=full\nvalue2=Docs=small\nSilentSelected=1\n"
                          "[IChoice3]\noption1=Asked\nvalue1=Asked=1\nselected=1\n"
                          "[IMainOption1]\nCaption=Program\n[ISubOption1.1]\nCaption=Files\nSelected=1\n"));
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("TMPDIR", tmp());
    // These variables take precedence over LANG. If the tester's own environment had one of them
    // set, it would decide the language instead of the row.
    environment.remove("LC_ALL");
    environment.remove("LC_MESSAGES");
    environment.remove("LANGUAGE");
    environment.insert("LANG", lang);
    process.setProcessEnvironment(environment);
    // Under the name kxvsetup the program runs in place, so the end of this process is the end of
    // the run and the log can be read without polling.
    process.start(media + "/kxvsetup", {"/Q", "/I:" + dir() + "/target"});
    QVERIFY(process.waitForFinished(60000));
    const QStringList log = LogLinesIn(tmp());
    // Compares the complete filtered list, so an extra choice or another order fails as well as a
    // missing one.
    QCOMPARE(log.filter("Set choice"), choices);
    QVERIFY2(log.contains("Terminate"), qPrintable(log.join('|')));
  }

  // The folder holds only WSTATION.INI, with ManWs=0. Even without any switch the run must end
  // with code 1 and a single message that carries the product name from the description.
  void workstationSetupThatTheDescriptionRefuses()
  {
    const QString folder = dir() + "/wsonly";
    QDir().mkpath(folder);
    QVERIFY(WriteTestFile(folder + "/WSTATION.INI", "[System Info]\nName=Demo\nManWs=0\n"));
    const TRunResult result = run(folder + "/kxvsetup", {});
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.messages.size(), 1);
    QVERIFY(result.messages.first().plain);
    QCOMPARE(result.messages.first().message, QStringLiteral("Demo does not support workstation setup"));
  }

  // The description's language, or the one the command line picks among the description's.
  void runSpeaksTheChosenLanguage_data()
  {
    // The description offers DE, UK and FR with DE as LangCode. A code in small letters is
    // matched, so fr gives FR, while it is not offered and leaves DE in force.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("code");
    QTest::newRow("from the description") << QStringList{"/Q"} << "DE";
    QTest::newRow("from the command line") << QStringList{"/Q", "/LANG:fr"} << "FR";
    QTest::newRow("a code the description lacks") << QStringList{"/Q", "/LANG:it"} << "DE";
  }
  void runSpeaksTheChosenLanguage()
  {
    QFETCH(QStringList, arguments);
    QFETCH(QString, code);
    const QString folder = dir() + "/lang";
    QDir().mkpath(folder);
    QVERIFY(WriteTestFile(folder + "/kxvsetup.ini",
                          "[System Info]\nName=Demo\n[Language]\nLangCode=DE\n1031=DE\n2057=UK\n1036=FR\n"
                          "[FR_Texts]\nPRODUCT=Produit\n"));
    const TRunResult result = run(folder + "/kxvsetup", arguments + QStringList{"/I:" + dir() + "/target"});
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(GetLangCode(), code);
    // A table loaded separately gives the expected text, so the check does not rest on the
    // language state that the run itself has set.
    TRSLanguage table(QStringLiteral("QVXLANG"), QStringLiteral("UK"));
    QVERIFY(table.load(code));
    QCOMPARE(GetLangStr(29), table.cell(29, code));
    QCOMPARE(lastInfoLines.value(1), table.cell(29, code));
    // The run changed the language of the whole process; later tests expect the English texts
    // again.
    SetLanguage("uk");
  }

  // Descriptions made on Windows arrive as UTF-16 with a mark or in Windows-1252.
  void descriptionsInTheirEncodings_data()
  {
    QTest::addColumn<QByteArray>("bytes");
    const QString text = QStringLiteral("[System Info]\r\nName=\u00c6r\u00f8\r\n[Language]\r\nLangCode=DK\r\n1030=DK\r\n");
    QByteArray utf16 = "\xFF\xFE";
    // Writes each unit low byte first, after the mark FF FE. The letter U+00C6, for example,
    // becomes the bytes C6 00.
    for (const QChar c : text)
      utf16 += char(c.unicode() & 0xFF), utf16 += char(c.unicode() >> 8);
    QTest::newRow("UTF-16LE with mark") << utf16;
    QTest::newRow("UTF-8 without mark") << text.toUtf8();
    // Latin-1 and Windows-1252 agree on the two accented letters used here. The first becomes the
    // single byte C6 followed by a plain r, which is not valid UTF-8, so the reader can tell this
    // row from the one before.
    QTest::newRow("Windows-1252") << text.toLatin1();
  }
  void descriptionsInTheirEncodings()
  {
    QFETCH(QByteArray, bytes);
    const QString folder = dir() + "/encodings";
    QDir().mkpath(folder);
    QVERIFY(WriteTestFile(folder + "/kxvsetup.ini", bytes));
    const TRunResult result = run(folder + "/kxvsetup", {"/Q", "/I:" + dir() + "/target"});
    QCOMPARE(result.exitCode, 0);
    // The language section stands after the accented name, and the language was not DK before the
    // run, so this code appears only if the text was decoded and read past that name.
    QCOMPARE(GetLangCode(), QStringLiteral("DK"));
    SetLanguage("uk");
  }

  // The unknown switch stops the run, but the language of the description must already be in force
  // by then: both the title and the text of the message are compared with the German column.
  void languageOfTheDescriptionShowsInMessages()
  {
    const QString folder = dir() + "/langmsg";
    QDir().mkpath(folder);
    QVERIFY(WriteTestFile(folder + "/kxvsetup.ini", "[System Info]\nName=Demo\n[Language]\nLangCode=DE\n1031=DE\n"));
    const TRunResult result = run(folder + "/kxvsetup", {"/FOO"});
    QCOMPARE(result.exitCode, 1);
    TRSLanguage table(QStringLiteral("QVXLANG"), QStringLiteral("UK"));
    QVERIFY(table.load("DE"));
    QCOMPARE(result.messages.first().caption, table.cell(109, "DE"));
    QCOMPARE(result.messages.first().message, FormatSetupText(table.cell(107, "DE"), {"/FOO", "kxvsetup"}));
    SetLanguage("uk");
  }
};

static TTestRegistration<TestSetupProgram> registration;
#include "tst_program.moc"
