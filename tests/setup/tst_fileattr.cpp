// Guards the file-attribute rules (the read-only bit set, cleared and set exactly, before or
// after unpacking, masks, rules that do nothing, syntax errors, a silent run that never waits)
// and the common files (copied only over an older version, <FileExists>, masks from the source
// folder, a target in use replaced by renaming, failures in the error log).

#include "CommonFileCmd.h"
#include "FileAttrOption.h"
#include "IniFile.h"
#include "Language.h"
#include "MainOption.h"
#include "SetupMessages.h"
#include "SetupTestSupport.h"
#include "TestUnprivileged.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

bool isReadOnly(const QString& path)
{
  return !(QFileInfo(path).permissions() & QFileDevice::WriteOwner);
}

void setReadOnly(const QString& path, bool readOnly)
{
  QFile::setPermissions(path, readOnly ? QFileDevice::ReadOwner : QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace

class TestSetupFileAttr : public QObject {
  Q_OBJECT

  QTemporaryDir fFolder;
  TRecordingMessageSink fSink;
  QString fLib;

  void makeFiles(const QStringList& readOnlyFiles)
  {
    QDir(fLib).removeRecursively();
    QDir().mkpath(fLib);
    for (const QString& name : {"a.exe", "b.EXE", "readme.txt", "c.dll"}) {
      WriteTestFile(fLib + "/" + name, name.toUtf8());
      setReadOnly(fLib + "/" + name, readOnlyFiles.contains(name));
    }
  }

private slots:
  void initTestCase()
  {
    SetBuiltInLanguageTableEnabled(true);
    SetLanguage("uk");
    fLib = fFolder.filePath("lib");
  }
  void init()
  {
    fSink.messages.clear();
    fSink.answers.clear();
    SetMessageSink(&fSink);
    ShowFileAttrErrors() = true;
  }
  void cleanup() { SetMessageSink(nullptr); }

  void rules_data()
  {
    QTest::addColumn<QString>("rule");
    QTest::addColumn<QStringList>("readOnlyBefore");
    QTest::addColumn<bool>("beforeUnzip");
    QTest::addColumn<QStringList>("readOnlyAfter");
    QTest::newRow("+1 sets read-only of *.exe") << "1,+1,*.exe" << QStringList() << true << QStringList({"a.exe", "b.EXE"});
    QTest::newRow("+1 where set already") << "1,+1,*.exe" << QStringList({"a.exe"}) << true << QStringList({"a.exe", "b.EXE"});
    QTest::newRow("-1 clears after unpacking") << "0,-1,*.exe" << QStringList({"a.exe", "b.EXE", "c.dll"}) << false
                                               << QStringList({"c.dll"});
    QTest::newRow("$20 sets exactly") << "0,$20,readme.txt" << QStringList({"readme.txt"}) << false << QStringList();
    QTest::newRow("$21 sets read-only") << "0,$21,readme.txt" << QStringList() << false << QStringList({"readme.txt"});
    QTest::newRow("masks in quotes") << "1, +1 ,\"readme.txt;c.dll\"" << QStringList() << true
                                     << QStringList({"c.dll", "readme.txt"});
    QTest::newRow("two fields do nothing") << "1,+1" << QStringList() << true << QStringList();
    QTest::newRow("missing file is done") << "1,+1,none.txt" << QStringList() << true << QStringList();
  }
  void rules()
  {
    QFETCH(QString, rule);
    QFETCH(QStringList, readOnlyBefore);
    QFETCH(bool, beforeUnzip);
    QFETCH(QStringList, readOnlyAfter);
    makeFiles(readOnlyBefore);
    const TFileAttrOptionList list = TFileAttrOptionList::FromRuleTexts({rule}, true);
    // The rule runs only at its own moment.
    QVERIFY(list.SetFileAttr(!beforeUnzip, fLib, true));
    QStringList unchanged;
    for (const QString& name : QDir(fLib).entryList(QDir::Files, QDir::Name))
      if (isReadOnly(fLib + "/" + name))
        unchanged << name;
    QCOMPARE(unchanged, readOnlyBefore);
    QVERIFY(list.SetFileAttr(beforeUnzip, fLib, true));
    QStringList readOnly;
    for (const QString& name : QDir(fLib).entryList(QDir::Files, QDir::Name))
      if (isReadOnly(fLib + "/" + name))
        readOnly << name;
    readOnlyAfter.sort();
    QCOMPARE(readOnly, readOnlyAfter);
    QVERIFY(fSink.messages.isEmpty());
  }

  void syntaxErrors()
  {
    const TFileAttrOptionItem bad("1,+x1,*.exe", true);
    QCOMPARE(bad.Mode(), faError);
    QCOMPARE(fSink.messages.size(), 1);
    QCOMPARE(fSink.messages.first().message, QStringLiteral("Syntax error: fileattr = +x1, is not a valid number!&&(1,+x1,*.exe)"));
    const TFileAttrOptionItem quiet("0,0x20,*.exe", false);
    QCOMPARE(quiet.Mode(), faError);
    QCOMPARE(fSink.messages.size(), 1);
    makeFiles({});
    QVERIFY(bad.Apply(fLib, true, {}));
    QVERIFY(!isReadOnly(fLib + "/a.exe"));
  }

  // A write that fails is logged; a silent run never shows the dialog, an interactive one shows
  // it until "Ok to all" is chosen. Only an ordinary user can be refused, so this runs as nobody.
  void failedWriteNeverWaitsWhenSilent()
  {
    makeFiles({});
    const QString foreign = fLib + "/a.exe";
    QStringList log;
    const TFileAttrOptionItem rule("1,+1,a.exe", false);
    QFile::setPermissions(fFolder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ReadOther | QFileDevice::ExeOther);
    const auto logTo = [&log](const QString& line) { log << line; };
    {
      TUnprivilegedScope asUser;
      QVERIFY(!rule.Apply(fLib, true, logTo));
      QVERIFY(fSink.messages.isEmpty());
      fSink.answers = {2};
      QVERIFY(!rule.Apply(fLib, false, logTo));
      QVERIFY(!rule.Apply(fLib, false, logTo));
    }
    QCOMPARE(fSink.messages.size(), 1);
    QCOMPARE(fSink.messages.first().buttons, QStringList({"&Ok", "Ok &to all"}));
    QCOMPARE(log.size(), 3);
    QCOMPARE(log.first(), QStringLiteral("Can't assing file attribute $01 on %1").arg(foreign));
    QVERIFY(!isReadOnly(foreign));
  }

  void commonFiles_data()
  {
    QTest::addColumn<QString>("sourceVersion");  // empty: no version information
    QTest::addColumn<QString>("targetVersion");  // empty: no version record; "-": no target
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("copied");
    QTest::newRow("missing target") << "2.0.0.0" << "-" << "x.so" << true;
    QTest::newRow("newer source") << "2.1.0.0" << "2.0.0.0" << "x.so" << true;
    QTest::newRow("same version") << "2.0.0.0" << "2.0.0.0" << "x.so" << false;
    QTest::newRow("older source") << "1.9.0.0" << "2.0.0.0" << "x.so" << false;
    QTest::newRow("source without version") << "" << "2.0.0.0" << "x.so" << false;
    QTest::newRow("target without version") << "2.0.0.0" << "" << "x.so" << false;
    QTest::newRow("FileExists, missing target") << "2.0.0.0" << "-" << "<FileExists>x.so" << false;
    QTest::newRow("FileExists, newer source") << "2.1.0.0" << "2.0.0.0" << "<FILEEXISTS>x.so" << true;
    QTest::newRow("mask from the source folder") << "2.0.0.0" << "-" << "*.so" << true;
  }
  void commonFiles()
  {
    QFETCH(QString, sourceVersion);
    QFETCH(QString, targetVersion);
    QFETCH(QString, entry);
    QFETCH(bool, copied);
    const QString source = fFolder.filePath("source"), common = fFolder.filePath("common");
    QDir(source).removeRecursively();
    QDir(common).removeRecursively();
    QDir().mkpath(source);
    QVERIFY(sourceVersion.isEmpty() ? QFile::copy("/bin/true", source + "/x.so")
                                    : MakeVersionedProgram(source + "/x.so", sourceVersion));
    QVERIFY(WriteTestFile(source + "/other.txt", "other"));
    if (targetVersion != "-") {
      QDir().mkpath(common);
      QVERIFY(targetVersion.isEmpty() ? WriteTestFile(common + "/x.so", "old") : MakeVersionedProgram(common + "/x.so", targetVersion));
    }
    const QByteArray before = ReadTestFile(common + "/x.so");
    QStringList told;
    TCommonFileCmd command;
    command.CommonFolder = common;
    command.Files = entry + ";other.dat";
    command.Sourcepath = source;
    command.OnCopyBegin = [&](const QString& from, const QString& to) { told << from + " -> " + to; };
    QStringList errorLog;
    QVERIFY(!command.Execute(true, &errorLog));
    QVERIFY(errorLog.isEmpty());
    QCOMPARE(ReadTestFile(common + "/x.so"), copied ? ReadTestFile(source + "/x.so") : before);
    QCOMPARE(told, copied ? QStringList({source + "/x.so -> " + common + "/x.so"}) : QStringList());
    QVERIFY(!QFile::exists(common + "/other.txt"));
  }

  // A target that a running program uses is replaced; the program keeps running from its file.
  void commonFileInUse()
  {
    const QString source = fFolder.filePath("src2"), common = fFolder.filePath("common2");
    QDir().mkpath(source);
    QDir().mkpath(common);
    QVERIFY(MakeVersionedProgram(source + "/busy", "3.0.0.0"));
    QVERIFY(MakeVersionedProgram(common + "/busy", "2.0.0.0", "/bin/sleep"));
    QProcess running;
    running.start(common + "/busy", {"30"});
    QVERIFY(running.waitForStarted());
    TCommonFileList list;
    list.addCommonFileCmds(source, common, "busy", false);
    list.addCommonFileCmds(source, QString(), "busy", false);
    QCOMPARE(list.Count(), 1);
    QStringList errorLog;
    QVERIFY(!list.CopyCommonFiles(true, &errorLog));
    QVERIFY(errorLog.isEmpty());
    QCOMPARE(ReadTestFile(common + "/busy"), ReadTestFile(source + "/busy"));
    QCOMPARE(running.state(), QProcess::Running);
    running.kill();
    running.waitForFinished();
  }

  // A folder the user may not write gives message 227 in the error log, or a warning.
  void copyRefused()
  {
    const QString source = fFolder.filePath("src3"), common = fFolder.filePath("locked/common");
    QDir().mkpath(source);
    QDir().mkpath(common);
    QVERIFY(WriteTestFile(source + "/new.txt", "new"));
    QFile::setPermissions(fFolder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ReadOther | QFileDevice::ExeOther);
    QFile::setPermissions(fFolder.filePath("locked"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther);
    QFile::setPermissions(common, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther | QFileDevice::ExeOther);
    QFile::setPermissions(source, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                      QFileDevice::ReadOther | QFileDevice::ExeOther);
    QFile::setPermissions(source + "/new.txt", QFileDevice::ReadOwner | QFileDevice::ReadOther);
    TCommonFileCmd command;
    command.CommonFolder = common;
    command.Files = "new.txt";
    command.Sourcepath = source;
    QStringList errorLog;
    {
      TUnprivilegedScope asUser;
      command.Execute(true, &errorLog);
      command.Execute(false, nullptr);
    }
    QFile::setPermissions(common, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(errorLog, QStringList({"Warning!: You havn't enough user rights for copying " + source + "/new.txt to " + common}));
    QCOMPARE(fSink.messages.size(), 1);
    QCOMPARE(fSink.messages.first().type, mtWarning);
    QVERIFY(!QFile::exists(common + "/new.txt"));
  }

  void commonFilesInIni()
  {
    const QString name = fFolder.filePath("wstation.ini");
    QFile::remove(name);
    TIniFile ini(name, TIniFile::TReading::InMemory);
    TCommonFileList list;
    list.addCommonFileCmds("/opt/app/lib", "/usr/local/lib/app", "a.so;b.so", false);
    list.addCommonFileCmds("/opt/app/bin", "/usr/local/bin", "tool", false);
    list.SaveToIniFile(ini, "CommonFiles", 1);
    QCOMPARE(ini.readSectionValues("CommonFiles"),
             QStringList({"CommonFolder1=/usr/local/lib/app", "SourcePath1=/opt/app/lib", "Files1=a.so;b.so",
                          "CommonFolder2=/usr/local/bin", "SourcePath2=/opt/app/bin", "Files2=tool"}));
    TCommonFileList read;
    read.LoadFromIniFile(ini, "CommonFiles", 1);
    QCOMPARE(read.Count(), 2);
    QCOMPARE(read[1].Sourcepath, QStringLiteral("/opt/app/bin"));
    QCOMPARE(read[1].Files, QStringLiteral("tool"));
  }
};

static TTestRegistration<TestSetupFileAttr> registration;
#include "tst_fileattr.moc"
