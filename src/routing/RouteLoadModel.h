#pragma once
// The rows of the routing panel's tree: a cable's route positions with their load, overloaded
// cells red and bold, the unlimited sign in larger type.
#include "RouteLoad.h"

#include <QAbstractTableModel>

#include <vector>

class TRouteLoadModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TRouteLoadModel(QObject *aParent = nullptr);

    void setRows(std::vector<TRouteData> aRows);
    const std::vector<TRouteData> &rows() const { return FRows; }

    int rowCount(const QModelIndex &aParent = {}) const override;
    int columnCount(const QModelIndex &aParent = {}) const override;
    QVariant data(const QModelIndex &aIndex, int aRole = Qt::DisplayRole) const override;
    QVariant headerData(int aSection, Qt::Orientation aOrientation, int aRole = Qt::DisplayRole) const override;

private:
    std::vector<TRouteData> FRows;
};
