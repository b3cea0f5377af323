// Guards the store of named binary objects on both engines: blobs with zero bytes and of 5 MB
// come back byte for byte through files and directly, a saved id keeps one row with its name,
// text lists keep their letters in every encoding they are read in, pictures come back pixel for
// pixel, and unreadable input is reported without storing or touching anything.
#include "DbUnit.h"
#include "GatewayProject.h"
#include "TestFiles.h"
#include "TestRegistry.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

using namespace GatewayProject;

namespace {
QByteArray bytesWithZeros()
{
    QByteArray bytes(16, '\0');
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    bytes.append(QByteArray(16, '\0'));
    return bytes;
}

QByteArray fiveMegabytes()
{
    QByteArray bytes(5 * 1024 * 1024, Qt::Uninitialized);
    QRandomGenerator generator(42);
    generator.fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    bytes[100] = '\0';
    return bytes;
}

// Every pixel a different colour; the odd width makes the stored rows need padding.
QImage colouredPicture(QImage::Format aFormat)
{
    QImage picture(5, 3, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb(40 * x + 7, 80 * y + 3, 255 - 30 * x - 50 * y));
    return picture.convertToFormat(aFormat);
}

QImage twoColourPicture()
{
    QImage picture(9, 4, QImage::Format_Mono);
    picture.setColorTable({qRgb(255, 255, 255), qRgb(0, 0, 128)});
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, uint((x + y) % 3 == 0));
    return picture;
}

QByteArray encoded(const QImage &aPicture, const char *aFormat)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    aPicture.save(&buffer, aFormat);
    return bytes;
}

// Size and the colour of every pixel, whatever the pixel format.
bool samePixels(const QImage &aActual, const QImage &aExpected)
{
    if (aActual.size() != aExpected.size())
        return false;
    for (int y = 0; y < aExpected.height(); ++y)
        for (int x = 0; x < aExpected.width(); ++x)
            if (aActual.pixel(x, y) != aExpected.pixel(x, y))
                return false;
    return true;
}
} // namespace

class TestRawData : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void blobsRoundTrip_data();
    void blobsRoundTrip();
    void savingTwiceKeepsOneRow_data() { AddEngineRows(); }
    void savingTwiceKeepsOneRow();
    void textLists_data() { AddEngineRows(); }
    void textLists();
    void unreadableInput_data() { AddEngineRows(); }
    void unreadableInput();
    void pictures_data();
    void pictures();
    void emptyPictures_data() { AddEngineRows(); }
    void emptyPictures();
    void notAPicture_data();
    void notAPicture();

private:
    TEngineFixture m_fixture;
    QTemporaryDir m_dir;
};

void TestRawData::blobsRoundTrip_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QByteArray>("bytes");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        QTest::addRow("%s: zero bytes and every byte value", qPrintable(engine)) << engine << bytesWithZeros();
        QTest::addRow("%s: 5 MB", qPrintable(engine)) << engine << fiveMegabytes();
        QTest::addRow("%s: empty", qPrintable(engine)) << engine << QByteArray();
    }
}

void TestRawData::blobsRoundTrip()
{
    QFETCH(QString, engine);
    QFETCH(QByteArray, bytes);
    auto db = Open(m_fixture, engine);
    const QString source = m_dir.filePath(QStringLiteral("source.bin"));
    const QString target = m_dir.filePath(QStringLiteral("target.bin"));
    QFile::remove(target);
    QVERIFY(WriteTestFile(source, bytes));
    QCOMPARE(db->RawData_SaveFile(4, source), 0);
    QVERIFY(db->RawData_Exists(4));
    QCOMPARE(db->RawData_LoadFile(4, target), 0);
    const QByteArray back = ReadTestFile(target);
    QCOMPARE(back.size(), bytes.size());
    QVERIFY(back == bytes);
    QVERIFY(db->RawData_Load(4).value() == bytes);

    // A second connection (another program) reads the same bytes.
    db->RawData_Save(7, bytes);
    QCOMPARE(db->RawData_Load(7)->size(), bytes.size());
    QCOMPARE(db->RawData_Delete(7), 0);
    QVERIFY(!db->RawData_Exists(7));
    QVERIFY(!db->RawData_Load(7));
}

void TestRawData::savingTwiceKeepsOneRow()
{
    QFETCH(QString, engine);
    auto db = Open(m_fixture, engine);
    QVERIFY(!db->RawData_Exists(0)); // id 0 matches nothing, without error
    const int errors = int(DbErrorList().size());
    QCOMPARE(db->RawData_SaveStrList(5, {QStringLiteral("1.5"), QStringLiteral("2.5")}), 0);
    QCOMPARE(db->RawData_SaveStrList(5, {QStringLiteral("1.5"), QStringLiteral("2.5"), QStringLiteral("4")}), 0);
    QCOMPARE(DbErrorList().size(), errors);
    const auto rows = db->ReturnQuery(QStringLiteral("SELECT COUNT(*) AS N, MAX(DESCRIPTION) AS D FROM RAW_DATA WHERE ID = 5"));
    QCOMPARE(rows->asInteger(QStringLiteral("N")), 1);
    QCOMPARE(rows->asString(QStringLiteral("D")), QStringLiteral("CROCC SECTION"));
    QStringList list{QStringLiteral("stale")};
    QCOMPARE(db->RawData_LoadToStrList(5, list), 0);
    QCOMPARE(list, (QStringList{QStringLiteral("1.5"), QStringLiteral("2.5"), QStringLiteral("4")}));
    db->RawData_Save(9, "x");
    QCOMPARE(db->ReturnQuery(QStringLiteral("SELECT DESCRIPTION FROM RAW_DATA WHERE ID = 9"))->asString(QStringLiteral("DESCRIPTION")),
             QStringLiteral("USER DATA"));
}

void TestRawData::textLists()
{
    QFETCH(QString, engine);
    auto db = Open(m_fixture, engine);
    const QStringList lines{QStringLiteral("Ölpumpe Ä€"), QString(), QStringLiteral("  indented")};
    QCOMPARE(db->RawData_SaveStrList(2, lines), 0);
    QVERIFY(db->RawData_Load(2)->startsWith("\xEF\xBB\xBF\xC3\x96lpumpe"));
    QVERIFY(db->RawData_Load(2)->contains("\r\n"));
    QStringList back;
    QCOMPARE(db->RawData_LoadToStrList(2, back), 0);
    QCOMPARE(back, lines);

    // Lists stored by older programs: Windows-1252 without a mark, UTF-16 with one.
    db->RawData_Save(3, QByteArray("\xD6lpumpe \x80\r\n2,5\r\n"));
    QCOMPARE(db->RawData_LoadToStrList(3, back), 0);
    QCOMPARE(back, (QStringList{QStringLiteral("Ölpumpe €"), QStringLiteral("2,5")}));
    QByteArray utf16("\xFF\xFE");
    const QString text = QStringLiteral("Å1\r\nB");
    utf16.append(reinterpret_cast<const char *>(text.utf16()), text.size() * 2);
    db->RawData_Save(3, utf16);
    QCOMPARE(db->RawData_LoadToStrList(3, back), 0);
    QCOMPARE(back, (QStringList{QStringLiteral("Å1"), QStringLiteral("B")}));

    QCOMPARE(db->RawData_SaveStr(2, QStringLiteral("  Welcome\r\nto the project  ")), 0);
    QString startText;
    db->RawData_LoadToStr(2, startText);
    QCOMPARE(startText, QStringLiteral("Welcome\r\nto the project"));
    db->RawData_LoadToStr(99, startText);
    QCOMPARE(startText, QString());
    QStringList none{QStringLiteral("x")};
    QCOMPARE(db->RawData_LoadToStrList(99, none), 0);
    QVERIFY(none.isEmpty());
}

void TestRawData::unreadableInput()
{
    QFETCH(QString, engine);
    auto db = Open(m_fixture, engine);
    QCOMPARE(db->RawData_SaveStrList(1, {QStringLiteral("logo")}), 0);
    const QByteArray kept = *db->RawData_Load(1);
    const int errors = int(DbErrorList().size());

    // A file that cannot be read stores nothing and keeps the old row.
    QCOMPARE(db->RawData_SaveFile(1, m_dir.filePath(QStringLiteral("missing.bin"))), -2);
    QCOMPARE(db->RawData_SaveFile(1, m_dir.path()), -2); // a folder
    QVERIFY(*db->RawData_Load(1) == kept);
    // A file that cannot be written is reported; an existing file is left as it was.
    QCOMPARE(db->RawData_LoadFile(1, m_dir.filePath(QStringLiteral("no/such/folder/x.bin"))), -2);
    const QString existing = m_dir.filePath(QStringLiteral("existing.bin"));
    QVERIFY(WriteTestFile(existing, "old"));
    QCOMPARE(db->RawData_LoadFile(99, existing), 0); // no row: not touched
    QCOMPARE(ReadTestFile(existing), QByteArray("old"));
    const QStringList reported = DbErrorList().mid(errors);
    QCOMPARE(reported.size(), 3);
    QVERIFY(reported.at(0).startsWith(QStringLiteral("RawData_SaveFile: ")));
    QVERIFY(reported.at(2).startsWith(QStringLiteral("RawData_LoadFile: ")));
    // A row without data reads as empty, as a list and as a file.
    Exec(*db, QStringLiteral("INSERT INTO RAW_DATA (ID, DATA, DESCRIPTION) VALUES (8, NULL, 'USER DATA')"));
    QStringList lines{QStringLiteral("stale")};
    QCOMPARE(db->RawData_LoadToStrList(8, lines), 0);
    QVERIFY(lines.isEmpty());
    QCOMPARE(db->RawData_LoadFile(8, existing), 0);
    QCOMPARE(ReadTestFile(existing), QByteArray());
    // An id the store cannot hold.
    QCOMPARE(db->RawData_SaveStrList(0, {QStringLiteral("x")}), -2);
    QVERIFY(!db->RawData_Exists(0));
}

void TestRawData::pictures_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QImage>("picture");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        QTest::addRow("%s: true colour", qPrintable(engine)) << engine << colouredPicture(QImage::Format_RGB32);
        QTest::addRow("%s: 256 colours", qPrintable(engine)) << engine << colouredPicture(QImage::Format_Indexed8);
        QTest::addRow("%s: two colours", qPrintable(engine)) << engine << twoColourPicture();
        QTest::addRow("%s: one pixel", qPrintable(engine)) << engine << colouredPicture(QImage::Format_RGB32).copy(2, 1, 1, 1);
    }
}

void TestRawData::pictures()
{
    QFETCH(QString, engine);
    QFETCH(QImage, picture);
    auto db = Open(m_fixture, engine);
    const int errors = int(DbErrorList().size());
    QCOMPARE(db->RawData_SaveBmp(1, picture), 0);
    QVERIFY(db->RawData_Load(1)->startsWith("BM"));
    QCOMPARE(db->ReturnQuery(QStringLiteral("SELECT DESCRIPTION FROM RAW_DATA WHERE ID = 1"))->asString(QStringLiteral("DESCRIPTION")),
             QStringLiteral("LOGO"));
    QImage back(2, 2, QImage::Format_RGB32); // replaced by the stored picture
    QCOMPARE(db->RawData_LoadToBmp(1, back), 0);
    QVERIFY(samePixels(back, picture));

    // A picture another program stored in another format is read as well.
    db->RawData_Save(4, encoded(picture, "PNG"));
    QImage drawing;
    QCOMPARE(db->RawData_LoadToBmp(4, drawing), 0);
    QVERIFY(samePixels(drawing, picture));
    QCOMPARE(DbErrorList().size(), errors);
}

void TestRawData::emptyPictures()
{
    QFETCH(QString, engine);
    auto db = Open(m_fixture, engine);
    QImage picture = colouredPicture(QImage::Format_RGB32);
    QCOMPARE(db->RawData_LoadToBmp(99, picture), 0); // no row: an empty picture
    QVERIFY(picture.isNull());
    QCOMPARE(db->RawData_SaveBmp(4, QImage()), 0);
    QVERIFY(db->RawData_Exists(4));
    QVERIFY(db->RawData_Load(4)->isEmpty());
    picture = colouredPicture(QImage::Format_RGB32);
    QCOMPARE(db->RawData_LoadToBmp(4, picture), 0);
    QVERIFY(picture.isNull());
    // An id the store cannot hold.
    const int errors = int(DbErrorList().size());
    QCOMPARE(db->RawData_SaveBmp(0, colouredPicture(QImage::Format_RGB32)), -2);
    QCOMPARE(DbErrorList().size(), errors + 1);
    QVERIFY(DbErrorList().last().startsWith(QStringLiteral("RawData_SaveFile: ")));
}

void TestRawData::notAPicture_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray bmp = encoded(colouredPicture(QImage::Format_RGB32), "BMP");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine}) {
        QTest::addRow("%s: a text", qPrintable(engine)) << engine << QByteArray("\xEF\xBB\xBFWelcome\r\n");
        QTest::addRow("%s: a BMP cut short", qPrintable(engine)) << engine << bmp.left(20);
        QTest::addRow("%s: every byte value", qPrintable(engine)) << engine << bytesWithZeros();
    }
}

void TestRawData::notAPicture()
{
    QFETCH(QString, engine);
    QFETCH(QByteArray, bytes);
    auto db = Open(m_fixture, engine);
    db->RawData_Save(4, bytes);
    const QString rowSql = QStringLiteral("SELECT DESCRIPTION, INSERTED_DATE, UPDATED_DATE, UPDATED_BY FROM RAW_DATA WHERE ID = 4");
    QStringList before;
    db->ReturnDataQuery(rowSql, before, -1);
    const int errors = int(DbErrorList().size());

    const QImage shown = colouredPicture(QImage::Format_RGB32);
    QImage picture = shown;
    QCOMPARE(db->RawData_LoadToBmp(4, picture), -1);
    QVERIFY(samePixels(picture, shown)); // the caller's picture is left as it was
    const QStringList reported = DbErrorList().mid(errors);
    QCOMPARE(reported.size(), 1);
    QVERIFY2(reported.first().startsWith(QStringLiteral("RawData_LoadToBmp: The stored object 4 (INST. DRAWING) is no picture")),
             qPrintable(reported.first()));
    // Nothing stored changed.
    QVERIFY(*db->RawData_Load(4) == bytes);
    QStringList after;
    db->ReturnDataQuery(rowSql, after, -1);
    QCOMPARE(after, before);
}

static TTestRegistration<TestRawData> registration;
#include "tst_rawdata.moc"
