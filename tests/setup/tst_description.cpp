// Guards the loading of an install description: [System Info] and its defaults, translations and
// folders; the agreement blocks; [UnInstall]; the dialogs, information pages and options of an
// installation or an update with errors 46 and 47; descriptions in their three encodings read
// alike; and outside input that is large or garbled.

#include "CommonInfo.h"
#include "GlobalDefs.h"
#include "IniFile.h"
#include "InstallIni.h"
#include "Language.h"
#include "LoadInstallIni.h"
#include "Macros.h"
#include "SetupEngine.h"
#include "SetupHalt.h"
#include "SetupTestSupport.h"
#include "TextFileEncoding.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString mainOptions = QStringLiteral(
    "[IMainOption1]\nCaption=Program\n[ISubOption1.1]\nCaption=Files\nSelected=1\nPackFile=prog.zip\n"
    "[ISubOption1.2]\nCaption=Help\nSelected=0\nPackFile=prog.zip\n"
    "[IMainOption2]\nCaption=Samples\n[ISubOption2.1]\nCaption=Data\nSelected=1\nFiles=*.dat\nPackFile=prog.zip\n"
    "[UMainOption1]\nCaption=Update\n[USubOption1.1]\nCaption=Patch\nSelected=1\n");

}  // namespace

class TestSetupDescription : public QObject {
  Q_OBJECT

  QTemporaryDir fFolder;
  std::unique_ptr<TSetupEngine> fEngine;

  // Opens the bytes as the run's description and makes a silent, logging engine for it.
  TSetupEngine& open(const QByteArray& bytes, quint8 mode = 0)
  {
    Globals().reset();
    ClearVariables();
    Globals().SetupMode = mode;
    Globals().SourcePath = fFolder.path();
    Globals().InstallIniFileName = fFolder.filePath("setup.ini");
    WriteTestFile(Globals().InstallIniFileName, bytes);
    OpenInstallIni();
    fEngine = std::make_unique<TSetupEngine>();
    fEngine->Silent = true;
    fEngine->doLog = true;
    QFile::remove(fFolder.filePath("run.log"));
    fEngine->setLogFileName(fFolder.filePath("run.log"));
    return *fEngine;
  }
  QStringList log() const { return ReadLogLines(fFolder.filePath("run.log")); }

private slots:
  void initTestCase()
  {
    SetBuiltInLanguageTableEnabled(true);
    SetLanguage("uk");
    QVERIFY(WriteTestZip(fFolder.filePath("prog.zip"), {{"prog", 1000}, {"a.dat", 20}, {"b.dat", 30}}));
  }
  void cleanupTestCase()
  {
    fEngine.reset();
    CloseInstallIni();
    Globals().reset();
    ClearVariables();
    SetLanguage("uk");
  }

  // Quillon's own description: every text of its option and dialog pages has its German and
  // Chinese form, so that no page of a run in those languages shows an English label.
  void productTextsInEveryLanguage_data()
  {
    QTest::addColumn<QString>("language");
    QTest::newRow("German") << "DE";
    QTest::newRow("Chinese") << "CN";
  }
  void productTextsInEveryLanguage()
  {
    QFETCH(QString, language);
    const TIniFile description(QStringLiteral(KXVSETUP_SOURCE_DIR) + "/product/Quillon.ini", TIniFile::TReading::Profile);
    QStringList english;
    for (const QString& section : description.readSections()) {
      if (!section.contains("SubOption") && !section.endsWith("Dialogs"))
        continue;
      for (const QString& key : {"Caption", "Describe", "DefaultLabel", "CustomLabel", "DefaultBtn", "CustomBtn"})
        if (description.valueExists(section, key) && !description.valueExists(section, language + '_' + key))
          english << section + '/' + key;
    }
    QCOMPARE(english, QStringList());
  }

  void systemInfo_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("expected");  // name, title, welcome title, caption, version, install path
    QTest::newRow("defaults") << "[System Info]\n" << "uk"
                              << QStringList{"SystemName", "SystemName", "SystemName", "Setup - SystemName", "x.xx", "$PF"};
    QTest::newRow("name only") << "[System Info]\nName=Sys\n" << "uk"
                               << QStringList{"Sys", "Sys", "Sys", "Setup - Sys", "x.xx", "$PF"};
    QTest::newRow("all names") << "[System Info]\nName=Sys\nTitle=T\nWelcomeTitle=W\nVersion=2.1\n" << "uk"
                               << QStringList{"Sys", "T", "W", "Setup - Sys", "2.1", "$PF"};
    QTest::newRow("Danish name") << "[System Info]\nName=Sys\nDK_Name=Syst\n" << "DK"
                                 << QStringList{"Syst", "Syst", "Syst", "$DK65", "x.xx", "$PF"};
    QTest::newRow("English ignores Danish") << "[System Info]\nName=Sys\nDK_Name=Syst\n" << "uk"
                                            << QStringList{"Sys", "Sys", "Sys", "Setup - Sys", "x.xx", "$PF"};
    QTest::newRow("install drive") << "[System Info]\nInstallDrive=D:\\Programs\n" << "uk"
                                   << QStringList{"SystemName", "SystemName", "SystemName", "Setup - SystemName", "x.xx", "D:/Programs"};
    QTest::newRow("install drive with a macro") << "[System Info]\nVersion=3\nInstallDrive=/opt/v%SysVer%\n" << "uk"
                                                << QStringList{"SystemName", "SystemName", "SystemName", "Setup - SystemName", "3", "/opt/v3"};
    QTest::newRow("20 MB name") << "[System Info]\nName=" + QString(20 * 1024 * 1024, 'n') + "\n" << "uk"
                                << QStringList{"$BIG", "$BIG", "$BIG", "Setup - $BIG", "x.xx", "$PF"};
  }
  void systemInfo()
  {
    QFETCH(QString, text);
    QFETCH(QString, language);
    QFETCH(QStringList, expected);
    SetLanguage(language);
    TSetupEngine& engine = open(text.toUtf8());
    LoadSystemInfo(engine);
    const QString big(20 * 1024 * 1024, 'n');
    for (QString& value : expected) {
      value.replace("$PF", DefaultInstallPath()).replace("$BIG", big);
      if (value == "$DK65")
        value = FormatLangStr(65, {"Syst"});
    }
    const QStringList read{engine.fSystemName, engine.fSystemTitle, engine.fWelcomeTitle, engine.fSetupCaption,
                           engine.SystemVer, Globals().InstallPath};
    SetLanguage("uk");
    QCOMPARE(read, expected);
    QCOMPARE(GetVarValue("SysVer"), engine.SystemVer);
    QVERIFY(!IsVarDefined("OemVer"));
    QVERIFY(engine.FreeDiskSpace > 0);
  }

  void commandLineFolderWins()
  {
    TSetupEngine& engine = open("[System Info]\nInstallDrive=/srv/d\nInstallRoot=Root;Other\nSystemDir=Sys\n"
                                "OEMVersion=9\nIUserRights=PowerUser\nInstallmode=1\n");
    Globals().InstallPath = "/srv/e";
    Globals().InstallPathFromCommandLine = true;
    LoadSystemInfo(engine);
    QCOMPARE(Globals().InstallPath, QStringLiteral("/srv/e"));
    QCOMPARE(Globals().InstallRootList.Items, (QStringList{"Root", "Other"}));
    QCOMPARE(Globals().InstallRootList.Selected, 0);
    QCOMPARE(ExpandedMacros("%SYSTEMPATH%"), QStringLiteral("/srv/e/Root/Sys"));
    QCOMPARE(GetVarValue("OemVer"), QStringLiteral("9"));
    QCOMPARE(engine.InstallUserRights, quint8(2));
    QCOMPARE(engine.Instmode, 1);
  }

  void installModeLeftOpen()
  {
    TSetupEngine& engine = open("[System Info]\nName=Demo\n");
    LoadSystemInfo(engine);
    QCOMPARE(engine.Instmode, 0);
    QCOMPARE(engine.InstallMode, 2);
  }

  void agreements()
  {
    TSetupEngine& engine = open("[System Info]\nName=Demo\n[Media]\nblocks=12\nDE_blocks=2\n[Language]\nLangCode=UK\n2057=UK\n1031=DE\n"
                                "[Licens Agreement]\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n[End Licens Agreement]\n"
                                "[de licens agreement]\nEins\nZwei\n[DE End Licens Agreement]\n");
    engine.LoadLanguages(InstallIni());
    LoadSystemInfo(engine);
    QVERIFY(engine.LicensAgreementTest);
    const TAgreement* english = engine.LicensAgreementList.value("DEFAULT").get();
    QVERIFY(english);
    QCOMPARE(english->Agreement.size(), 11);
    QCOMPARE(english->AgreementSize, 12);
    QVERIFY(!english->Valid());
    const TAgreement* german = engine.LicensAgreementList.value("DE").get();
    QVERIFY(german);
    QCOMPARE(german->Agreement, (QStringList{"Eins", "Zwei"}));
    QVERIFY(german->Valid());
    QVERIFY(!engine.LicensAgreementList.contains("UK"));
  }

  void agreementBlocks_data()
  {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("block");
    QTest::newRow("between") << QStringList{"x", "[B]", "1", "2", "[E]", "y"} << QStringList{"1", "2"};
    QTest::newRow("no end") << QStringList{"[b]", "1", "2"} << QStringList{"1", "2"};
    QTest::newRow("end before begin") << QStringList{"[E]", "[B]", "1"} << QStringList();
    QTest::newRow("no begin") << QStringList{"1", "[E]"} << QStringList();
  }
  void agreementBlocks()
  {
    QFETCH(QStringList, lines);
    QFETCH(QStringList, block);
    QCOMPARE(ExtractIniBlock(lines, "[B]", "[E]"), block);
  }

  void welcomePictureOnlyWhenInstalling_data()
  {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("picture");
    QTest::newRow("install") << 0 << true;
    QTest::newRow("clean-up") << 1 << false;
    QTest::newRow("workstation") << 2 << false;
  }
  void welcomePictureOnlyWhenInstalling()
  {
    QFETCH(int, mode);
    QFETCH(bool, picture);
    TSetupEngine& engine = open(("[System Info]\nName=Demo\n" + MakeWelcomeBlock(TestPicturePng()).join("\r\n") + "\r\n").toUtf8(),
                                quint8(mode));
    LoadSystemInfo(engine);
    QCOMPARE(engine.ShowWelcomePicture, picture);
  }

  void uninstallEntry()
  {
    TSetupEngine& engine = open("[System Info]\nName=Demo\nVersion=4.2\n[UnInstall]\nKey=Demo\nDisplayName=Demo %SysVer%\n"
                                "Publisher=Tarvelin\nUninstallString=%SYSDIR%setup /UNINSTALL\n");
    LoadSystemInfo(engine);
    QCOMPARE(engine.UninstallInfo.Key, QStringLiteral("Demo"));
    QCOMPARE(engine.UninstallInfo.DisplayName, QStringLiteral("Demo 4.2"));
    QCOMPARE(engine.UninstallInfo.Publisher, QStringLiteral("Tarvelin"));
    QCOMPARE(engine.UninstallInfo.UninstallString, QStringLiteral("%SYSDIR%setup /UNINSTALL"));
  }

  void missingDescription()
  {
    TSetupEngine& engine = open("[System Info]\n");
    QFile::remove(Globals().InstallIniFileName);
    CloseInstallIni();
    LoadSystemInfo(engine);
    QVERIFY(!LoadOptions(engine));
    const QString message = FormatLangStr(46, {"setup.ini"});
    QCOMPARE(log(), (QStringList{message, message}));
  }

  // The options of an installation or an update, their sizes and the errors of loading.
  void options_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("installMode");
    QTest::addColumn<bool>("loads");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<qint64>("installSize");
    QTest::addColumn<QString>("error");
    QTest::newRow("install") << mainOptions << 1 << true << QStringList{"Program", "Samples"} << qint64(1050 + 50) << "";
    QTest::newRow("update") << mainOptions << 2 << true << QStringList{"Update"} << qint64(0) << "";
    QTest::newRow("no first main option") << "[System Info]\nName=Demo\n[IMainOption2]\nCaption=x\n" << 1 << false << QStringList()
                                          << qint64(0) << "IMainOption1";
    QTest::newRow("first main option without caption") << "[IMainOption1]\nDescribe=x\n" << 1 << false << QStringList()
                                                       << qint64(0) << "IMainOption1";
    QTest::newRow("update without its options") << "[IMainOption1]\nCaption=A\n[ISubOption1.1]\nCaption=B\n" << 2 << false
                                                << QStringList() << qint64(0) << "UMainOption1";
    QTest::newRow("first sub-option without caption") << "[IMainOption1]\nCaption=A\n[ISubOption1.1]\nDescribe=x\n" << 1 << false
                                                      << QStringList() << qint64(0) << "ISubOption1.1";
    QTest::newRow("second main option without sub-options")
        << "[IMainOption1]\nCaption=A\n[ISubOption1.1]\nCaption=B\n[IMainOption2]\nCaption=C\n" << 1 << false
        << QStringList{"A"} << qint64(0) << "ISubOption2.1";
    QTest::newRow("second main option without caption ends the list")
        << "[IMainOption1]\nCaption=A\n[ISubOption1.1]\nCaption=B\n[IMainOption2]\nDescribe=C\n[IMainOption3]\nCaption=D\n" << 1
        << true << QStringList{"A"} << qint64(0) << "";
    QTest::newRow("a text that is no description") << "just some words\nof a letter\n" << 1 << false << QStringList()
                                                   << qint64(0) << "IMainOption1";
  }
  void options()
  {
    QFETCH(QString, text);
    QFETCH(int, installMode);
    QFETCH(bool, loads);
    QFETCH(QStringList, captions);
    QFETCH(qint64, installSize);
    QFETCH(QString, error);
    TSetupEngine& engine = open(text.toUtf8());
    engine.InstallMode = installMode;
    QCOMPARE(LoadOptions(engine), loads);
    QStringList read;
    for (int i = 0; engine.MainOptionList && i < engine.MainOptionList->Count(); ++i)
      read << (*engine.MainOptionList)[i].Caption;
    QCOMPARE(read, captions);
    QCOMPARE(engine.Installsize, installSize);
    if (error.isEmpty())
      QCOMPARE(log(), QStringList());
    else
      QCOMPARE(log(), QStringList{FormatLangStr(47, {error, "setup.ini"})});
  }

  void dialogsAndPages()
  {
    TSetupEngine& engine = open(("[IDialogs]\nDefaultBtn=&Typical\nDeftCustMode=2\n[IStartInfo]\nNetShow=2\n"
                                 "[IStartInfo1]\ninfo0=Welcome\ninfo3=to %SysVer%\ninfo4=<not found>\n"
                                 "[IStartInfo2]\ninfofile=" + fFolder.filePath("missing.txt") + "\n"
                                 "[IStartInfo3]\nNetShow=2\ninfo0=Network only\n"
                                 "[IFinalInfo]\ninfo0=Done\n" + mainOptions).toUtf8());
    SetSystemVar("SysVer", "5");
    engine.InstallMode = 1;
    QVERIFY(LoadOptions(engine));
    QCOMPARE(engine.fDefaultBtnCaption, QStringLiteral("&Typical"));
    QCOMPARE(engine.fCustomBtnCaption, GetLangStr(17));
    QCOMPARE(engine.DeftCustMode, 2);
    QCOMPARE(engine.StartInfoList.size(), 3);
    const TCommonInfo& first = *engine.StartInfoList.at(0);
    QCOMPARE(first.info, (QStringList{"Welcome", "to %SysVer%"}));
    QVERIFY(first.doShow(false, false));
    QCOMPARE(first.getInfoStrings(engine.Translations()), (QStringList{"Welcome", "to 5"}));
    QCOMPARE(engine.StartInfoList.at(1)->getInfoStrings(engine.Translations()),
             (QStringList{QString(), FormatLangStr(205, {fFolder.filePath("missing.txt")})}));
    QVERIFY(!engine.StartInfoList.at(2)->doShow(false, false));
    QVERIFY(engine.StartInfoList.at(2)->doShow(true, false));
    QCOMPARE(engine.FinalInfoList.size(), 1);
  }

  void netShow_data()
  {
    QTest::addColumn<int>("netShow");
    QTest::addColumn<QString>("shown");  // for (N,T) = 00, 10, 01, 11
    QTest::newRow("0") << 0 << "1010";
    QTest::newRow("1") << 1 << "1111";
    QTest::newRow("2") << 2 << "0101";
    QTest::newRow("3") << 3 << "1100";
    QTest::newRow("4") << 4 << "0011";
    QTest::newRow("5") << 5 << "0100";
    QTest::newRow("6") << 6 << "0010";
    QTest::newRow("7") << 7 << "0001";
    QTest::newRow("8") << 8 << "1000";
    QTest::newRow("9") << 9 << "1011";
    QTest::newRow("10") << 10 << "1101";
    QTest::newRow("11") << 11 << "0000";
  }
  void netShow()
  {
    QFETCH(int, netShow);
    QFETCH(QString, shown);
    TCommonInfo page;
    page.netshow = netShow;
    QString answers;
    for (const auto& [n, t] : {std::pair{false, false}, {true, false}, {false, true}, {true, true}})
      answers += page.doShow(n, t) ? '1' : '0';
    QCOMPARE(answers, shown);
  }

  // A description written on Windows in UTF-16LE or Windows-1252 reads as one in UTF-8.
  void encodingsReadAlike_data()
  {
    QTest::addColumn<int>("encoding");
    QTest::newRow("UTF-16LE") << int(TTextEncoding::Utf16LE);
    QTest::newRow("UTF-8 without mark") << int(TTextEncoding::Utf8);
    QTest::newRow("Windows-1252") << int(TTextEncoding::Windows1252);
  }
  void encodingsReadAlike()
  {
    QFETCH(int, encoding);
    const QString text = QStringLiteral(
        "[System Info]\r\nName=\u00c6r\u00f8 V\u00e6rkt\u00f8j\r\n[Media]\r\nblocks=1\r\n"
        "[Licens Agreement]\r\nBl\u00e5b\u00e6r\r\n[End Licens Agreement]\r\n"
        "[IMainOption1]\r\nCaption=F\u00e6lles\r\n[ISubOption1.1]\r\nCaption=S\u00f8\r\nSelected=1\r\n");
    TSetupEngine& engine = open(*EncodeText(text, TTextEncoding(encoding)));
    LoadSystemInfo(engine);
    engine.InstallMode = 1;
    QVERIFY(LoadOptions(engine));
    QCOMPARE(engine.fSystemName, QStringLiteral("\u00c6r\u00f8 V\u00e6rkt\u00f8j"));
    QCOMPARE(engine.LicensAgreementList.value("DEFAULT")->Agreement, QStringList{"Bl\u00e5b\u00e6r"});
    QCOMPARE((*engine.MainOptionList)[0].Caption, QStringLiteral("F\u00e6lles"));
    QCOMPARE((*engine.MainOptionList)[0].SubOption[0].Caption, QStringLiteral("S\u00f8"));
  }

  // 200,000 sections: the options load to the end in one pass over them.
  void manySections()
  {
    QByteArray text = "[System Info]\nName=Big\n";
    for (int n = 1; n <= 100000; ++n)
      text += QStringLiteral("[IMainOption%1]\nCaption=M%1\n[ISubOption%1.1]\nCaption=S\nSelected=1\n").arg(n).toLatin1();
    TSetupEngine& engine = open(text);
    LoadSystemInfo(engine);
    engine.InstallMode = 1;
    QVERIFY(LoadOptions(engine));
    QCOMPARE(engine.MainOptionList->Count(), 100000);
    QCOMPARE((*engine.MainOptionList)[99999].Caption, QStringLiteral("M100000"));
  }

  // The clean-up record: UTF-16 in the system folder, what an earlier run wrote kept, a failed
  // write a warning, and no record at all without a system folder.
  void cleanUpRecord()
  {
    TSetupEngine& engine = open("[System Info]\nName=Demo\n");
    Globals().SystemPath = fFolder.filePath("sys");
    QDir().mkpath(Globals().SystemPath);
    OpenCleanUpIni(&engine);
    QVERIFY(CleanUpIni());
    CleanUpIni()->writeString("Folders", "1", "/opt/demo");
    SaveCleanUpIni(&engine, true);
    QVERIFY(!CleanUpIni());
    QFile file(Globals().SystemPath + "/CLEANUP.INI");
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("\xFF\xFE"));
    OpenCleanUpIni(&engine);
    QCOMPARE(CleanUpIni()->readString("Folders", "1", QString()), QStringLiteral("/opt/demo"));
    CleanUpIni()->writeString("Folders", "2", "/opt/demo/bin");
    SaveCleanUpIni(&engine, false);  // dropped unwritten
    OpenCleanUpIni(&engine);
    QCOMPARE(CleanUpIni()->readSection("Folders"), QStringList{"1"});
    try {
      CleanUpIni()->writeString("Folders", "2", "/opt/demo/lib");
      HaltWithCleanUp();
    } catch (const TSetupHalt& halt) {
      QCOMPARE(halt.exitCode, 1);
    }
    QVERIFY(!InstallIni());
    OpenCleanUpIni(&engine);
    QCOMPARE(CleanUpIni()->readSection("Folders"), (QStringList{"1", "2"}));
    SaveCleanUpIni(&engine, false);
    QCOMPARE(log(), QStringList());

    Globals().SystemPath = fFolder.filePath("gone/sys");
    OpenCleanUpIni(&engine);
    CleanUpIni()->writeString("Folders", "1", "/x");
    SaveCleanUpIni(&engine, true);
    QCOMPARE(log().size(), 1);
    QVERIFY(!log().first().isEmpty());

    Globals().SystemPath.clear();
    OpenCleanUpIni(&engine);
    QVERIFY(!CleanUpIni());
    QVERIFY(!QFileInfo::exists("CLEANUP.INI"));
  }

  void garbledBytes()
  {
    QByteArray bytes;
    for (int i = 0; i < 100000; ++i)
      bytes += char(1 + (i * 7919) % 255);
    TSetupEngine& engine = open(bytes);
    LoadSystemInfo(engine);
    engine.InstallMode = 1;
    QVERIFY(!LoadOptions(engine));
    QCOMPARE(log(), QStringList{FormatLangStr(47, {"IMainOption1", "setup.ini"})});
  }
};

static TTestRegistration<TestSetupDescription> registration;
#include "tst_description.moc"
