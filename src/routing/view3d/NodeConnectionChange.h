#pragma once
// Changes made to a node connection from the 3D view: a new node at one end (refused while cables
// run through it, for a loop onto the other end's node, for a pair that already has a
// connection, and for an automatic name another connection holds) and a new name; each is saved
// in one transaction with the recomputed segment lengths.
#include "GlobalUnit.h"

#include <QSqlDatabase>
#include <QString>

class TNode_Connection;

struct TEndNodeChange
{
    bool fromEnd = true;     // the from end, else the to end
    int nodeSeqNo = 0;       // the chosen node
    QString nodeNo;          // its number
    QString otherNodeNo;     // the number of the node at the other end
    bool automaticNaming = false;
    TConnectionNaming naming;
};

class TNodeConnectionChange
{
public:
    // Empty when saved (aConnection then holds the new node and name), else the refusal; the
    // object and the database are left as they were.
    static QString ChangeEndNode(const QSqlDatabase &aCon, TNode_Connection &aConnection, const TEndNodeChange &aChange);
    // Empty when saved, else the refusal.
    static QString Rename(const QSqlDatabase &aCon, TNode_Connection &aConnection, const QString &aNewName);

    static QString RoutedCablesMessage();
};
