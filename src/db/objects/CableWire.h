#pragma once
// A wire of a cable as one CABLE_WIRE row (TAG_SEQ_NO holds the cable's key), with the lookups
// the importers use. Wires are written by the wire synchronisation with the cable's
// specification, not through this class: its writers were never filled in and fail at once.
#include <QDateTime>
#include <QSqlDatabase>
#include <QString>

#include <memory>

class TCableWire
{
public:
    int CABLE_WIRE_SEQ_NO = 0;
    int TAG_SEQ_NO = 0;
    QString WIRE_GROUP;
    QString WIRE_NO;
    QString WIRE_COLOR;
    QDateTime INSERTED_DATE;
    QString INSERTED_BY;
    QDateTime UPDATED_DATE;
    QString UPDATED_BY;

    // The (first) wire of the cable with this colour; null when there is none.
    static std::unique_ptr<TCableWire> Get(const QSqlDatabase &aCon, int aCableSeqNo, const QString &aColor);
    static int GetCablewireCount(const QSqlDatabase &aCon, int aCableSeqNo);
    // Never filled in: raise TNotImplementedError at once.
    [[noreturn]] static void Get(const QSqlDatabase &aCon, int aSeqNo);
    [[noreturn]] static void Delete(const QSqlDatabase &aCon, int aSeqNo);
    [[noreturn]] void Save(const QSqlDatabase &aCon) const;
};
