#pragma once
// The load model that routing shares: how a segment's used area or width and its weight grow
// when one more cable is laid in it, and whether the result still fits the segment.
#include <QString>

class TQvx_Segment_Usage;

// Dimensions and weight of the cable being routed, from its cable specification.
struct TNewCableData
{
    double BlockW = 0;        // mm
    double BlockD = 0;        // mm
    double Diam = 0;          // overall diameter, mm
    double Weight = 0;        // kg/m
    double Spacing = 0;       // mm
    float CrossSection = 0;   // mm², carried only
};

// The row's used value and weight with the cable added, by the row's installation method and
// cableway shape. An area lane of any shape but the frame grows by the diameter squared.
void CalcUsageWithCable(const TQvx_Segment_Usage &aUsage, const TNewCableData &aCable, float &aNewUsed,
                        float &aNewWeight);

// Whether a lane holding aUsed and aWeight is within its limits. The area or width limit counts
// only where the lane has one (an available value above 0: unlimited and undefined shapes have
// none); the weight limit always counts, so a maximum of 0 takes only cables of no weight.
bool SegmentFits(const TQvx_Segment_Usage &aUsage, float aUsed, float aWeight);
