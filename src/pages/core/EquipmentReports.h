#pragma once
// The equipment page's two reports as datasets: the cables from or to a piece of equipment (the
// columns of the cable-tag view with their titles), and the lines of its connections grid.
#include <QSqlDatabase>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class TMemDataSet;

class TEquipmentReports
{
public:
    // Every cable whose from or to tag is named aTagNo; the titles pass through aTranslate.
    static std::unique_ptr<TMemDataSet> CablesFromTo(const QSqlDatabase &aCon, const QString &aTagNo,
                                                     const std::function<QString(const QString &)> &aTranslate);
    // One record per connection line under the grid's two titles.
    static std::unique_ptr<TMemDataSet> Connections(const std::vector<QStringList> &aLines, const QStringList &aTitles);
};
