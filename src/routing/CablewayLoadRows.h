#pragma once
// The rows of the segment list: the cableways of one node connection, highest first, each with
// its segments and their fill from the segment-usage view, read in one statement.
#include "DbTypesRoutines.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

enum class TLoadRowType { enumCableway, enumSegment };

struct TLoadData
{
    TLoadRowType RowType = TLoadRowType::enumCableway;
    int CWY_Seq_NO = 0;
    int CablewayCount = 0;
    QString Segregation_code;
    QString IRM_NAME;
    int IRM = -1;
    float Max_Fill_Factor = 0;
    float Segment_available_area_width = 0;
    int Segment_Seq_No = 0;
    QString Segment_Name;
    float Used_Area_Width = 0;
    float Total_Weight = 0;
    float Cableway_Fill_Pct = 0;
    bool Cableway_Fill_Warning = false;
    int CWT_SEQ_NO = 0;
    int Cable_Count = 0;
    int GlobalIndex = 0;
    float Length = 0;
    TCablewayOffset Offset;
    int Shape = 0;
};

struct TCablewayLoadRow
{
    TLoadData cableway;
    QList<TLoadData> segments;
};

class TCablewayLoadRows
{
public:
    // aCwtSeqNo above 0 keeps the cableways of that type only.
    static QList<TCablewayLoadRow> Load(const QSqlDatabase &aCon, int aNcoSeqNo, int aCwtSeqNo);
};
