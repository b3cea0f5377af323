#pragma once
// What the pull, status and termination reports print about one cable, read in three
// statements: the cable with its type, ends, glands and drum (every one of them may be
// missing), its route, and its wires with the terminals at both ends.
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <vector>

struct TCableReportWire
{
    QString FromTermRow, FromTermpoint, FromConnPoint, Group, Color, ToTermpoint, ToTermRow, ToConnPoint;
};

struct TCableReportData
{
    // Columns of the cable statement by their upper-case alias; a missing one reads as NULL.
    QHash<QString, QVariant> Values;
    QStringList RouteEntries;
    double RouteLength = 0;
    std::vector<TCableReportWire> Wires;

    QVariant value(const QString &aColumn) const { return Values.value(aColumn); }
    QString text(const QString &aColumn) const;
};

class TCableReportReader
{
public:
    // Raises TReportError when there is no such cable and TDbError when a statement fails.
    static TCableReportData Read(const QSqlDatabase &aConn, int aCableSeqNo);

private:
    static void ReadCable(const QSqlDatabase &aConn, int aCableSeqNo, TCableReportData &aData);
    static void ReadWires(const QSqlDatabase &aConn, int aCableSeqNo, TCableReportData &aData);
};
