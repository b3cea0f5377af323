/*
 * Draws two landscape PDF reports, a cable list with one box per cable and a segment list as a
 * ruled table, on a shared base that supplies text output, cover, page head and footer. Each Build
 * opens a canvas, keeps it in pdf while it draws and clears pdf at the end, so the drawing methods
 * work only inside Build. The position travels down the page in vpos, which page methods reset and
 * boxes or rows advance. Chapters start where the code changes between neighbouring rows: the
 * cable list has to be sorted with SortCables before Build, whereas the segment list sorts itself.
 */
#include "ReportList.h"

#include "PdfCanvas.h"
#include "ReportLabelTexts.h"
#include "ReportWordWrap.h"
#include "StringUtils.h"

#include <QFileInfo>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {
const QColor kBlue(46, 116, 181);
const QColor kGrey(128, 128, 128);
// Lowest position for list content; the frame of the footer begins at 189.
constexpr double kListBottom = 186.5;
constexpr double kRouteLeft = 40;
constexpr double kRouteRight = 280;
constexpr double kInnerRight = 286;   // inside the frames that end at 287
constexpr double kGap = 1;            // between a field and the next label
constexpr double kHeadCentreLeft = 100;
constexpr double kHeadCentreRight = 197;
// Upper limit for the lines of a chapter heading; the rest is cut off with an ellipsis.
constexpr int kChapterHeadingLines = 6;

// Parts that are blank disappear together with their separator: "P", "" and "Cables" give "P -
// Cables". The parts that stay are not trimmed.
QString JoinPresent(const QStringList &aParts)
{
    QStringList present;
    for (const QString &part : aParts)
        if (!part.trimmed().isEmpty())
            present << part;
    return present.join(QStringLiteral(" - "));
}
} // namespace

TListReport::~TListReport() = default;

// Label numbers start at 1 and the text list at 0, hence the subtraction. A callback in Labels
// takes precedence and gets the number unchanged; a number outside the list gives an empty text.
QString TListReport::Label(int aNumber) const
{
    if (Labels)
        return Labels(aNumber);
    return AllReportTexts().value(aNumber - 1);
}

// aX is the left edge, the centre or the right edge of the text, depending on aAlign. The font has
// to be set before the width is measured: a text 20 wide centred on 150 starts at 140.
void TListReport::Text(double aX, double aY, const QString &aText, double aSize, TAlign aAlign, const QColor &aColor)
{
    pdf->setFont(aSize);
    pdf->setTextColor(aColor);
    double x = aX;
    if (aAlign == TAlign::Center)
        x -= pdf->textWidth(aText) / 2;
    else if (aAlign == TAlign::Right)
        x -= pdf->textWidth(aText);
    pdf->textOut(x, aY - 0.7 * pdf->textHeight(), aText);
    // Black is restored because DrawRouteLines writes to the canvas without setting a colour.
    pdf->setTextColor(Qt::black);
}

// Shortens the text to the space between the two edges, so a long value cannot run into the next
// label. The font is set first, since the shortening depends on its size.
void TListReport::Field(double aLeft, double aRight, double aY, const QString &aText, double aSize, TAlign aAlign,
                        const QColor &aColor)
{
    pdf->setFont(aSize);
    const QString shown = pdf->elided(aText, aRight - aLeft);
    const double x = aAlign == TAlign::Left ? aLeft : aAlign == TAlign::Right ? aRight : (aLeft + aRight) / 2;
    Text(x, aY, shown, aSize, aAlign, aColor);
}

// Where a value may begin after its label: a label 12 wide at 230 gives 244, which leaves 36 up to
// the right edge at 280. The font stays set to aSize.
double TListReport::After(double aX, const QString &aLabel, double aSize) const
{
    pdf->setFont(aSize);
    return aX + pdf->textWidth(aLabel) + 2 * kGap;
}

// The first entry with this code wins, in upper or lower case; an unknown code gives an empty
// text, which JoinPresent then leaves out.
QString TListReport::SegregationDescription(const QString &aCode) const
{
    for (const TListSegregation &row : SegregationList)
        if (row.Code.compare(aCode, Qt::CaseInsensitive) == 0)
            return row.Description;
    return QString();
}

// Draws without calling newPage, so it has to come first, on the page the canvas starts with.
// There is room for two entries in aLines, as a third would land at 185 on the revision.
void TListReport::Cover(const QString &aListLabel, const QStringList &aLines)
{
    pdf->rectangle(10, 18, 287, 204);
    Field(28, kInnerRight - 4, 33, QLatin1Char(' ') + ProjectName, 18, TAlign::Left, kBlue);
    Field(28, kInnerRight - 4, 43, QLatin1Char(' ') + ProjectNumber, 14);
    Field(28, 269, 145, Label(23) + QStringLiteral(": ") + Document, 18, TAlign::Right, kBlue);
    Field(28, 269, 155, aListLabel, 14, TAlign::Right);
    // aLines: text at y 165 and 175 (empty: nothing), then the revision at 185.
    for (int i = 0; i < aLines.size(); ++i)
        if (!aLines.at(i).isEmpty())
            Field(28, 269, 165 + 10 * i, aLines.at(i), 14, TAlign::Right);
    Field(40, 269, 185, Label(3) + QStringLiteral(": ") + Revision, 14, TAlign::Right);
    pdf->picture(Logo1, 15, 186, 35, 196, false);
}

void TListReport::Footer(const QString &aTitle, const QString &aPage)
{
    pdf->rectangle(10, 189, 287, 199);
    Text(40, 192, Label(8) + QLatin1Char(':'), 7);
    Field(50, 150 - kGap, 197, aTitle, 7);
    Text(150, 192, Label(9) + QLatin1Char(':'), 7);
    Field(167, 260 - kGap, 197, Document, 7);
    Text(260, 192, Label(10) + QLatin1Char(':'), 7);
    Field(262, 280, 197, aPage, 7, TAlign::Right);
    pdf->picture(Logo2, 15, 190, 35, 198, false);
}

// Three rows at 22, 26 and 30, each with a left, centre and right part. The third row has nothing
// on the left, and its empty strings keep the lists at equal length for the loop.
void TListReport::Head(const QString &aCentre1, const QString &aCentre2, const QString &aCentre3)
{
    pdf->rectangle(10, 18, 287, 32);
    const QStringList rightLabels{Label(3) + QLatin1Char(':'), Label(6) + QLatin1Char(':'), Label(45) + QLatin1Char(':')};
    const QStringList rightValues{Revision, Initials, Date};
    const QStringList leftLabels{Label(1) + QLatin1Char(':'), Label(4) + QLatin1Char(':'), QString()};
    const QStringList leftValues{ProjectNumber, ProjectName, QString()};
    const QStringList centres{aCentre1, aCentre2, aCentre3};
    for (int i = 0; i < 3; ++i) {
        const double y = 22 + 4 * i;
        Text(15, y, leftLabels.at(i), 7);
        Field(40, kHeadCentreLeft - kGap, y, leftValues.at(i), 7);
        Field(kHeadCentreLeft, kHeadCentreRight, y, centres.at(i), 7, TAlign::Center);
        Text(245, y, rightLabels.at(i), 7);
        Field(After(245, rightLabels.at(i), 7), 280, y, rightValues.at(i), 7, TAlign::Right);
    }
}

// Puts the cables of a segregation next to each other, which Segregations and Build rely on. Codes
// missing from the list get INT_MAX and go last, where the comparison of the codes keeps the equal
// ones together. Within a code the cable IDs decide, and cables that tie keep their order.
void TCableListReport::SortCables()
{
    auto order = [this](const QString &aCode) {
        for (const TListSegregation &row : SegregationList)
            if (row.Code.compare(aCode, Qt::CaseInsensitive) == 0)
                return row.SortOrder;
        return INT_MAX;
    };
    std::stable_sort(CableData.begin(), CableData.end(), [&order](const TCableData &a, const TCableData &b) {
        const int orderA = order(a.Segregation), orderB = order(b.Segregation);
        if (orderA != orderB)
            return orderA < orderB;
        const int codes = a.Segregation.compare(b.Segregation, Qt::CaseInsensitive);
        if (codes != 0)
            return codes < 0;
        return CompareNatural(a.CableID, b.CableID) < 0;
    });
}

// Collects one code per run of equal neighbours: P, P, S gives P, S. Build starts its chapters
// with the same comparison, so the numbers in the contents match the chapters; in unsorted data a
// code would appear once per run.
QStringList TCableListReport::Segregations() const
{
    QStringList codes;
    for (int i = 0; i < CableData.size(); ++i)
        if (i == 0 || CableData.at(i).Segregation != CableData.at(i - 1).Segregation)
            codes << CableData.at(i).Segregation;
    return codes;
}

// A code without description, or no code, leaves out its part and its " - ".
QString TCableListReport::ChapterTitle(const QString &aCode) const
{
    return JoinPresent({aCode, SegregationDescription(aCode), Label(2)});
}

QString TCableListReport::ChapterHeading(const QString &aCode) const
{
    return JoinPresent({aCode, SegregationDescription(aCode)});
}

// The heading in large grey type centred on the page, wrapped over a few lines around the middle;
// what does not fit on them ends with "…".
void TCableListReport::ChapterHeadingLines(const QString &aHeading)
{
    constexpr double size = 32;
    constexpr double left = 23; // a box centred on x 150
    constexpr double right = 277;
    pdf->setFont(size);
    // The line step is the text height, which is right only after the large font has been set.
    const double step = pdf->textHeight();
    TWrapResult wrap = WordWrap(*pdf, aHeading, left, right, 0, step, kChapterHeadingLines, false);
    // The last line gets the rest of the text appended on purpose, so that it is too wide and
    // elided ends it with an ellipsis.
    if (!wrap.Rest.isEmpty() && !wrap.Texts.isEmpty())
        wrap.Texts.last() = pdf->elided(wrap.Texts.last() + QStringLiteral(" ") + wrap.Rest, right - left);
    // Centres the block of lines on 110.5: with three lines and a step of 14 they stand at 96.5,
    // 110.5 and 124.5.
    const double first = 110.5 - step * (wrap.Texts.size() - 1) / 2;
    for (int i = 0; i < wrap.Texts.size(); ++i)
        Field(left, right, first + step * i, wrap.Texts.at(i), size, TAlign::Center, kGrey);
}

void TCableListReport::CableHead()
{
    Head(Label(2), Label(5), System.isEmpty() ? QString() : Label(7) + QStringLiteral(": ") + System);
}

// A cable is first tried as a whole on the current page. If it does not fit, it moves to a new
// page, and only there is it forced, with the rest of its route carried on over further pages.
void TCableListReport::Build()
{
    TPdfCanvas canvas(FileName, TPdfCanvas::TOrientation::Landscape);
    pdf = &canvas;
    Cover(Label(2), {QString(), Label(7) + QStringLiteral(": ") + System});
    Contents();
    for (int i = 0; i < CableData.size(); ++i) {
        const TCableData &cable = CableData.at(i);
        // A new code gets a title page and a first list page, and the page number within the
        // chapter starts again.
        if (i == 0 || cable.Segregation != CableData.at(i - 1).Segregation) {
            ++SegregationCount;
            PageCount_ = 0;
            ChapterPage(cable.Segregation);
            ListPage();
        }
        if (!CableBox(cable, false)) {
            // A page without boxes is as empty as a new one, so another page would only leave it
            // blank.
            if (PageBoxCount > 0)
                ListPage();
            bool whole = CableBox(cable, true);
            // Ends because every continuation draws at least one of the remaining route lines. A
            // page started by ListPage takes 35 of them.
            while (!whole) {
                ListPage();
                RouteContinuation();
                whole = RouteLines.isEmpty();
            }
        }
    }
    fPageCount = canvas.pageCount();
    canvas.finish();
    pdf = nullptr;
}

void TCableListReport::ContentsPage()
{
    pdf->newPage();
    CableHead();
    Footer(Label(22), QStringLiteral("0.1"));
    vpos = 42;
    Text(15, 42, Label(8), 7);
    Text(280, 42, Label(33), 7, TAlign::Right);
    vpos = 44;
    pdf->line(15, vpos, 280, vpos);
    vpos = 50;
}

// The entry number is the position in Segregations, the same number SegregationCount reaches in
// Build. Entries run from 50 in steps of 5, so a page takes 28, the last one at 185.
void TCableListReport::Contents()
{
    ContentsPage();
    const QStringList codes = Segregations();
    for (int i = 0; i < codes.size(); ++i) {
        if (vpos > 188)
            ContentsPage();
        const QString number = QString::number(i + 1);
        pdf->setFont(7);
        // 265 is the width between 15 and 280; the 10 held back leaves a gap of 5 on both sides of
        // the dots.
        const QString entry = pdf->elided(ChapterTitle(codes.at(i)), 265 - pdf->textWidth(number) - 10);
        Text(15, vpos, entry, 7);
        Text(280, vpos, number, 7, TAlign::Right);
        const double widths = pdf->textWidth(entry) + pdf->textWidth(number);
        if (widths < 265) {
            QString leader;
            // The dots grow while the next group still fits, so they end at least 5 before the
            // number. An entry that fills its space gets none.
            while (pdf->textWidth(leader + QStringLiteral(" . ")) < 265 - widths - 10)
                leader += QStringLiteral(" . ");
            Text(20 + pdf->textWidth(entry), vpos, leader, 7);
        }
        vpos += 5;
    }
}

// Keeps the title in fChapterTitle for the footers of the list pages that follow. SegregationCount
// must already be raised, as it is the first part of the page number.
void TCableListReport::ChapterPage(const QString &aCode)
{
    fChapterTitle = ChapterTitle(aCode);
    pdf->newPage();
    CableHead();
    Footer(fChapterTitle, QString::number(SegregationCount) + QStringLiteral(".0.1"));
    ChapterHeadingLines(ChapterHeading(aCode));
}

// Resets what belongs to one page: the position just below the head, and the box count by which
// Build knows an unused page.
void TCableListReport::ListPage()
{
    pdf->newPage();
    ++PageCount_;
    CableHead();
    Footer(fChapterTitle, QString::number(SegregationCount) + QLatin1Char('.') + QString::number(PageCount_));
    vpos = 34.5;
    PageBoxCount = 0;
}

// Returns true when the whole route has been drawn. Without aForced a box that does not fit draws
// nothing and leaves vpos alone, so the caller can repeat the call on a new page; with it, the
// route lines left over stay in RouteLines for RouteContinuation.
bool TCableListReport::CableBox(const TCableData &c, bool aForced)
{
    const double top = vpos;
    // The route lines that fit below the fixed part of the box. At the top of a page, 34.5, this
    // is 38.05 - 6.5, rounded to 32. A box with one route line takes 32 units, so four fit on a
    // page: at 162.5 the room is 0.
    const int room = int(std::nearbyint((kListBottom - vpos + 0.2) / 4 - 6.5));
    pdf->setFont(7);
    // Wrapped anew from the full route on each call, so a refused attempt loses no text.
    RouteLines = WordWrap(*pdf, c.Route, kRouteLeft, kRouteRight, 0, 4, 0, false).Texts;
    // A box holds one route line even without a route: that line must fit above the footer too.
    const int need = std::max(1, int(RouteLines.size()));
    if (room < need && !aForced)
        return false;
    // A forced box draws at least one line, even when the room is 0 or negative.
    const int lines = std::max(1, std::min(room, need));
    auto label = [this](double aX, int aNumber, double aSize = 7) { Text(aX, vpos, Label(aNumber) + QLatin1Char(':'), aSize); };
    // A figure right-aligned at 280 after its label at 230.
    auto figure = [this](const QString &aLabel, const QString &aValue) {
        Text(230, vpos, aLabel, 7);
        Field(After(230, aLabel, 7), 280, vpos, aValue, 7, TAlign::Right);
    };
    vpos = top + 4;
    label(15, 12, 9);
    Field(47, 100 - kGap, vpos, c.CableID, 9);
    label(100, 14);
    Field(120, 230 - kGap, vpos, c.CableType, 7);
    figure(Label(13) + QLatin1Char(':'), c.Length);
    vpos += 4;
    label(15, 18);
    Field(30, 230 - kGap, vpos, c.Comment, 7);
    figure(Label(16) + QLatin1Char(':'), c.TaraFrom);
    // The from and to rows share one layout; only their figures differ, the second tara in the
    // first row and the length with tara in the other.
    for (const bool from : {true, false}) {
        vpos += 4;
        label(15, from ? 43 : 44);
        Field(30, 55 - kGap, vpos, from ? c.FromNode : c.ToNode, 7);
        label(55, from ? 15 : 19);
        Field(65, 230 - kGap, vpos, from ? c.FromTag : c.ToTag, 7);
        figure(Label(from ? 17 : 20) + QLatin1Char(':'), from ? c.TaraTo : c.LengthPlusTara);
    }
    vpos += 4;
    figure(CableDrumText + QLatin1Char(':'), c.DrumName);
    vpos += 3;
    pdf->line(10, vpos, 287, vpos);
    vpos += 4;
    label(15, 21);
    DrawRouteLines(lines);
    // The frame comes last because its height depends on the lines. It ends 2.5 before the next
    // box begins: one line from 34.5 gives a frame to 64 and the next box at 66.5.
    pdf->rectangle(10, top, 287, top + (lines + 7) * 4 - 2.5);
    vpos = top + (lines + 7) * 4;
    ++PageBoxCount;
    return RouteLines.isEmpty();
}

// Draws the next lines and removes them from RouteLines, so what is left is always what has still
// to be printed. The count is capped by the list, which lets an empty route pass with aCount 1.
// The shift by 0.7 of the text height is the one Text uses, which keeps the lines level with their
// label.
void TCableListReport::DrawRouteLines(int aCount)
{
    pdf->setFont(7);
    const int count = std::min(aCount, int(RouteLines.size()));
    for (int i = 0; i < count; ++i)
        pdf->textOut(kRouteLeft, vpos + 4 * i - 0.7 * pdf->textHeight(), RouteLines.at(i));
    RouteLines.remove(0, count);
}

// Draws a smaller frame with only the route label and the lines that fit. It leaves vpos below the
// frame, so the next cable can follow on the same page if it has room.
void TCableListReport::RouteContinuation()
{
    const double before = vpos;
    const int room = int(std::nearbyint((kListBottom - vpos - 8) / 4 - 1));
    const int need = int(RouteLines.size());
    vpos += 4;
    Text(15, vpos, Label(11) + QLatin1Char(':'), 7);
    const int lines = std::max(1, std::min(room, need));
    DrawRouteLines(lines);
    const double bottom = before + lines * 4 + 2;
    pdf->rectangle(10, before, 287, bottom);
    vpos = bottom + 2.5;
    ++PageBoxCount;
}

// Orders by connection name, then by height, X and Y of both ends, and last by segment name. Build
// compares neighbouring rows to find its groups, so this order decides how they are formed.
void TSegmentListReport::SortSegments()
{
    std::stable_sort(SegmentList.begin(), SegmentList.end(), [](const TSegmentListRow &a, const TSegmentListRow &b) {
        const int names = a.NcoName.compare(b.NcoName, Qt::CaseInsensitive);
        if (names != 0)
            return names < 0;
        const double keysA[] = {a.FromZ, a.ToZ, a.FromX, a.ToX, a.FromY, a.ToY};
        const double keysB[] = {b.FromZ, b.ToZ, b.FromX, b.ToX, b.FromY, b.ToY};
        for (int i = 0; i < 6; ++i)
            if (keysA[i] != keysB[i])
                return keysA[i] < keysB[i];
        return a.SegmentName.compare(b.SegmentName, Qt::CaseInsensitive) < 0;
    });
}

// The lower limit for Available also keeps the division away from zero. A used value of 30 out of
// 40 gives 75 percent, and more than 100 is not capped.
QString TSegmentListReport::FillText(const TSegmentListRow &aRow)
{
    // A negative used value stands for a method and shape pair the usage view cannot compute.
    if (!aRow.HasUsage || aRow.Available <= 0.01 || aRow.Used < 0)
        return QStringLiteral("-");
    return FormatFloatPattern(aRow.Used / aRow.Available * 100, QStringLiteral(",0.0")) + QLatin1Char('%');
}

// Splits off a first part of at most 40 characters, at the last blank among them. In a text of 45
// characters with that blank at index 36, the first part is 36 long and the rest 8; the blank
// itself is dropped. Without a blank the text is cut hard at 40.
std::pair<QString, QString> TSegmentListReport::DescriptionParts(const QString &aText)
{
    if (aText.size() <= 40)
        return {aText.trimmed(), QString()};
    const qsizetype blank = aText.left(40).lastIndexOf(QLatin1Char(' '));
    if (blank < 0)
        return {aText.left(40).trimmed(), aText.mid(40).trimmed()};
    return {aText.left(blank).trimmed(), aText.mid(blank + 1).trimmed()};
}

void TSegmentListReport::SegmentHead()
{
    Head(Label(24), Location.isEmpty() ? QString() : Label(25) + QStringLiteral(": ") + Location, LocationDescr);
}

void TSegmentListReport::LevelPage()
{
    pdf->newPage();
    SegmentHead();
    Footer(Label(30), QStringLiteral("1.1"));
    pdf->rectangle(10, 34.5, 287, 186.5, 1);
    pdf->line(150, 34.8, 150, 186.2);
    Text(13, 38.5, Label(32), 8);
    Text(153, 38.5, Label(31), 8);
    vpos = 40.5;
    pdf->line(10.3, vpos, 286.7, vpos, 2);
}

// The column lines run the full height at once, however many rows follow. Each heading is a pair
// of position and label number, placed 2 to the right of its column line.
void TSegmentListReport::SegmentPage()
{
    ++PageCount_;
    pdf->newPage();
    SegmentHead();
    Footer(Label(28), QStringLiteral("2.") + QString::number(PageCount_));
    pdf->rectangle(10, 34.5, 287, 186.5, 2);
    for (const double x : {50.0, 112.0, 137.0, 171.0, 196.0, 218.0, 240.0, 262.0})
        pdf->line(x, 34.8, x, 186.2);
    const QList<std::pair<double, int>> headings{{12, 46},  {52, 35},  {114, 48}, {139, 34}, {173, 47},
                                                 {198, 42}, {220, 50}, {242, 36}, {264, 49}};
    for (const auto &[x, label] : headings)
        Text(x, 38.5, Label(label) + QLatin1Char(':'), 7);
    vpos = 40.5;
    pdf->line(10.3, vpos, 286.7, vpos, 2);
}

void TSegmentListReport::SegmentRow(const TSegmentListRow &aRow, bool aFirstOfConnection, int aCablewayNumber,
                                    bool aFirstOfCableway)
{
    // A row takes 5.4 and the frame ends at 186.5, so a row may start at 181.1 at the latest. From
    // 40.5 on, 27 rows fit, the last one ending at 186.3.
    if (vpos > 181.1)
        SegmentPage();
    vpos += 5.4;
    const double y = vpos - 1.5;
    // Each text stays left of the column line after it.
    if (aFirstOfConnection) {
        Field(12, 50 - kGap, y, aRow.NcoName, 7);
        const auto [first, rest] = DescriptionParts(aRow.NcoDescription);
        Field(52, 112 - kGap, y, first, 7);
        // A long description goes on in the following rows of the connection, one part per row.
        // The buffer is overwritten at every new connection, so parts for which there are no rows
        // are not printed.
        FNCDescrBuf = rest;
    } else if (!FNCDescrBuf.isEmpty()) {
        const auto [part, rest] = DescriptionParts(FNCDescrBuf);
        Field(52, 112 - kGap, y, part, 7);
        FNCDescrBuf = rest;
    }
    if (aFirstOfCableway)
        Field(114, 137 - kGap, y, QStringLiteral("Cableway ") + QString::number(aCablewayNumber), 7);
    Field(139, 171 - kGap, y, aRow.SegmentName, 7);
    Field(173, 196 - kGap, y, aRow.CablewayType, 7);
    Field(198, 216, y, QString::number(aRow.HasUsage ? aRow.CableCount : 0), 7, TAlign::Right);
    Field(220, 238, y, FillText(aRow), 7, TAlign::Right);
    Field(242, 260, y, FormatFloatPattern(aRow.HasUsage ? aRow.Length : 0, QStringLiteral(",0.00")), 7, TAlign::Right);
    Field(264, kInnerRight, y, aRow.Direction, 7);
    // The thin line starts at the segment column, because connection, description and cableway
    // apply to several rows; Build closes those when their group ends.
    pdf->line(137.3, vpos, 286.7, vpos);
}

void TSegmentListReport::Build()
{
    TPdfCanvas canvas(FileName, TPdfCanvas::TOrientation::Landscape);
    pdf = &canvas;
    Cover(Label(51), {Location.isEmpty() ? QString() : Label(25) + QStringLiteral(": ") + Location, LocationDescr});
    LevelPage();
    for (const TListSegregation &row : SegregationList) {
        // With steps of 5.4 the position goes from 180.9 to 186.3, so these pages also take 27
        // rows before the test holds.
        if (vpos > 185.5)
            LevelPage();
        vpos += 5.4;
        Field(13, 150 - kGap, vpos - 1.5, row.Code, 8);
        Field(153, kInnerRight, vpos - 1.5, row.Description, 8);
        pdf->line(10.3, vpos, 286.7, vpos);
    }
    ChapterCount = 2;
    PageCount_ = 0;
    // Must run before the loop, which looks only at the rows directly before and after.
    SortSegments();
    if (!SegmentList.isEmpty())
        SegmentPage();
    int cableway = 0;
    for (int i = 0; i < SegmentList.size(); ++i) {
        const TSegmentListRow &row = SegmentList.at(i);
        const bool firstOfConnection = i == 0 || row.NcoSeqNo != SegmentList.at(i - 1).NcoSeqNo;
        const bool firstOfCableway = firstOfConnection || row.CwySeqNo != SegmentList.at(i - 1).CwySeqNo;
        // Numbers the cableways within a connection: cableways 7, 7, 9 get 1, 1, 2, and the next
        // connection starts at 1 again.
        cableway = firstOfConnection ? 1 : cableway + (firstOfCableway ? 1 : 0);
        SegmentRow(row, firstOfConnection, cableway, firstOfCableway);
        const bool lastOfConnection = i + 1 == SegmentList.size() || SegmentList.at(i + 1).NcoSeqNo != row.NcoSeqNo;
        // The next row is read only when the connection goes on, which proves that it exists; the
        // order of the two conditions keeps the index within the list.
        const bool lastOfCableway = lastOfConnection || SegmentList.at(i + 1).CwySeqNo != row.CwySeqNo;
        if (lastOfCableway)
            pdf->line(112.3, vpos, 286.7, vpos);
        // Drawn over the cableway line at the same height, across the full width and thicker, to
        // close the connection.
        if (lastOfConnection)
            pdf->line(10.3, vpos, 286.7, vpos, 2);
    }
    fPageCount = canvas.pageCount();
    canvas.finish();
    pdf = nullptr;
}
