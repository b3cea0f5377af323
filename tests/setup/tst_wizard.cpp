// Guards the setup wizard, driven offscreen by its buttons over scripted work: the roads through
// its pages, the option list's check-box column, sizes and folders, the confirmation's free-space
// check, the closing rules, the Browse dialog's folder and file name, and the texts in other
// languages. Pages are grabbed to /tmp/kxvsetup-wizard.

#include "Choice.h"
#include "CDSLanguages.h"
#include "CommonInfo.h"
#include "GlobalDefs.h"
#include "IniFile.h"
#include "Language.h"
#include "MainOption.h"
#include "Runextf.h"
#include "SetupEngine.h"
#include "SetupMessages.h"
#include "SetupTestSupport.h"
#include "TestClassRegistry.h"
#include "WizardForm.h"

#include <QComboBox>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <stdexcept>

namespace {

const QString shotFolder = QStringLiteral("/tmp/kxvsetup-wizard");

// QVERIFY returns from this helper alone: a picture that cannot be saved marks the test as failed,
// but the calling test carries on.
void grab(QWidget& widget, const QString& name)
{
  // Pending layout and paint events are handled first, so the picture shows the page as it is
  // after the last click.
  QCoreApplication::processEvents();
  QDir().mkpath(shotFolder);
  QVERIFY(widget.grab().save(shotFolder + '/' + name + ".png"));
}

// Size is in bytes. The filter decides the initial State: "*.*" gives 1, a full selection, and any
// other filter 2, a partial one.
std::unique_ptr<TSubOption> subOption(const QString& caption, const QString& files, qint64 size, const QString& lib = {})
{
  auto option = std::make_unique<TSubOption>();
  option->Caption = caption;
  option->Files = files;
  option->Size = size;
  option->LibName = lib;
  option->State = files == QLatin1String("*.*") ? 1 : 2;  // selected as the description's default
  return option;
}

// Three main options: one with one full sub-option, one with one filtered, one with two.
class TOptionWork : public TScriptedWork {
public:
  QString folder;
  qint64 hugeSize = 0;  // a size no disk holds, for the free-space warning
  // Replaces the scripted version, so it records its own call in the list that tests search. All
  // options share one folder, which must be set on the work before it is handed to the engine.
  bool LoadOptions(TSetupEngine& engine) override
  {
    calls << "LoadOptions";
    engine.NormalMainOptionList = std::make_unique<TMainOptionList>();
    const QList<std::tuple<QString, QString, qint64>> options = {
        {"Program", "*.*", 4096 * 1024}, {"Samples", "*.qvx", 2048 * 1024}};
    for (const auto& [caption, files, size] : options) {
      // The list takes ownership and returns a reference to the stored option, which is then
      // filled in place.
      auto& main = engine.NormalMainOptionList->Add(std::make_unique<TMainOption>());
      main.Caption = caption;
      main.Describe = "The " + caption.toLower() + " of the product.";
      main.Path = folder;
      // Program and Samples share the library name "lib", while both parts of Documents use "doc"
      // and keep their real sizes. A hugeSize other than 0 therefore affects just the "lib"
      // folder.
      main.SubOption.Add(subOption(caption, files, hugeSize ? hugeSize : size, "lib"));
    }
    auto& docs = engine.NormalMainOptionList->Add(std::make_unique<TMainOption>());
    docs.Caption = "Documents";
    docs.Path = folder;
    docs.SubOption.Add(subOption("Manual", "*.*", 1024 * 1024, "doc"));
    docs.SubOption.Add(subOption("Notes", "*.*", 512 * 1024, "doc"));
    // MainOptionList is a plain pointer into the list that NormalMainOptionList owns, so it is
    // valid only as long as that list is not replaced.
    engine.MainOptionList = engine.NormalMainOptionList.get();
    return true;
  }
  // Goes past the scripted work to the TPendingSetupWork calculation, because the option page test
  // compares the total with the real sum of the selected sizes.
  void CalcInstallSize(TSetupEngine& engine) override { TPendingSetupWork::CalcInstallSize(engine); }
};

// Fails in the middle of the run, after the pages have been passed, to show what the wizard does
// with an exception from a step.
class TThrowingWork : public TScriptedWork {
public:
  void InstallFiles(TSetupEngine&) override { throw std::runtime_error("The pack cannot be read."); }
};

}  // namespace

class TestSetupWizard : public QObject {
  Q_OBJECT

  TRecordingMessageSink fSink;
  QTemporaryDir fFolder;

  // Presses the button the page offers to go on (Next, Yes, Ok, Install) until the step is reached.
  static bool walkTo(TWizardForm& wizard, TSetupEngine& engine, TStepTypes step, int guard = 40)
  {
    // At most 40 presses, each after a wait of 15 ms, so a step that is never reached ends in a
    // failed check and not in a hang.
    for (; guard > 0 && engine.Step != step; --guard) {
      // The wait runs the event loop, in which the engine may move on by itself. The step is
      // therefore checked again before pressing, or the press could carry the wizard past the
      // wanted page.
      QTest::qWait(15);
      if (engine.Step == step)
        break;
      PressGoOnButton(wizard);
    }
    // The page gets time to settle, and the comparison after it also catches a step that did not
    // stay.
    QTest::qWait(15);
    return engine.Step == step;
  }

  // The engine takes over the work. A test that needs it later keeps a reference from before the
  // move or casts engine.Work(). Values other than these defaults must be set after this call.
  static void prepare(TSetupEngine& engine, std::unique_ptr<TScriptedWork> work)
  {
    engine.setWork(std::move(work));
    engine.fSetupCaption = QStringLiteral("Setup - Demo");
    engine.fSystemName = QStringLiteral("Demo");
    engine.fWelcomeTitle = QStringLiteral("Demo");
    engine.fFlashStr = QStringLiteral("Demo 5.0");
  }

  // Globals, language and message sink are shared by all tests here, so each test starts with this
  // call.
  void resetRun()
  {
    // The reset comes first, since it would otherwise wipe the install path set after it.
    Globals().reset();
    Globals().InstallPath = fFolder.filePath("target");
    // The language tests set uk again at their end, but a failed check returns before that line,
    // so it is set here as well.
    SetLanguage("uk");
    fSink.messages.clear();
    fSink.answers.clear();
  }

private slots:
  void initTestCase()
  {
    QVERIFY2(!QFontDatabase::families().isEmpty(), "no fonts: screenshots would show boxes");
    SetBuiltInLanguageTableEnabled(true);
    // The sink is a member of this object; cleanupTestCase takes the pointer back before the
    // object goes away.
    SetMessageSink(&fSink);
  }
  void cleanupTestCase() { SetMessageSink(nullptr); }

  void runsThroughItsPagesToTheEnd()
  {
    resetRun();
    TSetupEngine engine;
    prepare(engine, std::make_unique<TScriptedWork>());
    // In these tests 0 leads to the page asking for default or custom and 2 to the option list; 1
    // is used where neither page is wanted.
    engine.DeftCustMode = 1;
    // Declared after the engine it works on, so it is destroyed before it.
    TWizardForm wizard(engine);
    wizard.show();
    // Steps advance through the event loop, so they are polled with QTRY and not compared right
    // after show().
    QTRY_COMPARE(engine.Step, stInstUpd);
    QCOMPARE(wizard.PageControl->currentWidget(), wizard.InstUpd);
    QVERIFY(wizard.UpdateRadioBtn->isVisible() && wizard.UpdateRadioBtn->isChecked());
    QVERIFY(!wizard.PrevBtn->isEnabled());
    grab(wizard, "uk-install-or-update");
    // Update is checked at first, so a fresh installation has to be chosen: InstallMode becomes 1
    // here, and 2 when Next is pressed without a choice.
    wizard.InstallRadioBtn->click();
    wizard.NextBtn->click();
    QVERIFY(walkTo(wizard, engine, stWhereTo));
    QCOMPARE(engine.InstallMode, 1);
    QCOMPARE(wizard.WhereToLabel->text(), FormatLangStr(52, {"Demo"}));
    grab(wizard, "uk-install-folder");
    QVERIFY(walkTo(wizard, engine, stFinish));
    QCOMPARE(wizard.InfoLabel1->text(), QStringLiteral("Demo"));
    QCOMPARE(wizard.InfoLabel2->text(), GetLangStr(29));
    QVERIFY(wizard.OkBtn->isVisible() && !wizard.NextBtn->isVisible());
    grab(wizard, "uk-finish");
    wizard.OkBtn->click();
    QTRY_VERIFY(engine.Terminated());
    // Terminated() is also true after Exit or an error; RunFinished() tells a run that reached its
    // end.
    QVERIFY(engine.RunFinished());
    QVERIFY(static_cast<TScriptedWork&>(engine.Work()).calls.contains("InstallFiles"));
  }

  // Browse for a setup file on the medium opens at the folder given, with the file's name filled in.
  void browseOpensAtTheFolderWithTheName()
  {
    resetRun();
    TSetupEngine engine;
    prepare(engine, std::make_unique<TScriptedWork>());
    TWizardForm wizard(engine);
    const QString folder = QFileInfo(fFolder.filePath("browse-medium")).absoluteFilePath() + "/Drv";
    QDir().mkpath(folder);
    QVERIFY(WriteTestFile(folder + "/setup.sh", "x"));
    QString shownFolder, shownName;
    QTimer poll;
    // The browse call below blocks in a modal dialog. This timer still fires in the dialog's own
    // event loop, where it reads the folder and name and then dismisses the dialog; without it the
    // test would hang.
    connect(&poll, &QTimer::timeout, [&] {
      auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      if (!dialog)
        return;
      // Stopped before the picture is taken: grab() processes events, and another tick would enter
      // this handler a second time.
      poll.stop();
      shownFolder = dialog->directory().absolutePath();
      // "fileNameEdit" is the object name of the name field in Qt's own file dialog; a native
      // dialog has no such widget to find.
      if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit"))
        shownName = name->text();
      grab(*dialog, "uk-browse-setup-file");
      dialog->reject();
    });
    poll.start(20);
    // A rejected dialog returns an empty name. The folder holds setup.sh but no disk6.id, so the
    // name shown must come from the argument and not from a file found there.
    QCOMPARE(engine.OnBrowseForFile(folder, "disk6.id"), QString());
    QCOMPARE(shownFolder, folder);
    QCOMPARE(shownName, QStringLiteral("disk6.id"));
  }

  // Next without touching the radio buttons answers Update, their first state.
  void installOrUpdateDefaultsToUpdate()
  {
    resetRun();
    TSetupEngine engine;
    prepare(engine, std::make_unique<TScriptedWork>());
    engine.DeftCustMode = 1;
    TWizardForm wizard(engine);
    wizard.show();
    QTRY_COMPARE(engine.Step, stInstUpd);
    wizard.NextBtn->click();
    QTRY_VERIFY(engine.Step != stInstUpd);
    QCOMPARE(engine.InstallMode, 2);
    wizard.ExitBtn->click();
    QTRY_VERIFY(engine.Terminated());
  }

  void welcomePictureStandsInForThePage()
  {
    resetRun();
    TSetupEngine engine;
    prepare(engine, std::make_unique<TScriptedWork>());
    engine.WelcomePicture = QImage::fromData(TestPicturePng(), "PNG").scaled(192, 128);
    engine.ShowWelcomePicture = true;
    TWizardForm wizard(engine);
    wizard.show();
    QTRY_COMPARE(engine.Step, stShowWelcomePicture);
    // The picture and the page control take turns: one is hidden while the other is visible, and
    // leaving the step must swap them back.
    QVERIFY(wizard.WelcomeImage->isVisible());
    QVERIFY(!wizard.PageControl->isVisible());
    grab(wizard, "uk-welcome-picture");
    wizard.NextBtn->click();
    QTRY_VERIFY(engine.Step != stShowWelcomePicture);
    QVERIFY(!wizard.WelcomeImage->isVisible());
    QVERIFY(wizard.PageControl->isVisible());
    // Back returns along the back stack to the picture.
    QTRY_COMPARE(engine.Step, stInstUpd);
    QVERIFY(wizard.PrevBtn->isEnabled());
    wizard.PrevBtn->click();
    QTRY_COMPARE(engine.Step, stShowWelcomePicture);
    wizard.ExitBtn->click();
    QTRY_VERIFY(engine.Terminated());
  }

  // The run answers 1 only when the machine ended itself unfinished.
  void exitCodes_data()
  {
    QTest::addColumn<QString>("road");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("to the end") << "next" << 0;
    QTest::newRow("user exits") << "exit" << 0;
    QTest::newRow("options do not load") << "nooptions" << 1;
  }
  void exitCodes()
  {
    QFETCH(QString, road);
    QFETCH(int, exitCode);
    resetRun();
    TSetupEngine engine;
    auto work = std::make_unique<TScriptedWork>();
    work->optionsLoad = road != "nooptions";
    // Taken before the pointer is moved away. The object keeps its address when the engine takes
    // ownership, so the reference holds as long as the engine lives.
    TScriptedWork& scripted = *work;
    prepare(engine, std::move(work));
    engine.DeftCustMode = 1;
    TWizardForm wizard(engine);
    QTimer presser;
    // Execute() does not return until the run ends, so the presses must come from a timer inside
    // its event loop. The handler is tied to the wizard, whose buttons it uses.
    QObject::connect(&presser, &QTimer::timeout, &wizard, [&] {
      // Exit counts when it can really be clicked; until then the "exit" road moves forward like
      // the others.
      if (road == "exit" && wizard.ExitBtn->isVisible() && wizard.ExitBtn->isEnabled()) {
        wizard.ExitBtn->click();
        return;
      }
      PressGoOnButton(wizard);
    });
    presser.start(30);
    QCOMPARE(wizard.Execute(), exitCode);
    QVERIFY(engine.Terminated());
    // Exit code 0 covers both a finished and an abandoned run, so the recorded calls show whether
    // anything was installed.
    QCOMPARE(scripted.calls.contains("InstallFiles"), road == "next");
  }

  // Entries for a network installation are passed over; Back on the first shown entry goes back.
  void startInformationPages()
  {
    resetRun();
    TSetupEngine engine;
    prepare(engine, std::make_unique<TScriptedWork>());
    engine.DeftCustMode = 1;
    auto first = std::make_shared<TStartInfo>();
    first->info = QStringList{"Demo 5.0 installs the program and its samples."};
    auto networkOnly = std::make_shared<TStartInfo>();
    networkOnly->info = QStringList{"Only on a network installation."};
    // Marks the entry for network installations, so the local run in this test has to skip it in
    // both directions.
    networkOnly->netshow = 2;
    auto last = std::make_shared<TStartInfo>();
    last->info = QStringList{"Close other programs first."};
    engine.StartInfoList = {first, networkOnly, last};
    TWizardForm wizard(engine);
    wizard.show();
    QVERIFY(walkTo(wizard, engine, StStartInfo));
    QTRY_COMPARE(wizard.reInfo->toPlainText(), first->info.join('\n'));
    grab(wizard, "uk-start-information");
    // One press goes from the first entry to the third. The text is compared at once, without
    // polling, because the page changes within the click itself.
    wizard.NextBtn->click();
    QCOMPARE(wizard.reInfo->toPlainText(), last->info.join('\n'));
    wizard.PrevBtn->click();
    QCOMPARE(wizard.reInfo->toPlainText(), first->info.join('\n'));
    wizard.NextBtn->click();
    // The first of these two presses reaches the last entry again, and the second leaves the
    // information step.
    wizard.NextBtn->click();
    QTRY_VERIFY(engine.Step != StStartInfo);
    wizard.ExitBtn->click();
    QTRY_VERIFY(engine.Terminated());
  }

  void choicePageTakesTheAnswer()
  {
    resetRun();
    // value1 itself contains '=': the key ends at the first one and "Kind=full" is kept whole, as
    // the SetSystemVar call expected below shows. selected counts from 1, so 2 checks RBChoice[1].
    QVERIFY(WriteTestFile(fFolder.filePath("choice.ini"),
                          "[Choice]\nDescription=Kind of installation\nInfo=Pick one.\n"
                          "option1=Full\noption2=Small\nvalue1=Kind=full\nvalue2=Kind=small\nselected=2\n"));
    const TIniFile description(fFolder.filePath("choice.ini"), TIniFile::TReading::InMemory);
    TSetupEngine engine;
    prepare(engine, std::make_unique<TScriptedWork>());
    engine.DeftCustMode = 1;
    engine.InstallMode = 1;
    // The choices must be in the engine before the wizard runs, or there would be nothing to show
    // when stExecuteChoices is reached.
    LoadChoices(engine, &description, "Choice");
    TWizardForm wizard(engine);
    wizard.show();
    QVERIFY(walkTo(wizard, engine, stExecuteChoices));
    QTRY_COMPARE(wizard.PageControl->currentWidget(), wizard.ChoicePage);
    QCOMPARE(wizard.RBChoice[0]->text(), QStringLiteral("Full"));
    QVERIFY(wizard.RBChoice[1]->isChecked());
    // Two options are described, so the third radio button stays hidden.
    QVERIFY(!wizard.RBChoice[2]->isVisible());
    grab(wizard, "uk-choice");
    wizard.RBChoice[0]->click();
    wizard.NextBtn->click();
    QTRY_VERIFY(engine.Step != stExecuteChoices);
    QVERIFY(static_cast<TScriptedWork&>(engine.Work()).calls.contains("SetSystemVar Kind=full"));
    wizard.ExitBtn->click();
    QTRY_VERIFY(engine.Terminated());
  }

  // The option page: the check-box column toggles, a caption click only moves; "*.*" gives a full
  // box, another filter a partial one; Next follows the total; a folder is kept as typed.
  void optionPage()
  {
    resetRun();
    TSetupEngine engine;
    auto work = std::make_unique<TOptionWork>();
    work->folder = fFolder.filePath("opt/app");
    prepare(engine, std::move(work));
    engine.DeftCustMode = 2;  // custom: the option page
    engine.InstallMode = 1;
    TWizardForm wizard(engine);
    // Takes the place of the modal sub-option dialog, which would block the test. Returning true
    // accepts the change made to the option.
    wizard.EditSubOptions = [](TMainOption& option) {
      option.SubOption[0].State = 1;  // the dialog's answer: the manual only
      return true;
    };
    wizard.show();
    QVERIFY(walkTo(wizard, engine, stIoptions));
    QListWidget* list = wizard.MainMenuListBox;
    QCOMPARE(list->count(), 3);
    // The item's text is the option's index and not its caption, so row 2 reads "2" for Documents.
    QCOMPARE(list->item(2)->text(), QStringLiteral("2"));
    TMainOptionList& options = *engine.MainOptionList;
    // All four sub-options are selected at first: 4096 + 2048 + 1024 + 512 = 7680 KiB.
    const qint64 full = engine.Installsize;
    QCOMPARE(full, qint64(4096 + 2048 + 1024 + 512) * 1024);
    grab(wizard, "uk-options");

    const auto rowCentre = [&](int row) { return list->visualItemRect(list->item(row)).center(); };
    // The click goes to the viewport, whose coordinates visualItemRect() uses. x selects the
    // column: 10 lies in the check box and 60 in the caption.
    const auto clickAt = [&](int row, int x) {
      QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(x, rowCentre(row).y()));
    };
    // Everything is selected from the start: the check-box column of each option clears it.
    for (int row = 0; row < 3; ++row)
      clickAt(row, 10);
    // With nothing selected the total is 0, and Next is disabled until a click brings it above 0
    // again.
    QCOMPARE(engine.Installsize, qint64(0));
    QVERIFY(!wizard.NextBtn->isEnabled());
    QCOMPARE(options[0].State(), 0);
    clickAt(0, 60);  // the caption
    QCOMPARE(options[0].State(), 0);
    QCOMPARE(list->currentRow(), 0);
    clickAt(0, 10);
    QCOMPARE(options[0].State(), 1);
    QVERIFY(wizard.NextBtn->isEnabled());
    clickAt(1, 10);
    // Samples has the filter "*.qvx", so selecting it gives the partial state 2, where Program
    // with "*.*" gave 1.
    QCOMPARE(options[1].State(), 2);
    clickAt(2, 10);  // two sub-options: the dialog picks
    QCOMPARE(options[2].State(), 2);
    // 4096 + 2048 + 1024 = 7168 KiB; the 512 KiB of Notes are left out.
    QCOMPARE(engine.Installsize, qint64(4096 + 2048 + 1024) * 1024);
    QCOMPARE(wizard.OptionSelectedLabel->text(), FormatLangStr(37, {"1", "2"}));
    grab(wizard, "uk-options-changed");

    // A folder differing in letter case is another folder here: the typed one is kept.
    list->setCurrentRow(0);
    const QString upper = fFolder.filePath("opt/App");
    wizard.PathEdit->setText(upper);
    // setText() clears the modified flag, which typing would set. It is set by hand so that
    // leaving the field, called directly below, treats the text as the user's entry.
    wizard.PathEdit->setModified(true);
    wizard.PathEditExit();
    QCOMPARE(options[0].Path, upper);
    QVERIFY(options[0].SubOption[0].LibAlias.isEmpty());
    wizard.ExitBtn->click();
    QTRY_VERIFY(engine.Terminated());
  }

  // Two sub-options of one folder are one free-space entry: one warning, one line.
  void confirmationChecksFreeSpacePerFolder()
  {
    resetRun();
    TSetupEngine engine;
    auto work = std::make_unique<TOptionWork>();
    work->folder = fFolder.filePath("opt/app");
    // 2^60 bytes for Program and for Samples. Together they make 2^61, which still fits into
    // qint64, so the sum for their folder does not overflow.
    work->hugeSize = qint64(1) << 60;
    prepare(engine, std::move(work));
    engine.DeftCustMode = 1;
    engine.InstallMode = 1;
    TWizardForm wizard(engine);
    wizard.show();
    QVERIFY(walkTo(wizard, engine, stIconfirm));
    QTRY_COMPARE(wizard.PageControl->currentWidget(), wizard.confirm);
    QStringList rows;
    for (int i = 0; i < wizard.ConFirmListBox->count(); ++i)
      rows << wizard.ConFirmListBox->item(i)->text();
    // A row names a main option by its index, or a sub-option as "main.sub". Documents has two
    // parts, hence 2.0 and 2.1 and seven rows in all.
    QCOMPARE(rows, (QStringList{"0", "0.0", "1", "1.0", "2", "2.0", "2.1"}));
    int warnings = 0;
    // The message has a number in place of %d, so the text before the placeholder is all that is
    // searched for.
    for (const auto& message : fSink.messages)
      if (message.caption == GetLangStr(115) && message.message.contains(GetLangStr(86).section("%d", 0, 0)))
        ++warnings;
    QCOMPARE(warnings, 1);  // "lib" holds both huge sub-options; "doc" fits
    QVERIFY(wizard.ErrorLabel->isVisible());
    QCOMPARE(wizard.ErrorLabel->text().count('\n'), 1);
    // Lack of space warns but does not block: the user can still go on.
    QVERIFY(wizard.NextBtn->isEnabled());
    grab(wizard, "uk-confirm-short-of-space");
    wizard.ExitBtn->click();
    QTRY_VERIFY(engine.Terminated());
  }

  void errorInAStepIsShownAndEndsTheRun()
  {
    resetRun();
    TSetupEngine engine;
    prepare(engine, std::make_unique<TThrowingWork>());
    engine.DeftCustMode = 1;
    engine.Instmode = 1;
    TWizardForm wizard(engine);
    wizard.show();
    QTRY_VERIFY(walkTo(wizard, engine, stIconfirm));
    // The press on the confirmation page starts the installation, where the work throws. The
    // exception must be caught on the way, since Qt does not support exceptions passing through
    // its event loop.
    wizard.NextBtn->click();
    QTRY_VERIFY(engine.Terminated());
    // The run has ended but does not count as finished, which separates this end from a successful
    // one.
    QVERIFY(!engine.RunFinished());
    // All recorded messages are searched, since others may have been shown before the error.
    bool shown = false;
    for (const auto& message : fSink.messages)
      shown = shown || (message.caption == GetLangStr(109) && message.message == "The pack cannot be read.");
    QVERIFY(shown);
  }

  void closingFollowsTheStep_data()
  {
    QTest::addColumn<int>("step");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    // The prepared answer would be yes, but while an external program runs the window stays open
    // without asking.
    QTest::newRow("external program runs") << int(stExecuteExternals) << 1 << false;
    // On the last page the window closes without a question, even though the prepared answer would
    // be no.
    QTest::newRow("finish") << int(stFinish) << 2 << true;
    QTest::newRow("options, yes") << int(stIoptions) << 1 << true;
    QTest::newRow("options, no") << int(stIoptions) << 2 << false;
  }
  void closingFollowsTheStep()
  {
    QFETCH(int, step);
    QFETCH(int, answer);
    QFETCH(bool, closes);
    resetRun();
    TSetupEngine engine;
    prepare(engine, std::make_unique<TScriptedWork>());
    TWizardForm wizard(engine);
    wizard.show();
    // The engine must have left stStart before a step is forced on it, or its own start could
    // overwrite the assignment below.
    QTRY_VERIFY(engine.Step != stStart);
    engine.Step = TStepTypes(step);
    fSink.answers = {answer};
    // Messages from the start of the run are dropped, so the count below covers just what close()
    // asks.
    fSink.messages.clear();
    wizard.close();
    QCOMPARE(wizard.isVisible(), !closes);
    // A close attempt during an external program is not lost: it is noted in ExternalReboot.
    QCOMPARE(engine.ExternalReboot, step == stExecuteExternals);
    // Only the option step asks, and it asks once; the other two rows must leave the sink empty.
    QCOMPARE(fSink.messages.size(), step == stIoptions ? 1 : 0);
    if (!fSink.messages.isEmpty())
      QCOMPARE(fSink.messages.first().message, FormatLangStr(60, {"Demo"}));
  }

  // A program that offers radio choices shows those with a text, and Next waits for a click.
  void externalProgramChoice()
  {
    resetRun();
    TSetupEngine engine;
    prepare(engine, std::make_unique<TScriptedWork>());
    // Two of the texts are given; a button without one stays hidden, as RB[2] shows.
    auto program = std::make_shared<TExternalProg>();
    program->RB1 = QStringLiteral("Full");
    program->RB2 = QStringLiteral("Runtime only");
    engine.ExternalProgList = {program};
    engine.ExtProgIndex = 0;
    TWizardForm wizard(engine);
    wizard.show();
    QTRY_VERIFY(engine.Step != stStart);
    engine.Step = stExecuteExternals;
    engine.InfoLines = {"Demo tools", "Install the tools of Demo", "Pick one", "", ""};
    // The step was set by hand, so the wizard is notified by hand too: a plain update first, then
    // smGetProgInfo, after which the radio buttons must be in place.
    engine.NotifyStep(saUpdate, smNone);
    engine.NotifyStep(saUpdate, smGetProgInfo);
    QVERIFY(wizard.RB[0]->isVisible() && wizard.RB[1]->isVisible());
    QVERIFY(!wizard.RB[2]->isVisible());
    QVERIFY(wizard.NextBtn->isVisible() && !wizard.NextBtn->isEnabled());
    grab(wizard, "uk-external-choice");
    wizard.RB[1]->click();
    QVERIFY(wizard.NextBtn->isEnabled());
    // The array counts from 0 and the constants from 1, so RB[1] answers RB_2.
    QCOMPARE(program->SelectedRBoption(), RB_2);
    // Leaves the step in which closing is refused before the wizard is torn down.
    engine.Step = stFinish;
  }

  void buttonSets_data()
  {
    QTest::addColumn<int>("set");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("defaultButton");
    QTest::addColumn<QString>("cancelCaption");
    QTest::newRow("prev next exit") << int(sbPrevNextExit) << QStringList{"PrevBtn", "NextBtn", "ExitBtn"} << "NextBtn" << "";
    // Next is shown in this set as well, but disabled, which buttonSets checks separately.
    QTest::newRow("prev exit") << int(sbPrevExit) << QStringList{"PrevBtn", "NextBtn", "ExitBtn"} << "PrevBtn" << "";
    QTest::newRow("yes no default") << int(sbYesNoDefault) << QStringList{"YesBtn", "NoBtn"} << "NoBtn" << "";
    // CancelBtn serves several sets under different captions. They are looked up here, before
    // buttonSets runs, so the language must already be the one that test uses. An empty caption in
    // a row means that it is not compared.
    QTest::newRow("ok abort") << int(sbOkAbort) << QStringList{"OkBtn", "CancelBtn"} << "OkBtn" << GetLangStr(133);
    QTest::newRow("stop") << int(sbStop) << QStringList{"CancelBtn"} << "CancelBtn" << GetLangStr(92);
    QTest::newRow("exit alone works") << int(sbExit) << QStringList{"ExitBtn"} << "ExitBtn" << "";
  }
  void buttonSets()
  {
    QFETCH(int, set);
    QFETCH(QStringList, shown);
    QFETCH(QString, defaultButton);
    QFETCH(QString, cancelCaption);
    resetRun();
    TSetupEngine engine;
    prepare(engine, std::make_unique<TScriptedWork>());
    TWizardForm wizard(engine);
    wizard.show();
    QTRY_VERIFY(engine.Step != stStart);
    wizard.Showbuttons(sbPrevNext);  // Exit disabled first
    wizard.Showbuttons(TShowButtonType(set));
    QStringList visible;
    QString isDefault;
    for (QPushButton* button : {wizard.OkBtn, wizard.YesBtn, wizard.PrevBtn, wizard.NextBtn, wizard.NoBtn,
                                wizard.CancelBtn, wizard.ExitBtn})
      if (button->isVisible()) {
        visible << button->objectName();
        if (button->isDefault())
          isDefault = button->objectName();
      }
    // The buttons are collected in the loop's order and the rows list them in their own, so both
    // are sorted and compared as sets.
    std::sort(visible.begin(), visible.end());
    std::sort(shown.begin(), shown.end());
    QCOMPARE(visible, shown);
    QCOMPARE(isDefault, defaultButton);
    if (!cancelCaption.isEmpty())
      QCOMPARE(wizard.CancelBtn->text(), cancelCaption);
    if (set == sbPrevExit)
      QVERIFY(!wizard.NextBtn->isEnabled());
    if (set == sbExit)
      QVERIFY(wizard.ExitBtn->isEnabled());
  }

  // A run whose language the description's default chose: the wizard speaks it from the step that
  // sets it on, and Return presses the default button.
  void followsTheChosenLanguageAndTheDefaultButton()
  {
    resetRun();
    QVERIFY(WriteTestFile(fFolder.filePath("language.ini"), "[Language]\nLangCode=UK\n2057=UK\n1031=DE\n"));
    const TIniFile description(fFolder.filePath("language.ini"), TIniFile::TReading::InMemory);
    TSetupEngine engine;
    prepare(engine, std::make_unique<TScriptedWork>());
    engine.DeftCustMode = 1;
    // Fills the list of languages; selecting DE has to come after it. With languages loaded, the
    // run first stops at stSelectLanguage instead of going straight to stInstUpd.
    engine.LoadLanguages(&description);
    QVERIFY(engine.LanguageChoice().SetSelectedFromLangCode("DE"));
    TWizardForm wizard(engine);
    wizard.show();
    QTRY_COMPARE(engine.Step, stSelectLanguage);
    QCOMPARE(wizard.PageControl->currentWidget(), wizard.ChoicePage);
    QVERIFY(wizard.ChoiceComboBox->isVisible());
    QVERIFY(wizard.ChoiceComboBox->width() >= 150);
    QVERIFY(wizard.ChoiceComboBox->itemText(1).contains("Deutsch"));
    grab(wizard, "uk-language");
    // Return goes to the wizard and not to a button, so the step moves on only if the default
    // button takes the key.
    QTest::keyClick(&wizard, Qt::Key_Return);
    QTRY_COMPARE(engine.Step, stInstUpd);
    QCOMPARE(GetLangCode(), QStringLiteral("DE"));
    // The expected texts come from a table loaded separately with its DE column. Comparing with
    // GetLangStr() alone would also pass if everything had stayed in the old language.
    TRSLanguage table(QStringLiteral("QVXLANG"), QStringLiteral("UK"));
    QVERIFY(table.load("DE"));
    QCOMPARE(wizard.NextBtn->text(), table.cell(7, "DE"));
    QCOMPARE(wizard.ExitBtn->text(), table.cell(12, "DE"));
    QCOMPARE(wizard.InstallRadioBtn->text(), table.cell(5, "DE"));
    grab(wizard, "de-install-or-update-chosen");
    wizard.ExitBtn->click();
    QTRY_VERIFY(engine.Terminated());
    // The language is process-wide, so it is put back for whatever runs next.
    SetLanguage("uk");
  }

  // The pages in German and Russian, with a very long product name, on an 800 x 600 screen.
  void pagesInOtherLanguages_data()
  {
    QTest::addColumn<QString>("language");
    QTest::newRow("DE") << "DE";
    QTest::newRow("RU") << "RU";
    QTest::newRow("CN") << "CN";
  }
  void pagesInOtherLanguages()
  {
    QFETCH(QString, language);
    resetRun();
    QVERIFY(WriteTestFile(fFolder.filePath("languages.ini"),
                          "[Language]\nLangCode=UK\n2057=UK\n1031=DE\n1049=RU\n2052=CN\n"));
    const TIniFile description(fFolder.filePath("languages.ini"), TIniFile::TReading::InMemory);
    TSetupEngine engine;
    auto work = std::make_unique<TOptionWork>();
    work->folder = fFolder.filePath("opt/app");
    prepare(engine, std::move(work));
    // Set after prepare(), which would put the short name back.
    engine.fSystemName = QStringLiteral("Demo Engineering Suite with a very long product name that wraps");
    engine.fWelcomeTitle = engine.fSystemName;
    // 0 leaves the decision to the user, so the run passes through the default-or-custom page that
    // is to be pictured.
    engine.DeftCustMode = 0;
    engine.LoadLanguages(&description);
    QVERIFY(engine.LanguageChoice().SetSelectedFromLangCode(language));
    TWizardForm wizard(engine);
    // Sized before show(), so the first layout already has to cope with 800 x 600.
    wizard.resize(800, 600);
    wizard.show();
    QTRY_COMPARE(engine.Step, stSelectLanguage);
    wizard.NextBtn->click();
    QTRY_COMPARE(engine.Step, stInstUpd);
    QCOMPARE(GetLangCode(), language);
    QCOMPARE(wizard.NextBtn->text(), GetLangStr(7));
    grab(wizard, language.toLower() + "-install-or-update");
    // Update is the initial choice; the road to the install folder page starts with Install.
    wizard.InstallRadioBtn->click();
    QVERIFY(walkTo(wizard, engine, stWhereTo));
    grab(wizard, language.toLower() + "-install-folder");
    QVERIFY(walkTo(wizard, engine, stDeftCust));
    QTRY_COMPARE(wizard.PageControl->currentWidget(), wizard.DeftCust);
    grab(wizard, language.toLower() + "-default-or-custom");
    wizard.CustomBtn->click();
    QTRY_COMPARE(engine.Step, stIoptions);
    grab(wizard, language.toLower() + "-options");
    // Next is enabled on the option page without any click, because the options start out selected
    // and the total is above 0.
    QVERIFY(walkTo(wizard, engine, stIconfirm));
    QTRY_COMPARE(wizard.PageControl->currentWidget(), wizard.confirm);
    grab(wizard, language.toLower() + "-confirm");
    QVERIFY(walkTo(wizard, engine, stFinish));
    grab(wizard, language.toLower() + "-finish");
    wizard.OkBtn->click();
    QTRY_VERIFY(engine.Terminated());
    SetLanguage("uk");
  }
};

static TTestRegistration<TestSetupWizard> registration;
#include "tst_wizard.moc"
