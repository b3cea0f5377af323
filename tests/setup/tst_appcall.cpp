// Guards the small services of the setup steps: a restart or log-off goes to the login manager
// only when the run is not silent, a running program named in [AppTest] is found by its process
// name, a program that cannot start answers at once, and program-files paths are told apart.

#include "AppCall.h"
#include "FolderTable.h"
#include "GlobalDefs.h"
#include "Language.h"
#include "SetupEngine.h"
#include "SetupMessages.h"
#include "SetupTestSupport.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Records what the login manager was asked.
class TFakePowerControl : public TPowerControl {
 public:
  explicit TFakePowerControl(QStringList* calls) : fCalls(calls) {}
  bool Reboot() override
  {
    *fCalls << "Reboot";
    return true;
  }
  bool LogOff() override
  {
    *fCalls << "LogOff";
    return true;
  }

 private:
  QStringList* fCalls;
};

}  // namespace

class TestSetupAppCall : public QObject {
  Q_OBJECT

  QTemporaryDir fFolder;
  QStringList fPowerCalls;

private slots:
  void initTestCase()
  {
    SetBuiltInLanguageTableEnabled(true);
    SetLanguage("uk");
  }
  void init()
  {
    fPowerCalls.clear();
    SetPowerControl(std::make_unique<TFakePowerControl>(&fPowerCalls));
  }
  void cleanup()
  {
    SetPowerControl(nullptr);
    Globals().reset();
  }

  void restartAndLogOffAtTheEnd_data()
  {
    QTest::addColumn<bool>("silent");
    QTest::addColumn<bool>("reboot");
    QTest::addColumn<bool>("logOff");
    QTest::addColumn<QStringList>("calls");
    QTest::newRow("restart asked") << false << true << false << QStringList{"Reboot"};
    QTest::newRow("log-off asked") << false << false << true << QStringList{"LogOff"};
    QTest::newRow("silent restart") << true << true << false << QStringList{};
    QTest::newRow("silent log-off") << true << false << true << QStringList{};
  }
  void restartAndLogOffAtTheEnd()
  {
    QFETCH(bool, silent);
    QFETCH(bool, reboot);
    QFETCH(bool, logOff);
    QFETCH(QStringList, calls);
    TSetupEngine engine;
    engine.Silent = silent;
    engine.setLogFileName(fFolder.filePath("run.log"));
    engine.doReboot = reboot;
    engine.doLogOffOn = logOff;
    engine.NextStep = stTerminate;
    engine.ExecuteStep();
    QCOMPARE(fPowerCalls, calls);
    QVERIFY(engine.Terminated());
  }

  void runningProgramByName_data()
  {
    QTest::addColumn<QString>("appTest");
    QTest::addColumn<bool>("running");
    QTest::newRow("class names the process") << "App3=Sleeper\nClass3=SLEEP\n" << true;
    QTest::newRow("app names the process") << "App=sleep\n" << true;
    QTest::newRow("another program") << "App=Sleeper\nClass=nosuchprogram\n" << false;
    QTest::newRow("no tests") << "" << false;
  }
  void runningProgramByName()
  {
    QFETCH(QString, appTest);
    QFETCH(bool, running);
    const QString ini = fFolder.filePath("apps.ini");
    QVERIFY(WriteTestFile(ini, ("[AppTest]\n" + appTest).toUtf8()));
    QProcess sleeper;
    sleeper.start("sleep", {"30"});
    QVERIFY(sleeper.waitForStarted());
    QCOMPARE(IsAppRunning(ini), running);
    if (running)
      QVERIFY(appTest.startsWith(RunningAppTitle() == "sleep" ? "App=sleep" : "App3=" + RunningAppTitle()));
    sleeper.kill();
    sleeper.waitForFinished();
    // With the process gone the test answers false (other sleeps of the machine aside).
    SetProcessNameSource([] { return QStringList{"bash", "kxvsetup"}; });
    QVERIFY(!IsAppRunning(ini));
    SetProcessNameSource(nullptr);
  }

  void programThatCannotStart()
  {
    QElapsedTimer timer;
    timer.start();
    const TProgramRun run = StartProgramAndWait(fFolder.filePath("missing-program"), {});
    QVERIFY(!run.Started);
    QVERIFY(timer.elapsed() < 5000);
  }

  void programFilesPaths_data()
  {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("programFiles");
    QTest::newRow("/opt") << "/opt/Quillon" << true;
    QTest::newRow("/usr/local") << "/usr/local/x" << true;
    QTest::newRow("optional, not /opt") << "/optional/x" << false;
    QTest::newRow("home") << "/home/u/x" << false;
  }
  void programFilesPaths()
  {
    QFETCH(QString, path);
    QFETCH(bool, programFiles);
    FolderTable().setFolder(TFolderKind::ProgramFiles, "/srv/programs");
    QCOMPARE(IsProgramFilesPath(path), programFiles);
    QVERIFY(IsProgramFilesPath("/srv/programs/app"));
    FolderTable().setFolder(TFolderKind::ProgramFiles, QString());
  }
};

static TTestRegistration<TestSetupAppCall> registration;
#include "tst_appcall.moc"
