#pragma once
// The lanes of the whole network with their fill and weight held in memory for a run over many
// cables: read once, then kept as the segment-usage view would count them when cables are laid
// in or taken out of lanes, so that deciding a cable reads nothing from the project.
#include "Qvx_Segment_Usage.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QSqlDatabase>
#include <QString>

// What one cable adds to the totals of every lane it runs through, from its specification as
// the usage view joins it; a missing figure adds nothing (the diameter counts as 0 among the
// smallest and largest).
struct TLaneLoad
{
    double Diameter = 0;
    double DiameterArea = 0;      // diameter squared; 0 without a diameter
    double DiameterSpacing = 0;   // diameter plus spacing; 0 without a spacing
    double BlockArea = 0;
    double Weight = 0;
};

// A cable decided in memory: its route as decided and what it puts on its lanes.
struct TLaneRoute
{
    int Cable = 0;
    QList<int> Segments;
    TLaneLoad Load;
};

// A segment of the network as routes refer to it; the ends and offsets are those of its node
// connection and cableway, known when it is complete.
struct TLaneInfo
{
    int Cableway = 0;
    int Connection = 0;           // 0 when the cableway names none
    bool Complete = false;        // its cableway and node connection exist
    QString Name;
    QString Segregation;
    double Length = 0;            // the cableway's
    int FromNode = 0;
    int ToNode = 0;
    double FromOffset[3] = {0, 0, 0};
    double ToOffset[3] = {0, 0, 0};
};

class TLaneLoads
{
public:
    // Every segment, its usage row and the totals of the cables routed through it: three
    // statements for the whole network.
    void Load(const QSqlDatabase &aCon);
    // The load each of aCables puts on a lane, from its cable type: one statement.
    static QHash<int, TLaneLoad> LoadsOfCables(const QSqlDatabase &aCon, const QList<int> &aCables);

    // nullptr for a segment the project does not hold (with a cableway).
    const TLaneInfo *Info(int aSegment) const;
    // The segments of the node connection's cableways, ascending.
    QList<int> LanesOf(int aConnection) const { return FLanesOfConnection.value(aConnection); }
    // The lane's usage row as the view gives it now; nullptr where the view has no row.
    const TQvx_Segment_Usage *Usage(int aSegment) const;
    // The usage rows in segment order, parallel lanes combined as the route graph takes them
    // (across methods when aAcrossIRM): the rows the view would give now.
    TQvx_Segment_Usage_List CombinedUsage(bool aAcrossIRM) const;
    // The length the route store gives a route through complete segments: the cableways plus,
    // where two meet at a node, the jump between their end offsets there; summed in route order.
    double RoutedLength(const QList<int> &aSegments) const;

    void Add(const TLaneLoad &aLoad, int aSegment) { Change(aLoad, aSegment, 1); }
    void Remove(const TLaneLoad &aLoad, int aSegment) { Change(aLoad, aSegment, -1); }
    void Add(const TLaneLoad &aLoad, const QList<int> &aSegments);
    void Remove(const TLaneLoad &aLoad, const QList<int> &aSegments);
    // Each decided cable whose stored route (in aStored, by cable) is not the decided one, its
    // write having failed, holds in the lanes what is stored; aDecided is emptied.
    void KeepStored(QHash<int, TLaneRoute> &aDecided, const QHash<int, QList<int>> &aStored);

private:
    // The grouped route totals of one lane; the diameters counted by value for the smallest
    // and the largest.
    struct TTotals
    {
        QMap<double, int> Diameters;
        int Count = 0;
        double Weight = 0;
        double DiameterArea = 0;
        double DiameterSum = 0;
        double DiameterSpacing = 0;
        double BlockArea = 0;
    };
    struct TLane
    {
        TQvx_Segment_Usage Row;
        TTotals Totals;
    };

    void ReadSegments(const QSqlDatabase &aCon);
    void ReadUsage(const QSqlDatabase &aCon);
    void ReadTotals(const QSqlDatabase &aCon);
    void Change(const TLaneLoad &aLoad, int aSegment, int aSign);
    static void Refresh(TLane &aLane);

    QHash<int, TLaneInfo> FSegments;
    QHash<int, QList<int>> FLanesOfConnection;
    QHash<int, TLane> FLanes;
    QList<int> FUsageOrder;   // the lanes with a usage row, ascending
};
