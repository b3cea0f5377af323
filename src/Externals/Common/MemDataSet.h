#pragma once
// The program's plain in-memory dataset: named, typed fields with display labels and widths, and
// rows of values. Any table model can stand in for a dataset; this one is for data made in code.
#include <QAbstractTableModel>
#include <QMetaType>
#include <QStringList>
#include <QVariant>

namespace TDataSetRole {
// headerData(column, Qt::Horizontal, role) of a dataset model:
constexpr int FieldType = Qt::UserRole + 100;    // int: the QMetaType id of the field
constexpr int DisplayWidth = Qt::UserRole + 101; // int: the display width in characters
constexpr int FieldName = Qt::UserRole + 102;    // QString
} // namespace TDataSetRole

struct TMemField
{
    QString name;
    QString displayLabel; // empty: the name
    QMetaType type = QMetaType::fromType<QString>();
    int displayWidth = 20;
};

class TMemDataSet : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TMemDataSet(QObject *aParent = nullptr);

    void addField(const TMemField &aField);
    int fieldCount() const { return int(mFields.size()); }
    const TMemField &field(int aIndex) const { return mFields.at(aIndex); }
    // A row of values in field order; missing values are NULL.
    void appendRecord(const QVariantList &aValues);
    void clear();

    int rowCount(const QModelIndex &aParent = QModelIndex()) const override;
    int columnCount(const QModelIndex &aParent = QModelIndex()) const override;
    QVariant data(const QModelIndex &aIndex, int aRole = Qt::DisplayRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole = Qt::DisplayRole) const override;

private:
    QList<TMemField> mFields;
    QList<QVariantList> mRows;
};
