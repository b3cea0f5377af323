/*
 * Keeps the records of one code table in FRecords and gives the base list model display rows whose
 * keys are positions in that vector. Callers speak in row numbers, which Key turns into positions,
 * so FRecords may grow at the end but must not be reordered or shortened between reloads.
 */
#include "LookUpModel.h"

#include "TextUnit.h"

#include <algorithm>

TLookUpModel::TLookUpModel(const TCodeTableAccess &aAccess, const TCodeTableContext &aContext, QObject *aParent)
    : TRecordListModel(Columns(aAccess), aParent), FAccess(aAccess), FContext(aContext)
{
}

QList<TListColumn> TLookUpModel::Columns(const TCodeTableAccess &aAccess)
{
    QList<TListColumn> columns;
    for (const TLookUpColumn &column : aAccess.Columns)
        columns << TListColumn{aAccess.TranslateTitles ? TranslateText(column.Title) : column.Title, column.RightAligned};
    return columns;
}

// A table without a Fields function yields a row without texts but with a valid key.
TRecordListModel::TRow TLookUpModel::RowOf(int aKey) const
{
    const TBaseDbObject &record = *FRecords.at(aKey);
    return {FAccess.Fields ? FAccess.Fields(FContext, record) : QStringList(), aKey};
}

void TLookUpModel::Reload()
{
    FRecords.clear();
    if (FAccess.Load)
        FRecords = FAccess.Load(FContext);
    QList<TRow> rows;
    for (int key = 0; key < int(FRecords.size()); ++key)
        rows << RowOf(key);
    SetRows(rows);
}

int TLookUpModel::Append(std::unique_ptr<TBaseDbObject> aRecord)
{
    FRecords.push_back(std::move(aRecord));
    AppendRow(RowOf(int(FRecords.size()) - 1));
    return rowCount() - 1;
}

void TLookUpModel::Refresh(int aRow)
{
    if (aRow >= 0 && aRow < rowCount())
        SetRow(aRow, RowOf(Key(aRow)));
}

// Works from the highest row down, because each removal shifts the rows below it: taking 2 before
// 5 would turn 5 into 4. The records stay in FRecords, so the remaining keys hold.
void TLookUpModel::RemoveRows(QList<int> aRows)
{
    std::sort(aRows.begin(), aRows.end(), std::greater<>());
    for (int row : aRows)
        RemoveRow(row);
}

TBaseDbObject *TLookUpModel::Record(int aRow) const
{
    return aRow >= 0 && aRow < rowCount() ? FRecords.at(Key(aRow)).get() : nullptr;
}

QString TLookUpModel::Code(int aRow) const
{
    const TBaseDbObject *record = Record(aRow);
    return record && FAccess.Code ? FAccess.Code(*record) : QString();
}
