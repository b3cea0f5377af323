#pragma once
// The counts of the statistics window, without widgets: per tab the rows ("info", segregation,
// count, or "info", count) in the window's order, each only when its count is above 0. The
// breakdowns by segregation, status and cable type come from grouped statements.
#include <QList>
#include <QSqlDatabase>
#include <QStringList>

class TDbObj;

class TDbStatistics
{
public:
    // aSegregations: the chosen one alone, or every segregation code in list order.
    static QList<QStringList> CableRows(const QSqlDatabase &aCon, const QStringList &aSegregations);
    static QList<QStringList> SegmentRows(const QSqlDatabase &aCon, const QStringList &aSegregations);
    static QList<QStringList> EquipmentRows(TDbObj &aDb);
    static QList<QStringList> NodeRows(TDbObj &aDb);
    static QList<QStringList> CableTypeRows(TDbObj &aDb);
    // Every cable type name in name order.
    static QStringList CableTypeNames(const QSqlDatabase &aCon);
};
