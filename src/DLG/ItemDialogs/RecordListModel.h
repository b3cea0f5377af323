#pragma once
// A small list of gateway rows for the pickers: one text per column and the row's key, sortable
// by any column in natural order, some columns right-aligned.
#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

struct TListColumn
{
    QString Title;
    bool RightAligned = false;
};

class TRecordListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TRecordListModel(QList<TListColumn> aColumns, QObject *aParent = nullptr);

    struct TRow
    {
        QStringList Fields;
        int Key = 0;
    };
    void SetRows(QList<TRow> aRows);
    void AppendRow(TRow aRow);
    void SetRow(int aRow, TRow aValues);
    void RemoveRow(int aRow);
    int Key(int aRow) const;
    QString Field(int aRow, int aColumn) const;
    // The first row whose first column equals aText; -1 when none does.
    int FindCaption(const QString &aText) const;

    int rowCount(const QModelIndex &aParent = {}) const override;
    int columnCount(const QModelIndex &aParent = {}) const override;
    QVariant data(const QModelIndex &aIndex, int aRole = Qt::DisplayRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole = Qt::DisplayRole) const override;
    void sort(int aColumn, Qt::SortOrder aOrder = Qt::AscendingOrder) override;

private:
    QList<TListColumn> FColumns;
    QList<TRow> FRows;
};
