#pragma once
// Splits a node connection A-B at a node N: A-B keeps its key and becomes A-N, a new connection
// N-B gets a copy of every cableway with its segments, every route through an old segment gets
// the new one beside it in order, and the routed lengths follow; all in one transaction.
#include <QList>
#include <QSqlDatabase>
#include <QString>

class TNode_Connection;

struct TSplitRequest
{
    int newNode = 0;            // N
    QString fromSideName;       // A-N
    QString fromSideDescription;
    QString toSideName;         // N-B
    QString toSideDescription;
    QString fromSideLength;     // as typed; used only without automatic segment length
    QString toSideLength;
};

struct TSplitResult
{
    int newNcoSeqNo = 0;
    QList<int> oldSegments;     // position i was copied to newSegments[i]
    QList<int> newSegments;
    QList<int> cables;          // every cable whose route got a new segment
};

class TNodeConnectionSplit
{
public:
    // The refusal of choosing aNode as the new node, empty when it may be chosen.
    static QString CheckNewNode(const QSqlDatabase &aCon, const TNode_Connection &aConnection, int aNode);
    // The refusal of the request, empty when it may be split.
    static QString Check(const QSqlDatabase &aCon, const TNode_Connection &aConnection, const TSplitRequest &aRequest,
                         bool aAutomaticLength);
    // Checks, then writes all in one transaction; raises the refusal or the failure with nothing
    // written. aConnection takes the stored A-N only when the split landed.
    static TSplitResult Split(const QSqlDatabase &aCon, TNode_Connection &aConnection, const TSplitRequest &aRequest,
                              bool aAutomaticLength);
};
