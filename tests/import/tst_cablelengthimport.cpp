// Guards the site sheets read back into CABLE on both engines: each row answers in its result
// column (unknown cable, wrong status, text date, number-formatted date, negative length, good
// row, a name stored as a number) and only good rows change; the answers are saved into the
// user's .xlsx with its other sheet and header format kept; a second run finds the status set;
// a refused header, another sheet name, a read-only file and a forced write error change nothing;
// an .xls stays as it is and is answered in an .xlsx beside it.
#include "CableReports.h"
#include "DbObj.h"
#include "ExcelIOdb.h"
#include "FeedbackWorkbook.h"
#include "ForcedWriteError.h"
#include "ImportTransaction.h"
#include "ImportedRows.h"
#include "ProjectFixture.h"
#include "SpreadsheetError.h"
#include "TestRegistry.h"
#include "XlsxPackage.h"
#include "XlsxWriter.h"
#include "uCableLengthImporter.h"

#include <QFile>
#include <QTemporaryDir>

namespace {
const QString kPssSet = QStringLiteral("ST_PSS_DATE IS NOT NULL");

// A row of the sheet: name (a number when it reads as one), length, date as serial (0: none,
// negative: the date typed as text), and whether the date cell is formatted as a date.
struct TSiteRow
{
    QVariant name;
    QVariant length;
    double serial = 0;
    bool dateFormat = true;
};

TCell Cell(const QVariant &aValue)
{
    if (aValue.typeId() == QMetaType::Int || aValue.typeId() == QMetaType::Double)
        return TCell::numeric(aValue.toDouble());
    return TCell::string(aValue.toString());
}

QString WriteLengthSheet(const QString &aFile, const QString &aLengthHeader, const QList<TSiteRow> &aRows)
{
    TWorkbook book = TCableReports::CableLengthTemplate(aLengthHeader);
    TCellFormat dateFormat;
    dateFormat.numberFormat = QStringLiteral("dd-mm-yyyy");
    const int date = book.addFormat(dateFormat);
    TCellFormat plain;
    plain.numberFormat = QStringLiteral("0");
    const int number = book.addFormat(plain);
    TWorksheet &sheet = book.sheet(1);
    for (int r = 0; r < aRows.size(); ++r) {
        const TSiteRow &row = aRows.at(r);
        sheet.setCell(r + 2, 1, Cell(row.name));
        if (row.length.isValid())
            sheet.setCell(r + 2, 2, Cell(row.length));
        if (row.serial < 0)
            sheet.setCell(r + 2, 3, TCell::string(QStringLiteral("2026-05-01")));
        else if (row.serial > 0)
            sheet.setCell(r + 2, 3, TCell::numeric(row.serial, row.dateFormat ? date : number));
    }
    TXlsxWriter::Save(book, aFile);
    return aFile;
}

QStringList Column(const QString &aFile, int aCol)
{
    const TWorkbook book = TXlsxPackage(aFile).read();
    QStringList texts;
    for (int r = 2; r <= book.sheet(1).rowCount(); ++r) {
        const TCell *cell = book.sheet(1).cell(r, aCol);
        texts << (cell ? cell->text : QString());
    }
    return texts;
}

int Fill(const QString &aFile, int aRow, int aCol)
{
    const TWorkbook book = TXlsxPackage(aFile).read();
    const TCell *cell = book.sheet(1).cell(aRow, aCol);
    return cell ? book.format(cell->format).fillColor : TCellFormat::NoColor;
}
} // namespace

class TestCableLengthImport : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void pulledLengthRows_data() { AddEngineRows(); }
    void pulledLengthRows();
    void installedAndPulledCard_data() { AddEngineRows(); }
    void installedAndPulledCard();
    void refusedHeaders_data();
    void refusedHeaders();
    void nothingHalfWritten_data() { AddEngineRows(); }
    void nothingHalfWritten();
    void xlsAnsweredBeside();

private:
    void addCables(TDbObj &aDb);
    TProjectFixture m_fixture;
    QTemporaryDir m_folder;
};

void TestCableLengthImport::addCables(TDbObj &aDb)
{
    RunFixture(aDb, QStringLiteral("INSERT INTO CABLE (CABLE_NAME, CABLE_STATUS, ST_PSS_DATE) VALUES ('P1', 'PSS', %1)"));
    RunFixture(aDb, QStringLiteral("INSERT INTO CABLE (CABLE_NAME, CABLE_STATUS) VALUES ('P2', 'REL')"));
    RunFixture(aDb, QStringLiteral("INSERT INTO CABLE (CABLE_NAME, CABLE_STATUS, ST_PSS_DATE, ST_PULL_DATE) VALUES ('P3', 'PULL', %1, %1)"));
    for (const char *name : {"P4", "P5", "P6", "1001"})
        RunFixture(aDb, QStringLiteral("INSERT INTO CABLE (CABLE_NAME, CABLE_STATUS, ST_PSS_DATE) VALUES (:N, 'PSS', %1)"),
                   {QLatin1String(name)});
}

void TestCableLengthImport::pulledLengthRows()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    addCables(*db);
    const double may1 = 46143; // 2026-05-01
    const QString file = WriteLengthSheet(m_folder.filePath(engine + QStringLiteral("-pulled.xlsx")), QStringLiteral("Pulled length"),
                                          {{"NOPE", 5, may1}, {"P2", 5, may1}, {"P3", 5, may1}, {"P4", 5, -1},
                                           {"P5", 5, may1, false}, {"P6", -2, may1}, {"P1", 12.5, may1}, {1001, 0, may1}});
    QString msg, answered;
    QVERIFY(TCableLengthImporter::ImportCableFile(db->SDACCon(), file, msg, &answered));
    QCOMPARE(answered, file);
    const QStringList expected{QStringLiteral("Cable No.  not found in database"),
                               QStringLiteral("Cable has wrong status: \"Pulling Card Sent\" has not been checked"),
                               QStringLiteral("Cable has wrong status: \"Pulled\" status already set"),
                               QStringLiteral("Value for date is not recognized as a date/time value"),
                               QStringLiteral("Value for date is not recognized as a date/time value"),
                               QStringLiteral("Length is negative"), QStringLiteral("Ok"), QStringLiteral("Ok")};
    QCOMPARE(Column(file, 4), expected);
    QCOMPARE(Fill(file, 2, 4), TFeedbackWorkbook::FormatOf(TFeedbackFormat::Bad).fillColor);
    QCOMPARE(Fill(file, 8, 4), TFeedbackWorkbook::FormatOf(TFeedbackFormat::Good).fillColor);
    // The template's other sheet and its header look are kept.
    const TWorkbook saved = TXlsxPackage(file).read();
    QCOMPARE(saved.sheetCount(), 2);
    QCOMPARE(saved.format(saved.sheet(1).cell(1, 1)->format).fillColor, 0x4472C4);
    QCOMPARE(CountRows(*db, QStringLiteral("CABLE"), QStringLiteral("CABLE_STATUS = 'PULL' AND ST_PULL = 'TESTER'")), 2);
    QCOMPARE(CountRows(*db, QStringLiteral("CABLE"), QStringLiteral("CABLE_NAME = 'P1' AND PULLED_LEN = 12.5 AND ST_PULL_DATE IS NOT NULL")), 1);
    QCOMPARE(CountRows(*db, QStringLiteral("CABLE"), QStringLiteral("CABLE_NAME = '1001' AND PULLED_LEN = 0 AND CABLE_STATUS = 'PULL'")), 1);
    QCOMPARE(CountRows(*db, QStringLiteral("CABLE"), QStringLiteral("ST_PULL IS NOT NULL")), 2);

    QVERIFY(TCableLengthImporter::ImportCableFile(db->SDACCon(), file, msg));
    QCOMPARE(Column(file, 4).mid(6), QStringList(2, QStringLiteral("Cable has wrong status: \"Pulled\" status already set")));
}

void TestCableLengthImport::installedAndPulledCard()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    addCables(*db);
    const QString installed = WriteLengthSheet(m_folder.filePath(engine + QStringLiteral("-inst.xlsx")), QStringLiteral("installed length"),
                                               {{"P1", 5, 46143}, {"P3", 7, 46143}});
    QString msg;
    QVERIFY(TCableLengthImporter::ImportCableFile(db->SDACCon(), installed, msg));
    QCOMPARE(Column(installed, 4), QStringList({QStringLiteral("Cable has wrong status: Cable must be \"pulled\""), QStringLiteral("Ok")}));
    QCOMPARE(CountRows(*db, QStringLiteral("CABLE"), QStringLiteral("CABLE_NAME = 'P3' AND CABLE_STATUS = 'INST-FT' AND INSTALLED_LEN = 7")), 1);

    TWorkbook cards = TCableReports::PulledCardSentTemplate({QStringLiteral("P2"), QStringLiteral("P1"), QStringLiteral("P2")});
    TCellFormat dateFormat;
    dateFormat.numberFormat = QStringLiteral("yyyy-mm-dd hh:mm");
    cards.sheet(1).setCell(2, 2, TCell::numeric(46143.5, cards.addFormat(dateFormat)));
    cards.sheet(1).setCell(3, 2, TCell::numeric(46143.5, cards.addFormat(dateFormat)));
    const QString cardFile = m_folder.filePath(engine + QStringLiteral("-cards.xlsx"));
    TXlsxWriter::Save(cards, cardFile);
    QVERIFY(TCableLengthImporter::ImportCableFile(db->SDACCon(), cardFile, msg));
    // The third row names P2 again: by then it is no longer released.
    QCOMPARE(Column(cardFile, 3), QStringList({QStringLiteral("Ok"), QStringLiteral("Cable has wrong status: Cable must be \"Released\""),
                                               QStringLiteral("Cable has wrong status: Cable must be \"Released\"")}));
    TQvxSQLQuery stamp(db->SDACCon());
    stamp.setSql(QStringLiteral("SELECT ST_PSS_DATE, ST_PSS FROM CABLE WHERE CABLE_NAME = 'P2'"));
    stamp.open();
    QCOMPARE(stamp.asDateTime(QStringLiteral("ST_PSS_DATE")), QDateTime(QDate(2026, 5, 1), QTime(12, 0)));
    QCOMPARE(stamp.asString(QStringLiteral("ST_PSS")), QStringLiteral("TESTER"));
}

void TestCableLengthImport::refusedHeaders_data()
{
    QTest::addColumn<QString>("sheetName");
    QTest::addColumn<QString>("a1");
    QTest::addColumn<QString>("b1");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("message");
    const QString noA = QStringLiteral("Cannort import\r\n\r\nThe import procedure expects column A to be named: \"Cable Name\"");
    const QString noB = QStringLiteral("Cannort import\r\n\r\nThe import procedure expects column B to be named: \"Pulled length\" or \"Installed Length\"");
    QTest::newRow("lower case accepted") << "Quillon Cable Length" << "cable name" << "installed length" << true << "";
    QTest::newRow("column A") << "Quillon Cable Length" << "Cable" << "Pulled length" << false << noA;
    QTest::newRow("column A empty") << "Quillon Cable Length" << "" << "Pulled length" << false << noA;
    QTest::newRow("column B") << "Quillon Cable Length" << "Cable Name" << "Length" << false << noB;
    QTest::newRow("renamed sheet") << "My lengths" << "Cable Name" << "Length" << true << "";
}

void TestCableLengthImport::refusedHeaders()
{
    QFETCH(QString, sheetName);
    QFETCH(QString, a1);
    QFETCH(QString, b1);
    QFETCH(bool, result);
    QFETCH(QString, message);
    auto db = m_fixture.connect(kSQLiteEngine);
    addCables(*db);
    TWorkbook book;
    TWorksheet &sheet = book.addSheet(sheetName);
    if (!a1.isEmpty())
        sheet.setCell(1, 1, TCell::string(a1));
    sheet.setCell(1, 2, TCell::string(b1));
    sheet.setCell(2, 1, TCell::string(QStringLiteral("P9")));
    const QString file = m_folder.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-') + QStringLiteral(".xlsx"));
    TXlsxWriter::Save(book, file);
    const QByteArray before = Hash(file);
    QString msg;
    QCOMPARE(TCableLengthImporter::ImportCableFile(db->SDACCon(), file, msg), result);
    QCOMPARE(msg, message);
    if (!result || sheetName != u"Quillon Cable Length")
        QCOMPARE(Hash(file), before);
}

void TestCableLengthImport::nothingHalfWritten()
{
    QFETCH(QString, engine);
    auto db = m_fixture.connect(engine);
    addCables(*db);
    const QString file = WriteLengthSheet(m_folder.filePath(engine + QStringLiteral("-fail.xlsx")), QStringLiteral("Pulled length"),
                                          {{"P1", 5, 46143}, {"P4", 6, 46143}});
    const QByteArray before = Hash(file);
    QString msg;
    {
        TForcedWriteError failing(*db, QStringLiteral("CABLE"), QStringLiteral("UPDATE"), QStringLiteral("NEW.CABLE_NAME = 'P4'"));
        try {
            TCableLengthImporter::ImportCableFile(db->SDACCon(), file, msg);
            QFAIL("a failed write was reported as success");
        } catch (const TImportWriteError &error) {
            QVERIFY2(error.message().contains(QLatin1String("forced failure")), qPrintable(error.message()));
            QVERIFY(error.message().endsWith(QLatin1String("Nothing was imported.")));
        }
    }
    QCOMPARE(CountRows(*db, QStringLiteral("CABLE"), QStringLiteral("ST_PULL IS NOT NULL")), 0);
    QCOMPARE(Hash(file), before);

    QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    QVERIFY_THROWS_EXCEPTION(TSpreadsheetError, TCableLengthImporter::ImportCableFile(db->SDACCon(), file, msg));
    QCOMPARE(CountRows(*db, QStringLiteral("CABLE"), QStringLiteral("ST_PULL IS NOT NULL")), 0);
}

void TestCableLengthImport::xlsAnsweredBeside()
{
    auto db = m_fixture.connect(kSQLiteEngine);
    addCables(*db);
    const QString xlsx = WriteLengthSheet(m_folder.filePath(QStringLiteral("site.xlsx")), QStringLiteral("Pulled length"),
                                          {{"P1", 5, 46143}, {"NOPE", 5, 46143}});
    const QString xls = m_folder.filePath(QStringLiteral("site.xls"));
    TExcelExporter::SaveWorkbook(TExcelExporter::OpenWorkbook(xlsx), xls);
    QFile::remove(xlsx);
    const QByteArray before = Hash(xls);
    QString msg, answered;
    QVERIFY(TCableLengthImporter::ImportCableFile(db->SDACCon(), xls, msg, &answered));
    QCOMPARE(answered, xlsx);
    QCOMPARE(Hash(xls), before);
    QCOMPARE(Column(answered, 4), QStringList({QStringLiteral("Ok"), QStringLiteral("Cable No.  not found in database")}));
    QCOMPARE(CountRows(*db, QStringLiteral("CABLE"), QStringLiteral("CABLE_NAME = 'P1' AND PULLED_LEN = 5")), 1);
}

static TTestRegistration<TestCableLengthImport> registration;
#include "tst_cablelengthimport.moc"
