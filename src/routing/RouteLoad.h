#pragma once
// The stored route of a cable with the load of every segment on it, as the routing panel lists
// it: one row per route row in route order, the texts of its twelve columns, and which cells
// show an overload.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// One route position with its segment's figures from the segment-usage view.
struct TRouteData
{
    QString Nco_name;
    QString From_Node_No;
    QString To_Node_No;
    QString Segment_Name;
    int Cable_Count = 0;
    QString Cableway_Type;
    float Length = 0;
    std::int8_t CablewayShape = 0;             // -1 to 4; 4 "Unlimited"
    std::int8_t Installation_Ref_Method = 0;   // -1 to 4; 0 the area method
    float Segment_Available_Area = 0;          // area or width with the fill factor
    float Segment_Used_Area = 0;
    float Segment_Available_Weight = 0;        // maximum weight, kg/m
    float Segment_Used_Weight = 0;
};

enum TRouteLoadColumn {
    rlFromNode = 0, rlToNode, rlSegment, rlCableCount, rlType, rlLength,
    rlWidth, rlUsedWidth, rlArea, rlUsedArea, rlWeight, rlUsedWeight, rlColumnCount
};

class TRouteLoad
{
public:
    // One statement: the cable's route rows in ORDER_NO order with their segments and loads.
    static std::vector<TRouteData> Load(const QSqlDatabase &aCon, int aCableSeqNo);
    // Over its area or width: a method from 0 to 4 (-1 is never tested) on a lane that has a
    // limit (available above 0, as the route check and the optimiser count it).
    static bool AreaOverloaded(const TRouteData &aRow);
    // Over its weight; a maximum of 0 takes no cable of any weight.
    static bool WeightOverloaded(const TRouteData &aRow);
    // Whether any row of the stored route is over its area or width, and over its weight.
    static void TestLoad(const std::vector<TRouteData> &aRows, bool &aFLoad, bool &aWLoad);
    // The route of the cable is over a limit somewhere.
    static bool OverLoaded(const QSqlDatabase &aCon, int aCableSeqNo);

    static const QStringList &ColumnTitles();
    static QString CellText(const TRouteData &aRow, int aColumn);
    // The cell is drawn red and bold.
    static bool CellOverloaded(const TRouteData &aRow, int aColumn);
    // The cell shows the unlimited sign.
    static bool CellUnlimited(const TRouteData &aRow, int aColumn);
};
