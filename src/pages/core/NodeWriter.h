#pragma once
// What the node page writes, each user action in one transaction: a changed node (with the
// lengths of its cableways and of the cables routed over them when lengths follow the nodes),
// a copy and a delete. Two nodes may not lie within 0.01 m of each other on every axis, and a
// node that a cable, a cable's via list or a node connection uses is never deleted.
#include "DbTypesUnit.h"

#include <QSqlDatabase>
#include <QString>

#include <optional>

class TDbModify;
class TDbObj;
class TNode;

// Positions the fields accept, in metres either way.
inline constexpr double MaxNodeCoordinate = 999999999.0;
// The longest name, description and location a NODE row holds.
inline constexpr int MaxNodeTextLength = 255;

struct TNodeWriteResult
{
    enum TOutcome { Unchanged, Written, SamePosition, Gone, Refused, Failed };
    TOutcome Outcome = Unchanged;
    QString OtherNodeNo;  // SamePosition: the node already there
    QString OtherLocation;
    QString Message;      // Refused, Failed: what to show
    bool ok() const { return Outcome == Unchanged || Outcome == Written; }
};

// A coordinate typed into a position field: "," or "." as decimal sign, within the limits.
// No value for text that is not a number or lies outside.
std::optional<double> ReadNodeCoordinate(const QString &aText);

class TNodeWriter
{
public:
    // A cable ends at the node or passes it as a via node, or a node connection starts or ends at it.
    static bool IsNodeInUse(const QSqlDatabase &aCon, int aNodeSeqNo);
    // Why the texts cannot be stored (empty or over-long name, over-long description); empty when they can.
    static QString CheckTexts(const TNodeNewData &aData);
    // Writes aData over the node aSeqNo. The position is written only when aMoved, so an
    // unchanged field never rounds a stored coordinate. With aAutoLength the cableways at the
    // node get their lengths from the nodes again and the cables over them their routed lengths.
    // Only while the node still carries aLoaded, the stamp it was loaded with: a change by
    // someone else since is refused naming who and when.
    static TNodeWriteResult Save(TDbObj &aDb, int aSeqNo, const TNodeNewData &aData, bool aMoved,
                                 bool aAutoLength, TDbModify aLoaded);
    // Checks a copy's name and position; on success inserts it and takes its key.
    static TNodeWriteResult Copy(const QSqlDatabase &aCon, TNode &aNode);
    // The copy's name is free and no node lies at its position; the message and the field
    // to go back to (0 name, 1 position) when not.
    static TNodeWriteResult CheckCopy(const QSqlDatabase &aCon, const TNode &aNode, int *aField = nullptr);
    // Refused (in use) or deleted; the node gone meanwhile counts as deleted.
    static TNodeWriteResult Delete(const QSqlDatabase &aCon, int aSeqNo);

private:
    static void RecomputeLengthsAt(const QSqlDatabase &aCon, int aSeqNo);
};
