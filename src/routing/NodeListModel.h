#pragma once
// The rows of the node picker as a table model over the search result (no item per row, so a
// project of a hundred thousand nodes lists at once): name, location, description, X, Y, Z.
#include "NodeSearch.h"

#include <QAbstractTableModel>
#include <QStringList>

#include <vector>

class TNodeListModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TNodeListModel(QObject *aParent = nullptr);

    void setTitles(const QStringList &aTitles);
    void setRows(std::vector<TNodeRow> aRows);
    const TNodeRow &row(int aRow) const { return FRows.at(std::size_t(aRow)); }
    QString text(int aRow, int aColumn) const;

    int rowCount(const QModelIndex &aParent = {}) const override;
    int columnCount(const QModelIndex &aParent = {}) const override;
    QVariant data(const QModelIndex &aIndex, int aRole = Qt::DisplayRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole = Qt::DisplayRole) const override;
    // Natural order of the shown texts, stable, so equal texts keep the search's order.
    void sort(int aColumn, Qt::SortOrder aOrder = Qt::AscendingOrder) override;

private:
    QStringList FTitles;
    std::vector<TNodeRow> FRows;
};
