#pragma once
// The rows of one code table as the list editor shows them: the records the gateway returned,
// each with its display fields, sortable by any column in natural order.
#include "CodeTableAccess.h"

#include <QAbstractTableModel>

#include <memory>
#include <vector>

class TLookUpModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    TLookUpModel(const TCodeTableAccess &aAccess, const TCodeTableContext &aContext, bool aTranslate,
                 QObject *aParent = nullptr);

    // Reads every row again; a table without rows stays empty.
    void Reload();
    // Appends a new record (owned from now on) and answers its row.
    int Append(std::unique_ptr<TBaseDbObject> aRecord);
    // Shows the record of aRow again after it was changed.
    void Refresh(int aRow);
    void RemoveRows(QList<int> aRows);

    TBaseDbObject *Record(int aRow) const;
    QString Field(int aRow, int aColumn) const;
    QString Code(int aRow) const;
    // The first row whose first column equals aText; -1 when none does.
    int FindCaption(const QString &aText) const;

    int rowCount(const QModelIndex &aParent = {}) const override;
    int columnCount(const QModelIndex &aParent = {}) const override;
    QVariant data(const QModelIndex &aIndex, int aRole = Qt::DisplayRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole = Qt::DisplayRole) const override;
    void sort(int aColumn, Qt::SortOrder aOrder = Qt::AscendingOrder) override;

private:
    struct TRow
    {
        QStringList Fields;
        std::unique_ptr<TBaseDbObject> Record;
    };
    QStringList FieldsOf(const TBaseDbObject &aRecord) const;

    const TCodeTableAccess &FAccess;
    TCodeTableContext FContext;
    QStringList FTitles;
    std::vector<TRow> FRows;
};
