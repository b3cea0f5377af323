// The cable list PDF: chapters per segregation in sort order with unknown codes last, the
// contents and page numbers, boxes moved to a new page and routes continued under their own
// heading.
#include "CableListReader.h"
#include "ObjectsFixture.h"
#include "ReportError.h"
#include "ReportList.h"
#include "ReportsFixture.h"
#include "TestRegistry.h"

#include <QDir>
#include <QtTest>

namespace {
// The lengths are ready-made texts that the report only prints: 15.50 is 12.50 + 1.00 + 2.00,
// worked out here by hand. Changing one of them means changing the sum too.
TCableData Cable(const QString &aSegregation, const QString &aName, const QString &aRoute = QStringLiteral("N1 \u2013 N2"))
{
    TCableData c;
    c.Segregation = aSegregation;
    c.CableID = aName;
    c.CableType = QStringLiteral("NYY 3x2.5");
    c.Comment = QStringLiteral("Remark of ") + aName;
    c.FromNode = QStringLiteral("N1");
    c.ToNode = QStringLiteral("N2");
    c.FromTag = QStringLiteral("P1 Pump");
    c.ToTag = QStringLiteral("MCC1 Motor control");
    c.Length = QStringLiteral("12.50");
    c.TaraFrom = QStringLiteral("1.00");
    c.TaraTo = QStringLiteral("2.00");
    c.LengthPlusTara = QStringLiteral("15.50");
    c.DrumName = QStringLiteral("DR-1");
    c.Route = aRoute;
    return c;
}

// Takes the base class, so the cable list and the cableway list get the same head data. Callers
// that need other segregations clear the list afterwards.
void Fill(TListReport &aReport, const QString &aFile)
{
    aReport.FileName = ReportOutputFile(aFile);
    aReport.Document = QStringLiteral("D1");
    aReport.ProjectNumber = QStringLiteral("P-100");
    aReport.ProjectName = QStringLiteral("North plant");
    aReport.Initials = QStringLiteral("QA");
    aReport.Date = QStringLiteral("31/12/2026");
    aReport.Revision = QStringLiteral("B");
    // The last number of each entry decides the chapter order, HV 1, LV 2, IS 3. The entries are
    // deliberately not listed that way, so a report that simply followed the list would fail in
    // chapters().
    aReport.SegregationList = {{QStringLiteral("LV"), QStringLiteral("Low voltage"), 2},
                               {QStringLiteral("HV"), QStringLiteral("High voltage"), 1},
                               {QStringLiteral("IS"), QStringLiteral("Instrument"), 3}};
}
} // namespace

// Each test that writes a PDF builds its own report and gives it a file name of its own, since the
// files all land in one folder and stay there.
class TestListReport : public QObject
{
    Q_OBJECT

private slots:
    // 40 cables in three segregations and one without any: the empty code sorts last and is
    // a chapter of its own, titled without the missing code and description.
    void chapters()
    {
        TCableListReport report;
        Fill(report, QStringLiteral("D1_CableList.pdf"));
        report.System = QStringLiteral("SYS-1");
        // Remainder 1 is sent to index 0 below, so the empty string at index 1 is just a
        // placeholder and is never picked.
        const QStringList codes{QStringLiteral("IS"), QString(), QStringLiteral("LV"), QStringLiteral("HV")};
        // Gives 20 cables in IS, 10 in LV, 9 in HV and one, i = 7, without a code. The names run
        // down from K-40 to K-1, so the input is in reverse and sorting has something to do.
        for (int i = 0; i < 40; ++i)
            report.CableData << Cable(i == 7 ? QString() : codes.at(i % 4 == 1 ? 0 : i % 4),
                                      QStringLiteral("K-%1").arg(40 - i));
        // Sorting is a step of its own before Build; the checks on CableData below look at the
        // order it leaves behind.
        report.SortCables();
        report.Build();
        QCOMPARE(report.CableData.last().Segregation, QString());
        QCOMPARE(report.CableData.first().Segregation, QStringLiteral("HV"));
        QStringList firstNames;
        for (int i = 0; i < 4; ++i)
            firstNames << report.CableData.at(i).CableID;
        // The HV cables are those with i = 39, 35, 31, 27 and so on, hence K-1, K-5, K-9, K-13.
        // The numbers in the names are compared as numbers: plain text order would put K-13 right
        // after K-1.
        QCOMPARE(firstNames, QStringList({QStringLiteral("K-1"), QStringLiteral("K-5"), QStringLiteral("K-9"), QStringLiteral("K-13")}));
        QCOMPARE(PdfInfo(report.FileName, QStringLiteral("Pages")).toInt(), report.PageCount());
        // A4 lying on its side, unlike the upright reports of a single cable.
        QVERIFY(PdfInfo(report.FileName, QStringLiteral("Page size")).startsWith(QStringLiteral("842 x 595 pts (A4)")));
        const QString cover = PdfText(report.FileName, 1);
        QVERIFY(InOrder(cover, {QStringLiteral("North plant"), QStringLiteral("P-100"), QStringLiteral("DOC.NO.: D1"),
                                QStringLiteral("Cable list"), QStringLiteral("System: SYS-1"), QStringLiteral("Revision: B")}));
        // The contents have to start on a page of their own, after the cover.
        QVERIFY(!cover.contains(QStringLiteral("Table of contents")));
        const QString contents = PdfText(report.FileName, 2);
        QString missing;
        // Chapters are numbered in segregation order, not in the order of SegregationList. The
        // fourth title is a bare "Cable list": without code and description the dashes that would
        // join them are left out too. The contents page carries the number 0.1, before the first
        // chapter.
        QVERIFY2(InOrder(contents, {QStringLiteral("Project no:"), QStringLiteral("P-100"), QStringLiteral("Cable list"),
                                    QStringLiteral("Revision:"), QStringLiteral("Title"), QStringLiteral("Chapter"),
                                    QStringLiteral("HV - High voltage - Cable list"), QStringLiteral("1"),
                                    QStringLiteral("LV - Low voltage - Cable list"), QStringLiteral("2"),
                                    QStringLiteral("IS - Instrument - Cable list"), QStringLiteral("3"),
                                    QStringLiteral("Cable list"), QStringLiteral("4"),
                                    QStringLiteral("Table of contents"), QStringLiteral("0.1")}, &missing),
                 qPrintable(missing));
        // A chapter opens with a title page numbered 1.0.1, and its boxes begin on the next page
        // with 1.1.
        QVERIFY(InOrder(PdfText(report.FileName, 3), {QStringLiteral("HV - High voltage"), QStringLiteral("1.0.1")}));
        // K-1 is the first cable after sorting, so its box heads the first list page; the expected
        // values are those set in Cable().
        QVERIFY2(InOrder(PdfText(report.FileName, 4),
                         {QStringLiteral("Cable name:"), QStringLiteral("K-1"), QStringLiteral("Cable type:"),
                          QStringLiteral("Routed:"), QStringLiteral("12.50"), QStringLiteral("Remark:"),
                          QStringLiteral("Remark of K-1"), QStringLiteral("From node:"), QStringLiteral("N1"),
                          QStringLiteral("From:"), QStringLiteral("P1 Pump"), QStringLiteral("To node:"),
                          QStringLiteral("Routed + Tara:"), QStringLiteral("15.50"), QStringLiteral("Cable drum:"),
                          QStringLiteral("DR-1"), QStringLiteral("Route:"), QStringLiteral("N1 \u2013 N2"),
                          QStringLiteral("HV - High voltage - Cable list"), QStringLiteral("1.1")}, &missing),
                 qPrintable(missing));
        // The last page belongs to the chapter of the one cable without a segregation.
        QVERIFY(PdfText(report.FileName, report.PageCount()).contains(QStringLiteral("4.1")));
    }

    // A route longer than a page goes on under "Route continued"; one that no longer fits the
    // rest of a page starts the box on a new page; a blank-free word still ends.
    void longRoutes_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("continued");
        QStringList entries;
        for (int i = 1; i <= 600; ++i)
            entries << QStringLiteral("NCO-%1").arg(i, 3, 10, QLatin1Char('0'));
        QTest::newRow("600 entries") << entries.join(QStringLiteral(" \u2013 ")) << true;
        // Without a blank there is no place to wrap, so the word must be cut, and over several
        // pages. A wrap that made no progress on it would never return.
        QTest::newRow("12000-letter word") << QString(12000, QLatin1Char('W')) << true;
        QTest::newRow("short") << QStringLiteral("N1 \u2013 N2") << false;
    }
    void longRoutes()
    {
        QFETCH(QString, route);
        QFETCH(bool, continued);
        TCableListReport report;
        // The route length tells the files of the rows apart: 600 names of 7 characters and 599
        // separators of 3 give D1_long_5997.pdf.
        Fill(report, QStringLiteral("D1_long_%1.pdf").arg(route.size()));
        // The long route stands between two short ones, so the test also sees whether the list
        // picks up again with K-3 after the continued pages. The cables are already in order and
        // need no SortCables.
        report.CableData << Cable(QStringLiteral("HV"), QStringLiteral("K-1")) << Cable(QStringLiteral("HV"), QStringLiteral("K-2"), route)
                         << Cable(QStringLiteral("HV"), QStringLiteral("K-3"));
        report.Build();
        const QString text = PdfText(report.FileName);
        QCOMPARE(text.contains(QStringLiteral("Route continued:")), continued);
        QVERIFY(InOrder(text, {QStringLiteral("K-1"), QStringLiteral("K-2"), QStringLiteral("K-3")}));
        if (route.startsWith(QStringLiteral("NCO"))) {
            // Start, middle and end of the route in the right order: a page break must neither
            // drop nor repeat the text in a way that loses one of them.
            QVERIFY(InOrder(text, {QStringLiteral("NCO-001"), QStringLiteral("NCO-300"), QStringLiteral("NCO-600")}));
            // Cover, contents and chapter title take three pages, so this asks for at least three
            // pages of boxes and continued route.
            QVERIFY(report.PageCount() >= 6);
        }
    }

    // Four one-line boxes fill a list page; a cable without any route takes as much room, so a
    // fifth never runs into the footer.
    void boxesPerPage_data()
    {
        QTest::addColumn<QString>("route");
        // The text is 7 characters long and the other row's 0, which gives the two file names
        // below.
        QTest::newRow("one line") << QStringLiteral("N1 \u2013 N2");
        QTest::newRow("no route") << QString();
    }
    void boxesPerPage()
    {
        QFETCH(QString, route);
        TCableListReport report;
        Fill(report, QStringLiteral("D1_boxes_%1.pdf").arg(route.size()));
        for (int i = 1; i <= 10; ++i)
            report.CableData << Cable(QStringLiteral("HV"), QStringLiteral("K-%1").arg(i), route);
        // All ten boxes are equally high within a row, so the page count depends on nothing but
        // how many fit: 3 pages in front and 10 / 4 rounded up, again 3.
        report.Build();
        // cover, contents, chapter title, then 4 + 4 + 2 boxes
        QCOMPARE(report.PageCount(), 6);
        QVERIFY(InOrder(PdfText(report.FileName, 4), {QStringLiteral("K-1"), QStringLiteral("K-4")}));
        // The fifth box has to move to the next page as a whole, also when the missing route might
        // make it look small enough to fit.
        QVERIFY(!PdfText(report.FileName, 4).contains(QStringLiteral("K-5")));
    }

    // 30 segregations do not fit one contents page: the second is numbered "0.1" too.
    void contentsOnTwoPages()
    {
        TCableListReport report;
        Fill(report, QStringLiteral("D1_contents.pdf"));
        // Drops the three entries from Fill, which would otherwise stand among the thirty made
        // here.
        report.SegregationList.clear();
        for (int i = 1; i <= 30; ++i) {
            // Two digits keep text order and number order the same, S01 to S30, so the sort number
            // i and the code agree and the cables can be added already in order.
            const QString code = QStringLiteral("S%1").arg(i, 2, 10, QLatin1Char('0'));
            report.SegregationList << TListSegregation{code, QStringLiteral("Level ") + code, i};
            report.CableData << Cable(code, QStringLiteral("K-") + code);
        }
        report.Build();
        const QString first = PdfText(report.FileName, 2);
        const QString second = PdfText(report.FileName, 3);
        // The break is only pinned down roughly: S28 is still on the first page and S30 on the
        // second, while S29 may be on either.
        QVERIFY(first.contains(QStringLiteral("S28 - Level S28")));
        QVERIFY(!first.contains(QStringLiteral("S30 - Level S30")));
        QVERIFY(second.contains(QStringLiteral("S30 - Level S30")));
        QVERIFY(second.contains(QStringLiteral("0.1")));
        // With two contents pages the first chapter title moves from page 3 to page 4 but keeps
        // its number 1.0.1.
        QVERIFY(PdfText(report.FileName, 4).contains(QStringLiteral("1.0.1")));
    }

    // Segments of two node connections: a segment without usage and one with nothing available
    // show "-" as fill; cableways are numbered within their node connection.
    void cablewayList()
    {
        TSegmentListReport report;
        Fill(report, QStringLiteral("D1_CablewayList.pdf"));
        report.Location = QStringLiteral("L1");
        report.LocationDescr = QStringLiteral("Turbine hall");
        // Only what decides order and grouping is passed in; the rest is equal for all rows, so
        // differences in the output come from the two changes made after the list is filled.
        auto segment = [](int aNco, const QString &aName, int aCwy, double aZ, const QString &aSegment) {
            TSegmentListRow row;
            row.NcoSeqNo = aNco;
            row.NcoName = aName;
            // Longer than the 40 characters of one line. The last blank within them is the 37th
            // character, so the first line ends with "wall of" and the second starts with "the
            // turbine hall".
            row.NcoDescription = QStringLiteral("Cable ladder along the north wall of the turbine hall, level two");
            row.CwySeqNo = aCwy;
            row.FromZ = row.ToZ = aZ;
            row.SegmentName = aSegment;
            row.CablewayType = QStringLiteral("CL-300");
            row.Direction = QStringLiteral("H");
            row.HasUsage = true;
            row.CableCount = 3;
            row.Used = 25;
            row.Available = 100;
            row.Length = 1234.5;
            return row;
        };
        // Given in reverse of the expected output. Build has to put NCO-A before nco-b, and SA1
        // before SA2 within it.
        report.SegmentList << segment(2, QStringLiteral("nco-b"), 20, 0, QStringLiteral("SB1"))
                           << segment(1, QStringLiteral("NCO-A"), 11, 1, QStringLiteral("SA2"))
                           << segment(1, QStringLiteral("NCO-A"), 10, 0, QStringLiteral("SA1"));
        // The indexes refer to the order of insertion, so both changes must come before Build: 0
        // is SB1 and 1 is SA2.
        report.SegmentList[0].HasUsage = false;
        // Fill is used divided by available, and with 0 available there is nothing to divide by,
        // so a dash is expected for SA2.
        report.SegmentList[1].Available = 0;
        report.Build();
        // Cover, one page with the segregation levels and one with the segments.
        QCOMPARE(report.PageCount(), 3);
        QVERIFY(InOrder(PdfText(report.FileName, 1), {QStringLiteral("Cableway list"), QStringLiteral("Location: L1"),
                                                      QStringLiteral("Turbine hall"), QStringLiteral("Revision: B")}));
        QVERIFY(InOrder(PdfText(report.FileName, 2), {QStringLiteral("Cable Tray / Ladder Installation"),
                                                      QStringLiteral("Location: L1"), QStringLiteral("Turbine hall"),
                                                      QStringLiteral("Segregation level"), QStringLiteral("HV"),
                                                      QStringLiteral("High voltage"), QStringLiteral("1.1")}));
        QString missing;
        // The cableway numbers are counted, not read: keys 10 and 11 become 1 and 2, and key 20
        // starts at 1 again because it belongs to another node connection. SA1 shows 25 of 100 as
        // 25.0%. SB1 has no usage, so its count and length are printed as 0 and 0.00 although the
        // row holds 3 and 1234.5.
        QVERIFY2(InOrder(PdfText(report.FileName, 3),
                         {QStringLiteral("Node connection:"), QStringLiteral("Fill:"), QStringLiteral("Direction:"),
                          QStringLiteral("NCO-A"), QStringLiteral("Cable ladder along the north wall of"),
                          QStringLiteral("Cableway 1"), QStringLiteral("SA1"), QStringLiteral("3"), QStringLiteral("25.0%"),
                          QStringLiteral("1,234.50"), QStringLiteral("the turbine hall, level two"), QStringLiteral("Cableway 2"),
                          QStringLiteral("SA2"), QStringLiteral("-"), QStringLiteral("nco-b"), QStringLiteral("Cableway 1"),
                          QStringLiteral("SB1"), QStringLiteral("0"), QStringLiteral("-"), QStringLiteral("0.00"),
                          QStringLiteral("Segment Specification"), QStringLiteral("2.1")}, &missing),
                 qPrintable(missing));
    }

    // Boxes read for chosen cables keep their order, skip unknown keys, and show the route in
    // the chosen form; a cable without route or ends gets empty texts.
    void readBoxes_data() { AddEngineRows(); }
    void readBoxes()
    {
        QFETCH(QString, engine);
        TEngineFixture fixture;
        auto db = NewProject(fixture, engine);
        const QSqlDatabase con = db->SDACCon();
        const TNetwork n = BuildNetwork(con);
        const int routed = AddCable(con, QStringLiteral("K1"), QStringLiteral("CT10"), QStringLiteral("LV"), n.A, n.C);
        TCable_Route::SaveNewRoute(con, routed, {n.S1, n.S5});
        // Set by hand after the route is saved, so the expected figures do not depend on the
        // segment lengths of the test network: 15 + 1.5 + 2 = 18.50.
        RunSql(con, QStringLiteral("UPDATE CABLE SET ROUTED_LEN = 15, FROM_TARA_LEN = 1.5, TO_TARA_LEN = 2 WHERE CABLE_SEQ_NO = %1").arg(routed));
        RunSql(con, QStringLiteral("INSERT INTO CABLE (CABLE_NAME) VALUES ('BARE')"));
        const int bare = IntOf(con, QStringLiteral("SELECT CABLE_SEQ_NO FROM CABLE WHERE CABLE_NAME = 'BARE'"));
        // BARE is asked for first although it was created last, and a key without a cable stands
        // in between. The result must follow the request and close the gap, with no empty box in
        // the middle. The last argument picks the form of the route: 1 lists nodes, 0 segments.
        const QList<TCableData> nodes = TCableListReader::Read(*db, {bare, 999999, routed}, 1);
        QCOMPARE(nodes.size(), 2);
        QCOMPARE(nodes.at(0).CableID, QStringLiteral("BARE"));
        QCOMPARE(nodes.at(0).Route, QString());
        QCOMPARE(nodes.at(0).FromNode, QString());
        QCOMPARE(nodes.at(0).Segregation, QString());
        const TCableData &box = nodes.at(1);
        QCOMPARE(box.CableID, QStringLiteral("K1"));
        QCOMPARE(QStringList({box.FromNode, box.ToNode, box.Length, box.TaraFrom, box.TaraTo, box.LengthPlusTara}),
                 QStringList({QStringLiteral("A"), QStringLiteral("C"), QStringLiteral("15.00"), QStringLiteral("1.50"),
                              QStringLiteral("2.00"), QStringLiteral("18.50")}));
        // Two segments from A to C pass through B, so the node form has three names.
        QCOMPARE(box.Route, QStringLiteral("A \u2013 B \u2013 C"));
        // The same cable read again with the other form, which must name the segments S1 and S5
        // instead of the nodes.
        const QString segments = TCableListReader::Read(*db, {routed}, 0).at(0).Route;
        QVERIFY2(InOrder(segments, {QStringLiteral("S1"), QStringLiteral(" \u2013 "), QStringLiteral("S5")}), qPrintable(segments));
    }

    // The usage view gives a negative used value for a method and shape pair it cannot compute:
    // that fill is no number.
    void fillText_data()
    {
        QTest::addColumn<bool>("hasUsage");
        QTest::addColumn<double>("used");
        QTest::addColumn<double>("available");
        QTest::addColumn<QString>("expected");
        QTest::newRow("quarter") << true << 25.0 << 100.0 << "25.0%";
        // Nothing used is a real result and gives 0.0%; the dash is kept for fills that cannot be
        // worked out.
        QTest::newRow("empty") << true << 0.0 << 100.0 << "0.0%";
        QTest::newRow("nothing available") << true << 25.0 << 0.0 << "-";
        QTest::newRow("no usage") << false << 25.0 << 100.0 << "-";
        // Dividing regardless would print about -636.6%, so a negative used value has to be caught
        // before the division.
        QTest::newRow("used not computable") << true << -9999.0 << 1570.8 << "-";
        // Two negative values divide to a believable 100.0%, which is why looking at the sign of
        // the quotient would not be enough.
        QTest::newRow("neither computable") << true << -9999.0 << -9999.0 << "-";
    }
    void fillText()
    {
        QFETCH(bool, hasUsage);
        QFETCH(double, used);
        QFETCH(double, available);
        QFETCH(QString, expected);
        // Just the three fields set here are varied between the rows; FillText is called on the
        // class, so no report has to be built.
        TSegmentListRow row;
        row.HasUsage = hasUsage;
        row.Used = used;
        row.Available = available;
        QCOMPARE(TSegmentListReport::FillText(row), expected);
    }

    void descriptionParts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("rest");
        QTest::newRow("short") << "Ladder" << "Ladder" << "";
        // The blank is the 31st of 51 characters, so the text breaks there and not at 40, and the
        // blank is dropped.
        QTest::newRow("blank inside 40") << QStringLiteral("a").repeated(30) + QStringLiteral(" ") + QStringLiteral("b").repeated(20)
                                         << QStringLiteral("a").repeated(30) << QStringLiteral("b").repeated(20);
        // With no blank the text is cut hard at 40 characters, leaving 10. This differs from
        // TCableReport::SplitDescription, which leaves a text without a blank whole.
        QTest::newRow("no blank") << QStringLiteral("c").repeated(50) << QStringLiteral("c").repeated(40)
                                  << QStringLiteral("c").repeated(10);
    }
    void descriptionParts()
    {
        QFETCH(QString, text);
        QFETCH(QString, first);
        QFETCH(QString, rest);
        const auto parts = TSegmentListReport::DescriptionParts(text);
        QCOMPARE(parts.first, first);
        QCOMPARE(parts.second, rest);
    }
};

// Registers the class during static initialisation, ahead of main. The moc include after it is
// needed because a class with Q_OBJECT is defined in this source file and not in a header.
static TTestRegistration<TestListReport> registration;
#include "tst_listreport.moc"
