#include "LookUpModel.h"

#include "DbModify.h"
#include "StringUtils.h"
#include "TextUnit.h"

#include <algorithm>

TLookUpModel::TLookUpModel(const TCodeTableAccess &aAccess, const TCodeTableContext &aContext, bool aTranslate,
                           QObject *aParent)
    : QAbstractTableModel(aParent), FAccess(aAccess), FContext(aContext)
{
    for (const TLookUpColumn &column : FAccess.Columns)
        FTitles << (aTranslate && FAccess.TranslateTitles ? TranslateText(column.Title) : column.Title);
}

QStringList TLookUpModel::FieldsOf(const TBaseDbObject &aRecord) const
{
    return FAccess.Fields ? FAccess.Fields(FContext, aRecord) : QStringList();
}

void TLookUpModel::Reload()
{
    beginResetModel();
    FRows.clear();
    if (FAccess.Load)
        for (auto &record : FAccess.Load(FContext)) {
            QStringList fields = FieldsOf(*record);
            FRows.push_back(TRow{std::move(fields), std::move(record)});
        }
    endResetModel();
}

int TLookUpModel::Append(std::unique_ptr<TBaseDbObject> aRecord)
{
    const int row = int(FRows.size());
    beginInsertRows({}, row, row);
    QStringList fields = FieldsOf(*aRecord);
    FRows.push_back(TRow{std::move(fields), std::move(aRecord)});
    endInsertRows();
    return row;
}

void TLookUpModel::Refresh(int aRow)
{
    if (aRow < 0 || aRow >= rowCount())
        return;
    FRows[aRow].Fields = FieldsOf(*FRows[aRow].Record);
    emit dataChanged(index(aRow, 0), index(aRow, columnCount() - 1));
}

void TLookUpModel::RemoveRows(QList<int> aRows)
{
    std::sort(aRows.begin(), aRows.end(), std::greater<>());
    for (int row : aRows) {
        if (row < 0 || row >= rowCount())
            continue;
        beginRemoveRows({}, row, row);
        FRows.erase(FRows.begin() + row);
        endRemoveRows();
    }
}

TBaseDbObject *TLookUpModel::Record(int aRow) const
{
    return aRow >= 0 && aRow < rowCount() ? FRows[aRow].Record.get() : nullptr;
}

QString TLookUpModel::Field(int aRow, int aColumn) const
{
    return aRow >= 0 && aRow < rowCount() ? FRows[aRow].Fields.value(aColumn) : QString();
}

QString TLookUpModel::Code(int aRow) const
{
    const TBaseDbObject *record = Record(aRow);
    return record && FAccess.Code ? FAccess.Code(*record) : QString();
}

int TLookUpModel::FindCaption(const QString &aText) const
{
    for (int row = 0; row < rowCount(); ++row)
        if (FRows[row].Fields.value(0) == aText)
            return row;
    return -1;
}

int TLookUpModel::rowCount(const QModelIndex &aParent) const
{
    return aParent.isValid() ? 0 : int(FRows.size());
}

int TLookUpModel::columnCount(const QModelIndex &aParent) const
{
    return aParent.isValid() ? 0 : int(FTitles.size());
}

QVariant TLookUpModel::data(const QModelIndex &aIndex, int aRole) const
{
    if (!aIndex.isValid())
        return {};
    if (aRole == Qt::DisplayRole)
        return Field(aIndex.row(), aIndex.column());
    if (aRole == Qt::TextAlignmentRole && FAccess.Columns.value(aIndex.column()).RightAligned)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QVariant TLookUpModel::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation != Qt::Horizontal)
        return {};
    if (aRole == Qt::DisplayRole)
        return FTitles.value(aSection);
    if (aRole == Qt::TextAlignmentRole && FAccess.Columns.value(aSection).RightAligned)
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

void TLookUpModel::sort(int aColumn, Qt::SortOrder aOrder)
{
    emit layoutAboutToBeChanged();
    const int direction = aOrder == Qt::AscendingOrder ? 1 : -1;
    std::stable_sort(FRows.begin(), FRows.end(), [&](const TRow &aA, const TRow &aB) {
        return CompareNatural(aA.Fields.value(aColumn), aB.Fields.value(aColumn)) * direction < 0;
    });
    emit layoutChanged();
}
