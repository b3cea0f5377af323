#pragma once
// The cableway page's reading: node connections found by name and cableway type with their
// counts of cableways and segments, the two end nodes of one, and the direction it runs.
#include <QList>
#include <QPoint>
#include <QSqlDatabase>
#include <QString>

#include <vector>

struct TNodeConnectionRow
{
    int NCO_SEQ_NO = 0;
    QString NCO_Name;
    int CWYCount = 0;
    int SegCount = 0;
};

struct TConnectionEnds
{
    int fromSeqNo = 0, toSeqNo = 0;
    QString fromNo, fromLocation, toNo, toLocation;
};

class TNodeConnectionSearch
{
public:
    // aName by the LIKE rule (aUseLike) or exactly; aCwtSeqNo above 0 keeps connections with a
    // cableway of that type and counts only those; aOnlyKey above 0 reads that one alone.
    static QList<TNodeConnectionRow> Search(const QSqlDatabase &aCon, const QString &aName, int aCwtSeqNo, bool aUseLike,
                                            int aOnlyKey = 0);
    // Raises "No Node data found for Seq No: n" when the connection or a node is gone.
    static TConnectionEnds Ends(const QSqlDatabase &aCon, int aNcoSeqNo);
    // "Direction: " and how the connection runs for the difference to - from.
    static QString DirectionText(double aDx, double aDy, double aDz, double aFromZ, double aToZ);
    // The arrow outline about (20, 20) turned to the connection's slope.
    static std::vector<QPoint> ArrowPoints(double aDx, double aDy, double aDz);
};
