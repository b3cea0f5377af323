#pragma once
// The list PDFs on A4 landscape: a cover, page heads and footers with the document data, and
// for the cable list a table of contents and one chapter per segregation with a box per cable
// (its ends, lengths, drum and route, the route continued on the next pages when it is long).
// Fixed texts are the numbered report labels in the chosen language.
#include <QColor>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class TPdfCanvas;

// One box of the cable list; numbers are already formatted.
struct TCableData
{
    QString Segregation, CableID, CableType, Comment, FromTag, ToTag, FromNode, ToNode, Length, TaraFrom, TaraTo,
        LengthPlusTara, Route, DrumName;
};

// A segregation row as the lists need it.
struct TListSegregation
{
    QString Code;
    QString Description;
    int SortOrder = 0;
};

// One segment of the cableway list with its usage; without a usage row it counts no cables.
struct TSegmentListRow
{
    int NcoSeqNo = 0;
    QString NcoName, NcoDescription;
    int CwySeqNo = 0;
    double FromX = 0, FromY = 0, FromZ = 0, ToX = 0, ToY = 0, ToZ = 0;
    QString SegmentName, CablewayType, Direction, FromNodeLocation;
    bool HasUsage = false;
    int CableCount = 0;
    double Used = 0, Available = 0, Length = 0;
};

class TListReport
{
public:
    virtual ~TListReport();

    QString FileName, Document, ProjectNumber, ProjectName, Initials, Date, Revision, Logo1, Logo2;
    int RouteShowType = 0;
    // The label of a number; the built-in English texts unless the caller gives translations.
    std::function<QString(int)> Labels;
    QList<TListSegregation> SegregationList;
    // "Cable drum" in the screen language.
    QString CableDrumText = QStringLiteral("Cable drum");

    int PageCount() const { return fPageCount; }

protected:
    enum class TAlign { Left, Center, Right };

    QString Label(int aNumber) const;
    void Text(double aX, double aY, const QString &aText, double aSize, TAlign aAlign = TAlign::Left,
              const QColor &aColor = Qt::black);
    // A text inside the box from aLeft to aRight, aligned in it and cut with "…" where it would
    // pass the box.
    void Field(double aLeft, double aRight, double aY, const QString &aText, double aSize, TAlign aAlign = TAlign::Left,
               const QColor &aColor = Qt::black);
    // Where a field may start after a label drawn at aX.
    double After(double aX, const QString &aLabel, double aSize) const;
    void Cover(const QString &aListLabel, const QStringList &aLines);
    void Footer(const QString &aTitle, const QString &aPage);
    void Head(const QString &aCentre1, const QString &aCentre2, const QString &aCentre3);
    // The description of a segregation code; empty when the code is not there.
    QString SegregationDescription(const QString &aCode) const;

    double vpos = 0;
    int PageCount_ = 0;   // page within the chapter
    int PageBoxCount = 0; // boxes on the current page
    TPdfCanvas *pdf = nullptr;
    int fPageCount = 0;
};

class TCableListReport : public TListReport
{
public:
    QList<TCableData> CableData;
    QString System;

    // Segregation sort order (codes not in SegregationList last), code without regard to case,
    // then cable name in natural order.
    void SortCables();
    // Writes FileName; raises TReportError, and then no file is left behind.
    void Build();

private:
    QStringList Segregations() const;
    QString ChapterTitle(const QString &aCode) const;
    // The code and its description, " - " between them when both are there.
    QString ChapterHeading(const QString &aCode) const;
    void ChapterHeadingLines(const QString &aHeading);
    void CableHead();
    void Contents();
    void ContentsPage();
    void ChapterPage(const QString &aCode);
    void ListPage();
    bool CableBox(const TCableData &aCable, bool aForced);
    void RouteContinuation();
    // Draws the first aCount of RouteLines from vpos on, 4 mm apart, and drops them.
    void DrawRouteLines(int aCount);

    int SegregationCount = 0;
    // The lines of the current cable's route not drawn yet: the route is wrapped once.
    QStringList RouteLines;
    QString fChapterTitle;
};

class TSegmentListReport : public TListReport
{
public:
    QList<TSegmentListRow> SegmentList;
    QString Location, LocationDescr;

    // By node connection name without regard to case, the offsets (Z, X, Y), the segment name.
    void SortSegments();
    void Build();

    // The fill text: used over available as a percentage, "-" when nothing is available or the
    // used value could not be computed.
    static QString FillText(const TSegmentListRow &aRow);
    // A description cut at the last blank within its first 40 characters (or after 40).
    static std::pair<QString, QString> DescriptionParts(const QString &aText);

private:
    void SegmentHead();
    void LevelPage();
    void SegmentPage();
    void SegmentRow(const TSegmentListRow &aRow, bool aFirstOfConnection, int aCablewayNumber, bool aFirstOfCableway);

    int ChapterCount = 0;
    QString FNCDescrBuf;
};
