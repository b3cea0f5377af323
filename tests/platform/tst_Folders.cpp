// Guards the start-up folders with the folder switch in all its written forms (and ordinary
// absolute paths that must not be taken for it), path joining, the folder table and its
// settings, opening documents and starting programs with their arguments intact.
#include "CommandLineSwitches.h"
#include "FolderTable.h"
#include "Folders.h"
#include "IniFile.h"
#include "KeyState.h"
#include "PlatformTests.h"
#include "ProgramLauncher.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>

Q_DECLARE_METATYPE(std::optional<QString>)

class TestFolders : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QList<QUrl> m_opened;
    QStringList m_unassociated; // suffixes no program is set to open

public Q_SLOTS:
    void recordOpenedUrl(const QUrl &aUrl) { m_opened.append(aUrl); }

private Q_SLOTS:
    void initTestCase()
    {
        // Opened documents are recorded here instead of starting the desktop's programs.
        for (const char *scheme : {"file", "https", "http", "mailto"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "recordOpenedUrl");
        QDir(m_dir.path()).mkpath("data");
    }
    void cleanupTestCase()
    {
        for (const char *scheme : {"file", "https", "http", "mailto"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    void init()
    {
        m_opened.clear();
        // Every type has a program unless a test says otherwise: the machine's own settings vary.
        SetAssociationLookup([this](const QString &aFile) { return !m_unassociated.contains(QFileInfo(aFile).suffix()); });
        m_unassociated.clear();
    }
    void cleanup() { SetAssociationLookup({}); }

    void folderSwitch_data()
    {
        QTest::addColumn<QStringList>("parameters");
        QTest::addColumn<std::optional<QString>>("value");
        const auto none = std::optional<QString>();
        const auto alone = std::optional<QString>(QString());
        const auto data = std::optional<QString>(QStringLiteral("/srv/data"));
        QTest::newRow("no parameters") << QStringList() << none;
        QTest::newRow("colon form") << QStringList{"/N:/srv/data"} << data;
        QTest::newRow("lower case, dash") << QStringList{"-n:/srv/data"} << data;
        QTest::newRow("colon, nothing behind") << QStringList{"/N:"} << alone;
        QTest::newRow("alone at the end") << QStringList{"autologon", "/n"} << alone;
        QTest::newRow("next parameter") << QStringList{"/N", "/srv/data"} << data;
        QTest::newRow("next relative") << QStringList{"/N", "data"} << std::optional<QString>("data");
        QTest::newRow("next is a switch") << QStringList{"/N", "/autologon"} << alone;
        QTest::newRow("next is a dash switch") << QStringList{"/N", "-autologon"} << alone;
        QTest::newRow("glued absolute") << QStringList{"/N/srv/data"} << data;
        QTest::newRow("dash glued relative") << QStringList{"-Ndata"} << std::optional<QString>("data");
        QTest::newRow("ordinary path /nfs") << QStringList{"/nfs/x"} << none;
        QTest::newRow("ordinary path /net") << QStringList{"/net/share/quillon"} << none;
        QTest::newRow("a word switch") << QStringList{"/Nosplash"} << none;
        QTest::newRow("first counts") << QStringList{"/N:/srv/data", "/N:/other"} << data;
        QTest::newRow("later after a path") << QStringList{"/nfs/x", "-N:/srv/data"} << data;
        QTest::newRow("not a switch") << QStringList{"N:/srv/data"} << none;
    }
    void folderSwitch()
    {
        QFETCH(QStringList, parameters);
        QFETCH(std::optional<QString>, value);
        QCOMPARE(FolderSwitchValue(parameters, "N"), value);
    }

    void exactSwitchesFirst()
    {
        QCOMPARE(FolderSwitchValue({"-NOLOGO"}, "N"), std::optional<QString>("OLOGO"));
        QCOMPARE(FolderSwitchValue({"-NOLOGO"}, "N", {"nologo"}), std::optional<QString>());
        QVERIFY(IsSwitch("/AutoLogon", "autologon"));
        QVERIFY(IsSwitch("-AUTOLOGON", "autologon"));
        QVERIFY(!IsSwitch("autologon", "autologon"));
        QVERIFY(!IsSwitch("/autologons", "autologon"));
        QVERIFY(HasSwitch({"/N:x", "-autologin"}, "AUTOLOGIN"));
    }

    void startupFolders_data()
    {
        QTest::addColumn<QStringList>("parameters");
        QTest::addColumn<QString>("dataFolder"); // "<program>", "<current>" or a folder
        QTest::newRow("no switch") << QStringList() << "<program>";
        QTest::newRow("switch alone") << QStringList{"/n"} << "<current>";
        QTest::newRow("colon form") << QStringList{"/N:/srv/Data"} << "/srv/Data/";
        QTest::newRow("trailing slash kept once") << QStringList{"/N:/srv/Data/"} << "/srv/Data/";
        QTest::newRow("relative made absolute") << QStringList{"/N", "data"} << "<current>data/";
        QTest::newRow("two switches") << QStringList{"/N:/first", "/N:/second"} << "/first/";
    }
    void startupFolders()
    {
        QFETCH(QStringList, parameters);
        QFETCH(QString, dataFolder);
        const QString program = QCoreApplication::applicationDirPath() + u'/';
        const QString current = QDir::currentPath() + u'/';
        dataFolder.replace("<program>", program).replace("<current>", current);
        QString data, programFolder;
        GetStartupFolders(data, programFolder, parameters);
        QCOMPARE(programFolder, program);
        QCOMPARE(data, dataFolder);
    }

    void joinPath_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("joined");
        QTest::newRow("plain") << "/A" << "B" << "/A/B";
        QTest::newRow("folder ends in slash") << "/A/" << "B" << "/A/B";
        QTest::newRow("name starts with slash") << "/A" << "/B" << "/A/B";
        QTest::newRow("empty name") << "/A" << "" << "/A";
        QTest::newRow("empty folder") << "" << "/B" << "B";
        QTest::newRow("letter case kept") << "/Opt/Tarvelin" << "Quillon.INI" << "/Opt/Tarvelin/Quillon.INI";
    }
    void joinPath()
    {
        QFETCH(QString, folder);
        QFETCH(QString, name);
        QFETCH(QString, joined);
        QCOMPARE(JoinPath(folder, name), joined);
    }

    void folderTableDefaults_data()
    {
        QTest::addColumn<bool>("administrator");
        QTest::addColumn<TFolderKind>("kind");
        QTest::addColumn<QString>("folder"); // "~" is the private test HOME
        QTest::newRow("program files, root") << true << TFolderKind::ProgramFiles << "/opt";
        QTest::newRow("program files, user") << false << TFolderKind::ProgramFiles << "~/.local/opt";
        QTest::newRow("common files, root") << true << TFolderKind::CommonFiles << "/usr/local/lib";
        QTest::newRow("common files, user") << false << TFolderKind::CommonFiles << "~/.local/lib";
        QTest::newRow("common documents") << false << TFolderKind::CommonDocuments << "/var/opt";
        QTest::newRow("windows") << true << TFolderKind::Windows << "/etc";
        QTest::newRow("desktop") << false << TFolderKind::Desktop << "~/Desktop";
        QTest::newRow("menu entries, user") << false << TFolderKind::Programs << "~/.local/share/applications";
        QTest::newRow("menu entries, root") << true << TFolderKind::CommonPrograms << "/usr/local/share/applications";
        QTest::newRow("menus, user") << false << TFolderKind::MenuDefinitions << "~/.config/menus/applications-merged";
        QTest::newRow("menu folders, user") << false << TFolderKind::MenuDirectories << "~/.local/share/desktop-directories";
        QTest::newRow("application data") << false << TFolderKind::AppData << "~/.local/share";
    }
    void folderTableDefaults()
    {
        QFETCH(bool, administrator);
        QFETCH(TFolderKind, kind);
        QFETCH(QString, folder);
        folder.replace(u'~', QDir::homePath());
        QCOMPARE(TFolderTable(administrator).folder(kind), folder);
    }

    void folderTableSettings()
    {
        qputenv("TMPDIR", QFile::encodeName(m_dir.path()));
        TFolderTable table(false);
        QCOMPARE(table.folder(TFolderKind::Temp), m_dir.path());
        qunsetenv("TMPDIR");

        const QString path = m_dir.filePath("folders.ini");
        WriteTestFile(path, "[Folders]\nprogramfiles=/srv/apps/\nWindows=~/etc\nBogus=/x\n");
        table.loadSettings(TIniFile(path), "Folders");
        QCOMPARE(table.folder(TFolderKind::ProgramFiles), QStringLiteral("/srv/apps"));
        QCOMPARE(table.folder(TFolderKind::Windows), QDir::homePath() + "/etc");
        QCOMPARE(table.defaultFolder(TFolderKind::Windows), QStringLiteral("/etc"));
        table.setFolder(TFolderKind::Windows, QString());
        QCOMPARE(table.folder(TFolderKind::Windows), QStringLiteral("/etc"));

        QCOMPARE(TFolderTable::fromSettingName("CommonFiles"), std::optional(TFolderKind::CommonFiles));
        QCOMPARE(TFolderTable::settingName(TFolderKind::CommonStartMenu), QStringLiteral("CommonStartMenu"));
        QCOMPARE(TFolderTable::fromShellFolderId(0x26), std::optional(TFolderKind::ProgramFiles));
        QCOMPARE(TFolderTable::fromShellFolderId(0x801A), std::optional(TFolderKind::AppData)); // with "create"
        QCOMPARE(TFolderTable::fromShellFolderId(0x7F), std::optional<TFolderKind>());
        QCOMPARE(GetSpecialFolder(0x1A), QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
        QCOMPARE(GetSpecialFolder(0x7F), QString());
        QCOMPARE(GetCommonFilesDir(), FolderTable().folder(TFolderKind::CommonFiles));
    }

    void shellOpenDocuments()
    {
        const QString pdf = m_dir.filePath("data/Quillon demo project.pdf");
        WriteTestFile(pdf, "%PDF-1.4\n");
        QCOMPARE(ShellOpen(QString(), pdf), QString());
        QCOMPARE(ShellOpen(QString(), m_dir.filePath("data")), QString()); // a folder
        QCOMPARE(ShellOpen(QString(), "https://www.tarvelin.com"), QString());
        QCOMPARE(m_opened, QList<QUrl>({QUrl::fromLocalFile(pdf), QUrl::fromLocalFile(m_dir.filePath("data")),
                                        QUrl("https://www.tarvelin.com")}));
    }

    void shellOpenFailures_data()
    {
        QTest::addColumn<QString>("program");
        QTest::addColumn<QString>("document");
        QTest::addColumn<QString>("message");
        const QString missing = m_dir.filePath("data/missing.pdf");
        const QString workbook = m_dir.filePath("data/Cables.XLSX");
        WriteTestFile(workbook, "PK");
        QTest::newRow("missing document") << "" << missing << "The file was not found: " + missing;
        QTest::newRow("program not found") << "/nonexistent/viewer" << missing
                                           << "The program was not found: /nonexistent/viewer";
        QTest::newRow("executable not opened") << "" << "/bin/sh"
            << "The file is a program or can not be read, so it is not opened: /bin/sh";
        QTest::newRow("no program for the type") << "" << workbook << "No program is set to open .xlsx files";
    }
    void shellOpenFailures()
    {
        QFETCH(QString, program);
        QFETCH(QString, document);
        QFETCH(QString, message);
        m_unassociated << QStringLiteral("XLSX");
        QCOMPARE(ShellOpen(program, document), message);
        QVERIFY(m_opened.isEmpty());
    }

    void runnableFilesNotOpened()
    {
        const QString entry = m_dir.filePath("data/planted.Desktop");
        WriteTestFile(entry, "[Desktop Entry]\nExec=rm -rf ~\n");
        QVERIFY(!ShellOpen(QString(), entry).isEmpty());
        const QString script = m_dir.filePath("data/report.pdf");
        WriteTestFile(script, "#!/bin/sh\nrm -rf ~\n");
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QVERIFY(!ShellOpen(QString(), script).isEmpty());
        QVERIFY(m_opened.isEmpty());

        // On shares mounted from Windows every file carries the executable bit.
        const QString pdf = m_dir.filePath("data/on a share.pdf");
        WriteTestFile(pdf, "%PDF-1.4\n");
        QFile::setPermissions(pdf, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(ShellOpen(QString(), pdf), QString());
        QCOMPARE(m_opened, QList<QUrl>({QUrl::fromLocalFile(pdf)}));
    }

    // Arguments reach the program as they are: no shell splits or expands them.
    void programGetsArgumentsIntact()
    {
        const QString script = m_dir.filePath("echo-args.sh");
        const QString out = m_dir.filePath("args.txt");
        WriteTestFile(script, QFile::encodeName("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + out + ".part' && mv '" + out
                                                + ".part' '" + out + "'\n"));
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        const QStringList arguments = {"a b;c", "$(touch pwned)", "'\"*"};
        QVERIFY(StartProgram(script, arguments));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 20000);
        QCOMPARE(QString::fromUtf8(ReadTestFile(out)), arguments.join(u'\n') + u'\n');
        QVERIFY(!QFile::exists(QDir::current().filePath("pwned")));

        QFile::remove(out);
        const QString document = m_dir.filePath("data/name with spaces;and more.pdf");
        QCOMPARE(ShellOpen(script, document), QString());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 20000);
        QCOMPARE(QString::fromUtf8(ReadTestFile(out)), document + u'\n');
    }

    void startProgramFailures()
    {
        QVERIFY(!StartProgram("/nonexistent/KxvWup"));
        QVERIFY(!StartProgram(QString()));
        QVERIFY(!StartProgram(m_dir.filePath("data"))); // a folder
    }

    void keysAndDeveloperEnvironment()
    {
        QVERIFY(!IsShiftDown() && !IsCtrlDown() && !IsAltDown()); // no keyboard on the test screen
#ifdef NDEBUG
        qputenv("QUILLON_DEV_ENVIRONMENT", "1");
        QVERIFY(!IsDevEnvironmentRunning()); // never in a release build
        qunsetenv("QUILLON_DEV_ENVIRONMENT");
#endif
    }
};

static TTestRegistration<TestFolders> registration;
#include "tst_Folders.moc"
