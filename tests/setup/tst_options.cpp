// Guards the option model: sub-options read from their sections with defaults and translations,
// the states and sizes of main options from their sub-options, sizes summed from the pack files
// in 64 bits, the masks that select entries, user rights and copies.

#include "GlobalDefs.h"
#include "IniFile.h"
#include "Language.h"
#include "MainOption.h"
#include "PackFiles.h"
#include "SetupTestSupport.h"

#include <QTemporaryDir>
#include <QTest>

class TestSetupOptions : public QObject {
  Q_OBJECT

  QTemporaryDir fFolder;

  // The sub-options of [ISubOption1.<m>] of a small description whose pack files lie in the folder.
  TMainOption loadMainOption(const QString& text, int installMode = 1)
  {
    const QString name = fFolder.filePath("setup.ini");
    WriteTestFile(name, text.toUtf8());
    const TIniFile ini(name, TIniFile::TReading::InMemory);
    TMainOption mainOption;
    mainOption.LoadFromIniFile(&ini, "IMainOption1");
    for (int m = 1;; ++m) {
      auto subOption = std::make_unique<TSubOption>();
      subOption->LoadFromIniFile(&ini, QStringLiteral("ISubOption1.%1").arg(m), true, installMode);
      if (subOption->Caption.isEmpty())
        break;
      mainOption.SubOption.Add(std::move(subOption));
    }
    return mainOption;
  }

private slots:
  void initTestCase()
  {
    SetBuiltInLanguageTableEnabled(true);
    SetLanguage("uk");
    QVERIFY(WriteTestZip(fFolder.filePath("base.zip"), {{"bin/a.dll", 100}, {"bin/b.exe", 200}, {"C.DLL", 50}, {"doc/", 0}}));
    QVERIFY(WriteTestZip(fFolder.filePath("Huge.ZIP"), {{"data/big.bin", 3LL * 1024 * 1024 * 1024}, {"data/small.bin", 10}}));
  }
  void init()
  {
    Globals().reset();
    Globals().SourcePath = fFolder.path();
  }
  void cleanupTestCase() { Globals().reset(); }

  // Sub-options as "Selected|Files|PackFile" each; the main option's state, selected count and size.
  void statesAndSizes_data()
  {
    QTest::addColumn<QStringList>("subOptions");
    QTest::addColumn<QList<int>>("subStates");
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("selected");
    QTest::addColumn<qint64>("size");
    QTest::newRow("all files") << QStringList{"1|*.*|base.zip"} << QList<int>{1} << 1 << 1 << qint64(350);
    QTest::newRow("some files, the only sub-option") << QStringList{"1|*.exe|base.zip"} << QList<int>{2} << 2 << 1 << qint64(200);
    QTest::newRow("masks without case") << QStringList{"1|*.dll;|base.zip"} << QList<int>{2} << 2 << 1 << qint64(150);
    QTest::newRow("empty files are all") << QStringList{"1||base.zip"} << QList<int>{1} << 1 << 1 << qint64(350);
    QTest::newRow("one of two selected") << QStringList{"1|*.*|base.zip", "0|*.*|huge.zip"} << QList<int>{1, 0} << 2 << 1
                                         << qint64(350);
    QTest::newRow("none selected") << QStringList{"0|*.*|base.zip", "0|*.*|base.zip"} << QList<int>{0, 0} << 0 << 0 << qint64(0);
    QTest::newRow("3 GiB entry") << QStringList{"1|*.*|huge.zip"} << QList<int>{1} << 1 << 1 << qint64(3LL * 1024 * 1024 * 1024 + 10);
    QTest::newRow("two pack files") << QStringList{"1|*.*|\"base.zip\";Huge.zip"} << QList<int>{1} << 1 << 1
                                    << qint64(3LL * 1024 * 1024 * 1024 + 360);
    QTest::newRow("missing pack file adds nothing") << QStringList{"1|*.*|missing.zip;base.zip"} << QList<int>{1} << 1 << 1
                                                    << qint64(350);
    QTest::newRow("not a zip") << QStringList{"1|*.*|setup.ini"} << QList<int>{1} << 1 << 1 << qint64(0);
  }
  void statesAndSizes()
  {
    QFETCH(QStringList, subOptions);
    QFETCH(QList<int>, subStates);
    QFETCH(int, state);
    QFETCH(int, selected);
    QFETCH(qint64, size);
    QString text = "[IMainOption1]\nCaption=Main\n";
    for (int m = 0; m < subOptions.size(); ++m) {
      const QStringList keys = subOptions.at(m).split('|');
      text += QStringLiteral("[ISubOption1.%1]\nCaption=Sub %1\nSelected=%2\nFiles=%3\nPackFile=%4\n")
                  .arg(m + 1)
                  .arg(keys.at(0), keys.at(1), keys.at(2));
    }
    const TMainOption mainOption = loadMainOption(text);
    QCOMPARE(mainOption.SubOption.Count(), subOptions.size());
    for (int m = 0; m < subStates.size(); ++m)
      QCOMPARE(mainOption.SubOption[m].State, subStates.at(m));
    QCOMPARE(mainOption.State(), state);
    QCOMPARE(mainOption.SelectedOptions(), selected);
    QCOMPARE(mainOption.Size(), size);
  }

  void mainOptionWithoutSubOptions()
  {
    const TMainOption mainOption;
    QCOMPARE(mainOption.State(), -1);
    QCOMPARE(mainOption.Size(), qint64(0));
    QCOMPARE(mainOption.SelectedOptions(), 0);
  }

  void keysAndDefaults_data()
  {
    QTest::addColumn<int>("installMode");
    QTest::addColumn<bool>("newerOnly");
    QTest::newRow("install") << 1 << false;
    QTest::newRow("update") << 2 << true;
  }
  void keysAndDefaults()
  {
    QFETCH(int, installMode);
    QFETCH(bool, newerOnly);
    const TMainOption mainOption = loadMainOption(
        "[IMainOption1]\nCaption=Main\nDK_Caption=Hoved\nRootLib=Lib\\Root\nSharedDocuments=1\nLibraryAttr=1\n"
        "UserRights=PowerUser\n"
        "[ISubOption1.1]\nCaption=Tools\nLibName=Tools\\Bin\nDeleteFiles=old.dll;\"my file.txt\"\nFileAttr1=*.ini,1\n"
        "FileAttr2=*.cfg,1\nFileAttr4=lost\nCLEANUPFILES=*.log\nCommonFolder=Common\\Shared\nUserRights=\n",
        installMode);
    QCOMPARE(mainOption.Caption, QStringLiteral("Main"));
    QCOMPARE(mainOption.RootLib, QStringLiteral("Lib/Root"));
    QVERIFY(mainOption.IsSharedDocuments);
    QCOMPARE(mainOption.LibraryAttr, quint16(1));
    QCOMPARE(mainOption.UserRights, 2);
    QCOMPARE(mainOption.NeededUserRightsStr(), FormatLangStr(212, {"Main"}));
    const TSubOption& tools = mainOption.SubOption[0];
    QCOMPARE(tools.LibName, QStringLiteral("Tools/Bin"));
    QCOMPARE(tools.DeleteFiles, (QStringList{"old.dll", "my file.txt"}));
    QCOMPARE(tools.FileAttrList, (QStringList{"*.ini,1", "*.cfg,1"}));
    QCOMPARE(tools.Disk, quint8(1));
    QCOMPARE(tools.cleanup, 1);
    QCOMPARE(tools.cleanupFiles, QStringLiteral("*.log"));
    QCOMPARE(tools.CommonFolder, QStringLiteral("Common/Shared"));
    QCOMPARE(tools.NewerOnly, newerOnly);
    QCOMPARE(tools.State, 0);
    QCOMPARE(tools.UserRights, 0);
    QVERIFY(tools.CheckUserRights());
    QCOMPARE(tools.NeededUserRightsStr(), QString());
  }

  void captionsFollowTheLanguage()
  {
    SetLanguage("DK");
    const TMainOption danish = loadMainOption("[IMainOption1]\nCaption=Main\nDK_Caption=Hoved\n");
    SetLanguage("uk");
    const TMainOption english = loadMainOption("[IMainOption1]\nCaption=Main\nDK_Caption=Hoved\n");
    QCOMPARE(danish.Caption, QStringLiteral("Hoved"));
    QCOMPARE(english.Caption, QStringLiteral("Main"));
  }

  void copiesAreIndependent()
  {
    TMainOption mainOption = loadMainOption("[IMainOption1]\nCaption=Main\n[ISubOption1.1]\nCaption=A\nSelected=1\n");
    mainOption.SubOption[0].OnBeginCopyCommonFile = [](const QString&, const QString&) {};
    const std::unique_ptr<TOptionItem> copy = mainOption.Copy();
    auto* copied = static_cast<TMainOption*>(copy.get());
    copied->SubOption[0].State = 0;
    QCOMPARE(mainOption.SubOption[0].State, 1);
    QVERIFY(!static_cast<TSubOption*>(mainOption.SubOption[0].Copy().get())->OnBeginCopyCommonFile);
    TMainOptionList list;
    list.Add(std::make_unique<TMainOption>(mainOption));
    TMainOptionList custom;
    custom.Assign(list);
    custom[0].SubOption[0].State = 0;
    QCOMPARE(list[0].State(), 1);
    QCOMPARE(custom[0].State(), 0);
  }

  void fileMasks_data()
  {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("masks");
    QTest::addColumn<bool>("matches");
    QTest::newRow("all") << "bin/x" << "*.*" << true;
    QTest::newRow("extension without case") << "A.DLL" << "*.dll" << true;
    QTest::newRow("second mask") << "a.exe" << "*.dll;*.exe" << true;
    QTest::newRow("question mark") << "ab.txt" << "a?.txt" << true;
    QTest::newRow("no match") << "a.exe" << "*.dll" << false;
    QTest::newRow("empty list") << "a.exe" << "" << false;
    QTest::newRow("only a delimiter") << "a.exe" << ";" << false;
  }
  void fileMasks()
  {
    QFETCH(QString, name);
    QFETCH(QString, masks);
    QFETCH(bool, matches);
    QCOMPARE(MatchesFileList(name, masks), matches);
  }
};

static TTestRegistration<TestSetupOptions> registration;
#include "tst_options.moc"
