// Guards the expansion of description values in their Linux form: fixed macros by run mode,
// path and plain variables, literal forms, the system folder pair, network markers, lookups in the
// registry and INI files, the ";"-lists, and values that hold their own macro (expanded once).

#include "GlobalDefs.h"
#include "Macros.h"
#include "MainOption.h"
#include "Registry.h"
#include "SetupTestSupport.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>

namespace {

// "name=value" entries; a leading "+" marks a path variable, else a plain one.
void defineVariables(const QStringList& entries)
{
  ClearVariables();
  for (const QString& entry : entries) {
    const QString name = entry.section('=', 0, 0);
    const QString value = entry.section('=', 1);
    if (name.startsWith('+'))
      SetUserVar(name.mid(1), value);
    else
      SetSystemVar(name, value);
  }
}

}  // namespace

class TestSetupMacros : public QObject {
  Q_OBJECT

private slots:
  void init()
  {
    Globals().reset();
    ClearVariables();
  }
  void cleanupTestCase()
  {
    Globals().reset();
    ClearVariables();
  }

  void expand_data()
  {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("variables");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("path variable, slash") << 0 << QStringList{"+TARGET=/data"} << "%TARGET%/x.ini" << "/data/x.ini";
    QTest::newRow("path variable, lower case, no slash") << 0 << QStringList{"+TARGET=/data"} << "%target%x.ini" << "/data/x.ini";
    QTest::newRow("path variable, backslash") << 0 << QStringList{"+TARGET=/data"} << "%TARGET%\\x.ini" << "/data/x.ini";
    QTest::newRow("path variable at the end") << 0 << QStringList{"+TARGET=/data/"} << "%TARGET%" << "/data/";
    QTest::newRow("plain variable") << 0 << QStringList{"TARGET=/data"} << "%TARGET%x.ini" << "/datax.ini";
    QTest::newRow("plain variable twice") << 0 << QStringList{"V=1"} << "%V%.%v%" << "1.1";
    QTest::newRow("unknown stays") << 0 << QStringList() << "%FOO%/x" << "%FOO%/x";
    QTest::newRow("LCID before a language") << 0 << QStringList() << "%LCID%" << "%LCID%";
    QTest::newRow("LCID as a variable") << 0 << QStringList{"LCID=1031"} << "%LCID%" << "1031";
    QTest::newRow("self-referring plain") << 0 << QStringList{"SELF=x%SELF%"} << "%SELF%" << "x%SELF%";
    QTest::newRow("self-referring path") << 0 << QStringList{"+LOOP=/a/%LOOP%"} << "%LOOP%/b" << "/a/%LOOP%/b";
    QTest::newRow("each other") << 0 << QStringList{"A=%B%", "B=%A%"} << "%A%" << "%A%";
    QTest::newRow("literal install path") << 1 << QStringList() << "$INSTALLPATH$/bin" << "%INSTALLPATH%/bin";
    QTest::newRow("literal variable") << 0 << QStringList{"+Lib=/l"} << "$Lib$" << "%Lib%";
    QTest::newRow("install path in a clean-up") << 1 << QStringList() << "%INSTALLPATH%/bin" << "/opt/demo/bin";
    QTest::newRow("install path without option") << 0 << QStringList() << "%INSTALLPATH%" << "/opt/demo/Root/Sys";
    QTest::newRow("system path with root and dir") << 0 << QStringList() << "%SYSTEMPATH%" << "/opt/demo/Root/Sys";
    QTest::newRow("system path of a workstation") << 2 << QStringList() << "%SYSTEMPATH%" << "/opt/demo/WsRoot";
    QTest::newRow("system path of an update") << 3 << QStringList() << "%SYSTEMPATH%" << "/opt/demo";
    QTest::newRow("install from") << 0 << QStringList() << "%INSTALLFROM%setup" << "/media/cd/setup";
    QTest::newRow("sysdir with slash") << 0 << QStringList() << "%SYSDIR%/CLEANUP.INI" << "/opt/demo/Root/Sys/CLEANUP.INI";
    QTest::newRow("sysdir without slash") << 0 << QStringList() << "%SYSDIR%CLEANUP.INI" << "/opt/demo/Root/Sys/CLEANUP.INI";
    QTest::newRow("sysdir of a workstation") << 2 << QStringList() << "%SYSDIR%x" << "/media/cd/x";
    QTest::newRow("literal sysdir") << 0 << QStringList() << "$SYSDIR$x" << "%SYSDIR%x";
    QTest::newRow("command folder") << 0 << QStringList() << "%WINCMDDIR%/sh" << "/usr/bin/sh";
    QTest::newRow("program's macros without one") << 0 << QStringList() << "a%INIFILEENTRY%b%REGINIPATH%c" << "abc";
  }
  void expand()
  {
    QFETCH(int, mode);
    QFETCH(QStringList, variables);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    TGlobalDefs& g = Globals();
    g.SetupMode = quint8(mode);
    g.InstallPath = "/opt/demo";
    g.SystemPath = "/opt/demo/Root/Sys";
    g.SourcePath = "/media/cd";
    g.WorkStationRoot = "WsRoot";
    g.InstallRootList = {{"Root", "Other"}, 0};
    g.SystemDirList = {{"Sys"}, 0};
    defineVariables(variables);
    QCOMPARE(ExpandedMacros(value), expected);
  }

  void literalExpandsOnTheNextRun()
  {
    Globals().SetupMode = 1;
    Globals().InstallPath = "/opt/demo";
    QCOMPARE(ExpandedMacros(ExpandedMacros("$INSTALLPATH$/bin")), QStringLiteral("/opt/demo/bin"));
  }

  void installPathOfAnOption_data()
  {
    QTest::addColumn<QString>("libAlias");
    QTest::addColumn<QString>("expected");
    QTest::newRow("folder and library") << "" << "/opt/demo/Lib/Tools";
    QTest::newRow("alias") << "/srv/tools" << "/srv/tools";
  }
  void installPathOfAnOption()
  {
    QFETCH(QString, libAlias);
    QFETCH(QString, expected);
    TMainOption mainOption;
    mainOption.Path = "/opt/demo/Lib";
    TSubOption subOption;
    subOption.LibName = "Tools";
    subOption.LibAlias = libAlias;
    QCOMPARE(ExpandedMacros("%INSTALLPATH%", {nullptr, &mainOption, &subOption}), expected);
    QCOMPARE(ExpandedMacros("%OPTIONPATH%|%LIBNAME%", {nullptr, &mainOption, &subOption}), QStringLiteral("/opt/demo/Lib|Tools"));
    // A folder that holds the macro itself is inserted once.
    mainOption.Path = "%INSTALLPATH%/x";
    QCOMPARE(ExpandedMacros("%INSTALLPATH%", {nullptr, &mainOption}), QStringLiteral("%INSTALLPATH%/x"));
  }

  void externalProgramMacros()
  {
    const TExternalProgPaths program{"Section,Key", "/etc/prog"};
    QCOMPARE(ExpandedMacros("%INIFILEENTRY%|%REGINIPATH%prog.ini", {nullptr, nullptr, nullptr, &program}),
             QStringLiteral("Section,Key|/etc/prog/prog.ini"));
  }

  void variablesKeepTheirPlaceAndOneName()
  {
    SetSystemVar("First", "1");
    SetSystemVar("Second", "2");
    SetSystemVar("FIRST", "3");
    QCOMPARE(SystemVars().count(), 2);
    QCOMPARE(SystemVars().at(0), std::make_pair(QStringLiteral("First"), QStringLiteral("3")));
    SetUserVar("first", "/p");
    QCOMPARE(GetVarValue("First"), QStringLiteral("/p"));
    DeleteUserVar("FIRST");
    QVERIFY(!IsVarDefined("first"));
    QVERIFY(IsVarDefined("second"));
    QCOMPARE(GetVarValue("unknown"), QString());
  }

  void encodeSysDir_data()
  {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("first occurrence only") << 0 << "/opt/sys/a;/OPT/SYS/b" << "%SYSDIR%a;/OPT/SYS/b";
    QTest::newRow("without case") << 0 << "x=/OPT/Sys/lib" << "x=%SYSDIR%lib";
    QTest::newRow("workstation uses the source") << 2 << "/media/cd/a" << "%SYSDIR%a";
    QTest::newRow("clean-up unchanged") << 1 << "/opt/sys/a" << "/opt/sys/a";
    QTest::newRow("not there") << 0 << "/usr/a" << "/usr/a";
  }
  void encodeSysDir()
  {
    QFETCH(int, mode);
    QFETCH(QString, value);
    QFETCH(QString, expected);
    Globals().SetupMode = quint8(mode);
    Globals().SystemPath = "/opt/sys";
    Globals().SourcePath = "/media/cd";
    QCOMPARE(EncodeSysDir(value), expected);
    if (mode != 1 && expected != value)
      QCOMPARE(ExpandSysDir(expected).toLower(), value.toLower().section(';', 0, 0) + (value.contains(';') ? ";/opt/sys/b" : ""));
  }

  void netTags_data()
  {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("plain");
    QTest::addColumn<QString>("network");
    QTest::newRow("no net") << "<NONET>x" << "x" << "";
    QTest::newRow("net") << "<Net>x" << "" << "x";
    QTest::newRow("none") << "x" << "x" << "x";
  }
  void netTags()
  {
    QFETCH(QString, value);
    QFETCH(QString, plain);
    QFETCH(QString, network);
    Globals().NetInstall = false;
    QCOMPARE(ApplyNetTags(value), plain);
    Globals().NetInstall = true;
    QCOMPARE(ApplyNetTags(value), network);
    QCOMPARE(ExpandWsuTag("<wsu>%X%,S,K=V"), QStringLiteral("%WSUPDATE%,Inifiles,%X%,S,K=V"));
    QCOMPARE(ExpandWsuTag("x<WSU>"), QString());
  }

  void lists_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("items");
    QTest::newRow("two") << "a.zip;b.zip" << QStringList{"a.zip", "b.zip"};
    QTest::newRow("quoted with blanks") << "\"Program Files\";x" << QStringList{"Program Files", "x"};
    QTest::newRow("blank ends an item") << "a b;c" << QStringList{"a", "b", "c"};
    QTest::newRow("leading blanks") << "  a ;  b" << QStringList{"a", "b"};
    QTest::newRow("trailing delimiter") << "a;" << QStringList{"a", ""};
    QTest::newRow("empty") << "" << QStringList();
    QTest::newRow("doubled quote") << "\"a\"\"b\"" << QStringList{"a\"b"};
    QTest::newRow("empty middle") << "a;;b" << QStringList{"a", "", "b"};
  }
  void lists()
  {
    QFETCH(QString, text);
    QFETCH(QStringList, items);
    QCOMPARE(ListToStrings(text), items);
    QCOMPARE(ListToStrings(StringsToList(items)), items);
  }

  void integers_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("value");
    QTest::newRow("decimal") << "42" << true << 42;
    QTest::newRow("negative") << "-7" << true << -7;
    QTest::newRow("dollar hex") << "$1F" << true << 31;
    QTest::newRow("0x hex") << "0x10" << true << 16;
    QTest::newRow("too big") << "2147483648" << false << 0;
    QTest::newRow("text") << "abc" << false << 0;
    QTest::newRow("empty") << "" << false << 0;
  }
  void integers()
  {
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, value);
    int read = 0;
    QCOMPARE(TryStrToIntValue(text, read), ok);
    if (ok)
      QCOMPARE(read, value);
  }

  void lookups()
  {
    QTemporaryDir folder;
    TRegistry::setMachineHiveFolder(folder.filePath("machine"));
    TRegistry::setUserHiveFolder(folder.filePath("user"));
    TRegistry registry(TRegistryRoot::LocalMachine);
    QVERIFY(registry.openKey("\\Software\\Demo", true));
    QVERIFY(registry.writeString("Path", "/opt/demo"));
    QCOMPARE(ReadRegistryMacro("HKEY_LM,Software\\Demo,Path"), QStringLiteral("/opt/demo"));
    QCOMPARE(ReadRegistryMacro("HKEY_LOCAL_MACHINE,Software\\Demo,Path"), QStringLiteral("/opt/demo"));
    QCOMPARE(ReadRegistryMacro("HKEY_LM,Software\\Missing,Path"), QString());
    QVERIFY(WriteTestFile(folder.filePath("demo.ini"), "[Paths]\nData=/data\nUK_Data=/uk-data\n"));
    QCOMPARE(ReadRegistryMacro(folder.filePath("demo.ini") + ",Paths,Data"), QStringLiteral("/uk-data"));
    QString value = folder.filePath("DEMO.INI") + ",paths,data";
    ReadIniMacro(value);
    QCOMPARE(value, QStringLiteral("/uk-data"));
    value = folder.filePath("missing.ini") + ",Paths,Data";
    ReadIniMacro(value);
    QCOMPARE(value, QString());
    TRegistry::setMachineHiveFolder(QString());
    TRegistry::setUserHiveFolder(QString());
  }

  void systemPathRoots()
  {
    Globals().InstallRootList = {{"Root"}, 0};
    QCOMPARE(GetSystemPathWithRoot("/x/Root/"), QStringLiteral("/x/Root"));
    QCOMPARE(GetSystemPathWithRoot("/x"), QStringLiteral("/x/Root"));
    QCOMPARE(GetSystemPathWithRoot("/x/root"), QStringLiteral("/x/root/Root"));
    Globals().InstallRootList = {};
    QCOMPARE(GetSystemPathWithRoot("/x"), QStringLiteral("/x"));
    Globals().WorkStationRoot = "Ws";
    QCOMPARE(GetSystemPathWithDir("/home/u"), QStringLiteral("/home/u/Ws"));
    QCOMPARE(GetSystemPathWithDir("/home/u/ws/"), QStringLiteral("/home/u/ws/Ws"));
    QCOMPARE(GetSystemPathWithDir("/home/u/Ws/"), QStringLiteral("/home/u/Ws"));
  }

  // A 20 MB value full of macros that refer to themselves expands in one pass each and returns.
  void longValuesExpandOnce()
  {
    SetSystemVar("A", "%A%");
    SetUserVar("P", "/p/%P%");
    const QString chunk = QStringLiteral("%A%%P%x");
    const qsizetype chunks = 20 * 1024 * 1024 / chunk.size();
    const QString expanded = ExpandedMacros(chunk.repeated(chunks));
    QCOMPARE(expanded.size(), chunks * (chunk.size() + 4));  // "%P%" becomes "/p/%P%/"
    QVERIFY(expanded.startsWith("%A%/p/%P%/x%A%"));
  }
};

static TTestRegistration<TestSetupMacros> registration;
#include "tst_macros.moc"
