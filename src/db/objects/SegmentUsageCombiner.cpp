#include "SegmentUsageCombiner.h"

#include "Segregation.h"

TSegmentUsageCombiner::TSegmentUsageCombiner(TQvx_Segment_Usage_List &aList, bool aCombine, bool aAcrossIRM)
    : FList(aList), FCombine(aCombine), FAcrossIRM(aAcrossIRM)
{
    if (!FCombine)
        return;
    for (const auto &row : FList) {
        const TLaneKey key = KeyOf(*row);
        if (!FPartners.contains(key))
            FPartners.insert(key, row.get());
    }
}

TQvx_Segment_Usage *TSegmentUsageCombiner::Add(std::unique_ptr<TQvx_Segment_Usage> aRow)
{
    if (FCombine) {
        const TLaneKey key = KeyOf(*aRow);
        if (TQvx_Segment_Usage *partner = FPartners.value(key)) {
            partner->Combine(*aRow);
            return partner;
        }
        FPartners.insert(key, aRow.get());
    }
    FList.push_back(std::move(aRow));
    return FList.back().get();
}

TSegmentUsageCombiner::TLaneKey TSegmentUsageCombiner::KeyOf(const TQvx_Segment_Usage &aRow)
{
    auto code = FCodeKeys.constFind(aRow.Segregation_Code);
    if (code == FCodeKeys.constEnd())
        code = FCodeKeys.insert(aRow.Segregation_Code, TSegregation_Utils::CodeKey(aRow.Segregation_Code));
    return {FAcrossIRM ? 0 : aRow.Installation_Reference_Method, aRow.Cableway_Type, code.value(), aRow.From_Node_Seq_No,
            aRow.To_Node_Seq_no};
}

size_t qHash(const TSegmentUsageCombiner::TLaneKey &aKey, size_t aSeed)
{
    return qHashMulti(aSeed, aKey.Method, aKey.Type, aKey.Segregation, aKey.From, aKey.To);
}
