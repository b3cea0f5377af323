/*
 * Reads a cable's route with the load figures of its segments, and turns each row into cell texts
 * and overload marks. A segment has a single pair of available and used figures that means either
 * a width or an area. Shape and method decide, through WidthKind and AreaKind, which pair of
 * columns shows the figures and which shows a dash or nothing. The overload tests work on the
 * numbers alone and serve both the cell marks and the check of a whole route.
 */
#include "RouteLoad.h"

#include "QvxSQLQuery.h"
#include "StringUtils.h"

namespace {
// These are compared with CWT_SHAPE_SEQ_NO as it is stored in the database, so their values must
// not be renumbered.
constexpr int kShapeDiameter = 0;
constexpr int kShapeHeightWidth = 1;
constexpr int kShapeFrame = 2;
constexpr int kShapeWidth = 3;
constexpr int kShapeUnlimited = 4;
constexpr int kAreaMethod = 0;

bool OneLayerMethod(int aMethod)
{
    // Leaves out 0, the area method, and -1.
    return aMethod >= 1 && aMethod <= 4;
}

// What the width columns and the area columns of a row stand for.
enum class TCellKind { Empty, Dash, Value, Unlimited };

// For height and width shapes the method decides: 2 shows the figure here, 0 gives a dash because
// the area columns show it, and -1 leaves the cell empty. A width shape shows its figure here
// whatever the method. A shape outside the known codes, such as -1, gives an empty cell.
TCellKind WidthKind(const TRouteData &aRow)
{
    const int shape = aRow.CablewayShape;
    if (shape == kShapeWidth || (shape == kShapeHeightWidth && OneLayerMethod(aRow.Installation_Ref_Method)))
        return TCellKind::Value;
    if (shape == kShapeDiameter || shape == kShapeFrame || shape == kShapeUnlimited
        || (shape == kShapeHeightWidth && aRow.Installation_Ref_Method == kAreaMethod))
        return TCellKind::Dash;
    return TCellKind::Empty;
}

// Mirrors WidthKind. A frame with method 0 shows its figure here and with any other method a dash;
// a diameter shape shows it whatever the method. In the pairs where WidthKind gives a value, this
// gives a dash, so one figure is not listed twice.
TCellKind AreaKind(const TRouteData &aRow)
{
    const int shape = aRow.CablewayShape;
    const bool areaMethod = aRow.Installation_Ref_Method == kAreaMethod;
    if (shape == kShapeUnlimited)
        return TCellKind::Unlimited;
    if (shape == kShapeDiameter || ((shape == kShapeHeightWidth || shape == kShapeFrame) && areaMethod))
        return TCellKind::Value;
    if (shape == kShapeHeightWidth || shape == kShapeFrame || shape == kShapeWidth)
        return TCellKind::Dash;
    return TCellKind::Empty;
}

// A negative used value is the usage view's mark of a method and shape pair it cannot compute.
QString Share(double aUsed, double aAvailable)
{
    // The lower bound also keeps the division away from zero. Nothing is capped above: 150 of 200
    // gives 75 percent, and 250 of 200 gives 125.
    if (aAvailable <= 0.01 || aUsed < 0)
        return QStringLiteral("-");
    return FormatFloatPattern(aUsed / aAvailable * 100, QStringLiteral(",0.0")) + QLatin1Char('%');
}

QString KindText(TCellKind aKind, const TRouteData &aRow, bool aShare)
{
    switch (aKind) {
    case TCellKind::Unlimited:
        // An unlimited lane shows the infinity sign as its area. Its used cell still goes through
        // Share, which gives a dash when no available figure is stored.
        return aShare ? Share(aRow.Segment_Used_Area, aRow.Segment_Available_Area) : QStringLiteral("\u221E");
    case TCellKind::Value:
        return aShare ? Share(aRow.Segment_Used_Area, aRow.Segment_Available_Area)
                      : FormatFloatPattern(aRow.Segment_Available_Area, QStringLiteral(",0"));
    case TCellKind::Dash:
        return QStringLiteral("-");
    default:
        return {};
    }
}
} // namespace

std::vector<TRouteData> TRouteLoad::Load(const QSqlDatabase &aCon, int aCableSeqNo)
{
    TQvxSQLQuery query(aCon);
    // Both joins are inner, so a route row whose segment is absent from either view is not
    // returned. A cable without route rows gives an empty list.
    query.setSql(QStringLiteral(
        "SELECT S.SEGMENT_NAME, S.FROM_NODE_NO, S.TO_NODE_NO, S.CWT_NAME, S.INSTALLATION_REFERENCE_METHOD, "
        "S.CWT_SHAPE_SEQ_NO, S.NCO_NAME, U.CABLE_COUNT, U.CWY_LENGTH, U.SEGMENT_AVAILABLE_AREA_WIDTH, "
        "U.USED_AREA_WIDTH, U.MAX_WEIGHT, U.TOTAL_WEIGHT "
        "FROM CABLE_ROUTE R JOIN QVX_SEGMENTS S ON S.SEGMENT_SEQ_NO = R.SEGMENT_SEQ_NO "
        "JOIN QVX_SEGMENT_USAGE U ON U.SEGMENT_SEQ_NO = R.SEGMENT_SEQ_NO "
        "WHERE R.TAG_SEQ_NO = :KEY ORDER BY R.ORDER_NO"));
    query.setIntParam(QStringLiteral("KEY"), aCableSeqNo);
    query.open();
    std::vector<TRouteData> rows;
    for (; !query.eof(); query.next()) {
        TRouteData row;
        row.Segment_Name = query.asString(QStringLiteral("SEGMENT_NAME"));
        row.From_Node_No = query.asString(QStringLiteral("FROM_NODE_NO"));
        row.To_Node_No = query.asString(QStringLiteral("TO_NODE_NO"));
        row.Cableway_Type = query.asString(QStringLiteral("CWT_NAME"));
        // The int8 fields are narrow but hold the documented range of -1 to 4.
        row.Installation_Ref_Method = std::int8_t(query.asInteger(QStringLiteral("INSTALLATION_REFERENCE_METHOD")));
        row.CablewayShape = std::int8_t(query.asInteger(QStringLiteral("CWT_SHAPE_SEQ_NO")));
        row.Nco_name = query.asString(QStringLiteral("NCO_NAME"));
        row.Cable_Count = query.asInteger(QStringLiteral("CABLE_COUNT"));
        row.Length = float(query.asFloat(QStringLiteral("CWY_LENGTH")));
        row.Segment_Available_Area = float(query.asFloat(QStringLiteral("SEGMENT_AVAILABLE_AREA_WIDTH")));
        row.Segment_Used_Area = float(query.asFloat(QStringLiteral("USED_AREA_WIDTH")));
        row.Segment_Available_Weight = float(query.asFloat(QStringLiteral("MAX_WEIGHT")));
        row.Segment_Used_Weight = float(query.asFloat(QStringLiteral("TOTAL_WEIGHT")));
        rows.push_back(row);
    }
    return rows;
}

bool TRouteLoad::AreaOverloaded(const TRouteData &aRow)
{
    // A lane filled exactly to its limit is not overloaded: 200 of 200 passes and 201 of 200 does
    // not. A negative used value cannot exceed an available one above 0, so it is not reported
    // either.
    return aRow.Installation_Ref_Method >= 0 && aRow.Installation_Ref_Method <= 4 && aRow.Segment_Available_Area > 0
           && aRow.Segment_Used_Area > aRow.Segment_Available_Area;
}

bool TRouteLoad::WeightOverloaded(const TRouteData &aRow)
{
    // The method plays no part here, and a maximum of 0 counts as a real limit. A load of 5
    // against 0 is an overload, while 0 against 0 is not.
    return aRow.Segment_Used_Weight > aRow.Segment_Available_Weight;
}

void TRouteLoad::TestLoad(const std::vector<TRouteData> &aRows, bool &aFLoad, bool &aWLoad)
{
    // Both results are set before the loop, so an empty route reports no overload and old values
    // in the caller's variables do not survive.
    aFLoad = false;
    aWLoad = false;
    for (const TRouteData &row : aRows) {
        // Once a flag is true it stays true, and its test is skipped for the remaining rows.
        aFLoad = aFLoad || AreaOverloaded(row);
        aWLoad = aWLoad || WeightOverloaded(row);
    }
}

bool TRouteLoad::OverLoaded(const QSqlDatabase &aCon, int aCableSeqNo)
{
    bool area = false;
    bool weight = false;
    // The route is read from the database on each call, so the answer reflects what is stored, not
    // rows a caller already holds.
    TestLoad(Load(aCon, aCableSeqNo), area, weight);
    return area || weight;
}

const QStringList &TRouteLoad::ColumnTitles()
{
    // The order must match TRouteLoadColumn, since a title and its cell text are found by the same
    // column number. The list is built on the first call and the returned reference stays valid
    // afterwards.
    static const QStringList titles{
        QStringLiteral("From Node"),   QStringLiteral("To Node"),         QStringLiteral("Segment"),
        QStringLiteral("Cable Count"), QStringLiteral("Type"),            QStringLiteral("Length [m]"),
        QStringLiteral("Width [mm]"),  QStringLiteral("Used Width [mm]"), QStringLiteral("Area [mm\u00B2]"),
        QStringLiteral("Used Area [mm\u00B2]"), QStringLiteral("Weight [kg/m]"), QStringLiteral("Used Weight [kg/m]")};
    return titles;
}

QString TRouteLoad::CellText(const TRouteData &aRow, int aColumn)
{
    switch (aColumn) {
    case rlFromNode: return aRow.From_Node_No;
    case rlToNode: return aRow.To_Node_No;
    case rlSegment: return aRow.Segment_Name;
    case rlCableCount: return FormatFloatPattern(aRow.Cable_Count, QStringLiteral(",0"));
    case rlType: return aRow.Cableway_Type;
    case rlLength: return FormatFloatPattern(aRow.Length, QStringLiteral(",0.00"));
    // Width and area cells draw on the same two fields of the row; only the kind passed in
    // differs. The last argument chooses between the available figure and the used share.
    case rlWidth: return KindText(WidthKind(aRow), aRow, false);
    case rlUsedWidth: return KindText(WidthKind(aRow), aRow, true);
    case rlArea: return KindText(AreaKind(aRow), aRow, false);
    case rlUsedArea: return KindText(AreaKind(aRow), aRow, true);
    case rlWeight: return FormatFloatPattern(aRow.Segment_Available_Weight, QStringLiteral(",0.000"));
    case rlUsedWeight: return Share(aRow.Segment_Used_Weight, aRow.Segment_Available_Weight);
    default: return {};
    }
}

bool TRouteLoad::CellOverloaded(const TRouteData &aRow, int aColumn)
{
    switch (aColumn) {
    case rlWidth:
    case rlUsedWidth:
        // The method picks the pair of columns to mark, because the figures themselves do not tell
        // width from area. An overload with method 2 marks the two width cells, and one with
        // method 0 the two area cells.
        return OneLayerMethod(aRow.Installation_Ref_Method) && AreaOverloaded(aRow);
    case rlArea:
    case rlUsedArea:
        // An unlimited shape is excluded by name, since its row could still have an available
        // figure above 0 and pass the numeric test.
        return aRow.Installation_Ref_Method == kAreaMethod && aRow.CablewayShape != kShapeUnlimited && AreaOverloaded(aRow);
    case rlWeight:
    case rlUsedWeight:
        // With a maximum of 0 and some load, the used cell is marked although its text is just a
        // dash.
        return WeightOverloaded(aRow);
    default:
        return false;
    }
}

bool TRouteLoad::CellUnlimited(const TRouteData &aRow, int aColumn)
{
    // The used area cell of the same row is not included, as it shows a share or a dash and not
    // the sign.
    return aColumn == rlArea && AreaKind(aRow) == TCellKind::Unlimited;
}
