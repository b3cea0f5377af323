#pragma once
// A row list shown as a table: one column per title, each row cut into its fields once per
// column. Sorting compares the texts of a column in natural order.
#include "ListSortOrder.h"
#include "RowList.h"

#include <QAbstractTableModel>

class QAbstractItemModel;

class TRowListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TRowListModel(QObject *aParent = nullptr);

    // Without titles, the first line of aRows is the header and is cut into the titles.
    void setRows(const TColumnTitles &aTitles, TRowList aRows, QChar aSeparator = QLatin1Char('#'));
    void clear();

    const TColumnTitles &titles() const { return mTitles; }
    QString field(int aRow, int aColumn) const;
    QVariant object(int aRow) const;

    int rowCount(const QModelIndex &aParent = {}) const override;
    int columnCount(const QModelIndex &aParent = {}) const override;
    QVariant data(const QModelIndex &aIndex, int aRole = Qt::DisplayRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole = Qt::DisplayRole) const override;
    void sort(int aColumn, Qt::SortOrder aOrder = Qt::AscendingOrder) override;

private:
    struct TRow
    {
        QStringList fields;
        QVariant object;
    };
    TColumnTitles mTitles;
    QList<TRow> mRows;
};

// A header line of the column titles, then one line per row: the first field as it is, every
// further one after aSeparator and through QuoteField with ";" (line breaks become blanks).
QStringList ListViewToStrings(const QAbstractItemModel &aModel, QChar aSeparator);
