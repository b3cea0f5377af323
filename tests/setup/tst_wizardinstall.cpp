// Guards that a user who clicks through the wizard gets what the silent run gives, in every mode
// over Quillon's own media: the install, the update of an installation, the removal by the
// installed setup and a workstation set up from a server installation. The program runs once in
// this process with its wizard pressed on by a timer, and once silently in a child; the prefixes
// and homes are compared. The pages are grabbed to /tmp/kxvsetup-wizard-modes.

#include "GlobalDefs.h"
#include "IniFile.h"
#include "Language.h"
#include "SetupEngine.h"
#include "SetupMessages.h"
#include "SetupProgram.h"
#include "SetupTestSupport.h"
#include "TestClassRegistry.h"
#include "WizardForm.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QLineEdit>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>

namespace {

const QString shotFolder = QStringLiteral("/tmp/kxvsetup-wizard-modes");

enum class TMode { Install, Update, Remove, Workstation };

QString modeName(TMode mode)
{
  switch (mode) {
    case TMode::Install: return QStringLiteral("install");
    case TMode::Update: return QStringLiteral("update");
    case TMode::Remove: return QStringLiteral("remove");
    case TMode::Workstation: return QStringLiteral("workstation");
  }
  return QString();
}

struct TWizardRun {
  int exitCode = -1;
  QStringList messages;  // the texts of the message dialogs, each answered with its first button
  QStringList shown;     // every text painted on a grabbed page, and the captions of the dialogs
  QStringList pages;     // the pages the presser met, each time the step changed
  QString lastTick;      // the step and page the presser's previous tick met
  QString shotName;      // the first part of the grabs' file names
};

// A device that keeps the texts painted on it, whoever paints them: labels, buttons and the
// option lists' delegates alike.
class TTextCollector : public QPaintDevice {
  class TEngine : public QPaintEngine {
  public:
    QStringList texts;
    TEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    void drawPath(const QPainterPath&) override {}
    void drawTextItem(const QPointF&, const QTextItem& item) override { texts << item.text(); }
    Type type() const override { return QPaintEngine::User; }
  };
  mutable TEngine fEngine;
  QSize fSize;

public:
  explicit TTextCollector(QSize size) : fSize(size) {}
  ~TTextCollector() override = default;
  QStringList texts() const { return fEngine.texts; }
  QPaintEngine* paintEngine() const override { return &fEngine; }

protected:
  int metric(PaintDeviceMetric metric) const override
  {
    switch (metric) {
      case PdmWidth: return fSize.width();
      case PdmHeight: return fSize.height();
      case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return int(QPaintDevice::devicePixelRatioFScale());
      case PdmDepth: return 32;
      case PdmNumColors: return INT_MAX;
      default: return QPaintDevice::metric(metric);
    }
  }
};

QStringList paintedTexts(QWidget& widget)
{
  TTextCollector collector(widget.size());
  widget.render(&collector);
  return collector.texts();
}

QString stepAndPage(TWizardForm& wizard)
{
  const QWidget* page = wizard.PageControl->currentWidget();
  return TSetupEngine::GetStepName(wizard.Setup().Step) + ' ' + (page ? page->objectName() : QString());
}

// A grab of the page on screen when the step or the page changed since the last one, or again
// over the last grab of the same page.
void grabNewPage(TWizardForm& wizard, TWizardRun& run, bool again = false)
{
  const QString seen = stepAndPage(wizard);
  const bool changed = run.pages.isEmpty() || run.pages.last() != seen;
  if (!changed && !again)
    return;
  if (changed)
    run.pages << seen;
  QDir().mkpath(shotFolder);
  // Laid out as it is painted: a step notifies before the event loop has placed the buttons.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
  run.shown << wizard.windowTitle() << paintedTexts(wizard);
  wizard.grab().save(QStringLiteral("%1/%2-%3-%4.png")
                         .arg(shotFolder, run.shotName)
                         .arg(run.pages.size(), 2, 10, QLatin1Char('0'))
                         .arg(QString(seen).replace(' ', '-')));
}

// One tick of the presser: the grab, and on a page the previous tick met as well, the answer the
// page asks of this mode and the button that goes on. A tick can fire while a step repaints its
// page before the step itself has run; a page met twice is one the step waits on.
void pressOn(TWizardForm& wizard, TMode mode, const QString& target, TWizardRun& run)
{
  grabNewPage(wizard, run);
  const QString tick = stepAndPage(wizard);
  if (std::exchange(run.lastTick, tick) != tick)
    return;
  QWidget* page = wizard.PageControl->currentWidget();
  if (page == wizard.InstUpd && wizard.InstallRadioBtn->isVisible())
    (mode == TMode::Update ? wizard.UpdateRadioBtn : wizard.InstallRadioBtn)->setChecked(true);
  if (page == wizard.Whereto)
    wizard.InstallPathEdit->setText(target);
  if (page == wizard.DeftCust)
    wizard.DefaultBtn->click();
  else
    PressGoOnButton(wizard);
}

// Answers every message with its first button; the page behind it is grabbed first as the user
// sees it then (a question asked inside a step, as the system search's, after the step filled it).
class TGrabbingSink : public TRecordingMessageSink {
public:
  std::function<void()> beforeAnswer;
  int showMessageDialog(const QString& caption, const QString& message, TMsgDlgType type,
                        const QStringList& buttonCaptions, bool checkBox, const QString& checkCaption,
                        bool* checked) override
  {
    if (beforeAnswer)
      beforeAnswer();
    return TRecordingMessageSink::showMessageDialog(caption, message, type, buttonCaptions, checkBox, checkCaption, checked);
  }
};

// An installation as an earlier version left it: its settings seed older and another, and a
// splash picture missing.
bool makeOlder(const QString& programFolder)
{
  QFile file(programFolder + "/Quillon.INI");
  return WriteTestFile(file.fileName(), "[Old]\nSeed=1\n") && file.open(QIODevice::ReadWrite) &&
         file.setFileTime(QDateTime(QDate(2001, 5, 1), QTime(12, 0)), QFileDevice::FileModificationTime) &&
         QFile::remove(programFolder + "/QvxQn.spl");
}

// The texts a description shows the user in its own words, as written for the English run: those
// that a run in another language must show in that language. The product's name stays as it is.
QStringList englishDescriptionTexts(const QString& descriptionFile)
{
  static const QRegularExpression shownKey(
      QStringLiteral("^(Caption|Describe|DefaultLabel|CustomLabel|Title|DisplayName|IconTitle\\d+)$"),
      QRegularExpression::CaseInsensitiveOption);
  const TIniFile description(descriptionFile, TIniFile::TReading::InMemory);
  const QString productName = description.readString("System Info", "Name", "");
  QStringList texts;
  for (const QString& section : description.readSections())
    for (const QString& key : description.readSection(section))
      if (shownKey.match(key).hasMatch())
        texts << description.readString(section, key, "");
  texts.removeAll(productName);
  texts.removeAll(QString());
  texts.removeDuplicates();
  return texts;
}

// The English texts among those shown, each with the text it was found in.
QStringList englishAmong(const QStringList& shown, const QStringList& english)
{
  QStringList found;
  for (const QString& text : english) {
    const QRegularExpression word("(^|\\W)" + QRegularExpression::escape(text) + "($|\\W)");
    for (const QString& seen : shown)
      if (word.match(QString(seen).remove('&')).hasMatch())
        found << QStringLiteral("\"%1\" in \"%2\"").arg(text, seen);
  }
  return found;
}

// The messages of the built-in table that are whole texts (no placeholders) and read otherwise
// in the language given than in English, as written in English.
QStringList englishTableTexts(const QString& language)
{
  QStringList texts;
  for (int number = 1; number < 1000; ++number) {
    SetLanguage("uk");
    const QString english = GetLangStr(number);
    SetLanguage(language);
    if (!english.isEmpty() && !english.contains('%') && GetLangStr(number) != english)
      texts << QString(english).remove('&').trimmed();
  }
  SetLanguage("uk");
  return texts;
}

// The shown texts that are, whole, one of the texts given.
QStringList equalAmong(const QStringList& shown, const QStringList& texts)
{
  QStringList found;
  for (const QString& seen : shown)
    if (texts.contains(QString(seen).remove('&').trimmed()))
      found << seen;
  return found;
}

// The desktop's menu entries below a home: the entry files' names and the titles they show.
QStringList menuEntryTitles(const QString& home)
{
  QStringList titles;
  QDirIterator entries(home + "/.local/share/applications", {"*.desktop"}, QDir::Files, QDirIterator::Subdirectories);
  while (entries.hasNext()) {
    const QFileInfo entry(entries.next());
    titles << entry.completeBaseName();
    for (const QString& line : QString::fromUtf8(ReadTestFile(entry.filePath())).split('\n'))
      if (line.startsWith("Name"))
        titles << line.section('=', 1);
  }
  return titles;
}

}  // namespace

class TestWizardInstall : public QObject {
  Q_OBJECT

  QTemporaryDir fFolder;
  QString fMedia, fBuild;

  QString home(const QString& tag) const { return fFolder.filePath("home-" + tag); }
  QString tmp(const QString& tag) const { return fFolder.filePath("tmp-" + tag); }
  QString registry(const QString& tag) const { return fFolder.filePath("registry-" + tag); }

  // A desktop's shared folders exist before any program is installed.
  void makeHome(const QString& tag) const
  {
    for (const char* shared : {"/.local/share/applications", "/.local/share/desktop-directories",
                               "/.config/menus/applications-merged", "/Desktop"})
      QDir().mkpath(home(tag) + shared);
    QDir().mkpath(tmp(tag));
  }

  int runSilently(const QString& tag, const QString& program, const QStringList& arguments, const QString& folder)
  {
    makeHome(tag);
    QProcess process;
    process.setProcessEnvironment(SetupRunEnvironment(home(tag), tmp(tag), registry(tag)));
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
      return -1;
    const int exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    if (exitCode != 0)
      qWarning().noquote() << LogLinesIn(tmp(tag)).join('\n') << process.readAllStandardError();
    return exitCode;
  }

  int installSilently(const QString& tag, const QString& target)
  {
    return runSilently(tag, fMedia + "/kxvsetup", {"/Q", "/I:" + target}, fMedia);
  }

  // The program in this process with its wizard, pressed on by the button each page offers.
  TWizardRun runWizard(const QString& tag, TMode mode, const QString& program, const QStringList& arguments,
                       const QString& target, const QString& language = QString())
  {
    makeHome(tag);
    TWizardRun run;
    run.shotName = (language.isEmpty() ? QString() : language.toLower() + '-') + modeName(mode);
    for (const QString& shot : QDir(shotFolder).entryList({run.shotName + "-*.png"}, QDir::Files))
      QFile::remove(shotFolder + '/' + shot);
    const TScopedSetupEnvironment environment(home(tag), tmp(tag), registry(tag));
    TGrabbingSink sink;
    SetMessageSink(&sink);
    SetProgramFileName(program);
    const QString oldFolder = QDir::currentPath();
    QDir::setCurrent(QFileInfo(program).path());
    bool timedOut = false;
    TSetupProgram setup;
    setup.RunWizard = [&](TSetupEngine& engine) {
      TWizardForm wizard(engine);
      sink.beforeAnswer = [&] { grabNewPage(wizard, run, true); };
      // Pages that a step fills and leaves between two ticks are grabbed as the step fills them
      // (the language switch only renews the texts of a page that is never painted).
      engine.OnStep = [&, showStep = engine.OnStep](TSetupEngine& sender) {
        showStep(sender);
        if (sender.StepAction == saUpdate && sender.Step != stSetLanguage)
          grabNewPage(wizard, run);
      };
      QTimer presser;
      int ticks = 0;
      QObject::connect(&presser, &QTimer::timeout, &wizard, [&] {
        if (++ticks > 1500) {  // a minute without reaching the end: a page the presser cannot leave
          timedOut = true;
          wizard.done(QDialog::Rejected);
          return;
        }
        pressOn(wizard, mode, target, run);
      });
      presser.start(40);
      const int exitCode = wizard.Execute();
      sink.beforeAnswer = nullptr;
      return exitCode;
    };
    run.exitCode = setup.Run(arguments);
    if (timedOut)
      run.exitCode = -1;
    QDir::setCurrent(oldFolder);
    SetMessageSink(nullptr);
    for (const TRecordingMessageSink::TMessage& message : std::as_const(sink.messages)) {
      run.messages << message.message;
      run.shown << message.caption << message.message << message.buttons;
    }
    if (run.exitCode != 0)
      qWarning().noquote() << run.pages.join('\n') << run.messages.join('\n') << LogLinesIn(tmp(tag)).join('\n');
    return run;
  }

  void compareHomes(const QString& wizardTag, const QString& silentTag)
  {
    QCOMPARE(TreeListing(home(wizardTag)), TreeListing(home(silentTag)));
  }

private slots:
  void initTestCase()
  {
    SetBuiltInLanguageTableEnabled(true);
    SetLanguage("uk");
    fMedia = fFolder.filePath("media");
    fBuild = QFileInfo(QStringLiteral(KXVSETUP_PROGRAM)).path();
    QCOMPARE(QProcess::execute("sh", {QStringLiteral(KXVSETUP_SOURCE_DIR) + "/product/make-packs.sh", fBuild + "/..", fMedia}), 0);
  }

  // Folder names of the same length throughout, so that files naming their folders have the
  // same sizes.
  void wizardInstallEqualsTheSilentRun()
  {
    const QString silentTarget = fFolder.filePath("prefix-silent"), wizardTarget = fFolder.filePath("prefix-wizard");
    QCOMPARE(installSilently("silent", silentTarget), 0);
    const TWizardRun run = runWizard("wizard", TMode::Install, fMedia + "/kxvsetup", {}, wizardTarget);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.messages, QStringList());
    QVERIFY(QFileInfo(wizardTarget + "/Quillon/Quillon").isExecutable());
    QCOMPARE(TreeListing(wizardTarget), TreeListing(silentTarget));
    compareHomes("wizard", "silent");
  }

  // The update chosen on the first page searches the folder typed, finds the installation
  // below it and, once the user takes it, replaces what is older and brings back what is gone.
  void wizardUpdateEqualsTheSilentRun()
  {
    const QString silentTarget = fFolder.filePath("update-silent"), wizardTarget = fFolder.filePath("update-wizard");
    for (const QString& target : {silentTarget, wizardTarget}) {
      QCOMPARE(installSilently(QFileInfo(target).fileName(), target), 0);
      QVERIFY(makeOlder(target + "/Quillon"));
    }
    QCOMPARE(runSilently("update-silent", fMedia + "/kxvsetup", {"/Q", "/U:" + silentTarget}, fMedia), 0);
    const TWizardRun run = runWizard("update-wizard", TMode::Update, fMedia + "/kxvsetup", {}, wizardTarget);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.messages, QStringList{FormatLangStr(94, {wizardTarget + "/Quillon"})});
    QVERIFY2(!run.pages.filter("FindProg").isEmpty(), qPrintable(run.pages.join('|')));
    for (const QString& target : {silentTarget, wizardTarget}) {
      QCOMPARE(ReadTestFile(target + "/Quillon/Quillon.INI"), ReadTestFile(fBuild + "/Quillon.INI"));
      QCOMPARE(ReadTestFile(target + "/Quillon/QvxQn.spl"), ReadTestFile(fBuild + "/QvxQn.spl"));
    }
    QCOMPARE(TreeListing(wizardTarget), TreeListing(silentTarget));
    compareHomes("update-wizard", "update-silent");
  }

  // The program folder the installation recorded is where an update puts the program, also
  // when it is not the folder the update would take: one the user chose on the option page.
  void updateFollowsTheRecordedProgramFolder()
  {
    const QString target = fFolder.filePath("moved"), system = target + "/Quillon", programs = target + "/Programs";
    QCOMPARE(installSilently("moved", target), 0);
    const QString record = system + "/CLEANUP.INI";
    QCOMPARE(TIniFile(record, TIniFile::TReading::InMemory).readString("Quillon", "ProgramFolder", ""), system);
    QDir().mkpath(programs);
    for (const char* name : {"Quillon", "Quillon.INI", "DbInit.INI", "QvxQn.spl", "QvxQns.spl", "QnMan_UK.pdf", "QnSqlMan_UK.pdf"})
      QVERIFY(QFile::rename(system + '/' + name, programs + '/' + name));
    {
      TIniFile moved(record, TIniFile::TReading::InMemory);
      QVERIFY(moved.writeString("Quillon", "ProgramFolder", programs));
      QVERIFY(moved.updateFile());
    }
    QVERIFY(makeOlder(programs));
    QCOMPARE(runSilently("moved", fMedia + "/kxvsetup", {"/Q", "/U:" + target}, fMedia), 0);
    QCOMPARE(ReadTestFile(programs + "/Quillon.INI"), ReadTestFile(fBuild + "/Quillon.INI"));
    QVERIFY(QFileInfo::exists(programs + "/QvxQn.spl"));
    QVERIFY(!QFileInfo::exists(system + "/Quillon.INI"));
    QCOMPARE(TIniFile(record, TIniFile::TReading::InMemory).readString("Quillon", "ProgramFolder", ""), programs);
  }

  // The installed setup removes its installation in place, through the wizard's clean-up pages
  // as silently: both prefixes and homes are as they were before the install.
  void wizardRemoveEqualsTheSilentRun()
  {
    const QString silentTarget = fFolder.filePath("remove-silent"), wizardTarget = fFolder.filePath("remove-wizard");
    QMap<QString, QStringList> before;
    for (const QString& target : {silentTarget, wizardTarget}) {
      const QString tag = QFileInfo(target).fileName();
      makeHome(tag);
      QDir().mkpath(target);
      before[tag] = TreeListing(target) + TreeListing(home(tag));
      QCOMPARE(installSilently(tag, target), 0);
    }
    QCOMPARE(runSilently("remove-silent", silentTarget + "/Quillon/setup", {"/Q", "/UNINSTALL"}, silentTarget), 0);
    const TWizardRun run = runWizard("remove-wizard", TMode::Remove, wizardTarget + "/Quillon/setup", {"/UNINSTALL"}, QString());
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.messages, QStringList());
    QVERIFY2(!run.pages.filter("InfoCleanUp").isEmpty(), qPrintable(run.pages.join('|')));
    for (const QString& target : {silentTarget, wizardTarget}) {
      const QString tag = QFileInfo(target).fileName();
      QCOMPARE(TreeListing(target) + TreeListing(home(tag)), before.value(tag));
    }
  }

  // A workstation set up from the server installation's folder: the wizard's run and the silent
  // one give the same workstation, whose menu runs the program from the server and removes the
  // workstation through the server's setup.
  void wizardWorkstationEqualsTheSilentRun()
  {
    const QString server = fFolder.filePath("server"), system = server + "/Quillon";
    QCOMPARE(installSilently("server", server), 0);
    QVERIFY(QFileInfo::exists(system + "/WSTATION.INI"));
    QVERIFY(QFile::copy(fMedia + "/kxvsetup", system + "/kxvsetup"));
    const QString silentWs = fFolder.filePath("ws-silent"), wizardWs = fFolder.filePath("ws-wizard");
    makeHome("ws-silent");
    const QStringList homeBefore = TreeListing(home("ws-silent"));
    QCOMPARE(runSilently("ws-silent", system + "/kxvsetup", {"/Q", "/G", "/I:" + silentWs}, system), 0);
    const TWizardRun run = runWizard("ws-wizard", TMode::Workstation, system + "/kxvsetup", {"/G"}, wizardWs);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.messages, QStringList());
    QCOMPARE(TreeListing(wizardWs), TreeListing(silentWs));
    compareHomes("ws-wizard", "ws-silent");

    const QString menu = home("ws-wizard") + "/.local/share/applications/Tarvelin/";
    QVERIFY(ReadTestFile(menu + "Quillon.desktop").contains("\nExec=" + system.toUtf8() + "/Quillon\n"));
    const QByteArray removal = ReadTestFile(menu + "Uninstall Quillon workstation.desktop");
    QVERIFY2(removal.contains(system.toUtf8() + "/setup /UNINSTALLWORKSTATION " + wizardWs.toUtf8() + "/Quillon\n"),
             removal.constData());
    // What that entry runs removes the workstation again, the server's installation stays.
    QCOMPARE(runSilently("ws-silent", system + "/setup", {"/Q", "/UNINSTALLWORKSTATION", silentWs + "/Quillon"}, system), 0);
    QCOMPARE(TreeListing(silentWs), QStringList());
    QCOMPARE(TreeListing(home("ws-silent")), homeBefore);
    QVERIFY(QFileInfo(system + "/Quillon").isExecutable());
  }

  // Every mode's pages in another language: media whose description starts in it, and the records
  // of what it installs, which keep it for the workstation and the removal.
  void modesInOtherLanguages_data()
  {
    QTest::addColumn<QString>("language");
    QTest::newRow("DE") << "DE";
    QTest::newRow("CN") << "CN";
  }
  void modesInOtherLanguages()
  {
    QFETCH(QString, language);
    const QString tag = language.toLower(), media = fFolder.filePath("media-" + tag);
    QVERIFY(QDir().mkpath(media));
    for (const QString& name : QDir(fMedia).entryList(QDir::Files))
      QVERIFY(QFile::copy(fMedia + '/' + name, media + '/' + name));
    QFile description(media + "/kxvsetup.ini");
    QVERIFY(description.open(QIODevice::Append));
    QVERIFY(description.write("\n[Language]\nLangCode=" + language.toLatin1() + "\n") > 0);
    description.close();

    const QStringList english = englishDescriptionTexts(media + "/kxvsetup.ini");
    QVERIFY(english.contains("Program"));
    const QStringList englishMessages = englishTableTexts(language);
    QVERIFY(englishMessages.contains("Cancel"));
    const auto englishShown = [&](const TWizardRun& run) {
      return run.shown.isEmpty() ? QStringList{"no page painted"}
                                 : englishAmong(run.shown, english) + equalAmong(run.shown, englishMessages);
    };

    const QString target = fFolder.filePath("lang-" + tag), system = target + "/Quillon";
    const TWizardRun install = runWizard(tag + "-install", TMode::Install, media + "/kxvsetup", {}, target, language);
    QCOMPARE(install.exitCode, 0);
    QCOMPARE(englishShown(install), QStringList());
    QCOMPARE(englishAmong(menuEntryTitles(home(tag + "-install")), english), QStringList());
    QCOMPARE(TIniFile(system + "/CLEANUP.INI", TIniFile::TReading::InMemory).readString("Language", "LangCode", ""),
             language);
    QVERIFY(makeOlder(system));
    const TWizardRun update = runWizard(tag + "-update", TMode::Update, media + "/kxvsetup", {}, target, language);
    QCOMPARE(update.exitCode, 0);
    QCOMPARE(englishShown(update), QStringList());
    QVERIFY(QFile::copy(media + "/kxvsetup", system + "/kxvsetup"));
    const QString workstation = fFolder.filePath("lang-ws-" + tag);
    const TWizardRun ws = runWizard(tag + "-ws", TMode::Workstation, system + "/kxvsetup", {"/G"}, workstation, language);
    QCOMPARE(ws.exitCode, 0);
    QCOMPARE(englishShown(ws), QStringList());
    QCOMPARE(englishAmong(menuEntryTitles(home(tag + "-ws")), english), QStringList());
    QVERIFY(QFileInfo::exists(workstation + "/Quillon/CLEANUP.INI"));
    QVERIFY(QFile::remove(system + "/kxvsetup"));  // not the installation's: the removal would keep it
    const TWizardRun removal = runWizard(tag + "-remove", TMode::Remove, system + "/setup", {"/UNINSTALL"}, QString(), language);
    QCOMPARE(removal.exitCode, 0);
    QCOMPARE(englishShown(removal), QStringList());
    QVERIFY(!QFileInfo::exists(system));
    SetLanguage("uk");
  }
};

static TTestRegistration<TestWizardInstall> registration;
#include "tst_wizardinstall.moc"
