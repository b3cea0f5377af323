#pragma once
// Reads the network drawing of the chosen segregations and locations from the open project: the
// rows of the segment drawing view (by node connection and cableway) and the nodes of the
// locations, telling a database error apart from an empty answer.
#include "View3DModel.h"

#include <QStringList>

#include <vector>

class TDbObj;

struct TNetworkDrawingData
{
    bool loadFailed = false;  // a gateway reported an error; the lists are not to be trusted
    QString error;            // the gateway's message, not yet shown to the user
    bool segmentList = false; // false when either filter was empty: no segment list at all
    std::vector<TDrawingSegmentRow> segments;
    std::vector<TDrawingNodeRow> nodes;
};

// A code with its description, as the filter lists show them.
struct TCodeRow
{
    QString code;
    QString description;
};

class TNetworkDrawingSource
{
public:
    static std::vector<TCodeRow> Locations(TDbObj &aDb);
    static std::vector<TCodeRow> Segregations(TDbObj &aDb);
    static TNetworkDrawingData Load(TDbObj &aDb, const QStringList &aSegregations, const QStringList &aLocations);
    // The codes as the drawing gateways take them: each in single quotes (inner ones doubled),
    // joined by ",".
    static QString QuotedCodeList(const QStringList &aCodes);
};
