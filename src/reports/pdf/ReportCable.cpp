/*
 * Lays out one cable's data from top to bottom with a vertical cursor in millimetres, fYPos, that
 * the blocks read and move on. Generate reads the data and Write draws it: page frame, sign-off,
 * cable, lengths and the two ends, then the body that each report class supplies. The blocks reach
 * the canvas and the data through pointers that Write sets, so they work only while it runs. Each
 * block starts where the one before left the cursor, which makes the order of calls the layout.
 */
#include "ReportCable.h"

#include "CableStatus.h"
#include "PdfCanvas.h"
#include "ReportWordWrap.h"
#include "StringUtils.h"

#include <QLocale>

#include <cmath>
#include <tuple>

namespace {
const QColor kSilver(192, 192, 192);
constexpr double kPageBottom = 287;
constexpr double kContinuedTop = 16.5;
// 65 lines of 4 mm starting at 16.5 end at 276.5, above the frame's bottom line at 287.
constexpr int kContinuedLines = 65;
// Values keep this far from the next column's label or line.
constexpr double kGap = 1;
constexpr double kFrameRight = 200;
} // namespace

TCableReport::~TCableReport() = default;

// All data is read before the canvas is created, so an unknown cable or a failing statement ends
// the report before the file is opened.
void TCableReport::Generate(const QSqlDatabase &aConn)
{
    const TCableReportData data = TCableReportReader::Read(aConn, CableSeqNo);
    Write(data);
}

void TCableReport::Write(const TCableReportData &aData)
{
    TPdfCanvas canvas(FileName, TPdfCanvas::TOrientation::Portrait);
    // Both pointers are borrowed, the canvas from this stack frame and the data from the caller.
    fPdf = &canvas;
    fData = &aData;
    fHeader = GetReportTitle();
    PageHead();
    fYPos = 13;
    SignOffBlock();
    CableBlock();
    LengthsBlock();
    const double top = fYPos;
    // The two ends stand side by side from the same top. The second call sets the cursor back, so
    // the end of the first is saved and the lower of the two decides where the body starts. The
    // dividing line waits until that height is known.
    EndBlock(true, 10, top);
    const double fromEnd = fYPos;
    EndBlock(false, 105, top);
    fYPos = std::max(fromEnd, fYPos);
    fPdf->line(105, top, 105, fYPos);
    WriteReportBody();
    // The body may add pages, so the count is taken after it.
    fPageCount = canvas.pageCount();
    canvas.finish();
    fPdf = nullptr;
    fData = nullptr;
}

// The blank at the cut is dropped: a text of 45 characters whose only blank is the 20th gives
// parts of 19 and 25. Without a blank in the range the whole text stays in the first part, and
// Value shortens it when drawing. The second part is not split again, however long it is.
std::pair<QString, QString> TCableReport::SplitDescription(const QString &aText)
{
    if (aText.size() <= 39)
        return {aText, QString()};
    for (int position = 38; position >= 3; --position)
        if (aText.at(position - 1) == QLatin1Char(' '))
            return {aText.left(position - 1), aText.mid(position)};
    return {aText, QString()};
}

// A NULL length converts to 0, so a missing length prints the same as a length of zero.
QString TCableReport::Meters(const QVariant &aValue)
{
    return FormatFloatPattern(aValue.toDouble(), QStringLiteral(",0.00")) + QStringLiteral(" m");
}

QString TCableReport::DisplayText(const QVariant &aValue)
{
    if (aValue.isNull())
        return QString();
    // Dates may come as a date-time value or as ISO text, and both print in the short format of
    // the default locale. Text that does not parse as a date, such as initials, is printed
    // trimmed, so one method serves both kinds of column.
    const QDateTime moment = aValue.typeId() == QMetaType::QDateTime
                                 ? aValue.toDateTime()
                                 : QDateTime::fromString(aValue.toString().trimmed(), Qt::ISODate);
    if (moment.isValid())
        return QLocale().toString(moment, QLocale::ShortFormat);
    return aValue.toString().trimmed();
}

// Draws the title and frame of the current page and leaves the font at 9 regular. It does not move
// fYPos, so the caller sets it after each new page. The title is centred on 105, half the page
// width, and has to be measured after switching to bold.
void TCableReport::PageHead()
{
    fPdf->setFont(9, true);
    fPdf->textOut(105 - fPdf->textWidth(fHeader) / 2, 7.5, fHeader);
    fPdf->setFont(9);
    fPdf->line(10, 12, 200, 12);
    fPdf->line(10, 12, 10, kPageBottom);
    fPdf->line(200, 12, 200, kPageBottom);
    fPdf->line(10, kPageBottom, 200, kPageBottom);
}

// Moves the cursor to the lower edge of the bar and leaves the font at 9 regular.
void TCableReport::SectionBar(const QString &aTitle, double aLeft, double aRight)
{
    fPdf->filledRectangle(aLeft, fYPos, aRight, fYPos + 5, kSilver);
    fPdf->setFont(9, true);
    fPdf->textOut(aLeft + 3, fYPos + 0.8, aTitle);
    fPdf->setFont(9);
    fYPos += 5;
}

// Label and Value leave fYPos alone, so several can share a line and the caller moves on. Both
// change the current font.
void TCableReport::Label(double aX, const QString &aText, double aSize)
{
    fPdf->setFont(aSize, true);
    fPdf->textOut(aX, fYPos, aText);
}

void TCableReport::Value(double aX, double aRight, const QString &aText, double aSize)
{
    fPdf->setFont(aSize);
    // The cable name, drawn at 18 with the next label at 60, gets 60 - 1 - 18 = 41 mm.
    fPdf->textOut(aX, fYPos, fPdf->elided(aText, aRight - kGap - aX));
}

void TCableReport::SignOffBlock()
{
    fPdf->picture(Logo, 11, 13, 61, 22, true);
    // The steps below add up to 10 mm, which puts the line at 23, just under the logo box that
    // ends at 22.
    fYPos += 1;
    Label(120, QStringLiteral("Init"));
    Label(155, QStringLiteral("Date"));
    fYPos += 4;
    Value(123, 155, Initials);
    Value(158, kFrameRight, QLocale().toString(Printed.date(), QLocale::ShortFormat) + QLatin1Char(' ')
                                + QLocale().toString(Printed.time(), QLocale::ShortFormat));
    fYPos += 5;
    fPdf->line(10, fYPos, 200, fYPos);
    fYPos += 1;
}

void TCableReport::CableBlock()
{
    const TCableReportData &d = Data();
    // Each value ends where the next label starts, the last one at the frame.
    auto row = [this](const QStringList &aLabels, const QStringList &aValues, const QList<double> &aX) {
        for (int i = 0; i < aLabels.size(); ++i)
            Label(aX.at(i), aLabels.at(i));
        fYPos += 4;
        for (int i = 0; i < aValues.size(); ++i)
            Value(aX.at(i) + 3, i + 1 < aX.size() ? aX.at(i + 1) : kFrameRight, aValues.at(i));
        fYPos += 5;
    };
    QString size;
    // NBR_GROUPS alone decides whether a size is printed. 2 groups, 4 wires and a cross-section of
    // 6 give "2x4x6 mm²".
    if (!d.value(QStringLiteral("NBR_GROUPS")).isNull())
        size = d.text(QStringLiteral("NBR_GROUPS")) + QLatin1Char('x') + d.text(QStringLiteral("NBR_WIRES")) + QLatin1Char('x')
               + FormatFloatPattern(d.value(QStringLiteral("CROSS_SEC_SIZE")).toDouble(), QStringLiteral("0.##"))
               + QStringLiteral(" mm\u00B2");
    row({QStringLiteral("Cable name"), QStringLiteral("Description"), QStringLiteral("Cable status"), QStringLiteral("Segregation code")},
        {d.text(QStringLiteral("CABLE_NAME")), d.text(QStringLiteral("CABLE_DESCRIPTION")), d.text(QStringLiteral("CABLE_STATUS")),
         d.text(QStringLiteral("SEGREGATION_CODE"))},
        {15, 60, 120, 155});
    row({QStringLiteral("Cable type"), QStringLiteral("Description"), QStringLiteral("Cable size"), QStringLiteral("Cable drum")},
        {d.text(QStringLiteral("CABLE_TYPE")), d.text(QStringLiteral("CABLE_TYPE_DESCRIPTION")), size, d.text(QStringLiteral("DRUM_NAME"))},
        {15, 60, 120, 155});
    row({QStringLiteral("Remark")}, {d.text(QStringLiteral("REMARK"))}, {15});
}

void TCableReport::LengthsBlock()
{
    const TCableReportData &d = Data();
    SectionBar(QStringLiteral("Cable Lengths"), 10, 200);
    fYPos += 1;
    const QList<double> x{20, 55, 90, 125, 160};
    const QStringList labels{QStringLiteral("Estimated"), QStringLiteral("Routed"), QStringLiteral("Routed + Tara"),
                             QStringLiteral("Pulled"), QStringLiteral("Installed")};
    // Labels, columns and positions are matched by index, so their order must agree. ROUTED_LEN is
    // printed as the routed length and ROUTED_LENGTH as the one with tara; the names are easy to
    // swap.
    const QStringList columns{QStringLiteral("ESTIMATED_LENGTH"), QStringLiteral("ROUTED_LEN"), QStringLiteral("ROUTED_LENGTH"),
                              QStringLiteral("PULLED_LENGTH"), QStringLiteral("INSTALLED_LENGTH")};
    for (int i = 0; i < labels.size(); ++i)
        Label(x.at(i), labels.at(i));
    fYPos += 4;
    for (int i = 0; i < columns.size(); ++i)
        Value(x.at(i) + 3, i + 1 < x.size() ? x.at(i + 1) : kFrameRight, Meters(d.value(columns.at(i))));
    fYPos += 5;
}

void TCableReport::EndBlock(bool aFrom, double aX, double aY)
{
    const TCableReportData &d = Data();
    // Both ends use the same column names behind this prefix, for example FROM_NODE_NO and
    // TO_NODE_NO.
    const QString side = aFrom ? QStringLiteral("FROM_") : QStringLiteral("TO_");
    auto pair = [&](const QString &aLabel1, const QString &aLabel2, const QString &aValue1, const QString &aValue2) {
        Label(aX + 5, aLabel1);
        if (!aLabel2.isEmpty())
            Label(aX + 50, aLabel2);
        fYPos += 4;
        // Without a second label the first value may use the full width of the half page; the
        // empty second value then draws nothing.
        Value(aX + 8, aLabel2.isEmpty() ? aX + 95 : aX + 50, aValue1);
        Value(aX + 53, aX + 95, aValue2);
        fYPos += 5;
    };
    // Goes back to the common top, whatever height the other end has used.
    fYPos = aY;
    SectionBar(aFrom ? QStringLiteral("From") : QStringLiteral("To"), aX, aX + 95);
    fYPos += 1;
    pair(QStringLiteral("Node"), QStringLiteral("Tara length"), d.text(side + QStringLiteral("NODE_NO")),
         Meters(d.value(side + QStringLiteral("TARA_LEN"))));
    pair(QStringLiteral("Tag"), QStringLiteral("Location"), d.text(side + QStringLiteral("TAG_NO")),
         d.text(side + QStringLiteral("LOCATION_CODE")));
    const auto [first, second] = SplitDescription(d.text(side + QStringLiteral("TAG_DESCRIPTION")));
    Label(aX + 5, QStringLiteral("Description"));
    fYPos += 4;
    Value(aX + 8, aX + 95, first);
    // The second line makes this end 61 mm high instead of 57, which is why Write compares the two
    // ends.
    if (!second.isEmpty()) {
        fYPos += 4;
        Value(aX + 8, aX + 95, second);
    }
    fYPos += 5;
    SectionBar(QStringLiteral("Gland"), aX, aX + 95);
    fYPos += 1;
    pair(QStringLiteral("Type"), QStringLiteral("Size"), d.text(side + QStringLiteral("GLAND_TYPE")),
         d.text(side + QStringLiteral("GLAND_SIZE")));
    pair(QStringLiteral("Description"), QString(), d.text(side + QStringLiteral("GLAND_DESCRIPTION")), QString());
}

void TCablePullReport::WriteReportBody()
{
    SectionBar(QStringLiteral("Route"), 10, 200);
    fYPos += 1;
    Label(20, QStringLiteral("Segments"));
    Label(55, QStringLiteral("Length"));
    fYPos += 4;
    Value(23, 55, QString::number(Data().RouteEntries.size()));
    Value(58, kFrameRight, Meters(Data().RouteLength));
    fYPos += 5;
    fPdf->line(10, fYPos, 200, fYPos);
    fYPos += 4;
    fPdf->setFont(8);
    // Rounds the space left to whole millimetres and drops a part line. With one-line descriptions
    // the text starts at 142, so 145 mm give 36 lines; with a description on two lines it is 141
    // mm and 35 lines.
    const int firstLines = int(std::nearbyint(kPageBottom - fYPos)) / 4;
    TWrapResult wrap = WordWrap(*fPdf, Data().RouteEntries.join(QStringLiteral(" \u2013 ")), 20, 160, fYPos, 4, firstLines, true);
    // Rest holds the text that did not fit, and each round puts the next part on a new page until
    // nothing is left.
    while (!wrap.Rest.isEmpty()) {
        fPdf->newPage();
        PageHead();
        fYPos = kContinuedTop;
        // PageHead leaves the font at 9, so the size is set again before the text is measured and
        // wrapped.
        fPdf->setFont(8);
        wrap = WordWrap(*fPdf, wrap.Rest, 20, 160, fYPos, 4, kContinuedLines, true);
    }
    fYPos = wrap.Y;
}

void TCableStatusReport::StatusTable(const QString &aTitle, const QList<int> &aStatuses)
{
    SectionBar(aTitle, 10, 200);
    const double top = fYPos;
    fYPos += 1;
    // Closes a table row: 3.5 mm down to the line and 0.5 mm past it, 4 mm in all.
    auto rule = [this] {
        fYPos += 3.5;
        fPdf->line(10, fYPos, 130, fYPos);
        fYPos += 0.5;
    };
    Label(13, QStringLiteral("Status"));
    Label(58, QStringLiteral("Date"));
    Label(103, QStringLiteral("Initials"));
    rule();
    for (const int status : aStatuses) {
        // The texts stand one place after the status number: status 3 takes the text at index 4.
        Value(13, 55, CableStatusTexts().at(status + 1));
        // The created status has no signature columns of its own here and takes who inserted the
        // cable and when. A column missing from the data reads as NULL and leaves its cell empty.
        const QString column = status == csCR ? QStringLiteral("INSERTED_BY") : StatusSignatureColumn(status);
        const QString dateColumn = status == csCR ? QStringLiteral("INSERTED_DATE") : StatusSignatureDateColumn(status);
        Value(58, 100, DisplayText(Data().value(dateColumn)));
        Value(103, 130, DisplayText(Data().value(column)));
        rule();
    }
    // The column lines come last because their length depends on the number of rows.
    for (const double x : {55.0, 100.0, 130.0})
        fPdf->line(x, top, x, fYPos);
}

void TCableStatusReport::WriteReportBody()
{
    // There is no page break here, as both tables fit: starting at 127 at the lowest, they take 54
    // + 4 + 30 mm and end at 215. Each added status takes 4 mm more.
    StatusTable(QStringLiteral("Standard statuses"), {csCR, csROU, csREL, csPSS, csPULL, csTSS, csTF, csTT, csTST, csINST, csAPP});
    fYPos += 4;
    StatusTable(QStringLiteral("Special statuses"), {csSUS, csSPA, csSPC, csDEF, csPW});
}

void TCableTermReport::Heading()
{
    const QList<std::pair<double, QString>> titles{
        {12, QStringLiteral("Termrow")}, {36, QStringLiteral("Terminal")}, {60, QStringLiteral("Conn.point")},
        {84, QStringLiteral("Group")},   {100, QStringLiteral("Color")},   {130, QStringLiteral("Termrow")},
        {154, QStringLiteral("Terminal")}, {178, QStringLiteral("Conn.point")}};
    // The positions are those of the cells in WriteReportBody, so a column has to be moved in both
    // places and in ColumnLines.
    for (const auto &[x, title] : titles)
        Label(x, title, 8);
    fYPos += 3.5;
    fPdf->line(10, fYPos, 200, fYPos);
    fYPos += 0.5;
}

void TCableTermReport::ColumnLines(double aTop)
{
    for (const double x : {34.0, 58.0, 82.0, 98.0, 128.0, 152.0, 176.0})
        fPdf->line(x, aTop, x, fYPos);
}

// A cable without wires still gets the heading and its column lines.
void TCableTermReport::WriteReportBody()
{
    SectionBar(QStringLiteral("Terminal list"), 10, 200);
    double top = fYPos;
    fYPos += 1;
    Heading();
    for (const TCableReportWire &wire : Data().Wires) {
        if (fYPos > kPageBottom) {
            // The lines of the full page have to be drawn before newPage(), since later drawing
            // goes to the new page.
            ColumnLines(top);
            fPdf->newPage();
            PageHead();
            // top moves along with the cursor, so the column lines of this page start at its own
            // heading.
            fYPos = top = kContinuedTop;
            Heading();
        }
        // Each cell ends at the column line after it, the last one at the frame.
        const QList<std::tuple<double, double, QString>> cells{
            {12, 34, wire.FromTermRow},  {36, 58, wire.FromTermpoint},  {60, 82, wire.FromConnPoint},
            {84, 98, wire.Group},        {100, 128, wire.Color},        {130, 152, wire.ToTermRow},
            {154, 176, wire.ToTermpoint}, {178, kFrameRight, wire.ToConnPoint}};
        for (const auto &[x, right, text] : cells)
            Value(x, right, text, 8);
        fYPos += 3.5;
        fPdf->line(10, fYPos, 200, fYPos);
        fYPos += 0.5;
    }
    // Draws the column lines of the last page, which the loop leaves open.
    ColumnLines(top);
}
