#include "MemDataSet.h"

TMemDataSet::TMemDataSet(QObject *aParent) : QAbstractTableModel(aParent) {}

void TMemDataSet::addField(const TMemField &aField)
{
    beginResetModel();
    mFields.append(aField);
    for (QVariantList &row : mRows)
        row.append(QVariant());
    endResetModel();
}

void TMemDataSet::appendRecord(const QVariantList &aValues)
{
    QVariantList row = aValues.mid(0, mFields.size());
    while (row.size() < mFields.size())
        row.append(QVariant());
    beginInsertRows(QModelIndex(), int(mRows.size()), int(mRows.size()));
    mRows.append(row);
    endInsertRows();
}

void TMemDataSet::clear()
{
    beginResetModel();
    mRows.clear();
    endResetModel();
}

int TMemDataSet::rowCount(const QModelIndex &aParent) const
{
    return aParent.isValid() ? 0 : int(mRows.size());
}

int TMemDataSet::columnCount(const QModelIndex &aParent) const
{
    return aParent.isValid() ? 0 : int(mFields.size());
}

QVariant TMemDataSet::data(const QModelIndex &aIndex, int aRole) const
{
    if (!aIndex.isValid() || (aRole != Qt::DisplayRole && aRole != Qt::EditRole))
        return {};
    return mRows.at(aIndex.row()).at(aIndex.column());
}

QVariant TMemDataSet::headerData(int aSection, Qt::Orientation aOrientation, int aRole) const
{
    if (aOrientation != Qt::Horizontal || aSection < 0 || aSection >= mFields.size())
        return QAbstractTableModel::headerData(aSection, aOrientation, aRole);
    const TMemField &field = mFields.at(aSection);
    switch (aRole) {
    case Qt::DisplayRole: return field.displayLabel.isEmpty() ? field.name : field.displayLabel;
    case TDataSetRole::FieldType: return field.type.id();
    case TDataSetRole::DisplayWidth: return field.displayWidth;
    case TDataSetRole::FieldName: return field.name;
    default: return {};
    }
}
