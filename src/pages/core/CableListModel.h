#pragma once
// The rows of the cable page's list: per cable its key and the texts of the five columns, read
// from the search statement in one pass. Views ask only for the rows they paint.
#include "SegregationOrder.h"

#include <QAbstractTableModel>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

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

class TCableListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum TColumn { colName, colDescription, colSegregation, colStatus, colType, ColumnCount };

    explicit TCableListModel(QObject *aParent = nullptr);

    TSegregationSortOrder SegregationSortOrder;

    // Replaces the rows by those of the open statement of getCableSearchQuery, in its order.
    void Fill(TQvxSQLQuery &aQuery);
    void Clear();
    void Append(const TCableListRow &aRow);
    void Replace(int aRow, const TCableListRow &aValues);
    void Remove(int aRow);
    const TCableListRow &Row(int aRow) const { return FRows.at(size_t(aRow)); }
    // The row of the cable with this key; -1 when none.
    int RowOf(int aCableSeqNo) const;

    int rowCount(const QModelIndex &aParent = {}) const override;
    int columnCount(const QModelIndex &aParent = {}) const override;
    QVariant data(const QModelIndex &aIndex, int aRole = Qt::DisplayRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole = Qt::DisplayRole) const override;
    // Natural order of the texts; "Segregation code" by the segregations' sort order, codes
    // without a segregation after all others, then by code.
    void sort(int aColumn, Qt::SortOrder aOrder = Qt::AscendingOrder) override;

private:
    int Compare(const TCableListRow &aA, const TCableListRow &aB, int aColumn) const;

    std::vector<TCableListRow> FRows;
};
