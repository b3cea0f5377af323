/*
 * Loads the terminal rows of one tag with their points as a two-level tree, and formats rows,
 * points and connections for display. FRows and FPoints hold the loaded objects while FTree only
 * points into them, so the tree is valid only as long as those objects live.
 */
#include "EquipmentTerminals.h"

#include "DbObj.h"
#include "DbTermpointTable.h"
#include "DbTermrowTable.h"
#include "DbTypesRoutines.h"
#include "Tag.h"

#include <unordered_map>

namespace {
QString WithDescription(const QString &aId, const QString &aDescription)
{
    // "X1" with description "Power" becomes "X1 (Power)"; without a description no empty brackets
    // appear.
    return aDescription.isEmpty() ? aId : aId + QStringLiteral(" (") + aDescription + QLatin1Char(')');
}
} // namespace

TEquipmentTerminals TEquipmentTerminals::Load(TDbObj &aDb, int aTagSeqNo)
{
    TEquipmentTerminals terminals;
    terminals.FRows = aDb.Table<TDbTermrowTable>().LoadTableByTagSeqNo(aTagSeqNo);
    if (terminals.FRows.empty())
        return terminals;
    terminals.FPoints = aDb.Table<TDbTermpointTable>().LoadTableByTagSeqNo(aTagSeqNo);
    std::unordered_map<int, size_t> rowAt;
    for (const auto &row : terminals.FRows) {
        // Taken before the push, the size is the index the row is about to get. An index stays
        // valid when FTree grows, where a pointer to an element would not.
        rowAt.emplace(row->TERM_ROW_SEQ_NO, terminals.FTree.size());
        terminals.FTree.push_back({row.get(), {}});
    }
    // Points whose row was not loaded are left out of the tree.
    for (const auto &point : terminals.FPoints)
        if (const auto found = rowAt.find(point->TERM_ROW_SEQ_NO); found != rowAt.end())
            terminals.FTree[found->second].Points.push_back(point.get());
    for (TTerminalRow &row : terminals.FTree)
        SortTermPoints(row.Points);
    return terminals;
}

QString TEquipmentTerminals::RowText(const TDBTermRow &aRow)
{
    return WithDescription(aRow.TERM_ROW_ID1, aRow.DESCRIPTION);
}

QString TEquipmentTerminals::PointText(const TDBTermPoint &aPoint)
{
    return WithDescription(aPoint.TERM_NO, aPoint.TERM_NO_DESC);
}

QStringList TEquipmentTerminals::ConnectionCells(const TTermConnection &aConnection)
{
    const QString separator = QStringLiteral(" : ");
    // Two cells, the terminal side and the cable side; separators stay even where a part is empty.
    return {aConnection.GetTermRowAndDesc() + separator + aConnection.GetTermNoAndDesc() + separator +
                aConnection.CONNECTION_POINT,
            aConnection.CABLE_NAME + separator + aConnection.WIRE_GROUP + separator + aConnection.WIRE_NO};
}
