// Reports filled with awkward data (the longest names and descriptions the schema allows, a word
// of 300 letters, Cyrillic, CJK, Arabic and emoji, empty and unknown codes, a route of 200
// segments): read back word by word with their boxes, no word leaves the frame of its page and no
// word runs into another one.
#include "ReportCable.h"
#include "ReportList.h"
#include "ReportsFixture.h"
#include "TestRegistry.h"

#include <QRegularExpression>
#include <QtTest>

#include <algorithm>

namespace {
// Builds reports from oversized, multi-script and empty texts, then checks the finished PDFs by
// what can be read back from them. Small builders turn a name and a description into cable, list
// and segment data, and the layout tests write the reports to files. WordBoxes has pdftotext list
// the words with their positions, and LayoutFault turns these into one message, empty when the
// layout holds. The two layout tests share their rows; a last test reads chapter titles as text
// instead of boxes.
constexpr int kNameLength = 50;
constexpr int kDescriptionLength = 255;

// y grows downwards, so y1 is the top edge and y2 the bottom one; LayoutFault relies on this when
// it sorts and compares.
struct TWordBox
{
    QString text;
    double x1, y1, x2, y2; // in mm from the top-left corner
};

struct TPdfPage
{
    double width = 0, height = 0;
    QList<TWordBox> words;
};

// Every page of aFile with the boxes of its words, from pdftotext -bbox.
QList<TPdfPage> WordBoxes(const QString &aFile)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), aFile, QStringLiteral("-")});
    // Waits two minutes at most. If the tool gives no output, html stays empty, no page matches
    // and the returned list is empty, which LayoutFault reports as a fault and not as a pass.
    tool.waitForFinished(120000);
    const QString html = QString::fromUtf8(tool.readAllStandardOutput());
    static const QRegularExpression pageTag(QStringLiteral("<page width=\"([\\d.]+)\" height=\"([\\d.]+)\">"));
    static const QRegularExpression wordTag(
        QStringLiteral("<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    // pdftotext gives points, 72 to the inch: 595 points become 595 x 25.4 / 72 = 209.9 mm.
    constexpr double mm = 25.4 / 72;
    QList<TPdfPage> pages;
    for (const QString &chunk : html.split(QStringLiteral("</page>"))) {
        const QRegularExpressionMatch page = pageTag.match(chunk);
        // The split leaves whatever follows the last closing page tag as a chunk of its own,
        // skipped here. A page without words is still added, with an empty list.
        if (!page.hasMatch())
            continue;
        TPdfPage result{page.captured(1).toDouble() * mm, page.captured(2).toDouble() * mm, {}};
        for (auto it = wordTag.globalMatch(chunk, page.capturedEnd()); it.hasNext();) {
            const QRegularExpressionMatch w = it.next();
            result.words.append({w.captured(5), w.captured(1).toDouble() * mm, w.captured(2).toDouble() * mm,
                                 w.captured(3).toDouble() * mm, w.captured(4).toDouble() * mm});
        }
        pages.append(result);
    }
    return pages;
}

// Empty when every word lies within the frame's left and right edges and on the page, and no two
// words of a line cover each other; else what is wrong, with the page.
QString LayoutFault(const QString &aFile, double aFrameLeft, double aFrameRight)
{
    const QList<TPdfPage> pages = WordBoxes(aFile);
    if (pages.isEmpty())
        return QStringLiteral("no pages read from %1").arg(aFile);
    // A tolerance in mm: with a frame from 10 to 200, a word may reach from 9.8 to 200.2. The top
    // and bottom edges of the page have no such tolerance.
    constexpr double slack = 0.2;
    for (int p = 0; p < pages.size(); ++p) {
        QList<TWordBox> words = pages.at(p).words;
        for (const TWordBox &w : words)
            if (w.x1 < aFrameLeft - slack || w.x2 > aFrameRight + slack || w.y1 < 0 || w.y2 > pages.at(p).height)
                return QStringLiteral("page %1: \"%2\" lies outside the frame (x %3 to %4 mm)")
                    .arg(p + 1).arg(w.text.left(40)).arg(w.x1, 0, 'f', 1).arg(w.x2, 0, 'f', 1);
        // Sorting by top edge lets the inner loop stop at the first word that starts at or below
        // the bottom of word a, since those after it start no higher. Without this order the early
        // stop would miss pairs.
        std::sort(words.begin(), words.end(), [](const TWordBox &a, const TWordBox &b) { return a.y1 < b.y1; });
        for (int i = 0; i < words.size(); ++i) {
            const TWordBox &a = words.at(i);
            for (int j = i + 1; j < words.size() && words.at(j).y1 < a.y2; ++j) {
                const TWordBox &b = words.at(j);
                const double across = std::min(a.x2, b.x2) - std::max(a.x1, b.x1);
                // Both overlaps are negative when there is a gap. With words 3 mm high, sharing 1
                // mm of height is accepted and 2 mm is not, as the limit is half the lower word,
                // 1.5 mm; the shared width must exceed the slack too.
                const double down = std::min(a.y2, b.y2) - std::max(a.y1, b.y1);
                // Words of one line that cover each other; lines close together merely touch.
                if (across > slack && down > 0.5 * std::min(a.y2 - a.y1, b.y2 - b.y1))
                    return QStringLiteral("page %1: \"%2\" runs into \"%3\"").arg(p + 1).arg(a.text.left(40), b.text.left(40));
            }
        }
    }
    return QString();
}

// aSample repeated (with blanks) to exactly aLength characters.
QString Filled(const QString &aSample, int aLength)
{
    QString text;
    // Each round adds at least one blank, so even an empty sample ends the loop.
    while (text.size() < aLength)
        text += aSample + QLatin1Char(' ');
    // A blank at the cut is trimmed off, so the text can come back shorter: "Pump " ten times is
    // 50 characters and gives 49.
    return text.left(aLength).trimmed();
}

// Starts from the fixture's cable and overwrites values by column name, so columns not listed here
// keep what the fixture gave them.
TCableReportData AwkwardCable(const QString &aName, const QString &aDescription, const QStringList &aRoute)
{
    TCableReportData d = FixtureCable();
    for (const char *column : {"CABLE_NAME", "CABLE_STATUS", "SEGREGATION_CODE", "CABLE_TYPE", "DRUM_NAME", "FROM_NODE_NO",
                               "FROM_TAG_NO", "FROM_LOCATION_CODE", "FROM_GLAND_TYPE", "FROM_GLAND_SIZE", "TO_NODE_NO",
                               "TO_TAG_NO", "TO_LOCATION_CODE", "TO_GLAND_TYPE", "TO_GLAND_SIZE", "INSERTED_BY", "ST_ROU"})
        d.Values.insert(QString::fromLatin1(column), aName);
    for (const char *column : {"CABLE_DESCRIPTION", "CABLE_TYPE_DESCRIPTION", "REMARK", "FROM_TAG_DESCRIPTION",
                               "FROM_GLAND_DESCRIPTION", "TO_TAG_DESCRIPTION", "TO_GLAND_DESCRIPTION"})
        d.Values.insert(QString::fromLatin1(column), aDescription);
    d.Values.insert(QStringLiteral("NBR_GROUPS"), 99999);
    d.Values.insert(QStringLiteral("NBR_WIRES"), 99999);
    d.Values.insert(QStringLiteral("CROSS_SEC_SIZE"), 99999.99);
    for (const char *column : {"ROUTED_LEN", "ROUTED_LENGTH", "PULLED_LENGTH", "INSTALLED_LENGTH", "FROM_TARA_LEN", "TO_TARA_LEN"})
        d.Values.insert(QString::fromLatin1(column), 9999999.99);
    d.RouteEntries = aRoute;
    // Changes the wires in place, so their count stays that of the fixture. The values go in by
    // position, with the long description fifth.
    for (TCableReportWire &wire : d.Wires)
        wire = {aName, aName, aName, aName, aDescription, aName, aName, aName};
    return d;
}

// The values go in by position, so they must follow the field order of TCableData. The four
// numbers are passed as finished text, while AwkwardCable passes real numbers.
TCableData AwkwardBox(const QString &aSegregation, const QString &aName, const QString &aDescription, const QString &aRoute)
{
    return {aSegregation, aName, aName, aDescription, aName, aName, aName, aName, QStringLiteral("9,999,999.99"),
            QStringLiteral("9,999,999.99"), QStringLiteral("9,999,999.99"), QStringLiteral("9,999,999.99"), aRoute, aName};
}

// Integer division puts keys 0 and 1 under NcoSeqNo 0, then 2 and 3 under 1, so rows share a
// number in pairs. Odd keys get a negative Used value, even ones a positive one: key 3 gives 1 and
// -9999.
TSegmentListRow AwkwardSegment(int aKey, const QString &aName, const QString &aDescription)
{
    TSegmentListRow row;
    row.NcoSeqNo = aKey / 2;
    row.NcoName = aName;
    row.NcoDescription = aDescription;
    row.CwySeqNo = aKey;
    row.SegmentName = aName;
    row.CablewayType = aName;
    row.Direction = aName;
    row.HasUsage = true;
    row.CableCount = 99999;
    row.Used = aKey % 2 ? -9999 : 123456;
    row.Available = 0.5;
    row.Length = 9999999.99;
    return row;
}

void FillDocument(TListReport &aReport, const QString &aFile, const QString &aName, const QString &aDescription)
{
    aReport.FileName = ReportOutputFile(aFile);
    aReport.Document = aName;
    aReport.ProjectNumber = aName;
    aReport.ProjectName = aDescription;
    aReport.Initials = aName;
    aReport.Date = aName;
    aReport.Revision = aName;
}
} // namespace

class TestReportEdges : public QObject
{
    Q_OBJECT

private slots:
    // These rows feed both layout tests, so a row added here runs against the three cable reports
    // and both lists.
    void fieldsStayInTheirBoxes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        const QString wide = QStringLiteral("WMW");
        QTest::newRow("widest letters") << QString(kNameLength, QLatin1Char('W')) << Filled(wide, kDescriptionLength);
        // 300 letters without a blank, more than kDescriptionLength: breaking lines at blanks
        // alone cannot keep this word in the frame.
        QTest::newRow("300-letter word") << QString(kNameLength, QLatin1Char('M')) << QString(300, QLatin1Char('W'));
        QTest::newRow("words") << Filled(QStringLiteral("Pump"), kNameLength)
                               << Filled(QStringLiteral("Main cooling water pump"), kDescriptionLength);
        QTest::newRow("Cyrillic") << Filled(QStringLiteral("Щит"), kNameLength)
                                  << Filled(QStringLiteral("Кабельный ввод насосной станции"), kDescriptionLength);
        QTest::newRow("CJK") << Filled(QStringLiteral("電纜橋架北側"), kNameLength)
                             << Filled(QStringLiteral("電纜橋架北側渦輪機房第二層"), kDescriptionLength);
        QTest::newRow("Arabic") << Filled(QStringLiteral("كابل"), kNameLength)
                                << Filled(QStringLiteral("كابل المضخة الرئيسية"), kDescriptionLength);
        QTest::newRow("emoji") << Filled(QStringLiteral("\u26A1\U0001F50C"), kNameLength)
                               << Filled(QStringLiteral("\u26A1\U0001F50C cable \U0001F6A7"), kDescriptionLength);
        QTest::newRow("empty") << QString() << QString();
    }

    // The pull, status and termination reports of one awkward cable, whose route has 200 segments.
    void fieldsStayInTheirBoxes()
    {
        QFETCH(QString, name);
        QFETCH(QString, description);
        QStringList route;
        for (int i = 0; i < 200; ++i)
            route << name.left(20) + QStringLiteral(" (S%1)").arg(i);
        const TCableReportData data = AwkwardCable(name, description, route);
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        TCablePullReport pull;
        TCableStatusReport status;
        TCableTermReport term;
        // The list type is written out because the three addresses have different types, from
        // which the loop could not deduce a common one.
        for (TCableReport *report : std::initializer_list<TCableReport *>{&pull, &status, &term}) {
            report->FileName = ReportOutputFile(QStringLiteral("edges-%1-%2.pdf").arg(tag).arg(report == &pull ? "pull" : report == &status ? "status" : "term"));
            report->Initials = name;
            report->Write(data);
            const QString fault = LayoutFault(report->FileName, 10, 200);
            QVERIFY2(fault.isEmpty(), qPrintable(report->FileName + QStringLiteral(": ") + fault));
        }
    }

    // Qt Test finds the rows by the test's name plus _data, so the list test needs its own slot to
    // reuse them.
    void listFieldsStayInTheirBoxes_data() { fieldsStayInTheirBoxes_data(); }

    // The cable list with a known, an unknown and an empty segregation code, and the cableway
    // list, both with the awkward texts in every field.
    void listFieldsStayInTheirBoxes()
    {
        QFETCH(QString, name);
        QFETCH(QString, description);
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        QStringList route;
        for (int i = 0; i < 200; ++i)
            route << name.left(20) + QStringLiteral(" (S%1)").arg(i);
        TCableListReport cables;
        FillDocument(cables, QStringLiteral("edges-%1-CableList.pdf").arg(tag), name, description);
        cables.System = description;
        // HV has a description and LV has none; ZZZ and the empty code used below have no entry
        // here, so the report must cope with unlisted codes.
        cables.SegregationList = {{QStringLiteral("HV"), description, 1}, {QStringLiteral("LV"), QString(), 2}};
        // Four codes with three cables each give 12 rows. The middle one of each three carries all
        // 200 route segments joined into one text, the others the description in its place.
        for (const QString &code : {QStringLiteral("HV"), QStringLiteral("LV"), QStringLiteral("ZZZ"), QString()})
            for (int i = 0; i < 3; ++i)
                cables.CableData << AwkwardBox(code, name, description, i == 1 ? route.join(QStringLiteral(" \u2013 ")) : description);
        // Sorted after the last row is in and before Build, as a row added later would not be part
        // of the sorting.
        cables.SortCables();
        cables.Build();
        QString fault = LayoutFault(cables.FileName, 10, 287);
        QVERIFY2(fault.isEmpty(), qPrintable(cables.FileName + QStringLiteral(": ") + fault));

        TSegmentListReport segments;
        FillDocument(segments, QStringLiteral("edges-%1-CablewayList.pdf").arg(tag), name, description);
        segments.Location = name;
        segments.LocationDescr = description;
        segments.SegregationList = {{name, description, 1}, {QString(), QString(), 2}};
        for (int i = 0; i < 6; ++i)
            segments.SegmentList << AwkwardSegment(i, name, description);
        segments.Build();
        fault = LayoutFault(segments.FileName, 10, 287);
        QVERIFY2(fault.isEmpty(), qPrintable(segments.FileName + QStringLiteral(": ") + fault));
    }

    // Only the parts that are there make a chapter's title, with one " - " between them.
    void chapterTitles()
    {
        TCableListReport report;
        report.FileName = ReportOutputFile(QStringLiteral("edges-chapters.pdf"));
        report.Document = QStringLiteral("D1");
        report.SegregationList = {{QStringLiteral("HV"), QStringLiteral("High voltage"), 1}, {QStringLiteral("LV"), QString(), 2}};
        for (const QString &code : {QStringLiteral("HV"), QStringLiteral("LV"), QStringLiteral("ZZZ")})
            report.CableData << AwkwardBox(code, QStringLiteral("K1"), QStringLiteral("Remark"), QStringLiteral("N1"));
        report.SortCables();
        report.Build();
        const QString contents = PdfText(report.FileName, 2);
        QString missing;
        QVERIFY2(InOrder(contents, {QStringLiteral("HV - High voltage - Cable list"), QStringLiteral("LV - Cable list"),
                                    QStringLiteral("ZZZ - Cable list")}, &missing),
                 qPrintable(missing + QLatin1Char('\n') + contents));
        // An empty description left between two separators would show up as "- -".
        QVERIFY(!contents.contains(QStringLiteral("- -")));
        const QString chapter = PdfText(report.FileName, 5);
        QVERIFY2(InOrder(chapter, {QStringLiteral("LV"), QStringLiteral("LV - Cable list"), QStringLiteral("2.0.1")}, &missing),
                 qPrintable(missing + QLatin1Char('\n') + chapter));
        // A title that stops after its separator would end the line like this.
        QVERIFY(!chapter.contains(QStringLiteral("LV -\n")));
    }
};

static TTestRegistration<TestReportEdges> registration;
#include "tst_reportedges.moc"
