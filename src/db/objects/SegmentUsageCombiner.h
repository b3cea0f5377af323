#pragma once
// Builds a usage list a row at a time as the route graph takes it: a lane of the same cableway
// type, segregation (as the graph compares codes) and ends as an earlier row, and of the same
// method unless combined across methods, is one edge with that row.
#include "Qvx_Segment_Usage.h"

#include <QHash>
#include <QString>

#include <memory>

class TSegmentUsageCombiner
{
public:
    // The rows already in aList keep their places and take the later rows of their lanes; with
    // aCombine false every row stays a row of its own.
    TSegmentUsageCombiner(TQvx_Segment_Usage_List &aList, bool aCombine, bool aAcrossIRM);

    // Appends aRow, or combines it into the first row of its lanes; the row that now stands
    // for aRow's segment.
    TQvx_Segment_Usage *Add(std::unique_ptr<TQvx_Segment_Usage> aRow);

    // What makes two rows lanes of one edge.
    struct TLaneKey
    {
        int Method = 0;   // 0 across methods
        QString Type;
        QString Segregation;
        int From = 0;
        int To = 0;
        bool operator==(const TLaneKey &) const = default;
    };

private:
    TLaneKey KeyOf(const TQvx_Segment_Usage &aRow);

    TQvx_Segment_Usage_List &FList;
    bool FCombine;
    bool FAcrossIRM;
    QHash<TLaneKey, TQvx_Segment_Usage *> FPartners;
    QHash<QString, QString> FCodeKeys;   // segregation codes as the graph compares them
};

size_t qHash(const TSegmentUsageCombiner::TLaneKey &aKey, size_t aSeed = 0);
