// Guards the command line of the setup program: every switch, written with "/" or "-" in any
// letter case, gives the mode, options and relaunch switches it stands for; unknown switches and
// switches without their value end the program with exit code 1 and message 107.

#include "GlobalDefs.h"
#include "InstallIni.h"
#include "Language.h"
#include "SetupEngine.h"
#include "SetupHalt.h"
#include "SetupMessages.h"
#include "SetupProgram.h"
#include "SetupTestSupport.h"

#include <QDir>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The switch written four ways: as given, lower case, with "-", and "-" with mixed case.
QStringList spellings(const QString& written)
{
  QString mixed = written.mid(1);
  for (int i = 0; i < mixed.size(); i += 2)
    mixed[i] = mixed[i].toLower();
  return {written, written.toLower(), '-' + written.mid(1).toLower(), '-' + mixed};
}

}  // namespace

class TestSetupCommandLine : public QObject {
  Q_OBJECT

  QTemporaryDir fFolder;
  QString dir() const { return fFolder.path(); }

  QString fill(QString text) const { return text.replace(QLatin1String("$DIR"), dir()); }

  QMap<QString, QString> outcome(const QStringList& arguments)
  {
    TRecordingMessageSink sink;
    SetMessageSink(&sink);
    TSetupProgram program;
    Globals().reset();
    Globals().InstallIniFileName = program.DefaultDescription();
    program.MakeEngine();
    OpenDescriptionLanguages(program.Engine());
    QString halt = QStringLiteral("none");
    try {
      program.ScanModeSwitches(arguments);
      program.ParseCommandLine(arguments);
    } catch (const TSetupHalt& stop) {
      halt = QString::number(stop.exitCode);
    }
    SetMessageSink(nullptr);
    const TGlobalDefs& g = Globals();
    const TSetupEngine& e = program.Engine();
    QString message = QStringLiteral("none");
    if (!sink.messages.isEmpty())
      message = sink.messages.first().message == FormatLangStr(107, {arguments.last(), "kxvsetup"})
                    ? QStringLiteral("107") : sink.messages.first().message;
    return {
        {"mode", QString::number(g.SetupMode)},
        {"silent", QString::number(e.Silent)},
        {"log", QString::number(e.doLog)},
        {"instmode", QString::number(e.Instmode)},
        {"deftcust", QString::number(e.DeftCustMode)},
        {"installpath", g.InstallPath},
        {"cmdpath", QString::number(e.cmdLineInstallPath)},
        {"runonexit", e.RunOnExit},
        {"net", QString::number(g.NetInstall)},
        {"ts", QString::number(g.TerminalServerInstall)},
        {"override", QString::number(e.OverrideVersionCheck)},
        {"skipext", QString::number(g.SkipExternalVersionCheck)},
        {"source", g.SourcePath},
        {"tempcopy", QString::number(g.RunningAsTempCopy)},
        {"inplace", QString::number(program.RunInPlace)},
        {"deleteini", QString::number(g.DeleteIniOnExit)},
        {"ini", g.InstallIniFileName},
        {"ininame", QFileInfo(g.InstallIniFileName).fileName()},
        {"relaunch", program.RelaunchOptions.join('|')},
        {"lang", e.LanguageChoice().SelectedLangCode()},
        {"halt", halt},
        {"message", message},
    };
  }

  static void OpenDescriptionLanguages(TSetupEngine& engine);

private slots:
  void initTestCase()
  {
    QVERIFY(fFolder.isValid());
    QDir(dir()).mkpath("ws");
    QDir(dir()).mkpath("tmp");
    QVERIFY(WriteTestFile(dir() + "/kxvsetup.INI", "[System Info]\nName=Demo\n[Language]\nLangCode=UK\n1031=DE\n2057=UK\n"));
    QVERIFY(WriteTestFile(dir() + "/other.ini", "[System Info]\nName=Other\n"));
    QVERIFY(WriteTestFile(dir() + "/ws/CLEANUP.INI", "[System Info]\nName=Demo\n"));
    qputenv("TMPDIR", QFile::encodeName(dir() + "/tmp"));
    SetProgramFileName(dir() + "/kxvsetup");
    InitLanguage(dir(), QStringLiteral("uk"), false);
  }

  void cleanupTestCase()
  {
    qunsetenv("TMPDIR");
    SetProgramFileName(QString());
  }

  void switches_data()
  {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("expected");
    struct TRow {
      const char* before;   // arguments before the switch
      const char* written;  // the switch as the table writes it
      const char* value;    // its value, kept as given
      QStringList expected;
    };
    const QList<TRow> rows = {
        {"", "/Q", "", {"silent=1", "log=1", "relaunch=/Q", "mode=0"}},
        {"", "/QN", "", {"silent=1", "log=1", "relaunch=/Q"}},
        {"", "/Y", "", {"silent=1", "log=1", "relaunch=/Q"}},
        {"", "/LOG", "", {"silent=0", "log=1", "relaunch=/LOG"}},
        {"", "/I", "", {"instmode=1", "cmdpath=0", "relaunch=/I"}},
        {"", "/I:", "$DIR/Program Files/X", {"instmode=1", "installpath=$DIR/Program Files/X", "cmdpath=1", "relaunch=/I:$DIR/Program Files/X"}},
        {"", "/I:", "\"$DIR/q\"", {"instmode=1", "installpath=$DIR/q", "relaunch=/I:\"$DIR/q\""}},
        {"", "/U", "", {"instmode=2", "relaunch=/U"}},
        {"", "/U:", "$DIR/Upd", {"instmode=2", "installpath=$DIR/Upd", "cmdpath=1", "relaunch=/U:$DIR/Upd"}},
        {"", "/L:", "?$DIR/run me? -x", {"runonexit=?$DIR/run me? -x", "relaunch=/L:?$DIR/run me? -x"}},
        {"", "/D", "", {"deftcust=1", "relaunch=/D"}},
        {"", "/C", "", {"deftcust=2", "relaunch=/C"}},
        {"", "/O", "", {"deftcust=0", "relaunch=/O"}},
        {"", "/S", "", {"source=$DIR", "tempcopy=0", "inplace=1", "relaunch="}},
        {"", "/S:", "$DIR/media", {"source=$DIR/media", "tempcopy=1", "inplace=1", "relaunch="}},
        {"", "/S:", "\"$DIR/cd rom\"", {"source=$DIR/cd rom", "tempcopy=1"}},
        {"", "/N", "", {"net=1", "relaunch=/N"}},
        {"", "/TS", "", {"ts=1", "relaunch=/TS"}},
        {"", "/V", "", {"override=1", "relaunch=/V"}},
        {"", "/X", "", {"skipext=1", "relaunch=/X"}},
        {"", "/G", "", {"mode=2", "ini=$DIR/WSTATION.INI", "relaunch=/WORKSTATIONSETUP"}},
        {"", "/GU:", "$DIR/Ws", {"mode=3", "installpath=$DIR/Ws", "cmdpath=0", "ini=$DIR/WSUPDATE.INI", "relaunch=/WORKSTATIONUPDATE:$DIR/Ws"}},
        {"", "/WORKSTATIONSETUP", "", {"mode=2", "ini=$DIR/kxvsetup.INI", "relaunch="}},
        {"", "/WORKSTATIONUPDATE:", "\"$DIR/ws\"", {"mode=3", "installpath=$DIR/ws", "cmdpath=1", "relaunch="}},
        {"", "/CLEANUP", "", {"mode=1", "ini=$DIR/CLEANUP.INI", "source=$DIR", "inplace=0", "tempcopy=0"}},
        {"", "/RUNCLEANUP", "", {"mode=1", "tempcopy=1", "inplace=1", "deleteini=0"}},
        {"", "/UNINSTALL", "", {"mode=1", "ini=$DIR/CLEANUP.INI", "source=$DIR", "tempcopy=1", "inplace=1", "deleteini=1"}},
        {"", "/CLEANUPWORKSTATION", "", {"mode=4", "ini=$DIR/kxvsetup.INI", "inplace=0"}},
        {"", "/RUNCLEANUPWORKSTATION", "", {"mode=4", "tempcopy=1", "inplace=1"}},
        {"", "/LANG:", "de", {"lang=DE", "relaunch=", "halt=none"}},
        {"", "/LANG:", "UK", {"lang=UK"}},
        {"", "/FOO", "", {"halt=1", "message=107"}},
        {"/CLEANUP", "/FOO", "", {"halt=none", "mode=1", "message=none"}},
        {"/RUNCLEANUPWORKSTATION", "/FOO", "", {"halt=none", "mode=4"}},
        {"", "/I:", "", {"halt=1", "message=107"}},
        {"", "/U:", "\"\"", {"halt=1"}},
        {"", "/L:", "", {"halt=1"}},
        {"", "/LANG:", "", {"halt=1"}},
        {"", "/GU:", "", {"halt=1"}},
        {"", "/SOURCE", "", {"halt=1"}},
        {"/Q", "/FOO", "", {"halt=1", "message=none", "silent=1"}},
    };
    for (const TRow& row : rows) {
      for (const QString& spelling : spellings(QString::fromLatin1(row.written))) {
        QStringList arguments;
        if (*row.before)
          arguments << QString::fromLatin1(row.before);
        arguments << spelling + fill(QString::fromUtf8(row.value));
        QStringList expected;
        for (const QString& field : row.expected)
          expected << fill(field);
        QTest::newRow(qPrintable(arguments.join(' '))) << arguments << expected;
      }
    }
    // Parameters that are no switch.
    QTest::newRow("no parameter") << QStringList() << QStringList{"source=$DIR", "inplace=1", "tempcopy=0", "mode=0"};
    QTest::newRow("an absolute path names the description")
        << QStringList{"$DIR/other.ini", "/Q"} << QStringList{"mode=0", "ini=$DIR/other.ini", "silent=1", "halt=none"};
    QTest::newRow("a missing absolute path is refused") << QStringList{"$DIR/missing.ini"} << QStringList{"halt=1"};
    QTest::newRow("/UNINSTALLWORKSTATION works on a private copy")
        << QStringList{"/UNINSTALLWORKSTATION", "$DIR/ws"}
        << QStringList{"mode=4", "ininame=KXVCLEAN.INI", "deleteini=1", "inplace=1", "halt=none"};
    QTest::newRow("/CLEANUPWORKSTATION with a folder")
        << QStringList{"/CLEANUPWORKSTATION", "$DIR/ws"} << QStringList{"mode=4", "ini=$DIR/ws/CLEANUP.INI", "deleteini=0"};
    QTest::newRow("the first mode switch decides")
        << QStringList{"/G", "/CLEANUP"} << QStringList{"mode=2", "halt=1"};
  }

  void switches()
  {
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, expected);
    for (QString& argument : arguments)
      argument = fill(argument);
    for (QString& field : expected)
      field = fill(field);
    const QMap<QString, QString> actual = outcome(arguments);
    for (const QString& field : expected) {
      const int equals = field.indexOf('=');
      const QString name = field.left(equals);
      QVERIFY2(actual.contains(name), qPrintable(name));
      QVERIFY2(actual.value(name) == field.mid(equals + 1),
               qPrintable(QStringLiteral("%1: %2 instead of %3").arg(name, actual.value(name), field.mid(equals + 1))));
    }
    if (!expected.join(' ').contains("halt="))
      QCOMPARE(actual.value("halt"), QStringLiteral("none"));
  }

  void switchesAreRecognisedOnlyInTheirWrittenForms_data()
  {
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("normalized");
    QTest::newRow("slash") << "/q" << "/Q";
    QTest::newRow("dash") << "-Lang:de" << "/LANG:DE";
    QTest::newRow("no switch") << "setup.ini" << "";
  }
  void switchesAreRecognisedOnlyInTheirWrittenForms()
  {
    QFETCH(QString, argument);
    QFETCH(QString, normalized);
    QCOMPARE(NormalizedSwitch(argument), normalized);
  }
};

void TestSetupCommandLine::OpenDescriptionLanguages(TSetupEngine& engine)
{
  // The description's [Language] section, as the program start loads it before the switches.
  OpenInstallIni();
  engine.LoadLanguages(InstallIni());
}

static TTestRegistration<TestSetupCommandLine> registration;
#include "tst_commandline.moc"
