#pragma once
// The rows of the drum page's list: "Name", "Status", "Description", "Cable type", "Length".
#include "Drum.h"
#include "ObjectRowsModel.h"

class TQvxSQLQuery;

struct TDrumSearchRow
{
    int DrumSeqNo = 0;
    QString DrumName;
    QString Status;
    QString Description;
    QString CableType;
    float Length = 0;
};

class TDrumSearchListModel : public TObjectRowsModel<TDrumSearchRow>
{
public:
    enum TColumn { colName, colStatus, colDescription, colCableType, colLength, ColumnCount };

    explicit TDrumSearchListModel(QObject *aParent = nullptr);

    // Replaces the rows by those of the open statement of TDrumWriter::SearchQuery.
    void Fill(TQvxSQLQuery &aQuery);
    static TDrumSearchRow RowFor(const TDrum &aDrum);

protected:
    int KeyOf(const TDrumSearchRow &aRow) const override { return aRow.DrumSeqNo; }
    QString Text(const TDrumSearchRow &aRow, int aColumn) const override;
    int Compare(const TDrumSearchRow &aA, const TDrumSearchRow &aB, int aColumn) const override;
    bool RightAligned(int aColumn) const override { return aColumn == colLength; }
};
