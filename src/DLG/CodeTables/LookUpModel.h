#pragma once
// The rows of one code table as the list editor shows them: the records the gateway returned,
// each with its display fields, sortable by any column in natural order. A row's key is the
// place of its record in the list of records, which sorting leaves alone.
#include "CodeTableAccess.h"
#include "RecordListModel.h"

#include <memory>
#include <vector>

class TLookUpModel : public TRecordListModel
{
    Q_OBJECT
public:
    TLookUpModel(const TCodeTableAccess &aAccess, const TCodeTableContext &aContext, QObject *aParent = nullptr);

    // Reads every row again; a table without rows stays empty.
    void Reload();
    // Appends a new record (owned from now on) and answers its row.
    int Append(std::unique_ptr<TBaseDbObject> aRecord);
    // Shows the record of aRow again after it was changed.
    void Refresh(int aRow);
    void RemoveRows(QList<int> aRows);

    TBaseDbObject *Record(int aRow) const;
    QString Code(int aRow) const;

private:
    static QList<TListColumn> Columns(const TCodeTableAccess &aAccess);
    TRow RowOf(int aKey) const;

    const TCodeTableAccess &FAccess;
    TCodeTableContext FContext;
    std::vector<std::unique_ptr<TBaseDbObject>> FRecords;
};
