// Guards the setup's dialogs, shown offscreen: the message dialog's lines, buttons and answers, the
// sub-option dialog's toggling, sizes and file filter, the log dialog's save, the shortcut dialog's
// remembered folders, and the step window over a run. Each is grabbed to /tmp/kxvsetup-dialogs.

#include "CDSLanguages.h"
#include "Choice.h"
#include "CommonInfo.h"
#include "GlobalDefs.h"
#include "IniFile.h"
#include "IOptionsSubMenuForm.h"
#include "Language.h"
#include "LogDialog.h"
#include "MessageDialog.h"
#include "SetupEngine.h"
#include "SetupStepWindow.h"
#include "SetupTestSupport.h"
#include "ShortCutDialog.h"

#include <QCheckBox>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

const QString shotFolder = QStringLiteral("/tmp/kxvsetup-dialogs");

void grab(QWidget& widget, const QString& name)
{
  widget.show();
  QCoreApplication::processEvents();
  QDir().mkpath(shotFolder);
  QVERIFY(widget.grab().save(shotFolder + '/' + name + ".png"));
}

std::unique_ptr<TSubOption> subOption(const char* caption, const char* files, qint64 size, int state)
{
  auto option = std::make_unique<TSubOption>();
  option->Caption = QString::fromLatin1(caption);
  option->Describe = QStringLiteral("The %1 of the product.").arg(caption);
  option->Files = QString::fromLatin1(files);
  option->Size = size;
  option->State = state;
  return option;
}

}  // namespace

class TestSetupDialogs : public QObject {
  Q_OBJECT

  // Starts the window's machine and goes on with Install or Next until it waits at step.
  static bool startAndWalkTo(TSetupStepWindow& window, TSetupEngine& engine, TStepTypes step)
  {
    window.show();
    window.StartMachine();
    if (!QTest::qWaitFor([&] { return window.StepLabel->text() == GetLangStr(70); }))
      return false;
    for (int guard = 0; guard < 30 && engine.Step != step; ++guard) {
      (window.InstallBtn->isVisible() ? window.InstallBtn : window.NextBtn)->click();
      QTest::qWait(20);
    }
    return engine.Step == step;
  }

private slots:
  void initTestCase()
  {
    QVERIFY2(!QFontDatabase::families().isEmpty(), "no fonts: screenshots would show boxes");
    SetBuiltInLanguageTableEnabled(true);
    SetLanguage(QStringLiteral("uk"));
  }

  void messageDialogLinesAndButtons_data()
  {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<int>("lines");
    QTest::newRow("one line, one button") << "Done." << QStringList{"&Ok"} << 1;
    QTest::newRow("three lines, four buttons") << "First&&Second&&Third" << QStringList{"&1", "&2", "&3", "&4"} << 3;
  }
  void messageDialogLinesAndButtons()
  {
    QFETCH(QString, message);
    QFETCH(QStringList, buttons);
    QFETCH(int, lines);
    TMessageDialog dialog;
    dialog.Prepare("Caption", message, mtWarning, buttons, false, QString(), false);
    QCOMPARE(dialog.LineCount, lines);
    QVERIFY(dialog.findChild<QLabel*>(QStringLiteral("Line%1").arg(lines)));
    QVERIFY(!dialog.findChild<QLabel*>(QStringLiteral("Line%1").arg(lines + 1)));
    QVERIFY(dialog.minimumWidth() >= 350);
    dialog.show();
    QCoreApplication::processEvents();
    int previousRight = -1;
    for (int i = 1; i <= buttons.size(); ++i) {
      auto* button = dialog.findChild<QPushButton*>(QStringLiteral("Button%1").arg(i));
      QVERIFY(button->isVisible());
      QCOMPARE(button->text(), buttons.at(i - 1));
      QVERIFY(button->x() > previousRight);  // 1, 2, 3, 4 from left to right
      previousRight = button->x() + button->width() - 1;
    }
    QVERIFY(previousRight > dialog.width() - 40);  // the last one stands at the right edge
    grab(dialog, QStringLiteral("message-%1-lines").arg(lines));
  }

  void messageDialogAnswers_data()
  {
    QTest::addColumn<int>("press");
    QTest::addColumn<int>("answer");
    QTest::newRow("second button") << 2 << 2;
    QTest::newRow("escape") << 0 << 0;
  }
  void messageDialogAnswers()
  {
    QFETCH(int, press);
    QFETCH(int, answer);
    TMessageDialog dialog;
    bool checked = false;
    QTimer::singleShot(0, &dialog, [&] {
      if (press == 0)
        QTest::keyClick(&dialog, Qt::Key_Escape);
      else {
        dialog.findChild<QCheckBox*>()->setChecked(true);
        dialog.findChild<QPushButton*>(QStringLiteral("Button%1").arg(press))->click();
      }
    });
    const int result = dialog.Execute("Question", "Go on?", mtConfirmation, {GetLangStr(111), GetLangStr(112)}, true,
                                      "Do not ask again", &checked);
    QCOMPARE(result, answer);
    QCOMPARE(checked, press != 0);
  }

  void messageDialogWrappersShowTheirButtons()
  {
    TMessageDialogSink sink;
    SetMessageSink(&sink);
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<TMessageDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      grab(*dialog, "message-retry-ignore-abort");
      QCOMPARE(dialog->findChild<QPushButton*>("Button3")->text(), GetLangStr(164));
      dialog->findChild<QPushButton*>("Button3")->click();
    });
    QCOMPARE(MsgDlgRetryIgnoreAbort(GetLangStr(109), FormatLangStr(184, {"5", "/opt/demo/lib/a.so"}), mtError), 3);
    // The same in another language, with its own button texts.
    SetLanguage(QStringLiteral("DE"));
    QTimer::singleShot(0, [] {
      auto* dialog = qobject_cast<TMessageDialog*>(QApplication::activeModalWidget());
      QVERIFY(dialog);
      QCOMPARE(dialog->findChild<QPushButton*>("Button1")->text(), QStringLiteral("&Ja"));
      grab(*dialog, "message-yes-no-de");
      dialog->findChild<QPushButton*>("Button2")->click();
    });
    QCOMPARE(MsgDlgYesNo(GetLangStr(118), FormatLangStr(224, {"Demo"}), mtConfirmation), 2);
    SetLanguage(QStringLiteral("uk"));
    SetMessageSink(nullptr);
  }

  void subOptionDialog()
  {
    TSetupEngine engine;
    engine.InstallMode = 1;
    engine.Installsize = 2048;
    engine.FreeDiskSpace = qint64(512) * 1024 * 1024;
    TMainOption mainOption;
    mainOption.Caption = QStringLiteral("Program");
    mainOption.SubOption.Add(subOption("Program files", "*.*", 40960, 1));
    mainOption.SubOption.Add(subOption("Help", "*.pdf", 10240, 2));
    mainOption.SubOption.Add(subOption("Examples", "*.*", 20480, 0));
    TRecordingMessageSink sink;
    SetMessageSink(&sink);
    TIOptionsSubMenuForm form;
    form.setSetup(&engine);
    form.setMainOption(&mainOption);
    QCOMPARE(form.windowTitle(), GetLangStr(38));
    QCOMPARE(form.MainLabel->text(), GetLangStr(39));
    QCOMPARE(form.SelectedCount(), 2);
    QCOMPARE(form.SelectFilesEdit->text(), QStringLiteral("*.*"));
    grab(form, "suboptions");

    // A click on the caption selects the row; a click on the picture toggles it.
    const QRect third = form.SubMenuListBox->visualItemRect(form.SubMenuListBox->item(2));
    QTest::mouseClick(form.SubMenuListBox->viewport(), Qt::LeftButton, {}, QPoint(60, third.center().y()));
    QCOMPARE(form.WorkingList()[2].State, 0);
    QTest::mouseClick(form.SubMenuListBox->viewport(), Qt::LeftButton, {}, QPoint(8, third.center().y()));
    QCOMPARE(form.WorkingList()[2].State, 1);
    QCOMPARE(form.RunningSize(), 2048 + 20480);
    QCOMPARE(form.InstallSizeLabel->text(), QStringLiteral("22.0"));

    form.ClearAll();
    QCOMPARE(form.SelectedCount(), 0);
    form.SelectAll();
    QCOMPARE(form.WorkingList()[1].State, 2);  // Files is not "*.*"
    QCOMPARE(form.SelectedCount(), 3);

    form.SubMenuListBox->setCurrentRow(1);
    form.SelectFilesEdit->setText("a?.txt;*.dll");
    QVERIFY(form.ApplyFileFilter());
    QCOMPARE(form.WorkingList()[1].Files, QStringLiteral("a?.txt;*.dll"));
    form.SelectFilesEdit->setText("a/b;x");
    QVERIFY(!form.ApplyFileFilter());
    QCOMPARE(sink.messages.last().message, FormatLangStr(68, {"a/b;x"}));
    QCOMPARE(form.WorkingList()[1].Files, QStringLiteral("a?.txt;*.dll"));
    form.SelectFilesEdit->setText("*.txt");
    grab(form, "suboptions-changed");
    form.OkBtn->click();
    QVERIFY(form.IsOptionChanged());
    QCOMPARE(mainOption.SubOption[1].Files, QStringLiteral("*.txt"));
    QCOMPARE(mainOption.SubOption[2].State, 1);
    SetMessageSink(nullptr);
  }

  void subOptionDialogCancelKeepsTheOption()
  {
    TMainOption mainOption;
    mainOption.SubOption.Add(subOption("Program files", "*.*", 4096, 1));
    TIOptionsSubMenuForm form;
    form.setSetup(nullptr);
    form.setMainOption(&mainOption);
    form.ToggleRow(0);
    form.CancelBtn->click();
    QVERIFY(!form.IsOptionChanged());
    QCOMPARE(mainOption.SubOption[0].State, 1);
  }

  void logDialogSaves()
  {
    QTemporaryDir folder;
    TLogDialog dialog;
    dialog.Fill({"WARNING Files where not extracted from: a.zip", "ERROR File not found: b.zip"}, GetLangStr(229));
    grab(dialog, "log");
    QString error;
    QVERIFY(dialog.SaveTo(folder.filePath("errors.txt"), &error));
    QFile saved(folder.filePath("errors.txt"));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("ERROR File not found: b.zip"));
    QVERIFY(!dialog.SaveTo(folder.filePath("missing/errors.txt"), &error));
    QVERIFY(!error.isEmpty());
  }

  void shortCutDialogRemembersFolders()
  {
    TShortCutDialog dialog;
    TGroupCmdRec first;
    first.Title = QStringLiteral("Demo");
    first.GroupName = QStringLiteral("Tarvelin");
    first.DesktopShortCut = 1;
    dialog.setGroupCmdRec(&first);
    dialog.FillFromRecord(true);
    QVERIFY(dialog.chkStartMenu->isChecked());
    QVERIFY(dialog.chkDesktop->isChecked());
    QVERIFY(!dialog.ResetBtn->isEnabled());
    QVERIFY(dialog.chkFileSystem->isHidden());
    grab(dialog, "shortcut");

    dialog.ApplyToRecord();  // Yes with the folder unchanged
    QVERIFY(dialog.ChangesGroupNames.isEmpty());

    dialog.FolderEdit->setText(QStringLiteral("Tarvelin/Tools"));
    dialog.chkDesktop->setChecked(false);
    dialog.NameEdit->setText(QStringLiteral("   "));
    dialog.ApplyToRecord();
    QCOMPARE(first.GroupName, QStringLiteral("Tarvelin/Tools"));
    QCOMPARE(first.DesktopShortCut, 0);
    QCOMPARE(first.Title, QStringLiteral("Demo"));

    TGroupCmdRec second;
    second.Title = QStringLiteral("Help");
    second.GroupName = QStringLiteral("TARVELIN");
    dialog.setGroupCmdRec(&second);
    dialog.FillFromRecord(true);
    QCOMPARE(dialog.FolderEdit->text(), QStringLiteral("Tarvelin/Tools"));
    QVERIFY(dialog.ResetBtn->isEnabled());
    dialog.ResetBtn->click();
    QCOMPARE(dialog.FolderEdit->text(), QStringLiteral("TARVELIN"));
  }

  void stepWindowRunsToTheEnd()
  {
    QTemporaryDir folder;
    Globals().reset();
    Globals().InstallPath = folder.filePath("target");
    TSetupEngine engine;
    engine.setWork(std::make_unique<TScriptedWork>());
    engine.fSetupCaption = QStringLiteral("Setup - Demo");
    engine.fSystemName = QStringLiteral("Demo");
    engine.DeftCustMode = 1;
    TSetupStepWindow window(engine);
    window.StartMachine();
    QTRY_COMPARE(window.StepLabel->text(), GetLangStr(70));
    window.NextBtn->click();
    QTRY_COMPARE(engine.Step, stInstUpd);
    QVERIFY(!window.InstallBtn->isHidden());
    QVERIFY(window.NextBtn->isHidden());
    grab(window, "stepwindow-install-or-update");
    window.InstallBtn->click();
    for (int guard = 0; guard < 30 && engine.Step != stFinish; ++guard) {
      window.NextBtn->click();
      QTest::qWait(20);
    }
    QCOMPARE(engine.Step, stFinish);
    QCOMPARE(window.InfoMemo->toPlainText(), QStringLiteral("Demo\n") + GetLangStr(29) + '\n');
    grab(window, "stepwindow-finish");
    window.NextBtn->click();
    QTRY_COMPARE(engine.Step, stTerminate);
    QVERIFY(engine.RunFinished());
  }

  void stepWindowShowsTheWelcomePicture()
  {
    Globals().reset();
    SetLanguage("uk");
    TSetupEngine engine;
    engine.setWork(std::make_unique<TScriptedWork>());
    engine.fSystemName = QStringLiteral("Demo");
    engine.WelcomePicture = QImage::fromData(TestPicturePng(), "PNG").scaled(192, 128);
    engine.ShowWelcomePicture = true;
    TSetupStepWindow window(engine);
    window.show();
    window.StartMachine();
    QTRY_COMPARE(window.StepLabel->text(), GetLangStr(70));
    QVERIFY(window.PictureLabel->isHidden());
    window.NextBtn->click();
    QTRY_COMPARE(engine.Step, stShowWelcomePicture);
    QVERIFY(!window.PictureLabel->isHidden());
    QVERIFY(window.InfoMemo->isHidden());
    QCOMPARE(window.PictureLabel->pixmap().size(), QSize(192, 128));
    grab(window, "stepwindow-welcome-picture");
    window.NextBtn->click();
    QTRY_VERIFY(engine.Step != stShowWelcomePicture);
    QVERIFY(window.PictureLabel->isHidden());
    window.ExitBtn->click();
    QTRY_VERIFY(engine.Terminated());
  }

  // The window's run answers 1 only when the machine ended itself unfinished.
  void stepWindowExitCodes_data()
  {
    QTest::addColumn<QString>("road");
    QTest::addColumn<int>("exitCode");
    QTest::newRow("to the end") << "next" << 0;
    QTest::newRow("user exits") << "exit" << 0;
    QTest::newRow("options do not load") << "nooptions" << 1;
  }
  void stepWindowExitCodes()
  {
    QFETCH(QString, road);
    QFETCH(int, exitCode);
    QTemporaryDir folder;
    Globals().reset();
    Globals().InstallPath = folder.filePath("target");
    SetLanguage("uk");
    TSetupEngine engine;
    auto work = std::make_unique<TScriptedWork>();
    work->optionsLoad = road != "nooptions";
    TScriptedWork& scripted = *work;
    engine.setWork(std::move(work));
    engine.DeftCustMode = 1;
    TSetupStepWindow window(engine);
    QTimer presser;
    QObject::connect(&presser, &QTimer::timeout, &window, [&] {
      if (road == "exit")
        window.ExitBtn->click();
      else
        (window.InstallBtn->isVisible() ? window.InstallBtn : window.NextBtn)->click();
    });
    presser.start(30);
    QCOMPARE(window.Execute(), exitCode);
    QVERIFY(engine.Terminated());
    QCOMPARE(scripted.calls.contains("InstallFiles"), road == "next");
  }

  // The start information pages of the run, those for a network installation left out.
  void stepWindowShowsTheStartInformation()
  {
    Globals().reset();
    SetLanguage("uk");
    TSetupEngine engine;
    engine.setWork(std::make_unique<TScriptedWork>());
    engine.fSystemName = QStringLiteral("Demo");
    auto page = std::make_shared<TStartInfo>();
    page->info = QStringList{"Demo 5.0 installs the program and its samples.", "Close other programs first."};
    auto networkPage = std::make_shared<TStartInfo>();
    networkPage->info = QStringList{"Only on a network installation."};
    networkPage->netshow = 2;
    engine.StartInfoList = {page, networkPage};
    TSetupStepWindow window(engine);
    QVERIFY(startAndWalkTo(window, engine, StStartInfo));
    QCOMPARE(window.StepLabel->text(), GetLangStr(204));
    QCOMPARE(window.InfoMemo->toPlainText(), page->info.join('\n') + '\n');
    grab(window, "stepwindow-start-information");
    window.ExitBtn->click();
    QTRY_VERIFY(engine.Terminated());
  }

  // The choice step shows the question with its options until the choice pages are built.
  void stepWindowShowsAChoice()
  {
    QTemporaryDir folder;
    Globals().reset();
    Globals().InstallPath = folder.filePath("target");
    SetLanguage("uk");
    QVERIFY(WriteTestFile(folder.filePath("setup.ini"), "[Choice]\nDescription=Kind of installation\nInfo=Pick one.\n"
                                                       "option1=Full\noption2=Small\nvalue1=Kind=full\nvalue2=Kind=small\nselected=2\n"));
    const TIniFile description(folder.filePath("setup.ini"), TIniFile::TReading::InMemory);
    TSetupEngine engine;
    engine.setWork(std::make_unique<TScriptedWork>());
    engine.fSystemName = QStringLiteral("Demo");
    engine.DeftCustMode = 1;
    engine.InstallMode = 1;
    LoadChoices(engine, &description, "Choice");
    TSetupStepWindow window(engine);
    QVERIFY(startAndWalkTo(window, engine, stExecuteChoices));
    QCOMPARE(window.InfoMemo->toPlainText(), QStringLiteral("Kind of installation\nPick one.\n\n( ) Full\n(x) Small"));
    grab(window, "stepwindow-choice");
    window.NextBtn->click();
    QTRY_VERIFY(engine.Step != stExecuteChoices);
    QVERIFY(static_cast<TScriptedWork&>(engine.Work()).calls.contains("SetSystemVar Kind=small"));
    window.ExitBtn->click();
    QTRY_VERIFY(engine.Terminated());
  }

  // A run whose language the command line chose: the window speaks it from the step that sets
  // it on, and Return after Install goes on instead of back.
  void stepWindowFollowsTheLanguageAndTheDefaultButton()
  {
    QTemporaryDir folder;
    Globals().reset();
    Globals().InstallPath = folder.filePath("target");
    QVERIFY(WriteTestFile(folder.filePath("setup.ini"), "[Language]\nLangCode=UK\n2057=UK\n1031=DE\n"));
    const TIniFile description(folder.filePath("setup.ini"), TIniFile::TReading::InMemory);
    SetLanguage("uk");
    TSetupEngine engine;
    engine.setWork(std::make_unique<TScriptedWork>());
    engine.fSystemName = QStringLiteral("Demo");
    engine.DeftCustMode = 1;
    engine.LoadLanguages(&description);
    QVERIFY(engine.LanguageChoice().SetSelectedFromLangCode("DE"));
    TSetupStepWindow window(engine);
    window.show();
    window.StartMachine();
    for (int guard = 0; guard < 10 && engine.Step != stInstUpd; ++guard) {
      QTest::qWait(20);
      if (engine.Step == stStart || engine.Step == stSelectLanguage)
        window.NextBtn->click();
    }
    QCOMPARE(engine.Step, stInstUpd);
    QCOMPARE(GetLangCode(), QStringLiteral("DE"));
    TRSLanguage table(QStringLiteral("QVXLANG"), QStringLiteral("UK"));
    QVERIFY(table.load("DE"));
    QCOMPARE(window.StepLabel->text(), table.cell(22, "DE"));
    QCOMPARE(window.InstallBtn->text(), table.cell(5, "DE"));
    QCOMPARE(window.ExitBtn->text(), table.cell(12, "DE"));
    QCOMPARE(window.windowTitle(), FormatSetupText(table.cell(65, "DE"), {"Demo"}));
    grab(window, "stepwindow-german");
    window.InstallBtn->click();
    QTRY_VERIFY(engine.Step != stInstUpd);
    const TStepTypes afterInstall = engine.Step;
    QTest::keyClick(&window, Qt::Key_Return);
    QTRY_VERIFY(engine.Step != afterInstall);
    QVERIFY(engine.Step != stInstUpd);
    for (int guard = 0; guard < 20 && engine.Step != stWhereTo; ++guard) {
      window.NextBtn->click();
      QTest::qWait(20);
    }
    QCOMPARE(engine.Step, stWhereTo);
    QCOMPARE(window.NextBtn->text(), table.cell(7, "DE"));
    QCOMPARE(window.StepLabel->text(), FormatSetupText(table.cell(49, "DE"), {"Demo"}));
    QTest::keyClick(&window, Qt::Key_Return);
    QTRY_COMPARE(engine.Step, stIconfirm);
    SetLanguage("uk");
  }
};

static TTestRegistration<TestSetupDialogs> registration;
#include "tst_dialogs.moc"
