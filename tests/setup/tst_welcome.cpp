// Guards the welcome picture block of a description: a block made here as the description tool
// makes it loads; a changed character, a wrong type, damaged base64, zlib or picture data, a
// missing begin marker or an end marker before it give no picture and no message.

#include "SetupEngine.h"
#include "SetupTestSupport.h"
#include "SetupUtils.h"
#include "WelcomeImage.h"

#include <QDir>
#include <QTest>


class TestSetupWelcome : public QObject {
  Q_OBJECT

private slots:
  void block_data()
  {
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("picture");
    const QByteArray png = TestPicturePng();
    const QStringList good = MakeWelcomeBlock(png);
    const QStringList around = QStringList{"[System Info]", "Name=Demo"} + good + QStringList{"[IMainOption1]", "Caption=Main"};
    QTest::newRow("good block inside a description") << around << true;
    QStringList upper = good;
    // Just the digest is raised to upper case; the type digit is appended again behind it.
    upper[1] = upper[1].left(32).toUpper() + '6';
    QTest::newRow("upper-case digest") << upper << true;
    QStringList lowerMarkers = good;
    lowerMarkers.first() = "[wimg]";
    lowerMarkers.last() = "[end wimg]";
    QTest::newRow("lower-case markers") << lowerMarkers << true;
    QStringList changed = good;
    // The new letter always differs from the old one and is valid base64 itself, so the line still
    // looks well formed. Index 3 is the second data line, which requires a test picture large
    // enough to fill more than one.
    changed[3][5] = changed[3][5] == 'A' ? 'B' : 'A';
    QTest::newRow("one changed character") << changed << false;
    QStringList blank = good;
    blank[2] += ' ';
    QTest::newRow("blank behind a data line") << blank << false;
    QStringList noEnd = good;
    noEnd.removeLast();
    QTest::newRow("no end marker, block last") << noEnd << true;
    // Without an end marker the data runs to the end of the list. That is harmless when the block
    // comes last, but here the next section's header is taken in as data and spoils it.
    QTest::newRow("no end marker, lines after") << noEnd + QStringList{"[IMainOption1]"} << false;
    QStringList endFirst = good;
    // The complete block that follows does not help: an end marker ahead of the begin marker
    // rejects the whole description.
    endFirst.prepend("[End WIMG]");
    QTest::newRow("end marker before the begin") << endFirst << false;
    QTest::newRow("no begin marker") << good.mid(1) << false;
    QTest::newRow("type 7") << MakeWelcomeBlock(png, '7') << false;
    QTest::newRow("type 2, metafile") << MakeWelcomeBlock(png, '2') << false;
    QTest::newRow("type not a digit") << MakeWelcomeBlock(png, 'x') << false;
    QTest::newRow("type missing") << QStringList{"[WIMG]", good.at(1).left(32), good.at(2), "[End WIMG]"} << false;
    QTest::newRow("no data lines") << QStringList{"[WIMG]", good.at(1), "[End WIMG]"} << false;
    QTest::newRow("not zlib") << MakeWelcomeBlock(png, '6', false) << false;
    QTest::newRow("not a picture") << MakeWelcomeBlock("this is no picture at all") << false;
    // The same PNG bytes load under type 6, so the type digit has to agree with the data.
    QTest::newRow("jpeg type for png data") << MakeWelcomeBlock(png, '4') << false;
    const QString notBase64 = "@@@@not base64@@@@";
    // The digest is computed from this very text and therefore matches, so the block has to be
    // turned down by a later stage than the digest check.
    QTest::newRow("not base64") << QStringList{"[WIMG]", GetMD5Hex(notBase64.toLatin1()) + "6", notBase64, "[End WIMG]"} << false;
    QTest::newRow("garbled bytes") << QStringList{"[WIMG]", QString::fromUtf8("\xef\xbf\xbd\x01\x02"), "\u00e6\u00f8\u00e5"} << false;
  }
  void block()
  {
    QFETCH(QStringList, lines);
    QFETCH(bool, picture);
    TSetupEngine engine;
    // The engine starts with the flag set and a 2 x 2 picture in place. A loader that merely
    // returned early on a bad block would leave both behind and fail the rows without a picture.
    engine.ShowWelcomePicture = true;
    engine.WelcomePicture = QImage(2, 2, QImage::Format_RGB32);
    LoadWelcomeImage(lines, &engine);
    QCOMPARE(engine.ShowWelcomePicture, picture);
    QCOMPARE(!engine.WelcomePicture.isNull(), picture);
    if (picture) {
      QCOMPARE(engine.WelcomePicture.size(), QSize(48, 32));
      QCOMPARE(engine.WelcomePicture.pixelColor(10, 10), QColor(0, 90, 160));
    }
  }

  // What the welcome page will show, for a look.
  void pictureOfTheBlockLooksRight()
  {
    const QImage picture = ReadWelcomeImage(MakeWelcomeBlock(TestPicturePng()));
    QVERIFY(!picture.isNull());
    QDir().mkpath("/tmp/kxvsetup-dialogs");
    QVERIFY(picture.scaled(picture.size() * 4).save("/tmp/kxvsetup-dialogs/welcome-picture.png"));
  }

  // A small block that inflates beyond the bound is no picture; memory stays bounded.
  void inflatingIsBounded()
  {
    // Zeros compress about a thousandfold, so these 4 MiB become a block of a few KiB.
    const QByteArray zeros(4 * 1024 * 1024, '\0');
    const QByteArray compressed = ZlibCompressed(zeros);
    // The bound is inclusive: data of exactly the permitted size still inflates. Beyond it, or
    // when the stream is cut off, the result is empty and not the part inflated so far.
    QCOMPARE(InflateZlib(compressed, zeros.size()), zeros);
    QVERIFY(InflateZlib(compressed, 1024 * 1024).isEmpty());
    QVERIFY(InflateZlib(compressed.left(compressed.size() / 2), zeros.size()).isEmpty());
    // A null engine must be tolerated; returning from the call is the whole check.
    LoadWelcomeImage(MakeWelcomeBlock(TestPicturePng()), nullptr);
  }
};

static TTestRegistration<TestSetupWelcome> registration;
#include "tst_welcome.moc"
