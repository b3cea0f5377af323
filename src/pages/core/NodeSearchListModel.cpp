/*
 * Turns the rows of the node search statement into list rows and supplies the cell texts and
 * comparisons that the base model uses for painting and sorting. Text columns are handled by name,
 * and the remaining ones go through Coordinate.
 */
#include "NodeSearchListModel.h"

#include "QvxSQLQuery.h"
#include "StringUtils.h"

namespace {
// Any column other than X and Y yields Z, so callers must deal with the text columns first.
float Coordinate(const TNodeSearchRow &aRow, int aColumn)
{
    return aColumn == TNodeSearchListModel::colX ? aRow.X : aColumn == TNodeSearchListModel::colY ? aRow.Y : aRow.Z;
}

template <class T>
int Order(T aA, T aB)
{
    return aA < aB ? -1 : (aB < aA ? 1 : 0);
}
} // namespace

TNodeSearchListModel::TNodeSearchListModel(QObject *aParent)
    : TObjectRowsModel({QStringLiteral("Name"), QStringLiteral("Description"), QStringLiteral("X [m]"),
                        QStringLiteral("Y [m]"), QStringLiteral("Z [m]"), QStringLiteral("Location")},
                       aParent)
{
}

// Reads from the current row on and does not open the statement. Fields are taken by position, so
// the order here must match the SELECT list of getNodeSearchQuery.
void TNodeSearchListModel::Fill(TQvxSQLQuery &aQuery)
{
    std::vector<TNodeSearchRow> rows;
    for (; !aQuery.eof(); aQuery.next())
        rows.push_back({aQuery.asInteger(0), aQuery.asString(1), aQuery.asString(2), aQuery.asString(3),
                        float(aQuery.value(4).toDouble()), float(aQuery.value(5).toDouble()),
                        float(aQuery.value(6).toDouble())});
    SetRows(std::move(rows));
}

QString TNodeSearchListModel::Text(const TNodeSearchRow &aRow, int aColumn) const
{
    switch (aColumn) {
    case colName: return aRow.NodeNo;
    case colDescription: return aRow.Description;
    case colLocation: return aRow.LocationCode;
    default: return FormatFloatPattern(Coordinate(aRow, aColumn), QStringLiteral(",0.00"));
    }
}

int TNodeSearchListModel::Compare(const TNodeSearchRow &aA, const TNodeSearchRow &aB, int aColumn) const
{
    switch (aColumn) {
    case colName: return CompareNatural(aA.NodeNo.toUpper(), aB.NodeNo.toUpper());
    case colDescription: return CompareNatural(aA.Description, aB.Description);
    case colLocation: return CompareNatural(aA.LocationCode, aB.LocationCode);
    // Compares the numbers, not the shown texts, so 9.50 sorts before 10.00.
    default: return Order(Coordinate(aA, aColumn), Coordinate(aB, aColumn));
    }
}
