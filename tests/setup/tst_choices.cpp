// Guards the choices of a description: how they are read (numbered, install and update forms,
// the 49 options, preselections), the walk of the choice step silently and with a wizard, with
// conditions on what earlier choices set, and the language selection by the user's locale.

#include "Choice.h"
#include "GlobalDefs.h"
#include "IniFile.h"
#include "Language.h"
#include "LocaleIds.h"
#include "Macros.h"
#include "SetupEngine.h"
#include "SetupTestSupport.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// Records the variables the walk sets and sets them, so that later conditions see them.
class TChoiceWork : public TScriptedWork {
public:
  void SetSystemVar(TSetupEngine&, const QString& name, const QString& value) override
  {
    calls << QStringLiteral("%1=%2").arg(name, value);
    ::SetSystemVar(name, value);
  }
};

QString describe(const TChoice& choice)
{
  QStringList options;
  for (int i = 0; i < choice.count(); ++i)
    options << choice.option(i).Text + ':' + choice.option(i).VarName + '=' + choice.option(i).VarValue;
  return QStringLiteral("%1|%2|%3|%4|%5").arg(options.join(',')).arg(choice.selected()).arg(choice.SilentSelected())
      .arg(int(choice.ControlType)).arg(choice.Conditions);
}

}  // namespace

class TestSetupChoices : public QObject {
  Q_OBJECT

  QTemporaryDir fFolder;
  std::unique_ptr<TIniFile> description(const QString& text)
  {
    const QString name = fFolder.filePath("setup.ini");
    WriteTestFile(name, text.toUtf8());
    return std::make_unique<TIniFile>(name, TIniFile::TReading::InMemory);
  }

  // The engine with the choices of the text loaded, silent or not, logging into the folder.
  std::unique_ptr<TSetupEngine> engineWith(const QString& text, bool silent, TChoiceWork*& work)
  {
    auto engine = std::make_unique<TSetupEngine>();
    auto scripted = std::make_unique<TChoiceWork>();
    work = scripted.get();
    engine->setWork(std::move(scripted));
    engine->Silent = silent;
    engine->InstallMode = 1;
    engine->Installsize = 1000;
    if (!silent)
      engine->OnStep = [](TSetupEngine&) {};  // a wizard that waits on every page
    engine->doLog = true;
    engine->setLogFileName(fFolder.filePath("choices.log"));
    QFile::remove(fFolder.filePath("choices.log"));
    LoadChoices(*engine, description(text).get(), "Choice");
    return engine;
  }

private slots:
  void initTestCase()
  {
    SetBuiltInLanguageTableEnabled(true);
    SetLanguage("uk");
  }
  void init()
  {
    Globals().reset();
    ClearVariables();
  }
  void cleanup() { QLocale::setDefault(QLocale::c()); }

  void reading_data()
  {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("installMode");
    QTest::addColumn<QStringList>("choices");
    QTest::newRow("no preselection") << "[Choice]\noption1=A\noption2=B\nvalue1=x=1\nvalue2=x=2\n" << 1
                                     << QStringList{"A:x=1,B:x=2|-1|-1|0|"};
    QTest::newRow("selections are 1-based") << "[Choice]\noption1=A\noption2=B\nselected=2\nSilentSelected=1\n" << 1
                                            << QStringList{"A:=,B:=|1|0|0|"};
    QTest::newRow("selection beyond the options") << "[Choice]\noption1=A\nselected=3\nSilentSelected=0\n" << 1
                                                  << QStringList{"A:=|-1|-1|0|"};
    QTest::newRow("value without equals") << "[Choice]\noption1=A\nvalue1=plain\n" << 1 << QStringList{"A:=plain|-1|-1|0|"};
    QTest::newRow("controls") << "[Choice]\noption1=A\ncontrols=combobox\n[Choice1]\noption1=B\ncontrols=RadioButton\n"
                                 "[Choice2]\noption1=C\ncontrols=List\nConditions=a=1\n"
                              << 1 << QStringList{"A:=|-1|-1|2|", "B:=|-1|-1|1|", "C:=|-1|-1|0|a=1"};
    QTest::newRow("unnumbered missing") << "[Choice1]\noption1=A\n[Choice2]\noption1=B\n[Choice4]\noption1=D\n" << 1
                                        << QStringList{"A:=|-1|-1|0|", "B:=|-1|-1|0|"};
    QTest::newRow("installation form") << "[Choice]\noption1=A\n[IChoice]\noption1=I\n[IChoice1]\noption1=I1\n[UChoice]\noption1=U\n"
                                       << 1 << QStringList{"A:=|-1|-1|0|", "I:=|-1|-1|0|", "I1:=|-1|-1|0|"};
    QTest::newRow("update form") << "[Choice]\noption1=A\n[IChoice]\noption1=I\n[UChoice1]\noption1=U1\n" << 2
                                 << QStringList{"A:=|-1|-1|0|", "U1:=|-1|-1|0|"};
    QTest::newRow("empty option ends them") << "[Choice]\noption1=A\noption2=\noption3=C\n" << 1 << QStringList{"A:=|-1|-1|0|"};
  }
  void reading()
  {
    QFETCH(QString, text);
    QFETCH(int, installMode);
    QFETCH(QStringList, choices);
    TSetupEngine engine;
    engine.InstallMode = installMode;
    LoadChoices(engine, description(text).get(), "Choice");
    QStringList read;
    for (const auto& choice : std::as_const(engine.ChoiceList))
      read << describe(*choice);
    QCOMPARE(read, choices);
  }

  void fiftiethOptionNeverCounts()
  {
    QString text = "[Choice]\n";
    for (int n = 1; n <= 50; ++n)
      text += QStringLiteral("option%1=O%1\nvalue%1=v=%1\n").arg(n);
    TSetupEngine engine;
    LoadChoices(engine, description(text).get(), "Choice");
    QCOMPARE(engine.ChoiceList.size(), 1);
    QCOMPARE(engine.ChoiceList.first()->count(), 49);
  }

  // Silent: only silent selections whose conditions hold, in order, each seeing the earlier ones.
  void silentWalk()
  {
    TChoiceWork* work = nullptr;
    const auto engine = engineWith(
        "[Choice]\noption1=Full\noption2=Small\nvalue1=Kind=full\nvalue2=Kind=small\nSilentSelected=2\n"
        "[Choice1]\noption1=Yes\nvalue1=Docs=1\nSilentSelected=1\nConditions=Kind=full\n"
        "[Choice2]\noption1=Yes\nvalue1=Tools=1\nSilentSelected=1\nConditions=Kind=small\n"
        "[Choice3]\noption1=Yes\noption2=No\nvalue1=Asked=1\nselected=1\n"
        "[Choice4]\noption1=Yes\nvalue1=Never=1\nSilentSelected=1\nConditions=nobody>1\n",
        true, work);
    engine->NextStep = stExecuteChoices;
    engine->ExecuteStep();
    QCOMPARE(work->calls.filter("="), (QStringList{"Kind=small", "Tools=1"}));
    const QStringList log = ReadLogLines(engine->LogFileName());
    QCOMPARE(log.filter("Set choice"), (QStringList{"Set choice: Kind=small", "Set choice: Tools=1"}));
    QVERIFY(log.indexOf("Verify user rigths") > log.indexOf("Set choice: Tools=1"));
  }

  // With a wizard: a page per choice whose conditions hold when the walk reaches it.
  void wizardWalk()
  {
    TChoiceWork* work = nullptr;
    const auto engine = engineWith(
        "[Choice]\noption1=Full\noption2=Small\nvalue1=Kind=full\nvalue2=Kind=small\n"
        "[Choice1]\noption1=Yes\nvalue1=Docs=1\nselected=1\nConditions=Kind=full\n"
        "[Choice2]\noption1=Yes\nvalue1=Tools=1\nselected=1\nConditions=Kind=small\n",
        false, work);
    QList<int> pages;
    engine->OnStep = [&](TSetupEngine& stepEngine) {
      if (stepEngine.StepAction == saUpdate && stepEngine.StepMessage == smChoice)
        pages << stepEngine.ChoiceIndex;
    };
    engine->NextStep = stExecuteChoices;
    engine->ExecuteStep();
    QCOMPARE(pages, QList<int>{0});
    QCOMPARE(engine->SelectedChoice()->selected(), -1);
    engine->SelectedChoice()->setSelected(1);  // the user picks Small
    ExecuteChoices(*engine);
    QCOMPARE(pages, (QList<int>{0, 2}));
    ExecuteChoices(*engine);
    QCOMPARE(work->calls.filter("="), (QStringList{"Kind=small", "Tools=1"}));
    QCOMPARE(engine->Step, stIconfirm);
  }

  // Thousands of choices whose conditions fail are passed over without a deep call chain.
  void manySkippedChoices()
  {
    QString text;
    for (int n = 1; n <= 20000; ++n)
      text += QStringLiteral("[Choice%1]\noption1=O\nvalue1=V%1=1\nConditions=never=1\n").arg(n);
    TChoiceWork* work = nullptr;
    const auto engine = engineWith(text, false, work);
    QCOMPARE(engine->ChoiceList.size(), 20000);
    engine->NextStep = stExecuteChoices;
    engine->ExecuteStep();
    QCOMPARE(work->calls.filter("="), QStringList());
    QCOMPARE(engine->Step, stIconfirm);
  }

  // The example of [Language]: a line for the user's locale wins, else LangCode.
  void languageByLocale_data()
  {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("code");
    QTest::newRow("en_GB") << "en_GB" << "UK";
    QTest::newRow("de_DE") << "de_DE" << "DK";
    QTest::newRow("da_DK") << "da_DK" << "DK";
  }
  void languageByLocale()
  {
    QFETCH(QString, locale);
    QFETCH(QString, code);
    QLocale::setDefault(QLocale(locale));
    const auto ini = description("[Language]\nLangCode=DK\n1030=DK\n2057=UK\nUseRCFile=0\n");
    TLanguageChoice languages(UserLCID());
    QVERIFY(languages.LoadFromIniFile(ini.get(), "Language"));
    QCOMPARE(languages.SelectedLangCode(), code);
    QCOMPARE(languages.count(), 3);
    QCOMPARE(languages.option(2).VarValue, QStringLiteral("0"));  // UseRCFile is an option too
    QCOMPARE(languages.ControlType, ctCombo);
    QCOMPARE(languages.SilentSelected(), languages.selected());
    QCOMPARE(GetInstallLangCode(ini.get(), true, UserLCID()), code);
    QCOMPARE(GetInstallLangCode(ini.get(), false, UserLCID()), QStringLiteral("DK"));
    QCOMPARE(GetInstallLangCode(nullptr, true, UserLCID()), QStringLiteral("uk"));
  }

  void localeIdentifiers_data()
  {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("lcid");
    QTest::newRow("da_DK") << "da_DK" << 1030;
    QTest::newRow("en_GB") << "en_GB" << 2057;
    QTest::newRow("en_US") << "en_US" << 1033;
    QTest::newRow("de_DE") << "de_DE" << 1031;
    QTest::newRow("zh_CN") << "zh_CN" << 2052;
    QTest::newRow("zh_TW") << "zh_TW" << 1028;
    QTest::newRow("pt_BR") << "pt_BR" << 1046;
    QTest::newRow("nb_NO") << "nb_NO" << 1044;
    QTest::newRow("unknown") << "ja_JP" << 1033;
  }
  void localeIdentifiers()
  {
    QFETCH(QString, locale);
    QFETCH(int, lcid);
    QCOMPARE(LocaleIdOf(QLocale(locale)), lcid);
  }
};

static TTestRegistration<TestSetupChoices> registration;
#include "tst_choices.moc"
