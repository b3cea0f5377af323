#include "SegmentUsageCombiner.h"

#include "Segregation.h"

TSegmentUsageCombiner::TSegmentUsageCombiner(TQvx_Segment_Usage_List &aList, bool aCombine, bool aAcrossIRM)
    : FList(aList), FCombine(aCombine), FAcrossIRM(aAcrossIRM)
{
    if (!FCombine)
        return;
    for (const auto &row : FList) {
        const QString key = KeyOf(*row);
        if (!FPartners.contains(key))
            FPartners.insert(key, row.get());
    }
}

TQvx_Segment_Usage *TSegmentUsageCombiner::Add(std::unique_ptr<TQvx_Segment_Usage> aRow)
{
    if (FCombine) {
        const QString key = KeyOf(*aRow);
        if (TQvx_Segment_Usage *partner = FPartners.value(key)) {
            partner->Combine(*aRow);
            return partner;
        }
        FPartners.insert(key, aRow.get());
    }
    FList.push_back(std::move(aRow));
    return FList.back().get();
}

QString TSegmentUsageCombiner::KeyOf(const TQvx_Segment_Usage &aRow) const
{
    const QChar separator(0x1F);
    return (FAcrossIRM ? QString() : QString::number(aRow.Installation_Reference_Method)) + separator + aRow.Cableway_Type
           + separator + TSegregation_Utils::CodeKey(aRow.Segregation_Code) + separator + QString::number(aRow.From_Node_Seq_No)
           + separator + QString::number(aRow.To_Node_Seq_no);
}
