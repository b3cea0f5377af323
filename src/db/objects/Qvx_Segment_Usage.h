#pragma once
// Fill and weight of segments as the segment-usage view computes them from the cables routed
// through them, one row per segment or per group of parallel lanes (same cableway type and
// segregation between the same two nodes in the same direction) combined into one.
#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <memory>
#include <vector>

class TQvxSQLQuery;

class TQvx_Segment_Usage
{
public:
    QList<int> Segment_Seq_No; // every segment the row stands for
    int cwy_seq_no = 0;
    int Shape = 0;
    int Cable_Count = 0;
    int Installation_Reference_Method = 0;
    float Length = 0;
    float Max_Cable_Diameter = 0;
    float Min_Cable_Diameter = 0;
    float Max_Weight = 0;
    float Segment_Available_Area_Width = 0;
    float Segment_Max_Area_Width = 0;
    QString Segment_Name;
    QString NodeConnection_Name;
    QString Cableway_Type;
    float Sum_Block_Area = 0;
    float Sum_Cable_Diameter = 0;
    float Sum_Cable_Diameter_Area = 0;
    float Sum_Double_Cablediameter = 0;
    float Total_Weight = 0;
    float Used_Area_Width = 0;
    double From_dx = 0, From_dy = 0, From_dz = 0, To_dx = 0, To_dy = 0, To_dz = 0;
    QString Segregation_Code;
    int From_Node_Seq_No = 0;
    int To_Node_Seq_no = 0;

    // Takes a parallel lane's counts and sums into this row.
    void Combine(const TQvx_Segment_Usage &aLane);
};

class TQvx_Segment_Usage_List : public std::vector<std::unique_ptr<TQvx_Segment_Usage>>
{
public:
    // The first row whose seq-no list holds aSeqNo; nullptr when none.
    TQvx_Segment_Usage *GetBySeqNo(int aSeqNo) const;
};

class TQvx_Segment_Usage_Utils
{
public:
    // Rows of all segments (aSegmentList empty) or of the listed ones ("12,13,40": integers
    // only, anything else is refused), refreshing rows already in lst; new rows are combined
    // with their parallel lanes when aCombine (across methods when aCombineAcrossIRM). Two
    // statements per 500 listed segments at most, one for all.
    static void LoadOrUpdateSegmentUsageList(const QSqlDatabase &AConnection, TQvx_Segment_Usage_List &lst,
                                             const QString &aSegmentList, bool aCombine, bool aCombineAcrossIRM);
    // Refreshes one row from the view row of the first seq no in its list.
    static void LoadSegmentUsage(const QSqlDatabase &AConnection, TQvx_Segment_Usage &aSegment_Usage);

private:
    static void ReadRow(const TQvxSQLQuery &aQuery, TQvx_Segment_Usage &aRow);
};
