// Guards the searches before an update: the shallowest earlier system is found level by level,
// a link loop is not entered, a hidden folder is neither reported nor searched, another mount
// is never entered, the user's answers take, pass over or stop; the version checks stop an
// update unless /V was given; the install size counts only chosen options.

#include "GlobalDefs.h"
#include "InstallIni.h"
#include "Language.h"
#include "LoadInstallIni.h"
#include "Macros.h"
#include "SetupEngine.h"
#include "SetupMessages.h"
#include "SetupTestSupport.h"
#include "SystemSearch.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

class TestSetupSearch : public QObject {
  Q_OBJECT

  QTemporaryDir fFolder;
  std::unique_ptr<TSetupEngine> fEngine;
  TRecordingMessageSink fSink;
  QStringList fReported;  // the folders reported with smFoundDir

  QString path(const QString& relative) const { return fFolder.filePath(relative); }
  void makeTree(const QString& base, const QStringList& folders)
  {
    for (const QString& folder : folders)
      QVERIFY(QDir().mkpath(base + "/" + folder));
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
    fReported.clear();
    fEngine = MakeTestEngine(path("run.log"));
    fEngine->OnStep = [this](TSetupEngine& engine) {
      if (engine.StepAction == saUpdate && engine.StepMessage == smFoundDir)
        fReported << engine.Info;
    };
    Globals().SystemDirList.Items = {"Sys"};
  }
  void cleanup()
  {
    fEngine.reset();
    CloseInstallIni();
    Globals().reset();
    SetMessageSink(nullptr);
  }

  // A deep candidate in the first branch and one two levels down in a later branch, a link
  // that leads back to the start, and a hidden folder of the candidate's name.
  void findsTheShallowestSystem()
  {
    const QString base = path("tree");
    makeTree(base, {"aa/deep/deeper/Sys", "zz/mid/Sys", "aa/.Sys", ".hidden/Sys"});
    QVERIFY(QFile::link(base, base + "/aa/loop"));
    QVERIFY(QFile::link(base + "/zz", base + "/aa/deep/back"));
    TSystemSearch search(*fEngine);
    QCOMPARE(search.FindSystemDir(base), base + "/zz/mid/Sys");
    QVERIFY(!search.Stopped());
    for (const QString& reported : std::as_const(fReported)) {
      QVERIFY2(!reported.contains("/."), qPrintable(reported));
      QVERIFY2(!reported.contains("/loop") && !reported.contains("/back"), qPrintable(reported));
    }
    // Every folder of the second level was looked at before the system was taken.
    QVERIFY(fReported.contains(base + "/aa/deep"));
    QVERIFY(!fReported.contains(base + "/aa/deep/deeper/Sys"));
  }

  void startFolderIsTheSystem()
  {
    makeTree(path("start"), {"Sys/Sys"});
    QCOMPARE(TSystemSearch(*fEngine).FindSystemDir(path("start/Sys")), path("start/Sys"));
    QVERIFY(fSink.messages.isEmpty());
  }

  // Linux folder names differ by their letter case: a folder "sys" of the user's is not the
  // system folder "Sys" an install made, neither as the start nor on the way.
  void systemNameInOtherLettersIsNotTheSystem()
  {
    makeTree(path("letters"), {"a/sys", "b/Sys"});
    QCOMPARE(TSystemSearch(*fEngine).FindSystemDir(path("letters")), path("letters/b/Sys"));
    makeTree(path("lower"), {"sys/data"});
    QCOMPARE(TSystemSearch(*fEngine).FindSystemDir(path("lower/sys")), QString());
  }

  // The wizard asks at each candidate: Yes takes it, No goes on to the next, Stop ends with none.
  void answersOfTheUser_data()
  {
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QString>("found");
    QTest::addColumn<bool>("stopped");
    QTest::newRow("yes") << QList<int>{1} << "a/Sys" << false;
    QTest::newRow("no, then yes") << QList<int>{2, 1} << "b/Sys" << false;
    QTest::newRow("no to all") << QList<int>{2, 2, 2} << "" << false;
    QTest::newRow("stop") << QList<int>{3} << "" << true;
  }
  void answersOfTheUser()
  {
    QFETCH(QList<int>, answers);
    QFETCH(QString, found);
    QFETCH(bool, stopped);
    const QString base = path("ask/") + QTest::currentDataTag();
    makeTree(base, {"a/Sys", "b/Sys"});
    fEngine->Silent = false;
    fSink.answers = answers;
    TSystemSearch search(*fEngine);
    QCOMPARE(search.FindSystemDir(base), found.isEmpty() ? QString() : base + "/" + found);
    QCOMPARE(search.Stopped(), stopped);
    QCOMPARE(fSink.messages.first().message, FormatLangStr(94, {base + "/a/Sys"}));
    QCOMPARE(fSink.messages.first().buttons, QStringList({GetLangStr(111), GetLangStr(112), GetLangStr(92)}));
  }

  // The question at a candidate speaks the run's language, its title too.
  void questionInTheRunsLanguage_data()
  {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("setupWord");
    QTest::newRow("English") << "uk" << "Setup";
    QTest::newRow("German") << "DE" << "Setup";
    QTest::newRow("Chinese") << "CN" << "安装程序";
  }
  void questionInTheRunsLanguage()
  {
    QFETCH(QString, language);
    QFETCH(QString, setupWord);
    const QString base = path("language/") + language;
    makeTree(base, {"a/Sys"});
    fEngine->Silent = false;
    fSink.answers = {1};
    SetLanguage(language);
    TSystemSearch(*fEngine).FindSystemDir(base);
    const TRecordingMessageSink::TMessage question = fSink.messages.value(0);
    const QStringList buttons{GetLangStr(111), GetLangStr(112), GetLangStr(92)};
    SetLanguage("uk");
    QCOMPARE(question.caption, setupWord + " - " + fEngine->SystemTitle());
    QCOMPARE(question.buttons, buttons);
  }

  void stopButtonEndsTheSearch()
  {
    const QString base = path("stop");
    makeTree(base, {"a/x", "b/x", "c/Sys"});
    fEngine->StopRequested = true;
    TSystemSearch search(*fEngine);
    QCOMPARE(search.FindSystemDir(base), QString());
    QVERIFY(search.Stopped());
  }

  // A file system mounted inside the searched tree is not entered (root only: it mounts one).
  void otherMountIsNotEntered()
  {
    const QString base = path("mounts"), mounted = base + "/media";
    makeTree(base, {"media", "local/x"});
    if (::geteuid() != 0 || QProcess::execute("mount", {"-t", "tmpfs", "none", mounted}) != 0)
      QSKIP("mounting a file system needs root");
    QVERIFY(QDir().mkpath(mounted + "/Sys"));
    TSystemSearch search(*fEngine);
    const QString found = search.FindSystemDir(base);
    QCOMPARE(QProcess::execute("umount", {mounted}), 0);
    QCOMPARE(found, QString());
    QVERIFY(!fReported.contains(mounted + "/Sys"));
  }

  void fileSearchAsksAndDescends()
  {
    const QString base = path("files");
    makeTree(base, {"one/.hidden", "two/deep"});
    QVERIFY(WriteTestFile(base + "/one/.hidden/drv.bin", "x"));
    QVERIFY(WriteTestFile(base + "/two/deep/DRV.BIN", "x"));
    QVERIFY(QFile::link(base, base + "/two/loop"));
    fEngine->ScandirSystem = "Driver";
    TSystemSearch search(*fEngine);
    QVERIFY(search.SearchFileInFolder(base, "drv.bin"));
    QCOMPARE(fEngine->FoundFile, base + "/two/deep/DRV.BIN");
    fEngine->Silent = false;
    fSink.answers = {2};
    QVERIFY(!TSystemSearch(*fEngine).SearchFileInFolder(base, "drv.bin"));
    QCOMPARE(fSink.messages.first().caption, FormatLangStr(130, {base + "/two/deep/DRV.BIN"}));
    QCOMPARE(fSink.messages.first().message, FormatLangStr(131, {"Driver"}));
  }

  void versionChecksOfAnUpdate_data()
  {
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<bool>("override");
    QTest::addColumn<bool>("holds");
    QTest::newRow("version fits") << "5" << false << true;
    QTest::newRow("version differs") << "6" << false << false;
    QTest::newRow("differs, /V given") << "6" << true << true;
    QTest::newRow("no checks") << "" << false << true;
  }
  void versionChecksOfAnUpdate()
  {
    QFETCH(QString, wanted);
    QFETCH(bool, override);
    QFETCH(bool, holds);
    QVERIFY(WriteTestFile(path("state.ini"), "[State]\nVersion=5\n"));
    const QString checks = wanted.isEmpty() ? QString()
                                            : "[UVersionCheck]\nFile=" + path("state.ini") + ",State,Version=" + wanted +
                                                  "\nError=Version 5 installed\n";
    Globals().InstallIniFileName = path("setup.ini");
    QVERIFY(WriteTestFile(Globals().InstallIniFileName, checks.toUtf8()));
    OpenInstallIni();
    Globals().InstallPath = "/opt/x";
    Globals().InstallRootList = {{"Root"}, 0};
    fEngine->OverrideVersionCheck = override;
    fEngine->Silent = false;
    QCOMPARE(TSystemSearch(*fEngine).CheckVersions(), holds);
    QCOMPARE(fSink.messages.size(), holds ? 0 : 1);
    if (!holds)
      QCOMPARE(fSink.messages.first().message, FormatLangStr(143, {"/opt/x/Root", "Version 5 installed"}));
  }

  void installSizeCountsChosenOptions()
  {
    Globals().InstallIniFileName = path("options.ini");
    QVERIFY(WriteTestFile(Globals().InstallIniFileName,
                          "[IMainOption1]\nCaption=Program\n[ISubOption1.1]\nCaption=Files\nSelected=1\n"
                          "[IMainOption2]\nCaption=Samples\n[ISubOption2.1]\nCaption=Data\nSelected=0\n"));
    OpenInstallIni();
    fEngine->InstallMode = 1;
    QVERIFY(LoadOptions(*fEngine));
    fEngine->MainOptionList = fEngine->NormalMainOptionList.get();
    (*fEngine->MainOptionList)[0].SubOption[0].Size = 700;
    (*fEngine->MainOptionList)[1].SubOption[0].Size = 300;
    TSystemSearch(*fEngine).CalcInstallSize();
    QCOMPARE(fEngine->Installsize, qint64(700));
  }
};

static TTestRegistration<TestSetupSearch> registration;
#include "tst_search.moc"
