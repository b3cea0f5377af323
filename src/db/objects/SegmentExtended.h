#pragma once
// A segment with what the user sees around it: its cableway's type, length, weight factor and
// offsets, its node connection and the two end nodes, the offset texts and the direction. Saved
// together with its cableway in one transaction.
#include "ObjList.h"
#include "Segment.h"

class TSegmentExtended : public TSegment
{
public:
    QString NCO_Name;
    QString NCO_Description;
    int NCO_Seq_no = 0;
    QString CWT_Name;
    int CWT_Seq_no = 0;
    double CWY_Length = 0;
    QString From_Node_No;
    QString To_Node_No;
    int From_Node_Seq_No = 0;
    int To_Node_Seq_No = 0;
    double FromX = 0, FromY = 0, FromZ = 0;
    QString FROM_NODE_LOCATION;
    double FromDX = 0, FromDY = 0, FromDZ = 0;
    QString OffSetFrom;
    double ToX = 0, ToY = 0, ToZ = 0;
    QString TO_NODE_LOCATION;
    double ToDX = 0, ToDY = 0, ToDZ = 0;
    QString OffSetTo;
    double MAX_WEIGHT_FACTOR = 0;
    QString Direction; // "Horizontal", "Vertical" or "Diagonal"
};

class TSegmentExtendedUtils
{
public:
    // Raises "No Data or too many rows found in LoadSegmentExtended" unless exactly one row.
    static std::unique_ptr<TSegmentExtended> LoadSegmentExtended(const QSqlDatabase &aCon, int aSegment_Seq_No);
    // The segments on every connection that starts or ends at the node.
    static TObjList<TSegmentExtended> GetSegmentExtendedByNode(const QSqlDatabase &aCon, int aNode_Seq_No);
    // Creates the cableway from the extended fields unless aUseThisCableway names one, then the
    // segment on it; all or nothing ("Save new cableway / segment failed.").
    static void SaveNewSegmentExtended(const QSqlDatabase &aCon, TSegmentExtended &aSegment, int aUseThisCableway);
    // The cableway fields, then the segment; all or nothing ("Update cableway / segment failed.").
    static void UpdateSegmentExtended(const QSqlDatabase &aCon, TSegmentExtended &aSegment);

    // "X:0.25 Z:0.3": the axes that differ from 0 by more than 0.01, "0.##" in the locale.
    static QString OffsetText(double aDX, double aDY, double aDZ);
    static QString DirectionOf(const TSegmentExtended &aSegment);
};
