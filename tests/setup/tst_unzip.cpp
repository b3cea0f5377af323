// Guards the extraction of pack files: names that would leave the target folder, links and
// devices refused with nothing of them written, links planted in the target tree not followed,
// files replaced by renaming so that a running program keeps its old file, the newer-only and
// unpack-mode rules, read-only targets, damaged entries and packs, and what is recorded.

#include "Language.h"
#include "PackFiles.h"
#include "ProgressMonitor.h"
#include "SetupMessages.h"
#include "SetupUtils.h"
#include "SetupTestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

QStringList filesBelow(const QString& folder)
{
  QStringList found;
  QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDirIterator::Subdirectories);
  while (it.hasNext())
    found << QDir(folder).relativeFilePath(it.next());
  found.sort();
  return found;
}

}  // namespace

class TestSetupUnzip : public QObject {
  Q_OBJECT

  QTemporaryDir fFolder;
  QString fTarget;  // the destination of a test, inside an outer folder that must stay empty
  QStringList fLog;
  TProgressMonitor fMonitor;
  TRecordingMessageSink fSink;

  QString pack(const QList<TPackEntry>& entries, const QString& name = QStringLiteral("pack.zip"))
  {
    const QString path = fFolder.filePath(name);
    if (!WritePackZip(path, entries))
      return {};
    return path;
  }
  TUnzipResult unzip(const QString& packFile, bool newerOnly = false, quint16 fileAttr = 0, int unpackMode = 0,
                     const TUnzipRecorder& record = {})
  {
    return UnzipPackFile(packFile, {QStringLiteral("*.*")}, newerOnly, fileAttr, unpackMode, fMonitor, fTarget, record);
  }
  int logLinesWith(const QString& part) const
  {
    return int(std::count_if(fLog.begin(), fLog.end(), [&](const QString& line) { return line.contains(part); }));
  }

private slots:
  void initTestCase()
  {
    SetBuiltInLanguageTableEnabled(true);
    SetLanguage("uk");
    fMonitor.OnLogMessage = [this](const QString& line) { fLog << line; };
  }
  void init()
  {
    const QString outer = fFolder.filePath(QTest::currentTestFunction());
    QDir(outer).removeRecursively();
    fTarget = outer + "/lib";
    QVERIFY(QDir().mkpath(fTarget));
    fLog.clear();
    fMonitor.Silent = true;
    fMonitor.AbortFlag = false;
    fMonitor.setPosition(0);
    fSink.messages.clear();
    fSink.answers.clear();
    SetMessageSink(&fSink);
  }
  void cleanup() { SetMessageSink(nullptr); }

  // Every unsafe entry is refused with message 186 while the good ones land; nothing is written
  // outside the target folder.
  void unsafeEntriesRefused()
  {
    const QString packFile = pack({{"good/a.txt", "a"},
                                   {"../evil.txt", "evil"},
                                   {"/abs.txt", "abs"},
                                   {"sub/../../up.txt", "up"},
                                   {"win\\..\\..\\back.txt", "back"},
                                   {"C:\\boot.ini", "boot"},
                                   {"link", "/etc/passwd", S_IFLNK | 0777},
                                   {"dev", "", S_IFCHR | 0666},
                                   {"fifo", "", S_IFIFO | 0644},
                                   {"bin/run.sh", "#!/bin/sh\n", S_IFREG | 04755},
                                   {"sub/./b.txt", "b"}});
    QVERIFY(!packFile.isEmpty());
    const TUnzipResult result = unzip(packFile);
    QCOMPARE(result.Extracted, 3);
    QCOMPARE(result.Failed, 8);
    QCOMPARE(filesBelow(QFileInfo(fTarget).path()),
             QStringList({"lib", "lib/bin", "lib/bin/run.sh", "lib/good", "lib/good/a.txt", "lib/sub", "lib/sub/b.txt"}));
    QCOMPARE(logLinesWith("Can't extract"), 8);
    QVERIFY(fSink.messages.isEmpty());
    // The set-user-id bit of an entry is never given to the file.
    QCOMPARE(QFileInfo(fTarget + "/bin/run.sh").permissions() & QFileDevice::ExeOwner, QFileDevice::ExeOwner);
    struct stat status {};
    QCOMPARE(::stat(QFile::encodeName(fTarget + "/bin/run.sh").constData(), &status), 0);
    QCOMPARE(status.st_mode & 07777, mode_t(0755));
  }

  // A link planted in the target tree is not followed: a folder link refuses the entry, a link at
  // the target itself is replaced and the file it pointed to keeps its bytes.
  void plantedLinksNotFollowed()
  {
    const QString outside = fFolder.filePath("outside");
    QDir(outside).removeRecursively();
    QVERIFY(QDir().mkpath(outside));
    QVERIFY(WriteTestFile(outside + "/victim.txt", "victim"));
    QVERIFY(QFile::link(outside, fTarget + "/share"));
    QVERIFY(QFile::link(outside + "/victim.txt", fTarget + "/a.txt"));
    const TUnzipResult result = unzip(pack({{"share/x.txt", "x"}, {"a.txt", "new"}}));
    QCOMPARE(result.Extracted, 1);
    QCOMPARE(result.Failed, 1);
    QCOMPARE(filesBelow(outside), QStringList({"victim.txt"}));
    QCOMPARE(ReadTestFile(outside + "/victim.txt"), QByteArray("victim"));
    QVERIFY(!QFileInfo(fTarget + "/a.txt").isSymLink());
    QCOMPARE(ReadTestFile(fTarget + "/a.txt"), QByteArray("new"));
  }

  // A program that runs from the target goes on running from its old file, and the new file lies
  // under the name (writing into a running program's file in place is refused by the system).
  void runningProgramKeepsItsFile()
  {
    const QString program = fTarget + "/busy";
    QVERIFY(QFile::copy("/bin/sleep", program));
    QProcess running;
    running.start(program, {"30"});
    QVERIFY(running.waitForStarted());
    const QString exeLink = QStringLiteral("/proc/%1/exe").arg(running.processId());
    const QByteArray newProgram = "#!/bin/sh\necho new\n";
    const TUnzipResult result = unzip(pack({{"busy", newProgram, S_IFREG | 0755}}));
    QCOMPARE(result.Extracted, 1);
    QCOMPARE(ReadTestFile(program), newProgram);
    QCOMPARE(running.state(), QProcess::Running);
    QVERIFY2(QFileInfo(exeLink).symLinkTarget().contains("(deleted)") || !QFile(exeLink).exists(),
             qPrintable(QFileInfo(exeLink).symLinkTarget()));
    QCOMPARE(ReadTestFile(exeLink).left(4), QByteArray("\x7f" "ELF"));
    running.kill();
    running.waitForFinished();
    QCOMPARE(filesBelow(fTarget), QStringList({"busy"}));
  }

  void replaceRules_data()
  {
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<int>("targetAge");  // seconds the target is older than the entry (negative: newer)
    QTest::addColumn<bool>("newerOnly");
    QTest::addColumn<int>("unpackMode");
    QTest::addColumn<bool>("written");
    QTest::newRow("always, existing") << true << 0 << false << 0 << true;
    QTest::newRow("always, missing") << false << 0 << false << 0 << true;
    QTest::newRow("newer only, older target") << true << 3600 << true << 0 << true;
    QTest::newRow("newer only, same time") << true << 0 << true << 0 << false;
    QTest::newRow("newer only, newer target") << true << -3600 << true << 0 << false;
    QTest::newRow("newer only, missing") << false << 0 << true << 0 << true;
    QTest::newRow("mode 1, missing") << false << 0 << false << 1 << false;
    QTest::newRow("mode 1, existing") << true << 0 << false << 1 << true;
    QTest::newRow("mode 2, existing") << true << 0 << false << 2 << false;
    QTest::newRow("mode 2, missing") << false << 0 << false << 2 << true;
  }
  void replaceRules()
  {
    QFETCH(bool, targetExists);
    QFETCH(int, targetAge);
    QFETCH(bool, newerOnly);
    QFETCH(int, unpackMode);
    QFETCH(bool, written);
    const qint64 entryTime = 1700000000;
    const QString packFile = pack({{"a.txt", "from pack", 0, entryTime}});
    // The time the pack holds after its round through a DOS time, as the target is compared with.
    UnzipPackFile(packFile, {"*.*"}, false, 0, 0, fMonitor, fTarget);
    const QDateTime packed = QFileInfo(fTarget + "/a.txt").lastModified();
    QFile::remove(fTarget + "/a.txt");
    if (targetExists) {
      QVERIFY(WriteTestFile(fTarget + "/a.txt", "old"));
      QFile file(fTarget + "/a.txt");
      QVERIFY(file.open(QIODevice::ReadWrite));
      QVERIFY(file.setFileTime(packed.addSecs(-targetAge), QFileDevice::FileModificationTime));
    }
    const TUnzipResult result = unzip(packFile, newerOnly, 0, unpackMode);
    QCOMPARE(result.Extracted, written ? 1 : 0);
    QCOMPARE(result.Failed, 0);
    QCOMPARE(ReadTestFile(fTarget + "/a.txt"), written ? QByteArray("from pack") : targetExists ? QByteArray("old") : QByteArray());
    if (written)
      QCOMPARE(QFileInfo(fTarget + "/a.txt").lastModified(), packed);
  }

  // A read-only target is passed over in a silent run; with the read-only bit in the file
  // attribute it is replaced and stays read-only; interactively Abort ends the walk.
  void readOnlyTargets()
  {
    const QString packFile = pack({{"ro.txt", "new"}, {"z.txt", "z"}});
    QVERIFY(WriteTestFile(fTarget + "/ro.txt", "old"));
    QFile::setPermissions(fTarget + "/ro.txt", QFileDevice::ReadOwner);
    TUnzipResult result = unzip(packFile);
    QCOMPARE(result.Failed, 1);
    QCOMPARE(ReadTestFile(fTarget + "/ro.txt"), QByteArray("old"));
    QCOMPARE(logLinesWith("Target file is marked as readonly"), 1);

    result = unzip(packFile, false, faReadOnly);
    QCOMPARE(result.Extracted, 2);
    QCOMPARE(ReadTestFile(fTarget + "/ro.txt"), QByteArray("new"));
    QVERIFY(!(QFileInfo(fTarget + "/ro.txt").permissions() & QFileDevice::WriteOwner));

    QFile::remove(fTarget + "/z.txt");
    fMonitor.Silent = false;
    fSink.answers = {3};  // Continue, Retry, Abort
    result = unzip(packFile);
    QCOMPARE(fSink.messages.size(), 1);
    QCOMPARE(fSink.messages.first().buttons, QStringList({"&Continue", "&Retry", "&Abort"}));
    QVERIFY(fMonitor.AbortFlag);
    QVERIFY(!QFile::exists(fTarget + "/z.txt"));
  }

  // A damaged entry is not written (silent: logged and passed over, no temporary file left); the
  // others land. Interactively the question carries both sums and Retry tries again.
  void damagedEntry()
  {
    const QByteArray data(4000, 'q');
    QString packFile = pack({{"bad.bin", data, 0, 1700000000, true}, {"ok.txt", "ok"}});
    QByteArray bytes = ReadTestFile(packFile);
    const qsizetype at = bytes.indexOf(data);
    QVERIFY(at > 0);
    bytes[at + 100] = 'X';
    QVERIFY(WriteTestFile(packFile, bytes));
    TUnzipResult result = unzip(packFile);
    QCOMPARE(result.Extracted, 1);
    QCOMPARE(result.Failed, 1);
    QCOMPARE(logLinesWith("BAD CRC:  "), 1);
    QCOMPARE(filesBelow(fTarget), QStringList({"ok.txt"}));

    fMonitor.Silent = false;
    fSink.answers = {2, 1};  // Retry once, then Continue
    fLog.clear();
    result = unzip(packFile);
    QCOMPARE(logLinesWith("BAD CRC:  "), 2);
    QCOMPARE(fSink.messages.size(), 2);
    QVERIFY(fSink.messages.first().message.contains("CRC Error"));
    QVERIFY(fSink.messages.first().message.contains("expected CRC = "));
    QCOMPARE(filesBelow(fTarget), QStringList({"ok.txt"}));
  }

  void unreadablePacks_data()
  {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("no zip") << QByteArray("just text, not a pack");
    QTest::newRow("truncated") << QByteArray("PK\x03\x04\x14\x00\x00\x00", 8);
  }
  void unreadablePacks()
  {
    QFETCH(QByteArray, bytes);
    const QString packFile = fFolder.filePath("broken.zip");
    QFile::remove(packFile);
    if (!bytes.isEmpty())
      QVERIFY(WriteTestFile(packFile, bytes));
    const TUnzipResult result = unzip(packFile);
    QVERIFY(result.Unreadable);
    QCOMPARE(logLinesWith("Read error !!! Can not read " + packFile), 1);
    QVERIFY(filesBelow(fTarget).isEmpty());
  }

  // The recorder hears of every file written and every folder made; the total position moves by
  // the sizes of the matching entries only.
  void recordsAndProgress()
  {
    const QString packFile = pack({{"doc/readme.txt", QByteArray(300, 'r')}, {"doc/img/a.png", QByteArray(200, 'p')},
                                   {"skip.dat", QByteArray(5000, 's')}, {"top.txt", QByteArray(10, 't')}});
    QStringList recorded;
    const TUnzipRecorder record = [&](const QString& path, bool isFolder) { recorded << (isFolder ? "D " : "F ") + path; };
    const TUnzipResult result =
        UnzipPackFile(packFile, {"*.txt", "*.PNG"}, false, 0, 0, fMonitor, fTarget, record);
    QCOMPARE(result.Extracted, 3);
    QCOMPARE(recorded, QStringList({"D doc", "F doc/readme.txt", "D doc/img", "F doc/img/a.png", "F top.txt"}));
    QCOMPARE(fMonitor.Position(), 510);
    QVERIFY(!QFile::exists(fTarget + "/skip.dat"));
    // A second run makes no folder and records the files again.
    recorded.clear();
    UnzipPackFile(packFile, {"*.txt"}, false, 0, 0, fMonitor, fTarget, record);
    QCOMPARE(recorded, QStringList({"F doc/readme.txt", "F top.txt"}));
  }

  // A full target (a small file system mounted for the test): the entry that does not fit is
  // reported and nothing half-written stays; the entry after it still lands.
  void fullTarget()
  {
    const QString mountPoint = fTarget + "/small";
    QDir().mkpath(mountPoint);
    if (::geteuid() != 0 || QProcess::execute("mount", {"-t", "tmpfs", "-o", "size=256k", "tmpfs", mountPoint}) != 0)
      QSKIP("no small file system can be mounted here");
    const QString packFile = pack({{"small/big.bin", QByteArray(1024 * 1024, 'b')}, {"small/ok.txt", "ok"}});
    const TUnzipResult result = unzip(packFile);
    const QStringList left = filesBelow(mountPoint);
    QProcess::execute("umount", {mountPoint});
    QCOMPARE(result.Failed, 1);
    QCOMPARE(result.Extracted, 1);
    QCOMPARE(left, QStringList({"ok.txt"}));
    QCOMPARE(logLinesWith("Can't create target file"), 1);
  }

  // Interactive refusal asks Continue or Abort; Abort stops before the next entry.
  void refusalAsksAndAborts()
  {
    fMonitor.Silent = false;
    fSink.answers = {2};
    const TUnzipResult result = unzip(pack({{"../x.txt", "x"}, {"after.txt", "a"}}));
    QCOMPARE(fSink.messages.size(), 1);
    QCOMPARE(fSink.messages.first().buttons, QStringList({"&Continue", "&Abort"}));
    QVERIFY(fMonitor.AbortFlag);
    QCOMPARE(result.Extracted, 0);
    QVERIFY(filesBelow(fTarget).isEmpty());
  }
};

static TTestRegistration<TestSetupUnzip> registration;
#include "tst_unzip.moc"
