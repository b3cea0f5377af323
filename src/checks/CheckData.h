#pragma once
// The eight consistency checks of a project database, without widgets: each runs one fixed
// statement and answers its findings under titles of its own (the same on every engine); four of
// them can delete what they found, each finding in an operation of its own.
#include <QList>
#include <QSqlDatabase>
#include <QStringList>

struct TCheckFindings
{
    QStringList Titles;
    QList<QStringList> Rows; // for the deletable checks the first field is the key
};

class TCheckData
{
public:
    enum TCheck {
        SegmentsWithNoCables, NodesNotConnected, NodesWithoutCableways, CablesSameFromTo,
        CableTypesNotUsed, CablewayTypesNotUsed, SegmentsWithNoNodes, OverloadedSegments, CheckCount
    };

    // The entries of the check list, index for index.
    static QStringList EntryTexts();
    static bool CanDelete(int aCheck);
    // Raises TDbError when the statement fails. aInfText stands for a fill or weight over an
    // available area or maximum weight of (nearly) 0.
    static TCheckFindings Run(const QSqlDatabase &aCon, int aCheck, const QString &aInfText = QStringLiteral("Inf"));
    // Deletes the findings with these keys, each alone (a cable with all that hangs on it); a
    // node still used anywhere, or a type used meanwhile, stays. Answers how many were refused.
    static int Delete(const QSqlDatabase &aCon, int aCheck, const QList<int> &aKeys);
    // 100 x aUsed / aAvailable with one decimal and the locale's separator; aInfText when
    // aAvailable is not above 0.01.
    static QString Percent(double aUsed, double aAvailable, const QString &aInfText);
};
