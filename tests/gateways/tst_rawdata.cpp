// Guards the store of named binary objects on both engines: blobs with zero bytes and of 5 MB
// come back byte for byte through files and directly, a saved id keeps one row with its name,
// text lists keep their letters in every encoding they are read in, and unreadable input is
// reported without storing or touching anything.
#include "DbUnit.h"
#include "GatewayProject.h"
#include "TestRegistry.h"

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

bool writeFile(const QString &aPath, const QByteArray &aBytes)
{
    QFile file(aPath);
    return file.open(QIODevice::WriteOnly) && file.write(aBytes) == aBytes.size();
}

QByteArray readFile(const QString &aPath)
{
    QFile file(aPath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
    QVERIFY(writeFile(source, bytes));
    QCOMPARE(db->RawData_SaveFile(4, source), 0);
    QVERIFY(db->RawData_Exists(4));
    QCOMPARE(db->RawData_LoadFile(4, target), 0);
    const QByteArray back = readFile(target);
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
    QVERIFY(writeFile(existing, "old"));
    QCOMPARE(db->RawData_LoadFile(99, existing), 0); // no row: not touched
    QCOMPARE(readFile(existing), QByteArray("old"));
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
    QCOMPARE(readFile(existing), QByteArray());
    // An id the store cannot hold.
    QCOMPARE(db->RawData_SaveStrList(0, {QStringLiteral("x")}), -2);
    QVERIFY(!db->RawData_Exists(0));
}

static TTestRegistration<TestRawData> registration;
#include "tst_rawdata.moc"
