// The pull, status and termination reports of one cable: the pages read back in order, the
// route and wire lists continued on new pages, failures that leave no file, and the cable read
// from both engines with its codes missing.
#include "ObjectsFixture.h"
#include "PdfCanvas.h"
#include "ReportCable.h"
#include "ReportError.h"
#include "ReportWordWrap.h"
#include "ReportsFixture.h"
#include "TestRegistry.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {
// Every kind but "pull" and "status" ends in the last branch, so "term" gives the termination
// report and so does a misspelt kind. Initials and print time are fixed, which keeps the printed
// head the same on every run; "QA" is one of the texts pages() looks for.
std::unique_ptr<TCableReport> NewReport(const QString &aKind)
{
    std::unique_ptr<TCableReport> report;
    if (aKind == QLatin1String("pull"))
        report = std::make_unique<TCablePullReport>();
    else if (aKind == QLatin1String("status"))
        report = std::make_unique<TCableStatusReport>();
    else
        report = std::make_unique<TCableTermReport>();
    report->Initials = QStringLiteral("QA");
    report->Printed = QDateTime(QDate(2026, 12, 31), QTime(15, 0));
    return report;
}

// The lines of the route text at 8 pt between x 20 and 160.
int RouteLines(const QString &aText)
{
    // Declared before the canvas and so destroyed after it: the folder that holds measure.pdf is
    // still there when the canvas goes out of scope.
    QTemporaryDir dir;
    TPdfCanvas canvas(dir.filePath(QStringLiteral("measure.pdf")), TPdfCanvas::TOrientation::Portrait);
    // The font has to be set before the wrap, because line breaks depend on the text width at that
    // size. Only the line count is used; the measuring PDF is never read.
    canvas.setFont(8);
    return WordWrap(canvas, aText, 20, 160, 0, 4, 0, false).Lines;
}

// Replaces only the body of the pull report, so everything else Write does is the real code and
// the error comes up from the middle of it.
class BodyFails : public TCablePullReport
{
protected:
    void WriteReportBody() override { throw TReportError(QStringLiteral("body failed")); }
};
} // namespace

// Qt Test runs the private slots one by one, and a slot with a partner ending in _data once per
// row of that partner. QFETCH finds a column by the name and type given to addColumn, so both
// places have to change together.
class TestCableReport : public QObject
{
    Q_OBJECT

private slots:
    void pages_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("ordered");
        // The part common to the three reports, in the order pdftotext -layout gives it: a row of
        // labels, then the row of their values. The numbers come from FixtureCable: 1 group, 4
        // wires and 2.5 give "1x4x2.5 mm²", and 1,240.75 is the routed 1,234.50 plus the taras
        // 2.50 and 3.75. The tag description breaks after "north" because the blank there is its
        // 38th character, the last place descriptionSplit allows.
        const QStringList head{QStringLiteral("Init"), QStringLiteral("Date"), QStringLiteral("QA"),
                               QStringLiteral("Cable name"), QStringLiteral("Description"), QStringLiteral("Cable status"),
                               QStringLiteral("Segregation code"), QStringLiteral("K-1001"), QStringLiteral("Feeder pump P1"),
                               QStringLiteral("PULL"), QStringLiteral("HV"), QStringLiteral("Cable type"),
                               QStringLiteral("Cable size"), QStringLiteral("Cable drum"), QStringLiteral("NYY-J"),
                               QStringLiteral("Power cable"), QStringLiteral("1x4x2.5 mm\u00B2"), QStringLiteral("DR-7"),
                               QStringLiteral("Remark"), QStringLiteral("Check gland"), QStringLiteral("Cable Lengths"),
                               QStringLiteral("Estimated"), QStringLiteral("Routed"), QStringLiteral("Routed + Tara"),
                               QStringLiteral("Pulled"), QStringLiteral("Installed"), QStringLiteral("0.00 m"),
                               QStringLiteral("1,234.50 m"), QStringLiteral("1,240.75 m"), QStringLiteral("1,241.00 m"),
                               QStringLiteral("From"), QStringLiteral("To"), QStringLiteral("Node"), QStringLiteral("Tara length"),
                               QStringLiteral("N-10"), QStringLiteral("2.50 m"), QStringLiteral("N-20"), QStringLiteral("3.75 m"),
                               QStringLiteral("Main cooling water pump for the north"), QStringLiteral("turbine hall"),
                               QStringLiteral("Brass gland")};
        // "3" is the number of route entries and 1,234.50 the RouteLength of the fixture. The
        // entries are expected joined by an en dash with a blank on each side, the separator
        // routePagination uses to measure.
        QTest::newRow("pull") << "pull"
                              << (QStringList{QStringLiteral("Tarvelin Quillon - Pull Report")} + head
                                  + QStringList{QStringLiteral("Route"), QStringLiteral("Segments"), QStringLiteral("Length"),
                                                QStringLiteral("3"), QStringLiteral("1,234.50 m"),
                                                QStringLiteral("NC-A (S1) \u2013 NC-B (S2) \u2013 NC-C (S3)")});
        // The fixture signs the creation (ENG), the routing (RT) and the pulling (PL). The other
        // statuses have no value there, so just their labels are expected, which shows that
        // unsigned rows are printed too.
        QTest::newRow("status") << "status"
                                << (QStringList{QStringLiteral("Tarvelin Quillon - Status Report")} + head
                                    + QStringList{QStringLiteral("Standard statuses"), QStringLiteral("Status"),
                                                  QStringLiteral("Initials"), QStringLiteral("Created"), QStringLiteral("ENG"),
                                                  QStringLiteral("Routed"), QStringLiteral("RT"), QStringLiteral("Released"),
                                                  QStringLiteral("Pulling card sent"), QStringLiteral("Pulled"),
                                                  QStringLiteral("PL"), QStringLiteral("Approved"),
                                                  QStringLiteral("Special statuses"), QStringLiteral("Suspended"),
                                                  QStringLiteral("Pre-wired")});
        // The row is called "termination" but the kind is "term", which also becomes part of the
        // file name. "Green/yellow" belongs to the third wire, which has no terminal at either end
        // and must be listed all the same.
        QTest::newRow("termination") << "term"
                                     << (QStringList{QStringLiteral("Tarvelin Quillon - Termination Report")} + head
                                         + QStringList{QStringLiteral("Terminal list"), QStringLiteral("Termrow"),
                                                       QStringLiteral("Conn.point"), QStringLiteral("Color"),
                                                       QStringLiteral("X1"), QStringLiteral("Brown"), QStringLiteral("X9"),
                                                       QStringLiteral("Blue"), QStringLiteral("Green/yellow")});
    }
    void pages()
    {
        QFETCH(QString, kind);
        QFETCH(QStringList, ordered);
        auto report = NewReport(kind);
        report->FileName = ReportOutputFile(QStringLiteral("K-1001_%1.pdf").arg(kind));
        // Reports stay in the output folder between runs. Without this, a PDF from an earlier run
        // could satisfy the checks below although nothing was written now.
        QFile::remove(report->FileName);
        report->Write(FixtureCable());
        // The report's own count and the count pdfinfo finds in the file are checked separately,
        // so a page that is counted but not written, or the reverse, shows up.
        QCOMPARE(report->PageCount(), 1);
        QCOMPARE(PdfInfo(report->FileName, QStringLiteral("Pages")), QStringLiteral("1"));
        // 595 x 842 points is A4 upright, 210 x 297 mm.
        QVERIFY(PdfInfo(report->FileName, QStringLiteral("Page size")).startsWith(QStringLiteral("595 x 842 pts (A4)")));
        // Looks for the name inside the pdffonts output, which is a whole table and may put a
        // subset prefix before the font name.
        QVERIFY(PdfInfo(report->FileName, QStringLiteral("fonts")).contains(QStringLiteral("LiberationSans")));
        QString missing;
        // On a failure the message is the first text not found after the ones before it. That text
        // may well be on the page, but too early.
        QVERIFY2(InOrder(PdfText(report->FileName), ordered, &missing), qPrintable(missing));
    }

    // The first page holds (287 - 142) / 4 = 36 route lines below the fixed blocks, every later
    // page 65 under its own head; a route entry of 300 letters without a blank still ends.
    void routePagination_data()
    {
        QTest::addColumn<QStringList>("entries");
        // Both %1 in the pattern are filled by the one arg call. Padding to three digits keeps a
        // name from being found inside another: an unpadded NCO-1 would also match in NCO-10.
        QStringList many;
        for (int i = 1; i <= 200; ++i)
            many << QStringLiteral("NCO-%1 (SEG-%1)").arg(i, 3, 10, QLatin1Char('0'));
        QTest::newRow("200 entries") << many;
        // One word far wider than the line, with no blank to wrap at, so the wrap has to cut
        // inside the word and still come to an end.
        QTest::newRow("300-letter entry") << QStringList{QString(300, QLatin1Char('W'))};
        QTest::newRow("no route") << QStringList();
    }
    void routePagination()
    {
        QFETCH(QStringList, entries);
        TCableReportData data = FixtureCable();
        data.RouteEntries = entries;
        auto report = NewReport(QStringLiteral("pull"));
        // The number of entries, 200, 1 or 0, keeps the rows from overwriting each other's file.
        report->FileName = ReportOutputFile(QStringLiteral("route-%1.pdf").arg(entries.size()));
        report->Write(data);
        // The text is joined just as the report prints it, since another separator would wrap
        // differently and give a wrong expected page count.
        const int lines = RouteLines(entries.join(QStringLiteral(" \u2013 ")));
        // 36 lines give 1 page, 37 give 1 + ceil(1/65) = 2, 101 still 2 and 102 give 3. Dividing
        // by 65.0 matters: with a whole number the division would truncate before ceil sees it.
        const int expected = 1 + (lines > 36 ? int(std::ceil((lines - 36) / 65.0)) : 0);
        QCOMPARE(report->PageCount(), expected);
        QCOMPARE(PdfInfo(report->FileName, QStringLiteral("Pages")).toInt(), expected);
        // Each page after the first has to begin with the report title again, so the route lines
        // start below a head and not at the top edge.
        for (int page = 2; page <= expected; ++page)
            QVERIFY(PdfText(report->FileName, page).trimmed().startsWith(QStringLiteral("Tarvelin Quillon - Pull Report")));
        // The end of the route must be on the last page. For "NCO-200 (SEG-200)", 17 characters
        // long, right(20) is the whole entry; for the long word it is a run of 20 letters, as the
        // word itself is spread over several lines.
        if (!entries.isEmpty())
            QVERIFY(PdfText(report->FileName, expected).contains(entries.last().right(20)));
        // Checks that no entry is lost or swapped at a page break. Only the part before the blank
        // is compared, because a line may wrap between the name and the segment in brackets.
        if (entries.size() == 200) {
            QStringList names;
            for (const QString &entry : entries)
                names << entry.section(QLatin1Char(' '), 0, 0);
            QVERIFY(InOrder(PdfText(report->FileName), names));
        }
    }

    void wireListContinues()
    {
        TCableReportData data = FixtureCable();
        // The three wires of the fixture go first, so the list holds exactly the 80 made here,
        // with W1 to W80 in the color field to tell them apart.
        data.Wires.clear();
        for (int i = 1; i <= 80; ++i)
            data.Wires.push_back({QStringLiteral("X1"), QString::number(i), QString(), QStringLiteral("1"),
                                  QStringLiteral("W%1").arg(i), QString(), QString(), QString()});
        auto report = NewReport(QStringLiteral("term"));
        report->FileName = ReportOutputFile(QStringLiteral("K-1001_term_80.pdf"));
        report->Write(data);
        QCOMPARE(report->PageCount(), 2);
        const QString second = PdfText(report->FileName, 2);
        // The second page repeats the title and the column heads before it goes on with the wires,
        // and the last wire is on it.
        QVERIFY(InOrder(second, {QStringLiteral("Tarvelin Quillon - Termination Report"), QStringLiteral("Termrow"),
                                 QStringLiteral("Conn.point"), QStringLiteral("W80")}));
        QVERIFY(!PdfText(report->FileName, 1).contains(QStringLiteral("W80")));
    }

    // A failure leaves no file and no temporary beside it, and an older report stays as it was.
    void failureLeavesNoFile()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("K-1001_pull.pdf"));
        {
            // The inner block closes the file, which puts its bytes on disk before the report gets
            // to work on the same path.
            QFile old(target);
            QVERIFY(old.open(QIODevice::WriteOnly));
            old.write("old report");
        }
        BodyFails failing;
        failing.FileName = target;
        QVERIFY_THROWS_EXCEPTION(TReportError, failing.Write(FixtureCable()));
        // A temporary left in the folder would turn up here as a second name.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("K-1001_pull.pdf")});
        QFile old(target);
        QVERIFY(old.open(QIODevice::ReadOnly));
        // Comparing the content as well shows that the target was neither truncated nor replaced
        // before the body failed.
        QCOMPARE(old.readAll(), QByteArray("old report"));

        auto report = NewReport(QStringLiteral("pull"));
        // The "folder" in this path is the plain file written above, so nothing can be created
        // below it, whatever rights the user running the test has.
        report->FileName = dir.filePath(QStringLiteral("K-1001_pull.pdf/inside.pdf"));
        try {
            report->Write(FixtureCable());
            QFAIL("a report into a folder that cannot exist was written");
        } catch (const TReportError &error) {
            // The message has to name the file that could not be written, not just say that
            // writing failed.
            QVERIFY(error.message().contains(QStringLiteral("inside.pdf")));
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("K-1001_pull.pdf")});
    }

    void descriptionSplit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        // No blank, no split: 39 letters stay whole although they pass the 38 characters within
        // which a blank is looked for.
        QTest::newRow("39 stays") << QString(39, QLatin1Char('a')) << QString(39, QLatin1Char('a')) << QString();
        // 37 letters put the blank at the 38th character, the last position that still splits. The
        // blank itself belongs to neither part.
        QTest::newRow("blank at 38") << QString(37, QLatin1Char('a')) + QStringLiteral(" bbb") << QString(37, QLatin1Char('a'))
                                     << QStringLiteral("bbb");
        // One letter more moves the blank to the 39th character, and the text stays in one piece.
        QTest::newRow("blank beyond 38") << QString(38, QLatin1Char('a')) + QStringLiteral(" b") << QString(38, QLatin1Char('a')) + QStringLiteral(" b")
                                         << QString();
        // Blanks are the 3rd and 6th characters, and the later one wins. The second part is not
        // split again, even at 40 letters.
        QTest::newRow("last blank") << QStringLiteral("ab cd ") + QString(40, QLatin1Char('e'))
                                    << QStringLiteral("ab cd") << QString(40, QLatin1Char('e'));
    }
    void descriptionSplit()
    {
        QFETCH(QString, text);
        QFETCH(QString, first);
        QFETCH(QString, second);
        const auto parts = TCableReport::SplitDescription(text);
        QCOMPARE(parts.first, first);
        QCOMPARE(parts.second, second);
    }

    // A cable without type, ends or drum and with a segregation no table knows is still
    // reported, with empty values; the other cable's wires come with their terminals.
    void readFromDatabase_data() { AddEngineRows(); }
    void readFromDatabase()
    {
        QFETCH(QString, engine);
        TEngineFixture fixture;
        auto db = NewProject(fixture, engine);
        const QSqlDatabase con = db->SDACCon();
        // BARE gets a name and a segregation code that has no row of its own, and nothing else, so
        // each lookup the reader makes for it finds no partner.
        RunSql(con, QStringLiteral("INSERT INTO CABLE (CABLE_NAME, SEGREGATION_CODE) VALUES ('BARE', 'ZZ')"));
        RunSql(con, QStringLiteral("INSERT INTO CABLE_SPEC (CABLE_SPEC_CODE, NBR_GROUPS, NBR_WIRES, CROSS_SEC_SIZE) VALUES ('S4', 1, 4, 2.5)"));
        // INSERT with SELECT takes the generated key from the table instead of assuming a number.
        // It adds one row per row found, so a second specification inserted before this would also
        // give a second type.
        RunSql(con, QStringLiteral("INSERT INTO CABLE_TYPE (CABLE_TYPE, DESCRIPTION, CABLE_SPEC_SEQ_NO) "
                                   "SELECT 'NYY', 'Power', CABLE_SPEC_SEQ_NO FROM CABLE_SPEC"));
        RunSql(con, QStringLiteral("INSERT INTO TAG_CATEGORY (TAG_CATEGORY, DESCRIPTION) VALUES ('EQ', 'Equipment')"));
        RunSql(con, QStringLiteral("INSERT INTO TAG (TAG_NO, TAG_CATEGORY, DESCRIPTION) VALUES ('P1', 'EQ', 'Pump')"));
        // Only the from end is set; FULL has no to tag, which the empty to fields further down
        // rely on.
        RunSql(con, QStringLiteral("INSERT INTO CABLE (CABLE_NAME, CABLE_TYPE, FROM_TAG_SEQ_NO, ROUTED_LEN) "
                                   "SELECT 'FULL', 'NYY', TAG_SEQ_NO, 12.5 FROM TAG"));
        const int bare = IntOf(con, QStringLiteral("SELECT CABLE_SEQ_NO FROM CABLE WHERE CABLE_NAME = 'BARE'"));
        const int full = IntOf(con, QStringLiteral("SELECT CABLE_SEQ_NO FROM CABLE WHERE CABLE_NAME = 'FULL'"));
        RunSql(con, QStringLiteral("INSERT INTO TERMROW (TAG_SEQ_NO, TERM_ROW_ID1) SELECT TAG_SEQ_NO, 'X1' FROM TAG"));
        RunSql(con, QStringLiteral("INSERT INTO TERMPOINT (TERM_ROW_SEQ_NO, TERM_NO, TERM_ALPHA_CODE) "
                                   "SELECT TERM_ROW_SEQ_NO, '7', 'A' FROM TERMROW"));
        // The wires hang on the cable through TAG_SEQ_NO, which takes the cable's key here. Wire 2
        // is inserted before wire 1 on purpose for the check below: the reader must return them by
        // number, not by insertion.
        RunSql(con, QStringLiteral("INSERT INTO CABLE_WIRE (TAG_SEQ_NO, WIRE_GROUP, WIRE_NO, WIRE_COLOR) VALUES (%1, '1', '2', 'BU'), "
                                   "(%1, '1', '1', 'BN')").arg(full));
        // Connects wire 1 alone, and only at its from end: the to terminal is 0. The 'b' for the
        // to end is stored but must not come out, as there is no terminal it could belong to.
        RunSql(con, QStringLiteral("INSERT INTO CONN (FROM_TERM_SEQ_NO, TO_TERM_SEQ_NO, CABLE_WIRE_SEQ_NO, FROM_CONN_POINT, TO_CONN_POINT) "
                                   "SELECT (SELECT MIN(TERM_SEQ_NO) FROM TERMPOINT), 0, CABLE_WIRE_SEQ_NO, 'a', 'b' "
                                   "FROM CABLE_WIRE WHERE WIRE_NO = '1'"));

        TCableReportData bareData;
        // The error is caught and handed back, so a failing query shows its database message in
        // the test output.
        const auto error = CaughtDbError([&] { bareData = TCableReportReader::Read(con, bare); });
        QVERIFY2(!error, error ? qPrintable(error->message()) : "");
        QCOMPARE(bareData.text(QStringLiteral("CABLE_NAME")), QStringLiteral("BARE"));
        // The code itself is kept although no table explains it; the type and tag texts below come
        // back empty rather than as an error.
        QCOMPARE(bareData.text(QStringLiteral("SEGREGATION_CODE")), QStringLiteral("ZZ"));
        QCOMPARE(bareData.text(QStringLiteral("CABLE_TYPE_DESCRIPTION")), QString());
        QCOMPARE(bareData.text(QStringLiteral("FROM_TAG_NO")), QString());
        QVERIFY(bareData.Wires.empty());

        const TCableReportData fullData = TCableReportReader::Read(con, full);
        QCOMPARE(fullData.text(QStringLiteral("CABLE_TYPE_DESCRIPTION")), QStringLiteral("Power"));
        QCOMPARE(fullData.text(QStringLiteral("FROM_TAG_DESCRIPTION")), QStringLiteral("Pump"));
        QCOMPARE(fullData.value(QStringLiteral("ROUTED_LEN")).toDouble(), 12.5);
        QCOMPARE(fullData.Wires.size(), size_t(2));
        // Wire 1 comes first with its from terminal X1/7 and point a. The three to fields are
        // empty, and the stored color code BN is turned into "Brown".
        const TCableReportWire &first = fullData.Wires.front();
        QCOMPARE(QStringList({first.FromTermRow, first.FromTermpoint, first.FromConnPoint, first.Group, first.Color,
                              first.ToTermpoint, first.ToTermRow, first.ToConnPoint}),
                 QStringList({QStringLiteral("X1"), QStringLiteral("7"), QStringLiteral("a"), QStringLiteral("1"),
                              QStringLiteral("Brown"), QString(), QString(), QString()}));
        // Wire 2 has no connection at all and is still in the list.
        QCOMPARE(fullData.Wires.back().Color, QStringLiteral("Blue"));

        // The same cable again, this time through Generate, which reads by CableSeqNo and then
        // writes. The engine is part of the file name, so both results remain to be looked at.
        auto report = NewReport(QStringLiteral("pull"));
        report->CableSeqNo = bare;
        report->FileName = ReportOutputFile(QStringLiteral("BARE_pull_%1.pdf").arg(engine));
        report->Generate(con);
        // Without a route the segment count is printed as 0 and not left blank.
        QVERIFY(InOrder(PdfText(report->FileName), {QStringLiteral("BARE"), QStringLiteral("ZZ"), QStringLiteral("Route"),
                                                    QStringLiteral("0")}));
        // No cable has this key. Generate has to throw and not write a report full of empty
        // values.
        report->CableSeqNo = 999999;
        QVERIFY_THROWS_EXCEPTION(TReportError, report->Generate(con));
    }
};

// A static object is constructed before main runs, so the class is registered by the time main
// starts the tests. Being static, it can share its name with the one in the other test file.
static TTestRegistration<TestCableReport> registration;
#include "tst_cablereport.moc"
