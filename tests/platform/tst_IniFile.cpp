// Guards the private-profile rules of the INI class: case-blind lookups, first match wins,
// comments, quotes by reading, typed reads in any locale, rewrites that keep every other line
// and the file's encoding, and an old file kept whole when a write fails.
#include "IniFile.h"
#include "PlatformTests.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

Q_DECLARE_METATYPE(TIniFile::TReading)
Q_DECLARE_METATYPE(TTextEncoding)

namespace {
const QByteArray Sample = "; settings of the test\n"
                          "[General]\n"
                          "Name = Quillon\n"
                          "name=second\n"
                          "Empty=\n"
                          ";Hidden=1\n"
                          "Quoted=\"a b\"\n"
                          "Single='x'\n"
                          "Half=\"open\n"
                          "Inner=a;b=c\n"
                          "\n"
                          "[ Other ]\n"
                          "Key=other\n"
                          "[GENERAL]\n"
                          "Late=from the second copy\n"
                          "Name=never seen\n";
}

class TestIniFile : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString fileWith(const QByteArray &aBytes, const QString &aName = QStringLiteral("test.ini"))
    {
        const QString path = m_dir.filePath(aName);
        QFile::remove(path);
        if (!aBytes.isNull())
            WriteTestFile(path, aBytes);
        return path;
    }

private Q_SLOTS:
    void reads_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<TIniFile::TReading>("reading");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        const auto profile = TIniFile::TReading::Profile;
        const auto memory = TIniFile::TReading::InMemory;
        QTest::newRow("missing file") << QByteArray() << profile << "General" << "Name" << "<default>";
        QTest::newRow("missing section") << Sample << profile << "Absent" << "Name" << "<default>";
        QTest::newRow("missing key") << Sample << profile << "General" << "Absent" << "<default>";
        QTest::newRow("first of duplicate keys") << Sample << profile << "General" << "Name" << "Quillon";
        QTest::newRow("mixed letter case") << Sample << profile << "gEnErAl" << "NAME" << "Quillon";
        QTest::newRow("key of a repeated section") << Sample << profile << "general" << "Late" << "from the second copy";
        QTest::newRow("comment line") << Sample << profile << "General" << ";Hidden" << "<default>";
        QTest::newRow("comment is no key") << Sample << profile << "General" << "Hidden" << "<default>";
        QTest::newRow("empty value") << Sample << profile << "General" << "Empty" << "";
        QTest::newRow("profile drops quotes") << Sample << profile << "General" << "Quoted" << "a b";
        QTest::newRow("profile drops single quotes") << Sample << profile << "General" << "Single" << "x";
        QTest::newRow("in memory keeps quotes") << Sample << memory << "General" << "Quoted" << "\"a b\"";
        QTest::newRow("unbalanced quote kept") << Sample << profile << "General" << "Half" << "\"open";
        QTest::newRow("no inline comment") << Sample << profile << "General" << "Inner" << "a;b=c";
        QTest::newRow("blanks in section header") << Sample << profile << "Other" << "Key" << "other";
        QTest::newRow("key before any section") << QByteArray("Loose=1\n[S]\n") << profile << "S" << "Loose" << "<default>";
        QTest::newRow("CRLF lines") << QByteArray("[S]\r\nKey=v\r\nNext=w\r\n") << profile << "S" << "Key" << "v";
        QTest::newRow("no final line break") << QByteArray("[S]\nKey=last") << profile << "S" << "Key" << "last";
        QTest::newRow("UTF-8 without BOM") << QByteArray("[S]\nPump=\xC3\x96lpumpe\n") << profile << "S" << "Pump" << "Ölpumpe";
        QTest::newRow("UTF-8 BOM") << QByteArray("\xEF\xBB\xBF[S]\nPump=\xC3\x96l\n") << profile << "S" << "Pump" << "Öl";
        QTest::newRow("UTF-16LE BOM") << QByteArray("\xFF\xFE[\0S\0]\0\n\0K\0=\0\xD6\0\n\0", 18) << profile << "s" << "k" << "Ö";
        QTest::newRow("UTF-16BE BOM") << QByteArray("\xFE\xFF\0[\0S\0]\0\n\0K\0=\0\xD6\0\n", 18) << profile << "s" << "k" << "Ö";
        QTest::newRow("Windows-1252") << QByteArray("[S]\nPump=\xD6lpumpe \x80 5\n") << profile << "S" << "Pump" << "Ölpumpe € 5";
    }
    void reads()
    {
        QFETCH(QByteArray, content);
        QFETCH(TIniFile::TReading, reading);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        const TIniFile ini(fileWith(content), reading);
        QCOMPARE(ini.readString(section, key, QStringLiteral("<default>")), expected);
        QCOMPARE(ini.valueExists(section, key), expected != QStringLiteral("<default>"));
        QVERIFY(ini.lastError().isEmpty());
    }

    void typedReads_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("integer");  // default 7
        QTest::addColumn<bool>("boolean"); // default true
        QTest::addColumn<double>("number"); // default -1
        QTest::newRow("whole") << "12" << 12 << true << 12.0;
        QTest::newRow("zero") << "0" << 0 << false << 0.0;
        QTest::newRow("negative") << "-3" << -3 << true << -3.0;
        QTest::newRow("blanks around") << "  5  " << 5 << true << 5.0;
        QTest::newRow("empty") << "" << 7 << true << -1.0;
        QTest::newRow("word") << "abc" << 7 << true << -1.0;
        QTest::newRow("false as word") << "false" << 7 << true << -1.0;
        QTest::newRow("trailing junk") << "12abc" << 7 << true << -1.0;
        QTest::newRow("decimal point") << "1.5" << 7 << true << 1.5;
        QTest::newRow("decimal comma") << "1,5" << 7 << true << -1.0;
        QTest::newRow("exponent") << "2.5e3" << 7 << true << 2500.0;
        QTest::newRow("integer overflow") << "99999999999" << 7 << true << 99999999999.0;
        QTest::newRow("hex") << "0x10" << 7 << true << -1.0;
        QTest::newRow("infinity") << "inf" << 7 << true << -1.0;
        QTest::newRow("not a number") << "nan" << 7 << true << -1.0;
    }
    void typedReads()
    {
        QFETCH(QString, value);
        QFETCH(int, integer);
        QFETCH(bool, boolean);
        QFETCH(double, number);
        // A comma-decimal locale must not change how numbers in files are read.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const TIniFile ini(fileWith("[N]\nv=" + value.toUtf8() + "\n"));
        QCOMPARE(ini.readInteger("N", "v", 7), integer);
        QCOMPARE(ini.readBool("N", "v", true), boolean);
        QCOMPARE(ini.readFloat("N", "v", -1.0), number);
        QLocale::setDefault(QLocale::c());
    }

    void typedWrites()
    {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        const QString path = fileWith(QByteArray());
        TIniFile ini(path);
        QVERIFY(ini.writeBool("T", "On", true));
        QVERIFY(ini.writeBool("T", "Off", false));
        QVERIFY(ini.writeInteger("T", "Count", -42));
        QVERIFY(ini.writeFloat("T", "Ratio", 0.1));
        QVERIFY(ini.writeFloat("T", "Big", 1234567.25));
        QLocale::setDefault(QLocale::c());
        QCOMPARE(ReadTestFile(path), QByteArray("[T]\nOn=1\nOff=0\nCount=-42\nRatio=0.1\nBig=1234567.25\n"));
    }

    // A write touches its own line only; the other bytes of the file stay as they were.
    void writeKeepsOtherLines_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");
        const QByteArray base = "; head\n[A]\nx = 1\ny=2\n; note\n\n[B]\nz=3\n";
        QTest::newRow("change one key") << base << "A" << "y" << "9"
                                        << QByteArray("; head\n[A]\nx = 1\ny=9\n; note\n\n[B]\nz=3\n");
        QTest::newRow("spacing and spelling kept") << base << "a" << "X" << "new"
                                                   << QByteArray("; head\n[A]\nx = new\ny=2\n; note\n\n[B]\nz=3\n");
        QTest::newRow("new key ends its section") << base << "A" << "n" << "5"
                                                  << QByteArray("; head\n[A]\nx = 1\ny=2\n; note\nn=5\n\n[B]\nz=3\n");
        QTest::newRow("new section at the end") << base << "C" << "k" << "v"
                                                << QByteArray("; head\n[A]\nx = 1\ny=2\n; note\n\n[B]\nz=3\n\n[C]\nk=v\n");
        QTest::newRow("missing file is created") << QByteArray() << "S" << "k" << "v" << QByteArray("[S]\nk=v\n");
        QTest::newRow("first duplicate changes") << QByteArray("[S]\nk=1\nk=2\n") << "S" << "K" << "3"
                                                 << QByteArray("[S]\nk=3\nk=2\n");
        QTest::newRow("CRLF kept") << QByteArray("[S]\r\nk=1\r\nm=2\r\n") << "S" << "k" << "0"
                                   << QByteArray("[S]\r\nk=0\r\nm=2\r\n");
        QTest::newRow("line break in value") << QByteArray("[S]\nk=1\n") << "S" << "k" << "two\nlines"
                                             << QByteArray("[S]\nk=two lines\n");
        QTest::newRow("empty value") << QByteArray("[S]\nk=1\n") << "S" << "k" << ""
                                     << QByteArray("[S]\nk=\n");
    }
    void writeKeepsOtherLines()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, section);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        const QString path = fileWith(before);
        TIniFile ini(path);
        QVERIFY2(ini.writeString(section, key, value), qPrintable(ini.lastError()));
        QCOMPARE(ReadTestFile(path), after);
    }

    // Many keys added one after another, into the last section, a middle one or in turns, and a
    // key written again afterwards: every lookup agrees with a fresh read of the saved file and
    // the rewritten key stands in the file once.
    void manyInsertsKeepLookups_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QStringList>("sections");
        QTest::addColumn<QString>("rewritten");
        const QByteArray base = "[Head]\nk=0\n\n[Middle]\nm=0\n\n[Tail]\nt=0\n";
        QTest::newRow("end of the last section") << base << QStringList({"Tail"}) << "Tail";
        QTest::newRow("middle section") << base << QStringList({"Middle"}) << "Middle";
        QTest::newRow("sections in turns") << base << QStringList({"Middle", "Tail", "Head"}) << "Head";
        QTest::newRow("new sections in turns") << base << QStringList({"Middle", "New1", "New2"}) << "New1";
        QTest::newRow("second copy of a section") << QByteArray("[A]\na=1\n[B]\nb=1\n[a]\nlate=1\n")
                                                  << QStringList({"A", "B"}) << "A";
    }
    void manyInsertsKeepLookups()
    {
        QFETCH(QByteArray, before);
        QFETCH(QStringList, sections);
        QFETCH(QString, rewritten);
        const QString path = fileWith(before);
        TIniFile ini(path, TIniFile::TReading::InMemory);
        const int count = 600;
        for (int i = 0; i < count; ++i)
            QVERIFY(ini.writeString(sections.at(i % sections.size()), QStringLiteral("Key%1").arg(i), QString::number(i)));
        const int early = int(sections.indexOf(rewritten));
        const QString key = QStringLiteral("Key%1").arg(early);
        QVERIFY(ini.writeString(rewritten, key, QStringLiteral("again")));
        QVERIFY(ini.writeString(rewritten, QStringLiteral("Late"), QStringLiteral("last")));
        QVERIFY(ini.updateFile());

        const TIniFile fresh(path, TIniFile::TReading::InMemory);
        for (int i = 0; i < count; ++i) {
            const QString section = sections.at(i % sections.size()), name = QStringLiteral("Key%1").arg(i);
            const QString expected = i == early ? QStringLiteral("again") : QString::number(i);
            QCOMPARE(ini.readString(section, name, "?"), expected);
            QCOMPARE(fresh.readString(section, name, "?"), expected);
        }
        QCOMPARE(ini.readString(rewritten, "late", "?"), fresh.readString(rewritten, "late", "?"));
        QCOMPARE(fresh.readString("Head", "k", "?"), ini.readString("Head", "k", "?"));
        const QByteArray saved = ReadTestFile(path);
        QCOMPARE(saved.count("\n" + key.toUtf8() + "="), qsizetype(1));
        QCOMPARE(saved.toLower().count("\nlate=last\n"), qsizetype(1));
    }

    void unusableNamesRefused_data()
    {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("key");
        QTest::newRow("empty key") << "S" << "";
        QTest::newRow("key with =") << "S" << "a=b";
        QTest::newRow("comment key") << "S" << ";k";
        QTest::newRow("key like a section") << "S" << "[k]";
        QTest::newRow("empty section") << "" << "k";
        QTest::newRow("bracket in section") << "a]b" << "k";
        QTest::newRow("line break in key") << "S" << "a\nb";
    }
    void unusableNamesRefused()
    {
        QFETCH(QString, section);
        QFETCH(QString, key);
        const QString path = fileWith("[S]\nk=1\n");
        TIniFile ini(path);
        QVERIFY(!ini.writeString(section, key, "v"));
        QVERIFY(!ini.lastError().isEmpty());
        QCOMPARE(ReadTestFile(path), QByteArray("[S]\nk=1\n"));
    }

    // The file is written back in the encoding it came in.
    void encodingKept_data()
    {
        QTest::addColumn<TTextEncoding>("encoding");
        QTest::addColumn<QString>("value");
        QTest::addColumn<TTextEncoding>("written");
        QTest::newRow("UTF-8") << TTextEncoding::Utf8 << "Ölpumpe Ω" << TTextEncoding::Utf8;
        QTest::newRow("UTF-8 BOM") << TTextEncoding::Utf8Bom << "Ölpumpe Ω" << TTextEncoding::Utf8Bom;
        QTest::newRow("UTF-16LE") << TTextEncoding::Utf16LE << "Ölpumpe Ω" << TTextEncoding::Utf16LE;
        QTest::newRow("UTF-16BE") << TTextEncoding::Utf16BE << "Ölpumpe Ω" << TTextEncoding::Utf16BE;
        QTest::newRow("Windows-1252") << TTextEncoding::Windows1252 << "Ölpumpe €" << TTextEncoding::Windows1252;
        // Ω has no byte in Windows-1252: the file turns UTF-8 rather than lose it.
        QTest::newRow("Windows-1252 gives way") << TTextEncoding::Windows1252 << "Ω" << TTextEncoding::Utf8;
    }
    void encodingKept()
    {
        QFETCH(TTextEncoding, encoding);
        QFETCH(QString, value);
        QFETCH(TTextEncoding, written);
        const QString original = QStringLiteral("[S]\nOld=Äpfel\n");
        const QString path = fileWith(*EncodeText(original, encoding));
        {
            TIniFile ini(path);
            QCOMPARE(ini.encoding(), encoding);
            QVERIFY(ini.writeString("S", "New", value));
        }
        const QByteArray bytes = ReadTestFile(path);
        QCOMPARE(DetectTextEncoding(bytes), written);
        QCOMPARE(DecodeText(bytes, written), original + "New=" + value + "\n");
        const TIniFile again(path);
        QCOMPARE(again.readString("S", "Old", ""), QStringLiteral("Äpfel"));
        QCOMPARE(again.readString("S", "New", ""), value);
    }

    void newFileInChosenEncoding()
    {
        const QString path = fileWith(QByteArray());
        TIniFile ini(path, TIniFile::TReading::InMemory);
        ini.setEncoding(TTextEncoding::Utf16LE);
        QVERIFY(ini.writeString("Files", "1", "/opt/x"));
        QVERIFY(!QFile::exists(path));
        QVERIFY(ini.updateFile());
        QCOMPARE(ReadTestFile(path), *EncodeText("[Files]\n1=/opt/x\n", TTextEncoding::Utf16LE));
        QVERIFY(ReadTestFile(path).startsWith("\xFF\xFE"));
    }

    void listingAndErasing()
    {
        const QString path = fileWith(Sample);
        TIniFile ini(path);
        QCOMPARE(ini.readSections(), QStringList({"General", "Other"}));
        QCOMPARE(ini.readSection("general"),
                 QStringList({"Name", "Empty", "Quoted", "Single", "Half", "Inner", "Late"}));
        QCOMPARE(ini.readSectionValues("Other"), QStringList({"Key=other"}));
        QVERIFY(ini.sectionExists("OTHER"));

        QVERIFY(ini.deleteKey("General", "name"));
        QVERIFY(!ini.valueExists("General", "Name")); // no duplicate surfaces in its place
        QVERIFY(ini.eraseSection("general"));
        QCOMPARE(ini.readSections(), QStringList({"Other"}));
        QCOMPARE(ReadTestFile(path), QByteArray("; settings of the test\n[ Other ]\nKey=other\n"));
    }

    // Sections erased, the first and the only one among them, and a key written afterwards.
    void writeAfterErasing_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QStringList>("erased");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("the first section") << QByteArray("[A]\na=1\n[B]\nb=1\n") << QStringList{"A"}
                                           << QByteArray("[B]\nb=1\n\n[New]\nk=v\n");
        QTest::newRow("the only section") << QByteArray("[A]\na=1\n") << QStringList{"A"} << QByteArray("[New]\nk=v\n");
        QTest::newRow("every section") << QByteArray("[A]\na=1\n[B]\nb=1\n") << QStringList{"B", "A"}
                                       << QByteArray("[New]\nk=v\n");
        QTest::newRow("the section written to") << QByteArray("[New]\nold=1\n[B]\nb=1\n") << QStringList{"New"}
                                                << QByteArray("[B]\nb=1\n\n[New]\nk=v\n");
        QTest::newRow("lines before any section stay") << QByteArray("; head\n[A]\na=1\n") << QStringList{"A"}
                                                       << QByteArray("; head\n\n[New]\nk=v\n");
    }
    void writeAfterErasing()
    {
        QFETCH(QByteArray, before);
        QFETCH(QStringList, erased);
        QFETCH(QByteArray, after);
        const QString path = fileWith(before);
        TIniFile ini(path);
        for (const QString &section : erased)
            QVERIFY(ini.eraseSection(section));
        QVERIFY2(ini.writeString("New", "k", "v"), qPrintable(ini.lastError()));
        QCOMPARE(ReadTestFile(path), after);
        QCOMPARE(TIniFile(path).readString("new", "K", ""), QStringLiteral("v"));
    }

    // Profile reads see what another writer put on disk; in-memory files wait for updateFile().
    void readingsAndDisk()
    {
        const QString path = fileWith("[S]\nk=1\n");
        TIniFile profile(path);
        TIniFile memory(path, TIniFile::TReading::InMemory);
        TIniFile writer(path);
        QVERIFY(writer.writeString("S", "k", "2"));
        QCOMPARE(profile.readString("S", "k", ""), QStringLiteral("2"));
        QCOMPARE(memory.readString("S", "k", ""), QStringLiteral("1"));

        QVERIFY(memory.writeString("S", "m", "\"q\""));
        QCOMPARE(ReadTestFile(path), QByteArray("[S]\nk=2\n"));
        QVERIFY(memory.updateFile());
        QCOMPARE(profile.readString("S", "m", ""), QStringLiteral("q"));
        QCOMPARE(memory.readString("S", "m", ""), QStringLiteral("\"q\""));
    }

    void failedWriteKeepsOldFile()
    {
        QDir(m_dir.path()).mkpath("locked");
        const QString folder = m_dir.filePath("locked");
        const QString path = folder + "/Quillon.INI";
        const QByteArray old = "[SYSTEM]\nVersion=4.00\n; keep me\n";
        QVERIFY(WriteTestFile(path, old));
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther);
        {
            TUnprivilegedScope asUser;
            TIniFile ini(path);
            QCOMPARE(ini.readString("SYSTEM", "Version", ""), QStringLiteral("4.00"));
            QVERIFY(!ini.writeString("SYSTEM", "Version", "5.00"));
            QVERIFY2(ini.lastError().contains(path), qPrintable(ini.lastError()));
            // The object goes back to what the disk holds.
            QCOMPARE(ini.readString("SYSTEM", "Version", ""), QStringLiteral("4.00"));

            TIniFile memory(path, TIniFile::TReading::InMemory);
            QVERIFY(memory.writeString("SYSTEM", "Version", "6.00"));
            QVERIFY(!memory.updateFile());
            QVERIFY(!memory.lastError().isEmpty());
        }
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QCOMPARE(ReadTestFile(path), old);
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList({"Quillon.INI"}));
    }

    // A link planted at the target is refused in both readings; the file it points to keeps its bytes.
    void linkAtTargetRefused_data()
    {
        QTest::addColumn<bool>("inMemory");
        QTest::newRow("profile") << false;
        QTest::newRow("in memory") << true;
    }

    void linkAtTargetRefused()
    {
        QFETCH(bool, inMemory);
        const QByteArray victimBytes = "root:x:0:0\n";
        const QString victim = fileWith(victimBytes, "victim.txt");
        const QString link = m_dir.filePath("planted.ini");
        QFile::remove(link);
        QVERIFY(QFile::link(victim, link));
        TIniFile ini(link, inMemory ? TIniFile::TReading::InMemory : TIniFile::TReading::Profile);
        const bool written = ini.writeString("S", "k", "v");
        QVERIFY(!(written && ini.updateFile()));
        QVERIFY2(ini.lastError().contains("symbolic link"), qPrintable(ini.lastError()));
        QCOMPARE(ReadTestFile(victim), victimBytes);
        QVERIFY(QFileInfo(link).isSymLink());
    }

    void unreadableFileNeverOverwritten()
    {
        const QString path = fileWith("[S]\nk=secret\n", "unreadable.ini");
        QFile::setPermissions(path, QFile::WriteOwner | QFile::WriteOther);
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::WriteOther | QFile::ExeOther);
        {
            TUnprivilegedScope asUser;
            TIniFile ini(path);
            QVERIFY(!ini.lastError().isEmpty());
            QCOMPARE(ini.readString("S", "k", "default"), QStringLiteral("default"));
            QVERIFY(!ini.writeString("S", "other", "v"));
        }
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(ReadTestFile(path), QByteArray("[S]\nk=secret\n"));
    }

    // Garbled files read as whatever lines they hold; nothing crashes and a write still works.
    void garbledFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QRandomGenerator random(20261231);
        QByteArray junk(64 * 1024, Qt::Uninitialized);
        random.fillRange(reinterpret_cast<quint32 *>(junk.data()), junk.size() / 4);
        QTest::newRow("binary junk") << junk;
        QTest::newRow("truncated UTF-16") << QByteArray("\xFF\xFE[\0S\0]\0\n\0k\0=", 13);
        QTest::newRow("truncated UTF-8") << QByteArray("[S]\nk=\xC3");
        QTest::newRow("BOM only") << QByteArray("\xEF\xBB\xBF");
        QTest::newRow("NUL bytes") << QByteArray("[S]\0\nk=\0v\n", 10);
        QTest::newRow("huge line") << ("[S]\nk=" + QByteArray(8 * 1024 * 1024, 'x') + "\n");
        QTest::newRow("huge section name") << ("[" + QByteArray(1024 * 1024, 'S') + "\nk=v\n");
        QTest::newRow("only brackets") << QByteArray("[[[]]]\n]\n[\n=\n==\n");
    }
    void garbledFiles()
    {
        QFETCH(QByteArray, content);
        const QString path = fileWith(content);
        TIniFile ini(path);
        ini.readSections();
        for (const QString &section : ini.readSections())
            ini.readSectionValues(section);
        ini.readString("S", "k", "");
        ini.readFloat("S", "k", 0);
        QVERIFY2(ini.writeString("Added", "Key", "Value"), qPrintable(ini.lastError()));
        QCOMPARE(TIniFile(path).readString("added", "key", ""), QStringLiteral("Value"));
    }
};

static TTestRegistration<TestIniFile> registration;
#include "tst_IniFile.moc"
