// The cable-length and pulled-card templates read back by the program's own reader and by an
// independent one.
#include "CableReports.h"
#include "ExcelIOdb.h"
#include "TestRegistry.h"
#include "Workbook.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// Saves a template to a temporary file and checks it twice, first with TExcelExporter and then
// with openpyxl in a separate process. A mistake that the program makes alike in writing and
// reading would pass the first check but not the second.
class TestTemplates : public QObject
{
    Q_OBJECT

private slots:
    void readBack_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QStringList>("header");
        QTest::addColumn<QStringList>("names");
        // Widths as stored: 9000/256 characters plus the file format's cell padding.
        QTest::addColumn<QString>("widths");
        // The widths list has one entry for each header column. For the first one, 9000/256 is
        // 35.16, and the padding of about 0.70 makes it 35.86.
        QTest::newRow("pulled length") << "length" << "Quillon Cable Length"
                                       << QStringList{"Cable name", "Pulled Length", "Date", "Status (output)"} << QStringList()
                                       << "A=35.86 B=24.14 C=24.14 D=78.86";
        QTest::newRow("installed length") << "installed" << "Quillon Cable Length"
                                          << QStringList{"Cable name", "Installed Length", "Date", "Status (output)"}
                                          << QStringList() << "A=35.86 B=24.14 C=24.14 D=78.86";
        // The names are neither in text order nor in number order, so a template that sorts them
        // fails. The name 1001 looks like a number but must read back as the same text.
        QTest::newRow("pulled card") << "card" << "Quillon Pulled Card Sent"
                                     << QStringList{"Cable name", "Date", "Status (output)"}
                                     << QStringList{"K-10", "K-2", "1001"} << "A=35.86 B=35.86 C=78.86";
        QTest::newRow("pulled card, no cables") << "card" << "Quillon Pulled Card Sent"
                                                << QStringList{"Cable name", "Date", "Status (output)"} << QStringList()
                                                << "A=35.86 B=35.86 C=78.86";
    }
    void readBack()
    {
        QFETCH(QString, kind);
        QFETCH(QString, sheet);
        QFETCH(QStringList, header);
        QFETCH(QStringList, names);
        QFETCH(QString, widths);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("template.xlsx"));
        // The two length kinds differ just in the title of their second column, which is passed on
        // from the expected header.
        if (kind == QLatin1String("card"))
            TCableReports::Save(TCableReports::PulledCardSentTemplate(names), file);
        else
            TCableReports::Save(TCableReports::CableLengthTemplate(header.at(1)), file);

        const TWorkbook own = TExcelExporter::OpenWorkbook(file);
        QCOMPARE(own.sheetCount(), 2);
        QCOMPARE(own.sheetNames().first(), sheet);
        // Sheets are counted from 1 here, so this is the first sheet, the one the user sees on
        // opening.
        QCOMPARE(own.activeSheet(), 1);
        const TWorksheet &first = own.sheet(1);
        // One header row plus a row for each name; a template without names has the header alone.
        QCOMPARE(first.rowCount(), 1 + int(names.size()));
        for (int column = 1; column <= header.size(); ++column)
            QCOMPARE(first.cell(1, column)->text, header.at(column - 1));
        // Rows are counted from 1 and the header takes the first, so names.at(0) is in row 2.
        for (int row = 0; row < names.size(); ++row)
            QCOMPARE(first.cell(row + 2, 1)->text, names.at(row));
        QCOMPARE(own.sheet(2).rowCount(), 0);

        QProcess reader;
        // Needs Python at this path with openpyxl installed. The script prints four lines: the
        // sheets, the column widths, the look of cell A1, and the names below the header.
        reader.start(QStringLiteral("/usr/bin/python3"),
                     {QStringLiteral("-c"),
                      QStringLiteral("import openpyxl,sys\nwb=openpyxl.load_workbook(sys.argv[1])\nws=wb.worksheets[0]\n"
                                     "print(wb.sheetnames[0], len(wb.sheetnames), wb.active.title == ws.title)\n"
                                     "print(' '.join('%s=%.2f' % (c, ws.column_dimensions[c].width) for c in 'ABCD'[:ws.max_column]))\n"
                                     "print(ws['A1'].fill.fgColor.rgb, ws['A1'].font.color.rgb, ws['A1'].number_format)\n"
                                     "print('|'.join(str(ws.cell(r, 1).value) for r in range(2, ws.max_row + 1)))"),
                      file});
        QVERIFY(reader.waitForFinished(60000));
        const QStringList lines = QString::fromUtf8(reader.readAllStandardOutput()).split(QLatin1Char('\n'));
        // If the script fails it prints fewer lines, and its error output becomes the message. The
        // check also protects the at() calls below.
        QVERIFY2(lines.size() >= 4, qPrintable(QString::fromUtf8(reader.readAllStandardError())));
        // The name of the first sheet, the number of sheets, and True when the first sheet is the
        // active one.
        QCOMPARE(lines.at(0), sheet + QStringLiteral(" 2 True"));
        // The script stops at the last used column, so the pulled card gives three widths and the
        // length templates four.
        QCOMPARE(lines.at(1), widths);
        QCOMPARE(lines.at(2), QStringLiteral("FF4472C4 FFFFFFFF General"));
        // With no names the script prints an empty line, which equals the empty join.
        QCOMPARE(lines.at(3), names.join(QLatin1Char('|')));
    }
};

static TTestRegistration<TestTemplates> registration;
#include "tst_templates.moc"
