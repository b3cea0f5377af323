#pragma once
// What the node-connection editor and the cableway page write: a new connection (alone or with
// copies of chosen cableways of another), a changed one and a deleted one. Every check runs
// before the one transaction that writes; a refusal is a message, never a half-written change.
#include "GlobalUnit.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

class TNode_Connection;

// What the user typed for a connection.
struct TNodeConnectionDraft
{
    QString fromNode;
    QString toNode;
    QString name;
    QString description;
};

class TNodeConnectionEdit
{
public:
    // The refusal of a new connection, empty when it may be saved; aFrom and aTo get the keys of
    // the two nodes found.
    static QString CheckNew(const QSqlDatabase &aCon, const TNodeConnectionDraft &aDraft, int &aFrom, int &aTo);
    // Inserts the connection and copies the cableways aCablewaysToCopy of aSourceNco (0: none)
    // with their segments, all in one transaction; the new key. A name or node pair another
    // session took meanwhile raises the same message as the check.
    static int SaveNew(const QSqlDatabase &aCon, const TNodeConnectionDraft &aDraft, int aSourceNco,
                       const QList<int> &aCablewaysToCopy, bool aAutomaticLength);
    // The refusal of a changed connection (nodes, name, description), empty when it may be
    // saved; aStoredName is the name it was loaded with.
    static QString CheckUpdate(const QSqlDatabase &aCon, const TNode_Connection &aConnection, const QString &aFromNode,
                               const QString &aToNode, const QString &aStoredName);
    // Writes the connection stamped now, refused when another session changed or deleted it
    // since it was loaded; with automatic length its cableways' lengths follow its nodes.
    static void Update(const QSqlDatabase &aCon, TNode_Connection &aConnection, bool aAutomaticLength);
    // The refusal of a delete, empty when it may go.
    static QString CheckDelete(const QSqlDatabase &aCon, int aNcoSeqNo);

    // "Cannot create or update Node connection" with the clash, as the editor and the page say it.
    static QString NodesTakenMessage(const QString &aFrom, const QString &aTo, bool aSwitched, const QString &aOther);
    static QString NameTakenMessage(const QString &aName);
    static QString NodeNotFoundMessage(const QString &aNode);
    static QString ConnectionWord();
};
