// Guards the setup's small routines: path pieces in their Linux form, drives as mounts, rights as
// the effective user, copies that replace files by rename, UTF-16 file starts and MD5 digests.

#include "ConfinedPath.h"
#include "SetupTestSupport.h"
#include "SetupUtils.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

class TestSetupUtils : public QObject {
  Q_OBJECT

private slots:
  void pathPieces_data()
  {
    QTest::addColumn<QString>("routine");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("kind 0") << "part0" << "/x/a.b.c" << "a";
    QTest::newRow("kind 1") << "part1" << "/x/a.b.c" << ".b.c";
    QTest::newRow("kind 2") << "part2" << "/x/a.b.c" << "a.b.c";
    QTest::newRow("kind 3") << "part3" << "/x/a.b.c" << "/x/a";
    QTest::newRow("kind 4") << "part4" << "/x/a.b.c" << "/x/";
    QTest::newRow("kind 3 without extension") << "part3" << "/x/readme" << "/x/readme";
    QTest::newRow("unknown kind") << "part9" << "/x/a" << "";
    QTest::newRow("parent of a folder") << "parent" << "/opt/app/bin" << "/opt/app";
    QTest::newRow("parent with trailing slash") << "parent" << "/opt/app/" << "/opt";
    QTest::newRow("parent of a top folder") << "parent" << "/opt" << "/";
    QTest::newRow("parent of a bare name") << "parent" << "name" << "";
    QTest::newRow("root of a relative path") << "root" << "a/b" << "";
    QTest::newRow("join adds one slash") << "join" << "/opt|app" << "/opt/app";
    QTest::newRow("join keeps one slash") << "join" << "/opt/|/app" << "/opt/app";
    QTest::newRow("join empty folder") << "join" << "|/app" << "app";
    QTest::newRow("join empty name") << "join" << "/opt|" << "/opt";
    QTest::newRow("cut before") << "before" << "key=value" << "key";
    QTest::newRow("cut after") << "after" << "key=value" << "value";
    QTest::newRow("cut without the character") << "after" << "plain" << "plain";
  }
  void pathPieces()
  {
    QFETCH(QString, routine);
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QString actual;
    if (routine.startsWith("part"))
      actual = GetFileNamePart(routine.mid(4).toInt(), input);
    else if (routine == "parent")
      actual = GetParentDir(input);
    else if (routine == "root")
      actual = GetPathRoot(input);
    else if (routine == "join")
      actual = ConcatPath(input.section('|', 0, 0), input.section('|', 1));
    else
      actual = CutAtChar(input, routine == "before", '=');
    QCOMPARE(actual, expected);
  }

  void shortenPath_data()
  {
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    QTest::newRow("fits") << "/opt/a/b/c" << 20 << "/opt/a/b/c";
    QTest::newRow("drops from the front") << "/opt/aaaa/bbbb/cccc/file" << 20 << "/opt/.../cccc/file";
    QTest::newRow("only the last one") << "/opt/aaaa/bbbb/cccc/filename" << 18 << "/opt/.../filename";
  }
  void shortenPath()
  {
    QFETCH(QString, path);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(ShortenPath(path, [](const QString& text) { return int(text.size()); }, width), expected);
  }

  void drivesAreMounts()
  {
    QTemporaryDir folder;
    QVERIFY(!GetPathRoot(folder.path()).isEmpty());
    QVERIFY(folder.path().startsWith(GetPathRoot(folder.path())));
    QVERIFY(GetDiskFree(folder.path() + "/not/made/yet") > 0);
    const QString media = folder.filePath("media/cd");
    QVERIFY(!IsDriveReady(media + "/"));
    QDir().mkpath(media);
    QVERIFY(IsDriveReady(media + "/"));
    QVERIFY(IsDriveReady(media + "/setup.ini"));
    QCOMPARE(TryChDir(folder.filePath("missing")), ENOENT);
    const QString here = QDir::currentPath();
    QVERIFY(ChangeDir(media, true));
    QVERIFY(QDir::current().canonicalPath().endsWith("/media/cd"));
    QDir::setCurrent(here);
  }

  void rightsAreTheEffectiveUser()
  {
    QCOMPARE(IsAdministrator(), geteuid() == 0);
    QCOMPARE(IsPowerUser(), IsAdministrator());
    QVERIFY(IsSmallFonts(96));
    QVERIFY(!IsSmallFonts(120));
  }

  void terminalServerIsARemoteSession()
  {
    const QByteArray saved = qgetenv("SSH_CONNECTION");
    const QByteArray savedRdp = qgetenv("XRDP_SESSION");
    qunsetenv("SSH_CONNECTION");
    qunsetenv("XRDP_SESSION");
    QVERIFY(!IsTerminalServer());
    qputenv("XRDP_SESSION", "1");
    QVERIFY(IsTerminalServer());
    qunsetenv("XRDP_SESSION");
    if (!saved.isEmpty())
      qputenv("SSH_CONNECTION", saved);
    if (!savedRdp.isEmpty())
      qputenv("XRDP_SESSION", savedRdp);
  }

  void copyWithAttributes()
  {
    QTemporaryDir folder;
    const QString source = folder.filePath("source.txt");
    const QString target = folder.filePath("target.txt");
    QVERIFY(WriteTestFile(source, "new"));
    QVERIFY(WriteTestFile(target, "old"));
    QCOMPARE(CopyFileWithAttr(source, target, faReadOnly | faArchive), 0);
    QFile copied(target);
    QVERIFY(copied.open(QIODevice::ReadOnly));
    QCOMPARE(copied.readAll(), QByteArray("new"));
    QVERIFY(!(QFileInfo(target).permissions() & QFile::WriteOwner));
    QCOMPARE(CopyFileWithAttr(source, target, faArchive), 0);  // over a read-only file
    QVERIFY(QFileInfo(target).permissions() & QFile::WriteOwner);
    QCOMPARE(CopyFileWithAttr(folder.filePath("missing"), target, 0), -1);
    QCOMPARE(CopyFileWithAttr(source, folder.filePath("no/such/folder/x"), 0), -1);
  }

  // A link planted at the target, pointing at a file or at nothing yet, is refused and the file it
  // points at is not touched; nothing is left beside the target.
  void copyNeverWritesThroughALink_data()
  {
    QTest::addColumn<bool>("victimExists");
    QTest::newRow("link to a file") << true;
    QTest::newRow("dangling link") << false;
  }
  void copyNeverWritesThroughALink()
  {
    QFETCH(bool, victimExists);
    QTemporaryDir folder;
    const QString source = folder.filePath("source.txt");
    const QString victim = folder.filePath("victim.txt");
    const QString target = folder.filePath("target.txt");
    QVERIFY(WriteTestFile(source, "new"));
    if (victimExists)
      QVERIFY(WriteTestFile(victim, "precious"));
    QVERIFY(QFile::link(victim, target));
    QCOMPARE(CopyFileWithAttr(source, target, 0), -1);
    QCOMPARE(QFileInfo::exists(victim), victimExists);
    if (victimExists) {
      QFile kept(victim);
      QVERIFY(kept.open(QIODevice::ReadOnly));
      QCOMPARE(kept.readAll(), QByteArray("precious"));
    }
    QVERIFY(QFileInfo(target).isSymLink());
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::System | QDir::Hidden).size(), victimExists ? 3 : 2);
  }

  // Whether a path stays below a folder, in a tree with a link inside that points out, one that
  // stays inside, one that points nowhere, and a folder that is reached through a link itself.
  void pathsBelowAFolder_data()
  {
    QTest::addColumn<QString>("folder");  // below the temporary folder
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("below");
    QTest::newRow("the folder itself") << "target" << "target" << true;
    QTest::newRow("ordinary sub-folder") << "target" << "target/a/b" << true;
    QTest::newRow("not made yet") << "target" << "target/new/deeper/file.ini" << true;
    QTest::newRow("..") << "target" << "target/.." << false;
    QTest::newRow("a/../../x") << "target" << "target/a/../../x" << false;
    QTest::newRow(".. back inside") << "target" << "target/a/../b" << true;
    QTest::newRow("name sharing the start") << "target" << "target2/x" << false;
    QTest::newRow("link leading out") << "target" << "target/out/x" << false;
    QTest::newRow("link staying inside") << "target" << "target/in/x" << true;
    QTest::newRow("link pointing nowhere") << "target" << "target/nowhere" << false;
    QTest::newRow("folder reached through a link") << "via" << "via/a/b" << true;
  }
  void pathsBelowAFolder()
  {
    QFETCH(QString, folder);
    QFETCH(QString, path);
    QFETCH(bool, below);
    QTemporaryDir base;
    QVERIFY(QDir().mkpath(base.filePath("target/a/b")));
    QVERIFY(QDir().mkpath(base.filePath("target2")));
    QVERIFY(QFile::link(base.filePath("target2"), base.filePath("target/out")));
    QVERIFY(QFile::link(base.filePath("target/a"), base.filePath("target/in")));
    QVERIFY(QFile::link(base.filePath("gone"), base.filePath("target/nowhere")));
    QVERIFY(QFile::link(base.filePath("target"), base.filePath("via")));
    QCOMPARE(IsBelowFolder(base.filePath(folder), base.filePath(path)), below);
  }

  // A running program keeps its old file while the copy replaces the name.
  void copyOverARunningProgram()
  {
    QTemporaryDir folder;
    const QString program = folder.filePath("sleeper");
    QVERIFY(QFile::copy("/bin/sleep", program));
    QProcess running;
    running.start(program, {"30"});
    QVERIFY(running.waitForStarted());
    QCOMPARE(CopyFileWithAttr("/bin/true", program, 0), 0);
    QCOMPARE(running.state(), QProcess::Running);
    running.kill();
    running.waitForFinished();
    QCOMPARE(QProcess::execute(program, {}), 0);
  }

  void unicodeFileStart()
  {
    QTemporaryDir folder;
    const QString name = folder.filePath("WSTATION.INI");
    QVERIFY(CreateUnicodeFile(name));
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("\xFF\xFE"));
    QVERIFY(!CreateUnicodeFile(name));  // an existing file is left as it is
  }

  void md5_data()
  {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("digest");
    QTest::newRow("empty") << QByteArray() << "d41d8cd98f00b204e9800998ecf8427e";
    QTest::newRow("a") << QByteArray("a") << "0cc175b9c0f1b6a831c399e269772661";
    QTest::newRow("abc") << QByteArray("abc") << "900150983cd24fb0d6963f7d28e17f72";
    QTest::newRow("message digest") << QByteArray("message digest") << "f96b697d7cb7938d525a2f31aaf161d0";
  }
  void md5()
  {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, digest);
    QBuffer stream(&bytes);
    QVERIFY(stream.open(QIODevice::ReadOnly));
    QCOMPARE(GetMD5Hex(stream), digest);
    stream.seek(0);
    QVERIFY(CheckMD5(stream, digest.toUpper()));
    stream.seek(0);
    QVERIFY(!CheckMD5(stream, "00" + digest.mid(2)));
  }
};

static TTestRegistration<TestSetupUtils> registration;
#include "tst_utils.moc"
