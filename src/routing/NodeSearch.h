#pragma once
// The node search of the node picker: nodes whose name or description holds the given texts
// anywhere, in any letter case, in one location or all; in name order, then by key.
#include <QSqlDatabase>
#include <QString>

#include <vector>

struct TNodeRow
{
    int NodeSeqNo = 0;
    QString NodeNo;
    QString LocationCode;
    QString Description;
    double X = 0;
    double Y = 0;
    double Z = 0;
};

class TNodeSearch
{
public:
    // Empty texts (after trimming) leave their condition out; all empty lists every node.
    static std::vector<TNodeRow> Find(const QSqlDatabase &aCon, const QString &aName, const QString &aLocation,
                                      const QString &aDescription);
    // A coordinate as the list shows it: shortest round-trip text with "." on both engines.
    static QString CoordinateText(double aValue);
};
