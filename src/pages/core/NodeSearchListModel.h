#pragma once
// The rows of the node page's list: per node its key, name, description, location and position,
// shown "Name", "Description", "X [m]", "Y [m]", "Z [m]", "Location".
#include "ObjectRowsModel.h"

#include <QString>

class TQvxSQLQuery;

struct TNodeSearchRow
{
    int NodeSeqNo = 0;
    QString NodeNo;
    QString Description;
    QString LocationCode;
    float X = 0;
    float Y = 0;
    float Z = 0;
};

class TNodeSearchListModel : public TObjectRowsModel<TNodeSearchRow>
{
public:
    enum TColumn { colName, colDescription, colX, colY, colZ, colLocation, ColumnCount };

    explicit TNodeSearchListModel(QObject *aParent = nullptr);

    // Replaces the rows by those of the open statement of getNodeSearchQuery, in its order.
    void Fill(TQvxSQLQuery &aQuery);

protected:
    int KeyOf(const TNodeSearchRow &aRow) const override { return aRow.NodeSeqNo; }
    QString Text(const TNodeSearchRow &aRow, int aColumn) const override;
    int Compare(const TNodeSearchRow &aA, const TNodeSearchRow &aB, int aColumn) const override;
    bool RightAligned(int aColumn) const override { return aColumn >= colX && aColumn <= colZ; }
};
