// Guards the step machine: a silent run walks the steps of each setup mode in their order, the
// conditions of the table change the road, the wizard's back stack returns to the right steps,
// the finish texts fit the mode, and a silent run never restarts or logs off the computer.

#include "GlobalDefs.h"
#include "Language.h"
#include "SetupEngine.h"
#include "SetupMessages.h"
#include "SetupTestSupport.h"
#include "StepDriver.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The lambda runs once during static initialisation, before main, so GetStepName must work without
// any run-time setup. A number that has no step yields a text such as "Unknown step: 8", not an
// empty string, so a blank log line is never mistaken for a step.
const QStringList stepNames = [] {
  QStringList names;
  for (int step = 0; step < StepTypeCount; ++step)
    names << TSetupEngine::GetStepName(step);
  return names;
}();

}  // namespace

// Each test gets a fresh engine from makeEngine, with a scripted work object in place of the real
// one. The script decides what the machine meets (size, rights, running program) and records in
// its calls list what the machine asked for. Tests judge a run by that list, by the log file and
// by the engine's own state.
class TestSetupEngine : public QObject {
  Q_OBJECT

  QTemporaryDir fFolder;
  // Replaced by each makeEngine call, which ends the life of the previous engine, so a reference
  // must not be kept from one call to the next. It is declared after fFolder and is therefore
  // destroyed before the folder with the logs is removed.
  std::unique_ptr<TSetupEngine> fEngine;
  // Borrowed: the engine receives the owning pointer through setWork. It is valid only as long as
  // the engine of the latest makeEngine call.
  TScriptedWork* fWork = nullptr;

  // Builds a clean engine for one setup mode. The globals are shared by the whole program, so they
  // are reset first, and the mode and target path are set before the engine is constructed.
  // Options that differ between tests are set on the returned reference before ExecuteStep.
  TSetupEngine& makeEngine(quint8 mode, bool silent)
  {
    Globals().reset();
    Globals().SetupMode = mode;
    Globals().InstallPath = fFolder.filePath("target");
    fEngine = std::make_unique<TSetupEngine>();
    auto work = std::make_unique<TScriptedWork>();
    // The raw pointer has to be taken before the move, because work is null afterwards.
    fWork = work.get();
    fEngine->setWork(std::move(work));
    fEngine->Silent = silent;
    fEngine->doLog = true;
    fEngine->setLogFileName(fFolder.filePath(QStringLiteral("run%1.log").arg(mode)));
    // The log name depends on the mode alone, so all mode 0 runs share run0.log. Without the
    // removal, steps of an earlier run could be read as those of this one, notLoggingWritesNoFile
    // could find an old file, and logRefusesAPlantedLink could not create its link.
    QFile::remove(fEngine->LogFileName());
    return *fEngine;
  }

  // The step names of the log, in order.
  QStringList loggedSteps() const
  {
    QStringList steps;
    // A line counts as a step only when it equals a step name in full. Indented entries such as "
    // Install" and message texts are passed over.
    for (const QString& line : ReadLogLines(fEngine->LogFileName()))
      if (stepNames.contains(line))
        steps << line;
    return steps;
  }

private slots:
  // Qt Test calls this before the data functions, and the language must be set by then:
  // finishTexts_data already fetches texts with GetLangStr. If the folder check fails here, Qt
  // Test skips the tests.
  void initTestCase()
  {
    QVERIFY(fFolder.isValid());
    SetBuiltInLanguageTableEnabled(true);
    SetLanguage(QStringLiteral("uk"));
  }

  // setUp is a comma-separated list of words that silentWalk turns into engine and script
  // settings; a word left out means the ordinary case. expected is the complete walk, so an extra,
  // missing or swapped step fails the row.
  void silentWalk_data()
  {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("setUp");
    QTest::addColumn<QStringList>("expected");
    // The fullest road of mode 0. "do Force shortcuts" needs the word groups and "Update Uninstall
    // info" needs key, whereas "Update shortcuts" and "Copy Externals" are entered even without
    // groups or externals, as the welcome row shows.
    const QStringList mode0 = {"Start", "Select Language", "Set Language", "Install or Update",
                               "Verify SystemInfo Users rights", "Application Run Test", "Read Options",
                               "Start Info", "User Accept Licenses", "Where To Install", "Check Installpath",
                               "Read Externals", "Default or Custom", "Execute Choices", "Verify user rigths",
                               "Confirm", "Install files", "Update shortcuts", "do Force shortcuts",
                               "Update Uninstall info", "Copy Externals", "Execute externals", "Final info",
                               "Finish", "Terminate"};
    QTest::newRow("mode 0: install") << 0 << "groups,key,externals" << mode0;
    // The picture takes the place of both language steps. With neither groups nor key given, the
    // walk also goes from "Update shortcuts" straight to "Copy Externals".
    QTest::newRow("mode 0 with welcome picture")
        << 0 << "welcome"
        << QStringList{"Start", "Show Welcome Picture", "Install or Update", "Verify SystemInfo Users rights",
                       "Application Run Test", "Read Options", "Start Info", "User Accept Licenses",
                       "Where To Install", "Check Installpath", "Read Externals", "Default or Custom",
                       "Execute Choices", "Verify user rigths", "Confirm", "Install files", "Update shortcuts",
                       "Copy Externals", "Execute externals", "Final info", "Finish", "Terminate"};
    // With an install size of 0 the machine jumps from the user rights step to "Copy Externals",
    // passing over the confirmation, the unpacking and the shortcuts.
    QTest::newRow("mode 0: nothing to install skips to the externals")
        << 0 << "size0"
        << QStringList{"Start", "Select Language", "Set Language", "Install or Update",
                       "Verify SystemInfo Users rights", "Application Run Test", "Read Options", "Start Info",
                       "User Accept Licenses", "Where To Install", "Check Installpath", "Read Externals",
                       "Default or Custom", "Execute Choices", "Verify user rigths", "Copy Externals",
                       "Execute externals", "Final info", "Finish", "Terminate"};
    // The words groups and key are given on purpose: NetInstall must suppress their two steps even
    // though both conditions are met.
    QTest::newRow("mode 0: network-only makes no shortcuts or uninstall entry")
        << 0 << "groups,key,net"
        << QStringList{"Start", "Select Language", "Set Language", "Install or Update",
                       "Verify SystemInfo Users rights", "Application Run Test", "Read Options", "Start Info",
                       "User Accept Licenses", "Where To Install", "Check Installpath", "Read Externals",
                       "Default or Custom", "Execute Choices", "Verify user rigths", "Confirm", "Install files",
                       "Update shortcuts", "Copy Externals", "Execute externals", "Final info", "Finish",
                       "Terminate"};
    // Modes 2 and 3 share one road. Compared with mode 0 it has no start info, licences, choices,
    // user rights check or confirmation, but it still checks the folder and reads the externals
    // before installing.
    const QStringList workstation = {"Start", "Select Language", "Set Language", "Install or Update",
                                     "Verify SystemInfo Users rights", "Application Run Test", "Read Options",
                                     "Where To Install", "Check Installpath", "Read Externals", "Install files",
                                     "Update shortcuts", "do Force shortcuts", "Update Uninstall info",
                                     "Copy Externals", "Execute externals", "Final info", "Finish", "Terminate"};
    QTest::newRow("mode 2: workstation setup") << 2 << "groups,key" << workstation;
    QTest::newRow("mode 3: workstation update") << 3 << "groups,key" << workstation;
    // Shared by modes 1 and 4. The test for a running program stands before "Clean up execute", so
    // a running program can be noticed before the clean-up itself begins.
    const QStringList cleanUp = {"Start", "Start clean up", "Clean up dir info", "Application Run Test",
                                 "Clean up execute", "Finish CleanUp", "Terminate"};
    QTest::newRow("mode 1: uninstall") << 1 << "" << cleanUp;
    QTest::newRow("mode 4: workstation clean-up") << 4 << "" << cleanUp;
    // CleanUpErrors inserts one step between the clean-up and its finish; the rest of the road
    // stays the same.
    QTest::newRow("mode 1 with errors")
        << 1 << "cleanuperrors"
        << QStringList{"Start", "Start clean up", "Clean up dir info", "Application Run Test", "Clean up execute",
                       "Clean up show errors", "Finish CleanUp", "Terminate"};
    // This row and the next three end early: "Terminate" follows the failed step directly. No
    // finish step is in the list, so silentWalk expects Terminated to be true but RunFinished to
    // be false.
    QTest::newRow("a running program ends the run")
        << 0 << "running"
        << QStringList{"Start", "Select Language", "Set Language", "Install or Update",
                       "Verify SystemInfo Users rights", "Application Run Test", "Terminate"};
    QTest::newRow("no options end the run")
        << 0 << "nooptions"
        << QStringList{"Start", "Select Language", "Set Language", "Install or Update",
                       "Verify SystemInfo Users rights", "Application Run Test", "Read Options", "Terminate"};
    QTest::newRow("a failed folder check ends the run")
        << 0 << "nofolder"
        << QStringList{"Start", "Select Language", "Set Language", "Install or Update",
                       "Verify SystemInfo Users rights", "Application Run Test", "Read Options", "Start Info",
                       "User Accept Licenses", "Where To Install", "Check Installpath", "Terminate"};
    QTest::newRow("refused user rights end the run")
        << 0 << "norights"
        << QStringList{"Start", "Select Language", "Set Language", "Install or Update",
                       "Verify SystemInfo Users rights", "Application Run Test", "Read Options", "Start Info",
                       "User Accept Licenses", "Where To Install", "Check Installpath", "Read Externals",
                       "Default or Custom", "Execute Choices", "Verify user rigths", "Terminate"};
    // The one row whose list does not end in "Terminate". The machine stays where the rights check
    // failed, so both Terminated and RunFinished must be false and no saved clean-up record is
    // demanded.
    QTest::newRow("failed system rights stop without terminating")
        << 0 << "adminrights"
        << QStringList{"Start", "Select Language", "Set Language", "Install or Update",
                       "Verify SystemInfo Users rights"};
  }

  void silentWalk()
  {
    QFETCH(int, mode);
    QFETCH(QString, setUp);
    QFETCH(QStringList, expected);
    TSetupEngine& engine = makeEngine(quint8(mode), true);
    const QStringList options = setUp.split(',', Qt::SkipEmptyParts);
    engine.ShowWelcomePicture = options.contains("welcome");
    engine.GroupUpdate = options.contains("groups");
    engine.CleanUpErrors = options.contains("cleanuperrors");
    Globals().NetInstall = options.contains("net");
    if (options.contains("key"))
      engine.UninstallInfo.Key = QStringLiteral("Demo");
    fWork->externalPrograms = options.contains("externals") ? 1 : 0;
    fWork->installSize = options.contains("size0") ? 0 : 1000;
    fWork->appRunning = options.contains("running");
    fWork->optionsLoad = !options.contains("nooptions");
    fWork->whereToHolds = !options.contains("nofolder");
    fWork->userRightsHold = !options.contains("norights");
    // The rights test is replaced by a function that answers no, so the result does not depend on
    // the account that runs the tests.
    if (options.contains("adminrights")) {
      engine.InstallUserRights = 2;
      engine.AdministratorTest = [] { return false; };
    }
    engine.CommandLine = QStringLiteral("kxvsetup /Q");
    // In a silent run a single call goes through the whole chain, so everything must be set up
    // beforehand.
    engine.ExecuteStep();
    QCOMPARE(loggedSteps(), expected);
    // List membership compares whole names, so "Finish" does not cover "Finish CleanUp" and both
    // are asked for. Example: the running row contains neither, which gives false here, while its
    // last entry "Terminate" makes the next comparison expect true.
    const bool reachedTheEnd = expected.contains("Finish") || expected.contains("Finish CleanUp");
    QCOMPARE(engine.RunFinished(), reachedTheEnd);
    QCOMPARE(engine.Terminated(), expected.last() == QLatin1String("Terminate"));
    // Every road through the machine saves the clean-up record once it has terminated.
    if (engine.Terminated())
      QVERIFY(fWork->calls.contains("SaveCleanUpIni"));
  }

  // The network copy records what it copies, so the record is open before it even when the
  // install-files step that opens it was passed over.
  void recordIsOpenForTheNetworkCopy_data()
  {
    QTest::addColumn<bool>("nothingToUnpack");
    QTest::newRow("nothing to unpack") << true;
    QTest::newRow("files unpacked first") << false;
  }
  // Checks the order in the recorded calls, not just their presence: the record must be opened
  // before the copy and must not be saved in between.
  void recordIsOpenForTheNetworkCopy()
  {
    QFETCH(bool, nothingToUnpack);
    TSetupEngine& engine = makeEngine(0, true);
    Globals().NetInstall = true;
    fWork->externalPrograms = 1;
    fWork->installSize = nothingToUnpack ? 0 : 1000;
    engine.ExecuteStep();
    const qsizetype copy = fWork->calls.indexOf("CopyExternals");
    QVERIFY(copy > 0);
    // Searches backwards from the copy, so it finds the nearest opening before it; one that came
    // later would not count.
    const qsizetype opened = fWork->calls.lastIndexOf("OpenCleanUpIni", copy);
    QVERIFY(opened >= 0);
    QVERIFY(!fWork->calls.mid(opened, copy - opened).contains("SaveCleanUpIni"));
    // The total must be one in both rows. When files were unpacked first the record is already
    // open, and the copy has to use it without opening it a second time.
    QCOMPARE(fWork->calls.count("OpenCleanUpIni"), 1);
  }

  // A message's "&&" is a line break in the log, as in the message dialog.
  void messagesBreakTheirLinesInTheLog_data()
  {
    QTest::addColumn<bool>("inTheErrorLog");
    QTest::newRow("message of a silent run") << false;
    QTest::newRow("error log at the end") << true;
  }
  // Takes the same message along two roads into the log: directly through LogAndShowMsg, or
  // collected in ErrorLog and written by the finish step under an "ERRORLOG" heading.
  void messagesBreakTheirLinesInTheLog()
  {
    QFETCH(bool, inTheErrorLog);
    TSetupEngine& engine = makeEngine(0, true);
    // The two arguments fill text 184, whose "&&" must split it: the first log line ends with the
    // file's path and the next one holds the question about the other files.
    const QString message = FormatLangStr(184, {"-1", "/srv/demo/Drv/a.bin"});
    if (inTheErrorLog) {
      engine.ErrorLog << message;
      // Setting NextStep before ExecuteStep starts the machine at that step, so the steps before
      // it are not run.
      engine.NextStep = stFinish;
      engine.ExecuteStep();
    } else {
      engine.LogAndShowMsg(GetLangStr(138), message, mtError);
    }
    const QStringList lines = ReadLogLines(engine.LogFileName());
    const qsizetype first = lines.indexOf("Error -1, while copying /srv/demo/Drv/a.bin");
    QVERIFY2(first >= 0, qPrintable(lines.join('|')));
    // value returns an empty string when there is no following line, so a missing second half
    // fails the comparison instead of reading past the list.
    QCOMPARE(lines.value(first + 1), QStringLiteral("Continue copy of other files ?"));
    QVERIFY(lines.filter("&&").isEmpty());
    QCOMPARE(lines.indexOf("ERRORLOG") >= 0, inTheErrorLog);
  }

  void silentLogKeepsTheCommandLineAndInstallLine()
  {
    TSetupEngine& engine = makeEngine(0, true);
    engine.CommandLine = QStringLiteral("/x/kxvsetup /Q /I:/x/y");
    engine.ExecuteStep();
    const QStringList lines = ReadLogLines(engine.LogFileName());
    QCOMPARE(lines.mid(0, 2), (QStringList{"Start", "/x/kxvsetup /Q /I:/x/y"}));
    QVERIFY(lines.contains("   Install"));
    QVERIFY(lines.contains("   Use Default Options"));
    // The bytes are read without text mode because ReadLogLines hands out lines without their
    // endings. Only this check sees that the log uses carriage return and line feed.
    QFile raw(engine.LogFileName());
    QVERIFY(raw.open(QIODevice::ReadOnly));
    QVERIFY(raw.readAll().startsWith("Start\r\n"));
  }

  void silentShortcutsMakeEverythingWithoutDialogs()
  {
    TSetupEngine& engine = makeEngine(0, true);
    engine.GroupUpdate = true;
    engine.ExecuteStep();
    // The scripted work records a call as its name followed by its arguments, so the whole entry
    // has to match; a call with other arguments would fail.
    QVERIFY(fWork->calls.contains("UpdateProgramGroups 1 1"));
  }

  void notLoggingWritesNoFile()
  {
    TSetupEngine& engine = makeEngine(0, true);
    engine.doLog = false;
    engine.ExecuteStep();
    QVERIFY(!QFileInfo::exists(engine.LogFileName()));
  }

  // The link is made after makeEngine has cleared the log name, since QFile::link does not
  // overwrite. If Log followed the link, the line would end up in victim.txt and its content would
  // no longer be "keep".
  void logRefusesAPlantedLink()
  {
    TSetupEngine& engine = makeEngine(0, true);
    const QString victim = fFolder.filePath("victim.txt");
    QVERIFY(WriteTestFile(victim, "keep\n"));
    QVERIFY(QFile::link(victim, engine.LogFileName()));
    engine.Log(QStringLiteral("a line"));
    QFile file(victim);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("keep\n"));
    // Removes the link itself, not the file it points to.
    QFile::remove(engine.LogFileName());
  }

  // The name is the program's base name, then day, month and two-digit year, then the time, each
  // padded with zeros: 7 March 2026, 9:05:04 gives 070326 and 090504. The folder is the temporary
  // one, not that of the program.
  void logFileName()
  {
    const QDateTime when(QDate(2026, 3, 7), QTime(9, 5, 4));
    QCOMPARE(QFileInfo(TSetupEngine::MakeLogFileName("/media/cd/setup", when)).fileName(),
             QStringLiteral("setup_070326_090504.log"));
    QVERIFY(TSetupEngine::MakeLogFileName("/media/cd/setup", when).startsWith(QDir::tempPath()));
  }

  // The log holds these names and silentWalk compares them letter for letter, so changing a name
  // means changing the expected walks too. The numbers 8 and 40 stand for no step and are answered
  // with a text that carries the number.
  void stepNamesOfTheTable()
  {
    QCOMPARE(TSetupEngine::GetStepName(stVerifyUserRights), QStringLiteral("Verify user rigths"));
    QCOMPARE(TSetupEngine::GetStepName(stDoForceUpdGroups), QStringLiteral("do Force shortcuts"));
    QCOMPARE(TSetupEngine::GetStepName(8), QStringLiteral("Unknown step: 8"));
    QCOMPARE(TSetupEngine::GetStepName(40), QStringLiteral("Unknown step: 40"));
  }

  // answer is what the message sink replies: 1 for yes, 2 for no. The silent row has a yes waiting
  // and must still not restart, which shows that the silent mode decides and not the reply.
  void silentRunNeverRestarts_data()
  {
    QTest::addColumn<bool>("silent");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("expected");
    QTest::newRow("silent") << true << 1 << "";
    QTest::newRow("wizard, yes") << false << 1 << "RebootWindows";
    QTest::newRow("wizard, no") << false << 2 << "";
  }
  void silentRunNeverRestarts()
  {
    QFETCH(bool, silent);
    QFETCH(int, answer);
    QFETCH(QString, expected);
    TSetupEngine& engine = makeEngine(0, silent);
    TRecordingMessageSink sink;
    sink.answers << answer;
    SetMessageSink(&sink);
    engine.ExternalReboot = true;
    // The explicit std::function type gives both branches a common type; a silent run gets an
    // empty function, the wizard a callback that does nothing.
    engine.OnStep = silent ? std::function<void(TSetupEngine&)>() : [](TSetupEngine&) {};
    engine.NextStep = stFinish;
    engine.ExecuteStep();
    // The sink is a local object, so it must be unregistered before the checks: a failing QCOMPARE
    // returns at once and would leave a pointer to a dead object behind.
    SetMessageSink(nullptr);
    QCOMPARE(fWork->calls.contains("RebootWindows"), !expected.isEmpty());
    QVERIFY(!fWork->calls.contains("LogOffWindows"));
    // Only the wizard rows are sure to have a message; in a silent run first could be called on an
    // empty list.
    if (!silent)
      QCOMPARE(sink.messages.first().message, FormatLangStr(224, {engine.SystemName()}));
  }

  void runOnExit_data()
  {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("started");
    QTest::newRow("install starts it, ? for quotes") << 0 << "StartProgram \"/opt/My App/x\" -a";
    QTest::newRow("uninstall never starts it") << 1 << "";
  }
  // A question mark in RunOnExit stands for a double quote, so ?/opt/My App/x? -a keeps the path
  // with its space together as one quoted part. Comparing the list of starts also proves that the
  // program is started exactly once, or not at all for an uninstall.
  void runOnExit()
  {
    QFETCH(int, mode);
    QFETCH(QString, started);
    TSetupEngine& engine = makeEngine(quint8(mode), true);
    engine.RunOnExit = QStringLiteral("?/opt/My App/x? -a");
    engine.ExecuteStep();
    QStringList starts;
    for (const QString& call : fWork->calls)
      if (call.startsWith("StartProgram"))
        starts << call;
    QCOMPARE(starts, started.isEmpty() ? QStringList() : QStringList{started});
  }

  // There are three lines in each case, with empty ones as fillers. Modes 1, 2 and 4 put the
  // system name in the middle, modes 0 and 3 put it first. For these two the install mode goes
  // with the text: 29 for 1 and 104 for 2.
  void finishTexts_data()
  {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("installMode");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("workstation setup") << 2 << 1 << QStringList{GetLangStr(172), "Demo", GetLangStr(173)};
    QTest::newRow("uninstall") << 1 << 1 << QStringList{"", "Demo", GetLangStr(160)};
    QTest::newRow("workstation clean-up") << 4 << 1 << QStringList{GetLangStr(172), "Demo", GetLangStr(160)};
    QTest::newRow("install") << 0 << 1 << QStringList{"Demo", GetLangStr(29), ""};
    QTest::newRow("update") << 0 << 2 << QStringList{"Demo", GetLangStr(104), ""};
    QTest::newRow("workstation update") << 3 << 2 << QStringList{"Demo", GetLangStr(104), ""};
  }
  void finishTexts()
  {
    QFETCH(int, mode);
    QFETCH(int, installMode);
    QFETCH(QStringList, expected);
    TSetupEngine& engine = makeEngine(quint8(mode), true);
    engine.fSystemName = QStringLiteral("Demo");
    engine.InstallMode = installMode;
    // The clean-up modes have a finish step of their own; starting there or at stFinish makes the
    // texts without the steps before.
    engine.NextStep = mode == 1 || mode == 4 ? stFinishCleanUp : stFinish;
    engine.ExecuteStep();
    QCOMPARE(engine.InfoLines, expected);
  }

  // A step is pushed only if Back should be able to return to it. Pages that had nothing to ask, a
  // folder given on the command line, choices after the first and steps that merely check or work
  // must leave the stack empty.
  void backStackPushes_data()
  {
    QTest::addColumn<int>("step");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("pushed");
    for (TStepTypes step : {stStart, stShowWelcomePicture, stInstUpd, stIoptions, stInstallFiles, stCleanUpStart})
      QTest::newRow(qPrintable(TSetupEngine::GetStepName(step))) << int(step) << "" << true;
    QTest::newRow("language with options") << int(stSelectLanguage) << "languages" << true;
    QTest::newRow("language without options") << int(stSelectLanguage) << "" << false;
    QTest::newRow("default/custom asked") << int(stDeftCust) << "ask" << true;
    QTest::newRow("default/custom given") << int(stDeftCust) << "" << false;
    QTest::newRow("folder page") << int(stWhereTo) << "" << true;
    QTest::newRow("folder from the command line") << int(stWhereTo) << "cmdline" << false;
    QTest::newRow("first choice") << int(stExecuteChoices) << "" << true;
    QTest::newRow("later choice") << int(stExecuteChoices) << "later" << false;
    for (TStepTypes step : {stAppRunTest, stCheckWhereTo, stFinish, stTerminate, stIconfirm})
      QTest::newRow(qPrintable(TSetupEngine::GetStepName(step))) << int(step) << "" << false;
  }
  void backStackPushes()
  {
    QFETCH(int, step);
    QFETCH(QString, condition);
    QFETCH(bool, pushed);
    TSetupEngine& engine = makeEngine(0, false);
    if (condition == "languages")
      engine.LanguageChoice().addOption().VarValue = QStringLiteral("DE");
    engine.DeftCustMode = condition == "ask" ? 0 : 1;
    engine.cmdLineInstallPath = condition == "cmdline";
    engine.ChoiceIndex = condition == "later" ? 1 : 0;
    // Step is set by hand and UpdatePrevSteps called directly, so the push rule is tested without
    // running the step.
    engine.Step = TStepTypes(step);
    engine.UpdatePrevSteps();
    QCOMPARE(engine.PrevStepCount(), pushed ? 1 : 0);
    // PrevStep takes the entry off the stack, which is why the second call below finds it empty.
    // For the stStart row both answers are the same, so there only the count above shows that
    // something was pushed.
    QCOMPARE(engine.PrevStep(), pushed ? TStepTypes(step) : stStart);
    QCOMPARE(engine.PrevStep(), stStart);  // an empty stack answers stStart
  }

  // A wizard walks forward with Next and comes back with Back to the pages it showed.
  void wizardBackReturnsToThePagesShown()
  {
    TSetupEngine& engine = makeEngine(0, false);
    for (const char* code : {"UK", "DE"}) {
      TChoiceOption& option = engine.LanguageChoice().addOption();
      option.VarValue = option.Text = QString::fromLatin1(code);
    }
    // With options present the language page is pushed on the back stack, as backStackPushes
    // shows; otherwise Back could not return to it.
    engine.LanguageChoice().setSelected(0);
    engine.DeftCustMode = 0;
    QStringList pages;
    // Records a page when it is entered and drops immediate repeats, so entering the same step
    // twice in a row leaves one entry.
    engine.OnStep = [&](TSetupEngine& e) {
      if (e.StepAction == saEnter && (pages.isEmpty() || pages.last() != TSetupEngine::GetStepName(e.Step)))
        pages << TSetupEngine::GetStepName(e.Step);
    };
    TStepDriver driver(engine);
    driver.Run();
    QCOMPARE(engine.Step, stStart);
    // Each move and the page the machine then waits at.
    const QList<std::pair<char, TStepTypes>> moves = {
        {'N', stSelectLanguage}, {'N', stInstUpd}, {'I', StReadInstallIniOptions}, {'N', stWhereTo},
        {'N', stDeftCust},       {'B', stWhereTo}, {'B', stInstUpd},            {'B', stSelectLanguage},
        {'B', stStart},          {'B', stStart}};
    // Some moves pass several steps. Next from the language page runs "Set Language" and waits at
    // stInstUpd; Back from stWhereTo passes over StReadInstallIniOptions and returns to stInstUpd.
    // The last Back finds an empty stack and stays at stStart.
    for (const auto& [move, page] : moves) {
      if (move == 'N')
        driver.Next();
      else if (move == 'I')
        driver.ChooseInstallMode(1);
      else
        driver.Back();
      QCOMPARE(engine.Step, page);
    }
    // "Set Language" appears here although the machine does not wait at it, because the callback
    // sees each entered step.
    QCOMPARE(pages.mid(0, 4), (QStringList{"Start", "Select Language", "Set Language", "Install or Update"}));
    // Forward again to the end: the default options, confirmation and the finish page.
    for (int guard = 0; guard < 20 && engine.Step != stTerminate; ++guard)
      driver.Next();
    // The loop above gives up after 20 moves, so a machine that gets stuck fails here instead of
    // hanging the test.
    QCOMPARE(engine.Step, stTerminate);
    QVERIFY(engine.RunFinished());
  }

  // Exit leads to stTerminate without a finish step. Callers must therefore ask RunFinished, not
  // the current step, to learn whether setup was completed.
  void wizardExitEndsTheRunUnfinished()
  {
    TSetupEngine& engine = makeEngine(0, false);
    engine.OnStep = [](TSetupEngine&) {};
    TStepDriver driver(engine);
    driver.Run();
    driver.Exit();
    QCOMPARE(engine.Step, stTerminate);
    QVERIFY(!engine.RunFinished());
  }

  // The notifications of a silent chain arrive innermost first.
  void notificationsEnterAndLeaveInNestedOrder()
  {
    // Mode 1 walks seven steps, and each one enters the next before it leaves. That makes seven
    // enters, then seven leaves: index 14 / 2 - 1 = 6 is the last enter and index 7 the first
    // leave.
    TSetupEngine& engine = makeEngine(1, true);
    QStringList events;
    engine.OnStep = [&](TSetupEngine& e) {
      if (e.StepAction == saEnter || e.StepAction == saLeave)
        events << QStringLiteral("%1 %2").arg(e.StepAction == saEnter ? "enter" : "leave").arg(int(e.Step));
    };
    engine.ExecuteStep();
    QCOMPARE(events.first(), QStringLiteral("enter 0"));
    QCOMPARE(events.at(events.size() / 2 - 1), QStringLiteral("enter 35"));
    QCOMPARE(events.at(events.size() / 2), QStringLiteral("leave 35"));
    QCOMPARE(events.last(), QStringLiteral("leave 35"));  // Step holds the step entered last
  }

  // The spellings in upper, lower and mixed case show that the case of a name does not matter.
  // Unknown and empty names fall back to thCorp.
  void themeByName_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("theme");
    QTest::newRow("QUILLON") << "QUILLON" << int(thQuillon);
    QTest::newRow("plandor") << "plandor" << int(thPlandor);
    QTest::newRow("Gaugera") << "Gaugera" << int(thGaugera);
    QTest::newRow("unknown") << "Other" << int(thCorp);
    QTest::newRow("empty") << "" << int(thCorp);
  }
  void themeByName()
  {
    QFETCH(QString, name);
    QFETCH(int, theme);
    TSetupEngine& engine = makeEngine(0, true);
    engine.SetThemeByName(name);
    QCOMPARE(int(engine.Theme), theme);
    // The name written to the clean-up record reads back as the same theme; the plain one has none.
    const QString written = engine.GetThemeName();
    QCOMPARE(written.isEmpty(), theme == int(thCorp));
    engine.SetThemeByName(written);
    QCOMPARE(int(engine.Theme), theme);
  }

  // In flags, 1 asks for power user rights and 2 for administrator rights. With 3 the power test
  // decides alone: the last row passes and leaves no message although the administrator test says
  // no.
  void systemUserRights_data()
  {
    QTest::addColumn<int>("flags");
    QTest::addColumn<bool>("admin");
    QTest::addColumn<bool>("power");
    QTest::addColumn<bool>("result");
    QTest::addColumn<int>("message");
    QTest::newRow("nothing asked") << 0 << false << false << true << int(smNone);
    QTest::newRow("admin asked, missing") << 2 << false << false << false << int(smSysAdmRightsFailed);
    QTest::newRow("admin asked, held") << 2 << true << true << true << int(smNone);
    QTest::newRow("power asked, missing") << 1 << false << false << false << int(smSysPowerRightsFailed);
    QTest::newRow("both: power decides") << 3 << false << true << true << int(smNone);
  }
  void systemUserRights()
  {
    QFETCH(int, flags);
    QFETCH(bool, admin);
    QFETCH(bool, power);
    QFETCH(bool, result);
    QFETCH(int, message);
    TSetupEngine& engine = makeEngine(0, true);
    // Captured by value, because the engine keeps these functions and lives on after this test
    // function returns.
    engine.AdministratorTest = [admin] { return admin; };
    engine.PowerUserTest = [power] { return power; };
    QCOMPARE(engine.CheckSystemUserRights(quint8(flags)), result);
    QCOMPARE(int(engine.StepMessage), message);
  }

  // Without a selected language the DEFAULT agreement counts. Once DE is selected its own entry is
  // used, even though it has no lines: the test then answers false and does not fall back to the
  // text of DEFAULT.
  void licenceAgreementTest()
  {
    TSetupEngine& engine = makeEngine(0, true);
    QVERIFY(!engine.hasLicenseAgreementTest());
    auto agreement = std::make_shared<TAgreement>();
    agreement->Agreement << "line";
    engine.LicensAgreementList.insert("DEFAULT", agreement);
    QVERIFY(engine.hasLicenseAgreementTest());
    auto german = std::make_shared<TAgreement>();
    engine.LicensAgreementList.insert("DE", german);
    TChoiceOption& option = engine.LanguageChoice().addOption();
    option.VarValue = QStringLiteral("DE");
    engine.LanguageChoice().setSelected(0);
    QCOMPARE(engine.LicensAgreement(), german.get());
    QVERIFY(!engine.hasLicenseAgreementTest());
  }
};

// Nothing else here creates or runs the class; this object ties it to the test program during
// static initialisation. The moc file is included below because the Q_OBJECT class is declared in
// a source file and not in a header.
static TTestRegistration<TestSetupEngine> registration;
#include "tst_engine.moc"
