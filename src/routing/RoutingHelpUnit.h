#pragma once
// One segment of the cable-way network: an edge of the route graph, or one position of a stored
// cable route. Routes are read into lists of these; fields not read keep their defaults.
// Beside it the rest of the route graph: its nodes, the owning lists of nodes and edges that
// a route finder builds for one segregation, and the adjacent-segment lookup of manual routing.
#include <QHash>
#include <QList>
#include <QStringList>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QSqlDatabase;
class TDbObj;
class TQvx_Segment_Usage_List;
class TRouteNode;

class TRouteSegment
{
public:
    qint32 CWY_SEQ_NO = 0;                   // the cableway
    qint32 Segment_Seq_No = 0;
    QString Segment_Name;
    double CWY_LENGTH = 0.0;                 // metres; the weight of the edge
    QString Description;
    QString SEGREGATION_CODE;
    QString NCO_NAME;
    float MAX_FILL_FACTOR = 0.0f;
    float CABLEWAY_FILL_PCT = 0.0f;          // share of the cableway width, per cent
    qint32 FromNodeSeqNo = 0;                // ends of the node connection as stored
    qint32 ToNodeSeqNo = 0;
    QString FromNodeName;
    QString ToNodeName;
    TRouteNode *FromNode = nullptr;          // graph nodes; null outside a graph
    TRouteNode *ToNode = nullptr;
    bool FromNodeUsed = false;               // the all-routes search entered the edge from that end
    bool ToNodeUsed = false;
    std::int8_t installation_reference_method = 0;   // -1 to 4
    float CWY_FROM_DX = 0.0f;                // cableway offsets from its end nodes, metres
    float CWY_FROM_DY = 0.0f;
    float CWY_FROM_DZ = 0.0f;
    float CWY_TO_DX = 0.0f;
    float CWY_TO_DY = 0.0f;
    float CWY_TO_DZ = 0.0f;
    int SegmentType = 0;
    double NormalLoad = 0.0;
    bool HasWarnings = false;

    // The other end seen from aNodeSeqNo (the from end unless aNodeSeqNo is the from node).
    qint32 GetOppNode(qint32 aNodeSeqNo) const { return aNodeSeqNo == FromNodeSeqNo ? ToNodeSeqNo : FromNodeSeqNo; }
    TRouteNode *GetOppNodeBr(qint32 aNodeSeqNo) const { return aNodeSeqNo == FromNodeSeqNo ? ToNode : FromNode; }
    void SetUsed(qint32 aNodeSeqNo)
    {
        if (aNodeSeqNo == FromNodeSeqNo)
            FromNodeUsed = true;
        else
            ToNodeUsed = true;
    }
    void ResetUsed() { FromNodeUsed = ToNodeUsed = false; }
};

// The owning list in which routes travel.
using TRouteSegmentList = std::vector<std::unique_ptr<TRouteSegment>>;

// One node of the route graph with the edges that end at it (not owned) and the state of the
// last shortest-route search.
class TRouteNode
{
public:
    TRouteNode(qint32 aNodeSeqNo, const QString &aNodeNo, const QString &aDescription)
        : NodeSeqNo(aNodeSeqNo), NodeNo(aNodeNo), Description(aDescription)
    {
    }

    qint32 NodeSeqNo = 0;
    // The state of the last shortest-route search, side by side so that writing it back after
    // a search touches one cache line per node.
    bool Used = false;                       // settled by the last shortest-route search
    double Dist = 0.0;                       // metres from the start of the last search
    TRouteNode *Previous = nullptr;
    int ListIndex = -1;                      // place in its node list (NODE_NO order)
    QString NodeNo;
    QString Description;
    std::vector<TRouteSegment *> SegList;    // in edge-list order

    // The edges not entered by the all-routes search from either end, in SegList order.
    std::vector<TRouteSegment *> GetUnUsedSegments() const;
    void SetUsed(bool aUsed = true) { Used = aUsed; }
};

// The nodes of a graph in NODE_NO order; the shortest-route search breaks ties by this order.
class TNodeList
{
public:
    // Empties the list and adds every node of the project, in the node gateway's list order.
    void LoadList(TDbObj &aDb);
    // Appends a node at the end of the order.
    TRouteNode &Add(qint32 aNodeSeqNo, const QString &aNodeNo, const QString &aDescription);
    void Clear();

    // The first node with that key; nullptr when none.
    TRouteNode *GetNodeByNodeSeqNo(qint32 aNodeSeqNo) const { return FBySeqNo.value(aNodeSeqNo, nullptr); }

    int size() const { return int(FItems.size()); }
    bool empty() const { return FItems.empty(); }
    TRouteNode &at(int aIndex) const { return *FItems.at(std::size_t(aIndex)); }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

private:
    std::vector<std::unique_ptr<TRouteNode>> FItems;
    QHash<qint32, TRouteNode *> FBySeqNo;
};

// The edges of a graph, owned; parallel segments stay separate edges.
class TSegmentList
{
public:
    // Empties the list, then adds one edge per usage row of this segregation (letter case and
    // blanks aside, as the database compares codes), in list order, named by the row's first
    // segment. A row with a negative length (or none that is a
    // number) gives no edge: its segment name is kept in RefusedSegments.
    void LoadList(const QString &aSegregation, const TQvx_Segment_Usage_List &aSegment_Usage_List);
    TRouteSegment &Add(std::unique_ptr<TRouteSegment> aSegment);
    void Clear();

    // The shortest edge joining the two nodes either way whose method is aIRM (-1: any);
    // the first in list order among equal lengths; nullptr when none.
    TRouteSegment *GetSegmentsByFromToNodeSeqNo(qint32 aFrom, qint32 aTo, int aIRM) const;
    // The edges at aNodeSeqNo whose other end is not a node of aNodeList.
    std::vector<TRouteSegment *> GetSegmentsByNodeSeqNo(const TNodeList &aNodeList, qint32 aNodeSeqNo) const;

    int size() const { return int(FItems.size()); }
    bool empty() const { return FItems.empty(); }
    TRouteSegment &at(int aIndex) const { return *FItems.at(std::size_t(aIndex)); }
    auto begin() const { return FItems.begin(); }
    auto end() const { return FItems.end(); }

    // Names of the segments left out of the last LoadList for a negative length.
    QStringList RefusedSegments;

private:
    TRouteSegmentList FItems;
};

class TRouteUtils
{
public:
    // Every segment of the node connections that start or end at the node, with its cableway,
    // node connection and end-node names; by node connection, segment name and key.
    static TRouteSegmentList GetAdjacentSegments(const QSqlDatabase &aCon, qint32 aNodeSeqNo);
};
