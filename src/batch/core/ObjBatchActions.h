#pragma once
// What the equipment and node batch dialogs do to their ticked rows. Refused rows come back as
// result lines "name#reason" (the name quoted when it holds "#" or a quote); the counts are of
// rows actually changed. Each piece of equipment or node is deleted in a transaction of its own,
// so one failure neither undoes nor stops the others; a coordinate change lands whole or not at
// all, with the lengths that follow the moved nodes.
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <memory>

class TQvxSQLQuery;

class TDbObj;

struct TBatchOutcome
{
    int Done = 0;
    QStringList Refused; // "name#reason"
};

struct TBatchItem
{
    int Key = 0;
    QString Name;
};

class TObjBatchActions
{
public:
    // The rows that a delete would refuse, with their reasons, and nothing else.
    static QStringList CheckEquipmentDelete(const QSqlDatabase &aCon, const QList<TBatchItem> &aItems);
    static QStringList CheckNodeDelete(const QSqlDatabase &aCon, const QList<TBatchItem> &aItems);
    static TBatchOutcome DeleteEquipment(const QSqlDatabase &aCon, const QList<TBatchItem> &aItems);
    static TBatchOutcome DeleteNodes(const QSqlDatabase &aCon, const QList<TBatchItem> &aItems);
    // Axis 0 X, 1 Y, 2 Z gets aText ("," or "." as decimal sign) for every node; a node that would
    // then lie within 1 cm of another is refused and keeps its position. Not a number: nothing is
    // changed and the outcome holds the one line "#Error in value: " + text.
    static TBatchOutcome ChangeNodeCoordinate(TDbObj &aDb, const QList<TBatchItem> &aItems, int aAxis,
                                              const QString &aText, bool aAutoLength);
    static QString ResultLine(const QString &aName, const QString &aReason);
    // Equipment (TAG rows but cables) by name prefix, description prefix and the codes given
    // (location, project, contractor, discipline, system; empty: any); key, name, description and
    // the five codes by name. Not yet opened.
    static std::unique_ptr<TQvxSQLQuery> EquipmentSearchQuery(const QSqlDatabase &aCon, const QString &aName,
                                                              const QString &aDescription, const QStringList &aCodes);
};
