// Guards program groups as desktop entries: a group's entry with its submenu files and a desktop
// shortcut that desktop-file-validate accepts, recorded for the clean-up; commands quoted so no
// argument becomes a field code; titles and group names that would leave their folder refused;
// rename and delete touching only entries of the same program; the all-users fallback.

#include "CleanUpRecord.h"
#include "FolderTable.h"
#include "GlobalDefs.h"
#include "GroupCmdRec.h"
#include "IniFile.h"
#include "InstallIni.h"
#include "Language.h"
#include "ProgramGroups.h"
#include "SetupEngine.h"
#include "SetupTestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QStringList filesBelow(const QString& folder)
{
  QStringList found;
  QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext())
    found << QDir(folder).relativeFilePath(it.next());
  found.sort();
  return found;
}

TGroupCmdRec command(const QString& group, const QString& title, int place = 0)
{
  TGroupCmdRec cmd;
  cmd.GroupName = group;
  cmd.Title = title;
  cmd.FileName = "/opt/tarvelin/Quillon";
  cmd.Arguments = "--project \"/srv/my projects/demo.qvx\" %f";
  cmd.DesktopShortCut = place;
  return cmd;
}

}  // namespace

class TestSetupGroups : public QObject {
  Q_OBJECT

  QTemporaryDir fFolder;
  QString fHome;
  QByteArray fOldHome, fOldData, fOldConfig;
  std::unique_ptr<TSetupEngine> fEngine;

  int validate(const QString& path)
  {
    QProcess process;
    process.start("desktop-file-validate", {path});
    process.waitForFinished(30000);
    const QByteArray output = process.readAllStandardOutput() + process.readAllStandardError();
    if (process.exitCode() != 0 || output.contains("error"))
      qWarning("%s: %s", qPrintable(path), output.constData());
    return process.exitCode() + (output.contains("error") ? 1 : 0);
  }

private slots:
  void initTestCase()
  {
    SetBuiltInLanguageTableEnabled(true);
    SetLanguage("uk");
    fOldHome = qgetenv("HOME");
    fOldData = qgetenv("XDG_DATA_HOME");
    fOldConfig = qgetenv("XDG_CONFIG_HOME");
  }
  void init()
  {
    fHome = fFolder.filePath(QTest::currentTestFunction() + QString(QTest::currentDataTag()).replace(' ', '_'));
    QDir().mkpath(fHome);
    qputenv("HOME", QFile::encodeName(fHome));
    qputenv("XDG_DATA_HOME", QFile::encodeName(fHome + "/.local/share"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(fHome + "/.config"));
    Globals().reset();
    Globals().SystemPath = fHome + "/sys";
    QDir().mkpath(Globals().SystemPath);
    fEngine = std::make_unique<TSetupEngine>();
    fEngine->setLogFileName(fFolder.filePath("run.log"));
    OpenCleanUpIni(fEngine.get());
  }
  void cleanup()
  {
    SaveCleanUpIni(nullptr, false);
    fEngine.reset();
    FolderTable().setFolder(TFolderKind::CommonPrograms, QString());
    FolderTable().setFolder(TFolderKind::CommonMenuDirectories, QString());
    FolderTable().setFolder(TFolderKind::CommonMenuDefinitions, QString());
  }
  void cleanupTestCase()
  {
    qputenv("HOME", fOldHome);
    fOldData.isNull() ? qunsetenv("XDG_DATA_HOME") : qputenv("XDG_DATA_HOME", fOldData);
    fOldConfig.isNull() ? qunsetenv("XDG_CONFIG_HOME") : qputenv("XDG_CONFIG_HOME", fOldConfig);
    Globals().reset();
  }

  // A group entry and a desktop shortcut: both valid, the submenu files made, all recorded.
  void groupAndDesktopEntries()
  {
    TGroupCmdRec cmd = command("Tarvelin", "Quillon", 1);
    cmd.IconPath = "/opt/tarvelin/quillon.png";
    QVERIFY(CreateShortcuts(cmd, fEngine.get()));
    QCOMPARE(filesBelow(fHome), QStringList({".config/menus/applications-merged/kxv-Tarvelin.menu",
                                             ".local/share/applications/Tarvelin/Quillon.desktop",
                                             ".local/share/desktop-directories/kxv-Tarvelin.directory",
                                             "Desktop/Quillon.desktop"}));
    for (const QString& entry : {".local/share/applications/Tarvelin/Quillon.desktop", "Desktop/Quillon.desktop",
                                 ".local/share/desktop-directories/kxv-Tarvelin.directory"})
      QCOMPARE(validate(fHome + "/" + entry), 0);
    QVERIFY(QFileInfo(fHome + "/Desktop/Quillon.desktop").isExecutable());
    const QByteArray menu = ReadTestFile(fHome + "/.config/menus/applications-merged/kxv-Tarvelin.menu");
    QVERIFY(menu.contains("<Filename>Tarvelin-Quillon.desktop</Filename>"));
    QVERIFY(menu.contains("<Directory>kxv-Tarvelin.directory</Directory>"));
    const QByteArray entry = ReadTestFile(fHome + "/Desktop/Quillon.desktop");
    QVERIFY2(entry.contains("Exec=/opt/tarvelin/Quillon --project \"/srv/my projects/demo.qvx\" %%f\n"), entry.constData());
    QVERIFY(entry.contains("Path=/opt/tarvelin\n"));
    TIniFile* record = CleanUpIni();
    for (const QString& folder : {fHome + "/.local/share/applications/Tarvelin", fHome + "/Desktop"}) {
      QVERIFY(record->valueExists("Kxv CleanUp Groups", folder));
      QVERIFY(record->valueExists(folder, "Quillon.desktop"));
    }
    QVERIFY(record->valueExists(fHome + "/.config/menus/applications-merged", "kxv-Tarvelin.menu"));
    QVERIFY(record->valueExists(fHome + "/.local/share/desktop-directories", "kxv-Tarvelin.directory"));
  }

  void execValues_data()
  {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("arguments");
    QTest::addColumn<QString>("exec");
    QTest::newRow("plain") << "/opt/a/prog" << "" << "/opt/a/prog";
    QTest::newRow("blank in the program") << "/opt/my app/prog" << "-x" << "\"/opt/my app/prog\" -x";
    QTest::newRow("field code") << "/opt/a/prog" << "%f %U" << "/opt/a/prog %%f %%U";
    QTest::newRow("shell characters") << "/opt/a/prog" << "\"a;b\" $HOME `id`" << "/opt/a/prog \"a;b\" \"\\$HOME\" \"\\`id\\`\"";
    QTest::newRow("apostrophe and backslash") << "/opt/a/prog" << "it's c:\\x" << "/opt/a/prog \"it's\" \"c:\\\\x\"";
    QTest::newRow("percent in the program") << "/opt/100%/prog" << "" << "/opt/100%%/prog";
  }
  void execValues()
  {
    QFETCH(QString, program);
    QFETCH(QString, arguments);
    QFETCH(QString, exec);
    QCOMPARE(DesktopExecValue(program, arguments), exec);
    // As written in the file (string escapes) and read back, the program is the same.
    TGroupCmdRec cmd = command("Checks", "Entry", 3);
    cmd.GroupName = fHome + "/entries";
    cmd.FileName = program;
    cmd.Arguments = arguments;
    QVERIFY(CreateShortcuts(cmd, fEngine.get()));
    QCOMPARE(validate(fHome + "/entries/Entry.desktop"), 0);
    cmd.Command = grpDelete;
    QVERIFY(DeleteShortcuts(cmd, fEngine.get()));
    QVERIFY(!QFile::exists(fHome + "/entries/Entry.desktop"));
  }

  void unsafeNames_data()
  {
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("title");
    QTest::newRow("title ../x") << "Tarvelin" << "../x";
    QTest::newRow("title with /") << "Tarvelin" << "a/b";
    QTest::newRow("hidden title") << "Tarvelin" << ".profile";
    QTest::newRow("empty title") << "Tarvelin" << "";
    QTest::newRow("group ../x") << "../x" << "Quillon";
    QTest::newRow("group inside ..") << "Tarvelin/../../x" << "Quillon";
    QTest::newRow("absolute group") << "/etc/xdg" << "Quillon";
  }
  void unsafeNames()
  {
    QFETCH(QString, group);
    QFETCH(QString, title);
    TGroupCmdRec cmd = command(group, title, 1);
    QVERIFY(!CreateShortcuts(cmd, fEngine.get()));
    QCOMPARE(filesBelow(fHome), QStringList());
    QCOMPARE(fEngine->ErrorLog.size(), 1);
    QVERIFY2(fEngine->ErrorLog.first().contains("is not made"), qPrintable(fEngine->ErrorLog.first()));
  }

  // A rename whose old entry is missing, or belongs to another program, makes the new entry and
  // leaves the other program's alone; a delete leaves another program's entry alone.
  void renameAndDelete()
  {
    TGroupCmdRec other = command("Tarvelin", "Old");
    other.FileName = "/opt/other/prog";
    QVERIFY(CreateShortcuts(other, fEngine.get()));
    TGroupCmdRec rename = command("Tarvelin", "New");
    rename.Command = grpRename;
    rename.OldTitle = "Old";
    QVERIFY(!RenameShortcuts(rename, fEngine.get()));
    QVERIFY(UpdateGroup(rename, fEngine.get()));
    const QString group = fHome + "/.local/share/applications/Tarvelin";
    QCOMPARE(QDir(group).entryList(QDir::Files, QDir::Name), QStringList({"New.desktop", "Old.desktop"}));
    // Our own old entry is renamed.
    TGroupCmdRec again = command("Tarvelin", "Newer");
    again.Command = grpRename;
    again.OldTitle = "New";
    QVERIFY(UpdateGroup(again, fEngine.get()));
    QCOMPARE(QDir(group).entryList(QDir::Files, QDir::Name), QStringList({"Newer.desktop", "Old.desktop"}));
    TGroupCmdRec remove = command("Tarvelin", "Old");
    remove.Command = grpDelete;
    QVERIFY(!UpdateGroup(remove, fEngine.get()));
    QVERIFY(QFile::exists(group + "/Old.desktop"));
    remove.Title = "Newer";
    QVERIFY(UpdateGroup(remove, fEngine.get()));
    QCOMPARE(QDir(group).entryList(QDir::Files, QDir::Name), QStringList({"Old.desktop"}));
  }

  // All-users folders that cannot be written: the entry lands in the user's folders.
  void commonGroupFallsBackToTheUser()
  {
    QVERIFY(WriteTestFile(fHome + "/not-a-folder", "x"));
    FolderTable().setFolder(TFolderKind::CommonPrograms, fHome + "/not-a-folder/applications");
    TGroupCmdRec cmd = command("Tarvelin", "Quillon");
    cmd.CommonGroup = true;
    QVERIFY(CreateShortcuts(cmd, fEngine.get()));
    QVERIFY(QFile::exists(fHome + "/.local/share/applications/Tarvelin/Quillon.desktop"));
  }
};

static TTestRegistration<TestSetupGroups> registration;
#include "tst_groups.moc"
