// Guards the CAD product import on both engines: one export written as a workbook and as an XML
// packet gives the same preview and the same rows (continuation rows add terminals, empty and
// repeated terminals are left out, a non-consecutive repeat and existing names are refused, a
// new type brings its spec unless it exists, "A.B/C" is one equipment, a nameless first packet
// row and left-out attributes are harmless); packets that are not well-formed, declare a DTD or
// nest a million deep are refused; a packet in code page 1252 reads its letters; a forced write
// error leaves the project as it was.
#include "Cable.h"
#include "DbObj.h"
#include "ForcedWriteError.h"
#include "ImportTransaction.h"
#include "ImportedRows.h"
#include "PlandorImport.h"
#include "PlandorXmlPacket.h"
#include "ProjectFixture.h"
#include "SpreadsheetError.h"
#include "Tag.h"
#include "TestRegistry.h"
#include "XlsxWriter.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

namespace {
const QStringList kFields{"CABLE", "FROM_REF", "TO_REF", "TYPE", "FROM_LOC", "TO_LOC", "LEN", "SEGR", "FROM_TERM", "TO_TERM", "NOTE"};

// Eleven values per row; a null value is left out of the packet row.
const QList<QStringList> kRows{
    {"W1", "X1.2", "Y1", "T-NEW", "L1", "L2", "12.5", "S-NEW", "5", "7", "a"},
    {"W1", "X1.2", "Y1", "", "", "", "", "", "6", "", ""},
    {"W1", "X1.2", "Y1.3", "", "", "", "", "", "6", "8", ""},
    {"W2", "X1", "", "T-OLD", "", "", "3", "LV", "9", "", ""},
    {"W1", "X1", "", "T-OLD", "", "", "1", "LV", "", "", ""},
    {"W3", "X1", "", "", "", "", "1", "LV", "", "", ""},
    {"W4", "X1", "", "T-OLD", "", "", "1", "", "", "", ""},
    {"EXIST", "X1", "", "T-OLD", "", "", "1", "LV", "", "", ""},
    {"W5", "A.B/C", QString(), "T-OLD", "", QString(), "2", "LV", "1", QString(), QString()},
    {"W6", "Y9.1", "", "T-S", "", "", "4", "LV", "1", "", ""},
};

QString WriteWorkbook(const QString &aFile)
{
    TWorkbook book;
    TWorksheet &sheet = book.addSheet(QStringLiteral("Export"));
    for (int c = 0; c < kFields.size(); ++c)
        sheet.setCell(1, c + 1, TCell::string(kFields.at(c)));
    for (int r = 0; r < kRows.size(); ++r)
        for (int c = 0; c < kRows.at(r).size(); ++c) {
            const QString &value = kRows.at(r).at(c);
            if (c == 6)
                sheet.setCell(r + 2, c + 1, TCell::numeric(value.toDouble()));
            else if (!value.isEmpty())
                sheet.setCell(r + 2, c + 1, TCell::string(value));
        }
    TXlsxWriter::Save(book, aFile);
    return aFile;
}

QString WritePacket(const QString &aFile)
{
    QString xml = QStringLiteral("<?xml version=\"1.0\" standalone=\"yes\"?>\n<DATAPACKET Version=\"2.0\"><METADATA><FIELDS>");
    for (const QString &field : kFields)
        xml += QStringLiteral("<FIELD attrname=\"%1\" fieldtype=\"string\" WIDTH=\"50\"/>").arg(field);
    xml += QStringLiteral("</FIELDS><PARAMS/></METADATA><ROWDATA><ROW NOTE=\"nameless\"/>");
    for (const QStringList &row : kRows) {
        xml += QStringLiteral("<ROW");
        for (int c = 0; c < row.size(); ++c)
            if (!row.at(c).isNull())
                xml += QStringLiteral(" %1=\"%2\"").arg(kFields.at(c), c == 6 ? QString(row.at(c)).replace(u'.', u',') : row.at(c).toHtmlEscaped());
        xml += QStringLiteral("/>");
    }
    xml += QStringLiteral("</ROWDATA></DATAPACKET>\n");
    QFile file(aFile);
    file.open(QIODevice::WriteOnly);
    file.write(xml.toUtf8());
    return aFile;
}

QStringList Terminals(TDbObj &aDb)
{
    return Rows(aDb, QStringLiteral("SELECT t.TAG_NO, r.TERM_ROW_ID1, p.TERM_NO FROM TAG t JOIN TERMROW r ON r.TAG_SEQ_NO = t.TAG_SEQ_NO "
                                    "JOIN TERMPOINT p ON p.TERM_ROW_SEQ_NO = r.TERM_ROW_SEQ_NO ORDER BY t.TAG_NO, r.TERM_ROW_ID1, p.TERM_NO"));
}

} // namespace

class TestPlandorImport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void sameFromWorkbookAndPacket_data();
    void sameFromWorkbookAndPacket();
    void refusedPackets_data();
    void refusedPackets();
    void windows1252Packet();
    void forcedWriteError_data() { AddEngineRows(); }
    void forcedWriteError();

private:
    void addExisting(TDbObj &aDb)
    {
        RunFixture(aDb, QStringLiteral("INSERT INTO CABLE_SPEC (CABLE_SPEC_CODE) VALUES ('T-OLD')"));
        RunFixture(aDb, QStringLiteral("INSERT INTO CABLE_SPEC (CABLE_SPEC_CODE) VALUES ('T-S')"));
        RunFixture(aDb, QStringLiteral("INSERT INTO CABLE_TYPE (CABLE_TYPE, CABLE_SPEC_SEQ_NO) SELECT 'T-OLD', CABLE_SPEC_SEQ_NO FROM CABLE_SPEC "
                                       "WHERE CABLE_SPEC_CODE = 'T-OLD'"));
        RunFixture(aDb, QStringLiteral("INSERT INTO SEGREGATION (SEGREGATION_CODE) VALUES ('LV')"));
        RunFixture(aDb, QStringLiteral("INSERT INTO CABLE (CABLE_NAME) VALUES ('exist')"));
        TTag tag;
        tag.TAG_NO = QStringLiteral("Y9");
        tag.Save(aDb.SDACCon());
    }
    TProjectFixture m_fixture;
    QTemporaryDir m_folder;
};

void TestPlandorImport::sameFromWorkbookAndPacket_data()
{
    QTest::addColumn<QString>("engine");
    QTest::addColumn<QString>("extension");
    for (const QString &engine : {kSQLiteEngine, kPostgresEngine})
        for (const char *extension : {"xlsx", "XML"})
            QTest::newRow(qPrintable(engine + u' ' + QLatin1String(extension))) << engine << QString::fromLatin1(extension);
}

void TestPlandorImport::sameFromWorkbookAndPacket()
{
    QFETCH(QString, engine);
    QFETCH(QString, extension);
    auto db = m_fixture.connect(engine);
    addExisting(*db);
    const QString file = m_folder.filePath(engine + QStringLiteral("-export.") + extension);
    extension == u"XML" ? WritePacket(file) : WriteWorkbook(file);
    TPlandorImport import(db->SDACCon());
    import.ReadFile(file);
    const QList<TPlandorImport::TPreviewGroup> expected{
        {"Cables", {"W1", "W2", "W1, cannot be imported. Cable name is used.", "W3, cannot be imported. Cable type is missing.",
                    "W4, cannot be imported. Segregation code is missing.", "EXIST, cannot be imported. Cable name is used.", "W5", "W6"}},
        {"Cable types", {"T-NEW", "T-S"}},
        {"Cable specs", {"T-NEW"}},
        {"Equipment", {"X1", "Y1", "A.B/C"}},
        {"Locations", {"L1", "L2"}},
        {"Segregation codes", {"S-NEW"}}};
    QCOMPARE(import.PreviewGroups(), expected);
    QCOMPARE(import.CablesToBeImportedCount(), 4);

    import.Import();
    QCOMPARE(Terminals(*db), QStringList({"A.B/C|1|1", "X1|2|5", "X1|2|6", "Y1|1|7", "Y1|3|8"}));
    QCOMPARE(Rows(*db, QStringLiteral("SELECT c.CABLE_NAME, c.CABLE_TYPE, c.SEGREGATION_CODE, c.ESTIMATED_LEN, f.TAG_NO, t.TAG_NO "
                                      "FROM CABLE c LEFT JOIN TAG f ON f.TAG_SEQ_NO = c.FROM_TAG_SEQ_NO "
                                      "LEFT JOIN TAG t ON t.TAG_SEQ_NO = c.TO_TAG_SEQ_NO WHERE c.CABLE_NAME <> 'exist' ORDER BY c.CABLE_NAME")),
             QStringList({"W1|T-NEW|S-NEW|12.5|X1|Y1", "W2|T-OLD|LV|3|X1|", "W5|T-OLD|LV|2|A.B/C|", "W6|T-S|LV|4|Y9|"}));
    QCOMPARE(Rows(*db, QStringLiteral("SELECT ct.CABLE_TYPE, cs.CABLE_SPEC_CODE FROM CABLE_TYPE ct JOIN CABLE_SPEC cs "
                                      "ON cs.CABLE_SPEC_SEQ_NO = ct.CABLE_SPEC_SEQ_NO ORDER BY ct.CABLE_TYPE")),
             QStringList({"T-NEW|T-NEW", "T-OLD|T-OLD", "T-S|T-S"}));
    QCOMPARE(Rows(*db, QStringLiteral("SELECT TAG_NO, LOCATION_CODE FROM TAG ORDER BY TAG_NO")),
             QStringList({"A.B/C|", "X1|L1", "Y1|L2", "Y9|"}));
    QCOMPARE(CountRows(*db, QStringLiteral("LOCATION")), 2);
    QCOMPARE(CountRows(*db, QStringLiteral("SEGREGATION"), QStringLiteral("SEGREGATION_CODE = 'S-NEW'")), 1);
}

void TestPlandorImport::refusedPackets_data()
{
    QTest::addColumn<QByteArray>("packet");
    QTest::addColumn<QString>("reason");
    const QByteArray fields = "<FIELDS><FIELD attrname=\"CABLE\"/></FIELDS>";
    QTest::newRow("not well-formed") << QByteArray("<DATAPACKET>" + fields + "<ROWDATA><ROW CABLE=\"W1\"></ROWDATA>") << "";
    QTest::newRow("truncated") << QByteArray("<DATAPACKET>" + fields + "<ROWDATA><ROW CABLE=\"W1\"/>") << "";
    QTest::newRow("external entity")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY x SYSTEM \"file:///etc/passwd\">]><DATAPACKET>" + fields
                      + "<ROWDATA><ROW CABLE=\"&x;\"/></ROWDATA></DATAPACKET>")
        << "document type";
    QTest::newRow("entity expansion")
        << QByteArray("<?xml version=\"1.0\"?><!DOCTYPE d [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;\">]><DATAPACKET>"
                      + fields + "<ROWDATA><ROW CABLE=\"&b;\"/></ROWDATA></DATAPACKET>")
        << "document type";
    QTest::newRow("a million deep") << QByteArray("<DATAPACKET>").append(QByteArray("<a>").repeated(1000000)) << "nested deeper";
}

void TestPlandorImport::refusedPackets()
{
    QFETCH(QByteArray, packet);
    QFETCH(QString, reason);
    QBuffer buffer(&packet);
    buffer.open(QIODevice::ReadOnly);
    int rows = 0;
    try {
        TPlandorXmlPacket::Read(buffer, [&rows](const QStringList &) { ++rows; });
        QFAIL("the packet was read");
    } catch (const TSpreadsheetError &error) {
        QVERIFY2(error.message().startsWith(QLatin1String("The XML file cannot be read (line ")), qPrintable(error.message()));
        QVERIFY2(error.message().contains(reason), qPrintable(error.message()));
    }
    QVERIFY(rows <= 1);
}

void TestPlandorImport::windows1252Packet()
{
    // Enough rows that the text runs past the first block the decoder reads.
    QByteArray packet("<?xml version=\"1.0\" encoding=\"windows-1252\"?><DATAPACKET><METADATA><FIELDS><FIELD attrname=\"CABLE\"/>"
                      "</FIELDS></METADATA><ROWDATA>");
    for (int r = 0; r < 3000; ++r)
        packet += "<ROW CABLE=\"\xD6lpumpe \x80" + QByteArray::number(r) + "\"/>";
    packet += "</ROWDATA></DATAPACKET>";
    QBuffer buffer(&packet);
    buffer.open(QIODevice::ReadOnly);
    QStringList names;
    TPlandorXmlPacket::Read(buffer, [&names](const QStringList &aValues) { names << aValues.first(); });
    QCOMPARE(names.size(), 3000);
    QCOMPARE(names.first(), QStringLiteral("\u00D6lpumpe \u20AC0"));
    QCOMPARE(names.last(), QStringLiteral("\u00D6lpumpe \u20AC2999"));
}

void TestPlandorImport::forcedWriteError()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    addExisting(*db);
    const QString file = WritePacket(m_folder.filePath(engine + QStringLiteral("-fail.xml")));
    TPlandorImport import(db->SDACCon());
    import.ReadFile(file);
    const int before = TotalRows(*db, {"CABLE", "CABLE_TYPE", "CABLE_SPEC", "SEGREGATION", "LOCATION", "TAG", "TERMROW", "TERMPOINT"});
    TForcedWriteError failing(*db, QStringLiteral("TERMPOINT"), QStringLiteral("INSERT"), QStringLiteral("NEW.TERM_NO = '8'"));
    try {
        import.Import();
        QFAIL("a failed write was reported as success");
    } catch (const TImportWriteError &error) {
        QVERIFY2(error.message().startsWith(QLatin1String("Import error : ")), qPrintable(error.message()));
        QVERIFY(error.message().endsWith(QLatin1String("Nothing was imported.")));
    }
    QCOMPARE(TotalRows(*db, {"CABLE", "CABLE_TYPE", "CABLE_SPEC", "SEGREGATION", "LOCATION", "TAG", "TERMROW", "TERMPOINT"}), before);
}

static TTestRegistration<TestPlandorImport> registration;
#include "tst_plandorimport.moc"
