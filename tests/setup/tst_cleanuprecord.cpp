// Guards the clean-up record writers: names escaped so that they read back as written, one
// warning for the first failed write and none after it, nothing written without a record, and
// the uninstall key with its copy in the record.

#include "CleanUpRecord.h"
#include "GlobalDefs.h"
#include "IniFile.h"
#include "InstallIni.h"
#include "Language.h"
#include "Registry.h"
#include "SetupEngine.h"
#include "SetupMessages.h"
#include "SetupTestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

class TestSetupCleanUpRecord : public QObject {
  Q_OBJECT

  QTemporaryDir fFolder;

private slots:
  void initTestCase()
  {
    SetBuiltInLanguageTableEnabled(true);
    SetLanguage("uk");
  }
  void cleanup()
  {
    SaveCleanUpIni(nullptr, false);
    Globals().reset();
    SetMessageSink(nullptr);
  }

  void names_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("encoded");
    QTest::newRow("plain") << "/opt/app/bin/prog" << "/opt/app/bin/prog";
    QTest::newRow("equals") << "a=b.txt" << "a%3Db.txt";
    QTest::newRow("semicolon first") << ";x" << "%3Bx";
    QTest::newRow("semicolon later") << "x;y" << "x;y";
    QTest::newRow("bracket first") << "[y].txt" << "%5By%5D.txt";
    QTest::newRow("percent") << "100%" << "100%25";
    QTest::newRow("blanks at the ends") << " a b " << "%20a b%20";
    QTest::newRow("line break") << "a\nb" << "a%0Ab";
  }
  void names()
  {
    QFETCH(QString, name);
    QFETCH(QString, encoded);
    QCOMPARE(EncodeCleanUpName(name), encoded);
    QCOMPARE(DecodeCleanUpName(encoded), name);
    // Written and read back through the INI file, the key is still the name.
    const QString path = fFolder.filePath("names.ini");
    QFile::remove(path);
    TIniFile ini(path, TIniFile::TReading::InMemory);
    QVERIFY(ini.writeString(EncodeCleanUpName("/opt/" + name), encoded, ""));
    QVERIFY(ini.updateFile());
    const TIniFile read(path, TIniFile::TReading::InMemory);
    QCOMPARE(read.readSection(EncodeCleanUpName("/opt/" + name)), QStringList({encoded}));
  }

  void failedWriteWarnsOnce()
  {
    TRecordingMessageSink sink;
    SetMessageSink(&sink);
    TSetupEngine engine;
    engine.setLogFileName(fFolder.filePath("run.log"));
    CleanUpWriteString(engine, "Section", "Key", "without a record");
    QVERIFY(!engine.CleanUpIniWriteFailed);
    Globals().SystemPath = fFolder.filePath("sys");
    QDir().mkpath(Globals().SystemPath);
    OpenCleanUpIni(&engine);
    QVERIFY(CleanUpIni());
    CleanUpWriteString(engine, "Section", "Key", "1");
    QCOMPARE(CleanUpIni()->readString("Section", "Key", ""), QStringLiteral("1"));
    // The first failure warns; later ones and every later write are silent no-ops.
    CleanUpIniWriteError(engine);
    CleanUpIniWriteError(engine);
    CleanUpWriteString(engine, "Later", "Key", "1");
    QCOMPARE(sink.messages.size(), 1);
    QVERIFY(sink.messages.first().message.startsWith("Unable to write to \"" + CleanUpIni()->fileName()));
    QVERIFY(!CleanUpIni()->sectionExists("Later"));
  }

  void uninstallKey()
  {
    TRegistry::setMachineHiveFolder(fFolder.filePath("machine"));
    Globals().SystemPath = fFolder.filePath("sys2");
    QDir().mkpath(Globals().SystemPath);
    TSetupEngine engine;
    engine.setLogFileName(fFolder.filePath("run.log"));
    OpenCleanUpIni(&engine);
    TUnInstallInfo entry{"Quillon", "Quillon 5", "Tarvelin", "%SYSTEMPATH%/setup /CleanUp"};
    WriteUninstallKey(engine, entry, true);
    TRegistry registry(TRegistryRoot::LocalMachine);
    QVERIFY(registry.openKeyReadOnly("\\Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Quillon"));
    QCOMPARE(registry.readString("DisplayName"), QStringLiteral("Quillon 5"));
    QVERIFY(!registry.readString("Uninstallstring").contains('%'));
    QCOMPARE(CleanUpIni()->readString("Uninstall", "Key", ""), QStringLiteral("Quillon"));
    QCOMPARE(CleanUpIni()->readString("Uninstall", "UnInstallString", ""), registry.readString("Uninstallstring"));
    TRegistry::setMachineHiveFolder(QString());
  }
};

static TTestRegistration<TestSetupCleanUpRecord> registration;
#include "tst_cleanuprecord.moc"
