#pragma once
// The terminal rows of one piece of equipment with their points, read in two statements however
// many points there are, the points of each row in terminal order; the texts the tree and the
// connections grid show for rows, points and connection lines.
#include "DbTypesUnit.h"
#include "ObjList.h"

#include <QStringList>

#include <vector>

class TDbObj;
class TTermConnection;

struct TTerminalRow
{
    TDBTermRow *Row = nullptr;
    std::vector<TDBTermPoint *> Points; // by integer number, then letter
};

class TEquipmentTerminals
{
public:
    // The rows by first id, each with its points; empty for a tag without rows.
    static TEquipmentTerminals Load(TDbObj &aDb, int aTagSeqNo);

    const std::vector<TTerminalRow> &Rows() const { return FTree; }
    int PointCount() const { return int(FPoints.size()); }

    // "X1", or "X1 (Main)" with a description; the same for a point.
    static QString RowText(const TDBTermRow &aRow);
    static QString PointText(const TDBTermPoint &aPoint);
    // The two cells of a connection line: "row : point : connection point" and
    // "cable : group : wire".
    static QStringList ConnectionCells(const TTermConnection &aConnection);

private:
    TObjList<TDBTermRow> FRows;
    TObjList<TDBTermPoint> FPoints;
    std::vector<TTerminalRow> FTree;
};
