#pragma once
// The rows of the cable page's list: per cable its key and the texts of the five columns, read
// from the search statement in one pass. Views ask only for the rows they paint.
#include "ObjectRowsModel.h"
#include "SegregationOrder.h"

#include <QString>

class TQvxSQLQuery;

struct TCableListRow
{
    int CableSeqNo = 0;
    QString CableName;
    QString Description;
    QString SegregationCode;
    QString CableStatus;
    QString CableType;
};

class TCableListModel : public TObjectRowsModel<TCableListRow>
{
public:
    enum TColumn { colName, colDescription, colSegregation, colStatus, colType, ColumnCount };

    explicit TCableListModel(QObject *aParent = nullptr);

    TSegregationSortOrder SegregationSortOrder;

    // Replaces the rows by those of the open statement of getCableSearchQuery, in its order.
    void Fill(TQvxSQLQuery &aQuery);
    const TCableListRow &Row(int aRow) const { return RowAt(aRow); }

protected:
    int KeyOf(const TCableListRow &aRow) const override { return aRow.CableSeqNo; }
    QString Text(const TCableListRow &aRow, int aColumn) const override;
    // Natural order of the texts; "Segregation code" by the segregations' sort order, codes
    // without a segregation after all others, then by code.
    int Compare(const TCableListRow &aA, const TCableListRow &aB, int aColumn) const override;
};
