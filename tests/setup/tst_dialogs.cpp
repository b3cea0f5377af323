// Guards the setup's dialogs, shown offscreen: the message dialog's lines, buttons and answers, the
// sub-option dialog's toggling, sizes and file filter, the log dialog's save, the shortcut dialog's
// remembered folders. Each is grabbed to /tmp/kxvsetup-dialogs.

#include "CDSLanguages.h"
#include "Choice.h"
#include "ConfinedPath.h"
#include "CommonInfo.h"
#include "GlobalDefs.h"
#include "IniFile.h"
#include "IOptionsSubMenuForm.h"
#include "Language.h"
#include "LogDialog.h"
#include "MessageDialog.h"
#include "SetupEngine.h"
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
#include <QRegularExpression>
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
    QTest::newRow("setup file not found on the medium")
        << FormatLangStr(179, {"disk6.id", "Disk Six", "/media/anna/DISK1/Ext6"})
        << QStringList{GetLangStr(9), GetLangStr(15), GetLangStr(133)} << 3;
    QTest::newRow("name leading out of the install folder")
        << OutsideFolderText("/opt/Demo/prog", "/opt/Demo/prog/../../../etc/cron.d")
        << QStringList{"&Ok"} << 3;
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
    grab(dialog, "message-" + QString::fromUtf8(QTest::currentDataTag()).replace(QRegularExpression("[^A-Za-z0-9]+"), "-"));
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

  // The run's error log shows a message's "&&" as a line break, as the message dialog does.
  void logDialogBreaksMessageLines()
  {
    TLogDialog dialog;
    dialog.Fill({FormatLangStr(184, {"-1", "/srv/demo/Drv/a.bin"}), "ERROR File not found: b.zip"}, GetLangStr(229));
    QCOMPARE(dialog.Memo1->toPlainText().split('\n'),
             QStringList({"Error -1, while copying /srv/demo/Drv/a.bin", "Continue copy of other files ?",
                          "ERROR File not found: b.zip"}));
    grab(dialog, "log-message-lines");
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

};

static TTestRegistration<TestSetupDialogs> registration;
#include "tst_dialogs.moc"
