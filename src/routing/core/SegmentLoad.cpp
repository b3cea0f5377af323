#include "SegmentLoad.h"

#include "Qvx_Segment_Usage.h"

#include <cmath>

namespace {
constexpr int kShapeFrame = 2;

float NewUsedValue(const TQvx_Segment_Usage &aUsage, const TNewCableData &aCable)
{
    const double used = aUsage.Used_Area_Width;
    const double d = aCable.Diam;
    switch (aUsage.Installation_Reference_Method) {
    case 0:
        return float(aUsage.Shape == kShapeFrame ? used + aCable.BlockW * aCable.BlockD : used + d * d);
    case 1:
        return float(used + d);
    case 2:
        return float(std::fabs(used) < 0.0001 ? d : used + 3 * d);
    case 3:
        // Triplex: three cables share one bundle, a new bundle starts with every third cable.
        return float(aUsage.Cable_Count % 3 == 0 ? used + 4 * d : used);
    case 4:
        return float(used + d + aCable.Spacing);
    default:
        return float(used);
    }
}
} // namespace

void CalcUsageWithCable(const TQvx_Segment_Usage &aUsage, const TNewCableData &aCable, float &aNewUsed,
                        float &aNewWeight)
{
    aNewUsed = NewUsedValue(aUsage, aCable);
    aNewWeight = float(double(aUsage.Total_Weight) + aCable.Weight);
}

bool SegmentFits(const TQvx_Segment_Usage &aUsage, float aUsed, float aWeight)
{
    const float available = aUsage.Segment_Available_Area_Width;
    const bool areaFits = available <= 0 || aUsed <= available;
    return areaFits && aWeight <= aUsage.Max_Weight;
}
