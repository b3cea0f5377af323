/*
 * Holds the cable list's rows and says how a cell reads and how two rows sort. Fill copies an open
 * query into rows; Text and Compare both take a column's text from Field, so display and sorting
 * agree. The segregation column is the exception, sorted through SegregationSortOrder.
 */
#include "CableListModel.h"

#include "QvxSQLQuery.h"
#include "StringUtils.h"

namespace {
const QString &Field(const TCableListRow &aRow, int aColumn)
{
    switch (aColumn) {
    case TCableListModel::colName: return aRow.CableName;
    case TCableListModel::colDescription: return aRow.Description;
    case TCableListModel::colSegregation: return aRow.SegregationCode;
    case TCableListModel::colStatus: return aRow.CableStatus;
    // Serves colType and any column without a case: a new column would show the cable type until
    // it gets one.
    default: return aRow.CableType;
    }
}
} // namespace

// The titles must stand in the order of TColumn.
TCableListModel::TCableListModel(QObject *aParent)
    : TObjectRowsModel({QStringLiteral("Name"), QStringLiteral("Description"), QStringLiteral("Segregation code"),
                        QStringLiteral("Cable status"), QStringLiteral("Cable type")},
                       aParent)
{
}

void TCableListModel::Fill(TQvxSQLQuery &aQuery)
{
    // The positions 0 to 5 follow the column order of the search statement's SELECT; change both
    // together.
    std::vector<TCableListRow> rows;
    for (; !aQuery.eof(); aQuery.next())
        rows.push_back({aQuery.asInteger(0), aQuery.asString(1), aQuery.asString(2), aQuery.asString(3),
                        aQuery.asString(4), aQuery.asString(5)});
    SetRows(std::move(rows));
}

QString TCableListModel::Text(const TCableListRow &aRow, int aColumn) const
{
    return Field(aRow, aColumn);
}

int TCableListModel::Compare(const TCableListRow &aA, const TCableListRow &aB, int aColumn) const
{
    if (aColumn == colSegregation)
        return CompareSegregationCodes(aA.SegregationCode, aB.SegregationCode, SegregationSortOrder);
    return CompareNatural(Field(aA, aColumn), Field(aB, aColumn));
}
