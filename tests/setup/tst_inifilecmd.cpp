// Guards the edit lines: how a line splits into tags, target, section, key and value; what each
// tag does to an INI file, the registry layer and the variables, with the log lines; the errors
// that are shown or only logged; and the condition language.

#include "GlobalDefs.h"
#include "IniFile.h"
#include "IniFileCmd.h"
#include "InstallIni.h"
#include "Language.h"
#include "Macros.h"
#include "Registry.h"
#include "SetupMessages.h"
#include "SetupTestSupport.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList runLine(const QString& line, bool silent = true)
{
  QStringList log;
  const std::unique_ptr<TIniFileCmd> command = ParseIniFileCmd(nullptr, nullptr, nullptr, false, line);
  command->Execute(silent, [&](const QString& text) { log << text; });
  return log;
}

}  // namespace

class TestSetupIniFileCmd : public QObject {
  Q_OBJECT

  QTemporaryDir fFolder;
  QString ini() const { return fFolder.filePath("app.ini"); }
  QStringList keysOf(const QString& section) const
  {
    return TIniFile(ini(), TIniFile::TReading::Profile).readSectionValues(section);
  }

private slots:
  void initTestCase()
  {
    SetBuiltInLanguageTableEnabled(true);
    SetLanguage(QStringLiteral("uk"));
    TRegistry::setMachineHiveFolder(fFolder.filePath("machine"));
    TRegistry::setUserHiveFolder(fFolder.filePath("user"));
  }
  void cleanupTestCase()
  {
    TRegistry::setMachineHiveFolder(QString());
    TRegistry::setUserHiveFolder(QString());
    Globals().reset();
    ClearVariables();
  }
  void init()
  {
    Globals().reset();
    ClearVariables();
    QFile::remove(ini());
  }

  void parse_data()
  {
    QTest::addColumn<QString>("line");
    QTest::addColumn<quint32>("option");
    QTest::addColumn<QStringList>("parts");  // target, section, key, value, varname, varvalue, vartest
    QTest::addColumn<bool>("registry");
    QTest::newRow("plain") << "/etc/app.ini,Paths,Data=/data" << quint32(0)
                           << QStringList{"/etc/app.ini", "Paths", "Data", "/data", "", "", ""} << false;
    QTest::newRow("net and if") << "<NET><if Lib>/a.ini,S,K=V" << quint32(IniCmdTag::Net | IniCmdTag::If)
                                << QStringList{"/a.ini", "S", "K", "V", "Lib", "", ""} << false;
    QTest::newRow("if with a value") << "<IF Mode=Full>/a.ini,S,K=V" << quint32(IniCmdTag::If)
                                     << QStringList{"/a.ini", "S", "K", "V", "Mode", "Full", "="} << false;
    QTest::newRow("ifnot") << "<IFNOT Mode=x=y>/a.ini,S,K" << quint32(IniCmdTag::IfNot)
                           << QStringList{"/a.ini", "S", "K", "", "Mode", "x=y", "="} << false;
    QTest::newRow("unknown tag dropped") << "<WSU>/a.ini,S,K=V" << quint32(0)
                                         << QStringList{"/a.ini", "S", "K", "V", "", "", ""} << false;
    QTest::newRow("open tag stays") << "<abc/a.ini,S,K=V" << quint32(0)
                                    << QStringList{"<abc/a.ini", "S", "K", "V", "", "", ""} << false;
    QTest::newRow("target and section") << "/a.ini,S" << quint32(0) << QStringList{"/a.ini", "S", "", "", "", "", ""} << false;
    QTest::newRow("target only") << "/a.ini" << quint32(0) << QStringList{"/a.ini", "", "", "", "", "", ""} << false;
    QTest::newRow("definition") << "<DEFPATH Target>/a.ini,S,K=/d" << quint32(IniCmdTag::DefPath)
                                << QStringList{"/a.ini", "S", "K", "/d", "Target", "", ""} << false;
    QTest::newRow("registry") << "<KEYNOTEXISTS>HKEY_LM,Software\\Demo,Name=V" << quint32(IniCmdTag::KeyNotExists)
                              << QStringList{"HKEY_LM", "Software\\Demo", "Name", "V", "", "", ""} << true;
    QTest::newRow("update first") << "UPDATEFIRST=1" << quint32(0) << QStringList{"", "", "", "", "", "", ""} << false;
    QTest::newRow("macros in target, key and value, not section")
        << "%TARGET%/App.ini,%TARGET%,%V%=%TARGET%" << quint32(0)
        << QStringList{"/data/App.ini", "%TARGET%", "v1", "/data", "", "", ""} << false;
    QTest::newRow("backslashes of a target") << "%TARGET%\\filer\\blåbær.ini,S,K=a\\b" << quint32(0)
                                             << QStringList{"/data/filer/blåbær.ini", "S", "K", "a\\b", "", "", ""} << false;
    QTest::newRow("registry path keeps its backslashes") << "HKEY_CURRENT_USER,Software\\Demo,K=V" << quint32(0)
                                                         << QStringList{"HKEY_CURRENT_USER", "Software\\Demo", "K", "V", "", "", ""}
                                                         << true;
  }
  void parse()
  {
    QFETCH(QString, line);
    QFETCH(quint32, option);
    QFETCH(QStringList, parts);
    QFETCH(bool, registry);
    SetUserVar("TARGET", "/data");
    SetSystemVar("V", "v1");
    const std::unique_ptr<TIniFileCmd> command = ParseIniFileCmd(nullptr, nullptr, nullptr, false, line);
    QCOMPARE(command->Option, option);
    QCOMPARE((QStringList{command->IniFileName, command->Section, command->Key, command->Value, command->varname,
                          command->VarValue, command->VarTest}),
             parts);
    QCOMPARE(command->CmdType == itRegistry, registry);
  }

  void workstationFormRewritesPaths()
  {
    const auto command = ParseIniFileCmd(nullptr, nullptr, nullptr, true,
                                         "%WSUPDATE%,Inifiles,<IF a=1>%INSTALLPATH%/x.ini,S,K=%SystemPath%/y");
    QCOMPARE(command->Key, QStringLiteral("<IF a"));
    QCOMPARE(command->Value, QStringLiteral("1>%HOMEDIR%/x.ini,S,K=%HOMEDIR%/y"));
  }

  // Each row runs its lines in order over app.ini and compares the section afterwards.
  void iniActions_data()
  {
    QTest::addColumn<QString>("start");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("section");
    QTest::newRow("write creates the file") << "" << QStringList{"$INI,S,K=V"} << QStringList{"K=V"};
    QTest::newRow("next free number") << "[S]\n0=a\n1=b\n3=d\n" << QStringList{"$INI,S,#=c"}
                                      << QStringList{"0=a", "1=b", "3=d", "2=c"};
    QTest::newRow("key exists") << "[S]\nA=1\n" << QStringList{"<KEYEXISTS>$INI,S,A=2", "<KEYEXISTS>$INI,S,B=2"}
                                << QStringList{"A=2"};
    QTest::newRow("key not exists") << "[S]\nA=1\n" << QStringList{"<KEYNOTEXISTS>$INI,S,A=2", "<KEYNOTEXISTS>$INI,S,B=2"}
                                    << QStringList{"A=1", "B=2"};
    QTest::newRow("file must exist") << "" << QStringList{"<FILEEXISTS>$INI,S,A=1"} << QStringList();
    QTest::newRow("file must not exist") << "[S]\nA=1\n" << QStringList{"<FILENOTEXISTS>$INI,S,B=1"} << QStringList{"A=1"};
    QTest::newRow("delete key") << "[S]\nA=1\nB=2\n" << QStringList{"<DELETEKEY>$INI,S,A"} << QStringList{"B=2"};
    QTest::newRow("delete section") << "[S]\nA=1\n" << QStringList{"<DELETESECTION>$INI,S"} << QStringList();
    QTest::newRow("rename keeps the place") << "[S]\nA=1\nB=2\nC=3\n" << QStringList{"<RENAMEKEY>$INI,S,B=X"}
                                            << QStringList{"A=1", "X=2", "C=3"};
    QTest::newRow("arrange") << "[S]\nA=1\nB=2\nC=3\nD=4\n" << QStringList{"<ARANGE>$INI,S,x=C,A,..,B"}
                             << QStringList{"C=3", "A=1", "D=4", "B=2"};
    QTest::newRow("arrange without moves") << "[S]\nA=1\nB=2\n" << QStringList{"<ARANGE>$INI,S,x=A,Q"} << QStringList{"A=1", "B=2"};
    QTest::newRow("network only") << "" << QStringList{"<NET>$INI,S,A=1", "<NONET>$INI,S,B=1"} << QStringList{"B=1"};
    QTest::newRow("terminal server only") << "" << QStringList{"<TS>$INI,S,A=1", "<NOTS>$INI,S,B=1"} << QStringList{"B=1"};
    QTest::newRow("if defined") << "" << QStringList{"<IF Lib>$INI,S,A=1", "<IF Mode=FULL>$INI,S,B=1", "<IF Mode=x>$INI,S,C=1"}
                                << QStringList{"A=1", "B=1"};
    QTest::newRow("if not") << "" << QStringList{"<IFNOT Lib>$INI,S,A=1", "<IFNOT Other>$INI,S,B=1", "<IFNOT Mode=x>$INI,S,C=1"}
                            << QStringList{"B=1", "C=1"};
  }
  void iniActions()
  {
    QFETCH(QString, start);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, section);
    if (!start.isEmpty())
      QVERIFY(WriteTestFile(ini(), start.toUtf8()));
    SetUserVar("Lib", "/lib");
    SetSystemVar("Mode", "full");
    for (const QString& line : lines)
      runLine(QString(line).replace("$INI", ini()));
    QCOMPARE(keysOf("S"), section);
  }

  void newFileIsUtf16AndLogged()
  {
    const QStringList log = runLine(ini() + ",Paths,Data=\u00e6\u00f8\u00e5");
    QCOMPARE(log, QStringList{"INI: " + ini() + " , [Paths] Data = \u00e6\u00f8\u00e5"});
    QFile file(ini());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("\xFF\xFE"));
    QCOMPARE(runLine("<DELETESECTION>" + ini() + ",Paths"), QStringList{"INI: " + ini() + " , [Paths] has been deleted"});
  }

  // An edit of the clean-up record the run holds open survives the run's save of the record,
  // and the record keeps what the run wrote into it before and after the edit.
  void editOfTheOpenCleanUpRecordIsKept()
  {
    const QString system = fFolder.filePath("record-system");
    QDir().mkpath(system);
    const QString record = system + "/CLEANUP.INI";
    QFile::remove(record);
    Globals().SystemPath = system;
    OpenCleanUpIni(nullptr);
    QVERIFY(CleanUpIni());
    CleanUpIni()->writeString("Kxv CleanUp", "System", "Demo");
    runLine("<DELETEKEY>" + record + ",Kxv CleanUp,Version");
    runLine(record + ",Demo,ProgramFolder=/opt/demo");
    CleanUpIni()->writeString("Kxv CleanUp", "Version", "2.0");
    SaveCleanUpIni(nullptr, true);
    QCOMPARE(ReadTestFile(record).left(2), QByteArray("\xFF\xFE"));
    const TIniFile saved(record, TIniFile::TReading::InMemory);
    QCOMPARE(saved.readString("Demo", "ProgramFolder", ""), QStringLiteral("/opt/demo"));
    QCOMPARE(saved.readString("Kxv CleanUp", "System", ""), QStringLiteral("Demo"));
    QCOMPARE(saved.readString("Kxv CleanUp", "Version", ""), QStringLiteral("2.0"));
  }

  void systemFolderIsEncoded()
  {
    Globals().SystemPath = "/opt/sys";
    runLine("<SYSDIR>" + ini() + ",S,K=/opt/sys/lib");
    runLine("<NOSYSDIR>" + ini() + ",S,L=/opt/sys/lib");
    QCOMPARE(keysOf("S"), (QStringList{"K=%SYSDIR%lib", "L=/opt/sys/lib"}));
  }

  void registryActions()
  {
    QCOMPARE(runLine("HKEY_LM,Software\\Demo,Path=/opt/demo"), QStringList{"REG: Software\\Demo , Path = /opt/demo"});
    TRegistry registry(TRegistryRoot::LocalMachine);
    QVERIFY(registry.openKeyReadOnly("\\Software\\Demo"));
    QCOMPARE(registry.readString("Path"), QStringLiteral("/opt/demo"));
    runLine("<KEYNOTEXISTS>HKEY_LOCAL_MACHINE,Software\\Demo,Path=/other");
    runLine("<KEYEXISTS>hkey_lm,Software\\Demo,Missing=x");
    runLine("<RENAMEKEY>HKEY_LM,Software\\Demo,Path=Folder");
    QVERIFY(registry.openKeyReadOnly("\\Software\\Demo"));
    QCOMPARE(registry.getValueNames(), QStringList{"Folder"});
    QCOMPARE(registry.readString("Folder"), QStringLiteral("/opt/demo"));
    QCOMPARE(runLine("<DELETEKEY>HKEY_LM,Software\\Demo,Folder"), QStringList{"REG: Software\\Demo , Folder has been deleted"});
    QCOMPARE(runLine("<DELETESECTION>HKEY_LM,Software\\Demo"), QStringList{"REG: Software\\Demo has been deleted"});
    QVERIFY(!registry.keyExists("\\Software\\Demo"));
  }

  // An unknown root is reported with the write's message; silent runs only log it, and the next
  // line still runs.
  void unknownRegistryRoot()
  {
    TRecordingMessageSink sink;
    SetMessageSink(&sink);
    const QStringList log = runLine("HKEY_FOO,Software\\Demo,Path=x", false);
    SetMessageSink(nullptr);
    const QString text = FormatLangStr(57, {"HKEY_FOO,Software\\Demo,Path"}) + "&& (Unknown Registry RootKey : HKEY_FOO)";
    QCOMPARE(log, QStringList{text});
    QCOMPARE(sink.messages.size(), 1);
    QCOMPARE(sink.messages.first().message, text);
    QCOMPARE(sink.messages.first().caption, GetLangStr(109));
    QCOMPARE(runLine("HKEY_FOO,Software\\Demo,Path=x", true), QStringList{text});
    QCOMPARE(runLine(ini() + ",S,K=V").size(), 1);
  }

  void definitions()
  {
    QVERIFY(WriteTestFile(ini(), "[Paths]\nData=/data\nEmpty=\n"));
    QCOMPARE(runLine("<DEFPATH Target>" + ini() + ",Paths,Data"), QStringList{"UserPathVar Added: Target = /data"});
    QCOMPARE(GetVarValue("TARGET"), QStringLiteral("/data"));
    QCOMPARE(ExpandedMacros("%target%x.ini"), QStringLiteral("/data/x.ini"));
    runLine("<DEFPATH Default>" + fFolder.filePath("missing.ini") + ",Paths,Data=/fallback");
    QCOMPARE(GetVarValue("Default"), QStringLiteral("/fallback"));
    QCOMPARE(runLine("<DEFVAR Target>" + ini() + ",Paths,Empty"), QStringList{"UserVar Deleted: Target"});
    QVERIFY(!IsVarDefined("Target"));
    QCOMPARE(runLine("<DEFVAL Plain>" + ini() + ",Paths,Data"), QStringList{"UserVar Added: Plain = /data"});
    QCOMPARE(ExpandedMacros("%Plain%x"), QStringLiteral("/datax"));
    QCOMPARE(runLine("<DEFEXISTSVAL Plain>" + ini() + ",Paths,Empty"), QStringList{"UserVar Deleted: Plain"});
    QVERIFY(!IsVarDefined("Plain"));
    QCOMPARE(runLine("<DEFEXISTSVAL Reg>HKEY_LM,Software\\None,X"), QStringList{"Uservar Deleted: Reg"});
    QCOMPARE(runLine("<DEFPATH Reg>HKEY_LM,Software\\None,X"), QStringList{"UserPathVar cleared: Reg"});
  }

  void conditions_data()
  {
    QTest::addColumn<QString>("condition");
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<bool>("holds");
    const QString both = "a=1&b>=2|c<>x";
    QTest::newRow("both hold") << both << QStringList{"a=1", "b=2", "c=x"} << true;
    QTest::newRow("alternative holds") << both << QStringList{"a=1", "b=1", "c=y"} << true;
    QTest::newRow("no alternative") << both << QStringList{"a=1", "b=1", "c=x"} << false;
    QTest::newRow("first fails") << both << QStringList{"a=2", "b=5", "c=y"} << false;
    QTest::newRow("numbers") << "b>9" << QStringList{"b=10"} << true;
    QTest::newRow("hex numbers") << "b>=$A" << QStringList{"b=0x0a"} << true;
    QTest::newRow("text order") << "b>9" << QStringList{"b=abc"} << true;
    QTest::newRow("text order with case") << "b<a" << QStringList{"b=B"} << true;
    QTest::newRow("equal ignores case") << "b=ABC" << QStringList{"b=abc"} << true;
    QTest::newRow("not equal with case") << "b<>ABC" << QStringList{"b=abc"} << true;
    QTest::newRow("empty holds") << "" << QStringList() << true;
    QTest::newRow("blank holds") << "   " << QStringList() << true;
    QTest::newRow("no operator") << "abc" << QStringList() << false;
    QTest::newRow("unknown variable is empty") << "nobody=" << QStringList() << true;
    QTest::newRow("unknown variable compared") << "nobody=x|nobody>0" << QStringList() << false;
    QTest::newRow("blanks are kept") << "a = 1" << QStringList{"a=1"} << false;
    QTest::newRow("empty alternative") << "a=1&|" << QStringList{"a=1"} << false;
  }
  void conditions()
  {
    QFETCH(QString, condition);
    QFETCH(QStringList, variables);
    QFETCH(bool, holds);
    for (const QString& variable : variables)
      SetSystemVar(variable.section('=', 0, 0), variable.section('=', 1));
    QCOMPARE(CheckConditions(condition), holds);
  }
};

static TTestRegistration<TestSetupIniFileCmd> registration;
#include "tst_inifilecmd.moc"
