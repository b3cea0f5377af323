#pragma once
// What the segment batch dialog finds and does, without widgets: the segments by filter with
// their cableway and type, the texts of their list columns, the delete of ticked segments (a
// cableway left without segments goes with its last one, a node connection left without
// cableways with its last one; each segment in a transaction of its own), the check of fill and
// weight factors against their type's defaults and the tables of the exports.
#include "CableBatchLists.h"
#include "MemDataSet.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>

#include <functional>
#include <memory>

struct TSegmentBatchRow
{
    int Segment_Seq_No = 0;
    QString Segment_Name, NCO_Name, NCO_Desc, CWT_Name, Segregation_Code, FromNodeNo, ToNodeNo;
    float MaxFillFactor = 0, CWY_Max_Weight_Factor = 0;
    float CWY_FROM_DX = 0, CWY_FROM_DY = 0, CWY_FROM_DZ = 0, CWY_TO_DX = 0, CWY_TO_DY = 0, CWY_TO_DZ = 0;
    int Shape = -1;
    float Width = 0, Height = 0, Diameter = 0, SegmentWidth = 0;
    int SegregationOrder = 0; // the segregation's SORT_ORDER
};

struct TSegmentFilter
{
    QString ConnectionName, SegmentName; // parts of the names, any letter case
    QString Segregation, CablewayType, FromLocation; // exact; empty: any
};

struct TSegmentDeleteOutcome
{
    int Done = 0;
    QStringList Refused; // "connection#segment#segregation#offset from#offset to"
};

class TSegmentBatchActions
{
public:
    static constexpr int kCheckLimit = 1000;

    // By node connection, the lanes highest first (offsets summed in z, x, y), segregation order,
    // segregation and segment name.
    static QList<TSegmentBatchRow> Search(const QSqlDatabase &aCon, const TSegmentFilter &aFilter);
    // "x:0.5 z:-1 ": the axes that are not zero, in the order x, y, z.
    static QString OffsetText(double aDX, double aDY, double aDZ);
    // The thirteen texts of a row in the list; sizes only where the shape has them.
    static QStringList ColumnTexts(const TSegmentBatchRow &aRow);

    static TSegmentDeleteOutcome Delete(const QSqlDatabase &aCon, const QList<TSegmentBatchRow> &aRows);
    // The ticked segments whose fill or weight factor differs from their type's default at three
    // decimals, by node connection and segment name.
    static std::unique_ptr<TMemDataSet> FactorCheck(const QSqlDatabase &aCon, const QList<int> &aSegments);
    // The export table of the rows; captions through aTranslate.
    static std::unique_ptr<TMemDataSet> ExportTable(const QList<TSegmentBatchRow> &aRows,
                                                    const std::function<QString(const QString &)> &aTranslate);
    // ".xlsx" appended unless the name ends in ".xls" or ".xlsx" in any letter case.
    static QString RevitFileName(const QString &aName);

    // The choices of the filters: segregations segments use (sort order, code), cableway types
    // cableways use (name), every location (code).
    static TBatchChoices UsedSegregations(const QSqlDatabase &aCon);
    static TBatchChoices UsedCablewayTypes(const QSqlDatabase &aCon);
    static TBatchChoices Locations(const QSqlDatabase &aCon);
};
