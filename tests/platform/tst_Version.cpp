// Guards the version comparisons (both orientations, the old splitting rules) and the version
// record: read from this very program, absent from other files, and never a crash on a
// damaged ELF file.
#include "ElfSection.h"
#include "PlatformTests.h"
#include "QuillonVersion.h"
#include "Version.h"
#include "VersionInfo.h"
#include "VersionTest.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

void PutNumber(QByteArray &aImage, qsizetype aOffset, quint64 aValue, int aSize, bool aBigEndian)
{
    if (aImage.size() < aOffset + aSize)
        aImage.resize(aOffset + aSize, '\0');
    uchar *at = reinterpret_cast<uchar *>(aImage.data() + aOffset);
    for (int i = 0; i < aSize; ++i) {
        const int shift = 8 * (aBigEndian ? aSize - 1 - i : i);
        at[i] = uchar(aValue >> shift);
    }
}

// A minimal ELF file with a null section, the section-name table and one section of content.
QByteArray MakeElf(bool a64Bit, bool aBigEndian, const QByteArray &aSectionName, const QByteArray &aContent)
{
    const int word = a64Bit ? 8 : 4;
    const int headerSize = a64Bit ? 64 : 52, entrySize = a64Bit ? 64 : 40;
    const QByteArray names = QByteArray("\0.shstrtab\0", 11) + aSectionName + '\0';
    QByteArray image(headerSize, '\0');
    image.replace(0, 4, "\x7F" "ELF");
    image[4] = a64Bit ? 2 : 1;
    image[5] = aBigEndian ? 2 : 1;
    image[6] = 1;
    const qsizetype namesOffset = image.size();
    image += names;
    const qsizetype contentOffset = image.size();
    image += aContent;
    const qsizetype tableOffset = (image.size() + 7) / 8 * 8;
    image.resize(tableOffset + 3 * entrySize, '\0');

    PutNumber(image, a64Bit ? 0x28 : 0x20, quint64(tableOffset), word, aBigEndian);
    PutNumber(image, a64Bit ? 0x3A : 0x2E, quint64(entrySize), 2, aBigEndian);
    PutNumber(image, a64Bit ? 0x3C : 0x30, 3, 2, aBigEndian);
    PutNumber(image, a64Bit ? 0x3E : 0x32, 1, 2, aBigEndian);
    const auto putEntry = [&](int aIndex, quint32 aName, quint32 aType, qsizetype aOffset, qsizetype aSize) {
        const qsizetype entry = tableOffset + aIndex * entrySize;
        PutNumber(image, entry, aName, 4, aBigEndian);
        PutNumber(image, entry + 4, aType, 4, aBigEndian);
        PutNumber(image, entry + (a64Bit ? 24 : 16), quint64(aOffset), word, aBigEndian);
        PutNumber(image, entry + (a64Bit ? 32 : 20), quint64(aSize), word, aBigEndian);
    };
    putEntry(1, 1, 3, namesOffset, names.size());
    putEntry(2, 11, 1, contentOffset, aContent.size());
    return image;
}

const QByteArray Record = "\nFileVersion=7.1.0.9\nFixedFileVersion=7.1.0.9\nFixedProductVersion=7.2\n"
                          "LegalCopyright=Copyright (C) Tarvelin\nTranslation=040704E4 040904B0\n";

} // namespace

class TestVersion : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString write(const QString &aName, const QByteArray &aBytes)
    {
        const QString path = m_dir.filePath(aName);
        WriteTestFile(path, aBytes);
        return path;
    }

private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("version");
        QTest::newRow("four parts") << "7.1.0.9" << "7.1.0.9";
        QTest::newRow("missing parts") << "7.1" << "7.1.0.0";
        QTest::newRow("empty") << "" << "0.0.0.0";
        QTest::newRow("non-number part") << "7.x.1" << "7.0.1.0";
        QTest::newRow("blank also splits") << "7.1 beta" << "7.1.0.0";
        QTest::newRow("blank splits into parts") << "7 1 2" << "7.1.2.0";
        QTest::newRow("leading blanks") << "  7.1" << "7.1.0.0";
        QTest::newRow("empty part") << "7..1" << "7.0.1.0";
        QTest::newRow("extra parts ignored") << "1.2.3.4.5" << "1.2.3.4";
        QTest::newRow("overflow is none") << "99999999999.1" << "0.1.0.0";
        QTest::newRow("quoted part whole") << "\"7.1\".2" << "0.2.0.0";
        QTest::newRow("negative") << "-1.2" << "-1.2.0.0";
    }
    void parse()
    {
        QFETCH(QString, text);
        QFETCH(QString, version);
        QCOMPARE(TVersion(text).versionStr(), version);
    }

    void compare_data()
    {
        QTest::addColumn<QString>("mine");
        QTest::addColumn<QString>("other");
        QTest::addColumn<int>("result");
        QTest::newRow("newer release") << "7.1.0.9" << "7.1.1" << 1;
        QTest::newRow("older minor") << "7.1.0.9" << "7.0.9.9" << -1;
        QTest::newRow("missing parts equal") << "7.1.0.9" << "7.1" << 0;
        QTest::newRow("newer major") << "7.1.0.9" << "8" << 1;
        QTest::newRow("equal") << "7.1.0.9" << "7.1.0.9" << 0;
        QTest::newRow("numbers not texts") << "7.9" << "7.10" << 1;
    }
    void compare()
    {
        QFETCH(QString, mine);
        QFETCH(QString, other);
        QFETCH(int, result);
        const TVersion version(mine);
        QCOMPARE(version.compare(other), result);
        QCOMPARE(version.olderThan(other), result == 1);
        QCOMPARE(version.equalOrNewerThan(other), result != 1);
        QCOMPARE(version.equalOrOlderThan(other), result != -1);
        QCOMPARE(version.equalTo(other), result == 0);
    }

    void compareParts()
    {
        const TVersion version("7.1.0.9");
        QCOMPARE(version.compareMajor("7.5"), 0);
        QCOMPARE(version.compareMajor("6.9"), -1);
        QCOMPARE(version.compare(8), 1);
        QCOMPARE(version.compare(7, 1, 0, 10), 1);
        QCOMPARE(version.compare(7, 1, 0, 8), -1);
        QCOMPARE(TVersion::extractMajorMinorRelease("7.1.2.3"), QStringLiteral("7.1.2"));
        QCOMPARE(TVersion::extractMajorMinorRelease("7"), QStringLiteral("7.0.0"));
    }

    void versionTest_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("result");
        QTest::newRow("missing parts are 0") << "7.1" << "7.1.0.0" << 0;
        QTest::newRow("numbers not texts") << "7.10" << "7.9" << 1;
        QTest::newRow("older") << "7.1.0.8" << "7.1.0.9" << -1;
        QTest::newRow("non-number part") << "7.x.1" << "7.0.1" << 0;
        QTest::newRow("blank does not split") << "7.1 beta" << "7.0" << 0;
    }
    void versionTest()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, result);
        QCOMPARE(TVersionTest::compare(a, b), result);
        QCOMPARE(TVersionTest::newerThan(a, b), result > 0);
        QCOMPARE(TVersionTest::olderThan(a, b), result < 0);
        QCOMPARE(TVersionTest::equalTo(a, b), result == 0);
        QCOMPARE(TVersionTest::equalOrNewer(a, b), result >= 0);
        QCOMPARE(TVersionTest::equalOrOlderThan(a, b), result <= 0);
        QCOMPARE(TVersionTest::compareMajor("7.9", "8.0"), -1);
    }

    // This test program carries the record of the project version, like every program.
    void ownRecord()
    {
        const TVersionInfo info(QCoreApplication::applicationFilePath());
        QVERIFY(info.isVersionInfoFound());
        QCOMPARE(info.fileVersion(), QString::fromLatin1(QuillonVersionText));
        QCOMPARE(QString::fromLatin1(QuillonVersionText), QStringLiteral("4.0.0.0"));
        QCOMPARE(info.fixedFileVersionBuildStr(), QStringLiteral("4.0.0.0"));
        QCOMPARE(info.fixedFileVersion(), quint32(QuillonVersionMajor << 16 | QuillonVersionMinor));
        QCOMPARE(info.fixedProductVersionStr(), QStringLiteral("4.0"));
        QCOMPARE(info.originalFilename(), QStringLiteral("test_platform"));
        QCOMPARE(info.fileCopyRigths(), QStringLiteral("Copyright (C) Tarvelin"));
        QCOMPARE(info.languageName(), QStringLiteral("040904B0"));
        QVERIFY(info.getFixedInfo().has_value());
        QCOMPARE(info.getFixedInfo()->dwSignature, quint32(0xFEEF04BD));
    }

    void fileWithoutRecord_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("ELF program without record") << "/bin/true";
        QTest::newRow("text file") << QString(QUILLON_TEST_DATA "/../platform/main.cpp");
        QTest::newRow("missing file") << "/nonexistent/program";
        QTest::newRow("folder") << "/tmp";
    }
    void fileWithoutRecord()
    {
        QFETCH(QString, file);
        TVersionInfo info(file);
        QVERIFY(!info.isVersionInfoFound());
        QVERIFY(!info.loadVersionInfo(file));
        QCOMPARE(info.fileVersion(), QString());
        QCOMPARE(info.productName(), QString());
        QCOMPARE(info.fixedFileVersion(), 0u);
        QCOMPARE(info.fixedProductBuild(), 0u);
        QCOMPARE(info.fixedFileVersionBuildStr(), QStringLiteral("0.0.0.0"));
        QVERIFY(!info.getFixedInfo().has_value());
        QCOMPARE(info.languageName(), QStringLiteral("040904B0"));
    }

    void recordOfEveryElfKind_data()
    {
        QTest::addColumn<bool>("is64");
        QTest::addColumn<bool>("bigEndian");
        QTest::newRow("64-bit little-endian") << true << false;
        QTest::newRow("64-bit big-endian") << true << true;
        QTest::newRow("32-bit little-endian") << false << false;
        QTest::newRow("32-bit big-endian") << false << true;
    }
    void recordOfEveryElfKind()
    {
        QFETCH(bool, is64);
        QFETCH(bool, bigEndian);
        const QString path = write("kind.elf", MakeElf(is64, bigEndian, ".qvx_version", Record));
        const TVersionInfo info(path);
        QVERIFY(info.isVersionInfoFound());
        QCOMPARE(info.fileVersion(), QStringLiteral("7.1.0.9"));
        QCOMPARE(info.fixedFileVersion(), 0x00070001u);
        QCOMPARE(info.fixedFileBuild(), 0x00000009u);
        QCOMPARE(info.fixedFileVersionBuildStr(), QStringLiteral("7.1.0.9"));
        QCOMPARE(info.fixedProductVersionBuildStr(), QStringLiteral("7.2.0.0"));
        QCOMPARE(info.languageName(), QStringLiteral("040704E4")); // the first translation
        QCOMPARE(info.languageCodePages().size(), 2);
        QCOMPARE(info.languageCodePages()[1].CopePage, quint16(0x04B0));
        QCOMPARE(info.getVersionInfoStr("Missing"), QString());
    }

    void otherSectionIsNoRecord()
    {
        const QString path = write("other.elf", MakeElf(true, false, ".qvx_other", Record));
        QVERIFY(!TVersionInfo(path).isVersionInfoFound());
    }

    // Every truncation and thousands of flipped bytes: the reader answers, never crashes.
    void damagedElfFiles()
    {
        const QByteArray sound = MakeElf(true, false, ".qvx_version", Record);
        for (qsizetype length = 0; length < sound.size(); ++length)
            QVERIFY(!ReadElfSection(write("cut.elf", sound.left(length)), ".qvx_version").has_value());
        QRandomGenerator random(1231);
        int found = 0;
        for (int round = 0; round < 3000; ++round) {
            QByteArray damaged = sound;
            for (int flip = 0; flip < 4; ++flip)
                damaged[random.bounded(int(damaged.size()))] = char(random.bounded(256));
            if (ReadElfSection(write("damaged.elf", damaged), ".qvx_version"))
                ++found;
        }
        QVERIFY(found < 3000);
        const QByteArray huge = MakeElf(true, false, ".qvx_version", QByteArray(2 * 1024 * 1024, 'x'));
        QVERIFY(!ReadElfSection(write("huge.elf", huge), ".qvx_version").has_value());
    }
};

static TTestRegistration<TestVersion> registration;
#include "tst_Version.moc"
