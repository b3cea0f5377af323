#pragma once
// One segment of the cable-way network: an edge of the route graph, or one position of a stored
// cable route. Routes are read into lists of these; fields not read keep their defaults.
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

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
    bool FromNodeUsed = false;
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
};

// The owning list in which routes travel.
using TRouteSegmentList = std::vector<std::unique_ptr<TRouteSegment>>;
