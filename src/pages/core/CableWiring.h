#pragma once
// A cable's wires with their connections to terminal points, read in one statement, and the
// writes that connect and disconnect one end of one wire. A wire has at most one connection
// row holding both ends: connecting an end adds it or changes that end only; removing an end
// keeps the row while the other end is connected and deletes it with the last end.
#include <QList>
#include <QString>

class TDbObj;

struct TCableWireEnd
{
    int TermSeqNo = 0;         // 0: not connected
    QString TermRow;           // TERM_ROW_ID1
    QString TermNo;
    QString TermDesc;
    QString ConnPoint;         // "A".."H" or empty
};

struct TCableWireRow
{
    int WireSeqNo = 0;
    QString Group, WireNo, Color;
    bool HasConnection = false;
    TCableWireEnd From, To;
};

class TCableWiring
{
public:
    explicit TCableWiring(TDbObj &aDb) : FDb(aDb) {}

    // The cable's wires ordered by group and number, with their connections.
    QList<TCableWireRow> Load(int aCableSeqNo) const;
    // Empty on success, otherwise the reason (nothing changed).
    QString Connect(int aWireSeqNo, bool aFromEnd, int aTermSeqNo, const QString &aConnPoint) const;
    QString RemoveEnd(int aWireSeqNo, bool aFromEnd) const;
    QString RemoveBoth(int aWireSeqNo) const;

private:
    TDbObj &FDb;
};
