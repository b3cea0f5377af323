// Guards the check of the chosen install folder: where the system folder and the option folders
// land (a picked root folder installs into its parent, shared documents under program files go
// to the common documents folder), the question before an existing system is overwritten, the
// search of an update with the folders it derives, and the ends of a check that fails.

#include "GlobalDefs.h"
#include "FolderTable.h"
#include "InstallFolderCheck.h"
#include "InstallIni.h"
#include "Language.h"
#include "LoadInstallIni.h"
#include "MainOption.h"
#include "SetupEngine.h"
#include "SetupMessages.h"
#include "SetupTestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestSetupInstallFolder : public QObject {
  Q_OBJECT

  QTemporaryDir fFolder;
  std::unique_ptr<TSetupEngine> fEngine;
  TRecordingMessageSink fSink;

  QString path(const QString& relative) const { return fFolder.filePath(relative); }

  // An engine on a description with one main option (RootLib App, shared documents as given).
  void loadDescription(const QString& tag, const QString& roots, const QString& systemDir, bool shared = false)
  {
    Globals().reset();
    Globals().InstallIniFileName = path(tag + ".ini");
    QString text = "[System Info]\nName=Demo\n";
    if (!roots.isEmpty())
      text += "InstallRoot=" + roots + "\n";
    if (!systemDir.isEmpty())
      text += "SystemDir=" + systemDir + "\n";
    text += QStringLiteral("[IMainOption1]\nCaption=Program\nRootLib=App\nSharedDocuments=%1\n"
                           "[ISubOption1.1]\nCaption=Files\nSelected=1\n").arg(shared ? 1 : 0);
    QVERIFY(WriteTestFile(Globals().InstallIniFileName, text.toUtf8()));
    OpenInstallIni();
    fEngine = MakeTestEngine(path("run.log"));
    LoadSystemInfo(*fEngine);
    fEngine->InstallMode = 1;
    QVERIFY2(LoadOptions(*fEngine), qPrintable(ReadLogLines(path("run.log")).join('|')));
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
  }
  void cleanup()
  {
    fEngine.reset();
    CloseInstallIni();
    Globals().reset();
    FolderTable().setFolder(TFolderKind::ProgramFiles, QString());
    FolderTable().setFolder(TFolderKind::CommonDocuments, QString());
    SetMessageSink(nullptr);
  }

  void installFolders_data()
  {
    QTest::addColumn<QString>("roots");
    QTest::addColumn<QString>("systemDir");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("installPath");
    QTest::addColumn<QString>("systemPath");
    QTest::addColumn<QString>("optionPath");
    QTest::newRow("the root folder picked") << "Root" << "Sys" << "x/Root" << "x" << "x/Root/Sys" << "x/Root/App";
    QTest::newRow("a folder for the root") << "Root" << "Sys" << "y" << "y" << "y/Root/Sys" << "y/Root/App";
    QTest::newRow("a name holding the root") << "Root" << "Sys" << "z/Rooted" << "z/Rooted" << "z/Rooted/Root/Sys"
                                             << "z/Rooted/Root/App";
    // Linux folder names differ by their letter case: the folder typed is the one used.
    QTest::newRow("the root's name in other letters") << "Root" << "Sys" << "v/root" << "v/root" << "v/root/Root/Sys"
                                                      << "v/root/Root/App";
    QTest::newRow("system folder only") << "" << "Sys" << "w" << "w" << "w/Sys" << "w/App";
  }
  void installFolders()
  {
    QFETCH(QString, roots);
    QFETCH(QString, systemDir);
    QFETCH(QString, picked);
    QFETCH(QString, installPath);
    QFETCH(QString, systemPath);
    QFETCH(QString, optionPath);
    const QString base = path("install/") + QTest::currentDataTag();
    loadDescription("install", roots, systemDir);
    Globals().InstallPath = base + "/" + picked;
    TInstallFolderCheck check(*fEngine);
    QVERIFY(check.CheckWhereTo());
    QCOMPARE(fEngine->NextStep, StReadInstallIniExternals);
    QCOMPARE(Globals().InstallPath, base + "/" + installPath);
    QCOMPARE(Globals().SystemPath, base + "/" + systemPath);
    QVERIFY(QFileInfo(Globals().SystemPath).isDir());
    QCOMPARE((*fEngine->MainOptionList)[0].Path, base + "/" + optionPath);
  }

  void sharedDocumentsUnderProgramFiles()
  {
    const QString programs = path("shared/programs"), documents = path("shared/var-opt");
    FolderTable().setFolder(TFolderKind::ProgramFiles, programs);
    FolderTable().setFolder(TFolderKind::CommonDocuments, documents);
    loadDescription("shared", "Root", "Sys", true);
    Globals().InstallPath = programs;
    QVERIFY(TInstallFolderCheck(*fEngine).CheckWhereTo());
    QCOMPARE((*fEngine->MainOptionList)[0].Path, documents + "/Root/App");
    QCOMPARE(Globals().SystemPath, programs + "/Root/Sys");
  }

  // An existing system is overwritten silently; the wizard asks, and No keeps the folder page.
  void existingSystem_data()
  {
    QTest::addColumn<bool>("silent");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("goesOn");
    QTest::newRow("silent") << true << 0 << true;
    QTest::newRow("yes, overwrite") << false << 1 << true;
    QTest::newRow("no") << false << 2 << false;
  }
  void existingSystem()
  {
    QFETCH(bool, silent);
    QFETCH(int, answer);
    QFETCH(bool, goesOn);
    const QString base = path("existing/") + QTest::currentDataTag();
    QVERIFY(QDir().mkpath(base + "/Root/Sys"));
    loadDescription("existing", "Root", "Sys");
    fEngine->Silent = silent;
    fSink.answers = {answer};
    Globals().InstallPath = base;
    QCOMPARE(TInstallFolderCheck(*fEngine).CheckWhereTo(), goesOn);
    QCOMPARE(fSink.messages.size(), silent ? 0 : 1);
    if (!silent)
      QCOMPARE(fSink.messages.first().message, FormatLangStr(50, {base + "/Root/Sys"}));
  }

  void updateFindsItsSystem()
  {
    const QString base = path("update");
    QVERIFY(QDir().mkpath(base + "/data/Root/Sys"));
    loadDescription("update", "Other;Root", "Sys");
    fEngine->InstallMode = 2;
    fEngine->OverrideVersionCheck = true;
    Globals().InstallPath = base;
    QVERIFY(TInstallFolderCheck(*fEngine).CheckWhereTo());
    QCOMPARE(Globals().SystemPath, base + "/data/Root/Sys");
    QCOMPARE(Globals().InstallPath, base + "/data");
    QCOMPARE(Globals().InstallRootList.Selected, 1);
    QCOMPARE((*fEngine->MainOptionList)[0].Path, base + "/data/Root/App");
  }

  // The ends of a check that fails: a silent run only logs and goes to its end.
  void checksThatFail_data()
  {
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("installMode");
    QTest::addColumn<QString>("systemDir");
    QTest::addColumn<int>("message");
    QTest::newRow("update finds no system") << 0 << 2 << "Sys" << 91;
    QTest::newRow("workstation update without its folder") << 3 << 2 << "Sys" << 90;
    QTest::newRow("no system folder named") << 0 << 1 << "" << 51;
  }
  void checksThatFail()
  {
    QFETCH(int, mode);
    QFETCH(int, installMode);
    QFETCH(QString, systemDir);
    QFETCH(int, message);
    const QString base = path("fail/") + QTest::currentDataTag();
    QVERIFY(QDir().mkpath(base + "/empty"));
    loadDescription("fail", "", systemDir);
    Globals().SetupMode = quint8(mode);
    fEngine->InstallMode = installMode;
    fEngine->doLog = true;
    QFile::remove(path("run.log"));
    Globals().InstallPath = base + (mode == 3 ? "/missing" : "/empty");
    QVERIFY(!TInstallFolderCheck(*fEngine).CheckWhereTo());
    const QString text = message == 51 ? FormatLangStr(51, {QString()})
                         : message == 91 ? FormatLangStr(91, {"Demo", Globals().InstallPath})
                                         : FormatLangStr(90, {Globals().InstallPath});
    QVERIFY2(ReadLogLines(path("run.log")).contains(text), qPrintable(ReadLogLines(path("run.log")).join('|')));
    QVERIFY(fSink.messages.isEmpty());
  }
};

static TTestRegistration<TestSetupInstallFolder> registration;
#include "tst_installfolder.moc"
